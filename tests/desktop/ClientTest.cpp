// The client executable, started as a program: the headless match to its result, the window's first
// frames with the board, and command lines it must refuse.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "board/GameBoard.h"
#include "desktop/WindowTestSupport.h"
#include "match/GamePlay.h"

namespace {

struct ClientRun {
    int exitCode = -1;
    std::string out;
    std::vector<std::string> lines;
};

// Runs the client with fixed arguments; a run that hangs is stopped after two minutes (exit 124).
ClientRun RunClient(const std::string& args) {
    ClientRun run;
    const std::string command = "timeout 120 '" BRINDLE_CLIENT "' " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    return run;
}

TEST(Client, HeadlessMatchPlaysToItsResult) {
    const ClientRun run = RunClient("--headless --fast --seed 5");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    ASSERT_FALSE(run.lines.empty());

    // Four rounds of two turns, the sides alternating, the scores never going down.
    const std::regex turn(R"(round (\d)/4, turn (\d+): (you|bot) to move \(you (\d+) : (\d+) bot\))");
    std::vector<std::smatch> turns;
    for (const auto& line : run.lines)
        if (std::smatch m; std::regex_match(line, m, turn)) turns.push_back(m);
    ASSERT_EQ(turns.size(), 8u) << run.out;
    int lastMine = 0, lastTheirs = 0;
    for (std::size_t i = 0; i < turns.size(); ++i) {
        EXPECT_EQ(std::stoi(turns[i][1]), static_cast<int>(i / 2 + 1));
        EXPECT_EQ(std::stoi(turns[i][2]), static_cast<int>(i + 1));
        if (i > 0) {
            EXPECT_NE(turns[i][3], turns[i - 1][3]) << "turn " << i + 1;
        }
        EXPECT_GE(std::stoi(turns[i][4]), lastMine);
        EXPECT_GE(std::stoi(turns[i][5]), lastTheirs);
        lastMine = std::stoi(turns[i][4]);
        lastTheirs = std::stoi(turns[i][5]);
    }

    // The last line is the result, and it follows the final scores; both sides played.
    std::smatch m;
    ASSERT_TRUE(std::regex_match(run.lines.back(), m, std::regex(R"(result: (.+) \(you (\d+) : (\d+) bot\) after .*)")))
        << run.lines.back();
    const int mine = std::stoi(m[2]), theirs = std::stoi(m[3]);
    EXPECT_GT(mine, 0);
    EXPECT_GT(theirs, 0);
    EXPECT_EQ(m[1], mine > theirs ? "you win" : mine < theirs ? "the bot wins" : "a draw");
}

TEST(Client, RefusesBadCommandLines) {
    for (const char* args : {"--bogus", "--frames", "--frames 0", "--frames x", "--size 10", "--fast",
                             "--headless --screenshot a.png --frames 5", "--screenshot a.png"}) {
        const ClientRun run = RunClient(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_TRUE(run.out.empty()) << args;  // the reason and the usage go to stderr
    }
}

struct Rgb {
    float r = 0, g = 0, b = 0;
};
float Distance(Rgb a, Rgb b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

class Picture {
public:
    explicit Picture(const std::string& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() { SDL_FreeSurface(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // The mean colour of a square around a pixel.
    Rgb Mean(float cx, float cy, int radius = 2) const {
        Rgb sum;
        int n = 0;
        for (int y = static_cast<int>(cy) - radius; y <= static_cast<int>(cy) + radius; ++y)
            for (int x = static_cast<int>(cx) - radius; x <= static_cast<int>(cx) + radius; ++x) {
                if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) continue;
                const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
                sum = {sum.r + p[0] / 255.0f, sum.g + p[1] / 255.0f, sum.b + p[2] / 255.0f};
                ++n;
            }
        return n ? Rgb{sum.r / n, sum.g / n, sum.b / n} : Rgb{};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

TEST(Client, WindowShowsTheBoardOfTheMatch) {
    if (!std::getenv("DISPLAY")) BRINDLE_SKIP_WITHOUT_WINDOW("no display");
    const std::string file = "brindle_client.png";
    std::remove(file.c_str());
    const ClientRun run = RunClient("--frames 240 --screenshot " + file + " --size 540x960 --software --seed 5");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const Picture shot(file);
    ASSERT_TRUE(shot.ok()) << IMG_GetError();
    ASSERT_EQ(shot.width(), 540);
    ASSERT_EQ(shot.height(), 960);

    // The board's cells on this screen: the controller's placement of the 3.6-unit grid, seen by a
    // camera 10 units tall at the origin (96 pixels a unit here).
    const auto place = Brindle::GamePlay::PlacementOfScreen(540, 960);
    const float ppu = 96, pitch = Brindle::GameBoard::BOARD_WIDTH / 6 * place.scale * ppu;
    auto centre = [&](int cell) {
        const float x = place.scale * (-Brindle::GameBoard::BOARD_WIDTH / 2 + Brindle::GameBoard::BOARD_WIDTH / 6 * (cell % 7));
        const float y = place.y + place.scale * (-Brindle::GameBoard::BOARD_HEIGHT / 2 + Brindle::GameBoard::BOARD_HEIGHT / 6 * (cell / 7));
        return std::pair{270 + x * ppu, 480 - y * ppu};
    };

    int drawn = 0;
    // Blocks of one colour look alike (the side not on turn sees them greyed); others stand apart.
    std::vector<std::pair<Rgb, int>> colours;
    for (int cell = 0; cell < 49; ++cell) {
        const auto [x, y] = centre(cell);
        const Rgb body = shot.Mean(x - pitch * 0.3f, y + pitch * 0.05f);  // left of the emblem
        // Each block stands apart: halfway to the next cell its colour gives way to what lies behind.
        const Rgb gap = shot.Mean(cell % 7 < 6 ? x + pitch / 2 : x - pitch / 2, y, 1);
        if (Distance(body, gap) > 0.3f) ++drawn;
        auto same = std::find_if(colours.begin(), colours.end(), [&](const auto& c) { return Distance(c.first, body) < 0.1f; });
        if (same == colours.end()) colours.push_back({body, 1});
        else ++same->second;
    }
    EXPECT_EQ(drawn, 49);
    EXPECT_GE(colours.size(), 4u) << "the blocks should come in the match's colours";
    for (const auto& colour : colours) EXPECT_LE(colour.second, 25) << "one colour over most of the board";

    // The in-game display fills the bands above and below the board: its scores, gauges, flags and
    // clock bar make edges there, where a bare background has none.
    const int boardTop = static_cast<int>(centre(48).second - pitch / 2), boardBottom = static_cast<int>(centre(0).second + pitch / 2);
    auto edges = [&](int from, int to) {
        int n = 0;
        for (int y = std::max(from, 0); y < std::min(to, 960); y += 2)
            for (int x = 0; x + 2 < 540; x += 2)
                n += Distance(shot.Mean(static_cast<float>(x), static_cast<float>(y), 0), shot.Mean(static_cast<float>(x + 2), static_cast<float>(y), 0)) > 0.5f;
        return n;
    };
    EXPECT_GT(edges(0, boardTop - 8), 100) << "the top band shows the display";
    EXPECT_GT(edges(boardBottom + 8, 960), 20) << "the bottom band shows the display";
}

}  // namespace
