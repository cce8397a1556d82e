#pragma once
// What the milestone road needs of screens outside it: the legend-league popup (set when that popup
// is built) and the camp's centring on a character (the camp carousel sets it once it has one). An
// unset hook writes a log line and does nothing.
#include <functional>
#include <string>

#include "platform/engine/Log.h"

namespace Brindle {

struct ProgressHooks {
    using Action = std::function<void()>;
    inline static Action openLegendLeague;                                // UILegendLeague::Open
    inline static std::function<void(const std::string& id)> warpCharacter;  // UICampDragHandler::WarpCharacter

    static void Run(const Action& action) {
        if (action) {
            action();
        } else {
            Platform::Log::Info("ProgressHooks : the screen is not available");
        }
    }
    static void Reset() {
        openLegendLeague = nullptr;
        warpCharacter = nullptr;
    }
};

}  // namespace Brindle
