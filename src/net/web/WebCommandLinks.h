#pragma once
// What the reply handlers of the lobby, economy, mail, match and team commands need of the screens
// and layers above the web client (lobby, bonus roulette, missions page, today's-league popup, team
// room, purchase layer, install attribution). Each sets its hooks when it starts; an
// unset hook does nothing, reads as empty, false or 0, or falls back where said, so the commands
// also run alone, as in their tests.
//
//   WebCommandLinks::refreshBadge = [] { UILobby::instance->RefreshBadge(); };
//   WebCommandLinks::rouletteRun = [](const std::string& spin, const std::vector<std::string>& rewards) {
//       UIBonus::instance->RouletteRun(spin, rewards); };
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/GuildChatData.h"
#include "net/web/records/WebRecords.h"

namespace Brindle {

struct WebCommandLinks {
    using Action = std::function<void()>;
    using Rewards = std::vector<std::string>;

    // ---- lobby ----
    inline static Action refreshBadge;            // UILobby::RefreshBadge
    inline static Action markFirstInTodayLeague;  // the battle page's today's-league button: firstInTodayLeague
    // The missions page's lstSendGetReward: the rewards it expects for the claimed missions.
    inline static std::function<Rewards()> missionExpectedRewards;

    // ---- bonus roulette ----
    // UIBonus::RouletteRun: spins the wheel to the slot of rewardSpin and keeps the rewards.
    inline static std::function<void(const std::string& rewardSpin, const Rewards& addResult)> rouletteRun;
    inline static std::function<int()> dailyBonusAdCount;  // UIBonus::instance->dailyBonusADCount

    // ---- today's league ----
    inline static std::function<bool()> isTodayLeaguePopupShowing;
    // UITodayLeaguePopup::Open(addResult). Unset: the rewards show in the reward popup instead.
    inline static std::function<void(const Rewards& addResult)> openTodayLeaguePopup;

    // ---- purchase layer: OrvaneManagerPayment.gameServerResult ----
    inline static std::function<void(const std::string& result)> setPaymentServerResult;

    // ---- install attribution: AppsFlyerManager::SendPlayCountEventTrack ----
    inline static std::function<void(int gameCount)> sendPlayCountEventTrack;

    // ---- the lobby's team room (UILobbyTeam) ----
    inline static Action setMyRequestBooster;  // the room's isMyRequestBooster = true
    // GuildReqBooster: the own new request into the team's chat.
    inline static std::function<void(const std::shared_ptr<GuildChatData>& request)> guildReqBooster;
    inline static Action guildRoomTextRefresh;  // GuildRoomTextRefresh
    // GuildRoomBoosterRefresh: a helped request as now stored.
    inline static std::function<void(const std::shared_ptr<GuildChatData>& request)> guildRoomBoosterRefresh;

    static void Run(const Action& action) {
        if (action) action();
    }
    static void Reset() {
        refreshBadge = markFirstInTodayLeague = nullptr;
        missionExpectedRewards = nullptr;
        rouletteRun = nullptr;
        dailyBonusAdCount = nullptr;
        isTodayLeaguePopupShowing = nullptr;
        openTodayLeaguePopup = nullptr;
        setPaymentServerResult = nullptr;
        sendPlayCountEventTrack = nullptr;
        setMyRequestBooster = guildRoomTextRefresh = nullptr;
        guildReqBooster = guildRoomBoosterRefresh = nullptr;
    }
};

}  // namespace Brindle
