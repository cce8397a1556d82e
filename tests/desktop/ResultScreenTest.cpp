// The client's game scene played to its end: the result screen shows over the board, and its OK starts
// the next match. The match runs on the virtual clock without drawing; the window draws its last frame
// (saved as desktop_result.png).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "board/GameBoard.h"
#include "data/BoosterAssetData.h"
#include "data/GameData.h"
#include "desktop/WindowTestSupport.h"
#include "lobby/UIBoosterCard.h"
#include "main/BlockLooks.h"
#include "main/GameScene.h"
#include "main/WidgetLooks.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/InGameWidgets.h"
#include "match/UIGame.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/render/sdl/SdlBackend.h"
#include "platform/ui/Widgets.h"
#include "support/TestEngine.h"

namespace {

using namespace Brindle;

// Plays one match to its end, examines the result screen, then clicks OK and lets the second match
// begin. The later checks compare the board with what was noted before the click, so those values
// have to be taken while the first match's blocks are still there.
TEST(ResultScreen, AMatchPlayedToItsEndShowsTheResultOverTheBoardAndOkStartsTheNext) {
    Platform::Sdl::SdlBackend::Options options;
    // Software rendering into a hidden window lets the test draw and read back frames without a
    // graphics card or a visible window.
    options.software = true;
    options.hidden = true;
    options.width = 540;
    options.height = 960;
    std::string why;
    auto window = Platform::Sdl::SdlBackend::Open(options, &why);
    BRINDLE_REQUIRE_WINDOW(window, why);
    Client::AddClientLooks(*window);  // as the client draws

    Platform::Log::SetEcho(false);
    Testing::TestEngine engine{1.0f / 30.0f};
    // The same size as the window's, so that the layout and the picture read back from the window
    // agree.
    engine.screen().SetSize(540, 960);
    // Seeded before the scene is registered and loaded, so that random draws made during loading
    // repeat from run to run too.
    Platform::Random::InitState(5);
    std::ostringstream lines;
    auto report = std::make_shared<Client::MatchReport>(lines);
    Client::RegisterGameScene(engine, {report, true, true, true});
    engine.LoadScene(Client::GAME_SCENE);
    // At 1/30 s a frame, 30 * 400 = 12000 frames are 400 s of game time. The limit turns a match
    // that never ends into a failure instead of a hang.
    for (int frame = 0; frame < 30 * 400 && !report->finished(); ++frame) engine.Frame();
    ASSERT_TRUE(report->finished()) << lines.str();
    engine.RunFor(3.0f);  // the screen's opening

    // Casting the address gives null for a screen of another type, which the ASSERT below reports;
    // casting the reference would throw.
    auto* widgets = dynamic_cast<InGameWidgets*>(&GamePlay::instance->uiGame->screen());
    ASSERT_NE(widgets, nullptr);
    UIGameResult* result = widgets->uiGameResult.get();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->gameObject().activeInHierarchy());
    ASSERT_NE(result->txtTitle.get(), nullptr);
    // The expected title follows the report's result, so the check holds whichever side wins with
    // this seed. A result other than WIN or LOSE counts as a draw.
    const char* title = report->result() == GameResult::WIN    ? "UI_GAME_RESULT_YOUWIN"
                        : report->result() == GameResult::LOSE ? "UI_GAME_RESULT_YOULOSE"
                                                               : "UI_GAME_RESULT_DRAW";
    EXPECT_EQ(result->txtTitle->text, UIGame::GetText(title)) << lines.str();
    // Both players' boosters on the lobby's booster card, without its status parts.
    for (auto [view, id] : {std::pair{result->uiBoosterCard.get(), GamePlayData::readyBoosterID},
                            std::pair{result->uiBoosterCardEnemy.get(), GamePlayData::readyEnemyBoosterID}}) {
        const auto* card = dynamic_cast<const UIBoosterCard*>(view);
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->mData, nullptr);
        EXPECT_EQ(card->mData->id, id);
        EXPECT_TRUE(card->gameObject().activeInHierarchy());
        EXPECT_FALSE(card->objCount->activeSelf() || card->objGold->activeSelf() || card->objLock->activeSelf());
    }

    // The title is drawn where it stands: the window shows something else there without it.
    const auto shot = window->CaptureFrame(engine);
    // Checked first because the optional is dereferenced in the next statement.
    ASSERT_TRUE(shot.has_value());
    Platform::Sdl::SavePng(*shot, "desktop_result.png");
    EXPECT_GT(Testing::PixelsOfLabel(*window, engine, *result->txtTitle, 60, 10), 30);

    // Both sides' figures in their columns, the player's left of the centre, and OK's caption.
    struct Figure {
        Platform::Label* label;
        bool left;
    };
    for (const Figure f : {Figure{result->txtGetTrophy.get(), true}, Figure{result->txtGetGold.get(), true},
                           Figure{result->txtGetTrophyEnemy.get(), false}, Figure{result->txtGetGoldEnemy.get(), false},
                           Figure{result->txtMyName.get(), true}, Figure{result->txtEnemyName.get(), false}}) {
        SCOPED_TRACE(f.label->gameObject().name());
        const float x = f.label->transform().position().x;
        // Both comparisons are needed to keep the middle clear. A right-hand label at x = 30
        // passes the first, as it is not below -50, but fails the second, as it is not above 50.
        EXPECT_EQ(x < -50, f.left);
        EXPECT_EQ(x > 50, !f.left);
        // An empty label has no glyphs to count, so only its column is checked.
        if (!f.label->PlainText().empty()) {
            EXPECT_GT(Testing::PixelsOfLabel(*window, engine, *f.label, 12, 10), 20);
        }
    }
    EXPECT_GT(Testing::PixelsOfLabel(*window, engine, *result->txtBtnOk, 20, 10), 20);

    // OK with the mouse: the next match runs on the same board view and pool of block views.
    const GameBoard* board = GameBoard::instance;
    ASSERT_NE(board, nullptr);
    // Blocks move between the list in use and the ready list, so only the sum of the two can be
    // compared later.
    const std::size_t views = board->blocks.size() + board->blocks_ready.size();
    // Kept for its address alone: it is compared below and never dereferenced.
    const Block* firstView = board->blocks.empty() ? nullptr : board->blocks.front().get();
    const auto* canvas = result->BtnOk->GetComponentInParent<Platform::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const Platform::Vector2 ok = canvas->WorldToScreen(result->BtnOk->transform().position());
    const auto& vp = window->viewport();
    // Press and release go out in separate frames, so the engine sees the button held before it is
    // let go.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = vp.x + static_cast<int>(ok.x);
        // Mouse events count y down from the top and WorldToScreen counts up from the bottom,
        // hence the subtraction.
        e.button.y = vp.y + vp.height - static_cast<int>(ok.y);
        window->HandleEvent(engine, e);
        engine.Frame();
    }
    engine.Frame();
    // This was true when the first match ended, so false shows that the report has started over.
    EXPECT_FALSE(report->finished());
    EXPECT_NE(lines.str().find("new match against the bot"), std::string::npos);
    // Fetched again through GamePlay::instance, because widgets and result were taken from the
    // first match's screen.
    auto* next = dynamic_cast<InGameWidgets*>(&GamePlay::instance->uiGame->screen());
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->uiGameResult->gameObject().activeInHierarchy());
    // Up to 30 * 60 = 1800 frames, or 60 s of game time, for the first turn, so that the board is
    // compared once the new match is really being played.
    for (int frame = 0; frame < 30 * 60 && report->turns() == 0; ++frame) engine.Frame();
    EXPECT_GT(report->turns(), 0) << lines.str();
    EXPECT_EQ(GameBoard::instance, board);
    EXPECT_EQ(board->blocks.size() + board->blocks_ready.size(), views);
    // The view may be in use or waiting in the ready list by now, so both are searched. An equal
    // count alone would not show that the same objects were kept.
    const bool viewKept = std::any_of(board->blocks.begin(), board->blocks.end(), [&](const auto& b) { return b.get() == firstView; }) ||
                          std::any_of(board->blocks_ready.begin(), board->blocks_ready.end(), [&](const auto& b) { return b.get() == firstView; });
    EXPECT_TRUE(viewKept);

    // These values are static and outlive the test, so they are reset for the tests that run after
    // it in the same process.
    GameData::matchPartnerType = 0;
    GamePlayData::ClearForTest();
}

}  // namespace
