#pragma once
// Engines for the benchmarks: time advances only by the frames they step, so every run sees the
// same game clock.
#include <memory>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"

namespace Brindle::Bench {

// In-memory stores and a neutral device where the services name none.
inline void KeepOffUserData(Platform::EngineServices& services) {
    if (!services.store) services.store = std::make_unique<Platform::MemoryKeyValueStore>();
    if (!services.credentials) services.credentials = std::make_unique<Platform::MemoryCredentialStore>();
    if (!services.device) services.device = std::make_unique<Platform::DeviceInfo>();
}

inline std::unique_ptr<Platform::Clock> VirtualClock() {
    return std::make_unique<Platform::Clock>(std::make_unique<Platform::VirtualTimeSource>(),
                                             std::make_unique<Platform::VirtualWallClock>());
}

// An engine on the virtual clock with the rest of its services (renderer, audio...) as given; the
// stores are in memory, so a benchmark never touches the user's data.
inline std::unique_ptr<Platform::Engine> MakeVirtualEngine(Platform::EngineServices services = {}) {
    services.clock = VirtualClock();
    KeepOffUserData(services);
    return std::make_unique<Platform::Engine>(std::move(services));
}

}  // namespace Brindle::Bench
