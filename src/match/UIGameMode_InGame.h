#pragma once
// The game-mode panel of the match screen: the score multipliers of the PURPLE mode (one per side)
// or of the ROUND mode (one for the round, with a sprite per level). A change pulses the label,
// flashes it yellow, runs the accent and shine and sets idle effects that grow with the multiplier.
// Its rules button opens the match screen's explanation of the running mode:
//
//   panel->infoPopup = UIGameModeInfoPopup_InGame::Create(canvas);
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"
#include "rules/GameModeData.h"
#include "ui/TweenScale.h"
#include "ui/UIEffect.h"
#include "match/UIGameModeInfoPopup.h"

namespace Brindle {

class UIGameMode_InGame : public Platform::Behaviour {
public:
    static constexpr int LEVEL_COUNT = 5;

    Platform::Ref<Platform::Label> txtMyMult, txtEnemyMult;
    Platform::Ref<Platform::Label> txtOneMult;
    Platform::Ref<Platform::Image> imgOneMult;
    std::vector<std::shared_ptr<const Platform::Sprite>> sprOneMults;
    Platform::Ref<UIEffect> myShinyCurve, enemyShinyCurve, oneShinyCurve;
    Platform::Ref<TweenScale> tweenActionMY, tweenActionEnemy, tweenActionRound;
    std::vector<Platform::Ref<UIEffect>> fxMyIdles, fxEnemyIdles, fxOneIdles;
    Platform::Ref<UIEffect> fxMyAccent, fxEnemyAccent, fxOneAccent;
    Platform::Ref<Platform::Label> txtModeID;
    Platform::Ref<Platform::Button> btnRule;
    Platform::Ref<Platform::Label> txtRule;
    // The match screen's explanation popup that the rules button opens.
    Platform::Ref<UIGameModeInfoPopup_InGame> infoPopup;
    // Where a label's pulsing copy is made.
    Platform::Ref<Platform::GameObject> objCommon;

    // The running match's game mode. Unset: the board's.
    std::function<const BrindleCore::GameModeData*()> gameMode;
    // Whether the match opening is showing. Unset: it is not.
    std::function<bool()> isOpeningShown;
    // Button sounds. Unset: the scene's sound manager.
    std::function<void(const std::string&)> playSound;

    // Builds the panel with both multiplier displays under parent.
    static UIGameMode_InGame* Create(Platform::GameObject& parent);

    void Init();
    void UpdateScoreMultple(int myMult, int enemyMult);
    void RefreshMyMultple(int myMult);
    void RefreshEmemyMultple(int enemyMult);
    void RefreshRoundMultple(int roundMult);
    void OnClickRule();

    // The rule list of a developer test scene, from the running mode.
    static std::string DevSceneRules(const BrindleCore::GameModeData& mode);

    // Idle-effect band of a multiplier: 0 for 3 to 5, 1 for 6 to 8, 2 from 9; -1 for 2 or less.
    static int MultBand(int n);

private:
    const BrindleCore::GameModeData* RunningMode() const;
    BrindleCore::SCORE_MULTIPLE Mode() const;
    void ShowRuleButton();
    Platform::Routine ScaleUPText(Platform::Label* label, std::string text, UIEffect* accent, UIEffect* shine,
                                  std::function<void()> onEnd);
    void FxMult(std::vector<Platform::Ref<UIEffect>>& idles, TweenScale* tween, int n);
    void FXMultRound(int n);
    void PlayModeSound();
};

}  // namespace Brindle
