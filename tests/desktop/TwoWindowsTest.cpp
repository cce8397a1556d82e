// Two client windows on one desktop against one pair of stand-ins, the way two people try the game
// on one machine: each window plays by itself (the automatic test player), and the focus goes from
// one window to the other the whole time, as a window manager moves it. A window without the focus
// keeps playing, so the two meet in matchmaking and play their match to the end. The clients run on
// the virtual clock at the online runs' pace: what takes the time is the game's own timing.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "desktop/FocusMover.h"
#include "desktop/WindowTestSupport.h"
#include "peer/GamePeer.h"
#include "peer/WebPeer.h"
#include "support/ChildProgram.h"
#include "support/DataFolder.h"

namespace {

using namespace std::chrono_literals;
using Brindle::Testing::ChildProgram;

constexpr int kWidth = 270, kHeight = 480;

TEST(TwoWindows, MeetAndPlayTheirMatchWhileTheFocusGoesFromOneToTheOther) {
    Brindle::Testing::FocusMover focus(kWidth, kHeight);
    if (!focus.opened()) BRINDLE_SKIP_WITHOUT_WINDOW("no X display");
    // A short match: one round, a turn each.
    Brindle::Testing::WebPeer web;
    Brindle::Testing::GamePeer game;
    web.Start();
    game.Start();
    game.ServeThrough(web);
    Brindle::Testing::GamePeer::MatchSetup setup;
    for (auto& [key, value] : setup.options)
        if (key == "ROUND") value = "1";
    game.SetMatchSetup(setup);

    const Brindle::Testing::DataFolder data("two-windows");  // goes after the clients
    std::array<std::unique_ptr<ChildProgram>, 2> clients;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        const std::filesystem::path dir = data.path / std::to_string(i);
        std::filesystem::remove_all(dir);
        clients[i] = std::make_unique<ChildProgram>(
            BRINDLE_CLIENT, std::vector<std::string>{"--online", "--autoplay", "1", "--fast", "--software", "--mute", "--size",
                                                     std::to_string(kWidth) + "x" + std::to_string(kHeight), "--server",
                                                     web.StartUrl(), "--data-dir", dir.string()});
        ASSERT_TRUE(clients[i]->started());
    }

    // Until both have summed up their match: the focus moves to the next window twice a second.
    std::array<std::optional<std::string>, 2> summaries;
    const auto until = std::chrono::steady_clock::now() + 240s;
    while ((!summaries[0] || !summaries[1]) && std::chrono::steady_clock::now() < until) {
        focus.Next();
        for (std::size_t i = 0; i < clients.size(); ++i)
            if (!summaries[i]) summaries[i] = clients[i]->LineStartingWith("autoplay: ", 250ms);
        // A client that ended since its last read may have written its summary just before.
        for (std::size_t i = 0; i < clients.size(); ++i)
            if (!summaries[i] && clients[i]->exitCode())
                summaries[i] = clients[i]->LineStartingWith("autoplay: ", 1s).value_or("ended early");
    }
    EXPECT_GE(focus.moves(), 4) << "the focus went back and forth";

    // Each had its match's result; one's win is the other's loss (or both drew).
    static const std::regex summary(R"(autoplay: 1 match \((\d) won, (\d) lost, (\d) drawn, 0 without a result\), 0 desyncs)");
    std::array<std::string, 2> outcome;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        ASSERT_TRUE(summaries[i]) << clients[i]->said();
        std::smatch m;
        ASSERT_TRUE(std::regex_match(*summaries[i], m, summary)) << *summaries[i] << "\n" << clients[i]->said();
        outcome[i] = std::string(m[1]) + std::string(m[2]) + std::string(m[3]);
    }
    EXPECT_TRUE((outcome[0] == "100" && outcome[1] == "010") || (outcome[0] == "010" && outcome[1] == "100") ||
                (outcome[0] == "001" && outcome[1] == "001"))
        << *summaries[0] << " / " << *summaries[1];
    // The two were paired with each other, on the two sides of one match that ended.
    std::vector<std::int64_t> users;
    for (const auto& login : web.Requests("ToS_INIT"))
        users.push_back(Brindle::Base::TryParseInteger<std::int64_t>(login.userId, Brindle::Base::kExactNumber).value_or(0));
    ASSERT_EQ(users.size(), 2u);
    const auto one = game.MatchOf(users[0]), other = game.MatchOf(users[1]);
    EXPECT_TRUE(one.exists && one.over && other.exists);
    EXPECT_NE(one.side, other.side);
    EXPECT_EQ(one.scores, other.scores);
}

}  // namespace
