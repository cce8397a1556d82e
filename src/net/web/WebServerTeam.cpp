// Team commands: finding, creating, joining, editing and leaving teams, details and members, join
// requests, the ranking of teams, booster requests between team mates and the three checks.
#include <algorithm>

#include "data/GameData.h"
#include "net/web/WebCommandLinks.h"
#include "net/web/WebReplyPopups.h"
#include "net/web/WebReplyValues.h"
#include "net/web/WebServer.h"
#include "ui/UiServiceHooks.h"

namespace Brindle {

using namespace WebReplyValues;

// Sends the team commands and stores what comes back in GameData, where callers find it once their
// completion callback runs. Each command pairs a sending method with a Complete method that copies
// the reply, refreshes the screens concerned through links or hooks, and ends with ServerComplete.
// Where two commands use the same request record, for team lists and for team details, they go
// through SendShared, each with its own Complete method. The booster request state, the number of
// supports left and the gold are written by several replies, so the latest one counts.
void WebServer::SendRecommendGuildList(OnCompleteRequest onComplete) {
    SendShared(ToS_GUILD_DATAS{}, false, std::move(onComplete), nullptr, &WebServer::SendRecommendGuildListComplete);
}

void WebServer::SendRecommendGuildListComplete(const std::string& cmd, const ToC_GUILD_DATAS& r) {
    // No name was put in the request. The search command receives the same reply type but stores
    // it in searchGuildList, so neither list overwrites the other.
    GameData::recommendGuildList = r.guildList;
    ServerComplete(cmd, true);
}

void WebServer::SendFindGuildList(const std::string& guildName, OnCompleteRequest onComplete) {
    ToS_GUILD_DATAS record;
    record.guildName = guildName;
    SendShared(std::move(record), true, std::move(onComplete), nullptr, &WebServer::SendFindGuildListComplete);
}

void WebServer::SendFindGuildListComplete(const std::string& cmd, const ToC_GUILD_DATAS& r) {
    GameData::searchGuildList = r.guildList;
    // The waiting list is taken over only here; SendRecommendGuildListComplete leaves it as it is.
    GameData::guildWaitingList = r.waitingList;
    ServerComplete(cmd, true);
}

void WebServer::SendGuildCreate(const GuildCreateData& data, OnCompleteRequest onComplete, OnErrorRequest onError) {
    ToS_CREATE_GUILD record;
    record.guildName = data.guildName;
    record.guildDesc = data.guildDesc;
    record.guildIcon = data.guildIcon;
    // The record holds eight bits, so the type must lie between -128 and 127; 200 would go out as
    // -56.
    record.guildType = static_cast<std::int8_t>(data.guildType);
    record.requireTrophy = data.requireTrophy;
    Send(std::move(record), true, std::move(onComplete), std::move(onError), &WebServer::SendGuildCreateComplete);
}

void WebServer::SendGuildCreateComplete(const std::string& cmd, const ToC_CREATE_GUILD& r) {
    GameData::ParseGuildInfo(Ptr(r.guildInfo));
    GameData::gold = r.gold;
    GameData::boosterCompleteIndex = r.myBoosterReqFlag;
    GameData::guildSupportAbleCnt = r.supportableCnt;
    // Comes after the new gold is stored, since the hook is given no amount.
    UiServiceHooks::RefreshGold();
    // The reply names the community server and its key. Joining a team and SendGuildJoinCheck
    // apply them in the same way.
    ApplyCommunityServer(r.commSvrAddr, r.commSvrKey);
    ServerComplete(cmd, true);
}

void WebServer::SendGuildDetailInfo(int guildId, OnCompleteRequest onComplete) {
    ToS_GUILD_INFO_DETAIL record;
    record.guildId = guildId;
    SendShared(std::move(record), false, std::move(onComplete), nullptr, &WebServer::SendGuildDetailInfoComplete);
}

void WebServer::SendGuildDetailInfoComplete(const std::string& cmd, const ToC_GUILD_INFO_DETAIL& r) {
    // This reply goes through ParseGuildInfo, as after creating, joining or editing a team.
    // Another team's details must use SendAnotherGuildDetailInfo, which keeps them apart.
    GameData::ParseGuildInfo(Ptr(r.guildInfo));
    ServerComplete(cmd, true);
}

void WebServer::SendAnotherGuildDetailInfo(int guildId, OnCompleteRequest onComplete) {
    ToS_GUILD_INFO_DETAIL record;
    record.guildId = guildId;
    SendShared(std::move(record), false, std::move(onComplete), nullptr,
               &WebServer::SendAnotherGuildDetailInfoComplete);
}

void WebServer::SendAnotherGuildDetailInfoComplete(const std::string& cmd, const ToC_GUILD_INFO_DETAIL& r) {
    // Stored on its own and not given to ParseGuildInfo, so looking at another team does not run
    // the update used for the player's own.
    GameData::anotherGuildInfo = Shared(r.guildInfo);
    ServerComplete(cmd, true);
}

void WebServer::SendGuildJoin(int guildId, OnCompleteRequest onComplete, OnErrorRequest onError) {
    ToS_JOIN_GUILD record;
    record.guildId = guildId;
    Send(std::move(record), true, std::move(onComplete), std::move(onError), &WebServer::SendGuildJoinComplete);
}

void WebServer::SendGuildJoinComplete(const std::string& cmd, const ToC_JOIN_GUILD& r) {
    GameData::ParseGuildInfo(Ptr(r.guildInfo));
    // Joining brings the booster state and support count of the new team, as creating does, but no
    // gold: this reply handler leaves the balance alone.
    GameData::boosterCompleteIndex = r.myBoosterReqFlag;
    GameData::guildSupportAbleCnt = r.supportableCnt;
    ApplyCommunityServer(r.commSvrAddr, r.commSvrKey);
    ServerComplete(cmd, true);
}

void WebServer::SendGuildInfoChange(int guildId, const std::string& guildIcon, const std::string& guildDesc,
                                    int guildType, int requireTrophy, OnCompleteRequest onComplete) {
    // The icon, description, type and required trophies are all filled in on every call, and
    // nothing marks one as unchanged. A caller that edits one setting has to pass the current
    // values of the others.
    ToS_CHANGE_GUILD_INFO record;
    record.guildId = guildId;
    record.guildDesc = guildDesc;
    record.guildType = static_cast<std::int8_t>(guildType);
    record.requireTrophy = requireTrophy;
    record.guildIcon = guildIcon;
    Send(std::move(record), true, std::move(onComplete), nullptr, &WebServer::SendGuildInfoChangeComplete);
}

void WebServer::SendGuildInfoChangeComplete(const std::string& cmd, const ToC_CHANGE_GUILD_INFO& r) {
    GameData::ParseGuildInfo(Ptr(r.guildInfo));
    ServerComplete(cmd, true);
}

void WebServer::SendGuildKickout(std::int64_t memberUserId, OnCompleteRequest onComplete, OnErrorRequest onError) {
    ToS_KICKOUT_GUILD_MEMBER record;
    record.memberId = memberUserId;
    Send(std::move(record), true, std::move(onComplete), std::move(onError), &WebServer::SendGuildKickoutComplete);
}

// Nothing is read from the reply and no stored member data changes here, so a caller that shows
// the members has to update them itself.
void WebServer::SendGuildKickoutComplete(const std::string& cmd, const ToC_KICKOUT_GUILD_MEMBER&) {
    ServerComplete(cmd, true);
}

void WebServer::SendGuildLeave(OnCompleteRequest onComplete) {
    Send(ToS_QUIT_GUILD{}, true, std::move(onComplete), nullptr, &WebServer::SendGuildLeaveComplete);
}

// The stored team data, myGuildId included, is not cleared here; only the completion is reported.
void WebServer::SendGuildLeaveComplete(const std::string& cmd, const ToC_QUIT_GUILD&) { ServerComplete(cmd, true); }

void WebServer::SendGuildBoosterInfo(OnCompleteRequest onComplete) {
    Send(ToS_GUILD_REQBOOSTER_INFO{}, false, std::move(onComplete), nullptr, &WebServer::SendGuildBoosterInfoComplete);
}

void WebServer::SendGuildBoosterInfoComplete(const std::string& cmd, const ToC_GUILD_REQBOOSTER_INFO& r) {
    GameData::ParseGuildBoosterInfo(Ptr(r.guildBoosterDatas));
    // The request state and the support count arrive together with the list of requests, so all
    // three are replaced in one go.
    GameData::boosterCompleteIndex = r.myBoosterReqFlag;
    GameData::guildSupportAbleCnt = r.supportableCnt;
    ServerComplete(cmd, true);
}

void WebServer::SendGuildBoosterRequest(OnCompleteRequest onComplete) {
    Send(ToS_GUILD_REQBOOSTER{}, true, std::move(onComplete), nullptr, &WebServer::SendGuildBoosterRequestComplete);
}

void WebServer::SendGuildBoosterRequestComplete(const std::string& cmd, const ToC_GUILD_REQBOOSTER& r) {
    constexpr int kRequestOpen = 4;
    WebCommandLinks::setMyRequestBooster();
    // Set from the local constant, while the other booster replies copy myBoosterReqFlag: a
    // request that was just accepted is open by definition.
    GameData::boosterCompleteIndex = kRequestOpen;
    GameData::ParseGuildBoosterRequest(Ptr(r.guildBoosterData));
    // The new request is announced to the team room only when the reply carries it, the link is
    // set and the lookup finds an entry for it. The text refresh below runs in any case.
    if (r.guildBoosterData && WebCommandLinks::guildReqBooster)
        if (auto request = GameData::GetGuildChatDataByBooster(*r.guildBoosterData)) WebCommandLinks::guildReqBooster(request);
    WebCommandLinks::guildRoomTextRefresh();
    ServerComplete(cmd, true);
}

void WebServer::SendGuildBoosterSupport(int guildNum, std::int64_t userId, OnCompleteRequest onComplete,
                                        OnErrorRequest onError) {
    ToS_SUPPORT_BOOSTER record;
    // Narrowed to eight bits like the team type, so the number has to fit that range.
    record.guildNum = static_cast<std::int8_t>(guildNum);
    record.reqUserId = userId;
    Send(std::move(record), true, std::move(onComplete), std::move(onError), &WebServer::SendGuildBoosterSupportComplete);
}

void WebServer::SendGuildBoosterSupportComplete(const std::string& cmd, const ToC_SUPPORT_BOOSTER& r) {
    WebReplyPopups::OpenRewards(Rewards(r.addResult));
    // The reply gives the supports that remain, so the count is replaced and not lowered by one.
    GameData::guildSupportAbleCnt = r.supportableCnt;
    GameData::gold = r.gold;
    UiServiceHooks::RefreshGold();
    // The room refreshes a single entry, the one the parser returns for the supported request.
    // Without such an entry the refresh is skipped, while the rewards and gold above still count.
    if (auto helped = GameData::ParseGuildBoosterSupport(Ptr(r.guildBoosterData)))
        if (WebCommandLinks::guildRoomBoosterRefresh) WebCommandLinks::guildRoomBoosterRefresh(helped);
    ServerComplete(cmd, true);
}

void WebServer::SendGuildBoosterReceive(OnCompleteRequest onComplete) {
    Send(ToS_REWARD_REQBOOSTER{}, true, std::move(onComplete), nullptr, &WebServer::SendGuildBoosterReceiveComplete);
}

void WebServer::SendGuildBoosterReceiveComplete(const std::string& cmd, const ToC_REWARD_REQBOOSTER& r) {
    WebReplyPopups::OpenRewards(Rewards(r.addResult));
    // The boosters and the request state are stored before the room text is refreshed, so that
    // refresh can already read the state after collecting.
    GameData::ParseBoosterData(Ptr(r.boosterList));
    GameData::boosterCompleteIndex = r.myBoosterReqFlag;
    WebCommandLinks::guildRoomTextRefresh();
    ServerComplete(cmd, true);
}

void WebServer::SendGuildJoinRequestList(OnCompleteRequest onComplete) {
    Send(ToS_GUILD_REQJOIN_LIST{}, true, std::move(onComplete), nullptr, &WebServer::SendGuildJoinRequestListComplete);
}

void WebServer::SendGuildJoinRequestListComplete(const std::string& cmd, const ToC_GUILD_REQJOIN_LIST& r) {
    // A missing list becomes an empty one, so requests already dealt with do not stay from an
    // earlier reply and readers need no test for absence.
    GameData::guildJoinRequestList = r.reqJoinList.value_or(std::vector<P_PlayerStatsData>{});
    ServerComplete(cmd, true);
}

void WebServer::SendGuildJoinRequest(std::int64_t userId, int flag, OnCompleteRequest onComplete) {
    ToS_GUILD_REQ_PROCESS record;
    record.reqUserId = userId;
    // The flag is passed on unchecked apart from the narrowing; the caller chooses its meaning.
    record.reqFlag = static_cast<std::int8_t>(flag);
    Send(std::move(record), true, std::move(onComplete), nullptr, &WebServer::SendGuildJoinRequestComplete);
}

void WebServer::SendGuildJoinRequestComplete(const std::string& cmd, const ToC_GUILD_REQ_PROCESS& r) {
    // Kept for the caller to read in its completion callback. The request list itself is not
    // changed here, so the handled request stays in it until the list is loaded again.
    GameData::guildRequestResult = r.resultFlag;
    ServerComplete(cmd, true);
}

void WebServer::SendGuildRanking(OnCompleteRequest onComplete) {
    Send(ToS_GUILD_RANKING{}, true, std::move(onComplete), nullptr, &WebServer::SendGuildRankingComplete);
}

void WebServer::SendGuildRankingComplete(const std::string& cmd, const ToC_GUILD_RANKING& r) {
    GameData::guildRankingList = r.guildRankLst;
    // A reply without a ranking is stored as such and the sort is skipped.
    if (auto& list = GameData::guildRankingList) {
        std::stable_sort(list->begin(), list->end(), [](const P_GuildInfoData& a, const P_GuildInfoData& b) {
            // Strictly greater, as the sort requires; teams with equal trophies keep the order of
            // the reply. Totals 900, 1200, 900 become 1200, then the two 900s in their old order.
            return a.memberTrophy > b.memberTrophy;
        });
    }
    ServerComplete(cmd, true);
}

void WebServer::SendGuildJoinCheck(OnCompleteRequest onComplete) {
    Send(ToS_CHECK_GUILD_JOIN{}, false, std::move(onComplete), nullptr, &WebServer::SendGuildJoinCheckComplete);
}

void WebServer::SendGuildJoinCheckComplete(const std::string& cmd, const ToC_CHECK_GUILD_JOIN& r) {
    // Only the team's id and number are stored. The details take a separate SendGuildDetailInfo.
    GameData::myGuildId = r.guildId;
    GameData::myGuildNum = r.guildNum;
    ApplyCommunityServer(r.commSvrAddr, r.commSvrKey);
    ServerComplete(cmd, true);
}

void WebServer::SendGuildKickoutCheck(OnCompleteRequest onComplete) {
    Send(ToS_CHECK_KICKOUT_GUILD{}, false, std::move(onComplete), nullptr, &WebServer::SendGuildKickoutCheckComplete);
}

// The reply record is not read, so the caller learns from this method only that the command
// completed.
void WebServer::SendGuildKickoutCheckComplete(const std::string& cmd, const ToC_CHECK_KICKOUT_GUILD&) {
    ServerComplete(cmd, true);
}

void WebServer::SendNextGuildMasterCheck(OnCompleteRequest onComplete) {
    Send(ToS_FIND_NEXT_GUILD_MASTER{}, true, std::move(onComplete), nullptr,
         &WebServer::SendNextGuildMasterCheckComplete);
}

void WebServer::SendNextGuildMasterCheckComplete(const std::string& cmd, const ToC_FIND_NEXT_GUILD_MASTER& r) {
    // Only stored: SendGuildLeave takes no successor and does not send this number.
    GameData::guildNextMasterNum = r.guildNum;
    ServerComplete(cmd, true);
}

void WebServer::SendCheckRequestJoin(OnCompleteRequest onComplete) {
    Send(ToS_CHECK_REQJOIN_TM{}, false, std::move(onComplete), nullptr, &WebServer::SendCheckRequestJoinComplete);
}

void WebServer::SendCheckRequestJoinComplete(const std::string& cmd, const ToC_CHECK_REQJOIN_TM& r) {
    // Just the flag is kept; the requests themselves come from SendGuildJoinRequestList.
    GameData::guildNewRequestJoin = r.newGuildChat;
    ServerComplete(cmd, true);
}

}  // namespace Brindle
