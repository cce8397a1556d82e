// Frame cost of the board while it plays a big action: the seeded board's swap with the longest
// event log, and a Boom over a board holding many special blocks, each played from the same board
// to idle at 60 fps. Items are frames, so the rate reads as frames per second of board work.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/Block.h"
#include "board/FieldObjects.h"
#include "board/GameBoard.h"
#include "board/GameBoardLinks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "support/VirtualEngine.h"

namespace {
using namespace Brindle;
using namespace Brindle::Platform;
using BLOCK_COLOR = BrindleCore::BoardBlockData::BLOCK_COLOR;
using SPECIAL_TYPE = BrindleCore::BoardBlockData::SPECIAL_TYPE;
constexpr float kFrame = 1.0f / 60;

struct Links : StandaloneBoardLinks {
    int idles = 0;
    void OnInputting(const std::string&) override { ++idles; }
};

struct BoardScene {
    std::unique_ptr<Engine> engine;
    std::shared_ptr<Links> links = std::make_shared<Links>();
    GameBoard* board = nullptr;
    std::string start;

    explicit BoardScene(int seed = 77) {
        Log::SetEcho(false);
        engine = Bench::MakeVirtualEngine();
        engine->CreateObject("FieldObjectManager")->AddComponent<FieldObjectManager>();
        board = engine->Build("GameBoard", BuildGameBoard)->GetComponent<GameBoard>();
        board->SetLinks(links);
        board->Init();
        board->StartGame(BrindleCore::GameModeData(BrindleCore::GameModeData::OptionTable{{"BLOCK", "5"}}), seed, "");
        while (!board->IsBoardReady()) engine->Step(kFrame);
        for (int i = 0; i < 60; ++i) engine->Step(kFrame);
        start = board->coreLogic->GetSnapshot();
    }
    void Restore() {
        board->ClearAllBlockEvents();
        board->RefreshBlocks(&start);
        board->SetStep_Inputting();
        engine->Step(kFrame);
    }
    // Frames until the action now in the log has been played.
    int PlayToIdle() {
        const int before = links->idles;
        int frames = 0;
        while (links->idles == before && frames < 60 * 60) {
            engine->Step(kFrame);
            ++frames;
        }
        return frames;
    }
};

void PlayBiggestSwap(benchmark::State& state) {
    // Of a few seeded boards, the legal move whose resolution logs the most events.
    int bestSeed = 1;
    std::size_t best = 0, bestEvents = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        BoardScene probe(seed);
        const auto moves = probe.board->swappableBlockDatas;
        for (std::size_t m = 0; m < moves.size(); ++m) {
            probe.Restore();
            probe.board->SwapBySwappableBlockData(moves[m]);
            if (probe.board->coreLogic->blockEvents.size() > bestEvents) {
                bestEvents = probe.board->coreLogic->blockEvents.size();
                best = m;
                bestSeed = seed;
            }
        }
    }
    BoardScene scene(bestSeed);
    const auto moves = scene.board->swappableBlockDatas;
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Restore();
        state.ResumeTiming();
        scene.board->SwapBySwappableBlockData(moves[best]);
        frames += scene.PlayToIdle();
    }
    state.SetItemsProcessed(frames);
    state.counters["events"] = static_cast<double>(bestEvents);
}
BENCHMARK(PlayBiggestSwap)->Unit(benchmark::kMillisecond);

void PlayBoomOfManySpecials(benchmark::State& state) {
    BoardScene scene;
    const SPECIAL_TYPE kinds[] = {SPECIAL_TYPE::HORIZONTAL, SPECIAL_TYPE::VERTICAL, SPECIAL_TYPE::BOMB, SPECIAL_TYPE::THUNDERBOLT};
    for (int i = 3; i < 49; i += 4)
        scene.board->coreLogic->boardBlockDatas[static_cast<std::size_t>(i)]->blockType = kinds[(i / 4) % 4];
    scene.board->RefreshBlocks();
    scene.start = scene.board->coreLogic->GetSnapshot();
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Restore();
        state.ResumeTiming();
        scene.board->coreLogic->Boom(BLOCK_COLOR::BLUE);
        scene.board->SetStep_Eventing();
        frames += scene.PlayToIdle();
    }
    state.SetItemsProcessed(frames);
}
BENCHMARK(PlayBoomOfManySpecials)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
