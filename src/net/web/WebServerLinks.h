#pragma once
// What the web client needs of the build's settings and of the layers above it (the platform
// account layer, install attribution, the title scene, the matchmaking screen, the socket manager).
// Each sets its hooks at start-up; an unset hook reads as an empty text or does nothing, so the web
// client also runs alone, as in its tests.
//
//   WebServerLinks::startServerURL = [] { return OrvaneProjectSettings::StartServerURL_Real(); };
//   WebServerLinks::closeCommunityLink = [] { SocketManager::instance->CommSocketDestory(); };
#include <functional>
#include <string>
#include <vector>

#include "net/web/records/WebRecords.h"

namespace Brindle {

// One entry of the platform account table: its kind (ePlatformType), whether it is the player's own.
struct PlatformAccount {
    int platformtype = -1;
    bool me = false;
    std::string id;
};

struct WebServerLinks {
    using Text = std::function<std::string()>;

    // Settings asset: the live web start address and the service log address.
    inline static Text startServerURL;
    inline static Text publicLogURL;
    // The game-log service's base address (a build setting).
    inline static Text gameLogURL;

    // Platform account layer. Without it the OS version is the device's own text.
    inline static Text advertisingId;
    inline static Text osVersion;
    inline static Text deviceToken;
    inline static std::function<std::vector<PlatformAccount>()> platformAccounts;

    // AppsFlyerManager::SetUserId
    inline static std::function<void(const std::string& userId)> setAttributionUserId;
    // Title::OnErrorServer: a login refusal (a popup type containing "SPC") on the title scene.
    // Without a title the popup is shown as any other.
    inline static std::function<void(const P_Popup& popup)> titleErrorServer;
    // Any other refusal on the title scene, which the title shows so that its OK moves the login on.
    // Without it the popup is shown as any other.
    inline static std::function<void(const P_Popup& popup)> titleServerPopup;
    // UIMatchLoading::HideLoading
    inline static std::function<void()> hideMatchLoading;
    // SocketManager::CommSocketDestory
    inline static std::function<void()> closeCommunityLink;

    static std::string Get(const Text& text) { return text ? text() : std::string(); }
    static void Reset() {
        startServerURL = publicLogURL = gameLogURL = advertisingId = osVersion = deviceToken = nullptr;
        platformAccounts = nullptr;
        setAttributionUserId = nullptr;
        titleErrorServer = titleServerPopup = nullptr;
        hideMatchLoading = closeCommunityLink = nullptr;
    }
};

}  // namespace Brindle
