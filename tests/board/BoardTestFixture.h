/*
 * Each test gets a fresh engine and scene, while the hooks and two Block fields are global and are
 * therefore set again in SetUp. A test puts its answers into the hooks, builds views with Cell and
 * MakeBlock or starts effects, runs frames, and then reads the recorded calls and the effect
 * pools. MotionDriver moves the views made here, so no full board of seated blocks is needed.
 */
#pragma once
// A scene with what the board's views and effects need: the transform flusher, a board (clock and
// layout), an effect manager with one template per effect name, and recording hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/Block.h"
#include "board/BoardViewHooks.h"
#include "board/FieldObjects.h"
#include "board/GameBoard.h"
#include "board/GameEffectManager.h"
#include "support/TestEngine.h"
#include "ui/LabelStringMessenger.h"

namespace Brindle::BoardTests {

using BLOCK_COLOR = BrindleCore::BoardBlockData::BLOCK_COLOR;
using SPECIAL_TYPE = BrindleCore::BoardBlockData::SPECIAL_TYPE;
using EFF = GameEffectManager::EFF_NAME;

// Hooks whose answers a test sets and whose calls it reads back; random draws take the low end.
struct RecordingHooks : StandaloneBoardViewHooks {
    bool iamBlue = true;
    bool myTurn = true;
    int shortageMine = 0, shortageEnemy = 0;
    int myMult = 1, enemyMult = 1;
    long long lastActionTime = 0;
    GameResult result = GameResult::NONE;
    int colorCount = 5;
    // Left empty, gameMode() answers null, which stands for play without a mode.
    std::optional<BrindleCore::GameModeData> mode;
    bool lockGauge = false;
    std::string language = "en";
    std::optional<Platform::Vector3> boosterTarget[2];  // [0] local, [1] opponent
    std::optional<Platform::Vector3> scoreTarget[2];    // [0] blue, [1] red
    float randomPick = 0;                               // 0 = min, 1 = max

    // A sound from ReadySound lands in queued at once and in played only when the queue is played
    // at the frame's end.
    std::vector<std::string> played, queued;
    std::vector<std::pair<bool, int>> scoreArrivals;  // (isBlue, value)
    std::vector<int> effectCounts;                    // panel of each AddEffectCount
    int comingBoosterMine = 0, comingBoosterEnemy = 0;
    int extraMoves = 0;
    std::vector<TUT_CONDITION_TYPE> tutorialConditions;

    bool IsIamBlue() const override { return iamBlue; }
    bool IsMyTurn() const override { return myTurn; }
    int GetBoosterShortage(bool isMe) const override { return isMe ? shortageMine : shortageEnemy; }
    int myMultiple() const override { return myMult; }
    int enemyMultiple() const override { return enemyMult; }
    long long lastSendedPlayActionTime() const override { return lastActionTime; }
    GameResult gameResult() const override { return result; }
    void OnAdditionalMovement(float, float) override { ++extraMoves; }
    int readyGameColorCount() const override { return colorCount; }
    // The pointer leads into this object's own optional, so it is good only until mode is reset or
    // the hooks are replaced.
    const BrindleCore::GameModeData* gameMode() const override { return mode ? &*mode : nullptr; }
    std::optional<Platform::Vector3> BoosterTargetWorldPosition(bool isMy) const override { return boosterTarget[isMy ? 0 : 1]; }
    void PlusComingEffectNum(bool isMy) override { ++(isMy ? comingBoosterMine : comingBoosterEnemy); }
    std::optional<Platform::Vector3> ScoreTargetWorldPosition(bool isBlue) const override { return scoreTarget[isBlue ? 0 : 1]; }
    void AddEffectCount(int turn, long long) override { effectCounts.push_back(turn); }
    void StartAddScoreAnimation(bool isBlue, int score, long long) override { scoreArrivals.emplace_back(isBlue, score); }
    bool isLockBoosterGauge() const override { return lockGauge; }
    void TutorialConditionTextPopup(TUT_CONDITION_TYPE t) override { tutorialConditions.push_back(t); }
    void PlaySound(std::string_view name) override { played.emplace_back(name); }
    void ReadySound(std::string_view name) override {
        queued.emplace_back(name);
        // Recording alone would leave the real queue empty; this call passes the name on, so that
        // the sound is later played.
        BoardViewHooks::ReadySound(name);
    }
    std::string CurrentLanguage() const override { return language; }
    // Linear between the ends: with randomPick 0.5 a range of 3 to 4 gives 3.5.
    float RandomRange(float min, float max) override { return min + (max - min) * randomPick; }

    int PlayedCount(std::string_view name) const { return static_cast<int>(std::count(played.begin(), played.end(), name)); }
    int QueuedCount(std::string_view name) const { return static_cast<int>(std::count(queued.begin(), queued.end(), name)); }
};

// A game mode with the given special-block, score-multiplier and booster-charge rules.
inline BrindleCore::GameModeData MakeMode(std::string_view specialBlock, std::string_view scoreMultiple,
                                          std::string_view boosterCharge = "NONE") {
    // The constructor takes the booster rule before the special-block rule, the reverse of this
    // helper's order. Both are strings, so a swap would still compile.
    return BrindleCore::GameModeData(5, 5, 30, 5, "", boosterCharge, specialBlock, scoreMultiple, "NONE", "", "NONE", "", "");
}

// Steps the board clock's users in board order: every frame the block views' motions.
struct MotionDriver : Platform::Behaviour {
    // Blocks are added by MakeBlock and stay for the whole test, so views from earlier loop rows
    // keep moving too.
    std::vector<Platform::Ref<Block>> blocks;
    void Update() override {
        // Empty references are skipped, and hidden or disabled views stand still.
        for (auto& b : blocks)
            if (b && b->isActiveAndEnabled()) b->UpdateMoving();
    }
};

class BoardScene : public ::testing::Test {
protected:
    Testing::TestEngine engine;
    std::shared_ptr<RecordingHooks> hooks = std::make_shared<RecordingHooks>();
    FieldObjectManager* manager = nullptr;
    GameBoard* board = nullptr;
    GameEffectManager* effects = nullptr;
    MotionDriver* driver = nullptr;

    void SetUp() override {
        // The hooks go in first, so that components created below already find them.
        BoardViewHooks::Set(hooks);
        // Statics keep their value from one test to the next, so both are put back here.
        Block::mainBlockColor = BLOCK_COLOR::BLUE;
        Block::globalMovingEndTime = 0;
        manager = engine.CreateObject("FieldObjectManager")->AddComponent<FieldObjectManager>();
        Platform::GameObject* boardObject = engine.CreateObject("GameBoard");
        board = boardObject->AddComponent<GameBoard>();
        driver = boardObject->AddComponent<MotionDriver>();
        Platform::GameObject* effectsObject = boardObject->AddChild("GameEffectManager");
        effects = effectsObject->AddComponent<GameEffectManager>();
        Platform::GameObject* templates = boardObject->AddChild("EffectTemplates");
        for (int i = 0; i < GameEffectManager::EFF_NAME_COUNT; ++i) {
            Platform::GameObject* t = engine.Build(
                "Effect_" + std::to_string(i),
                [](Platform::GameObject& root) {
                    root.AddComponent<FieldEffectObject>();
                    auto* labels = root.AddComponent<LabelStringMessenger>();
                    labels->txtTargets.emplace_back(root.AddChild("Text_0")->AddComponent<Platform::TextRenderer>());
                    labels->txtTargets.emplace_back(root.AddChild("Text_1")->AddComponent<Platform::TextRenderer>());
                },
                &templates->transform());
            // Templates serve only as sources for copies and must not show or run themselves.
            t->SetActive(false);
            // Pushed in number order, so a template's place in effBases equals its EFF_NAME value.
            effects->effBases.emplace_back(t);
        }
        // Init comes after the loop so that it finds the complete list of templates.
        effects->Init();
    }

    // Runs before the members are destroyed, so the hooks are taken out while the engine still
    // stands. A test class that overrides this must call it.
    void TearDown() override { BoardViewHooks::Set(nullptr); }

    // A block view cloned from the template, initialised, driven every frame, showing `data`.
    Block* MakeBlock(const BrindleCore::BoardBlockData& data) {
        Platform::GameObject* o = engine.Build("Block", BuildBlockView, &board->transform());
        auto* block = o->GetComponent<Block>();
        // The board is set before Init, and the data comes after it.
        block->board = board;
        block->Init();
        block->SetBlockData(data);
        // The seat is known only after SetBlockData has brought the cell's index. Copying it puts
        // the view in place without a motion.
        block->x(block->seatPos.x);
        block->y(block->seatPos.y);
        block->UpdateTramsform();
        driver->blocks.emplace_back(block);
        return block;
    }

    static BrindleCore::BoardBlockData Cell(int index, BLOCK_COLOR color, SPECIAL_TYPE type = SPECIAL_TYPE::NORMAL,
                                            int shield = 0, int bonus = 0) {
        BrindleCore::BoardBlockData d;
        d.SetData(color, type, shield);
        d.SetPosition(index);
        // The bonus is handed over as given, so a test can pass one that is too large, such as
        // 300.
        d.bonusPoint = bonus;
        return d;
    }

    // Copies of an effect that are shown now.
    int Showing(EFF name) const {
        int n = 0;
        // Copies that are taken but hidden are left out, so the result can be smaller than InUse.
        for (auto& r : effects->pools[static_cast<std::size_t>(name)].resources)
            if (r && r->gameObject().activeSelf()) ++n;
        return n;
    }
    // Counts hidden copies too, until the sweep or RemoveAllEffects returns them.
    int InUse(EFF name) const { return static_cast<int>(effects->pools[static_cast<std::size_t>(name)].resources.size()); }
    // Includes copies already returned to the pool, so it does not fall when InUse does.
    int Taken(EFF name) const { return effects->pools[static_cast<std::size_t>(name)].CountAll(); }

    // Runs frames until the predicate holds (at most `limit` seconds); the board time it took.
    template <class P>
    float RunUntil(P done, float limit = 5) {
        // The predicate is tested before each frame, so one that already holds gives 0. Reaching
        // the limit raises no failure; the caller must check the outcome itself.
        const float start = GameBoard::time;
        while (!done() && GameBoard::time - start < limit) engine.Frame();
        return GameBoard::time - start;
    }
};

}  // namespace Brindle::BoardTests
