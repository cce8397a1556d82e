// Costs of the list work of the mail, friends and ranking screens for long lists: the mail list's
// arrival (seen ids read, counts, rows drawn, the tab's seen list written), the friends' ranks by
// trophies with their sort, the team ranks, and a step of the hall of fame's season cards.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "data/GameData.h"
#include "data/PlatformBridge.h"
#include "platform/engine/Engine.h"
#include "progression/ProgressionScreens.h"
#include "progression/UIFriends.h"
#include "progression/UIMailPopup.h"
#include "progression/UIRanking.h"
#include "support/VirtualEngine.h"

namespace {
using namespace Brindle;
using namespace Brindle::Platform;

// The mail list's arrival with n mails in each tab, a third of them seen before.
void MailListArrives(benchmark::State& state) {
    auto engine = Bench::MakeVirtualEngine();
    RegisterProgressionTemplates();
    engine->CreateObject("Canvas")->AddComponent<Canvas>();
    UIMailPopup* popup = UIMailPopup::Get();
    popup->gameObject().SetActive(true);
    const int n = static_cast<int>(state.range(0));
    std::string seen;
    for (int i = 0; i < n; ++i) {
        P_Mailbox mail;
        mail.mailboxId = i;
        mail.type = static_cast<std::int8_t>(i % 2);
        mail.reward = i % 3 == 0 ? "GOLD:10,ENERGY:1" : "";
        mail.leftSec = 1798761600 + 3600 * i;
        (mail.type == 1 ? GameData::lstNoticMailBox : GameData::lstMailBox).push_back(mail);
        if (i % 3 == 1) seen += std::to_string(i) + ",";
    }
    PlatformBridge::SetString(UIMailPopup::NORMAL_KEY, seen);
    for (auto _ : state) popup->OnCompleteMailList();
    state.SetItemsProcessed(state.iterations() * n);
    GameData::lstMailBox.clear();
    GameData::lstNoticMailBox.clear();
}
BENCHMARK(MailListArrives)->Arg(20)->Arg(200)->Arg(2000);

void FriendRanks(benchmark::State& state) {
    std::vector<P_FriendData> friends(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < friends.size(); ++i) {
        friends[i].userId = static_cast<std::int64_t>(i);
        friends[i].trophy = static_cast<std::int64_t>((i * 7919) % 500);
    }
    for (auto _ : state) {
        auto sorted = friends;
        std::stable_sort(sorted.begin(), sorted.end(), [](const P_FriendData& a, const P_FriendData& b) { return a.trophy > b.trophy; });
        benchmark::DoNotOptimize(UIFriends::Ranks(sorted));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FriendRanks)->Arg(50)->Arg(1000);

void TeamRanks(benchmark::State& state) {
    std::vector<P_GuildInfoData> teams(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < teams.size(); ++i) teams[i].memberTrophy = static_cast<std::int64_t>(100000 - i / 3);
    for (auto _ : state) benchmark::DoNotOptimize(UIRanking::TeamRanks(teams));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TeamRanks)->Arg(100)->Arg(1000);

// One scroll step of 37 units through n season cards (rows recycled at the window's edges).
void HallOfFameScrollStep(benchmark::State& state) {
    auto engine = Bench::MakeVirtualEngine();
    RegisterProgressionTemplates();
    engine->CreateObject("Canvas")->AddComponent<Canvas>();
    UIRanking* screen = UIRanking::Get();
    screen->gameObject().SetActive(true);
    const int n = static_cast<int>(state.range(0));
    GameData::hofTopRankList.emplace();
    for (int s = n; s > 0; --s) {
        std::vector<P_HallOfFameData> season(3);
        for (int r = 0; r < 3; ++r) season[static_cast<std::size_t>(r)] = {s * 10L + r, s, 4000, r + 1, "KR", "P", "", 0, "T"};
        GameData::hofTopRankList->push_back(std::move(season));
    }
    GameData::curHofSeasonNumber = 3;  // no paging
    screen->isHallofFameInfo = false;
    screen->OnToggleRanking(2);
    auto* drag = screen->hallofFameDrag.get();
    float y = 0;
    for (auto _ : state) {
        y += 37;
        if (!drag->SetPosition(0, y, 0, false)) {
            y = 0;
            drag->SetPosition(0, 0, 0, true);
        }
    }
    GameData::hofTopRankList.reset();
}
BENCHMARK(HallOfFameScrollStep)->Arg(10)->Arg(1000);

}  // namespace
