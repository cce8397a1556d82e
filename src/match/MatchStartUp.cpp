/*
 * Hands aspect-ratio reads and writes to the installed start-up object; without one, a write is
 * dropped.
 */
#include "match/MatchStartUp.h"

#include "platform/engine/Input.h"

namespace Brindle {

MatchStartUp* MatchStartUp::instance = nullptr;

float MatchStartUp::ScreenAspectRatio() {
    if (instance) return instance->CachedScreenAspectRatio();
    const auto& screen = Platform::Screen::Get();
    // The casts keep the fraction: 1920 by 1080 gives about 1.78, not 1.
    return screen.width() > 0 ? static_cast<float>(screen.height()) / static_cast<float>(screen.width()) : 0;
}

void MatchStartUp::StoreScreenAspectRatio(float value) {
    if (instance) instance->CacheScreenAspectRatio(value);
}

}  // namespace Brindle
