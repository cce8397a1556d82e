#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/engine/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace Brindle::Testing {
using namespace Platform;

namespace {
// A data and cache folder of the engine's own, below the system's temporary folder: files a test's
// client writes there (the local account file, photos) never reach another test, run or worktree.
std::filesystem::path OwnFolder() {
    static std::atomic<int> serial{0};
    std::error_code ec;
    std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    std::filesystem::path own = tmp / ("brindle-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    // A folder of this name left by an earlier process that had the same id (one that crashed or
    // never ended its engine) holds another test's files: an account id there skips the terms.
    std::filesystem::remove_all(own, ec);
    return own;
}

// A neutral device with its data and cache folders in a folder of its own, which goes with it: every
// engine built on these services leaves nothing behind when it ends, whoever built it.
class OwnFolderDevice : public DeviceInfo {
public:
    OwnFolderDevice() : own_(OwnFolder()) { SetFolders(own_ / "data", own_ / "cache"); }
    ~OwnFolderDevice() override {
        std::error_code ec;
        std::filesystem::remove_all(own_, ec);
    }

private:
    std::filesystem::path own_;
};
}  // namespace

EngineServices HermeticServices() {
    EngineServices s;
    s.store = std::make_unique<MemoryKeyValueStore>();
    s.credentials = std::make_unique<MemoryCredentialStore>();
    s.device = std::make_unique<OwnFolderDevice>();
    return s;
}

namespace {
EngineServices TestServices(std::unique_ptr<RenderBackend> renderer) {
    EngineServices s = HermeticServices();
    s.clock = std::make_unique<Clock>(std::make_unique<VirtualTimeSource>(), std::make_unique<VirtualWallClock>());
    s.audio = std::make_unique<RecordingAudioSink>();
    s.renderer = renderer ? std::move(renderer) : std::make_unique<NullRenderBackend>();
    return s;
}
}  // namespace

TestEngine::TestEngine(float frameTime) : TestEngine(nullptr, frameTime) {}
TestEngine::TestEngine(std::unique_ptr<RenderBackend> renderer, float frameTime)
    : Engine(TestServices(std::move(renderer))), frameTime_(frameTime) {
    Random::InitState(1);
}

Waited TestEngine::FramesUntil(const std::function<bool()>& condition, const Within& within) {
    return StepUntil(*this, frameTime_, condition, within);
}

void TestEngine::Tap(Vector2 screenPosition) {
    input().QueuePointerDown(screenPosition);
    input().QueuePointerUp(screenPosition);
    Frame();
}

GameObject* TestEngine::CreateCanvas(std::string name) {
    GameObject* root = CreateObject(std::move(name));
    root->AddComponent<Canvas>();
    return root;
}

void TestEngine::TapOn(const GameObject& target) {
    const auto* rect = target.GetComponent<RectTransform>();
    auto* canvas = target.GetComponentInParent<Canvas>();
    if (!rect || !canvas) {
        ADD_FAILURE() << "TapOn: " << target.name() << " has no rectangle or stands under no canvas";
        return;
    }
    const auto corners = rect->GetWorldCorners();
    Tap(canvas->rootCanvas()->WorldToScreen((corners[0] + corners[2]) * 0.5f));
}

void TestEngine::Drag(Vector2 from, Vector2 to, int frames) {
    if (frames < 1) frames = 1;
    input().QueuePointerDown(from);
    Frame();
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        input().QueuePointerMove(from + (to - from) * t);
        Frame();
    }
    input().QueuePointerUp(to);
    Frame();
}

void TestEngine::PressBack() {
    input().QueueBackKey();
    Frame();
}

MemoryKeyValueStore& TestEngine::memoryStore() { return static_cast<MemoryKeyValueStore&>(store()); }
MemoryCredentialStore& TestEngine::memoryCredentials() { return static_cast<MemoryCredentialStore&>(credentials()); }
RecordingAudioSink& TestEngine::audioLog() { return static_cast<RecordingAudioSink&>(audio()); }
NullRenderBackend& TestEngine::nullRenderer() { return dynamic_cast<NullRenderBackend&>(renderer()); }
VirtualWallClock& TestEngine::wallClock() { return static_cast<VirtualWallClock&>(clock().wallClock()); }

}  // namespace Brindle::Testing
