#pragma once
// The one object through which the client reaches the platform's account services, and the
// platform account table (the accounts the player is signed in with and the Facebook friends).
//
// On this desktop none of the account services exists yet: Facebook, the games service and Sign in
// with Apple answer "not available" (their callbacks report false and a line is logged), so the
// table stays empty and the title goes on as a guest. The device part (advertising id, push token)
// goes through DeviceHelperBridge.
//
//   OrvaneManager::instance->InitFacebook([](bool ok) { ... });
//   OrvaneManager::instance->GetMyPlatformData();   // the first own entry, or null
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/web/records/WebRecords.h"
#include "platform/engine/Behaviour.h"

namespace Brindle {

enum class ePlatformType { None = -1, FaceBook = 0, Twitter = 1, Gpgs = 3, GameCenter = 4, Apple = 5 };

class OrvaneManager : public Platform::Behaviour {
public:
    using OnInitComplete = std::function<void(bool isSuccess_p)>;

    struct PlatformFriendsData {
        int platformtype = -1;
        bool me = false;
        std::string name;
        std::string id;
        std::string url;
    };

    static OrvaneManager* instance;
    static inline bool isDeviceInitialized = false;
    static inline bool isDeviceNotiInitialized = false;
    static inline bool isFacebookInitialized = false;
    static constexpr const char* AppleUserIdKey = "AppleUserId";

    // The platform account table, by id in the order entries were added.
    std::vector<PlatformFriendsData> platformFriendDic;
    std::string platformId;
    OnInitComplete facebookCallback, appleCallback, gpgsorgamecenterCallback;

    void Awake() override;
    void OnDestroy() override;

    // ---- device ----
    void InitDeviceHelper();
    void InitNotification();
    std::string GetAdvertisingId() const;
    std::string GetDeviceToken() const;

    // ---- account services (not available on this desktop) ----
    void InitFacebook(OnInitComplete callback);
    void FacebookLogin(OnInitComplete callback);
    void SetOnComplete(OnInitComplete callback) { facebookCallback = std::move(callback); }
    void GetMyInformation();
    void FacebookLogout();
    // Whether Facebook itself still holds the player as logged in (its own state, not the table).
    bool IsFacebookSessionLoggedIn() const { return false; }
    // The current Facebook access token's text; empty without a Facebook session.
    std::string GetFacebookAccessToken() const { return {}; }
    void SignInWithApple(OnInitComplete callback);
    void AppleLogOut();
    void InitGpgsOrGameCenter();
    void LoginGpgsOrGameCenter(OnInitComplete callback);
    void GpgsAndGameCenterLogout();

    // ---- the table ----
    bool IsFaceBookLogin() const;
    bool IsGuestLogin() const { return platformFriendDic.empty(); }
    const PlatformFriendsData* GetMyPlatformData() const;
    const PlatformFriendsData* GetMyPlatformData(int type) const;
    void DeleteMyPlatformData(ePlatformType type);
    void DeletePlatformDataAll() { platformFriendDic.clear(); }
    void FriendAdd(PlatformFriendsData entry);

private:
    // A login the player asked for is a warning; the start-up's own checks are information.
    static void NotAvailable(const char* service, bool askedByThePlayer);
};

}  // namespace Brindle
