/*
 * Checks the popup that lists the rules of a game mode: how a comma-separated rule list becomes
 * rows, how rows and panel get their heights, and how the in-game and lobby popups open and close.
 * The fixture loads a small text table and registers the icons, then creates the in-game popup on
 * a canvas. Two delayed mechanisms work side by side: the popup places its rows again at the end
 * of the first frames, and each row measures its own text on a timer. Tests therefore change a
 * text after Open and step the engine to see which of them reacts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameModeRows.h"
#include "ui/UiTestSupport.h"
#include "data/TextDataManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "match/UIGameModeInfoPopup.h"
#include "match/UIGameModeItem.h"

namespace Brindle {
namespace {

using Platform::GameObject;

constexpr float kStartPanel = 170;  // the built panel's height

class GameModeInfoPopupTest : public UiTesting::UiFixture {
protected:
    GameObject* canvas = nullptr;
    UIGameModeInfoPopup_InGame* popup = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        // Each entry maps a text key to its id and English text. BST ids share one entry, and the
        // id fills {0}: BST_001 reads "Only BST_001".
        ASSERT_TRUE(TextDataManager::PatchText(
            R"({"name":["ID","en"],"UI_TODAYS_MODE_TITLE":["UI_TODAYS_MODE_TITLE","Today's mode"],)"
            R"("TXT_GAMEMODE_DESC_ROUND_5":["TXT_GAMEMODE_DESC_ROUND_5","Five rounds"],)"
            R"("TXT_GAMEMODE_DESC_BST_XXX":["TXT_GAMEMODE_DESC_BST_XXX","Only {0}"],)"
            R"("TXT_GAMEMODE_DESC_BOOSTER_SR":["TXT_GAMEMODE_DESC_BOOSTER_SR","SR boosters"]})"));
        auto& sprites = Platform::Resources::Get();
        // A rule gets a row just when its icon is found. Rounds 1 to 9 are registered because the
        // longest list from Rounds has nine entries.
        for (int round = 1; round <= 9; ++round) sprites.AddSprite("UIResources/UIRuleIcon/ROUND_" + std::to_string(round));
        sprites.AddSprite("UIResources/UIBooster/BST_001");
        sprites.AddSprite("UIResources/UIIcon/Icon_Booster_04_Big");
        canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        popup = UIGameModeInfoPopup_InGame::Create(*canvas);
    }

    std::vector<std::string> Descs() const { return GameModeRows::Descs(popup->lstGameModeItem); }
    std::vector<float> Ys() const { return GameModeRows::Ys(popup->lstGameModeItem); }
    float Panel() const { return popup->rectPanel->size().y; }
    // Builds a rule list for Open: Rounds(3) gives "ROUND_1,ROUND_2,ROUND_3".
    static std::string Rounds(int count) {
        std::string list;
        for (int i = 1; i <= count; ++i) list += (i > 1 ? "," : "") + std::string("ROUND_") + std::to_string(i);
        return list;
    }
};

TEST_F(GameModeInfoPopupTest, RuleEntryGivesIconScaleAndDescription) {
    struct Case {
        const char* entry;
        const char* iconPath;  // null: no icon
        float scale;
        const char* desc;
    };
    const Case cases[] = {
        {"ROUND_5", "UIResources/UIRuleIcon/ROUND_5", 1, "Five rounds"},
        {"BST_001", "UIResources/UIBooster/BST_001", 0.5f, "Only BST_001"},
        {"BOOSTER_SR", "UIResources/UIIcon/Icon_Booster_04_Big", 0.5f, "SR boosters"},
        {"NO_SUCH_RULE", nullptr, 1, "TXT_GAMEMODE_DESC_NO_SUCH_RULE"},
    };
    for (const Case& c : cases) {
        const auto icon = UIGameModeItem::GetIcon(c.entry);
        if (c.iconPath) {
            ASSERT_NE(icon, nullptr) << c.entry;
            EXPECT_EQ(icon->path, c.iconPath);
        } else {
            EXPECT_EQ(icon, nullptr) << c.entry;
        }
        EXPECT_EQ(UIGameModeItem::GetIconScale(c.entry), c.scale) << c.entry;
        // The description goes through the label so that PlainText can be compared with the
        // expected wording. A rule without a text entry shows its own key.
        popup->uIGameModeItem->textDesc->text = UIGameModeItem::GetDesc(c.entry);
        EXPECT_EQ(popup->uIGameModeItem->textDesc->PlainText(), c.desc);
    }
}

TEST_F(GameModeInfoPopupTest, OneRowPerShownRuleAndTheFirstRowIsReused) {
    // Five entries give three rows: the empty one and the one without an icon are dropped and
    // leave no gap. Rows are 76 high, so they start at 0, -76 and -152, and the panel is 170 + 228
    // = 398.
    popup->Open("ROUND_5,,NO_SUCH_RULE,BST_001,BOOSTER_SR");
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_EQ(popup->textTitle->PlainText(), "Today's mode");
    EXPECT_EQ(Descs(), (std::vector<std::string>{"Five rounds", "Only BST_001", "SR boosters"}));
    EXPECT_EQ(Ys(), (std::vector<float>{0, -76, -152}));
    EXPECT_EQ(Panel(), kStartPanel + 3 * 76);
    EXPECT_EQ(popup->lstGameModeItem[0].get(), popup->uIGameModeItem.get());
    EXPECT_EQ(popup->lstGameModeItem[1]->imgIcon->transform().localScale().x, 0.5f);
    EXPECT_EQ(popup->lstGameModeItem[0]->imgIcon->transform().localScale().x, 1.0f);
    // A Ref tests false once its object is gone, which is how the check after the second opening
    // sees that this row was not kept.
    Platform::Ref<UIGameModeItem> second = popup->lstGameModeItem[1];

    popup->Open("BST_001");
    engine.Frame();
    EXPECT_EQ(Descs(), std::vector<std::string>{"Only BST_001"});
    EXPECT_EQ(popup->lstGameModeItem[0].get(), popup->uIGameModeItem.get());
    EXPECT_FALSE(second);  // the other rows are rebuilt on every opening
    EXPECT_EQ(Panel(), kStartPanel + 76);
}

TEST_F(GameModeInfoPopupTest, RowIs76UntilTheDescriptionNeedsMoreThan66) {
    popup->Open("ROUND_5");
    UIGameModeItem* item = popup->uIGameModeItem.get();
    struct Case {
        int fontSize;
        std::string text;
        float height;
    };
    // Text up to 66 high keeps the row at 76; above that the row is the text height plus 30. Three
    // lines of 24 are 72, which gives 102. The width stays at 560 throughout.
    const Case cases[] = {
        {24, "short", 76},
        {22, "a\nb\nc", 76},                 // three lines of 22: exactly 66
        {23, "a\nb\nc", 99},                 // 69 + 30
        {24, std::string(100, 'x'), 102},    // wraps to three lines of 24
    };
    for (const Case& c : cases) {
        item->textDesc->fontSize = c.fontSize;
        item->SetData(UIGameModeItem::GetIcon("ROUND_5"), c.text, 1);
        EXPECT_EQ(item->height, c.height) << c.text;
        EXPECT_EQ(item->transform().rectTransform()->size().y, c.height) << c.text;
        EXPECT_EQ(item->transform().rectTransform()->size().x, 560);
    }
}

// With eight rows the panel adds 7 * 76 + 38 = 570, and the half row hints that the list can go
// on. A ninth row adds nothing.
TEST_F(GameModeInfoPopupTest, PanelShowsHalfOfTheRowThatCrosses600) {
    struct Case {
        int rows;
        float panel;
    };
    // 7 x 76 = 532 fits; the eighth reaches 608 and shows half of itself.
    for (const Case c : {Case{1, kStartPanel + 76}, Case{7, kStartPanel + 532}, Case{8, kStartPanel + 570},
                         Case{9, kStartPanel + 570}}) {
        popup->Open(Rounds(c.rows));
        EXPECT_EQ(popup->lstGameModeItem.size(), static_cast<std::size_t>(c.rows));
        EXPECT_EQ(Panel(), c.panel) << c.rows;
        // Six frames outlast the five end-of-frame passes, so a pass that computed another height
        // would show here.
        engine.RunFrames(6);
        EXPECT_EQ(Panel(), c.panel) << c.rows;  // the resize passes agree
    }
}

// The limit counts places in the list, not rows made. With a limit of 2,
// "NO_SUCH_RULE,ROUND_1,ROUND_2" spends its first place on the dropped entry, so ROUND_1 is the
// single row.
TEST_F(GameModeInfoPopupTest, LimitCountStopsAtItsPlaceInTheList) {
    popup->limitCount = 2;
    popup->Open("ROUND_1,ROUND_2,ROUND_3");
    EXPECT_EQ(popup->lstGameModeItem.size(), 2u);
    // An empty entry at the limit does not let later entries through.
    popup->Open("ROUND_1,ROUND_2,,ROUND_3");
    EXPECT_EQ(popup->lstGameModeItem.size(), 2u);
    // Skipped icon-less entries still hold their place.
    popup->Open("NO_SUCH_RULE,ROUND_1,ROUND_2");
    EXPECT_EQ(popup->lstGameModeItem.size(), 1u);
}

TEST_F(GameModeInfoPopupTest, FiveEndOfFramePassesCatchRowsThatGrowLate) {
    popup->Open("ROUND_1,ROUND_2,ROUND_3");
    // RePosition measures the row at once instead of waiting for its timer; moving the rows below
    // it is left to the popup's next pass.
    auto grow = [](UIGameModeItem& row) {
        row.textDesc->text = std::string(100, 'x');  // three lines of 24
        row.RePosition();
    };
    grow(*popup->lstGameModeItem[0]);
    engine.Frame();
    // The first row is now 102 high, so the second starts at -102 and the third at -102 - 76 =
    // -178.
    EXPECT_EQ(Ys(), (std::vector<float>{0, -102, -178}));
    EXPECT_EQ(Panel(), kStartPanel + 102 + 76 + 76);

    engine.RunFrames(4);  // passes two to five
    // The second row grows after the fifth pass, so the third stays at -178; a sixth pass would
    // have moved it to -204.
    grow(*popup->lstGameModeItem[1]);
    engine.Frame();
    EXPECT_EQ(Ys(), (std::vector<float>{0, -102, -178}));
}

TEST_F(GameModeInfoPopupTest, RowRemeasuresEveryTenthOfASecondFiveTimes) {
    popup->Open("ROUND_5");
    UIGameModeItem* row = popup->uIGameModeItem.get();
    row->textDesc->text = std::string(100, 'x');
    // Open has already measured the old text, and one frame is shorter than the 0.1 s to the next
    // measure, so the height is still 76.
    engine.Frame();
    EXPECT_EQ(row->height, 76);
    engine.RunFor(0.12f);
    EXPECT_EQ(row->height, 102);
    engine.RunFor(0.35f);  // past the fifth measure at 0.4 s
    // Measured again, the short text would bring the row back to 76; staying at 102 shows that the
    // timer has ended.
    row->textDesc->text = "short";
    engine.RunFor(0.5f);
    EXPECT_EQ(row->height, 102);
}

TEST_F(GameModeInfoPopupTest, OpenWithoutARuleListOnlyOpensAndLogs) {
    popup->Open("ROUND_5");
    popup->OnClickClose();
    // Gives the closing time to finish, so that the popup is inactive before it is opened again.
    engine.RunFor(0.3f);
    ASSERT_FALSE(popup->gameObject().activeSelf());
    Platform::Log::Clear();
    // The base reference reaches the Open without a rule list. That call shows the popup with the
    // rows of the last opening and logs that direct calls are forbidden.
    UIPopupBase& base = *popup;
    base.Open();
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_TRUE(Platform::Log::Contains("직접호출금지"));
    EXPECT_EQ(Descs(), std::vector<std::string>{"Five rounds"});
    EXPECT_EQ(popup->gameObject().transform().parent(), &canvas->transform());
}

TEST_F(GameModeInfoPopupTest, LobbyPopupIsMadeOnceUnderItsParent) {
    GameObject* lobby = engine.CreateObject("Lobby");
    lobby->AddComponent<Platform::RectTransform>();
    auto* first = UIGameModeInfoPopup_Lobby::Create(*lobby);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(UIGameModeInfoPopup_Lobby::instance, first);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(first->gameObject().transform().parent(), &lobby->transform());
    EXPECT_FALSE(HasBackEntry(first->gameObject()));
    // The existing popup is returned even though another parent is passed in.
    EXPECT_EQ(UIGameModeInfoPopup_Lobby::Create(*canvas), first);

    first->Open("ROUND_5,BST_001");
    engine.RunFor(0.4f);
    EXPECT_EQ(first->lstGameModeItem.size(), 2u);
    EXPECT_TRUE(first->IsTakingTouches());
    engine.PressBack();
    engine.RunFor(0.3f);
    EXPECT_FALSE(first->gameObject().activeSelf());

    // A destroyed popup is made again, also within the frame it was destroyed in.
    Platform::Destroy(&first->gameObject());
    // The old object was destroyed in this same frame, so Create must not hand it back through
    // instance. The frame that follows checks that the end of the old popup does not clear the
    // instance now pointing to the new one.
    auto* again = UIGameModeInfoPopup_Lobby::Create(*lobby);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isDestroyed());
    engine.Frame();
    EXPECT_EQ(UIGameModeInfoPopup_Lobby::instance, again);
}

}  // namespace
}  // namespace Brindle
