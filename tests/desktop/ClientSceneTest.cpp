// The client's game scene in a real, letterboxed window: a swipe with the mouse on the local turn
// swaps the blocks under it, and the bot answers once the local moves are spent.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "data/ResourceManager.h"
#include "desktop/WindowTestSupport.h"
#include "main/BlockLooks.h"
#include "main/GameScene.h"
#include "main/WidgetLooks.h"
#include "match/GameInput.h"
#include "match/GamePlay.h"
#include "match/InGameWidgets.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/render/sdl/SdlBackend.h"
#include "platform/ui/Widgets.h"
#include "support/Wait.h"

namespace {

using namespace Brindle;

class ClientScene : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Sdl::SdlBackend::Options options;
        options.software = true;
        options.width = 400;  // wider than the portrait canvas: bars left and right (small: software drawing)
        options.height = 480;
        std::string why;
        auto backend = Platform::Sdl::SdlBackend::Open(options, &why);
        BRINDLE_REQUIRE_WINDOW(backend, why);
        window = backend.get();
        window->SetLabelOutlines(Client::LabelOutlines());
        Client::AddBlockLooks(*window);
        window->AddLookResolver(Client::MoveIconLooks());
        Platform::EngineServices services = Testing::HermeticServices();
        services.renderer = std::move(backend);
        services.clock = std::make_unique<Platform::Clock>(std::make_unique<Platform::VirtualTimeSource>(),
                                                           std::make_unique<Platform::SystemWallClock>());
        engine = std::make_unique<Platform::Engine>(std::move(services));
        Platform::Random::InitState(7);
        Client::RegisterGameScene(*engine, {report, false, true});
        engine->LoadScene(Client::GAME_SCENE);
    }

    Testing::Waited RunUntil(const std::function<bool()>& done, const Testing::Within& within) {
        return Testing::StepUntil(*engine, 1.0f / 60.0f, done, within);
    }

    // The window pixel of a cell's centre.
    SDL_Point CellPixel(const MatchBoard& board, int cell) const {
        const auto pos = board.position();
        const auto scale = board.scale();
        const float x = pos.x + scale.x * (board.blockStartX() + board.blockDx() * static_cast<float>(cell % 7));
        const float y = pos.y + scale.y * (board.blockStartY() + board.blockDy() * static_cast<float>(cell / 7));
        const auto& vp = window->viewport();
        const float k = static_cast<float>(vp.height) / window->options().worldHeight;
        return {static_cast<int>(static_cast<float>(vp.x) + static_cast<float>(vp.width) / 2 + x * k),
                static_cast<int>(static_cast<float>(vp.y) + static_cast<float>(vp.height) / 2 - y * k)};
    }

    void Mouse(Uint32 type, SDL_Point at) {
        Testing::SendMouse(*window, *engine, type, at);
        engine->Step(1.0f / 60.0f);
    }

    std::ostringstream lines;
    std::shared_ptr<Client::MatchReport> report = std::make_shared<Client::MatchReport>(lines);
    std::unique_ptr<Platform::Engine> engine;
    Platform::Sdl::SdlBackend* window = nullptr;
};

TEST_F(ClientScene, MouseSwipeSwapsOnTheLocalTurnAndTheBotAnswers) {
    GamePlay* play = nullptr;
    auto localTurnReady = [&] {
        play = GamePlay::instance;
        return play && play->gameBoard && play->IsFirstTurnStarted() && play->GetRound() > 0 && play->IsMyTurn() && play->IsInputTouchPossible() &&
               !play->uiGame->IsPauseTimer() && play->gameBoard->IsTouchable();
    };
    ASSERT_TRUE(RunUntil(localTurnReady, 60)) << lines.str();
    ASSERT_GT(window->viewport().x, 0) << "the window should be letterboxed";
    // The match's booster and skills have their records: without them the booster never fires.
    ASSERT_NE(ResourceManager::instance, nullptr);
    EXPECT_NE(ResourceManager::instance->GetBoosterAssetData("BST_001"), nullptr);

    for (int move = 0; move < 2 && play->IsMyTurn(); ++move) {
        MatchBoard& board = *play->gameBoard;
        ASSERT_FALSE(board.swappableBlockDatas().empty());
        const auto swap = board.swappableBlockDatas().front();

        Mouse(SDL_MOUSEBUTTONDOWN, CellPixel(board, swap.movingBlockIndex));
        EXPECT_EQ(GameInput::GetInstance().GetTouchedBlockTotalIndex(), swap.movingBlockIndex) << "the cell under the pointer";
        Mouse(SDL_MOUSEMOTION, CellPixel(board, swap.movingTargetIndex));
        Mouse(SDL_MOUSEBUTTONUP, CellPixel(board, swap.movingTargetIndex));
        // The swipe reached the cell under the pointer and the board took the swap at once.
        EXPECT_NE(board.gameStep(), MatchBoard::STEP::INPUTTING) << "move " << move;
        ASSERT_TRUE(RunUntil([&] { return board.gameStep() == MatchBoard::STEP::INPUTTING; }, 30));
        if (!RunUntil(localTurnReady, 5)) break;
    }
    // The bot takes its turn and plays.
    ASSERT_TRUE(RunUntil([&] { return !play->IsMyTurn(); }, 60)) << lines.str();
    const int botScore = play->enemyScore;
    ASSERT_TRUE(RunUntil([&] { return play->enemyScore > botScore || play->IsMyTurn(); }, 60));
    EXPECT_GT(play->enemyScore, botScore) << lines.str();
}

// The in-game display's labels are drawn where their widgets stand: the window shows something else
// there once a label's text is gone.
TEST_F(ClientScene, ScoreAndGaugeLabelsAreDrawnWhereTheirWidgetsStand) {
    ASSERT_TRUE(RunUntil([] { return GamePlay::instance && GamePlay::instance->IsFirstTurnStarted(); }, 60)) << lines.str();
    auto* widgets = dynamic_cast<InGameWidgets*>(&GamePlay::instance->uiGame->screen());
    ASSERT_NE(widgets, nullptr);
    // The opening show's blur goes as the first turn starts.
    ASSERT_TRUE(RunUntil([&] { return !widgets->topLayer->IsOn(); }, 2));
    for (Platform::Label* label : {widgets->score->txtMyScore.get(), widgets->score->txtEnemyScore.get(),
                                   widgets->boosterGauges[1]->txtBoosterMax.get()}) {
        ASSERT_NE(label, nullptr);
        ASSERT_FALSE(label->text.empty());
        EXPECT_GT(Testing::PixelsOfLabel(*window, *engine, *label, 12, 8), 10) << label->gameObject().name() << " '" << label->text << "'";
    }
}

}  // namespace
