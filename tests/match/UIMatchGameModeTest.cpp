// Today's game mode as a popup, over the shipped game-mode table and texts: a row per rule that has
// an icon, stacked under each other, the panel as tall as its rows; its exit button closes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "match/UIMatchGameMode.h"
#include "platform/engine/Resources.h"
#include "GameModeRows.h"
#include "ui/UiTestSupport.h"

namespace Brindle {
namespace {

using Platform::GameObject;

constexpr float kStartPanel = 170;  // the built panel's height
constexpr float kRow = UIGameModeItem::BASE_HEIGHT;

// Builds the popup on a fresh engine with the shipped texts and game-mode table loaded. Which
// rules get a row depends on the sprites registered here, so a test can only expect rows for those
// icons.
class MatchGameModeTest : public UiTesting::UiFixture {
protected:
    UIMatchGameMode* popup = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        engine.CreateObject("TextDataManager")->AddComponent<TextDataManager>();
        TextDataManager::ReadText();
        auto* resources = engine.CreateObject("ResourceManager")->AddComponent<ResourceManager>();
        const auto table = ResourceManager::LoadTextAsset("data_gamemode_client");
        ASSERT_TRUE(table && resources->LoadGameModeData(*table));
        // Rule icons of two of today's three rules (the mine has none: it takes no row).
        for (const char* rule : {"MODE_INFO_ONLY_BOMB", "MODE_INFO_FROZEN", "MODE_INFO_BASIC"})
            Platform::Resources::Get().AddSprite(std::string("UIResources/UIRuleIcon/") + rule);
        GameObject* canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        popup = UIMatchGameMode::Create(*canvas);
        ASSERT_NE(popup, nullptr);
    }
    void TearDown() override {
        // The mode id is static and outlives the fixture, so it is cleared to keep one test's mode
        // from leaking into the next.
        GameData::gameModeID.clear();
        UiFixture::TearDown();
    }

    std::vector<std::string> Descs() const { return GameModeRows::Descs(popup->lstGameModeItem); }
    std::vector<float> Ys() const { return GameModeRows::Ys(popup->lstGameModeItem); }
    static std::string Desc(const char* rule) { return TextDataManager::GetText(std::string("TXT_GAMEMODE_DESC_") + rule, false); }
};

TEST_F(MatchGameModeTest, TodaysRulesWithAnIconTakeARowEachAndTheExitCloses) {
    GameData::gameModeID = "GM_005";  // only bombs, frozen blocks, mines
    popup->Open();
    engine.RunFor(0.5f);  // the opening
    ASSERT_TRUE(popup->gameObject().activeSelf());
    EXPECT_EQ(popup->textTitle->PlainText(), "Today's mode");
    // The mine rule belongs to this mode too, but no sprite was added for it, so two rows remain
    // and they keep the table's order.
    EXPECT_EQ(Descs(), (std::vector<std::string>{Desc("MODE_INFO_ONLY_BOMB"), Desc("MODE_INFO_FROZEN")}));
    EXPECT_NE(Desc("MODE_INFO_FROZEN"), "TXT_GAMEMODE_DESC_MODE_INFO_FROZEN") << "the shipped text";
    // Rows stack downwards from 0, so the second sits one row height lower, at -kRow.
    EXPECT_EQ(Ys(), (std::vector<float>{0, -kRow}));
    EXPECT_EQ(popup->rectPanel->size().y, kStartPanel + 2 * kRow);
    // Held across the reopening: the reference turns false once its row is destroyed, which is how
    // the check further down sees that the old second row is gone.
    Platform::Ref<UIGameModeItem> second = popup->lstGameModeItem[1];

    engine.TapOn(popup->btnExit->gameObject());
    engine.RunFor(0.5f);
    EXPECT_FALSE(popup->gameObject().activeSelf());

    GameData::gameModeID = "GM_001";
    popup->Open();
    engine.Frame();
    EXPECT_EQ(Descs(), std::vector<std::string>{Desc("MODE_INFO_BASIC")});
    // The first row is the popup's own item, filled again on each opening, so it must survive the
    // clearing that removes the others.
    EXPECT_EQ(popup->lstGameModeItem[0].get(), popup->uIGameModeItem.get());
    EXPECT_FALSE(second) << "the rows past the first are made anew";
    EXPECT_EQ(popup->rectPanel->size().y, kStartPanel + kRow);
}

// One row takes all the cases in turn. The last case is short again after a tall one, which shows
// that the height is worked out afresh and does not pile up.
TEST_F(MatchGameModeTest, ARowGrowsBy20WhenItsTextNeedsMoreThanItsLimit) {
    GameObject* rowObj = engine.Build("UIMatchGameModeItem", UIMatchGameModeItem::Build, &popup->transform());
    UIMatchGameModeItem& row = *rowObj->GetComponent<UIMatchGameModeItem>();
    const auto icon = ResourceManager::GetGameModeImage("MODE_INFO_BASIC");
    struct Case {
        int fontSize;
        std::string text;
        float height;
    };
    // The limit is 80: two lines of 40 just fit, two of 41 make 82 and add 20. At size 24 three
    // lines take 72, while a fourth would make 96. The extra is a flat 20, however far the text
    // runs over.
    const Case cases[] = {
        {24, "short", kRow},
        {40, "a\nb", kRow},                 // two lines of 40: exactly 80
        {41, "a\nb", kRow + 20},
        {24, std::string(200, 'x'), kRow + 20},  // wraps to more than three lines
        {24, "short again", kRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 10));
        // The size has to be set before SetData, which measures the text with it and settles the
        // height at once, with no frame run in between.
        row.textDesc->fontSize = c.fontSize;
        row.SetData(icon, c.text);
        EXPECT_EQ(row.imgIcon->sprite, icon);
        EXPECT_EQ(row.textDesc->text, c.text);
        EXPECT_EQ(row.height, c.height);
        EXPECT_EQ(row.rectTrm->size().y, c.height);
    }
}

}  // namespace
}  // namespace Brindle
