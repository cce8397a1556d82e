// The side menu and the free-gold popup in the lobby against the loopback web stand-in, by taps: the
// drop-down and the badges by day, the entries and their screens, free gold through a fake video
// service, the advert mission's marks and claim, and the popup's countdown.
#include "lobby/FreeGoldFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "lobby/UIFreeGold.h"
#include "lobby/UIMenu.h"
#include "ui/UITimer.h"
#include "net/web/records/EconomyRecords.h"
#include "platform/engine/AndroidBackKey.h"
#include "progression/UIFriends.h"
#include "progression/UIMailPopup.h"
#include "progression/UIRanking.h"
#include "progression/UISetting.h"
#include "ui/UITimer.h"
#include "ui/UiServiceHooks.h"

namespace Brindle::StartUpTesting {
namespace {

// Adds to the free-gold fixture the steps these tests share: opening the menu, opening the popup
// and choosing what the server's refresh replies say. The screens are reached through their static
// instances, which can be null until something opens them.
class SideMenuTest : public FreeGoldFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the deletion below reads the user id from
        // WebServer::instance.
        FreeGoldFixture::SetUp();
        GameData::newMail = 0;
        // Drops the user's free-gold record, so that a test starts as on a day when the menu has
        // not been opened yet.
        GameData::DeleteAdFreeGold(WebServer::instance->userID());
    }
    static UIMenu* Menu() { return UIMenu::instance.get(); }
    static bool MenuShown() { return Menu() && Menu()->gameObject().activeSelf(); }
    // Counts an object as showing only when all its parents are active too; an empty reference
    // counts as not showing.
    static bool On(const Platform::Ref<Platform::GameObject>& o) { return o && o->activeInHierarchy(); }
    // The lobby's menu button; the entries take taps once they have dropped down.
    void OpenMenu() {
        Tap(UILobby::instance->btnMenu.get());
        // A failed ASSERT in a helper leaves only the helper: the calling test goes on.
        ASSERT_TRUE(MenuShown());
        // The drop lasts maxTime; the extra 0.05 seconds carries the clock past its last frame, so
        // that the next tap meets entries at rest.
        engine.RunFor(Menu()->maxTime + 0.05f);
    }
    // The popup as the battle page's advert button opens it, after its refresh.
    UIFreeGold* OpenFreeGold() {
        Tap(UILobby::instance->uiBattle->btnAD.get());
        // The instance is tested before Shown, as it may still be null while the refresh is under
        // way. ASSERT cannot be used in a function that returns a value, so a failure is only
        // recorded and the caller has to check the pointer.
        EXPECT_TRUE(RunUntil([] { return UIFreeGold::instance && Shown(UIFreeGold::instance.get()); }));
        engine.RunFor(0.35f);  // opened: it takes touches
        return UIFreeGold::instance.get();
    }
    // Today's counts in the refresh replies.
    void RefreshWith(int adViewCount, bool taken, std::int64_t freeGoldWait = 3600) {
        // The values are captured by copy because the handler runs long after this call has
        // returned. The rest of the reply comes from the peer's own account, so only the three
        // advert fields differ from a normal refresh.
        peer.SetHandler("ToS_REFRESH", [=, this](const Testing::WebPeerRequest&, Testing::WebPeerAccount& a) {
            ++refreshes;
            ToC_REFRESH reply = peer.RefreshReply(a);
            reply.adViewCount = adViewCount;
            reply.adViewCountMsn = taken;
            reply.adFreeGoldresetTm = freeGoldWait;
            return Testing::WebPeer::ReplyText("ToC_REFRESH", WebJson::Write(reply));
        });
    }

    // Counts the refreshes answered by the handler above, and stays 0 in tests that never call
    // RefreshWith. It is atomic, so the count holds even if replies are made on another thread.
    std::atomic<int> refreshes = 0;
};

TEST_F(SideMenuTest, TheMenuDropsDownAndShowsFreeGoldAsNewOnceADay) {
    // A deadline zero seconds away means the free gold can be taken now, which is what lights the
    // badge.
    GameData::adFreeGoldLeftSec = GameData::ToDeadline(0);
    UILobby* lobby = UILobby::instance.get();
    // The deadline was changed behind the lobby's back, so the badge has to be worked out again
    // before it is checked.
    lobby->RefreshBadge();
    ASSERT_TRUE(On(lobby->objBadge));

    Tap(lobby->btnMenu.get());
    UIMenu* menu = Menu();
    ASSERT_TRUE(MenuShown());
    EXPECT_TRUE(On(menu->objRootBadge)) << "free gold today, during this opening";
    EXPECT_FALSE(On(menu->objMailBadge));
    // Opening the menu is what marks the free gold as seen: the lobby's badge goes out at once,
    // while the one inside the menu stays for this opening.
    EXPECT_FALSE(On(lobby->objBadge)) << "seen today";

    // Half-way the entries are on their way down from the top, the menu half transparent.
    engine.RunFor(menu->maxTime / 2);
    const std::vector<Platform::Vector3>& places = menu->arrBtnPos;
    ASSERT_EQ(places.size(), menu->arrAnimButton.size());
    // Places further down have a smaller y and the last entry has the longest way to go, so a y
    // between 0 and its final place shows that it is still moving.
    const float lastY = menu->arrAnimButton.back()->transform().localPosition().y;
    // The limits are wide around one half, because the frames spent on the tap count towards the
    // fade as well.
    EXPECT_GT(menu->canvasGroup->alpha, 0.2f);
    EXPECT_LT(menu->canvasGroup->alpha, 0.8f);
    EXPECT_LT(lastY, 0);
    EXPECT_GT(lastY, places.back().y);
    // With the half already run this makes one and a half times maxTime, so the motion is over and
    // the exact comparisons below hold.
    engine.RunFor(menu->maxTime);
    EXPECT_EQ(menu->canvasGroup->alpha, 1);
    for (std::size_t j = 0; j < places.size(); ++j) {
        const Platform::Vector3 at = menu->arrAnimButton[j]->transform().localPosition();
        EXPECT_EQ(at.x, places[0].x);
        EXPECT_EQ(at.y, places[j].y);
    }

    // The key press is only noted here; the frame that follows lets the menu act on it.
    engine.PressBack();
    engine.Frame();
    EXPECT_FALSE(MenuShown()) << "the back key closes it";

    OpenMenu();
    EXPECT_FALSE(On(menu->objRootBadge)) << "the same day again";
    Tap(menu->btnClose.get());
    EXPECT_FALSE(MenuShown());

    // Free gold is already seen today, so the menu's own badge can now be lit only by the new
    // mail.
    GameData::newMail = 1;
    OpenMenu();
    EXPECT_TRUE(On(menu->objRootBadge));
    EXPECT_TRUE(On(menu->objMailBadge));
    Tap(menu->btnCover.get());
    EXPECT_FALSE(MenuShown());
}

TEST_F(SideMenuTest, EachEntryClosesTheMenuAndOpensItsScreen) {
    struct Case {
        // A pointer to member lets one loop tap a different button of the same menu in each case.
        Platform::Ref<Platform::Button> UIMenu::*entry;
        // A function and not a stored pointer, because the instance has to be read afresh at each
        // poll: the screen may not exist before its entry is tapped.
        std::function<Platform::Component*()> screen;
        const char* command;  // sent before the screen opens
    };
    const Case cases[] = {
        {&UIMenu::btnMail, [] { return UIMailPopup::instance; }, nullptr},
        {&UIMenu::btnRanking, [] { return UIRanking::instance; }, "ToS_TOP_RANKING"},
        {&UIMenu::btnFriend, [] { return UIFriends::instance; }, nullptr},
        {&UIMenu::btnSetting, [] { return UISetting::instance; }, nullptr},
    };
    for (const Case& c : cases) {
        OpenMenu();
        // Marks where this case's requests begin. With 10 requests sent so far, a ranking request
        // counts as new from index 10 on, so one sent earlier cannot satisfy the check.
        const std::size_t before = peer.RequestCount();
        Tap((Menu()->*c.entry).get());
        EXPECT_FALSE(MenuShown());
        ASSERT_TRUE(RunUntil([&c] { return Shown(c.screen()); })) << (Menu()->*c.entry)->gameObject().name();
        if (c.command) {
            const auto sent = peer.Requests(c.command);
            EXPECT_TRUE(!sent.empty() && static_cast<std::size_t>(sent.back().index) >= before) << c.command;
        }
        Wait();
        // Puts the screen away by hand, so that the next case can tap the lobby's menu button
        // again.
        c.screen()->gameObject().SetActive(false);
        if (UILobby* lobby = UILobby::instance.get()) lobby->gameObject().SetActive(true);  // the rankings hide it
        engine.Frame();
    }
}

TEST_F(SideMenuTest, TheFreeGoldEntryWaitsForTheDeadlineThenShowsTheGoldGained) {
    // With 60 seconds still to wait the tap must start no video and must leave the menu open.
    GameData::adFreeGoldLeftSec = GameData::ToDeadline(60);
    OpenMenu();
    Tap(Menu()->btnAd.get());
    EXPECT_EQ(Videos(), 0) << "the wait still runs";
    EXPECT_TRUE(MenuShown());

    GameData::adFreeGoldLeftSec = GameData::ToDeadline(0);
    GameData::gold = 500;
    // The numbers fit together: 500 gold held and a reward of 150 make the new total of 650. The
    // reply is set before the tap, so that it is ready when the video ends.
    ReplyAd(650, {"GOLD:150"});
    Tap(Menu()->btnAd.get());
    ASSERT_EQ(Videos(), 1);
    Watch();
    ASSERT_TRUE(RunUntil([this] { return RewardShown(); }));
    // The free-gold video is reported as type 3; the mission's claim, tested further down, goes
    // out as type 6.
    EXPECT_EQ(AdTypes(), std::vector<int>{3});
    EXPECT_FALSE(MenuShown()) << "put away under the reward";
}

TEST_F(SideMenuTest, ThePopupShowsTodaysCountOutOfTheTargetAndTheMissionMarks) {
    // The target and the rewards are set before the popup opens, since its texts are filled in on
    // opening.
    GameData::daily_ad_mission_value = 5;
    GameData::daily_ad_mission_reward = 300;
    GameData::daily_ad_free_gold = 100;
    RefreshWith(3, false);
    UIFreeGold* popup = OpenFreeGold();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->txtDailyAdViewCount->text, "3");
    EXPECT_EQ(popup->txtDailyAdMissionValue->text, "5");
    EXPECT_EQ(popup->txtDailyAdMissionRewardValue->text, "x300");
    EXPECT_EQ(popup->txtFreeGoldValue->text, "100");
    EXPECT_EQ(popup->sliderDailyAdMission->maxValue, 5);
    // The maximum has only just become 5 when the first value arrives, so this shows that the 3 is
    // not lost on the way.
    EXPECT_EQ(popup->sliderDailyAdMission->value(), 3) << "also at the first opening";
    EXPECT_FALSE(On(popup->objCheckBox));

    // The box shows once the count reaches the target; inside it, one mark stands for a reward
    // that can be claimed and the other for one already taken.
    struct Case {
        int count;
        bool taken;
        bool box, able, clear;
    };
    // The order matters: the last case expects the clear mark that the second one left on.
    const Case cases[] = {
        {5, false, true, true, false},
        {6, true, true, false, true},
        {2, false, false, false, true},  // below the target: the box hides, the marks stay as they were
    };
    for (const Case& c : cases) {
        // The popup is closed first, so that OpenFreeGold has to wait for a new opening, with the
        // new counts.
        popup->gameObject().SetActive(false);
        RefreshWith(c.count, c.taken);
        popup = OpenFreeGold();
        EXPECT_EQ(On(popup->objCheckBox), c.box) << c.count;
        // activeSelf reads the mark's own switch, which keeps its state even when something above
        // it is hidden; On would not tell that.
        EXPECT_EQ(popup->objAble->activeSelf(), c.able) << c.count;
        EXPECT_EQ(popup->objClear->activeSelf(), c.clear) << c.count;
    }
}

TEST_F(SideMenuTest, ThePopupsVideoAndMissionClaimEndInTheRewardTheServerGave) {
    GameData::daily_ad_mission_value = 5;
    RefreshWith(4, false);
    UIFreeGold* popup = OpenFreeGold();
    ASSERT_TRUE(popup);
    // Moves the mark past the requests that opening the popup caused, so that the lists below hold
    // only what the taps sent.
    mark = peer.RequestCount();

    // With 4 views of 5 the claim must send nothing.
    Tap(popup->btnDailyAdMission.get());
    Wait();
    EXPECT_TRUE(AdTypes().empty()) << "below the target";

    ReplyAd(900, {"GOLD:100"});
    ToC_ADVERTISEMENT_COUNT count;
    // The server's count, and not a local sum, takes the popup from 4 to 5 and so to the target.
    count.adViewCount = 5;
    peer.SetReply("ToS_ADVERTISEMENT_COUNT", count);
    Tap(popup->btnFreeGold.get());
    ASSERT_EQ(Videos(), 1);
    Watch();
    ASSERT_TRUE(RunUntil([this] { return RewardShown(); }));
    // The view is reported first and the count asked for after it.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"ToS_VIEW_ADVERTISEMENT", "ToS_ADVERTISEMENT_COUNT"}));
    EXPECT_EQ(popup->txtDailyAdViewCount->text, "5");
    EXPECT_TRUE(On(popup->objAble)) << "the target reached";
    // Without this the wait for the second reward would end at once on the popup still showing
    // from the first.
    UIRewardPopup::instance->gameObject().SetActive(false);

    // 900 gold from the video and 300 from the mission make 1200. The claim is answered without
    // another video being watched.
    ReplyAd(1200, {"GOLD:300"});
    Tap(popup->btnDailyAdMission.get());
    ASSERT_TRUE(RunUntil([this] { return RewardShown(); }));
    EXPECT_EQ(AdTypes(), (std::vector<int>{3, 6}));
}

TEST_F(SideMenuTest, TheCountdownsEndRefreshesOnceAndAPastDeadlineWaitsBeforeTheNext) {
    RefreshWith(0, false, 0);  // the server answers with a wait that has passed already
    GameData::adFreeGoldLeftSec = GameData::ToDeadline(2);
    // Opened directly and not through the battle page, whose button sends a refresh of its own and
    // would spoil the count.
    UIFreeGold* popup = UIFreeGold::Get();
    ASSERT_TRUE(popup);
    popup->Open();
    // One of the two seconds has run, so the timer has no reason to ask yet.
    engine.RunFor(1);
    EXPECT_EQ(refreshes, 0);
    ASSERT_TRUE(RunUntil([this] { return refreshes == 1; }));
    // The reply names a passed end again: the next ask waits.
    ASSERT_TRUE(RunUntil([popup] { return popup->uiTimerDailyAdMission->refreshWaitSec() > 0; }));
    // Stops two seconds short of the first wait, so a second request in this stretch would mean
    // that the wait is not kept.
    engine.RunFor(static_cast<float>(UITimer::REFRESH_FIRST_WAIT_SEC) - 2);
    EXPECT_EQ(refreshes, 1);
    // Nearly the whole wait has run and the value is unchanged: it holds the length of the wait,
    // not the time left.
    EXPECT_EQ(popup->uiTimerDailyAdMission->refreshWaitSec(), UITimer::REFRESH_FIRST_WAIT_SEC);
    EXPECT_EQ(popup->uiTimerDailyAdMission->txtTime->PlainText(), "00:00");
}

}  // namespace
}  // namespace Brindle::StartUpTesting
