#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "rules/CellMask.h"
#include "rules/GameBoardCoreLogic.h"
#include "rules/PooledAllocator.h"

namespace BrindleCore {

namespace {
constexpr int W = GameBoardCoreLogic::BOARD_W_NUM;
constexpr int kCells = GameBoardCoreLogic::BOARD_CELL_NUM;
constexpr int kFinderFreeTries = 50;  // from this try on, a board without a ready line is enough
using COLOR = BoardBlockData::BLOCK_COLOR;
using TYPE = BoardBlockData::SPECIAL_TYPE;
using CellMasks::Bit;
using CellMasks::CellMask;
using CellMasks::HasRunOfThree;

struct Select {
    std::uint8_t bit[256][8];  // bit[byte][k]: the k-th set bit of byte
};
constexpr Select MakeSelect() {
    Select s{};
    for (int byte = 0; byte < 256; ++byte) {
        int k = 0;
        for (int b = 0; b < 8; ++b)
            if (byte & (1 << b)) s.bit[byte][k++] = static_cast<std::uint8_t>(b);
    }
    return s;
}
constexpr Select kSelect = MakeSelect();

// The blocks a try still holds, in the order they were taken off, as bits 0 to 48: picking the r-th
// of them finds its group of eight by the groups' running counts (one byte each, summed by a
// multiplication) and the bit inside the group by a table, all in registers.
class HeldPool {
public:
    explicit HeldPool(int count) {
        bits_ = count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
        for (int g = 0; g < 8; ++g) {
            const int inGroup = std::clamp(count - 8 * g, 0, 8);
            counts_ |= static_cast<std::uint64_t>(inGroup) << (8 * g);
        }
    }
    // Takes the r-th held block (r below the number held) and answers its place in the order.
    int Take(int r) {
        constexpr std::uint64_t kOnes = 0x0101010101010101ull;
        constexpr std::uint64_t kHigh = 0x8080808080808080ull;
        const std::uint64_t upTo = counts_ * kOnes;  // byte g: held in groups 0 to g
        const std::uint64_t reached = ((upTo | kHigh) - static_cast<std::uint64_t>(r + 1) * kOnes) & kHigh;
        const int shift = std::countr_zero(reached) & ~7;  // 8 x the first group holding the r-th
        const int before = static_cast<int>(((upTo << 8) >> shift) & 0xFF);
        const int slot = shift + kSelect.bit[(bits_ >> shift) & 0xFF][r - before];
        bits_ &= ~(std::uint64_t{1} << slot);
        counts_ -= std::uint64_t{1} << shift;
        return slot;
    }

private:
    std::uint64_t bits_ = 0;
    std::uint64_t counts_ = 0;
};

// What a try reads of one block, by the cell it stood on before the shuffle.
struct Piece {
    COLOR color = COLOR::EMPTY;
    bool box = false;
    bool mix = false;
    bool special = false;  // an unshielded special block
};

// The colours a try compares, each with its own mask slot: any value but EMPTY can line up.
class ColorSlots {
public:
    int SlotOf(COLOR color) {
        for (int s = 0; s < count_; ++s)
            if (values_[static_cast<std::size_t>(s)] == color) return s;
        values_[static_cast<std::size_t>(count_)] = color;
        return count_++;
    }
    int count() const { return count_; }

private:
    std::array<COLOR, kCells + 2> values_{};
    int count_ = 0;
};
}  // namespace

void GameBoardCoreLogic::Shuffle(COLOR playerColor, bool isAutoShuffle) {
    RequireBoard("Shuffle");  // before the start board there are no cells to move
    isLock_ExtraMove = false;
    // Nothing marks the work cells during the tries below, so emptying them once here leaves them
    // as emptying them before every try does.
    InitMatchedBlockDatas();
    CreateNewBlockEvent();
    const std::shared_ptr<BlockEvent> event = _nowBlockEvent;
    event->action = BlockEvent::ACTION::SPECIAL_ACTION;
    event->specialAction = isAutoShuffle ? BlockEvent::SPECIAL_ACTION::SKL06_SHUFFLE_AUTO : BlockEvent::SPECIAL_ACTION::SKL06_SHUFFLE;
    event->totalAnimationDelaySec = isAutoShuffle ? SHUFFLE_AUTO_SEC : SHUFFLE_SEC;

    // The tries move block numbers, not blocks: from[k] is the cell, before the shuffle, of the block
    // a try puts on cell k. Each try takes the blocks off the board in cell order (treasure boxes
    // stay) and lays them back cell by cell, drawing each from those still held; then it checks the
    // board as the marking's check and the finder would see it. Only the board of the last try is
    // laid with the real blocks.
    std::array<Piece, kCells> pieces{};
    const bool twoPaints = gameModeData->gimmickBlock == GIMMICK_BLOCK::RED_N_BLUE;
    const COLOR opponent = playerColor == COLOR::BLUE ? COLOR::RED : COLOR::BLUE;
    ColorSlots slots;
    std::array<std::array<int, 2>, kCells> slotOf{};  // per block: its mask slot with the player's and the opponent's paint
    bool boxInBottomRow = false;
    for (int k = 0; k < kCells; ++k) {
        const BoardBlockData& cell = *boardBlockDatas[static_cast<std::size_t>(k)];
        Piece& p = pieces[static_cast<std::size_t>(k)];
        p.box = cell.blockType == TYPE::TREASUREBOX;
        p.mix = cell.blockType == TYPE::MIXBLOCK;
        p.color = cell.blockColor;
        p.special = cell.IsSpecialBlock() && !cell.IsShieldState();
        if (p.box && k < W) boxInBottomRow = true;
        const COLOR painted[2] = {p.mix ? playerColor : p.color, p.mix ? opponent : p.color};
        for (std::size_t v = 0; v < 2; ++v)
            slotOf[static_cast<std::size_t>(k)][v] = p.box || painted[v] == COLOR::EMPTY ? -1 : slots.SlotOf(painted[v]);
    }
    // The blocks of each mask slot, one list per paint, so that a try builds each slot's mask in a
    // register from the cells the blocks stand on.
    std::array<std::array<std::uint8_t, kCells>, 2> members{};
    std::array<std::array<int, kCells + 3>, 2> slotStart{};
    for (std::size_t paint = 0; paint < 2; ++paint) {
        int n = 0;
        for (int s = 0; s < slots.count(); ++s) {
            slotStart[paint][static_cast<std::size_t>(s)] = n;
            for (int k = 0; k < kCells; ++k)
                if (slotOf[static_cast<std::size_t>(k)][paint] == s) members[paint][static_cast<std::size_t>(n++)] = static_cast<std::uint8_t>(k);
        }
        slotStart[paint][static_cast<std::size_t>(slots.count())] = n;
    }
    std::array<std::uint8_t, kCells> cellOf{};  // where each block stands in the try
    const auto hasLine = [&](std::size_t paint) {
        for (int s = 0; s < slots.count(); ++s) {
            CellMask m = 0;
            for (int j = slotStart[paint][static_cast<std::size_t>(s)]; j < slotStart[paint][static_cast<std::size_t>(s) + 1]; ++j)
                m |= Bit(cellOf[members[paint][static_cast<std::size_t>(j)]]);
            if (HasRunOfThree(m)) return true;
        }
        return false;
    };

    std::array<int, kCells> from{};
    for (int k = 0; k < kCells; ++k) from[static_cast<std::size_t>(k)] = k;
    for (int k = 0; k < kCells; ++k) cellOf[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k);
    std::array<std::uint8_t, kCells> movable{};  // every cell but the treasure boxes, in cell order
    int n = 0;
    for (int k = 0; k < kCells; ++k)
        if (!pieces[static_cast<std::size_t>(k)].box) movable[static_cast<std::size_t>(n++)] = static_cast<std::uint8_t>(k);

    // A try's draws depend on its sequence position alone, and every try draws as many entries (one
    // draw per held count from n down to 2, 20 entries per decimal digit). So the orders of the next
    // tries are picked together, each from its own position, which lets their chains of picks run
    // side by side; a try that is never reached changes nothing.
    int entriesPerTry = 0;
    for (int size = n; size >= 2; --size)
        for (int rest = size; rest > 0; rest /= 10) entriesPerTry += MAP_DIGIT_DRAWS;
    const auto positionAfterTry = [&](int used) {
        if (entriesPerTry == 0) return used;
        int at = used + 1;
        if (at < 0 || at >= MAP_DATA_NUM) at = 0;
        return (at + entriesPerTry - 1) % MAP_DATA_NUM;
    };
    static_assert(SequenceDraws::ENTRIES == MAP_DATA_NUM && SequenceDraws::DIGIT_DRAWS == MAP_DIGIT_DRAWS);
    const DrawScope scope(*this);
    const SequenceDraws& draws = drawTable_;
    // The positions come round again (a try draws the same number of entries each time), and so do
    // the orders: each is kept by its position. order[j]: place in the held order of the block a
    // try lays on movable[j].
    constexpr int kBatch = 4;
    using Order = std::array<std::uint8_t, kCells>;
    std::vector<Order> orders;
    std::array<std::int16_t, MAP_DATA_NUM + 1> orderAt;  // by position + 1
    orderAt.fill(-1);
    std::array<int, kBatch + 1> startAt{};
    bool done = false;
    for (int attempt = 1; !done;) {
        startAt[0] = usedMapIndex;
        for (int i = 0; i < kBatch; ++i) startAt[static_cast<std::size_t>(i) + 1] = positionAfterTry(startAt[static_cast<std::size_t>(i)]);
        const auto slot = [&](std::size_t i) -> std::int16_t& { return orderAt[static_cast<std::size_t>(startAt[i] + 1)]; };
        if (slot(0) < 0 || slot(1) < 0 || slot(2) < 0 || slot(3) < 0) {
            std::array<Order, kBatch> picked;
            HeldPool pool0(n), pool1(n), pool2(n), pool3(n);
            // Each try's next sequence entry (0 to 999); at most 49 blocks, so every draw is below 100.
            const auto nextOf = [](int used) { return used + 1 < 0 || used + 1 >= MAP_DATA_NUM ? 0 : used + 1; };
            int at0 = nextOf(startAt[0]), at1 = nextOf(startAt[1]), at2 = nextOf(startAt[2]), at3 = nextOf(startAt[3]);
            for (int j = 0; j < n; ++j) {
                const int size = n - j;
                int r0 = 0, r1 = 0, r2 = 0, r3 = 0;
                if (size >= 2) {
                    r0 = draws.DrawSmall(size, at0);
                    r1 = draws.DrawSmall(size, at1);
                    r2 = draws.DrawSmall(size, at2);
                    r3 = draws.DrawSmall(size, at3);
                }
                picked[0][static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(pool0.Take(r0));
                picked[1][static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(pool1.Take(r1));
                picked[2][static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(pool2.Take(r2));
                picked[3][static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(pool3.Take(r3));
            }
            for (std::size_t i = 0; i < kBatch; ++i) {
                if (slot(i) >= 0) continue;
                slot(i) = static_cast<std::int16_t>(orders.size());
                orders.push_back(picked[i]);
            }
        }

        for (std::size_t i = 0; i < kBatch && !done; ++i, ++attempt) {
            const Order& order = orders[static_cast<std::size_t>(slot(i))];
            if (n == kCells) {  // no treasure box: movable[j] is j
                const std::array<int, kCells> held = from;  // the blocks taken off, in cell order
                for (int j = 0; j < kCells; ++j) {
                    const int block = held[order[static_cast<std::size_t>(j)]];
                    from[static_cast<std::size_t>(j)] = block;
                    cellOf[static_cast<std::size_t>(block)] = static_cast<std::uint8_t>(j);
                }
            } else {
                std::array<int, kCells> held;
                for (int j = 0; j < n; ++j) held[static_cast<std::size_t>(j)] = from[movable[static_cast<std::size_t>(j)]];
                for (int j = 0; j < n; ++j) {
                    const int block = held[order[static_cast<std::size_t>(j)]];
                    from[movable[static_cast<std::size_t>(j)]] = block;
                    cellOf[static_cast<std::size_t>(block)] = movable[static_cast<std::size_t>(j)];
                }
            }
            usedMapIndex = startAt[i + 1];

            // The marking's check: the player's paint of the mix blocks, then the opponent's in the
            // mix-block mode; a treasure box in the bottom row always counts.
            const bool line = boxInBottomRow || hasLine(0) || (twoPaints && hasLine(1));
            if (!line) {
                if (attempt >= kFinderFreeTries) {
                    done = true;
                    break;
                }
                GameBoardFinder::BoardMasks masks;
                masks.present = CellMasks::ALL;
                for (int k = 0; k < kCells; ++k) {
                    const Piece& p = pieces[static_cast<std::size_t>(from[static_cast<std::size_t>(k)])];
                    const COLOR color = p.mix ? COLOR::RED : p.color;  // the check leaves mix blocks RED
                    if (!p.box && color >= COLOR::RED && color <= COLOR::SILVER) masks.color[static_cast<std::size_t>(color)] |= Bit(k);
                    if (p.special) masks.special |= Bit(k);
                }
                if (!finder.OffersSpecialMaking(masks)) {
                    done = true;
                    break;
                }
            }
            // A board whose every arrangement holds a line keeps the last one; the cascade below
            // resolves that line.
            if (attempt >= SHUFFLE_MAX_TRIES) done = true;
        }
    }

    // destination[cell before the shuffle] = its cell now.
    std::array<int, kCells> destination{};
    BoardCells before = boardBlockDatas;
    for (int k = 0; k < kCells; ++k) {
        if (pieces[static_cast<std::size_t>(k)].box) continue;
        const int origin = from[static_cast<std::size_t>(k)];
        boardBlockDatas[static_cast<std::size_t>(k)] = std::move(before[static_cast<std::size_t>(origin)]);
        destination[static_cast<std::size_t>(origin)] = k;
    }
    MixBlockDrawColor(COLOR::RED);
    for (int k = 0; k < kCells; ++k) boardBlockDatas[static_cast<std::size_t>(k)]->SetPosition(k);
    for (int k = 0; k < kCells; ++k) {
        const auto& cell = boardBlockDatas[static_cast<std::size_t>(k)];
        auto record = MakePooled<BlockEventData>();
        record->BoardBlockData::CopyData(*cell);
        record->refSourceBlockData = cell;
        record->movingStartIndex = k;
        record->movingEndIndex = cell->blockType == TYPE::TREASUREBOX ? 0 : destination[static_cast<std::size_t>(k)];
        event->AddMatchedBlockData(std::move(record));
    }

    CreateNewBlockEvent();
    _nowBlockEvent->action = BlockEvent::ACTION::CHANGE_BLOCK_STATE;
    Check3Match(playerColor, true, false, false, 0);
    if (!isAutoShuffle) SpawnAllBonusSpotPoints();
}

}  // namespace BrindleCore
