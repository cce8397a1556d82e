// The lobby root's page strip and bottom menu, driven by taps and drags through the event system:
// the menu buttons' layouts, one page per swipe, the order of a page change's callbacks, clicks
// during a slide, the back key, and the badges.
#include "LobbyFixture.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "lobby/UILobbyShop.h"
#include "teams/UILobbyTeam.h"
#include "platform/engine/AndroidBackKey.h"
#include "ui/UISystemPopup.h"

namespace Brindle::LobbyTesting {
namespace {

using Platform::Vector2;

TEST(LobbyMenuLayout, TheCurrentButtonGetsRoomOnBothSides) {
    const std::array<std::array<float, 5>, 5> expected{{{-264, -110, 0, 110, 220},
                                                        {-220, -66, 88, 198, 308},
                                                        {-220, -110, 44, 198, 308},
                                                        {-220, -110, 0, 154, 308},
                                                        {-220, -110, 0, 110, 264}}};
    for (int index = 0; index < 5; ++index) EXPECT_EQ(UILobby::GetPosArr(index), expected[static_cast<std::size_t>(index)]) << index;
}

class LobbyStripTest : public LobbyFixture {};

TEST_F(LobbyStripTest, TheFirstRefreshStandsOnTheHomePageWithItsButtonRaised) {
    EXPECT_EQ(Page(), UILobby::HOME_PAGE);
    EXPECT_FLOAT_EQ(StripX(), -2.0f * static_cast<float>(Strip()->WIDTH));
    EXPECT_EQ(ShownPages(), std::vector<int>{2});
    EXPECT_EQ(Lobby()->txtToggle->text, "Battle");
    EXPECT_FLOAT_EQ(Lobby()->objToggle->transform().localPosition().x, 44);
    EXPECT_FLOAT_EQ(Lobby()->btnBattle->imgMenu->transform().localPosition().y, UILobbyMenuButton::ICON_POS_Y);
    EXPECT_FLOAT_EQ(Lobby()->btnShop->imgMenu->transform().localPosition().y, 0);
    EXPECT_TRUE(Lobby()->fxBattle->activeSelf());
    EXPECT_TRUE(Lobby()->fxShopOff->activeSelf());
}

// Drags in screen pixels from the middle of the screen; each turns at most one page.
TEST_F(LobbyStripTest, EverySwipeTurnsOnePageAtMostWhateverItsLength) {
    struct Case {
        int from;
        Vector2 move;
        int to;
    };
    const float w = static_cast<float>(Platform::Screen::Get().width());
    const Case cases[] = {
        {1, {-14, 0}, 2},     {1, {14, 0}, 0},     {4, {-14, 0}, 4},    {0, {14, 0}, 0},
        {2, {-2 * w, 0}, 3},  {2, {2 * w, 0}, 1},  {3, {-300, 0}, 4},   {3, {300, 0}, 2},
        // Mostly vertical: on pages 1 to 3 the strip still follows the horizontal part.
        {1, {-20, 200}, 2},   {2, {20, -200}, 1},  {3, {-20, -200}, 4},
        // On the shop and team pages a mostly vertical drag leaves the page as it is.
        {0, {-20, 200}, 0},   {4, {20, -200}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.from << " drag " << c.move.x << "," << c.move.y);
        GoTo(c.from);
        engine.Drag(Middle(), Middle() + c.move, 8);
        Settle();
        EXPECT_EQ(Page(), c.to);
        EXPECT_FLOAT_EQ(StripX(), -static_cast<float>(c.to * Strip()->WIDTH)) << "the strip settles on the page";
        EXPECT_TRUE(PageShown(c.to));
        // A slide's end leaves only its page visible (a vertical drag leaves the neighbours as the
        // drag's begin showed them, off the screen).
        if (c.move.x * c.move.x > c.move.y * c.move.y || (c.from > 0 && c.from < 4)) {
            EXPECT_EQ(ShownPages(), std::vector<int>{c.to});
        }
    }
}

TEST_F(LobbyStripTest, ADragThatEndsBeforeItHasADirectionSnapsBackToTheCurrentPage) {
    engine.Drag(Middle(), Middle() + Vector2{-60, 0}, 1);  // one move: the start is recorded, no direction
    EXPECT_EQ(Page(), 2);
    EXPECT_TRUE(Strip()->IsSnappingHorizontalProcess()) << "the strip settles where it stands";
    Settle();
    EXPECT_FLOAT_EQ(StripX(), -2.0f * static_cast<float>(Strip()->WIDTH));
    EXPECT_EQ(ShownPages(), std::vector<int>{2});
    EXPECT_FLOAT_EQ(Strip()->startDragX, -1);
}

TEST_F(LobbyStripTest, TheStripFollowsTheFingerAndTheBattlePageNarrowsAwayFromTheMiddle) {
    const float startX = StripX();
    const Vector2 from = Middle();
    engine.input().QueuePointerDown(from);
    engine.Frame();
    for (int i = 1; i <= 6; ++i) {
        engine.input().QueuePointerMove(from + Vector2{-40.0f * static_cast<float>(i), 0});
        engine.Frame();
    }
    EXPECT_LT(StripX(), startX) << "a leftward drag moves the strip left";
    EXPECT_EQ(ShownPages(), (std::vector<int>{1, 2, 3})) << "the neighbours show while a drag runs";
    const float scale = Lobby()->uiDrag->lstRectTrm[2]->transform().localScale().x;
    EXPECT_NEAR(scale, 1 - std::fabs((StripX() + 2 * static_cast<float>(Strip()->WIDTH)) / static_cast<float>(Strip()->WIDTH) * 0.1f), 1e-5);
    EXPECT_LT(scale, 1);
    engine.input().QueuePointerUp(from + Vector2{-240, 0});
    engine.Frame();
    Settle();
    EXPECT_EQ(Page(), 3);
    EXPECT_FLOAT_EQ(Lobby()->uiDrag->lstRectTrm[2]->transform().localScale().x, 0.9f);
}

TEST_F(LobbyStripTest, TheShopContentGlidesWithDecayUntilSlowAndReturnsFromBeyondItsBounds) {
    GoTo(0);
    UILobbyDragHandler* strip = Strip();
    auto contentY = [strip] { return strip->verticalTrans->transform().localPosition().y; };
    // A slow release in the middle of the content: it glides on, each frame 0.97 of the last, and
    // stops once the speed is under 0.1.
    strip->verticalTrans->transform().SetLocalPosition({0, 60, 0});
    const Vector2 from = Middle();
    engine.input().QueuePointerDown(from);
    engine.Frame();
    for (float dy : {12.0f, 24.0f, 36.0f, 60.0f}) {
        engine.input().QueuePointerMove(from + Vector2{0, dy});
        engine.Frame();
    }
    engine.input().QueuePointerUp(from + Vector2{0, 61});
    engine.Frame();
    EXPECT_EQ(Page(), 0) << "a vertical drag on the shop page turns no page";
    const float speed = strip->lastDragY;
    ASSERT_GT(std::fabs(speed), 0.1f);
    const float before = contentY();
    engine.Frame();
    EXPECT_NEAR(strip->lastDragY, speed * 0.97f, std::fabs(speed) * 1e-4f);
    EXPECT_NEAR(contentY(), before + strip->lastDragY, 1e-3);
    engine.RunFor(5);
    const float rest = contentY();
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(contentY(), rest) << "the glide has ended";
    EXPECT_LT(std::fabs(strip->lastDragY), 0.1f);
    EXPECT_GE(std::fabs(strip->lastDragY), 0.1f * 0.97f) << "it ended at the first step under 0.1";
    EXPECT_GT(rest, static_cast<float>(strip->topY));
    EXPECT_LT(rest, static_cast<float>(strip->bottomY));

    // Beyond the top bound the glide ends in a 0.25 s return to the bound.
    strip->verticalTrans->transform().SetLocalPosition({0, static_cast<float>(strip->topY) - 80, 0});
    strip->lastDragY = 5;
    strip->SnappingVertical(strip->topY - 80);  // stand still there first
    engine.RunFor(0.3f);
    engine.Drag(from, from + Vector2{0, -40}, 6);
    engine.RunFor(0.3f);
    EXPECT_FLOAT_EQ(contentY(), static_cast<float>(strip->topY));
}

// The change callback runs before the strip moves, then the slide; its end hides the other pages
// and tells the page it stopped on.
TEST_F(LobbyStripTest, APageChangeAnimatesTheMenuBeforeTheSlideAndFinishesOnThePage) {
    struct Step {
        int before, after, nowIndex;
        float stripX;
    };
    std::vector<Step> changes;
    UILobbyDragHandler* strip = Strip();
    auto inner = strip->onChangeMenu;
    strip->onChangeMenu = [&, inner](int before, int after) {
        changes.push_back({before, after, strip->nowIndex, StripX()});
        inner(before, after);
    };
    const float home = StripX();
    TapMenu(4);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].before, 2);
    EXPECT_EQ(changes[0].after, 4);
    EXPECT_EQ(changes[0].nowIndex, 2) << "the callback comes before the page index changes";
    EXPECT_FLOAT_EQ(changes[0].stripX, home) << "and before the strip moves";
    EXPECT_EQ(Page(), 4);
    EXPECT_EQ(ShownPages(), (std::vector<int>{2, 3, 4})) << "the pages it slides across show";
    EXPECT_EQ(Lobby()->txtToggle->text, "Teams");
    EXPECT_TRUE(engine.audioLog().Played("Out_menu") > 0);
    Platform::Log::Clear();
    Settle();
    EXPECT_EQ(ShownPages(), std::vector<int>{4});
    EXPECT_FLOAT_EQ(Lobby()->btnMode->transform().localPosition().x, UILobby::GetPosArr(4)[4]);
    EXPECT_FLOAT_EQ(Lobby()->objToggle->transform().localPosition().x, UILobby::GetPosArr(4)[4]);
    EXPECT_FLOAT_EQ(Lobby()->txtToggle->transform().localPosition().y, UILobby::TOGGLE_TEXT_Y);
    EXPECT_FLOAT_EQ(Lobby()->btnMode->imgMenu->transform().localPosition().y, UILobbyMenuButton::ICON_POS_Y);
    EXPECT_FLOAT_EQ(Lobby()->btnBattle->imgMenu->transform().localPosition().y, 0);

    // Back home: the battle page's own finish runs when the slide ends on it.
    TapMenu(2);
    Settle();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_TRUE(Platform::Log::Contains("--UILobbyBattle-MoveFinish()"));

    // A tap on the current page's button changes nothing, yet settles the strip and finishes.
    Platform::Log::Clear();
    TapMenu(2);
    Settle();
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_TRUE(Platform::Log::Contains("--UILobbyBattle-MoveFinish()"));
}

TEST_F(LobbyStripTest, AMenuTapDuringASlideIsIgnoredButTheBackKeyTakesOver) {
    TapMenu(0);
    ASSERT_TRUE(Strip()->IsSnappingHorizontalProcess());
    TapMenu(4);
    Settle();
    EXPECT_EQ(Page(), 0) << "the second tap came while the strip slid";

    TapMenu(4);
    ASSERT_TRUE(Strip()->IsSnappingHorizontalProcess());
    engine.PressBack();
    Settle();
    EXPECT_EQ(Page(), 2) << "the back key replaces the running slide";

    // Once hidden in mid-slide, the lobby takes menu taps again when it shows next.
    TapMenu(1);
    Lobby()->gameObject().SetActive(false);
    Lobby()->gameObject().SetActive(true);
    engine.Frame();
    TapMenu(3);
    Settle();
    EXPECT_EQ(Page(), 3);
}

TEST_F(LobbyStripTest, TheBackKeyLeadsHomeAndAsksToQuitThere) {
    struct Case {
        int from;
        std::vector<int> shownDuringSlide;
    };
    const Case cases[] = {{0, {0, 1, 2}}, {4, {2, 3, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        GoTo(c.from);
        engine.PressBack();
        EXPECT_EQ(ShownPages(), c.shownDuringSlide);
        Settle();
        EXPECT_EQ(Page(), 2);
        EXPECT_EQ(ShownPages(), std::vector<int>{2});
        EXPECT_FALSE(UISystemPopup::instance && UISystemPopup::instance->gameObject().activeSelf());
    }
    engine.PressBack();
    ASSERT_NE(UISystemPopup::instance, nullptr);
    EXPECT_TRUE(UISystemPopup::instance->gameObject().activeSelf()) << "the quit question";
    Settle();
    EXPECT_EQ(Page(), 2);
    EXPECT_FALSE(Strip()->IsSnappingHorizontalProcess());
}

TEST_F(LobbyStripTest, TheShopBadgeCountsTicketsFreeEnergyAndOneFreeCharge) {
    struct Case {
        int superTickets, dailyTickets, freeEnergy;
        bool chargeDue;
        int adCharges;
        int badge;  // -1: hidden
    };
    const Case cases[] = {
        {0, 0, 0, false, 0, -1}, {0, 0, 0, true, 0, 1},  {0, 0, 0, false, 2, 1}, {0, 0, 0, true, 3, 1},
        {2, 3, 1, false, 0, 6},  {2, 3, 1, true, 1, 7},  {1, 0, 0, false, 1, 2},
    };
    UILobbyMenuButton* shop = Lobby()->btnShop.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.superTickets << " " << c.dailyTickets << " " << c.freeEnergy << " "
                                        << c.chargeDue << " " << c.adCharges);
        GameData::superBonusTicket = c.superTickets;
        GameData::dailyBonusTicket = c.dailyTickets;
        GameData::freeEnergyCnt = c.freeEnergy;
        GameData::dailyBonusLeftChargeTm = GameData::ToDeadline(c.chargeDue ? 0 : 600);
        GameData::todayFreeDailyBonusTicketAd = c.adCharges;
        Lobby()->RefreshData(false);
        EXPECT_EQ(shop->objBadge->activeSelf(), c.badge >= 0);
        if (c.badge >= 0) {
            EXPECT_EQ(shop->txtBadge->text, std::to_string(c.badge));
        }
        for (auto* hidden : {Lobby()->btnCharacter.get(), Lobby()->btnBattle.get()}) {
            EXPECT_FALSE(hidden->objBadge->activeSelf());
        }
    }
    EXPECT_EQ(Page(), 2) << "a refresh that is not the first leaves the strip where it is";
}

TEST_F(LobbyStripTest, AMenuBadgeShowsNewANumberOrNothingAndShrinksWhileItsPageIsCurrent) {
    UILobbyMenuButton* button = Lobby()->btnMission.get();
    const std::pair<int, const char*> cases[] = {{0, "N"}, {12, "12"}, {1, "1"}};
    for (const auto& [badge, text] : cases) {
        button->RefreshBadge(badge);
        EXPECT_TRUE(button->objBadge->activeSelf());
        EXPECT_EQ(button->txtBadge->text, text);
    }
    button->RefreshBadge(-1);
    EXPECT_FALSE(button->objBadge->activeSelf());

    // Without an icon the badge still animates.
    button->imgMenu.Reset();
    button->skelMenu.Reset();
    button->ToggleAnimation(true);
    engine.RunFor(0.3f);
    EXPECT_FLOAT_EQ(button->objBadge->transform().localScale().x, 0.7f);
    button->ToggleAnimation(false);
    engine.RunFor(0.3f);
    EXPECT_FLOAT_EQ(button->objBadge->transform().localScale().x, 1);
}

// Each icon of the reward flight restarts the bounce (up to 1.5 times and back in 0.23 s) and keeps
// the gain effect until 1.5 s after the last arrival.
TEST_F(LobbyStripTest, ArrivingRewardIconsBounceTheCounterAndKeepItsEffectUntilAfterTheLast) {
    Platform::Image* icon = Lobby()->imgTopTrophy.get();
    Platform::GameObject* effect = Lobby()->objGetTrophy.get();
    float largest = 0;
    Lobby()->StartTrophyBounce();
    for (int frame = 0; frame < 20; ++frame) {
        engine.Frame();
        largest = std::max(largest, icon->transform().localScale().x);
    }
    EXPECT_NEAR(largest, 1.5f, 0.02f);
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 1);
    EXPECT_TRUE(effect->activeSelf());
    engine.RunFor(1.0f);
    Lobby()->StartTrophyBounce();  // another icon arrives
    engine.RunFor(1.3f);
    EXPECT_TRUE(effect->activeSelf()) << "1.5 s after the last arrival";
    engine.RunFor(0.4f);
    EXPECT_FALSE(effect->activeSelf());

    Lobby()->StartGoldBounce();
    engine.RunFrames(3);
    Lobby()->StopTrophyGoldBounce();
    EXPECT_FLOAT_EQ(Lobby()->imgTopGold->transform().localScale().x, 1);
    EXPECT_FALSE(Lobby()->objGetGold->activeSelf());
}

TEST_F(LobbyStripTest, TheGoldButtonOpensTheShopAtItsGoldSection) {
    Tap(Lobby()->btnGold.get());
    Settle();
    EXPECT_EQ(Page(), 0);
    EXPECT_TRUE(engine.audioLog().Played("Out_btn") > 0);
    EXPECT_TRUE(Lobby()->fxShopOn->activeSelf());
    EXPECT_FALSE(Lobby()->fxShopOff->activeSelf());
}

TEST_F(LobbyStripTest, PageFourIsTheTeamPageWithItsDayDot) {
    GameData::trophy = 0;
    GameData::team_join_trophy_min = 300;
    Lobby()->RefreshBadge();
    EXPECT_TRUE(Lobby()->btnMode->objBadge->activeSelf());  // a player without a team, first refresh of the day
    GoTo(4);
    engine.RunFor(0.3f);
    UILobbyTeam* team = Lobby()->uiTeam.get();
    ASSERT_NE(team, nullptr);
    EXPECT_TRUE(Shown(team->_teamUnlock.get()));  // below the join threshold
    EXPECT_FALSE(Lobby()->btnMode->objBadge->activeSelf());  // the page opened: the dot goes
}

}  // namespace
}  // namespace Brindle::LobbyTesting
