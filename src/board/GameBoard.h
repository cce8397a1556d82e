#pragma once
// The scene board: the class-wide board clock and cell layout, the queued sounds, the block views'
// timing values, and the board of a match: its rules engine, the pool of 147 block views of which 49
// are seated, the board step that gates every action, the playback of the engine's event log, the
// swap entries and the redraw from the engine.
//
// Sources: GameBoard.cpp (clock, sounds, set-up, opening, end, pool), GameBoardPlayback.cpp,
// GameBoardSwap.cpp, GameBoardStates.cpp, GameBoardDrop.cpp, GameBoardSpecials.cpp,
// GameBoardRestore.cpp, GameBoardScene.cpp (the board's scene contents); guidance, look, the
// action entries and the shows in the files named at their block below.
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardActionTimings.h"
#include "board/BoardGeometry.h"
#include "board/BoardViewHooks.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/render/RenderData.h"
#include "platform/render/SkeletonAnimation.h"
#include "rules/BlockEvent.h"
#include "rules/BoardBlockData.h"
#include "rules/GameBoardCoreLogic.h"
#include "rules/GameBoardFinder.h"
#include "rules/GameModeData.h"

namespace Brindle {

class Block;
class BoosterCharacter;
class FieldEffectObject;
class FieldTransformObject;
class GameEffectManager;
class GameBoardLinks;

// Editor-set timings read by the block views.
struct GameDataScriptable {
    float BombMovingTime = 0.3f;
    float MineDelayTime = 0.5f;
    float MineRemoveAfterDropTime = 0.25f;
};

// A snapshot that IsEqualsBlocks cannot read.
class BoardCompareError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class GameBoard : public Platform::Behaviour {
public:
    using BLOCK_COLOR = BrindleCore::BoardBlockData::BLOCK_COLOR;
    using SPECIAL_TYPE = BrindleCore::BoardBlockData::SPECIAL_TYPE;
    using BoardCells = BrindleCore::GameBoardCoreLogic::BoardCells;

    enum class GAME_STEP {
        DROPING = 0,
        INPUTTING = 1,
        SWAPPING = 2,
        MATCH = 3,
        REMOVING = 4,
        NEWBLOCK = 5,
        SKILLING = 6,
        ENDING = 7,
        EVENTING = 8,
        WAITING = 9,
    };

    static constexpr int CELL_NUM = BrindleCore::GameBoardCoreLogic::BOARD_CELL_NUM;
    static constexpr int POOL_SIZE = 3 * CELL_NUM;

    // The board clock: advanced by the scaled frame time in every frame the board runs, never reset.
    static float time;
    static float deltaTime;
    // The first board of the scene.
    static GameBoard* instance;

    static constexpr float BOARD_WIDTH = BoardGeometry::SPAN;
    static constexpr float BOARD_HEIGHT = BoardGeometry::SPAN;

    // ---- action state (the booster and skill shows own most of it) ----
    bool isFichyCorrect = false;

    std::shared_ptr<BrindleCore::GameBoardCoreLogic> coreLogic;
    std::vector<int> lstReservation;
    Platform::Ref<Block> blockBase;
    std::vector<Platform::Ref<Block>> blocks;
    std::deque<Platform::Ref<Block>> blocks_ready;
    std::vector<BrindleCore::SwappableBlockDatas> swappableBlockDatas;
    std::vector<std::shared_ptr<BrindleCore::BlockEventData>> removedBlockDatasForScoring;
    std::vector<Platform::Ref<Block>> gameBlocks;
    std::array<Platform::Ref<FieldEffectObject>, CELL_NUM> gimmickObjs{};
    Platform::Ref<FieldEffectObject> effSwap, effHamzzi, effSlotMachine, effSushiv;
    std::array<Platform::Ref<FieldEffectObject>, 3> effGameResults{};  // win, draw, loss
    float blockStartX = BoardGeometry::ORIGIN_X;
    float blockStartY = BoardGeometry::ORIGIN_Y;
    float blockDx = BoardGeometry::PITCH;
    float blockDy = BoardGeometry::PITCH;
    BrindleCore::GameBoardFinder finder;
    std::vector<Platform::Ref<Block>> boosterEnergySkillEffectBlocks;
    Platform::Ref<FieldTransformObject> objBoomPanda_Bomb, objProfert_Bomb;
    int newBlockIndexForResolutionScale = 0;
    bool isGameStarted = false;
    int removedBlocksNumOnThisInput = 0;
    GAME_STEP gameStep = GAME_STEP::DROPING;
    Platform::Ref<GameEffectManager> effectManager;
    Platform::Ref<Platform::GameObject> imgCoverMid;
    bool isStartedBlockSwap = false;
    bool isLocked_GettingBoosterEnergy = false;
    bool isActivated_Fichy = false;
    bool isBlockSwapped_Fichy = false;
    bool isActivated_Drpus = false;
    bool isActivated_Profert = false;
    int profertSelectBlockIdx = -1;
    GameDataScriptable gameDataScriptable;
    std::shared_ptr<BrindleCore::BlockEvent> nowBlockEvent;
    int swappingBoardBlockIndex1 = 0;
    int swappingBoardBlockIndex2 = 0;
    int savedRandomSeed = 0;
    int comboNum = 0;
    BLOCK_COLOR endGameColor = BLOCK_COLOR::EMPTY;
    int reservationIndex = 0;
    float blockSaturationStartValue = 1.0f;
    float blockSaturationEndValue = 0.4f;
    Platform::RoutineHandle coEarthquake;
    Platform::Vector3 posStartboard{0, -1.2f, 0};
    float earthquakePower = 0.05f;
    bool purpleMultDieFlag = false;
    // Sounds queued this frame, in the order first queued; each plays once in the late step.
    std::vector<std::pair<std::string, bool>> dicSoundPlay;

    // ---- engine-layer hooks ----
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    // ---- links to the match controller, input, bot and tutorial ----
    void SetLinks(std::shared_ptr<GameBoardLinks> links);  // null: the defaults
    GameBoardLinks& links() const;

    // ---- set-up and lifecycle ----
    void Init();
    // Starts a match; a mode the engine refuses leaves the board as it was and answers false.
    bool StartGame(const BrindleCore::GameModeData& mode, int seed, std::string_view startMap);
    void EndGame(GameResult result);
    void ClearBoard();
    GAME_STEP GetGameStep() const { return gameStep; }
    // A local touch is taken only on an idle board whose opening has seated it.
    bool IsTouchable() const { return gameStep == GAME_STEP::INPUTTING && isGameStarted && isBoardReady_; }
    // The opening of the current match has ended: actions may be played. A swap entered before then
    // (an opponent action replayed from the server) is kept and played once the board is idle.
    bool IsBoardReady() const { return isBoardReady_; }
    void SetStep_Eventing() { gameStep = GAME_STEP::EVENTING; }
    void SetStep_Skilling() { gameStep = GAME_STEP::SKILLING; }
    void SetStep_Waiting() { gameStep = GAME_STEP::WAITING; }
    void SetStep_Ending() { gameStep = GAME_STEP::ENDING; }
    void SetStep_Inputting();
    bool IsStartedBlockSwap() const { return isStartedBlockSwap; }
    void SetLock_GettingBoosterEnergy() { isLocked_GettingBoosterEnergy = true; }
    bool IsLocked_GettingBoosterEnergy() const { return isLocked_GettingBoosterEnergy; }
    void ReadySound(std::string_view name);
    float GetIndexToPosX(int index) const;
    float GetIndexToPosY(int index) const;
    // The board's cells: its own before the first opening, the engine's from then on.
    BrindleCore::BoardBlockData* GetBoardBlockData(int index) const;
    void UpdateSwappableBlockDatas();
    Block* GetNewBlockResource(const BrindleCore::BoardBlockData& data);
    void RemoveBlockResource(int index);
    void RemoveAllBlockResources();
    void ClearGimmickObjs();
    void UpdateBlockMotions();
    // The seated view of a cell, or null.
    Block* GetGameBlock(int index) const;

    // ---- playback ----
    void StartGameProcess();
    void NextBlockEvent();
    void ClearAllBlockEvents();
    void ResetAllBlockEvents();
    // A match stopped for the background (a pause, a rejected action, a slow network): the event
    // player and the event shows stop, the pending events go, the blocks stop and return behind
    // the cover, every effect, booster character and action object is hidden. StartGameProcess
    // starts the event player again.
    void StopForBackground();

    // ---- swap ----
    bool SwapLeft(int index, bool hold = false);
    bool SwapRight(int index, bool hold = false);
    bool SwapUp(int index, bool hold = false);
    bool SwapDown(int index, bool hold = false);
    void SwapByTwoIndexes(int first, int second);
    void SwapBySwappableBlockData(const BrindleCore::SwappableBlockDatas& move);
    void StartSwapProcess(int first, int second, bool hold = false);
    void SetSwapEffect(int first, int second);

    // ---- state changes, drop, special-block effects ----
    void StartChangeBlockStateProcess();
    void StartDropDownProcess();
    void StartSpecialBlockEffects(const BrindleCore::MatchedBlockData& entry);
    void EffMissile(float x, float y, int direction, BLOCK_COLOR color);
    void EffBomb(float x, float y, BLOCK_COLOR color);
    int EffThunderbolt(int index);
    void Earthquake();

    // ---- restore and comparison ----
    // False when a given snapshot was refused by the engine; the views show the engine's cells either way.
    bool RefreshBlocks(const std::string* snapshot = nullptr);
    // Draws a cell's view as a plain block of a colour through a record of the view's own; the
    // engine's board is untouched (RefreshBlocks draws it again).
    void ShowBlockAs(int boardIndex, BLOCK_COLOR color);
    bool CheckRestoreInstanceSpecialBlock();
    void RefreshBonusSpots();
    void RefreshMines();
    std::string GetStringBoardBlockData() const;
    // Logs every difference between the views and a snapshot and answers true; throws BoardCompareError
    // for a text that is not a readable snapshot of at most 49 cells.
    bool IsEqualsBlocks(std::string_view snapshot) const;

    // ---- guidance, look and action shows called by the board's own steps ----
    void StartTutorialInGame();
    void StopGuideTimer();
    void RestartTutorialInputProcess();
    void ChangeBlockSaturation(bool isMyTurn);
    void StartSpecialActionProcess();
    void HideBoosterCharacters();
    int GetReservationBlock();
    // Arming of the choice boosters: the swap (Fichy), the cell (Proferret), the automatic swaps (Drpus).
    void SetActivate_Fichy() {
        isActivated_Fichy = true;
        isBlockSwapped_Fichy = false;
    }
    void RemoveActivated_Fichy() {
        isActivated_Fichy = false;
        isBlockSwapped_Fichy = false;
    }
    bool IsActivated_Fichy() const { return isActivated_Fichy; }
    void SetActivate_Drpus() { isActivated_Drpus = true; }
    bool IsActivated_Drpus() const { return isActivated_Drpus; }
    void Activated_Proferret() { isActivated_Profert = true; }
    void RemoveActivated_Proferret() {
        isActivated_Profert = false;
        profertSelectBlockIdx = -1;
    }
    // Armed, or a cell already chosen (cell 0 included).
    bool IsActivated_Proferret() const { return isActivated_Profert || profertSelectBlockIdx >= 0; }
    void SetProfertBlockSelectIdx(int blockIdx) { profertSelectBlockIdx = blockIdx; }

    // ---- guidance, look, special-action dispatch and the skill shows (GameBoardGuidance.cpp,
    // GameBoardLook.cpp, GameBoardSpecialAction.cpp, GameBoardSkillShows.cpp,
    // GameBoardBoosterShows.cpp) ----
    using BlockEventDataList = std::vector<std::shared_ptr<BrindleCore::BlockEventData>>;

    BlockEventDataList aroomBlocks, picoBlocks, boomBlocks, changeBlocks;
    BLOCK_COLOR aroomTargetColor = BLOCK_COLOR::EMPTY;
    int boomTargetBoardIndex = -1;
    Platform::RoutineHandle coFairyProcess, coProferretReadyProcess, coSubusuProcess;
    bool isFichyAutoSwap = false;
    int picoActNum = 0;
    bool isAutoShuffling = false;
    std::vector<Platform::Ref<BoosterCharacter>> boosterCharacter;
    Platform::Ref<Platform::SkeletonAnimation> skelAniHamzzi, skelAniBoomPanda;  // may be absent
    std::array<Platform::Ref<Platform::GameObject>, 3> effStartThreeBoosterEnergies_Blue{},
        effStartThreeBoosterEnergies_Red{}, effFinishThreeBoosterEnergies{};
    FairyScriptable boosterFairydata;
    SushivScriptable boosterSushivdata;
    ProfertScriptable boosterProfertdata;
    // Shared by every block view; "_Saturation" sets the colour strength of all blocks at once.
    std::vector<std::shared_ptr<Platform::Material>> blockMaterials;
    Platform::Ref<Platform::SpriteRenderer> bgObj_TopSpriteRenderer, bgObj_MiddleSpriteRenderer,
        bgObj_BottomSpriteRenderer;

    // Guidance: the idle hint, the tutorial overlay and hammer hint, the finger, forced refills.
    void StartGuideTimer();
    void ShowEnableBlock();
    void HideEnableBlocks();
    // The tutorial's finger routine for cell (x, y); the tutorial runs it on its own object.
    Platform::Routine SetFinge(int x, int y, bool up, bool down, bool left, bool right);
    void SetReservationBlock(std::string_view text);

    // Look.
    void ChangeBackgroundColor(Platform::Color top, Platform::Color bottom);
    void SetMainBlockColor(BLOCK_COLOR color);
    void SetMainBlockColor_ToBlue() { SetMainBlockColor(BLOCK_COLOR::BLUE); }
    void SetMainBlockColor_ToRed() { SetMainBlockColor(BLOCK_COLOR::RED); }
    // A cell outside 0 to 48 applies to every cell.
    void SetBlockZ(int index, bool isOnTheCover);
    void StopAllBlocks();
    void Impact(int index, float dx, float dy, float sec);
    void Impact(Block* view, float dx, float dy, float sec, float delay);
    void Impact(float x, float y, float radius);

    // Action entries. Each acts only on an idle board (INPUTTING; the automatic shuffle always).
    bool Hammer(int boardIndex);
    bool Pico(int actNum);
    bool ThreeBoosterEnergies();
    bool FiveBlueBlocks();
    bool Boom();
    bool Shuffle(bool isAutoShuffle);
    bool BoomPanda();
    bool Puppiker();
    bool Aroom(const std::string& boosterId);
    bool Fichy(bool isAutoSwap);
    bool Hipporun();
    bool Drpus(const std::string& boosterId);
    bool Croooge(const std::string& boosterId);
    bool Fairy(const std::string& boosterId);
    bool ProferretReady(bool isAutoClick);
    bool Proferret(int touchIndex);
    bool Sushiv(const std::string& boosterId);

    // Routine starters.
    void StartHammerProcess(int boardIndex);
    void StartPicoProcess(int actNum, const BlockEventDataList& cells);
    void StartChangeBlocksProcess(const BlockEventDataList& cells);
    void StartBoomProcess(const BlockEventDataList& cells);
    void StartShuffleProcess(bool isAutoShuffle);
    void StartThreeBoosterEnergiesProcess();
    void StartCrooogeProcess();
    void StartFairyProcess();
    void StartSushivProcess();
    void StartProferretReadyProcess(bool isAutoClick);
    void StartAroomProcess(const BrindleCore::BlockEvent& event);
    void StartBoomPandaProcess(int targetBoardIndex);
    void StartDrpusProcess();
    void StartFichyReadyProcess(bool isAutoSwap);
    void StartFichyProcess();
    void StartHipporunProcess();
    void StartSpecialInstantProcess();
    void StartProferretProcess();
    // The controller's hard stop: hides the characters, the three show blocks and the shuffle,
    // slot-machine and Sushiv effects.
    void HideSpecialActionObjects();
    // Three cells stand equal for the slot machine's sweep: no treasure box among them and one colour,
    // a mix block read as RED or, failing that, as BLUE.
    bool IsFocusSlotMachineBlocks(int index1, int index2, int index3) const;
    // The attribute text of a booster, or none (logged) when neither the match nor the tables have one.
    std::optional<std::string> GetBoosterAttr(std::string_view boosterId, bool isSushiv, bool logMissing) const;

    Platform::Routine On360Spin(Platform::Ref<Block> block, BrindleCore::BoardBlockData bbd,
                                Platform::Ref<Platform::GameObject> startEff, float startDelayTime, float distance);

private:
    Platform::Routine GuideTimerProcess();
    Platform::Routine TutorialInGameProcess();
    Platform::Routine TutorialInputProcess();
    Platform::Routine ChangeSaturationProcess();
    Platform::Routine HammerProcess(int boardIndex);
    Platform::Routine BoomProcess();
    Platform::Routine ShuffleProcess();
    Platform::Routine ThreeBoosterEnergiesProcess();
    Platform::Routine SpecialInstantProcess();
    Platform::Routine PicoProcess();
    Platform::Routine ChangeBlocksProcess();
    Platform::Routine CrooogeProcess();
    Platform::Routine FairyProcess();
    Platform::Routine sushivProcess();
    Platform::Routine ProferretReadyProcess(bool isAutoClick);
    Platform::Routine AroomProcess();
    Platform::Routine BoomPandaProcess();
    Platform::Routine DrpusProcess();
    Platform::Routine FichyReadyProcess();
    Platform::Routine FichyProcess();
    Platform::Routine HipporunProcess();
    Platform::Routine ProferretProcess();
    Platform::Routine SlotMachineSoundProcess();
    Platform::Routine PichyTutorialInputProcess();
    // Hands playback back when the event being played is still the routine's own (a log cleared
    // under a show must not restart the event player).
    void HandBack(const std::shared_ptr<BrindleCore::BlockEvent>& ownEvent);
    // Runs one engine action of an entry. A refused action (or none to run) is the local side's
    // false; an opponent's replayed action still ends as played.
    bool RunAction(const char* name, bool isBooster, const std::function<void()>& action);
    // Before the opening has built the board an action is kept, with the booster-energy lock it was
    // entered under, to be entered again once the board stands (later ones wait behind those kept);
    // true when it was kept.
    bool KeptUntilBoardReady(std::function<void()> entry);

public:

private:
    // The names of the routines that play one block event; a log cleared under them stops them. (The
    // booster and skill shows hand back only for their own event: a late hand-back is ignored.)
    static constexpr const char* kEventHandlers[] = {"SwapProcess", "ChangeBlockStateProcess", "DropDownProcess"};

    BoardCells& Cells() const;
    void ResetActionState();
    void EndOfAction();
    Platform::Routine GameStartProcess();
    Platform::Routine GameProcess();
    Platform::Routine SwapProcess();
    Platform::Routine ChangeBlockStateProcess();
    Platform::Routine CoShieldBreak(Platform::Ref<Block> view, float delay);
    Platform::Routine MineAction(BrindleCore::GimmickDevice mine);
    Platform::Routine DropDownProcess();
    Platform::Routine SpecialBlockEffectProcess(BrindleCore::MatchedBlockData entry);
    Platform::Routine CubeDepthsUpAndDownProcess(int index);
    Platform::Routine EarthquakeProcess();
    bool SwapTo(int index, int neighbour, bool refused, float bounceX, float bounceY);
    void DropReturnedGimmickObjs();
    FieldEffectObject* StartBoardEffect(float x, float y, int name, float sec);
    bool SpecialInstantRule() const;

    std::shared_ptr<GameBoardLinks> links_;
    mutable BoardCells ownCells_{};
    bool cellsFromEngine_ = false;
    bool isBoardReady_ = false;
    // Actions entered during the opening (an opponent's, replayed from the server), in order; each
    // is entered again once the board stands and is idle.
    std::deque<std::function<void()>> pendingActions_;
    bool isReplayingPendingAction_ = false;
    // The engine a new match replaced, kept until the new opening has seated its own views.
    std::shared_ptr<BrindleCore::GameBoardCoreLogic> retiredCoreLogic_;
    std::shared_ptr<BrindleCore::GameBoardHooks> engineHooks_;
};

}  // namespace Brindle

namespace Brindle {

// Template path of the board's scene contents; registered by RegisterGameBoardTemplate.
inline constexpr const char* GAME_BOARD_TEMPLATE_PATH = "InGame/GameBoard";
// Builds the board: the GameBoard, its template block view, flash, result effects, cover piece,
// booster bombs and effect pool. The scene provides the FieldObjectManager.
void BuildGameBoard(Platform::GameObject& root);
void RegisterGameBoardTemplate();
// Adds the objects of the action shows to a built board: characters, show blocks, their effects,
// the shuffle character, the background sprites and the shared block material.
void BuildSpecialActionObjects(Platform::GameObject& root, GameBoard& board);

}  // namespace Brindle
