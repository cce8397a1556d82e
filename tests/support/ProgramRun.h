#pragma once
// A headless client run as a program against the stand-ins (brindle-peer started as a ChildProgram),
// to its end, and the stand-in's line for a match. Nothing sleeps a fixed time.
//
//   ClientRun run = StartClient(CLIENT, "--online --headless --fast --server '" + url + "'", "one");
//   Finish(run);                                                // run.out, run.exitCode
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "base/Numbers.h"

namespace Brindle::Testing {

struct ClientRun {
    FILE* pipe = nullptr;
    std::filesystem::path data;
    std::string out;
    int exitCode = -1;
};

// Starts the client with the arguments (already quoted for the shell) and a data folder of its own
// named by the tag; it runs until Finish, at most 300 s. A run that goes on from an earlier one of
// the same tag (fresh false) finds what that one left in the folder.
inline ClientRun StartClient(const char* program, const std::string& args, const std::string& tag, bool fresh = true) {
    ClientRun run;
    run.data = std::filesystem::temp_directory_path() / ("brindle-run-" + std::to_string(getpid()) + "-" + tag);
    if (fresh) std::filesystem::remove_all(run.data);
    const std::string command =
        "timeout 300 '" + std::string(program) + "' " + args + " --data-dir '" + run.data.string() + "' 2>/dev/null";
    run.pipe = popen(command.c_str(), "r");
    return run;
}

inline void Finish(ClientRun& run, bool keepData = false) {
    if (!run.pipe) return;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, run.pipe)) run.out.append(buffer, n);
    const int status = pclose(run.pipe);
    run.pipe = nullptr;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (keepData) return;
    std::error_code ec;
    std::filesystem::remove_all(run.data, ec);
}

// The stand-in's line for a match: "match over: ...; N actions, M boards reported, E equal, R repeated".
struct MatchLine {
    int actions = -1, reported = -1, equal = -1;
};
inline std::optional<MatchLine> ReadMatchLine(const std::string& line) {
    static const std::regex summary(R"(.*; (\d+) actions, (\d+) boards reported, (\d+) equal, (\d+) repeated)");
    std::smatch m;
    if (!std::regex_match(line, m, summary)) return std::nullopt;
    auto number = [](const std::string& text) { return Base::TryParseInteger<int>(text, Base::kExactNumber).value_or(-1); };
    return MatchLine{number(m[1]), number(m[2]), number(m[3])};
}

}  // namespace Brindle::Testing
