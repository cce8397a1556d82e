/*
 * Feeds reward strings such as "GOLD:100" to UtilReward and compares the parsed entries, their
 * icons and the log lines left behind. The fixture prepares the engine, a set of named sprites and
 * the character table that the parser's lookups draw on. Describe flattens an entry to one string,
 * so a whole result can be compared as a list. Pieces that are skipped quietly and pieces that are
 * skipped with an error are tested apart.
 */
#include "data/UtilReward.h"

#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Brindle {
namespace {

class UtilRewardTest : public ::testing::Test {
protected:
    // Sprites are installed before anything looks them up, and the log is cleared last so that
    // messages from loading the table cannot disturb the tests that count or search log lines.
    UtilRewardTest() {
        sprites.Install();
        for (const char* path :
             {"UIResources/UIIcon/Icon_Gold_02_Big", "UIResources/UIIcon/Icon_Energy_Big", "UIResources/UIIcon/Icon_Ticket_01_Big",
              "UIResources/UIIcon/Icon_Ticket_02_Big", "UIResources/UIIcon/Icon_Booster_02_Big",
              "UIResources/UIIcon/Icon_Booster_03_Big", "UIResources/UIIcon/Icon_Booster_04_Big",
              "UIResources/UIIcon/Icon_Booster_05_Big", "UIResources/UIBooster/BST_012", "UIResources/UISkill/SK001",
              "UIResources/UISkill/SK006", "UIFaceResources/UIFaceCharacter/Icon_C002_C1"}) {
            sprites.AddSprite(path);
        }
        std::ifstream in(std::filesystem::path(BRINDLE_ASSETS_DIR) / "Data" / "data_character_client.txt");
        const std::string table{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto* resources = engine.CreateObject("ResourceManager")->AddComponent<ResourceManager>();
        EXPECT_TRUE(resources->LoadCharacterData(table));
        Platform::Log::Clear();
    }
    ~UtilRewardTest() override { sprites.Uninstall(); }

    Testing::TestEngine engine;
    // Declared after the engine, so it is destroyed before it; the destructor has uninstalled it
    // by then.
    Platform::Resources sprites{BRINDLE_ASSETS_DIR};
};

// One entry as "type amount icon-name message"; "-" for no icon.
std::string Describe(const RewardData& r) {
    // Keeps what follows the last slash. A path without a slash stays whole, because npos + 1
    // wraps to 0.
    const std::string icon = r.icon ? r.icon->path.substr(r.icon->path.rfind('/') + 1) : "-";
    return r.rewardType + " " + std::to_string(r.amount) + " " + icon + (r.message.empty() ? "" : " " + r.message);
}

TEST_F(UtilRewardTest, ParsesEveryKind) {
    // The skill names are looked up rather than spelled out, so the cases hold whatever the text
    // table says.
    const std::string sk1 = TextDataManager::GetText("SKILL_SK001_NAME", false);
    const std::string sk6 = TextDataManager::GetText("SKILL_SK006_NAME", false);
    struct Case {
        std::string text;
        std::vector<std::string> entries;
    };
    // The digit after BOOSTER multiplies the amount: BOOSTER2:SR*3 gives 6, and
    // BOOSTER3:N*2000000000 would be 6000000000, so it stops at the int maximum. An amount that is
    // no number or does not fit an int becomes 0, but the entry stays. An unknown skill or
    // character also keeps its entry, without icon or message. LEAGUE, UNLOCK and pieces with no
    // type yield no entry at all.
    const Case cases[] = {
        {"GOLD:100,BOOSTER2:SR*3,LEAGUE:G2", {"GOLD 100 Icon_Gold_02_Big", "BOOSTER_CARD_SR 6 Icon_Booster_04_Big"}},
        {"BOOSTER:BST_001*1,BOOSTER:BST_002*2,BOOSTER:BST_003*3,ENERGY:20",
         {"BST_001 1 -", "BST_002 2 -", "BST_003 3 -", "ENERGY 20 Icon_Energy_Big"}},
        {"BOOSTER3:BST_012*1", {"BST_012 3 BST_012"}},
        {"BOOSTER:SSR*1,BOOSTER:R*1,BOOSTER:N*x",
         {"BOOSTER_CARD_SSR 1 Icon_Booster_05_Big", "BOOSTER_CARD_R 1 Icon_Booster_03_Big", "BOOSTER_CARD_N 0 Icon_Booster_02_Big"}},
        {"DAILYBONUSTICKET:2,SUPERBONUSTICKET:1",
         {"DAILYBONUSTICKET 2 Icon_Ticket_01_Big", "SUPERBONUSTICKET 1 Icon_Ticket_02_Big"}},
        {"SKILL:1,SKILL:2,SKILL:3", {"SKILL 0 SK001 " + sk1, "SKILL 0 SK006 " + sk6, "SKILL 0 -"}},
        {"CHARACTER:C002", {"CHARACTER 0 Icon_C002_C1 CHARACTER_NAME_C002"}},
        {"CHARACTER:C999", {"CHARACTER 0 -"}},
        {"GOLD:many", {"GOLD 0 Icon_Gold_02_Big"}},
        {"GOLD:99999999999", {"GOLD 0 Icon_Gold_02_Big"}},
        {"BOOSTER3:N*2000000000", {"BOOSTER_CARD_N 2147483647 Icon_Booster_02_Big"}},
        {"ENERGY:5,", {"ENERGY 5 Icon_Energy_Big"}},
        {"UNLOCK:C002,LEAGUE,,:5", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const RewardData& r : UtilReward::GetParser(c.text)) got.push_back(Describe(r));
        EXPECT_EQ(got, c.entries) << c.text;
    }
    // Covers the whole loop, since the log is not cleared between cases: bad amounts, unknown ids
    // and the pieces dropped above must all pass without an error.
    EXPECT_EQ(Platform::Log::Count("error UtilReward:GetParser"), 0u);
}

TEST_F(UtilRewardTest, MalformedPiecesAreLoggedAndSkipped) {
    // Each piece breaks one rule: a booster needs a name and exactly one star, type names are
    // case-sensitive, one colon is required, and the type must be known. A bare GOLD is reported,
    // whereas a bare LEAGUE in the previous test is not.
    for (const char* piece : {"BOOSTER:SR", "BOOSTER:SR*1*2", "BOOSTER:*2", "gold:5", "GOLD", "GOLD:1:2", "DIAMOND:3"}) {
        // Cleared for each piece, so an earlier error line cannot satisfy the check below.
        Platform::Log::Clear();
        // The good entries on both sides show that a bad piece stops neither what came before it
        // nor what follows.
        const auto rewards = UtilReward::GetParser(std::string("ENERGY:1,") + piece + ",GOLD:2");
        ASSERT_EQ(rewards.size(), 2u) << piece;
        EXPECT_EQ(rewards[0].rewardType, "ENERGY");
        EXPECT_EQ(rewards[1].rewardType, "GOLD");
        EXPECT_TRUE(Platform::Log::Contains(std::string("error UtilReward:GetParser ") + piece)) << piece;
    }
}

TEST_F(UtilRewardTest, TypeNamesAndGradeIcons) {
    struct Case {
        const char* type;
        const char* textId;
    };
    for (const Case& c : {Case{"GOLD", "TEXT_REWARD_ITEM_GOLD"}, Case{"ENERGY", "TEXT_REWARD_ITEM_ENERGY"},
                          Case{"DAILYBONUSTICKET", "TEXT_DAILY_BONUS_TICKET"},
                          Case{"SUPERBONUSTICKET", "TEXT_SUPER_BONUS_TICKET"},
                          Case{"BOOSTER_CARD_N", "TEXT_BOOSTER_NAME_GRADE_N"},
                          Case{"BOOSTER_CARD_SSR", "TEXT_BOOSTER_NAME_GRADE_SSR"}, Case{"CHARACTER", ""}}) {
        EXPECT_EQ(UtilReward::GetTypeName(c.type), TextDataManager::GetText(c.textId, true)) << c.type;
    }
    // Must come before the SKILL call, which does log; the search covers everything since the
    // fixture cleared the log.
    EXPECT_FALSE(Platform::Log::Contains("GetTypeName"));
    EXPECT_EQ(UtilReward::GetTypeName("SKILL"), TextDataManager::GetText("", true));
    EXPECT_TRUE(Platform::Log::Contains("GetTypeName SKILL"));

    // The first element names std::pair so that the type of the list can be deduced; the plain
    // braces after it convert to that type. The unknown grade X falls back to the icon of N.
    for (auto [grade, icon] : {std::pair{"SSR", "Icon_Booster_05_Big"}, {"SR", "Icon_Booster_04_Big"},
                               {"R", "Icon_Booster_03_Big"}, {"N", "Icon_Booster_02_Big"}, {"X", "Icon_Booster_02_Big"}}) {
        auto sprite = UtilReward::GetBoosterRewardIcon(grade);
        ASSERT_TRUE(sprite) << grade;
        EXPECT_EQ(sprite->name, icon) << grade;
    }
}

} // namespace
} // namespace Brindle
