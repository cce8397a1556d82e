#pragma once
// The frame driver for tests: an Engine on a virtual clock, in-memory stores, a recording audio
// sink, a null renderer and a neutral device. Time moves only when frames are stepped, and the
// engine's random source starts from the same seed in every test.
//
//   TestEngine engine;                                   // 60 fps frames by default
//   auto* popup = engine.Load<UISystemPopup>("UIPopup/UISystemPopup");
//   engine.RunFor(0.29f);                                // whole frames up to 0.29 s (17 at 60 fps);
//   engine.RunFor(0.02f);                                // the rest carries: now at 0.3 s
//   engine.RunFrames(2);
//   engine.Tap({360, 640});                              // pointer down + up, taken next frame
//   engine.TapOn(popup->btnOK->gameObject());            // the same at the middle of a widget's rect
//   engine.PressBack();
//   engine.audioLog().Played("Out_btn");
//   engine.wallClock().Jump(61);                         // the user moves the device clock
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/render/RenderBackend.h"
#include "platform/services/CredentialStore.h"
#include "platform/services/Device.h"
#include "support/Wait.h"

namespace Brindle::Testing {

// Services for an engine a test builds itself (a real window, the system clock): in-memory stores
// and a neutral device whose folders are the engine's own (removed when it ends), so that it never
// reads or writes the user's data; the rest as the caller sets.
Platform::EngineServices HermeticServices();

class TestEngine : public Platform::Engine {
public:
    explicit TestEngine(float frameTime = 1.0f / 60.0f);
    // The same, drawing through the given backend (a window) instead of the null one.
    explicit TestEngine(std::unique_ptr<Platform::RenderBackend> renderer, float frameTime = 1.0f / 60.0f);

    float frameTime() const { return frameTime_; }
    void SetFrameTime(float seconds) { frameTime_ = seconds; }

    void RunFrames(int frames) { Engine::RunFrames(frames, frameTime_); }
    void RunFor(float seconds) { Engine::RunFor(seconds, frameTime_); }
    void Frame() { Step(frameTime_); }
    // Frames until the condition holds, at most the game time given (support/Wait.h: HTTP answers
    // on their way are waited for in real time; Within::RealTime for another process).
    Waited FramesUntil(const std::function<bool()>& condition, const Within& within = {});

    // Input taken at the start of the next frame (these run that frame).
    void Tap(Platform::Vector2 screenPosition);
    // A root object with a canvas, for widgets that are tapped.
    Platform::GameObject* CreateCanvas(std::string name = "Canvas");
    // A tap at the middle of the object's rectangle, through its root canvas. An object without a
    // rectangle or canvas fails the test (no tap).
    void TapOn(const Platform::GameObject& target);
    void Drag(Platform::Vector2 from, Platform::Vector2 to, int frames = 5);
    void PressBack();

    Platform::MemoryKeyValueStore& memoryStore();
    Platform::MemoryCredentialStore& memoryCredentials();
    Platform::RecordingAudioSink& audioLog();
    Platform::NullRenderBackend& nullRenderer();
    Platform::VirtualWallClock& wallClock();

private:
    float frameTime_;
};

}  // namespace Brindle::Testing
