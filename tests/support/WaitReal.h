#pragma once
// Waiting for what another thread owes (a socket's answer, a server's record): until the condition
// holds, at most the bound in real time. Tests never sleep a fixed time.
#include <chrono>
#include <functional>
#include <thread>

namespace Brindle::Testing {

// Whether pred came to hold within the bound.
inline bool WaitReal(const std::function<bool()>& pred, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::yield();
    }
    return true;
}

}  // namespace Brindle::Testing
