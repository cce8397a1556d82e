// The developer log: every line in the ring and the log file; the terminal shows warnings and
// errors once each, or every line when verbose; lines written from many threads arrive whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"

namespace Brindle::Platform {
namespace {

namespace fs = std::filesystem;

// What the process writes to stderr while it lives.
class StderrCapture {
public:
    // Points descriptor 2 at a temporary file and keeps a duplicate of the old target. The flush
    // comes first so that text already buffered goes to the old target and not into the capture.
    StderrCapture() {
        std::fflush(stderr);
        saved_ = ::dup(2);
        std::FILE* f = std::fopen(file_.c_str(), "w");
        ::dup2(::fileno(f), 2);
        // Closes f's own descriptor; descriptor 2 still holds the file open.
        std::fclose(f);
    }
    ~StderrCapture() {
        Restore();
        fs::remove(file_);
    }
    // Ends the capture before reading: what is written to stderr after the first call goes to the
    // old target again. The destructor's Restore then finds nothing to do.
    std::string Text() {
        Restore();
        std::ifstream in(file_);
        std::stringstream b;
        b << in.rdbuf();
        return b.str();
    }

private:
    void Restore() {
        if (saved_ < 0) return;
        // Flushed while descriptor 2 is still the file; any later, buffered text would land on the
        // terminal.
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    // The process id keeps test processes running side by side apart; two captures in one process
    // would share the file.
    fs::path file_ = fs::temp_directory_path() / ("brindle-log-stderr-" + std::to_string(::getpid()));
    // Negative while there is nothing to restore, which lets Restore run twice.
    int saved_ = -1;
};

// A final newline adds no empty line, and empty text gives no lines, which is what the echo-off
// case compares with.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // Log's state is shared by the whole process, so it is put back both before and after a test.
    // ResetShown forgets which warnings were already shown; without it a text repeated from an
    // earlier case would stay off the terminal.
    static void Reset() {
        Log::Clear();
        Log::SetEcho(true);
        Log::SetVerbose(false);
        Log::ResetShown();
        Log::CloseFile();
        Log::SetCapacity(1000);
    }
    // Seven lines with three repeats: one info line, one warning and one error come twice. Shown
    // once each and without the info lines, three are left, in order of first appearance.
    static void WriteSample() {
        Log::Info("SET TIMER : -1/30");
        Log::Warning("skeleton X: no animation y");
        Log::Error("table not loaded: a");
        Log::Info("SET TIMER : -1/30");
        Log::Warning("skeleton X: no animation y");
        Log::Warning("skeleton X: no animation z");
        Log::Error("table not loaded: a");
    }
};

TEST_F(LogTest, TerminalShowsWhatItsSettingAsks) {
    struct Case {
        const char* what;
        bool echo, verbose;
        std::vector<std::string> terminal;
    };
    const std::vector<Case> cases{
        {"default: warnings and errors, each once",
         true,
         false,
         {"[warning] skeleton X: no animation y", "[error] table not loaded: a", "[warning] skeleton X: no animation z"}},
        {"verbose: every line, every time",
         true,
         true,
         {"SET TIMER : -1/30", "[warning] skeleton X: no animation y", "[error] table not loaded: a", "SET TIMER : -1/30",
          "[warning] skeleton X: no animation y", "[warning] skeleton X: no animation z", "[error] table not loaded: a"}},
        {"echo off: nothing", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the test, not once per case.
        Reset();
        Log::SetEcho(c.echo);
        Log::SetVerbose(c.verbose);
        StderrCapture err;
        WriteSample();
        EXPECT_EQ(LinesOf(err.Text()), c.terminal);
        // The ring keeps every line whatever the terminal shows.
        ASSERT_EQ(Log::Lines().size(), 7u);
        EXPECT_EQ(Log::Count("SET TIMER"), 2u);
    }
}

TEST_F(LogTest, TheFileGetsEveryLineFromItsOpeningOnAndStartsEmptyEachRun) {
    const fs::path folder = fs::temp_directory_path() / ("brindle-log-" + std::to_string(::getpid()));
    const fs::path file = folder / "made" / "brindle.log";
    // Echo off silences the terminal alone; the file below still gets the seven lines.
    Log::SetEcho(false);
    Log::Info("before the file");
    ASSERT_TRUE(Log::OpenFile(file)) << "the missing folder is made";
    WriteSample();
    Log::CloseFile();
    Log::Info("after the file");
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const auto lines = LinesOf(text.str());
    ASSERT_EQ(lines.size(), 7u) << text.str();
    EXPECT_EQ(lines.front(), "SET TIMER : -1/30");
    EXPECT_EQ(lines[1], "[warning] skeleton X: no animation y");
    EXPECT_EQ(lines.back(), "[error] table not loaded: a");

    ASSERT_TRUE(Log::OpenFile(file));  // the next run's file holds that run only
    Log::Info("second run");
    Log::CloseFile();
    std::ifstream again(file);
    std::string first;
    std::getline(again, first);
    EXPECT_EQ(first, "second run");
    EXPECT_FALSE(std::getline(again, first));

    EXPECT_FALSE(Log::OpenFile(folder)) << "a folder is no file";
    fs::remove_all(folder);
}

TEST_F(LogTest, LinesFromManyThreadsArriveWholeInRingFileAndTerminal) {
    const fs::path file = fs::temp_directory_path() / ("brindle-log-threads-" + std::to_string(::getpid()) + ".log");
    ASSERT_TRUE(Log::OpenFile(file));
    // Eight threads with 500 rounds of two lines write 8000 lines, far above the 1000 that Reset
    // sets; the ring has to hold them until they are counted.
    Log::SetCapacity(100000);
    constexpr int kThreads = 8, kLines = 500;
    std::string terminal;
    {
        StderrCapture err;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([t] {
                for (int i = 0; i < kLines; ++i) {
                    Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i));
                    Log::Warning("thread " + std::to_string(t) + " is slow");  // the same text each time
                }
            });
        for (auto& thread : threads) thread.join();
        terminal = err.Text();
    }
    Log::CloseFile();

    std::set<std::string> expected;
    for (int t = 0; t < kThreads; ++t) expected.insert("[warning] thread " + std::to_string(t) + " is slow");
    const auto shown = LinesOf(terminal);
    // The set shows that no warning is missing or torn; the size check below shows that none came
    // twice.
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()), expected);
    EXPECT_EQ(shown.size(), expected.size()) << "each warning once, though eight threads raced on it";

    std::ifstream in(file);
    std::size_t lines = 0, whole = 0;
    // Counts the lines that begin as a message does; a line split in two would leave a piece that
    // doesn't.
    for (std::string line; std::getline(in, line); ++lines)
        whole += line.rfind("thread ", 0) == 0 || line.rfind("[warning] thread ", 0) == 0;
    EXPECT_EQ(lines, static_cast<std::size_t>(kThreads * kLines * 2));
    EXPECT_EQ(whole, lines);
    EXPECT_EQ(Log::Lines().size(), static_cast<std::size_t>(kThreads * kLines * 2));
    fs::remove(file);
}

}  // namespace
}  // namespace Brindle::Platform
