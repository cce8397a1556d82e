#pragma once

#include <cstdint>
#include <string>

namespace Brindle {

// One entry of the match's board-snapshot history; the match controller fills it.
struct SnapshotData {
    std::string snapshotClient;           // local board snapshot (Base64)
    std::int64_t snapshotClientTime = -1;  // match time in ms sent with the action; -1 unset
    int actionNumClient = -1;              // the server's action number; -1 unset
};

} // namespace Brindle
