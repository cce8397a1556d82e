// The board's flying score and energy tokens head for the in-game display's widgets, which stand on
// the display's canvas in canvas units: the board view's target is the world point drawn where the
// widget is drawn.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <vector>

#include "board/GameEffectManager.h"
#include "data/GameData.h"
#include "main/GameScene.h"
#include "match/GameBoardPort.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/InGameWidgets.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/ui/Widgets.h"
#include "support/TestEngine.h"

namespace {

using namespace Brindle;
using Platform::Vector2;
using Platform::Vector3;

// Screen pixels of a world point under the controller's camera (the inverse of its ScreenToWorld).
Vector2 CameraScreenOf(const MatchCamera& cam, Vector3 world, Vector2 screen) {
    const float pixelsPerUnit = screen.y / (2 * cam.orthographicSize);
    return {(world.x - cam.centre.x) * pixelsPerUnit + screen.x / 2, (world.y - cam.centre.y) * pixelsPerUnit + screen.y / 2};
}

TEST(TokenTarget, CanvasPointsBecomeTheWorldPointsDrawnAtTheSameSpot) {
    struct Case {
        int screenWidth, screenHeight;
        Vector2 camCentre;
        Vector3 canvas;
        Vector3 world;
    };
    // The canvas is 1280 units high and the camera 10, both centred: 128 canvas units a world unit
    // on a screen of the canvas's shape. A narrower screen shrinks the canvas, not the world.
    const Case cases[] = {
        {720, 1280, {0, 0}, {0, 0, 0}, {0, 0, 0}},
        {720, 1280, {0, 0}, {0, 640, 0}, {0, 5, 0}},
        {720, 1280, {0, 0}, {360, -640, 0}, {2.8125f, -5, 0}},
        {540, 960, {0, 0}, {-200, 530, 7}, {-1.5625f, 4.140625f, 0}},
        {1000, 1280, {0, 0}, {128, 256, 0}, {1, 2, 0}},  // wider: bars beside the canvas
        {360, 1280, {0, 0}, {128, 256, 0}, {0.5f, 1, 0}},  // narrower: the canvas fits the width
        {720, 1280, {1, -2}, {128, 0, 0}, {2, -2, 0}},
    };
    for (const Case& c : cases) {
        Testing::TestEngine engine;
        engine.screen().SetSize(c.screenWidth, c.screenHeight);
        auto* canvas = engine.CreateObject("Canvas")->AddComponent<Platform::Canvas>();
        MatchCamera cam;
        cam.centre = c.camCentre;
        const Vector3 w = CanvasToWorld(*canvas, cam, c.canvas);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f) << c.screenWidth << "x" << c.screenHeight << " " << c.canvas.x << "," << c.canvas.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-4f) << c.screenWidth << "x" << c.screenHeight << " " << c.canvas.x << "," << c.canvas.y;
        EXPECT_EQ(w.z, 0);
    }
}

// The client's game scene, played by its auto-player on the virtual clock.
class SceneTokens : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetEcho(false);
        Platform::Random::InitState(5);
        engine.screen().SetSize(540, 960);
        Client::RegisterGameScene(engine, {report, true, true});
        engine.LoadScene(Client::GAME_SCENE);
        engine.Frame();
    }
    void TearDown() override {
        GameData::matchPartnerType = 0;
        GamePlayData::ClearForTest();
    }

    std::ostringstream lines;
    std::shared_ptr<Client::MatchReport> report = std::make_shared<Client::MatchReport>(lines);
    Testing::TestEngine engine{1.0f / 30.0f};
};

TEST_F(SceneTokens, TokenFlightsEndWhereTheirWidgetsAreDrawn) {
    GamePlay* play = GamePlay::instance;
    ASSERT_NE(play, nullptr);
    auto* widgets = dynamic_cast<InGameWidgets*>(&play->uiGame->screen());
    ASSERT_NE(widgets, nullptr) << "the scene shows the in-game widgets";
    auto* canvas = widgets->score->gameObject().GetComponentInParent<Platform::Canvas>();
    ASSERT_NE(canvas, nullptr);

    using EFF = GameEffectManager::EFF_NAME;
    // Each token pool and the widget its tokens fly to.
    const std::map<EFF, Platform::GameObject*> targets{
        {EFF::SCORE_ADD_MY, &widgets->score->txtMyAddedScore->gameObject()},
        {EFF::SCORE_ADD_ENEMY, &widgets->score->txtEnemyAddedScore->gameObject()},
        {EFF::BOOSTER_ENERGY_MY, widgets->boosterGauges[0]->objAddBooster.get()},
        {EFF::BOOSTER_ENERGY_ENEMY, widgets->boosterGauges[1]->objAddBooster.get()},
    };
    // A token's last position while shown is where its flight ended.
    std::map<FieldEffectObject*, std::pair<EFF, Vector3>> flying;
    std::map<EFF, std::vector<Vector3>> landed;
    auto follow = [&] {
        auto* effects = GameEffectManager::instance;
        if (!effects) return;
        for (auto& [pool, widget] : targets) {
            for (auto& token : effects->pools[pool].resources)
                if (token && token->gameObject().activeInHierarchy()) flying[token.get()] = {pool, token->transform().position()};
        }
        for (auto it = flying.begin(); it != flying.end();) {
            if (it->first->gameObject().activeInHierarchy()) {
                ++it;
                continue;
            }
            landed[it->second.first].push_back(it->second.second);
            it = flying.erase(it);
        }
    };
    for (int frame = 0; frame < 30 * 300 && !report->finished(); ++frame) {
        engine.Frame();
        follow();
    }
    ASSERT_TRUE(report->finished()) << lines.str();

    const Vector2 screen{540, 960};
    for (auto& [pool, widget] : targets) {
        ASSERT_NE(widget, nullptr);
        ASSERT_FALSE(landed[pool].empty()) << "no token of pool " << pool << " landed";
        // Where the widget is drawn: the centre of its rectangle on the canvas.
        const auto* rect = widget->transform().rectTransform();
        const Vector3 centre = rect ? (rect->GetWorldCorners()[0] + rect->GetWorldCorners()[2]) * 0.5f : widget->transform().position();
        const Vector2 drawn = canvas->WorldToScreen(centre);
        for (const Vector3& at : landed[pool]) {
            const Vector2 p = CameraScreenOf(play->cam, at, screen);
            EXPECT_NEAR(p.x, drawn.x, 1.0f) << "pool " << pool;
            EXPECT_NEAR(p.y, drawn.y, 1.0f) << "pool " << pool;
        }
    }
}

TEST_F(SceneTokens, NoTokensFlyOnceTheDisplaysCanvasIsGone) {
    GamePlay* play = GamePlay::instance;
    ASSERT_NE(play, nullptr);
    auto* port = dynamic_cast<GameBoardPort*>(play->gameBoard.get());
    ASSERT_NE(port, nullptr);
    EXPECT_TRUE(BoardViewHooks::Get().ScoreTargetWorldPosition(true).has_value());
    auto* widgets = dynamic_cast<InGameWidgets*>(&play->uiGame->screen());
    ASSERT_NE(widgets, nullptr);
    engine.Destroy(&widgets->score->gameObject().GetComponentInParent<Platform::Canvas>()->gameObject());
    EXPECT_FALSE(BoardViewHooks::Get().ScoreTargetWorldPosition(true).has_value());
    EXPECT_FALSE(BoardViewHooks::Get().BoosterTargetWorldPosition(false).has_value());
}

}  // namespace
