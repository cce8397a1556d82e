// The in-game display in a real window: the local side's panel below the board and the opponent's
// above it show their name, score, gauge, skill buttons and moves in the side's colour, the round flags show the round being played, and a
// click on a local skill button reaches the match and leaves the button drawn as used, as a click on
// the use-booster button fires the booster. The match
// runs on the test clock; the window draws only the frames the test reads (saved as hud_*.png).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include "data/GameData.h"
#include "desktop/WindowTestSupport.h"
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
using Platform::Color;

class Hud : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        window = Platform::Sdl::SdlBackend::Open({.width = 540, .height = 960, .hidden = true, .software = true}, &why);
        BRINDLE_REQUIRE_WINDOW(window, why);
        Client::AddClientLooks(*window);
        Platform::Log::SetEcho(false);
        engine.screen().SetSize(540, 960);
        Platform::Random::InitState(5);
        Client::RegisterGameScene(engine, {report, true, true});
        engine.LoadScene(Client::GAME_SCENE);
    }
    void TearDown() override {
        GameData::matchPartnerType = 0;
        GamePlayData::ClearForTest();
    }

    // Runs to the local turn with the board open to a swipe.
    bool RunToLocalTurn() {
        for (int frame = 0; frame < 30 * 60; ++frame) {
            GamePlay* p = GamePlay::instance;
            if (p && p->IsFirstTurnStarted() && p->GetRound() > 0 && p->IsMyTurn() && p->IsInputTouchPossible() &&
                !p->uiGame->IsPauseTimer() && !p->uiGame->screen().IsTurnBannerShowing() && p->gameBoard &&
                p->gameBoard->gameStep() == MatchBoard::STEP::INPUTTING) {
                play = p;
                widgets = dynamic_cast<InGameWidgets*>(&p->uiGame->screen());
                return widgets != nullptr;
            }
            engine.Frame();
        }
        return false;
    }

    Platform::Sdl::Capture Shot(const char* file) {
        auto shot = window->CaptureFrame(engine);
        EXPECT_TRUE(shot.has_value());
        if (!shot) return {};
        Platform::Sdl::SavePng(*shot, file);
        return *shot;
    }

    // The window pixel of a display object's place.
    SDL_Point PixelOf(const Platform::Component& c) const {
        const auto* canvas = c.gameObject().GetComponentInParent<Platform::Canvas>();
        const Platform::Vector2 s = canvas ? canvas->WorldToScreen(c.transform().position()) : Platform::Vector2{};
        const auto& vp = window->viewport();
        return {vp.x + static_cast<int>(s.x), vp.y + vp.height - static_cast<int>(s.y)};
    }

    // The mean colour of a square around a pixel.
    static Color Mean(const Platform::Sdl::Capture& shot, SDL_Point at, int half) {
        Color sum{0, 0, 0, 0};
        int n = 0;
        for (int y = at.y - half; y <= at.y + half; ++y)
            for (int x = at.x - half; x <= at.x + half; ++x) {
                if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
                const Color c = shot.At(x, y);
                sum.r += c.r, sum.g += c.g, sum.b += c.b, ++n;
            }
        return n ? Color{sum.r / n, sum.g / n, sum.b / n, 1} : sum;
    }
    static bool Bluish(Color c) { return c.b > c.r + 0.2f; }
    static bool Reddish(Color c) { return c.r > c.b + 0.2f; }
    static bool Greyish(Color c) { return std::fabs(c.r - c.b) < 0.1f && std::fabs(c.g - c.b) < 0.1f; }

    void Click(SDL_Point at) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = at.x;
            e.button.y = at.y;
            window->HandleEvent(engine, e);
            engine.Frame();
        }
    }

    std::unique_ptr<Platform::Sdl::SdlBackend> window;
    Testing::TestEngine engine{1.0f / 30.0f};
    std::ostringstream lines;
    std::shared_ptr<Client::MatchReport> report = std::make_shared<Client::MatchReport>(lines);
    GamePlay* play = nullptr;
    InGameWidgets* widgets = nullptr;
};

TEST_F(Hud, EachSideShowsScoreGaugeSkillsAndMovesInItsBandAndTheFlagsTheRound) {
    ASSERT_TRUE(RunToLocalTurn()) << lines.str();
    const auto shot = Shot("hud_panels.png");
    // The board lies between the clock and the local side's band.
    const int boardTop = PixelOf(*widgets->timer).y, boardBottom = static_cast<int>(shot.height * (640.0f + 490) / 1280);
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side == 0 ? "mine" : "the opponent's");
        auto* total = side == 0 ? widgets->score->txtMyScore.get() : widgets->score->txtEnemyScore.get();
        UIGameBoosterButton& gauge = *widgets->boosterGauges[side];
        for (Platform::Label* label : {widgets->names[side].get(), total, gauge.txtBoosterNow.get(), gauge.txtBoosterMax.get()}) {
            ASSERT_FALSE(label->text.empty()) << label->gameObject().name();
            EXPECT_GT(Testing::PixelsOfLabel(*window, engine, *label, 14, 9), 10) << label->gameObject().name();
        }
        // The local side below the board, the opponent above it; each widget in its side's colour.
        bool (*own)(Color) = side == 0 ? Bluish : Reddish;
        for (const Platform::Component* c : std::initializer_list<const Platform::Component*>{
                 total, &gauge, widgets->skillButtons[side][0].get(), widgets->skillButtons[side][1].get()}) {
            const SDL_Point at = PixelOf(*c);
            if (side == 0) EXPECT_GT(at.y, boardBottom) << c->gameObject().name();
            else EXPECT_LT(at.y, boardTop) << c->gameObject().name();
        }
        SDL_Point card = PixelOf(*gauge.imgBoosterCard);
        card.y += 20;  // the card's rim, below its icon
        EXPECT_TRUE(own(Mean(shot, card, 2)));
        for (auto& button : widgets->skillButtons[side]) {
            // The button's rim: its centre holds the icon.
            SDL_Point rim = PixelOf(*button);
            rim.y += static_cast<int>(UIGameSkillButton::SIZE * 0.75f * 0.42f);
            EXPECT_TRUE(own(Mean(shot, rim, 2))) << button->gameObject().name();
        }
        // The moves left stand as bright pips.
        const auto& pips = side == 0 ? widgets->moves->skelMyMoves : widgets->moves->skelEnemyMoves;
        const Color pip = Mean(shot, PixelOf(*pips[0]), 5);
        EXPECT_GT(pip.r + pip.g, 1.4f);
    }
    // The round being played is the bright flag; the rounds to come stay faint.
    const auto& flags = widgets->roundFlags->skelRound5;
    const int round = play->GetRound();
    ASSERT_GE(round, 1);
    const Color now = Mean(shot, PixelOf(*flags[round - 1]), 6), ahead = Mean(shot, PixelOf(*flags[round]), 6);
    EXPECT_GT(now.r + now.g, ahead.r + ahead.g + 0.5f);
}

TEST_F(Hud, AClickOnALocalSkillButtonUsesTheSkillAndTheButtonShowsItUsed) {
    ASSERT_TRUE(RunToLocalTurn()) << lines.str();
    // A skill that acts at once, not the hammer's board pick.
    const int slot = GamePlayData::MySkill(0) == "SK001" ? 1 : 0;
    ASSERT_NE(GamePlayData::MySkill(slot), "SK001");
    UIGameSkillButton& button = *widgets->skillButtons[0][slot];
    ASSERT_TRUE(button.IsActive());
    const auto ready = Shot("hud_skill_ready.png");  // also places the window's canvas
    SDL_Point rim = PixelOf(button);
    rim.y += static_cast<int>(UIGameSkillButton::SIZE * 0.75f * 0.42f);
    EXPECT_TRUE(Bluish(Mean(ready, rim, 2)));

    Click(PixelOf(button));
    EXPECT_TRUE(slot == 0 ? play->GetFirstSkill(0) : play->GetSecondSkill(0)) << "the click reached the match";
    EXPECT_FALSE(slot == 0 ? play->GetSecondSkill(0) : play->GetFirstSkill(0));
    EXPECT_FALSE(button.IsActive());
    engine.RunFor(3.0f);  // the used skill's show
    EXPECT_TRUE(Greyish(Mean(Shot("hud_skill_used.png"), rim, 2)));
}

TEST_F(Hud, AFullGaugeBringsUpTheUseBoosterButtonBelowTheBoardAndAClickFiresTheBooster) {
    ASSERT_TRUE(RunToLocalTurn()) << lines.str();
    const int cost = GamePlayData::readyBoosterCost;
    ASSERT_GT(cost, 0);
    play->boosterEnergy[0] = cost;
    play->boosterEnergyMax[0] = cost;
    widgets->SetBooster(0, cost, false, false);
    engine.RunFor(1.5f);  // the button's way up
    UIGameUseBooster& area = *widgets->useBooster;
    ASSERT_TRUE(area.IsButtonShown());
    for (int frame = 0; frame < 30 * 10 && !play->IsBoosterUsable(); ++frame) engine.Frame();
    ASSERT_TRUE(play->IsBoosterUsable());
    widgets->SetBoosterBtnActivation(true);
    const auto lit = Shot("hud_booster_ready.png");
    const SDL_Point at = PixelOf(*area.btnUseBooster);
    EXPECT_GT(at.y, static_cast<int>(lit.height * (640.0f + 490) / 1280)) << "below the board";
    SDL_Point rim = at;
    rim.x -= static_cast<int>(UIGameUseBooster::SIZE * 0.75f * 0.42f);  // left of the card
    const Color litRim = Mean(lit, rim, 2);
    EXPECT_TRUE(Bluish(litRim));
    widgets->SetBoosterBtnActivation(false);
    const Color idleRim = Mean(Shot("hud_booster_idle.png"), rim, 2);
    EXPECT_GT(litRim.r + litRim.g, idleRim.r + idleRim.g + 0.2f) << "lit while it can be used";

    widgets->SetBoosterBtnActivation(true);
    Click(at);
    EXPECT_LT(play->boosterEnergy[0], cost) << "the click fired the booster";
}

}  // namespace
