/*
 * Checks how touches in world units become board cells, swipes and reports. GameInput is given a
 * FakeBoard, which logs the swaps and wobbles asked of it, and a Reports object, which logs what
 * would be sent. A test presses with TouchDown, drags with TouchMoving or lifts with TouchUp, then
 * compares the two logs. A drag needs a press that was accepted first, and a completed swipe ends
 * that press.
 */
#include <gtest/gtest.h>

#include "FakeBoard.h"
#include "board/BoardGeometry.h"
#include "match/GameInput.h"

namespace Brindle {
namespace {

using Testing::FakeBoard;

// Keeps the reports in sending order, with "-fake" added to the direction when the fake flag was
// set.
struct Reports : SwipeReports {
    std::vector<std::pair<std::string, int>> sent;
    Platform::Vector2 mouse;
    void OnSend_UseBooster(int v) override { sent.push_back({"Booster", v}); }
    void OnSend_SwapBlockRight(int i, bool fake) override { sent.push_back({fake ? "R-fake" : "R", i}); }
    void OnSend_SwapBlockLeft(int i, bool fake) override { sent.push_back({fake ? "L-fake" : "L", i}); }
    void OnSend_SwapBlockUp(int i, bool fake) override { sent.push_back({fake ? "U-fake" : "U", i}); }
    void OnSend_SwapBlockDown(int i, bool fake) override { sent.push_back({fake ? "D-fake" : "D", i}); }
    Platform::Vector2 GetMouseWorldPos() const override { return mouse; }
};

// Centre of a cell in board-local units (the board sits at the origin with scale 1).
Platform::Vector2 Centre(int cell) { return BoardGeometry::CellCentre(cell); }

class GameInputTest : public ::testing::Test {
protected:
    FakeBoard board;
    Reports reports;
    GameInput input;
    // GameInput gets the addresses of the two members beside it, so the three share one lifetime,
    // and the framework builds a new set for each test.
    void SetUp() override { input.Init(&board, &reports); }
    void Down(int cell) { auto c = Centre(cell); input.TouchDown(c.x, c.y); }
    void Move(int cell, float dx, float dy) { auto c = Centre(cell); input.TouchMoving(c.x + dx, c.y + dy); }
};

TEST_F(GameInputTest, CellsComeFromTheLayoutAndTheRightAndTopEdgesAreOutside) {
    // The board covers -2.1 up to but not including 2.1 on both axes, in cells 0.6 wide, and the
    // index is row * 7 + column. For (0, -1.2) the column is 2.1 / 0.6 = 3.5, so 3, the row is 0.9
    // / 0.6 = 1.5, so 1, and the cell is 10.
    struct Case { float x, y; bool starts; int cell; };
    const Case cases[] = {
        {-2.1f, -2.1f, true, 0},    // lower-left corner of cell 0
        {-1.8f, -1.8f, true, 0},
        {2.09f, 2.09f, true, 48},
        {2.1f, 0.0f, false, 0},     // right edge
        {0.0f, 2.1f, false, 0},     // top edge
        {-2.11f, 0.0f, false, 0},
        {0.0f, -1.2f, true, 3 + 7}, // column 3, row 1
    };
    for (const auto& c : cases) {
        // Cleared so that a touch begun by an earlier case cannot pass for one begun by this case.
        input.isTouchDown = false;
        input.TouchDown(c.x, c.y);
        EXPECT_EQ(input.isTouchDown, c.starts) << c.x << "," << c.y;
        if (c.starts) {
            EXPECT_EQ(input.GetTouchedBlockTotalIndex(), c.cell) << c.x << "," << c.y;
        }
    }
}

TEST_F(GameInputTest, BoardPositionAndScaleMapWorldToBoardPoints) {
    board.pos = {1.0f, -1.22f, 0};
    board.scl = {2.0f, 2.0f, 1};
    // The position is subtracted and the rest divided by the scale: (-2.6 - 1) / 2 = -1.8 lies in
    // column 0, and y comes back to 0, in row 3, so the cell is 3 * 7 = 21.
    input.TouchDown(1.0f + 2.0f * -1.8f, -1.22f + 2.0f * 0.0f);  // cell (0, 3)
    ASSERT_TRUE(input.isTouchDown);
    EXPECT_EQ(input.GetTouchedBlockTotalIndex(), 21);
}

TEST_F(GameInputTest, AnUntouchableBoardOrAForeignTutorialCellStartsNothing) {
    board.touchable = false;
    Down(17);
    EXPECT_FALSE(input.isTouchDown);
    board.touchable = true;
    // Column 3 of row 2 is cell 17, the one cell that may now start a touch. Cell 16 is its left
    // neighbour.
    input.tutorial_TouchX = 3;
    input.tutorial_TouchY = 2;
    Down(16);
    EXPECT_FALSE(input.isTouchDown);
    Down(17);
    EXPECT_TRUE(input.isTouchDown);
    // No column or row is 99, so this pair shuts out the whole board.
    input.tutorial_TouchX = input.tutorial_TouchY = 99;
    input.isTouchDown = false;
    for (int cell = 0; cell < 49; ++cell) Down(cell);
    EXPECT_FALSE(input.isTouchDown);
}

TEST(GameInputAngles, BandsAndTheirEdges) {
    // A band includes its lower edge and leaves out its upper one: right runs from -45, up from
    // 45, down from -135. Left takes what remains on both sides of 180.
    const std::pair<float, char> cases[] = {{0, 'R'},    {44.9f, 'R'}, {45, 'U'},    {134.9f, 'U'}, {135, 'L'},
                                            {180, 'L'},  {-45, 'R'},   {-45.1f, 'D'}, {-135, 'D'},  {-135.1f, 'L'}};
    for (auto [a, d] : cases) EXPECT_EQ(GameInput::DirectionOfAngle(a), d) << a;
}

TEST_F(GameInputTest, ADragMustPassTheThresholdAndFiresOnce) {
    Down(10);
    Move(10, 0.138f, 0);  // 0.23 x 0.6: not yet
    EXPECT_TRUE(reports.sent.empty());
    EXPECT_TRUE(input.isTouchDown);
    // The distance counts from the press, not from the last move: this move adds a mere 0.001 to
    // the one before and still passes the threshold.
    Move(10, 0.139f, 0);
    Move(10, 0.5f, 0);
    ASSERT_EQ(reports.sent.size(), 1u);
    EXPECT_EQ(reports.sent[0], (std::pair<std::string, int>{"R", 10}));
    EXPECT_FALSE(input.isTouchDown);
    EXPECT_FALSE(input.TouchUp(0));  // the lift after a swipe does nothing
    EXPECT_EQ(board.Count("Wobble"), 0);
}

TEST_F(GameInputTest, EachDirectionSwapsAndReportsButTheEdgeOnlyBounces) {
    struct Case { int cell; float dx, dy; const char* swap; const char* report; };
    // Cells 13, 45, 3 and 14 lie on the right, top, bottom and left edge. An outward swipe there
    // still asks the board for the swap, which can then show the bounce, but nothing is sent.
    const Case cases[] = {
        {10, 0.3f, 0, "SwapRight", "R"}, {10, 0, 0.3f, "SwapUp", "U"},   {10, 0, -0.3f, "SwapDown", "D"},
        {10, -0.3f, 0, "SwapLeft", "L"}, {13, 0.3f, 0, "SwapRight", ""}, {45, 0, 0.3f, "SwapUp", ""},
        {3, 0, -0.3f, "SwapDown", ""},   {14, -0.3f, 0, "SwapLeft", ""},
    };
    for (const auto& c : cases) {
        board.calls.clear();
        reports.sent.clear();
        Down(c.cell);
        Move(c.cell, c.dx, c.dy);
        ASSERT_EQ(board.calls.size(), 1u) << c.swap << c.cell;
        EXPECT_EQ(board.calls[0], (FakeBoard::Call{c.swap, c.cell, {}}));
        if (*c.report) {
            ASSERT_EQ(reports.sent.size(), 1u);
            EXPECT_EQ(reports.sent[0], (std::pair<std::string, int>{c.report, c.cell}));
        } else {
            EXPECT_TRUE(reports.sent.empty()) << c.swap << c.cell;
        }
    }
}

TEST_F(GameInputTest, AFailedSwapIsReportedAsFake) {
    // The board refuses the swap, yet the report still goes out with the fake flag set.
    board.swapStands = false;
    Down(10);
    Move(10, 0, 0.3f);
    ASSERT_EQ(reports.sent.size(), 1u);
    EXPECT_EQ(reports.sent[0].first, "U-fake");
}

TEST_F(GameInputTest, ArmedFichySendsTheBoosterValueAndStaysArmedWhenTheSwapFails) {
    board.fichy = true;
    board.swapStands = false;
    Down(10);
    Move(10, 0.3f, 0);
    ASSERT_EQ(reports.sent.size(), 1u);
    // With Fichy armed, the booster value goes out in place of the direction report. Disarming
    // depends on the swap standing, so the refused one leaves it ready for another try.
    EXPECT_EQ(reports.sent[0], (std::pair<std::string, int>{"Booster", 10011}));
    EXPECT_TRUE(board.fichy);
    board.swapStands = true;
    Down(10);
    Move(10, 0.3f, 0);
    EXPECT_FALSE(board.fichy);
}

TEST_F(GameInputTest, ArmedProferretOrTheTutorialDirectionHoldTheSwipe) {
    board.proferret = true;
    Down(10);
    Move(10, 0.3f, 0);
    EXPECT_TRUE(board.calls.empty());
    board.proferret = false;
    input.tutorial_direction = "U";
    Move(10, 0.3f, 0);
    EXPECT_TRUE(board.calls.empty());
    EXPECT_FALSE(input.isTouchDown);
    // The drag in the wrong direction has left no touch in progress, so the upward swipe needs a
    // new press.
    Down(10);
    Move(10, 0, 0.3f);
    EXPECT_EQ(board.Count("SwapUp"), 1);
}

TEST_F(GameInputTest, TheLiftWobblesATapOrAnswersTheTargetedSkills) {
    Down(20);
    EXPECT_FALSE(input.TouchUp(0));
    EXPECT_EQ(board.calls.back(), (FakeBoard::Call{"Wobble", 20, {}}));
    Down(20);
    EXPECT_TRUE(input.TouchUp(1));
    Down(20);
    board.step = MatchBoard::STEP::SKILLING;
    EXPECT_FALSE(input.TouchUp(2));
    // Of the three lifts so far, the first alone wobbled its cell. The lift with 1 returned true
    // instead, and the one during SKILLING did neither.
    EXPECT_EQ(board.Count("Wobble"), 1);
    EXPECT_FALSE(input.TouchUp(1));  // nothing in progress
}

}  // namespace
}  // namespace Brindle
