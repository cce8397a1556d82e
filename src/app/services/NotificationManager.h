#pragma once
// Local reminders: scheduled when the player leaves the game scene (a pause, or quitting), withdrawn
// when the player comes back. One for the daily bonus and one for the end of today's league, on the
// one channel "game_channel1". The first object survives scene loads; a later copy destroys itself.
//
//   engine.CreateObject("NotificationManager")->AddComponent<NotificationManager>();
#include <optional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/services/DeviceServices.h"

namespace Brindle {

class NotificationManager : public Platform::Behaviour {
public:
    static NotificationManager* instance;
    static constexpr const char* ChannelId = "game_channel1";
    // The daily-bonus reminder's delay once its deadline has passed: 9 hours after the pause.
    static constexpr int DAILY_BONUS_FALLBACK_SECONDS = 32400;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void SendNotification(const std::string& title, const std::string& body, int seconds,
                          std::optional<int> badgeNumber = std::nullopt, bool reschedule = false,
                          const std::string& channelId = "", const std::string& smallIcon = "small_icon",
                          const std::string& largeIcon = "");

private:
    static bool InGameScene();
    void ScheduleReminders();
    Platform::LocalNotifications& manager() const { return Platform::LocalNotifications::Get(); }
};

}  // namespace Brindle
