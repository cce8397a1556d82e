#pragma once
// Where a frame is drawn. The null backend draws nothing; the desktop backend draws the tree.
#include <chrono>
#include <thread>

namespace Brindle::Platform {

class Engine;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Draw(Engine& engine) = 0;
    // The desktop keeps the screen awake while the client runs.
    virtual void SetKeepAwake(bool /*awake*/) {}
    // Frames in a row that showed nothing new (a backend that shows every frame: 0). The real-time
    // loop steps an unchanging screen at a lower rate.
    virtual int unchangedFrames() const { return 0; }
    // The real-time loop's rest between frames: up to that long, less once there is input.
    virtual void WaitForInput(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
};

class NullRenderBackend final : public RenderBackend {
public:
    void Draw(Engine&) override { ++frames_; }
    int frames() const { return frames_; }
private:
    int frames_ = 0;
};

}  // namespace Brindle::Platform
