/*
 * Turns the deadlines in GameData into local notifications. A pause or a quit in the game scene
 * withdraws what is scheduled and plans it anew; a return to the game only withdraws.
 * ScheduleReminders works out delays in whole seconds on the clock of realtimeSinceStartup, and
 * SendNotification adds such a delay to the current time of day. Start registers the one channel
 * that SendNotification falls back to when the caller names none.
 */
#include "app/services/NotificationManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/TextDataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

namespace Brindle {

NotificationManager* NotificationManager::instance = nullptr;

void NotificationManager::Awake() { Platform::ClaimFirstInstance(instance, this, true); }

void NotificationManager::Start() {
    if (instance != this) return;
    manager().Initialize({{ChannelId, "Default Game Channel", "Generic notifications"}});
}

void NotificationManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

namespace {
// Deadlines come from the server: a delay beyond what the service takes is cut, never wrapped.
int Seconds(std::int64_t s) { return static_cast<int>(std::min<std::int64_t>(s, std::numeric_limits<int>::max())); }
}  // namespace

bool NotificationManager::InGameScene() {
    const auto* scenes = Platform::SceneManager::instance;
    return scenes && scenes->GetSceneName() == Platform::SceneManager::GAME_PLAY;
}

void NotificationManager::OnApplicationPause(bool paused) {
    if (instance != this || !InGameScene()) return;
    if (!paused) {
        manager().CancelAll();
        return;
    }
    ScheduleReminders();
}

void NotificationManager::OnApplicationQuit() { OnApplicationPause(true); }

void NotificationManager::ScheduleReminders() {
    // Cancelled before the option is read, so a player who has turned push off also loses the
    // reminders of an earlier pause. It also keeps a quit that follows a pause from leaving each
    // reminder scheduled twice.
    manager().CancelAll();
    if (!GameOptions::IsAllowPush()) return;
    const auto now = static_cast<std::int64_t>(std::floor(clock().realtimeSinceStartup()));
    const std::string title = TextDataManager::GetText("GAME_TITLE", false);

    // Kept as it is given: the free-energy reset, although the daily ticket has a deadline of its own.
    const std::int64_t d = GameData::freeEnergyCntResetTm - now;
    // With now at 1000, a reset at 4600 gives 3600 seconds; a reset at 1000 or earlier gives d
    // below 1 and so the fallback of 32400. This reminder goes out either way, while the league's
    // is left out once its end has passed.
    SendNotification(title, TextDataManager::GetText("LOCAL_PUSH_DAILY_BONUS", false),
                     d >= 1 ? Seconds(d) : DAILY_BONUS_FALLBACK_SECONDS);

    const std::int64_t e = GameData::todayLeagueEndTm - now;
    if (e >= 1) {
        Platform::Log::Info("SetLocalPush TodayLeagueTime " + std::to_string(e));
        SendNotification(title, TextDataManager::GetText("LOCAL_PUSH_TODAYS_LEAGUE_END", false), Seconds(e));
    }
}

void NotificationManager::SendNotification(const std::string& title, const std::string& body, int seconds,
                                           std::optional<int> badgeNumber, bool reschedule,
                                           const std::string& channelId, const std::string& /*smallIcon*/,
                                           const std::string& largeIcon) {
    Platform::LocalNotification n;
    n.title = title;
    n.body = body;
    n.group = channelId.empty() ? ChannelId : channelId;
    n.deliveryTime = clock().Now().AddSeconds(seconds);
    n.smallIcon = "small_icon";  // whatever the caller names: the one icon the package has
    n.largeIcon = largeIcon;
    n.badgeNumber = badgeNumber;
    manager().Schedule(std::move(n), reschedule);
}

}  // namespace Brindle
