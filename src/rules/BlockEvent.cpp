/*
 * Keeps the running totals of one logged step while its cell records are added, and gives the
 * names of the step's enums. The totals are updated only as a record is appended, so changing a
 * record later does not correct them.
 */
#include "rules/BlockEvent.h"

#include <algorithm>

namespace BrindleCore {

namespace {
constexpr std::size_t kFirstRecords = 16;
const char* const kActionNames[] = {"NOTHING", "BLOCK_SWAP", "CHANGE_BLOCK_STATE", "DROP_DOWN", "SPECIAL_ACTION"};
// Position equals enum value, 0 to 20, so a new SPECIAL_ACTION needs its name at the same place.
const char* const kSpecialActionNames[] = {
    "NOTHING",        "SKL01_HAMMER",   "SKL02_PICO",         "SKL03_BOOSTER_ADD", "SKL04_BLUE_PAINT",
    "SKL05_BOOM",     "SKL06_SHUFFLE",  "SKL06_SHUFFLE_AUTO", "BST01_PANDA",       "BST02_PICO",
    "BST03_PUPPIKER", "BST04_AROOM",    "BST05_FICHY",        "BST06_HIPPORUN",    "BST07_DRPUS",
    "BST08_KUPPO",    "BST09_KROOOGE",  "BST10_FAIRITA",      "BST11_PROFERRET",   "BST12_SUSHIV",
    "MODE_SPECIAL_INSTANT"};
}  // namespace

// Returns null for a value without a name; check before building a std::string from it.
const char* EnumName(BlockEvent::ACTION action) {
    const auto i = static_cast<int>(action);
    return i >= 0 && i < static_cast<int>(std::size(kActionNames)) ? kActionNames[i] : nullptr;
}

const char* EnumName(BlockEvent::SPECIAL_ACTION specialAction) {
    const auto i = static_cast<int>(specialAction);
    return i >= 0 && i < static_cast<int>(std::size(kSpecialActionNames)) ? kSpecialActionNames[i] : nullptr;
}

bool BlockEvent::AddMatchedBlockData(std::shared_ptr<BlockEventData> blockEventData) {
    // A null record is skipped but still reported as true, so the result does not tell whether
    // something was added.
    if (!blockEventData) return true;
    const BlockEventData& record = *blockEventData;
    // Records play side by side, so the longest one counts, not the sum: 0.2 + 0.3 and 0.4 + 0.5
    // give 0.9.
    totalAnimationDelaySec = std::max(totalAnimationDelaySec, record.removeDelaySec + record.removeAfterDieSec);
    if (action == ACTION::CHANGE_BLOCK_STATE && record.GetTotalScore() > 0) {
        result_BrokenBlockScore += record.GetTotalScore();
        const auto color = static_cast<int>(record.blockColor);
        // A treasure box adds its score but no colour count; the range check keeps colours without
        // a slot from indexing the array.
        if (record.blockType != BoardBlockData::SPECIAL_TYPE::TREASUREBOX && color >= 0 &&
            color < BoardBlockData::COLOR_COUNT) {
            ++result_BrokenBlockNumPerColor[static_cast<std::size_t>(color)];
        }
    }
    if (record.IsReservatedSpecialBlock() && record.isExtraMove) result_extraMove = 1;
    // A step logs from a few cells to the whole board: room for a row's worth at once spares the
    // first doublings.
    if (blockEventDatas.capacity() == 0) blockEventDatas.reserve(kFirstRecords);
    blockEventDatas.push_back(std::move(blockEventData));
    return true;
}

std::shared_ptr<BlockEventData> BlockEvent::GetLastBlockEventData() const {
    return blockEventDatas.empty() ? nullptr : blockEventDatas.back();
}

// Edits the shared records in place, so other holders of the same records see the change too.
void BlockEvent::ChangeToSpecialBlock(int boardIndex_p, BoardBlockData::SPECIAL_TYPE specialType) {
    for (const auto& record : blockEventDatas) {
        if (record && record->boardIndex == boardIndex_p) {
            record->isRemoved = false;
            record->changeSpecial = specialType;
        }
    }
}

}  // namespace BrindleCore
