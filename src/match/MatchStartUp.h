#pragma once
// What the match asks of the start-up layer: whether the application's persistent start-up object
// exists, and the screen aspect ratio (height / width) that object caches. The start-up object
// installs itself here while it lives. Without it (a bare scene) the start board is the raw colour
// sequence, the offline opening gives the first turn itself, and the ratio is read from the screen.
namespace Brindle {

class MatchStartUp {
public:
    static MatchStartUp* instance;
    virtual ~MatchStartUp() = default;
    virtual float CachedScreenAspectRatio() = 0;
    virtual void CacheScreenAspectRatio(float value) = 0;

    static bool HasEssentialObject() { return instance != nullptr; }
    static float ScreenAspectRatio();
    static void StoreScreenAspectRatio(float value);
};

}  // namespace Brindle
