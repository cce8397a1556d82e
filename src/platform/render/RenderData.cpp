/*
 * Looks up shader values and times effects against the shared clock; a missing parameter is an
 * empty optional, distinct from a stored zero.
 */
#include "platform/render/RenderData.h"

#include "platform/engine/Clock.h"

namespace Brindle::Platform {

std::optional<float> ShaderParameters::FindFloat(std::string_view name) const {
    auto it = floats_.find(name);
    if (it == floats_.end()) return std::nullopt;
    return it->second;
}

std::optional<Color> ShaderParameters::FindColor(std::string_view name) const {
    auto it = colors_.find(name);
    if (it == colors_.end()) return std::nullopt;
    return it->second;
}

float Renderer::EffectiveFloat(std::string_view name, float fallback) const {
    // A block value of 0 still overrides the material.
    if (auto v = block_.FindFloat(name)) return *v;
    if (material)
        if (auto v = material->FindFloat(name)) return *v;
    return fallback;
}

bool Renderer::visible() const { return enabled() && gameObject().activeInHierarchy(); }

void EffectRenderer::Play() {
    playing_ = true;
    // Playing again restarts the duration.
    startedAt_ = Clock::Get().timeAsDouble();
}

bool EffectRenderer::isPlaying() const {
    if (!playing_) return false;
    // The end is computed on request: playing_ stays true after the duration until Stop clears it.
    return loop || Clock::Get().timeAsDouble() - startedAt_ < duration;
}

}  // namespace Brindle::Platform
