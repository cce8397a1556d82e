// The client executable, started as a program: the headless login against the web stand-in to the
// lobby, the offline headless match to its result, the window's first frames with the board, and
// command lines it must refuse.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "board/GameBoard.h"
#include "desktop/WindowTestSupport.h"
#include "peer/WebPeer.h"
#include "support/DataFolder.h"
#include "match/GamePlay.h"
#include "platform/engine/KeyValueStore.h"

namespace {

struct ClientRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::vector<std::string> lines;
};

// A data folder of the test's own, so that no run reads or writes the user's settings.
using Brindle::Testing::DataFolder;

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream b;
    b << in.rdbuf();
    return b.str();
}

// Runs the client with fixed arguments (and, when env is set, environment assignments before it);
// a run that hangs is stopped after two minutes (exit 124). The data folder is the given one, or a
// fresh one when none is given and the arguments name none.
ClientRun RunClient(const std::string& args, const DataFolder* data = nullptr, const std::string& env = "") {
    ClientRun run;
    DataFolder fresh("client");
    const bool ownFolder = args.find("--data-dir") == std::string::npos && env.find("XDG_DATA_HOME") == std::string::npos;
    const std::string dataArg = ownFolder ? " --data-dir '" + (data ? data->path : fresh.path).string() + "'" : "";
    const std::string errFile = (fresh.path.string() + ".err");
    const std::string command = "env " + env + " timeout 120 '" BRINDLE_CLIENT "' " + args + dataArg + " 2>'" + errFile + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = Slurp(errFile);
    std::remove(errFile.c_str());
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    return run;
}

// A new player's first start logs in as a guest and stops in the lobby; the next start with the same
// data folder logs in with the stored account, without the consent or the buttons.
TEST(Client, HeadlessLoginReachesTheLobbyOfTheStandInAndTheNextStartKeepsTheAccount) {
    Brindle::Testing::WebPeer peer;
    peer.Start();
    DataFolder data("client");
    const std::string args = "--headless --fast --server " + peer.StartUrl();
    const ClientRun first = RunClient(args, &data);
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    auto has = [](const ClientRun& run, const std::string& line) {
        return std::find(run.lines.begin(), run.lines.end(), line) != run.lines.end();
    };
    EXPECT_TRUE(has(first, "title: the terms accepted")) << first.out;
    EXPECT_TRUE(has(first, "title: LoginReady TEXT_LOGIN_READY")) << first.out;
    EXPECT_TRUE(has(first, "title: start pressed (a guest account)")) << first.out;
    EXPECT_TRUE(has(first, "title: InitPayment TEXT_WEBSERVER_PATCH")) << first.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(first.lines.back(), m, std::regex(R"(lobby: (Guest\d+) \(trophies 0, gold 1,000, energy 30\) after .* s)")))
        << first.lines.back();

    const ClientRun second = RunClient(args, &data);
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    EXPECT_FALSE(has(second, "title: the terms accepted")) << second.out;
    EXPECT_TRUE(has(second, "title: LoginReady")) << second.out;
    EXPECT_EQ(second.lines.back().rfind("lobby: " + m[1].str() + " ", 0), 0u) << second.lines.back();
    EXPECT_EQ(peer.Requests("ToS_AUTH").size(), 2u);
}

// Without a server the login stops at the network dialog and says so.
TEST(Client, HeadlessLoginWithoutAServerStopsAtTheNetworkDialog) {
    const ClientRun run = RunClient("--headless --fast --server http://127.0.0.1:1/");
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.err.find("the login stopped: The network is disconnected."), std::string::npos) << run.err;
}

TEST(Client, HeadlessMatchPlaysToItsResult) {
    const ClientRun run = RunClient("--offline --headless --fast --seed 5");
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
    for (const char* args : {"--bogus", "--frames", "--frames 0", "--frames x", "--size 10",
                             "--headless --screenshot a.png --frames 5", "--screenshot a.png", "--data-dir",
                             "--music-volume 101", "--sound-volume x", "--sound-volume", "--server", "--server ftp://host/",
                             "--server http://", "--server 'http://a b/'", "--offline --server http://127.0.0.1:1/",
                             "--online --offline"}) {
        const ClientRun run = RunClient(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_TRUE(run.out.empty()) << args;  // the reason and the usage go to stderr
    }
}

// A volume set in one run is kept in the data folder and still there after the next run, which sets
// the other one: the second run read the first run's settings before it saved its own.
TEST(Client, SettingsChangedInOneRunAreThereInTheNext) {
    DataFolder data("client");
    ASSERT_EQ(RunClient("--offline --headless --fast --seed 5 --frames 30 --sound-volume 30", &data).exitCode, 0);
    ASSERT_EQ(RunClient("--offline --headless --fast --seed 5 --frames 30 --music-volume 55", &data).exitCode, 0);
    Brindle::Platform::FileKeyValueStore stored((data.path / "settings.json").string());
    EXPECT_FLOAT_EQ(stored.GetFloat("volume_sound", -1), 0.3f);
    EXPECT_FLOAT_EQ(stored.GetFloat("volume_bgm", -1), 0.55f);
}

// Without --data-dir the settings go to the XDG data folder.
TEST(Client, SettingsLiveInTheXdgDataFolder) {
    DataFolder xdg("client");
    ASSERT_EQ(RunClient("--offline --headless --fast --seed 5 --frames 30 --sound-volume 40", nullptr,
                        "XDG_DATA_HOME='" + xdg.path.string() + "'").exitCode, 0);
    Brindle::Platform::FileKeyValueStore stored((xdg.path / "brindle" / "settings.json").string());
    EXPECT_FLOAT_EQ(stored.GetFloat("volume_sound", -1), 0.4f);
}

int CountOf(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The window opens an audio device when there is one, and without one plays silently: one developer
// line in the log file, nothing on the terminal (not even the sound library's own complaints), and
// the run goes on. --mute opens none.
TEST(Client, WindowSoundWithAndWithoutAnAudioDevice) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    struct Case {
        const char* driver;
        const char* args;
        const char* expected;  // the log file's line about sound; null: none
    };
    const Case cases[] = {
        {"dummy", "", "sound on: dummy"},
        {"no-such-driver", "", "sound off: no audio device"},
        {"alsa", "", "sound o"},  // on where the machine has a card, off where it has none
        {"dummy", " --mute", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        DataFolder data("client");
        const ClientRun run = RunClient(std::string("--offline --frames 30 --size 400x700 --software --seed 5") + c.args, &data,
                                        std::string("SDL_AUDIODRIVER=") + c.driver);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const std::string log = Slurp(data.path / "brindle.log");
        if (c.expected) EXPECT_EQ(CountOf(log, c.expected), 1) << log;
        else EXPECT_EQ(log.find("sound "), std::string::npos) << log;
        for (const std::string& line : LinesOf(run.err)) {
            for (const char* word : {"sound", "audio", "ALSA"}) EXPECT_EQ(line.find(word), std::string::npos) << line;
        }
    }
}

// Without a display the window does not pretend to play: it says so, says how to play anyway, and
// ends with status 2 before touching the sound device.
TEST(Client, WithoutADisplayTheWindowSaysHowToPlayAnywayAndEndsWithStatusTwo) {
    const ClientRun run = RunClient("--frames 30 --seed 5", nullptr, "-u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("xvfb-run -a scripts/run"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("ALSA"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("XDG_RUNTIME_DIR"), std::string::npos) << run.err;
}

// A whole match at the default level leaves only warnings and errors on the terminal, each once;
// the developer lines are in the log file. --verbose shows them as well. stdout holds the progress
// lines alone.
TEST(Client, AMatchKeepsTheTerminalQuietAndTheDeveloperLinesInTheLogFile) {
    DataFolder data("client");
    const ClientRun quiet = RunClient("--offline --headless --fast --seed 5", &data);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    const auto lines = LinesOf(quiet.err);
    for (const std::string& line : lines) {
        EXPECT_TRUE(line.rfind("[warning] ", 0) == 0 || line.rfind("[error] ", 0) == 0) << line;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
    }
    const std::string log = Slurp(data.path / "brindle.log");
    EXPECT_NE(log.find("SET TIMER : "), std::string::npos) << "the developer lines are kept";
    for (const std::string& line : quiet.lines)
        EXPECT_TRUE(line.rfind("round ", 0) == 0 || line.rfind("result: ", 0) == 0 || line.rfind("time up for ", 0) == 0) << line;

    const ClientRun verbose = RunClient("--offline --headless --fast --seed 5 --verbose");
    ASSERT_EQ(verbose.exitCode, 0);
    EXPECT_NE(verbose.err.find("SET TIMER : "), std::string::npos);
    EXPECT_EQ(verbose.out, quiet.out) << "the same match, the same progress lines";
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
    DataFolder data("client");
    const ClientRun run = RunClient("--offline --fast --frames 600 --screenshot " + file + " --size 540x960 --software --seed 5", &data);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // The terminal of a window run holds warnings and errors only (and the frame asked for); the
    // match's progress goes to the window's title and the log.
    for (const std::string& line : run.lines) EXPECT_EQ(line.rfind("saved frame ", 0), 0u) << line;
    for (const std::string& line : LinesOf(run.err))
        EXPECT_TRUE(line.rfind("[warning] ", 0) == 0 || line.rfind("[error] ", 0) == 0) << line;
    EXPECT_NE(Slurp(data.path / "brindle.log").find("round 1/4, turn 1: "), std::string::npos);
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
