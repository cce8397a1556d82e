// The idle hint, the tutorial's finger and swipe restriction, the hammer hint, the tutorial
// overlay at the start of a match, and the forced refill colours.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameBoardTestFixture.h"

namespace Brindle::BoardTests {
namespace {

using STEP = GameBoard::GAME_STEP;

// Answers the board's questions from plain fields a test can change at any moment, and logs the
// finger and overlay calls as words, so a test checks their order by comparing vectors. Assigning
// a fresh GuideLinks resets both the answers and the logs.
struct GuideLinks : RecordingLinks {
    bool firstTurnStarted = true;
    bool bannerClosed = true;
    std::string skills[2];
    bool skillUsed[2] = {false, false};
    bool skillInfoShown = false;
    bool hammerHintOpen = true;
    int hammerUses = 0;
    std::vector<int> completedHints;
    std::vector<std::string> finger;  // "show", "hide", "appear touch", "appear slide", "disappear"
    Platform::Vector3 fingerAt{99, 99, 0};
    std::vector<std::string> overlay;

    bool IsFirstTurnStarted() const override { return firstTurnStarted; }
    bool IsTurnChangeVisualClosed() const override { return bannerClosed; }
    std::string ReadyCharSkill(int slot) const override { return skills[slot]; }
    bool GetFirstSkill(int side) const override { return side == 0 && skillUsed[0]; }
    bool GetSecondSkill(int side) const override { return side == 0 && skillUsed[1]; }
    // Slot 0 answers (10, -10) and slot 1 (11, -10), so the finger's position tells which button
    // the hint chose.
    std::optional<Platform::Vector3> SkillButtonWorldPosition(int slot) const override {
        return Platform::Vector3{10.0f + static_cast<float>(slot), -10, 0};
    }
    bool IsSkillInfoShown() const override { return skillInfoShown; }
    // A query for a number other than 13 gets false, so the hint under test must ask for exactly
    // that number.
    bool IsEnableTutorial(int hint) const override { return hint == 13 && hammerHintOpen; }
    void SetTutorialCompleteOne(int hint) override { completedHints.push_back(hint); }
    int usedHammer() const override { return hammerUses; }
    void ShowFinger() override { finger.push_back("show"); }
    void HideFinger() override { finger.push_back("hide"); }
    void FingerStartAppear(bool touch) override { finger.push_back(touch ? "appear touch" : "appear slide"); }
    void FingerStartDisappear() override { finger.push_back("disappear"); }
    void SetFingerWorldXY(float x, float y) override { fingerAt = {x, y, 0}; }
    void ShowGameTutorial() override { overlay.push_back("show"); }
    void HideGameTutorial() override { overlay.push_back("hide"); }
    void HideGameTutorialObject() override { overlay.push_back("hide object"); }
    void ShowCoverClicker() override { overlay.push_back("cover on"); }
    void HideCoverClicker() override { overlay.push_back("cover off"); }
    void StartGameTutorial() override { overlay.push_back("start tutorial"); }
};

class Guidance : public BoardSceneWith<GuideLinks> {
protected:
    Platform::Behaviour* tutorial = nullptr;  // the object the tutorial runs its routines on

    void SetUp() override {
        BoardSceneWith::SetUp();
        tutorial = engine.CreateObject("Tutorial")->AddComponent<Platform::Behaviour>();
    }

    Platform::Vector3 CellWorld(int cell, float dx = 0, float dy = 0) const {
        // The offset is added in the board's own units before the transform, so it follows the
        // board's position and scale.
        return board->transform().TransformPoint({board->GetIndexToPosX(cell) + dx, board->GetIndexToPosY(cell) + dy, 0});
    }
    static bool Near(Platform::Vector3 a, Platform::Vector3 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; }
    bool Grey(int cell) const { return board->GetGameBlock(cell)->imgBlock->color == Platform::Color(0.5f, 0.5f, 0.5f, 1); }
    int GreyCount() const {
        int n = 0;
        for (int i = 0; i < GameBoard::CELL_NUM; ++i) n += Grey(i) ? 1 : 0;
        return n;
    }
    // Turns the first cell holding a special block, and all others, into plain ones, then sets `cells` special.
    void OnlySpecialsAt(std::initializer_list<int> cells) {
        // Changes the engine's cells and leaves the views alone. Clearing comes first, so a listed
        // cell that held another special type also ends as BOMB.
        for (int i = 0; i < GameBoard::CELL_NUM; ++i)
            if (Cell(i).IsSpecialBlock()) Cell(i).blockType = SPECIAL_TYPE::NORMAL;
        for (int c : cells) Cell(c).blockType = SPECIAL_TYPE::BOMB;
    }
};

TEST(ReservationQueue, TakesTheIntegerPartsInOrderThenAnswersMinusOne) {
    struct Row {
        const char* text;
        std::vector<int> answers;
    };
    // Entries that are not whole integers are dropped without leaving a gap, while spaces around a
    // number are accepted. A queued -1 is a value like any other: in "-1,1.5,5" the first answer
    // is that entry, the second is 5, and only the third means the queue is empty.
    const std::vector<Row> rows = {
        {"3,x,4", {3, 4, -1, -1}},
        {"", {-1, -1}},
        {"10001, 2,,7 ", {10001, 2, 7, -1}},
        {"a,b", {-1}},
        {"-1,1.5,5", {-1, 5, -1}},
        {"+-5,+6", {6, -1}},  // a second sign is no integer
    };
    Testing::TestEngine engine;
    auto* board = engine.CreateObject("GameBoard")->AddComponent<GameBoard>();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        board->SetReservationBlock("1,1,1");
        // Taking one entry moves the read position off zero. If the next SetReservationBlock kept
        // it, "3,x,4" would answer 4 first.
        board->GetReservationBlock();  // a used queue is replaced whole
        board->SetReservationBlock(row.text);
        std::vector<int> got;
        for (std::size_t i = 0; i < row.answers.size(); ++i) got.push_back(board->GetReservationBlock());
        EXPECT_EQ(got, row.answers);
    }
}

TEST_F(Guidance, TheEngineRefillTakesTheReservedColours) {
    Start(Mode(), 7);
    // Twenty digits exceed even an unsigned 64-bit integer, whose largest value is about 1.8e19,
    // against 2.2e19 here.
    board->SetReservationBlock(std::string(20, '2'));  // out of range: nothing queued
    EXPECT_TRUE(board->lstReservation.empty());
    std::string text;
    for (int i = 0; i < 60; ++i) text += "2,";
    board->SetReservationBlock(text);
    board->SwapBySwappableBlockData(board->swappableBlockDatas.front());
    ASSERT_TRUE(PlayToIdle());
    EXPECT_GE(board->reservationIndex, 3);  // at least the matched line was refilled from the queue
    EXPECT_TRUE(ViewsMatchEngine());
}

TEST_F(Guidance, TheIdleHintFlashesTheFirstMoveAfterThreeSeconds) {
    Start(Mode(), 7);
    ASSERT_FALSE(board->swappableBlockDatas.empty());
    // Copied by value, so the expected cells stay valid even if the board rebuilds its list.
    const auto move = board->swappableBlockDatas.front();
    board->StartGuideTimer();
    engine.RunFor(2.9f);
    EXPECT_EQ(GreyCount(), 0);
    // The samples fall at 2.9, 3.1, 3.85 and 4.2 s after the timer started: before the hint, in
    // its first flash, in the gap and in the second flash.
    engine.RunFor(0.2f);
    // The count together with the loop below proves that exactly the move's cells are tinted.
    EXPECT_EQ(GreyCount(), static_cast<int>(move.blockIndexes.size()));
    for (int c : move.blockIndexes) EXPECT_TRUE(Grey(c)) << c;
    EXPECT_TRUE(board->GetGameBlock(move.movingBlockIndex)->IsRoutineRunning("MotionLikeBubbleProcess"));
    engine.RunFor(0.75f);  // hidden for 0.35 s
    EXPECT_EQ(GreyCount(), 0);
    engine.RunFor(0.35f);  // and shown again
    EXPECT_EQ(GreyCount(), static_cast<int>(move.blockIndexes.size()));
    board->StopGuideTimer();
    // No frame runs in between, so stopping must restore the colours inside the call.
    EXPECT_EQ(GreyCount(), 0);
    EXPECT_FALSE(board->IsRoutineRunning("GuideTimerProcess"));

    // Without a move nothing is tinted, and the hint keeps waiting while the board is idle.
    board->swappableBlockDatas.clear();
    board->StartGuideTimer();
    engine.RunFor(5);
    EXPECT_EQ(GreyCount(), 0);
    EXPECT_TRUE(board->IsRoutineRunning("GuideTimerProcess"));
    // A busy board ends it.
    board->SetStep_Waiting();
    // The routine may notice the step at its next check rather than in the next frame, hence more
    // than a second.
    engine.RunFor(1.2f);
    EXPECT_FALSE(board->IsRoutineRunning("GuideTimerProcess"));
}

TEST_F(Guidance, TheFingerRestrictsTheSwipeAndSlidesTowardsItsTarget) {
    struct Row {
        bool up, down, left, right;
        const char* direction;
        int target;
    };
    // Targets come from cell 2 + 7 * 1 = 9: right is 10, up is 16, down is 2 and left is 8. With
    // several flags the order up, down, left, right decides, so up with right gives R.
    const std::vector<Row> rows = {
        {false, false, false, true, "R", 10},
        {true, false, false, false, "U", 16},
        {false, true, false, false, "D", 2},
        {false, false, true, false, "L", 8},
        {true, false, false, true, "R", 10},  // the later flag wins
        {true, true, true, false, "L", 8},
    };
    Start(Mode(), 7);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.direction);
        links->finger.clear();
        // The checks that follow run without a frame, so everything up to the first wait has to
        // happen inside StartRoutine.
        auto handle = tutorial->StartRoutine(board->SetFinge(2, 1, row.up, row.down, row.left, row.right));
        EXPECT_EQ(links->touchX, 2);
        EXPECT_EQ(links->touchY, 1);
        EXPECT_EQ(links->direction, row.direction);
        EXPECT_TRUE(Near(links->fingerAt, CellWorld(9, -0.2f, -0.1f)));  // at the start, appearing
        EXPECT_EQ(links->finger, (std::vector<std::string>{"show", "appear slide"}));
        engine.RunFor(0.5f);  // half-way along the slide
        const auto half = links->fingerAt;
        const auto start = CellWorld(9, -0.2f, -0.1f), end = CellWorld(row.target, -0.2f, -0.1f);
        EXPECT_GT(std::abs(half.x - start.x) + std::abs(half.y - start.y), 0.1f);
        engine.RunFor(0.25f);
        EXPECT_TRUE(Near(links->fingerAt, end));
        EXPECT_EQ(links->finger.back(), "disappear");
        engine.RunFor(0.35f);
        EXPECT_EQ(links->finger.back(), "appear slide");  // the next round
        // The opponent's turn ends the routine and leaves the finger where it is.
        hooks->myTurn = false;
        // The routine must be over before the next row starts, or two of them would move the same
        // finger and mix their calls in the log.
        engine.RunFor(1.2f);
        EXPECT_FALSE(handle.running());
        hooks->myTurn = true;
    }

    // Without a direction the finger only appears over the cell, and nothing is restricted.
    links->finger.clear();
    // -2 marks the fields as untouched; -1 would not do, as StartGame writes it to clear the
    // restriction.
    links->touchX = links->touchY = -2;
    auto handle = tutorial->StartRoutine(board->SetFinge(3, 3, false, false, false, false));
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(links->finger, (std::vector<std::string>{"show", "appear touch"}));
    // Cell 24 is column 3 of row 3. A touch points at the cell's own position, without the offset
    // used for a slide.
    EXPECT_TRUE(Near(links->fingerAt, CellWorld(24)));
    EXPECT_EQ(links->touchX, -2);
}

TEST_F(Guidance, TheHammerHintLeadsFromTheSkillButtonToTheLowestSpecialBlock) {
    links->multiPlay = true;
    links->skills[1] = "SK001";
    Start(Mode(), 7);
    // Cells 12 and 30 lie in rows 1 and 4. The finger must later go to 12, the lower index.
    OnlySpecialsAt({30, 12});
    links->finger.clear();
    board->RestartTutorialInputProcess();
    // The two runs bracket a delay of 4 s, silent at 3.9 and showing at 4.1.
    engine.RunFor(3.9f);
    EXPECT_TRUE(links->finger.empty());
    engine.RunFor(0.2f);
    EXPECT_EQ(links->finger, std::vector<std::string>{"appear touch"});
    EXPECT_TRUE(Near(links->fingerAt, {11, -10, 0}));  // the second skill button
    engine.RunFor(1.5f);
    links->skillInfoShown = true;  // the hammer is chosen
    engine.Frame();
    engine.Frame();
    EXPECT_TRUE(Near(links->fingerAt, board->GetGameBlock(12)->transform().position()));
    links->hammerUses = 1;
    links->skillInfoShown = false;
    engine.Frame();
    engine.Frame();
    // Comparing the whole vector also proves that the hint was reported done once, not once per
    // frame.
    EXPECT_EQ(links->completedHints, std::vector<int>{13});
    EXPECT_EQ(links->finger.back(), "hide");
    EXPECT_FALSE(board->IsRoutineRunning("TutorialInputProcess"));
}

TEST_F(Guidance, TheHammerHintStaysHidden) {
    struct Row {
        const char* name;
        std::function<void()> setUp;
        bool hidesFinger;  // ends through hiding the finger rather than silently
    };
    const std::vector<Row> rows = {
        {"tutorial's match step", [this] { links->tutorialStep = TutorialStep::STEP_2_GAME; }, false},
        {"no special block", [this] { OnlySpecialsAt({}); }, false},
        {"hint done", [this] { links->hammerHintOpen = false; }, false},
        {"hammer used before", [this] { links->hammerUses = 1; }, false},
        {"opponent's turn", [this] { hooks->myTurn = false; }, false},
        {"hammer slot used", [this] { links->skillUsed[0] = true; }, true},
        {"no hammer", [this] { links->skills[0] = "SK002"; }, true},
    };
    Start(Mode(), 7);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        *links = GuideLinks();
        links->skills[0] = "SK001";
        hooks->myTurn = true;
        OnlySpecialsAt({20});
        // Runs after the defaults above, since rows such as the opponent's turn or no special
        // block overwrite them.
        row.setUp();
        board->RestartTutorialInputProcess();
        // Longer than the 4 s wait, so a hint that was wrongly allowed would have moved the finger
        // by now.
        engine.RunFor(5.5f);
        EXPECT_FALSE(board->IsRoutineRunning("TutorialInputProcess"));
        EXPECT_EQ(links->finger, row.hidesFinger ? std::vector<std::string>{"hide"} : std::vector<std::string>{});
    }
}

TEST_F(Guidance, TheOverlayWaitsForTheFirstTurnAndTheBanner) {
    for (bool tutorialing : {true, false}) {
        SCOPED_TRACE(tutorialing ? "tutorial" : "match");
        links->overlay.clear();
        links->tutorialing = tutorialing;
        links->firstTurnStarted = false;
        links->bannerClosed = true;
        board->StartTutorialInGame();
        const std::vector<std::string> atOnce =
            tutorialing ? std::vector<std::string>{"show", "cover on"} : std::vector<std::string>{"hide object"};
        EXPECT_EQ(links->overlay, atOnce);
        engine.RunFor(2);
        links->firstTurnStarted = true;
        engine.RunFor(2);  // the banner has not shown yet
        links->bannerClosed = false;
        // The 3 s count starts when the banner is seen open. Had it started with the first turn, 2
        // + 2.9 = 4.9 s would already have passed it and the size check would fail.
        engine.RunFor(2.9f);
        EXPECT_EQ(links->overlay.size(), tutorialing ? 2u : 1u);
        engine.RunFor(0.2f);
        EXPECT_EQ(links->overlay.back(), tutorialing ? "start tutorial" : "hide");
        if (tutorialing) {
            // Index 2 is the first call after the wait, so the cover is lifted before the tutorial
            // starts.
            EXPECT_EQ(links->overlay[2], "cover off");
        }
    }
}

}  // namespace
}  // namespace Brindle::BoardTests
