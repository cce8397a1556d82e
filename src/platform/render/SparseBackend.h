#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <utility>

#include "platform/render/RenderBackend.h"

namespace Brindle::Platform {

// Hands on only the frames that are due: a run on a virtual clock faster than real time draws no
// more often than a display shows, a test's long journey only now and then (a capture draws its
// own frame, and a click's place never depends on a frame drawn).
class SparseBackend final : public RenderBackend {
public:
    SparseBackend(std::unique_ptr<RenderBackend> inner, std::function<bool()> due)
        : inner_(std::move(inner)), due_(std::move(due)) {}
    // One frame in `every`, the first included.
    static std::function<bool()> EveryNth(int every) {
        return [every, frame = 0L]() mutable { return frame++ % every == 0; };
    }
    // At most one frame in each `interval` of real time.
    static std::function<bool()> AtMostEvery(std::chrono::steady_clock::duration interval) {
        return [interval, last = std::chrono::steady_clock::time_point()]() mutable {
            const auto now = std::chrono::steady_clock::now();
            if (now - last < interval) return false;
            last = now;
            return true;
        };
    }

    void Draw(Engine& engine) override {
        if (due_()) inner_->Draw(engine);
    }
    void SetKeepAwake(bool awake) override { inner_->SetKeepAwake(awake); }
    int unchangedFrames() const override { return inner_->unchangedFrames(); }
    void WaitForInput(double seconds) override { inner_->WaitForInput(seconds); }

private:
    std::unique_ptr<RenderBackend> inner_;
    std::function<bool()> due_;
};

}  // namespace Brindle::Platform
