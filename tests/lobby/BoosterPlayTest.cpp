// Play in the booster choice against the loopback web stand-in over real HTTP, after a guest login:
// what goes to the server before the match is handed to matchmaking (a booster bought, then the
// missing energy after a confirmation), and what a shortage of gold or a cancel sends (nothing).
#include "app/StartUpFixture.h"

#include <atomic>
#include <map>
#include <optional>

#include "match/GamePlayData.h"
#include "match/UIMatchLoading.h"
#include "lobby/UILobbyDragHandler.h"
#include "net/web/records/EconomyRecords.h"
#include "net/web/records/MatchRecords.h"
#include "ui/UIRewardBooster.h"
#include "ui/UIRewardPopup.h"

namespace Brindle::StartUpTesting {
namespace {

class BoosterPlayTest : public StartUpFixture {
protected:
    void SetUp() override {
        StartUpFixture::SetUp();
        UIBoosterCard::freeClaims.clear();
        StartTitle();
        AcceptTermsAndStart();
        ASSERT_TRUE(RunUntil([] { return ShownPlayButton() && LobbySettled(); })) << "the lobby should take touches";
        // The daily league's reward claimed on entry shows over everything until it closes itself.
        ASSERT_TRUE(RunUntil([] { return RewardShown(); }));
        engine.RunFor(UIRewardPopup::instance->closeTime);
        ASSERT_TRUE(RunUntil([] { return !RewardShown(); }));
        EndTutorial();
        GamePlayData::readyBoosterID.clear();  // no match prepared yet
        GameData::goldPerEnergy = 10;
        GameData::freeChargeBooster = GameData::ToDeadline(3600);  // the free booster still charging
        mark = peer.RequestCount();
    }

    static bool RewardShown() { return UIRewardPopup::instance && UIRewardPopup::instance->gameObject().activeInHierarchy(); }
    // The commands of the shop sent since the lobby settled.
    std::vector<std::string> Purchases() const {
        std::vector<std::string> out;
        for (const auto& r : peer.Requests())
            if (static_cast<std::size_t>(r.index) >= mark && r.cmd.rfind("ToS_PURCHASE", 0) == 0) out.push_back(r.cmd);
        return out;
    }
    template <class R> R Sent(const std::string& cmd) const {
        const auto requests = peer.Requests(cmd);
        EXPECT_FALSE(requests.empty()) << cmd;
        return requests.empty() ? R{} : WebJson::Parse<R>(requests.back().body).value_or(R{});
    }
    // The reply to a booster purchase: the counts the server then holds.
    void BoosterReply(std::map<std::string, int> counts, std::int64_t gold) {
        ToC_PURCHASE_BOOSTER reply;
        reply.boosterList = std::move(counts);
        reply.gold = gold;
        peer.SetReply("ToS_PURCHASE_BOOSTER", reply);
    }
    // Battle page's Play, the booster's card, then Play in the booster choice.
    void ChooseAndPlay(const std::string& boosterId) {
        Tap(ShownPlayButton());
        UIBooster* panel = UIBooster::instance.get();
        ASSERT_TRUE(panel && panel->IsOpen());
        UIBoosterCard* card = nullptr;
        for (const auto& row : panel->uiBoosterContents)
            for (const auto& c : row->uiBossters)
                if (c && c->mData && c->mData->id == boosterId) card = c.get();
        ASSERT_NE(card, nullptr);
        Tap(card->btnBooster.get());
        ASSERT_NE(panel->selectedBoosterData, nullptr);
        Tap(panel->btnPlayGame.get());
    }
    std::size_t mark = 0;
    // The booster of the match the scene started (offline: against the bot at once), if it did.
    static std::optional<std::string> MatchBooster() {
        if (GamePlayData::readyBoosterID.empty()) return std::nullopt;
        return GamePlayData::readyBoosterID;
    }
};

TEST_F(BoosterPlayTest, ABoosterNotOwnedIsBoughtThenTheMissingEnergyThenTheMatchStarts) {
    GameData::boosterDic = std::map<std::string, int>{{"BST_002", 0}};
    GameData::energy = 3;
    BoosterReply({{"BST_002", 1}}, 700);
    ChooseAndPlay("BST_002");
    ASSERT_TRUE(RunUntil([] { return DialogOpen(); })) << "the energy dialog after the purchase";
    EXPECT_EQ(Purchases(), std::vector<std::string>{"ToS_PURCHASE_BOOSTER"});
    const auto bought = Sent<ToS_PURCHASE_BOOSTER>("ToS_PURCHASE_BOOSTER");
    EXPECT_EQ(bought.boosterId, "BST_002");
    EXPECT_EQ(bought.count, 1);
    EXPECT_EQ(bought.purType, 1);
    EXPECT_EQ(GameData::gold, 700);
    EXPECT_EQ(DialogText(), "Buy 2 energy for 20 gold?");
    EXPECT_FALSE(MatchBooster());

    TapDialog(true);
    ASSERT_TRUE(RunUntil([] { return MatchBooster().has_value(); })) << "the match after the energy";
    EXPECT_EQ(*MatchBooster(), "BST_002");
    EXPECT_EQ(Purchases(), (std::vector<std::string>{"ToS_PURCHASE_BOOSTER", "ToS_PURCHASE_ENERGY"}));
    const auto energy = Sent<ToS_PURCHASE_ENERGY>("ToS_PURCHASE_ENERGY");
    EXPECT_EQ(energy.purEnergyType, 3);
    EXPECT_EQ(energy.addEnergy, 2);
    EXPECT_FALSE(InLobby()) << "the match took over";
}

TEST_F(BoosterPlayTest, WithoutEnoughGoldOnlyTheDialogShowsAndItsOkLeadsToTheShop) {
    GameData::boosterDic = std::map<std::string, int>{{"BST_002", 0}};
    GameData::gold = 100;
    ChooseAndPlay("BST_002");
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(DialogText(), "You need more gold. Visit the shop?");
    Wait();
    EXPECT_EQ(Purchases(), std::vector<std::string>{});
    TapDialog(true);
    engine.RunFor(0.4f);
    EXPECT_FALSE(UIBooster::instance->IsOpen());
    EXPECT_TRUE(InLobby());
    EXPECT_EQ(UILobby::instance->uiDrag->nowIndex, 0) << "the shop";
    EXPECT_FALSE(MatchBooster());
}

TEST_F(BoosterPlayTest, CancellingTheEnergyDialogSendsNothingAndLeavesTheChoiceAsItWas) {
    GameData::boosterDic = std::map<std::string, int>{{"BST_002", 1}};
    GameData::energy = 0;
    ChooseAndPlay("BST_002");
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(DialogText(), "Buy 5 energy for 50 gold?");
    TapDialog(false);
    Wait();
    EXPECT_EQ(Purchases(), std::vector<std::string>{});
    EXPECT_FALSE(MatchBooster());
    UIBooster* panel = UIBooster::instance.get();
    EXPECT_TRUE(panel->IsOpen());
    ASSERT_NE(panel->selectedBoosterData, nullptr);
    EXPECT_EQ(panel->selectedBoosterData->id, "BST_002");
}

TEST_F(BoosterPlayTest, APurchaseThatLeavesTheBoosterUnownedIsNotTriedAgain) {
    GameData::boosterDic = std::map<std::string, int>{{"BST_002", 0}};
    BoosterReply({{"BST_002", 0}}, 700);
    ChooseAndPlay("BST_002");
    ASSERT_TRUE(RunUntil([] { return GameData::gold == 700; }));
    Wait();
    EXPECT_EQ(Purchases(), std::vector<std::string>{"ToS_PURCHASE_BOOSTER"});
    EXPECT_FALSE(MatchBooster());
}

TEST_F(BoosterPlayTest, AFreeBoosterWhoseChargeHasEndedIsClaimedOncePerCharge) {
    GameData::boosterDic = std::map<std::string, int>{{"BST_001", 0}};
    GameData::freeChargeBooster = GameData::ToDeadline(0);
    BoosterReply({{"BST_001", 0}}, 1000);  // the server grants nothing: the card would ask again
    Tap(ShownPlayButton());
    ASSERT_TRUE(RunUntil([this] { return !Purchases().empty(); }));
    Wait();
    UIBooster::instance->RefreshAll();
    Wait();
    EXPECT_EQ(Purchases(), std::vector<std::string>{"ToS_PURCHASE_BOOSTER"});
    const auto claim = Sent<ToS_PURCHASE_BOOSTER>("ToS_PURCHASE_BOOSTER");
    EXPECT_EQ(claim.boosterId, "BST_001");
    EXPECT_EQ(claim.purType, 0);

    // A granted one shows its count.
    BoosterReply({{"BST_001", 1}}, 1000);
    GameData::freeChargeBooster = GameData::ToDeadline(-5);  // the next charge's end
    UIBooster::instance->RefreshAll();
    ASSERT_TRUE(RunUntil([] { return GameData::GetBoosterCount("BST_001") == 1; }));
    engine.Frame();
    EXPECT_EQ(Purchases().size(), 2u);
    UIBoosterCard* card = nullptr;
    for (const auto& row : UIBooster::instance->uiBoosterContents)
        for (const auto& c : row->uiBossters)
            if (c && c->mData && c->mData->id == "BST_001") card = c.get();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->objCount->activeSelf());
    EXPECT_EQ(card->txtCount->text, "x1");
}

// A card's pack offer: five of the booster at the configured discount, bought for gold, then the
// reward popup over the redrawn choice.
TEST_F(BoosterPlayTest, ThePackOfferBuysFiveAtTheDiscountAndShowsThemAsAReward) {
    GameData::boosterDic = std::map<std::string, int>{{"BST_002", 1}};
    GameData::boosterDiscountRate = 20;
    BoosterReply({{"BST_002", 6}}, 1000 - 1200);
    GameData::gold = 5000;
    Tap(ShownPlayButton());
    UIBooster* panel = UIBooster::instance.get();
    UIBoosterCard* card = nullptr;
    for (const auto& row : panel->uiBoosterContents)
        for (const auto& c : row->uiBossters)
            if (c && c->mData && c->mData->id == "BST_002") card = c.get();
    ASSERT_NE(card, nullptr);
    Tap(card->btnBooster.get());
    ASSERT_TRUE(Shown(card->btnBuy.get())) << "the back side offers the pack";
    Tap(card->btnBuy.get());
    UIBoosterPack* pack = panel->uiBoosterPack.get();
    ASSERT_TRUE(RunUntil([pack] { return Shown(pack) && !pack->IsRoutineRunning("OpenProcess"); }, 2));
    engine.RunFor(0.5f);
    EXPECT_EQ(pack->txtPrice->text, "1200");
    EXPECT_EQ(pack->txtDiscountRate->text, "20%");
    EXPECT_EQ(pack->txtCount->text, "x5");
    Tap(pack->btnBuy.get());
    ASSERT_TRUE(RunUntil([] { return GameData::GetBoosterCount("BST_002") == 6; }));
    engine.RunFor(0.5f);
    const auto bought = Sent<ToS_PURCHASE_BOOSTER>("ToS_PURCHASE_BOOSTER");
    EXPECT_EQ(bought.boosterId, "BST_002");
    EXPECT_EQ(bought.count, 5);
    EXPECT_EQ(bought.purType, 1);
    EXPECT_FALSE(Shown(pack)) << "closed after the purchase";
    EXPECT_EQ(panel->selectedBoosterData, nullptr) << "the redraw clears the choice";
    EXPECT_TRUE(UIRewardBooster::instance && UIRewardBooster::instance->gameObject().activeInHierarchy());
}

// The client as `--online` runs it: Play hands the booster to matchmaking.
class OnlineBoosterPlayTest : public BoosterPlayTest {
protected:
    void SetUp() override {
        options.online = true;
        BoosterPlayTest::SetUp();
    }
};

// Today's mode: the server names the mode first, then the choice opens limited to its boosters, with
// its notice, and matchmaking searches with the booster under today's rules, which it shows.
TEST_F(OnlineBoosterPlayTest, TodaysModeAsksForTheModeThenOpensTheChoiceLimitedToItsBoosters) {
    ToC_FIND_TODAY_GAME_MODE mode;
    mode.todayGameMode = "GM_006";  // Boom Panda only
    peer.SetReply("ToS_FIND_TODAY_GAME_MODE", mode);
    GameData::boosterDic = std::map<std::string, int>{{"BST_001", 1}, {"BST_002", 1}};
    GameData::gameModeResetTime = GameData::ToDeadline(3600);
    UILobbyBattle* battle = UILobby::instance->uiBattle.get();
    Platform::Button* play = Shown(battle->btnSmallPlayGameMode.get()) ? battle->btnSmallPlayGameMode.get()
                                                                       : battle->btnSmallFeverPlayGameMode.get();
    ASSERT_TRUE(Shown(play)) << "the shipped leagues all have a mode of the day";
    Tap(play);
    ASSERT_TRUE(RunUntil([] { return UIBooster::instance->IsOpen(); }));
    EXPECT_EQ(peer.Requests("ToS_FIND_TODAY_GAME_MODE").size(), 1u);
    EXPECT_TRUE(GameData::todayGameMode);
    EXPECT_EQ(GameData::gameModeID, "GM_006");
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(DialogText(), "Only the booster Boom Panda can be used today.");
    TapDialog(true);
    engine.RunFor(0.5f);  // the dialog's closing
    UIBooster* panel = UIBooster::instance.get();
    UIBoosterCard* allowed = nullptr;
    UIBoosterCard* excluded = nullptr;
    for (const auto& row : panel->uiBoosterContents)
        for (const auto& c : row->uiBossters) {
            if (c && c->mData && c->mData->id == "BST_001") allowed = c.get();
            if (c && c->mData && c->mData->id == "BST_002") excluded = c.get();
        }
    ASSERT_TRUE(allowed && excluded);
    EXPECT_TRUE(excluded->objLock->activeSelf());
    Tap(excluded->btnBooster.get());
    EXPECT_EQ(panel->selectedBoosterData, nullptr);
    Tap(allowed->btnBooster.get());
    ASSERT_NE(panel->selectedBoosterData, nullptr);
    ASSERT_TRUE(Shown(panel->btnPlayGame.get()));
    Tap(panel->btnPlayGame.get());
    UIMatchLoading* search = UIMatchLoading::instance;
    ASSERT_TRUE(search && search->IsOpen()) << GameData::energy << " " << GameData::GetBoosterCount("BST_001");
    EXPECT_EQ(search->selectedBoosterId, "BST_001");
    EXPECT_TRUE(search->isTodayGameMode);
    EXPECT_TRUE(Shown(search->infoPopup.get())) << "today's rules instead of a tip";
}

}  // namespace
}  // namespace Brindle::StartUpTesting
