/*
 * Moves a board block between its fields and its outside forms: the short block code, the snapshot
 * record in bytes, the same record as text, and log lines. Block codes are parsed into numbers and
 * pass through the integer SetData to the enum one, where the fields are set. WriteByte, ReadByte
 * and GetDataToString keep one field order, and all three ask the same helper whether a bonus
 * value ends the record. MatchedBlockData builds on the base copy and log text and adds its own
 * fields.
 */
#include "rules/BoardBlockData.h"

#include "rules/DataReader.h"
#include "base/Numbers.h"
#include "base/Utf8.h"

namespace BrindleCore {

namespace {

// Both tables are indexed by the enum's number, so their order must follow the enumerators. The
// lookups are bounded by COLOR_COUNT and TYPE_COUNT, so a new member needs a name here and a
// higher count.
const char* const kColorNames[] = {"EMPTY", "RED", "YELLOW", "GREEN", "BLUE", "PURPLE", "SILVER"};
const char* const kTypeNames[] = {"NORMAL",      "HORIZONTAL", "VERTICAL",    "BOMB",
                                  "THUNDERBOLT", "MIXBLOCK",   "TREASUREBOX", "BONUSPOINT"};

// The reader and the writers must agree on this answer: a type added for one side only would shift
// every byte that follows in the snapshot.
bool CarriesBonusInRecord(BoardBlockData::SPECIAL_TYPE type) {
    return type == BoardBlockData::SPECIAL_TYPE::TREASUREBOX || type == BoardBlockData::SPECIAL_TYPE::BONUSPOINT;
}

// A block-code part: its integer when it parses and lies in [0, limit), else 0.
int CodePart(std::string_view text, int limit) {
    // With limit 8, "07" gives 7 while "08" gives 0, so a bad type digit becomes NORMAL and a bad
    // colour digit EMPTY.
    const int value = Brindle::Base::ParseInt(text);
    return value >= 0 && value < limit ? value : 0;
}

}  // namespace

// A cast can put any number into the enum, so the range is checked before the table is read; a
// value outside it gives nullptr, which callers must test for.
const char* EnumName(BoardBlockData::BLOCK_COLOR color) {
    const auto i = static_cast<int>(color);
    return i >= 0 && i < BoardBlockData::COLOR_COUNT ? kColorNames[i] : nullptr;
}

const char* EnumName(BoardBlockData::SPECIAL_TYPE type) {
    const auto i = static_cast<int>(type);
    return i >= 0 && i < BoardBlockData::TYPE_COUNT ? kTypeNames[i] : nullptr;
}

std::string EnumText(BoardBlockData::BLOCK_COLOR color) {
    const char* name = EnumName(color);
    return name ? std::string(name) : std::to_string(static_cast<int>(color));
}

std::string EnumText(BoardBlockData::SPECIAL_TYPE type) {
    const char* name = EnumName(type);
    return name ? std::string(name) : std::to_string(static_cast<int>(type));
}

void BoardBlockData::SetPosition(int indexX_p, int indexY_p) {
    indexX = indexX_p;
    indexY = indexY_p;
    // Row-major index: column 3 of row 2 gives 3 + 2 * 7 = 17, which the one-argument overload
    // splits back into 17 % 7 = 3 and 17 / 7 = 2.
    boardIndex = indexX + indexY * kBoardWidth;
}

// Sets what the block is but not where it is: position, bonusPoint and boomX2 keep their earlier
// values, so a reused object needs those handled separately.
void BoardBlockData::SetData(BLOCK_COLOR color, SPECIAL_TYPE type, int shield) {
    blockColor = color;
    blockType = type;
    shieldCount = shield;
    isJustCreatedSpecialBlock = false;
    ClearInstantTurn();
}

void BoardBlockData::SetData(int color, int type, int shield) {
    // The casts check no range. A colour 9 is stored as 9, and EnumText later prints it as a
    // number.
    SetData(static_cast<BLOCK_COLOR>(color), static_cast<SPECIAL_TYPE>(type), shield);
}

void BoardBlockData::SetData(std::string_view blockCode) {
    int color = 0;
    int type = 0;
    int shield = 0;
    // The cases run from the longest code down, each adding one part and falling through to the
    // shorter form. "4031" gives shield 1, type 03 (BOMB) and colour 4 (BLUE). Any other length,
    // the empty code included, leaves the three zeros: an EMPTY, NORMAL block without a shield.
    switch (blockCode.size()) {
        case 4:
            shield = Brindle::Base::ParseInt(blockCode.substr(3, 1));
            [[fallthrough]];
        case 3:
            type = CodePart(blockCode.substr(1, 2), TYPE_COUNT);
            [[fallthrough]];
        case 1:
            color = CodePart(blockCode.substr(0, 1), COLOR_COUNT);
            break;
        default:
            break;
    }
    SetData(color, type, shield);
}

// Copies field by field, position included, so a field added to the class must be added here too.
void BoardBlockData::CopyData(const BoardBlockData& other) {
    blockColor = other.blockColor;
    blockType = other.blockType;
    indexX = other.indexX;
    indexY = other.indexY;
    boardIndex = other.boardIndex;
    bonusPoint = static_cast<int>(other.bonusPoint);
    shieldCount = other.shieldCount;
    boomX2 = other.boomX2;
    // Goes through the comparing helper, so an equal tag is not written again.
    CopyInstantTurn(other.specialBlockInstantTurn);
    isJustCreatedSpecialBlock = other.isJustCreatedSpecialBlock;
}

// Filled rather than assigned from a literal: g++ 12 at -O3 reports a false overlap (-Wrestrict) in
// the inlined literal copy.
void BoardBlockData::ResetInstantTurn() { specialBlockInstantTurn.assign(1, '0'); }

// The two names are joined without a separator: a red bomb reads "REDBOMB".
std::string BoardBlockData::GetValue() const { return EnumText(blockColor) + EnumText(blockType); }

// Fields follow each other without separators and a comma ends the record. A red bomb with no
// shield and tag "0" gives "1300,"; an EMPTY treasure box with 5 points gives "06005,".
std::string BoardBlockData::GetDataToString() const {
    std::string text = std::to_string(static_cast<int>(blockColor));
    text += std::to_string(static_cast<int>(blockType));
    text += std::to_string(shieldCount);
    text += specialBlockInstantTurn;
    if (CarriesBonusInRecord(blockType)) text += std::to_string(static_cast<int>(bonusPoint));
    text += ',';
    return text;
}

std::string BoardBlockData::ToStringLog() const {
    std::string text = "index " + std::to_string(indexX) + "/" + std::to_string(indexY) + " /";
    text += "block " + std::to_string(boardIndex) + " " + GetValue() + " / ";
    text += "blockColor " + std::to_string(static_cast<int>(blockColor)) + " /";
    text += "blockType " + std::to_string(static_cast<int>(blockType)) + " /";
    // Logged only for a positive count, so a line without this part means no shield.
    if (IsShieldState()) text += "shieldCount " + std::to_string(shieldCount) + " /";
    return text;
}

// A red bomb with shield 2 and tag "0" becomes the bytes 1, 3, 2, then the tag's length 1, 0 and
// the character itself. Position, boomX2 and isJustCreatedSpecialBlock are not in the record.
void BoardBlockData::WriteByte(DataReader& writer) const {
    writer.WriteByte(static_cast<int>(blockColor));
    writer.WriteByte(static_cast<int>(blockType));
    writer.WriteByte(shieldCount);
    writer.WriteString(specialBlockInstantTurn);
    if (CarriesBonusInRecord(blockType)) writer.WriteByte(bonusPoint);
}

// The fields are assigned before the record is judged, so a caller that gets false must discard
// the block. Position and boomX2 are not touched.
bool BoardBlockData::ReadByte(DataReader& reader) {
    // ReadByte gives -1 both for a byte 255 and at the end of the data; the check for values below
    // 0 at the end rejects either.
    const int color = reader.ReadByte();
    const int type = reader.ReadByte();
    // Shield and points are counts: a byte 255 is 255, not -1.
    const int shield = reader.ReadUnsignedByte();
    blockColor = static_cast<BLOCK_COLOR>(color);
    blockType = static_cast<SPECIAL_TYPE>(type);
    shieldCount = shield;
    specialBlockInstantTurn = reader.ReadUTF8();
    // Needs blockType already set, because the type decides whether this byte exists. Otherwise
    // the points are cleared, so that a reused object does not keep old ones.
    bonusPoint = CarriesBonusInRecord(blockType) ? reader.ReadUnsignedByte() : 0;
    isJustCreatedSpecialBlock = false;
    // The overrun flag stays set once raised, so a reader that ran short on an earlier record
    // fails this one as well.
    return !reader.isOverrun() && color >= 0 && color < COLOR_COUNT && type >= 0 && type < TYPE_COUNT &&
           Brindle::Base::IsValidUtf8(specialBlockInstantTurn);
}

std::string MatchedBlockData::ToStringLog() const {
    std::string text = BoardBlockData::ToStringLog();
    text += "removeDelaySec " + std::to_string(removeDelaySec) + " /";
    text += "targetRemovingIndex " + std::to_string(targetRemovingIndex) + " /";
    text += "specialBlockActivationIndex " + std::to_string(specialBlockActivationIndex) + " /";
    text += "removeCause " + EnumText(removeCause) + " /";
    text += "reservationSpecialBlock " + EnumText(reservationSpecialBlock) + " /";
    text += "isUsedRemoveAnimation " + std::to_string(isUsedRemoveAnimation ? 1 : 0) + " /";
    text += "addScore " + std::to_string(addScore) + " /";
    return text;
}

void MatchedBlockData::CopyData(const MatchedBlockData& other) {
    // The base class name is required: an unqualified call would choose this same overload and
    // recurse without end.
    BoardBlockData::CopyData(other);
    isUsedRemoveAnimation = other.isUsedRemoveAnimation;
    isFichyBlock = other.isFichyBlock;
    removeDelaySec = other.removeDelaySec;
    targetRemovingIndex = other.targetRemovingIndex;
    specialBlockActivationIndex = other.specialBlockActivationIndex;
    impactMovingXY = other.impactMovingXY;
    removeCause = other.removeCause;
    reservationSpecialBlock = other.reservationSpecialBlock;
    isExtraMove = other.isExtraMove;
    addScore = other.addScore;
    specialBlockoSourceIndex = other.specialBlockoSourceIndex;
    gimmickDeviceType = other.gimmickDeviceType;
}

void MatchedBlockData::SetFromCell(const BoardBlockData& cell) {
    // Built once, on the first call, and then only copied from.
    static const MatchedBlockData fresh;
    // The order matters: the fresh record resets everything, then the cell's block is laid over
    // the base fields. Reversed, the cell would be wiped. impactMovingXY becomes {0, 0} here,
    // whereas SetEmpty sets it to NO_IMPACT.
    CopyData(fresh);
    BoardBlockData::CopyData(cell);
}

}  // namespace BrindleCore
