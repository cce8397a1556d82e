// A volume slider's drag stores the volume at every step. These frames carry one drag step each
// (AudioManager::SetVolumeBGM, what the sliders call), on the file-backed store in a temporary
// folder, against the same frames without a step. "waited" is a write that the frame waits for
// (Save instead of SaveSoon), the way every step was stored before.
//   worst_frame_ms   the longest frame of the run: a stall shows here first
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "data/AudioManager.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"
#include "support/VirtualEngine.h"

namespace {

using namespace Brindle;
namespace fs = std::filesystem;

enum class Step { None, Drag, DragWaited };

struct Folder {
    fs::path path = fs::temp_directory_path() / ("brindle-settings-bench-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void Frames(benchmark::State& state, Step step) {
    Folder folder;
    const std::string file = (folder.path / "settings.json").string();
    Platform::EngineServices services;
    auto owned = std::make_unique<Platform::FileKeyValueStore>(file);
    Platform::FileKeyValueStore* store = owned.get();
    services.store = std::move(owned);
    auto engine = Bench::MakeVirtualEngine(std::move(services));
    AudioManager* audio = nullptr;
    engine->Build("Audio", [&](Platform::GameObject& root) {
        audio = root.AddComponent<AudioManager>();
        audio->bgmSource = root.AddChild("Bgm")->AddComponent<Platform::AudioSource>();
    });
    engine->Step(1.0f / 60);

    double worst = 0;
    int frame = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const float volume = static_cast<float>(frame++ % 100) / 100.0f;
        if (step == Step::Drag) audio->SetVolumeBGM(volume);
        if (step == Step::DragWaited) {
            audio->volume_bgm = volume;
            store->SetFloat("volume_bgm", volume);
            store->Save();
        }
        engine->Step(1.0f / 60);
        worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["worst_frame_ms"] = worst;
}

void BM_FramesWithoutWrites(benchmark::State& state) { Frames(state, Step::None); }
void BM_FramesOfAVolumeDrag(benchmark::State& state) { Frames(state, Step::Drag); }
void BM_FramesOfAVolumeDragWaited(benchmark::State& state) { Frames(state, Step::DragWaited); }

BENCHMARK(BM_FramesWithoutWrites)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramesOfAVolumeDrag)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramesOfAVolumeDragWaited)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
