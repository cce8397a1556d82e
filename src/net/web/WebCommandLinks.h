#pragma once
// What the reply handlers of the lobby, economy, mail, match and team commands need of the screens
// and layers above the web client (lobby, bonus roulette, missions page, today's-league popup, team
// room, purchase layer, install attribution). The composition roots of the executable set them
// (src/main); an unset link falls back where said.
//
//   WebCommandLinks::refreshBadge = [] { UILobby::instance->RefreshBadge(); };
#include <memory>
#include <string>
#include <vector>

#include "data/GuildChatData.h"
#include "net/web/records/WebRecords.h"
#include "platform/engine/Link.h"

namespace Brindle {

struct WebCommandLinks {
    template <class Signature>
    using Link = Platform::Link<Signature>;
    using Action = Link<void()>;
    using Rewards = std::vector<std::string>;
    static constexpr Platform::LinkScenes kLobby = Platform::kInLobby;

    // ---- lobby ----
    inline static Action refreshBadge{"WebCommandLinks::refreshBadge", kLobby};  // UILobby::RefreshBadge
    // The battle page's today's-league button: firstInTodayLeague
    inline static Action markFirstInTodayLeague{"WebCommandLinks::markFirstInTodayLeague", kLobby};
    // The missions page's lstSendGetReward: the rewards it expects for the claimed missions.
    inline static Link<Rewards()> missionExpectedRewards{"WebCommandLinks::missionExpectedRewards", kLobby};

    // ---- bonus roulette ----
    // UIBonus::RouletteRun: spins the wheel to the slot of rewardSpin and keeps the rewards.
    inline static Link<void(const std::string& rewardSpin, const Rewards& addResult)> rouletteRun{
        "WebCommandLinks::rouletteRun", kLobby};
    inline static Link<int()> dailyBonusAdCount{"WebCommandLinks::dailyBonusAdCount", kLobby};  // UIBonus::instance->dailyBonusADCount

    // ---- today's league ----
    inline static Link<bool()> isTodayLeaguePopupShowing{"WebCommandLinks::isTodayLeaguePopupShowing", kLobby};
    // UITodayLeaguePopup::Open(addResult). Unset: the rewards show in the reward popup instead.
    inline static Link<void(const Rewards& addResult)> openTodayLeaguePopup{"WebCommandLinks::openTodayLeaguePopup", kLobby};

    // ---- purchase layer: OrvaneManagerPayment.gameServerResult ----
    inline static Link<void(const std::string& result)> setPaymentServerResult{"WebCommandLinks::setPaymentServerResult",
                                                                               Platform::kWithWebClient};

    // ---- install attribution: AppsFlyerManager::SendPlayCountEventTrack ----
    inline static Link<void(int gameCount)> sendPlayCountEventTrack{"WebCommandLinks::sendPlayCountEventTrack", kLobby};

    // ---- the lobby's team room (UILobbyTeam) ----
    inline static Action setMyRequestBooster{"WebCommandLinks::setMyRequestBooster", kLobby};  // the room's isMyRequestBooster = true
    // GuildReqBooster: the own new request into the team's chat.
    inline static Link<void(const std::shared_ptr<GuildChatData>& request)> guildReqBooster{"WebCommandLinks::guildReqBooster",
                                                                                             kLobby};
    inline static Action guildRoomTextRefresh{"WebCommandLinks::guildRoomTextRefresh", kLobby};  // GuildRoomTextRefresh
    // GuildRoomBoosterRefresh: a helped request as now stored.
    inline static Link<void(const std::shared_ptr<GuildChatData>& request)> guildRoomBoosterRefresh{
        "WebCommandLinks::guildRoomBoosterRefresh", kLobby};
};

}  // namespace Brindle
