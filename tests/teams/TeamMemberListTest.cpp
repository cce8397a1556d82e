// The member list: the stable trophy order, the rows of the own team (own row, top three, captain,
// online) against those of another team, members leaving while it is open, and the details.
#include "TeamPopupFixture.h"

namespace Brindle::TeamTesting {
namespace {

using ::testing::ElementsAre;

class TeamMemberListTest : public TeamPopupFixture {
protected:
    // The player (number 1) and five mates; the table's order is the user ids' text order.
    void SetUp() override {
        TeamPopupFixture::SetUp();
        // The 4 matches Cid's number, and Cid is the one whose row is expected to carry the
        // captain's mark.
        JoinTeam(0, 4);
        auto& members = GameData::myGuildInfo->guildMembers;
        // Drops whoever JoinTeam put in, so that the expected ranks rest on the six members below
        // alone.
        members.clear();
        // The key is the user id as text, so the table runs "100", "11", "12", "13", "14", "15"
        // however the calls are ordered. That order decides between equal trophies.
        auto add = [&members](int num, std::int64_t id, const char* name, std::int64_t trophy) {
            P_GuildMemberData m = Member(num, id, name);
            m.trophy = trophy;
            m.supportCnt = num * 2;
            members[std::to_string(id)] = m;
        };
        add(1, kMe, "Me", 700);  // "100" comes first in the table
        // Ann, Cid and Dee tie at 500 with Bob's 900 lying between them in the table, so the sort
        // has to lift Bob out without disturbing the other three.
        add(2, 11, "Ann", 500);
        add(3, 12, "Bob", 900);
        add(4, 13, "Cid", 500);
        add(5, 14, "Dee", 500);
        add(6, 15, "Eve", 1200);
    }
    // Passing false makes the list read GameData::anotherGuildInfo instead of the own team's
    // record. Each call draws afresh, so a test calls it again after changing the data.
    UITeamMemberList& List(bool own = true) {
        UITeamMemberList* list = UITeamMemberList::Get();
        list->Open();
        list->RefreshContents(own);
        return *list;
    }
    // Reads the list's sorted data, not its rows, so an order check does not depend on which rows
    // are drawn.
    std::vector<std::string> Names(const UITeamMemberList& list) const {
        std::vector<std::string> names;
        for (const auto& m : list._lstMemberData) names.push_back(m.nickname);
        return names;
    }
    // Items can stay in lstItem while hidden, so an index match alone is not enough: a leftover
    // row must be active to count. Null means that no row is drawn at that index.
    static UITeamMemberItem* Row(const UITeamMemberList& list, int index) {
        for (ScrollItem* item : list._scrollDrag->lstItem)
            if (item->mIndex() == index && item->gameObject().activeSelf()) return static_cast<UITeamMemberItem*>(item);
        return nullptr;
    }
    // Joins the names of all visible backgrounds, so a row showing two gives "me+bottom" and fails
    // a comparison with "me", while a row showing none gives an empty string.
    static std::string Background(const UITeamMemberItem& row) {
        std::string shown;
        for (auto [name, image] : {std::pair{"normal", &row._imgNormalBg}, {"me", &row._imgMeBg}, {"top", &row._imgTopRankBg},
                                   {"mid", &row._imgMidRankBg}, {"bottom", &row._imgBottomRankBg}})
            if (Shown(*image)) shown += shown.empty() ? name : std::string("+") + name;
        return shown;
    }
    // Adding 0.5 before the cast rounds to the nearest step. A channel that comes out as 94.9999
    // after the multiplication still reads 95, or "5f", where plain truncation would give "5e".
    static std::string Hex(Platform::Color c) {
        char text[8];
        std::snprintf(text, sizeof text, "%02x%02x%02x", static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                      static_cast<int>(c.b * 255 + 0.5f));
        return text;
    }
};

TEST_F(TeamMemberListTest, MembersGoByTrophiesAndEqualTrophiesKeepTheTablesOrder) {
    UITeamMemberList& list = List();
    EXPECT_THAT(Names(list), ElementsAre("Eve", "Bob", "Me", "Ann", "Cid", "Dee"));
    // A copy, not a second pointer to the same record, so the other team can be changed or reset
    // without touching the own one.
    GameData::anotherGuildInfo = std::make_shared<P_GuildInfoData>(*GameData::myGuildInfo);
    EXPECT_THAT(Names(List(false)), ElementsAre("Eve", "Bob", "Me", "Ann", "Cid", "Dee"));
    GameData::anotherGuildInfo.reset();
    EXPECT_TRUE(Names(List(false)).empty());  // no team record: an empty list
    EXPECT_TRUE(list._scrollDrag->lstItem.empty() || !Row(list, 0));
}

TEST_F(TeamMemberListTest, TheOwnTeamsRowsShowOneBackgroundTheirStyleTheCaptainAndWhoIsOnline) {
    // Online members are listed by user id as text: Bob is "12" and the player "100".
    GameData::guildConnectUserList = std::vector<std::string>{"12", "100"};
    UITeamMemberList& list = List();
    struct Case {
        const char* name;
        const char* background;
        int rankMaterial;  // index into top3Material; -1: the default
        int nameMaterial;
        const char* nameColour;
        const char* helpColour;
        bool leader;
        bool online;
    };
    // The player stands third: a top-three rank, yet only the own background.
    const Case cases[] = {
        {"Eve", "top", 0, 0, "ffffff", "5f371b", false, false},    {"Bob", "mid", 1, 1, "ffffff", "5f371b", false, true},
        {"Me", "me", 3, -1, "ffffff", "cc3873", false, true},      {"Ann", "normal", 3, -1, "4f2c14", "5f371b", false, false},
        {"Cid", "normal", 3, -1, "4f2c14", "5f371b", true, false}, {"Dee", "normal", 3, -1, "4f2c14", "5f371b", false, false},
    };
    // The cases stand in trophy order, so index i is both the row and the member's rank less one.
    for (int i = 0; i < 6; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        UITeamMemberItem* row = Row(list, i);
        ASSERT_TRUE(row);
        EXPECT_EQ(PlainOf(row->_txtName), c.name);
        EXPECT_EQ(PlainOf(row->_txtRank), std::to_string(i + 1));
        EXPECT_EQ(Background(*row), c.background);
        // The rank material is used as an index without a check for -1, so every case needs a real
        // entry here. The player, though third, takes entry 3 like the ordinary rows.
        EXPECT_EQ(row->_txtRank->material, row->top3Material[static_cast<std::size_t>(c.rankMaterial)]);
        EXPECT_EQ(row->_txtName->material, c.nameMaterial < 0 ? row->defaultMaterial : row->top3Material[static_cast<std::size_t>(c.nameMaterial)]);
        EXPECT_EQ(row->_txtTrophyCnt->material, row->_txtName->material);
        EXPECT_EQ(Hex(row->_txtName->color), c.nameColour);
        EXPECT_EQ(Hex(row->_txtHelpCnt->color), c.helpColour);
        EXPECT_EQ(Shown(row->_imgleader), c.leader);
        EXPECT_EQ(Shown(row->_imgOnline), c.online);
        EXPECT_EQ(row->userId, std::to_string(list._lstMemberData[static_cast<std::size_t>(i)].userId));
    }
    // Eve's 1200 is the only trophy count above 999, so hers is the row that can show the
    // thousands separator.
    EXPECT_EQ(PlainOf(Row(list, 0)->_txtTrophyCnt), "1,200");

    // Going online or offline shows when the row is drawn again, not before.
    GameData::guildConnectUserList = std::vector<std::string>{"15"};
    EXPECT_FALSE(Shown(Row(list, 0)->_imgOnline));
    list.RefreshContents(true);
    EXPECT_TRUE(Shown(Row(list, 0)->_imgOnline));
    // The new list holds only "15", so the same redraw that marks Eve online also takes the mark
    // off Bob.
    EXPECT_FALSE(Shown(Row(list, 1)->_imgOnline));
}

TEST_F(TeamMemberListTest, AnotherTeamsRowsHaveNoOwnRowNoCaptainAndNoOnlineMark) {
    // The player and the captain Cid are both put online, so a row wrongly treated as the own
    // team's would show a mark and fail.
    GameData::guildConnectUserList = std::vector<std::string>{"100", "13"};
    GameData::anotherGuildInfo = std::make_shared<P_GuildInfoData>(*GameData::myGuildInfo);
    GameData::anotherGuildInfo->guildMembers["100"].nickname = "A name far too long to fit any row at all";
    UITeamMemberList& list = List(false);
    for (int i = 0; i < 6; ++i) {
        UITeamMemberItem* row = Row(list, i);
        ASSERT_TRUE(row);
        EXPECT_NE(Background(*row), "me");
        EXPECT_FALSE(Shown(row->_imgleader));
        EXPECT_FALSE(Shown(row->_imgOnline));
    }
    // The player's record is third here too, but gets the third-place background that the own
    // team's list replaces with "me".
    EXPECT_EQ(Background(*Row(list, 2)), "bottom");
    EXPECT_EQ(PlainOf(Row(list, 2)->_txtName), "A name far too long to fit any row at all");  // not shortened

    // The own team's list shortens it.
    GameData::myGuildInfo->guildMembers["100"].nickname = "A name far too long to fit any row at all";
    // Redraws the same window from the own record, which is why Row(list, 2) below now reads the
    // shortened name.
    List(true);
    const std::string shortened = PlainOf(Row(list, 2)->_txtName);
    // The full name has 41 characters, so a length under 30 proves that it was cut and not merely
    // given dots.
    EXPECT_LT(shortened.size(), 30u);
    EXPECT_EQ(shortened.substr(shortened.size() - 3), "...");
}

TEST_F(TeamMemberListTest, AMemberWhoLeavesWhileTheListIsOpenLosesTheirRow) {
    UITeamMemberList& list = List();
    // Bob is "12". The test does not call List() again, so the open window has to drop him by
    // itself.
    GameData::GuildMemberChanged("LEAVE", "12", "100");
    EXPECT_THAT(Names(list), ElementsAre("Eve", "Me", "Ann", "Cid", "Dee"));
    EXPECT_EQ(PlainOf(Row(list, 1)->_txtName), "Me");
    // The player moves up from index 2 to 1, and the own background must move along instead of
    // staying with the old position.
    EXPECT_EQ(Background(*Row(list, 1)), "me");
    EXPECT_FALSE(Row(list, 5));
    list.RemoveMemberData(42);  // nobody has that number
    EXPECT_EQ(Names(list).size(), 5u);
}

TEST_F(TeamMemberListTest, TheDetailButtonOpensThePlayerDetailsOfItsRow) {
    UITeamMemberList& list = List();
    Press(Row(list, 1)->_btnDetail);
    EXPECT_EQ(Details(), "member:Bob:own");
    EXPECT_EQ(Sounds("Out_btn"), 1);
    // The first details are closed so that the text read after the second press can only come from
    // that press.
    CloseDetails();
    GameData::anotherGuildInfo = std::make_shared<P_GuildInfoData>(*GameData::myGuildInfo);
    // Redrawing from the other record changes what a row's button reports: "other" instead of
    // "own" at the end of the details text.
    List(false);
    Press(Row(list, 0)->_btnDetail);
    EXPECT_EQ(Details(), "member:Eve:other");
}

}  // namespace
}  // namespace Brindle::TeamTesting

namespace Brindle::TeamTesting {
namespace {

class TeamMemberListWebTest : public TeamPopupWebFixture {
protected:
    void SetUp() override {
        TeamPopupWebFixture::SetUp();
        team = std::make_unique<Testing::TeamPeer>(webPeer, community);
        ASSERT_TRUE(Login());
        // Added after the login, so the mate reaches the client with the team detail that the page
        // asks for when it is selected.
        team->AddMember(kMate, "Mate");
        page->SelectPage();
        engine.RunFor(0.25f);
        ASSERT_TRUE(RunUntil([&] { return Shown(page->_teamRoom) && Idle(); }));
    }
    static std::vector<std::string> Names(const UITeamMemberList& list) {
        std::vector<std::string> names;
        for (const auto& m : list._lstMemberData) names.push_back(m.nickname);
        return names;
    }
};

TEST_F(TeamMemberListWebTest, TheRoomAndTheTeamInfoOpenTheOwnTeamsListFromTheServersRecord) {
    const std::string myName = GameData::myGuildInfo->guildMembers.at(std::to_string(GameData::myData->userId)).nickname;
    // The room's member button: the team's detail first, then the list of the own team.
    engine.TapOn(room->_btnTeamMember->gameObject());
    engine.Frame();
    ASSERT_TRUE(Idle());
    engine.Frame();
    // Reads the instance without opening it, so the checks see only what the tapped button brought
    // up.
    UITeamMemberList* list = UITeamMemberList::instance;
    ASSERT_TRUE(Open(list));
    EXPECT_TRUE(list->_isMyTeam);
    EXPECT_THAT(Names(*list), ::testing::UnorderedElementsAre(myName, "Mate"));
    list->OnClickClose();
    // Lets the closing finish, so that finding the list open again later proves that the second
    // button opened it.
    engine.RunFor(0.3f);

    // The team info's member button asks for the team as another team's record.
    engine.TapOn(room->_btnTeamInfo->gameObject());
    engine.Frame();
    ASSERT_TRUE(Idle());
    UITeamInfo* info = UITeamInfo::instance;
    ASSERT_TRUE(Open(info));
    // The room's member button has already asked for the detail once, so the test compares against
    // this count instead of a fixed number.
    const std::size_t details = Sent("ToS_GUILD_INFO_DETAIL");
    Press(info->_btnMember);
    ASSERT_TRUE(Idle());
    engine.Frame();
    EXPECT_EQ(Sent("ToS_GUILD_INFO_DETAIL"), details + 1);
    ASSERT_TRUE(GameData::anotherGuildInfo);
    EXPECT_EQ(GameData::anotherGuildInfo->guildId, 301);
    ASSERT_TRUE(Open(list));
    EXPECT_TRUE(list->_isMyTeam);  // the shown team is the own one
    EXPECT_EQ(Names(*list).size(), 2u);
}

}  // namespace
}  // namespace Brindle::TeamTesting
