// The captain's join requests against the stand-ins: the list, each result of a decision on the
// stand-in's record, two decisions under way at once, and the details' own decision.
#include "TeamPopupFixture.h"

namespace Brindle::TeamTesting {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

constexpr std::int64_t kAnn = 201, kBob = 202, kCid = 203, kDee = 204;

class TeamRequestTest : public TeamPopupWebFixture {
protected:
    void SetUp() override {
        TeamPopupWebFixture::SetUp();
        // An approval team of the player (its captain) and the mate, with room for one more.
        team = std::make_unique<Testing::TeamPeer>(webPeer, community,
                                                   Testing::TeamPeer::Options{.guildType = 1, .memberMax = 3});
        ASSERT_TRUE(Login());
        me = GameData::myData->userId;
        team->AddMember(kMate, "Mate");
        const std::int64_t now = asked = engine.wallClock().UnixMillis() / 1000;
        for (auto [id, name, age] : {std::tuple{kAnn, "Ann", 2 * 3600 + 5}, {kBob, "Bob", 59}, {kCid, "Cid", 60}, {kDee, "Dee", 3 * 86400}}) {
            P_PlayerStatsData r;
            r.userId = id;
            r.nickName = name;
            r.crown = 1000 + id;
            r.gameTm = now - age;
            team->AddJoinRequest(r);
        }
        team->SetJoinedElsewhere(kBob);
    }
    UITeamRequest& OpenList() {
        if (UITeamRequest* requests = UITeamRequest::Get()) requests->Open();
        EXPECT_TRUE(Idle());
        engine.Frame();
        return *UITeamRequest::instance;
    }
    UITeamRequestContent* RowOf(const UITeamRequest& list, std::int64_t userId) const {
        for (ScrollItem* item : list._scrollDrag->lstItem) {
            auto* row = static_cast<UITeamRequestContent*>(item);
            if (row->gameObject().activeSelf() && row->_data.userId == userId) return row;
        }
        return nullptr;
    }
    std::vector<std::int64_t> Listed(const UITeamRequest& list) const {
        std::vector<std::int64_t> ids;
        for (const auto& r : list._lstRequestData) ids.push_back(r.userId);
        return ids;
    }
    std::vector<std::int64_t> Waiting() const {
        std::vector<std::int64_t> ids;
        for (const auto& r : team->JoinRequests()) ids.push_back(r.userId);
        return ids;
    }
    // A tap on a row's button, the reply (and what it leads to) awaited.
    void Decide(const UITeamRequest& list, std::int64_t userId, bool accept) {
        UITeamRequestContent* row = RowOf(list, userId);
        ASSERT_TRUE(row) << userId;
        Press(accept ? row->_btnAccept : row->_btnReject);
        ASSERT_TRUE(Idle());
        engine.Frame();
    }
    std::int64_t me = 0;
    std::int64_t asked = 0;  // the device clock's seconds when the requests were filed
};

TEST_F(TeamRequestTest, TheListShowsEachRequestWithItsAge) {
    UITeamRequest& list = OpenList();
    // The device clock moved on with every frame the replies took: the rows drawn again at the
    // moment the ages were counted from.
    engine.wallClock().Set(asked * 1000);
    list.RefreshContents();
    EXPECT_TRUE(Open(&list));
    EXPECT_EQ(Sent("ToS_GUILD_REQJOIN_LIST"), 1u);
    EXPECT_THAT(Listed(list), ElementsAre(kAnn, kBob, kCid, kDee));
    EXPECT_FALSE(Shown(list._txtNoList));
    const UITeamRequestContent& ann = *RowOf(list, kAnn);
    EXPECT_EQ(PlainOf(ann._txtName), "Ann");
    EXPECT_EQ(PlainOf(ann._txtTrophyCnt), "1201");
    EXPECT_EQ(PlainOf(ann._txtTime), "UI_COMMON_HOUR_AGO");
    EXPECT_EQ(PlainOf(RowOf(list, kBob)->_txtTime), "UI_TEAM_CHAT_WITHIN_A_MINUTE");
    EXPECT_EQ(PlainOf(RowOf(list, kCid)->_txtTime), "UI_COMMON_MINUTE_AGO");
    EXPECT_EQ(PlainOf(RowOf(list, kDee)->_txtTime), "UI_COMMON_DAY_AGO");
    EXPECT_EQ(PlainOf(ann._txtAccept), "UI_TEAM_INFO_BTN_ACCEPT");
}

TEST_F(TeamRequestTest, EachResultHasItsToastAndDecidesWhetherTheRowStays) {
    UITeamRequest& list = OpenList();
    // Dee's request was decided elsewhere meanwhile (the player details): gone on the server.
    bool done = false;
    web->SendGuildJoinRequest(kDee, 0, [&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    const std::int64_t eve = 205;
    P_PlayerStatsData late;
    late.userId = eve;
    late.nickName = "Eve";
    team->AddJoinRequest(late);

    struct Case {
        const char* name;
        std::int64_t who;
        bool accept;
        int result;
        const char* toast;
        bool rowStays;
    };
    const Case cases[] = {
        {"accepted", kAnn, true, 0, "", false},
        {"joined another team", kBob, true, 1, "UI_TEAM_MSG_HAVE_JOINED_OTHERS", false},
        {"no such request", kDee, true, 2, "UI_TEAM_MSG_NOT_EXISTED_USER", false},
        {"refused", kCid, false, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t details = Sent("ToS_GUILD_INFO_DETAIL");
        Decide(list, c.who, c.accept);
        EXPECT_EQ(GameData::guildRequestResult, c.result);
        EXPECT_EQ(ToastText(), c.toast);
        EXPECT_EQ(RowOf(list, c.who) != nullptr, c.rowStays);
        const std::vector<std::int64_t> listed = Listed(list);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), c.who), c.rowStays ? 1 : 0);
        // Only a successful acceptance brings the team record again, before its row goes.
        EXPECT_EQ(Sent("ToS_GUILD_INFO_DETAIL") - details, c.accept && c.result == 0 ? 1u : 0u);
        engine.RunFor(1.2f);
    }
    EXPECT_THAT(team->Members(), UnorderedElementsAre(me, kMate, kAnn));
    EXPECT_TRUE(GameData::myGuildInfo->guildMembers.count(std::to_string(kAnn)));
    ASSERT_THAT(Waiting(), ElementsAre(eve));

    // The team is full now: accepting leaves the request listed and waiting.
    list.RequestJoinList();
    ASSERT_TRUE(Idle());
    engine.Frame();
    Decide(list, eve, true);
    EXPECT_EQ(GameData::guildRequestResult, 3);
    EXPECT_EQ(ToastText(), "UI_TEAM_MSG_MEMBERS_FULL");
    EXPECT_TRUE(RowOf(list, eve));
    EXPECT_FALSE(RowOf(list, eve)->isButtonTouch);
    EXPECT_THAT(Waiting(), ElementsAre(eve));
}

TEST_F(TeamRequestTest, ADecisionRemovesItsOwnRequestAfterEarlierRemovalsAndTheLastShowsTheEmptyText) {
    UITeamRequest& list = OpenList();
    // Ann's refusal takes the first row away; then the details of Dee (the last row), whose own
    // decision removes Dee, not the row that stood there when the list opened.
    Decide(list, kAnn, false);
    ASSERT_THAT(Listed(list), ElementsAre(kBob, kCid, kDee));
    Press(RowOf(list, kDee)->_btnDetail);
    ASSERT_EQ(Details(), "request:Dee");
    Press(UIPlayerInfo::instance->btnAccept);
    ASSERT_TRUE(Idle());
    engine.Frame();
    EXPECT_THAT(Listed(list), ElementsAre(kBob, kCid));
    EXPECT_EQ(GameData::guildJoinRequestList.size(), 2u);
    EXPECT_TRUE(RowOf(list, kBob) && RowOf(list, kCid));
    EXPECT_FALSE(RowOf(list, kDee));

    Decide(list, kBob, false);
    EXPECT_FALSE(Shown(list._txtNoList));
    Decide(list, kCid, false);
    EXPECT_TRUE(Listed(list).empty());
    EXPECT_TRUE(GameData::guildJoinRequestList.empty());
    EXPECT_TRUE(Shown(list._txtNoList));
    EXPECT_EQ(PlainOf(list._txtNoList), "UI_TEAM_JOIN_REQUEST_EMPTY");
    EXPECT_TRUE(Waiting().empty());
    EXPECT_EQ(ToastText(), "");                 // refusals say nothing
}

TEST_F(TeamRequestTest, TheRoomsButtonOpensTheList) {
    page->SelectPage();
    engine.RunFor(0.25f);
    ASSERT_TRUE(RunUntil([&] { return Shown(page->_teamRoom) && Idle(); }));
    ASSERT_TRUE(Shown(room->_btnApply));
    engine.TapOn(room->_btnApply->gameObject());
    engine.Frame();
    ASSERT_TRUE(Idle());
    engine.Frame();
    UITeamRequest* list = UITeamRequest::instance;
    ASSERT_TRUE(Open(list));
    ASSERT_EQ(Listed(*list).size(), 4u);

    EXPECT_FALSE(Shown(room->imgRedot));
}

}  // namespace
}  // namespace Brindle::TeamTesting
