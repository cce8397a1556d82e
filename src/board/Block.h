#pragma once
// The view of the block on one board cell: its own copy of the cell, the coloured face drawn from a
// strip through shader parameters, the special looks as skeletons driven by animators, ice, point
// labels and glows; its two motions on the board clock (the view's position and the body's offset),
// scripted motions, removal and rebirth as the next falling block.
//
// The local side is always drawn with BLUE's look: while mainBlockColor is RED, RED blocks are drawn
// as BLUE and BLUE ones as RED, and every side-bound visual follows the drawn colour (spriteColor).
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/FieldObjects.h"
#include "board/GameBoard.h"
#include "board/GameEffectManager.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderData.h"
#include "platform/render/SkeletonAnimation.h"
#include "rules/BoardBlockData.h"

namespace Brindle {

// Template path of the block view that the board clones.
inline constexpr const char* BLOCK_TEMPLATE_PATH = "InGame/Block";
// Builds a block view (the template's contents); registered under BLOCK_TEMPLATE_PATH by
// RegisterBlockTemplate.
void BuildBlockView(Platform::GameObject& root);
void RegisterBlockTemplate();

class Block : public FieldTransformObject {
public:
    using BLOCK_COLOR = BrindleCore::BoardBlockData::BLOCK_COLOR;
    using SPECIAL_TYPE = BrindleCore::BoardBlockData::SPECIAL_TYPE;
    enum class MOVE_TYPE { IDLE = 0, STRAIGHT_ACCELERATION = 1, BOUNCE = 2, SWING = 3, IMPACT = 4 };
    struct Index2 {
        int x = 0, y = 0;
        bool operator==(const Index2&) const = default;
    };

    static float globalMovingEndTime;
    static BLOCK_COLOR mainBlockColor;
    static constexpr float TORNADO_MOVE_SEC = 1.45f;
    static constexpr float DIE_GOTOTARGET_SEC1 = 0.2f;
    static constexpr float DIE_GOTOTARGET_SEC2 = 0.12f;
    static constexpr int NO_IMPACT = -2147483648;

    Platform::Ref<Platform::SpriteRenderer> imgBlock;
    Platform::Ref<GameBoard> board;
    std::shared_ptr<BrindleCore::BoardBlockData> linkedBoardBlockData = std::make_shared<BrindleCore::BoardBlockData>();
    std::shared_ptr<BrindleCore::BoardBlockData> viewBoardBlockData = std::make_shared<BrindleCore::BoardBlockData>();
    Platform::Vector2 seatPos{0, 0};
    Index2 seatIndex;
    int newBoardIndex = 0;
    BLOCK_COLOR newColor = BLOCK_COLOR::EMPTY;
    SPECIAL_TYPE newSpecialType = SPECIAL_TYPE::NORMAL;
    int newBonusPoint = 0;
    int newShieldCount = 0;
    BLOCK_COLOR spriteColor = BLOCK_COLOR::EMPTY;
    Platform::Ref<Platform::SkeletonAnimation> speical_bomb, speical_missile, speical_bolt;
    Platform::Ref<Platform::Animator> aniMissile, aniBomb, aniBolt;
    Platform::Ref<Platform::Animator> ani;
    Platform::Ref<FieldTransformObject> aniBody;
    std::vector<Platform::Ref<Platform::GameObject>> missileBgs, bombBgs, boltBgs, normalBgs;
    Platform::Ref<Platform::GameObject> effDrpusRect;
    Platform::Ref<Platform::SkeletonAnimation> objTreasureBox, objBonusPoint, objMix;
    Platform::Ref<Platform::Animator> aniTreasureBox;
    std::vector<Platform::Ref<Platform::TextRenderer>> arrTextBonusPoint, arrTextTreasureboxPoint;
    Platform::Ref<Platform::SpriteRenderer> imgIce;
    MOVE_TYPE movingType = MOVE_TYPE::IDLE;
    Platform::Vector2 movingTargetPos, movingStartPos;
    float movingStartTime = 0, movingEndTime = 0, movingTotalSec = 0, movingTotalDistance = 0;
    MOVE_TYPE aniMovingType = MOVE_TYPE::IDLE;
    Platform::Vector2 aniMovingTargetPos, aniMovingStartPos;
    float aniMovingStartTime = 0, aniMovingEndTime = 0, aniMovingTotalSec = 0, aniMovingTotalDistance = 0;
    bool isDying = false;
    bool isDisableInteractionMoving = false;
    int swapMovingDepths = 0;
    BLOCK_COLOR nextSpecialBlockColorAfterDie = BLOCK_COLOR::EMPTY;
    SPECIAL_TYPE nextSpecialBlockTypeAfterDie = SPECIAL_TYPE::NORMAL;
    bool nextExtraMoveAfterDie = false;
    std::optional<Platform::MaterialPropertyBlock> mpb;
    Platform::Color colorTextSaturation{0.65f, 0.65f, 0.65f, 1};
    Platform::Color colorWhite = Platform::Color::white();
    std::string skin = "01";
    bool isSpecialBlockToExtraMove = false;
    bool isAddScoreEffect = true;
    float bubbleSec = 0, bubbleDelay = 0, openingSec = 0, openingDelay = 0;
    int dieGotoTargetIndex = -1;
    float dieDelaySec = 0;
    std::shared_ptr<BrindleCore::BoardBlockData> dieBlockInfo = std::make_shared<BrindleCore::BoardBlockData>();
    BLOCK_COLOR dieSpriteColor = BLOCK_COLOR::EMPTY;
    bool isAllowBoosterEnergy = true;
    bool isFichyBlockExplosion = false;
    std::optional<std::array<int, 2>> impactMovingXY;
    int cubeTargetNum = 0;
    BLOCK_COLOR endingColor = BLOCK_COLOR::EMPTY;
    float endingDelaySec = 0;
    bool purpleMultDieFlag = false;

    void Init() override;
    void OnDisable() override;

    // ---- data and drawing ----
    void SetBlockData(const BrindleCore::BoardBlockData& data);
    void UpdateBlockView(bool isAbsSpecialActive_p, bool isShieldBreak);
    void SetSeatPosition(int movingTargetIndex_p);
    int GetBoardIndexX() const { return linkedBoardBlockData ? linkedBoardBlockData->indexX : 0; }
    int GetBoardIndexY() const { return linkedBoardBlockData ? linkedBoardBlockData->indexY : 0; }
    BLOCK_COLOR GetViewColor() const { return spriteColor; }
    bool IsDying() const { return isDying; }
    bool IsMoving() const { return movingType != MOVE_TYPE::IDLE; }
    MOVE_TYPE GetMovingType() const { return movingType; }
    void SetMovingStop() { movingType = MOVE_TYPE::IDLE; }
    void SetAniMovingStop() { aniMovingType = MOVE_TYPE::IDLE; }
    void Hide();
    void InitTransform();
    void RefresBonusPoint();
    void PlayCharacterAnimation(std::string_view trigger_p);
    void ChangeSpriteBlockColor(BLOCK_COLOR color_p);
    void SetSpriteBlockScrollValue(float scrollValue_p);
    void SetSpriteMixBlock(bool isMix_p);
    void SetShaderKeywordBlcokCount(int abs_p);
    void ShowSpecialBlockBgEffect(SPECIAL_TYPE type, BLOCK_COLOR color);
    void HideAllSpecialBlockEffects();
    void ShowDrpusRect();
    void HideDrpusRect();
    void ActiveSpecialBlockAnimation();
    void ChangeToSpecialBlock(bool isExtraMove_p, bool isAddscoreEffect_p);
    void StartSlotMachineProcess(BLOCK_COLOR targetColor_p);
    void StartEndingMotion(BLOCK_COLOR changeColor_p, float delaySec_p);
    void SetTextSaturation(float saturationValue);

    // ---- motion and removal ----
    void SetMovingMySeatPos(float delaySec_p);
    void SetMovingTargetPos(float x_p, float y_p, float delaySec_p);
    void SetMovingTime(float movingSec_p, float delaySec_p);
    void SetAniMovingTime(float movingSec_p, float delaySec_p);
    void SetBounceMoving(float dx_p, float dy_p, float delaySec_p);
    void SetSwingMoving(float dx_p, float dy_p, float delaySec_p);
    void SetImpactMoving(float dx_p, float dy_p, float movingSec_p, float delaySec_p);
    void DisableInteractionTemporarily() { isDisableInteractionMoving = true; }
    void EnableSwapDepthMoving(int depths_p) { swapMovingDepths = depths_p; }
    void UpdateMoving();
    void StartMotionLikeBubble(float sec_p, float delaySec_p);
    void StartMotionOpening(float sec_p, float delaySec_p);
    void StartTornadoMovingToSeatPosition();
    void Die(int dieGotoTartgetIndex_p, float delaySec_p, bool isLock_GettingBoosterEnergy_p, bool isFichyBlockExplosion_p,
             std::optional<std::array<int, 2>> impactMovingXY_p, int cubeTargetNum_p);
    void ReadyNextBlockPosition();
    void CheckBoosterEnergyEffect();
    void CheckScoceAddEffect();

    // The tornado's turn (degrees, negative = clockwise) from a start to a seat, about the board centre.
    static float TornadoTurn(Platform::Vector2 start, Platform::Vector2 target);
    // The colour count the face strip is written modulo.
    int FaceCount() const;

private:
    Platform::Routine ChangeToSpecialBlockProcess();
    Platform::Routine SlotMachineProcess();
    Platform::Routine EndingRecolourProcess();
    Platform::Routine EndingSpinProcess();
    Platform::Routine MotionLikeBubbleProcess();
    Platform::Routine MotionOpeningProcess();
    Platform::Routine TornadoMovingProcess();
    Platform::Routine DieProcess();
    // A booster-energy token for a block of this drawn colour and record, when its gauge can take one.
    void BoosterEnergyFlight(BLOCK_COLOR drawnColor, const BrindleCore::BoardBlockData* record);
    void WriteShaderFloat(std::string_view name, float value);
    void SetLookActive(const Platform::Ref<Platform::SkeletonAnimation>& look, bool active);
    void SetFaceShown(bool shown);
    void StartBoardEffect(GameEffectManager::EFF_NAME name, float sec);
    float BoardStartX() const { return board ? board->blockStartX : BoardGeometry::ORIGIN_X; }
    float BoardStartY() const { return board ? board->blockStartY : BoardGeometry::ORIGIN_Y; }
    float BoardDx() const { return board ? board->blockDx : BoardGeometry::PITCH; }
    float BoardDy() const { return board ? board->blockDy : BoardGeometry::PITCH; }
};

}  // namespace Brindle
