// The milestone road's list in the lobby without a web server: the rows made for the visible area,
// their recycling as the list moves, their cleared look, and a drag through the event system.
#include "lobby/LobbyFixture.h"

#include <functional>

#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "progression/UIMilestone.h"
#include "ui/TweenScale.h"

namespace Brindle::LobbyTesting {
namespace {

// Each test starts on an open road with ten steps, standing at step 1 with nothing left to climb.
// The checks read the live list and gauge directly, so they depend on the numbers chosen in SetUp.
class MilestoneListTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // Ten steps, step k at (k + 1) x 100, the odd ones promoting to a league.
        std::string table = R"({"name": ["id", "rating", "left_icon", "right_icon", "reward"])";
        // For k = 1 this gives id "1", rating 200 and the left icon "LEAGUE:S1"; for k = 0 it
        // gives rating 100 and "GOLD:10".
        for (int k = 0; k < 10; ++k)
            table += ",\"" + std::to_string(k) + "\": [\"" + std::to_string(k) + "\", \"" + std::to_string((k + 1) * 100) +
                     "\", \"" + (k % 2 ? "LEAGUE:S1" : "GOLD:10") + "\", \"\", \"GOLD:10\"]";
        table += "}";
        ASSERT_TRUE(ResourceManager::instance->LoadMilestoneData(table));
        // 250 lies between step 1 at 200 and step 2 at 300. Step 1 is marked as reached and
        // rewarded, and the stored crown count equals the trophies, so the gauge has no climb to
        // play when the road opens.
        GameData::trophy = GameData::bestTrophy = 250;
        GameData::milestoneRwdIdx = GameData::milestoneComIdx = 1;
        PlatformBridge::SetInt(MilestoneRoad::CrownCountKey(""), 250);
        // Opened only after the table, the progress and the crown count are in place, because the
        // rows and the gauge are built from them.
        Road()->Open();
        engine.RunFrames(3);
        ASSERT_TRUE(Road()->init);
    }
    static UIMilestone* Road() { return UIMilestone::instance.get(); }
    static UIMilestoneDrag& List() { return *Road()->uiDrag; }
    // The list is ordered from the lowest row to the highest, so its two ends give the whole
    // range.
    static std::pair<int, int> Span() {
        return {List().lstItem.front()->GetIndex(), List().lstItem.back()->GetIndex()};
    }
};

TEST_F(MilestoneListTest, RowsCoverTheViewAndRecycleOneAtATime) {
    // Visible height 1080 and rows of 200: rows 0 to 6 lie within a row of the view.
    ASSERT_EQ(List().lstItem.size(), 7u);
    EXPECT_EQ(Span(), std::make_pair(0, 6));
    // Eleven rows, as the welcome row comes before the ten steps: 2200 - 1080 + 100 = 1220. The
    // positions used below run from 0 down to -1200 and stay inside that range.
    EXPECT_FLOAT_EQ(List().GetTotalHeight(), 11 * 200 - 1080 + 100);
    struct Move { float position, movement; std::pair<int, int> span; const char* what; };
    // Each entry continues from the state the one before it left, so their order matters. Taking
    // row 0 as starting at 0, row 6 ends at 1400: at position -100 its top is at 1300, above the
    // 1080 of the view, and at -400 it is at 1000, inside it, so row 0 is moved up to become row
    // 7.
    const Move moves[] = {
        {-100, -1, {0, 6}, "the top row not yet in view"},
        {-400, -1, {1, 7}, "the top row's top in view: the lowest goes on top"},
        {-400, 0, {1, 7}, "no movement: nothing moves"},
        {-1200, -1, {2, 8}, "a long jump moves one row per call"},
        {-1200, -1, {3, 9}, ""},
        {-1200, -1, {4, 10}, ""},
        {-1200, -1, {4, 10}, "row 10 is the last"},
        {-700, 1, {3, 9}, "the bottom row risen into view: the highest goes below"},
        {0, 1, {2, 8}, ""},
        {0, 1, {1, 7}, ""},
        {0, 1, {0, 6}, ""},
        {0, 1, {0, 6}, "row 0 is the first"},
    };
    for (const Move& m : moves) {
        // The sign of the movement picks the end that is checked: negative brings higher rows in
        // at the top, positive lower rows at the bottom. One call moves at most one row, which is
        // why the jump to -1200 is repeated until row 10 is reached.
        List().SetPosition(m.position, m.movement);
        EXPECT_EQ(Span(), m.span) << m.what << " at " << m.position;
    }
    // Recycled rows must line up with their neighbours, otherwise gaps or overlaps would appear
    // after scrolling.
    for (std::size_t i = 1; i < List().lstItem.size(); ++i)
        EXPECT_FLOAT_EQ(List().lstItem[i]->Height(), List().lstItem[i - 1]->Height() + 200) << "rows touch";
}

TEST_F(MilestoneListTest, RowsShowTheirStepClearedUpToTheRewardedIndex) {
    struct Case { int row; bool received, cover, league; };
    // Row n shows step n - 1, so with step 1 rewarded the rows up to 2 count as received. The
    // cover is a separate state: row 2 is received and still has it. Odd steps promote to a
    // league, which puts the league look on the even rows.
    const Case cases[] = {
        {0, true, false, false},  // welcome
        {1, true, false, false},  // step 0
        {2, true, true, true},    // step 1: rewarded, a league row
        {3, false, true, false},  // step 2
        {4, false, true, true},   // step 3: a league row
    };
    for (const Case& c : cases) {
        UIMilestoneItem* row = nullptr;
        // Rows are found by their index, since recycling means that a place in the list does not
        // name a fixed row.
        for (const auto& r : List().lstItem)
            if (r->GetIndex() == c.row) row = r.get();
        ASSERT_NE(row, nullptr) << c.row;
        EXPECT_EQ(row->Received(), c.received) << c.row;
        EXPECT_EQ(row->imgNotClear->activeSelf(), c.cover) << c.row;
        EXPECT_EQ(row->objLeagueBackground->activeSelf(), c.league) << c.row;
        EXPECT_EQ(row->textCrown->gameObject().activeSelf(), c.row != 0) << c.row;
    }
    EXPECT_TRUE(Road()->uiGauge->MarkOn(1));
    EXPECT_FALSE(Road()->uiGauge->MarkOn(2));
    // The bar set part way into step 1's segment turns its mark off, the passed one stays on.
    Road()->uiGauge->SetCrownBarOff(150);
    EXPECT_TRUE(Road()->uiGauge->MarkOn(0));
    EXPECT_FALSE(Road()->uiGauge->MarkOn(1));
    EXPECT_EQ(Road()->uiGauge->txtTrophy->text, "150");
}

TEST_F(MilestoneListTest, ADragMovesTheListWithinItsRangeAndGlidesAfterRelease) {
    const float before = List().Position();
    // Pointer moving down the screen drags the list down, showing higher rows.
    engine.Drag(Middle(), Middle() + Platform::Vector2{0, -300}, 6);
    engine.RunFrames(2);
    // The position runs from 0 downwards, so a list that has been dragged down has a smaller
    // value.
    const float dragged = List().Position();
    EXPECT_LT(dragged, before);
    engine.RunFor(1.0f);
    EXPECT_LE(List().Position(), dragged) << "the glide carries on in the same direction";
    EXPECT_GE(List().Position(), -List().GetTotalHeight());
    // A long drag up is held at 0.
    engine.Drag(Middle(), Middle() + Platform::Vector2{0, 2000}, 6);
    engine.RunFor(1.0f);
    EXPECT_FLOAT_EQ(List().Position(), 0);
}

TEST_F(MilestoneListTest, AReleaseWhileDraggingIsOffLeavesTheNextDragWhereThePointerIs) {
    auto& input = engine.input();
    input.QueuePointerDown(Middle());
    // A frame after each queued event lets the press and the moves arrive one by one, as a real
    // drag would.
    engine.Frame();
    input.QueuePointerMove(Middle() + Platform::Vector2{0, -40});
    engine.Frame();
    input.QueuePointerMove(Middle() + Platform::Vector2{0, -80});
    engine.Frame();
    // The gauge's climb switches dragging off while the finger is still down.
    List().dragEnabled = false;
    input.QueuePointerUp(Middle() + Platform::Vector2{0, -80});
    engine.Frame();
    List().dragEnabled = true;
    // Any remaining glide has to end first, or it would blur the comparison with the settled
    // position.
    engine.RunFor(1.0f);
    const float settled = List().Position();
    // A new drag far from where the last one ended moves the list by its own way only.
    const Platform::Vector2 from = Middle() + Platform::Vector2{0, -300};
    input.QueuePointerDown(from);
    engine.Frame();
    for (int i = 1; i <= 3; ++i) {
        input.QueuePointerMove(from + Platform::Vector2{0, 10.0f * static_cast<float>(i)});
        engine.Frame();
    }
    EXPECT_NEAR(List().Position(), settled, 40.0f) << "the list jumped by the distance to an earlier drag's start";
    // Lifts the pointer so that the test does not end with a drag in progress.
    input.QueuePointerUp(from + Platform::Vector2{0, 30});
    engine.Frame();
}

TEST_F(MilestoneListTest, RewardIconsShowTheGroupOfTheirKindAndTheirClaimedLook) {
    ASSERT_TRUE(ResourceManager::instance->LoadLeagueData(R"({"name": ["id", "rating", "name", "icon", "gameMode1", "gameMode2"],
        "B1": ["B1", "0", "LEAGUE_NAME_B1", "Emblem_Bronze", "GM_001", "GM_002"],
        "B2": ["B2", "200", "LEAGUE_NAME_B2", "Emblem_Bronze", "GM_001", "GM_002"]})"));
    // The same icon is used for all cases, so each one also checks that the group of the case
    // before it has been switched off.
    UIMilestoneIcon& icon = *List().lstItem[1]->iconLeft;
    const auto text = [](const std::string& id) { return TextDataManager::GetText(id, false); };
    // Object references are asked directly and component references through their object; an empty
    // one counts as hidden. Parents count as well, because a group is hidden as a whole.
    const auto shown = [](const auto& ref) {
        if constexpr (std::is_same_v<std::decay_t<decltype(ref)>, Platform::Ref<Platform::GameObject>>) {
            return ref && ref->activeInHierarchy();
        } else {
            return ref && ref->gameObject().activeInHierarchy();
        }
    };
    // The order has to match the groups array in the loop below, which is indexed with these
    // values.
    enum Group { League, Unlock, Skill, Character, Booster, Gold, Energy };
    struct Case {
        std::string reward;
        Group group;
        std::function<std::string()> label;  // the group's name label
        std::string kindLabel;
    };
    const Case cases[] = {
        {"LEAGUE:B2", League, [&] { return icon.textLeagle->text; }, ""},
        {"UNLOCK", Unlock, nullptr, ""},
        {"SKILL:2", Skill, [&] { return icon.textSkill->text; }, ""},
        {"CHARACTER:C003", Character, [&] { return icon.textCharName->text; }, text("UI_CHARACTER")},
        {"BOOSTER:BST_003*1", Booster, [&] { return icon.textBoosterName->text; }, text("UI_BOOSTER")},
        {"BOOSTER:N*2", Booster, [&] { return icon.textBoosterName->text; }, ""},  // a random grade names no booster
        {"GOLD:200", Gold, [&] { return icon.textGold->text; }, ""},
        {"ENERGY:5", Energy, [&] { return icon.textEnergy->text; }, ""},
    };
    // Runs parallel to the cases above, so a new case needs an entry at the same place.
    // "BOOSTER:BST_003*1" reads as the booster's name with " x1", while "BOOSTER:N*2" has only the
    // general word with " x2". "SKILL:2" reads as the name of SK006, so its number is not the
    // skill's id.
    const std::string names[] = {text("LEAGUE_NAME_B2"), "", text("SKILL_SK006_NAME"), text("CHARACTER_NAME_C003"),
                                 text("BOOSTER_NAME_BST_003") + " x1", text("UI_BOOSTER") + " x2", "X200", "X5"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.reward);
        icon.SetIcon(c.reward);
        // Puts the icon back to unclaimed, since the case before ended with it claimed.
        icon.UpdateReceivedUI(false);
        const bool groups[] = {shown(icon.imgLeagle), shown(icon.tmUnlock), shown(icon.imgSkill), shown(icon.imgChar),
                               shown(icon.imgCardBooster), shown(icon.imgGold), shown(icon.imgEnergy)};
        for (int g = League; g <= Energy; ++g) EXPECT_EQ(groups[g], g == c.group) << "group " << g;
        // Empty for the unlock group, which has no name to compare.
        if (c.label) {
            EXPECT_EQ(c.label(), names[i]);
        }
        if (c.group == Character) {
            EXPECT_EQ(icon.textChar->text, c.kindLabel);
        }
        if (c.group == Booster) {
            EXPECT_EQ(icon.textBooster->text, c.kindLabel);
            // For a random grade the card picture is disabled while its object stays active, so
            // the group still counts as shown.
            EXPECT_EQ(icon.imgCardBooster->enabled(), !c.kindLabel.empty());
        }
        if (c.group == League) {
            EXPECT_TRUE(shown(icon.effLeagle[1]) && !shown(icon.effLeagle[0])) << "B2 and S2 take the second effect";
        }
        // Not yet claimed: no check, a locked character, untinted pictures.
        for (const auto& check : icon.lstCheckTween) EXPECT_FALSE(shown(check));
        EXPECT_EQ(shown(icon.imgCharNameLock), c.group == Character);
        EXPECT_FALSE(shown(icon.imgCharNameUnlock));
        for (const auto& p : icon.lstRewardImage) EXPECT_EQ(p->color, Platform::Color::white());
        // Claimed now: the checks pop in, the pictures darken, a character unlocks.
        icon.AnimGetReward();
        for (const auto& check : icon.lstCheckTween) {
            EXPECT_TRUE(shown(check));
            EXPECT_TRUE(check->isPlaying());
        }
        // League and unlock icons have no check marks, so the loop above had nothing to test for
        // them. This line makes sure that holds for those two only.
        EXPECT_EQ(icon.lstCheckTween.empty(), c.group == League || c.group == Unlock);
        EXPECT_EQ(shown(icon.imgCharNameUnlock), c.group == Character);
        EXPECT_FALSE(shown(icon.imgCharNameLock));
        for (const auto& p : icon.lstRewardImage) EXPECT_EQ(p->color, (Platform::Color{0.3f, 0.3f, 0.3f, 1}));
    }
    // A reward beside a league icon takes the fainter claimed tint.
    UIMilestoneItem& row = *List().lstItem[1];
    row.SetIcon("LEAGUE:B2", "GOLD:10");
    // The row takes the highest rewarded step, unlike the icon, which takes a yes or no. Row 1
    // shows step 0, so 10 makes it claimed.
    row.UpdateReceivedUI(10);
    ASSERT_FALSE(row.iconRight->lstRewardImage.empty());
    EXPECT_EQ(row.iconRight->lstRewardImage[0]->color, (Platform::Color{0.3f, 0.3f, 0.3f, 0.6f}));
    // The same row without a league icon: the tint goes back to full opacity, which shows that the
    // 0.6 came from the league beside it.
    row.SetIcon("GOLD:10", "ENERGY:1");
    row.UpdateReceivedUI(10);
    EXPECT_EQ(row.iconRight->lstRewardImage[0]->color, (Platform::Color{0.3f, 0.3f, 0.3f, 1}));
}

}  // namespace
}  // namespace Brindle::LobbyTesting
