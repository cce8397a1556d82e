// The team room with its stored chat at the cap (300 lines) and a booster request per member: the
// rebuild from the team state, and one live line arriving at the cap (the oldest row dropped, the
// new one appended and the list moved to its end). Both should keep a handful of row objects
// whatever the number of lines ("rows" counter).
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "data/GameData.h"
#include "app/EssentialObject.h"
#include "data/PlatformBridge.h"
#include "lobby/UILobby.h"
#include "main/GameScene.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "support/VirtualEngine.h"
#include "teams/UILobbyTeam.h"
#include "teams/UILobbyTeamRoom.h"

namespace {
using namespace Brindle;
using namespace Brindle::Platform;

constexpr int kMembers = 30;

std::string Line(int i) {
    return "TEAM_USER_CHAT|" + std::to_string(1000 + i) + "|line " + std::to_string(i) + "|" + std::to_string(1 + i % kMembers);
}

struct Room {
    std::ostringstream out;
    std::unique_ptr<Engine> engine = Bench::MakeVirtualEngine();
    UILobbyTeam* page = nullptr;
    UILobbyTeamRoom* room = nullptr;

    explicit Room(int lines) {
        GameData::ResetMemoryState();
        GameData::team_request_need_help = 5;
        GameData::myData = std::make_shared<P_PlayerStatsData>();
        GameData::myData->userId = 1;
        P_GuildInfoData team;
        team.guildId = 1;
        team.guildName = "Bench";
        team.guildIcon = "TM_01";
        for (int m = 1; m <= kMembers; ++m) {
            P_GuildMemberData member;
            member.guildNum = static_cast<std::int8_t>(m);
            member.userId = m;
            member.nickname = "Member " + std::to_string(m);
            team.guildMembers[std::to_string(m)] = member;
        }
        GameData::ParseGuildInfo(&team);
        GameData::guildChatList.emplace();
        GameData::guildBoosterDic.emplace();
        for (int i = 0; i < lines; ++i) GameData::ParseSocketGuildChat(Line(i), true);
        for (int m = 2; m <= kMembers; ++m)
            GameData::ParseSocketGuildChat("TEAM_USER_BOOSTER|" + std::to_string(2000 + m) + "|x|BST_003," +
                                               std::to_string(m) + "," + std::to_string(m),
                                           false);
        // The game scene with the lobby as the client builds it (its root wires the links), standing
        // on its team page.
        PlatformBridge::SetString("TUTORIAL_LEVEL", ",10");  // a player past the tutorial
        Client::GameSceneOptions game;
        game.report = std::make_shared<Client::MatchReport>(out);
        game.withLobby = true;
        Client::RegisterGameScene(*engine, game);
        engine->CreateObject("EssentialObject")->AddComponent<EssentialObject>();
        engine->CreateObject("AndroidBackKey")->AddComponent<AndroidBackKey>();
        engine->LoadScene(SceneManager::GAME_PLAY);
        engine->RunFrames(4);
        if (UILobby* lobby = UILobby::instance.get()) lobby->OnClickMode();
        engine->RunFrames(30);
        page = UILobbyTeam::instance;
        room = page ? page->_teamRoom.get() : nullptr;
        if (!room || !page->IsShowing()) throw std::runtime_error("the lobby does not show its team page");
        room->DataSetting();
    }
    ~Room() {
        Platform::LinkBase::UnsetAll();
        GameData::ResetMemoryState();
    }
    double Rows() const { return static_cast<double>(room->scrollDrag_TeamLobby->lstItem.size()); }
};

void Rebuild(benchmark::State& state) {
    Room r(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        r.room->DataSetting();
        benchmark::DoNotOptimize(r.room->_chatDataList.data());
    }
    state.counters["rows"] = r.Rows();
    state.counters["records"] = static_cast<double>(r.room->_chatDataList.size());
}
BENCHMARK(Rebuild)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

void LiveLineAtTheCap(benchmark::State& state) {
    Room r(300);
    int i = 300;
    for (auto _ : state) r.room->ReceiveChatting(Line(i++));
    state.counters["rows"] = r.Rows();
    state.counters["records"] = static_cast<double>(r.room->_chatDataList.size());
}
BENCHMARK(LiveLineAtTheCap)->Unit(benchmark::kMicrosecond);

}  // namespace
