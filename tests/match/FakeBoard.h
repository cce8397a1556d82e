/*
 * Stands in for the board in tests of the code that drives it. Most orders are written to one list
 * of calls, in the order they come, while queries return plain fields that a test sets beforehand.
 * Nothing moves by itself: a swap leaves the blocks, the moves and the step as they were, so a
 * test that wants a new board has to put it there.
 */
#pragma once
// A board that records what it is asked and answers as told; the engine is optional.
#include <memory>
#include <string>
#include <vector>

#include "match/MatchBoard.h"

namespace Brindle::Testing {

class FakeBoard : public MatchBoard {
public:
    // Compares by all three fields, so a test can check one call or a whole list with ==.
    struct Call {
        std::string what;
        int arg = 0;
        std::string id;
        bool operator==(const Call&) const = default;
    };

    // The defaults describe a board ready for input that accepts every swap and action; a test
    // changes only the answer it is about.
    STEP step = STEP::INPUTTING;
    bool touchable = true;
    bool swapStarted = false;
    bool swapStands = true;
    bool acts = true;
    bool fichy = false, proferret = false, chargeLock = false;
    // May stay empty, in which case coreLogic() returns null; finder and moves are separate and
    // are not filled from it.
    std::shared_ptr<BrindleCore::GameBoardCoreLogic> engine;
    BrindleCore::GameBoardFinder finderData;
    std::vector<BrindleCore::SwappableBlockDatas> moves;
    std::vector<Call> calls;
    Platform::Vector3 pos{0, 0, 0};
    Platform::Vector3 scl{1, 1, 1};

    bool StartGame(const BrindleCore::GameModeData&, int seed, const std::string&) override {
        calls.push_back({"StartGame", seed, {}});
        return true;
    }
    void EndGame(GameResult result) override { calls.push_back({"EndGame", static_cast<int>(result), {}}); }
    void ClearBoard() override { calls.push_back({"ClearBoard", 0, {}}); }
    void ClearAllBlockEvents() override { calls.push_back({"ClearAllBlockEvents", 0, {}}); }
    void ResetAllBlockEvents() override { calls.push_back({"ResetAllBlockEvents", 0, {}}); }
    STEP gameStep() const override { return step; }
    bool IsTouchable() const override { return touchable; }
    bool IsStartedBlockSwap() const override { return swapStarted; }
    BrindleCore::GameBoardCoreLogic* coreLogic() const override { return engine.get(); }
    BrindleCore::GameBoardFinder& finder() override { return finderData; }
    const std::vector<BrindleCore::SwappableBlockDatas>& swappableBlockDatas() const override { return moves; }
    // Shared by the four directions: the call is recorded even when swapStands makes the answer
    // false.
    bool Swap(const char* what, int i) {
        calls.push_back({what, i, {}});
        return swapStands;
    }
    bool SwapRight(int i, bool) override { return Swap("SwapRight", i); }
    bool SwapLeft(int i, bool) override { return Swap("SwapLeft", i); }
    bool SwapUp(int i, bool) override { return Swap("SwapUp", i); }
    bool SwapDown(int i, bool) override { return Swap("SwapDown", i); }
    void SwapBySwappableBlockData(const BrindleCore::SwappableBlockDatas& move) override {
        // Packs both cells into one number: moving 9 to 2 gives 9002. Cells stay far below 1000,
        // so the two parts cannot mix.
        calls.push_back({"SwapBy", move.movingBlockIndex * 1000 + move.movingTargetIndex, {}});
    }
    bool Act(ACTION action, int arg, const std::string& id) override {
        // The action's number becomes part of the name, in the form that ActName builds for
        // comparisons.
        calls.push_back({"Act" + std::to_string(static_cast<int>(action)), arg, id});
        return acts;
    }
    bool IsActivated_Fichy() const override { return fichy; }
    // Clears the flag as well as recording the call, so later queries see it gone.
    void RemoveActivated_Fichy() override { fichy = false; calls.push_back({"RemoveFichy", 0, {}}); }
    bool IsActivated_Proferret() const override { return proferret; }
    void RemoveActivated_Proferret() override { proferret = false; calls.push_back({"RemoveProferret", 0, {}}); }
    void SetProfertBlockSelectIdx(int cell) override { calls.push_back({"ProferretCell", cell, {}}); }
    // Changes only the flag and leaves no entry in the list.
    void SetLock_GettingBoosterEnergy() override { chargeLock = true; }
    bool IsLocked_GettingBoosterEnergy() const override { return chargeLock; }
    bool RefreshBlocks(const std::string* snapshot) override {
        // The argument tells a null snapshot, 0, from an empty one, 1, since both leave the id
        // empty.
        calls.push_back({"RefreshBlocks", snapshot ? 1 : 0, snapshot ? *snapshot : std::string()});
        return true;
    }
    void SetStep_Waiting() override {
        // One of the few orders that change the fake's state: gameStep() answers WAITING from now
        // on.
        step = STEP::WAITING;
        calls.push_back({"SetStep_Waiting", 0, {}});
    }
    Platform::Vector3 position() const override { return pos; }
    Platform::Vector3 scale() const override { return scl; }
    void SetBlockRemoveStartPos(Platform::Vector2) override {}
    void StartMotionLikeBubble(int i, float, float) override { calls.push_back({"Wobble", i, {}}); }

    static std::string ActName(ACTION a) { return "Act" + std::to_string(static_cast<int>(a)); }
    int Count(const std::string& what) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise; arguments are not looked at.
        for (const auto& c : calls) n += c.what == what;
        return n;
    }
};

}  // namespace Brindle::Testing
