// The client as `brindle` assembles it. Once each scene is built every link it needs is set (the
// title, the lobby, online and offline), and a developer build says which one is not. Then the
// faults players met where one screen reached another through a link nobody had set, each through
// the player's taps.
#include "StartUpFixture.h"

#include <gmock/gmock.h>

#include <iostream>
#include <sstream>

#include "app/UIGetMoney.h"
#include "board/FieldObjects.h"
#include "board/GameBoard.h"
#include "board/GameBoardLinks.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/InGameWidgets.h"
#include "match/MatchBoard.h"
#include "match/UIGameBoosterCharacter.h"
#include "match/UIGameResult.h"
#include "match/UIGameUseBooster.h"
#include "match/UIMatchLoading.h"
#include "platform/engine/Input.h"
#include "platform/engine/Link.h"
#include "platform/render/sdl/DrawList.h"
#include "lobby/UIMenu.h"
#include "progression/UIMilestone.h"
#include "support/FakeServices.h"

namespace Brindle::StartUpTesting {
namespace {

using ::testing::IsEmpty;
using Platform::LinkBase;

// Whether the object is the root's or one of its descendants.
bool Under(const Platform::GameObject& object, const Platform::GameObject& root) {
    for (const Platform::Transform* t = &object.transform(); t; t = t->parent())
        if (t == &root.transform()) return true;
    return false;
}

// Every link of the process: whether it is set, its name and the scenes that need it.
std::string LinkTable() {
    std::ostringstream out;
    for (const LinkBase* link : LinkBase::All()) {
        const Platform::LinkScenes n = link->neededIn();
        out << (link->isSet() ? "set    " : "unset  ") << link->name() << "  (needed:" << (n & Platform::kOnTitle ? " title" : "")
            << (n & Platform::kInLobby ? " lobby" : "") << (n & Platform::kInOfflineMatch ? " offline-match" : "")
            << (n == Platform::kOptional ? " none" : "") << ")\n";
    }
    return out.str();
}

class Wiring : public StartUpFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        StartUpFixture::SetUp();
        LinkBase::UnsetAll();  // only what the client's composition roots set counts
        developerTools = true;
    }
};

TEST_P(Wiring, EveryLinkTheTitleAndTheLobbyNeedIsSet) {
    options.online = GetParam();
    StartTitle();
    ASSERT_TRUE(RunUntil([] { return ConsentOpen(); }));
    EXPECT_THAT(LinkBase::UnsetIn(Platform::kOnTitle), IsEmpty()) << LinkTable();
    AcceptTermsAndStart();
    ASSERT_TRUE(RunUntil([] { return InLobby(); }));
    EXPECT_THAT(LinkBase::UnsetIn(Platform::kInLobby), IsEmpty()) << LinkTable();
    std::cout << "The links of the client" << (GetParam() ? " that plays online" : "") << ":\n" << LinkTable();
}

INSTANTIATE_TEST_SUITE_P(, Wiring, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Online" : "AgainstTheBot"); });

TEST_F(Wiring, EveryLinkTheOfflineMatchNeedsIsSet) {
    options.offline = true;
    StartTitle();  // the game scene alone, straight into the match
    ASSERT_TRUE(RunUntil([] { return GamePlay::instance && GamePlay::instance->IsGamePlay(); }));
    EXPECT_THAT(LinkBase::UnsetIn(Platform::kInOfflineMatch), IsEmpty()) << LinkTable();
}

#if BRINDLE_DEVTOOLS
TEST_F(Wiring, ADeveloperBuildSaysAtStartUpWhichLinkTheSceneNeedsIsUnset) {
    const Platform::Link<void()> unwired{"Wiring::unwired", Platform::kOnTitle};
    Platform::Log::Clear();
    StartTitle();
    EXPECT_EQ(Platform::Log::Count("is not set in 1_Title"), 1u);
    EXPECT_TRUE(Platform::Log::Contains("link Wiring::unwired is not set in 1_Title"));
}
#endif

// ---- the faults a player met ----

class ShippedClient : public StartUpFixture {
protected:
    void ToTheLobby() {
        StartTitle();
        ASSERT_NO_FATAL_FAILURE(AcceptTermsAndStart());
        ASSERT_TRUE(RunUntil([] { return ShownPlayButton() && LobbySettled(); })) << "the lobby should take touches";
        engine.RunFor(0.5f);  // the entry's popups finish closing
    }
    // Frames whose clock stands while an answer is on its way from another thread: the network is as
    // quick next to the screens' timers as a device's, however busy this machine is.
    Testing::Waited RunWithAQuickNetwork(const std::function<bool()>& condition, const Testing::Within& within) {
        return Testing::StepUntil([this] { engine.Step(Platform::OutsideWork::UnderWay() > 0 ? 0.0001f : 0.002f); },
                                  [this] { return static_cast<double>(engine.clock().unscaledTime()); }, condition, within);
    }
    static InGameWidgets& Display() { return *dynamic_cast<InGameWidgets*>(&GamePlay::instance->screen()); }
    // No day of today's league has a reward waiting after a match (the sample data's replies hold one).
    void NoLeagueRewardAfterAMatch() {
        const std::vector<int> flags{1, 1, 2, -1, -1, -1, -1};
        peer.SetHandler("ToS_REFRESH", [this, flags](const Testing::WebPeerRequest&, Testing::WebPeerAccount& a) {
            ToC_REFRESH reply = peer.RefreshReply(a);
            reply.tlRwdFlag = flags;
            return Testing::WebPeer::ReplyText(ToC_REFRESH::className, WebJson::Write(reply));
        });
        const std::string canned = peer.CannedReply("ToS_END_GAME");
        WebJson::Json endGame = WebJson::Json::parse(canned.substr(canned.find('|') + 1));
        endGame["tlRwdFlag"] = flags;
        peer.SetHandler("ToS_END_GAME", [endGame](const Testing::WebPeerRequest&, Testing::WebPeerAccount&) {
            return Testing::WebPeer::ReplyText(ToC_END_GAME::className, endGame);
        });
    }
    // A match from the lobby's Play that the local side wins, up to its result screen's OK.
    void WinAMatch(const std::string& boosterId) {
        PlayFromLobby(boosterId);
        ASSERT_TRUE(RunUntil([] { return GamePlay::instance->IsGamePlay() && GamePlay::instance->IsFirstTurnStarted(); }));
        GamePlay::instance->StartGameEnd(GameResult::WIN, GameOverType::SCORE);
        UIGameResult* result = Display().uiGameResult.get();
        ASSERT_TRUE(RunUntil([result] { return Shown(result->btnOk.get()); }, {30, "the result screen"}));
    }
};

// After a failed search for a game server the network dialog's OK ends the matchmaking screen, also
// on a run's first match, whose cancel stays off (no server key yet) and whose back key the screen
// took: the player is back at the booster choice, which takes touches.
TEST_F(ShippedClient, TheNetworkDialogOfAFailedSearchEndsTheMatchmakingScreen) {
    options.online = true;
    peer.ScheduleFault(Testing::WebFault::Status500, "ToS_FIND_GAME_SERVER", 20);
    ASSERT_NO_FATAL_FAILURE(ToTheLobby());
    PlayFromLobby("BST_001");
    ASSERT_TRUE(RunUntil([] { return DialogOpen(); }));
    UIMatchLoading* search = UIMatchLoading::instance;
    ASSERT_TRUE(search && search->IsOpen());
    EXPECT_TRUE(search->isDisableBtnCancel) << "the first match's cancel is off";
    TapDialog(true);
    engine.RunFor(0.5f);
    EXPECT_FALSE(search->IsOpen());
    EXPECT_FALSE(search->IsLookShown());
    EXPECT_TRUE(UIBooster::instance->IsOpen());
    EXPECT_TRUE(Shown(UIBooster::instance->btnPlayGame.get()));
    EXPECT_FALSE(Blocked());
}

// The side menu opens over the lobby blurred under the top layer: the blur is drawn after the lobby
// screen and before the menu, and goes with the menu.
TEST_F(ShippedClient, TheSideMenuOpensOverABlurredLobby) {
    ASSERT_NO_FATAL_FAILURE(ToTheLobby());
    Lobby& lobby = *Lobby::instance;
    ASSERT_TRUE(lobby.blurForCam && lobby.topUIs);
    EXPECT_FALSE(lobby.blurForCam->enabled());
    Tap(UILobby::instance->btnMenu.get());
    UIMenu* menu = UIMenu::instance.get();
    ASSERT_TRUE(menu->gameObject().activeSelf());
    EXPECT_TRUE(lobby.blurForCam->enabled());
    EXPECT_FLOAT_EQ(lobby.blurForCam->BlurAmount, 1);
    EXPECT_TRUE(lobby.topUIs->activeSelf());
    const auto items = Platform::Sdl::CollectDrawItems(engine);
    auto firstOf = [&](auto pred) {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (pred(items[i])) return i;
        return items.size();
    };
    const std::size_t blur = firstOf([](const auto& item) { return item.kind == Platform::Sdl::DrawItem::Kind::Blur; });
    const std::size_t lastOfLobby = [&] {
        std::size_t last = 0;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (Under(items[i].component->gameObject(), UILobby::instance->gameObject())) last = i;
        return last;
    }();
    const std::size_t firstOfMenu = firstOf([&](const auto& item) {
        return Under(item.component->gameObject(), menu->gameObject());
    });
    ASSERT_LT(blur, items.size());
    EXPECT_GT(blur, lastOfLobby) << "the lobby screen is blurred";
    EXPECT_LT(blur, firstOfMenu) << "the menu is not";

    engine.RunFor(0.5f);  // the menu's opening
    Tap(menu->btnClose.get());
    engine.RunFor(0.5f);
    EXPECT_FALSE(lobby.blurForCam->enabled());
    EXPECT_FALSE(lobby.topUIs->activeSelf());
}

// The reward fly-in lets the lobby be used while its last icons land; the booster choice and the
// milestone road that a tap opens then put it away.
TEST_F(ShippedClient, TheBoosterChoiceAndTheMilestoneRoadPutTheRewardFlyInAway) {
    NoLeagueRewardAfterAMatch();  // else the fly-in hands over to today's league instead
    ASSERT_NO_FATAL_FAILURE(ToTheLobby());
    struct Case {
        const char* name;
        std::function<Platform::Component*()> button;
        std::function<bool()> opened;
    };
    const Case cases[] = {
        {"the booster choice", [] { return ShownPlayButton(); }, [] { return UIBooster::instance->IsOpen(); }},
        {"the milestone road", [] { return UILobby::instance->uiBattle->btnLeague.get(); },
         [] { return UIMilestone::instance && UIMilestone::instance->gameObject().activeSelf(); }},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) {  // back to the battle page from the last case's screen
            engine.PressBack();
            engine.RunFor(0.5f);
            ASSERT_TRUE(RunUntil([] { return ShownPlayButton() && LobbySettled(); }));
        }
        first = false;
        WinAMatch("BST_001");
        Tap(Display().uiGameResult->btnOk.get());
        UIGetMoney* flyIn = Lobby::instance->uiGetMoney->GetComponent<UIGetMoney>();
        // The lobby's refresh is answered while the fly-in's last icons land (3.5 s of game time), and
        // the lobby takes touches within them.
        ASSERT_TRUE(RunWithAQuickNetwork([&] { return flyIn->IsShow() && !flyIn->IsBlockingTouches() && InLobby() && !Blocked(); },
                                         {10, "the lobby taking touches under the fly-in's last icons"}));
        Tap(c.button());
        ASSERT_TRUE(RunUntil(c.opened));
        EXPECT_FALSE(flyIn->IsShow());
    }
}

// The Proferret's blast plays on the booster character, and its bomb is thrown from the character's
// drop point, not from above the chosen cell.
TEST_F(ShippedClient, TheProferretBlastPlaysAndItsBombComesFromTheBoosterCharacter) {
    game.autoPlayLocalSide = false;  // the player plays
    ASSERT_NO_FATAL_FAILURE(ToTheLobby());
    GameData::boosterDic = std::map<std::string, int>{{"BST_011", 1}};
    PlayFromLobby("BST_011");
    GamePlay& play = *GamePlay::instance;
    ASSERT_TRUE(RunUntil([&] { return play.IsGamePlay() && play.IsMyTurn() && play.IsInputTouchPossible(); },
                         {60, "the player's turn"}));
    // A full gauge brings up the use-booster button.
    const int cost = GamePlayData::readyBoosterCost;
    play.boosterEnergy[0] = play.boosterEnergyMax[0] = cost;
    Display().SetBooster(0, cost, false, false);
    ASSERT_TRUE(RunUntil([&] { return play.IsBoosterUsable() && Display().useBooster->IsButtonShown(); }));
    Display().SetBoosterBtnActivation(true);
    ASSERT_TRUE(RunUntil([&] { return play.IsInputTouchPossible() && !play.uiGame->IsPauseTimer(); }));
    Tap(Display().useBooster->btnUseBooster.get());
    GameBoard& board = *GameBoard::instance;
    ASSERT_TRUE(RunUntil([&] { return board.IsActivated_Proferret(); }));
    engine.RunFor(1.0f);

    // The chosen cell, touched where the board shows it.
    constexpr int kCell = 24;
    MatchBoard& view = *play.gameBoard;
    const Platform::Vector2 world{view.position().x + view.scale().x * (view.blockStartX() + view.blockDx() * 3),
                                  view.position().y + view.scale().y * (view.blockStartY() + view.blockDy() * 3)};
    const auto& screen = Platform::Screen::Get();
    const Platform::Vector2 at = play.cam.WorldToScreen(world, static_cast<float>(screen.width()), static_cast<float>(screen.height()));
    engine.Tap(at);
    FieldTransformObject& bomb = *board.objProfert_Bomb;
    ASSERT_TRUE(RunUntil([&] { return bomb.gameObject().activeSelf(); }));
    const UIGameBoosterCharacter& character = *Display().boosterCharacter;
    EXPECT_EQ(character.uiChar->animation, "idle_reaction") << "the blast on the booster character";
    // The bomb's first place: the character's drop point in the board's own space.
    const auto drop = board.links().BoosterDropWorldPosition();
    ASSERT_TRUE(drop.has_value());
    const Platform::Vector3 boardAt = board.transform().position();
    EXPECT_NEAR(bomb.x(), drop->x - boardAt.x, 0.05f);
    EXPECT_NEAR(bomb.y(), drop->y - boardAt.y, 0.05f);
    EXPECT_GT(std::abs(bomb.x() - board.GetIndexToPosX(kCell)) + std::abs(bomb.y() - board.GetIndexToPosY(kCell)), 0.5f)
        << "not dropped onto the cell from just above it";
}

}  // namespace
}  // namespace Brindle::StartUpTesting
