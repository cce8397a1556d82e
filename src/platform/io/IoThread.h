#pragma once

// A standard header first: asio chooses its allocator from the library's configuration, and every
// file that includes it must see the same choice.
#include <cstddef>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>

#include <thread>

namespace Brindle::Platform {

// One asio event loop on its own thread, shared by the TCP links. Everything created on its
// context (sockets, resolvers, their owners' pending handlers) must be released before it.
class IoThread {
public:
    IoThread();
    ~IoThread();
    IoThread(const IoThread&) = delete;
    IoThread& operator=(const IoThread&) = delete;

    asio::io_context& context() { return context_; }
    bool runningInThisThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    asio::io_context context_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    std::thread thread_;
};

} // namespace Brindle::Platform
