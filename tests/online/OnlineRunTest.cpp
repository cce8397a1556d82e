// The client and the stand-ins as programs: brindle-peer serves, and headless clients (the same
// executable) log in as guests, are paired, play a whole match on the paced virtual clock over real
// sockets, show the result and leave. The stand-in's line for the match tells how the boards the
// clients reported compared with its own.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "support/ChildProgram.h"
#include "support/ProgramRun.h"

namespace {

using namespace std::chrono_literals;

int Number(const std::string& text) { return Brindle::Base::TryParseInteger<int>(text, Brindle::Base::kExactNumber).value_or(-1); }

// brindle-peer on a port of the system's choosing; its output is read line by line.
class PeerProgram : public Brindle::Testing::ChildProgram {
public:
    explicit PeerProgram(bool bot, std::vector<std::string> more = {})
        : ChildProgram(BRINDLE_PEER_PROGRAM, With(bot, std::move(more))) {}

private:
    static std::vector<std::string> With(bool bot, std::vector<std::string> args) {
        if (bot) args.push_back("--bot");
        // The clients run on a fast clock: their opening show is over long before a paced first turn.
        args.insert(args.end(), {"--first-turn-after", "0"});
        return args;
    }
};

using Brindle::Testing::ClientRun;
using Brindle::Testing::Finish;
using Brindle::Testing::ReadMatchLine;

// A headless online client against the web stand-in; it runs until Finish.
ClientRun StartClient(const std::string& url, int index) {
    return Brindle::Testing::StartClient(BRINDLE_CLIENT, "--online --headless --fast --server '" + url + "'",
                                         "online-" + std::to_string(index));
}

struct Outcome {
    std::string result;  // "you win", "the opponent wins", "a draw"
    int mine = -1, theirs = -1, turns = 0;
};

Outcome Read(const std::string& out) {
    Outcome o;
    static const std::regex turn(R"(round \d/4, turn \d+: (you|opponent) to move .*)");
    static const std::regex result(R"(result: (.+) \(you (\d+) : (\d+) opponent\) after .*)");
    std::size_t from = 0;
    for (std::size_t at = out.find('\n'); at != std::string::npos; from = at + 1, at = out.find('\n', from)) {
        const std::string line = out.substr(from, at - from);
        std::smatch m;
        if (std::regex_match(line, turn)) ++o.turns;
        if (std::regex_match(line, m, result)) {
            o.result = m[1];
            o.mine = Number(m[2]);
            o.theirs = Number(m[3]);
        }
    }
    return o;
}

TEST(OnlineRun, TwoClientProgramsPlayAWholeMatchAgainstEachOther) {
    PeerProgram peer(false);
    const auto web = peer.LineStartingWith("web ", 10s);
    ASSERT_TRUE(web);
    const std::string url = web->substr(4);
    std::array<ClientRun, 2> clients{StartClient(url, 0), StartClient(url, 1)};
    for (auto& c : clients) Finish(c);
    const auto line = peer.LineStartingWith("match over: ", 10s);

    std::array<Outcome, 2> outcomes{Read(clients[0].out), Read(clients[1].out)};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(clients[i].exitCode, 0) << clients[i].out;
        EXPECT_EQ(outcomes[i].turns, 8) << clients[i].out;
    }
    // One side's win is the other's loss, with the scores mirrored.
    EXPECT_EQ(outcomes[0].mine, outcomes[1].theirs);
    EXPECT_EQ(outcomes[0].theirs, outcomes[1].mine);
    const bool draw = outcomes[0].mine == outcomes[0].theirs;
    EXPECT_EQ(outcomes[0].result, draw ? "a draw" : outcomes[0].mine > outcomes[0].theirs ? "you win" : "the opponent wins");
    EXPECT_EQ(outcomes[1].result, draw ? "a draw" : outcomes[1].mine > outcomes[1].theirs ? "you win" : "the opponent wins");

    // Every board either client reported after an action was the stand-in's.
    ASSERT_TRUE(line);
    const auto summary = ReadMatchLine(*line);
    ASSERT_TRUE(summary) << *line;
    EXPECT_GT(summary->actions, 0);
    // Both clients report each action; a turn whose clock ran out on a slow machine may end before
    // the second report came.
    EXPECT_GE(summary->reported, summary->actions) << *line;
    EXPECT_EQ(summary->equal, summary->reported) << *line;
}

TEST(OnlineRun, OneClientProgramPlaysAWholeMatchAgainstTheBuiltInOpponent) {
    PeerProgram peer(true);
    const auto web = peer.LineStartingWith("web ", 10s);
    ASSERT_TRUE(web);
    ClientRun client = StartClient(web->substr(4), 2);
    Finish(client);
    const auto line = peer.LineStartingWith("match over: ", 10s);
    EXPECT_EQ(client.exitCode, 0) << client.out;
    const Outcome o = Read(client.out);
    EXPECT_EQ(o.turns, 8) << client.out;
    EXPECT_FALSE(o.result.empty()) << client.out;
    ASSERT_TRUE(line);
    const auto summary = ReadMatchLine(*line);
    ASSERT_TRUE(summary) << *line;
    EXPECT_GT(summary->reported, 0);
    EXPECT_EQ(summary->equal, summary->reported) << *line;
}

// Two runs of the client one after the other, each with a stand-in of its own as scripts/run starts
// them: the stand-in keeps its accounts in a file beside the client's data, and the second run logs
// in to the account the first one made.
TEST(OnlineRun, ASecondRunWithANewStandInLogsInToTheSameAccount) {
    const std::string tag = "again";
    const std::filesystem::path accounts =
        std::filesystem::temp_directory_path() / ("brindle-run-" + std::to_string(getpid()) + "-accounts.json");
    std::filesystem::remove(accounts);
    std::array<std::string, 2> lobby;
    for (std::size_t run = 0; run < 2; ++run) {
        PeerProgram peer(false, {"--accounts", accounts.string()});
        const auto web = peer.LineStartingWith("web ", 10s);
        ASSERT_TRUE(web);
        ClientRun client = Brindle::Testing::StartClient(BRINDLE_CLIENT, "--headless --fast --server '" + web->substr(4) + "'",
                                                         tag, run == 0);
        Finish(client, run == 0);
        EXPECT_EQ(client.exitCode, 0) << client.out;
        static const std::regex line(R"(lobby: (\S+) .*)");
        std::smatch m;
        const auto at = client.out.find("lobby: ");
        const std::string shown = at == std::string::npos ? std::string() : client.out.substr(at, client.out.find('\n', at) - at);
        ASSERT_TRUE(std::regex_match(shown, m, line)) << client.out;
        lobby[run] = m[1];
    }
    EXPECT_EQ(lobby[1], lobby[0]);  // the same player
    std::filesystem::remove(accounts);
}

}  // namespace
