// The reply handlers of the larger command replies, from the reply's JSON text to the player state:
// the mail list (notices apart), the hall-of-fame pages (grouped by season, each sorted by rank) and
// the ranking of teams (sorted by team trophies). Throughput is per byte of JSON.
#include <benchmark/benchmark.h>

#include <string>

#include "data/GameData.h"
#include "net/web/WebServer.h"
#include "support/VirtualEngine.h"

namespace {

using namespace Brindle;

// Builds one large JSON reply, then times a WebServer completion method taking it from text to the
// static GameData. Three builders make the texts, and RunHandler pairs each with its reply type
// and method. The engine here owns the object that carries the WebServer, so the raw pointer is
// good only while this struct lives.
struct Client {
    std::unique_ptr<Platform::Engine> engine = Bench::MakeVirtualEngine();
    WebServer* web = nullptr;
    Client() {
        engine->Build("WebServer", [this](Platform::GameObject& root) { web = root.AddComponent<WebServer>(); });
    }
};

std::string MailList(int n) {
    WebJson::Json mails = WebJson::Json::array();
    for (int i = 0; i < n; ++i) {
        // Every tenth mail has type 1, the rest type 0: 20 mails hold two of type 1 (0 and 10),
        // 200 hold twenty.
        mails.push_back({{"mailboxId", i}, {"type", i % 10 == 0 ? 1 : 0}, {"nickname", "Brindle"},
                         {"title", "MAIL_TITLE_GIFT"}, {"text", "MAIL_TEXT_GIFT"}, {"reward", "GOLD:100"},
                         {"leftSec", 1767830400}, {"etc", {"7", "days"}}});
    }
    return WebJson::Dump(WebJson::Json{{"mailboxList", mails}});
}

std::string HallOfFame(int n) {
    WebJson::Json entries = WebJson::Json::array();
    for (int i = 0; i < n; ++i) {
        // Ranks run downwards, so each season arrives in reverse order and sorting has work to do.
        // With n = 100, season 1 gets i = 0, 10, ... 90, thus ranks 100, 90, ... 10.
        entries.push_back({{"userId", 100000 + i}, {"season", 1 + i % 10}, {"trophy", 5000 - i}, {"rank", n - i},
                           {"country", "KR"}, {"nickName", "Player" + std::to_string(i)}, {"userPic", "C001_C1"}});
    }
    return WebJson::Dump(WebJson::Json{{"HOFDatas", entries}});
}

std::string TeamRanking(int n) {
    WebJson::Json teams = WebJson::Json::array();
    for (int i = 0; i < n; ++i) {
        // The multiplier scatters the trophies without repeats at these sizes: i = 12 gives 95028,
        // i = 13 wraps to 2947.
        teams.push_back({{"guildId", i}, {"guildName", "Team" + std::to_string(i)}, {"memberCount", 20},
                         {"memberTrophy", (i * 7919) % 100000}, {"guildIcon", "TEAM_ICON_01"}});
    }
    return WebJson::Dump(WebJson::Json{{"guildRankLst", teams}});
}

template <class Reply, class Make, class Apply>
void RunHandler(benchmark::State& state, Make make, Apply apply, const char* cmd) {
    Client client;
    // The text is built once, before the loop, so its cost stays out of the timing.
    const std::string json = make(static_cast<int>(state.range(0)));
    const auto handler = client.web->Handler<Reply>(apply);
    for (auto _ : state) {
        GameData::hofTopRankList.reset();  // the pages are appended to; each run starts empty
        handler(cmd, json);
        // Makes the compiler treat the handler's writes to memory as observed, so they cannot be
        // optimised away.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
    // GameData is static and outlives the client, so the last reply's state must be cleared before
    // the next benchmark.
    GameData::ResetMemoryState();
}

void MailListReply(benchmark::State& state) {
    RunHandler<ToC_MAIL_LIST>(state, MailList, &WebServer::SendMailListComplete, "ToS_MAIL_LIST");
}
BENCHMARK(MailListReply)->Arg(20)->Arg(200);

void HallOfFamePagesReply(benchmark::State& state) {
    RunHandler<ToC_HOF_TOP_RANK>(state, HallOfFame, &WebServer::SendHallOfFameTopRankDataComplete, "ToS_HOF_TOP_RANK");
}
BENCHMARK(HallOfFamePagesReply)->Arg(100)->Arg(1000);

void TeamRankingReply(benchmark::State& state) {
    RunHandler<ToC_GUILD_RANKING>(state, TeamRanking, &WebServer::SendGuildRankingComplete, "ToS_GUILD_RANKING");
}
BENCHMARK(TeamRankingReply)->Arg(100)->Arg(1000);

}  // namespace
