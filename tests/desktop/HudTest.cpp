// The in-game display in a real window: the local side's panel below the board and the opponent's
// above it show their name, score, gauge, skill buttons and moves in the side's colour, the round flags show the round being played, and a
// click on a local skill button reaches the match and leaves the button drawn as used, as a click on
// the use-booster button fires the booster. The match
// runs on the test clock; the window draws only the frames the test reads (saved as hud_*.png).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/Block.h"
#include "board/BoardGeometry.h"
#include "board/GameEffectManager.h"
#include "board/GameBoard.h"
#include "data/GameData.h"
#include "desktop/WindowTestSupport.h"
#include "main/GameScene.h"
#include "main/WidgetLooks.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/InGameWidgets.h"
#include "match/UIGame.h"
#include "match/UIMatchLoading.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/render/RenderData.h"
#include "platform/render/sdl/DrawList.h"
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

    // The window pixels a display object's layout rectangle covers.
    SDL_Rect RectOf(const Platform::RectTransform& rect) const {
        const auto* canvas = rect.gameObject().GetComponentInParent<Platform::Canvas>();
        const auto& vp = window->viewport();
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const auto& corner : rect.GetWorldCorners()) {
            const Platform::Vector2 s = canvas ? canvas->WorldToScreen(corner) : Platform::Vector2{};
            const float x = static_cast<float>(vp.x) + s.x, y = static_cast<float>(vp.y + vp.height) - s.y;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        return {static_cast<int>(minX), static_cast<int>(minY), static_cast<int>(maxX - minX), static_cast<int>(maxY - minY)};
    }

    // The share of a box where the window shows `drawn`: the pixels that change when it is not drawn.
    float ShareDrawn(Platform::Component& drawn, SDL_Rect box) {
        const auto with = window->CaptureFrame(engine);
        drawn.SetEnabled(false);
        const auto without = window->CaptureFrame(engine);
        drawn.SetEnabled(true);
        if (!with || !without) return -1;
        int changed = 0, all = 0;
        for (int y = std::max(box.y, 0); y < std::min(box.y + box.h, with->height); ++y)
            for (int x = std::max(box.x, 0); x < std::min(box.x + box.w, with->width); ++x) {
                const Color a = with->At(x, y), b = without->At(x, y);
                changed += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.1f;
                ++all;
            }
        return all ? static_cast<float>(changed) / static_cast<float>(all) : -1;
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

    void Mouse(Uint32 type, SDL_Point at) {
        Testing::SendMouse(*window, engine, type, at);
        engine.Frame();
    }
    void Click(SDL_Point at) {
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        Mouse(SDL_MOUSEBUTTONUP, at);
    }

    // The window position of a board point in the board's own units (cell centres from
    // BoardGeometry), under the camera of the window (at the origin, worldHeight units tall).
    Platform::Vector2 BoardPixel(const MatchBoard& board, Platform::Vector2 local) const {
        const auto pos = board.position();
        const auto scale = board.scale();
        const auto& vp = window->viewport();
        const float k = static_cast<float>(vp.height) / window->options().worldHeight;
        return {static_cast<float>(vp.x) + static_cast<float>(vp.width) / 2 + (pos.x + scale.x * local.x) * k,
                static_cast<float>(vp.y) + static_cast<float>(vp.height) / 2 - (pos.y + scale.y * local.y) * k};
    }
    SDL_Point CellPixel(const MatchBoard& board, int cell) const {
        const auto p = BoardPixel(board, BoardGeometry::CellCentre(cell));
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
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

// While new blocks fall into the board after a swap, no block is drawn above the board's top edge
// (over the opponent's panel and the clock); inside the board they are. The block pixels of a frame
// are those that change when the block views are drawn at no size.
TEST_F(Hud, FallingBlocksAreDrawnOnlyInsideTheBoard) {
    ASSERT_TRUE(RunToLocalTurn()) << lines.str();
    MatchBoard& board = *play->gameBoard;
    Platform::Transform* area = GameBoard::instance ? GameBoard::instance->transform().Find("BlockArea") : nullptr;
    ASSERT_NE(area, nullptr);
    const std::vector<Block*> views = area->gameObject().GetComponentsInChildren<Block>();
    ASSERT_FALSE(views.empty());
    constexpr float kEdge = BoardGeometry::SPAN / 2 + BoardGeometry::PITCH / 2;
    Shot("hud_refill.png");  // places the window's canvas; then replaced by a frame of the refill
    const int boardTop = static_cast<int>(std::lround(BoardPixel(board, {0, kEdge}).y));
    const int topRow = static_cast<int>(BoardPixel(board, {0, kEdge - BoardGeometry::PITCH}).y);

    ASSERT_FALSE(board.swappableBlockDatas().empty());
    const auto swap = board.swappableBlockDatas().front();
    Mouse(SDL_MOUSEBUTTONDOWN, CellPixel(board, swap.movingBlockIndex));
    Mouse(SDL_MOUSEMOTION, CellPixel(board, swap.movingTargetIndex));
    Mouse(SDL_MOUSEBUTTONUP, CellPixel(board, swap.movingTargetIndex));
    ASSERT_NE(board.gameStep(), MatchBoard::STEP::INPUTTING) << "the swap stands";

    int above = 0, inTopRow = 0, framesPlayed = 0;
    for (int frame = 0; frame < 30 * 10 && board.gameStep() != MatchBoard::STEP::INPUTTING; ++frame) {
        engine.Frame();
        ++framesPlayed;
        const auto with = window->CaptureFrame(engine);
        std::vector<Platform::Vector3> scales;
        for (Block* view : views) {
            scales.push_back(view->transform().localScale());
            view->transform().SetLocalScale({0, 0, 0});
        }
        const auto without = window->CaptureFrame(engine);
        for (std::size_t i = 0; i < views.size(); ++i) views[i]->transform().SetLocalScale(scales[i]);
        ASSERT_TRUE(with && without);
        const auto& vp = window->viewport();
        for (int y = vp.y; y < std::min(topRow + 4, vp.y + vp.height); ++y)
            for (int x = vp.x; x < vp.x + vp.width; ++x) {
                const Color a = with->At(x, y), b = without->At(x, y);
                const bool block = std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.05f;
                if (!block) continue;
                if (y < boardTop - 1) ++above;
                else ++inTopRow;
            }
        if (framesPlayed == 8 || above > 0) Platform::Sdl::SavePng(*with, "hud_refill.png");
        if (above > 0) break;
    }
    EXPECT_GT(framesPlayed, 10) << "the swap's clears and refill played";
    EXPECT_GT(inTopRow, 0) << "blocks are drawn at the board's top";
    EXPECT_EQ(above, 0) << "block pixels above the board's top edge (see hud_refill.png)";
}

// The combo text stands over the blocks: drawn after every block view, and not cut by the board's
// edge (a combo on the top row shows above it).
TEST_F(Hud, TheComboTextIsDrawnOverTheBlocks) {
    ASSERT_TRUE(RunToLocalTurn()) << lines.str();
    GameBoard* board = GameBoard::instance;
    ASSERT_TRUE(board && board->effectManager);
    const auto top = BoardGeometry::CellCentre(BoardGeometry::Cell(3, BoardGeometry::SIDE - 1));
    FieldEffectObject* combo = board->effectManager->StartEffect(top.x, top.y, GameEffectManager::COMBO_TEXT, 1.25f);
    ASSERT_NE(combo, nullptr);
    const auto texts = combo->gameObject().GetComponentsInChildren<Platform::TextRenderer>();
    ASSERT_FALSE(texts.empty());
    for (auto* text : texts) text->text = "2 Combo";
    const Platform::Transform* area = board->transform().Find("BlockArea");
    ASSERT_NE(area, nullptr);
    const auto* areaClip = area->gameObject().GetComponent<Platform::RenderClip>();
    ASSERT_NE(areaClip, nullptr);
    std::size_t lastBlock = 0, firstText = SIZE_MAX, blocks = 0;
    const auto items = Platform::Sdl::CollectDrawItems(engine);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].clip == areaClip) {
            lastBlock = i;
            ++blocks;
        }
        if (std::find(texts.begin(), texts.end(), items[i].component) != texts.end()) {
            firstText = std::min(firstText, i);
            EXPECT_EQ(items[i].clip, nullptr);
        }
    }
    ASSERT_GT(blocks, 0u);
    ASSERT_NE(firstText, SIZE_MAX);
    EXPECT_GT(firstText, lastBlock);
}

// Every button of the in-game display, and each round flag, carries an icon that is a shape and not a
// blank square: part of the icon's rectangle changes when the icon is not drawn (the icon) and part
// does not (its panel shows around the shape).
TEST_F(Hud, EveryButtonShowsAnIconOnItsPanel) {
    ASSERT_TRUE(RunToLocalTurn()) << lines.str();
    const int cost = GamePlayData::readyBoosterCost;  // the use-booster button comes up with a full gauge
    play->boosterEnergy[0] = play->boosterEnergyMax[0] = cost;
    widgets->SetBooster(0, cost, false, false);
    engine.RunFor(1.5f);
    ASSERT_TRUE(widgets->useBooster->IsButtonShown());
    Shot("hud_icons.png");

    struct Icon {
        std::string what;
        Platform::Component* drawn;
        SDL_Rect box;
    };
    std::vector<Icon> icons;
    auto image = [&](std::string what, Platform::Image* icon) {
        ASSERT_NE(icon, nullptr) << what;
        icons.push_back({std::move(what), icon, RectOf(*icon->rectTransform())});
    };
    for (int side = 0; side < 2; ++side) {
        for (int slot = 0; slot < 2; ++slot)
            image("skill " + std::to_string(side) + "/" + std::to_string(slot), widgets->skillButtons[side][slot]->imgIcon_On.get());
        image("booster gauge " + std::to_string(side), widgets->boosterGauges[side]->imgBoosterIcon.get());
    }
    image("use booster", widgets->useBooster->imgBoosterIcon.get());
    image("emoticon", widgets->imgEmoticonIcon.get());
    image("option", widgets->imgOptionIcon.get());
    const auto& flags = widgets->roundFlags->skelRound5;
    const int flagPixels = static_cast<int>(36 * window->viewport().height / 1280.0f);  // the flags' canvas size
    for (std::size_t i = 0; i < 4 && i < flags.size(); ++i) {
        const SDL_Point at = PixelOf(*flags[i]);
        icons.push_back({"round flag " + std::to_string(i + 1), flags[i].get(),
                         {at.x - flagPixels / 2, at.y - flagPixels / 2, flagPixels, flagPixels}});
    }
    for (const Icon& icon : icons) {
        const float share = ShareDrawn(*icon.drawn, icon.box);
        EXPECT_GT(share, 0.1f) << icon.what << ": no icon is drawn";
        EXPECT_LT(share, 0.9f) << icon.what << ": the icon is a blank square";
    }
}

// The opening, the option menu, the chat and the matchmaking screen are drawn over the display
// where they stand (their panels change the pixels they cover).
TEST_F(Hud, TheOpeningTheMenusAndTheMatchmakingScreenAreDrawnOverTheDisplay) {
    for (int frame = 0; frame < 10 * 60; ++frame) {
        GamePlay* p = GamePlay::instance;
        if (p && p->uiGame->screen().IsOpeningShowing()) break;
        engine.Frame();
    }
    engine.RunFor(2.0f);  // into the show: the coin has landed
    auto* display = dynamic_cast<InGameWidgets*>(&GamePlay::instance->uiGame->screen());
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display->uiOpening->gameObject().activeSelf());
    Shot("hud_opening.png");
    auto* band = display->uiOpening->transform().Find("infoBodyMy")->gameObject().GetComponent<Platform::Image>();
    EXPECT_GT(ShareDrawn(*band, RectOf(*band->rectTransform())), 0.5f);

    ASSERT_TRUE(RunToLocalTurn()) << lines.str();
    engine.TapOn(widgets->btnOption->gameObject());
    engine.RunFor(0.3f);
    ASSERT_TRUE(widgets->uiGameOption->IsOpen());
    Shot("hud_options.png");
    Platform::Image& options = *widgets->uiGameOption->imgBg;
    EXPECT_GT(ShareDrawn(options, RectOf(*options.rectTransform())), 0.5f);
    engine.TapOn(widgets->uiGameOption->btnClose->gameObject());
    engine.RunFor(0.3f);
    ASSERT_FALSE(widgets->uiGameOption->IsOpen());

    engine.TapOn(widgets->btnEmoticon->gameObject());
    engine.Frame();
    ASSERT_TRUE(widgets->uiGameChat->IsOpen());
    Shot("hud_chat.png");
    Platform::Image& line = *widgets->uiGameChat->uiContents[7]->gameObject().GetComponent<Platform::Image>();
    EXPECT_GT(ShareDrawn(line, RectOf(*line.rectTransform())), 0.5f);
    engine.TapOn(widgets->uiGameChat->btnClose->gameObject());
    engine.Frame();
    ASSERT_FALSE(widgets->uiGameChat->IsOpen());

    // The matchmaking screen over everything of the scene (no web client here: it only searches).
    UIMatchLoading* search = UIMatchLoading::Create(*engine.CreateObject("UIMatchLoading"));
    engine.Frame();
    search->StartMatch("BST_001", 5, false);
    engine.RunFor(0.5f);
    Shot("hud_matchmaking.png");
    auto* cancel = search->objDisableCancel->GetComponent<Platform::Image>();
    EXPECT_GT(ShareDrawn(*cancel, RectOf(*cancel->rectTransform())), 0.5f);
    search->HideLoading();
}

}  // namespace
