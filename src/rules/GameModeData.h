#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace BrindleCore {

enum class BOOSTER_CHARGE : std::int32_t { NONE = 0, DECREASE_1 = 1, INCREASE_1 = 2, RED_CHARGE = 3 };
enum class SPECIAL_BLOCK : std::int32_t { NONE = 0, INSTANT = 1, ONLY_BOMB = 2, ONLY_CUBE = 3 };
enum class SCORE_MULTIPLE : std::int32_t { NONE = 0, PURPLE = 1, COMBO = 2, EXTRA_MOVE = 3, ROUND = 4 };
enum class GIMMICK_BLOCK : std::int32_t { NONE = 0, RED_N_BLUE = 1, TREASURE_BOX = 2, BONUS_POINT = 3, SPECIAL = 4, FROZEN = 5 };
enum class GIMMICK_DEVICE : std::int32_t { NONE = 0, BONUS_SPOT = 1, MINE = 2 };

const char* EnumName(BOOSTER_CHARGE value);
const char* EnumName(SPECIAL_BLOCK value);
const char* EnumName(SCORE_MULTIPLE value);
const char* EnumName(GIMMICK_BLOCK value);
const char* EnumName(GIMMICK_DEVICE value);

// A mode that cannot be built: an attribute or overlap entry that is no integer, or data that
// would stop the engine (a colour count outside 3 to 6, 3 or 4 colours without four overlap percents,
// device cells off the board, a mine area smaller than the mines wanted).
class GameModeDataError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The rule set of one match.
class GameModeData {
public:
    // Key-value options in the order the game server sends them.
    using OptionTable = std::vector<std::pair<std::string, std::string>>;
    static constexpr int MIN_BLOCK_COUNT = 3;
    static constexpr int MAX_BLOCK_COUNT = 6;
    static constexpr std::size_t OVERLAP_DIRECTIONS = 4;  // up, down, left, right

    int round = 0;
    int move = 0;
    int turnTime = 0;
    int blockCount = 0;
    std::string useBooster;
    BOOSTER_CHARGE boosterCharge = BOOSTER_CHARGE::NONE;
    SPECIAL_BLOCK specialBlock = SPECIAL_BLOCK::NONE;
    SCORE_MULTIPLE scoreMultiple = SCORE_MULTIPLE::NONE;
    GIMMICK_BLOCK gimmickBlock = GIMMICK_BLOCK::NONE;
    std::optional<std::vector<int>> gimmickBlockAttr;
    GIMMICK_DEVICE gimmickDevice = GIMMICK_DEVICE::NONE;
    std::optional<std::vector<int>> gimmickDeviceAttr;
    std::optional<std::vector<int>> blockOverlapPercents;
    int AddBonusPoint = 0;

    // From the enter-game options. Throws GameModeDataError.
    explicit GameModeData(const OptionTable& options);

    // From 13 values (tutorial and offline games). Throws GameModeDataError.
    GameModeData(int round_p, int move_p, int turnTime_p, int blockCount_p, std::string_view useBooster_p,
                 std::string_view boosterCharge_p, std::string_view specialBlock_p, std::string_view scoreMultiple_p,
                 std::string_view gimmickBlock_p, std::string_view gimmickBlockAttr_p, std::string_view gimmickDevice_p,
                 std::string_view gimmickDeviceAttr_p, std::string_view blockOverlapPercents_p);

    // The engine's own copy: empty attribute lists become missing, a missing overlap array stays
    // missing, and the running bonus increment starts again at 0.
    GameModeData(const GameModeData& other);
    GameModeData& operator=(const GameModeData& other) = delete;  // copies go through the constructor above
    GameModeData(GameModeData&&) = default;
    GameModeData& operator=(GameModeData&&) = default;

    // Throws GameModeDataError for data that would stop the engine (see the class above).
    void Validate() const;

private:
    // Device cells named by the attributes: a mine area on the board large enough for the mines
    // wanted, bonus spots on the board.
    void ValidateDeviceCells() const;
};

}  // namespace BrindleCore
