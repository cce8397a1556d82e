// The main thread's part of an opponent's action, from the moment the link has queued it to the
// start of its replay on the board: the fixed step takes it and routes it to the in-game queue, the
// match controller's frame takes it from there, the match flow replays the swap (the rules engine
// resolves it at once; the board then plays its events in later frames), files the client's and the
// server's snapshots, compares them and keeps the server's record. Beside it, the snapshot work of
// one action alone. The link is a live one to the loopback game stand-in; the I/O thread's part
// (decrypt, verify, queue) runs outside the timing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "board/FieldObjects.h"
#include "board/GameBoard.h"
#include "match/GameBoardPort.h"
#include "main/ClientWiring.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/MatchFlow.h"
#include "net/protocol/Crypt.h"
#include "net/protocol/Messages.h"
#include "net/socket/SocketManager.h"
#include "peer/GamePeer.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderBackend.h"
#include "support/VirtualEngine.h"

namespace {

using namespace Brindle;
using Protocol::MessageId;

constexpr const char* kKey = "0123456789abcdefghijklmnopqrstuv";
constexpr float kFrame = 1.0f / 60;

bool WaitReal(const std::function<bool()>& pred) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::yield();
    }
    return true;
}

// An online match on a real board, the opponent on turn, with a live game link.
struct OnlineScene {
    std::unique_ptr<Platform::Engine> engine;
    Testing::GamePeer peer;
    GameBoard* board = nullptr;
    GamePlay* play = nullptr;
    SocketManager* manager = nullptr;
    std::string start;
    bool ready = false;

    OnlineScene() {
        Platform::Log::SetEcho(false);
        Platform::EngineServices services;
        services.renderer = std::make_unique<Platform::NullRenderBackend>();
        engine = Bench::MakeVirtualEngine(std::move(services));
        engine->CreateObject("FieldObjectManager")->AddComponent<FieldObjectManager>();
        board = engine->Build("GameBoard", BuildGameBoard)->GetComponent<GameBoard>();
        play = engine->CreateObject("GamePlay")->AddComponent<GamePlay>();
        play->SetBoard(std::make_shared<GameBoardPort>(*board, *play));
        board->Init();
        Client::WireFramework();  // the match reaches the socket manager as the client wires it

        const int port = peer.Start();
        peer.SetUserKey(7, kKey);
        GamePlayData::gameSvrAddr = Testing::FramedServer::host();
        GamePlayData::gameSvrPort = port;
        GamePlayData::gameSvrKey = kKey;
        manager = engine->CreateObject("SocketManager")->AddComponent<SocketManager>();
        manager->matchHost = std::make_shared<SceneMatchHost>();
        manager->gamePacketHandler = std::make_shared<MatchFlow>();
        manager->Init();
        manager->SocketConnect();
        if (!WaitReal([&] { return manager->IsGameSocketConnected(); })) return;
        while (manager->GameReceiveCount() > 0) manager->FixedUpdate();

        GamePlayData::readyGameTurnCount = 4;
        play->GameStart(BrindleCore::GameModeData(BrindleCore::GameModeData::OptionTable{{"ROUND", "4"}, {"MOVE", "2"}, {"BLOCK", "5"}}),
                        1234, true, true, "");
        while (!board->IsBoardReady()) engine->Step(kFrame);
        for (int i = 0; i < 120; ++i) engine->Step(kFrame);
        play->nowTurn = GamePlay::ENEMY_TURN;
        start = board->coreLogic->GetSnapshot();
        ready = true;
    }
    ~OnlineScene() {
        if (manager) manager->GameSocketDestroy();
        engine.reset();
        GamePlayData::ClearForTest();
    }
    void Restore() {
        board->ClearAllBlockEvents();
        board->RefreshBlocks(&start);
        board->SetStep_Inputting();
        play->snapshotHistory.clear();
        play->enemyPlayActionDatas.clear();
    }
    // The opponent's (red) swap as the game server sends it, under the link's key.
    std::vector<std::uint8_t> OpponentSwap(int number) {
        board->UpdateSwappableBlockDatas();
        const auto& move = board->swappableBlockDatas.front();
        Protocol::GS2C_PLAY_ACTIONT action;
        action.Action = Protocol::ActionType::SwapBlock;
        action.Value = SwapValue(move.movingBlockIndex, move.movingTargetIndex);
        action.PlayerData = std::make_unique<Protocol::PlayerGameDataT>();
        action.PlayerData->Score = 12;
        action.ActionTime = 2500;
        action.ActionNumber = number;
        action.BoardData = start;  // a board of the right size; the comparison's outcome does not matter here
        return *Crypt::EncryptBytes(Testing::GamePeer::Pack(action), kKey);
    }
};

void OpponentActionToReplayStart(benchmark::State& state) {
    OnlineScene scene;
    if (!scene.ready) return state.SkipWithError("no link");
    const std::string type(SocketConnector::TYPE_GAME);
    const std::string key(kKey);
    const auto body = scene.OpponentSwap(1);
    std::int64_t replays = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Restore();
        scene.manager->OnTcpPacketParser(type, MessageId::GS2C_PlayAction, body, key);  // the I/O thread's part
        state.ResumeTiming();
        scene.manager->FixedUpdate();  // taken and routed to the in-game queue
        scene.play->Update();          // taken from there, replayed, snapshots compared, record kept
        benchmark::DoNotOptimize(scene.board->coreLogic->blockEvents.size());
        replays += scene.board->GetGameStep() != GameBoard::GAME_STEP::INPUTTING;
    }
    if (replays != static_cast<std::int64_t>(state.iterations())) state.SkipWithError("the swap was not replayed");
}
BENCHMARK(OpponentActionToReplayStart)->Unit(benchmark::kMicrosecond);

// The snapshot work one replayed action costs: the client's board filed under the server's number,
// the server's board kept, the two compared (equal, so nothing is uploaded).
void SnapshotComparisonPerAction(benchmark::State& state) {
    OnlineScene scene;
    if (!scene.ready) return state.SkipWithError("no link");
    GamePlay& play = *scene.play;
    int number = 0;
    for (auto _ : state) {
        if (play.snapshotHistory.size() >= 64) {  // about a match's actions
            state.PauseTiming();
            play.snapshotHistory.clear();
            state.ResumeTiming();
        }
        play.SaveClientSnapshot(++number, -1);
        play.SaveServerSnapshot(number, scene.start);
        benchmark::DoNotOptimize(play.CheckSnapshots());
    }
}
BENCHMARK(SnapshotComparisonPerAction)->Unit(benchmark::kMicrosecond);

}  // namespace
