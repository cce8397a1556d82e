/*
 * Finds the swaps a 7 by 7 board offers and picks the bot's move from them. The constructor turns
 * eleven small patterns into forty-eight-bit-range offsets and anchor masks once; a search reads
 * the board into one bit mask per colour, finds a pattern's matches by shifting and ANDing those
 * masks, and writes the matches into lists sorted by what the swap makes. The bot's choice and
 * IsExistAdvantageMove read those lists, so a search of the current board has to come first.
 * CountOffers and the two Offers methods run the same matching on masks handed to them and leave
 * the lists alone. CheckPattern and CheckPattern4Ways go cell by cell instead, on the board
 * objects remembered from the last search.
 */
#include "rules/GameBoardFinder.h"

#include <algorithm>
#include <bit>
#include <random>

namespace BrindleCore {

namespace {

using COLOR = BoardBlockData::BLOCK_COLOR;
using TYPE = BoardBlockData::SPECIAL_TYPE;

// A cell's index is x + W * y, so one step in x changes it by 1 and one step in y by 7. W * H has
// to equal BOARD_CELLS.
constexpr int W = 7;
constexpr int H = 7;

// One row per level, one column per PRIORITY_STEP in enum order. A step is tried when a draw from
// 0 to 99 is below its number: 35 passes for 0 to 34, and the 100 in the last column passes for
// every draw, so MATCH_3 is the fallback of each level.
constexpr float kPercents[GameBoardFinder::LEVEL_COUNT][GameBoardFinder::MAX_PRIORITY_STEP] = {
    {20, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 100},
    {15, 20, 20, 20, 20, 20, 20, 20, 20, 35, 35, 35, 20, 20, 20, 20, 20, 100},
    {10, 35, 35, 35, 35, 35, 35, 35, 35, 70, 70, 70, 35, 35, 35, 35, 35, 100},
    {5, 50, 50, 50, 50, 50, 50, 50, 50, 85, 85, 85, 50, 50, 50, 50, 50, 100},
    {5, 100, 50, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100},
};

constexpr auto S = static_cast<float>(GameBoardFinder::SPECIAL_ONLY);

// The default source of the bot's choice: a fresh generator per decision whose seed nobody can
// predict (the process draws one seed from the system's entropy source and steps it per decision;
// reading that source for every decision costs tens of microseconds on some machines).
GameBoardFinder::RandomDraw MakeUnseededDraw() {
    static std::uint64_t state = std::random_device{}();
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);  // splitmix64 step
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // std::function needs a copyable target, and the shared pointer makes copies of the draw
    // advance one common engine instead of each repeating the same sequence.
    auto engine = std::make_shared<std::minstd_rand>(static_cast<std::uint32_t>(z ^ (z >> 31)));
    return [engine](int minValue, int maxValue) {
        // An empty range gives minValue; the distribution below is undefined when its lower bound
        // exceeds its upper one.
        if (maxValue <= minValue) return minValue;
        // The distribution includes its upper bound while a RandomDraw excludes maxValue, hence
        // the minus one.
        return std::uniform_int_distribution<int>(minValue, maxValue - 1)(*engine);
    };
}

// Walks the list from the back, so of several candidates that pass the test the one listed last
// wins. The pointer refers into the list and holds only until the next search refills it.
template <typename Test>
const SwappableBlockDatas* Last(const GameBoardFinder::CandidateList& list, Test test) {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (test(*it)) return &*it;
    return nullptr;
}

// Turns a pointer from Last into a value of its own, which outlives the list; a null pointer
// becomes an empty optional.
std::optional<SwappableBlockDatas> Copy(const SwappableBlockDatas* candidate) {
    if (!candidate) return std::nullopt;
    return *candidate;
}

bool IsLine(TYPE type) { return type == TYPE::HORIZONTAL || type == TYPE::VERTICAL; }

// RED to SILVER; EMPTY (and any value no engine writes) is no colour.
bool IsColor(COLOR color) { return color >= COLOR::RED && color <= COLOR::SILVER; }

// Without a processor target the library's bit count is a call; this stays inline.
int PopCount(std::uint64_t m) {
    // Counts in place, in fields that double in width: pairs of bits, then fours, then bytes. For
    // the low bits 1011 the first step gives 01 and 10, that is 1 and 2, which add up to 3.
    m -= (m >> 1) & 0x5555555555555555ull;
    m = (m & 0x3333333333333333ull) + ((m >> 2) & 0x3333333333333333ull);
    m = (m + (m >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    // The multiplication sums all eight byte counts into the top byte; the largest total, 64, fits
    // there.
    return static_cast<int>((m * 0x0101010101010101ull) >> 56);
}

// Bit a of the result is bit a + offset of the mask: the cell at that offset from anchor a.
std::uint64_t AtOffset(std::uint64_t mask, int offset) { return offset >= 0 ? mask >> offset : mask << -offset; }

}  // namespace

// A pattern entry is a step from the anchor, the cell the moved block lands in. Entry 0 is where
// that block comes from, the rest are its partners. At anchor 24 (column 3, row 3) pattern_bolt
// takes the block from 25 and asks for partners in 38, 31, 17 and 10, which makes five in a line
// once the block has landed.
GameBoardFinder::GameBoardFinder()
    : pattern_specialMerge{{1, 0, S}, {0, 0, S}},
      pattern_bolt{{1, 0, 0}, {0, 2, 0}, {0, 1, 0}, {0, -1, 0}, {0, -2, 0}},
      pattern_bomb1{{-1, 0, 0}, {0, 2, 0}, {0, 1, 0}, {1, 0, 0}, {2, 0, 0}},
      pattern_bomb2{{0, -1, 0}, {0, 2, 0}, {0, 1, 0}, {1, 0, 0}, {2, 0, 0}},
      pattern_bomb3{{0, 1, 0}, {0, -1, 0}, {0, -2, 0}, {-1, 0, 0}, {1, 0, 0}},
      pattern_m1{{1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, -2, 0}},
      pattern_m2{{-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, -2, 0}},
      pattern_normal1{{1, 0, 0}, {0, 1, 0}, {0, -1, 0}},
      pattern_normal2{{0, 1, 0}, {0, -1, 0}, {0, -2, 0}},
      pattern_normal3{{1, 0, 0}, {0, -1, 0}, {0, -2, 0}},
      pattern_normal4{{-1, 0, 0}, {0, -1, 0}, {0, -2, 0}} {
    // Each finder gets its own copy of the table, so changing percents on one object affects that
    // object alone.
    std::copy(&kPercents[0][0], &kPercents[0][0] + LEVEL_COUNT * MAX_PRIORITY_STEP, &percents[0][0]);

    // The position in this array is the pattern number used everywhere else: listOf in the search,
    // sizeOf and the ranges in CountOffers, the 1 to 6 of OffersSpecialMaking and the start at 7
    // in OffersSwap. Reordering it means changing all of them.
    const Pattern* inOrder[] = {&pattern_specialMerge, &pattern_bolt,    &pattern_bomb1,   &pattern_bomb2,
                                &pattern_bomb3,        &pattern_m1,      &pattern_m2,      &pattern_normal1,
                                &pattern_normal2,      &pattern_normal3, &pattern_normal4};
    // The turned forms are computed here once. Later changes to the public pattern members do not
    // reach the search, which reads oriented_ only.
    for (std::size_t p = 0; p < oriented_.size(); ++p)
        for (int q = 0; q < 4; ++q) oriented_[p][static_cast<std::size_t>(q)] = Orient(*inOrder[p], q, true);
    // The SAME_COLOR patterns read the colour masks at a few offsets only (the cells one and two
    // steps away): each search moves every colour mask by each of them once.
    for (auto& ways : oriented_) {
        for (Oriented& o : ways) {
            // The merge pattern asks for specials, not colours, so it stays with Matches and gets
            // no slots.
            if (!o.matchable || o.count == 0 || o.specialCount > 0 || o.sameCount == 0) continue;
            // The moving cell comes first, then the partners. A pattern has at most five entries,
            // so one plus sameCount fits the array.
            std::array<int, SwappableBlockDatas::MAX_CELLS> wanted{};
            wanted[0] = o.firstOffset;
            for (int j = 0; j < o.sameCount; ++j) wanted[static_cast<std::size_t>(j) + 1] = o.sameOffsets[static_cast<std::size_t>(j)];
            bool fits = true;
            for (int j = 0; j <= o.sameCount && fits; ++j) {
                int slot = 0;
                while (slot < offsetCount_ && offsets_[static_cast<std::size_t>(slot)] != wanted[static_cast<std::size_t>(j)]) ++slot;
                // A new offset is appended; a known one reuses its slot. The built-in patterns
                // need eight in all: 1, 2, 7 and 14 in both directions.
                if (slot == offsetCount_) {
                    if (offsetCount_ == MAX_OFFSETS) {
                        // With the table full the pattern keeps sameColorOnly false and is matched
                        // by Matches, which gives the same anchors without the table.
                        fits = false;
                        break;
                    }
                    offsets_[static_cast<std::size_t>(offsetCount_++)] = wanted[static_cast<std::size_t>(j)];
                }
                o.offsetSlots[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(slot);
            }
            o.sameColorOnly = fits;
            // The places after the last repeat the first: the masks are ANDed over all five.
            for (int j = o.sameCount + 1; j < static_cast<int>(SwappableBlockDatas::MAX_CELLS); ++j)
                o.offsetSlots[static_cast<std::size_t>(j)] = o.offsetSlots[0];
        }
    }

    // Clearing a vector keeps its capacity, so a later search allocates only when a list grows
    // beyond what it has held before.
    for (CandidateList* list : {&AllSwappableBlockDatas, &AllSwappableBlockDatas_ForDrpus, &matchBolt_SwappableBlockDatas,
                                &matchBomb_SwappableBlockDatas, &matchMissile_SwappableBlockDatas,
                                &match3SwappableBlockDatas, &match2SwappableSpecialBlockDatas})
        list->reserve(64);
}

// TREASUREBOX is neither NORMAL nor special here, so it can't satisfy a SPECIAL_ONLY entry.
bool GameBoardFinder::IsSpecialType(BoardBlockData::SPECIAL_TYPE type) {
    return type == TYPE::HORIZONTAL || type == TYPE::VERTICAL || type == TYPE::BOMB || type == TYPE::THUNDERBOLT;
}

// Takes effect at the next decision that draws. A move already held in readyAIMovingData is still
// handed out as it is.
void GameBoardFinder::SetRandomFactory(RandomFactory factory) { randomFactory_ = std::move(factory); }

// Turns the pattern, then stores it twice: as dx and dy steps for the bounds checks, and as index
// offsets for the mask search. The want of entry 0 is not looked at, because the partners decide
// what the moving cell must hold.
GameBoardFinder::Oriented GameBoardFinder::Orient(const Pattern& pattern, int quarterTurns, bool withAnchors) {
    Oriented o{};
    // A pattern longer than a candidate can hold never matches (no anchors).
    if (pattern.empty() || pattern.size() > o.entries.size()) return o;
    o.count = static_cast<int>(pattern.size());
    for (int i = 0; i < o.count; ++i) {
        const Coord3& c = pattern[static_cast<std::size_t>(i)];
        int x = static_cast<int>(c.x);
        int y = static_cast<int>(c.y);
        // Repeated turns take (1, 0) to (0, -1), then (-1, 0), then (0, 1), so four orientations
        // bring the block in from each of the four sides.
        for (int q = 0; q < quarterTurns; ++q) {  // clockwise: (x, y) -> (y, -x)
            const int t = x;
            x = y;
            y = -t;
        }
        o.entries[static_cast<std::size_t>(i)] = {x, y, static_cast<int>(c.z)};
    }
    // Index offsets alone cannot see the board's edge: one step right of cell 6 is index 7, the
    // start of the next row. The anchor mask rules such places out. Unturned, pattern_bolt needs x
    // from 0 to 5 and y from 2 to 4, which leaves 18 anchors.
    for (int a = 0; withAnchors && a < BOARD_CELLS; ++a) {
        bool onBoard = true;
        for (int i = 0; i < o.count; ++i) {
            const int x = a % W + o.entries[static_cast<std::size_t>(i)].dx;
            const int y = a / W + o.entries[static_cast<std::size_t>(i)].dy;
            onBoard = onBoard && x >= 0 && x < W && y >= 0 && y < H;
        }
        if (onBoard) o.anchors |= CellMask{1} << a;
    }
    o.matchable = true;
    // For example (0, -2) becomes -14 and (1, 0) becomes 1.
    o.firstOffset = o.entries[0].dx + W * o.entries[0].dy;
    for (int i = 1; i < o.count; ++i) {
        const Entry& e = o.entries[static_cast<std::size_t>(i)];
        if (e.want == SAME_COLOR)
            o.sameOffsets[static_cast<std::size_t>(o.sameCount++)] = e.dx + W * e.dy;
        else if (e.want == SPECIAL_ONLY)
            o.specialOffsets[static_cast<std::size_t>(o.specialCount++)] = e.dx + W * e.dy;
        else
            o.matchable = false;
    }
    return o;
}

// Tests one anchor cell by cell, for patterns and indexes that come from a caller. It returns
// false for an index off the board and leaves out untouched unless the whole pattern matches.
bool GameBoardFinder::Check(const Cells& cells, int anchor, const Oriented& pattern, SwappableBlockDatas& out) {
    if (pattern.count == 0 || anchor < 0 || anchor >= BOARD_CELLS) return false;
    // All entries are checked against the edges before any cell is read, since the index
    // arithmetic below would otherwise land in a neighbouring row or outside the array.
    for (int i = 0; i < pattern.count; ++i) {
        const int x = anchor % W + pattern.entries[static_cast<std::size_t>(i)].dx;
        const int y = anchor / W + pattern.entries[static_cast<std::size_t>(i)].dy;
        if (x < 0 || x >= W || y < 0 || y >= H) return false;
    }
    const Cell& first = cells[static_cast<std::size_t>(anchor + pattern.entries[0].dx + W * pattern.entries[0].dy)];
    if (!first.present) return false;
    // The partners are compared with the moving cell, not with each other. A pattern of one entry
    // skips this loop and needs only a block in that cell.
    for (int i = 1; i < pattern.count; ++i) {
        const Entry& e = pattern.entries[static_cast<std::size_t>(i)];
        const Cell& cell = cells[static_cast<std::size_t>(anchor + e.dx + W * e.dy)];
        if (!cell.present || first.type == TYPE::TREASUREBOX || cell.type == TYPE::TREASUREBOX) return false;
        switch (e.want) {
            case SPECIAL_ONLY:
                if (!IsSpecialType(first.type) || !IsSpecialType(cell.type) || first.shielded || cell.shielded) return false;
                break;
            case SAME_COLOR:
                // An empty cell has no colour: a line of empty cells is no move.
                if (!IsColor(first.color) || cell.color != first.color) return false;
                break;
            default:
                return false;
        }
    }
    Fill(cells, anchor, pattern, out);
    return true;
}

// Writes a candidate without testing it, so the caller must have established the match. The old
// contents of out are replaced, which lets one object be reused.
void GameBoardFinder::Fill(const Cells& cells, int anchor, const Oriented& pattern, SwappableBlockDatas& out) {
    out.blockIndexes.clear();
    out.includedSpecialType.clear();
    for (int i = 0; i < pattern.count; ++i) {
        const Entry& e = pattern.entries[static_cast<std::size_t>(i)];
        const int c = anchor + e.dx + W * e.dy;
        out.blockIndexes.push_back(c);
        const TYPE type = cells[static_cast<std::size_t>(c)].type;
        if (type != TYPE::NORMAL) out.includedSpecialType.push_back(type);
    }
    // Counts the moving block together with its partners: 5 for pattern_bolt, 2 for a merge.
    out.maxLinkNum = pattern.count;
    out.movingBlockIndex = out.blockIndexes[0];
    // In a merge the target is also one of blockIndexes; in the built-in colour patterns it is
    // not, as they list only the moving block and its partners.
    out.movingTargetIndex = anchor;
    out.color = cells[static_cast<std::size_t>(out.movingBlockIndex)].color;
}

// The same rules as Check, on the masks of a board: for every colour, the anchors whose moving
// cell and SAME_COLOR cells all hold that colour; SPECIAL_ONLY cells and the moving cell must then be
// unshielded specials. Treasure boxes are in no mask, so they take part in no candidate.
GameBoardFinder::CellMask GameBoardFinder::Matches(const Oriented& pattern, const BoardMasks& board) {
    if (pattern.count == 0 || !pattern.matchable) return 0;
    // Starts with every bit set so that a pattern without SPECIAL_ONLY entries is limited by the
    // colour part alone.
    CellMask found = ~CellMask{0};
    if (pattern.specialCount > 0) {
        found = AtOffset(board.special, pattern.firstOffset);
        for (int j = 0; j < pattern.specialCount; ++j)
            found &= AtOffset(board.special, pattern.specialOffsets[static_cast<std::size_t>(j)]);
    } else if (pattern.sameCount == 0) {
        found = AtOffset(board.present, pattern.firstOffset);  // a lone moving cell
    }
    if (pattern.sameCount > 0) {
        // Each colour is matched separately and the results are ORed. ORing the colours first
        // would accept a line of mixed colours.
        CellMask anyColor = 0;
        for (const CellMask color : board.color) {
            if (!color) continue;
            CellMask m = AtOffset(color, pattern.firstOffset);
            for (int j = 0; j < pattern.sameCount; ++j) m &= AtOffset(color, pattern.sameOffsets[static_cast<std::size_t>(j)]);
            anyColor |= m;
        }
        found &= anyColor;
    }
    // Removes the anchors whose shifted bits came from across a row edge or from beyond the board.
    return found & pattern.anchors;
}

// Does the shifting once per board, after which a colour pattern costs only ANDs. Rows from
// offsetCount_ on stay unwritten, and no slot of a sameColorOnly pattern points there.
void GameBoardFinder::Shift(const BoardMasks& board, Shifted& out) const {
    static_assert(std::tuple_size_v<decltype(board.color)> == COLOR_LANES + 1);
    for (int k = 0; k < offsetCount_; ++k) {
        auto& lanes = out.byOffset[static_cast<std::size_t>(k)];
        const int offset = offsets_[static_cast<std::size_t>(k)];
        // Lane c takes colour c + 1, which leaves out colour 0: empty cells must not form a line.
        for (std::size_t c = 0; c < COLOR_LANES; ++c) lanes[c] = AtOffset(board.color[c + 1], offset);
    }
}

// Matches for a SAME_COLOR pattern, on the moved masks: every colour at once.
std::array<GameBoardFinder::CellMask, GameBoardFinder::COLOR_LANES> GameBoardFinder::SameColorLanes(const Oriented& pattern,
                                                                                                  const Shifted& shifted) {
    // The five operands below are written out by hand, so a larger MAX_CELLS needs more of them.
    static_assert(SwappableBlockDatas::MAX_CELLS == 5);
    const auto& a = shifted.byOffset[pattern.offsetSlots[0]];
    const auto& b = shifted.byOffset[pattern.offsetSlots[1]];
    const auto& c = shifted.byOffset[pattern.offsetSlots[2]];
    const auto& d = shifted.byOffset[pattern.offsetSlots[3]];
    const auto& e = shifted.byOffset[pattern.offsetSlots[4]];
    std::array<CellMask, COLOR_LANES> m;
    // Shorter patterns repeat their first slot, and ANDing a mask with itself changes nothing, so
    // three, four and five cells share this one expression.
    for (std::size_t k = 0; k < COLOR_LANES; ++k) m[k] = a[k] & b[k] & c[k] & d[k] & e[k] & pattern.anchors;
    return m;
}

// The same AND for a single colour, for callers that have no use for the other lanes. The pattern
// must be sameColorOnly, or its slots mean nothing.
GameBoardFinder::CellMask GameBoardFinder::SameColorLane(const Oriented& pattern, const Shifted& shifted, std::size_t lane) {
    CellMask m = pattern.anchors;
    for (const std::uint8_t slot : pattern.offsetSlots) m &= shifted.byOffset[slot][lane];
    return m;
}

// The result is zero exactly when the pattern matches nowhere, so callers also use it as a yes or
// no.
GameBoardFinder::CellMask GameBoardFinder::MatchesSameColor(const Oriented& pattern, const Shifted& shifted) {
    CellMask anyColor = 0;
    for (const CellMask lane : SameColorLanes(pattern, shifted)) anyColor |= lane;
    return anyColor;
}

// Reads the objects as they are now, which may differ from the snapshot in cells_ if a block
// changed after the search. A null cell keeps the default Cell, whose present is false.
GameBoardFinder::Cells GameBoardFinder::ReadCells() const {
    Cells cells{};
    for (std::size_t i = 0; i < BOARD_CELLS; ++i)
        if (const BoardBlockData* block = boardBlockData[i].get())
            cells[i] = {block->blockColor, block->blockType, block->IsShieldState(), true};
    return cells;
}

// Tries the pattern as given, without turning it. Before the first search the remembered board is
// empty and nothing matches.
std::optional<SwappableBlockDatas> GameBoardFinder::CheckPattern(int index_p, const Pattern& pattern_p) const {
    SwappableBlockDatas candidate;
    if (Check(ReadCells(), index_p, Orient(pattern_p, 0, false), candidate)) return candidate;
    return std::nullopt;
}

// Returns up to four candidates in the order of the turns. The cells are read once, so all four
// orientations see the same state.
std::vector<SwappableBlockDatas> GameBoardFinder::CheckPattern4Ways(int index_p, const Pattern& pattern_p) const {
    std::vector<SwappableBlockDatas> found;
    SwappableBlockDatas candidate;
    const Cells cells = ReadCells();
    for (int q = 0; q < 4; ++q)
        if (Check(cells, index_p, Orient(pattern_p, q, false), candidate)) found.push_back(candidate);
    return found;
}

// The returned reference is to a member list, which the next search of a different board
// overwrites; a caller that needs the entries longer must copy them.
const GameBoardFinder::CandidateList& GameBoardFinder::GetSwappableBlockDatas(Board boardBlockData_p) {
    Cells read{};
    // The references are refreshed even when the lists turn out to be still good, because
    // CheckPattern reads the board through them and a new object can hold the same values as the
    // old one.
    for (std::size_t i = 0; i < BOARD_CELLS; ++i) {
        const std::shared_ptr<BoardBlockData>* cell = i < boardBlockData_p.size() ? &boardBlockData_p[i] : nullptr;
        if (cell && *cell) {
            const BoardBlockData& block = **cell;
            read[i] = {block.blockColor, block.blockType, block.IsShieldState(), true};
            // Only take a new reference when the board put another object here.
            if (boardBlockData[i] != *cell) boardBlockData[i] = *cell;
        } else {
            boardBlockData[i].reset();
        }
    }
    // The lists follow from the cells alone: a board that reads as the last one searched (the same
    // board asked again at the end of a resolution, by the bot's analysis, after an undone swap)
    // keeps them.
    if (searched_ && read == cells_) return AllSwappableBlockDatas;
    cells_ = read;
    searched_ = true;
    // Bits are only ever added below, so the masks must start empty.
    masks_ = BoardMasks{};
    for (std::size_t i = 0; i < BOARD_CELLS; ++i) {
        const Cell& c = cells_[i];
        if (!c.present) continue;
        const CellMask bit = CellMask{1} << i;
        masks_.present |= bit;
        // IsColor also guards the array index. A shielded special still gets its colour bit: it
        // can take part in a colour match, but not in a merge.
        if (c.type != TYPE::TREASUREBOX && IsColor(c.color)) masks_.color[static_cast<std::size_t>(c.color)] |= bit;
        if (IsSpecialType(c.type) && !c.shielded) masks_.special |= bit;
    }

    // The two combined lists are cleared as well, since they are filled by appending.
    for (CandidateList* list : {&AllSwappableBlockDatas, &AllSwappableBlockDatas_ForDrpus, &matchBolt_SwappableBlockDatas,
                                &matchBomb_SwappableBlockDatas, &matchMissile_SwappableBlockDatas,
                                &match3SwappableBlockDatas, &match2SwappableSpecialBlockDatas})
        list->clear();

    // The anchors of each oriented pattern, turned into the oriented patterns of each anchor (bit
    // 4 p + q), so that the candidates come out in the order of the search: by anchor, then
    // pattern, then orientation.
    Shifted shifted;
    Shift(masks_, shifted);
    // One word per anchor is enough: the highest bit is 4 * 10 + 3 = 43. Pattern 2 in orientation
    // 3 sets bit 11, and the loop below gets them back as 11 / 4 = 2 and 11 % 4 = 3.
    std::array<std::uint64_t, BOARD_CELLS> waysAt{};
    CellMask anchored = 0;
    for (std::size_t p = 0; p < oriented_.size(); ++p)
        for (std::size_t q = 0; q < 4; ++q) {
            const CellMask found = oriented_[p][q].sameColorOnly ? MatchesSameColor(oriented_[p][q], shifted) : Matches(oriented_[p][q], masks_);
            anchored |= found;
            // m &= m - 1 clears the lowest set bit, so the loop runs once per matching anchor.
            for (CellMask m = found; m; m &= m - 1) waysAt[static_cast<std::size_t>(std::countr_zero(m))] |= std::uint64_t{1} << (4 * p + q);
        }

    // Indexed by pattern number, so it must stay in step with inOrder in the constructor.
    CandidateList* const listOf[11] = {&match2SwappableSpecialBlockDatas, &matchBolt_SwappableBlockDatas,
                                       &matchBomb_SwappableBlockDatas,     &matchBomb_SwappableBlockDatas,
                                       &matchBomb_SwappableBlockDatas,     &matchMissile_SwappableBlockDatas,
                                       &matchMissile_SwappableBlockDatas,  &match3SwappableBlockDatas,
                                       &match3SwappableBlockDatas,         &match3SwappableBlockDatas,
                                       &match3SwappableBlockDatas};
    // Larger matches do not suppress the smaller ones inside them. A swap that makes five in a
    // line is listed under thunderbolt and also, through its shorter parts, twice under line
    // special and three times under 3-match.
    for (CellMask anchors = anchored; anchors; anchors &= anchors - 1) {
        const int a = std::countr_zero(anchors);
        for (std::uint64_t ways = waysAt[static_cast<std::size_t>(a)]; ways; ways &= ways - 1) {
            const auto way = static_cast<std::size_t>(std::countr_zero(ways));
            // The candidate is created in the list and filled there, which saves a copy.
            Fill(cells_, a, oriented_[way / 4][way % 4], listOf[way / 4]->emplace_back());
        }
    }

    auto append = [](CandidateList& to, const CandidateList& from) { to.insert(to.end(), from.begin(), from.end()); };
    // The order of appending matters to the bot: Last searches from the back, so 3-matches are
    // preferred to merges when a step looks through the whole list.
    append(AllSwappableBlockDatas, match2SwappableSpecialBlockDatas);
    append(AllSwappableBlockDatas, matchBolt_SwappableBlockDatas);
    append(AllSwappableBlockDatas, matchBomb_SwappableBlockDatas);
    append(AllSwappableBlockDatas, matchMissile_SwappableBlockDatas);
    append(AllSwappableBlockDatas, match3SwappableBlockDatas);
    // Merges are left out of this list.
    append(AllSwappableBlockDatas_ForDrpus, match3SwappableBlockDatas);
    append(AllSwappableBlockDatas_ForDrpus, matchBolt_SwappableBlockDatas);
    append(AllSwappableBlockDatas_ForDrpus, matchBomb_SwappableBlockDatas);
    append(AllSwappableBlockDatas_ForDrpus, matchMissile_SwappableBlockDatas);
    return AllSwappableBlockDatas;
}

// Keeps the same rules for colours, treasure boxes and shields as the loop in
// GetSwappableBlockDatas. If one changes, the other must too, or the counts stop agreeing with the
// lists. The board is not remembered.
GameBoardFinder::BoardMasks GameBoardFinder::ReadMasks(Board board) {
    BoardMasks masks;
    for (std::size_t i = 0; i < BOARD_CELLS && i < board.size(); ++i) {
        const BoardBlockData* cell = board[i].get();
        if (!cell) continue;
        const CellMask bit = CellMask{1} << i;
        masks.present |= bit;
        if (cell->blockType != TYPE::TREASUREBOX && IsColor(cell->blockColor)) masks.color[static_cast<std::size_t>(cell->blockColor)] |= bit;
        if (IsSpecialType(cell->blockType) && !cell->IsShieldState()) masks.special |= bit;
    }
    return masks;
}

// A search adds one entry for each anchor and orientation that match, so summing the set bits over
// the orientations gives the list sizes.
GameBoardFinder::OfferCounts GameBoardFinder::CountOffers(const BoardMasks& board) const {
    // Patterns 1 to 10 in search order fill the lists of AllSwappableBlockDatas_ForDrpus: the
    // thunderbolt (1), bomb (2 to 4) and line-special (5, 6) lists and the 3-match list (7 to 10).
    // An entry's colour is its moving block's: for a SAME_COLOR pattern, the colour it matched in.
    OfferCounts counts;
    // Indexed by pattern number; entry 0, the merge, is null because the loop starts at 1.
    int* const sizeOf[] = {nullptr, &counts.bolt, &counts.bomb, &counts.bomb, &counts.bomb, &counts.missile, &counts.missile};
    constexpr std::size_t kLastSpecialMaking = 6;
    // Lanes start at RED, one below the colour's own value, so kRed + 1 and kBlue + 1 lead back to
    // the colour index.
    constexpr std::size_t kRed = static_cast<std::size_t>(COLOR::RED) - 1;
    constexpr std::size_t kBlue = static_cast<std::size_t>(COLOR::BLUE) - 1;
    Shifted shifted;
    Shift(board, shifted);
    for (std::size_t p = 1; p < oriented_.size(); ++p) {
        for (const Oriented& way : oriented_[p]) {
            if (way.sameColorOnly) {
                if (p <= kLastSpecialMaking) {
                    const auto lanes = SameColorLanes(way, shifted);
                    CellMask any = 0;
                    for (const CellMask lane : lanes) any |= lane;
                    *sizeOf[p] += PopCount(any);  // an anchor matches in one colour at most
                    counts.drpusByColor[kRed + 1] += PopCount(lanes[kRed]);
                    counts.drpusByColor[kBlue + 1] += PopCount(lanes[kBlue]);
                } else {
                    // Only the two sides' colours are wanted of the 3-match list.
                    counts.drpusByColor[kRed + 1] += PopCount(SameColorLane(way, shifted, kRed));
                    counts.drpusByColor[kBlue + 1] += PopCount(SameColorLane(way, shifted, kBlue));
                }
                continue;
            }
            // Matches merges the colours into one mask, so the colour is recovered afterwards from
            // the moving cell: the anchors found are ANDed with the colour mask moved by
            // firstOffset.
            const CellMask found = Matches(way, board);
            if (p <= kLastSpecialMaking) *sizeOf[p] += PopCount(found);
            for (const std::size_t c : {kRed, kBlue})
                counts.drpusByColor[c + 1] += PopCount(found & AtOffset(board.color[c + 1], way.firstOffset));
        }
    }
    return counts;
}

// Merges, pattern 0, do not count here: they use up specials that are already on the board.
bool GameBoardFinder::OffersSpecialMaking(const BoardMasks& board) const {
    // Patterns 1 to 6 in search order fill the thunderbolt, bomb and line-special lists.
    return MatchesAnyOf(board, 1, 6);
}

bool GameBoardFinder::OffersSwap(const BoardMasks& board) const {
    // Any order gives the answer; the 3-match patterns (7 to 10), which most boards offer, first.
    Shifted shifted;
    Shift(board, shifted);
    for (std::size_t n = 0; n < oriented_.size(); ++n) {
        // With eleven patterns this visits 7, 8, 9, 10, 0 and then 1 to 6. The loop stops at the
        // first match, so trying likely patterns early saves work.
        const std::size_t p = (n + 7) % oriented_.size();
        for (const Oriented& way : oriented_[p])
            if (way.sameColorOnly ? MatchesSameColor(way, shifted) : Matches(way, board)) return true;
    }
    return false;
}

// Both ends of the range are included, and lastPattern must not exceed 10, the last pattern
// number.
bool GameBoardFinder::MatchesAnyOf(const BoardMasks& board, std::size_t firstPattern, std::size_t lastPattern) const {
    Shifted shifted;
    Shift(board, shifted);
    for (std::size_t p = firstPattern; p <= lastPattern; ++p)
        for (const Oriented& way : oriented_[p])
            if (way.sameColorOnly ? MatchesSameColor(way, shifted) : Matches(way, board)) return true;
    return false;
}

// Judges the lists of the last search. Any merge or special-making swap is enough; a plain 3-match
// counts only if it has the given colour or sets off a special among its own blocks.
bool GameBoardFinder::IsExistAdvantageMove(BoardBlockData::BLOCK_COLOR boosterColor_p) const {
    if (!matchBolt_SwappableBlockDatas.empty() || !matchBomb_SwappableBlockDatas.empty() ||
        !matchMissile_SwappableBlockDatas.empty() || !match2SwappableSpecialBlockDatas.empty())
        return true;
    return std::any_of(match3SwappableBlockDatas.begin(), match3SwappableBlockDatas.end(), [&](const SwappableBlockDatas& s) {
        return s.color == boosterColor_p || std::any_of(s.includedSpecialType.begin(), s.includedSpecialType.end(), IsSpecialType);
    });
}

// A miss takes two calls. The first returns a swap next to a real one and holds the real one; the
// next returns the held move without drawing, whatever level and colour it is given. Calling with
// isNotMissAction drops the held move and decides anew.
std::optional<SwappableBlockDatas> GameBoardFinder::GetSwappableBlockFromAI(int level_p, bool isBlue_p, bool isNotMissAction) {
    if (level_p < 1 || level_p > LEVEL_COUNT) return std::nullopt;  // 0 is no bot; others have no table row

    if (isNotMissAction) {
        readyAIMovingData.reset();
    } else if (readyAIMovingData) {
        std::optional<SwappableBlockDatas> held = std::move(readyAIMovingData);
        // Moving out of an optional leaves it engaged, so without this reset IsExistReadyAIData
        // would go on reporting a held move.
        readyAIMovingData.reset();
        return held;
    }

    // One generator serves the whole decision, chances and picks alike, so a factory with a fixed
    // seed repeats the decision on the same lists.
    const RandomDraw draw = randomFactory_ ? randomFactory_() : MakeUnseededDraw();
    const COLOR ownColor = isBlue_p ? COLOR::BLUE : COLOR::RED;
    const float* row = percents[level_p - 1];
    // Steps are tried in enum order. One that passes its chance but finds no candidate hands over
    // to the next. With the default percents the last step always gets its turn, so an empty
    // result means there was no 3-match.
    for (int s = 0; s < MAX_PRIORITY_STEP; ++s) {
        const int d = draw(0, 100);
        if (static_cast<float>(d) < row[s])
            if (auto candidate = EvaluateStep(s, ownColor, isNotMissAction, draw)) return candidate;
    }
    return std::nullopt;
}

std::optional<SwappableBlockDatas> GameBoardFinder::EvaluateStep(int step, BoardBlockData::BLOCK_COLOR ownColor,
                                                                 bool isNotMissAction, const RandomDraw& draw) {
    const auto ofOwnColor = [ownColor](const SwappableBlockDatas& s) { return s.color == ownColor; };
    const auto any = [](const SwappableBlockDatas&) { return true; };
    const auto with = [](TYPE type) { return [type](const SwappableBlockDatas& s) { return s.HasType(type); }; };
    const auto withLine = [](const SwappableBlockDatas& s) {
        return std::any_of(s.includedSpecialType.begin(), s.includedSpecialType.end(), IsLine);
    };
    // The check for an empty list is needed because a draw from an empty range gives 0, and at(0)
    // would then throw.
    const auto randomMatch3 = [&]() -> std::optional<SwappableBlockDatas> {
        if (match3SwappableBlockDatas.empty()) return std::nullopt;
        const int i = draw(0, static_cast<int>(match3SwappableBlockDatas.size()));
        return match3SwappableBlockDatas.at(static_cast<std::size_t>(i));
    };

    switch (step) {
        case MISS: {
            if (isNotMissAction) {
                if (auto candidate = randomMatch3()) return candidate;
                // Without a 3-match the answer is a default candidate: it has a value, which ends
                // the decision, but both indexes are 0 and it lists no blocks.
                return SwappableBlockDatas{};
            }
            if (AllSwappableBlockDatas.empty()) return std::nullopt;  // nothing real to hold back
            const int j = draw(0, static_cast<int>(AllSwappableBlockDatas.size()));
            const SwappableBlockDatas& real = AllSwappableBlockDatas.at(static_cast<std::size_t>(j));
            SwappableBlockDatas miss;
            // Shifting both cells by one keeps them neighbours unless they cross a row edge. Real
            // 25 to 24 gives 24 to 23. Real 8 to 7 gives 7 to 6, which lie in different rows and
            // columns, so the shift goes the other way, to 9 and 8.
            miss.movingBlockIndex = real.movingBlockIndex - 1;
            miss.movingTargetIndex = real.movingTargetIndex - 1;
            const bool sameRow = miss.movingBlockIndex / W == miss.movingTargetIndex / W;
            const bool sameColumn = miss.movingBlockIndex % W == miss.movingTargetIndex % W;
            // The test for negatives cannot be left out: -1 / 7 rounds to 0, so -1 and 0 would
            // pass as the same row.
            if (miss.movingBlockIndex < 0 || miss.movingTargetIndex < 0 || (!sameRow && !sameColumn)) {
                miss.movingBlockIndex = real.movingBlockIndex + 1;
                miss.movingTargetIndex = real.movingTargetIndex + 1;
            }
            // Stores a copy, as real refers into a list that the next search clears.
            readyAIMovingData = real;
            return miss;
        }
        // These steps offer no swap, though their chance has already used up a draw.
        case BOOSTER:
        case SKILL:
            return std::nullopt;
        // The steps with BLUE in their name look for the bot's own colour, so a red bot gets red
        // matches here.
        case MATCH_BLUE_THUNDERBOLT: return Copy(Last(matchBolt_SwappableBlockDatas, ofOwnColor));
        case MATCH_THUNDERBOLT: return Copy(Last(matchBolt_SwappableBlockDatas, any));
        case MATCH_BLUE_BOMB: return Copy(Last(matchBomb_SwappableBlockDatas, ofOwnColor));
        case MATCH_BOMB: return Copy(Last(matchBomb_SwappableBlockDatas, any));
        case MATCH_BLUE_MISSILE: return Copy(Last(matchMissile_SwappableBlockDatas, ofOwnColor));
        case MATCH_MISSILE: return Copy(Last(matchMissile_SwappableBlockDatas, any));
        case MERGE_THUNDERBOLT: return Copy(Last(match2SwappableSpecialBlockDatas, with(TYPE::THUNDERBOLT)));
        case MERGE_BOMB: return Copy(Last(match2SwappableSpecialBlockDatas, with(TYPE::BOMB)));
        case MERGE_MISSILE: return Copy(Last(match2SwappableSpecialBlockDatas, withLine));
        // Looks for a special already among the candidate's blocks, in any kind of swap, whereas
        // the MATCH steps look for swaps that make one.
        case THUNDERBOLT: return Copy(Last(AllSwappableBlockDatas, with(TYPE::THUNDERBOLT)));
        case BOMB: return Copy(Last(AllSwappableBlockDatas, with(TYPE::BOMB)));
        case MISSILE: return Copy(Last(AllSwappableBlockDatas, withLine));
        case MY_BLOCK:
        case ENEMY_BLOCK:  // the bot's own colour too, as MY_BLOCK
            return Copy(Last(match3SwappableBlockDatas, ofOwnColor));
        case MATCH_3: return randomMatch3();
        default: return std::nullopt;
    }
}

}  // namespace BrindleCore
