/*
 * Fills one game mode from a row of text cells: the cell count is checked first, then four cells
 * become integers and the other eleven are copied as text.
 */
#include "data/GameModeAssetData.h"

#include "data/DataTable.h"

namespace Brindle {

GameModeAssetData::GameModeAssetData(std::span<const std::string> cells) {
    // This has to come first, because the cells below are read by fixed index and a span does not
    // check its bounds.
    DataTable::RequireCells(cells, kColumnCount, "GameModeAssetData");
    id = cells[0];
    round = DataTable::ParseStrictInt(cells[1], "ROUND");
    move = DataTable::ParseStrictInt(cells[2], "MOVE");
    turnTime = DataTable::ParseStrictInt(cells[3], "TURN_TIME");
    block = DataTable::ParseStrictInt(cells[4], "BLOCK");
    useBooster = cells[5];
    boosterCharge = cells[6];
    specialBlock = cells[7];
    scoreMultiple = cells[8];
    gimmickBlock = cells[9];
    gimmicBlockAttr = cells[10];
    gimmickDevice = cells[11];
    gimmickDeviceAttr = cells[12];
    // The file has modeInfo before BLOCK_OVERLAP, the reverse of the field order.
    modeInfo = cells[13];
    blockOverlapPercents = cells[14];
}

} // namespace Brindle
