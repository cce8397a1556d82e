// Where the shipped screens put their parts, in a real window against the web stand-in: the shop's
// sale tags and grade marks clear of the booster names, the bonus wheel inside its rings at every
// angle of a turn, and the players' faces, flags and badges of a match clear of the board's cells.
#include "desktop/JourneyFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/Block.h"
#include "board/GameBoard.h"
#include "lobby/UIBonus.h"
#include "lobby/UILobbyBattle.h"
#include "lobby/UILobbyMenuButton.h"
#include "lobby/UILobbyShop.h"
#include "main/GameScene.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/InGameWidgets.h"
#include "match/UIGame.h"
#include "platform/engine/Random.h"

namespace {

using namespace Brindle;
using Platform::Rect;
using Testing::NewPlayer;

// A widget's layout rectangle in canvas units (y up).
Rect Frame(const Platform::Component& c) {
    const auto corners = c.transform().rectTransform()->GetWorldCorners();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& p : corners) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    return {x0, y0, x1 - x0, y1 - y0};
}
bool Meet(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class LayoutWindow : public Testing::LobbyWindowFixture {
protected:
    // The shop's daily bonus wheel, opened by a click on its entry.
    UIBonus* OpenDailyBonus() {
        OpenShop();
        UILobbyShop* shop = Lobby::instance->uiLobby->uiShop.get();
        Platform::Button* entry = shop->btnDailyBonus.get();
        shop->SetScrollPosY(-(entry->transform().position().y - shop->content->transform().position().y));
        engine->Step(1.0f / 60.0f);
        Click(*entry);
        UIBonus* page = UIBonus::instance;
        return page && page->gameObject().activeInHierarchy() ? page : nullptr;
    }
    void OpenShop() {
        EnterLobby();
        Click(*Lobby::instance->uiLobby->MenuButton(0)->button);
        engine->RunFor(0.5f);
    }
};

TEST_F(LayoutWindow, TheShopsSaleTagsAndGradeMarksLeaveTheBoosterNamesClear) {
    OpenShop();
    const auto& offers = Lobby::instance->uiLobby->uiShop->uiProductTodayBooster;
    ASSERT_EQ(offers.size(), 4u);
    for (const auto& offer : offers) {
        SCOPED_TRACE(offer->gameObject().name());
        const auto* tag = offer->txtSale->gameObject().parent()->GetComponent<Platform::Image>();
        ASSERT_NE(tag, nullptr);
        for (const Platform::Label* name : {offer->txtNormalName.get(), offer->txtRandomName.get()}) {
            EXPECT_FALSE(Meet(Frame(*name), Frame(*tag))) << name->gameObject().name() << " under the sale tag";
            EXPECT_FALSE(Meet(Frame(*name), Frame(*offer->imgBoosterGrade))) << name->gameObject().name() << " under the grade mark";
        }
    }
}

TEST_F(LayoutWindow, TheTurningWheelStaysInsideItsRings) {
    UIBonus* page = OpenDailyBonus();
    ASSERT_NE(page, nullptr) << "the daily bonus wheel did not open";
    engine->RunFor(2);  // the opening wobble is over
    // The window pixels of the wheel's centre and of a canvas unit.
    Platform::Transform& wheel = page->objRoulette->transform();
    const auto* canvas = page->gameObject().GetComponentInParent<Platform::Canvas>()->rootCanvas();
    const auto& vp = window->viewport();
    const Platform::Vector2 c = canvas->WorldToScreen(wheel.position());
    const float cx = static_cast<float>(vp.x) + c.x, cy = static_cast<float>(vp.y + vp.height) - c.y;
    const float unit = static_cast<float>(vp.height) / 1280;
    // The ring between the wheel's edge (radius 260) and the frame's (330) shows the same at every
    // angle; only the lights on it may change, and they do not while no frame passes.
    wheel.SetLocalEulerAngles({0, 0, 0});
    const auto rest = window->CaptureFrame(*engine);
    ASSERT_TRUE(rest);
    for (float angle : {15.0f, 30.0f, 45.0f, 70.0f}) {
        wheel.SetLocalEulerAngles({0, 0, angle});
        const auto turned = window->CaptureFrame(*engine);
        ASSERT_TRUE(turned);
        int changed = 0;
        for (int y = 0; y < rest->height; ++y)
            for (int x = 0; x < rest->width; ++x) {
                const float r = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy) / unit;
                if (r < 266 || r > 325) continue;
                const auto a = rest->At(x, y), b = turned->At(x, y);
                changed += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.1f;
            }
        EXPECT_LT(changed, 20) << "turned " << angle << " degrees, the wheel reaches past its edge";
    }
}

// The chances shown, the page left by the back key and opened again: its buttons answer again.
TEST_F(LayoutWindow, TheWheelLeftWithItsChancesShownTakesTapsWhenOpenedAgain) {
    UIBonus* page = OpenDailyBonus();
    ASSERT_NE(page, nullptr) << "the daily bonus wheel did not open";
    engine->RunFor(2);
    Click(*page->btnRewardInfo);
    engine->RunFor(1);
    ASSERT_TRUE(page->arrRewardBar[0]->objPer->activeInHierarchy());
    PressBackKey();
    engine->RunFor(1);
    ASSERT_FALSE(page->gameObject().activeInHierarchy()) << "the back key leaves the page";
    UILobbyShop* shop = Lobby::instance->uiLobby->uiShop.get();
    Platform::Button* entry = shop->btnDailyBonus.get();
    shop->SetScrollPosY(-(entry->transform().position().y - shop->content->transform().position().y));
    engine->Step(1.0f / 60.0f);
    Click(*entry);
    engine->RunFor(2);
    Click(*page->btnRewardInfo);
    engine->RunFor(1);
    EXPECT_TRUE(page->arrRewardBar[0]->objPer->activeInHierarchy()) << "the chances show again";
}

// A match started from the lobby as a player starts it, in the shipped client's window.
class MatchLayoutWindow : public Testing::JourneyFixture {
protected:
    void EnterAndPlay() {
        PlatformBridge::SetInt("UserAgreement", 1);
        ASSERT_NO_FATAL_FAILURE(EnterAsAPlayerPastTheTutorial());
        NewPlayer player(*engine, MouseHands());
        UILobbyBattle* battle = Lobby::instance->uiLobby->uiBattle.get();
        Platform::Button* play = nullptr;
        for (const auto* b : {&battle->btnPlayGame, &battle->btnFeverPlayGame, &battle->btnSmallPlayGame, &battle->btnSmallFeverPlayGame})
            if (NewPlayer::Shown(b->get())) play = b->get();
        ASSERT_NE(play, nullptr);
        ClickAt(*play);
        Settle();
        // The booster choice's Play, as the player finds it.
        auto playing = [] { return GamePlay::instance && GamePlay::instance->gameObject().activeInHierarchy(); };
        for (int frame = 0; frame < 60 * 60 && !playing(); ++frame) {
            engine->Step(1.0f / 60.0f);
            player.Act();
        }
        ASSERT_TRUE(playing()) << "the match";
    }
};

TEST_P(MatchLayoutWindow, ThePlayersFacesAndMarksLeaveTheBoardsCellsClear) {
    EnterAndPlay();
    engine->RunFor(8);  // the opening show is over, the first turns are played
    GamePlay* play = GamePlay::instance;
    ASSERT_TRUE(play && play->gameBoard);
    // The board's cells in window pixels: the blocks' places, half a cell beyond.
    const auto& vp = window->viewport();
    const float k = static_cast<float>(vp.height) / window->options().worldHeight;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    std::vector<Block*> blocks;
    for (const auto& root : engine->roots())
        if (root->name() == "GameBoard") blocks = root->GetComponentsInChildren<Block>();
    for (const Block* block : blocks) {
        const Platform::Vector3 p = block->transform().position();
        const float x = static_cast<float>(vp.x) + static_cast<float>(vp.width) / 2 + p.x * k;
        const float y = static_cast<float>(vp.y) + static_cast<float>(vp.height) / 2 - p.y * k;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    ASSERT_LT(x0, x1) << "the blocks";
    const float half = (x1 - x0) / 12;
    const Rect cells{x0 - half, y0 - half, x1 - x0 + 2 * half, y1 - y0 + 2 * half};
    window->RecordDrawn(true);
    ASSERT_TRUE(window->CaptureFrame(*engine));
    std::vector<std::string> over;
    for (const auto& d : window->drawn()) {
        if (d.text || d.color.a < 0.3f || d.component->gameObject().path().find("/UIGameCharacterInfo/") == std::string::npos) continue;
        const float x0 = std::max(d.box.x, cells.x), x1 = std::min(d.box.x + d.box.width, cells.x + cells.width);
        const float y0 = std::max(d.box.y, cells.y), y1 = std::min(d.box.y + d.box.height, cells.y + cells.height);
        if (x1 - x0 > 2 && y1 - y0 > 2) over.push_back(d.component->gameObject().path());
    }
    window->RecordDrawn(false);
    EXPECT_THAT(over, ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(InTheWindow, MatchLayoutWindow, ::testing::Values(Testing::kJourneyLanguages[0]),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
