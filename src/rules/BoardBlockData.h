#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "rules/GimmickDevice.h"
#include "rules/PointValue.h"

namespace BrindleCore {

class DataReader;

// One block on one cell. The engine keeps these as stable heap objects (std::shared_ptr) and moves
// the objects between board positions, so a reference to a cell follows its block.
class BoardBlockData {
public:
    enum class BLOCK_COLOR : std::int32_t { EMPTY = 0, RED = 1, YELLOW = 2, GREEN = 3, BLUE = 4, PURPLE = 5, SILVER = 6 };
    enum class SPECIAL_TYPE : std::int32_t {
        NORMAL = 0,
        HORIZONTAL = 1,
        VERTICAL = 2,
        BOMB = 3,
        THUNDERBOLT = 4,
        MIXBLOCK = 5,
        TREASUREBOX = 6,
        BONUSPOINT = 7,
    };
    static constexpr int COLOR_COUNT = 7;  // members of BLOCK_COLOR, EMPTY included
    static constexpr int TYPE_COUNT = 8;   // members of SPECIAL_TYPE

    BLOCK_COLOR blockColor = BLOCK_COLOR::EMPTY;
    SPECIAL_TYPE blockType = SPECIAL_TYPE::NORMAL;
    int indexX = 0;
    int indexY = 0;
    int boardIndex = 0;
    std::string specialBlockInstantTurn = "0";
    bool isJustCreatedSpecialBlock = false;
    PointValue bonusPoint;
    int shieldCount = 0;
    bool boomX2 = false;

    BoardBlockData() = default;
    BoardBlockData(const BoardBlockData&) = default;
    BoardBlockData& operator=(const BoardBlockData&) = default;
    BoardBlockData(BoardBlockData&&) = default;
    BoardBlockData& operator=(BoardBlockData&&) = default;
    virtual ~BoardBlockData() = default;

    // Inline: every pass of a resolution sets the position of every cell.
    void SetPosition(int boardIndex_p) {
        indexX = boardIndex_p % kBoardWidth;
        indexY = boardIndex_p / kBoardWidth;
        boardIndex = boardIndex_p;
    }
    void SetPosition(int indexX_p, int indexY_p);

    void SetData(BLOCK_COLOR color, SPECIAL_TYPE type, int shield);
    void SetData(int color, int type, int shield);
    // Block code: "C", "CTT" or "CTTS" (colour digit, two-digit type, shield digit).
    void SetData(std::string_view blockCode);

    void CopyData(const BoardBlockData& other);
    // The tag of another block; tags are "0" or a turn mark of a character or two, compared in
    // place before a copy is written.
    void CopyInstantTurn(const std::string& from) {
        const std::size_t n = from.size();
        if (n == specialBlockInstantTurn.size() &&
            (n == 0 || (specialBlockInstantTurn[0] == from[0] && (n == 1 || specialBlockInstantTurn.compare(from) == 0))))
            return;
        specialBlockInstantTurn = from;
    }
    // Inline, as ClearInstantTurn: every pass of a resolution empties the work records.
    void SetEmpty() {
        blockColor = BLOCK_COLOR::EMPTY;
        blockType = SPECIAL_TYPE::NORMAL;
        boomX2 = false;
        bonusPoint = 0;
        shieldCount = 0;
        ClearInstantTurn();
    }

    bool IsEmpty() const { return blockColor == BLOCK_COLOR::EMPTY; }
    bool IsSpecialBlock() const {
        return blockType == SPECIAL_TYPE::HORIZONTAL || blockType == SPECIAL_TYPE::VERTICAL || blockType == SPECIAL_TYPE::BOMB ||
               blockType == SPECIAL_TYPE::THUNDERBOLT;
    }
    bool IsShieldState() const { return shieldCount > 0; }

    std::string GetValue() const;
    std::string GetDataToString() const;
    virtual std::string ToStringLog() const;

    // Snapshot record of the cell. ReadByte answers false when the record is cut short or holds
    // a colour, type or tag that no engine writes; the fields are then unspecified.
    void WriteByte(DataReader& writer) const;
    bool ReadByte(DataReader& reader);

protected:
    // The tag "0" (no instant special block), written only when it is not that already.
    void ClearInstantTurn() {
        if (specialBlockInstantTurn.size() != 1 || specialBlockInstantTurn[0] != '0') ResetInstantTurn();
    }

private:
    static constexpr int kBoardWidth = 7;
    void ResetInstantTurn();
};

// Per-cell work record of a resolution: a copy of a cell that is removed or changed in the current
// pass, plus how and when.
class MatchedBlockData : public BoardBlockData {
public:
    static constexpr int NO_IMPACT = -2147483648;

    MatchedBlockData() {}  // NOLINT(modernize-use-equals-default): no zero fill first, as BlockEventData

    bool isUsedRemoveAnimation = false;
    bool isFichyBlock = false;
    float removeDelaySec = 0.0f;
    int targetRemovingIndex = -1;
    int specialBlockActivationIndex = -1;
    std::array<int, 2> impactMovingXY{0, 0};
    SPECIAL_TYPE removeCause = SPECIAL_TYPE::NORMAL;
    SPECIAL_TYPE reservationSpecialBlock = SPECIAL_TYPE::NORMAL;
    bool isExtraMove = false;
    int addScore = 1;
    int specialBlockoSourceIndex = -1;
    GimmickDevice::DeviceType gimmickDeviceType = GimmickDevice::DeviceType::NONE;

    using BoardBlockData::CopyData;
    void CopyData(const MatchedBlockData& other);
    void SetEmpty() {
        BoardBlockData::SetEmpty();
        isUsedRemoveAnimation = false;
        isFichyBlock = false;
        removeDelaySec = 0.0f;
        targetRemovingIndex = -1;
        specialBlockActivationIndex = -1;
        impactMovingXY = {NO_IMPACT, NO_IMPACT};
        removeCause = SPECIAL_TYPE::NORMAL;
        reservationSpecialBlock = SPECIAL_TYPE::NORMAL;
        isExtraMove = false;
        addScore = 1;
        specialBlockoSourceIndex = -1;
        gimmickDeviceType = GimmickDevice::DeviceType::NONE;
    }
    // A fresh record of that cell: its block and this class's initial values.
    void SetFromCell(const BoardBlockData& cell);

    int GetTotalScore() const { return addScore + bonusPoint; }
    bool IsReservatedSpecialBlock() const { return reservationSpecialBlock != SPECIAL_TYPE::NORMAL; }

    std::string ToStringLog() const override;
};

const char* EnumName(BoardBlockData::BLOCK_COLOR color);
const char* EnumName(BoardBlockData::SPECIAL_TYPE type);
// The member's name, or its number for a value that is no member.
std::string EnumText(BoardBlockData::BLOCK_COLOR color);
std::string EnumText(BoardBlockData::SPECIAL_TYPE type);

}  // namespace BrindleCore
