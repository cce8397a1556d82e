#pragma once
// The game server of the match being prepared: the find-game-server reply writes its address, port
// and key; the socket manager connects there and a reconnect replaces the key.
#include <string>

namespace Brindle {

struct GameServerRecord {
    inline static std::string gameSvrAddr;
    inline static int gameSvrPort = 0;
    inline static std::string gameSvrKey;

    // Back to no server (tests and a fresh application).
    static void Clear() {
        gameSvrAddr.clear();
        gameSvrPort = 0;
        gameSvrKey.clear();
    }
};

}  // namespace Brindle
