#pragma once
// What the milestone road needs of the legend-league popup, set when that popup is built. An unset
// hook writes a log line and does nothing.
#include <functional>

#include "platform/engine/Log.h"

namespace Brindle {

struct ProgressHooks {
    using Action = std::function<void()>;
    inline static Action openLegendLeague;                                // UILegendLeague::Open

    static void Run(const Action& action) {
        if (action) {
            action();
        } else {
            Platform::Log::Info("ProgressHooks : the screen is not available");
        }
    }
    static void Reset() {
        openLegendLeague = nullptr;
    }
};

}  // namespace Brindle
