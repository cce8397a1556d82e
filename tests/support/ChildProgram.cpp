/*
 * Runs a program as a child process and gathers its standard output through a pipe. ReadSome is
 * the only reader and appends to said_, which keeps the whole output, while taken_ marks how far
 * LineStartingWith has consumed it. The exit status is collected once and kept, and the destructor
 * ends a child that is still running.
 */
#include "support/ChildProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace Brindle::Testing {

ChildProgram::ChildProgram(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::pair<std::string, std::string>>& env) {
    int out[2];
    if (pipe(out) != 0) return;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        // Added to the inherited environment, replacing variables of the same name.
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and buffers copied from the
        // parent.
        _exit(127);
    }
    // While the parent held this end open, read would never report the end of the output.
    close(out[1]);
    if (pid_ < 0) {
        close(out[0]);
        return;
    }
    fd_ = out[0];
    fcntl(fd_, F_SETFL, O_NONBLOCK);
}

ChildProgram::~ChildProgram() {
    // exitCode() also reaps a child that has ended, so no signal goes to a finished process.
    if (pid_ > 0 && !exitCode()) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
}

bool ChildProgram::ReadSome(int timeoutMs) {
    if (fd_ < 0) return false;
    if (timeoutMs > 0) {
        pollfd p{fd_, POLLIN, 0};
        // A timeout is not the end: true means the pipe may still deliver.
        if (poll(&p, 1, timeoutMs) <= 0) return true;
    }
    char chunk[4096];
    bool open = true;
    for (;;) {
        const ssize_t n = read(fd_, chunk, sizeof chunk);
        if (n > 0) {
            said_.append(chunk, static_cast<std::size_t>(n));
            continue;
        }
        if (n == 0) open = false;  // its end of the pipe closed
        break;
    }
    return open;
}

const std::string& ChildProgram::said() {
    ReadSome(0);
    return said_;
}

std::optional<std::string> ChildProgram::LineStartingWith(const std::string& prefix, std::chrono::milliseconds bound) {
    const auto end = std::chrono::steady_clock::now() + bound;
    bool open = true;
    for (;;) {
        for (auto at = said_.find('\n', taken_); at != std::string::npos; at = said_.find('\n', taken_)) {
            std::string line = said_.substr(taken_, at - taken_);
            // Lines that don't match are consumed too, and an unfinished line waits for its
            // newline. With "a\nport 5\npo" and prefix "port", "port 5" is returned and "po"
            // stays.
            taken_ = at + 1;
            if (line.rfind(prefix, 0) == 0) return line;
        }
        // The last read may bring its last lines and its end together: they are looked at first.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (!open || left.count() <= 0) return std::nullopt;
        open = ReadSome(static_cast<int>(left.count()));
    }
}

std::optional<int> ChildProgram::exitCode() {
    if (!exitCode_ && pid_ > 0) {
        int status = 0;
        // A child can be reaped only once, hence the stored result; -1 stands for death by a
        // signal.
        if (waitpid(pid_, &status, WNOHANG) == pid_) exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return exitCode_;
}

}  // namespace Brindle::Testing
