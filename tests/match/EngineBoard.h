#pragma once
// A board view without views: it holds a real rules engine, applies swaps, boosters and skills to
// it, and plays each action's event log on the game clock (a fixed time per event), reporting to
// the match controller as the board view does.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board/BoardGeometry.h"
#include "match/MatchBoard.h"
#include "platform/engine/Behaviour.h"

namespace Brindle::Testing {

class EngineBoard : public Platform::Behaviour, public MatchBoard {
public:
    static constexpr float EVENT_SEC = 0.3f;

    MatchBoardEvents* events = nullptr;
    std::shared_ptr<BrindleCore::GameBoardCoreLogic> engine;
    BrindleCore::GameBoardFinder finderData;
    std::vector<BrindleCore::SwappableBlockDatas> moves;
    STEP step = STEP::DROPING;
    bool started = false, swapStarted = false;
    bool fichy = false, proferret = false, chargeLock = false;
    std::vector<std::string> acted;  // actions the board took, in order
    GameResult endResult = GameResult::NONE;
    bool ended = false;

    std::shared_ptr<MatchBoard> Shared() { return std::shared_ptr<MatchBoard>(this, [](MatchBoard*) {}); }

    // The bot's finder draws from a fixed sequence, so every run plays the same match.
    void PinFinderDraws(unsigned seed) {
        auto gen = std::make_shared<std::mt19937>(seed);
        finderData.SetRandomFactory([gen] {
            return [gen](int lo, int hi) { return lo + static_cast<int>((*gen)() % static_cast<unsigned>(hi - lo)); };
        });
    }

    bool StartGame(const BrindleCore::GameModeData& mode, int seed, const std::string&) override {
        engine = std::make_shared<BrindleCore::GameBoardCoreLogic>();
        engine->Init(seed, mode);
        engine->CreateStartMap(BrindleCore::BoardBlockData::BLOCK_COLOR::BLUE);
        engine->ClearBlockEvents();
        Refind();
        started = true;
        ended = false;
        step = STEP::INPUTTING;
        chargeLock = fichy = proferret = false;
        return true;
    }
    void EndGame(GameResult result) override {
        StopAllRoutines();
        step = STEP::ENDING;
        endResult = result;
        ended = true;
    }
    void ClearBoard() override { started = false; }
    void ClearAllBlockEvents() override {
        if (engine) engine->ClearBlockEvents();
    }
    void ResetAllBlockEvents() override { ClearAllBlockEvents(); }
    STEP gameStep() const override { return step; }
    bool IsTouchable() const override { return step == STEP::INPUTTING && started; }
    bool IsStartedBlockSwap() const override { return swapStarted; }
    BrindleCore::GameBoardCoreLogic* coreLogic() const override { return engine.get(); }
    BrindleCore::GameBoardFinder& finder() override { return finderData; }
    const std::vector<BrindleCore::SwappableBlockDatas>& swappableBlockDatas() const override { return moves; }

    bool SwapRight(int i, bool) override { return SwapTo(i, i % 7 == 6 ? -1 : i + 1); }
    bool SwapLeft(int i, bool) override { return SwapTo(i, i % 7 == 0 ? -1 : i - 1); }
    bool SwapUp(int i, bool) override { return SwapTo(i, i + 7 > 48 ? -1 : i + 7); }
    bool SwapDown(int i, bool) override { return SwapTo(i, i - 7); }
    void SwapBySwappableBlockData(const BrindleCore::SwappableBlockDatas& m) override {
        SwapTo(m.movingBlockIndex, m.movingTargetIndex);
    }

    bool Act(ACTION action, int arg, const std::string& id) override;
    bool IsActivated_Fichy() const override { return fichy; }
    void RemoveActivated_Fichy() override { fichy = false; }
    bool IsActivated_Proferret() const override { return proferret; }
    void RemoveActivated_Proferret() override { proferret = false; }
    void SetProfertBlockSelectIdx(int) override {}
    void SetLock_GettingBoosterEnergy() override { chargeLock = true; }
    bool IsLocked_GettingBoosterEnergy() const override { return chargeLock; }
    bool RefreshBlocks(const std::string* snapshot) override { return !snapshot || engine->SetSnapshot(*snapshot); }

    // The world position of a cell's centre (the board sits at the origin with scale 1).
    static Platform::Vector2 CellCentre(int cell) { return BoardGeometry::CellCentre(cell); }

private:
    void Refind() { moves = finderData.GetSwappableBlockDatas(engine->boardBlockDatas); }
    bool SwapTo(int i, int j);
    Platform::Routine Play(bool isSwap, bool covered);
};

// Lobby draws: opponent booster BST_001, character C002, seed 4321, the local side first.
inline int FirstBoosterLobbyDraw(int lo, int hi) {
    if (lo == 1 && hi == 9) return 1;
    if (lo == 1 && hi == 3) return 2;
    if (lo == 1000) return 4321;
    return 0;
}

}  // namespace Brindle::Testing
