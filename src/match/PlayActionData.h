#pragma once
// Small records of the match: the server's record of one action of one side, one queued client
// action, and one entry of the board's input log.
#include <cstdint>
#include <string>

namespace Brindle {

// One player's running counters in a match as the game server sends them (in play actions,
// refreshes and reconnect data).
struct PlayerGameData {
    bool isFirstTurn = false;  // the record belongs to the side that moves first (blue)
    int score = 0;
    int multiple = 0;
    int boosterPoint = 0;
    int turnEnergy = 0;
    int skill1Status = 0;  // 0: still available
    int skill2Status = 0;
};

class PlayActionData {
public:
    long long actionTime = 0;  // ms of the turn clock, as stamped by the sender
    int turn = -1;             // side on turn when kept
    std::string snapshot;
    int boosterPoint = 0;
    int score = 0;
    int addScore = 0;
    int reservatedSkill1 = 0;  // 0: still available
    int reservatedSkill2 = 0;
    int turnEnergy = 0;
};

enum class ClientActionType : std::int16_t {
    None = 0,
    SwapBlockRight = 1,
    SwapBlockLeft = 2,
    SwapBlockUp = 3,
    SwapBlockDown = 4,
    SkillState = 5,
    UseFirstSkill = 6,
    UseSecondSkill = 7,
    CheckScore = 8,
    UseBooster = 9,
    BoosterBlockSelectId = 10,
    SwapTurn = 11,
};

class ReadyInputData {
public:
    ReadyInputData(ClientActionType actionType_p, int actionValue_p, bool isCorrectSwap_p)
        : actionType_(actionType_p), actionValue_(actionValue_p), isCorrectSwap_(isCorrectSwap_p) {}
    ClientActionType actionType() const { return actionType_; }
    int actionValue() const { return actionValue_; }
    bool isCorrectSwap() const { return isCorrectSwap_; }

private:
    ClientActionType actionType_;
    int actionValue_;
    bool isCorrectSwap_;
};

// The board logs one per wait for input; the cells it is given are not kept.
class InGameLogData {
public:
    InGameLogData() = default;
    template <class Cells>
    explicit InGameLogData(const Cells&) {}
    std::string mapStrData;
};

}  // namespace Brindle
