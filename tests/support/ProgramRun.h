#pragma once
// The client and the stand-ins as programs: brindle-peer started on a port of the system's choosing
// with its output read line by line, and a headless client run against it to its end. Waits are
// bounded in real time; nothing sleeps a fixed time.
//
//   PeerProgram peer(PEER, true);                               // --bot
//   auto web = peer.LineStartingWith("web ", 10s);
//   ClientRun run = StartClient(CLIENT, "--online --headless --fast --server '" + url + "'", "one");
//   Finish(run);                                                // run.out, run.exitCode
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "base/Numbers.h"

namespace Brindle::Testing {

class PeerProgram {
public:
    PeerProgram(const char* program, bool bot) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            const char* args[] = {program, bot ? "--bot" : nullptr, nullptr};
            execv(program, const_cast<char* const*>(args));
            _exit(127);
        }
        close(out[1]);
        fd_ = out[0];
        fcntl(fd_, F_SETFL, O_NONBLOCK);
    }
    ~PeerProgram() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) close(fd_);
    }
    PeerProgram(const PeerProgram&) = delete;
    PeerProgram& operator=(const PeerProgram&) = delete;

    // The next line that starts with the prefix, waiting at most the bound.
    std::optional<std::string> LineStartingWith(const std::string& prefix, std::chrono::seconds bound) {
        const auto end = std::chrono::steady_clock::now() + bound;
        for (;;) {
            for (auto at = buffer_.find('\n'); at != std::string::npos; at = buffer_.find('\n')) {
                std::string line = buffer_.substr(0, at);
                buffer_.erase(0, at + 1);
                if (line.rfind(prefix, 0) == 0) return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0 || fd_ < 0) return std::nullopt;
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[4096];
            const ssize_t n = read(fd_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string buffer_;
};

struct ClientRun {
    FILE* pipe = nullptr;
    std::filesystem::path data;
    std::string out;
    int exitCode = -1;
};

// Starts the client with the arguments (already quoted for the shell) and a data folder of its own
// named by the tag; it runs until Finish, at most 300 s.
inline ClientRun StartClient(const char* program, const std::string& args, const std::string& tag) {
    ClientRun run;
    run.data = std::filesystem::temp_directory_path() / ("brindle-run-" + std::to_string(getpid()) + "-" + tag);
    std::filesystem::remove_all(run.data);
    const std::string command =
        "timeout 300 '" + std::string(program) + "' " + args + " --data-dir '" + run.data.string() + "' 2>/dev/null";
    run.pipe = popen(command.c_str(), "r");
    return run;
}

inline void Finish(ClientRun& run) {
    if (!run.pipe) return;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, run.pipe)) run.out.append(buffer, n);
    const int status = pclose(run.pipe);
    run.pipe = nullptr;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
