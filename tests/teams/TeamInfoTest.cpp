// The team info popup: which buttons each opening shows, the drawing, and against the stand-ins
// joining (with the join error table), leaving and the captain's hand-over.
#include "TeamPopupFixture.h"

namespace Brindle::TeamTesting {
namespace {

// A team the player is not in: its id 777 differs from the 301 that JoinTeam gives the player's
// own. It sets memberCount but no member entries, and the default requirement of 500 is the edge
// that the 500 and 499 trophy cases lie on.
P_GuildInfoData OtherTeam(int guildType = 0, int requireTrophy = 500) {
    P_GuildInfoData team;
    team.guildId = 777;
    team.guildName = "Far Away";
    team.guildIcon = "TM_07";
    team.guildType = static_cast<std::int8_t>(guildType);
    team.memberCount = 12;
    team.memberTrophy = 1234567;
    team.requireTrophy = requireTrophy;
    team.weeklySupportBooster = 7;
    return team;
}

class TeamInfoTest : public TeamPopupFixture {
protected:
    // Get hands over the popup without any team in it, so a test calls Open and then SetData
    // itself and can pick every flag. OpenFor, used by the join tests, does this in one call.
    UITeamInfo& Info() {
        UITeamInfo* info = UITeamInfo::Get();
        EXPECT_TRUE(info);
        return *info;
    }
};

// The cases share the popup and run in this order on purpose: each one starts from the buttons,
// labels and positions the previous case left behind, so SetData has to hide as well as show.
TEST_F(TeamInfoTest, EachOpeningShowsItsButtons) {
    // Own and Other put the player in a team first; Join and ReadOnly run without one.
    enum Opening { Join, Own, Other, ReadOnly };
    struct Case {
        const char* name;
        Opening opening;
        int guildType;
        int trophy;
        bool captain;
        const char* title;
        // Compared as one whole string, so a button too many fails just like a missing one.
        const char* buttons;
        const char* joinLabel;  // of both join buttons, or "" when they do not show
        // Read for the own team only: a captain's leave button sits at -120 beside modify at 120,
        // while a member's leave button is alone at 0.
        float leaveX;
        const char* greyedToast;
    };
    // The label follows the team type and not the trophies: type 0 gives BTN_0 both with 500
    // trophies and with 100, type 1 gives BTN_2 both with 499 and with 900. The trophies decide
    // which of the two join buttons shows, and having exactly the required 500 is enough.
    const Case cases[] = {
        {"the own team, captain", Own, 0, 900, true, "UI_TEAM_INFO_POPUP_TITLE", "modify leave members", "", -120, ""},
        // Opened after the own team: the own team's buttons do not stay.
        {"joining, trophies just enough", Join, 0, 500, false, "UI_TEAM_JOIN_POPUP_TITLE", "join frame", "UI_TEAM_JOIN_BTN_0", 0, ""},
        {"joining, one trophy short", Join, 1, 499, false, "UI_TEAM_JOIN_POPUP_TITLE", "greyed frame", "UI_TEAM_JOIN_BTN_2", 0,
         "UI_TEAM_JOIN_ALERT_TROPHY"},
        {"the own team, member", Own, 0, 900, false, "UI_TEAM_INFO_POPUP_TITLE", "leave members", "", 0, ""},
        {"another team, not joining", Other, 1, 900, false, "UI_TEAM_INFO_POPUP_TITLE", "greyed", "UI_TEAM_JOIN_BTN_2", 0, ""},
        {"read-only from the rankings", ReadOnly, 0, 100, false, "UI_TEAM_INFO_POPUP_TITLE", "greyed", "UI_TEAM_JOIN_BTN_0", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's team, which Join and ReadOnly would otherwise inherit, as
        // they do not call JoinTeam.
        GameData::GuildDataReset();
        // The player is member number 1 and the mate number 2, so the captain number chooses who
        // leads.
        if (c.opening == Own || c.opening == Other) JoinTeam(0, c.captain ? 1 : 2);
        GameData::trophy = c.trophy;
        const P_GuildInfoData other = OtherTeam(c.guildType);
        UITeamInfo& info = Info();
        info.Open();
        // The two-argument call must not act like Join. With 100 of 500 trophies it expects
        // "greyed" alone, where Join one trophy short expects "greyed frame" and a toast on the
        // press.
        switch (c.opening) {
        case Join: info.SetData(&other, true, false); break;
        case Own: info.SetData(GameData::myGuildInfo.get(), false, false); break;
        case Other: info.SetData(&other, false, true); break;
        case ReadOnly: info.SetData(&other, true); break;
        }
        EXPECT_EQ(PlainOf(info._txtTitle), c.title);
        EXPECT_EQ(InfoButtons(info), c.buttons);
        // Both labels are checked although only one button shows, since the text must be right
        // whichever of them the trophies pick.
        if (*c.joinLabel) {
            EXPECT_EQ(PlainOf(info._txtBtnJoin), c.joinLabel);
            EXPECT_EQ(PlainOf(info._txtBtnJoinDisable), c.joinLabel);
        }
        if (c.opening == Own) {
            EXPECT_EQ(info._btnLeave->transform().rectTransform()->anchoredPosition.x, c.leaveX);
            if (c.captain) {
                EXPECT_EQ(info._btnModify->transform().rectTransform()->anchoredPosition.x, 120);
            }
        }
        if (Shown(info._btnJoinDisable)) {
            // Counted before the press, so that only a sound from this press would make a
            // difference.
            const int clicks = Sounds("Out_btn");
            Press(info._btnJoinDisable);
            EXPECT_EQ(ToastText(), c.greyedToast);
            EXPECT_EQ(Sounds("Out_btn"), clicks);  // the greyed button makes no sound
        }
        info.OnClickClose();
        // A toast outlasts the popup that raised it. Without this wait the trophy toast could
        // still be up when a later case expects an empty toast text.
        engine.RunFor(1.2f);  // closed, and any toast gone
    }
}

TEST_F(TeamInfoTest, TheOwnTeamIsDrawnFromTheTeamStateAndTheRestAsSent) {
    JoinTeam(1);
    // JoinTeam fills the member entries but not memberCount, and the "3/30" below needs the count;
    // the 30 is the fixture's team_member_max.
    GameData::myGuildInfo->memberCount = 3;
    GameData::myGuildInfo->guildDesc = "<b>we</b> play";
    // Copied after the count and description are set, so the copy differs from the team state in
    // its name alone. Seeing "Night Owls" then proves that the popup read the state and not the
    // record it was given.
    P_GuildInfoData stale = *GameData::myGuildInfo;
    stale.guildName = "Old Name";
    UITeamInfo& info = Info();
    info.Open();
    info.SetData(&stale, false, false);
    EXPECT_EQ(PlainOf(info._txtTeamName), "Night Owls");
    EXPECT_EQ(PlainOf(info._txtTeamTrophy), "12,345");
    EXPECT_EQ(PlainOf(info._txtTeamDesc), "<b>we</b> play");  // outside text as written
    EXPECT_EQ(PlainOf(info._txtTeamMemberCnt), "3/30");
    EXPECT_EQ(PlainOf(info._txtTeamTypeKind), "UI_TEAM_INFO_JOIN_TYPE_CLOSE");
    EXPECT_EQ(info._imgTeamMark->rectTransform()->sizeDelta, (Platform::Vector2{110, 110}));

    P_GuildInfoData other = OtherTeam();
    other.guildIcon = "KR";  // a country: its flag
    // Drawn over the own team without closing the popup, so the mark has to change from the 110
    // square to the 80 by 60 flag.
    info.SetData(&other, true, false);
    EXPECT_EQ(info._imgTeamMark->rectTransform()->sizeDelta, (Platform::Vector2{80, 60}));
    EXPECT_EQ(PlainOf(info._txtTeamTrophy), "1,234,567");
    EXPECT_EQ(PlainOf(info._txtTeamTrophyLimitCnt), "500");
    EXPECT_EQ(PlainOf(info._txtTeamBoosterHelpCnt), "7");
    EXPECT_EQ(PlainOf(info._txtTeamTypeKind), "UI_TEAM_INFO_JOIN_TYPE_OPEN");
}

TEST_F(TeamInfoTest, OnlyADescriptionTallerThanItsLimitGrowsItsBackground) {
    UITeamInfo& info = Info();
    // Five lines of 26 make 130, which is at the limit and not over it, so the background keeps
    // its height. Six lines make 156, and with 20 of margin the background becomes 176.
    info._txtTeamDesc->fontSize = 26;  // five lines: 130 exactly
    // Read before the first SetData, because once the background has grown the later cases do not
    // bring this height back.
    const float startHeight = info._rectTeamDescBg->sizeDelta.y;
    struct Case {
        const char* desc;
        float height;
    };
    const Case cases[] = {
        {"a\nb\nc\nd\ne", startHeight},
        {"a\nb\nc\nd\ne\nf", 6 * 26 + 20},
        {"short", 6 * 26 + 20},  // a shorter text leaves the background as it was
    };
    for (const Case& c : cases) {
        P_GuildInfoData team = OtherTeam();
        team.guildDesc = c.desc;
        // Scrolled away beforehand, so that finding the content at zero shows that opening resets
        // the scroll.
        info._rectTeamContent->anchoredPosition = {0, 300};
        info.Open();
        info.SetData(&team, true, false);
        EXPECT_EQ(info._rectTeamDescBg->sizeDelta.y, c.height) << c.desc;
        EXPECT_EQ(info._rectTeamContent->anchoredPosition, (Platform::Vector2{0, 0}));
    }
}

TEST_F(TeamInfoTest, LeavingAsksFirstAndOnlyACaptainWithMembersWaitsForTheHandOver) {
    struct Case {
        const char* name;
        int captainNum;
        bool alone;
        const char* text;
    };
    const Case cases[] = {
        {"a member", 2, false, "UI_TEAM_INFO_ALERT_LEAVE_0"},
        {"a captain alone", 1, true, "UI_TEAM_INFO_ALERT_LEAVE_2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JoinTeam(0, c.captainNum);
        // Keeps only the player's own entry, whose key is the user id as text. The captain number
        // stays 1, so the player is now a captain with nobody to hand over to.
        if (c.alone) std::erase_if(GameData::myGuildInfo->guildMembers, [](const auto& m) { return m.first != "100"; });
        UITeamInfo& info = Info();
        info.Open();
        info.SetData(GameData::myGuildInfo.get(), false, false);
        Press(info._btnLeave);
        EXPECT_EQ(DialogText(), c.text);
        Press(UISystemPopup::instance->btnCancel);
        engine.RunFor(0.3f);
        EXPECT_EQ(DialogText(), "");
        EXPECT_EQ(GameData::myGuildId, 301);  // cancelled: still in the team
        info.OnClickClose();
        engine.RunFor(0.3f);
    }
}

// ---- against the stand-ins ----

class TeamJoinTest : public TeamPopupWebFixture {
protected:
    void Start(int guildType, bool member) {
        team = std::make_unique<Testing::TeamPeer>(
            webPeer, community, Testing::TeamPeer::Options{.guildType = static_cast<std::int8_t>(guildType), .joinAtLogin = member});
        ASSERT_TRUE(Login());
        me = GameData::myData->userId;
        GameData::trophy = 1000;
    }
    // The stand-in's team as a search row hands it over.
    UITeamInfo& OpenToJoin() {
        P_GuildInfoData row;
        row.guildId = 301;
        row.guildName = "Night Owls";
        row.guildIcon = "TM_03";
        row.requireTrophy = 1000;
        UITeamInfo::OpenFor(&row, true, false);
        return *UITeamInfo::instance;
    }
    // The search view's list asked for again (its search, or the recommended teams).
    int SearchRefreshes() const { return static_cast<int>(Sent("ToS_GUILD_DATAS")); }
    std::int64_t me = 0;
};

// The last code is not in the table: it gets no toast and leaves the popup open. A code that
// closes the popup also asks for the search list once more, since the row it came from is out of
// date.
TEST_F(TeamJoinTest, EachJoinRefusalHasItsToastAndOnlyAStaleTeamClosesThePopup) {
    Start(0, false);
    struct Case {
        const char* code;
        const char* toast;
        bool closes;
    };
    const Case cases[] = {
        {"TEXT_10945", "UI_TEAM_JOIN_MSG_2", false},         {"TEXT_10946", "UI_TEAM_JOIN_MSG_3", false},
        {"TEXT_10947", "UI_TEAM_JOIN_MSG_1", false},         {"TEXT_10903", "UI_TEAM_JOIN_MSG_0", false},
        {"TEXT_10949", "UI_TEAM_JOIN_MSG_4", false},         {"TEXT_10913", "UI_TEAM_JOIN_ALERT_DISBAND", true},
        {"TEXT_10916", "UI_TEAM_JOIN_ALERT_CHANGED", true},  {"TEXT_99999", "", false},
    };
    for (const Case& e : cases) {
        SCOPED_TRACE(e.code);
        const int refreshes = SearchRefreshes();
        UITeamInfo& info = OpenToJoin();
        // Set before the press, as it applies to the next join only.
        team->RefuseNextJoin(e.code);
        Press(info._btnJoin);
        // The toast is read while it shows: a refreshed search may take longer than its second.
        if (*e.toast) {
            EXPECT_TRUE(RunUntil([&] { return ToastText() == e.toast; }));
        }
        ASSERT_TRUE(Idle());
        engine.Frame();
        EXPECT_FALSE(SystemPopupShowing());  // the popup's own answer, never the server's popup
        engine.RunFor(0.3f);
        EXPECT_EQ(Open(&info), !e.closes);
        EXPECT_EQ(SearchRefreshes() - refreshes, e.closes ? 1 : 0);
        EXPECT_LE(GameData::myGuildId, 0);
        info.OnClickClose();
        engine.RunFor(1.2f);
    }
    EXPECT_TRUE(team->Members().empty());
}

TEST_F(TeamJoinTest, AnOpenTeamTakesThePlayerAtOnce) {
    Start(0, false);
    UITeamInfo& info = OpenToJoin();
    Press(info._btnJoin);
    ASSERT_TRUE(Idle());
    engine.RunFor(0.3f);
    EXPECT_EQ(GameData::myGuildId, 301);
    ASSERT_TRUE(GameData::myGuildInfo);
    EXPECT_TRUE(GameData::myGuildInfo->guildMembers.count(std::to_string(me)));
    EXPECT_THAT(team->Members(), ::testing::ElementsAre(me));
    EXPECT_FALSE(Open(&info));
    EXPECT_EQ(ToastText(), "");
    EXPECT_EQ(SearchRefreshes(), 0);
}

TEST_F(TeamJoinTest, AnApprovalTeamFilesARequestAndThePlayerStaysWithoutATeam) {
    Start(1, false);
    UITeamInfo& info = OpenToJoin();
    EXPECT_EQ(PlainOf(info._txtBtnJoin), "UI_TEAM_JOIN_BTN_0");  // the search row's record says open
    Press(info._btnJoin);
    // Awaited before the requests run dry, because the toast lasts only about a second and the
    // search refresh could outlive it.
    EXPECT_TRUE(RunUntil([&] { return ToastText() == "UI_TEAM_MSG_JOIN_REQUEST"; }));
    ASSERT_TRUE(Idle());
    engine.Frame();
    engine.RunFor(0.3f);
    EXPECT_FALSE(Open(&info));
    EXPECT_LE(GameData::myGuildId, 0);
    EXPECT_FALSE(GameData::myGuildInfo);
    EXPECT_EQ(SearchRefreshes(), 1);
    ASSERT_EQ(team->JoinRequests().size(), 1u);
    EXPECT_EQ(team->JoinRequests()[0].userId, me);
    EXPECT_TRUE(team->Members().empty());
}

TEST_F(TeamJoinTest, TheCaptainSeesTheNextCaptainOnlyOnceTheServerNamedThemAndThenLeaves) {
    // The text gets a placeholder, so the dialog shows the name that was filled in and not just
    // the text's key.
    ASSERT_TRUE(TextDataManager::PatchText(R"({"name": ["ID", "en"], "UI_TEAM_INFO_ALERT_LEAVE_1": ["UI_TEAM_INFO_ALERT_LEAVE_1", "{0} leads next"]})"));
    Start(0, true);
    team->AddMember(kMate, "Mate");
    team->AddMember(kThird, "Third");
    bool detailed = false;
    // The members were added after the login, so the client learns of them, and of being captain
    // over others, only through this request.
    web->SendGuildDetailInfo(301, [&] { detailed = true; });
    ASSERT_TRUE(RunUntil([&] { return detailed; }));
    ASSERT_TRUE(GameData::isGuildCaptain);
    UITeamInfo::OpenFor(GameData::myGuildInfo.get(), false, false);
    UITeamInfo& info = *UITeamInfo::instance;
    ASSERT_EQ(InfoButtons(info), "modify leave members");

    // Cleared so that the 2 found later, the mate's member number, can only have come from the
    // server's answer.
    GameData::guildNextMasterNum = -1;
    Press(info._btnLeave);
    // The dialog names the next captain, whom only the server's answer tells.
    ASSERT_TRUE(RunUntil([&] { return !DialogText().empty(); }));
    EXPECT_EQ(Sent("ToS_FIND_NEXT_GUILD_MASTER"), 1u);
    EXPECT_EQ(DialogText(), "Mate leads next");
    EXPECT_EQ(GameData::guildNextMasterNum, 2);

    Press(UISystemPopup::instance->btnOK);
    ASSERT_TRUE(Idle());
    engine.Frame();
    EXPECT_EQ(Sent("ToS_QUIT_GUILD"), 1u);
    EXPECT_THAT(team->Members(), ::testing::UnorderedElementsAre(kMate, kThird));
    EXPECT_EQ(team->CaptainNum(), 2);
    EXPECT_EQ(GameData::myGuildId, 0);
    EXPECT_FALSE(GameData::myGuildInfo);
    engine.RunFor(0.3f);
    EXPECT_FALSE(Open(&info));
    // The team page opens again for a player without a team: the search view after the join check.
    ASSERT_TRUE(RunUntil([&] { return Idle() && ViewShown() == "search"; }));
    EXPECT_EQ(Sent("ToS_CHECK_GUILD_JOIN"), 1u);
}

// Joining from the rankings and leaving there: TeamRankingJourneyTest, on the shipped lobby.

}  // namespace
}  // namespace Brindle::TeamTesting

namespace Brindle::TeamTesting {
namespace {

using TeamToastTest = TeamFixture;

// Counted from the first toast, the second replaces the text at 0.5, still shows at 0.95 and is
// gone by 1.25. A timer of its own would have kept it until 1.5.
TEST_F(TeamToastTest, ASecondToastReplacesTheTextAndGoesWithTheFirstsSecond) {
    UITeamNotiMessage::Toast("first");
    engine.RunFor(0.5f);
    UITeamNotiMessage::Toast("second");
    EXPECT_EQ(ToastText(), "second");
    engine.RunFor(0.45f);
    EXPECT_EQ(ToastText(), "second");
    engine.RunFor(0.3f);  // a second after the first opening, and its closing
    EXPECT_EQ(ToastText(), "");
    engine.RunFor(1.0f);  // the second's own second passes without a trace
    EXPECT_EQ(ToastText(), "");
    // A toast after both seconds have passed shows again, so the earlier closing leaves nothing
    // behind that blocks it.
    UITeamNotiMessage::Toast("third");
    EXPECT_EQ(ToastText(), "third");
}

}  // namespace
}  // namespace Brindle::TeamTesting
