#pragma once
// What the lobby screens need of the screens and services above them: player details, the milestone
// road, the rankings, today's league, the mail, friends and settings screens, the reward fly-in, the
// platform account layer and share sheet, the match as the scene plays it, and the tutorial
// director's lobby steps. The composition roots of the executable set them (src/main).
//
//   LobbyLinks::openMilestone = [] { UIMilestone::Get()->Open(); };   // in a composition root
//   LobbyLinks::openMilestone();                                     // in the lobby
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/TodayLeagueTypes.h"
#include "net/web/records/WebRecords.h"
#include "platform/engine/Link.h"

namespace Brindle {

class BoosterAssetData;
struct Texture2D;

struct LobbyLinks {
    template <class Signature>
    using Link = Platform::Link<Signature>;
    using Action = Link<void()>;
    static constexpr Platform::LinkScenes kLobby = Platform::kInLobby;

    // UIPlayerInfo::Open, then SetData(data, isMine)
    inline static Link<void(const std::shared_ptr<P_PlayerStatsData>& data, bool isMine)> openPlayerInfo{
        "LobbyLinks::openPlayerInfo", kLobby};
    inline static Action openMilestone{"LobbyLinks::openMilestone", kLobby};                    // UIMilestone::Open
    inline static Action openRanking{"LobbyLinks::openRanking", kLobby};                        // UIRanking::Open
    inline static Action sendRequestTodayLeague{"LobbyLinks::sendRequestTodayLeague", kLobby};  // UITodayLeaguePopup::SendRequestTodayLeague
    inline static Action refreshTodayLeagueButton{"LobbyLinks::refreshTodayLeagueButton", kLobby};  // UITodayLeagueBtn::RefreshData
    // Developer entries: UITodayLeagueBtn::TestRefreshData, UITodayLeaguePopup::Open
    inline static Link<void(TodayLeagueType type)> testRefreshTodayLeagueButton{"LobbyLinks::testRefreshTodayLeagueButton",
                                                                                kLobby};
    inline static Action openTodayLeaguePopup{"LobbyLinks::openTodayLeaguePopup", kLobby};
    inline static Link<void(const std::string& text)> share{"LobbyLinks::share", kLobby};  // NewNativeShare::Share
    inline static Action hideGetMoney{"LobbyLinks::hideGetMoney", kLobby};  // UIGetMoney::Hide when UIGetMoney::IsShow
    // Whether the game was started through the title (the persistent essential object exists).
    inline static Link<bool()> isStartedFromTitle{"LobbyLinks::isStartedFromTitle", kLobby};

    // ---- the side menu's entries and the player's own name and picture ----
    inline static Action openMail{"LobbyLinks::openMail", kLobby};          // UIMailPopup
    inline static Action openFriends{"LobbyLinks::openFriends", kLobby};    // the friends screen
    inline static Action openSetting{"LobbyLinks::openSetting", kLobby};    // UISetting
    inline static Action playerInfoUpdateFace{"LobbyLinks::playerInfoUpdateFace", kLobby};          // UIPlayerInfo::UpdateFace
    inline static Action playerInfoUpdateNickName{"LobbyLinks::playerInfoUpdateNickName", kLobby};  // UIPlayerInfo::UpdateNickName
    // The picture address of the player's platform account ("" without one).
    inline static Link<std::string()> platformPictureUrl{"LobbyLinks::platformPictureUrl", kLobby};
    // OrvaneManager::LoadPicture: a social account's profile picture by its numeric id.
    inline static Link<void(std::uint64_t id, std::function<void(std::shared_ptr<const Texture2D>)> show,
                            std::function<void()> failed)>
        loadFacebookPicture{"LobbyLinks::loadFacebookPicture", kLobby};

    // ---- matchmaking ----
    // The one hand-over from the booster choice to the match as the scene plays it: the search for an
    // opponent (UIMatchLoading::StartMatch(booster, isTodayGameMode)) or the game against the bot.
    inline static Link<void(const BoosterAssetData& booster, bool isTodayGameMode)> startMatch{"LobbyLinks::startMatch",
                                                                                                kLobby};
    static void StartMatch(const BoosterAssetData& booster, bool isTodayGameMode) { startMatch(booster, isTodayGameMode); }

    // ---- the tutorial director (TutorialManager) ----
    inline static Action tutorialInit{"LobbyLinks::tutorialInit", kLobby};              // Init: reload the stored step
    inline static Action startLobbyTutorial{"LobbyLinks::startLobbyTutorial", kLobby};  // StartLobbyTutorial
    inline static Link<void(bool)> setNextTutorial{"LobbyLinks::setNextTutorial", kLobby};  // nextTutorial set (true) or cleared
    inline static Action startBoosterTutorial{"LobbyLinks::startBoosterTutorial", kLobby};  // CoTutorialUpdateStep9, handle kept there
    inline static Link<void(bool isMyFirst)> lobbyToIngame{"LobbyLinks::lobbyToIngame", kLobby};  // LobbyToIngame: the scripted match

    // The scene's sound manager plays a named effect (nothing without one).
    static void PlaySound(std::string_view name);
};

}  // namespace Brindle
