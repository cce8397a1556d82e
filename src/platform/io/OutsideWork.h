#pragma once
// Work the client has handed to another thread and whose answer it waits for (an HTTP transfer, a
// device service's check), counted over the process. A frame driver on a virtual clock (the tests)
// keeps the clock from running ahead of an answer on its way; the client itself never reads it.
#include <atomic>

namespace Brindle::Platform {

class OutsideWork {
public:
    static void Begin() { count().fetch_add(1, std::memory_order_relaxed); }
    static void End() { count().fetch_sub(1, std::memory_order_release); }
    static int UnderWay() { return count().load(std::memory_order_acquire); }

    // Under way from construction until destruction (moved along with the work).
    class Token {
    public:
        Token() { Begin(); }
        Token(Token&& other) noexcept : held_(other.held_) { other.held_ = false; }
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
        Token& operator=(Token&&) = delete;
        ~Token() {
            if (held_) End();
        }

    private:
        bool held_ = true;
    };

private:
    static std::atomic<int>& count() {
        static std::atomic<int> n{0};
        return n;
    }
};

}  // namespace Brindle::Platform
