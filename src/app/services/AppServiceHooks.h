#pragma once
// What the title and the lobby root reach of services that are not part of this layer yet: install
// attribution, rewarded video, in-app purchases, the web page popup, the web commands of the
// account, league and team screens, and the community link. Each service sets its hook when it
// starts; an unset hook does nothing but log a line (and, where the caller waits for an answer,
// answers at once), so the start-up runs without them.
//
//   AppServiceHooks::initPayment = [] { OrvaneManagerPayment::instance->InitPayment(); };
//   AppServiceHooks::linkPlatform = [](auto links, auto done, auto fail) {
//       WebServer::instance->SendLinkPlatform(links, done, fail); };
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/web/records/WebRecords.h"

namespace Brindle {

struct AppServiceHooks {
    using Action = std::function<void()>;
    using OnError = std::function<void(const std::optional<P_Popup>& popup)>;

    // AppsFlyerManager::Init, SetUnInstallToken, SendInviteFriend
    static inline Action initAttribution;
    static inline std::function<void(const std::string& token)> setUnInstallToken;
    static inline std::function<void(const std::string& senderId)> sendInviteFriend;
    // AdMobManager::Init
    static inline Action initRewardedVideo;
    // OrvaneManagerPayment::InitPayment (no callbacks)
    static inline Action initPayment;
    // UISystemWebView::Open with the action run when the page closes
    static inline std::function<void(const std::string& url, Action onClose)> openWebView;

    // WebServer::SendRequestChangeNickName (ToS_CHANGE_PROFILE)
    static inline std::function<void(const std::string& nickname, const std::string& photo, Action onComplete,
                                     OnError onError)>
        changeProfile;
    // WebServer::SendLinkPlatform (ToS_LINK_PLATFORM)
    static inline std::function<void(const std::vector<P_LinkPlatform>& links, Action onComplete, OnError onError)>
        linkPlatform;
    // WebServer::SendRequestTodayLeague, SendRequestTodayLeagueReward
    static inline std::function<void(Action onComplete)> requestTodayLeague;
    static inline std::function<void(Action onComplete)> requestTodayLeagueReward;
    // WebServer::SendGuildDetailInfo (ToS_GUILD_INFO_DETAIL)
    static inline std::function<void(int guildId, Action onComplete)> guildDetailInfo;
    // SocketManager::CommSocketConnect
    static inline Action commSocketConnect;

    static void Reset() {
        initAttribution = initRewardedVideo = initPayment = commSocketConnect = nullptr;
        setUnInstallToken = sendInviteFriend = nullptr;
        openWebView = nullptr;
        changeProfile = nullptr;
        linkPlatform = nullptr;
        requestTodayLeague = requestTodayLeagueReward = nullptr;
        guildDetailInfo = nullptr;
    }
};

}  // namespace Brindle
