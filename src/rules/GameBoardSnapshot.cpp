/*
 * Turns the engine's board into a Base64 text and back. Writing takes the live cells, map and
 * devices directly, while reading fills a separate record that is checked in full before
 * ApplySnapshot copies it in, so a refused text leaves the board as it was. SetSnapshot starts
 * from a text and remembers the last one read; RestoreSnapshot starts from a state already read.
 * The stream holds values by position alone, so writer, reader and text dump must keep the same
 * field order.
 */
#include <optional>

#include "base/Base64.h"
#include "rules/DataReader.h"
#include "rules/GameBoardCoreLogic.h"

namespace BrindleCore {

namespace {
using SPECIAL_TYPE = BoardBlockData::SPECIAL_TYPE;
using BLOCK_COLOR = BoardBlockData::BLOCK_COLOR;
constexpr int kCells = GameBoardCoreLogic::BOARD_CELL_NUM;
constexpr int kMapNum = GameBoardCoreLogic::MAP_DATA_NUM;

// A snapshot read in full and checked before any of it reaches the engine.
struct SnapshotRecord {
    std::array<BoardBlockData, kCells> cells;
    int usedMapIndex = -1;
    std::array<int, kMapNum> mapData{};
    std::vector<GimmickDevice> devices;
    int addBonusPoint = 0;
};

std::optional<SnapshotRecord> ReadSnapshotRecord(std::string_view snapshotData) {
    std::optional<std::vector<std::uint8_t>> bytes = Brindle::Base::Base64Decode(snapshotData);
    if (!bytes) return std::nullopt;
    DataReader reader(std::move(*bytes));

    SnapshotRecord record;
    if (reader.ReadInt() != kCells) return std::nullopt;
    for (BoardBlockData& cell : record.cells) {
        if (!cell.ReadByte(reader)) return std::nullopt;
    }
    record.usedMapIndex = reader.ReadInt();
    // Besides the indexes 0 to kMapNum - 1, -1 passes, the value a fresh record starts with.
    if (record.usedMapIndex < -1 || record.usedMapIndex >= kMapNum) return std::nullopt;
    if (reader.ReadInt() != kMapNum) return std::nullopt;
    for (int& entry : record.mapData) {
        entry = reader.ReadByte();
        // Colours, and 0 where a start map held no colour.
        if (entry < 0 || entry >= BoardBlockData::COLOR_COUNT) return std::nullopt;
    }
    const std::int32_t deviceCount = reader.ReadInt();
    // The count is bounded before the resize below, so a damaged number cannot ask for a huge
    // list.
    if (reader.isOverrun() || deviceCount < 0 || deviceCount > kCells) return std::nullopt;
    record.devices.resize(static_cast<std::size_t>(deviceCount));
    for (GimmickDevice& device : record.devices) {
        if (!device.ReadByte(reader)) return std::nullopt;
    }
    record.addBonusPoint = reader.ReadInt();
    // Catches a text that ends inside the devices or the bonus points, where the values read would
    // not come from the text.
    if (reader.isOverrun()) return std::nullopt;
    return record;
}
}  // namespace

// Defined in this source file, so a caller such as the simulator keeps it by pointer and hands it
// back to RestoreSnapshot without seeing its fields.
struct GameBoardCoreLogic::SnapshotState {
    SnapshotRecord record;
};

// Text and parsed state travel as one constant pair; SetSnapshot replaces the pair whole, so the
// two cannot drift apart.
struct GameBoardCoreLogic::SnapshotCache {
    std::string text;
    std::shared_ptr<const SnapshotState> state;
};

std::shared_ptr<const GameBoardCoreLogic::SnapshotState> GameBoardCoreLogic::ReadSnapshot(std::string_view snapshotData) {
    std::optional<SnapshotRecord> read = ReadSnapshotRecord(snapshotData);
    if (!read) return nullptr;
    return std::make_shared<const SnapshotState>(SnapshotState{std::move(*read)});
}

// Repaints the live cells, not a copy. GetSnapshot relies on it so that the text does not depend
// on which colour the mix blocks were last painted.
void GameBoardCoreLogic::SetMixBlocksRed() {
    for (const auto& cell : boardBlockDatas) {
        if (cell && cell->blockType == SPECIAL_TYPE::MIXBLOCK) cell->blockColor = BLOCK_COLOR::RED;
    }
}

std::string GameBoardCoreLogic::GetSnapshot() {
    if (!HasBoard()) return {};
    SetMixBlocksRed();

    DataReader writer;
    writer.WriteInt(kCells);
    for (const auto& cell : boardBlockDatas) cell->WriteByte(writer);
    writer.WriteInt(usedMapIndex);
    writer.WriteInt(kMapNum);
    for (const int entry : mapData) writer.WriteByte(entry);
    // The reader needs the number of devices before the first one, hence two passes. Both must
    // skip the same slots: three active devices give a 3 followed by three records.
    int deviceCount = 0;
    for (const auto& device : gimmickDevices) {
        if (device && device->deviceType != GimmickDevice::DeviceType::NONE) ++deviceCount;
    }
    writer.WriteInt(deviceCount);
    for (const auto& device : gimmickDevices) {
        if (device && device->deviceType != GimmickDevice::DeviceType::NONE) device->WriteByte(writer);
    }
    writer.WriteInt(gameModeData ? gameModeData->AddBonusPoint : 0);
    return Brindle::Base::Base64Encode(writer.GetBuffer());
}

// Returns false with the board untouched when the engine cannot take a board or the text does not
// read. The cached pair is replaced only after a successful read, so a refused text does not push
// out the last good one.
bool GameBoardCoreLogic::SetSnapshot(std::string_view snapshotData) {
    if (!CanRestore()) return false;
    // A text restored again (a board reloaded, a client's trials) is not read again.
    if (!snapshotCache_ || snapshotCache_->text != snapshotData) {
        std::shared_ptr<const SnapshotState> state = ReadSnapshot(snapshotData);
        if (!state) return false;
        snapshotCache_ = std::make_shared<const SnapshotCache>(SnapshotCache{std::string(snapshotData), std::move(state)});
    }
    ApplySnapshot(*snapshotCache_->state);
    return true;
}

// ApplySnapshot dereferences the mode data and the device slots without testing them, so both
// restoring methods must pass through here first.
bool GameBoardCoreLogic::CanRestore() const {
    if (!HasBoard() || !gameModeData) return false;
    for (const auto& device : gimmickDevices) {
        if (!device) return false;
    }
    return true;
}

// Skips decoding and the text cache, which suits a caller that reads a board once and restores it
// before each of many trials.
bool GameBoardCoreLogic::RestoreSnapshot(const SnapshotState& state) {
    if (!CanRestore()) return false;
    ApplySnapshot(state);
    return true;
}

// Cells are overwritten in place, so pointers to them stay valid, whereas each device in the
// record gets a new object in its slot.
void GameBoardCoreLogic::ApplySnapshot(const SnapshotState& state) {
    const SnapshotRecord* record = &state.record;
    for (int i = 0; i < kCells; ++i) {
        BoardBlockData& cell = *boardBlockDatas[i];
        const BoardBlockData& read = record->cells[i];
        cell.blockColor = read.blockColor;
        cell.blockType = read.blockType;
        cell.shieldCount = read.shieldCount;
        cell.CopyInstantTurn(read.specialBlockInstantTurn);
        cell.bonusPoint = static_cast<int>(read.bonusPoint);
        cell.isJustCreatedSpecialBlock = false;
    }
    usedMapIndex = record->usedMapIndex;
    mapData = record->mapData;
    // The text lists active devices only, so the slots are emptied first; otherwise a device of
    // the previous board would survive wherever the record names none.
    for (const auto& device : gimmickDevices) device->deviceType = GimmickDevice::DeviceType::NONE;
    for (const GimmickDevice& device : record->devices) {
        gimmickDevices[static_cast<std::size_t>(device.boardIndex)] = std::make_shared<GimmickDevice>(device);
    }
    gameModeData->AddBonusPoint = record->addBonusPoint;
    // The logged events describe the board just replaced and would otherwise count towards the
    // next result.
    ClearBlockEvents();
}

// A text that does not decode gives an empty list, the same as one that decodes to no bytes.
std::vector<std::uint8_t> GameBoardCoreLogic::ConvertSnapshotStringToBytes(std::string_view snapshotData) {
    return Brindle::Base::Base64Decode(snapshotData).value_or(std::vector<std::uint8_t>{});
}

std::string GameBoardCoreLogic::GetSnapshotBase64ToString(std::string_view snapshotData) {
    SetMixBlocksRed();
    std::optional<std::vector<std::uint8_t>> bytes = Brindle::Base::Base64Decode(snapshotData);
    if (!bytes) return "error";
    DataReader reader(std::move(*bytes));
    if (reader.ReadInt() != kCells) return "error";

    std::string dump;
    BoardBlockData cell;
    for (int i = 0; i < kCells; ++i) {
        cell.ReadByte(reader);
        dump += cell.GetDataToString();
    }
    dump += '#';
    dump += std::to_string(reader.ReadInt());
    dump += '#';
    // The cells and map index already dumped stay in the error text, which shows how far the
    // reading got.
    if (reader.ReadInt() != kMapNum) return "error " + dump;
    for (int i = 0; i < kMapNum; ++i) dump += std::to_string(reader.ReadByte());
    dump += '#';
    const std::int32_t deviceCount = reader.ReadInt();
    dump += std::to_string(deviceCount);
    dump += ',';
    GimmickDevice device;
    // A cut-short text stops the list instead of reading past its end.
    for (std::int32_t i = 0; i < deviceCount && !reader.isOverrun(); ++i) {
        device.ReadByte(reader);
        dump += device.GetDataToLog();
    }
    dump += "#BonusPoint:";
    dump += std::to_string(reader.ReadInt());
    return dump;
}

}  // namespace BrindleCore
