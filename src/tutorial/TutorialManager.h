#pragma once
// The tutorial director: one per game scene. It walks the rows of the tutorial table with one
// routine per step (lobby steps 1, 3 and 7, the scripted matches of steps 2 and 4 with the rest of
// the second match in step 6, the bot-hammer rows, and the side lessons 8 and 9), keeps the stored
// progress ("TUTORIAL_LEVEL": user id, ",", step), and answers every other subsystem whether and
// which step runs. It installs itself as the match's tutorial while it lives.
//
//   manager->Init();                    // the battle page, each time it becomes active
//   manager->StartLobbyTutorial();
//   MatchTutorial::Get().NextTutorial();  // the player did what the current row waits for
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/ResourceManager.h"
#include "data/TutorialData.h"
#include "match/MatchTutorial.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class UIGameTutorial;
class UILobbyTutorial;

// What the lobby steps point at and press, set by the lobby's screens. An unset entry leaves its
// part of a row undone (with a log line) and the row still plays.
struct TutorialLobbyTargets {
    std::function<Platform::Button*()> playButton;    // the battle page's Play
    std::function<Platform::Button*()> leagueButton;  // the battle page's league button
    std::function<void()> onClickPlayGame;            // UILobbyBattle::OnClickPlayGame
    std::function<void()> onClickMilestoneOpen;       // UILobbyBattle::OnClickMilestoneOpen
    std::function<Platform::GameObject*()> energyObject;  // the camp's energy object
    std::function<bool()> isBoosterChoiceShown;       // the booster choice is open
    std::function<void()> activationTutorialBooster;  // UIBooster::ActivationTutorialBooster
    std::function<void()> activationTutorialBtnPlay;  // UIBooster::ActivationTutorialBtnPlay
};

class TutorialManager : public Platform::Behaviour, public MatchTutorial {
public:
    using TUTORIAL_STEP = Brindle::TUTORIAL_STEP;
    using Row = std::shared_ptr<const TutorialData>;

    static TutorialManager* instance;

    static constexpr float AI_HAMMER_WAIT_SEC = 10;
    static constexpr float MESSAGE_DEFAULT_SEC = 20;
    // A wait on the awaited-action flag that nothing else ends: a row that asks for the player's
    // own action (step 4) gives up after this long.
    static constexpr float AWAITED_ACTION_TIMEOUT_SEC = 60;

    // ---- scene objects ----
    Platform::Ref<UILobbyTutorial> uILobbyTutorial;
    Platform::Ref<UIGameTutorial> uiGameTutorial;
    TutorialLobbyTargets lobby;
    // Developer builds: the developer keys, run at every frame (the developer tools set them; a
    // player build has none).
    std::function<void()> developerKeys;

    // ---- state ----
    TUTORIAL_STEP tutorial_Step = TUTORIAL_STEP::NONE;
    bool nextTutorial = false;
    bool isSkipPopup = false;
    int nowID = 0;
    bool isPauseTimer = false;
    bool isLockAIPlay = true;
    std::vector<int> sushivRandemList{6, 6, 5, 2, 5, 6};
    std::string tutorialMap;
    Platform::RoutineHandle coStep1, coStep2, coStep3, coStep4, coStep7, coStep8, coStep9, coAiHammer, coTextPopup,
        coFinger;

    void Awake() override;
    void OnDestroy() override;
    void Update() override {
        if (developerKeys) developerKeys();
    }

    // ---- queries (MatchTutorial) ----
    bool IsTutorialing() const override;
    bool IsTutorialStep(TUTORIAL_STEP step) const override { return tutorial_Step == step; }
    bool IsLockAIPlay() const override { return IsTutorialing() && isLockAIPlay; }
    TUTORIAL_STEP GetTutorialStep() const { return tutorial_Step; }
    int GetNowID() const override { return nowID; }
    bool IsBoosterReadyRow() const override;
    std::vector<int> sushivRandem() const override { return sushivRandemList; }

    // ---- progress ----
    void Init();
    TUTORIAL_STEP LoadTutorialStep() const;
    void SaveTutorialStep(TUTORIAL_STEP step) override;
    void RemoveTutorial() { SaveTutorialStep(TUTORIAL_STEP::NONE); }
    void NextTutorial() override { nextTutorial = true; }
    void NextTutorialStep() { tutorial_Step = static_cast<TUTORIAL_STEP>(static_cast<int>(tutorial_Step) + 1); }

    // ---- lobby steps ----
    void StartLobbyTutorial();
    void StartTutorialStep1();
    void StartTutorialStep3();
    void StartTutorialStep7();
    void StartTutorialStep8();
    void StartTutorialStep9();
    Platform::Routine CoTutorialUpdateStep9() { return CoTutorialUpdateStep8(9); }
    // The row pause that every routine runs after starting a row.
    Platform::Routine CoTimeUpdate(Row row, bool isIngame);

    // ---- match steps ----
    void LobbyToIngame(bool isMyFirst) override;
    void StartGameTutorial() override;
    void StartTutorialStep2();
    void StartTutorialStep4();
    void StartTutorialAIHammer() override;
    void OpenTextPopup_InGame(const Row& row);
    // A null row hides both message boxes.
    void HideTextPopup_InGame(const Row& row);
    void TutorialConditionTextPopup(TUT_CONDITION_TYPE type) override;

    // ---- skip and give-up ----
    void OnBack();
    void CancelSkipTutoral();
    void SkipTutoral(bool endTutorial);
    void GiveupTutoral() override;
    static void SendAppsFlyerLog(const TutorialData& tutorialData);

    // ---- the in-match overlay (MatchTutorial) ----
    void ShowGameTutorial() override;
    void HideGameTutorial() override;
    void HideGameTutorialObject() override;
    void ShowCoverClicker() override;
    void HideCoverClicker() override;
    bool IsEnableTutorial(int hint) const override;
    void SetTutorialCompleteOne(int hint) override;
    int usedHammer() const override;
    void SaveHammerUsed() override;
    void LoadTutorialData() override;

    // A scripted swap "x,y,letter": the touched cell and the neighbour it swaps with; none when the
    // text is not three parts or a cell lies off the board.
    struct ScriptedSwap {
        int cell = 0, target = 0;
        char direction = 0;  // 'U', 'D', 'L', 'R'
    };
    static std::optional<ScriptedSwap> ParseBlockMove(const std::string& blockMove);
    // The refill colours of a row, the parts that are colours 1 to colourCount.
    static std::string CheckedNextBlock(const std::string& nextBlock, int colourCount);

private:
    const DataList<TutorialData>& Rows() const;
    // The row after index i, if any.
    Row NextRow(std::size_t i) const;
    void StopStepRoutines();
    void RemoveBackKey();
    void SetTouchCell(int x, int y);
    void PauseMatchTimer();
    void ContinueMatchTimer();
    void HideInGameFinger();
    void StopFinger();
    void ApplyNextRowMessageRule(std::size_t i, const Row& row);

    Platform::Routine CoTutorialUpdateStep1();
    Platform::Routine CoTutorialUpdateStep2();
    Platform::Routine CoTutorialUpdateStep3();
    Platform::Routine CoTutorialUpdateStep4();
    Platform::Routine CoTutorialUpdateStep7();
    Platform::Routine CoTutorialUpdateStep8(int step);
    Platform::Routine CoAiHammerCoroutine();
    Platform::Routine CoTextPopup(Row row);
    // The scripted Play and league copies of steps 1, 3 and 7.
    void CopyLobbyButton(bool league);
};

}  // namespace Brindle
