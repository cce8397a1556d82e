#pragma once

#include <span>
#include <string>

namespace Brindle {

// One game mode as the lobby shows it. Its four integer columns are strict: a cell that is
// not an integer fails the whole table.
class GameModeAssetData {
public:
    static constexpr size_t kColumnCount = 15;
    // One cell per column, in column order.
    explicit GameModeAssetData(std::span<const std::string> cells);

    std::string id;
    int round = 0;
    int move = 0;
    int turnTime = 0;
    int block = 0;
    std::string useBooster;
    std::string boosterCharge;
    std::string specialBlock;
    std::string scoreMultiple;
    std::string gimmickBlock;
    std::string gimmicBlockAttr;
    std::string gimmickDevice;
    std::string gimmickDeviceAttr;
    std::string blockOverlapPercents;
    std::string modeInfo;
};

} // namespace Brindle
