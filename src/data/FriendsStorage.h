#pragma once

#include "data/Texture2D.h"
#include "platform/engine/Link.h"

#include <nlohmann/ordered_map.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brindle {

// One account reported by a platform login (the own account or a Facebook friend). The platform-login
// layer owns the table of them.
struct PlatformFriendsData {
    int platformtype = -1;  // ePlatformType number
    bool me = false;
    std::string name;
    std::string id;
    std::shared_ptr<const Texture2D> picture;  // not kept in the stored list
    std::string url;
};

// Platform user id to entry, in the order the entries were added.
using PlatformFriendMap = nlohmann::ordered_map<std::string, PlatformFriendsData>;

// What the platform-login layer and the web client tell FriendsStorage (FriendsStorage::platform).
struct FriendsStoragePlatformLinks {
    using Scenes = Platform::LinkScenes;
    static constexpr Scenes kNeeded = Platform::kWithWebClient;
    Platform::Link<bool()> isFaceBookLogin{"FriendsStorage::platform.isFaceBookLogin", kNeeded};
    // The platform account table (null: none).
    Platform::Link<const PlatformFriendMap*()> platformFriendDic{"FriendsStorage::platform.platformFriendDic", kNeeded};
    // The player's own platform id.
    Platform::Link<std::string()> platformId{"FriendsStorage::platform.platformId", kNeeded};
    // The web account's user id.
    Platform::Link<std::string()> userID{"FriendsStorage::platform.userID", kNeeded};
};

// The stored copy of the player's platform friend list, per web account, and what changed since.
//
//   FriendsStorage storage;
//   storage.LoadLocalFriendAndMakeList();     // once per object
//   send(storage.lstAddFriend(), storage.lstDeleteFriend());
//   storage.SaveFriendData();
//
// Stored under "FRIENDS" + the web user id as a JSON object keyed by friend id.
class FriendsStorage {
public:
    using PlatformAccountLinks = FriendsStoragePlatformLinks;
    inline static PlatformAccountLinks platform;

    static constexpr const char* kKeyPrefix = "FRIENDS";

    void LoadLocalFriendAndMakeList();
    void SaveFriendData();

    const std::vector<std::string>& lstAddFriend() const { return _lstAddFriend; }
    void set_lstAddFriend(std::vector<std::string> v) { _lstAddFriend = std::move(v); }
    const std::vector<std::string>& lstDeleteFriend() const { return _lstDeleteFriend; }
    void set_lstDeleteFriend(std::vector<std::string> v) { _lstDeleteFriend = std::move(v); }

    PlatformFriendMap dicLocalFriends;
    bool loaded = false;

    // The stored form of a friend table, and its reading (nullopt with the error when it is not one).
    static std::string ToJson(const PlatformFriendMap& friends);
    static std::optional<PlatformFriendMap> FromJson(const std::string& text, std::string* error);

private:
    static std::string StoreKey();
    static bool IsFaceBookLogin();

    std::vector<std::string> _lstAddFriend;
    std::vector<std::string> _lstDeleteFriend;
};

} // namespace Brindle
