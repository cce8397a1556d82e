#pragma once
// The first of the objects that outlive scene switches: it keeps the start-up moment, asks the web
// server for the time when the application comes back to the game scene after more than 60 s in the
// background, and caches the screen's aspect ratio (height / width) for the screens that adapt their
// layout. The first instance survives every scene load; a copy a later scene brings destroys itself.
//
//   auto* o = engine.CreateObject("EssentialObject")->AddComponent<EssentialObject>();
//   EssentialObject::GetScreenAspectRatio();        // computed once, then the cached value
#include "match/MatchStartUp.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Clock.h"

namespace Brindle {

class EssentialObject : public Platform::Behaviour, public MatchStartUp {
public:
    static EssentialObject* instance;
    static constexpr double LONG_PAUSE_SECONDS = 60;

    Platform::DateTime realDateTimeAtStartUp;
    double pauseTime = 0;   // seconds since start-up, by the wall clock, at the last pause
    double resumeTime = 0;  // ... and at the last resume
    static float screenScpectRatio;  // 0: not computed yet

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    static float GetScreenAspectRatio();
    static void SetScreenAspectRatio(float value);

    // MatchStartUp
    float CachedScreenAspectRatio() override { return GetScreenAspectRatio(); }
    void CacheScreenAspectRatio(float value) override { SetScreenAspectRatio(value); }

private:
    double SecondsSinceStartUp() const;
    bool IsLongPauseInGameScene() const;
};

}  // namespace Brindle
