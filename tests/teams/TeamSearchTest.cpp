// The search view against the web stand-in: the recommended teams and search results as rows
// (mark, counts, which join button and its label, the waiting marks of a search), the search and
// clear buttons with a blank name, the no-team group, the removal notice, and the create button by
// trophies. Everything is tapped.
#include "TeamFixture.h"

#include "net/web/records/TeamRecords.h"
#include "net/web/records/WebJson.h"
#include "teams/UILobbyTeamSearch.h"
#include "teams/UITeamCreate.h"
#include "teams/UITeamInfo.h"

namespace Brindle::TeamTesting {
namespace {

using ::testing::ElementsAre;
using Testing::ListedTeam;

// Start sets the pointer to the page's search view, so a test calls Start before any helper that
// reads search. The view belongs to the page.
class TeamSearchTest : public TeamWebFixture {
protected:
    UILobbyTeamSearch* search = nullptr;

    void Start(std::vector<P_GuildInfoData> others) {
        ASSERT_TRUE(StartTeam({.joinAtLogin = false, .others = std::move(others)}));
        // 1000 trophies lie between the two demands the listed teams make, 0 and 5000, so one list
        // gives both an open and a greyed join button. A test that needs other trophies sets them
        // after Start, which overwrites them.
        GameData::trophy = 1000;
        search = page->_teamSearch.get();
    }
    // The page opened: the join check finds no team, the view shows the recommended teams.
    void ShowSearch() {
        // A test may call this again to open the page anew. The removal and create-button tests do
        // so after GameData has changed and expect the view to follow.
        page->SelectPage();
        engine.RunFor(0.25f);
        ASSERT_TRUE(Idle());
        engine.Frame();
        ASSERT_EQ(ViewShown(), "search");
    }
    void Tap(const Platform::GameObject& target) {
        engine.TapOn(target);
        engine.Frame();
    }
    template <class T> void Tap(const Platform::Ref<T>& widget) { Tap(widget->gameObject()); }
    void Type(const std::string& text) {
        // The field keeps what was typed before, so a test that types a second name empties it
        // first with SetText.
        Tap(search->_inputField);
        search->_inputField->TypeText(text);
    }
    void Search() {
        Tap(search->_btnSearch);
        ASSERT_TRUE(Idle());
        engine.Frame();
    }
    std::string LastName() const {
        // Needs at least one request sent, since back() has no meaning on an empty list. A body
        // that does not parse gives "?", which differs from the "" of a request without a name.
        const auto asked = WebJson::Parse<ToS_GUILD_DATAS>(webPeer.Requests("ToS_GUILD_DATAS").back().body);
        return asked ? asked->guildName : "?";
    }
    UITeamSearchItem* Row(int index) const {
        // Rows are matched by their data index, not by their place in lstItem. An item that is
        // switched off does not count, so an index past the end of a shortened list gives null.
        for (ScrollItem* item : search->scrollDrag_TeamLobby->lstItem)
            if (item->mIndex() == index && item->gameObject().activeSelf()) return static_cast<UITeamSearchItem*>(item);
        return nullptr;
    }
    static bool On(const Platform::Ref<Platform::Button>& b) { return b && b->gameObject().activeSelf(); }
};

TEST_F(TeamSearchTest, RowsShowTheRecommendedTeamsAndASearchWithItsWaitingMarks) {
    // Against the player's 1000 trophies only the 5000 asked by team 402 is out of reach. The last
    // two numbers of each team are the member count and trophies its row shows.
    Start({ListedTeam(401, "Early Birds", "TM_05", 0, 0, 12, 7400),
           ListedTeam(402, "Owl Watchers", "KR", 1, 5000, 3, 900),
           ListedTeam(403, "Snowy Owls", "TM_12", 0, 0, 7, 2100)});
    ShowSearch();
    EXPECT_EQ(Sent("ToS_GUILD_DATAS"), 1u);
    EXPECT_EQ(LastName(), "");
    EXPECT_FALSE(search->isSearchGuild);
    EXPECT_TRUE(Shown(search->_objTeamList));
    EXPECT_FALSE(Shown(search->_objNotTeam));

    struct Case {
        int index;
        const char* name;
        const char* count;
        const char* trophies;
        Platform::Vector2 mark;
        // Two flags, so that a row showing both buttons or neither fails. The label is then read
        // from the button that join expects.
        bool join, greyed;
        const char* label;
    };
    auto check = [&](const Case& c) {
        SCOPED_TRACE(c.name);
        UITeamSearchItem* row = Row(c.index);
        // A fatal failure leaves only this lambda, so the remaining cases are still checked.
        ASSERT_TRUE(row);
        EXPECT_EQ(PlainOf(row->_textTeamName), c.name);
        EXPECT_EQ(PlainOf(row->_textTeamCount), c.count);
        EXPECT_EQ(PlainOf(row->_textTeamMax), "/ 30");
        EXPECT_EQ(PlainOf(row->_textTrophyCount), c.trophies);
        EXPECT_EQ(row->_imgMark->rectTransform()->sizeDelta, c.mark);
        EXPECT_EQ(On(row->_btnJoin), c.join);
        EXPECT_EQ(On(row->_btnDisableJoin), c.greyed);
        EXPECT_EQ(PlainOf(c.join ? row->_textBtnJoin : row->_textBtnDisableJoin), c.label);
    };
    // A country code draws its flag at 60 by 40; a team that asks for more trophies greys its button.
    for (const Case& c : {Case{0, "Early Birds", "12", "7400", {72, 72}, true, false, "UI_TEAM_BTN_JOIN"},
                          Case{1, "Owl Watchers", "3", "900", {60, 40}, false, true, "UI_TEAM_JOIN_BTN_2"},
                          Case{2, "Snowy Owls", "7", "2100", {72, 72}, true, false, "UI_TEAM_BTN_JOIN"}})
        check(c);

    // A search, sent as typed, marks the team the player already asked to join.
    team->SetWaiting(GameData::myData->userId, 403);
    // The odd case is deliberate: "oWL" finds both "Owl Watchers" and "Snowy Owls" but drops
    // "Early Birds", while the request must carry the letters exactly as typed.
    Type("oWL");
    Search();
    EXPECT_EQ(LastName(), "oWL");
    EXPECT_TRUE(search->isSearchGuild);
    // Team 402, greyed among the recommended teams, now has the active join button with the same
    // label. The greyed button goes to team 403, which is waiting.
    for (const Case& c : {Case{0, "Owl Watchers", "3", "900", {60, 40}, true, false, "UI_TEAM_JOIN_BTN_2"},
                          Case{1, "Snowy Owls", "7", "2100", {72, 72}, false, true, "UI_TEAM_JOIN_BTN_1"}})
        check(c);
    EXPECT_FALSE(Row(2));

    // The waiting team only says so; the other opens its team info to join.
    const int clicks = Sounds("Out_btn");
    Tap(Row(1)->_btnDisableJoin);
    EXPECT_EQ(ToastText(), "UI_TEAM_JOIN_MSG_2");
    const UITeamInfo* info = UITeamInfo::instance;
    // No instance and a hidden instance both mean that no team info was opened.
    EXPECT_FALSE(info && info->gameObject().activeSelf());
    engine.RunFor(0.3f);  // a sound is not played twice at once
    Tap(Row(0)->_btnJoin);
    info = UITeamInfo::instance;
    ASSERT_TRUE(info && info->gameObject().activeSelf()) << "the team info to join";
    ASSERT_TRUE(info->_guildInfoData);
    // Row 0 was team 401 before the search, so 402 shows that the button acts on the new list.
    EXPECT_EQ(info->_guildInfoData->guildId, 402);
    EXPECT_TRUE(info->_isJoin);
    // Both taps make the sound, the one on the greyed button too.
    EXPECT_EQ(Sounds("Out_btn"), clicks + 2);
}

TEST_F(TeamSearchTest, ABlankNameReloadsTheRecommendedTeamsAndABlankClearDoesNothing) {
    Start({ListedTeam(401, "Early Birds", "TM_05", 0, 0, 12, 7400)});
    ShowSearch();
    Type("   ");
    Search();
    // The first request came from opening the page, the second from the blank search.
    EXPECT_EQ(Sent("ToS_GUILD_DATAS"), 2u);
    EXPECT_EQ(LastName(), "");  // no name sent
    EXPECT_FALSE(search->isSearchGuild);

    Tap(search->_btnDelete);
    // Gives a wrongly sent request time to go out before the count is compared.
    engine.RunFor(0.2f);
    EXPECT_EQ(Sent("ToS_GUILD_DATAS"), 2u);
    EXPECT_EQ(search->_inputField->text(), "   ");

    // The field still holds the three blanks, which would otherwise stand before "early".
    search->_inputField->SetText("");
    Type("early");
    Search();
    EXPECT_TRUE(search->isSearchGuild);
    Tap(search->_btnDelete);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(search->_inputField->text(), "");
    EXPECT_EQ(search->strSearchName, "");
    // One request each for the opening, the blank search, "early" and the clear. The empty last
    // name shows that the clear reloaded the recommended teams.
    EXPECT_EQ(Sent("ToS_GUILD_DATAS"), 4u);
    EXPECT_EQ(LastName(), "");
}

TEST_F(TeamSearchTest, EmptyListsShowTheNoTeamGroupWithItsText) {
    Start({});
    ShowSearch();
    EXPECT_FALSE(Shown(search->_objTeamList));
    EXPECT_TRUE(Shown(search->_textNoTeamDesc));
    EXPECT_EQ(PlainOf(search->_textNoTeamDesc), "UI_TEAM_CONTENT_2");

    // The same group serves an empty search, but with another text than for missing
    // recommendations.
    Type("zzz");
    Search();
    EXPECT_FALSE(Shown(search->_objTeamList));
    EXPECT_TRUE(Shown(search->_textNoTeamDesc));
    EXPECT_EQ(PlainOf(search->_textNoTeamDesc), "UI_TEAM_MSG_SEARCH");
    EXPECT_TRUE(search->_guidTeamList.empty());
}

TEST_F(TeamSearchTest, ARemovalIsToldOnceAfterTheRecommendedTeamsAndAFailedCheckWaitsForTheNext) {
    Start({ListedTeam(401, "Early Birds", "TM_05", 0, 0, 12, 7400)});
    GameData::isGuildKickOut = true;
    // The count of 1 spoils only the first check, so the second opening gets a proper answer.
    webPeer.ScheduleFault(Testing::WebFault::ServerErrorPopup, "ToS_CHECK_KICKOUT_GUILD", 1,
                          P_Popup{"ERROR", "TEXT_1", "", "TEXT_1", "OK", "", "", {}});
    ShowSearch();
    EXPECT_EQ(Sent("ToS_CHECK_KICKOUT_GUILD"), 1u);
    // The flag must outlive a failed check, or the next opening would not ask again and the player
    // would never be told.
    EXPECT_TRUE(GameData::isGuildKickOut);
    EXPECT_EQ(ToastText(), "");
    ASSERT_TRUE(SystemPopupShowing());
    engine.RunFor(0.35f);
    Tap(UISystemPopup::instance->btnOK);
    engine.RunFor(0.3f);

    ShowSearch();
    EXPECT_EQ(Sent("ToS_CHECK_KICKOUT_GUILD"), 2u);
    EXPECT_FALSE(GameData::isGuildKickOut);
    EXPECT_EQ(ToastText(), "UI_TEAM_MSG_KICK_2");
    // Lets the notice disappear, so that an empty toast after the next opening means no second
    // notice.
    engine.RunFor(1.5f);

    ShowSearch();
    // With the flag cleared, the third opening sends no check and the count stays at 2.
    EXPECT_EQ(Sent("ToS_CHECK_KICKOUT_GUILD"), 2u);
    EXPECT_EQ(ToastText(), "");
}

TEST_F(TeamSearchTest, TheCreateButtonFollowsTheTrophiesNeededToCreate) {
    Start({});
    ASSERT_EQ(GameData::team_make_trophy_min, 100);  // the stand-in's config
    GameData::team_join_trophy_min = 0;
    // 99 and 100 stand on either side of the limit. With the joining limit at 0, only the creating
    // limit tells them apart.
    GameData::trophy = 99;
    ShowSearch();
    EXPECT_FALSE(On(search->_btnCreate));
    ASSERT_TRUE(On(search->_btnDisableCreate));
    EXPECT_EQ(PlainOf(search->_textBtnDisableCreate), "UI_TEAM_BTN_CREATE");
    Tap(search->_btnDisableCreate);
    EXPECT_EQ(ToastText(), "UI_TEAM_MAKE_ALERT_TROPHY");
    EXPECT_FALSE(UITeamCreate::instance && UITeamCreate::instance->IsOpen());

    // Exactly the limit is enough. The page is opened again before the buttons are looked at.
    GameData::trophy = 100;
    ShowSearch();
    ASSERT_TRUE(On(search->_btnCreate));
    EXPECT_FALSE(On(search->_btnDisableCreate));
    Tap(search->_btnCreate);
    UITeamCreate* popup = UITeamCreate::instance;
    ASSERT_TRUE(popup && popup->IsOpen());
    EXPECT_TRUE(popup->_isCreate);
    EXPECT_EQ(PlainOf(popup->_txtTitle), "UI_TEAM_BTN_CREATE");
}

}  // namespace
}  // namespace Brindle::TeamTesting
