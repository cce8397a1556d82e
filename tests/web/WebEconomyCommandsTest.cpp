/*
 * Checks how replies to purchase, ticket, advert and booster commands change the shared GameData,
 * and whether they turn the roulette or bring up the booster popup. Each table row sends one
 * command through WebServer, gives it a canned reply and inspects the state left behind. The
 * separate tests log in first and cover what a single exchange cannot show: overlapping sends,
 * null callbacks and failure notices. The state is static or held by singletons, so a row that
 * expects a value to stay untouched sets that value beforehand. Replies are handled as frames run,
 * so the separate tests wait for the queue to empty before their last checks.
 */
#include "WebCommandFixture.h"

namespace Brindle::WebTesting {
namespace {

using RT = UIRewardBooster::REWARD_TYPE;

// A row reads: name, command, send, reply text, expected request body, two settings for the run,
// checks, and an optional preparation. The preparation comes last in the row but supplies the
// starting values that the checks compare against. The expected body may name only some of the
// fields: LastReroll sends a protocol name as well, yet lists just the boosterId.
const std::vector<CommandCase> kEconomyCases = {
    {"UnlockCharacter", "ToS_UNLOCK_OBJECT", [](WebServer& w, Calls& c) { w.SendUnlockObject("C002", c.Complete()); },
     R"({"characterList":["C001","C002"],"useGold":3000,"gold":7000})", R"({"characterId":"C002"})", true,
     kScreenRoutes,
     [](F&, const Calls&) {
         // The reply's gold is the balance after the purchase, so it is stored as it stands;
         // useGold 3000 is not taken off it again.
         EXPECT_EQ(GameData::gold, 7000);
         EXPECT_EQ(GameData::openCharacterList, (std::vector<std::string>{"C001", "C002"}));
         // The reply lists characters only. A costume entry is expected for each of them, named by
         // adding _C1, so C001 gives C001_C1.
         EXPECT_EQ(GameData::openCostumeList, (std::vector<std::string>{"C001_C1", "C002_C1"}));
     }},
    {"BuyBoosters", "ToS_PURCHASE_BOOSTER",
     [](WebServer& w, Calls& c) { w.SendPurchaseBooster("BST_002", 3, 1, c.Complete()); },
     R"({"boosterList":{"BST_002":5},"useGold":900,"gold":9100})", R"({"purType":1,"boosterId":"BST_002","count":3})",
     true, kScreenRoutes,
     [](F&, const Calls&) {
         EXPECT_EQ(GameData::gold, 9100);
         // The reply carries the total now owned, not the amount bought: 3 were ordered and 5 are
         // held afterwards.
         EXPECT_EQ(GameData::boosterDic, (BoosterMap{{"BST_002", 5}}));
     }},
    {"StorePurchase", "ToS_PAYMENT",
     [](WebServer& w, Calls& c) { w.SendPayment({{"receipt", "r-1"}, {"productId", "gold_1"}}, c.Complete(), c.Error()); },
     R"({"datas":{"RESULT":"PAID"},"gold":12000,"superBonusTicket":3,"todayPurSuperBonusTicket":2})",
     R"({"datas":{"receipt":"r-1","productId":"gold_1"}})", true, kSelfHandled,
     [](F&, const Calls&) {
         EXPECT_EQ(GameData::gold, 12000);
         // Of the two ticket counts in the reply only today's purchases are taken over, as 2. The
         // other count starts at 1 and must still be 1, although the reply says 3.
         EXPECT_EQ(GameData::todayPurSuperBonusTicket, 2);
         EXPECT_EQ(GameData::superBonusTicket, 1);  // this reply's count is not applied
         EXPECT_EQ(OrvaneManagerPayment::instance->gameServerResult, "PAID");  // for the purchase layer
     },
     [](F&) { GameData::superBonusTicket = 1; }},
    {"StorePurchaseWithoutResult", "ToS_PAYMENT",
     [](WebServer& w, Calls& c) { w.SendPayment({}, c.Complete(), c.Error()); }, R"({"datas":{"OTHER":"x"},"gold":5})",
     R"({"datas":{}})", true, kSelfHandled,
     [](F&, const Calls&) {
         // Without a RESULT key in datas the rest of the reply still applies, so gold becomes 5
         // while the result set beforehand survives.
         EXPECT_EQ(GameData::gold, 5);
         EXPECT_EQ(OrvaneManagerPayment::instance->gameServerResult, "EARLIER");  // the purchase layer's stays
     },
     [](F&) { OrvaneManagerPayment::instance->gameServerResult = "EARLIER"; }},
    {"TodaysBooster", "ToS_PURCHASE_TODAYBOOSTER",
     [](WebServer& w, Calls& c) { w.SendPurchaseTodayBooster("TB001", 10, 270, c.Complete()); },
     R"({"boosterList":{"BST_003":2},"addResult":["BOOSTER:BST_003*1","GOLD:5"],"useGold":300,"gold":900,
         "tbDatas":[{"TBId":"TB001","discountRate":10,"price":300,"buyCount":1}]})",
     R"({"purTBId":"TB001","discountRate":10,"price":270})", true, kScreenRoutes,
     [](F&, const Calls&) {
         // The server's answer, not the client's own sums: gold 900 although 1000 - 270 is 730.
         EXPECT_EQ(GameData::gold, 900);
         // The list is optional and is read in the next check, so a missing one has to end the
         // checks here.
         ASSERT_TRUE(GameData::todayBossterDatas);
         // The stored price is the 300 from the reply's tbDatas, not the 270 that the request
         // offered.
         EXPECT_EQ(GameData::todayBossterDatas->at(0), (P_TodayBoosterData{"TB001", 10, 300, 1}));
         EXPECT_EQ(GameData::boosterDic, (BoosterMap{{"BST_003", 2}}));
         // Just one entry of addResult is kept as the purchase result; the GOLD:5 that follows it
         // is not joined on.
         EXPECT_EQ(GameData::todayBossterPurchaseResult, "BOOSTER:BST_003*1");
     },
     [](F&) { GameData::gold = 1000; }},
    {"Energy", "ToS_PURCHASE_ENERGY", [](WebServer& w, Calls& c) { w.SendPurchaseEnergy(3, 7, c.Complete()); },
     R"({"boosterList":{"BST_009":9},"addResult":["ENERGY:7"],"gold":9800,"energy":37,"freeEnergyCnt":1,
         "freeEnergyCntResetTm":1800})",
     R"({"purEnergyType":3,"addEnergy":7})", true, kScreenRoutes,
     [](F&, const Calls&) {
         EXPECT_EQ(GameData::gold, 9800);
         EXPECT_EQ(GameData::energy, 37);
         EXPECT_EQ(GameData::freeEnergyCnt, 1);
         // The reply gives the time left, 1800, while the stored value is a moment in time, so the
         // current time is added before comparing.
         EXPECT_EQ(GameData::freeEnergyCntResetTm, F::Now() + 1800);
         EXPECT_EQ(GameData::boosterDic, (BoosterMap{{"BST_001", 1}}));  // not from this reply
     },
     [](F&) { GameData::boosterDic = BoosterMap{{"BST_001", 1}}; }},
    {"ChargeDailyTicket", "ToS_CHARGE_DAILYBONUS_TICKET",
     [](WebServer& w, Calls& c) { w.SendChargeDailyBonusTicket(c.Complete()); }, R"({"dailyBonusTicket":5,"resetTm":9})",
     R"({})", true, kScreenRoutes,
     [](F&, const Calls&) {
         // The reply offers 5 tickets but the count stays at the 0 set beforehand: nothing is
         // copied from this reply. The roulette page is open, so the next check proves that it was
         // left still.
         EXPECT_EQ(GameData::dailyBonusTicket, 0);
         EXPECT_FALSE(F::Spun());
     },
     [](F&) {
         GameData::dailyBonusTicket = 0;
         F::Bonus();
     }},
    {"DailySpin", "ToS_USE_DAILYBONUS_TICKET",
     [](WebServer& w, Calls& c) { w.SendUseDailyBonusTicket(0, c.Complete()); },
     R"({"boosterList":{"BST_001":4},"dailyBonusTicket":0,"addResult":["GOLD:100"],"gold":10100,"energy":31,
         "dailyBonusLeftChargeTm":7200,"rewradSpin":"GOLD:100"})",
     R"({"useType":0})", true, kScreenRoutes,
     [](F&, const Calls&) {
         EXPECT_EQ(GameData::gold, 10100);
         EXPECT_EQ(GameData::energy, 31);
         EXPECT_EQ(GameData::dailyBonusTicket, 0);
         // Like the free energy reset, the 7200 left is stored as the moment at which it runs out.
         EXPECT_EQ(GameData::dailyBonusLeftChargeTm, F::Now() + 7200);
         EXPECT_EQ(GameData::boosterDic, (BoosterMap{{"BST_001", 4}}));
         ASSERT_TRUE(F::Spun());  // the roulette turns to the landing, and keeps the rewards for after
         EXPECT_THAT(F::Bonus()->flow.addResult, ElementsAre("GOLD:100"));
         // Use type 0 must not show the reward yet: a popup here would give the result away while
         // the roulette is still turning.
         EXPECT_FALSE(F::ShownBoosterPopup());
     },
     [](F&) { F::Bonus(); }},
    {"DailyVideoReroll", "ToS_USE_DAILYBONUS_TICKET",
     [](WebServer& w, Calls& c) { w.SendUseDailyBonusTicket(1, c.Complete()); },
     R"({"dailyBonusTicket":0,"addResult":["BOOSTER:BST_003*1","BOOSTER:BST_004*2"],"gold":1,"energy":2,
         "rewradSpin":"BOOSTER:R*1"})",
     R"({"useType":1})", true, kScreenRoutes,
     [](F&, const Calls&) {
         // Use type 1 goes out under the same command as the spin, and its reply also carries
         // rewradSpin, yet the open roulette must not turn; the rewards go straight to the popup.
         EXPECT_FALSE(F::Spun());
         UIRewardBooster* popup = F::ShownBoosterPopup();
         ASSERT_TRUE(popup);
         EXPECT_EQ(popup->rewardType, RT::BONUS);
         // Each addResult entry is split into an id and a count: BOOSTER:BST_004*2 becomes BST_004
         // with 2. Order is kept.
         EXPECT_THAT(F::ShownBoosters(), ElementsAre(Pair("BST_003", 1), Pair("BST_004", 2)));
         EXPECT_EQ(popup->adCount, 2);  // the roulette's advert count
         // No random result is set for a roulette reward, unlike RandomBoosterReroll below, where
         // the popup keeps the reward text.
         EXPECT_EQ(popup->ramdomResult(), "");
     },
     [](F&) { F::Bonus()->flow.dailyBonusADCount = 2; }},  // the page's videos watched today
    {"SuperSpin", "ToS_USE_SUPERBONUS_TICKET", [](WebServer& w, Calls& c) { w.SendUseSuperBonusTicket(c.Complete()); },
     R"({"boosterList":{"BST_006":1},"rewardGrade":[2],"superBonusTicket":0,"addResult":["BOOSTER:BST_006*1"],
         "gold":10000,"energy":30,"rewradSpin":"BOOSTER:SR*1"})",
     R"({})", true, kScreenRoutes,
     [](F&, const Calls&) {
         // The count is set to 1 beforehand, so the 0 shows that using the ticket really changed
         // it.
         EXPECT_EQ(GameData::superBonusTicket, 0);
         EXPECT_EQ(GameData::gold, 10000);
         EXPECT_EQ(GameData::energy, 30);
         EXPECT_EQ(GameData::boosterDic, (BoosterMap{{"BST_006", 1}}));
         // A super ticket has no use type and takes the spin path: the page turns and holds the
         // rewards, as with use type 0.
         ASSERT_TRUE(F::Spun());
         EXPECT_THAT(F::Bonus()->flow.addResult, ElementsAre("BOOSTER:BST_006*1"));
     },
     [](F&) {
         GameData::superBonusTicket = 1;
         F::Bonus();
     }},
    {"AdvertCount", "ToS_ADVERTISEMENT_COUNT", [](WebServer& w, Calls& c) { w.SendAdvertisementCount(c.Complete()); },
     R"({"adViewCount":3})", R"({})", true, kScreenRoutes,
     [](F&, const Calls&) { EXPECT_EQ(GameData::dailyAdViewCount, 3); }},
    {"AdvertReward", "ToS_VIEW_ADVERTISEMENT", [](WebServer& w, Calls& c) { w.SendAd(3, c.Complete()); },
     R"({"boosterList":{"BST_002":1},"addResult":["GOLD:100","GOLD:1"],"gold":10100,"adViewCountMsn":true,
         "dailyBonusTicket":4,"todayFreeDailyBonusTicketAd":1})",
     R"({"adType":3})", true, kScreenRoutes,
     [](F&, const Calls&) {
         EXPECT_EQ(GameData::gold, 10100);
         EXPECT_EQ(GameData::boosterDic, (BoosterMap{{"BST_002", 1}}));
         EXPECT_TRUE(GameData::isDailyAdReward);
         EXPECT_EQ(GameData::todayFreeDailyBonusTicketAd, 1);
         // With two gold entries in addResult the first one is kept, so GOLD:1 must not replace or
         // extend it. AdvertWithoutReward covers the empty list, which leaves the earlier text
         // alone.
         EXPECT_EQ(GameData::adGameResuntAddGold, "GOLD:100");
         EXPECT_EQ(GameData::dailyBonusTicket, 0);  // not read
     },
     [](F&) { GameData::dailyBonusTicket = 0; }},
    {"AdvertWithoutReward", "ToS_VIEW_ADVERTISEMENT", [](WebServer& w, Calls& c) { w.SendAd(5, c.Complete()); },
     R"({"addResult":[],"gold":5})", R"({"adType":5})", true, kScreenRoutes,
     [](F&, const Calls&) { EXPECT_EQ(GameData::adGameResuntAddGold, "GOLD:7"); },
     [](F&) { GameData::adGameResuntAddGold = "GOLD:7"; }},
    {"RandomBoosterReroll", "ToS_RESET_RANDOM_BOOSTER",
     [](WebServer& w, Calls& c) { w.SendRresetRandomBooster("DAILY_MISSION", "BST_003", c.Complete()); },
     R"({"boosterList":{"BST_004":1},"addResult":["BOOSTER:BST_004*1"],"resetCnt":2,"randomBoosterResetTm":0})",
     R"({"protocolName":"DAILY_MISSION","boosterId":"BST_003"})", true, kScreenRoutes,
     [](F&, const Calls&) {
         EXPECT_EQ(GameData::boosterDic, (BoosterMap{{"BST_004", 1}}));
         UIRewardBooster* popup = F::ShownBoosterPopup();
         ASSERT_TRUE(popup);
         EXPECT_EQ(popup->rewardType, RT::NORMAL);
         EXPECT_THAT(F::ShownBoosters(), ElementsAre(Pair("BST_004", 1)));
         // Here the advert count comes from the reply's resetCnt, 2, whereas the daily video
         // re-roll takes it from the roulette page.
         EXPECT_EQ(popup->adCount, 2);
         EXPECT_EQ(popup->ramdomResult(), "BOOSTER:BST_004*1");
         // The flag follows the re-rolls left: resetCnt 2 keeps it on, and resetCnt 0 in
         // LastReroll turns it off.
         EXPECT_TRUE(popup->IsRandomFlag());
         EXPECT_EQ(popup->protocolName, "DAILY_MISSION");
     },
     [](F& f) { f.ArmBoosterPopup("DAILY_MISSION"); }},
    {"LastReroll", "ToS_RESET_RANDOM_BOOSTER",
     [](WebServer& w, Calls& c) { w.SendRresetRandomBooster("DAILY_MISSION", "BST_004", c.Complete()); },
     R"({"addResult":["BOOSTER:BST_005*1"],"resetCnt":0})", R"({"boosterId":"BST_004"})", true, kScreenRoutes,
     [](F& f, const Calls&) {
         UIRewardBooster* popup = F::ShownBoosterPopup();
         ASSERT_TRUE(popup);
         EXPECT_THAT(F::ShownBoosters(), ElementsAre(Pair("BST_005", 1)));
         EXPECT_FALSE(popup->IsRandomFlag());  // no further re-roll
         EXPECT_EQ(popup->adCount, 0);
         // The advert button is judged only once the popup has finished opening, since its state
         // before then need not be the final one.
         ASSERT_TRUE(f.RunUntil([&] { return !popup->isOpeing; }));
         EXPECT_FALSE(popup->btnAD->gameObject().activeSelf());
     },
     [](F& f) { f.ArmBoosterPopup("DAILY_MISSION"); }},
    {"RerollWithoutReward", "ToS_RESET_RANDOM_BOOSTER",
     [](WebServer& w, Calls& c) { w.SendRresetRandomBooster("DAILY_MISSION", "BST_004", c.Complete()); },
     R"({"boosterList":{"BST_001":9},"addResult":[],"resetCnt":1})", R"({})", true, kScreenRoutes,
     [](F&, const Calls&) {
         // An empty addResult does not stop the stock from being updated to 9; it only means that
         // no popup appears, even with resetCnt 1.
         EXPECT_EQ(GameData::boosterDic, (BoosterMap{{"BST_001", 9}}));
         EXPECT_FALSE(F::ShownBoosterPopup());
     },
     [](F& f) { f.ArmBoosterPopup("DAILY_MISSION"); }},
};

BRINDLE_WEB_COMMAND_TABLE(EconomyCommands, kEconomyCases)

// The use type of the last send decides how each reply shows: a spin sent before a video re-roll
// has its reply shown as the re-roll's booster popup too.
TEST_F(WebCommandFixture, TheDailyTicketsReplyShowsAsTheLastSentUseTypeSays) {
    ASSERT_TRUE(Login());
    Bonus();  // the roulette page open, which neither reply turns
    int answered = 0;
    // The first request is answered with BST_003 and later ones with BST_004, so the booster on
    // screen tells which reply is being shown.
    peer.SetHandler("ToS_USE_DAILYBONUS_TICKET", [&](const Testing::WebPeerRequest&, Testing::WebPeerAccount&) {
        const char* reward = answered++ == 0 ? "BOOSTER:BST_003*1" : "BOOSTER:BST_004*1";
        return Testing::WebPeer::ReplyText("ToC_USE_DAILYBONUS_TICKET",
                                           WebJson::Json{{"addResult", {reward}}, {"rewradSpin", reward}});
    });
    // One operation sent twice: the second completion replaced the first, as for any command.
    Calls spin, reroll;
    // Both sends happen before another frame is run, so use type 1 is already in place when the
    // reply to the spin is handled.
    web->SendUseDailyBonusTicket(0, spin.Complete());
    web->SendUseDailyBonusTicket(1, reroll.Complete());
    // The first reply already runs the re-roll's completion, because that one replaced the spin's.
    // Waiting for it therefore stops at BST_003, before the second reply brings BST_004.
    ASSERT_TRUE(RunUntil([&] { return reroll.completed > 0; }));
    EXPECT_THAT(ShownBoosters(), ElementsAre(Pair("BST_003", 1)));
    EXPECT_EQ(ShownBoosterPopup()->rewardType, RT::BONUS);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_THAT(ShownBoosters(), ElementsAre(Pair("BST_004", 1)));
    EXPECT_EQ(ShownBoosterPopup()->rewardType, RT::BONUS);
    EXPECT_FALSE(Spun());
    // The replaced completion is dropped for good: it runs for neither reply.
    EXPECT_EQ(spin.completed, 0);
}

// The booster reward popup's video re-rolls, as the shared widgets send them: without callbacks.
TEST_F(WebCommandFixture, ThePopupsVideoRerollsAreSentWithoutCallbacks) {
    ASSERT_TRUE(Login());
    web->SendRresetRandomBooster("MISSION_RANDOM", "BST_003", nullptr);
    web->SendUseDailyBonusTicket(1, nullptr);
    ASSERT_TRUE(RunUntilIdle());
    // The bodies are read back from what the peer received, so this checks what was really sent
    // and not just the call's arguments.
    const auto reroll = WebJson::Parse<ToS_RESET_RANDOM_BOOSTER>(peer.Requests("ToS_RESET_RANDOM_BOOSTER").at(0).body);
    ASSERT_TRUE(reroll);
    EXPECT_EQ(reroll->protocolName, "MISSION_RANDOM");
    EXPECT_EQ(reroll->boosterId, "BST_003");
    EXPECT_EQ(WebJson::Parse<ToS_USE_DAILYBONUS_TICKET>(peer.Requests("ToS_USE_DAILYBONUS_TICKET").at(0).body)->useType, 1);
    EXPECT_TRUE(errors.empty());
    // Once answered, the command must not stay marked as awaiting completion, even though it was
    // sent with a null callback.
    EXPECT_FALSE(web->CheckDuplicate_CompleteRequestDic("ToS_RESET_RANDOM_BOOSTER"));
}

// A use's failure notice runs once after any failure, after the web client has shown it (the
// client's popup or the server's), and a success drops it.
TEST_F(WebCommandFixture, AUsesFailureNoticeRunsAfterEachFailureShownAndNeverAfterASuccess) {
    ASSERT_TRUE(Login());
    P_Popup busy;
    busy.text = "busy";
    busy.button = "OK,";
    // An empty fault means a normal answer. The super flag picks the command, and notices is how
    // often the notice should have run.
    struct Case {
        const char* name;
        std::optional<Testing::WebFault> fault;
        bool super;
        int notices;
    };
    for (const Case& c : {Case{"client error", Testing::WebFault::Status500, false, 1},
                          Case{"server popup", Testing::WebFault::ServerErrorPopup, true, 1},
                          Case{"success", std::nullopt, false, 0}}) {
        SCOPED_TRACE(c.name);
        // The command name and the send below hang on the same flag; if they differed, the fault
        // would wait on a command that is never sent.
        const char* cmd = c.super ? "ToS_USE_SUPERBONUS_TICKET" : "ToS_USE_DAILYBONUS_TICKET";
        if (c.fault) peer.ScheduleFault(*c.fault, cmd, 1, busy);
        Calls calls;
        int notices = 0;
        // Sampled inside the notice, because after the run an open dialog would no longer tell
        // which of the two came first.
        bool dialogShownFirst = false;
        auto notice = [&] {
            ++notices;
            dialogShownFirst = UISystemPopup::instance && UISystemPopup::instance->gameObject().activeSelf();
        };
        if (c.super) web->SendUseSuperBonusTicket(calls.Complete(), notice);
        else web->SendUseDailyBonusTicket(0, calls.Complete(), notice);
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ(notices, c.notices);
        // Completion and notice exclude each other: a failure gives 0 completions and 1 notice, a
        // success 1 and 0.
        EXPECT_EQ(calls.completed, c.fault ? 0 : 1);
        if (c.fault) {
            EXPECT_TRUE(dialogShownFirst) << "the failure is reported before the notice";
        }
        // Closed before going on, so that a dialog left over from this failure cannot pass for the
        // next one's.
        CloseDialog();
        // The next failure of the command, sent without a notice, runs none.
        peer.ScheduleFault(Testing::WebFault::Status500, cmd);
        if (c.super) web->SendUseSuperBonusTicket(nullptr);
        else web->SendUseDailyBonusTicket(0, nullptr);
        ASSERT_TRUE(RunUntilIdle());
        // The count runs on across both sends. A notice kept after its first run would make it 2
        // in the failure cases, and one kept after the success would make it 1 instead of 0.
        EXPECT_EQ(notices, c.notices);
        CloseDialog();
    }
}

}  // namespace
}  // namespace Brindle::WebTesting
