// Redraw of the board from the engine (optionally after loading a server snapshot), the device
// objects, the board dump sent for a block-status check, and the comparison with a snapshot.
#include <algorithm>

#include "board/Block.h"
#include "board/GameBoard.h"
#include "board/GameBoardLinks.h"
#include "board/GameEffectManager.h"
#include "board/SmallBoardVisuals.h"
#include "platform/engine/Log.h"
#include "base/Base64.h"
#include "rules/DataReader.h"

namespace Brindle {

using BrindleCore::BoardBlockData;
using BrindleCore::GimmickDevice;

// A given snapshot is loaded first, then each cell is pushed from the engine to its view. A
// refusal does not stop the redraw: the views are still brought in line with what the engine
// holds, and false tells the caller that the snapshot was not taken. Without a snapshot, or
// without an engine, the result is true.
bool GameBoard::RefreshBlocks(const std::string* snapshot) {
    bool accepted = true;
    if (snapshot && coreLogic) accepted = coreLogic->SetSnapshot(*snapshot);
    if (!accepted) Platform::Log::Warning("GameBoard: the engine refused the snapshot; the board is shown as the engine holds it");
    if (!coreLogic || !coreLogic->HasBoard()) return accepted;

    for (int i = 0; i < CELL_NUM; ++i) {
        const auto& cell = coreLogic->boardBlockDatas[static_cast<std::size_t>(i)];
        cell->SetPosition(i);
        Block* view = GetGameBlock(i);
        if (!view) continue;
        view->SetBlockData(*cell);
        // The seat is set first because x and y are read from seatPos. The view and its body also
        // go back to scale 1, so a motion cut off halfway leaves no block at a wrong size.
        view->SetSeatPosition(i);
        view->x(view->seatPos.x);
        view->y(view->seatPos.y);
        view->scale(1);
        view->UpdateTramsform();
        if (auto* body = view->aniBody.get()) {
            body->scale(1);
            body->UpdateTramsform();
        }
    }
    // The old device objects go first, then the two refreshes fill the emptied slots. Otherwise a
    // slot filled for a mine would keep that object after the snapshot put a bonus spot on the
    // cell.
    ClearGimmickObjs();
    RefreshBonusSpots();
    RefreshMines();
    return accepted;
}

// Changes the picture of one cell: a local record goes to the view and the engine's own cell is
// not written. The next RefreshBlocks brings the engine's block back.
void GameBoard::ShowBlockAs(int boardIndex, BLOCK_COLOR color) {
    Block* view = GetGameBlock(boardIndex);
    if (!view) return;
    BoardBlockData record;
    record.SetPosition(boardIndex);
    record.SetData(color, BoardBlockData::SPECIAL_TYPE::NORMAL, 0);
    view->SetBlockData(record);
}

bool GameBoard::CheckRestoreInstanceSpecialBlock() {
    if (!coreLogic || !coreLogic->HasBoard()) return true;
    coreLogic->CheckRestoreInstantSpecialBlock(links().GetNowPlayerColor() == BLOCK_COLOR::BLUE ? "F" : "S");
    return RefreshBlocks();
}

// A pooled effect goes back to its pool when the sweep finds it hidden; a slot that still names it
// would share it with the next taker, so such a slot counts as empty.
void GameBoard::DropReturnedGimmickObjs() {
    GameEffectManager* effects = effectManager.get();
    for (auto& slot : gimmickObjs) {
        FieldEffectObject* o = slot.get();
        if (!o) {
            slot = nullptr;
            continue;
        }
        // Without a manager there is no pool to search, so a slot whose object still exists is
        // kept.
        if (!effects) continue;
        bool inUse = false;
        for (const auto& pool : effects->pools) {
            if (std::any_of(pool.resources.begin(), pool.resources.end(), [o](const auto& r) { return r.get() == o; })) {
                inUse = true;
                break;
            }
        }
        if (!inUse) slot = nullptr;
    }
}

// Can be called repeatedly: a slot already filled for a spot is shown again rather than given a
// second effect, and an empty one gets an effect just while the spot has points left.
void GameBoard::RefreshBonusSpots() {
    if (!coreLogic) return;
    DropReturnedGimmickObjs();
    for (int i = 0; i < CELL_NUM; ++i) {
        const auto& device = coreLogic->gimmickDevices[static_cast<std::size_t>(i)];
        if (!device) continue;
        auto& slot = gimmickObjs[static_cast<std::size_t>(i)];
        const bool isSpot = device->deviceType == GimmickDevice::DeviceType::BONUS_SPOT;
        if (FieldEffectObject* o = slot.get()) {
            if (isSpot) {
                // A spot without points frees its slot at once, so the text step below finds
                // nothing for this cell.
                if (device->point <= 0) {
                    o->Hide();
                    slot = nullptr;
                } else {
                    o->Show();
                }
            }
        } else if (isSpot && device->point > 0) {
            slot = StartBoardEffect(GetIndexToPosX(i), GetIndexToPosY(i), GameEffectManager::BONUS_SPOT, 99999);
        }
        if (FieldEffectObject* o = slot.get(); o && o->gameObject().activeSelf()) {
            // The cast drops any fraction: 12.7 points would read +12.
            const std::string text = "+" + std::to_string(static_cast<int>(device->point));
            for (auto* spot : o->gameObject().GetComponents<FieldBonusSpot>()) spot->ChangeBonusSpotText(text);
        }
    }
}

// Starts the effects where the engine has a mine and the slot is empty, and hides the object once
// the device is NONE. A filled slot is left alone while the mine stays, so the start effect does
// not replay at each refresh.
void GameBoard::RefreshMines() {
    if (!coreLogic) return;
    DropReturnedGimmickObjs();
    for (int i = 0; i < CELL_NUM; ++i) {
        const auto& device = coreLogic->gimmickDevices[static_cast<std::size_t>(i)];
        if (!device) continue;
        auto& slot = gimmickObjs[static_cast<std::size_t>(i)];
        if (FieldEffectObject* o = slot.get()) {
            if (device->deviceType == GimmickDevice::DeviceType::NONE) {
                o->Hide();
                slot = nullptr;
            }
        } else if (device->deviceType == GimmickDevice::DeviceType::MINE) {
            const float x = GetIndexToPosX(i);
            const float y = GetIndexToPosY(i);
            StartBoardEffect(x, y, GameEffectManager::MINE_START, 1);
            // The slot keeps the idle effect, which a later refresh must find and hide; the start
            // effect is not kept.
            slot = StartBoardEffect(x, y, GameEffectManager::MINE_IDLE, 99999);
            if (FieldEffectObject* o = slot.get()) o->z(0);
        }
    }
}

// Writes one "colour:type," group per cell in index order. Colours outside 1 to 6 become 0 and the
// type is shifted up by one: colour 3 with type 0 gives "3:1,", a cell without data "0:1,". A type
// outside 0 to 4 leaves its place empty, as in "3:,", so the separators still mark the cells.
std::string GameBoard::GetStringBoardBlockData() const {
    std::string dump;
    dump.reserve(CELL_NUM * 4);
    for (int i = 0; i < CELL_NUM; ++i) {
        const BoardBlockData* cell = GetBoardBlockData(i);
        const int color = cell ? static_cast<int>(cell->blockColor) : 0;
        dump += color >= 1 && color <= 6 ? std::to_string(color) : "0";
        dump += ':';
        const int type = cell ? static_cast<int>(cell->blockType) : 0;
        if (type >= 0 && type <= 4) dump += std::to_string(type + 1);
        dump += ',';
    }
    return dump;
}

bool GameBoard::IsEqualsBlocks(std::string_view snapshot) const {
    auto bytes = Brindle::Base::Base64Decode(snapshot);
    if (!bytes) throw BoardCompareError("IsEqualsBlocks: the snapshot is not Base64");
    BrindleCore::DataReader reader(std::move(*bytes));
    const std::int32_t count = reader.ReadInt();
    // A count below that of the board is accepted, and then just that many cells are compared; 0
    // compares nothing.
    if (reader.isOverrun() || count < 0 || count > CELL_NUM || count > static_cast<int>(gameBlocks.size()))
        throw BoardCompareError("IsEqualsBlocks: the snapshot's cell count " + std::to_string(count) + " is not that of the board");

    for (int i = 0; i < count; ++i) {
        // The record is read before the view is looked up. The reader moves forward cell by cell,
        // so skipping the read for a cell without a view would shift the cells after it.
        BoardBlockData record;
        if (!record.ReadByte(reader)) throw BoardCompareError("IsEqualsBlocks: cell " + std::to_string(i) + " cannot be read");
        const Block* view = GetGameBlock(i);
        const BoardBlockData* own = view ? view->linkedBoardBlockData.get() : nullptr;
        if (!own) {
            Platform::Log::Warning("cell " + std::to_string(i) + " has no view");
            continue;
        }
        const std::string cell = std::to_string(i);
        auto differs = [&](const char* field, const std::string& mine, const std::string& theirs) {
            Platform::Log::Warning(std::string(field) + " " + cell + "= " + mine + " != " + theirs);
        };
        if (own->blockColor != record.blockColor)
            differs("blockColor", BrindleCore::EnumText(own->blockColor), BrindleCore::EnumText(record.blockColor));
        if (own->blockType != record.blockType)
            differs("blockType", BrindleCore::EnumText(own->blockType), BrindleCore::EnumText(record.blockType));
        if (own->shieldCount != record.shieldCount)
            differs("shieldCount", std::to_string(own->shieldCount), std::to_string(record.shieldCount));
        // Compared as whole numbers, so 2.2 and 2.9 would count as equal.
        if (static_cast<int>(own->bonusPoint) != static_cast<int>(record.bonusPoint))
            differs("bonusPoint", std::to_string(static_cast<int>(own->bonusPoint)), std::to_string(static_cast<int>(record.bonusPoint)));
    }
    return true;  // the differences are only logged
}

}  // namespace Brindle
