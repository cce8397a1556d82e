// Help for the player: the idle hint of a legal move, the tutorial overlay at the start of a match,
// the hammer hint of multi-player matches, the tutorial's finger with its swipe restriction, and the
// tutorial's forced refill colours.
#include "base/Numbers.h"
#include "base/Text.h"
#include "board/Block.h"
#include "board/GameBoard.h"
#include "board/GameBoardLinks.h"
#include "data/Timer.h"

namespace Brindle {

using Platform::Routine;

namespace {

constexpr int TUTORIAL_HAMMER_BUTTON = 13;
constexpr const char* HAMMER_SKILL = "SK001";

// The test is a range over the enum's numeric values, 1 to 4 inclusive, so reordering the block
// types changes which cells count. A null cell is not special.
bool IsHintSpecial(const BrindleCore::BoardBlockData* cell) {
    if (!cell) return false;
    const int type = static_cast<int>(cell->blockType);
    return type >= 1 && type <= 4;
}

}  // namespace

// ---- idle hint ----

void GameBoard::StartGuideTimer() { StartRoutine("GuideTimerProcess", [this] { return GuideTimerProcess(); }); }

// Stopping the routine can cut it off during the grey phase, before its own reset runs, so the
// tint is cleared here as well.
void GameBoard::StopGuideTimer() {
    StopRoutine("GuideTimerProcess");
    HideEnableBlocks();
}

// After 3 quiet seconds the hint blinks in cycles of 1.1 s, 0.75 lit and 0.35 plain. The game step
// is tested only between cycles, so a lit hint outlasts the end of input by up to 0.75 s unless
// StopGuideTimer cuts it short.
Routine GameBoard::GuideTimerProcess() {
    co_await Platform::WaitForSeconds(3);
    while (gameStep == GAME_STEP::INPUTTING) {
        ShowEnableBlock();
        co_await Platform::WaitForSeconds(0.75f);
        HideEnableBlocks();
        co_await Platform::WaitForSeconds(0.35f);
    }
    HideEnableBlocks();
}

// Only the first legal move in the list is hinted: its moving block bubbles and the cells in
// blockIndexes turn half grey. With no legal move nothing is shown.
void GameBoard::ShowEnableBlock() {
    if (swappableBlockDatas.empty()) return;
    const auto& move = swappableBlockDatas.front();
    if (Block* moving = GetGameBlock(move.movingBlockIndex)) moving->StartMotionLikeBubble(0.55f, 0.1f);
    for (int cell : move.blockIndexes)
        if (Block* view = GetGameBlock(cell))
            if (auto* image = view->imgBlock.get()) image->color = Platform::Color(0.5f, 0.5f, 0.5f, 1);
}

// Whitens every view instead of just the hinted ones, so it still works when the list of legal
// moves has changed since the tint was applied. Any other tint on imgBlock is lost too.
void GameBoard::HideEnableBlocks() {
    for (auto& view : gameBlocks)
        if (view)
            if (auto* image = view->imgBlock.get()) image->color = Platform::Color::white();
}

// ---- tutorial overlay and hammer hint ----

void GameBoard::StartTutorialInGame() {
    StartRoutine("TutorialInGameProcess", [this] { return TutorialInGameProcess(); });
}

Routine GameBoard::TutorialInGameProcess() {
    if (links().IsTutorialing()) {
        links().ShowGameTutorial();
        links().ShowCoverClicker();
    } else {
        links().HideGameTutorialObject();
    }
    co_await Platform::WaitUntil([this] { return links().IsFirstTurnStarted(); });
    co_await Platform::WaitForSeconds(1);
    co_await Platform::WaitWhile([this] { return links().IsTurnChangeVisualClosed(); });
    co_await Platform::WaitForSeconds(3);
    // The tutorial state is asked again because it may have changed during the waits above.
    if (links().IsTutorialing()) {
        links().HideCoverClicker();
        links().StartGameTutorial();
    } else {
        links().HideGameTutorial();
    }
}

void GameBoard::RestartTutorialInputProcess() {
    StartRoutine("TutorialInputProcess", [this] { return TutorialInputProcess(); });
}

// Leads the player through the hammer in two stages: the finger points at the skill button until
// the information panel opens, then at a special block until the panel closes. Each wait also ends
// when input stops, the turn passes or isActivated_Fichy is set, so the finger is not left behind.
Routine GameBoard::TutorialInputProcess() {
    co_await Platform::WaitUntil([this] { return links().IsFirstTurnStarted(); });
    co_await Platform::WaitForSeconds(1);
    co_await Platform::WaitWhile([this] { return !links().IsTurnChangeVisualClosed(); });
    co_await Platform::WaitForSeconds(3);
    if (links().IsTutorialStep(TutorialStep::STEP_2_GAME)) co_return;

    auto& link = links();
    bool hasSpecial = false;
    for (int i = 0; i < CELL_NUM && !hasSpecial; ++i) hasSpecial = IsHintSpecial(GetBoardBlockData(i));
    // The hint needs the local turn, a hammer not yet used, the hint still enabled and at least
    // one special block to aim at.
    if (!BoardViewHooks::Get().IsMyTurn() || link.usedHammer() != 0 || !link.IsEnableTutorial(TUTORIAL_HAMMER_BUTTON) ||
        !hasSpecial)
        co_return;
    // Slot 0 wins when both slots hold an unused hammer; slot 1 is looked at only if slot 0 does
    // not qualify.
    int slot = -1;
    if (link.ReadyCharSkill(0) == HAMMER_SKILL && !link.GetFirstSkill(0)) slot = 0;
    else if (link.ReadyCharSkill(1) == HAMMER_SKILL && !link.GetSecondSkill(0)) slot = 1;
    if (slot < 0) {
        link.HideFinger();
        co_return;
    }
    if (auto button = link.SkillButtonWorldPosition(slot)) link.SetFingerWorldXY(button->x, button->y);
    link.FingerStartAppear(true);
    co_await Platform::WaitForSeconds(1);

    // Four things can end this wait, and only the opened panel leads on to the second stage, hence
    // the test right after it.
    co_await Platform::WaitWhile([this] {
        return gameStep == GAME_STEP::INPUTTING && BoardViewHooks::Get().IsMyTurn() && !isActivated_Fichy &&
               !links().IsSkillInfoShown();
    });
    if (!links().IsSkillInfoShown()) {
        links().HideFinger();
        co_return;
    }
    // The board is searched afresh, since the first scan kept only a yes or no and the cells may
    // have changed meanwhile. The lowest matching index is taken.
    int target = -1;
    for (int i = 0; i < CELL_NUM && target < 0; ++i)
        if (IsHintSpecial(GetBoardBlockData(i))) target = i;
    Block* view = GetGameBlock(target);
    if (!view) {
        links().HideFinger();
        co_return;
    }
    const auto world = view->transform().position();
    links().SetFingerWorldXY(world.x, world.y);

    co_await Platform::WaitWhile([this] {
        return gameStep == GAME_STEP::INPUTTING && BoardViewHooks::Get().IsMyTurn() && !isActivated_Fichy &&
               links().IsSkillInfoShown();
    });
    // The count was 0 on entry, so a positive one means the hammer was used during this hint.
    // Closing the panel without using it leaves the hint uncompleted.
    if (links().usedHammer() > 0) links().SetTutorialCompleteOne(TUTORIAL_HAMMER_BUTTON);
    links().HideFinger();
}

// ---- the tutorial's finger ----

Routine GameBoard::SetFinge(int x, int y, bool up, bool down, bool left, bool right) {
    // With a direction the finger repeats a swipe from this cell to its neighbour and input is
    // told which swipe to expect; without one it just appears over the cell for a tap.
    const int c = BoardGeometry::Cell(x, y);
    // Where a cell's view stands, moved by (dx, dy) on the board, in the world.
    auto cellWorld = [this](int cell, float dx, float dy) {
        const Block* view = GetGameBlock(cell);
        // A cell without a view falls back to the position computed from its index.
        const float px = view ? view->x() : GetIndexToPosX(cell);
        const float py = view ? view->y() : GetIndexToPosY(cell);
        return transform().TransformPoint({px + dx, py + dy, 0});
    };
    auto& link = links();
    link.ShowFinger();
    const auto over = cellWorld(c, 0, 0);
    link.SetFingerWorldXY(over.x, over.y);

    // The flags are tested in turn, so the last one set wins: from cell 10, up alone targets 17,
    // but up with right targets 11 and gives "R".
    std::string direction;
    int target = c;
    if (up) direction = "U", target = c + 7;
    if (down) direction = "D", target = c - 7;
    if (left) direction = "L", target = c - 1;
    if (right) direction = "R", target = c + 1;
    if (direction.empty()) {
        link.FingerStartAppear(true);
        co_return;
    }
    link.SetTutorialTouchCell(x, y);
    link.SetTutorialDirection(direction);
    // Both ends get the same small offset, so the path stays parallel to the line between the two
    // cells.
    const auto start = cellWorld(c, -0.2f, -0.1f);
    const auto end = cellWorld(target, -0.2f, -0.1f);

    // One pass takes about 1.05 s: 0.35 to appear, 0.35 to slide, 0.35 to vanish. The conditions
    // are checked only between passes, so a swipe already begun plays to its end.
    while (gameStep == GAME_STEP::INPUTTING && BoardViewHooks::Get().IsMyTurn() && !isActivated_Fichy) {
        links().SetFingerWorldXY(start.x, start.y);
        links().FingerStartAppear(false);
        co_await Platform::WaitForSeconds(0.35f);
        Timer slide;
        slide.StartTime(0.35f, 1, 0, false);
        while (!slide.IsEndTime()) {
            const float t = slide.GetLinearValue();
            links().SetFingerWorldXY(start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t);
            co_await Platform::NextFrame();
        }
        // The slide loop can finish before a frame lands exactly on the end, so the finger is
        // placed there explicitly.
        links().SetFingerWorldXY(end.x, end.y);
        links().FingerStartDisappear();
        co_await Platform::WaitForSeconds(0.35f);
    }
}

// ---- forced refill colours ----

void GameBoard::SetReservationBlock(std::string_view text) {
    // List and read position are reset together, so an empty text simply cancels the forced
    // colours.
    reservationIndex = 0;
    lstReservation.clear();
    if (text.empty()) return;
    for (const std::string_view part : Base::SplitText(text, ',')) {
        // Parts that are not numbers are dropped without leaving a gap: "3,x,5" gives 3 then 5.
        if (const std::optional<int> value = Base::TryParseInt(part)) lstReservation.push_back(*value);
    }
}

// Hands out the values in order, one per call, then -1 once they run out: "3,5" yields 3, 5, -1,
// -1.
int GameBoard::GetReservationBlock() {
    if (reservationIndex < 0 || reservationIndex >= static_cast<int>(lstReservation.size())) return -1;
    return lstReservation[static_cast<std::size_t>(reservationIndex++)];
}

}  // namespace Brindle
