#pragma once

// A loopback HTTP server for tests: cpp-httplib on 127.0.0.1 with an OS-chosen port,
// served from its own thread. Handlers that must stall wait on the gate, which the
// destructor opens so that the server can always shut down.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/Wait.h"

namespace Brindle::Testing {

class Gate {
public:
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }
    // Waits until opened; gives up after the bound so that a broken test cannot hang.
    bool Wait(std::chrono::milliseconds bound = std::chrono::seconds(20)) {
        std::unique_lock lock(mutex_);
        return cv_.wait_for(lock, bound, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

class LoopbackHttpServer {
public:
    LoopbackHttpServer() = default;
    ~LoopbackHttpServer() { Stop(); }

    httplib::Server& server() { return server_; }
    Gate& gate() { return gate_; }

    int Start() {
        // One request per connection: an idle kept-alive connection would hold Stop() for seconds.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("loopback server could not bind");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server_.is_running() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        return port_;
    }

    void Stop() {
        gate_.Open();
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }

private:
    httplib::Server server_;
    Gate gate_;
    std::thread thread_;
    int port_ = 0;
};

} // namespace Brindle::Testing
