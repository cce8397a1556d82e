#include <algorithm>
#include <array>

#include "rules/GameBoardCoreLogic.h"
#include "rules/SequenceDraws.h"

namespace BrindleCore {

namespace {
constexpr int kCells = GameBoardCoreLogic::BOARD_CELL_NUM;
constexpr int kFinderFreeTries = 50;  // from this try on, a board without a ready line is enough
using TYPE = BoardBlockData::SPECIAL_TYPE;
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

    // destination[cell before the shuffle] = its cell now; blocks keep their recorded cell numbers
    // until the shuffle is done, so each block's boardIndex names its cell before the shuffle.
    std::array<int, kCells> destination{};
    static_assert(SequenceDraws::ENTRIES == MAP_DATA_NUM && SequenceDraws::DIGIT_DRAWS == MAP_DIGIT_DRAWS);
    const SequenceDraws draws(mapData);
    // The blocks move out of the board into held and back; the pool lists the held blocks still to
    // be placed, so that taking one out shifts small integers only.
    std::array<std::shared_ptr<BoardBlockData>, kCells> held;
    std::array<int, kCells> pool{};
    for (int attempt = 1;; ++attempt) {
        int poolSize = 0;
        for (int k = 0; k < kCells; ++k) {
            auto& cell = boardBlockDatas[static_cast<std::size_t>(k)];
            if (cell->blockType == TYPE::TREASUREBOX) continue;  // boxes stay in place
            destination[static_cast<std::size_t>(k)] = k;
            held[static_cast<std::size_t>(poolSize)] = std::move(cell);
            pool[static_cast<std::size_t>(poolSize)] = poolSize;
            ++poolSize;
        }
        for (int k = 0; k < kCells; ++k) {
            auto& cell = boardBlockDatas[static_cast<std::size_t>(k)];
            if (cell) continue;
            const int r = draws.Draw(poolSize, usedMapIndex);
            auto& block = held[static_cast<std::size_t>(pool[static_cast<std::size_t>(r)])];
            destination[static_cast<std::size_t>(block->boardIndex)] = k;
            cell = std::move(block);
            std::copy(pool.begin() + r + 1, pool.begin() + poolSize, pool.begin() + r);
            --poolSize;
        }

        if (!MarkingMatchedBlockData(playerColor, true)) {
            if (attempt >= kFinderFreeTries) break;
            finder.GetSwappableBlockDatas(boardBlockDatas);
            if (finder.matchBolt_SwappableBlockDatas.empty() && finder.matchBomb_SwappableBlockDatas.empty() &&
                finder.matchMissile_SwappableBlockDatas.empty())
                break;
        }
        // A board whose every arrangement holds a line keeps the last one; the cascade below
        // resolves that line.
        if (attempt >= SHUFFLE_MAX_TRIES) break;
    }

    for (int k = 0; k < kCells; ++k) boardBlockDatas[static_cast<std::size_t>(k)]->SetPosition(k);
    for (int k = 0; k < kCells; ++k) {
        const auto& cell = boardBlockDatas[static_cast<std::size_t>(k)];
        auto record = std::make_shared<BlockEventData>();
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
