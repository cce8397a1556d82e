#pragma once

#include <cstdint>

namespace BrindleCore::CellMasks {

// A set of board cells as bits 0 to 48 (cell = row * 7 + column).
using CellMask = std::uint64_t;
inline constexpr int WIDTH = 7;
inline constexpr int CELLS = 49;

constexpr CellMask Bit(int cell) { return CellMask{1} << cell; }

inline constexpr CellMask ALL = Bit(CELLS) - 1;

// The middle cells a run of three can have: columns 1 to 5 along a row, rows 1 to 5 down a column.
constexpr CellMask RowMiddles() {
    CellMask m = 0;
    for (int i = 0; i < CELLS; ++i)
        if (i % WIDTH >= 1 && i % WIDTH <= WIDTH - 2) m |= Bit(i);
    return m;
}
inline constexpr CellMask ROW_MIDDLES = RowMiddles();
inline constexpr CellMask COLUMN_MIDDLES = ((Bit(CELLS - WIDTH) - 1) >> WIDTH) << WIDTH;

// Every cell of a run of three or more within the cells of one colour.
constexpr CellMask RunOfThreeCells(CellMask m) {
    const CellMask across = m & (m << 1) & (m >> 1) & ROW_MIDDLES;
    const CellMask down = m & (m << WIDTH) & (m >> WIDTH) & COLUMN_MIDDLES;
    return across | (across << 1) | (across >> 1) | down | (down << WIDTH) | (down >> WIDTH);
}

constexpr bool HasRunOfThree(CellMask m) {
    return ((m & (m << 1) & (m >> 1) & ROW_MIDDLES) | (m & (m << WIDTH) & (m >> WIDTH) & COLUMN_MIDDLES)) != 0;
}

}  // namespace BrindleCore::CellMasks
