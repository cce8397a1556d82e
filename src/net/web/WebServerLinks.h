#pragma once
// What the web client needs of the build's settings and of the layers above it (the platform
// account layer, install attribution, the title scene, the matchmaking screen, the socket manager).
// The composition roots of the executable set them (src/main); an unset text reads as empty.
//
//   WebServerLinks::startServerURL = [] { return OrvaneProjectSettings::StartServerURL_Real(); };
#include <string>
#include <vector>

#include "net/web/records/WebRecords.h"
#include "platform/engine/Link.h"

namespace Brindle {

// One entry of the platform account table: its kind (ePlatformType), whether it is the player's own.
struct PlatformAccount {
    int platformtype = -1;
    bool me = false;
    std::string id;
};

struct WebServerLinks {
    template <class Signature>
    using Link = Platform::Link<Signature>;
    using Text = Link<std::string()>;

    // Settings asset: the live web start address and the service log address.
    inline static Text startServerURL{"WebServerLinks::startServerURL", Platform::kWithWebClient};
    inline static Text publicLogURL{"WebServerLinks::publicLogURL", Platform::kWithWebClient};
    // The game-log service's base address (a build setting).
    inline static Text gameLogURL{"WebServerLinks::gameLogURL", Platform::kInLobby};

    // Platform account layer.
    inline static Text advertisingId{"WebServerLinks::advertisingId", Platform::kWithWebClient};
    inline static Text osVersion{"WebServerLinks::osVersion", Platform::kWithWebClient};
    inline static Text deviceToken{"WebServerLinks::deviceToken", Platform::kWithWebClient};
    inline static Link<std::vector<PlatformAccount>()> platformAccounts{"WebServerLinks::platformAccounts",
                                                                        Platform::kWithWebClient};

    // AppsFlyerManager::SetUserId
    inline static Link<void(const std::string& userId)> setAttributionUserId{"WebServerLinks::setAttributionUserId",
                                                                             Platform::kWithWebClient};
    // Title::OnErrorServer: a login refusal (a popup type containing "SPC") on the title scene.
    // Without a title the popup is shown as any other.
    inline static Link<void(const P_Popup& popup)> titleErrorServer{"WebServerLinks::titleErrorServer", Platform::kOnTitle};
    // Any other refusal on the title scene, which the title shows so that its OK moves the login on.
    // Without it the popup is shown as any other.
    inline static Link<void(const P_Popup& popup)> titleServerPopup{"WebServerLinks::titleServerPopup", Platform::kOnTitle};
    // UIMatchLoading::HideLoading
    inline static Link<void()> hideMatchLoading{"WebServerLinks::hideMatchLoading", Platform::kInLobby};
    // SocketManager::CommSocketDestory
    inline static Link<void()> closeCommunityLink{"WebServerLinks::closeCommunityLink", Platform::kWithWebClient};

    static std::string Get(const Text& text) { return text ? text() : std::string(); }
};

}  // namespace Brindle
