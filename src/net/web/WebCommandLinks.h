#pragma once
// What the reply handlers of the lobby, economy, mail, match and team commands need of the screens
// and layers above the web client (lobby, bonus roulette, missions page, today's-league popup, team
// room and team data, purchase layer, install attribution). Each sets its hooks when it starts; an
// unset hook does nothing, reads as empty, false or 0, or falls back where said, so the commands
// also run alone, as in their tests.
//
//   WebCommandLinks::refreshBadge = [] { UILobby::instance->RefreshBadge(); };
//   WebCommandLinks::rouletteRun = [](const std::string& spin, const std::vector<std::string>& rewards) {
//       UIBonus::instance->RouletteRun(spin, rewards); };
#include <functional>
#include <string>
#include <vector>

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

    // ---- team data (GameData's booster-request table, kept by the team code) ----
    // ParseGuildBoosterInfo: null or empty clears the table; else one entry per requesting member.
    inline static std::function<void(const std::vector<P_GuildBooster>* requests)> parseGuildBoosterInfo;
    // ParseGuildBoosterRequest: stores the request in place of the member's older one.
    inline static std::function<void(const P_GuildBooster& request)> parseGuildBoosterRequest;
    // ParseGuildBoosterSupport: true when requests were stored and the member's entry was replaced.
    inline static std::function<bool(const P_GuildBooster& request)> parseGuildBoosterSupport;

    // ---- the lobby's team room (UILobbyTeam) ----
    inline static Action setMyRequestBooster;  // the room's isMyRequestBooster = true
    // GuildReqBooster(GameData::GetGuildChatDataByBooster(request)): the request into the team's chat.
    inline static std::function<void(const P_GuildBooster& request)> postBoosterRequest;
    inline static Action guildRoomTextRefresh;  // GuildRoomTextRefresh
    // GuildRoomBoosterRefresh with the member's stored entry.
    inline static std::function<void(const P_GuildBooster& request)> guildRoomBoosterRefresh;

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
        parseGuildBoosterInfo = nullptr;
        parseGuildBoosterRequest = nullptr;
        parseGuildBoosterSupport = nullptr;
        setMyRequestBooster = guildRoomTextRefresh = nullptr;
        postBoosterRequest = guildRoomBoosterRefresh = nullptr;
    }
};

}  // namespace Brindle
