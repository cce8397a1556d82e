#pragma once

#include <cstdint>
#include <string>

#include "rules/PointValue.h"

namespace BrindleCore {

class DataReader;

// A device lying under a cell (bonus spot or mine). The engine keeps one per cell.
class GimmickDevice {
public:
    enum class DeviceType : std::int32_t { NONE = 0, BONUS_SPOT = 1, MINE = 2 };
    static constexpr int TYPE_COUNT = 3;

    DeviceType deviceType = DeviceType::NONE;
    PointValue point;
    int boardIndex = 0;
    float delaySec = 0.0f;

    GimmickDevice() = default;
    explicit GimmickDevice(int boardIndex_p) : boardIndex(boardIndex_p) {}

    void Init();

    // Snapshot record: cell index, type, points. ReadByte answers false when the record is cut
    // short or names a cell outside the board or an unknown type.
    void WriteByte(DataReader& writer) const;
    bool ReadByte(DataReader& reader);

    // Empty for NONE, else "index,TYPE,points".
    std::string GetDataToLog() const;
};

const char* EnumName(GimmickDevice::DeviceType type);
std::string EnumText(GimmickDevice::DeviceType type);

}  // namespace BrindleCore
