// Receive-to-handler costs of the socket manager's links.
//
// A game message from its receive to its handler: the I/O thread's part (decrypt, verify, queue
// under the game lock) and the main thread's (take it in the fixed step, route it to the in-game
// queue, take it from there and dispatch it to the handler), for a 1 KiB body, against the raw
// AES-256-CBC decrypt of the same bytes in the same run. Both parts run on the benchmark's
// thread, back to back: what is measured is their cost, not the wait for the next fixed step.
#include "data/GameData.h"
#include "net/protocol/Crypt.h"
#include "net/socket/SocketManager.h"
#include "net/web/GameServerRecord.h"
#include "net/web/WebServer.h"
#include "peer/CommunityPeer.h"
#include "peer/GamePeer.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderBackend.h"
#include "platform/services/CredentialStore.h"
#include "support/VirtualEngine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using namespace Brindle;
using Protocol::MessageId;

constexpr const char* kKey = "0123456789abcdefghijklmnopqrstuv";
constexpr std::size_t kBody = 1024;

// A play action whose finished buffer is exactly kBody bytes.
Platform::Bytes PlayActionBody() {
    Protocol::GS2C_PLAY_ACTIONT action;
    action.Action = Protocol::ActionType::SwapBlock;
    action.Value = 48047;
    action.ActionNumber = 12;
    for (std::size_t board = 900;; ++board) {
        action.BoardData.assign(board, 'A');
        auto body = Testing::GamePeer::Pack(action);
        if (body.size() >= kBody) return body;
    }
}

class Host : public SocketMatchHost {
public:
    bool HasTutorialManager() const override { return true; }
    bool IsTutorialing() const override { return false; }
    bool HasMatchController() const override { return true; }
    bool IsGamePlay() const override { return true; }
    bool IsFirstTurnStarted() const override { return false; }
    bool IsIamBlue() const override { return true; }
    long long CreateSnapshotActionTime() override { return 0; }
    void AllStopForBackground() override {}
    void ClearAllBlockEvents() override {}
    void StopBlockBlindMotion() override {}
    void NetworkTroubleGameLose() override {}
    void SetActionDone(bool) override {}
    void StopTimer() override {}
    void ContinueTimer() override {}
    bool IsResultShowing() const override { return false; }
    void RestartBoardPlayback() override {}
    void SetStep_Inputting() override {}
    void RefreshBlocks() override {}
    std::string GetSnapshot() const override { return {}; }
    bool IsMatchLoadingOpen() const override { return false; }
    void HideMatchLoading() override {}
    std::string UserId() const override { return "7"; }
};

class Handler : public GamePacketHandler {
public:
    std::size_t boardBytes = 0;
    void OnPlayAction(const Protocol::GS2C_PLAY_ACTION& m) override { boardBytes += m.BoardData()->size(); }
    void OnStartMatch(const Protocol::GS2C_START_MATCH&) override {}
    void OnEnterGame(const Protocol::GS2C_ENTER_GAME&) override {}
    void OnGameStart(const Protocol::GS2C_GAME_START&) override {}
    void OnRefreshGameData(const Protocol::GS2C_REFRESH_GAMEDATA&) override {}
    void OnReconnectGameData(const Protocol::GS2C_RECONNECT_GAMEDATA&) override {}
    void OnEmotion(const Protocol::GS2C_EMOTION&) override {}
    void OnGameServerError(const Protocol::GS2C_ERROR&) override {}
    void OnAlert(const Protocol::GS2C_ALERT&) override {}
    void OnStartTurn(const Protocol::GS2C_START_TURN&) override {}
    void OnTimeOut() override {}
    void OnActionDone() override {}
    void OnGameResult(const Protocol::GS2C_GAME_RESULT&) override {}
    void OnGameLinkConnected() override {}
    void OnGameLinkDisconnected() override {}
    void OnGameLinkException(int) override {}
};

template <class P>
bool WaitReal(P pred) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::yield();
    }
    return true;
}

// An engine on the virtual clock that draws nothing, logs nothing to the terminal and keeps its
// stores in memory.
std::unique_ptr<Platform::Engine> QuietEngine() {
    Platform::Log::SetEcho(false);
    Platform::EngineServices services;
    services.renderer = std::make_unique<Platform::NullRenderBackend>();
    return Bench::MakeVirtualEngine(std::move(services));
}

void RawAesDecrypt1KiB(benchmark::State& state) {
    const auto k = *Crypt::DeriveKeyIv(kKey);
    const auto cipher = *Crypt::EncryptBytes(PlayActionBody(), kKey);
    for (auto _ : state) benchmark::DoNotOptimize(Platform::Aes256CbcDecrypt(k.key, k.iv, cipher));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kBody));
}
BENCHMARK(RawAesDecrypt1KiB);

void ReceiveToHandler1KiB(benchmark::State& state) {
    auto engine = QuietEngine();

    // A logged-in game link to the loopback game server, so the fixed step sees a live link.
    Testing::GamePeer peer;
    const int port = peer.Start();
    peer.SetUserKey(7, kKey);
    GameServerRecord::gameSvrAddr = Testing::FramedServer::host();
    GameServerRecord::gameSvrPort = port;
    GameServerRecord::gameSvrKey = kKey;
    auto* manager = engine->CreateObject("SocketManager")->AddComponent<SocketManager>();
    auto handler = std::make_shared<Handler>();
    manager->matchHost = std::make_shared<Host>();
    manager->gamePacketHandler = handler;
    manager->Init();
    manager->SocketConnect();
    if (!WaitReal([&] { return manager->IsGameSocketConnected(); })) return state.SkipWithError("no link");
    while (manager->GameReceiveCount() > 0) manager->FixedUpdate();

    const auto cipher = *Crypt::EncryptBytes(PlayActionBody(), kKey);
    const std::string type(SocketConnector::TYPE_GAME);
    const std::string key(kKey);
    for (auto _ : state) {
        manager->OnTcpPacketParser(type, MessageId::GS2C_PlayAction, cipher, key);  // the I/O thread's part
        manager->FixedUpdate();                                                   // taken and routed
        manager->DispatchIngameQueue();                                           // to the handler
    }
    benchmark::DoNotOptimize(handler->boardBytes);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kBody));
    // The ratio, from blocks of each taken in turn (the quickest block of each), so that both
    // see the same machine load.
    const auto k = *Crypt::DeriveKeyIv(kKey);
    double path = 1e9, raw = 1e9;
    for (int block = 0; block < 5; ++block) {
        constexpr int rounds = 5000;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i) {
            manager->OnTcpPacketParser(type, MessageId::GS2C_PlayAction, cipher, key);
            manager->FixedUpdate();
            manager->DispatchIngameQueue();
        }
        path = std::min(path, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds);
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i) benchmark::DoNotOptimize(Platform::Aes256CbcDecrypt(k.key, k.iv, cipher));
        raw = std::min(raw, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds);
    }
    state.counters["x_raw_aes"] = path / raw;
    manager->GameSocketDestroy();
    engine.reset();
    GameServerRecord::Clear();
}
BENCHMARK(ReceiveToHandler1KiB);

}  // namespace

namespace {

// The team code's side of the community link: counts what it is handed.
class Team : public CommPacketHandler {
public:
    std::size_t lines = 0, bytes = 0;
    void ParseSocketGuildChat(const std::string& line, bool) override {
        ++lines;
        bytes += line.size();
    }
};

// A community message from its receive to the team code: the I/O thread's part (decrypt, verify,
// queue under the community lock) and the fixed step's (take it, dispatch it, hand over every
// chat line), for one live chat line and for a room's answer of 100 stored lines.
void CommReceiveToTeam(benchmark::State& state) {
    const auto lines = static_cast<std::size_t>(state.range(0));
    auto engine = QuietEngine();

    Testing::CommunityPeer peer(kKey);
    peer.Start();
    auto* web = engine->CreateObject("WebServer")->AddComponent<WebServer>();
    web->communityServerAddr = peer.address();
    web->communityServerKey = kKey;
    auto* manager = engine->CreateObject("SocketManager")->AddComponent<SocketManager>();
    auto team = std::make_shared<Team>();
    manager->matchHost = std::make_shared<Host>();
    manager->commPacketHandler = team;
    manager->CommSocketConnect();
    if (!WaitReal([&] { return manager->IsCommConnected(); })) return state.SkipWithError("no link");
    while (manager->CommReceiveCount() > 0) manager->FixedUpdate();

    std::vector<std::string> chat;
    for (std::size_t i = 0; i < lines; ++i)
        chat.push_back(Testing::CommunityPeer::ChatLine(1700000000 + static_cast<std::int64_t>(i),
                                                        "a chat line of some forty characters....", 100001));
    Platform::Bytes body;
    MessageId id;
    if (lines == 1) {
        Protocol::CS2C_GUILD_CHATT live;
        live.ChatData = chat[0];
        body = Testing::Pack(live);
        id = MessageId::CS2C_GuildChat;
    } else {
        Protocol::CS2C_RESP_GUILD_ROOMT room;
        room.ChatList = chat;
        body = Testing::Pack(room);
        id = MessageId::CS2C_RespGuildRoom;
    }
    const auto cipher = *Crypt::EncryptBytes(body, kKey);
    const std::string type(SocketConnector::TYPE_COMM);
    const std::string key(kKey);
    for (auto _ : state) {
        manager->OnTcpPacketParser(type, id, cipher, key);  // the I/O thread's part
        manager->FixedUpdate();                            // taken, dispatched, handed over
    }
    benchmark::DoNotOptimize(team->bytes);
    // Lines handed to the team code per message: the lines of the message when every one arrived.
    state.counters["handed"] = static_cast<double>(team->lines) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(body.size()));
    manager->CommSocketDestory();
    engine.reset();
    GameData::ResetMemoryState();
}
BENCHMARK(CommReceiveToTeam)->Arg(1)->Arg(100);

}  // namespace
