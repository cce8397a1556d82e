/*
 * Carries out boosters that recolour or shift blocks. ParseBoosterModeAttr turns an attribute
 * string into a mode and SelectBlockColor turns the mode into a target colour, by a random draw,
 * by counting plain blocks or by both. Aroom and Fairita work on that colour, while Croooge
 * spreads colours from blocks already on the board. These three check the board first, open the
 * special action before changing cells, log copies of cells in their new state and end in
 * ResolveSpecialAction. The number and order of random draws affect the outcome, so neither can be
 * changed freely.
 */
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "rules/GameBoardCoreLogic.h"
#include "base/Text.h"
#include "base/Numbers.h"

namespace BrindleCore {

namespace {
using COLOR = BoardBlockData::BLOCK_COLOR;
using TYPE = BoardBlockData::SPECIAL_TYPE;
using SA = BlockEvent::SPECIAL_ACTION;
using MODE = GameBoardCoreLogic::BST_MODE_ATTR;

constexpr int kW = GameBoardCoreLogic::BOARD_W_NUM;
constexpr int kH = GameBoardCoreLogic::BOARD_H_NUM;
constexpr int kCells = GameBoardCoreLogic::BOARD_CELL_NUM;

// The position of a name is cast to its mode in ParseBoosterModeAttr, so the order must match the
// values of the enum: RND_EX_FIRST, for instance, is read as 4.
constexpr const char* kModeNames[] = {"RANDOM", "FIRST", "SECOND", "LAST", "RND_EX_FIRST", "RND_EX_LAST"};

// The result is a view into the caller's text and is valid only as long as that text is. Text of
// whitespace alone gives an empty view.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kWhite = " \t\n\v\f\r";
    const std::size_t begin = text.find_first_not_of(kWhite);
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(kWhite) - begin + 1);
}

// Counts of the plain blocks of each colour other than the sides' colours, in the order the
// colours first occur on the board.
class ColourCounts {
public:
    void Count(COLOR colour) {
        auto found = begin();
        while (found != end() && found->first != colour) ++found;
        // A new colour is appended with a count of 1, which keeps the order of first occurrence
        // that decides ties in the functions below. One call per cell at most cannot overfill the
        // array; beyond that a new colour would be dropped.
        if (found != end())
            ++found->second;
        else if (size_ < counts_.size())
            counts_[size_++] = {colour, 1};
    }
    const std::pair<COLOR, int>* begin() const { return counts_.data(); }
    const std::pair<COLOR, int>* end() const { return counts_.data() + size_; }

private:
    std::pair<COLOR, int>* begin() { return counts_.data(); }
    std::pair<COLOR, int>* end() { return counts_.data() + size_; }
    std::array<std::pair<COLOR, int>, kCells> counts_{};  // a colour value per cell at the most
    std::size_t size_ = 0;
};

// Only a strictly higher count replaces the best, so a tie goes to the colour met first: GREEN 5,
// then PURPLE 5, gives GREEN. With nothing counted the answer is YELLOW.
COLOR MostCounted(const ColourCounts& counts) {
    COLOR best = COLOR::YELLOW;
    int bestCount = -1;
    for (const auto& [colour, count] : counts) {
        if (count > bestCount) best = colour, bestCount = count;
    }
    return best;
}

// Compares only colours with at least one counted block, so a colour absent from the board is not
// taken as the lowest. The flag lets the first entry in whatever its count is; ties stay with the
// earlier colour.
COLOR LeastCounted(const ColourCounts& counts) {
    COLOR best = COLOR::YELLOW;
    bool any = false;
    int bestCount = 0;
    for (const auto& [colour, count] : counts) {
        if (!any || count < bestCount) best = colour, bestCount = count;
        any = true;
    }
    return best;
}

// The colour that led just before the final leader (not always the second-highest count).
COLOR FormerLeader(const ColourCounts& counts) {
    // Counts of 3, 7 and 5 give the first colour, because 7 took the lead from it and 5 never led.
    // If the first colour counted leads to the end, as with 7, 3 and 5, the result is the YELLOW
    // set here.
    COLOR leader = COLOR::YELLOW;
    int leaderCount = 0;
    COLOR result = COLOR::YELLOW;
    for (const auto& [colour, count] : counts) {
        if (count > leaderCount) {
            result = leader;
            leader = colour;
            leaderCount = count;
        }
    }
    return result;
}

// An entry of the event with a copy of the cell as it stands now.
void LogCellCopy(GameBoardCoreLogic& engine, const BoardBlockData& cell) { engine.AddEventCellCopy(cell, false); }
}  // namespace

// Tries the names first, in exact case, then a number, and takes RANDOM for text that is neither.
// A number is not checked against the known modes; one that matches none yields YELLOW in
// SelectBlockColor.
GameBoardCoreLogic::BST_MODE_ATTR GameBoardCoreLogic::ParseBoosterModeAttr(std::string_view text) {
    const std::string_view name = Trimmed(text);
    for (std::size_t i = 0; i < std::size(kModeNames); ++i) {
        if (name == kModeNames[i]) return static_cast<MODE>(i);
    }
    if (const std::optional<int> number = Brindle::Base::TryParseInt(text)) return static_cast<MODE>(*number);
    return MODE::RANDOM;
}

// FIRST, SECOND and LAST depend on the board alone and use no random number. RANDOM ignores the
// board, and the two RND_EX modes count first and then draw at most once. RED and BLUE are neither
// counted nor drawn, so they are never the result.
GameBoardCoreLogic::COLOR GameBoardCoreLogic::SelectBlockColor(BST_MODE_ATTR attr) {
    const int colours = readyGameColorCount();
    if (attr == MODE::RANDOM) {
        // Five colours leave SILVER out of the draw; any other number, not just six, includes it.
        if (colours == 5) {
            switch (GetRandomInt(3)) {
                case 1: return COLOR::GREEN;
                case 2: return COLOR::PURPLE;
                default: return COLOR::YELLOW;
            }
        }
        switch (GetRandomInt(4)) {
            case 1: return COLOR::GREEN;
            case 2: return COLOR::PURPLE;
            case 3: return COLOR::YELLOW;
            default: return COLOR::SILVER;
        }
    }
    if (attr != MODE::FIRST && attr != MODE::SECOND && attr != MODE::LAST && attr != MODE::RND_EX_FIRST &&
        attr != MODE::RND_EX_LAST) {
        return COLOR::YELLOW;
    }

    ColourCounts counts;
    for (int i = 0; i < kCells; ++i) {
        const BoardBlockData& cell = *boardBlockDatas[static_cast<std::size_t>(i)];
        if (cell.blockType != TYPE::NORMAL || cell.blockColor == COLOR::RED || cell.blockColor == COLOR::BLUE) continue;
        counts.Count(cell.blockColor);
    }

    switch (attr) {
        case MODE::FIRST: return MostCounted(counts);
        case MODE::SECOND: return FormerLeader(counts);
        case MODE::LAST: return LeastCounted(counts);
        default: break;
    }
    const COLOR excluded = attr == MODE::RND_EX_FIRST ? MostCounted(counts) : LeastCounted(counts);
    // At six colours at least three entries remain after the exclusion, and at five, where SILVER
    // is skipped, at least two, so the indexes below stay in range. With GREEN excluded at five
    // colours, the draw is between YELLOW and PURPLE.
    std::vector<COLOR> rest;
    for (const COLOR c : {COLOR::YELLOW, COLOR::GREEN, COLOR::PURPLE, COLOR::SILVER}) {
        if (c == COLOR::SILVER && colours != 6) continue;
        if (c != excluded) rest.push_back(c);
    }
    if (colours == 6) {
        switch (GetRandomInt(3)) {
            case 1: return rest[0];
            case 2: return rest[1];
            default: return rest[2];
        }
    }
    if (colours == 5) return GetRandomInt(2) == 1 ? rest[0] : rest[1];
    return COLOR::YELLOW;
}

// Gathers the blocks of the target colour at the right end of their rows. The moves are planned in
// origin, carried out row by row and logged only after the last row, so the copies show the
// finished board.
void GameBoardCoreLogic::Aroom(COLOR playerColor, std::string_view attr) {
    RequireBoard("Aroom");
    SetLock_ExtraMove();
    BlockEvent& event = BeginSpecialAction(SA::BST04_AROOM, AROOM_SEC);
    InitMatchedBlockDatas();

    const BST_MODE_ATTR mode = attr.empty() ? MODE::RANDOM : ParseBoosterModeAttr(attr);
    const COLOR target = SelectBlockColor(mode);
    event.aroomTargetColor = target;

    // origin[i] is the cell that the block ending at i came from. It starts as the identity, so an
    // entry equal to its own index means the block did not move.
    std::array<int, kCells> origin{};
    std::array<bool, kCells> swept{};  // moves with its block
    for (int i = 0; i < kCells; ++i) {
        origin[static_cast<std::size_t>(i)] = i;
        const BoardBlockData& cell = *boardBlockDatas[static_cast<std::size_t>(i)];
        // Only treasure boxes are exempt: other special blocks of the target colour are swept too.
        swept[static_cast<std::size_t>(i)] = cell.blockColor == target && cell.blockType != TYPE::TREASUREBOX;
    }
    // Each swept block bubbles right past every other block (treasure boxes included), so the
    // others keep their order: in each row the others, then the swept ones, each in their order.
    for (int row = 0; row < kH; ++row) {
        const int first = kW * row;
        int placed = first;
        // Two passes make a stable partition. If a row of just four cells, 0 to 3, held T A T B
        // with T swept, the first pass would write 1 and 3 and the second 0 and 2, giving the row
        // A B T T.
        for (const bool sweptNow : {false, true})
            for (int i = first; i < first + kW; ++i)
                if (swept[static_cast<std::size_t>(i)] == sweptNow) origin[static_cast<std::size_t>(placed++)] = i;
        // The row is moved out into a buffer first, since writing in place would overwrite blocks
        // still waiting for their slot. origin holds board indexes, so first is subtracted to
        // index the buffer.
        std::array<std::shared_ptr<BoardBlockData>, kW> blocks;
        for (int k = 0; k < kW; ++k) blocks[static_cast<std::size_t>(k)] = std::move(boardBlockDatas[static_cast<std::size_t>(first + k)]);
        for (int i = first; i < first + kW; ++i) {
            auto& cell = boardBlockDatas[static_cast<std::size_t>(i)];
            cell = std::move(blocks[static_cast<std::size_t>(origin[static_cast<std::size_t>(i)] - first)]);
            // A block carries its own position, which has to follow it to the new slot.
            if (origin[static_cast<std::size_t>(i)] != i) cell->SetPosition(i);
        }
    }
    for (int i = 0; i < kCells; ++i) {
        const int from = origin[static_cast<std::size_t>(i)];
        if (from == i) continue;
        LogCellCopy(*this, *boardBlockDatas[static_cast<std::size_t>(i)]);
        // The copy just logged is the last entry of the event, so its path is filled in before the
        // next one is added.
        BlockEventData* const record = event.blockEventDatas.back().get();
        record->movingStartIndex = from;
        record->movingEndIndex = i;
    }
    ResolveSpecialAction(playerColor, true);
}

// Recolours up to count random plain blocks. The attribute holds a mode and a count, such as
// "FIRST,3"; if it is empty or has any other number of fields, one block is changed in RANDOM
// mode.
void GameBoardCoreLogic::Fairita(COLOR playerColor, std::string_view attr) {
    RequireBoard("Fairita");
    SetLock_ExtraMove();
    BeginSpecialAction(SA::BST10_FAIRITA, FAIRITA_SEC);

    BST_MODE_ATTR mode = MODE::RANDOM;
    int count = 1;
    if (!attr.empty()) {
        const std::vector<std::string_view> fields = Brindle::Base::SplitText(attr, ',');
        if (fields.size() == 2) {
            mode = ParseBoosterModeAttr(fields[0]);
            count = Brindle::Base::ParseInt(fields[1]);
        }
    }
    const COLOR target = SelectBlockColor(mode);
    InitMatchedBlockDatas();

    std::vector<int> candidates;
    for (int i = 0; i < kCells; ++i) {
        const BoardBlockData& cell = *boardBlockDatas[static_cast<std::size_t>(i)];
        if (cell.blockType == TYPE::NORMAL && cell.blockColor != target && cell.blockColor != playerColor)
            candidates.push_back(i);
    }
    // Random removal keeps the rest in board order and costs one draw per block removed: ten
    // candidates and a count of 3 take seven draws. A count at or above the list size changes
    // every candidate. Zero or a negative count empties the list, where the second test ends the
    // loop.
    while (static_cast<int>(candidates.size()) > count && !candidates.empty()) {
        candidates.erase(candidates.begin() + GetRandomInt(static_cast<int>(candidates.size())));
    }
    for (const int i : candidates) {
        BoardBlockData& cell = *boardBlockDatas[static_cast<std::size_t>(i)];
        // The shield count passed is 0, so the cell's own is not carried over as it is in Croooge.
        cell.SetData(static_cast<int>(target), static_cast<int>(TYPE::NORMAL), 0);  // tag "0", not just made
        LogCellCopy(*this, cell);
    }
    ResolveSpecialAction(playerColor, true);
}

// In each row the block in column 1 or 5 may spread its colour over the three columns between
// them, starting from its own side.
void GameBoardCoreLogic::Croooge(COLOR playerColor, std::string_view attr_p) {
    RequireBoard("Croooge");
    // Fields past the third are read and not used; missing ones read 0.
    std::array<int, 3> percents{};
    const std::vector<std::string_view> fields = Brindle::Base::SplitText(attr_p, ',');
    for (std::size_t k = 0; k < percents.size() && k < fields.size(); ++k) percents[k] = Brindle::Base::ParseInt(fields[k]);
    // The percentages for spreading over 3, 2 and 1 columns are summed into thresholds for a
    // single draw. "20,30,40" gives 20, 50 and 90: a draw of 10 covers three columns, 60 covers
    // one and 95 none.
    const int t1 = percents[0];
    const int t2 = t1 + percents[1];
    const int t3 = t2 + percents[2];

    SetLock_ExtraMove();
    BlockEvent& event = BeginSpecialAction(SA::BST09_KROOOGE, CROOOGE_SEC);
    InitMatchedBlockDatas();

    constexpr int kFirst = 2;  // the target columns 2 to 4
    constexpr int kSpan = 3;
    std::array<COLOR, kH * kSpan> newColours{};
    for (int row = 0; row < kH; ++row) {
        const BoardBlockData& left = *boardBlockDatas[static_cast<std::size_t>(1 + kW * row)];
        const BoardBlockData& right = *boardBlockDatas[static_cast<std::size_t>(5 + kW * row)];
        const bool leftBox = left.blockType == TYPE::TREASUREBOX;
        const bool rightBox = right.blockType == TYPE::TREASUREBOX;
        const BoardBlockData* source = nullptr;
        int n = 0;
        if (leftBox && rightBox) {
            GetRandomInt(100);  // drawn and not used, so the sequence advances alike
        } else {
            // A treasure box is not used as the source while the other side is free. The side is
            // drawn only when neither is a box, because the short circuit skips that draw when the
            // right one is.
            if (leftBox)
                source = &right;
            else
                source = !rightBox && GetRandomInt(2) == 0 ? &right : &left;
            const int b = GetRandomInt(100);
            n = b < t1 ? 3 : b < t2 ? 2 : b < t3 ? 1 : 0;
        }

        for (int k = 0; k < kSpan; ++k) {
            const int x = kFirst + k;
            newColours[static_cast<std::size_t>(row * kSpan + k)] =
                boardBlockDatas[static_cast<std::size_t>(x + kW * row)]->blockColor;
        }
        // Must come before source is read, which is null when both sides are treasure boxes. The
        // row keeps the colours just copied.
        if (n == 0) continue;

        // A mix block spreads the player's colour and a block with bonus points spreads GREEN,
        // whatever colour they hold themselves.
        const COLOR s = source->blockType == TYPE::MIXBLOCK ? playerColor
                        : source->bonusPoint > 0            ? COLOR::GREEN
                                                            : source->blockColor;
        const bool fromLeft = source == &left;
        for (int k = 0; k < kSpan; ++k) {
            // k is the distance from the source's side, so from the right the columns run 4, 3, 2.
            // With n at 2, columns 4 and 3 take the colour and column 2 is redrawn if it already
            // had it.
            const int x = fromLeft ? kFirst + k : kFirst + kSpan - 1 - k;
            const BoardBlockData& cell = *boardBlockDatas[static_cast<std::size_t>(x + kW * row)];
            COLOR& colour = newColours[static_cast<std::size_t>(row * kSpan + (x - kFirst))];
            // The delay is set, not added to, so several mix blocks lengthen it once. Only rows
            // where a colour spreads count.
            if (cell.blockType == TYPE::MIXBLOCK) event.totalAnimationDelaySec = CROOOGE_SEC + CROOOGE_MIXBLOCK_ADD_SEC;
            // Such a block still uses up one of the n steps; the spread does not reach further to
            // make up for it.
            if (cell.bonusPoint > 0) continue;  // a block carrying points keeps its colour
            if (k < n) {
                colour = s;
            } else if (colour == s) {
                // Redrawn from the sequence, so the spread does not run on past its count.
                for (int tries = 0; colour == s && tries < CROOOGE_MAX_REDRAWS; ++tries)
                    colour = static_cast<COLOR>(GetNextMapData());
            }
        }
    }

    // Covers rows without a spread too, so their mix blocks also become normal ones, and an entry
    // is logged for each target cell whether it changed or not.
    for (int row = 0; row < kH; ++row) {
        for (int k = 0; k < kSpan; ++k) {
            BoardBlockData& cell = *boardBlockDatas[static_cast<std::size_t>(kFirst + k + kW * row)];
            const TYPE type = cell.blockType == TYPE::MIXBLOCK ? TYPE::NORMAL : cell.blockType;
            // Shield and bonus points kept; tag "0", not just made.
            cell.SetData(static_cast<int>(newColours[static_cast<std::size_t>(row * kSpan + k)]), static_cast<int>(type),
                         cell.shieldCount);
            LogCellCopy(*this, cell);
        }
    }
    ResolveSpecialAction(playerColor, true);
}

// The whole action is left to ChangeBlocks, which receives the turn as the text F or S.
void GameBoardCoreLogic::Puppiker(COLOR playerColor, bool firstTurn) {
    ChangeBlocks(playerColor, 3, -1, true, firstTurn ? "F" : "S");
}

}  // namespace BrindleCore
