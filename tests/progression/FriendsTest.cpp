/*
 * Opens the friends popup from the lobby menu while a scripted peer answers its requests, then
 * checks the rows, the ranks and the requests that went out. The replies, the game data and the
 * account state are set up before each opening, because opening is what sends the requests and
 * fills the rows. A recorded request count separates what one step sent from earlier traffic. The
 * last two tests follow a social login through linking, profile picture and reload, and the friend
 * changes that stay pending until a request succeeds.
 */
#include "ProgressFixture.h"
#include "app/services/OrvaneManager.h"
#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/PlatformBridge.h"
#include "lobby/UILobby.h"
#include "progression/UIFriends.h"
#include "progression/UIPlayerInfo.h"

namespace Brindle::ProgressTesting {
namespace {

using ::testing::ElementsAre;

// The nickname comes from the id, so Friend(1, 300) shows as "F1". An empty team must be passed
// explicitly to get a row without a team line.
P_FriendData Friend(std::int64_t id, std::int64_t trophy, const std::string& team = "Club") {
    P_FriendData f;
    f.userId = id;
    f.nickName = "F" + std::to_string(id);
    f.trophy = trophy;
    f.guildName = team;
    return f;
}

class FriendsTest : public ProgressFixture {
public:
    // Set by OpenWith and null before it. A test that opens the popup another way has to go
    // through UIFriends::instance.
    UIFriends* popup = nullptr;

    void OpenWith(std::vector<P_FriendData> friends) {
        ToC_FRIEND_DATA reply;
        reply.friendDatas = std::move(friends);
        peer.SetReply("ToS_FRIEND_DATA", reply);
        // Counted before the menu tap, so the wait below is for one request more than were already
        // sent. This keeps the helper usable several times in one test.
        const std::size_t sent = peer.Requests("ToS_FRIEND_DATA").size();
        OpenFromMenu(&UIMenu::btnFriend);
        popup = UIFriends::instance;
        ASSERT_TRUE(popup);
        ASSERT_TRUE(WaitFor("ToS_FRIEND_DATA", sent + 1));
        Settle();
    }
    // Needs an earlier OpenWith. The rows keep the order of the popup's list, which the tests read
    // as rank order, and the cast gives null for a row of another type.
    std::vector<UIFriendsItem*> Rows() const {
        std::vector<UIFriendsItem*> rows;
        for (ScrollItem* r : popup->scrollDrag->lstItem) rows.push_back(dynamic_cast<UIFriendsItem*>(r));
        return rows;
    }
    // Command names in arrival order, from the given request on.
    std::vector<std::string> CommandsFrom(std::size_t first) const {
        std::vector<std::string> out;
        const auto all = peer.Requests();
        // A start at or past the last request gives an empty list.
        for (std::size_t i = first; i < all.size(); ++i) out.push_back(all[i].cmd);
        return out;
    }
};

TEST_F(FriendsTest, WithoutFriendsTheOwnRowStandsAlone) {
    GameData::myNickname = "Me";
    GameData::trophy = 150;
    // Taken before opening, so requests made while the lobby was set up stay out of the
    // comparison.
    const std::size_t first = peer.RequestCount();
    OpenWith({});
    // ElementsAre fixes both order and number: one extra or repeated request fails here.
    EXPECT_THAT(CommandsFrom(first), ElementsAre("ToS_USERINFO_DETAIL", "ToS_FRIEND_DATA"));
    // The second argument of Sent is a zero-based index, so size() - 1 picks the latest of these
    // requests.
    EXPECT_EQ(Sent("ToS_USERINFO_DETAIL", peer.Requests("ToS_USERINFO_DETAIL").size() - 1)["reqUserId"], UserIdNumber());
    // Without changes the two lists are still sent, as empty arrays.
    EXPECT_EQ(Sent("ToS_FRIEND_DATA")["addFriendIds"], nlohmann::json::array());
    EXPECT_EQ(Sent("ToS_FRIEND_DATA")["delFriendIds"], nlohmann::json::array());
    EXPECT_TRUE(popup->objZeroFriends->activeSelf());
    EXPECT_FALSE(popup->scrollDrag->gameObject().activeSelf());
    UIFriendsItem* own = popup->myData.get();
    EXPECT_EQ(own->txtRank->text, "0");
    EXPECT_EQ(own->txtMyName->text, "Me");
    EXPECT_EQ(own->txtTrophy->text, "150");
    EXPECT_TRUE(own->objMy->activeSelf());
    EXPECT_FALSE(own->objFriend->activeSelf());
    EXPECT_EQ(popup->textZeroReward->PlainText(), "Reward: 300 gold");
}

TEST_F(FriendsTest, EqualTrophiesShareARankAndTheNextSkips) {
    GameData::trophy = 150;
    OpenWith({Friend(1, 300), Friend(2, 200), Friend(3, 200, ""), Friend(4, 100)});
    ASSERT_TRUE(popup->scrollDrag->gameObject().activeSelf());
    const std::int64_t me = UserIdNumber();
    // A rank is one more than the number of players with more trophies: 300 gives 1, both 200s
    // give 2, the own 150 has three above it and gives 4, and 100 gives 5.
    EXPECT_EQ(popup->dicRank, (std::map<std::int64_t, std::int64_t>{{1, 1}, {2, 2}, {3, 2}, {me, 4}, {4, 5}}));
    std::vector<std::string> ranks;
    for (auto* row : Rows()) ranks.push_back(row->txtRank->text);
    EXPECT_THAT(ranks, ElementsAre("1", "2", "2", "4", "5"));
    auto rows = Rows();
    EXPECT_TRUE(rows[3]->objMy->activeSelf()) << "the own row";
    EXPECT_FALSE(rows[3]->objFriend->activeSelf());
    EXPECT_TRUE(rows[0]->objFriend->activeSelf());
    // Friends 2 and 3 tie at 200 and their order is left open, so the row without a team is found
    // by its id.
    UIFriendsItem* noTeam = rows[1]->mData.userId == 3 ? rows[1] : rows[2];
    // Without a team the name moves to a fixed height. With one it stays at the position the row
    // keeps in posFriendName.
    EXPECT_FLOAT_EQ(noTeam->txtFriendName->rectTransform()->anchoredPosition.y, -3.2f);
    EXPECT_EQ(noTeam->txtFriendTeam->text, "");
    UIFriendsItem* withTeam = rows[1]->mData.userId == 3 ? rows[2] : rows[1];
    EXPECT_FLOAT_EQ(withTeam->txtFriendName->rectTransform()->anchoredPosition.y, withTeam->posFriendName.y);

    // A repeated id keeps the rank of its first entry.
    const auto ranked = UIFriends::Ranks({Friend(1, 300), Friend(1, 300), Friend(2, 100)});
    EXPECT_EQ(ranked.size(), 2u);
    EXPECT_EQ(ranked.at(1), 1);

    // Faces: the own row opens the own details, a friend's the friend details.
    Tap(rows[3]->btnFace.get());
    ASSERT_TRUE(UIPlayerInfo::instance && UIPlayerInfo::instance->gameObject().activeSelf());
    EXPECT_TRUE(UIPlayerInfo::instance->IsOwn());
    UIPlayerInfo::instance->gameObject().SetActive(false);
    Tap(rows[0]->btnFace.get());
    ASSERT_TRUE(UIPlayerInfoFriend::friendInstance && UIPlayerInfoFriend::friendInstance->gameObject().activeSelf());
    EXPECT_EQ(UIPlayerInfoFriend::friendInstance->nickName, "F1");
}

TEST_F(FriendsTest, TheSocialLoginButtonsAndTheInvitation) {
    for (bool facebook : {false, true}) {
        SCOPED_TRACE(facebook);
        accounts.facebook = facebook;
        OpenWith({Friend(1, 300)});
        EXPECT_EQ(popup->btnFacebook->gameObject().activeSelf(), !facebook);
        EXPECT_EQ(popup->btnInvite1->gameObject().activeSelf(), !facebook);
        EXPECT_EQ(popup->btnInvite2->gameObject().activeSelf(), facebook);
        popup->gameObject().SetActive(false);
    }
    GameData::myNickname = "Nick";
    // The loop ends with the login flag true, so btnInvite2 is the invitation button on show here.
    OpenWith({});
    Tap(popup->btnInvite2.get());
    EXPECT_THAT(accounts.shared, ElementsAre("Nick invites you to a match! Friend code: " + UserId()));
}

TEST_F(FriendsTest, ASocialLoginLinksTheAccountThenTakesItsPictureAndReloads) {
    GameData::myNickname = "Nick";
    accounts.own = ProgressAccounts::OwnEntry{0, "fb1", "https://pic.example/fb1"};
    // The id matches the own entry above. It is expected in the link request, and the own entry's
    // picture in the profile request.
    accounts.links = {P_LinkPlatform{0, "fb1", "token", 0}};
    ToC_LINK_PLATFORM linked;
    // The second value is the outcome: 0 stands for a link that was taken, while the 3 used
    // further down is a refusal.
    linked.linkStates = std::vector<P_LinkPlatformStatus>{{0, 0}};
    peer.SetReply("ToS_LINK_PLATFORM", linked);
    ToC_CHANGE_PROFILE profile;
    profile.nickname = "Nick";
    profile.userpic = "https://pic.example/fb1";
    peer.SetReply("ToS_CHANGE_PROFILE", profile);
    OpenWith({});
    // Counted after the first opening, so its two requests are not part of the expected four.
    const std::size_t first = peer.RequestCount();
    Tap(popup->btnFacebook.get());
    ASSERT_TRUE(WaitFor("ToS_CHANGE_PROFILE"));
    // The second friend request is the reload; the first came from OpenWith.
    ASSERT_TRUE(WaitFor("ToS_FRIEND_DATA", 2));
    EXPECT_THAT(CommandsFrom(first),
                ElementsAre("ToS_LINK_PLATFORM", "ToS_CHANGE_PROFILE", "ToS_USERINFO_DETAIL", "ToS_FRIEND_DATA"));
    EXPECT_EQ(Sent("ToS_LINK_PLATFORM")["linkPlatforms"][0]["platformUserId"], "fb1");
    EXPECT_EQ(Sent("ToS_CHANGE_PROFILE")["userpic"], "https://pic.example/fb1");
    EXPECT_TRUE(popup->btnInvite2->gameObject().activeSelf()) << "now logged in";

    // A link the server refuses: the message, the platform signed out here, its connect value 1.
    ToC_LINK_PLATFORM refused;
    refused.linkStates = std::vector<P_LinkPlatformStatus>{{0, 3}};
    peer.SetReply("ToS_LINK_PLATFORM", refused);
    accounts.facebook = false;
    // Redraws the buttons for the changed login state, which brings the login button back for the
    // second tap.
    popup->RefreshPlatform();
    Settle();
    Tap(popup->btnFacebook.get());
    ASSERT_TRUE(WaitFor("ToS_LINK_PLATFORM", 2));
    engine.Frame();
    EXPECT_NE(DialogText().find(Text("POPUP_OPTION_PLATFORM_LINK_FAILED")), std::string::npos);
    EXPECT_EQ(accounts.calls.back(), "FacebookLogout");
    EXPECT_EQ(GameOptions::GetPlatformConnectType(0), 1);
    EXPECT_TRUE(popup->btnFacebook->gameObject().activeSelf());
}

TEST_F(FriendsTest, SocialFriendChangesAreSentUntilTheServerHasTakenThem) {
    // The account layer's table as the social login fills it: the player's own entry and two friends.
    PlatformFriendMap table;
    table["me"] = PlatformFriendsData{0, true, "Me", "me", nullptr, ""};
    table["fbA"] = PlatformFriendsData{0, false, "A", "fbA", nullptr, ""};
    table["fbB"] = PlatformFriendsData{0, false, "B", "fbB", nullptr, ""};
    OrvaneManager* platformAccounts = OrvaneManager::instance;
    ASSERT_NE(platformAccounts, nullptr);
    // Emptied first, so that only the three entries above can count as changes.
    platformAccounts->platformFriendDic.clear();
    for (const auto& [id, entry] : table) platformAccounts->platformFriendDic[id] = entry;
    // Marks which entry is the player's own. It is missing from the stored table too, yet it must
    // not be sent as an added friend.
    platformAccounts->platformId = "me";
    // The changes are the difference between the two tables: fbB is only in the new one and is
    // added, fbOld is only in the stored one and is deleted, fbA is in both and is not sent.
    PlatformFriendMap stored;
    stored["fbA"] = table["fbA"];
    stored["fbOld"] = PlatformFriendsData{0, false, "Old", "fbOld", nullptr, ""};
    const std::string key = std::string(FriendsStorage::kKeyPrefix) + UserId();
    PlatformBridge::SetString(key, FriendsStorage::ToJson(stored));
    accounts.facebook = true;

    // A failed request keeps the changes for the next opening.
    peer.ScheduleFault(Testing::WebFault::Status500, "ToS_FRIEND_DATA");
    OpenFromMenu(&UIMenu::btnFriend);
    ASSERT_TRUE(WaitFor("ToS_FRIEND_DATA"));
    engine.Frame();
    CloseDialog();
    EXPECT_EQ(Sent("ToS_FRIEND_DATA")["addFriendIds"], nlohmann::json::array({"fbB"}));
    EXPECT_EQ(Sent("ToS_FRIEND_DATA")["delFriendIds"], nlohmann::json::array({"fbOld"}));
    // The stored table is the base of the next comparison. Had it been replaced after the failure,
    // the changes would be lost.
    EXPECT_EQ(PlatformBridge::GetString(key, ""), FriendsStorage::ToJson(stored));

    UIFriends::instance->gameObject().SetActive(false);
    OpenWith({Friend(1, 300)});
    EXPECT_EQ(Sent("ToS_FRIEND_DATA", 1)["delFriendIds"], nlohmann::json::array({"fbOld"})) << "sent again";
    // After a reply the whole table is stored, the own entry included.
    EXPECT_EQ(PlatformBridge::GetString(key, ""), FriendsStorage::ToJson(table)) << "taken: stored";
    popup->gameObject().SetActive(false);
    OpenWith({Friend(1, 300)});
    // Index 2 is the third request. The stored table now equals the current one, so both lists are
    // empty.
    EXPECT_EQ(Sent("ToS_FRIEND_DATA", 2)["addFriendIds"], nlohmann::json::array());
    EXPECT_EQ(Sent("ToS_FRIEND_DATA", 2)["delFriendIds"], nlohmann::json::array());
}

}  // namespace
}  // namespace Brindle::ProgressTesting
