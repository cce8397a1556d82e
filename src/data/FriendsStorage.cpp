/*
 * Compares the platform's current friends with the list stored at the last save, to find who was
 * added and who has gone. LoadLocalFriendAndMakeList reads the stored list and fills the added and
 * deleted ids; SaveFriendData makes the current list the new baseline and empties both. The JSON
 * text in the settings links the two, under a key that holds the user id.
 */
#include "data/FriendsStorage.h"

#include "data/PlatformBridge.h"
#include "data/Util.h"

#include <nlohmann/json.hpp>

namespace Brindle {

namespace {

const PlatformFriendMap& PlatformFriends() {
    // Gives callers an empty map to refer to while the platform has no table.
    static const PlatformFriendMap kNone;
    const PlatformFriendMap* table = FriendsStorage::platform.platformFriendDic();
    return table ? *table : kNone;
}

} // namespace

std::string FriendsStorage::StoreKey() {
    return std::string(kKeyPrefix) + platform.userID();
}

bool FriendsStorage::IsFaceBookLogin() { return platform.isFaceBookLogin(); }

std::string FriendsStorage::ToJson(const PlatformFriendMap& friends) {
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    for (const auto& [id, entry] : friends) {
        // The picture is a texture the platform hands out anew; only the ids are compared.
        root[id] = nlohmann::ordered_json{{"platformtype", entry.platformtype}, {"me", entry.me},
                                          {"name", entry.name},                 {"id", entry.id},
                                          {"picture", nullptr},                 {"url", entry.url}};
    }
    return root.dump();
}

std::optional<PlatformFriendMap> FriendsStorage::FromJson(const std::string& text, std::string* error) {
    PlatformFriendMap friends;
    // No stored text is a valid empty list, unlike broken text, which gives nullopt and a message.
    if (text.empty()) return friends;
    try {
        const auto root = nlohmann::json::parse(text);
        if (root.is_null()) return friends;
        if (!root.is_object()) throw std::runtime_error("the stored friend list is not an object");
        for (const auto& [id, value] : root.items()) {
            if (!value.is_object()) throw std::runtime_error("friend " + id + " is not an object");
            PlatformFriendsData entry;
            entry.platformtype = value.value("platformtype", -1);
            entry.me = value.value("me", false);
            entry.name = value.value("name", std::string());
            // The member name stands in for an absent id; a field of the wrong type throws and
            // rejects the whole list.
            entry.id = value.value("id", id);
            entry.url = value.value("url", std::string());
            friends[id] = std::move(entry);
        }
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    return friends;
}

void FriendsStorage::LoadLocalFriendAndMakeList() {
    Util::Log("FriendsStorage.LoadLocalFriendAndMakeList()");
    if (loaded || !IsFaceBookLogin()) return;
    // Set before parsing, so a broken list is not read again by later calls while the flag stays
    // set.
    loaded = true;

    std::string error;
    auto stored = FromJson(PlatformBridge::GetString(StoreKey(), ""), &error);
    if (!stored) {
        Util::LogError("error LoadLocalFriendAndMakeList " + error);
        return;
    }
    dicLocalFriends = std::move(*stored);
    Util::Log("    count dicLocalFriends" + std::to_string(dicLocalFriends.size()));

    if (!IsFaceBookLogin()) return;
    const PlatformFriendMap& current = PlatformFriends();
    const std::string ownId = platform.platformId();
    // With a and b stored and b, c and the user's own id on the platform, c is added and a
    // deleted. An empty store makes every friend but the user count as added.
    for (const auto& entry : current) {
        if (dicLocalFriends.find(entry.first) == dicLocalFriends.end() && entry.first != ownId) {
            _lstAddFriend.push_back(entry.first);
        }
    }
    for (const auto& entry : dicLocalFriends) {
        if (current.find(entry.first) == current.end()) _lstDeleteFriend.push_back(entry.first);
    }
}

void FriendsStorage::SaveFriendData() {
    const std::string json = ToJson(PlatformFriends());
    PlatformBridge::SetString(StoreKey(), json);
    // Read back from the text, so the copy in memory matches what the next load will see.
    dicLocalFriends = FromJson(json, nullptr).value_or(PlatformFriendMap{});
    _lstAddFriend.clear();
    _lstDeleteFriend.clear();
}

} // namespace Brindle
