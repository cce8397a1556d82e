/*
 * Builds the rules of a match from a table of named options or from a fixed list of arguments,
 * turning texts into enum values, numbers and lists. Both of these constructors end in Validate,
 * which throws GameModeDataError, so settings that fail its checks never yield an object. Enum
 * texts are treated leniently and fall back to the first member, while attribute lists must parse
 * in full. Copying is written by hand: it resets the bonus points and does not validate again.
 */
#include "rules/GameModeData.h"

#include <algorithm>
#include <iterator>

#include "base/Text.h"
#include "base/Numbers.h"

namespace BrindleCore {

namespace {
// In these tables the position of a name is its enum value, since ParseEnum casts the index and
// NameOf looks it up. A new member therefore needs its name at the matching position.
const char* const kBoosterChargeNames[] = {"NONE", "DECREASE_1", "INCREASE_1", "RED_CHARGE"};
const char* const kSpecialBlockNames[] = {"NONE", "INSTANT", "ONLY_BOMB", "ONLY_CUBE"};
const char* const kScoreMultipleNames[] = {"NONE", "PURPLE", "COMBO", "EXTRA_MOVE", "ROUND"};
const char* const kGimmickBlockNames[] = {"NONE", "RED_N_BLUE", "TREASURE_BOX", "BONUS_POINT", "SPECIAL", "FROZEN"};
const char* const kGimmickDeviceNames[] = {"NONE", "BONUS_SPOT", "MINE"};

// The table's length is deduced, so the range check follows when a name is added. A value outside
// the table gives a null pointer, which callers must test before making a string of it.
template <std::size_t N>
const char* NameOf(const char* const (&names)[N], int value) {
    return value >= 0 && value < static_cast<int>(N) ? names[value] : nullptr;
}

// A member's exact name or its number; anything else is the first member.
template <class Enum, std::size_t N>
Enum ParseEnum(const char* const (&names)[N], std::string_view text) {
    // Names are compared exactly, case included, before the text is tried as a number. For the
    // score multiples, "COMBO" and "2" both give 2, while "combo" and "5" give 0, because the
    // table ends at index 4.
    for (std::size_t i = 0; i < N; ++i) {
        if (text == names[i]) return static_cast<Enum>(i);
    }
    const std::optional<int> number = Brindle::Base::TryParseInt(text);
    if (number && *number >= 0 && *number < static_cast<int>(N)) return static_cast<Enum>(*number);
    return static_cast<Enum>(0);
}

// Comma-separated integers, each of which must parse; an empty text is no list.
std::optional<std::vector<int>> ParseStrictList(std::string_view text, const char* what) {
    // Leaving the attributes unset, rather than holding an empty list, lets ValidateDeviceCells
    // return at once.
    if (text.empty()) return std::nullopt;
    std::vector<int> values;
    for (std::string_view part : Brindle::Base::SplitText(text, ',')) {
        const std::optional<int> value = Brindle::Base::TryParseInt(part);
        // One bad part rejects the whole list: "2,x,3" under G_BLOCK_ATTR throws with a message
        // naming that key and "x".
        if (!value) throw GameModeDataError(std::string(what) + ": \"" + std::string(part) + "\" is not an integer");
        values.push_back(*value);
    }
    return values;
}

// Differs from ParseStrictList in having no early exit for an empty text and in always returning a
// list.
std::vector<int> ParseStrictArray(std::string_view text, const char* what) {
    std::vector<int> values;
    for (std::string_view part : Brindle::Base::SplitText(text, ',')) {
        const std::optional<int> value = Brindle::Base::TryParseInt(part);
        if (!value) throw GameModeDataError(std::string(what) + ": \"" + std::string(part) + "\" is not an integer");
        values.push_back(*value);
    }
    return values;
}

// Leaves each part to ParseInt, with no check or message of its own. Only the constructor with
// separate arguments uses it; the option table reads the same percents through ParseStrictArray.
std::vector<int> ParseLenientArray(std::string_view text) {
    std::vector<int> values;
    for (std::string_view part : Brindle::Base::SplitText(text, ',')) values.push_back(Brindle::Base::ParseInt(part));
    return values;
}
}  // namespace

const char* EnumName(BOOSTER_CHARGE value) { return NameOf(kBoosterChargeNames, static_cast<int>(value)); }
const char* EnumName(SPECIAL_BLOCK value) { return NameOf(kSpecialBlockNames, static_cast<int>(value)); }
const char* EnumName(SCORE_MULTIPLE value) { return NameOf(kScoreMultipleNames, static_cast<int>(value)); }
const char* EnumName(GIMMICK_BLOCK value) { return NameOf(kGimmickBlockNames, static_cast<int>(value)); }
const char* EnumName(GIMMICK_DEVICE value) { return NameOf(kGimmickDeviceNames, static_cast<int>(value)); }

// Unknown keys are skipped, and a member whose key is absent keeps its default. Validation waits
// until the loop is done because the colour count and the overlap percents depend on each other
// and may come in either order.
GameModeData::GameModeData(const OptionTable& options) {
    for (const auto& [key, value] : options) {
        if (key == "ROUND") {
            round = Brindle::Base::ParseInt(value);
        } else if (key == "MOVE") {
            move = Brindle::Base::ParseInt(value);
        } else if (key == "TURNTIME") {
            turnTime = Brindle::Base::ParseInt(value);
        } else if (key == "BLOCK") {
            blockCount = Brindle::Base::ParseInt(value);
        } else if (key == "USE_BOOSTER") {
            useBooster = value;
        } else if (key == "BOOSTER_CHARGE") {
            boosterCharge = ParseEnum<BOOSTER_CHARGE>(kBoosterChargeNames, value);
        } else if (key == "SPECIAL_BLOCK") {
            specialBlock = ParseEnum<SPECIAL_BLOCK>(kSpecialBlockNames, value);
        } else if (key == "SCORE_MULTIPLE") {
            scoreMultiple = ParseEnum<SCORE_MULTIPLE>(kScoreMultipleNames, value);
        } else if (key == "GIMMICK_BLOCK") {
            gimmickBlock = ParseEnum<GIMMICK_BLOCK>(kGimmickBlockNames, value);
        } else if (key == "GIMMICK_DEVICE") {
            gimmickDevice = ParseEnum<GIMMICK_DEVICE>(kGimmickDeviceNames, value);
        } else if (key == "G_BLOCK_ATTR") {
            gimmickBlockAttr = ParseStrictList(value, "G_BLOCK_ATTR");
        } else if (key == "G_DEVICE_ATTR") {
            gimmickDeviceAttr = ParseStrictList(value, "G_DEVICE_ATTR");
        } else if (key == "BLOCK_OVERLAB") {
            // The key has to be spelled as it is here; another spelling is passed over like any
            // unknown key.
            blockOverlapPercents = ParseStrictArray(value, "BLOCK_OVERLAB");
        }
    }
    Validate();
}

// The attribute lists are parsed during member initialisation, so a bad one throws before Validate
// is reached. The overlap percents always hold a list here, which leaves its length as the
// deciding test for three or four colours.
GameModeData::GameModeData(int round_p, int move_p, int turnTime_p, int blockCount_p, std::string_view useBooster_p,
                           std::string_view boosterCharge_p, std::string_view specialBlock_p,
                           std::string_view scoreMultiple_p, std::string_view gimmickBlock_p,
                           std::string_view gimmickBlockAttr_p, std::string_view gimmickDevice_p,
                           std::string_view gimmickDeviceAttr_p, std::string_view blockOverlapPercents_p)
    : round(round_p),
      move(move_p),
      turnTime(turnTime_p),
      blockCount(blockCount_p),
      useBooster(useBooster_p),
      boosterCharge(ParseEnum<BOOSTER_CHARGE>(kBoosterChargeNames, boosterCharge_p)),
      specialBlock(ParseEnum<SPECIAL_BLOCK>(kSpecialBlockNames, specialBlock_p)),
      scoreMultiple(ParseEnum<SCORE_MULTIPLE>(kScoreMultipleNames, scoreMultiple_p)),
      gimmickBlock(ParseEnum<GIMMICK_BLOCK>(kGimmickBlockNames, gimmickBlock_p)),
      gimmickBlockAttr(ParseStrictList(gimmickBlockAttr_p, "gimmick block attributes")),
      gimmickDevice(ParseEnum<GIMMICK_DEVICE>(kGimmickDeviceNames, gimmickDevice_p)),
      gimmickDeviceAttr(ParseStrictList(gimmickDeviceAttr_p, "gimmick device attributes")),
      blockOverlapPercents(ParseLenientArray(blockOverlapPercents_p)) {
    Validate();
}

// Members are listed one by one, so a new field must be added here or copies will silently lose
// it. Bonus points gathered on the source start again at 0 in the copy.
GameModeData::GameModeData(const GameModeData& other)
    : round(other.round),
      move(other.move),
      turnTime(other.turnTime),
      blockCount(other.blockCount),
      useBooster(other.useBooster),
      boosterCharge(other.boosterCharge),
      specialBlock(other.specialBlock),
      scoreMultiple(other.scoreMultiple),
      gimmickBlock(other.gimmickBlock),
      gimmickDevice(other.gimmickDevice),
      blockOverlapPercents(other.blockOverlapPercents),
      AddBonusPoint(0) {
    // A list that is present but empty becomes unset in the copy.
    if (other.gimmickBlockAttr && !other.gimmickBlockAttr->empty()) gimmickBlockAttr = other.gimmickBlockAttr;
    if (other.gimmickDeviceAttr && !other.gimmickDeviceAttr->empty()) gimmickDeviceAttr = other.gimmickDeviceAttr;
}

void GameModeData::Validate() const {
    if (blockCount < MIN_BLOCK_COUNT || blockCount > MAX_BLOCK_COUNT) {
        throw GameModeDataError("colour count " + std::to_string(blockCount) + " is outside 3 to 6");
    }
    // Three or four colours need exactly OVERLAP_DIRECTIONS percents, while five or six pass
    // without them. Four colours with three percents throw, for example.
    if (blockCount <= 4 && (!blockOverlapPercents || blockOverlapPercents->size() != OVERLAP_DIRECTIONS)) {
        throw GameModeDataError(std::to_string(blockCount) + " colours need four overlap percents");
    }
    ValidateDeviceCells();
}

namespace {
constexpr int kBoardSide = 7;
// Accepts 0 to 6, for a column or a row alike.
bool OnBoardLine(int value) { return value >= 0 && value < kBoardSide; }
}  // namespace

// Only mines and bonus spots are checked, and only when the list is long enough to hold an area or
// one pair; shorter lists pass unchecked.
void GameModeData::ValidateDeviceCells() const {
    if (!gimmickDeviceAttr) return;
    const std::vector<int>& attr = *gimmickDeviceAttr;
    // Mines are drawn inside their area until enough lie there: an area off the board would lay them
    // outside it, one too small would draw for ever.
    if (gimmickDevice == GIMMICK_DEVICE::MINE && attr.size() > 4) {
        // The list reads as number of mines, low x, low y, high x, high y.
        const int wanted = attr[0];
        const int lowX = attr[1], lowY = attr[2], highX = attr[3], highY = attr[4];
        if (!OnBoardLine(lowX) || !OnBoardLine(lowY) || !OnBoardLine(highX) || !OnBoardLine(highY)) {
            throw GameModeDataError("mine area " + std::to_string(lowX) + "," + std::to_string(lowY) + " to " +
                                    std::to_string(highX) + "," + std::to_string(highY) + " is not on the board");
        }
        // Both corners belong to the area, hence the + 1: corners 2,2 and 4,3 span 3 * 2 = 6
        // cells, enough for six mines but not seven. Clamping each side at 0 matters when corners
        // are swapped, since 4,4 to 2,2 would otherwise give -1 * -1 = 1 cell.
        const int cells = std::max(0, highX - lowX + 1) * std::max(0, highY - lowY + 1);
        if (cells < wanted) {
            throw GameModeDataError("mine area of " + std::to_string(cells) + " cells cannot hold " +
                                    std::to_string(wanted) + " mines");
        }
    }
    // Bonus spots are laid on the cells their pairs name.
    if (gimmickDevice == GIMMICK_DEVICE::BONUS_SPOT && attr.size() > 3) {
        // Pairs start at the third entry. The size test above guarantees at least one pair and
        // keeps the unsigned subtraction from wrapping. An odd entry at the end is not read: seven
        // entries give (7 - 2) / 2 = 2 pairs, at 2,3 and 4,5.
        for (std::size_t k = 0; k < (attr.size() - 2) / 2; ++k) {
            const int x = attr[2 + 2 * k], y = attr[3 + 2 * k];
            if (!OnBoardLine(x) || !OnBoardLine(y)) {
                throw GameModeDataError("bonus spot " + std::to_string(x) + "," + std::to_string(y) +
                                        " is not on the board");
            }
        }
    }
}

}  // namespace BrindleCore
