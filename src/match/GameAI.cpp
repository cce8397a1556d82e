/*
 * Runs the bot's turn: it decides when to act and whether to use a booster, a skill or a swap.
 * AIUpdate compares the game clock with nextAiTime, picks an AI_TYPE and calls SwapByAI, which
 * works through the board's finder and calls CheckAiSkill for skills. A true result starts a new
 * think time through SetNextAiTime; a false one leaves the deadline in the past, so the next
 * update tries again. Init has to supply host and board first, since without them these methods
 * return without acting.
 */
#include "match/GameAI.h"

#include "match/GamePlayData.h"
#include "match/MatchTutorial.h"
#include "platform/engine/Random.h"

namespace Brindle {

using BrindleCore::BoardBlockData;

GameAI& GameAI::GetInstance() {
    static GameAI instance;
    return instance;
}

void GameAI::Init(BotHost* host, MatchBoard* board) {
    gamePlay = host;
    gameBoard = board;
}

void GameAI::SetRandom(FloatRange range) { range_ = std::move(range); }

float GameAI::Range(float a, float b) const { return range_ ? range_(a, b) : Platform::Random::Range(a, b); }

bool GameAI::IsTutorialing() { return MatchTutorial::Get().IsTutorialing(); }

// The first matching case wins: a stopped bot gets 30 seconds, the end of a turn (13 seconds or
// less) 3 to 5, a tutorial 3 to 4. With 10 seconds left in a tutorial the range is therefore 3 to
// 5.
void GameAI::SetNextAiTime() {
    if (!gamePlay) return;
    const float now = gamePlay->GameTime();
    if (isStopAI) nextAiTime = now + 30;
    else if (gamePlay->TimerLeftSec() <= 13) nextAiTime = now + Range(3, 5);
    else if (IsTutorialing()) nextAiTime = now + Range(3, 4);
    else nextAiTime = now + Range(5.25f, 7.35f);
    isAiMissMoveActivation = false;
}

void GameAI::AIUpdate() {
    if (!gamePlay || !gameBoard) return;
    // The deadline is not moved here, so one that passes during a pause is acted on in the first
    // update afterwards.
    if (gamePlay->IsPauseTimer() || gamePlay->GetTurnEnergy(false) <= 0) return;
    const float now = gamePlay->GameTime();
    if (nextAiTime < now) {
        AI_TYPE type = AI_TYPE::NORMAL;
        if (IsTutorialing()) type = AI_TYPE::ONLY_3MATCH;
        else if (gamePlay->TimerLeftSec() <= 1) type = AI_TYPE::NOT_USE_SKILL_BOOSTER;
        if (SwapByAI(!gamePlay->IsIamBlue(), type)) SetNextAiTime();
        return;
    }
    // Cuts the wait to about a second when the finder has a move ready. The flag allows this once
    // per think time; without it each update would push the deadline ahead of the clock again and
    // the bot would never act.
    if (!isAiMissMoveActivation && gameBoard->finder().IsExistReadyAIData()) {
        nextAiTime = now + Range(0.75f, 1.25f);
        isAiMissMoveActivation = true;
    }
}

bool GameAI::SwapByAI(bool isBlueAI, AI_TYPE aiType) {
    if (!gamePlay || !gameBoard || gameBoard->gameStep() != MatchBoard::STEP::INPUTTING) return false;
    auto& finder = gameBoard->finder();
    auto* engine = gameBoard->coreLogic();
    if (aiType == AI_TYPE::ONLY_3MATCH) {
        if (IsTutorialing() && GamePlayData::EnemySkill(0) != "SK005" && CheckAiSkill(0)) return true;
        const auto& lines = finder.match3SwappableBlockDatas;
        // Reports true even without a line to swap, so a new think time starts instead of a retry
        // on the next update.
        if (lines.empty() || !engine) return true;
        const int pick = engine->GetRandomInt(static_cast<int>(lines.size()));
        gameBoard->SwapBySwappableBlockData(lines[static_cast<std::size_t>(pick)]);
        return true;
    }
    if (gameBoard->swappableBlockDatas().empty()) return false;
    // The move is looked up before booster and skills, so without one the bot uses neither.
    const auto move = finder.GetSwappableBlockFromAI(ailevel, isBlueAI, false);
    if (!move) return false;
    if (aiType == AI_TYPE::NORMAL) {
        // Booster: Puppiker waits for a full turn, except in the last round when the bot moves second.
        if (gamePlay->GetBoosterShortage(false) == 0) {
            const bool holdPuppiker = GamePlayData::readyEnemyBoosterID == "BST_003" && !gamePlay->IsFullTurnEnergy(false) &&
                                      (!gamePlay->IsLastRound() || isBlueAI);
            if (!holdPuppiker) {
                // A booster the board refused stays charged and the bot goes on.
                if (gamePlay->StartBooster(GamePlayData::readyEnemyBoosterID)) {
                    gamePlay->SetEmptyNowTurnBooster(true);
                    return true;
                }
            }
        }
        const std::string mine0 = GamePlayData::EnemySkill(0), mine1 = GamePlayData::EnemySkill(1);
        const std::string theirs0 = GamePlayData::MySkill(0), theirs1 = GamePlayData::MySkill(1);
        const bool used0 = gamePlay->GetFirstSkill(1), used1 = gamePlay->GetSecondSkill(1);
        const bool boomCheck = (mine0 == "SK005" && !used0) || (mine1 == "SK005" && !used1) ||
                               (theirs0 == "SK005" && !used0) || (theirs1 == "SK005" && !used1);
        if (boomCheck && finder.matchBolt_SwappableBlockDatas.empty() && finder.matchBomb_SwappableBlockDatas.empty() &&
            finder.matchMissile_SwappableBlockDatas.empty() && engine) {
            int specials = 0;
            for (const auto& cell : engine->boardBlockDatas) specials += cell && cell->IsSpecialBlock();
            const int c = engine->GetRandomInt(100);
            const bool last = gamePlay->IsLastRound() && gamePlay->GetTurnEnergy(false) == 1;
            // More than two special blocks always suffice, two give 75 percent, one gives 25. With
            // none, only the last energy of the last round qualifies.
            const bool wanted = specials > 2 || (specials == 2 && c < 75) || last || (specials == 1 && c < 25);
            if (wanted) {
                if (mine0 == "SK005" && CheckAiSkill(0)) return true;
                if (mine1 == "SK005" && CheckAiSkill(1)) return true;
            }
        }
        // The other skills are for turns without an advantage move for the bot's colour; SK005 is
        // left out because it was handled above.
        if (!MatchTutorial::Get().IsTutorialStep(TUTORIAL_STEP::STEP_6_USER_GAME_CONDITION) &&
            !finder.IsExistAdvantageMove(isBlueAI ? BoardBlockData::BLOCK_COLOR::BLUE : BoardBlockData::BLOCK_COLOR::RED)) {
            if (!gamePlay->GetFirstSkill(1) && mine0 != "SK005" && CheckAiSkill(0)) return true;
            if (!gamePlay->GetSecondSkill(1) && mine1 != "SK005" && CheckAiSkill(1)) return true;
        }
    }
    gameBoard->SwapBySwappableBlockData(*move);
    return true;
}

// False means nothing was used, and SwapByAI goes on to its next choice.
bool GameAI::CheckAiSkill(int skillSlot) {
    if (!gamePlay || !gameBoard) return false;
    const std::string skill = GamePlayData::EnemySkill(skillSlot);
    if (skill == "SK001") {
        auto* engine = gameBoard->coreLogic();
        if (!engine) return false;
        int target = -1;
        for (int i = 0; i < BrindleCore::GameBoardCoreLogic::BOARD_CELL_NUM; ++i) {
            const auto& cell = engine->boardBlockDatas[static_cast<std::size_t>(i)];
            if (cell && cell->IsSpecialBlock()) {
                target = i;
                break;
            }
        }
        // Without a special block to hit, the skill is kept.
        if (target < 0) return false;
        auto& tutorial = MatchTutorial::Get();
        if (tutorial.IsTutorialStep(TUTORIAL_STEP::STEP_6_USER_GAME_CONDITION)) {
            if (tutorial.isAiHammerTutorial) return false;
            tutorial.StartTutorialAIHammer();
        }
        gamePlay->StartAiHammer(skillSlot, target);
        return true;
    }
    if (skill == "SK003") {
        // Needs at least three energies missing from the booster: a shortage of 2 refuses, 3 goes
        // on.
        if (gamePlay->GetBoosterShortage(false) <= 2) return false;
    } else if (skill != "SK002" && skill != "SK004" && skill != "SK005" && skill != "SK006") {
        return false;
    }
    return skillSlot == 0 ? gamePlay->UseFirstSkill(skill, 0) : gamePlay->UseSecondSkill(skill, 0);
}

}  // namespace Brindle
