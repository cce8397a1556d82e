/*
 * Stores one cell's device as three bytes, restores it from them, and words it for the log. Writer
 * and reader must keep the same field order, as the record carries no tags. A restore fills the
 * fields before it judges them, so after a false result the device holds the rejected values.
 */
#include "rules/GimmickDevice.h"

#include "rules/DataReader.h"

namespace BrindleCore {

namespace {
const char* const kDeviceNames[] = {"NONE", "BONUS_SPOT", "MINE"};
constexpr int kCellCount = 49;
}  // namespace

const char* EnumName(GimmickDevice::DeviceType type) {
    const auto i = static_cast<int>(type);
    // Null outside the table; EnumText then falls back to the bare number, so type 7 reads as 7.
    return i >= 0 && i < GimmickDevice::TYPE_COUNT ? kDeviceNames[i] : nullptr;
}

std::string EnumText(GimmickDevice::DeviceType type) {
    const char* name = EnumName(type);
    return name ? std::string(name) : std::to_string(static_cast<int>(type));
}

void GimmickDevice::Init() {
    deviceType = DeviceType::NONE;
    point = 0;
}

void GimmickDevice::WriteByte(DataReader& writer) const {
    writer.WriteByte(boardIndex);
    writer.WriteByte(static_cast<int>(deviceType));
    writer.WriteByte(point);
}

bool GimmickDevice::ReadByte(DataReader& reader) {
    const int index = reader.ReadByte();
    const int type = reader.ReadByte();
    boardIndex = index;
    deviceType = static_cast<DeviceType>(type);
    point = reader.ReadUnsignedByte();  // points are a count: 255 stays 255
    // The record holds no delay, so a restored device starts at 0.
    delaySec = 0.0f;
    return !reader.isOverrun() && index >= 0 && index < kCellCount && type >= 0 && type < TYPE_COUNT;
}

std::string GimmickDevice::GetDataToLog() const {
    if (deviceType == DeviceType::NONE) return {};
    return std::to_string(boardIndex) + "," + EnumText(deviceType) + "," + std::to_string(static_cast<int>(point));
}

}  // namespace BrindleCore
