// The countdowns that ask the server again at their end, in the lobby the title leads into, against
// the web stand-in: a reply that names an end already passed is asked again after a wait that starts
// at 30 s and doubles, never at once.
#include "LobbyWebFixture.h"

#include <atomic>
#include <functional>

#include "lobby/UIFreeGold.h"
#include "lobby/UILobbyMenuButton.h"
#include "lobby/UILobbyMission.h"
#include "lobby/UILobbyShop.h"
#include "ui/UITimer.h"

namespace Brindle::StartUpTesting {
namespace {

class CountdownRefreshTest : public LobbyWebFixture {
protected:
    void SetUp() override {
        LobbyWebFixture::SetUp();
        EndTutorial();
    }
};

struct Countdown {
    const char* name;
    std::function<void(ToC_REFRESH&)> passEnd;  // the reply's end of this countdown, already passed
    std::function<void()> passNow;              // the same in the player state the page shows now
    std::function<void(CountdownRefreshTest&)> open;  // the player's way to the countdown
};

TEST_F(CountdownRefreshTest, AnEndAlreadyPassedIsAskedAgainAfterEverLongerWaits) {
    const Countdown countdowns[] = {
        {"daily missions", [](ToC_REFRESH& r) { r.dailyMissionResetTm = 0; },
         [] { GameData::dailyMissionResetTm = GameData::ToDeadline(-1); },
         [](CountdownRefreshTest& t) { t.Tap(UILobby::instance->btnMission->button.get()); }},
        {"today's boosters", [](ToC_REFRESH& r) { r.todayBossterResetTm = 0; },
         [] { GameData::todayBossterResetTm = GameData::ToDeadline(-1); },
         [](CountdownRefreshTest& t) { t.Tap(UILobby::instance->btnShop->button.get()); }},
        {"free gold's advert mission", [](ToC_REFRESH& r) { r.adFreeGoldresetTm = 0; },
         [] { GameData::adFreeGoldLeftSec = GameData::ToDeadline(-1); },
         [](CountdownRefreshTest& t) { t.Tap(UILobby::instance->uiBattle->btnAD.get()); }},
        // Last: the battle page it stays on keeps its legend countdown.
        {"legend league",
         [](ToC_REFRESH& r) {
             if (r.myData) r.myData->crown = 3000;
             r.legendLegueResetTm = 0;
         },
         [] {
             GameData::trophy = 3000;
             GameData::isFirstLegendleague = false;
             GameData::legendLegueResetTm = GameData::ToDeadline(-1);
         },
         [](CountdownRefreshTest&) { UILobby::instance->RefreshData(false); }},
    };
    const float first = static_cast<float>(UITimer::REFRESH_FIRST_WAIT_SEC);
    for (const Countdown& c : countdowns) {
        SCOPED_TRACE(c.name);
        std::atomic<int> refreshes{0};
        peer.SetHandler("ToS_REFRESH", [&](const Testing::WebPeerRequest&, Testing::WebPeerAccount& a) {
            ++refreshes;
            ToC_REFRESH reply = peer.RefreshReply(a);
            c.passEnd(reply);
            return Testing::WebPeer::ReplyText("ToC_REFRESH", WebJson::Write(reply));
        });
        c.passNow();
        c.open(*this);
        // What the opening asks for itself (the advert button refreshes before the popup opens).
        engine.RunFor(0.5f);
        ASSERT_TRUE(RunUntil([] { return !Blocked(); }));
        const int opening = refreshes.exchange(0);
        EXPECT_LE(opening, 1);
        engine.RunFor(first - 2);
        EXPECT_EQ(refreshes.load(), 0) << "not at once";
        ASSERT_TRUE(RunUntil([&] { return refreshes.load() == 1; }));
        ASSERT_TRUE(RunUntil([] { return !Blocked(); }));
        engine.RunFor(2 * first - 2);
        EXPECT_EQ(refreshes.load(), 1) << "the second wait is twice the first";
        ASSERT_TRUE(RunUntil([&] { return refreshes.load() == 2; }));
        ASSERT_TRUE(RunUntil([] { return !Blocked(); }));
        engine.RunFor(4 * first - 5);
        EXPECT_EQ(refreshes.load(), 2);
        // The stand-in's own refresh again: ends ahead.
        peer.SetHandler("ToS_REFRESH", [this](const Testing::WebPeerRequest&, Testing::WebPeerAccount& a) {
            return Testing::WebPeer::ReplyText("ToC_REFRESH", WebJson::Write(peer.RefreshReply(a)));
        });
        // Back to the battle page for the next countdown, its deadlines ahead again.
        if (UIFreeGold* gold = UIFreeGold::instance.get(); gold && Shown(gold)) gold->OnClickClose();
        Tap(UILobby::instance->btnBattle->button.get());
        ASSERT_TRUE(RunUntil([] { return !Blocked(); }));
        engine.RunFor(1);
    }
}

}  // namespace
}  // namespace Brindle::StartUpTesting
