// The milestone road's list in the lobby without a web server: the rows made for the visible area,
// their recycling as the list moves, their cleared look, and a drag through the event system.
#include "lobby/LobbyFixture.h"

#include "data/ResourceManager.h"
#include "progress/UIMilestone.h"

namespace Brindle::LobbyTesting {
namespace {

class MilestoneListTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // Ten steps, step k at (k + 1) x 100, the odd ones promoting to a league.
        std::string table = R"({"name": ["id", "rating", "left_icon", "right_icon", "reward"])";
        for (int k = 0; k < 10; ++k)
            table += ",\"" + std::to_string(k) + "\": [\"" + std::to_string(k) + "\", \"" + std::to_string((k + 1) * 100) +
                     "\", \"" + (k % 2 ? "LEAGUE:S1" : "GOLD:10") + "\", \"\", \"GOLD:10\"]";
        table += "}";
        ASSERT_TRUE(ResourceManager::instance->LoadMilestoneData(table));
        GameData::trophy = GameData::bestTrophy = 250;
        GameData::milestoneRwdIdx = GameData::milestoneComIdx = 1;
        PlatformBridge::SetInt(MilestoneRoad::CrownCountKey(""), 250);
        Road()->Open();
        engine.RunFrames(3);
        ASSERT_TRUE(Road()->init);
    }
    static UIMilestone* Road() { return UIMilestone::instance.get(); }
    static UIMilestoneDrag& List() { return *Road()->uiDrag; }
    static std::pair<int, int> Span() {
        return {List().lstItem.front()->GetIndex(), List().lstItem.back()->GetIndex()};
    }
};

TEST_F(MilestoneListTest, RowsCoverTheViewAndRecycleOneAtATime) {
    // Visible height 1080 and rows of 200: rows 0 to 6 lie within a row of the view.
    ASSERT_EQ(List().lstItem.size(), 7u);
    EXPECT_EQ(Span(), std::make_pair(0, 6));
    EXPECT_FLOAT_EQ(List().GetTotalHeight(), 11 * 200 - 1080 + 100);
    struct Move { float position, movement; std::pair<int, int> span; const char* what; };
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
        List().SetPosition(m.position, m.movement);
        EXPECT_EQ(Span(), m.span) << m.what << " at " << m.position;
    }
    for (std::size_t i = 1; i < List().lstItem.size(); ++i)
        EXPECT_FLOAT_EQ(List().lstItem[i]->Height(), List().lstItem[i - 1]->Height() + 200) << "rows touch";
}

TEST_F(MilestoneListTest, RowsShowTheirStepClearedUpToTheRewardedIndex) {
    struct Case { int row; bool received, cover, league; };
    const Case cases[] = {
        {0, true, false, false},  // welcome
        {1, true, false, false},  // step 0
        {2, true, true, true},    // step 1: rewarded, a league row
        {3, false, true, false},  // step 2
        {4, false, true, true},   // step 3: a league row
    };
    for (const Case& c : cases) {
        UIMilestoneItem* row = nullptr;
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
}

TEST_F(MilestoneListTest, ADragMovesTheListWithinItsRangeAndGlidesAfterRelease) {
    const float before = List().Position();
    // Pointer moving down the screen drags the list down, showing higher rows.
    engine.Drag(Middle(), Middle() + Platform::Vector2{0, -300}, 6);
    engine.RunFrames(2);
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

}  // namespace
}  // namespace Brindle::LobbyTesting
