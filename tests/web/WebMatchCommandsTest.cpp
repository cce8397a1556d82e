#include "WebCommandFixture.h"

#include "data/GameOptions.h"
#include "net/web/GameServerRecord.h"
#include "peer/GamePeer.h"

namespace Brindle::WebTesting {
namespace {

using S = TodayLeagueState;

// Takes one member out of each item so that a whole list can be compared in one line. std::invoke
// accepts a pointer to member as the key, and the cast to int suits the small ids, ranks and
// seasons used here.
template <class T, class Key> std::vector<int> Column(const std::vector<T>& list, Key key) {
    std::vector<int> out;
    for (const T& item : list) out.push_back(static_cast<int>(std::invoke(key, item)));
    return out;
}

const std::vector<CommandCase> kMatchCases = {
    {"TodaysMode", "ToS_FIND_TODAY_GAME_MODE", [](WebServer& w, Calls& c) { w.SendFindTodayGameMode(c.Complete()); },
     R"({"todayGameMode":"","characterList":["C001","C003"]})", R"({})", true, kScreenRoutes,
     [](F&, const Calls&) {
         // This command stores an empty mode unchanged. The game server command in the next row
         // turns the same empty text into T00.
         EXPECT_EQ(GameData::gameModeID, "");  // stored as it comes
         EXPECT_EQ(GameData::openCharacterList, (std::vector<std::string>{"C001", "C003"}));
     }},
    {"GameServerForTodaysMode", "ToS_FIND_GAME_SERVER",
     [](WebServer& w, Calls& c) { w.SendFindGameServer("BST_004", true, c.Complete()); },
     R"({"gameSvrAddr":"game.example:7000","gameSvrKey":"k-1","todayGameMode":"","result":0})",
     R"({"myCharacterId":"C002","myBoosterId":"BST_004","todayGameMode":"T05"})", true,
     {Route::NetworkDialog, Route::NetworkDialog, Route::NetworkDialog},
     [](F&, const Calls&) {
         // The reply carries host and port in one text; "game.example:7000" is split into a host
         // and the number 7000.
         EXPECT_EQ(GameServerRecord::gameSvrAddr, "game.example");
         EXPECT_EQ(GameServerRecord::gameSvrPort, 7000);
         EXPECT_EQ(GameServerRecord::gameSvrKey, "k-1");
         EXPECT_EQ(GameData::gameModeID, "T00");  // an empty mode is the normal one
     },
     [](F&) {
         GameOptions::SetMyCharacter("C002");
         // With the flag true the stored T05 is sent as today's mode. In the next row the flag is
         // false, so an empty mode is sent although T05 is stored there as well.
         GameData::gameModeID = "T05";
     }},
    {"GameServer", "ToS_FIND_GAME_SERVER", [](WebServer& w, Calls& c) { w.SendFindGameServer("BST_001", false, c.Complete()); },
     R"({"gameSvrAddr":"10.1.2.3:7001","gameSvrKey":"k-2","todayGameMode":"T02"})",
     R"({"myBoosterId":"BST_001","todayGameMode":""})", true,
     {Route::NetworkDialog, Route::NetworkDialog, Route::NetworkDialog},
     [](F&, const Calls&) {
         EXPECT_EQ(GameServerRecord::gameSvrAddr, "10.1.2.3");
         EXPECT_EQ(GameServerRecord::gameSvrPort, 7001);
         // A mode named by the reply replaces the stored one: T05 before, T02 after.
         EXPECT_EQ(GameData::gameModeID, "T02");
     },
     [](F&) { GameData::gameModeID = "T05"; }},
    {"EndOfMatch", "ToS_END_GAME",
     [](WebServer& w, Calls& c) { w.SendEndGame("Rival", "C002", false, 4321, c.Complete(), c.Error()); },
     R"({"boosterList":{"BST_001":2},"chgCrown":12,"curCrown":112,"bestCrown":150,"myRank":4,"chgGold":50,
         "curGold":10050,"energy":25,"milestoneComIdx":1,"milestoneRwdIdx":0,"useBoosterId":"BST_001",
         "freeChargeBooster":600,"feverEffect":0,"myData":{"userId":100001,"nickName":"Me","crown":112,"gameCnt":41,
         "StraightWinCnt":2,"rank":9,"userpic":"ignored","country":"ignored"},"matchUserCrown":-12,"matchUserAddGold":10,
         "usedBooster":true,"newMail":1,"changeRank":3,"addResult":["GOLD:50"],
         "dailyMissionDatas":[{"missionId":"M001","prog":1,"goal":3}],"adViewFlag":true,"dayOfWeek":5,
         "myTLData":{"userId":100001,"rank":8,"leaguePoint":1},"tlRwdFlag":[1,0,2,-1,-1,-1,-1],"todayLeagueEndTm":36000})",
     R"({"matchUserNickName":"Rival","matchUserCharacterId":"C002","tutorial":0,"tutoMyScore":4321})", false,
     kSelfHandled,  // the match waits for its answer: every failure goes back to it
     [](F& f, const Calls&) {
         using G = GameData;
         // Totals and changes arrive separately: curGold 10050 becomes the stored gold and chgGold
         // 50 the change shown for the match. Crowns work alike, with 112 and 12. Nothing is added
         // up on this side.
         EXPECT_EQ(G::gold, 10050);
         EXPECT_EQ(G::trophy, 112);
         EXPECT_EQ(G::bestTrophy, 150);
         EXPECT_EQ(G::changed_Gold, 50);
         EXPECT_EQ(G::changed_Trophy, 12);
         EXPECT_EQ(G::energy, 25);
         EXPECT_TRUE(G::gameResultBtnADOn);
         EXPECT_EQ(G::useBoosterId, "BST_001");
         EXPECT_EQ(G::matchUserResultTrophy, -12);
         EXPECT_EQ(G::matchUserResultGold, 10);
         EXPECT_TRUE(G::matchUserResultUsedBooster);
         EXPECT_EQ(G::boosterDic, (BoosterMap{{"BST_001", 2}}));
         EXPECT_EQ(G::milestoneComIdx, 1);
         EXPECT_EQ(G::milestoneRwdIdx, 0);
         // The 600 seconds left become a deadline counted from the current clock, like the
         // league's end further down.
         EXPECT_EQ(G::freeChargeBooster, F::Now() + 600);
         EXPECT_EQ(G::newMail, 1);
         EXPECT_EQ(G::dailyMissionDatas, (std::vector<P_Mission>{{"M001", 1, 3, 0}}));
         EXPECT_EQ(G::changed_Rank, 3);
         ASSERT_TRUE(G::myData);
         EXPECT_EQ(G::myData->gameCnt, 41);
         EXPECT_EQ(G::myData->userpic, "C002_C1");  // the current picture and country, not the reply's
         EXPECT_EQ(G::myData->country, "JP");
         EXPECT_TRUE(G::feverEffect);  // not read
         // The third day is stored as CAN_REWARD while the reply calls it 2, playing. That change
         // marks this as the first match of today's league.
         EXPECT_TRUE(F::LeagueButton()->firstInTodayLeague);
         // Stored and received states both number seven, so the stored ones are kept: the third
         // stays CAN_REWARD although the reply says playing.
         EXPECT_THAT(*G::todayLeagueRwdFlag, ElementsAre(S::GOT_REWARD, S::CAN_REWARD, S::CAN_REWARD, S::NULL_STATE,
                                                         S::NULL_STATE, S::NULL_STATE, S::NULL_STATE));
         EXPECT_EQ(G::todayLeagueEndTm, F::Now() + 36000);
         ASSERT_TRUE(G::myTodayLeagueData);
         EXPECT_EQ(G::myTodayLeagueData->rank, 8);
         // The 41 in the event is the gameCnt of the reply's myData, so the event has to be built
         // after that data is stored.
         EXPECT_THAT(f.AttributionEvents(), ElementsAre("57_41 play complete"));
         EXPECT_TRUE(F::BadgesRedrawn());
         EXPECT_FALSE(F::ShownRewardPopup());
     },
     [](F&) {
         F::StaleBadges();
         // The picture and country planted here differ from the reply's "ignored" texts, which
         // shows where the values in myData come from.
         GameData::myPhotoURL = "C002_C1";
         GameData::myCountryCode = "JP";
         // The reply says 0 for this member. Planting true is what makes it visible that the end
         // of a match leaves it alone.
         GameData::feverEffect = true;
         GameData::todayLeagueRwdFlag = std::vector<S>{S::GOT_REWARD, S::CAN_REWARD, S::CAN_REWARD, S::NULL_STATE,
                                                       S::NULL_STATE,  S::NULL_STATE, S::NULL_STATE};
     }},
    {"Rankings", "ToS_TOP_RANKING", [](WebServer& w, Calls& c) { w.SendRequestRanking(c.Complete()); },
     R"({"leagueWorldRanker":[{"userId":1,"rank":1},{"userId":2,"rank":2}]})", R"({})", true, kScreenRoutes,
     [](F&, const Calls&) {
         ASSERT_TRUE(GameData::globalRanker);
         // The reply's world list lands in globalRanker, in the order it came.
         EXPECT_THAT(Column(*GameData::globalRanker, &P_PlayerStatsData::userId), ElementsAre(1, 2));
         ASSERT_TRUE(GameData::localRanker);  // absent in the reply: kept
         EXPECT_THAT(Column(*GameData::localRanker, &P_PlayerStatsData::userId), ElementsAre(9));
     },
     [](F&) {
         P_PlayerStatsData kept;
         // User 9 appears nowhere in the reply, so finding it afterwards means the local list was
         // left untouched.
         kept.userId = 9;
         GameData::localRanker = std::vector<P_PlayerStatsData>{kept};
     }},
    {"LegendHistory", "ToS_LEGEND_DATA",
     [](WebServer& w, Calls& c) { w.SendLegendLeagueData(200002, c.Complete(), c.Error()); },
     R"({"LLDatas":[{"season":1,"trophy":2300,"rank":40},{"season":3,"trophy":2900,"rank":7},{"season":2,"trophy":2600,"rank":14}]})",
     R"({"reqUserId":200002})", true, kCallerRoutes,
     [](F&, const Calls&) {
         ASSERT_TRUE(GameData::legendLeagueList);
         // Seasons are sorted with the newest first: 1, 3, 2 becomes 3, 2, 1. The ranks on the
         // next line show that whole rows moved, since 7, 14, 40 belong to those seasons. A reply
         // without the list clears it, as the next row shows, unlike the rankings above.
         EXPECT_THAT(Column(*GameData::legendLeagueList, &P_LegendLeagueData::season), ElementsAre(3, 2, 1));
         EXPECT_THAT(Column(*GameData::legendLeagueList, &P_LegendLeagueData::rank), ElementsAre(7, 14, 40));
     }},
    {"LegendHistoryAbsent", "ToS_LEGEND_DATA",
     [](WebServer& w, Calls& c) { w.SendLegendLeagueData(200002, c.Complete(), c.Error()); }, R"({})", R"({})", true,
     kCallerRoutes, [](F&, const Calls&) { EXPECT_FALSE(GameData::legendLeagueList); },
     [](F&) { GameData::legendLeagueList = std::vector<P_LegendLeagueData>{{1, 2, 3}}; }},
    {"HallOfFameSeason", "ToS_HOF_DATA",
     [](WebServer& w, Calls& c) { w.SendHallOfFameData(3, c.Complete(), c.Error()); },
     R"({"HOFDatas":[{"userId":13,"season":3,"rank":3},{"userId":11,"season":3,"rank":1},{"userId":12,"season":3,"rank":2}]})",
     R"({"seasonNum":3})", true, kCallerRoutes,
     [](F&, const Calls&) {
         ASSERT_TRUE(GameData::hofInfoRankingList);
         // One season is sorted by rank from the first place down: users 13, 11, 12 with ranks 3,
         // 1, 2 come out as 11, 12, 13.
         EXPECT_THAT(Column(*GameData::hofInfoRankingList, &P_HallOfFameData::userId), ElementsAre(11, 12, 13));
     }},
    {"HallOfFamePages", "ToS_HOF_TOP_RANK",
     [](WebServer& w, Calls& c) { w.SendHallOfFameTopRankData(5, c.Complete(), c.Error()); },
     R"({"HOFDatas":[{"season":3,"rank":2},{"season":5,"rank":2},{"season":4,"rank":1},{"season":5,"rank":1},{"season":3,"rank":1}]})",
     R"({"seasonNum":5})", true, kCallerRoutes,
     [](F& f, const Calls&) {
         // One page a season, the highest first, each by rank; appended after the pages already read.
         ASSERT_TRUE(GameData::hofTopRankList);
         const auto& pages = *GameData::hofTopRankList;
         // Five entries of the seasons 3, 5, 4, 5, 3 make three pages, for 5, 4 and 3. With the
         // page of season 9 that was already there the list has four.
         ASSERT_EQ(pages.size(), 4u);
         EXPECT_THAT(Column(pages[0], &P_HallOfFameData::season), ElementsAre(9));
         EXPECT_THAT(Column(pages[1], &P_HallOfFameData::season), ElementsAre(5, 5));
         EXPECT_THAT(Column(pages[1], &P_HallOfFameData::rank), ElementsAre(1, 2));
         EXPECT_THAT(Column(pages[2], &P_HallOfFameData::season), ElementsAre(4));
         EXPECT_THAT(Column(pages[3], &P_HallOfFameData::rank), ElementsAre(1, 2));
         // The next page of the paging scroll goes after them.
         f.peer.SetReply("ToS_HOF_TOP_RANK", "ToC_HOF_TOP_RANK", WebJson::ParseJson(R"({"HOFDatas":[{"season":2,"rank":1}]})"));
         Calls next;
         // This second request is made by the check itself, with its own Calls object, so the
         // row's callbacks are not counted again. The object has to live until the request has
         // completed.
         f.web->SendHallOfFameTopRankData(2, next.Complete(), next.Error());
         ASSERT_TRUE(f.RunUntil([&] { return next.completed > 0; }));
         ASSERT_EQ(GameData::hofTopRankList->size(), 5u);
         EXPECT_THAT(Column(GameData::hofTopRankList->back(), &P_HallOfFameData::season), ElementsAre(2));
     },
     [](F&) {
         P_HallOfFameData earlier;
         earlier.season = 9;
         GameData::hofTopRankList = std::vector<std::vector<P_HallOfFameData>>{{earlier}};
     }},
    {"TodaysLeague", "ToS_TODAYS_LEAGUE_DATA", [](WebServer& w, Calls& c) { w.SendRequestTodayLeague(c.Complete()); },
     R"({"TLDatas":[{"userId":5,"rank":1},{"userId":6,"rank":2}],"myTLData":{"userId":6,"rank":2},
         "todayLeagueEndTm":3600,"todayLeagueTotCount":120,"tlRwdFlag":[0,2]})",
     R"({})", true, kScreenRoutes,
     [](F&, const Calls&) {
         ASSERT_TRUE(GameData::todayLeagueDatas);
         EXPECT_THAT(Column(*GameData::todayLeagueDatas, &P_TodayLeagueData::userId), ElementsAre(5, 6));
         ASSERT_TRUE(GameData::myTodayLeagueData);
         EXPECT_EQ(GameData::myTodayLeagueData->rank, 2);
         EXPECT_EQ(GameData::todayLeagueTotCount, 120);
         // The 3600 seconds in the reply are time left and are stored as a deadline on the same
         // clock as the boosters.
         EXPECT_EQ(GameData::todayLeagueEndTm, F::Now() + 3600);
         // The reply's numbers become states: 0 is CAN_REWARD and 2 is PLAYING_LEAGUE. Two are
         // sent and two are stored; the list is not filled up to a week.
         EXPECT_THAT(*GameData::todayLeagueRwdFlag, ElementsAre(S::CAN_REWARD, S::PLAYING_LEAGUE));
     }},
    {"TodaysLeagueRewardOverItsPopup", "ToS_REWARD_TODAYS_LEAGUE",
     [](WebServer& w, Calls& c) { w.SendRequestTodayLeagueReward(c.Complete()); },
     R"({"addResult":["GOLD:200"],"gold":10200,"tlRwdFlag":[1,1]})", R"({})", true, kScreenRoutes,
     [](F&, const Calls&) {
         EXPECT_EQ(GameData::gold, 10200);
         // Both flags are 1 in the reply, which reads as GOT_REWARD.
         EXPECT_THAT(*GameData::todayLeagueRwdFlag, ElementsAre(S::GOT_REWARD, S::GOT_REWARD));
         EXPECT_THAT(F::ShownRewards(), ElementsAre("x200"));
         EXPECT_TRUE(F::LeaguePopup()->rewards.empty()) << "the open popup is not opened again with them";
     },
     [](F&) { F::LeaguePopup()->Open(); }},
    {"TodaysLeagueReward", "ToS_REWARD_TODAYS_LEAGUE",
     [](WebServer& w, Calls& c) { w.SendRequestTodayLeagueReward(c.Complete()); },
     R"({"addResult":["GOLD:200"],"gold":10200,"tlRwdFlag":[1]})", R"({})", true, kScreenRoutes,
     [](F& f, const Calls&) {
         // The popup opens, and shows the rewards once it is open.
         ASSERT_TRUE(F::LeaguePopup()->IsShown());
         EXPECT_THAT(F::LeaguePopup()->rewards, ElementsAre("GOLD:200"));
         // The rewards follow the opening of the popup, so they take some frames to appear; the
         // wait is limited by the 5 passed at the end.
         EXPECT_TRUE(f.RunUntil([] { return F::ShownRewards() == std::vector<std::string>{"x200"}; }, 5));
     }},
    {"TodaysLeagueRewardWithoutItsPopup", "ToS_REWARD_TODAYS_LEAGUE",
     [](WebServer& w, Calls& c) { w.SendRequestTodayLeagueReward(c.Complete()); },
     R"({"addResult":["GOLD:300"],"gold":10300})", R"({})", true, kScreenRoutes,
     [](F&, const Calls&) { EXPECT_THAT(F::ShownRewards(), ElementsAre("x300")); },
     [](F& f) {  // a scene without the popup
         // With the popup destroyed there is nothing to open, so the rewards have to show
         // directly. The frame that follows lets the destruction take effect before the reply is
         // handled.
         Platform::Destroy(&F::LeaguePopup()->gameObject());
         f.engine.Frame();
     }},
};

// Hands the table to the shared command tests; the tests written out below need more than one
// reply each.
BRINDLE_WEB_COMMAND_TABLE(MatchCommands, kMatchCases)

// The game server's address: host and port split at the last ':', an IPv6 host in brackets; one
// without a usable port is a bad reply that ends in the network dialog, never a link to port 0.
TEST_F(WebCommandFixture, TheGameServerAddressNeedsAHostAndAPort) {
    struct Case {
        const char* address;
        const char* host;  // null: refused
        int port;
    };
    // Splitting at the last colon reads "::1:7003" as host ::1 with port 7003. Ports run from 1 to
    // 65535, so 0 and 70000 are refused, and so is a sign, as in "+7000". Brackets are taken off
    // the host but are accepted around an IPv6 address only: "[game.example]" and "[]" both fail.
    const Case cases[] = {
        {"game.example:7000", "game.example", 7000},
        {"127.0.0.1:65535", "127.0.0.1", 65535},
        {"[2001:db8::1]:7002", "2001:db8::1", 7002},
        {"::1:7003", "::1", 7003},
        {"game.example", nullptr, 0},
        {"game.example:abc", nullptr, 0},
        {"game.example:", nullptr, 0},
        {"game.example:0", nullptr, 0},
        {"game.example:70000", nullptr, 0},
        {"game.example:+7000", nullptr, 0},
        {":7000", nullptr, 0},
        {"[]:7000", nullptr, 0},
        {"[game.example]:7000", nullptr, 0},
        {"", nullptr, 0},
    };
    // One login serves all the addresses, so the loop has to reset whatever a case can leave
    // behind.
    ASSERT_TRUE(Login());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // A refused case ends with a dialog and an error code. Both are cleared first, or the next
        // case would find those of the one before.
        CloseDialog();
        errors.clear();
        // Marker values that no case sends. A refused reply must leave all three as they are, the
        // key too, although the reply's key "k" is usable in itself.
        GameServerRecord::gameSvrAddr = "before";
        GameServerRecord::gameSvrPort = 1;
        GameServerRecord::gameSvrKey = "before";
        peer.SetReply("ToS_FIND_GAME_SERVER", "ToC_FIND_GAME_SERVER",
                      WebJson::Json{{"gameSvrAddr", c.address}, {"gameSvrKey", "k"}});
        int completed = 0;
        web->SendFindGameServer("BST_001", false, [&] { ++completed; });
        // A refused address never reaches the completion, so the wait is for idle requests and not
        // for the callback. One more frame runs before the dialog is read.
        ASSERT_TRUE(RunUntilIdle());
        engine.Frame();
        if (c.host) {
            EXPECT_EQ(completed, 1);
            EXPECT_TRUE(errors.empty());
            EXPECT_EQ(GameServerRecord::gameSvrAddr, c.host);
            EXPECT_EQ(GameServerRecord::gameSvrPort, c.port);
            EXPECT_EQ(GameServerRecord::gameSvrKey, "k");
        } else {
            EXPECT_EQ(completed, 0);
            EXPECT_EQ(Codes(), std::vector<int>{ErrCode::DATA_FORMAT_ERROR});
            EXPECT_EQ(DialogText(), TextDataManager::GetText("TEXT_LOADING_NETWORK_DISCONNECT", false));
            EXPECT_EQ(GameServerRecord::gameSvrAddr, "before");
            EXPECT_EQ(GameServerRecord::gameSvrPort, 1);
            EXPECT_EQ(GameServerRecord::gameSvrKey, "before");
            // The failure also has to leave the screen usable, with the loading state ended and no
            // server error left set.
            EXPECT_FALSE(popups->isLoading);
            EXPECT_FALSE(web->isWebServerError);
        }
    }
}

// Through the loopback game stand-in: the address and key the matchmaking screen opens the link with.
TEST_F(WebCommandFixture, TheGameStandInsAddressAndKeyArriveForTheMatch) {
    Testing::GamePeer game;
    game.Start();
    game.ServeThrough(peer);
    ASSERT_TRUE(Login());
    int completed = 0;
    web->SendFindGameServer("BST_001", false, [&] { ++completed; });
    ASSERT_TRUE(RunUntil([&] { return completed > 0; }));
    EXPECT_EQ(GameServerRecord::gameSvrAddr, game.host());
    EXPECT_EQ(GameServerRecord::gameSvrPort, game.port());
    EXPECT_FALSE(GameServerRecord::gameSvrKey.empty());
    EXPECT_EQ(GameData::gameModeID, "T00");
    game.Stop();
}

// The first match of today's league marks the battle page's button: from the end-of-match states
// against those stored. Only stored states of another length are replaced by the reply.
TEST_F(WebCommandFixture, TheFirstMatchOfTodaysLeagueIsMarked) {
    using States = std::vector<S>;
    // The stored states can be absent, empty or filled, and the reply may lack them too.
    // storedAfter is what must be held after the match, whether or not the button was marked.
    struct Case {
        const char* name;
        std::optional<States> stored;
        const char* reply;  // the tlRwdFlag member, or nothing
        bool marked;
        std::optional<States> storedAfter;
    };
    const States twoOpen{S::CAN_REWARD, S::CAN_REWARD, S::CAN_REWARD};
    const States playing{S::CAN_REWARD, S::CAN_REWARD, S::PLAYING_LEAGUE};
    // With nothing stored, a single 2 in the reply is enough for the mark. With three states
    // stored, [0,0,2] marks only if the third was not playing before. Two stored against three
    // received gives no mark and takes over the reply's states, while an empty or absent list
    // stays as it is.
    const Case cases[] = {
        {"nothing stored, one playing", States{}, R"("tlRwdFlag":[0,2])", true, States{}},
        {"nothing stored at all", std::nullopt, R"("tlRwdFlag":[2])", true, std::nullopt},
        {"nothing stored, none playing", States{}, R"("tlRwdFlag":[0,1])", false, States{}},
        {"nothing stored, no states", States{}, "", false, States{}},
        {"a day turns to playing", twoOpen, R"("tlRwdFlag":[0,0,2])", true, twoOpen},
        {"already playing", playing, R"("tlRwdFlag":[0,0,2])", false, playing},
        {"another length", States{S::CAN_REWARD, S::CAN_REWARD}, R"("tlRwdFlag":[0,0,2])", false, playing},
        {"no states in the reply", twoOpen, "", false, twoOpen},
    };
    ASSERT_TRUE(Login());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set once for both rounds, so the second match runs against whatever the first one left
        // stored.
        GameData::todayLeagueRwdFlag = c.stored;
        // A case gives a bare member, so the braces are added here; an empty text becomes {}, a
        // reply without states.
        peer.SetReply("ToS_END_GAME", "ToC_END_GAME", WebJson::ParseJson("{" + std::string(c.reply) + "}"));
        for (int round = 0; round < 2; ++round) {  // the same reply twice: the mark comes again
            // The mark is taken off before each match. Left on from the first round, it would hide
            // a second match that failed to set it.
            LeagueButton()->firstInTodayLeague = false;
            Calls calls;
            web->SendEndGame("Rival", "C002", false, 0, calls.Complete(), calls.Error());
            ASSERT_TRUE(RunUntil([&] { return calls.completed > 0; }));
            EXPECT_EQ(LeagueButton()->firstInTodayLeague, c.marked);
            // Comparing the optionals tells an absent list from an empty one, so the second case
            // must end with no list at all, not with an empty one.
            EXPECT_EQ(GameData::todayLeagueRwdFlag, c.storedAfter);
        }
    }
}

}  // namespace
}  // namespace Brindle::WebTesting
