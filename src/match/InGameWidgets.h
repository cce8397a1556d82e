#pragma once
// The in-game display's widgets behind the controller's screen interface: background and covers,
// scores, the clock bar, booster gauges, the use-booster button and the booster character, skill
// buttons with their copies above the covers and the hammer panel, the turn banner, the round
// flags, the move icons, the short notices, the top layer, the players' panel, the opening show,
// the chat and its bubbles, the option menu and the result screen.
#include <array>
#include <memory>

#include "match/InGameScreen.h"
#include "match/UIGameBoosterButton.h"
#include "match/UIGameBoosterCharacter.h"
#include "match/UIGameChat.h"
#include "match/UIGameCompliment.h"
#include "match/UIGameMode_InGame.h"
#include "match/UIGameMove.h"
#include "match/UIGameNotMyTurn.h"
#include "match/UIGameOpening.h"
#include "match/UIGameOption.h"
#include "match/UIGameResult.h"
#include "match/UIGameReview.h"
#include "match/UIGameScore.h"
#include "match/UIGameSkillButton.h"
#include "match/UIGameTimeUp.h"
#include "match/UIGameTimer.h"
#include "match/UIGameTopLayer.h"
#include "match/UIGameUseBooster.h"
#include "match/UIRoundFlags.h"
#include "match/UITurnChange.h"
#include "ui/UITutorialFinger.h"

namespace Brindle {

class InGameWidgets : public InGameScreen {
public:
    // Builds every widget under parent (the display's canvas) and lays them out around the board.
    explicit InGameWidgets(Platform::GameObject& parent);
    // The widgets may outlive this screen (a display replaced mid-scene): their hooks into it go.
    ~InGameWidgets() override;

    // Background.
    Platform::Ref<Platform::Image> imgBackground, imgBackgroundFront_Left, imgBackgroundFront_Right;
    Platform::Ref<Platform::Image> imgBackgroundThemeCoverTop, imgBackgroundThemeCoverBottom;
    Platform::Ref<Platform::Image> imgTheme_TopBarLeft, imgTheme_TopBarRight, imgTheme_BottomBar;
    Platform::Ref<Platform::RectTransform> bottomBody;
    // Dark layers over the display while the board is covered.
    Platform::Ref<Platform::Image> imgCoverTop, imgCoverBottom;

    // Per side (mine, the opponent's): the panel behind its widgets and the name on it.
    std::array<Platform::Ref<Platform::Image>, 2> panels;
    std::array<Platform::Ref<Platform::Label>, 2> names;
    Platform::Ref<UIGameScore> score;
    Platform::Ref<UIGameTimer> timer;
    std::array<Platform::Ref<UIGameBoosterButton>, 2> boosterGauges;
    Platform::Ref<UIGameUseBooster> useBooster;
    Platform::Ref<UIGameBoosterCharacter> boosterCharacter;
    // Per side, per slot; the copies sit on the layer above the board covers and are rebuilt by Init.
    std::array<std::array<Platform::Ref<UIGameSkillButton>, 2>, 2> skillButtons, skillButtonCopies;
    Platform::Ref<Platform::GameObject> objSkillBtnUpperRoot;
    Platform::Ref<Platform::GameObject> objSkillInfo, objSkillInfo_Hammer, objSkillInfo_Hammer_My, objSkillInfo_Hammer_Enemy;
    Platform::Ref<Platform::Label> txtSkillInfo;
    Platform::Ref<UITurnChange> turnChange;
    Platform::Ref<UIRoundFlags> roundFlags;
    Platform::Ref<UIGameMove> moves;
    Platform::Ref<UIGameTimeUp> timeUp;
    Platform::Ref<UIGameNotMyTurn> notMyTurn;
    Platform::Ref<UIGameCompliment> compliment;
    Platform::Ref<UIGameMode_InGame> modePanel;
    Platform::Ref<Platform::Button> btnEmoticon, btnOption;
    Platform::Ref<Platform::Image> imgEmoticonIcon, imgOptionIcon;  // a face, a gear
    std::array<Platform::Ref<Platform::GameObject>, 2> slowNetworkIcons;  // mine, the opponent's
    Platform::Ref<UIGameTopLayer> topLayer;
    Platform::Ref<UIGameCharacterInfo> characterInfo;
    Platform::Ref<UIGameOpening> uiOpening;
    Platform::Ref<UIGameChat> uiGameChat;
    std::array<Platform::Ref<UIGameChatBox>, 2> uiGameChatBox;  // mine, the opponent's
    Platform::Ref<UIGameOption> uiGameOption;
    Platform::Ref<UIGameResult> uiGameResult;
    Platform::Ref<UIGameReview> uiGameReview;
    // The tutorial's finger, over every widget of the display.
    Platform::Ref<UITutorialFinger> uiTutorialFinger;

    // Background height for a screen aspect ratio (height over width): the tall screens see more.
    static float BackgroundHeight(float aspect);
    static float ScreenAspectRatio();
    static int MovesOfRunningMode();

    void OnFirstShown(UIGame& ui) override;
    void Init() override;
    void SetResolution() override;
    void ChangeBackground(int bgIndex, int uiBarIndex, Color32 top, Color32 bottom) override;
    void CloseAll() override;
    void StopAllUIs_BeforeEndGame() override;
    void StopForBackground() override;
    void TurnOnTopUILayer() override;
    void TurnOffTopUILayer() override;
    void StartOpening() override;
    void StopGameOpening() override;
    bool IsOpeningShowing() const override;
    void HideOpening() override;
    void SetOpeningShowingFalse() override;
    void ShowFirstBadge(int side) override;
    void OpenOptionMenu() override;
    void OpenChat() override;
    void StartChat(int side, const std::string& msg) override;

    void SetTurn(int turn, bool isRefresh) override;
    void SetRound(int round) override;
    std::optional<int> NextRound() override;
    void ResetMoves() override;
    void ResetMoves_My() override;
    void ResetMoves_Enemy() override;
    void SetUseMove(int turn, int movesLeft, bool isRefresh) override;
    void SetPlusMove(int turn, int slot) override;
    bool StartTurnBanner(int round, int turn, std::function<void()> done) override;
    bool IsTurnBannerShowing() const override;
    void UpdateScoreMultple(int myMultiple, int enemyMultiple) override;
    void RefreshRoundMultple(int round) override;
    void RefreshMyMultple(int myMultiple) override;
    void RefreshEmemyMultple(int enemyMultiple) override;

    void SetTimerValue(float value) override;
    void SetClockEffect(ClockEffect effect, bool on) override;
    void PlaceClockEffect(ClockEffect effect, float x) override;

    void SetBooster(int side, int energy, bool isAnimation, bool isRefresh) override;
    void SetBoosterMax(int side, int size) override;
    void SetBoosterMaxIncDec(int side, int oldSize, int newSize) override;
    void UseMyBooster_Motion() override;
    void SetBoosterBtnActivation(bool isActive) override;
    void HideMyBoosterButton() override;
    void ShowBoosterGauges() override;
    void ShowBoosterCharacter(const std::string& boosterId, int turn) override;
    void HideBoosterCharacter() override;
    void PlayBoosterCharacterReaction() override;
    void SetCoverAlpha(float alpha, bool shown) override;

    std::optional<Platform::Vector3> ScoreTargetWorldPosition(bool isBlue) const override;
    std::optional<Platform::Vector3> BoosterTargetWorldPosition(bool isMy) const override;
    void AddEffectCount(int side, long long actionTime) override;
    void StartAddScoreAnimation(bool isBlue, int score, long long actionTime) override;
    void SyncScore(bool isMyTurn) override;
    void SetScore(bool isMyTurn, int score) override;
    void PlusComingEffectNum(bool isMy) override;
    void ShowFairyEffect(BrindleCore::BoardBlockData::BLOCK_COLOR color) override;

    void ShowSkillInfo(int skillIndex, int turn) override;
    void HideSkillInfo(int skillIndex) override;
    void SetUseSkill(int skillIndex, int turn) override;
    void SetActiveSkillButton(int side, int slot, bool active) override;
    void ResetSkillButton(int side, int slot, bool active) override;
    void StopAllSkillBtnsActiveMotion() override;
    bool IsSkillInfoShown() const override;
    std::optional<Platform::Vector3> SkillButtonPosition(int slot) const override;

    void ShowTutorialFinger() override;
    void HideTutorialFinger() override;
    void TutorialFingerStartAppear(bool isTouchMode) override;
    void TutorialFingerStartDisappear() override;
    void SetTutorialFingerWorldXY(float x, float y) override;
    void PlaceTutorialFingerOnBoosterButton() override;

    void ShowNotMyTurn() override;
    bool IsNotMyTurnShowing() const override;
    void StartCompliment(int level, bool isMyTurn) override;
    void ShowTimeUp() override;
    void StartEmotion(int side, const std::string& name) override;
    void SetSlowNetworkIcon(int side, bool shown) override;
    bool IsSlowNetworkIconShown(int side) const override;
    bool IsWaitForDisplay() const override;
    void ShowGameResult(GameResult result) override;
    bool IsResultShowing() const override;

private:
    void InitSkill();
    void Layout();
    // The sides' colours, and panels where the match's pictures have no art.
    void DressSides();
    bool buttonsBound_ = false;
    Platform::Ref<Platform::Canvas> canvas_;
};

}  // namespace Brindle
