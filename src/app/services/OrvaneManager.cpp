/*
 * Keeps a table, platformFriendDic, of the player's own accounts on three sign-in services and of
 * their Facebook friends, and turns the own entries into link data for the server. A login stores
 * the caller's callback, asks the service, adds entries through FriendAdd and then reports through
 * that callback; a logout takes an entry out again. InitApple has to run before SignInWithApple,
 * because it sets the pointer that Update pumps. An answer may come after this object is gone, so
 * the service callbacks hold a Ref and test it before they touch a member.
 */
#include "app/services/OrvaneManager.h"

#include <nlohmann/json.hpp>

#include "app/services/DeviceHelperBridge.h"
#include "base/Utf8.h"
#include "data/GameOptions.h"
#include "data/PhotoDownloadManager.h"
#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "net/web/LogUpload.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/AccountServices.h"
#include "platform/services/Device.h"
#include "ui/UISystemPopup.h"

namespace Brindle {

using Platform::AppleSignIn;
using Platform::GamesService;
using Platform::Log;
using Platform::SocialLogin;

OrvaneManager* OrvaneManager::instance = nullptr;

namespace {

constexpr const char* kMePath = "/me";
constexpr const char* kFriendsPath = "/me/friends";
constexpr const char* kPicturePath = "/picture?type=large";

int Type(ePlatformType type) { return static_cast<int>(type); }

// A graph answer's text member; a number is taken as its decimal text, anything else as "".
std::string Text(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    // dump() writes an integer without quotes, so an id sent as 42 and one sent as the string "42"
    // give the same text. A fraction such as 1.5 is no integer and gives "".
    if (it->is_number_integer()) return it->dump();
    return {};
}

// A graph answer's JSON object, or null for a failed request or an answer that is none.
nlohmann::json GraphObject(const SocialLogin::Result& result) {
    if (!result.ok()) return {};
    // The last argument turns parse exceptions off: broken text gives a discarded value, which
    // is_object() refuses just as it refuses an array or a bare number.
    nlohmann::json answer = nlohmann::json::parse(result.rawResult, nullptr, false);
    if (!answer.is_object()) {
        Log::Warning("SocialLogin : a graph answer that is not a JSON object");
        return {};
    }
    return answer;
}

// Null stands for no picture, whether the bytes are empty or cannot be decoded, so callers have a
// single case to test.
std::shared_ptr<const Texture2D> Picture(const std::string& bytes) {
    if (bytes.empty()) return nullptr;
    std::optional<Texture2D> decoded = Texture2D::Decode(bytes);
    if (!decoded) return nullptr;
    return std::make_shared<const Texture2D>(std::move(*decoded));
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

void OrvaneManager::Awake() { Platform::ClaimFirstInstance(instance, this, false); }

void OrvaneManager::Update() {
    // The third sign-in delivers its answers only while it is pumped.
    if (instance == this && appleAuthManager) appleAuthManager->Update();
}

void OrvaneManager::OnDestroy() {
    // A later copy that is destroyed must not clear the pointer of the instance that holds the
    // claim.
    if (instance == this) instance = nullptr;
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

std::string OrvaneManager::GetOsVersion() { return GetOsVersion(Platform::DeviceInfo::Get().osVersion()); }

// Takes the version out of the system's text. "Android OS 13 / API-33" is cut at the slash, then
// from "OS" on, loses the "OS" and is trimmed to "13"; "iOS 16.4" has no slash and gives "16.4". A
// text without "OS" before the first slash comes back whole.
std::string OrvaneManager::GetOsVersion(const std::string& systemText) {
    if (systemText.empty()) return systemText;
    std::string part = systemText.substr(0, systemText.find('/'));
    const auto os = part.find("OS");
    if (os == std::string::npos) return systemText;
    part = part.substr(os);
    for (auto at = part.find("OS"); at != std::string::npos; at = part.find("OS")) part.erase(at, 2);
    return Trim(part);
}

void OrvaneManager::CopyClipboardUserId(const std::string& userId, const std::string& message) {
    if (UISystemPopup* dialog = UISystemPopup::instance) dialog->Open(message, UISystemPopup::OnClickSystemButton{});
    DeviceHelperBridge::instance().SetClipboardData(userId, message);
}

// ---- social login ----

void OrvaneManager::CallFacebook(bool ok) {
    // Kept after it ran; a callback that replaces it keeps its replacement.
    if (OnInitComplete callback = facebookCallback) callback(ok);
}

void OrvaneManager::CallApple(bool ok) {
    // A copy is called, so a callback that starts another sign-in, and with it replaces the
    // member, does not destroy the function that is still running.
    if (OnInitComplete callback = appleCallback) callback(ok);
}

// The service is initialised once per object. A later call only swaps the callback and runs it
// before returning, so a caller must be ready for an answer inside the call itself.
void OrvaneManager::InitFacebook(OnInitComplete callback) {
    facebookCallback = std::move(callback);
    if (isFacebookInitialized) {
        CallFacebook(true);
        return;
    }
    isFacebookInitialized = true;
    SocialLogin::Get().Init([self = Platform::Ref<OrvaneManager>(this)] {
        if (OrvaneManager* o = self.get()) o->OnInitFacebook();
    });
}

void OrvaneManager::OnInitFacebook() { CallFacebook(true); }

bool OrvaneManager::IsFacebookSessionLoggedIn() const { return SocialLogin::Get().IsLoggedIn(); }

std::string OrvaneManager::GetFacebookAccessToken() const { return SocialLogin::Get().AccessToken(); }

// The first of three chained requests: login, then GetMyInformation, then GetFriends. The callback
// gets true only after the friends list has been read, and false at the first step that fails.
void OrvaneManager::FacebookLogin(OnInitComplete callback) {
    facebookCallback = std::move(callback);
    SocialLogin::Get().LogInWithReadPermissions(
        {"public_profile", "email"}, [self = Platform::Ref<OrvaneManager>(this)](const SocialLogin::Result& result) {
            OrvaneManager* o = self.get();
            if (!o) return;
            if (!result.ok()) {
                Log::Warning("FacebookLogin : " + (result.cancelled ? std::string("cancelled") : result.error));
                o->CallFacebook(false);
                // The popup is for a sign-in that is not available here; a cancel or another error
                // is reported by the callback alone.
                if (!result.cancelled && result.error == SocialLogin::kNotAvailable) UISystemPopup::OpenNotAvailable();
                return;
            }
            o->GetMyInformation();
        });
}

// Own account and friends take the same form and differ only in the me flag. The texture stays
// null; the entry carries the address the picture can be loaded from.
void OrvaneManager::AddFacebookEntry(const std::string& name, const std::string& id, bool me) {
    FriendAdd({Type(ePlatformType::FaceBook), me, GetValidNickname(name), id, nullptr, GetFaceBookPictureUrl(id)});
}

void OrvaneManager::GetMyInformation() {
    Log::Info("GetMyInformation");
    SocialLogin::Get().GraphGet(kMePath, [self = Platform::Ref<OrvaneManager>(this)](const SocialLogin::Result& result) {
        OrvaneManager* o = self.get();
        if (!o) return;
        const nlohmann::json me = GraphObject(result);
        const std::string id = me.is_object() ? Text(me, "id") : std::string();
        // The id is the table's key, so an answer without one cannot be entered and ends the login
        // as failed. GraphObject's null for a failed request ends here too.
        if (id.empty()) {
            o->CallFacebook(false);
            return;
        }
        o->AddFacebookEntry(Text(me, "name"), id, true);
        o->platformId = id;
        o->GetFriends();
    });
}

void OrvaneManager::GetFriends() {
    Log::Info("GetFriends");
    SocialLogin::Get().GraphGet(kFriendsPath, [self = Platform::Ref<OrvaneManager>(this)](const SocialLogin::Result& result) {
        OrvaneManager* o = self.get();
        if (!o) return;
        const nlohmann::json answer = GraphObject(result);
        // Points into answer and is valid only as long as that local lives. Null covers a failed
        // request, a missing "data" and a "data" that is no array.
        const nlohmann::json* data = nullptr;
        if (answer.is_object()) {
            auto it = answer.find("data");
            if (it != answer.end() && it->is_array()) data = &*it;
        }
        if (!data) {
            o->CallFacebook(false);
            return;
        }
        Log::Info("    " + std::to_string(data->size()));
        // An element that is no object or has no id is passed over and the rest still count. An
        // empty list is a success without friends.
        for (const auto& element : *data) {
            if (!element.is_object()) continue;
            const std::string id = Text(element, "id");
            if (!id.empty()) o->AddFacebookEntry(Text(element, "name"), id, false);
        }
        o->CallFacebook(true);
    });
}

// Takes out the player's own entry and leaves the friends' entries, which is why IsFaceBookLogin
// has to ask for own entries only.
void OrvaneManager::FacebookLogout() {
    RemoveLast(ePlatformType::FaceBook, true);
    SocialLogin::Get().LogOut();
}

// Answers from the table, which holds the own entry once the "/me" answer is in;
// IsFacebookSessionLoggedIn asks the service instead.
bool OrvaneManager::IsFaceBookLogin() const { return Any(ePlatformType::FaceBook, true); }

// A picture loaded before is given from the cache before this returns; otherwise one of the two
// callbacks runs once the graph has answered. Failures are not cached, so the next call for the
// same id asks again.
void OrvaneManager::LoadPicture(std::uint64_t facebookId, std::function<void(std::shared_ptr<const Texture2D>)> success,
                                std::function<void()> fail) {
    if (auto it = facebookPictureDic.find(facebookId); it != facebookPictureDic.end()) {
        if (success) success(it->second);
        return;
    }
    SocialLogin::Get().GraphGet(
        std::to_string(facebookId) + kPicturePath,
        [self = Platform::Ref<OrvaneManager>(this), facebookId, success = std::move(success),
         fail = std::move(fail)](const SocialLogin::Result& result) {
            OrvaneManager* o = self.get();
            std::shared_ptr<const Texture2D> picture = result.ok() ? Picture(result.rawResult) : nullptr;
            // The callbacks belong to the lambda and not to the manager, so fail can still be
            // called when the manager is gone.
            if (!o || !picture) {
                if (fail) fail();
                return;
            }
            // Masked before it is stored, so a cache hit needs no second masking. Without a photo
            // manager the picture is stored and given as it came.
            if (PhotoDownloadManager* photos = PhotoDownloadManager::instance) picture = photos->GetFaceByMasking(picture);
            o->facebookPictureDic[facebookId] = picture;
            if (success) success(picture);
        });
}

// For id 42 the result is the base followed by "42/picture?type=large". No slash is put between
// base and id, here or in the two methods below, so GraphBaseUrl() has to end in one.
std::string OrvaneManager::GetFaceBookPictureUrl(const std::string& facebookId) {
    return SocialLogin::Get().GraphBaseUrl() + facebookId + kPicturePath;
}

std::string OrvaneManager::GetFaceBookMyInfoUrl() { return SocialLogin::Get().GraphBaseUrl() + "me"; }

std::string OrvaneManager::GetFaceBookFriendUrl() { return SocialLogin::Get().GraphBaseUrl() + "me/friends"; }

// Falls back to the id it was given, so the result is empty only for an empty id. To learn whether
// a user id is known at all, ask ExistsFaceBookId.
std::string OrvaneManager::FaceBookIdToUserId(const std::string& facebookId) {
    const std::string userId = ExistsFaceBookId(facebookId);
    return userId.empty() ? facebookId : userId;
}

// The user id is stored in PlatformBridge with the Facebook id itself as the key. An empty result
// means that none is stored; an empty id is turned away before the store is asked.
std::string OrvaneManager::ExistsFaceBookId(const std::string& facebookId) {
    if (facebookId.empty()) return {};
    return PlatformBridge::GetString(facebookId, "");
}

// ---- the third sign-in ----

void OrvaneManager::AddOwnAppleEntry(const std::string& userId) {
    // The sign-in hands over a user id and no name, so a random nickname is drawn, again each time
    // the entry is added.
    FriendAdd({Type(ePlatformType::Apple), true, TextDataManager::GetRandomNicknameText(), userId, nullptr, ""});
}

// Restores an earlier sign-in without asking the player: a stored user id has its credential state
// checked, and the own entry is added only if it is still authorized. The callback's false
// therefore also means that there was nothing to restore.
void OrvaneManager::InitApple(OnInitComplete callback) {
    appleCallback = std::move(callback);
    AppleSignIn& apple = AppleSignIn::Get();
    // Stays null on a device without this sign-in; Update and SignInWithApple test for that.
    if (apple.IsSupported()) appleAuthManager = &apple;
    if (!appleAuthManager) {
        CallApple(false);
        return;
    }
    Platform::Ref<OrvaneManager> self(this);
    // Registered before the stored id is looked at, so it also covers a sign-in made later in the
    // session. It reports through whichever callback is current when the revocation comes.
    appleAuthManager->SetCredentialsRevokedCallback([self] {
        OrvaneManager* o = self.get();
        if (!o) return;
        PlatformBridge::Delete(AppleUserIdKey);
        o->CallApple(false);
    });
    if (!PlatformBridge::Has(AppleUserIdKey)) {
        CallApple(false);
        return;
    }
    const std::string userId = PlatformBridge::GetString(AppleUserIdKey, "");
    appleAuthManager->GetCredentialState(
        userId,
        [self, userId](AppleSignIn::CredentialState state) {
            OrvaneManager* o = self.get();
            if (!o) return;
            switch (state) {
            case AppleSignIn::CredentialState::Revoked:
            case AppleSignIn::CredentialState::NotFound:
                // The stored id is of no more use; left in place, it would be checked again at
                // each InitApple.
                PlatformBridge::Delete(AppleUserIdKey);
                o->CallApple(false);
                break;
            case AppleSignIn::CredentialState::Authorized:
                o->AddOwnAppleEntry(userId);
                o->CallApple(true);
                break;
            case AppleSignIn::CredentialState::Transferred: break;
            }
        },
        [self](const AppleSignIn::Error& error) {
            // A failed query says nothing about the credential itself, so the stored id is kept
            // and the next InitApple can ask again.
            Log::Warning("Error while trying to get credential state " + error.codeName + " " + error.text);
            if (OrvaneManager* o = self.get()) o->CallApple(false);
        });
}

void OrvaneManager::SignInWithApple(OnInitComplete callback) {
    appleCallback = std::move(callback);
    if (!appleAuthManager) {
        Log::Warning("Sign in with Apple is not available on this device");
        CallApple(false);
        return;
    }
    Platform::Ref<OrvaneManager> self(this);
    appleAuthManager->LoginWithAppleId(
        [self](const std::string& userId) {
            OrvaneManager* o = self.get();
            if (!o) return;
            // This stored id is what lets InitApple restore the sign-in on a later start.
            PlatformBridge::SetString(AppleUserIdKey, userId);
            o->AddOwnAppleEntry(userId);
            o->CallApple(true);
        },
        [self](const AppleSignIn::Error& error) {
            Log::Warning("Sign in with Apple failed " + error.codeName + " " + error.text);
            if (OrvaneManager* o = self.get()) o->CallApple(false);
        });
}

void OrvaneManager::AppleLogOut() {
    for (auto it = platformFriendDic.begin(); it != platformFriendDic.end(); ++it) {
        if (it->second.platformtype != Type(ePlatformType::Apple) || !it->second.me) continue;
        // The stored id has to go with the entry, or the next InitApple could sign the player in
        // again. erase() makes the iterator invalid, so the loop must end here and not step on.
        platformFriendDic.erase(it);
        if (PlatformBridge::Has(AppleUserIdKey)) PlatformBridge::Delete(AppleUserIdKey);
        return;
    }
}

// ---- the games service ----

void OrvaneManager::InitGpgsOrGameCenter() { GamesService::Get().Activate(true); }

void OrvaneManager::LoginGpgsOrGameCenter(OnInitComplete callback) {
    gpgsorgamecenterCallback = std::move(callback);
    GamesService::Get().Authenticate([self = Platform::Ref<OrvaneManager>(this)](bool success,
                                                                                  const GamesService::LocalUser& user) {
        OrvaneManager* o = self.get();
        if (!o) return;
        if (success) {
            // The service delivers the picture as bytes, so it is decoded at once and the entry
            // has no picture address. Bytes that do not decode leave the picture null and the
            // sign-in still counts.
            o->FriendAdd({Type(ePlatformType::Gpgs), true, GetValidNickname(user.userName), user.id, Picture(user.image), ""});
        } else {
            // A failed sign-in is not tried again on later starts.
            GameOptions::SetPlatformConnectType(Type(ePlatformType::Gpgs), 1);
        }
        if (OnInitComplete cb = o->gpgsorgamecenterCallback) cb(success);
    });
}

void OrvaneManager::GpgsAndGameCenterLogout() {
    RemoveLast(ePlatformType::Gpgs, false);
    GamesService::Get().SignOut();
}

// Asks the games service and not the table, and says nothing about the other two sign-ins.
bool OrvaneManager::IsLogin() const { return GamesService::Get().HasLocalUser(); }

// ---- the table ----

bool OrvaneManager::Any(ePlatformType type, bool ownOnly) const {
    for (const auto& [id, entry] : platformFriendDic)
        if (entry.platformtype == Type(type) && (entry.me || !ownOnly)) return true;
    return false;
}

// Removes at most one entry, the last match in the table's order. The step back comes before the
// first look, so end() is never read and an empty table ends the loop at once; the return after
// erase() keeps the invalid iterator from being used.
void OrvaneManager::RemoveLast(ePlatformType type, bool ownOnly) {
    for (auto it = platformFriendDic.end(); it != platformFriendDic.begin();) {
        --it;
        if (it->second.platformtype == Type(type) && (it->second.me || !ownOnly)) {
            platformFriendDic.erase(it);
            return;
        }
    }
}

// Gives the first own entry in the table's order, whatever its platform, or null when there is
// none. The pointer leads into the table, so it should not be held across a login or logout.
const OrvaneManager::PlatformFriendsData* OrvaneManager::GetMyPlatformData() const {
    for (const auto& [id, entry] : platformFriendDic)
        if (entry.me) return &entry;
    return nullptr;
}

const OrvaneManager::PlatformFriendsData* OrvaneManager::GetMyPlatformData(int type) const {
    for (const auto& [id, entry] : platformFriendDic)
        if (entry.me && entry.platformtype == type) return &entry;
    return nullptr;
}

P_LinkPlatform OrvaneManager::ToLinkPlatformData(const PlatformFriendsData& entry) const {
    P_LinkPlatform link;
    link.platformType = static_cast<decltype(link.platformType)>(entry.platformtype);
    link.platformUserId = entry.id;
    // Facebook's token is read from the live session at this moment and is not kept in the entry;
    // a link for another platform carries the fixed placeholder.
    link.platformAccessToken =
        entry.platformtype == Type(ePlatformType::FaceBook) ? GetFacebookAccessToken() : std::string(kLinkTokenPlaceholder);
    link.forceLink = 0;
    return link;
}

// Empty when the table has no own entry of that platform. Friends' entries are left out.
std::vector<P_LinkPlatform> OrvaneManager::GetMyPlatformDataToLinkPlatformData(ePlatformType type) const {
    std::vector<P_LinkPlatform> links;
    for (const auto& [id, entry] : platformFriendDic)
        if (entry.me && entry.platformtype == Type(type)) links.push_back(ToLinkPlatformData(entry));
    return links;
}

void OrvaneManager::DeleteMyPlatformData(ePlatformType type) { RemoveLast(type, true); }

void OrvaneManager::FriendAdd(PlatformFriendsData entry) {
    // Under its id: an entry added again replaces the old one in its place.
    const std::string id = entry.id;
    platformFriendDic[id] = std::move(entry);
}

// Looks up by id alone, own accounts and friends alike, and gives null for an unknown id. The
// pointer leads into the table, as with GetMyPlatformData.
const OrvaneManager::PlatformFriendsData* OrvaneManager::FindFirendID(const std::string& id) const {
    auto it = platformFriendDic.find(id);
    return it == platformFriendDic.end() ? nullptr : &it->second;
}

// Cut in code points and not in bytes, so a multi-byte character is never split: "é" takes two
// bytes in UTF-8 but counts as one. The length is applied to what Util leaves, and a name two code
// points too long loses its last two.
std::string OrvaneManager::GetValidNickname(const std::string& text) {
    std::u32string name = Base::DecodeUtf8(Util::GetValidNickname(text));
    if (name.size() > kNicknameLength) name.resize(kNicknameLength);
    return Base::EncodeUtf8(name);
}

// Fires once, unlike the sign-in callbacks, which are kept. The member is emptied before the call,
// so a second send does nothing, and a callback that sets a new onInitComplete while it runs keeps
// the new one.
void OrvaneManager::SendInitCompleteCallback(bool isSuccess) {
    OnInitComplete callback = std::move(onInitComplete);
    onInitComplete = nullptr;
    if (callback) callback(isSuccess);
}

// ---- the service log ----

void OrvaneManager::SendPublicLog(const std::string& uri, const std::string& log) {
    // The same upload as the web client's: fire and forget, secrets masked on the way out.
    StartRoutine(LogUpload::Put(LogUpload::ServiceLogAddress(uri), log));
}

std::string OrvaneManager::GetServerString() { return std::string(LogUpload::kServerString); }

}  // namespace Brindle
