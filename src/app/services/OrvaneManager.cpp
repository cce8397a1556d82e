#include "app/services/OrvaneManager.h"

#include <algorithm>

#include "app/services/DeviceHelperBridge.h"
#include "data/GameOptions.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

namespace Brindle {

OrvaneManager* OrvaneManager::instance = nullptr;

void OrvaneManager::Awake() { Platform::ClaimFirstInstance(instance, this, false); }

void OrvaneManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void OrvaneManager::NotAvailable(const char* service, bool askedByThePlayer) {
    const std::string line = std::string(service) + " is not available on this device";
    if (askedByThePlayer) Platform::Log::Warning(line);
    else Platform::Log::Info(line);
}

// ---- device ----

void OrvaneManager::InitDeviceHelper() {
    if (isDeviceInitialized) return;
    isDeviceInitialized = true;
    DeviceHelperBridge::instance().Init();
}

void OrvaneManager::InitNotification() {
    if (isDeviceNotiInitialized) return;
    isDeviceNotiInitialized = true;
    DeviceHelperBridge::instance().InitNotificationService();
}

std::string OrvaneManager::GetAdvertisingId() const { return DeviceHelperBridge::instance().GetAdvertisingId(); }
std::string OrvaneManager::GetDeviceToken() const { return DeviceHelperBridge::instance().GetDeviceToken(); }

// ---- account services ----

void OrvaneManager::InitFacebook(OnInitComplete callback) {
    facebookCallback = std::move(callback);
    if (!isFacebookInitialized) {
        isFacebookInitialized = true;
        NotAvailable("Facebook", false);
    }
    // Initialised without a session: the player is not logged in.
    if (auto cb = facebookCallback) cb(false);
}

void OrvaneManager::FacebookLogin(OnInitComplete callback) {
    facebookCallback = std::move(callback);
    NotAvailable("Facebook login", true);
    if (auto cb = facebookCallback) cb(false);
}

void OrvaneManager::GetMyInformation() {
    Platform::Log::Info("GetMyInformation");
    if (auto cb = facebookCallback) cb(false);
}

void OrvaneManager::FacebookLogout() {
    for (auto it = platformFriendDic.rbegin(); it != platformFriendDic.rend(); ++it) {
        if (it->platformtype == static_cast<int>(ePlatformType::FaceBook) && it->me) {
            platformFriendDic.erase(std::next(it).base());
            break;
        }
    }
}

void OrvaneManager::SignInWithApple(OnInitComplete callback) {
    appleCallback = std::move(callback);
    NotAvailable("Sign in with Apple", true);
    if (auto cb = appleCallback) cb(false);
}

void OrvaneManager::AppleLogOut() {
    auto it = std::find_if(platformFriendDic.begin(), platformFriendDic.end(), [](const PlatformFriendsData& e) {
        return e.platformtype == static_cast<int>(ePlatformType::Apple) && e.me;
    });
    if (it == platformFriendDic.end()) return;
    platformFriendDic.erase(it);
    if (engine().store().HasKey(AppleUserIdKey)) engine().store().DeleteKey(AppleUserIdKey);
}

void OrvaneManager::InitGpgsOrGameCenter() {}

void OrvaneManager::LoginGpgsOrGameCenter(OnInitComplete callback) {
    gpgsorgamecenterCallback = std::move(callback);
    NotAvailable("The games service", false);
    // A failed sign-in is not tried again on later starts.
    GameOptions::SetPlatformConnectType(static_cast<int>(ePlatformType::Gpgs), 1);
    if (auto cb = gpgsorgamecenterCallback) cb(false);
}

void OrvaneManager::GpgsAndGameCenterLogout() {
    for (auto it = platformFriendDic.rbegin(); it != platformFriendDic.rend(); ++it) {
        if (it->platformtype == static_cast<int>(ePlatformType::Gpgs)) {
            platformFriendDic.erase(std::next(it).base());
            break;
        }
    }
}

// ---- the table ----

bool OrvaneManager::IsFaceBookLogin() const {
    return std::any_of(platformFriendDic.begin(), platformFriendDic.end(), [](const PlatformFriendsData& e) {
        return e.platformtype == static_cast<int>(ePlatformType::FaceBook) && e.me;
    });
}

const OrvaneManager::PlatformFriendsData* OrvaneManager::GetMyPlatformData() const {
    for (const auto& e : platformFriendDic)
        if (e.me) return &e;
    return nullptr;
}

const OrvaneManager::PlatformFriendsData* OrvaneManager::GetMyPlatformData(int type) const {
    for (const auto& e : platformFriendDic)
        if (e.me && e.platformtype == type) return &e;
    return nullptr;
}

void OrvaneManager::DeleteMyPlatformData(ePlatformType type) {
    for (auto it = platformFriendDic.rbegin(); it != platformFriendDic.rend(); ++it) {
        if (it->me && it->platformtype == static_cast<int>(type)) {
            platformFriendDic.erase(std::next(it).base());
            return;
        }
    }
}

void OrvaneManager::FriendAdd(PlatformFriendsData entry) {
    for (auto& e : platformFriendDic)
        if (e.id == entry.id) {
            e = std::move(entry);
            return;
        }
    platformFriendDic.push_back(std::move(entry));
}

}  // namespace Brindle
