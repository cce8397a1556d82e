#pragma once

#include <span>
#include <string>
#include <string_view>

namespace Brindle {

// Enumerations of the tutorial script rows; a cell holds the member name, and an empty or
// unknown cell reads as the member with value 0.
enum class TUT_TURN { NONE = 0, USER = 1, AI = 2 };

enum class TUT_CONDITION_TYPE {
    NONE = 0,
    HIGH_SCORE = 1,
    MATCH_SPECIAL = 2,
    EXTRA_MOVE = 3,
    COMBO = 4,
    USE_BOOSTER = 5,
    USE_SKILL = 6,
    AI_USE_HAMMER_BEFORE = 7,
    AI_USE_HAMMER_AFTER = 8,
    TURN_AROUND = 9,
    COMPLETE_TUTO = 10,
};

enum class TUT_PAUSETYPE { NONE = 0, TIME = 1, TOUCH = 2, TT = 3, MOVE = 4, BOOSTER = 5, PLAY = 6, SELECT_BOOSTER = 7, PLAY_BOOSTER = 8 };

enum class TUT_PROCESS_TYPE { NONE = 0, FOCUS_UI = 1, TOUCH_BUTTON = 2, SHOW_UI = 3, AI_USESKILL1 = 4, AI_USESKILL2 = 5 };

enum class TUT_PROCESS_VALUE {
    NONE = 0,
    MOVE1 = 1,
    MOVE2 = 2,
    BOOSTER_GAUGE_B = 3,
    BOOSTER_GAUGE_R = 4,
    BOOSTER_READY = 5,
    PLAY = 6,
    SELECT_BOOSTER = 7,
    PLAY_BOOSTER = 8,
    LEAGUE = 9,
    BOOSTER = 10,
    SKILL = 11,
    NPC = 12,
    ENERGY = 13,
};

enum class TEXT_TYPE { NONE = 0, CENTER = 1, BUBBLE = 2 };

// One row of the tutorial script.
class TutorialData {
public:
    static constexpr size_t kColumnCount = 20;
    // One cell per column, in column order.
    explicit TutorialData(std::span<const std::string> cells);

    int id = 0;
    int step = 0;
    int round = 0;
    TUT_TURN turn = TUT_TURN::NONE;
    int move = 0;
    TUT_CONDITION_TYPE conditionType = TUT_CONDITION_TYPE::NONE;
    std::string repeat;
    std::string textID;
    TEXT_TYPE textType = TEXT_TYPE::NONE;
    int duration = 0;
    TUT_PAUSETYPE pauseType = TUT_PAUSETYPE::NONE;
    float pauseDuration = 0.0f;
    bool gamePause = false;
    std::string npcAniID;
    int npcAniCount = 0;
    TUT_PROCESS_TYPE processType = TUT_PROCESS_TYPE::NONE;
    TUT_PROCESS_VALUE processValue = TUT_PROCESS_VALUE::NONE;
    std::string blockMove;
    std::string nextBlock;
    std::string log;
};

} // namespace Brindle
