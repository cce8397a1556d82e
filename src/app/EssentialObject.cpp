#include "app/EssentialObject.h"

#include <cmath>

#include "net/web/WebServer.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"

namespace Brindle {

EssentialObject* EssentialObject::instance = nullptr;
float EssentialObject::screenScpectRatio = 0;

void EssentialObject::Awake() {
    if (!Platform::ClaimFirstInstance(instance, this, true)) return;
    MatchStartUp::instance = this;
    realDateTimeAtStartUp = clock().Now();
}

void EssentialObject::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    if (MatchStartUp::instance == this) MatchStartUp::instance = nullptr;
}

double EssentialObject::SecondsSinceStartUp() const { return clock().Now().SecondsSince(realDateTimeAtStartUp); }

bool EssentialObject::IsLongPauseInGameScene() const {
    const auto* scenes = Platform::SceneManager::instance;
    return pauseTime > 0 && scenes && scenes->GetSceneName() == Platform::SceneManager::GAME_PLAY &&
           WebServer::instance && WebServer::instance->isLogin &&
           // In whole milliseconds, as the wall clock counts: the difference of the two second
           // counts can exceed a pause of exactly a minute by a rounding.
           std::llround((resumeTime - pauseTime) * 1000) > std::llround(LONG_PAUSE_SECONDS * 1000);
}

void EssentialObject::OnApplicationPause(bool paused) {
    if (instance != this) return;
    if (paused) {
        pauseTime = SecondsSinceStartUp();
        return;
    }
    resumeTime = SecondsSinceStartUp();
    // The reply brings the server time into the player state; nothing waits for it.
    if (IsLongPauseInGameScene()) WebServer::instance->SendRefreshTime(nullptr);
}

float EssentialObject::GetScreenAspectRatio() {
    if (screenScpectRatio == 0) {
        const auto& screen = Platform::Screen::Get();
        if (screen.width() > 0) screenScpectRatio = static_cast<float>(screen.height()) / static_cast<float>(screen.width());
    }
    return screenScpectRatio;
}

void EssentialObject::SetScreenAspectRatio(float value) { screenScpectRatio = value; }

}  // namespace Brindle
