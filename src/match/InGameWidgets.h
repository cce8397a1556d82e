#pragma once
// The in-game display's widgets behind the controller's screen interface: scores, booster gauges
// and character, skill buttons with their copies above the covers, the turn banner, the round
// flags, the move icons and the short notices. What it does not hold keeps the no-op answers.
#include <array>
#include <memory>

#include "match/InGameScreen.h"
#include "match/UIGameBoosterButton.h"
#include "match/UIGameBoosterCharacter.h"
#include "match/UIGameCompliment.h"
#include "match/UIGameMode_InGame.h"
#include "match/UIGameMove.h"
#include "match/UIGameNotMyTurn.h"
#include "match/UIGameScore.h"
#include "match/UIGameSkillButton.h"
#include "match/UIGameTimeUp.h"
#include "match/UIRoundFlags.h"
#include "match/UITurnChange.h"

namespace Brindle {

class InGameWidgets : public InGameScreen {
public:
    // Builds every widget under parent (the display's canvas).
    explicit InGameWidgets(Platform::GameObject& parent);

    Platform::Ref<UIGameScore> score;
    std::array<Platform::Ref<UIGameBoosterButton>, 2> boosterGauges;
    Platform::Ref<UIGameBoosterCharacter> boosterCharacter;
    // Per side, per slot; the copies sit on the layer above the board covers.
    std::array<std::array<Platform::Ref<UIGameSkillButton>, 2>, 2> skillButtons, skillButtonCopies;
    Platform::Ref<UITurnChange> turnChange;
    Platform::Ref<UIRoundFlags> roundFlags;
    Platform::Ref<UIGameMove> moves;
    Platform::Ref<UIGameTimeUp> timeUp;
    Platform::Ref<UIGameNotMyTurn> notMyTurn;
    Platform::Ref<UIGameCompliment> compliment;
    Platform::Ref<UIGameMode_InGame> modePanel;

    void Init() override;
    void SetTurn(int turn, bool isRefresh) override;
    void SetRound(int round) override;
    std::optional<int> NextRound() override;
    void ResetMoves() override;
    void SetUseMove(int turn, int movesLeft, bool isRefresh) override;
    void SetPlusMove(int turn, int slot) override;
    bool StartTurnBanner(int round, int turn, std::function<void()> done) override;
    bool IsTurnBannerShowing() const override;
    void UpdateScoreMultple(int myMultiple, int enemyMultiple) override;

    void SetBooster(int side, int energy, bool isAnimation, bool isRefresh) override;
    void SetBoosterMax(int side, int size) override;
    void SetBoosterMaxIncDec(int side, int oldSize, int newSize) override;
    void ShowBoosterCharacter(const std::string& boosterId, int turn) override;
    void HideBoosterCharacter() override;

    std::optional<Platform::Vector3> ScoreTargetWorldPosition(bool isBlue) const override;
    std::optional<Platform::Vector3> BoosterTargetWorldPosition(bool isMy) const override;
    void AddEffectCount(int side, long long actionTime) override;
    void StartAddScoreAnimation(bool isBlue, int score, long long actionTime) override;
    void SyncScore(bool isMyTurn) override;
    void PlusComingEffectNum(bool isMy) override;
    void ShowFairyEffect(BrindleCore::BoardBlockData::BLOCK_COLOR color) override;

    void SetActiveSkillButton(int side, int slot, bool active) override;
    void StopAllSkillBtnsActiveMotion() override;

    void ShowNotMyTurn() override;
    bool IsNotMyTurnShowing() const override;
    void StartCompliment(int level, bool isMyTurn) override;
    void ShowTimeUp() override;
    bool IsWaitForDisplay() const override;
};

}  // namespace Brindle
