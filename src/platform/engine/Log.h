#pragma once
// The one developer log of the client.
//
//   Log::Info("OnClickClose " + name);      // plain line to stderr and to the in-memory ring
//   Log::Error("error AndroidBackKey:AddEvent ...");
//   Log::Contains("OnClickClose UIProfile"); // tests read the ring back
//
// Lines are never shown to players and must never carry a secret. Safe from any thread.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Brindle::Platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // The ring keeps the most recent lines (oldest first) for the developer log viewer and tests.
    static std::vector<LogLine> Lines();
    static bool Contains(std::string_view fragment);
    static std::size_t Count(std::string_view fragment);
    static void Clear();
    static void SetCapacity(std::size_t lines);  // default 1000
    static void SetEcho(bool toStderr);          // default on; tests may switch it off
};

}  // namespace Brindle::Platform
