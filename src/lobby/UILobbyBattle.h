#pragma once
// Page 2 of the lobby strip, the home page from which matches start: the player's league (name,
// emblem, plate and effect, the trophy gauge towards the next league, or in the legend league the
// trophies, the rank and the season's countdown), the win-streak marks, the play buttons (one big
// button, or a normal and a today's-mode button in leagues with a game mode of the day, each in a
// normal and a fever variant), the game-mode info buttons with their pointing fingers, the milestone
// box, the free-gold button with its red dot, ranking, player info and the invitation banner, and
// the lobby map.
//
//   battle->RefreshData();       // from the player state
//   battle->OnClickPlayGame();   // the booster choice (or a waiting today's-league reward first)
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/TodayLeagueTypes.h"
#include "lobby/UILobbyBase.h"
#include "platform/engine/Math.h"
#include "platform/render/Animator.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class FieldEffectObject;
class LeagueAssetData;
class UITimer;
class UITutorialFinger;

class UILobbyBattle : public UILobbyBase {
public:
    static constexpr float TUTORIAL_DELAY_SEC = 1;
    static constexpr std::int64_t TODAY_MODE_RESTART_SEC = 43200;

    Platform::Ref<Platform::Label> txtLeague;
    Platform::Ref<Platform::Image> imgLeague, imgBackground;
    Platform::Ref<Platform::Button> btnLeague;
    std::vector<Platform::Ref<Platform::GameObject>> fxLeague;
    Platform::Ref<Platform::GameObject> objTrophy;
    Platform::Ref<Platform::Label> txtTrophy;
    Platform::Ref<Platform::Image> imgTrophyGauge;
    Platform::Vector2 trophyGaugeSize{0, 0};
    std::vector<Platform::Ref<Platform::Image>> imgVictoriesOn, imgVictoriesOff;
    Platform::Ref<Platform::RectTransform> eventBanner;
    Platform::Ref<Platform::Button> btnBanner1;
    Platform::Ref<Platform::Image> imgBanner1;
    std::vector<std::shared_ptr<const Platform::Sprite>> sprBannerArr;
    Platform::Ref<Platform::Button> btnPlayGame, btnFeverPlayGame;
    Platform::Ref<Platform::Button> btnSmallPlayGame, btnSmallFeverPlayGame;
    Platform::Ref<Platform::Button> btnSmallPlayGameMode, btnSmallFeverPlayGameMode;
    Platform::Ref<Platform::Button> btnGameModeInfo, btnFeverGameModeInfo;
    Platform::Ref<Platform::Button> btnSmallGameModeInfo, btnSmallTodayGameModeInfo, btnSmallFeverGameModeInfo,
        btnSmallFeverTodayGameModeInfo;
    Platform::Ref<Platform::GameObject> feverOff, feverOn;
    Platform::Ref<Platform::GameObject> fxFeverIdle, fxFeverStart;
    Platform::Ref<Platform::Label> textPlay, textFeverPlay, textFeverTime, textModePlay, textFeverModePlay,
        textTodayModePlay, textFeverTodayModePlay;
    Platform::Ref<UITimer> timeGameModeTime, timeFeverGameModeTime;
    Platform::Ref<Platform::GameObject> objLegendLeague;
    Platform::Ref<UITimer> uiTimerLegendLeague;
    Platform::Ref<Platform::Label> textRank, textTrophy;
    std::vector<Platform::Ref<Platform::Button>> btnRanking, btnInfo;
    Platform::Ref<Platform::Button> btnAD;
    Platform::Ref<Platform::GameObject> objAdRedDot;
    Platform::Ref<Platform::GameObject> objBox;
    const std::string GAMEMODE_INFO_LEAGUE_B = "GAMEMODE_INFO_LEAGUE_B";
    const std::string GAMEMODE_INFO_LEAGUE_S = "GAMEMODE_INFO_LEAGUE_S";
    const std::string GAMEMODE_INFO_LEAGUE_G3 = "GAMEMODE_INFO_LEAGUE_G3";
    const std::string GAMEMODE_INFO_LEAGUE_G2 = "GAMEMODE_INFO_LEAGUE_G2";
    const std::string TODAY_GAMEMODE_INFO = "TODAY_GAMEMODE_INFO";
    Platform::Ref<UITutorialFinger> uITutorialFinger, uITutorialFingerTodayGameMode, uITutorialFinger_OneBtn;
    Platform::Ref<Platform::SkeletonAnimation> skelLobbyMap;
    Platform::Ref<Platform::Animator> aniLobbyMap;
    std::vector<Platform::Ref<Platform::GameObject>> imgLeagueName;
    Platform::Ref<FieldEffectObject> effLobbyOpenLeaf;
    Platform::Ref<Platform::Button> btnOpening;
    Platform::Ref<Platform::GameObject> todayLeagueBtn;  // the today's-league entry (its own screen)
    Platform::Ref<Platform::Button> btnTestTodayLeague1, btnTestTodayLeague2, btnTestTodayLeague3;  // hidden
    bool isClickTestButn = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void RefreshData();
    void RefreshGameMode();
    void MoveFinish() override;

    void OnClickPlayGame();
    void OnClickPlayGameMode();
    void OnClickGameModeInfo();
    void OnClickTodayGameModeInfo();
    void OnClickMilestoneOpen();
    void OnClickInviteFriend();
    void OnClickRanking();
    void OnClickInfo();
    void OnClickAD();

    void OnGameModeTime();
    void OnFeverGameModeTime();
    void OnCompleteTimer();

    void OnClickOpening();
    void StartEffect();
    void EndAnimationLobbyBattle();
    void StartLobbyTutorial();

    // Developer entries: today's league filled with test entries of a type.
    void OnClickTestTodayLeague1() { OpenTodayLeaguePopup(TodayLeagueType::SCORE); }
    void OnClickTestTodayLeague2() { OpenTodayLeaguePopup(TodayLeagueType::WIN); }
    void OnClickTestTodayLeague3() { OpenTodayLeaguePopup(TodayLeagueType::STREAK); }
    void OpenTodayLeaguePopup(TodayLeagueType type);

    // The stored-setting prefix of a league's group ("B", "S", "G3", "G2"), or "" for none.
    static std::string LeagueGroup(const std::string& leagueId);
    // UTC now in ticks of 100 ns from 0001-01-01, the form the game-mode times are stored in.
    static std::int64_t UtcNowTicks();

    // Builds the page on its object (a page of the strip).
    static UILobbyBattle* Build(Platform::GameObject& page);

private:
    void RestartTodayModeTimer(UITimer* timer, bool fever);
    void QueueMapOpening(bool clear);
    void RollTodayModeDeadline(bool fever);
    void RefreshLegendLeague(const LeagueAssetData& current);
    void RefreshAdRedDot();
    bool TodayLeagueRewardWaits();
    std::string GroupKey(const std::string& prefixKey) const;
    Platform::Routine TutorialDelayProcess();
    Platform::Routine MapOpeningProcess();
    bool holdsLoading_ = false;  // the tutorial's delay keeps the loading overlay up
};

}  // namespace Brindle
