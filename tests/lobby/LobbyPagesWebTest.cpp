// The camp's unlock, the shop's purchases and the missions' claims against the loopback web stand-in
// over real HTTP, after a guest login, through taps: what goes to the server, what its reply shows,
// and what a failed request leaves (everything as it was).
#include "lobby/LobbyWebFixture.h"
#include "tutorial/UILobbyTutorial.h"

#include <optional>
#include <string>
#include <vector>

#include "data/UtilReward.h"
#include "lobby/UICampDragHandler.h"
#include "lobby/UILobbyCamp.h"
#include "lobby/UILobbyDragHandler.h"
#include "lobby/UILobbyMenuButton.h"
#include "lobby/UILobbyMission.h"
#include "lobby/UILobbyShop.h"
#include "lobby/UIRewardCharacter.h"
#include "net/web/records/EconomyRecords.h"
#include "net/web/records/MailRecords.h"
#include "platform/services/Device.h"
#include "ui/UIRewardBooster.h"
#include "ui/UIRewardPopup.h"

namespace Brindle::StartUpTesting {
namespace {

class LobbyPagesWebTest : public StartUpFixture {
protected:
    void SetUp() override {
        // The fake store and advert services have to be in place before the title starts, since
        // the start-up is what begins to use them.
        services.Install();
        StartUpFixture::SetUp();
        StartTitle();
        AcceptTermsAndStart();
        ASSERT_TRUE(RunUntil([] { return ShownPlayButton() && LobbySettled(); })) << "the lobby should take touches";
        // The rewards of the lobby's entry close by themselves.
        ASSERT_TRUE(RunUntil([this] {
            // The lobby is run half a second at a time inside the condition, because one reward
            // may follow another and both popups have to be gone together.
            engine.RunFor(0.5f);
            return !Shown(UIRewardPopup::instance) && !Shown(UIRewardBooster::instance) && LobbySettled();
        }));
        mark = peer.RequestCount();
    }
    void TearDown() override {
        Platform::DeviceInfo::Get().SetReachability(Platform::Reachability::ReachableViaLocalAreaNetwork);
        StartUpFixture::TearDown();
    }

    static UILobby* Root() { return UILobby::instance.get(); }
    // A tap on a bottom-menu button, and the slide played out.
    void GoTo(int page) {
        Tap(Root()->MenuButton(page)->button.get());
        // Longer than the slide of the pages, so the current page is final when it is checked.
        engine.RunFor(0.4f);
        ASSERT_EQ(Root()->CurrentPage(), page);
    }
    // The commands sent since the lobby settled.
    std::vector<std::string> Sent() const {
        // Requests are numbered from 0 and the mark is their count, so with a mark of 12 the first
        // new request is number 12 and is kept.
        std::vector<std::string> out;
        for (const auto& r : peer.Requests())
            if (static_cast<std::size_t>(r.index) >= mark) out.push_back(r.cmd);
        return out;
    }
    // The newest request of that command, read back as its record. A missing request fails the
    // test and gives an empty record, so the caller's checks fail too instead of crashing; a body
    // that does not parse also gives an empty record.
    template <class R> R Last(const std::string& cmd) const {
        const auto requests = peer.Requests(cmd);
        EXPECT_FALSE(requests.empty()) << cmd;
        return requests.empty() ? R{} : WebJson::Parse<R>(requests.back().body).value_or(R{});
    }
    bool Idle() { return !Blocked(); }

    // The request count at the end of the set-up; a test may move it forward to look at a single
    // step.
    std::size_t mark = 0;
    LobbyServices services;  // the store and the advert service
    // Both are references into services, so a test steers the very objects the lobby was given.
    ReadyAds& ads = services.ads;
    Testing::FakePurchaseStore& store = services.store;
};

// ---- camp ----

TEST_F(LobbyPagesWebTest, AGoldUnlockOpensTheCharacterAndTheRewardPopupWhoseCloseStartsTheTutorialsStep8) {
    // The tutorial director's step 8 as it starts its lesson.
    const auto step8 = [] { return Platform::Log::Count("Start CoTutorialUpdateStep8"); };
    // Cleared so that the step's line is counted from zero, without anything the entry to the
    // lobby logged.
    Platform::Log::Clear();
    std::vector<std::string> open{"C001"};
    GameData::ParseCharacterData(&open);
    // Both above what C002 asks, 300 trophies and 3,000 gold, so its gold button shows and the
    // purchase is not stopped on the device.
    GameData::trophy = 500;
    GameData::gold = 5000;
    GoTo(1);
    UILobbyCamp* camp = Root()->uiCamp.get();
    // A short drag to the left brings the next character to the front.
    Platform::Canvas* canvas = camp->gameObject().GetComponentInParent<Platform::Canvas>();
    // The drag works in screen pixels, so the carousel's place is converted through the root
    // canvas first.
    const auto middle = canvas->rootCanvas()->WorldToScreen(camp->uiDragHandler->transform().position());
    engine.Drag(middle, {middle.x - 30, middle.y}, 4);
    // Time for the carousel to come to rest on the next character.
    engine.RunFrames(40);
    ASSERT_EQ(camp->nowCharacterData->id, "C002");
    ASSERT_TRUE(Shown(camp->btnPurchaseGold.get()));
    Tap(camp->btnPurchaseGold.get());
    UIRewardCharacter* popup = UIRewardCharacter::Get();
    // The 7000 comes from the reply. Taking the price off on the device would leave 2000, so this
    // tells the two apart.
    ASSERT_TRUE(RunUntil([popup] { return Shown(popup) && GameData::gold == 7000; }));
    EXPECT_EQ(Last<ToS_UNLOCK_OBJECT>("ToS_UNLOCK_OBJECT").characterId, "C002");
    EXPECT_EQ(peer.Requests("ToS_UNLOCK_OBJECT").back().body.find("price"), std::string::npos) << "the price is not sent";
    EXPECT_EQ(Root()->txtGold->text, "7,000");
    EXPECT_EQ(popup->textName->PlainText(), TextDataManager::GetText("TEXT_CHARACTER_NAME_C002", false));
    EXPECT_TRUE(Shown(camp->btnSelect.get())) << "the page shows the character open";
    // The popup still shows, and the step may only start once it has closed.
    EXPECT_EQ(step8(), 0u);
    engine.RunFor(4.5f);
    EXPECT_FALSE(Shown(popup)) << "it closes by itself after 4 s";
    EXPECT_EQ(step8(), 1u) << "two characters open: the tutorial's step 8";
    TutorialManager* director = TutorialManager::instance;
    ASSERT_NE(director, nullptr);
    ASSERT_NE(director->uILobbyTutorial.get(), nullptr);
    EXPECT_TRUE(director->uILobbyTutorial->gameObject().activeInHierarchy()) << "its guide shows";
    // The lesson put away, as the tutorial's end does.
    director->SaveTutorialStep(TUTORIAL_STEP::END);
    // The lesson's guide must be gone before the next tap, or it would stand over the page.
    director->StartLobbyTutorial();

    // A third character opened: no tutorial step.
    GameData::trophy = 900;
    ToC_UNLOCK_OBJECT third;
    third.characterList = std::vector<std::string>{"C001", "C002", "C003"};
    third.gold = 1000;
    peer.SetReply("ToS_UNLOCK_OBJECT", third);
    camp->uiDragHandler->WarpCharacter("C003");
    Tap(camp->btnPurchaseGold.get());
    ASSERT_TRUE(RunUntil([popup] { return Shown(popup) && GameData::gold == 1000; }));
    engine.RunFor(4.5f);
    EXPECT_FALSE(Shown(popup));
    // Still the one start from the second character.
    EXPECT_EQ(step8(), 1u);
}

TEST_F(LobbyPagesWebTest, AFailedUnlockLeavesGoldOwnershipAndThePageAsTheyWere) {
    std::vector<std::string> open{"C001"};
    GameData::ParseCharacterData(&open);
    GameData::trophy = 900;
    GameData::gold = 7000;
    GoTo(1);
    UILobbyCamp* camp = Root()->uiCamp.get();
    camp->uiDragHandler->WarpCharacter("C003");
    // Set before the tap and only for this command, so that just the unlock fails and nothing else
    // the lobby sends.
    peer.ScheduleFault(Testing::WebFault::Status500, "ToS_UNLOCK_OBJECT");
    Tap(camp->btnPurchaseGold.get());
    // Waits until the request has arrived, then Wait lets the failed answer be handled. Checked
    // earlier, the values would be unchanged simply because no answer had come.
    ASSERT_TRUE(RunUntil([this] { return !peer.Requests("ToS_UNLOCK_OBJECT").empty(); }));
    Wait();
    // No gold is taken in advance: the price would have left 7000 lower while the request was
    // under way.
    EXPECT_EQ(GameData::gold, 7000);
    EXPECT_FALSE(GameData::IsOpenCharacter("C003"));
    EXPECT_FALSE(Shown(UIRewardCharacter::Get()));
    EXPECT_TRUE(Shown(camp->btnPurchaseGold.get()));
}

// ---- shop ----

class ShopWebTest : public LobbyPagesWebTest {
protected:
    // The shop is page 0. The cells are reached through the page pointer, so it is set once the
    // page is open.
    void SetUp() override {
        LobbyPagesWebTest::SetUp();
        GoTo(0);
        shop = Root()->uiShop.get();
    }
    UILobbyShopTodayBoosterProduct* Offer(int i) { return shop->uiProductTodayBooster[static_cast<std::size_t>(i)].get(); }
    UILobbyShopProduct* Energy(int i) { return shop->uiProductEnergys[static_cast<std::size_t>(i)].get(); }
    UILobbyShopProduct* Gold(int i) { return shop->uiProductGolds[static_cast<std::size_t>(i)].get(); }
    // Scrolls the shop's column so that the widget stands in the middle of the page, then taps it.
    void TapInShop(Platform::Component* widget) {
        // The offset of the widget from the column's own origin. A widget 400 units below it gives
        // y = -400, and the column is scrolled by 400 to bring it to the middle.
        const float y = widget->transform().position().y - shop->content->transform().position().y;
        shop->SetScrollPosY(-y);
        // The tap goes to the widget's place on the screen, so the column has to be drawn at its
        // new position first.
        engine.Frame();
        Tap(widget);
    }
    UILobbyShop* shop = nullptr;
};

TEST_F(ShopWebTest, ATodaysBoosterPurchaseSendsTheRowsFiguresShowsTheBoosterAndRedrawsTheSlot) {
    GameData::gold = 10000;
    // Purchases left out of the day's limit.
    ASSERT_EQ(Offer(0)->txtBuycount->text, "3/3");
    ToC_PURCHASE_TODAYBOOSTER reply;
    reply.addResult = {"BOOSTER:BST_003*1"};
    reply.gold = 9730;
    reply.boosterList = std::map<std::string, int>{{"BST_003", 2}};
    // The last figure of each row is the number already bought: 1 for TB001 turns 3/3 into 2/3,
    // and 1 for TB004 uses up its only one.
    reply.tbDatas = std::vector<P_TodayBoosterData>{{"TB001", 10, 270, 1}, {"TB002", 20, 480, 0}, {"TB003", 30, 700, 0},
                                                    {"TB004", 40, 1200, 1}};
    peer.SetReply("ToS_PURCHASE_TODAYBOOSTER", reply);
    // The booster's icon, which the reward popup finds the booster by (the package has no booster art).
    Platform::Resources::Get().AddSprite("UIResources/UIBooster/BST_003");
    TapInShop(Offer(0)->btnPurchase.get());
    UIRewardBooster* popup = UIRewardBooster::instance;
    ASSERT_TRUE(RunUntil([] { return GameData::gold == 9730 && UIRewardBooster::instance && Shown(UIRewardBooster::instance); }));
    // Read again after the wait, as the popup may only have come into being with the reply.
    popup = UIRewardBooster::instance;
    const auto sent = Last<ToS_PURCHASE_TODAYBOOSTER>("ToS_PURCHASE_TODAYBOOSTER");
    // The request repeats what the row showed: 10 percent off and a price of 270, which takes
    // 10000 to the 9730 in the reply.
    EXPECT_EQ(sent.purTBId, "TB001");
    EXPECT_EQ(sent.discountRate, 10);
    EXPECT_EQ(sent.price, 270);
    EXPECT_TRUE(popup->IsRandomFlag());
    EXPECT_EQ(Offer(0)->txtBuycount->text, "2/3");
    // This slot was not the one bought. It changes because the reply's list redraws all the
    // offers, not just the tapped one.
    EXPECT_EQ(Offer(3)->txtBuycount->text, "0/1");
    EXPECT_TRUE(Shown(Offer(3)->btnPurchaseDis.get())) << "sold out";
    EXPECT_FALSE(Shown(Offer(3)->btnPurchase.get()));
    EXPECT_EQ(Root()->txtGold->text, "9,730");
}

TEST_F(ShopWebTest, WithoutEnoughGoldOrWhenTheRequestFailsTheShopSendsOrChangesNothing) {
    // Below the offer's price of 270, so the shop answers with a dialog by itself.
    GameData::gold = 100;
    TapInShop(Offer(0)->btnPurchase.get());
    ASSERT_TRUE(RunUntil([] { return DialogOpen(); }));
    EXPECT_EQ(DialogText(), TextDataManager::GetSystemText("TEXT_NOT_ENOUGH_GOLD", false));
    Wait();
    EXPECT_TRUE(peer.Requests("ToS_PURCHASE_TODAYBOOSTER").empty());
    // The dialog has to be closed before the next tap can reach the shop.
    TapDialog(false);

    GameData::gold = 10000;
    peer.ScheduleFault(Testing::WebFault::Status500, "ToS_PURCHASE_TODAYBOOSTER");
    TapInShop(Offer(0)->btnPurchase.get());
    // Waits for the request and for the overlay to go, so the shop is back in the player's hands
    // before its state is compared.
    ASSERT_TRUE(RunUntil([this] { return !peer.Requests("ToS_PURCHASE_TODAYBOOSTER").empty() && Idle(); }));
    Wait();
    EXPECT_EQ(GameData::gold, 10000);
    EXPECT_EQ(Offer(0)->txtBuycount->text, "3/3");
}

TEST_F(ShopWebTest, AGoldEnergyPackSendsItsTypeAndShowsWhatWasBought) {
    GameData::gold = 10000;
    // Guards against a changed table: the figures below belong to this pack.
    const PriceData* pack = Energy(1)->priceData.get();
    ASSERT_TRUE(pack && pack->id() == "SHOP_ENERGY2");
    TapInShop(Energy(1)->btnPurchase.get());
    // The pack costs 200, so 10000 becomes 9800 once the reply is in.
    ASSERT_TRUE(RunUntil([] { return GameData::gold == 9800 && UIRewardPopup::instance && Shown(UIRewardPopup::instance); }));
    const auto sent = Last<ToS_PURCHASE_ENERGY>("ToS_PURCHASE_ENERGY");
    EXPECT_EQ(sent.purEnergyType, 1);
    // The request names the pack by its type alone and leaves the amount at 0.
    EXPECT_EQ(sent.addEnergy, 0);
    EXPECT_EQ(UIRewardPopup::instance->textTitle->PlainText(), TextDataManager::GetText("UI_SHOP_PURCHASED", false));
}

TEST_F(ShopWebTest, TheFreePackAsksForItsEnergyOnlyAfterAWatchedVideo) {
    // The fake counts all videos since it was made, so the ones before this test are subtracted.
    const int shown = ads.Shows();
    const auto videos = [&] { return ads.Shows() - shown; };
    GameData::freeEnergyCnt = 0;
    // The count was written straight into the player state, so the page has to be redrawn to
    // follow it.
    shop->RefreshData();
    TapInShop(Energy(0)->btnPurchase.get());
    EXPECT_EQ(videos(), 0) << "no free pack left";
    GameData::freeEnergyCnt = 2;
    shop->RefreshData();
    TapInShop(Energy(0)->btnPurchase.get());
    ASSERT_EQ(videos(), 1);
    // Time for a request sent too early to arrive before the list is checked.
    Wait();
    EXPECT_TRUE(peer.Requests("ToS_PURCHASE_ENERGY").empty()) << "nothing before the video's reward";
    ads.Watch();
    ASSERT_TRUE(RunUntil([] { return UIRewardPopup::instance && Shown(UIRewardPopup::instance); }));
    EXPECT_EQ(Last<ToS_PURCHASE_ENERGY>("ToS_PURCHASE_ENERGY").purEnergyType, 0);
    // A free pack is announced as a reward and not as a purchase, so the title differs from that
    // of a pack paid with gold.
    EXPECT_EQ(UIRewardPopup::instance->textTitle->PlainText(), TextDataManager::GetText("UI_POPUP_TITLE_GET_REWARDS", false));
    // Two packs before, one taken.
    EXPECT_EQ(Energy(0)->txtFreeEnergyADCount->text, "1") << "the reply's count, redrawn";
}

// The shop while the platform store has not finished starting: prices and purchases wait for it.
class WaitingStoreShopWebTest : public ShopWebTest {
protected:
    void SetUp() override {
        // Has to be set before the base set-up, which runs the start-up that asks the store to
        // begin.
        store.answerInit = false;
        ShopWebTest::SetUp();
    }
};

TEST_F(WaitingStoreShopWebTest, AStorePriceSplitsIntoItsSignAndAmountOnceTheStoreIsReady) {
    UILobbyShopProduct& cell = *Gold(0);
    struct Case {
        const char* text;
        const char* symbol;
        const char* amount;
    };
    const PriceData pack("vx.gold.pack01", "GOLD:500", "CASH", 0);
    // A mark that no price can produce: while it stands, the cell has not been written.
    cell.txtCurrencySymbol->text = cell.txtPrice->text = "?";
    cell.RefreshData(pack);
    engine.RunFrames(3);
    EXPECT_EQ(cell.txtPrice->text, "?") << "the store is not ready yet";
    store.FinishInit();
    // The leading sign goes to one label and the rest to the other, with the thousands comma kept:
    // "$4.99" becomes "$" and "4.99". An empty price empties both labels and does not leave the
    // old text.
    for (const Case& c : {Case{"$4.99", "$", "4.99"}, Case{"\u20a91,200", "\u20a9", "1,200"}, Case{"", "", ""}}) {
        store.SetPrice(pack.id(), c.text);
        // The mark is put back for each case, so that a text left from the case before cannot
        // pass.
        cell.txtCurrencySymbol->text = cell.txtPrice->text = "?";
        cell.RefreshData(pack);
        engine.Frame();
        EXPECT_EQ(cell.txtCurrencySymbol->text, c.symbol) << c.text;
        EXPECT_EQ(cell.txtPrice->text, c.amount) << c.text;
    }
}

TEST_F(WaitingStoreShopWebTest, AStoreProductNeedsTheNetworkAndAReadyStoreAndReportsThePaidGold) {
    UILobbyShopProduct* product = Gold(0);
    ASSERT_NE(product->priceData, nullptr);
    struct Case {
        bool reachable, ready;
        const char* dialog;  // system text id
    };
    // The case without a ready store has to come first, because the second one finishes the
    // store's start and the test does not take that back. Each case lacks exactly one condition
    // and has its own message.
    for (const Case& c : {Case{true, false, "SYSTEM_PAYMENT_FAILED"}, Case{false, true, "SYSTEM_NETWORK_DISCONNECTED"}}) {
        Platform::DeviceInfo::Get().SetReachability(c.reachable ? Platform::Reachability::ReachableViaLocalAreaNetwork
                                                                : Platform::Reachability::NotReachable);
        if (c.ready) store.FinishInit();
        TapInShop(product->btnPurchase.get());
        ASSERT_TRUE(RunUntil([] { return DialogOpen(); })) << c.dialog;
        EXPECT_EQ(DialogText(), TextDataManager::GetSystemText(c.dialog, false));
        TapDialog();
    }
    // Both refusals happened before the store was asked, so no purchase is left open there.
    EXPECT_TRUE(store.bought.empty());
    Platform::DeviceInfo::Get().SetReachability(Platform::Reachability::ReachableViaLocalAreaNetwork);
    // The store keeps the purchase open until CompletePurchase, which gives the test a moment in
    // which the overlay can be seen.
    store.holdPurchases = true;
    // Moved forward so that Sent lists only what this purchase causes.
    mark = peer.RequestCount();
    TapInShop(product->btnPurchase.get());
    ASSERT_EQ(store.bought, std::vector<std::string>{product->priceData->id()});
    EXPECT_TRUE(Blocked()) << "the overlay stays while the store and the server work";
    store.CompletePurchase();
    ASSERT_TRUE(RunUntil([] { return DialogOpen(); })) << "the server's credit reported";
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(Sent(), std::vector<std::string>{"ToS_PAYMENT"});
    // The purchase is confirmed to the store only after the server's credit; this count shows it
    // happened once.
    EXPECT_EQ(store.confirmed.size(), 1u) << "the credited purchase is closed at the store";
    // The amount is filled into the success text, so the dialog must name the product's own value.
    const std::string amount[] = {std::to_string(product->productValue)};
    EXPECT_EQ(DialogText(), TextDataManager::GetText("UI_SHOP_GOLD_PURCHASE_SUCCESS", false, amount));
}

TEST_F(ShopWebTest, TheRenewalDeadlinePassingWhileTheShopShowsAsksForARefreshAndRedraws) {
    GameData::todayBossterResetTm = GameData::ToDeadline(2);
    // The countdown is started from the deadline when the page is redrawn, so a new deadline needs
    // this call.
    shop->RefreshData();
    const std::size_t before = peer.Requests("ToS_REFRESH").size();
    // Time runs in small steps inside the condition, so the test goes on soon after the deadline
    // and not at a fixed moment.
    ASSERT_TRUE(RunUntil([&] {
        engine.RunFor(0.1f);
        return peer.Requests("ToS_REFRESH").size() > before && Idle();
    }));
    EXPECT_GT(GameData::todayBossterResetTm - GameData::WholeSecondsSinceStartup(), 2) << "the reply's next deadline";
    GoTo(2);
    const std::size_t after = peer.Requests("ToS_REFRESH").size();
    // The deadline passes well within the three seconds that run next, so a countdown still alive
    // behind the page would send a request.
    GameData::todayBossterResetTm = GameData::ToDeadline(1);
    engine.RunFor(3);
    Wait();
    EXPECT_EQ(peer.Requests("ToS_REFRESH").size(), after) << "a hidden shop's countdown is cleared";
}

// ---- missions ----

class MissionWebTest : public LobbyPagesWebTest {
protected:
    UILobbyMission* Missions() { return Root()->uiMission.get(); }
    UILobbyMissionItem* Item(int i) { return Missions()->lstItem[static_cast<std::size_t>(i)].get(); }
};

TEST_F(MissionWebTest, AClaimAsksForEveryStepReachedAndNothingOnceAllAreClaimed) {
    struct Case {
        std::int64_t prog, goal;
        std::optional<int> rewardCount;
    };
    // M001's goals are 1, 3 and 5.
    for (const Case& c : {Case{3, 0, 2}, Case{3, 1, 2}, Case{3, 2, std::nullopt}, Case{0, 0, std::nullopt}}) {
        GameData::dailyMissionDatas = {P_Mission{"M001", c.prog, c.goal, 0}};
        Root()->RefreshData(false);
        // The page stays open from one case to the next, so only the first case has to go there.
        if (Root()->CurrentPage() != 3) GoTo(3);
        engine.RunFor(3);  // the gauges' run
        ASSERT_FALSE(Item(0)->isAniming);
        const std::size_t before = peer.Requests("ToS_REWARD_MISSION").size();
        Tap(Item(0)->arrReward[0]->button.get());
        Wait();
        const auto requests = peer.Requests("ToS_REWARD_MISSION");
        SCOPED_TRACE("prog " + std::to_string(c.prog) + " goal " + std::to_string(c.goal));
        if (!c.rewardCount) {
            // The tap went through, but the number of requests must stand still.
            EXPECT_EQ(requests.size(), before);
            continue;
        }
        // Exactly one request, even where a single claim covers two steps.
        ASSERT_EQ(requests.size(), before + 1);
        const auto sent = WebJson::Parse<ToS_REWARD_MISSION>(requests.back().body).value_or(ToS_REWARD_MISSION{});
        EXPECT_EQ(sent.missionType, 0);
        EXPECT_EQ(sent.missionId, "M001");
        EXPECT_EQ(sent.rewardCount, *c.rewardCount);
        ASSERT_TRUE(RunUntil([this] { return Idle(); }));
        // The next case taps the same place, so the popup must not stand over it.
        engine.RunFor(5);  // the reward popup closes by itself
    }
}

TEST_F(MissionWebTest, TheResetCountdownsEndAsksForARefreshThatRedrawsTheWholeLobby) {
    GoTo(3);
    GameData::dailyMissionResetTm = GameData::ToDeadline(1);
    // Restarts the countdown from the new deadline, one second away.
    Missions()->RefreshData();
    const std::size_t before = peer.Requests("ToS_REFRESH").size();
    // The lobby's own count of redraws. It has to rise besides the request being sent, which shows
    // that the reply was used for the whole lobby.
    const int refreshes = Root()->refreshCount;
    ASSERT_TRUE(RunUntil([&] {
        engine.RunFor(0.1f);
        return peer.Requests("ToS_REFRESH").size() > before && Root()->refreshCount > refreshes;
    }));
    EXPECT_EQ(Root()->CurrentPage(), 3) << "a refresh that is not the first keeps the page";
}

TEST_F(MissionWebTest, ATapDuringTheGaugesRunClaimsNothing) {
    // Progress 5 reaches all three goals, so the third reward could be claimed but for the gauges
    // still running.
    GameData::dailyMissionDatas = {P_Mission{"M001", 5, 0, 0}};
    Root()->RefreshData(false);
    GoTo(3);
    // Only the slide has been played out since the page opened. Were the gauges already still, the
    // tap below would test nothing.
    ASSERT_TRUE(Item(0)->isAniming);
    Tap(Item(0)->arrReward[2]->button.get());
    Wait();
    EXPECT_TRUE(peer.Requests("ToS_REWARD_MISSION").empty());
}

}  // namespace
}  // namespace Brindle::StartUpTesting
