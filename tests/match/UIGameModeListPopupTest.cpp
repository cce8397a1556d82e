/*
 * Drives the lobby's game mode list popup on a bare lobby object, with the mode, league and text
 * tables fed from inline JSON. GameData::trophy picks a league, Open builds a row for each entry
 * of that league's gameMode1 list, and each row lays out icon buttons from the mode's modeInfo
 * column. The tests read the resulting geometry, colours and log lines, or press icons and let
 * engine time pass to follow the toast. The trophy count is static and has to be set before Open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/UiTestSupport.h"
#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "match/UIGameModeInfoListPopup_Lobby.h"

namespace Brindle {
namespace {

using Platform::GameObject;
using Platform::Vector2;

constexpr float kRowStart = 60;     // a built row's height
constexpr float kPanelStart = 180;  // the built panel's height

// The "name" row heads the columns. GM_A's modeInfo gives two icons, GM_C's three and GM_B's
// seven, because the double comma before BOOSTER_SR counts as an empty entry.
constexpr const char* kModes = R"({
  "name": ["ID", "ROUND", "MOVE", "TURN_TIME", "BLOCK", "USE_BOOSTER", "BOOSTER_CHARGE", "SPECIAL_BLOCK", "SCORE_MULTIPLE", "GIMMICK_BLOCK", "G_BLOCK_ATTR", "GIMMICK_DEVICE", "G_DEVICE_ATTR", "modeInfo", "BLOCK_OVERLAP"],
  "GM_A": ["GM_A", "5", "2", "30", "5", "", "NONE", "NONE", "NONE", "NONE", "", "NONE", "", "ROUND_5,BST_001", "0,0,0,0"],
  "GM_B": ["GM_B", "5", "2", "30", "5", "", "NONE", "NONE", "NONE", "NONE", "", "NONE", "", "ROUND_1,ROUND_2,ROUND_3,ROUND_4,ROUND_5,,BOOSTER_SR", "0,0,0,0"],
  "GM_C": ["GM_C", "5", "2", "30", "5", "", "NONE", "NONE", "NONE", "NONE", "", "NONE", "", "ROUND_1,ROUND_2,ROUND_3", "0,0,0,0"]
})";

// Ratings are lower bounds: 0 trophies select L1 with three modes, 100 select L2 with five and 200
// select L3 with six. gameMode2 holds a single mode, so reading the wrong column would show up as
// one row.
constexpr const char* kLeagues = R"({
  "name": ["id", "rating", "name", "icon", "gameMode1", "gameMode2"],
  "L1": ["L1", "0", "N", "I", "GM_A,GM_B,GM_C", "GM_A"],
  "L2": ["L2", "100", "N", "I", "GM_A,GM_A,GM_A,GM_A,GM_A", "GM_A"],
  "L3": ["L3", "200", "N", "I", "GM_A,GM_A,GM_A,GM_A,GM_A,GM_A", "GM_A"]
})";

class GameModeListPopupTest : public UiTesting::UiFixture {
protected:
    UIGameModeInfoListPopup_Lobby* popup = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        // The BST_XXX text carries a {0} that is filled for the booster touched, so BST_001 reads
        // "Only BST_001".
        ASSERT_TRUE(TextDataManager::PatchText(
            R"({"name":["ID","en"],"UI_GAMEMODE_RANDOM_TITLE":["UI_GAMEMODE_RANDOM_TITLE","Modes"],)"
            R"("TXT_GAMEMODE_DESC_ROUND_5":["TXT_GAMEMODE_DESC_ROUND_5","Five rounds"],)"
            R"("TXT_GAMEMODE_DESC_BST_XXX":["TXT_GAMEMODE_DESC_BST_XXX","Only {0}"]})"));
        auto* resources = engine.CreateObject("Resources")->AddComponent<ResourceManager>();
        ASSERT_TRUE(resources->LoadGameModeData(kModes));
        ASSERT_TRUE(resources->LoadLeagueData(kLeagues));
        auto& sprites = Platform::Resources::Get();
        for (int round = 1; round <= 5; ++round) sprites.AddSprite("UIResources/UIRuleIcon/ROUND_" + std::to_string(round));
        sprites.AddSprite("UIResources/UIBooster/BST_001");
        sprites.AddSprite("UIResources/UIIcon/Icon_Booster_04_Big");
        GameObject* lobby = engine.CreateObject("Lobby");
        lobby->AddComponent<Platform::RectTransform>();
        popup = UIGameModeInfoListPopup_Lobby::Create(*lobby);
        ASSERT_NE(popup, nullptr);
        GameData::trophy = 0;
    }
    // The trophy count outlives the fixture; zeroing it keeps the next test's league from
    // depending on this one.
    void TearDown() override {
        GameData::trophy = 0;
        UiFixture::TearDown();
    }

    // The reference is good until the next Open, which may destroy rows past the first. A missing
    // row makes at() throw instead of reading out of range.
    UIGameModeListItem& Row(std::size_t k) const { return *popup->lstGameModeItem.at(k); }
    static Vector2 At(const Platform::Ref<Platform::Button>& button) {
        return button->gameObject().GetComponent<Platform::RectTransform>()->anchoredPosition;
    }
    UIGameModePopToast& Toast() const { return *popup->uIPopToast; }
};

TEST_F(GameModeListPopupTest, OneRowPerLeagueModeWithAGridOfRuleIcons) {
    Platform::Log::Clear();
    popup->Open();
    EXPECT_EQ(popup->textTitle->PlainText(), "Modes");
    EXPECT_TRUE(Platform::Log::Contains("--UIGameModeInfoListPopup-Open() GM_A,GM_B,GM_C"));
    EXPECT_TRUE(Platform::Log::Contains("UIGameModeListItem ROUND_1,ROUND_2,ROUND_3,ROUND_4,ROUND_5,,BOOSTER_SR"));
    ASSERT_EQ(popup->lstGameModeItem.size(), 3u);
    // The first row is the popup's own built-in item put to use, not a copy of it.
    EXPECT_EQ(&Row(0), popup->uIBaseItem.get());

    // Seven entries, the empty one included, take three lines of icons.
    UIGameModeListItem& seven = Row(1);
    // Icons stand three to a line, 175 apart across and 70 down. Entry 4 is the second on the
    // second line: x = 175, y = 8 - 70 = -62. Seven entries need three lines, so the height is 60
    // + 3 * 70 = 270.
    ASSERT_EQ(seven.lstBtn.size(), 7u);
    EXPECT_EQ(seven.height(), kRowStart + 210);
    EXPECT_EQ(At(seven.lstBtn[0]), (Vector2{0, 8}));
    EXPECT_EQ(At(seven.lstBtn[2]), (Vector2{350, 8}));
    EXPECT_EQ(At(seven.lstBtn[4]), (Vector2{175, -62}));
    EXPECT_EQ(At(seven.lstBtn[6]), (Vector2{0, -132}));
    // The empty entry keeps its slot: its button stays active without a sprite, and the entry
    // after it does not move up.
    EXPECT_TRUE(seven.lstBtn[5]->gameObject().activeSelf());
    EXPECT_EQ(seven.lstImg[5]->sprite, nullptr);
    EXPECT_EQ(seven.lstImg[0]->transform().localScale().x, 1.0f);
    EXPECT_EQ(seven.lstImg[6]->transform().localScale().x, 0.5f);  // a booster grade
    EXPECT_EQ(Row(0).lstImg[1]->transform().localScale().x, 0.5f);  // a booster

    EXPECT_EQ(Row(0).height(), kRowStart + 70);
    EXPECT_EQ(Row(0).rectTransform->anchoredPosition.y, 0);
    // Rows are 10 apart. Row 0 is 130 high, so row 1 starts at -140; row 1 is 270 high, so row 2
    // starts at -(140 + 280) = -420.
    EXPECT_EQ(Row(1).rectTransform->anchoredPosition.y, -140);
    EXPECT_EQ(Row(2).rectTransform->anchoredPosition.y, -420);
    // The gap is counted after the last row too, which gives 560 rather than 550.
    EXPECT_EQ(popup->rectContent->size().y, 140 + 280 + 140);
    EXPECT_EQ(popup->rectPanel->size().y, kPanelStart + 560);
}

TEST_F(GameModeListPopupTest, RowsTakeTheFourColourPairsInTurnAndThePanelStopsAt891) {
    GameData::trophy = 100;  // five modes of one line each
    popup->Open();
    ASSERT_EQ(popup->lstGameModeItem.size(), 5u);
    // The fifth entry repeats the first, which shows the colour index wrapping after four.
    const char* firsts[] = {"ffdb34", "eb449e", "ff6840", "ffb83c", "ffdb34"};
    const char* seconds[] = {"4cd700", "9844ff", "eb449f", "ff6841", "4cd700"};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(Row(k).uIGradient->m_color1, Util::HexToColor(firsts[k]).ToColor()) << k;
        EXPECT_EQ(Row(k).uIGradient->m_color2, Util::HexToColor(seconds[k]).ToColor()) << k;
    }
    // 180 + 700 = 880 is still under the cap of 891, so the panel keeps its full height.
    EXPECT_EQ(popup->rectPanel->size().y, kPanelStart + 5 * 140);

    GameData::trophy = 200;  // six: 840 + 180 is past the cap
    popup->Open();
    EXPECT_EQ(popup->rectContent->size().y, 6 * 140);
    EXPECT_EQ(popup->rectPanel->size().y, 891);

    // A smaller league rebuilds the rows and keeps the first.
    GameData::trophy = 0;
    // A Ref tests false once its object is gone, so holding this row across the reopen tells a
    // destroyed row from one merely dropped from the list.
    Platform::Ref<UIGameModeListItem> fourth = popup->lstGameModeItem[3];
    popup->Open();
    engine.Frame();
    EXPECT_EQ(popup->lstGameModeItem.size(), 3u);
    EXPECT_EQ(&Row(0), popup->uIBaseItem.get());
    EXPECT_FALSE(fourth);
    // Row 0 has been filled by three opens. Had the earlier icons stayed, there would be 1 + 3 * 2
    // = 7 children.
    EXPECT_EQ(Row(0).listObj->transform().childCount(), 3);  // the template and GM_A's two icons
}

TEST_F(GameModeListPopupTest, IconTouchShowsItsRuleInAToastThatClosesItself) {
    popup->Open();
    engine.RunFor(0.4f);
    Row(0).lstBtn[0]->Press();
    ASSERT_TRUE(Toast().gameObject().activeSelf());
    EXPECT_EQ(Toast().textMsg->PlainText(), "Five rounds");
    EXPECT_TRUE(popup->btnToastCatcher->gameObject().activeSelf());

    engine.RunFor(0.5f);
    Row(0).lstBtn[1]->Press();  // replaces the shown one at once, with a fresh second
    EXPECT_EQ(Toast().textMsg->PlainText(), "Only BST_001");
    // This is 1.4 seconds after the first press but 0.9 after the second, so a timer left over
    // from the first toast would already have closed it.
    engine.RunFor(0.9f);
    EXPECT_TRUE(Toast().gameObject().activeSelf());
    engine.RunFor(0.4f);  // the second and the shrink are over
    EXPECT_FALSE(Toast().gameObject().activeSelf());

    Row(0).lstBtn[0]->Press();
    // A touch on the catcher closes the toast at once; no engine time passes before the check.
    popup->btnToastCatcher->Press();
    EXPECT_FALSE(Toast().gameObject().activeSelf());
    EXPECT_FALSE(popup->btnToastCatcher->gameObject().activeSelf());
}

TEST_F(GameModeListPopupTest, ClosingThePopupClosesTheToast) {
    popup->Open();
    engine.RunFor(0.4f);
    Row(1).lstBtn[6]->Press();
    ASSERT_TRUE(Toast().gameObject().activeSelf());
    engine.PressBack();
    // The toast has to be gone one frame after the back key, while the popup gets a further 0.3
    // seconds to finish closing.
    engine.Frame();
    EXPECT_FALSE(Toast().gameObject().activeSelf());
    EXPECT_FALSE(popup->btnToastCatcher->gameObject().activeSelf());
    engine.RunFor(0.3f);
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(GameModeListPopupTest, UnknownModeOrLeagueShowsAnEmptyRowAndLogs) {
    // Called on the built-in row without Open, so the log line and the bare height of 60 come from
    // the row alone.
    popup->uIBaseItem->SetGameModeID(0, "GM_NONE");
    EXPECT_TRUE(popup->uIBaseItem->lstBtn.empty());
    EXPECT_EQ(popup->uIBaseItem->height(), kRowStart);
    EXPECT_TRUE(Platform::Log::Contains("no game mode GM_NONE"));

    GameData::trophy = -5;  // below every league
    popup->Open();
    EXPECT_TRUE(popup->gameObject().activeSelf());
    // With no league to list, what remains is the built-in row.
    EXPECT_EQ(popup->lstGameModeItem.size(), 1u);
}

}  // namespace
}  // namespace Brindle
