#pragma once
// What the lobby screens need of screens and services that are not built yet: player details, the
// side menu, the milestone road, the rankings, today's league, the free-gold popup, the share sheet
// and the tutorial director's lobby steps. Each sets its hook when it starts; an unset hook writes a
// log line and does nothing, so the lobby runs without them.
//
//   LobbyLinks::openMenu = [] { UIMenu::instance->Open(); };
//   LobbyLinks::Run(LobbyLinks::openMenu, "UIMenu::Open");
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "net/web/records/WebRecords.h"

namespace Brindle {

class BoosterAssetData;
struct Texture2D;

struct LobbyLinks {
    using Action = std::function<void()>;

    // UIPlayerInfo::Open, then SetData(data, isMine)
    inline static std::function<void(const std::shared_ptr<P_PlayerStatsData>& data, bool isMine)> openPlayerInfo;
    inline static Action openMenu;                  // UIMenu::Open (the caller raises the top layer)
    inline static Action refreshMenuBadge;          // UIMenu::RefreshBadge
    inline static Action openMilestone;             // UIMilestone::Open
    inline static Action openRanking;               // UIRanking::Open
    inline static Action sendRequestTodayLeague;    // UITodayLeaguePopup::SendRequestTodayLeague
    inline static Action openFreeGold;              // UIFreeGold::Open
    inline static Action refreshTodayLeagueButton;  // UITodayLeagueBtn::RefreshData
    inline static std::function<void(const std::string& text)> share;  // NewNativeShare::Share
    inline static Action hideGetMoney;  // UIGetMoney::Hide when UIGetMoney::IsShow
    // Whether the game was started through the title (the persistent essential object exists).
    inline static std::function<bool()> isStartedFromTitle;

    // ---- the side menu's entries and the player's own name and picture ----
    inline static Action openMail, openFriends, openSetting;  // UIMailPopup, the friends screen, UISetting
    inline static Action playerInfoUpdateFace, playerInfoUpdateNickName;  // UIPlayerInfo::UpdateFace / UpdateNickName
    // The picture address of the player's platform account ("" without one).
    inline static std::function<std::string()> platformPictureUrl;
    // OrvaneManager::LoadPicture: a social account's profile picture by its numeric id.
    inline static std::function<void(std::uint64_t id, std::function<void(std::shared_ptr<const Texture2D>)> show,
                                      std::function<void()> failed)>
        loadFacebookPicture;

    // ---- matchmaking ----
    // UIMatchLoading::StartMatch(booster, isTodayGameMode): the one hand-over from the booster choice
    // to the search for an opponent. StartMatch logs and does nothing while it is unset.
    inline static std::function<void(const BoosterAssetData& booster, bool isTodayGameMode)> startMatch;
    static void StartMatch(const BoosterAssetData& booster, bool isTodayGameMode);

    // ---- the tutorial director (TutorialManager) ----
    inline static Action tutorialInit;        // Init: reload the stored step
    inline static Action startLobbyTutorial;  // StartLobbyTutorial
    inline static std::function<void(bool)> setNextTutorial;  // nextTutorial set (true) or cleared
    inline static Action startBoosterTutorial;                // CoTutorialUpdateStep9, handle kept there
    inline static std::function<void(bool isMyFirst)> lobbyToIngame;  // LobbyToIngame: the scripted match

    static void Run(const Action& action, const char* what);
    // The scene's sound manager plays a named effect (nothing without one).
    static void PlaySound(std::string_view name);
    static void Reset();
};

}  // namespace Brindle
