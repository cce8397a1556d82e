#pragma once
// The web client's facade: one Send operation per command, a reply handler per command that writes
// the reply into the player state, the callers' completion and error callbacks kept per command
// name, the failure router and the loading overlay. Requests go through WebServerConnector.
//
//   WebServer::instance->SendRefreshData([] { lobby->Redraw(); });   // overlay at once
//   // ... the reply is written into GameData, the overlay hidden, then the callback runs
//
// Every command but ToS_AUTH follows one pattern (Send): base fields and callbacks (SetBaseData),
// the command's own fields, queued to gameServerURL with the command's handler. A handler reads
// its reply record (a reply that does not read fails with DATA_FORMAT_ERROR), applies it and ends
// with ServerComplete(cmd, true). Failures reach ServerError, which shows the server's popup, the
// restart dialog or the caller's error callback. Main thread only.
//
// The commands live one group to a file: login and refresh (WebServerLogin), account, economy,
// mail, match and team (WebServer<Group>.cpp). Operations that share one command name (nickname
// and push choices, mail open and delete, the two team lists, the two team details) go out one at
// a time: a later one waits until the earlier one has ended, so that each caller gets its own
// reply. Handlers reach screens of later layers through WebCommandLinks.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/web/WebServerConnector.h"
#include "net/web/records/WebCommands.h"
#include "net/web/records/WebRecords.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace Brindle {

class MatchWebLink;

// The "version" text asset (JSON), WebServer::BuildVersionData.
struct BuildVersionData {
    int clientVersion = 0;  // the version times 100
    int buildCountVersion = 0;
    int realBuildVersion = 0;
    int notRealBuildVersion = 0;
    bool operator==(const BuildVersionData&) const = default;
};
void Fields(auto& v, BuildVersionData& r) {
    v("clientVersion", r.clientVersion);
    v("buildCountVersion", r.buildCountVersion);
    v("realBuildVersion", r.realBuildVersion);
    v("notRealBuildVersion", r.notRealBuildVersion);
}

class WebServer : public Platform::Behaviour {
public:
    using OnCompleteRequest = std::function<void()>;
    using OnErrorRequest = std::function<void(const std::optional<P_Popup>& popup)>;
    using RequestComplete = WebServerConnector::RequestComplete;

    using BuildVersionData = ::Brindle::BuildVersionData;
    static WebServer* instance;
    // The match's way to these commands (the composition root hands it over while `instance` lives).
    static MatchWebLink& MatchLink();

    // ---- transport ----
    std::string accessToken;    // the login token of the last auth reply
    std::string gameServerURL;  // where every command but ToS_AUTH is posted
    bool isWebServerError = false;  // the stop flag: nothing is queued or sent while it is set
    std::map<std::string, OnCompleteRequest, std::less<>> onCompleteRequestDic;
    std::map<std::string, OnErrorRequest, std::less<>> onErrorRequestDic;
    // Runs once after a failure of the command, after its popup or error callback; a success drops it.
    std::map<std::string, OnCompleteRequest, std::less<>> onFailedRequestDic;

    // ---- login state ----
    std::string gameCode;  // "VX", set when the login request is built
    std::string assetUrl, assetVer;
    std::string qnaURL;
    std::string clientVersion, buildVersion;
    std::string communityServerAddr, communityServerKey;
    int isFirstUser = 0;
    int reviewType = 0;  // 1 after a login at a review address
    bool isLogin = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- transport ----
    template <class R> R& SetBaseData(R& packet, bool isShowLoading, OnCompleteRequest onCompleteRequest,
                                      OnErrorRequest onErrorRequest);
    void SetCompleteRequestCallback(const std::string& key, OnCompleteRequest callback);
    void SetErrorRequestCallback(const std::string& key, OnErrorRequest callback);
    void SetFailedRequestCallback(const std::string& key, OnCompleteRequest callback);
    bool CheckDuplicate_CompleteRequestDic(const std::string& key) const;
    void ServerComplete(const std::string& cmd, bool isHideLoading);
    void SendCompleteRequestCallback(const std::string& cmd);
    void ServerError(const std::string& cmd, const std::optional<P_Popup>& popup, int code);
    void OpenServerPopup(const std::optional<P_Popup>& popup);
    void Restart();

    // The send pattern of every command but ToS_AUTH. isShowLoading: the overlay at once (true) or
    // after its waiting time (false). The record's own fields are filled by the caller. The handler
    // is a member (SendInitComplete) or any callable taking (WebServer*, cmd, reply).
    template <class Req, class Reply>
    void Send(Req record, bool isShowLoading, OnCompleteRequest onComplete, OnErrorRequest onError,
              void (WebServer::*handler)(const std::string& cmd, const Reply& reply)) {
        SendCommand<Reply>(std::move(record), isShowLoading, std::move(onComplete), std::move(onError), handler);
    }
    template <class Reply, class Req, class F>
    void SendCommand(Req record, bool isShowLoading, OnCompleteRequest onComplete, OnErrorRequest onError, F handler);
    // A reply handler for the queue: reads the reply record, then applies it.
    template <class Reply, class F> RequestComplete Handler(F apply);

    // ---- login, start-up data, refresh ----
    static constexpr const char* kUserIdKey = "USER_ID_GLOBAL";
    static constexpr const char* kUserPwKey = "USER_PW_GLOBAL";

    std::string userID() const;
    std::string userPW() const;
    // False when the password could not be stored (it then serves this run only).
    bool SetUserID(const std::string& id, const std::string& password);
    void ResetLogin();

    // ---- the stored account at a start (WebServerStoredAccount.cpp) ----
    // None: no account, or "-1" (a new guest logs in); Ready: an id with its password; Unreadable: an account
    // the device cannot log in to any more (an id whose password cannot be read, or a password whose
    // id is lost). Such a password is never sent as an empty one.
    enum class StoredLogin { None, Ready, Unreadable };
    StoredLogin CheckStoredLogin() const;
    // The settings store lost the account id (unreadable, cut, of another type): it comes back from
    // the value the store still holds or from the local account file. True when it came back.
    bool RecoverStoredUserId();
    // The stored account is set aside (its id added to the kept-accounts file beside the settings,
    // its password, when readable, kept under a key of its own) and the login cleared, so that the
    // next login makes a new guest.
    void KeepStoredAccountAside();
    static constexpr std::string_view kKeptAccountsFile = "kept-accounts.txt";
    static constexpr const char* kKeptPwKeyPrefix = "USER_PW_KEPT_";

    const std::string& GetQnA_URL() const { return qnaURL; }
    const std::string& GetClientVersion() const { return clientVersion; }
    std::string GetClientVersionWithBuildVersion() const { return clientVersion + "." + buildVersion; }
    const std::string& GetCommunityServerAddress() const { return communityServerAddr; }
    const std::string& GetCommunityServerKey() const { return communityServerKey; }
    const std::string& GetAccessToken() const { return accessToken; }
    int GetFirstUser() const { return isFirstUser; }
    const std::string& GetGameCode() const { return gameCode; }
    const std::string& GetAssetVersion() const { return assetVer; }
    int GetReviewType() const { return reviewType; }
    std::string GetAssetUrl() const { return assetUrl + assetVer + "/"; }
    bool IsWebServerError() const { return isWebServerError; }

    // The "version" asset: clientVersion / 100 with two decimals ("0.01" without it), the build count.
    static std::string GetVersion();
    static std::string GetBuildVersion();
    std::string GetStartServerUrl();

    void SendAuth(OnCompleteRequest onCompleteRequest, OnErrorRequest onErrorRequest);
    void SendInit(OnCompleteRequest onCompleteRequest, OnErrorRequest onErrorRequest);
    void SendRefreshData(OnCompleteRequest onCompleteRequest);
    void SendRefreshTime(OnCompleteRequest onCompleteRequest);

    // Reply handlers.
    void SendAuthComplete(const std::string& cmd, const ToC_AUTH& reply);
    void SendAuthReviewComplete(const std::string& cmd, const ToC_AUTH& reply);
    void SendInitComplete(const std::string& cmd, const ToC_INIT& reply);
    void SendRefreshDataComplete(const std::string& cmd, const ToC_REFRESH& reply);
    void SendRefreshTimeComplete(const std::string& cmd, const ToC_REFRESH_TIME& reply);

    // ---- account and profile (overlay at once) ----
    // An error callback takes the failures that would otherwise end in the client-error popup.
    void SendLinkPlatform(std::vector<P_LinkPlatform> list, OnCompleteRequest onComplete, OnErrorRequest onError = nullptr);
    void SendLinkPlatformLogOut(int platformType, OnCompleteRequest onComplete);  // ePlatformType
    void SendRequestUserDetail(std::int64_t userId, OnCompleteRequest onComplete);
    void SendRequestChangeNickName(const std::string& nickName, const std::string& photoURL,
                                   OnCompleteRequest onComplete, OnErrorRequest onError);
    void SendRequestChangeAllowPush(bool isAllowPush, bool isAllowPushKrNight, OnCompleteRequest onComplete);
    void SendWithdrawal(OnCompleteRequest onComplete);

    void SendLinkPlatformComplete(const std::string& cmd, const ToC_LINK_PLATFORM& reply);
    void SendLinkPlatformLogOutComplete(const std::string& cmd, const ToC_LOGOUT_PLATFORM& reply);
    void SendRequestUserDetailComplete(const std::string& cmd, const ToC_USERINFO_DETAIL& reply);
    void SendRequestChangeNickNameComplete(const std::string& cmd, const ToC_CHANGE_PROFILE& reply);
    void SendRequestChangeAllowPushComplete(const std::string& cmd, const ToC_CHANGE_PROFILE& reply);
    void SendWithdrawalComplete(const std::string& cmd, const ToC_DELETE_ACCOUNT& reply);

    // ---- economy (overlay at once) ----
    int dailyBounsTicketUseType = 0;  // the useType of the last SendUseDailyBonusTicket

    void SendUnlockObject(const std::string& characterId, OnCompleteRequest onComplete);
    void SendPurchaseBooster(const std::string& boosterId, int count, int purType, OnCompleteRequest onComplete);
    void SendPayment(std::map<std::string, std::string> datas, OnCompleteRequest onComplete, OnErrorRequest onError);
    // The offer's rate and price go along for the server to check; its reply is what counts.
    void SendPurchaseTodayBooster(const std::string& id, int discountRate, int price, OnCompleteRequest onComplete);
    void SendPurchaseEnergy(int purEnergyType, int addEnergy, OnCompleteRequest onComplete);
    void SendChargeDailyBonusTicket(OnCompleteRequest onComplete);
    // onFailed runs after any failure of the use, once the web client has reported it.
    void SendUseDailyBonusTicket(int useType, OnCompleteRequest onComplete, OnCompleteRequest onFailed = nullptr);
    void SendUseSuperBonusTicket(OnCompleteRequest onComplete, OnCompleteRequest onFailed = nullptr);
    void SendAdvertisementCount(OnCompleteRequest onComplete);
    void SendAd(int type, OnCompleteRequest onComplete);
    void SendRresetRandomBooster(const std::string& protocolName, const std::string& boosterId,
                                 OnCompleteRequest onComplete);

    void SendUnlockObjectComplete(const std::string& cmd, const ToC_UNLOCK_OBJECT& reply);
    void SendPurchaseBoosterComplete(const std::string& cmd, const ToC_PURCHASE_BOOSTER& reply);
    void SendPaymentComplete(const std::string& cmd, const ToC_PAYMENT& reply);
    void SendPurchaseTodayBoosterComplete(const std::string& cmd, const ToC_PURCHASE_TODAYBOOSTER& reply);
    void SendPurchaseEnergyComplete(const std::string& cmd, const ToC_PURCHASE_ENERGY& reply);
    void SendChargeDailyBonusTicketComplete(const std::string& cmd, const ToC_CHARGE_DAILYBONUS_TICKET& reply);
    void SendUseDailyBonusTicketComplete(const std::string& cmd, const ToC_USE_DAILYBONUS_TICKET& reply);
    void SendUseSuperBonusTicketComplete(const std::string& cmd, const ToC_USE_SUPERBONUS_TICKET& reply);
    void SendAdvertisementCountComplete(const std::string& cmd, const ToC_ADVERTISEMENT_COUNT& reply);
    void SendAdComplete(const std::string& cmd, const ToC_VIEW_ADVERTISEMENT& reply);
    void SendRresetRandomBoosterComplete(const std::string& cmd, const ToC_RESET_RANDOM_BOOSTER& reply);

    // ---- mail, missions, milestones, friends, review (overlay at once) ----
    using OnMileStone = std::function<void(const std::vector<std::string>& rewards)>;
    OnMileStone onMileStone;     // the last one passed to SendRequestMileStone
    std::string inviteFriendID;  // the inviter id of the last SendInviteFriend

    void SendMailList(OnCompleteRequest onComplete);
    void SendMailOpen(std::int64_t mailboxId, OnCompleteRequest onComplete, OnErrorRequest onError);
    void SendMailDelete(std::int64_t mailboxId, OnCompleteRequest onComplete, OnErrorRequest onError);
    void SendRequestMileStone(int index, OnCompleteRequest onComplete, OnErrorRequest onError, OnMileStone onMileStone);
    void SendGetRewardMission(int missionType, const std::string& missionId, int rewardNum, OnCompleteRequest onComplete);
    void SendInviteFriend(const std::string& inviteUserId, OnCompleteRequest onComplete, OnErrorRequest onError = nullptr);
    void SendFriendsRequest(const std::vector<std::string>& lstAdd, const std::vector<std::string>& lstDelete,
                            OnCompleteRequest onComplete);
    void SendReviewPopup(OnCompleteRequest onComplete);

    void SendMailListComplete(const std::string& cmd, const ToC_MAIL_LIST& reply);
    void SendMailOpenComplete(const std::string& cmd, const ToC_MAIL_OPEN& reply);
    void SendRequestMileStoneComplete(const std::string& cmd, const ToC_REWARD_MILESTONE& reply);
    void SendGetRewardMissionComplete(const std::string& cmd, const ToC_REWARD_MISSION& reply);
    void SendInviteFriendComplete(const std::string& cmd, const ToC_INVITE_FRIEND& reply);
    void SendFriendsRequestComplete(const std::string& cmd, const ToC_FRIEND_DATA& reply);
    void SendReviewPopupComplete(const std::string& cmd, const ToC_REVIEW_POPUP& reply);

    // ---- match and rankings ----
    void SendFindTodayGameMode(OnCompleteRequest onComplete);
    // Every failure ends in the network dialog, never at the caller.
    void SendFindGameServer(const std::string& myBoosterId, bool isGameMode, OnCompleteRequest onComplete);
    void SendEndGame(const std::string& matchedUserNickName, const std::string& matchedUserCharacterId, bool tutorial,
                     int score, OnCompleteRequest onComplete, OnErrorRequest onError);  // delayed overlay
    void SendRequestRanking(OnCompleteRequest onComplete);
    void SendLegendLeagueData(std::int64_t userId, OnCompleteRequest onComplete, OnErrorRequest onError);
    void SendHallOfFameData(int seasonNum, OnCompleteRequest onComplete, OnErrorRequest onError);
    void SendHallOfFameTopRankData(int seasonNum, OnCompleteRequest onComplete, OnErrorRequest onError);
    void SendRequestTodayLeague(OnCompleteRequest onComplete);
    void SendRequestTodayLeagueReward(OnCompleteRequest onComplete);

    void SendFindTodayGameModeComplete(const std::string& cmd, const ToC_FIND_TODAY_GAME_MODE& reply);
    void SendFindGameServerComplete(const std::string& cmd, const ToC_FIND_GAME_SERVER& reply);
    void SendEndGameComplete(const std::string& cmd, const ToC_END_GAME& reply);
    void SendRequestRankingComplete(const std::string& cmd, const ToC_TOP_RANKING& reply);
    void SendLegendLeagueDataComplete(const std::string& cmd, const ToC_LEGEND_DATA& reply);
    void SendHallOfFameDataComplete(const std::string& cmd, const ToC_HOF_DATA& reply);
    void SendHallOfFameTopRankDataComplete(const std::string& cmd, const ToC_HOF_TOP_RANK& reply);
    void SendRequestTodayLeagueComplete(const std::string& cmd, const ToC_TODAYS_LEAGUE_DATA& reply);
    void SendRequestTodayLeagueRewardComplete(const std::string& cmd, const ToC_REWARD_TODAYS_LEAGUE& reply);

    // ---- teams ----
    // The creation form of a team.
    struct GuildCreateData {
        std::string guildName, guildDesc, guildIcon;
        int guildType = 0;  // 0 open, 1 by request
        int requireTrophy = 0;
    };
    void SendRecommendGuildList(OnCompleteRequest onComplete);  // delayed overlay
    void SendFindGuildList(const std::string& guildName, OnCompleteRequest onComplete);
    void SendGuildCreate(const GuildCreateData& data, OnCompleteRequest onComplete, OnErrorRequest onError);
    void SendGuildDetailInfo(int guildId, OnCompleteRequest onComplete);         // delayed overlay
    void SendAnotherGuildDetailInfo(int guildId, OnCompleteRequest onComplete);  // delayed overlay
    void SendGuildJoin(int guildId, OnCompleteRequest onComplete, OnErrorRequest onError);
    void SendGuildInfoChange(int guildId, const std::string& guildIcon, const std::string& guildDesc, int guildType,
                             int requireTrophy, OnCompleteRequest onComplete);
    void SendGuildKickout(std::int64_t memberUserId, OnCompleteRequest onComplete, OnErrorRequest onError);
    void SendGuildLeave(OnCompleteRequest onComplete);
    void SendGuildBoosterInfo(OnCompleteRequest onComplete);  // delayed overlay
    void SendGuildBoosterRequest(OnCompleteRequest onComplete);
    void SendGuildBoosterSupport(int guildNum, std::int64_t userId, OnCompleteRequest onComplete, OnErrorRequest onError);
    void SendGuildBoosterReceive(OnCompleteRequest onComplete);
    void SendGuildJoinRequestList(OnCompleteRequest onComplete);
    void SendGuildJoinRequest(std::int64_t userId, int flag, OnCompleteRequest onComplete);  // 1 accept, 0 refuse
    void SendGuildRanking(OnCompleteRequest onComplete);
    void SendGuildJoinCheck(OnCompleteRequest onComplete);        // delayed overlay
    void SendGuildKickoutCheck(OnCompleteRequest onComplete);     // delayed overlay
    void SendNextGuildMasterCheck(OnCompleteRequest onComplete);
    void SendCheckRequestJoin(OnCompleteRequest onComplete);      // delayed overlay

    void SendRecommendGuildListComplete(const std::string& cmd, const ToC_GUILD_DATAS& reply);
    void SendFindGuildListComplete(const std::string& cmd, const ToC_GUILD_DATAS& reply);
    void SendGuildCreateComplete(const std::string& cmd, const ToC_CREATE_GUILD& reply);
    void SendGuildDetailInfoComplete(const std::string& cmd, const ToC_GUILD_INFO_DETAIL& reply);
    void SendAnotherGuildDetailInfoComplete(const std::string& cmd, const ToC_GUILD_INFO_DETAIL& reply);
    void SendGuildJoinComplete(const std::string& cmd, const ToC_JOIN_GUILD& reply);
    void SendGuildInfoChangeComplete(const std::string& cmd, const ToC_CHANGE_GUILD_INFO& reply);
    void SendGuildKickoutComplete(const std::string& cmd, const ToC_KICKOUT_GUILD_MEMBER& reply);
    void SendGuildLeaveComplete(const std::string& cmd, const ToC_QUIT_GUILD& reply);
    void SendGuildBoosterInfoComplete(const std::string& cmd, const ToC_GUILD_REQBOOSTER_INFO& reply);
    void SendGuildBoosterRequestComplete(const std::string& cmd, const ToC_GUILD_REQBOOSTER& reply);
    void SendGuildBoosterSupportComplete(const std::string& cmd, const ToC_SUPPORT_BOOSTER& reply);
    void SendGuildBoosterReceiveComplete(const std::string& cmd, const ToC_REWARD_REQBOOSTER& reply);
    void SendGuildJoinRequestListComplete(const std::string& cmd, const ToC_GUILD_REQJOIN_LIST& reply);
    void SendGuildJoinRequestComplete(const std::string& cmd, const ToC_GUILD_REQ_PROCESS& reply);
    void SendGuildRankingComplete(const std::string& cmd, const ToC_GUILD_RANKING& reply);
    void SendGuildJoinCheckComplete(const std::string& cmd, const ToC_CHECK_GUILD_JOIN& reply);
    void SendGuildKickoutCheckComplete(const std::string& cmd, const ToC_CHECK_KICKOUT_GUILD& reply);
    void SendNextGuildMasterCheckComplete(const std::string& cmd, const ToC_FIND_NEXT_GUILD_MASTER& reply);
    void SendCheckRequestJoinComplete(const std::string& cmd, const ToC_CHECK_REQJOIN_TM& reply);

private:
    void ShowLoading(bool isShowLoading);  // none once stopped
    static void HideLoading();
    WebServerConnector* Connector();
    void ReplyUnreadable(const std::string& cmd, const std::string& json, const std::string& why);
    void SendAuthTo(const std::string& url, bool isReview);
    void ApplyAuth(const ToC_AUTH& reply);
    void SendServiceLog(const std::string& kind, const std::vector<std::pair<std::string, std::string>>& entries);

    // Operations that share one command name share its callback slot: while one of them is queued
    // or in flight, a later one waits here and goes out when the first has ended (reply or failure),
    // so that no caller is ever answered with another caller's reply.
    template <class Req, class Reply>
    void SendShared(Req record, bool isShowLoading, OnCompleteRequest onComplete, OnErrorRequest onError,
                    void (WebServer::*handler)(const std::string& cmd, const Reply& reply));
    void ReleaseShared(const std::string& cmd);
    void ClearShared();
    void RouteError(const std::string& cmd, const std::optional<P_Popup>& popup, int code);
    void ApplyCommunityServer(const std::string& addr, const std::string& key);

    Platform::Ref<WebServerConnector> subscribedTo_;
    std::set<std::string, std::less<>> sharedBusy_;
    std::map<std::string, std::deque<std::function<void()>>, std::less<>> heldSends_;
};

// ---- templates ----

template <class R>
R& WebServer::SetBaseData(R& packet, bool isShowLoading, OnCompleteRequest onCompleteRequest,
                          OnErrorRequest onErrorRequest) {
    static_assert(std::is_base_of_v<ToS_PACKETBASE, R>, "every command but ToS_AUTH carries the base fields");
    ShowLoading(isShowLoading);
    const std::string key(R::className);
    if (onCompleteRequest) SetCompleteRequestCallback(key, std::move(onCompleteRequest));
    if (onErrorRequest) SetErrorRequestCallback(key, std::move(onErrorRequest));
    packet.seq = -1;
    packet.userId = userID();
    packet.accessToken = accessToken;
    return packet;
}

template <class Reply, class Req, class F>
void WebServer::SendCommand(Req record, bool isShowLoading, OnCompleteRequest onComplete, OnErrorRequest onError, F handler) {
    SetBaseData(record, isShowLoading, std::move(onComplete), std::move(onError));
    const std::string cmd(Req::className);
    if (WebServerConnector* connector = Connector()) {
        connector->SendPacket(cmd, gameServerURL, std::move(record), Handler<Reply>(std::move(handler)));
    } else {
        ServerError(cmd, WebServerConnector::ClientErrorPopup(ErrCode::DEFAULT), ErrCode::DEFAULT);
    }
}

template <class Req, class Reply>
void WebServer::SendShared(Req record, bool isShowLoading, OnCompleteRequest onComplete, OnErrorRequest onError,
                           void (WebServer::*handler)(const std::string& cmd, const Reply& reply)) {
    const std::string cmd(Req::className);
    auto send = [this, record = std::move(record), isShowLoading, onComplete = std::move(onComplete),
                 onError = std::move(onError), handler]() mutable {
        Send(std::move(record), isShowLoading, std::move(onComplete), std::move(onError), handler);
    };
    if (!sharedBusy_.insert(cmd).second) {
        ShowLoading(isShowLoading);  // the screen waits behind the overlay as for any request
        heldSends_[cmd].push_back(std::move(send));
        return;
    }
    send();
}

template <class Reply, class F> WebServer::RequestComplete WebServer::Handler(F apply) {
    return [self = Platform::Ref<WebServer>(this), apply = std::move(apply)](const std::string& cmd,
                                                                            const std::string& json) {
        WebServer* web = self.get();
        if (!web) return;
        std::string why;
        std::optional<Reply> reply = WebJson::Parse<Reply>(json, &why);
        if (!reply) {
            web->ReplyUnreadable(cmd, json, why);
            return;
        }
        std::invoke(apply, web, cmd, *reply);
    };
}

}  // namespace Brindle
