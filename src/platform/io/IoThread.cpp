#include "platform/io/IoThread.h"

#include <cstdio>
#include <exception>

namespace Brindle::Platform {

IoThread::IoThread() : work_(asio::make_work_guard(context_)) {
    thread_ = std::thread([this] {
        for (;;) {
            try {
                context_.run();
                return;
            } catch (const std::exception& e) {
                // A handler that throws must not take the links of the whole process down.
                std::fprintf(stderr, "I/O thread: handler failed: %s\n", e.what());
            }
        }
    });
}

IoThread::~IoThread() {
    work_.reset();
    context_.stop();
    if (thread_.joinable()) thread_.join();
}

} // namespace Brindle::Platform
