#pragma once
// A program the test starts (a stand-in, a second client), its standard output read back; ended
// with SIGTERM when the test lets go of it before it has ended.
//
//   ChildProgram peer(BRINDLE_PEER_PROGRAM, {"--bot"});
//   auto line = peer.LineStartingWith("listening ", 10s);
//   ChildProgram mate("/proc/self/exe", {"--gtest_filter=X.*"}, {{"MATE_URL", url}});
//   mate.said(); mate.exitCode();
#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace Brindle::Testing {

class ChildProgram {
public:
    ChildProgram(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::pair<std::string, std::string>>& env = {});
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    bool started() const { return pid_ > 0; }
    // Everything it wrote so far (read without waiting).
    const std::string& said();
    // The next line, among those not yet taken, that starts with the prefix, waiting at most the bound.
    std::optional<std::string> LineStartingWith(const std::string& prefix, std::chrono::milliseconds bound);
    // Its exit status once it has ended (-1 when a signal ended it), without waiting.
    std::optional<int> exitCode();

private:
    bool ReadSome(int timeoutMs);
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string said_;
    std::size_t taken_ = 0;  // where LineStartingWith goes on
    std::optional<int> exitCode_;
};

}  // namespace Brindle::Testing
