#pragma once
// The one developer log of the client.
//
//   Log::Info("OnClickClose " + name);      // a developer line: the ring and the log file only
//   Log::Warning("skeleton X: no animation y");
//   Log::Error("error AndroidBackKey:AddEvent ...");
//   Log::Contains("OnClickClose UIProfile"); // tests read the ring back
//
// Every line goes to the in-memory ring (for the developer log viewer and tests) and, once one is
// open, to the log file. The terminal (stderr) shows warnings and errors, each distinct one once per
// run; verbose shows every line, every time. Lines are never shown to players and must never carry
// a secret. Safe from any thread (the network threads log too).
#include <cstddef>
#include <filesystem>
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

    // The terminal: on by default; tests may switch it off.
    static void SetEcho(bool toStderr);
    // Every line on the terminal, repeats included (the command line's --verbose).
    static void SetVerbose(bool verbose);
    // Forgets which warnings the terminal has shown (a new run, as far as the terminal is concerned).
    static void ResetShown();

    // Starts the log file (emptied first, the folder made when missing); every later line goes to
    // it. False, and the file stays closed, when it cannot be written.
    static bool OpenFile(const std::filesystem::path& file);
    static void CloseFile();
};

}  // namespace Brindle::Platform
