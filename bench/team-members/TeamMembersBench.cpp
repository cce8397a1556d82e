// The member list of a full team (TEAM_MEMBER_MAX, 30) and of a large one: the trophy order and
// the rows drawn, on each opening. The list should keep a window of row objects whatever the
// number of members ("rows" counter).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/GameData.h"
#include "platform/engine/Engine.h"
#include "support/VirtualEngine.h"
#include "teams/TeamTemplates.h"
#include "teams/UITeamMemberList.h"
#include "ui/UiTemplates.h"

namespace {
using namespace Brindle;
using namespace Brindle::Platform;

struct Members {
    std::unique_ptr<Engine> engine = Bench::MakeVirtualEngine();
    UITeamMemberList* list = nullptr;

    explicit Members(int count) {
        GameData::ResetMemoryState();
        GameData::myData = std::make_shared<P_PlayerStatsData>();
        GameData::myData->userId = 1;
        P_GuildInfoData team;
        team.guildId = 1;
        team.masterGuildNum = 1;
        for (int m = 1; m <= count; ++m) {
            P_GuildMemberData member;
            member.guildNum = static_cast<std::int8_t>(m % 128);
            member.userId = m;
            member.nickname = "Member " + std::to_string(m);
            member.trophy = (m * 7919) % 500;  // many equal trophies: the order must stay stable
            team.guildMembers[std::to_string(m)] = member;
        }
        GameData::ParseGuildInfo(&team);
        GameData::guildConnectUserList = std::vector<std::string>{"1", "2", "3"};
        RegisterUiTemplates();
        RegisterTeamTemplates();
        list = UITeamMemberList::Get();
        list->Open();
    }
    ~Members() { GameData::ResetMemoryState(); }
};

void OpenOwnTeam(benchmark::State& state) {
    Members m(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        m.list->RefreshContents(true);
        benchmark::DoNotOptimize(m.list->_lstMemberData.data());
    }
    state.counters["rows"] = static_cast<double>(m.list->_scrollDrag->lstItem.size());
}
BENCHMARK(OpenOwnTeam)->Arg(30)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace
