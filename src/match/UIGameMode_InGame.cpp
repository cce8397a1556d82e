/*
 * Shows the score multipliers of the running match and opens the list of its rules. Create builds
 * three displays, one for each side and one for the round, and Init puts the one in use back to
 * x1. After that the text on a label is the record of the current value: an update whose text is
 * already shown does nothing. UpdateScoreMultple plays a change as a timed routine, while the
 * Refresh methods write it at once; both end in FxMult or FXMultRound, which choose the idle
 * effect and restart the display's pulse.
 */
#include "match/UIGameMode_InGame.h"

#include <string>

#include "board/BoardViewHooks.h"
#include "data/AudioManager.h"
#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Timer.h"
#include "data/Util.h"
#include "match/GamePlay.h"
#include "match/MatchTutorial.h"
#include "match/UIGameLooks.h"
#include "match/UIGameParts.h"
#include "platform/engine/Log.h"

namespace Brindle {

using BrindleCore::SCORE_MULTIPLE;
using Platform::Color;
using Platform::GameObject;
using Platform::Label;

namespace {

const Color kYellow{1, 0.92f, 0.016f, 1};

// Used both to write a label and to compare with it, so a label written in another format would
// count as changed on the next update.
std::string MultText(int n) { return "x" + std::to_string(n); }

// The label's pulse, played on its copy.
TweenScale* AddTextTween(GameObject& object) {
    // Create puts this tween on the labels too, where it serves as the settings that ScaleUPText
    // copies. The duration has to stay above the 0.3 s which that routine waits before the text
    // changes.
    auto* tween = object.AddComponent<TweenScale>();
    tween->mStartScale = {1, 1, 1};
    tween->mEndScale = {1.4f, 1.4f, 1};
    tween->mDuration = 0.6f;
    return tween;
}

}  // namespace

UIGameMode_InGame* UIGameMode_InGame::Create(GameObject& parent) {
    GameObject* root = parent.AddChild("UIGameMode_InGame");
    auto* panel = root->AddComponent<UIGameMode_InGame>();
    panel->objCommon = root;
    // Fills the panel's fields through the reference parameters and returns the body, so that the
    // round display can get its image as a further child.
    auto display = [&](const std::string& name, Platform::Ref<Label>& label, Platform::Ref<UIEffect>& shine,
                       Platform::Ref<TweenScale>& tween, std::vector<Platform::Ref<UIEffect>>& idles, int idleCount,
                       Platform::Ref<UIEffect>& accent, float x) {
        GameObject* body = root->AddChild(name);
        body->transform().SetLocalPosition({x, 0, 0});
        // This tween pulses the whole display for as long as the multiplier is high. It is
        // separate from the one on the label, which belongs to a single change.
        auto* pulse = body->AddComponent<TweenScale>();
        pulse->mStartScale = {1, 1, 1};
        pulse->mEndScale = {1.1f, 1.1f, 1};
        pulse->mDuration = 0.8f;
        pulse->mLoop = TweenLoopType::Ping;
        tween = pulse;
        GameObject* text = body->AddChild("txt" + name);
        label = text->AddComponent<Label>();
        AddTextTween(*text);
        shine = AddStoppedEffect(*body, "shinyCurve");
        for (int i = 0; i < idleCount; ++i) idles.push_back(AddStoppedEffect(*body, "fxIdle_" + std::to_string(i)));
        accent = AddStoppedEffect(*body, "fxAccent");
        return body;
    };
    // Three idle effects per side match the bands 0 to 2 of MultBand. The round display has
    // LEVEL_COUNT of them, one for each level, and FXMultRound picks by level.
    display("MyMult", panel->txtMyMult, panel->myShinyCurve, panel->tweenActionMY, panel->fxMyIdles, 3, panel->fxMyAccent, -45);
    display("EnemyMult", panel->txtEnemyMult, panel->enemyShinyCurve, panel->tweenActionEnemy, panel->fxEnemyIdles, 3,
            panel->fxEnemyAccent, 45);
    GameObject* one = display("OneMult", panel->txtOneMult, panel->oneShinyCurve, panel->tweenActionRound,
                              panel->fxOneIdles, LEVEL_COUNT, panel->fxOneAccent, 0);
    panel->imgOneMult = one->AddChild("imgOneMult")->AddComponent<Platform::Image>();
    GameObject* modeId = root->AddChild("txtModeID");
    modeId->transform().SetLocalPosition({0, 44, 0});
    panel->txtModeID = modeId->AddComponent<Label>();
    GameObject* rule = root->AddChild("btnRule");
    UIGameLooks::Sized(*rule, {120, 48}, {0, -62});
    auto* ruleButton = rule->AddComponent<Platform::Button>();
    auto* ruleFace = rule->AddComponent<Platform::Image>();
    ruleFace->sprite = UIGameLooks::PanelSprite();
    ruleFace->color = {0.3f, 0.36f, 0.5f, 0.95f};
    ruleButton->targetGraphic = ruleFace;
    ruleButton->onClick.AddListener(panel->Bind([panel] { panel->OnClickRule(); }));
    panel->btnRule = ruleButton;
    panel->txtRule = rule->AddChild("txtRule")->AddComponent<Label>();
    panel->txtRule->raycastTarget = false;
    for (auto* idles : {&panel->fxMyIdles, &panel->fxEnemyIdles, &panel->fxOneIdles})
        for (auto& fx : *idles) fx->StopEffect();
    panel->txtModeID->gameObject().SetActive(false);
    return panel;
}

const BrindleCore::GameModeData* UIGameMode_InGame::RunningMode() const {
    // The result can be null. Mode() then reports NONE, with which the update and refresh methods
    // change nothing.
    return gameMode ? gameMode() : BoardViewHooks::Get().gameMode();
}

SCORE_MULTIPLE UIGameMode_InGame::Mode() const {
    const BrindleCore::GameModeData* mode = RunningMode();
    return mode ? mode->scoreMultiple : SCORE_MULTIPLE::NONE;
}

int UIGameMode_InGame::MultBand(int n) {
    // Tested from the top, so the first match decides: 7 fails the first test, passes the second
    // and gives band 1. The -1 at the end matches no index, which makes FxMult stop all idle
    // effects.
    if (n >= 9) return 2;
    if (n >= 6) return 1;
    if (n >= 3) return 0;
    return -1;
}

void UIGameMode_InGame::PlayModeSound() { BoardViewHooks::Get().ReadySound("ingame_mode_multiple"); }

void UIGameMode_InGame::Init() {
    for (auto* idles : {&fxMyIdles, &fxEnemyIdles, &fxOneIdles})
        for (auto& fx : *idles)
            if (fx) fx->StopEffect();
    // Index 0 belongs to level 1, the value the round display starts from.
    if (!fxOneIdles.empty() && fxOneIdles[0]) fxOneIdles[0]->StartEffect();
    for (auto* accent : {fxMyAccent.get(), fxEnemyAccent.get(), fxOneAccent.get()})
        if (accent) accent->StopEffect();
    for (auto* tween : {tweenActionMY.get(), tweenActionEnemy.get(), tweenActionRound.get()})
        if (tween) tween->TweenStop();
    if (txtMyMult && txtEnemyMult && txtOneMult) {
        for (auto* shine : {myShinyCurve.get(), enemyShinyCurve.get(), oneShinyCurve.get()})
            if (shine) shine->StopEffect();
        const SCORE_MULTIPLE mode = Mode();
        // Writing x1 also sets the value that later updates are compared with, so a first update
        // to 1 plays nothing. In other modes the labels keep their text.
        if (mode == SCORE_MULTIPLE::ROUND) {
            if (oneShinyCurve) oneShinyCurve->gameObject().SetActive(true);
            txtOneMult->text = MultText(1);
            if (imgOneMult && !sprOneMults.empty()) imgOneMult->sprite = sprOneMults[0];
        } else if (mode == SCORE_MULTIPLE::PURPLE) {
            if (myShinyCurve) myShinyCurve->gameObject().SetActive(true);
            if (enemyShinyCurve) enemyShinyCurve->gameObject().SetActive(true);
            txtMyMult->text = MultText(1);
            txtEnemyMult->text = MultText(1);
        }
    }
    ShowRuleButton();
    if (txtRule) txtRule->text = TextDataManager::GetText("UI_INGAME_RULES_BTN", true);
}

void UIGameMode_InGame::ShowRuleButton() {
    if (!btnRule) return;
    GameObject& button = btnRule->gameObject();
    // A game mode of the day shows the button without a look at the league.
    if (GameData::todayGameMode) {
        button.SetActive(true);
        return;
    }
    // Without the tables the button keeps its state.
    auto* resources = ResourceManager::instance;
    if (!resources) return;
    auto league = resources->GetLeagueAssetData(GameData::trophy);
    // The button needs a league whose gameMode_a holds at least two comma-separated parts. A
    // single part, or no league for the current trophies, hides it.
    button.SetActive(league && Util::SplitView(league->gameMode_a, ',').size() > 1);
}

void UIGameMode_InGame::OnClickRule() {
    auto& tutorial = MatchTutorial::Get();
    // During the tutorial the button answers in this one step only.
    if (tutorial.IsTutorialing() && !tutorial.IsTutorialStep(TUTORIAL_STEP::STEP_6_USER_GAME_CONDITION)) return;
    if (isOpeningShown && isOpeningShown()) return;
    const GamePlay* play = GamePlay::instance;
    // The rules open only once the first turn has started and while play is on. These checks come
    // before the sound, so a refused press is silent.
    if (!play || !play->IsFirstTurnStarted() || !play->IsGamePlay()) return;

    if (playSound) playSound("Out_btn");
    else if (auto* audio = AudioManager::instance.get()) audio->PlaySound("Out_btn");

    std::string rules;
    // Scenes with "99_" in their name describe the running mode itself; other scenes look up the
    // rule list stored under the current game mode's ID.
    if (engine().activeSceneName().find("99_") != std::string::npos) {
        const BrindleCore::GameModeData* mode = RunningMode();
        if (!mode) {
            Platform::Log::Error("UIGameMode_InGame: no running game mode");
            return;
        }
        rules = DevSceneRules(*mode);
    } else {
        auto* resources = ResourceManager::instance;
        auto data = resources ? resources->FindGameModeData(GameData::gameModeID) : nullptr;
        if (!data) {
            Platform::Log::Error("UIGameMode_InGame: no game mode " + GameData::gameModeID);
            return;
        }
        rules = data->modeInfo;
    }
    if (auto* popup = infoPopup.get()) popup->Open(rules);
    else Platform::Log::Error("UIGameMode_InGame: no game-mode popup");
}

std::string UIGameMode_InGame::DevSceneRules(const BrindleCore::GameModeData& mode) {
    // Each rule is written with its own comma, so the list ends with one. Round 5, 3 moves and 5
    // block kinds with nothing else set give "ROUND_5,MOVE_3,BLOCK_5,". A move count other than 3
    // adds no entry, and a block count other than 5 is listed as BLOCK_6.
    std::string rules = "ROUND_" + std::to_string(mode.round) + ",";
    if (mode.move == 3) rules += "MOVE_3,";
    rules += mode.blockCount == 5 ? "BLOCK_5," : "BLOCK_6,";
    if (!mode.useBooster.empty()) rules += mode.useBooster + ",";
    // The rule is taken by value so that decltype names the enum itself; with a reference
    // parameter, decltype(rule)::NONE would not compile. Every enum passed here needs a NONE,
    // which adds no entry.
    auto add = [&rules](const char* prefix, auto rule) {
        if (rule != decltype(rule)::NONE) rules += std::string(prefix) + BrindleCore::EnumName(rule) + ",";
    };
    add("BC_", mode.boosterCharge);
    add("SB_", mode.specialBlock);
    add("SM_", mode.scoreMultiple);
    add("GB_", mode.gimmickBlock);
    return rules;
}

void UIGameMode_InGame::UpdateScoreMultple(int myMult, int enemyMult) {
    if (!txtMyMult || !txtEnemyMult || !txtOneMult) return;
    const SCORE_MULTIPLE mode = Mode();
    if (mode == SCORE_MULTIPLE::PURPLE) {
        if (txtMyMult->text != MultText(myMult)) {
            PlayModeSound();
            // Stops the display's pulse for the length of the change. FxMult starts it again at
            // the end only for 3 or more, so a fall from 3 to 2 leaves it still.
            if (tweenActionMY) tweenActionMY->TweenStop();
            StartRoutine(ScaleUPText(txtMyMult.get(), MultText(myMult), fxMyAccent.get(), myShinyCurve.get(),
                                     [this, myMult] { FxMult(fxMyIdles, tweenActionMY.get(), myMult); }));
        }
        // An inactive label is left alone, which includes the time when ScaleUPText has hidden it
        // behind its pulsing copy.
        if (txtEnemyMult->gameObject().activeInHierarchy() && txtEnemyMult->text != MultText(enemyMult)) {
            PlayModeSound();
            if (tweenActionEnemy) tweenActionEnemy->TweenStop();
            StartRoutine(ScaleUPText(txtEnemyMult.get(), MultText(enemyMult), fxEnemyAccent.get(), enemyShinyCurve.get(),
                                     [this, enemyMult] { FxMult(fxEnemyIdles, tweenActionEnemy.get(), enemyMult); }));
        }
    } else if (mode == SCORE_MULTIPLE::ROUND) {
        // The round has one multiplier, which arrives as myMult; enemyMult plays no part in this
        // mode.
        if (txtOneMult->gameObject().activeInHierarchy() && txtOneMult->text != MultText(myMult)) {
            PlayModeSound();
            if (tweenActionRound) tweenActionRound->TweenStop();
            StartRoutine(ScaleUPText(txtOneMult.get(), MultText(myMult), fxOneAccent.get(), oneShinyCurve.get(),
                                     [this, myMult] { FXMultRound(myMult); }));
        }
    }
}

// With the 0.6 s tween a change takes about 1.2 s: 0.4 s of delay, 0.3 s of pulse with the old
// text, 0.3 s with the new one in yellow, then a 0.2 s fade. The text and the callback are taken
// by value because the routine outlives the call, and a reference to the caller's temporary string
// would dangle after the first wait.
Platform::Routine UIGameMode_InGame::ScaleUPText(Label* label, std::string text, UIEffect* accent, UIEffect* shine,
                                                  std::function<void()> onEnd) {
    // Held as a Ref, since the label can be destroyed during any of the waits; it is tested again
    // after each one.
    Platform::Ref<Label> target = label;
    co_await Platform::WaitForSeconds(0.4f);
    if (!target) co_return;
    GameObject* parent = objCommon ? objCommon.get() : &gameObject();
    GameObject* copyObject = parent->AddChild(target->gameObject().name() + "_copy");
    // Uses the world position, because the copy hangs under objCommon and not under the label's
    // own parent.
    copyObject->transform().SetPosition(target->transform().position());
    auto* copy = copyObject->AddComponent<Label>();
    copy->text = target->text;
    copy->fontSize = target->fontSize;
    copy->color = target->color;
    TweenScale* copyTween = AddTextTween(*copyObject);
    if (auto* own = target->gameObject().GetComponent<TweenScale>()) {
        copyTween->mStartScale = own->mStartScale;
        copyTween->mEndScale = own->mEndScale;
        copyTween->mDuration = own->mDuration;
    }
    // The copy has taken over text, size and colour by now, so it can stand in for the label until
    // the pulse is over.
    target->gameObject().SetActive(false);
    copyTween->Play();
    co_await Platform::WaitForSeconds(0.3f);

    copy->text = text;
    copy->color = kYellow;
    if (target) {
        target->text = text;
        target->color = kYellow;
    }
    if (accent) accent->StartEffect();
    if (shine) shine->StartEffect();
    // Waits out the rest of the pulse, 0.6 - 0.3 = 0.3 s with the default tween, before the label
    // returns in place of the copy.
    co_await Platform::WaitForSeconds(copyTween->mDuration - 0.3f);

    if (target) target->gameObject().SetActive(true);
    copyObject->SetActive(false);
    Timer timer;
    timer.StartTime(0.2f, 1, 0, false);
    for (;;) {
        const float blend = Platform::Clamp01(timer.GetLinearValue() / 0.2f);
        // Set before the end test, so the last pass also writes its colour. The fade goes to white
        // and not back to the colour the label had before.
        if (target) target->color = Color::Lerp(kYellow, Color::white(), blend);
        if (timer.IsEndTime()) break;
        co_await Platform::NextFrame();
    }
    // The idle effect and the display's pulse start only now, after the fade.
    if (onEnd) onEnd();
    Destroy(copyObject);
}

void UIGameMode_InGame::FxMult(std::vector<Platform::Ref<UIEffect>>& idles, TweenScale* tween, int n) {
    const int band = MultBand(n);
    for (int k = 0; k < static_cast<int>(idles.size()); ++k) {
        if (!idles[k]) continue;
        // Stops the other bands too, so a change from 5 to 6 ends effect 0 and starts effect 1.
        if (k == band) idles[k]->StartEffect();
        else idles[k]->StopEffect();
    }
    // The same threshold as band 0 in MultBand: the display pulses just when a band is active.
    if (n > 2 && tween) tween->Play();
}

void UIGameMode_InGame::FXMultRound(int n) {
    for (auto& fx : fxOneIdles)
        if (fx) fx->StopEffect();
    // Level n uses index n - 1, so level 3 takes sprite 2 and idle effect 2. A level outside the
    // sprite list keeps the present sprite and leaves the idle effects stopped.
    if (n >= 1 && n <= static_cast<int>(sprOneMults.size())) {
        if (imgOneMult) imgOneMult->sprite = sprOneMults[n - 1];
        if (n - 1 < static_cast<int>(fxOneIdles.size()) && fxOneIdles[n - 1]) fxOneIdles[n - 1]->StartEffect();
    }
    if (n > 1 && tweenActionRound) tweenActionRound->Play();
}

// Writes the value at once, without the delay and the pulsing copy of UpdateScoreMultple, but with
// the same sound and idle effects.
void UIGameMode_InGame::RefreshMyMultple(int n) {
    if (!txtMyMult || Mode() != SCORE_MULTIPLE::PURPLE || txtMyMult->text == MultText(n)) return;
    PlayModeSound();
    if (tweenActionMY) tweenActionMY->TweenStop();
    txtMyMult->text = MultText(n);
    FxMult(fxMyIdles, tweenActionMY.get(), n);
}

void UIGameMode_InGame::RefreshEmemyMultple(int n) {
    if (!txtEnemyMult || Mode() != SCORE_MULTIPLE::PURPLE || !txtEnemyMult->gameObject().activeInHierarchy() ||
        txtEnemyMult->text == MultText(n))
        return;
    PlayModeSound();
    if (tweenActionEnemy) tweenActionEnemy->TweenStop();
    txtEnemyMult->text = MultText(n);
    FxMult(fxEnemyIdles, tweenActionEnemy.get(), n);
}

void UIGameMode_InGame::RefreshRoundMultple(int n) {
    if (!txtOneMult || Mode() != SCORE_MULTIPLE::ROUND || !txtOneMult->gameObject().activeInHierarchy() ||
        txtOneMult->text == MultText(n))
        return;
    if (tweenActionRound) tweenActionRound->TweenStop();
    txtOneMult->text = MultText(n);
    // Unlike the refreshes for the two sides, this one plays no sound and ends an accent that may
    // still be running.
    if (fxOneAccent) fxOneAccent->StopEffect();
    FXMultRound(n);
}

}  // namespace Brindle
