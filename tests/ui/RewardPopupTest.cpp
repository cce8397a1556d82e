/*
 * Checks the popup that lays out a list of rewards as cards, and the single card that draws one
 * reward. The fixture loads the texts, sprites and booster row the cards need and keeps one hidden
 * popup, which the tests open with a reward string, a list of strings or one of the developer
 * openings. Layout tests read back the positions of the visible cards and the height of the panel.
 * The others run time to see when the popup closes and count how often the follow-up handed to
 * Open is run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/PlatformBridge.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "support/TestEngine.h"
#include "ui/UIRewardPopup.h"
#include "platform/engine/Link.h"

namespace Brindle {
namespace {

using Platform::GameObject;
using Platform::Vector2;
using Testing::TestEngine;

// One grade R booster is enough here: it is the reward whose card gets a frame.
constexpr const char* kBoosterTable = R"({
  "name": ["id", "rating", "default", "price", "tier", "hidden", "cost", "name", "sort", "attr_5", "attr_6"],
  "BST_003": ["BST_003", "TROPHY:100", "N", "GOLD:600", "R", "N", "12", "BOOSTER_NAME_BST_003", "3", "", ""]
})";

struct RewardPopupFixture : ::testing::Test {
    TestEngine engine;
    UIRewardPopup* popup = nullptr;

    void SetUp() override {
        Platform::Log::SetEcho(false);
        TextDataManager::ClearAll();
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", 10);
        // The patch is a single JSON object split over several literals, so the commas at their
        // ends belong to the data. CHAR_C002 is looked up as a character's name, the other keys as
        // titles and descriptions.
        ASSERT_TRUE(TextDataManager::PatchText(R"({"name":["ID","en"],)"
            R"("UI_POPUP_TITLE_GET_REWARDS":["UI_POPUP_TITLE_GET_REWARDS","Rewards"],)"
            R"("UI_SHOP_PURCHASED":["UI_SHOP_PURCHASED","Purchased"],)"
            R"("UI_LOBBY_CAMP_SKILL":["UI_LOBBY_CAMP_SKILL","Skill"],)"
            R"("UI_CHARACTER":["UI_CHARACTER","Character"],)"
            R"("CHAR_C002":["CHAR_C002","Bruno"]})"));
        auto* resources = engine.CreateObject("Resources")->AddComponent<ResourceManager>();
        ASSERT_TRUE(resources->LoadBoosterData(kBoosterTable));
        Platform::Resources::Get().AddSprite("UIResources/UIBooster/BST_003");
        Platform::Resources::Get().AddSprite("UIResources/UICard/Card_03");
        Platform::Resources::Get().AddSprite("UIResources/UIIcon/Icon_Gold");
        // Registered before the Load below, which builds the popup from this template.
        UIRewardPopup::RegisterTemplate();
        popup = engine.Load<UIRewardPopup>(UIRewardPopup::RESOURCE_PATH);
        ASSERT_NE(popup, nullptr);
        popup->gameObject().SetActive(false);
    }
    void TearDown() override {
        Platform::LinkBase::UnsetAll();
        TextDataManager::ClearAll();
    }

    // The popup keeps its cards between openings, so after a smaller list some are left over and
    // inactive; those are skipped. The positions come in list order, which the expected tables
    // rely on.
    std::vector<Vector2> ShownCards() const {
        std::vector<Vector2> out;
        for (auto* card : popup->lstRewardItem)
            if (card->gameObject().activeSelf()) out.push_back(card->transform().localPosition().xy());
        return out;
    }
    // Writes a reward string with n entries and no trailing comma, so Golds(3) gives
    // GOLD:1,GOLD:1,GOLD:1.
    static std::string Golds(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += (i ? "," : "") + std::string("GOLD:1");
        return s;
    }
};

TEST_F(RewardPopupFixture, CardsStandOnOneCentredLineUpToFourThenInRowsOfThree) {
    struct Case { int n; std::vector<Vector2> cards; float extraHeight; };
    // Cards stand 120 apart in a row and rows 155 apart. With five cards there are two rows: the
    // panel grows by 155 and the rows sit at 77.5 and -77.5, the second holding two cards at -60
    // and 60.
    const Case cases[] = {
        {1, {{0, 0}}, 0},
        {2, {{-60, 0}, {60, 0}}, 0},
        {4, {{-180, 0}, {-60, 0}, {60, 0}, {180, 0}}, 0},
        {5, {{-120, 77.5f}, {0, 77.5f}, {120, 77.5f}, {-60, -77.5f}, {60, -77.5f}}, 155},
        {7, {{-120, 155}, {0, 155}, {120, 155}, {-120, 0}, {0, 0}, {120, 0}, {0, -155}}, 310},
    };
    for (const Case& c : cases) {
        popup->Open(Golds(c.n), nullptr);
        EXPECT_EQ(ShownCards(), c.cards) << c.n;
        EXPECT_FLOAT_EQ(popup->panel->size().y, 327 + c.extraHeight) << c.n;
    }
    // Every count from 1 to 12: rows of at most three, each centred, from the top down.
    for (int n = 1; n <= 12; ++n) {
        popup->OpenRewardTest(n);
        const auto cards = ShownCards();
        ASSERT_EQ(cards.size(), static_cast<std::size_t>(n));
        const int perRow = n < 5 ? n : 3;
        // The integer division counts the rows beyond the first. For 7 cards (7 - 1) / 3 = 2 gives
        // 310; for 12 cards 11 / 3 = 3 gives 465, with the top row at 232.5 and the bottom one at
        // -232.5.
        const float a = n < 5 ? 0 : static_cast<float>((n - 1) / 3) * 155;
        for (int i = 0; i < n; i += perRow) {
            float sum = 0;
            // The last row may be short: with 7 cards the row starting at index 6 holds one.
            const int inRow = std::min(perRow, n - i);
            for (int j = i; j < i + inRow; ++j) {
                sum += cards[static_cast<std::size_t>(j)].x;
                EXPECT_FLOAT_EQ(cards[static_cast<std::size_t>(j)].y, a / 2 - 155 * static_cast<float>(i / perRow));
                if (j > i) { EXPECT_FLOAT_EQ(cards[static_cast<std::size_t>(j)].x - cards[static_cast<std::size_t>(j - 1)].x, 120); }
            }
            // A centred row has x positions that cancel out, so their sum is zero; the tolerance
            // takes up float rounding.
            EXPECT_NEAR(sum, 0, 1e-3f) << n;
        }
        EXPECT_FLOAT_EQ(popup->panel->size().y, 327 + a) << n;
    }
    EXPECT_EQ(popup->lstRewardItem.size(), 12u);  // the pool grew on demand and is reused
}

TEST_F(RewardPopupFixture, TheDeveloperOpeningsShowTheirCountOfGold) {
    // Pairs each developer opening with its card count through a member function pointer, so one
    // loop can call them all on the same popup.
    struct Entry { std::size_t count; void (UIRewardPopup::*open)(); };
    const Entry entries[] = {
        {1, &UIRewardPopup::OpenRewardTest1}, {2, &UIRewardPopup::OpenRewardTest2}, {3, &UIRewardPopup::OpenRewardTest3},
        {4, &UIRewardPopup::OpenRewardTest4}, {5, &UIRewardPopup::OpenRewardTest5}, {6, &UIRewardPopup::OpenRewardTest6},
        {7, &UIRewardPopup::OpenRewardTest7}, {12, &UIRewardPopup::OpenRewardTest12}};
    UIRewardPopup& shown = *popup;
    for (const Entry& e : entries) {
        (shown.*e.open)();
        EXPECT_EQ(ShownCards().size(), e.count);
    }
}

TEST_F(RewardPopupFixture, ClosesByItselfUnlessItOffersTheRetry) {
    int follow = 0;
    popup->Open(std::vector<std::string>{"GOLD:10"}, nullptr, 0);
    // The first opening would close by itself after 4 s, which is 3 s into the second one. The 6 s
    // run below would therefore reveal a timer that outlived the reopening.
    engine.RunFor(1);
    popup->Open(std::vector<std::string>{"GOLD:10"}, [&] { ++follow; }, 2);  // reopened with the retry
    EXPECT_TRUE(popup->btnAD->gameObject().activeSelf());
    EXPECT_TRUE(popup->btnOK->gameObject().activeSelf());
    EXPECT_EQ(popup->texADCount->text, "2");
    EXPECT_EQ(popup->textTitle->text, "<font-weight=300>Rewards</font-weight>");
    engine.RunFor(6);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_EQ(follow, 0);

    // Replaces the opening with the retry, whose follow-up never runs. The total of 1 further down
    // comes from this opening alone, which is still up at 3.9 s and closed by 4.4 s.
    popup->Open(std::vector<std::string>{"GOLD:10"}, [&] { ++follow; }, 0);
    EXPECT_FALSE(popup->btnAD->gameObject().activeSelf());
    engine.RunFor(3.9f);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    engine.RunFor(0.5f);
    EXPECT_EQ(follow, 1);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    // The lobby under it: RewardPopupsInLobbyTest.
    EXPECT_EQ(engine.audioLog().Played("Out_reward"), 0);  // no sound manager in this scene: silent
}

TEST_F(RewardPopupFixture, FollowUpRunsOncePerOpeningHoweverManyCloseRequests) {
    int follow = 0;
    // The retry count of 3 keeps the popup from closing by itself, so the follow-up can only come
    // from the requests below.
    popup->Open(std::vector<std::string>{"GOLD:10"}, [&] { ++follow; }, 3);
    engine.RunFor(0.4f);
    popup->btnOK->Press();
    popup->btnOK->Press();
    popup->OnBack();
    // Checked before any more time runs: the follow-up belongs to the first accepted request and
    // does not wait for a later frame.
    EXPECT_EQ(follow, 1);
    engine.RunFor(1);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    // A new opening arms its follow-up again, even though the popup was closed before. Here the
    // close comes straight after Open, with no time for an opening to play out.
    popup->Open("GOLD:1", [&] { ++follow; });
    popup->OnClickClose();
    EXPECT_EQ(follow, 2);
}

// An empty list leaves the popup closed. Rewards of kinds that have no card still open it, with
// the panel at its base height of 327.
TEST_F(RewardPopupFixture, EmptyRewardsOpenNothingAndRewardsWithoutCardsOpenAnEmptyPanel) {
    popup->Open(std::vector<std::string>{}, nullptr, 0);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    popup->Open("LEAGUE:1,UNLOCK:2", nullptr);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_TRUE(ShownCards().empty());
    EXPECT_FLOAT_EQ(popup->panel->size().y, 327);
    // The retry by video: RewardPopupsInLobbyTest.
}

TEST_F(RewardPopupFixture, CardsShowEachKindOfReward) {
    struct Case {
        RewardData reward;
        bool frame, name, desc, amount;
        std::string nameText, descText, amountText;
    };
    auto icon = [](const char* path) { return Platform::Resources::Get().LoadSprite(path); };
    // The amount line shows the reward's text when there is one, as Full for ENERGY, and otherwise
    // the amount as x100. SKILL shows its text unchanged as the name, while CHARACTER looks the
    // name up, so CHAR_C002 becomes Bruno.
    const Case cases[] = {
        {{"GOLD", 100, "", icon("UIResources/UIIcon/Icon_Gold")}, false, false, false, true, "", "",
         "<font-weight=300>x100</font-weight>"},
        {{"ENERGY", 0, "Full", icon("UIResources/UIIcon/Icon_Gold")}, false, false, false, true, "", "", "Full"},
        {{"BST_003", 2, "", icon("UIResources/UIBooster/BST_003")}, true, false, false, true, "", "",
         "<font-weight=300>x2</font-weight>"},
        {{"SKILL", 0, "Hammer", nullptr}, false, true, true, false, "Hammer", "<font-weight=300>Skill</font-weight>", ""},
        {{"CHARACTER", 0, "CHAR_C002", nullptr}, false, true, true, false, "<font-weight=300>Bruno</font-weight>",
         "<font-weight=300>Character</font-weight>", ""},
    };
    // The card is built on its own, without the popup, and reused for all cases. SetData therefore
    // has to hide what the previous reward showed: the SKILL case must switch off the frame and
    // amount left by BST_003.
    GameObject* o = engine.Build("Card", UIRewardItem::Build);
    auto* card = o->GetComponent<UIRewardItem>();
    for (const Case& c : cases) {
        card->SetData(c.reward);
        EXPECT_EQ(card->imgCard->gameObject().activeSelf(), c.frame) << c.reward.rewardType;
        EXPECT_EQ(card->textName->gameObject().activeSelf(), c.name) << c.reward.rewardType;
        EXPECT_EQ(card->textDesc->gameObject().activeSelf(), c.desc) << c.reward.rewardType;
        EXPECT_EQ(card->textAmount->gameObject().activeSelf(), c.amount) << c.reward.rewardType;
        // Texts are compared only where the line is visible; a hidden line may keep the text of an
        // earlier reward.
        if (c.name) { EXPECT_EQ(card->textName->text, c.nameText); }
        if (c.desc) { EXPECT_EQ(card->textDesc->text, c.descText); }
        if (c.amount) { EXPECT_EQ(card->textAmount->text, c.amountText); }
        EXPECT_EQ(card->imgIcon->gameObject().activeSelf(), c.reward.icon != nullptr);  // a missing icon is skipped
    }
    // Sets the booster again, since the last case left the card without a frame. The sprite
    // expected for this grade R booster is the one added in SetUp.
    card->SetData(cases[2].reward);
    ASSERT_TRUE(card->imgCard->sprite);
    EXPECT_EQ(card->imgCard->sprite->name, "Card_03");
}

}  // namespace
}  // namespace Brindle
