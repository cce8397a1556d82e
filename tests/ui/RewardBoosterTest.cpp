/*
 * Checks the popup that presents won boosters, either as a show of cards dealt and flipped in turn
 * or as a single character with its name and count. The fixture loads a small booster table, texts
 * and sprites, then keeps one hidden popup that the tests open through OpenShow or Open. Time
 * moves in steps of 10 ms, so the tests can measure when each card turns, when the show ends and
 * when the popup closes by itself. The closed counter records how often the onClose callback ran.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/PlatformBridge.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "support/TestEngine.h"
#include "ui/UIRewardBooster.h"
#include "platform/engine/Link.h"

namespace Brindle {
namespace {

using Platform::GameObject;
using Testing::TestEngine;

// The tier column matters to the tests: BST_003 to BST_005 are grade R, which has a replace count
// in GameData, while BST_012 is SSR and has none. The first row names the columns, so every row
// has to keep their order.
constexpr const char* kBoosterTable = R"({
  "name": ["id", "rating", "default", "price", "tier", "hidden", "cost", "name", "sort", "attr_5", "attr_6"],
  "BST_003": ["BST_003", "TROPHY:100", "N", "GOLD:600", "R", "N", "12", "BOOSTER_NAME_BST_003", "3", "", ""],
  "BST_004": ["BST_004", "TROPHY:200", "N", "GOLD:900", "R", "N", "12", "BOOSTER_NAME_BST_004", "4", "", ""],
  "BST_005": ["BST_005", "TROPHY:300", "N", "GOLD:1200", "R", "N", "14", "BOOSTER_NAME_BST_005", "5", "", ""],
  "BST_012": ["BST_012", "TROPHY:900", "N", "GOLD:5000", "SSR", "N", "20", "BOOSTER_NAME_BST_012", "12", "", ""]
})";

// A short step keeps the timeline measurable; the tolerance of 2.5 frames used below comes to
// 0.025 s.
constexpr float kFrame = 0.01f;

struct BoosterFixture : ::testing::Test {
    TestEngine engine{kFrame};
    UIRewardBooster* popup = nullptr;
    int closed = 0;

    void SetUp() override {
        Platform::Log::SetEcho(false);
        // The texts, the language setting and the GameData counter are reached without an object,
        // so they outlast a single test. They are set afresh here, and the texts and the counter
        // are cleared again in TearDown.
        TextDataManager::ClearAll();
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", 10);
        ASSERT_TRUE(TextDataManager::PatchText(
            R"({"name":["ID","en"],"BOOSTER_NAME_BST_003":["BOOSTER_NAME_BST_003","Puppiker"]})"));
        // PressBack needs this component in the scene to have a receiver.
        engine.CreateObject("BackKey")->AddComponent<Platform::AndroidBackKey>();
        auto* resources = engine.CreateObject("Resources")->AddComponent<ResourceManager>();
        ASSERT_TRUE(resources->LoadBoosterData(kBoosterTable));
        for (const char* id : {"BST_003", "BST_004", "BST_005", "BST_012"})
            Platform::Resources::Get().AddSprite(std::string("UIResources/UIBooster/") + id);
        // The template has to be registered before the Load that builds from it.
        UIRewardBooster::RegisterTemplate();
        popup = engine.Load<UIRewardBooster>(UIRewardBooster::RESOURCE_PATH);
        ASSERT_NE(popup, nullptr);
        // Hidden first, so that each test's opening starts from a closed popup.
        popup->gameObject().SetActive(false);
        popup->SetonClose([this] { ++closed; });
        GameData::bst_replace_count_r = 0;
        engine.Frame();
    }
    void TearDown() override {
        Platform::LinkBase::UnsetAll();
        TextDataManager::ClearAll();
        GameData::bst_replace_count_r = 0;
    }

    // The id serves twice, as the reward type and as the last part of the icon path, so only ids
    // with a sprite added in SetUp give a usable icon.
    static RewardData Booster(const char* id, int amount = 1) {
        return {id, amount, "", Platform::Resources::Get().LoadSprite(std::string("UIResources/UIBooster/") + id)};
    }
    UIRewardBoosterContent* Card(int i) { return popup->uiRewardBoosterContentList[static_cast<std::size_t>(i)].get(); }
    bool Shown(const Platform::Ref<Platform::Button>& b) const { return b->gameObject().activeSelf(); }
    // With an adCount of -1 the replace count of the booster's grade decides on the video offer;
    // zero or more decides it directly. The random flag applies to the next opening, so it has to
    // be set before Open.
    void OpenShow(std::vector<RewardData> rewards, int adCount = -1,
                  UIRewardBooster::REWARD_TYPE type = UIRewardBooster::REWARD_TYPE::NORMAL) {
        popup->NextPopupRandomFlag("MISSION_RANDOM", true);
        popup->Open(type, std::move(rewards), true, adCount, "BOOSTER:R*1");
    }
};

// Each card flips 0.35 s after the one before it, shows its face 0.70 s after its flip and its
// count 0.30 s after that. For the third card this gives 0.25 + 2 * 0.35 = 0.95, then 1.65 and
// 1.95.
TEST_F(BoosterFixture, ShowTimelineDealsFlipsAndCountsEachCardInTurn) {
    OpenShow({Booster("BST_003"), Booster("BST_004"), Booster("BST_005")});
    // The first time each observable became true, in seconds after the opening.
    std::map<std::string, float> first;
    // Keeps the earliest time only; conditions that stay true for many frames do not overwrite it.
    auto note = [&](const std::string& what, bool now, float t) {
        if (now && !first.count(what)) first[what] = t;
    };
    // 260 frames of 0.01 s make 2.6 s, enough to pass the last event at 1.95 s.
    for (int f = 1; f <= 260; ++f) {
        engine.Frame();
        const float t = static_cast<float>(f) * kFrame;
        note("end", !popup->isOpeing, t);
        for (int i = 0; i < 3; ++i) {
            auto* card = Card(i);
            const std::string k = std::to_string(i);
            note("flip" + k, card->animator->IsInState("Open3"), t);
            note("face" + k, card->uiBoosterAni->gameObject().activeSelf(), t);
            note("count" + k, card->textName->gameObject().activeSelf(), t);
            note("moving" + k, card->IsRoutineRunning("MovingProcess"), t);
        }
    }
    struct Event { const char* name; float at; };
    // The show counts as ended at 1.30 s, while the third card is still turning; its face and
    // count follow after that.
    const Event table[] = {
        {"flip0", 0.25f}, {"flip1", 0.60f}, {"flip2", 0.95f},
        {"moving0", 0.25f}, {"moving2", 0.95f},
        {"face0", 0.95f}, {"face1", 1.30f}, {"face2", 1.65f},
        {"count0", 1.25f}, {"count1", 1.60f}, {"count2", 1.95f},
        {"end", 1.30f},
    };
    for (const Event& e : table) {
        // This has to stop the test on a missing event, because the lookup on the next line would
        // insert a time of 0 for it.
        ASSERT_TRUE(first.count(e.name)) << e.name;
        EXPECT_NEAR(first[e.name], e.at, 2.5f * kFrame) << e.name;
    }
    const float xs[] = {-195, 0, 195};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(Card(i)->transform().localPosition().x, xs[i]);
        EXPECT_TRUE(Card(i)->uieffectOpen->IsPlaying());
        EXPECT_FALSE(Card(i)->imgQuestion->gameObject().activeSelf());
        EXPECT_EQ(Card(i)->uiBoosterAni->animation, "idle");
    }
    EXPECT_EQ(Card(1)->uiBoosterAni->boosterId, "BST_004");
    EXPECT_EQ(popup->openAniType, "Open3");
}

TEST_F(BoosterFixture, DealtCardSlidesFromTheMiddleToItsPlaceOnAnEaseIn) {
    OpenShow({Booster("BST_003"), Booster("BST_004")});
    // This stops 0.02 s after the first card begins to move, so it must still be near the middle,
    // above -30 on its way to -100.
    engine.RunFor(0.25f + 0.02f + 0.25f);  // trigger, then MovingProcess's own wait
    const float early = Card(0)->transform().localPosition().x;
    engine.RunFor(0.125f);
    const float mid = Card(0)->transform().localPosition().x;
    engine.RunFor(0.2f);
    EXPECT_GT(early, -30.0f);
    EXPECT_LT(mid, early);
    EXPECT_GT(mid, -100.0f * 0.5f);  // an ease-in is behind the linear half-way point
    EXPECT_FLOAT_EQ(Card(0)->transform().localPosition().x, -100);
    EXPECT_FLOAT_EQ(Card(1)->transform().localPosition().x, 100);
    EXPECT_FALSE(Card(2)->gameObject().activeSelf());  // two rewards: the third slot stays hidden
}

// The show of three ends at about 1.30 s and a popup without an offer closes 4 s later, at about
// 5.30 s. The waits add up to 1.0, 1.35, 5.25 and 5.65 s, which puts a check on either side of
// both moments.
TEST_F(BoosterFixture, ReplaceOfferDependsOnTheGradeCount) {
    struct Case { int replaceCount; bool offered; };
    // The case with the offer has to come last, since the code after the loop goes on with the
    // popup it leaves open.
    for (Case c : {Case{0, false}, Case{2, true}}) {
        GameData::bst_replace_count_r = c.replaceCount;
        closed = 0;
        OpenShow({Booster("BST_003"), Booster("BST_004"), Booster("BST_005")});
        engine.RunFor(1.0f);
        popup->OnClickOK();  // ignored during the show
        engine.PressBack();
        EXPECT_TRUE(popup->gameObject().activeSelf());
        engine.RunFor(0.35f);
        EXPECT_FALSE(popup->isOpeing);
        EXPECT_EQ(Shown(popup->btnAD), c.offered);
        EXPECT_EQ(Shown(popup->btnOK), c.offered);
        EXPECT_EQ(popup->textADCount->text, std::to_string(c.replaceCount));
        engine.RunFor(3.9f);
        EXPECT_TRUE(popup->gameObject().activeSelf());
        engine.RunFor(0.4f);
        EXPECT_EQ(popup->gameObject().activeSelf(), c.offered) << c.replaceCount;
        EXPECT_EQ(closed, c.offered ? 0 : 1);
    }
    // Still open with the offer: OK closes, flags reset, onClose once.
    popup->btnOK->Press();
    // The second press falls into the close already under way and must not run onClose again.
    popup->btnOK->Press();
    engine.RunFor(0.3f);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popup->IsRandomFlag());
    EXPECT_EQ(popup->protocolName, "");
}

TEST_F(BoosterFixture, OtherGradesAndCountsDecideWhetherTheVideoIsOffered) {
    struct Case { const char* id; UIRewardBooster::REWARD_TYPE type; int adCount; bool offered; };
    using RT = UIRewardBooster::REWARD_TYPE;
    // The grade R replace count is 0 here, set in SetUp, so the offers in the second and third
    // rows come from adCount alone.
    const Case cases[] = {
        {"BST_012", RT::NORMAL, -1, false},  // SSR has no replace count
        {"BST_003", RT::NORMAL, 3, true},
        {"BST_003", RT::BONUS, 1, true},
        {"BST_003", RT::BONUS, 0, false},
    };
    for (const Case& c : cases) {
        OpenShow({Booster(c.id)}, c.adCount, c.type);
        EXPECT_FALSE(popup->isOpeing);  // one card: flipped at once
        EXPECT_EQ(Shown(popup->btnAD), c.offered) << c.id << " " << c.adCount;
        // Half a second is too short for the popup to close by itself, so the next case reopens it
        // while it is still up and the offer has to be worked out anew: shown for a count of 1,
        // then hidden for 0.
        engine.RunFor(0.5f);
    }
    // What the video asks of the web server: RewardPopupsInLobbyTest.
}

TEST_F(BoosterFixture, WithoutTheShowTheCharacterWithNameAndCountClosesAfterFourSeconds) {
    // The third argument turns the show off, so the four seconds run from the opening itself:
    // still up at 3.9 s, gone by 4.3 s.
    popup->Open(UIRewardBooster::REWARD_TYPE::NORMAL, {Booster("BST_003", 3)}, false, -1, "");
    EXPECT_TRUE(popup->uiBooster->gameObject().activeSelf());
    EXPECT_EQ(popup->uiBooster->boosterId, "BST_003");
    EXPECT_TRUE(popup->uiBooster->loop);
    EXPECT_EQ(popup->textName->text, "<font-weight=300>Puppiker x3</font-weight>");
    EXPECT_FALSE(Shown(popup->btnAD));
    engine.RunFor(3.9f);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    engine.RunFor(0.4f);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_EQ(closed, 1);
}

TEST_F(BoosterFixture, RewardsNamingNoBoosterAreSkipped) {
    RewardData gold{"GOLD", 5, "", nullptr};
    RewardData unknown{"BST_099", 1, "", Platform::Resources::Get().LoadSprite("UIResources/UIBooster/BST_003")};
    // The icon is swapped for a sprite carrying the unknown id too, so that neither the type nor
    // the icon points to a booster in the table.
    unknown.icon = std::make_shared<Platform::Sprite>(Platform::Sprite{"BST_099", "x", ""});
    popup->Open(UIRewardBooster::REWARD_TYPE::NORMAL, {gold, unknown}, true, -1, "");
    EXPECT_FALSE(popup->gameObject().activeSelf());
    // A mixed list keeps its usable part: the gold is dropped and the show runs with BST_004
    // alone.
    OpenShow({gold, Booster("BST_004")});
    EXPECT_TRUE(popup->gameObject().activeSelf());
    ASSERT_EQ(popup->rewardDataList.size(), 1u);
    EXPECT_EQ(popup->boosterAssetData->id, "BST_004");
}

}  // namespace
}  // namespace Brindle
