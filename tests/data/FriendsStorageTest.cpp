/*
 * Checks the comparison between the platform's current friends and the list saved under
 * "FRIENDS77": newcomers go to the add list, those who have gone to the delete list. The fixture
 * installs a fake platform with the player and two friends, and tests change its friends or the
 * stored text. An object loads only once, so each further comparison needs a new FriendsStorage,
 * and SaveFriendData sets the list it is compared with.
 */
#include "data/FriendsStorage.h"

#include "data/PlatformBridge.h"
#include "platform/engine/Log.h"
#include "support/FakeFriendsPlatform.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Brindle {
namespace {

class FriendsStorageTest : public ::testing::Test {
protected:
    FriendsStorageTest() {
        platform.Add("me-1", true);
        platform.Add("f-1");
        platform.Add("f-2");
        platform.Install();
    }

    void Add(const std::string& id) { platform.Add(id); }

    Testing::TestEngine engine;
    Testing::FakeFriendsPlatform platform;
    // Bound to the fake's own members, so a change here reaches the platform; both must be
    // declared after it.
    PlatformFriendMap& friends = platform.friends;
    bool& facebook = platform.facebook;
};

TEST_F(FriendsStorageTest, FirstComparisonAddsEveryFriendButThePlayer) {
    FriendsStorage storage;
    storage.LoadLocalFriendAndMakeList();
    EXPECT_TRUE(storage.loaded);
    EXPECT_EQ(storage.lstAddFriend(), (std::vector<std::string>{"f-1", "f-2"}));
    EXPECT_TRUE(storage.lstDeleteFriend().empty());
    EXPECT_TRUE(Platform::Log::Contains("    count dicLocalFriends0"));

    Add("f-3");
    storage.LoadLocalFriendAndMakeList();  // once per object
    EXPECT_EQ(storage.lstAddFriend().size(), 2u);
}

TEST_F(FriendsStorageTest, SavedListIsComparedNextTime) {
    FriendsStorage first;
    first.LoadLocalFriendAndMakeList();
    first.SaveFriendData();
    EXPECT_TRUE(first.lstAddFriend().empty());
    // The player is kept in the table and the saved text, marked with "me", although the add list
    // leaves them out.
    EXPECT_EQ(first.dicLocalFriends.size(), 3u);

    const auto stored = nlohmann::json::parse(PlatformBridge::GetString("FRIENDS77", ""));
    EXPECT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored["f-1"]["name"], "name f-1");
    EXPECT_EQ(stored["f-1"]["url"], "https://graph/f-1/picture");
    EXPECT_EQ(stored["me-1"]["me"], true);

    // Saved were me-1, f-1 and f-2; the platform now has me-1, f-2 and f-4.
    friends.erase("f-1");
    Add("f-4");
    FriendsStorage second;
    second.LoadLocalFriendAndMakeList();
    EXPECT_EQ(second.lstAddFriend(), std::vector<std::string>{"f-4"});
    EXPECT_EQ(second.lstDeleteFriend(), std::vector<std::string>{"f-1"});
}

TEST_F(FriendsStorageTest, NothingWithoutFacebookAndAStoredListThatIsNotAFriendTable) {
    facebook = false;
    FriendsStorage outside;
    outside.LoadLocalFriendAndMakeList();
    EXPECT_FALSE(outside.loaded);
    EXPECT_TRUE(outside.lstAddFriend().empty());

    facebook = true;
    // A list that cannot be read is not an empty list: both results stay empty, where an empty one
    // would report every friend as new.
    for (const char* stored : {"not json", "[1,2]", R"({"f-1":5})", R"({"f-1":{"name":7}})"}) {
        PlatformBridge::SetString("FRIENDS77", stored);
        Platform::Log::Clear();
        FriendsStorage storage;
        storage.LoadLocalFriendAndMakeList();
        EXPECT_TRUE(Platform::Log::Contains("error LoadLocalFriendAndMakeList")) << stored;
        EXPECT_TRUE(storage.lstAddFriend().empty()) << stored;
        EXPECT_TRUE(storage.lstDeleteFriend().empty()) << stored;
    }
    PlatformBridge::SetString("FRIENDS77", "null");
    FriendsStorage storage;
    storage.LoadLocalFriendAndMakeList();
    EXPECT_EQ(storage.lstAddFriend().size(), 2u);
}

} // namespace
} // namespace Brindle
