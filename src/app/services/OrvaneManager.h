#pragma once
// The one object through which the client reaches the platform's account services (the social login
// with profile, friends and pictures, the games service, the third sign-in) and the device facade,
// and the platform account table: the accounts the player is signed in with and the social friends.
// It also uploads the service log records of the web client and the purchase layer.
//
//   OrvaneManager::instance->FacebookLogin([](bool ok) { ... });   // exactly one answer
//   OrvaneManager::instance->GetMyPlatformData();                  // the first own entry, or null
//   OrvaneManager::instance->SendPublicLog("PurchaseError", json);
//
// The services are those of the platform layer (AccountServices.h); on this desktop they report
// "not available", so the table stays empty and the title goes on as a guest. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/FriendsStorage.h"
#include "net/web/records/WebRecords.h"
#include "platform/engine/Behaviour.h"

namespace Brindle::Platform {
class AppleSignIn;
}

namespace Brindle {

enum class ePlatformType { None = -1, FaceBook = 0, Twitter = 1, Gpgs = 3, GameCenter = 4, Apple = 5 };

class OrvaneManager : public Platform::Behaviour {
public:
    using OnInitComplete = std::function<void(bool isSuccess_p)>;
    using PlatformFriendsData = ::Brindle::PlatformFriendsData;

    static OrvaneManager* instance;
    static inline bool isDeviceInitialized = false;
    static inline bool isDeviceNotiInitialized = false;
    static inline bool isFacebookInitialized = false;
    static constexpr const char* AppleUserIdKey = "AppleUserId";
    // The access-token text of a link to any platform but the social login.
    static constexpr const char* kLinkTokenPlaceholder = "NA";
    static constexpr std::size_t kNicknameLength = 12;

    // The platform account table, by id in the order entries were added.
    PlatformFriendMap platformFriendDic;
    std::string platformId;
    OnInitComplete facebookCallback, appleCallback, gpgsorgamecenterCallback;
    OnInitComplete onInitComplete;
    std::map<std::uint64_t, std::shared_ptr<const Texture2D>> facebookPictureDic;
    Platform::AppleSignIn* appleAuthManager = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // ---- device ----
    void InitDeviceHelper();
    void InitNotification();
    std::string GetAdvertisingId() const;
    std::string GetDeviceToken() const;
    std::vector<std::uint8_t> GetIOSDeviceToken() const { return {}; }
    static std::string GetOsVersion();
    static std::string GetOsVersion(const std::string& systemText);
    void CopyClipboardUserId(const std::string& userId, const std::string& message);

    // ---- social login ----
    void InitFacebook(OnInitComplete callback);
    void OnInitFacebook();
    void FacebookLogin(OnInitComplete callback);
    void SetOnComplete(OnInitComplete callback) { facebookCallback = std::move(callback); }
    void GetMyInformation();
    void GetFriends();
    void FacebookLogout();
    bool IsFaceBookLogin() const;
    // Whether the social login itself still holds the player as logged in (its own state).
    bool IsFacebookSessionLoggedIn() const;
    std::string GetFacebookAccessToken() const;
    void LoadPicture(std::uint64_t facebookId, std::function<void(std::shared_ptr<const Texture2D>)> success,
                     std::function<void()> fail);
    static std::string GetFaceBookPictureUrl(const std::string& facebookId);
    static std::string GetFaceBookMyInfoUrl();
    static std::string GetFaceBookFriendUrl();
    static std::string FaceBookIdToUserId(const std::string& facebookId);
    static std::string ExistsFaceBookId(const std::string& facebookId);

    // ---- the third sign-in ----
    void InitApple(OnInitComplete callback);
    void SignInWithApple(OnInitComplete callback);
    bool IsAppleLogIn() const { return Any(ePlatformType::Apple, false); }
    void AppleLogOut();

    // ---- the games service ----
    void InitGpgsOrGameCenter();
    void LoginGpgsOrGameCenter(OnInitComplete callback);
    void GpgsAndGameCenterLogout();
    bool IsGpgsLogin() const { return Any(ePlatformType::Gpgs, false); }
    bool IsGameCenterLogin() const { return Any(ePlatformType::GameCenter, false); }
    bool IsLogin() const;

    // ---- the table ----
    bool IsGuestLogin() const { return platformFriendDic.empty(); }
    const PlatformFriendsData* GetMyPlatformData() const;
    const PlatformFriendsData* GetMyPlatformData(int type) const;
    const PlatformFriendsData* GetMyPlatformData(ePlatformType type) const { return GetMyPlatformData(static_cast<int>(type)); }
    std::vector<P_LinkPlatform> GetMyPlatformDataToLinkPlatformData(ePlatformType type) const;
    // The link record of one own entry.
    P_LinkPlatform ToLinkPlatformData(const PlatformFriendsData& entry) const;
    void DeleteMyPlatformData(ePlatformType type);
    void DeletePlatformDataAll() { platformFriendDic.clear(); }
    void FriendAdd(PlatformFriendsData entry);
    const PlatformFriendsData* FindFirendID(const std::string& id) const;
    static std::string GetValidNickname(const std::string& text);

    // ---- a general completion ----
    void SetInitCompleteCallback(OnInitComplete callback) { onInitComplete = std::move(callback); }
    void SendInitCompleteCallback(bool isSuccess);

    // ---- the service log ----
    void SendPublicLog(const std::string& uri, const std::string& log);
    static std::string GetServerString();

private:
    bool Any(ePlatformType type, bool ownOnly) const;
    // Removes the last entry of the kind found (own ones only when asked).
    void RemoveLast(ePlatformType type, bool ownOnly);
    void AddOwnAppleEntry(const std::string& userId);
    void AddFacebookEntry(const std::string& name, const std::string& id, bool me);
    void CallFacebook(bool ok);
    void CallApple(bool ok);
};

}  // namespace Brindle
