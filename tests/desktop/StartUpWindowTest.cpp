// The title and the lobby in a real, letterboxed window against the web stand-in: the login buttons
// and the lobby's texts are drawn where their widgets stand, a mouse click on Start logs in as a
// guest, and both screens are saved (brindle_title.png, brindle_lobby.png) for a person to look at;
// the guest's tutorial too (brindle_tutorial_lobby.png, brindle_tutorial_match.png).
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <thread>

#include "app/Lobby.h"
#include "app/StartUp.h"
#include "app/Title.h"
#include "app/TitleScene.h"
#include "app/services/OrvaneProjectSettings.h"
#include "data/GameData.h"
#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "desktop/LobbyWindowFixture.h"
#include "desktop/WindowTestSupport.h"
#include "data/Util.h"
#include "lobby/UIBooster.h"
#include "lobby/UIBoosterCard.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyBattle.h"
#include "lobby/UILobbyCamp.h"
#include "lobby/UILobbyDragHandler.h"
#include "lobby/UILobbyMenuButton.h"
#include "lobby/UILobbyMission.h"
#include "lobby/UILobbyShop.h"
#include "data/BoosterAssetData.h"
#include "match/GameInput.h"
#include "match/GamePlay.h"
#include "match/InGameWidgets.h"
#include "progression/UITodayLeague.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/UIGameTutorial.h"
#include "tutorial/UILobbyTutorial.h"
#include "main/GameScene.h"
#include "main/WidgetLooks.h"
#include "net/web/WebServer.h"
#include "net/web/WebServerLinks.h"
#include "peer/WebPeer.h"
#include "ui/SystemPopupManager.h"
#include "ui/UIRewardPopup.h"
#include "lobby/UILobbyBattle.h"
#include "progression/UILeagueUp.h"
#include "progression/UILegendLeague.h"
#include "progression/UIMilestone.h"
#include "progression/UITodayLeague.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

namespace {

using namespace Brindle;

class StartUpWindow : public Testing::LobbyWindowFixture {
protected:
    // A left click at the widget's place, as the window reports it.
    void Click(Platform::Component& widget) {
        auto* canvas = widget.gameObject().GetComponentInParent<Platform::Canvas>()->rootCanvas();
        const Platform::Vector2 s = canvas->WorldToScreen(widget.transform().position());
        const auto& vp = window->viewport();
        const int x = vp.x + static_cast<int>(s.x), y = vp.y + vp.height - static_cast<int>(s.y);
        Mouse(SDL_MOUSEBUTTONDOWN, x, y);
        Mouse(SDL_MOUSEBUTTONUP, x, y);
    }

    // A left-button drag between two window points, a motion event a frame.
    void MouseDrag(int fromX, int fromY, int toX, int toY, int steps = 8) {
        Mouse(SDL_MOUSEBUTTONDOWN, fromX, fromY);
        for (int i = 1; i <= steps; ++i) Mouse(SDL_MOUSEMOTION, fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
        Mouse(SDL_MOUSEBUTTONUP, toX, toY);
    }

    // One mouse event of the left button at a window point, then a frame.
    void Mouse(Uint32 type, int x, int y) {
        Testing::SendMouse(*window, *engine, type, {x, y});
        engine->Step(1.0f / 60.0f);
    }

    // The sample data's daily-league reward shows first and closes by itself; the today's-league
    // popup under it is then closed.
    void WaitForTheEntryReward() {
        auto rewardShown = [] { return UIRewardPopup::instance && UIRewardPopup::instance->gameObject().activeInHierarchy(); };
        ASSERT_TRUE(RunUntil(rewardShown));
        // Its own close comes after some seconds of game time, however slowly a loaded machine draws.
        ASSERT_TRUE(RunUntil([&] { return !rewardShown() && !SystemPopupManager::instance->IsLoading(); },
                             {60, "the entry reward's own close"}));
        CloseTodayLeague();
    }

    bool InLobby() {
        const Lobby* lobby = Lobby::instance;
        return lobby && lobby->uiLobby && lobby->uiLobby->gameObject().activeInHierarchy() && lobby->uiLobby->refreshCount > 0;
    }

    // Today's-league popup, which shows the reward the lobby claims on entry, closed as the player
    // closes it.
    void CloseTodayLeague() {
        if (UITodayLeaguePopup* league = UITodayLeaguePopup::Get(); league && league->IsShown()) {
            league->UIPopupBase::OnClickClose();
            engine->RunFor(0.5f);
        }
    }

    // A press, a drag and a release of the left button from one screen point to another.
    void Drag(Platform::Vector2 from, Platform::Vector2 to) {
        const auto& vp = window->viewport();
        auto event = [&](Uint32 type, Platform::Vector2 at) {
            SDL_Event e{};
            e.type = type;
            const int x = vp.x + static_cast<int>(at.x), y = vp.y + vp.height - static_cast<int>(at.y);
            if (type == SDL_MOUSEMOTION) {
                e.motion.x = x;
                e.motion.y = y;
            } else {
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = x;
                e.button.y = y;
            }
            window->HandleEvent(*engine, e);
            for (int i = 0; i < 3; ++i) engine->Step(1.0f / 60.0f);
        };
        event(SDL_MOUSEBUTTONDOWN, from);
        for (int k = 1; k <= 4; ++k) event(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(k) / 4));
        event(SDL_MOUSEBUTTONUP, to);
    }
};

Platform::Label* Caption(const Platform::Ref<Platform::Button>& button) {
    return button->gameObject().GetComponentInChildren<Platform::Label>();
}

TEST_F(StartUpWindow, TheTitleShowsTheLoginButtonsAndAClickOnStartLeadsToTheLobby) {
    auto buttons = [] {
        Title* t = Title::instance;
        return t && t->curLoginState == Title::LoginState::LoginReady && t->btnStart->gameObject().activeInHierarchy();
    };
    ASSERT_TRUE(RunUntil(buttons));
    engine->RunFor(0.5f);  // the tap-to-start label fades in and out meanwhile
    Title* title = Title::instance;
    for (Platform::Label* label : {Caption(title->btnStart), Caption(title->btnFacebook), title->txtLoginState.get(),
                                   title->txtVersion.get()}) {
        ASSERT_NE(label, nullptr);
        ASSERT_FALSE(label->text.empty());
        EXPECT_GT(Testing::PixelsOfLabel(*window, *engine, *label, 40, 12), 20) << label->text;
    }
    Save("brindle_title.png");

    Click(*title->btnStart);
    ASSERT_TRUE(RunUntil([this] { return InLobby(); }));
    WaitForTheEntryReward();
    engine->RunFor(0.2f);
    UILobby* lobby = Lobby::instance->uiLobby.get();
    EXPECT_EQ(lobby->txtGold->text, Util::GetCommaString(GameData::gold));
    for (Platform::Label* label : {lobby->txtGold.get(), lobby->txtTrophy.get(), lobby->txtToggle.get()})
        EXPECT_GT(Testing::PixelsOfLabel(*window, *engine, *label, 40, 12), 20) << label->text;
    Save("brindle_lobby.png");
}

// A fresh guest is led by the pointing finger: the guide in the lobby, the Play copy under the
// finger, and in the first match the swipe the finger shows, made with the mouse.
TEST_F(StartUpWindow, AFreshGuestIsLedThroughTheFirstMatchByTheFinger) {
    peer.SetNewAccountGames(0);
    auto buttons = [] {
        Title* t = Title::instance;
        return t && t->curLoginState == Title::LoginState::LoginReady && t->btnStart->gameObject().activeInHierarchy();
    };
    ASSERT_TRUE(RunUntil(buttons));
    Click(*Title::instance->btnStart);
    ASSERT_TRUE(RunUntil([] { return TutorialManager::instance && TutorialManager::instance->IsTutorialStep(TUTORIAL_STEP::STEP_1_LOBBY); }));
    TutorialManager* director = TutorialManager::instance;
    UILobbyTutorial* lobbyOverlay = director->uILobbyTutorial.get();
    ASSERT_NE(lobbyOverlay, nullptr);
    engine->RunFor(0.5f);
    ASSERT_TRUE(lobbyOverlay->gameObject().activeInHierarchy());
    // The day's league reward that the stand-in holds for every account pops up over the lobby first:
    // its reward closes by itself, the league popup by its close button.
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& c : lobbyOverlay->gameObject().parent()->children())
            if (c->name() == "UIRewardPopup" && c->activeSelf()) return false;
        return true;
    }));
    if (UITodayLeaguePopup* league = UITodayLeaguePopup::Get(); league && league->gameObject().activeInHierarchy()) {
        Click(*league->btnClose);
        engine->RunFor(0.5f);
    }
    // The guide speaks once the popups that came first are gone.
    EXPECT_GT(Testing::PixelsOfLabel(*window, *engine, *lobbyOverlay->textLobbyPopup, 60, 12), 20) << "the guide speaks";
    Click(*lobbyOverlay->btnNext);
    ASSERT_TRUE(RunUntil([&] { return lobbyOverlay->btnPlay.get() != nullptr; }));
    engine->RunFor(0.5f);
    auto* finger = lobbyOverlay->uiTutLobbyBattlePlayFinger->gameObject().GetComponentInChildren<Platform::Label>();
    ASSERT_NE(finger, nullptr);
    EXPECT_GT(Testing::PixelsOfLabel(*window, *engine, *finger, 20, 20), 20) << "the finger points at Play";
    Save("brindle_tutorial_lobby.png");
    Click(*lobbyOverlay->btnPlay);

    // The match: a tap on the first two rows, then the finger's swipe, made with the mouse.
    GamePlay* play = GamePlay::instance;
    ASSERT_NE(play, nullptr);
    UIGameTutorial* overlay = director->uiGameTutorial.get();
    ASSERT_NE(overlay, nullptr);
    auto& input = GameInput::GetInstance();
    ASSERT_TRUE(RunUntil([&] {
        if (UITodayLeaguePopup* league = UITodayLeaguePopup::Get(); league && league->gameObject().activeInHierarchy() &&
                                                                      league->btnClose->gameObject().activeInHierarchy())
            Click(*league->btnClose);  // the day's league that opened late, over the match
        else if (overlay->coverClicker->gameObject().activeInHierarchy() && director->nowID < 5)
            Click(*overlay->coverClicker);
        return director->nowID == 5 && !input.tutorial_direction.empty() && input.tutorial_TouchX == 3;
    }, 60)) << "row " << director->nowID << " step " << static_cast<int>(director->tutorial_Step) << [&] {
        std::string shown;
        for (const auto& c : lobbyOverlay->gameObject().parent()->children())
            if (c->activeSelf()) shown += " " + c->name();
        return shown;
    }();
    engine->RunFor(0.5f);
    auto* widgets = dynamic_cast<InGameWidgets*>(&play->screen());
    ASSERT_NE(widgets, nullptr);
    auto* hand = widgets->uiTutorialFinger->gameObject().GetComponentInChildren<Platform::Label>();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(widgets->uiTutorialFinger->gameObject().activeInHierarchy()) << "the finger shows the swipe";
    Save("brindle_tutorial_match.png");
    const auto& screen = engine->screen();
    auto cellOnScreen = [&](int cell) {
        const auto pos = play->gameBoard->position();
        const auto scale = play->gameBoard->scale();
        const float wx = pos.x + scale.x * (play->gameBoard->blockStartX() + play->gameBoard->blockDx() * static_cast<float>(cell % 7));
        const float wy = pos.y + scale.y * (play->gameBoard->blockStartY() + play->gameBoard->blockDy() * static_cast<float>(cell / 7));
        return play->cam.WorldToScreen({wx, wy}, static_cast<float>(screen.width()), static_cast<float>(screen.height()));
    };
    ASSERT_TRUE(RunUntil([&] { return play->gameBoard->IsTouchable() && play->IsInputTouchPossible(); }));
    Drag(cellOnScreen(17), cellOnScreen(24));
    EXPECT_TRUE(RunUntil([&] { return director->nowID == 6; }, 30)) << "the scripted swipe is taken";
}

// The camp, the shop and the daily missions in the window, reached by clicks on the bottom menu:
// their texts drawn where their widgets stand, and each page saved (brindle_camp.png,
// brindle_shop.png, brindle_missions.png) for a person to look at.
TEST_F(StartUpWindow, TheCampShopAndMissionPagesAreDrawnAndTakeClicks) {
    auto inLobby = [] {
        const Lobby* lobby = Lobby::instance;
        return lobby && lobby->uiLobby && lobby->uiLobby->gameObject().activeInHierarchy() && lobby->uiLobby->refreshCount > 0;
    };
    ASSERT_TRUE(RunUntil([] { return Title::instance && Title::instance->curLoginState == Title::LoginState::LoginReady; }));
    engine->RunFor(0.5f);
    Click(*Title::instance->btnStart);
    ASSERT_TRUE(RunUntil(inLobby));
    engine->RunFor(6);  // the rewards of the lobby's entry close by themselves
    CloseTodayLeague();
    UILobby* lobby = Lobby::instance->uiLobby.get();
    auto goTo = [&](int page) {
        Click(*lobby->MenuButton(page)->button);
        engine->RunFor(0.5f);
        ASSERT_EQ(lobby->CurrentPage(), page);
    };
    auto drawn = [&](Platform::Label* label) {
        ASSERT_NE(label, nullptr);
        ASSERT_FALSE(label->text.empty());
        EXPECT_GT(Testing::PixelsOfLabel(*window, *engine, *label, 40, 12), 20) << label->text;
    };

    goTo(1);
    UILobbyCamp* camp = lobby->uiCamp.get();
    drawn(camp->txtCharacterName.get());
    drawn(camp->uiSkills[0]->txtName.get());
    Click(*camp->btnEmoticon);
    engine->RunFor(0.2f);
    EXPECT_TRUE(camp->uILobbyEmoticon->gameObject().activeInHierarchy());
    Save("brindle_camp.png");
    Click(*camp->uILobbyEmoticon->btnClose);

    goTo(0);
    UILobbyShop* shop = lobby->uiShop.get();
    drawn(shop->uiProductEnergys[0]->txtPrice.get());
    drawn(shop->uiProductEnergys[1]->txtName.get());
    Save("brindle_shop.png");
    shop->SetScrollPosY(900);
    engine->RunFor(0.1f);
    drawn(shop->uiProductGolds[0]->txtName.get());
    Save("brindle_shop_gold.png");
    shop->SetScrollPosY(1450);
    engine->RunFor(0.1f);
    drawn(shop->uiProductTodayBooster[0]->txtPrice.get());
    Save("brindle_shop_boosters.png");

    goTo(3);
    engine->RunFor(2);
    UILobbyMission* missions = lobby->uiMission.get();
    drawn(missions->textTitle.get());
    // The mission's title stands at its row's left: the box looked at reaches there.
    Platform::Label* missionTitle = missions->lstItem[0]->arrTextTitle[0].get();
    ASSERT_NE(missionTitle, nullptr);
    EXPECT_GT(Testing::PixelsOfLabel(*window, *engine, *missionTitle, 150, 12), 20) << missionTitle->text;
    Save("brindle_missions.png");
}

// The milestone road in the window, opened by a click on the battle page's league button after the
// refresh it asks for: the gauge climbs (from the scene's developer counts), claims the steps passed and the road
// is saved mid-climb and at rest (brindle_road.png, brindle_road_idle.png), with the legend-league
// popup of the info button on each tab and the league-up popup (brindle_legend_league.png,
// brindle_legend_rewards.png, brindle_league_up.png); a click on close then refreshes and shows the
// lobby again, and today's league is asked for and shown (brindle_todays_league.png).
TEST_F(StartUpWindow, TheMilestoneRoadOpensFromTheBattlePageClimbsAndCloses) {
    ASSERT_TRUE(RunUntil([] { return Title::instance && Title::instance->curLoginState == Title::LoginState::LoginReady; }));
    engine->RunFor(0.5f);
    Click(*Title::instance->btnStart);
    ASSERT_TRUE(RunUntil([] {
        const Lobby* lobby = Lobby::instance;
        return lobby && lobby->uiLobby && lobby->uiLobby->gameObject().activeInHierarchy() && lobby->uiLobby->refreshCount > 0;
    }));
    engine->RunFor(6);  // the rewards of the lobby's entry close by themselves
    CloseTodayLeague();
    // The scene's developer counts: a climb from 10 to 350 whatever the refresh brings.
    UIMilestone::instance->testTrophy = 350;
    UIMilestone::instance->testPreTrophy = 10;
    Click(*Lobby::instance->uiLobby->uiBattle->btnLeague);
    ASSERT_TRUE(RunUntil([] { return UIMilestone::instance && UIMilestone::instance->IsBusy(); }));
    UIMilestone* road = UIMilestone::instance.get();
    engine->RunFor(0.3f);
    EXPECT_GT(Testing::PixelsOfLabel(*window, *engine, *road->uiGauge->txtTrophy, 20, 8), 10);
    Save("brindle_road.png");
    ASSERT_TRUE(RunUntil([&] {
        if (UIRewardPopup* popup = UIRewardPopup::instance; popup && popup->gameObject().activeInHierarchy()) popup->OnClickClose();
        return !road->IsBusy();
    }));
    engine->RunFor(0.5f);
    EXPECT_GT(Testing::PixelsOfLabel(*window, *engine, *road->txtClose, 40, 12), 20);
    Save("brindle_road_idle.png");

    // The info button's legend-league popup on each tab, and the league-up popup over the road.
    Platform::Button* info = nullptr;
    for (const auto& b : road->btnInfos)
        if (b && b->gameObject().activeInHierarchy()) info = b.get();
    ASSERT_NE(info, nullptr);
    Click(*info);
    UILegendLeague* legend = UILegendLeague::Get();
    ASSERT_TRUE(RunUntil([&] { return legend->IsTakingTouches(); }));
    engine->RunFor(0.3f);  // the chosen tab has popped
    EXPECT_GT(Testing::PixelsOfLabel(*window, *engine, *legend->txtTitle, 40, 12), 20);
    Save("brindle_legend_league.png");
    Click(*legend->btnRewardOff);
    engine->RunFor(0.5f);
    Save("brindle_legend_rewards.png");
    Click(*legend->btnClose);
    ASSERT_TRUE(RunUntil([&] { return !legend->gameObject().activeInHierarchy(); }));
    road->OnClickTestL();
    engine->RunFor(0.6f);
    EXPECT_GT(Testing::PixelsOfLabel(*window, *engine, *UILeagueUp::Get()->textTitle, 40, 12), 20);
    Save("brindle_league_up.png");
    Click(*UILeagueUp::Get()->btnClose2);
    ASSERT_TRUE(RunUntil([] { return !UILeagueUp::Get()->gameObject().activeInHierarchy(); }));

    Click(*road->btnClose);
    ASSERT_TRUE(RunUntil([&] { return !road->gameObject().activeInHierarchy() && Lobby::instance->uiLobby->gameObject().activeInHierarchy(); }));

    // Today's league as the battle page asks for it: the day's reward was claimed on the lobby's
    // entry, so the popup shows alone.
    UITodayLeaguePopup::SendRequestTodayLeague();
    UITodayLeaguePopup* league = UITodayLeaguePopup::Get();
    ASSERT_TRUE(RunUntil([&] { return league->IsShown(); }));
    engine->RunFor(0.5f);
    EXPECT_FALSE(UIRewardPopup::instance && UIRewardPopup::instance->gameObject().activeInHierarchy());
    EXPECT_GT(Testing::PixelsOfLabel(*window, *engine, *league->txtTitle, 40, 12), 20);
    Save("brindle_todays_league.png");
}

}  // namespace

namespace {

// The lobby's pages in the window: the mouse drags the strip page by page (each saved as
// brindle_lobby_page<N>.png), a click on a menu button goes to its page, and Play on the battle page
// opens the booster choice (brindle_booster.png).
TEST_F(StartUpWindow, TheLobbysPagesFollowTheMouseAndPlayOpensTheBoosterChoice) {
    ASSERT_TRUE(RunUntil([] {
        Title* t = Title::instance;
        return t && t->curLoginState == Title::LoginState::LoginReady && t->btnStart->gameObject().activeInHierarchy();
    }));
    Click(*Title::instance->btnStart);
    ASSERT_TRUE(RunUntil([this] { return InLobby(); }));
    WaitForTheEntryReward();
    engine->RunFor(0.2f);
    UILobby* lobby = Lobby::instance->uiLobby.get();
    const auto& vp = window->viewport();
    const int midY = vp.y + vp.height / 2, left = vp.x + vp.width / 4, right = vp.x + vp.width * 3 / 4;
    // Right from the home page down to the shop, then left across all five.
    for (int page : {1, 0}) {
        MouseDrag(left, midY, right, midY);
        engine->RunFor(0.4f);
        ASSERT_EQ(lobby->uiDrag->nowIndex, page);
    }
    for (int page : {0, 1, 2, 3, 4}) {
        if (page > 0) {
            MouseDrag(right, midY, left, midY);
            engine->RunFor(0.4f);
        }
        ASSERT_EQ(lobby->uiDrag->nowIndex, page);
        EXPECT_GT(Testing::PixelsOfLabel(*window, *engine, *lobby->txtToggle, 40, 12), 20) << lobby->txtToggle->text;
        Save(("brindle_lobby_page" + std::to_string(page) + ".png").c_str());
    }
    Click(*lobby->btnBattle->button);
    engine->RunFor(0.4f);
    ASSERT_EQ(lobby->uiDrag->nowIndex, 2);

    UILobbyBattle* battle = lobby->uiBattle.get();
    Platform::Button* play = nullptr;
    for (const auto* b : {&battle->btnPlayGame, &battle->btnFeverPlayGame, &battle->btnSmallPlayGame, &battle->btnSmallFeverPlayGame})
        if (b->get() && (*b)->gameObject().activeInHierarchy()) play = b->get();
    ASSERT_NE(play, nullptr);
    PlatformBridge::SetInt("TUTORIAL_BOOSTER_DECREASE" + WebServer::instance->userID(), 1);  // its lesson was seen
    Click(*play);
    UIBooster* panel = UIBooster::instance.get();
    ASSERT_TRUE(panel && panel->IsOpen());
    engine->RunFor(0.5f);
    for (const auto& row : panel->uiBoosterContents)
        for (const auto& card : row->uiBossters)
            if (card && card->mData && card->mData->id == "BST_002") Click(*card->btnBooster);
    ASSERT_NE(panel->selectedBoosterData, nullptr);
    engine->RunFor(0.6f);
    EXPECT_GT(Testing::PixelsOfLabel(*window, *engine, *panel->txtSelectBooster, 40, 12), 20);
    Save("brindle_booster.png");
}

}  // namespace
