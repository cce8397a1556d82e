// brindle --autoplay against brindle-peer, both as programs: the login, then the test player's
// matches through the lobby, each with its developer tool request first, every board the client
// reported equal to the stand-in's, and the summary line.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>

#include "support/ChildProgram.h"
#include "support/ProgramRun.h"

namespace {

using namespace std::chrono_literals;
using namespace Brindle::Testing;

TEST(AutoPlayRun, TheTestPlayerPlaysItsMatchesThroughTheLobbyAndSumsThemUp) {
    ChildProgram peer(BRINDLE_PEER_PROGRAM, {"--bot", "--first-turn-after", "0"});  // the client's clock is fast
    const auto web = peer.LineStartingWith("web ", 10s);
    ASSERT_TRUE(web);
    ClientRun run = StartClient(BRINDLE_CLIENT, "--headless --fast --autoplay 2 --server '" + web->substr(4) + "'", "autoplay");
    Finish(run);
    EXPECT_EQ(run.exitCode, 0) << run.out;

    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.out, m, std::regex(R"(lobby: Guest(\d+) )"))) << run.out;
    const std::string user = m[1];
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(\nautoplay: 2 matches \(\d won, \d lost, \d drawn, 0 without a result\), 0 desyncs\n)")))
        << run.out;
    int results = 0;
    for (auto at = run.out.find("\nresult: "); at != std::string::npos; at = run.out.find("\nresult: ", at + 1)) ++results;
    EXPECT_EQ(results, 2) << run.out;

    for (int match = 0; match < 2; ++match) {
        SCOPED_TRACE(match);
        const auto tool = peer.LineStartingWith("tool ", 10s);
        ASSERT_TRUE(tool);
        EXPECT_EQ(*tool, "tool " + user + " GM_001 TEST_GAMEMODE");
        const auto line = peer.LineStartingWith("match over: ", 10s);
        ASSERT_TRUE(line);
        const auto summary = ReadMatchLine(*line);
        ASSERT_TRUE(summary) << *line;
        EXPECT_GT(summary->actions, 0);
        EXPECT_EQ(summary->equal, summary->reported) << *line;
    }
}

}  // namespace
