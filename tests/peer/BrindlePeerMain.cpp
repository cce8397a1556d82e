// brindle-peer: the loopback stand-ins of the servers for a client run without any server.
//
//   brindle-peer [--port N] [--assets DIR] [--replies DIR] [--accounts FILE] [--bot] [--team]
//                [--first-turn-after MS]
//
// Prints the address of each stand-in ("web http://127.0.0.1:PORT/", "game 127.0.0.1:PORT",
// "community 127.0.0.1:PORT") and serves until SIGINT or SIGTERM. The web stand-in's find-game-server
// reply names the game stand-in with a key issued for the asking user; its login and team replies
// name the community stand-in and its key. --replies names the folder of the other web commands'
// canned replies (one <command>.json each, read at every request: edit one to try a screen against
// another answer). --accounts names a file that keeps the web stand-in's accounts across runs (read
// at the start, rewritten after every change), so that a client's stored login still works at the
// next run. With --bot a client is paired with the game stand-in's built-in opponent at once;
// without it two clients are paired with each other. A line "match over: ..." follows each match, and
// a line "tool <userid> <gamemode> <action>" each developer tool request. With --team every player
// who logs in is taken into one team (TeamPeer), whose room, booster requests and helps the
// stand-ins keep. A match's first turn starts 7000 ms after its game start, when the clients' opening
// show ends, as a game server paces it; --first-turn-after sets another wait (0: at once, for clients
// on a fast clock).
#include <pthread.h>
#include <signal.h>
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "base/Numbers.h"
#include "peer/CommunityPeer.h"
#include "peer/GamePeer.h"
#include "peer/TeamPeer.h"
#include "peer/WebPeer.h"

namespace {

std::optional<int> Port(std::string_view text) {
    return Brindle::Base::TryParseIntegerIn<int>(text, 0, 65535, Brindle::Base::kExactNumber);
}

int Usage() {
    std::fprintf(stderr, "usage: brindle-peer [--port N] [--assets DIR] [--replies DIR] [--accounts FILE] [--bot] [--team]\n"
                         "                    [--first-turn-after MS]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Brindle::Testing::WebPeer::Options options;
    int port = 0;
    bool bot = false, team = false;
    int firstTurnAfter = 7000;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            const auto value = Port(argv[++i]);
            if (!value) return Usage();
            port = *value;
        } else if (arg == "--assets" && i + 1 < argc) {
            options.assets = argv[++i];
        } else if (arg == "--replies" && i + 1 < argc) {
            options.replies = argv[++i];
        } else if (arg == "--accounts" && i + 1 < argc) {
            options.accountsFile = argv[++i];
        } else if (arg == "--first-turn-after" && i + 1 < argc) {
            const auto value = Brindle::Base::TryParseIntegerIn<int>(argv[++i], 0, 600000, Brindle::Base::kExactNumber);
            if (!value) return Usage();
            firstTurnAfter = *value;
        } else if (arg == "--bot") {
            bot = true;
        } else if (arg == "--team") {
            team = true;
        } else {
            return Usage();
        }
    }

    // Block the stop signals before any server thread starts, then wait for one of them here.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    Brindle::Testing::WebPeer web(options);
    Brindle::Testing::GamePeer game;
    Brindle::Testing::CommunityPeer community;
    try {
        web.Start(port);
        game.Start();
        community.Start();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brindle-peer: %s\n", e.what());
        return 1;
    }
    game.ServeThrough(web);
    community.ServeThrough(web);
    game.SetBuiltInOpponent(bot);
    {
        Brindle::Testing::GamePeer::MatchSetup setup;
        setup.firstTurnAfter = std::chrono::milliseconds(firstTurnAfter);
        game.SetMatchSetup(std::move(setup));
    }
    std::optional<Brindle::Testing::TeamPeer> players;
    if (team) players.emplace(web, community);
    game.SetMatchLog([](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    web.SetToolLog([](const Brindle::Testing::WebPeerToolAction& a) {
        std::printf("tool %s %s %s\n", a.userId.c_str(), a.gameMode.c_str(), a.action.c_str());
        std::fflush(stdout);
    });
    std::printf("web %s\n", web.BaseUrl().c_str());
    std::printf("game %s:%d\n", game.host().c_str(), game.port());
    std::printf("community %s\n", community.address().c_str());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stop, &signal);
    community.Stop();
    game.Stop();
    web.Stop();
    return 0;
}
