#pragma once
// A fake of the platform login's account table and the web account as the stored friend list reads
// them (FriendsStorage::platform), for tests of that list without the account layer: the player is
// logged in with the social login as "me-1", web user "77", until the test says otherwise. Install()
// puts it in place until Uninstall() or its end.
//
//   Testing::FakeFriendsPlatform platform;
//   platform.Add("f-1");
//   platform.Install();
#include <memory>
#include <string>

#include "data/FriendsStorage.h"

namespace Brindle::Testing {

class FakeFriendsPlatform {
public:
    PlatformFriendMap friends;  // the account table, the player's own entry among them
    bool facebook = true;       // logged in with the social login
    std::string platformId = "me-1";
    std::string userID = "77";

    FakeFriendsPlatform() = default;
    FakeFriendsPlatform(const FakeFriendsPlatform&) = delete;
    FakeFriendsPlatform& operator=(const FakeFriendsPlatform&) = delete;
    ~FakeFriendsPlatform() { Uninstall(); }

    // An entry of the table, with a picture and its address.
    void Add(const std::string& id, bool me = false) {
        PlatformFriendsData entry;
        entry.platformtype = 0;
        entry.me = me;
        entry.name = "name " + id;
        entry.id = id;
        entry.url = "https://graph/" + id + "/picture";
        entry.picture = std::make_shared<Texture2D>(2, 2);
        friends[id] = entry;
    }

    void Install() {
        auto& links = FriendsStorage::platform;
        links.isFaceBookLogin = [this] { return facebook; };
        links.platformFriendDic = [this]() -> const PlatformFriendMap* { return &friends; };
        links.platformId = [this] { return platformId; };
        links.userID = [this] { return userID; };
        installed_ = true;
    }
    void Uninstall() {
        if (!installed_) return;
        auto& links = FriendsStorage::platform;
        links.isFaceBookLogin.Unset();
        links.platformFriendDic.Unset();
        links.platformId.Unset();
        links.userID.Unset();
        installed_ = false;
    }

private:
    bool installed_ = false;
};

}  // namespace Brindle::Testing
