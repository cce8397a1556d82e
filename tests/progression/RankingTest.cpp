/*
 * Drives the rankings screen with taps and checks its player list, team list and hall of fame
 * against replies that each test puts at the web peer. A test first sets the reply, then taps,
 * waits until the request has arrived and the connector's queue is empty, runs a frame, and only
 * then reads the widgets. OpenWith comes before the other screen helpers, because it sets the
 * pointer they read. Expected values also depend on static GameData fields such as the season
 * number, the trophies and the hall of fame list, so tests set or check these directly.
 */
#include "ProgressFixture.h"
#include "data/GameData.h"
#include "data/Util.h"
#include "progression/UIPlayerInfo.h"
#include "progression/UIRanking.h"
#include "support/Wait.h"
#include "teams/UITeamInfo.h"

#include <atomic>

namespace Brindle::ProgressTesting {
namespace {

using ::testing::ElementsAre;

// Builds one world-ranking record. The team "-1" stands for no team. The rank defaults to 0
// because the list numbers its rows itself; only the own row's rank text depends on this field.
P_PlayerStatsData Player(std::int64_t id, const std::string& name, std::int64_t crown, const std::string& team = "T",
                         int rank = 0) {
    P_PlayerStatsData p;
    p.userId = id;
    p.nickName = name;
    p.crown = crown;
    p.guildName = team;
    p.rank = rank;
    p.country = "KR";
    return p;
}

// Builds one team-ranking record. The icon takes either a team mark such as "TM_01" or a country
// code such as "KR", and the row sizes the two differently.
P_GuildInfoData Team(const std::string& name, std::int64_t trophies, const std::string& icon = "TM_01") {
    P_GuildInfoData t;
    t.guildName = name;
    t.memberTrophy = trophies;
    t.guildIcon = icon;
    return t;
}

// The stand-in's hall of fame: three players for each season from the one asked down to five
// older ones (not below season 0).
std::string HallOfFamePage(const Testing::WebPeerRequest& request) {
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    // A request without a season counts as season 0, which gives a single season of three players.
    const int newest = body.value("seasonNum", 0);
    ToC_HOF_TOP_RANK reply;
    reply.HOFDatas.emplace();
    // Both bounds matter: 12 yields seasons 12 down to 7, while 5 yields 5 down to 0, where the
    // first condition ends the loop.
    for (int season = newest; season >= 0 && season > newest - 6; --season)
        for (int rank = 3; rank >= 1; --rank) {  // out of order: the client sorts each season
            P_HallOfFameData e;
            e.season = season;
            e.rank = rank;
            // Ranks stay below 10, so the ids are unique over all seasons: season 12, rank 1 is
            // 121.
            e.userId = season * 10 + rank;
            e.nickName = "S" + std::to_string(season) + "R" + std::to_string(rank);
            // Rank 2 has no team and rank 3 has no picture, so every season's card covers both
            // gaps.
            e.guildName = rank == 2 ? "-1" : "Team";
            e.userPic = rank == 3 ? "" : "C002_C1";
            // Gives 4999 for first place, large enough to show the thousands separator, and falls
            // with the rank so that trophies and ranks agree.
            e.trophy = 5000 - rank;
            reply.HOFDatas->push_back(e);
        }
    return Testing::WebPeer::ReplyText(ToC_HOF_TOP_RANK::className, WebJson::Write(reply));
}

// Adds the ways into the rankings screen and typed access to its rows and cards on top of the
// logged-in lobby.
class RankingTest : public ProgressFixture {
public:
    // Null until OpenWith has run. It is borrowed from UIRanking::instance and is not deleted
    // here.
    UIRanking* screen = nullptr;

    // Opens the rankings from the lobby's entry (ToS_TOP_RANKING first) and lets the refresh that
    // every opening sends come back.
    void OpenWith(std::vector<P_PlayerStatsData> world) {
        ToC_TOP_RANKING reply;
        reply.leagueWorldRanker = std::move(world);
        // The reply has to be in place before the menu tap, since that tap sends the request.
        peer.SetReply("ToS_TOP_RANKING", reply);
        // Counted before the tap, so a second opening in the same test waits for its own refresh
        // and is not satisfied by an earlier one.
        const std::size_t refreshes = peer.Requests("ToS_REFRESH").size();
        OpenFromMenu(&UIMenu::btnRanking);
        ASSERT_TRUE(RunUntil([&] { return UIRanking::instance && UIRanking::instance->gameObject().activeSelf(); }));
        screen = UIRanking::instance;
        ASSERT_TRUE(WaitFor("ToS_REFRESH", refreshes + 1));
        engine.Frame();
    }
    // The rows in the list's own order. A row of another type would come back as null, so this
    // suits only lists made of UIRankingContent.
    std::vector<UIRankingContent*> Rows(const Platform::Ref<ScrollDrag>& list) const {
        std::vector<UIRankingContent*> rows;
        for (ScrollItem* r : list->lstItem) rows.push_back(dynamic_cast<UIRankingContent*>(r));
        return rows;
    }
    std::vector<std::string> Ranks(const Platform::Ref<ScrollDrag>& list) const {
        std::vector<std::string> out;
        for (auto* r : Rows(list)) out.push_back(r->txtRank->text);
        return out;
    }
    // The cards the list holds at this moment. After scrolling, look a card up by its seasonNumber
    // and not by its index.
    std::vector<UIRankingHallofFameContent*> Cards() const {
        std::vector<UIRankingHallofFameContent*> cards;
        for (ScrollItem* r : screen->hallofFameDrag->lstItem) cards.push_back(dynamic_cast<UIRankingHallofFameContent*>(r));
        return cards;
    }
    // Tab 0 is the players, 1 the teams and 2 the hall of fame.
    void TapTab(int i) { Tap(screen->uiToggle->btnTabs[static_cast<std::size_t>(i)].get()); }
    void OpenHallOfFame(int seasonNumber) {
        // A handler and not a fixed reply, because the seasons sent back depend on the season
        // asked for. It also replaces any handler a test installed earlier.
        peer.SetHandler("ToS_HOF_TOP_RANK", [](const Testing::WebPeerRequest& r, Testing::WebPeerAccount&) { return HallOfFamePage(r); });
        // The running season. The client asks from the one before it, so 13 here leads to a
        // request for 12.
        GameData::seasonNumber = seasonNumber;
        // The count before the tap lets this helper be called repeatedly in one test, each call
        // waiting for one more request.
        const std::size_t sent = peer.Requests("ToS_HOF_TOP_RANK").size();
        TapTab(2);
        ASSERT_TRUE(WaitFor("ToS_HOF_TOP_RANK", sent + 1));
        engine.Frame();
    }
    static Platform::Color Hex(const char* hex) { return Util::HexToColor(hex).ToColor(); }
};

TEST_F(RankingTest, PlayerRowsTakeTheirListPositionTopThreeStylingAndTheOwnRow) {
    const std::int64_t me = UserIdNumber();
    // The own entry sits fourth but carries rank 5000, so the list must show "4" while the own row
    // shows "999+". The other ranks, 7 and 0, also differ from their positions.
    OpenWith({Player(901, "A", 900, "Alpha", 7), Player(902, "B", 800, "-1"), Player(903, "C", 700),
              Player(me, "Me", 600, "T", 5000), Player(905, "E", 500)});
    EXPECT_TRUE(screen->panelPlayer->activeSelf());
    EXPECT_FALSE(screen->panelTeam->activeSelf());
    EXPECT_THAT(Ranks(screen->playerList), ElementsAre("1", "2", "3", "4", "5")) << "the list position, not the record's rank";
    auto rows = Rows(screen->playerList);
    EXPECT_EQ(rows[0]->txtTrophy->text, "900");
    EXPECT_FALSE(rows[1]->txtTeam->gameObject().activeSelf()) << "team -1";
    EXPECT_TRUE(rows[0]->txtTeam->gameObject().activeSelf());

    struct Style {
        int row;
        bool top;
        int rankSize;
        // Index into top3Material for the rank text. The name uses the same material only in the
        // top three; from the fourth row on it takes defaultMaterial.
        std::size_t material;
        Platform::Color name, team;
    };
    for (const Style& s : {Style{0, true, 38, 0, Platform::Color::white(), Hex("FFFDB8")},
                           Style{1, true, 38, 1, Platform::Color::white(), Hex("E0F9FE")},
                           Style{2, true, 38, 2, Platform::Color::white(), Hex("F6D1BA")},
                           Style{3, false, 30, 3, Hex("4f2c14"), Hex("834d26")}}) {
        SCOPED_TRACE(s.row);
        UIRankingContent* r = rows[static_cast<std::size_t>(s.row)];
        EXPECT_EQ(r->imgTop3->gameObject().activeSelf(), s.top);
        EXPECT_EQ(r->imgNormal->gameObject().activeSelf(), !s.top);
        EXPECT_EQ(r->txtRank->fontSize, s.rankSize);
        EXPECT_EQ(r->txtRank->material, r->top3Material[s.material]);
        EXPECT_EQ(r->txtName->material, s.top ? r->top3Material[s.material] : r->defaultMaterial);
        EXPECT_EQ(r->txtName->color, s.name);
        EXPECT_EQ(r->txtTeam->color, s.team);
    }
    // The own row is the own entry of the list, its server rank of 1000 or more shown as "999+".
    EXPECT_TRUE(screen->panelMyRank->activeSelf());
    EXPECT_EQ(screen->myRankContent->txtRank->text, "999+");
    EXPECT_EQ(screen->myRankContent->txtTrophy->text, "600");
    EXPECT_EQ(peer.Requests("ToS_REFRESH").size(), 1u) << "the opening refreshes the player state";
}

TEST_F(RankingTest, AnEmptyWorldListShowsNoRowsAndTheOwnRecord) {
    OpenWith({});
    ASSERT_TRUE(GameData::myData);
    // With no own entry in the list, the own row falls back to myData. A rank of -1 then reads
    // "999+", just as a rank of 1000 or more does.
    GameData::myData->rank = -1;
    // Called directly to fill the player tab again, because the opening filled it before the rank
    // was changed.
    screen->OnToggleRanking(0);
    EXPECT_TRUE(screen->playerList->lstItem.empty());
    EXPECT_EQ(screen->myRankContent->txtRank->text, "999+");
    EXPECT_EQ(screen->myRankContent->txtName->text, GameData::myData->nickName);
}

TEST_F(RankingTest, TeamRanksShareEqualTrophies) {
    struct Case {
        std::vector<std::int64_t> trophies;
        std::vector<int> ranks;
    };
    // A team's rank is one more than the number of teams with strictly more trophies: 100, 90, 90,
    // 80 gives 1, 2, 2, 4, with no 3. The trophies are passed in descending order, and an empty
    // list gives no ranks.
    for (const Case& c : {Case{{100, 90, 90, 80}, {1, 2, 2, 4}}, Case{{0}, {1}}, Case{{5, 5, 5}, {1, 1, 1}}, Case{{}, {}}}) {
        std::vector<P_GuildInfoData> teams;
        for (auto t : c.trophies) teams.push_back(Team("x", t));
        EXPECT_EQ(UIRanking::TeamRanks(teams), c.ranks);
    }
}

TEST_F(RankingTest, TheTeamTabAppearsWithItsReplyAndItsMarksOpenTheTeamInfo) {
    OpenWith({Player(901, "A", 900)});
    ToC_GUILD_RANKING reply;
    // Deliberately unsorted. The screen orders it Hundred, Ninety, Ninety2, Eighty; the two teams
    // with 90 keep their order from the reply, which the later tap on the second row relies on.
    reply.guildRankLst = {Team("Ninety", 90, "KR"), Team("Hundred", 100, "TM_07"), Team("Eighty", 80), Team("Ninety2", 90)};
    // The reply is held at the stand-in until the test has looked at the screen.
    std::atomic<bool> release{false};
    peer.SetHandler("ToS_GUILD_RANKING", [&](const Testing::WebPeerRequest&, Testing::WebPeerAccount&) {
        // The handler blocks here while the test goes on running frames, hence the atomic flag.
        // The 20 seconds bound the wait if an assertion ends the test before the release.
        Testing::WaitReal([&] { return release.load(); }, std::chrono::seconds(20));
        return Testing::WebPeer::ReplyText(ToC_GUILD_RANKING::className, WebJson::Write(reply));
    });
    TapTab(1);
    // A few frames give a premature switch the chance to show before the player tab is checked.
    engine.RunFrames(3);
    EXPECT_TRUE(screen->panelPlayer->activeSelf()) << "the player tab stays until the reply";
    release = true;
    ASSERT_TRUE(WaitFor("ToS_GUILD_RANKING"));
    engine.Frame();
    EXPECT_TRUE(screen->panelTeam->activeSelf());
    EXPECT_FALSE(screen->panelMyRank->activeSelf());
    EXPECT_THAT(Ranks(screen->teamList), ElementsAre("1", "2", "2", "4"));
    auto rows = Rows(screen->teamList);
    EXPECT_EQ(rows[0]->txtGuildName->text, "Hundred");
    EXPECT_EQ(rows[0]->imgGuildIcon->rectTransform()->sizeDelta, (Platform::Vector2{65, 65}));
    EXPECT_EQ(rows[1]->imgGuildIcon->rectTransform()->sizeDelta, (Platform::Vector2{60, 40})) << "a country flag";
    EXPECT_EQ(rows[3]->txtGuildName->color, Hex("4f2c14"));
    EXPECT_FALSE(rows[0]->txtName->gameObject().activeSelf());

    // With 100 trophies against a minimum of 500 the join button must be disabled; the 800 set
    // further down passes the same minimum.
    GameData::team_join_trophy_min = 500;
    GameData::trophy = 100;
    Settle();
    // The team info: read-only for a player short of the trophies a team asks, else to join.
    Tap(rows[0]->btnGuildIcon.get());
    UITeamInfo* team = UITeamInfo::instance;
    ASSERT_TRUE(Opened(team));
    EXPECT_EQ(team->_txtTeamName->PlainText(), "Hundred");
    EXPECT_TRUE(team->_isRanking);
    EXPECT_TRUE(team->_isDisableBtn);
    // Put away first, so that finding it open again proves the second tap opened it.
    team->gameObject().SetActive(false);
    GameData::trophy = 800;
    // Joining also needs a player without a team, which is what id 0 means here.
    GameData::myGuildId = 0;
    Tap(rows[1]->btnGuildIcon.get());
    ASSERT_TRUE(Opened(team));
    EXPECT_EQ(team->_txtTeamName->PlainText(), "Ninety");
    EXPECT_TRUE(team->_isJoin);
}

TEST_F(RankingTest, TheMarkerSlidesUnderTheChosenTabIn100Milliseconds) {
    OpenWith({Player(901, "A", 900)});
    UIRankingToggle* toggle = screen->uiToggle.get();
    const float target = toggle->btnTabs[2]->transform().localPosition().x;
    toggle->SetToggle(2);
    // Half of the slide: the marker must be nearer to the target than its starting point was, but
    // need not have reached it.
    engine.RunFor(0.05f);
    EXPECT_LT(std::abs(toggle->marker->transform().localPosition().x - target), std::abs(toggle->startX - target));
    // Now 0.11 seconds in total, just past the end. The exact comparison holds because the slide
    // finishes on the target itself and not on an interpolated value near it.
    engine.RunFor(0.06f);
    EXPECT_EQ(toggle->marker->transform().localPosition().x, target);
    EXPECT_FLOAT_EQ(toggle->marker->transform().localPosition().y, 2.4f);
    EXPECT_TRUE(toggle->txtActive[2]->gameObject().activeSelf());
    EXPECT_FALSE(toggle->txtActive[0]->gameObject().activeSelf());
}

TEST_F(RankingTest, EachHallOfFamePressStartsAgainFromTheLastFinishedSeason) {
    OpenWith({Player(901, "A", 900)});
    OpenHallOfFame(13);
    // The tab is already chosen, and pressing it again must still send a new request.
    OpenHallOfFame(13);
    ASSERT_EQ(peer.Requests("ToS_HOF_TOP_RANK").size(), 2u);
    EXPECT_EQ(Sent("ToS_HOF_TOP_RANK", 0)["seasonNum"], 12);
    EXPECT_EQ(Sent("ToS_HOF_TOP_RANK", 1)["seasonNum"], 12);
    ASSERT_TRUE(GameData::hofTopRankList);
    // The list counts seasons, not players: 12 down to 7 makes six entries from eighteen records.
    EXPECT_EQ(GameData::hofTopRankList->size(), 6u) << "not twelve: the list started empty again";
    EXPECT_TRUE(screen->panelHallofFame->activeSelf());
    auto cards = Cards();
    ASSERT_FALSE(cards.empty());
    EXPECT_EQ(cards[0]->txtSeasonNumber->PlainText(), "Season 12");
    EXPECT_EQ(cards[0]->txtName[0]->text, "S12R1") << "slots in rank order";
    EXPECT_EQ(cards[0]->txtTeam[1]->text, "") << "team -1";
    EXPECT_EQ(cards[0]->txtTrophy[0]->text, "4,999");
}

TEST_F(RankingTest, SeasonCardsTakeTheirNameAndColoursFromTheSeason) {
    OpenWith({Player(901, "A", 900)});
    OpenHallOfFame(6);  // seasons 5 down to 0
    auto* drag = screen->hallofFameDrag.get();
    struct Case {
        int season;
        const char* label;
        const char* first;
        const char* second;
    };
    for (const Case& c : {Case{0, "Preseason", "ea3671", "ea4242"}, Case{4, "Season 4", "c036f3", "ea3671"},
                          Case{5, "Season 5", "505bed", "bb27f2"}}) {
        SCOPED_TRACE(c.season);
        // An offset far beyond the content brings the last card, season 0, into view; seasons 5
        // and 4 are the first two cards and show at the top.
        drag->SetPosition(0, c.season == 0 ? 100000.0f : 0.0f, 0, c.season != 0);
        UIRankingHallofFameContent* card = nullptr;
        for (auto* k : Cards())
            if (k->seasonNumber == c.season) card = k;
        ASSERT_TRUE(card);
        EXPECT_EQ(card->txtSeasonNumber->PlainText(), c.label);
        EXPECT_EQ(card->uiGradientBakcGround->m_color1, Hex(c.first));
        EXPECT_EQ(card->uiGradientBakcGround->m_color2, Hex(c.second));
    }
    EXPECT_EQ(peer.Requests("ToS_HOF_TOP_RANK").size(), 1u) << "a list built for season 5 never asks for more";
}

TEST_F(RankingTest, TheEndOfTheCardsPagesInSixOlderSeasonsOneRequestAtATime) {
    OpenWith({Player(901, "A", 900)});
    OpenHallOfFame(13);
    auto* drag = screen->hallofFameDrag.get();
    ASSERT_EQ(drag->seasonNum, 12);
    // Drags upwards along the left edge of the list, from a fifth to four fifths of its height. It
    // stops as soon as paging has begun, since a further drag would move the position the page was
    // asked from, and gives up after six tries.
    auto dragToEnd = [&] {
        const auto corners = drag->rectTrm->GetWorldCorners();
        auto* canvas = drag->gameObject().GetComponentInParent<Platform::Canvas>()->rootCanvas();
        const Platform::Vector2 low = canvas->WorldToScreen(corners[0] * 0.8f + corners[1] * 0.2f);
        const Platform::Vector2 high = canvas->WorldToScreen(corners[0] * 0.2f + corners[1] * 0.8f);
        for (int i = 0; i < 6 && !screen->isHallofFamePaging; ++i) engine.Drag({low.x + 10, low.y}, {low.x + 10, high.y}, 6);
    };

    // A failed page leaves the season number and the list as they were; the next end asks again.
    // Each page is held at the stand-in until the test lets it go, so that no reply overtakes a drag.
    connector->requestTimeoutSeconds = 30;
    peer.ScheduleFault(Testing::WebFault::Stall, "ToS_HOF_TOP_RANK");
    dragToEnd();
    ASSERT_TRUE(RunUntil([&] { return peer.Requests("ToS_HOF_TOP_RANK").size() == 2; }));
    // Releasing the stall ends the request without a usable page. The paging flag must still
    // clear, or the list could never ask again.
    peer.ReleaseStalls();
    ASSERT_TRUE(RunUntil([&] { return !screen->isHallofFamePaging; }));
    engine.RunFrames(2);
    EXPECT_EQ(Sent("ToS_HOF_TOP_RANK", 1)["seasonNum"], 6);
    // The season number moves only when a page arrives. That is why the retry below asks for
    // season 6 again and not for 0.
    EXPECT_EQ(GameData::curHofSeasonNumber, 12);
    EXPECT_EQ(GameData::hofTopRankList->size(), 6u);
    // The failure may have left a dialog over the screen, which would take the next drags.
    CloseDialog();

    // The next page is held at the stand-in until released: further arrivals at the end send nothing.
    std::atomic<int> arrived{0};
    std::atomic<bool> release{false};
    peer.SetHandler("ToS_HOF_TOP_RANK", [&](const Testing::WebPeerRequest& r, Testing::WebPeerAccount&) {
        ++arrived;
        Testing::WaitReal([&] { return release.load(); }, std::chrono::seconds(20));
        return HallOfFamePage(r);
    });
    dragToEnd();
    ASSERT_TRUE(RunUntil([&] { return arrived.load() == 1; }));
    // Reports the end of the list directly, without a drag, while the page is in flight. The
    // paging flag has to swallow it.
    screen->OnRefreshDragScroll({0, 10, 0});
    engine.RunFrames(3);
    EXPECT_EQ(connector->GetRequestListCount(), 1) << "only the page in flight";
    // Read before the release, because the arriving page rebuilds the list and the position must
    // be compared with the one from before.
    const float saved = screen->scrollPos.y;
    release = true;
    ASSERT_TRUE(RunUntil([&] { return GameData::curHofSeasonNumber == 6; }));
    engine.Frame();
    EXPECT_EQ(arrived.load(), 1);
    EXPECT_EQ(Sent("ToS_HOF_TOP_RANK", 2)["seasonNum"], 6);
    // Seasons 12 to 7 from the first page and 6 to 1 from the second.
    EXPECT_EQ(GameData::hofTopRankList->size(), 12u);
    EXPECT_EQ(drag->seasonNum, 6);
    EXPECT_EQ(drag->maxCount, 12);
    EXPECT_FLOAT_EQ(drag->content->anchoredPosition.y, saved) << "back at the place it asked from";
}

TEST_F(RankingTest, SeasonDetailsSurviveATabSwitchAndTheirFacesOpenThePlayer) {
    OpenWith({Player(901, "A", 900)});
    OpenHallOfFame(13);
    ToC_HOF_DATA details;
    details.HOFDatas.emplace();
    // Sent out of order, so the ranks 1, 2, 3 and the name "D1" in the first row show that the
    // client sorts the details too.
    for (int rank : {2, 1, 3}) {
        P_HallOfFameData e;
        e.season = 12, e.rank = rank, e.userId = 500 + rank, e.nickName = "D" + std::to_string(rank), e.trophy = 100;
        details.HOFDatas->push_back(e);
    }
    peer.SetReply("ToS_HOF_DATA", details);
    Settle();
    Tap(Cards()[0]->btnInfo.get());
    ASSERT_TRUE(WaitFor("ToS_HOF_DATA"));
    engine.Frame();
    EXPECT_EQ(Sent("ToS_HOF_DATA")["seasonNum"], 12);
    EXPECT_TRUE(screen->panelHallofFameInfo->activeSelf());
    EXPECT_FALSE(screen->hallofFameDrag->gameObject().activeSelf());
    EXPECT_EQ(screen->txtHallofFameInfoHeader->PlainText(), "Season 12");
    EXPECT_EQ(screen->hallofFameInfoGradient->m_color1, Hex("ea3671"));
    EXPECT_THAT(Ranks(screen->hallofFameInfoList), ElementsAre("1", "2", "3"));
    EXPECT_EQ(Rows(screen->hallofFameInfoList)[0]->txtName->text, "D1");

    TapTab(0);
    // The cards are requested again on the way back, yet the reply must not replace the open
    // details with the card list.
    OpenHallOfFame(13);
    EXPECT_TRUE(screen->panelHallofFameInfo->activeSelf()) << "the details again";

    ToC_USERINFO_DETAIL user;
    user.userInfo = Player(501, "Detailed", 3100, "Club", 2);
    peer.SetReply("ToS_USERINFO_DETAIL", user);
    // After sorting, the first row is rank 1 with user id 501, so the request must carry that id
    // and not 502, which came first in the reply.
    Tap(Rows(screen->hallofFameInfoList)[0]->btnFace.get());
    ASSERT_TRUE(WaitFor("ToS_USERINFO_DETAIL"));
    EXPECT_EQ(Sent("ToS_USERINFO_DETAIL")["reqUserId"], 501);
    engine.Frame();
    UIPlayerInfo* info = UIPlayerInfo::instance;
    ASSERT_TRUE(info && info->gameObject().activeSelf());
    EXPECT_EQ(info->nickName, "Detailed");
    info->gameObject().SetActive(false);

    Tap(screen->btnHallofFameInfoBack.get());
    EXPECT_FALSE(screen->panelHallofFameInfo->activeSelf());
    EXPECT_TRUE(screen->hallofFameDrag->gameObject().activeSelf());
}

TEST_F(RankingTest, GoldCloseAndTheBackKeyLeaveTheRankings) {
    OpenWith({Player(901, "A", 900)});
    Tap(screen->btnGold.get());
    EXPECT_FALSE(screen->gameObject().activeSelf());
    // The lobby needs a moment to move to its shop page before the page number can be read.
    Settle();
    EXPECT_EQ(UILobby::instance->CurrentPage(), 0) << "the lobby's shop page";
    OpenWith({Player(901, "A", 900)});
    engine.PressBack();
    EXPECT_FALSE(screen->gameObject().activeSelf());
    OpenWith({Player(901, "A", 900)});
    // Taken after the reopening, whose own taps may click as well, so that the difference belongs
    // to the close button alone.
    const int clicks = Clicks();
    Tap(screen->btnClose.get());
    EXPECT_FALSE(screen->gameObject().activeSelf());
    EXPECT_EQ(Clicks(), clicks + 1);
}

}  // namespace
}  // namespace Brindle::ProgressTesting
