// A person's first start of the client in its window, in English and in Korean: the title and its
// terms, Start, the guide through both scripted matches to the league button at its end, every click
// made with the mouse where the widget is drawn; every screen on the way is looked at (no text id,
// no placeholder, nothing out of its frame or over another control, nothing too faint, nothing left
// over a popup) and saved.
#include <SDL.h>

#include <gmock/gmock.h>

#include <limits>

#include "desktop/JourneyFixture.h"
#include "lobby/UIBonus.h"
#include "lobby/UILobbyMenuButton.h"
#include "lobby/UIMenu.h"
#include "lobby/UILobbyShop.h"
#include "platform/ui/TouchScreenKeyboard.h"
#include "teams/UILobbyTeam.h"
#include "teams/UILobbyTeamSearch.h"
#include "ui/UIPopupUserAgreement.h"

namespace Brindle::Testing {
namespace {

class Journey : public JourneyFixture {
protected:
    static std::string Top(const std::string& shown) {
        const auto space = shown.rfind(' ');
        return space == std::string::npos ? shown : shown.substr(space + 1);
    }

    // Plays until done holds: each screen that stays a moment is looked at before the player acts on
    // it. False (and why) when the player found nothing to do for 60 s of game time.
    bool PlayUntil(NewPlayer& player, const std::function<bool()>& done, std::string& why) {
        std::string seen, settling;
        int steady = 0;
        float lastAction = engine->clock().time();
        bool gaveUp = false;
        // Through the shared wait: an answer on its way from another thread holds the clock, and a
        // journey that no longer moves ends at its real-time safety bound.
        const auto played = RunUntil([&] {
            if (done()) return true;
            const std::string shown = ShownScreens();
            steady = shown == settling ? steady + 1 : 0;
            settling = shown;
            if (steady == 30 && shown != seen) {
                Look(Top(shown));
                seen = shown;
            }
            if (steady >= 30 && player.Act()) lastAction = engine->clock().time();
            if (engine->clock().time() - lastAction > 60) {
                why = "stuck with " + shown + "\n" + player.log;
                if (GamePlay* play = GamePlay::instance) {
                    auto* widgets = dynamic_cast<InGameWidgets*>(&play->uiGame->screen());
                    why += "turn " + std::to_string(play->IsMyTurn()) + " touchable " + std::to_string(play->gameBoard->IsTouchable()) +
                           " input " + std::to_string(play->IsInputTouchPossible()) + " direction '" +
                           GameInput::GetInstance().tutorial_direction + "' booster " +
                           std::to_string(NewPlayer::Shown(widgets->useBooster->btnUseBooster.get())) + " finger " +
                           std::to_string(NewPlayer::Shown(widgets->uiTutorialFinger.get())) + "\n";
                }
                for (const auto& miss : player.misses()) why += miss + "\n";
                gaveUp = true;
            }
            return gaveUp;
        }, {std::numeric_limits<float>::infinity(), "the journey's player"});
        if (!played) why = played.why() + "\n" + player.log;
        return played && !gaveUp;
    }
};

TEST_P(Journey, ANewPlayerClicksThroughTheTermsAndTheWholeTutorial) {
    peer.SetNewAccountGames(0);
    auto* title = static_cast<Title*>(nullptr);
    ASSERT_TRUE(RunUntil([&] { return (title = Title::instance) && NewPlayer::Shown(title->uiPopupUserAgreement.get()); }));
    engine->RunFor(0.6f);
    Look("terms");
    // OK turns every consent on, a second OK accepts them.
    ClickAt(*title->uiPopupUserAgreement->btnOk);
    engine->RunFor(0.3f);
    ClickAt(*title->uiPopupUserAgreement->btnOk);
    ASSERT_TRUE(RunUntil([&] { return title->curLoginState == Title::LoginState::LoginReady && NewPlayer::Shown(title->btnStart.get()); }));
    engine->RunFor(0.6f);
    Look("title");
    ClickAt(*title->btnStart);
    ASSERT_TRUE(RunUntil([] { return Lobby::instance && Lobby::instance->uiLobby && Lobby::instance->uiLobby->refreshCount > 0; }));

    NewPlayer player(*engine, MouseHands());
    std::string why;
    ASSERT_TRUE(PlayUntil(player, [&] {
        const TutorialManager* d = TutorialManager::instance;
        return d && d->tutorial_Step == TUTORIAL_STEP::END && player.log.find("the road's close") != std::string::npos &&
               Lobby::instance->uiLobby->gameObject().activeInHierarchy();
    }, why)) << why;
    EXPECT_THAT(player.misses(), ::testing::IsEmpty());
    EXPECT_EQ(Findings(), "");
}

// A player past the tutorial: the lobby's five pages, each looked at and each of its buttons tried.
TEST_P(Journey, TheLobbysPagesShowWordsAndEveryButtonAnswers) {
    peer.SetNewAccountGames(12);
    PlatformBridge::SetInt("UserAgreement", 1);
    EnterAsAPlayerPastTheTutorial();
    UILobby* lobby = Lobby::instance->uiLobby.get();
    for (int page : {2, 0, 1, 3, 4}) {
        auto open = [&, page] {
            for (int i = 0; i < 4 && !lobby->gameObject().activeInHierarchy(); ++i) PressEscape();
            ClickAt(*lobby->MenuButton(page)->button);
            Settle();
        };
        open();
        ASSERT_EQ(lobby->CurrentPage(), page) << ShownScreens();
        const std::string name = "lobby page " + std::to_string(page);
        Look(name);
        EveryButtonAnswers(name, [&] { return &lobby->gameObject(); }, open, {"btnPlay", "btnSmallPlay", "btnFeverPlay"});
    }
    EXPECT_EQ(Findings(), "");
}

// A player past the tutorial: the top bar's player details and the side menu with each screen it
// opens, each looked at and each of its buttons tried.
TEST_P(Journey, TheSideMenusScreensShowWordsAndEveryButtonAnswers) {
    peer.SetNewAccountGames(12);
    PlatformBridge::SetInt("UserAgreement", 1);
    EnterAsAPlayerPastTheTutorial();
    UILobby* lobby = Lobby::instance->uiLobby.get();
    auto fromLobby = [&](const std::function<void()>& clicks) {
        return [&, clicks] {
            BackToTheLobby();
            clicks();
        };
    };
    Visit("player details", fromLobby([&] { ClickAt(*lobby->btnPlayer); }));
    auto menu = [&] {
        ClickAt(*lobby->btnMenu);
        Settle();
    };
    menu();
    Look("side menu");
    UIMenu* side = UIMenu::instance.get();
    ASSERT_NE(side, nullptr);
    EveryButtonAnswers("side menu", [&] { return &side->gameObject(); }, fromLobby(menu));
    BackToTheLobby();
    struct Entry {
        const char* name;
        Platform::Ref<Platform::Button> UIMenu::*button;
    };
    for (const Entry& e : {Entry{"mailbox", &UIMenu::btnMail}, Entry{"rankings", &UIMenu::btnRanking}, Entry{"friends", &UIMenu::btnFriend},
                           Entry{"settings", &UIMenu::btnSetting}, Entry{"free gold", &UIMenu::btnAd}})
        Visit(e.name, fromLobby([&, e] {
                  menu();
                  ClickAt(*(side->*e.button));
              }),
              {"Language", "Dropdown", "btnDelete"},
              // the open tab of the rankings, the push switches' sides that are on (push on, night
              // push off)
              {"UIRankingToggle/btnTab0", "tgPush/btnOn", "tgPushKrNight/btnOff"});
    EXPECT_EQ(Findings(), "");
}

// A player past the tutorial: the shop's bonus wheels, the battle page's league road, the booster
// choice and a whole match to its result and back, the quit question, and the team search with the
// on-screen keyboard and a team to join.
TEST_P(Journey, TheShopBattleAndTeamScreensShowWordsAndEveryButtonAnswers) {
    peer.SetNewAccountGames(12);
    PlatformBridge::SetInt("UserAgreement", 1);
    EnterAsAPlayerPastTheTutorial();
    UILobby* lobby = Lobby::instance->uiLobby.get();
    auto onPage = [&](int page, const std::function<void()>& clicks) {
        return [&, page, clicks] {
            BackToTheLobby();
            ClickAt(*lobby->MenuButton(page)->button);
            Settle();
            clicks();
        };
    };
    UILobbyShop* shop = lobby->uiShop.get();
    // The chances behind "%": each over its slot, the slot's amount still readable.
    onPage(0, [&] {
        ScrollTo(*shop->btnDailyBonus);
        ClickAt(*shop->btnDailyBonus);
    })();
    Settle();
    ASSERT_TRUE(NewPlayer::Shown(UIBonus::instance));
    engine->RunFor(2.0f);  // the opening wobble takes no taps
    ClickAt(*UIBonus::instance->btnRewardInfo);
    engine->RunFor(1.0f);
    ASSERT_TRUE(NewPlayer::Shown(UIBonus::instance->arrRewardBar[0]->objPer.get()));
    Look("daily bonus chances");
    PressEscape();
    Visit("daily bonus", onPage(0, [&] {
              ScrollTo(*shop->btnDailyBonus);
              ClickAt(*shop->btnDailyBonus);
          }), {"btnSpin", "Spine"});
    Visit("super bonus", onPage(0, [&] {
              ScrollTo(*shop->btnSuperBonus);
              ClickAt(*shop->btnSuperBonus);
          }), {"btnSpin", "Spine"});
    UILobbyBattle* battle = lobby->uiBattle.get();
    Visit("milestone road", onPage(2, [&] { ClickAt(*battle->btnLeague); }));

    // The booster choice, then a match played to its result, and back to the lobby.
    onPage(2, [] {})();
    Platform::Button* play = nullptr;
    for (const auto* b : {&battle->btnPlayGame, &battle->btnFeverPlayGame, &battle->btnSmallPlayGame, &battle->btnSmallFeverPlayGame})
        if (NewPlayer::Shown(b->get())) play = b->get();
    ASSERT_NE(play, nullptr);
    Visit("booster choice", [&] {
        BackToTheLobby();
        ClickAt(*play);
    }, {"btnPlay", "btnSinglePlay", "uiBosster"});
    ClickAt(*play);
    Settle();
    NewPlayer player(*engine, MouseHands());
    std::string why;
    bool resultSeen = false;
    ASSERT_TRUE(PlayUntil(player, [&] {
        if (!resultSeen && GamePlay::instance && GamePlay::instance->gameObject().activeInHierarchy())
            if (auto* widgets = dynamic_cast<InGameWidgets*>(&GamePlay::instance->uiGame->screen());
                widgets && NewPlayer::Shown(widgets->uiGameResult.get()) && widgets->uiGameResult->IsTakingTouches()) {
                engine->RunFor(1.0f);
                Look("result");
                resultSeen = true;
            }
        return resultSeen && lobby->gameObject().activeInHierarchy() && lobby->refreshCount >= 2;
    }, why)) << why;

    // The back key on the battle page asks whether to quit; Cancel stays.
    onPage(2, [] {})();
    PressEscape();
    ASSERT_TRUE(NewPlayer::Shown(UISystemPopup::instance));
    Look("quit");
    ClickAt(*UISystemPopup::instance->btnCancel);
    Settle();

    // The team search: its field opens the on-screen keyboard, a click elsewhere puts it away; a
    // team found offers Join.
    onPage(4, [] {})();
    UILobbyTeamSearch* search = lobby->uiTeam ? lobby->uiTeam->gameObject().GetComponentInChildren<UILobbyTeamSearch>(true) : nullptr;
    ASSERT_NE(search, nullptr);
    ClickAt(*search->_inputField);
    engine->RunFor(0.5f);
    ASSERT_TRUE(Platform::TouchScreenKeyboard::Visible());
    Look("team search typing");
    ClickAt(*lobby->MenuButton(2)->button);
    Settle();
    EXPECT_FALSE(Platform::TouchScreenKeyboard::Visible()) << "the keyboard strip stays over the bottom menu";
    EXPECT_EQ(lobby->CurrentPage(), 2) << "the click on the bottom menu was taken";
    EXPECT_EQ(Findings(), "");
}

INSTANTIATE_TEST_SUITE_P(InTheWindow, Journey, ::testing::ValuesIn(kJourneyLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Brindle::Testing
