#pragma once
// Where a frame is drawn. The null backend draws nothing; the desktop backend draws the tree.
namespace Brindle::Platform {

class Engine;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Draw(Engine& engine) = 0;
    // The desktop keeps the screen awake while the client runs.
    virtual void SetKeepAwake(bool /*awake*/) {}
};

class NullRenderBackend final : public RenderBackend {
public:
    void Draw(Engine&) override { ++frames_; }
    int frames() const { return frames_; }
private:
    int frames_ = 0;
};

}  // namespace Brindle::Platform
