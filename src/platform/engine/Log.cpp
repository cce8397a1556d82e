#include "platform/engine/Log.h"

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <unordered_set>

namespace Brindle::Platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> ring;
    std::size_t capacity = 1000;
    bool echo = true;
    bool verbose = false;
    // Hashes of the warnings and errors the terminal has shown: a few bytes each, however long the line.
    std::unordered_set<std::size_t> shown;
    std::FILE* file = nullptr;
    // Replaced whole when one comes or goes; a line takes the list under the lock and calls it
    // after (a listener may log itself), so lines from many threads share one list, not a copy each.
    using Listeners = std::vector<std::pair<int, std::shared_ptr<Log::Listener>>>;
    std::shared_ptr<const Listeners> listeners = std::make_shared<const Listeners>();
    int nextListener = 1;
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

void Put(std::FILE* to, LogLevel level, std::string_view text) {
    std::fprintf(to, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

// Whether the terminal shows the line; called under the lock.
bool ShownOnTerminal(LogState& s, LogLevel level, std::string_view text) {
    if (!s.echo) return false;
    if (s.verbose) return true;
    if (level == LogLevel::Info) return false;
    const std::size_t key = std::hash<std::string_view>{}(text) ^ static_cast<std::size_t>(level);
    return s.shown.insert(key).second;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    // The line is copied before the lock and the oldest freed after it: threads that log at once
    // wait for each other only while the ring moves.
    LogLine line{level, std::string(text)};
    LogLine dropped;
    std::shared_ptr<const LogState::Listeners> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (ShownOnTerminal(s, level, text)) Put(stderr, level, text);
        if (s.file) Put(s.file, level, text);
        s.ring.push_back(std::move(line));
        while (s.ring.size() > s.capacity) {
            dropped = std::move(s.ring.front());
            s.ring.pop_front();
        }
        if (!s.listeners->empty()) listeners = s.listeners;
    }
    if (listeners)
        for (const auto& entry : *listeners) (*entry.second)(level, text);
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    const int id = s.nextListener++;
    auto next = std::make_shared<LogState::Listeners>(*s.listeners);
    next->emplace_back(id, std::make_shared<Listener>(std::move(listener)));
    s.listeners = std::move(next);
    return id;
}

void Log::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto next = std::make_shared<LogState::Listeners>(*s.listeners);
    std::erase_if(*next, [id](const auto& entry) { return entry.first == id; });
    s.listeners = std::move(next);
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

void Log::SetVerbose(bool verbose) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.verbose = verbose;
}

void Log::ResetShown() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.shown.clear();
}

bool Log::OpenFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::FILE* opened = std::fopen(file.string().c_str(), "w");
    if (opened) std::setvbuf(opened, nullptr, _IOLBF, BUFSIZ);  // whole lines reach the file at once
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = opened;
    return opened != nullptr;
}

void Log::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

}  // namespace Brindle::Platform
