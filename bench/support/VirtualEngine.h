#pragma once
// Engines for the benchmarks: time advances only by the frames they step, so every run sees the
// same game clock.
#include <memory>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"

namespace Brindle::Bench {

inline std::unique_ptr<Platform::Clock> VirtualClock() {
    return std::make_unique<Platform::Clock>(std::make_unique<Platform::VirtualTimeSource>(),
                                             std::make_unique<Platform::VirtualWallClock>());
}

// An engine on the virtual clock with the rest of its services (renderer, audio...) as given.
inline std::unique_ptr<Platform::Engine> MakeVirtualEngine(Platform::EngineServices services = {}) {
    services.clock = VirtualClock();
    return std::make_unique<Platform::Engine>(std::move(services));
}

}  // namespace Brindle::Bench
