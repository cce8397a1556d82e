#pragma once
// The command line of the client. Every option with a value takes it as the next argument or after
// '=' (`--seed 5`, `--seed=5`).
//
//   brindle                                  a window with the title: login, then the lobby
//   brindle --server http://127.0.0.1:8870/  the web server's start address for this run
//   brindle --headless [--fast]              the login without a window, to the lobby, on stdout
//   brindle --offline [--headless]           the match against the bot, without the title or a server
//   brindle --online [--headless]            the lobby's battle button plays online (headless: one match)
//   brindle --frames 120 --screenshot a.png  stop after 120 frames, saving the last one
//   brindle --data-dir /tmp/d --mute         settings kept in /tmp/d, no sound this run
#include <optional>
#include <string>
#include <vector>

namespace Brindle::Client {

struct ClientOptions {
    bool headless = false;
    bool fastClock = false;        // headless: frames as fast as they compute, on a virtual clock
    int frames = 0;                // stop after this many frames (0: run to the end)
    std::string screenshot;        // window: save the last frame here (PNG)
    int width = 0, height = 0;     // window size (0: fitted to the screen)
    bool software = false;         // window: software renderer
    std::optional<unsigned> seed;  // pins the match's draws (opponent, seed, first turn, bot)
    std::string dataDir;           // settings, credentials and the log file (empty: the XDG data folder)
    bool mute = false;             // window: no sound this run (the audio device stays closed)
    std::optional<int> musicVolume, soundVolume;  // percent; stored for later runs
    std::string server;            // the web start address (empty: the settings asset's)
    bool offline = false;          // straight into the match against the bot, no title, no server
    bool online = false;           // the lobby's battle button starts matchmaking (headless: one match)
    bool verbose = false;          // every log line on the terminal
    bool help = false;
    std::vector<std::string> notes;  // said on stderr before the run (a --size raised to the smallest)
};

// Reads the arguments after the program name; nullopt and the reason on a bad command line.
std::optional<ClientOptions> ParseClientOptions(const std::vector<std::string>& args, std::string* error);
const char* ClientUsage();

}  // namespace Brindle::Client
