#include "platform/engine/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace Brindle::Platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> ring;
    std::size_t capacity = 1000;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        default: return "";
    }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    s.ring.push_back({level, std::string(text)});
    while (s.ring.size() > s.capacity) s.ring.pop_front();
}

std::vector<LogLine> Log::Lines() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return {s.ring.begin(), s.ring.end()};
}

bool Log::Contains(std::string_view fragment) { return Count(fragment) > 0; }

std::size_t Log::Count(std::string_view fragment) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::size_t n = 0;
    for (const auto& line : s.ring)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void Log::Clear() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.ring.clear();
}

void Log::SetCapacity(std::size_t lines) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.capacity = lines == 0 ? 1 : lines;
    while (s.ring.size() > s.capacity) s.ring.pop_front();
}

void Log::SetEcho(bool toStderr) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = toStderr;
}

}  // namespace Brindle::Platform
