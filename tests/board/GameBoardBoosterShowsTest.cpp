// The booster shows: where their characters and effects go, when they hand playback back, and that
// the views still show the engine's board afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameBoardTestFixture.h"
#include "board/BoosterCharacter.h"
#include "board/GameEffectManager.h"
#include "platform/engine/Log.h"

namespace Brindle::BoardTests {
namespace {

using BrindleCore::BlockEvent;
using BrindleCore::BlockEventData;
using SA = BlockEvent::SPECIAL_ACTION;

struct ShowLinks : RecordingLinks {
    std::vector<std::string> covers;  // "null", "empty" or "list N"
    int uncovers = 0, continues = 0;
    void StartCovering(const std::vector<int>* cells) override {
        covers.push_back(!cells ? "null" : cells->empty() ? "empty" : "list " + std::to_string(cells->size()));
    }
    void StartUncovering() override { ++uncovers; }
    void ContinueTimer() override { ++continues; }
};

class BoosterShows : public GameBoardScene {
protected:
    std::shared_ptr<ShowLinks> show = std::make_shared<ShowLinks>();

    void SetUp() override {
        GameBoardScene::SetUp();
        links = show;
        board->SetLinks(show);
        Platform::Log::SetEcho(false);
    }
    void TearDown() override {
        Platform::Log::SetEcho(true);
        GameBoardScene::TearDown();
    }

    static std::shared_ptr<BlockEvent> Event(SA id, const std::vector<int>& cells, const std::vector<int>& markers = {}) {
        auto e = std::make_shared<BlockEvent>();
        e->action = BlockEvent::ACTION::SPECIAL_ACTION;
        e->specialAction = id;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            auto r = std::make_shared<BlockEventData>();
            r->SetPosition(cells[k]);
            r->movingStartIndex = k < markers.size() ? markers[k] : 0;
            e->blockEventDatas.push_back(r);
        }
        return e;
    }

    // Plays one event on an idle board; the board seconds from its dispatch to its hand-back.
    float PlayEvent(const std::shared_ptr<BlockEvent>& e, float limit = 5) {
        board->coreLogic->blockEvents.push_back(e);
        board->SetStep_Eventing();
        const int pauses = show->pauses;
        EXPECT_TRUE(RunUntil([&] { return show->pauses > pauses; }, 1));
        const float dispatched = GameBoard::time;
        EXPECT_TRUE(RunUntil([&] { return board->nowBlockEvent != e; }, limit));
        return GameBoard::time - dispatched;
    }

    int Showing(GameEffectManager::EFF_NAME name) const {
        int n = 0;
        for (auto& r : effects()->pools[static_cast<std::size_t>(name)].resources)
            if (r && r->gameObject().activeSelf()) ++n;
        return n;
    }
    bool Played(std::string_view sound) const {
        return std::find(hooks->played.begin(), hooks->played.end(), sound) != hooks->played.end();
    }
    bool Idle() {
        return RunUntil([&] { return board->GetGameStep() == GameBoard::GAME_STEP::INPUTTING; }, 5);
    }
    BoosterCharacter& Runner() const { return *board->boosterCharacter.front(); }
};

// ---- line boosters ----

TEST_F(BoosterShows, PicoRunsRunHalfACellBelowTheLowestRowInTheirOwnLook) {
    struct Row {
        SA id;
        std::vector<int> cells;
        float height, scale;
        const char* rushSound;  // null: a silent rush
    };
    const std::vector<Row> rows = {
        {SA::SKL02_PICO, {3, 10, 2}, -2.1f, 1, nullptr},            // lowest row 0
        {SA::BST02_PICO, {42, 35, 36}, 0.9f, 1, "ingame_bst_002_eff"},  // lowest row 5
        {SA::BST08_KUPPO, {21, 28}, -0.3f, 2.4f, "ingame_bst_008_eff"},
    };
    Start(Mode(), 11);
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.id));
        hooks->played.clear();
        EXPECT_NEAR(PlayEvent(Event(row.id, row.cells)), 1.5f, 0.04f);
        EXPECT_NEAR(Runner().y(), row.height, 1e-4f);
        EXPECT_NEAR(Runner().x(), -2.05f, 1e-4f);
        EXPECT_FLOAT_EQ(Runner().scale(), row.scale);
        EXPECT_LT(Runner().aniBody->scaleX(), 0);  // reversed
        engine.RunFor(0.1f);
        for (const char* sound : {"ingame_bst_002_eff", "ingame_bst_008_eff"})
            EXPECT_EQ(Played(sound), row.rushSound && std::string_view(sound) == row.rushSound) << sound;
        ASSERT_TRUE(Idle());
        engine.RunFor(0.5f);
        EXPECT_FALSE(Runner().gameObject().activeSelf());
        EXPECT_NEAR(Runner().x(), 3.6f, 1e-4f);
        EXPECT_TRUE(ViewsMatchEngine());
    }
}

TEST_F(BoosterShows, HipporunRisesUnderColumnThreeAndLeavesAfterItsHandBack) {
    Start(Mode(), 11);
    EXPECT_NEAR(PlayEvent(Event(SA::BST06_HIPPORUN, {3, 10, 17})), 0.75f, 0.04f);
    EXPECT_EQ(show->covers, std::vector<std::string>{"list 7"});
    EXPECT_NEAR(Runner().x(), 0, 1e-4f);
    EXPECT_NEAR(Runner().y(), -2.4f, 1e-4f);
    EXPECT_TRUE(Runner().effHipporunShield->activeSelf());
    const float handBack = GameBoard::time;
    ASSERT_TRUE(RunUntil([&] { return show->uncovers > 0; }, 2));
    EXPECT_NEAR(GameBoard::time - handBack, 0.73f, 0.04f);
    ASSERT_TRUE(RunUntil([&] { return !Runner().gameObject().activeSelf(); }, 0.1f));
    EXPECT_NEAR(Runner().y(), -2.4f, 1e-4f);
    ASSERT_TRUE(Idle());
}

TEST_F(BoosterShows, BoomPandaDigsItsBombInBelowTheTargetAndAsksForTheBoosterText) {
    Start(Mode(), 11);
    EXPECT_NEAR(PlayEvent(Event(SA::BST01_PANDA, {24})), 1.5f, 0.04f);
    auto& bomb = *board->objBoomPanda_Bomb;
    EXPECT_TRUE(bomb.gameObject().activeSelf());
    EXPECT_NEAR(bomb.x(), 0, 1e-4f);
    EXPECT_NEAR(bomb.y(), -0.6f, 1e-4f);
    EXPECT_EQ(Showing(GameEffectManager::BOOMPANDA_EXPLOSION), 1);
    ASSERT_TRUE(PlayToIdle());
    engine.RunFor(0.6f);
    EXPECT_EQ(hooks->tutorialConditions, std::vector<TUT_CONDITION_TYPE>{TUT_CONDITION_TYPE::USE_BOOSTER});
    EXPECT_EQ(show->uncovers, 1);
    EXPECT_TRUE(bomb.gameObject().activeSelf());  // left for the template to hide
}

TEST_F(BoosterShows, SushivCutsCellByCellAndWaitsBetweenLines) {
    struct Row {
        std::vector<int> markers;
        int lines;
        float handBack;  // 0.28 covering + 0.1 per cell + 0.3 per new line + 0.3 at the end
    };
    const std::vector<Row> rows = {
        {{1, 0, 0, -1, 0, 0}, 2, 0.28f + 0.6f + 0.3f + 0.3f},
        {{-1, 0, 0}, 1, 0.28f + 0.3f + 0.3f},
    };
    Start(Mode(), 11);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lines);
        const std::vector<int> cells = {0, 8, 16, 6, 12, 18};
        std::vector<int> used(cells.begin(), cells.begin() + static_cast<long>(row.markers.size()));
        auto e = Event(SA::BST12_SUSHIV, used, row.markers);
        board->coreLogic->blockEvents.push_back(e);
        board->SetStep_Eventing();
        ASSERT_TRUE(RunUntil([&] { return board->nowBlockEvent == e; }, 1));
        const float dispatched = GameBoard::time;
        int most = 0;
        ASSERT_TRUE(RunUntil([&] {
            most = std::max(most, Showing(GameEffectManager::SUSHIV));
            return board->nowBlockEvent != e;
        }, 3));
        EXPECT_NEAR(GameBoard::time - dispatched, row.handBack, 0.05f);
        EXPECT_EQ(most, row.lines);
        EXPECT_EQ(Showing(GameEffectManager::SUSHIV), 0);
        ASSERT_TRUE(PlayToIdle());
    }
}

}  // namespace
}  // namespace Brindle::BoardTests
