// Cost of one developer log line: the ring alone, and with the log catcher capturing it (its lock,
// the local time, the bounded list); and the same from four threads at once, where the catcher's
// lock is shared.
#include <benchmark/benchmark.h>

#include <memory>

#include "devtools/LogCatching.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "support/VirtualEngine.h"

namespace {
using namespace Brindle;
using Platform::Log;

struct Catcher {
    std::unique_ptr<Platform::Engine> engine = Bench::MakeVirtualEngine();
    Catcher() {
        LogCatching::Create(*engine);
        engine->Step(1.0f / 60);
    }
};

void BM_LogLine(benchmark::State& state) {
    Log::SetEcho(false);
    std::unique_ptr<Catcher> catcher;
    if (state.range(0) && state.thread_index() == 0) catcher = std::make_unique<Catcher>();
    for (auto _ : state) Log::Info("UILobby : RefreshData refreshCount 12 after ToS_REFRESH");
    state.SetLabel(state.range(0) ? "catcher listening" : "ring alone");
}
BENCHMARK(BM_LogLine)->Arg(0)->Arg(1);
BENCHMARK(BM_LogLine)->Arg(1)->Threads(4);

}  // namespace
