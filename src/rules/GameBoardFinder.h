#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "rules/BoardBlockData.h"
#include "rules/Coord.h"

namespace BrindleCore {

// A list of at most N entries kept inline: a pattern has at most five cells, so listing a candidate
// never allocates (the search runs after every action and for every bot decision).
template <typename T, std::size_t N>
class InlineList {
public:
    using value_type = T;
    using const_iterator = const T*;

    void push_back(const T& value) {
        if (size_ < N) items_[size_++] = value;
    }
    void clear() { size_ = 0; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T& operator[](std::size_t i) const { return items_[i]; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + size_; }
    bool contains(const T& value) const {
        for (std::size_t i = 0; i < size_; ++i)
            if (items_[i] == value) return true;
        return false;
    }

private:
    std::array<T, N> items_{};
    std::size_t size_ = 0;
};

// One candidate swap: the block in movingBlockIndex moves into movingTargetIndex.
class SwappableBlockDatas {
public:
    static constexpr std::size_t MAX_CELLS = 5;

    InlineList<int, MAX_CELLS> blockIndexes;  // moving cell first, then the partners in pattern order
    InlineList<BoardBlockData::SPECIAL_TYPE, MAX_CELLS> includedSpecialType;  // non-NORMAL types among them
    int movingBlockIndex = 0;
    int movingTargetIndex = 0;
    int maxLinkNum = 0;
    BoardBlockData::BLOCK_COLOR color = BoardBlockData::BLOCK_COLOR::EMPTY;

    bool HasType(BoardBlockData::SPECIAL_TYPE type) const { return includedSpecialType.contains(type); }
};

// Lists every legal swap of a board by matching small patterns around each cell, sorts them by what
// they would make, and picks the offline bot's move from those lists. It reads the board, never
// changes it.
class GameBoardFinder {
public:
    using Board = std::span<const std::shared_ptr<BoardBlockData>>;
    using Pattern = std::vector<Coord3>;
    using CandidateList = std::vector<SwappableBlockDatas>;
    // The bot's draws: an integer in [minValue, maxValue).
    using RandomDraw = std::function<int(int minValue, int maxValue)>;
    // Makes the generator of one bot decision (a new one per decision).
    using RandomFactory = std::function<RandomDraw()>;

    enum PRIORITY_STEP {
        MISS = 0,
        BOOSTER = 1,
        SKILL = 2,
        MATCH_BLUE_THUNDERBOLT = 3,
        MATCH_THUNDERBOLT = 4,
        MATCH_BLUE_BOMB = 5,
        MATCH_BOMB = 6,
        MATCH_BLUE_MISSILE = 7,
        MATCH_MISSILE = 8,
        MERGE_THUNDERBOLT = 9,
        MERGE_BOMB = 10,
        MERGE_MISSILE = 11,
        THUNDERBOLT = 12,
        BOMB = 13,
        MISSILE = 14,
        MY_BLOCK = 15,
        ENEMY_BLOCK = 16,
        MATCH_3 = 17,
    };
    static constexpr int MAX_PRIORITY_STEP = 18;
    static constexpr int LEVEL_COUNT = 5;
    static constexpr int BOARD_CELLS = 49;

    // What a pattern entry's cell must hold (the z of its Coord3). Only SAME_COLOR and SPECIAL_ONLY
    // are used; any other value never matches.
    static constexpr int SAME_COLOR = 0;
    static constexpr int RED_ONLY = 1;
    static constexpr int YELLOW_ONLY = 2;
    static constexpr int GREEN_ONLY = 3;
    static constexpr int BLUE_ONLY = 4;
    static constexpr int PURPLE_ONLY = 5;
    static constexpr int ORANGE_ONLY = 6;
    static constexpr int SPECIAL_ONLY = 7;

    GameBoardFinder();

    // Chance in percent that the bot tries each step, per level 1 to 5.
    float percents[LEVEL_COUNT][MAX_PRIORITY_STEP];
    std::optional<SwappableBlockDatas> readyAIMovingData;

    CandidateList AllSwappableBlockDatas;            // merge, thunderbolt, bomb, line special, 3-match
    CandidateList AllSwappableBlockDatas_ForDrpus;   // 3-match, thunderbolt, bomb, line special
    CandidateList matchBolt_SwappableBlockDatas;
    CandidateList matchBomb_SwappableBlockDatas;
    CandidateList matchMissile_SwappableBlockDatas;
    CandidateList match3SwappableBlockDatas;
    CandidateList match2SwappableSpecialBlockDatas;

    Pattern pattern_specialMerge;
    Pattern pattern_bolt;
    Pattern pattern_bomb1;
    Pattern pattern_bomb2;
    Pattern pattern_bomb3;
    Pattern pattern_m1;
    Pattern pattern_m2;
    Pattern pattern_normal1;
    Pattern pattern_normal2;
    Pattern pattern_normal3;
    Pattern pattern_normal4;

    std::array<std::shared_ptr<BoardBlockData>, BOARD_CELLS> boardBlockData{};  // the cells searched last

    // Searches all 49 cells and refills every list. A board that is not 49 cells, or has a missing
    // cell, is searched as far as it goes: missing cells take part in no candidate.
    const CandidateList& GetSwappableBlockDatas(Board boardBlockData_p);

    // On the board of the last search, as its cell objects stand now.
    std::vector<SwappableBlockDatas> CheckPattern4Ways(int index_p, const Pattern& pattern_p) const;
    std::optional<SwappableBlockDatas> CheckPattern(int index_p, const Pattern& pattern_p) const;

    bool IsExistAdvantageMove(BoardBlockData::BLOCK_COLOR boosterColor_p) const;
    std::optional<SwappableBlockDatas> GetSwappableBlockFromAI(int level_p, bool isBlue_p, bool isNotMissAction);
    bool IsExistReadyAIData() const { return readyAIMovingData.has_value(); }
    static bool IsSpecialType(BoardBlockData::SPECIAL_TYPE type);

    // Replaces the clock-seeded generator of the bot's choice (tests fix it); an empty factory
    // restores the default.
    void SetRandomFactory(RandomFactory factory);

    // A set of cells as bits 0 to 48.
    using CellMask = std::uint64_t;
    // What the search reads of a board: the cells of each colour (RED to SILVER; treasure boxes
    // excluded), the unshielded special blocks, and the cells that hold a block.
    struct BoardMasks {
        std::array<CellMask, BoardBlockData::COLOR_COUNT> color{};
        CellMask special = 0;
        CellMask present = 0;
    };
    // Whether a search of that board would list a swap that makes a thunderbolt, a bomb or a line
    // special, or any swap at all; they list nothing and leave the last search as it was.
    bool OffersSpecialMaking(const BoardMasks& board) const;
    bool OffersSwap(const BoardMasks& board) const;
    // The masks of a board as GetSwappableBlockDatas reads it (missing cells hold nothing).
    static BoardMasks ReadMasks(Board board);
    // What a search of that board would list, counted without listing it: the sizes of the
    // thunderbolt, bomb and line-special lists, and the RED and BLUE entries of
    // AllSwappableBlockDatas_ForDrpus (the other colours are not counted).
    struct OfferCounts {
        int bolt = 0;
        int bomb = 0;
        int missile = 0;
        std::array<int, BoardBlockData::COLOR_COUNT> drpusByColor{};
    };
    OfferCounts CountOffers(const BoardMasks& board) const;

private:
    // What the search needs of one cell, copied once per search.
    struct Cell {
        BoardBlockData::BLOCK_COLOR color = BoardBlockData::BLOCK_COLOR::EMPTY;
        BoardBlockData::SPECIAL_TYPE type = BoardBlockData::SPECIAL_TYPE::NORMAL;
        bool shielded = false;
        bool present = false;
        bool operator==(const Cell&) const = default;
    };
    struct Entry {
        int dx;
        int dy;
        int want;
    };
    // One pattern in one orientation: its entries and the anchors for which it stays on the board.
    struct Oriented {
        std::array<Entry, SwappableBlockDatas::MAX_CELLS> entries;
        int count = 0;
        std::uint64_t anchors = 0;  // bit a: every entry of anchor a lies on the board
        // The entries as board-index offsets, split by what they ask, for the mask search.
        int firstOffset = 0;
        std::array<int, SwappableBlockDatas::MAX_CELLS> sameOffsets{};
        int sameCount = 0;
        std::array<int, SwappableBlockDatas::MAX_CELLS> specialOffsets{};
        int specialCount = 0;
        bool matchable = false;  // no entry asks for anything the finder cannot match
        // A pattern of SAME_COLOR entries only: its moving cell and entries as places in the
        // finder's table of offsets (the places after the last repeat the first).
        bool sameColorOnly = false;
        std::array<std::uint8_t, SwappableBlockDatas::MAX_CELLS> offsetSlots{};
    };
    // Every colour mask of a board moved by every offset the SAME_COLOR patterns use.
    static constexpr int MAX_OFFSETS = 32;
    // The colours RED to SILVER (lane c holds colour c + 1), side by side, so one step takes them all.
    static constexpr std::size_t COLOR_LANES = BoardBlockData::COLOR_COUNT - 1;
    struct Shifted {
        std::array<std::array<CellMask, COLOR_LANES>, MAX_OFFSETS> byOffset;  // the first offsetCount_ written
    };
    void Shift(const BoardMasks& board, Shifted& out) const;
    static CellMask MatchesSameColor(const Oriented& pattern, const Shifted& shifted);
    // The same by colour: lane c holds the anchors whose moving cell is of colour c + 1.
    static std::array<CellMask, COLOR_LANES> SameColorLanes(const Oriented& pattern, const Shifted& shifted);
    static CellMask SameColorLane(const Oriented& pattern, const Shifted& shifted, std::size_t lane);
    // Whether any of the patterns in search order from the first to the last matches somewhere.
    bool MatchesAnyOf(const BoardMasks& board, std::size_t firstPattern, std::size_t lastPattern) const;
    // withAnchors: also the anchor mask of the search (CheckPattern checks bounds per cell).
    static Oriented Orient(const Pattern& pattern, int quarterTurns, bool withAnchors);
    using Cells = std::array<Cell, BOARD_CELLS>;
    // The cells as the remembered board's objects hold them now.
    Cells ReadCells() const;
    static bool Check(const Cells& cells, int anchor, const Oriented& pattern, SwappableBlockDatas& out);
    // The anchors at which an oriented pattern matches on a board.
    static CellMask Matches(const Oriented& pattern, const BoardMasks& board);
    static void Fill(const Cells& cells, int anchor, const Oriented& pattern, SwappableBlockDatas& out);
    std::optional<SwappableBlockDatas> EvaluateStep(int step, BoardBlockData::BLOCK_COLOR ownColor, bool isNotMissAction,
                                                    const RandomDraw& draw);

    Cells cells_{};  // as read by the last search
    bool searched_ = false;  // the lists hold the search of cells_
    BoardMasks masks_;  // of the last search
    // The eleven patterns in search order, each in its four orientations.
    std::array<std::array<Oriented, 4>, 11> oriented_{};
    std::array<int, MAX_OFFSETS> offsets_{};  // the distinct offsets of the SAME_COLOR patterns
    int offsetCount_ = 0;
    RandomFactory randomFactory_;
};

}  // namespace BrindleCore
