#pragma once
// The opponent of the matches without a game server (the single game against the bot and the
// tutorial's): when it acts (a think time per action) and what it does (a finder swap at its level,
// its booster when charged, or one of its skills), through the same operations a player uses.
#include <functional>
#include <string>

#include "match/MatchBoard.h"

namespace Brindle {

// What the bot reads and does through the match controller.
class BotHost {
public:
    virtual ~BotHost() = default;
    virtual bool IsIamBlue() const = 0;
    virtual int GetTurnEnergy(bool isMe_p) const = 0;
    virtual bool IsFullTurnEnergy(bool isMe_p) const = 0;
    virtual int GetBoosterShortage(bool isMe_p) const = 0;
    virtual bool IsLastRound() const = 0;
    virtual bool GetFirstSkill(int turn_p) const = 0;
    virtual bool GetSecondSkill(int turn_p) const = 0;
    virtual bool StartBooster(const std::string& boosterID_p) = 0;
    virtual void SetEmptyNowTurnBooster(bool isMotionSkip_p) = 0;
    virtual bool UseFirstSkill(const std::string& skill_p, int boardIndex_p) = 0;
    virtual bool UseSecondSkill(const std::string& skill_p, int boardIndex_p) = 0;
    virtual void StartAiHammer(int aiHammerSkillIndex_p, int targetBoardIndex_p) = 0;
    // The turn clock.
    virtual float TimerLeftSec() const = 0;
    virtual bool IsPauseTimer() const = 0;
    // Seconds of the scaled game clock.
    virtual float GameTime() const = 0;
};

class GameAI {
public:
    enum class AI_TYPE { NORMAL = 0, NOT_USE_SKILL_BOOSTER = 1, ONLY_3MATCH = 2 };
    // A uniform float in [min, max]; the engine's unseeded source unless a test injects one.
    using FloatRange = std::function<float(float, float)>;

    static GameAI& GetInstance();

    void Init(BotHost* host, MatchBoard* board);
    void SetAiLevel(int level) { ailevel = level; }
    void SetNextAiTime();
    void AIUpdate();
    bool SwapByAI(bool isBlueAI, AI_TYPE aiType);
    bool CheckAiSkill(int skillSlot);
    void SetRandom(FloatRange range);  // empty: the engine's source

    int ailevel = 5;
    float nextAiTime = 0;
    bool isStopAI = false;
    bool isAiMissMoveActivation = false;

private:
    float Range(float a, float b) const;
    static bool IsTutorialing();

    BotHost* gamePlay = nullptr;
    MatchBoard* gameBoard = nullptr;
    FloatRange range_;
};

}  // namespace Brindle
