// The login state of the web client: the stored account, ToS_AUTH with its optional review login,
// the start-up data (ToS_INIT) and the two refresh commands, written into the player state.
#include <charconv>
#include <memory>

#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "net/web/WebReplyValues.h"
#include "net/web/WebServer.h"
#include "net/web/WebServerLinks.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/services/Device.h"
#include "ui/SystemPopupManager.h"
#include "ui/UISystemPopup.h"

namespace Brindle {

using Platform::Log;
using namespace WebReplyValues;

namespace {

// Longest system version sent as it is. Exactly 10 characters still pass; 11 or more are replaced
// in SendAuthTo.
constexpr std::size_t kMaxOsVersionLength = 10;

// A missing asset and an unreadable one both give an empty result, but only the unreadable one is
// logged. Nothing is cached, so each call loads and parses the asset again.
std::optional<BuildVersionData> ReadVersionAsset() {
    auto asset = Platform::Resources::Get().LoadText("version");
    if (!asset) return std::nullopt;
    std::string why;
    auto data = WebJson::Parse<BuildVersionData>(asset->text, &why);
    if (!data) Log::Warning("WebServer : the version asset does not read (" + why + ")");
    return data;
}

// The name of the system language, as the platform names it ("Korean", "English", ...).
std::string SystemLanguageName() {
    // The login sends a language name, not the code, so code 23 goes out as Korean. A code outside
    // this list becomes Unknown and does not stop the login.
    switch (PlatformBridge::DeviceLanguageCode()) {
    case 10: return "English";
    case 14: return "French";
    case 15: return "German";
    case 21: return "Italian";
    case 22: return "Japanese";
    case 23: return "Korean";
    case 28: return "Portuguese";
    case 30: return "Russian";
    case 34: return "Spanish";
    case 36: return "Thai";
    case 37: return "Turkish";
    case 40: return "ChineseSimplified";
    case 41: return "ChineseTraditional";
    default: return "Unknown";
    }
}


// The values that the start-up reply and the refresh both carry, written alike. The two replies
// spell the today's-booster deadline differently: the caller passes it.
template <class Reply> void ApplySharedValues(const Reply& r, std::int64_t todayBoosterResetTm) {
    using G = GameData;
    // The replies give remaining times, so each is turned into a deadline as the reply is applied.
    // Storing the raw number instead would leave a value that never runs down.
    const auto deadline = [](std::int64_t remaining) { return G::ToDeadline(remaining); };
    G::bestTrophy = r.bestCrown;
    G::dailyBonusTicket = r.dailyBonusTicket;
    G::superBonusTicket = r.superBonusTicket;
    G::milestoneComIdx = r.milestoneComIdx;
    G::milestoneRwdIdx = r.milestoneRwdIdx;
    G::freeChargeBooster = deadline(r.freeChargeBooster);
    G::inviteUserId = r.inviteUserId;
    // Only the value 1 turns the effect on; any other number reads as off.
    G::feverEffect = r.feverEffect == 1;
    G::nickNameChangeFlag = r.nickNameChangeFlag;
    G::adFreeGoldLeftSec = deadline(r.adFreeGoldresetTm);
    G::dailyBonusLeftChargeTm = deadline(r.dailyBonusLeftChargeTm);
    G::freeEnergyCntResetTm = deadline(r.freeEnergyCntResetTm);
    G::freeEnergyCnt = r.freeEnergyCnt;
    G::newMail = r.newMail;
    G::todayBossterResetTm = deadline(todayBoosterResetTm);
    G::dailyMissionResetTm = deadline(r.dailyMissionResetTm);
    G::todayBossterDatas = r.tbDatas;
    // A reply without missions empties the list. Missions from before are not kept.
    G::dailyMissionDatas = r.dailyMissionDatas.value_or(std::vector<P_Mission>{});
    G::seasonNumber = r.seasonNum;
    G::legendLegueResetTm = deadline(r.legendLegueResetTm);
    G::dailyAdViewCount = r.adViewCount;
    G::isDailyAdReward = r.adViewCountMsn;
    // One reset time in the reply drives both guild booster deadlines. The start-up reply also
    // takes its super bonus and game mode deadlines from it.
    G::guildBoosterResetTime = deadline(r.resetTm);
    G::guildBoosterHelpResetTime = deadline(r.resetTm);
    G::myTodayLeagueData = Shared(r.myTLData);
    G::todayLeagueEndTm = deadline(r.todayLeagueEndTm);
    G::todayLeagueDayOfWeek = r.dayOfWeek;
    G::todayLeagueRwdFlag = LeagueStates(r.tlRwdFlag);
    G::todayPurSuperBonusTicket = r.todayPurSuperBonusTicket;
    G::todayFreeDailyBonusTicketAd = r.todayFreeDailyBonusTicketAd;
}

} // namespace

// ---- account ----

std::string WebServer::userID() const {
    // After a review login the id comes from the review account in the options, so the player's
    // own stored id is left alone.
    if (reviewType == 1) return GameOptions::GetReviewId();
    return PlatformBridge::GetString(kUserIdKey, "");
}

std::string WebServer::userPW() const {
    // An earlier installation kept the password in the plain store: moved, then removed there.
    if (PlatformBridge::Has(kUserPwKey)) PlatformBridge::MoveToSecret(kUserPwKey);
    // Read after the move, so the call that finds an old plain password can already return it from
    // the secret store.
    return PlatformBridge::GetSecret(kUserPwKey);
}

// The id goes to the plain store and the password to the secret one. The result speaks for the
// password alone: on false the new id has still been written and the attribution layer, if linked,
// has already been told.
bool WebServer::SetUserID(const std::string& id, const std::string& password) {
    if (WebServerLinks::setAttributionUserId) WebServerLinks::setAttributionUserId(id);
    PlatformBridge::SetString(kUserIdKey, id);
    return PlatformBridge::SetSecret(kUserPwKey, password);
}

// Resets the state of the session only. The stored account and the access token are untouched, so
// a new SendAuth can log in with the same id.
void WebServer::ResetLogin() {
    isLogin = false;
    isWebServerError = false;
    ClearShared();
}

void WebServer::SendServiceLog(const std::string& kind,
                               const std::vector<std::pair<std::string, std::string>>& entries) {
    // Without a connector the entry is dropped silently, so logging never holds up the login that
    // calls it.
    if (WebServerConnector* connector = Connector()) connector->SendServiceLog(kind, entries);
}

// ---- versions and the start address ----

std::string WebServer::GetVersion() {
    const auto data = ReadVersionAsset();
    // A missing asset, an unreadable one and a version of zero or below share the same fallback
    // text.
    if (!data || data->clientVersion <= 0) return "0.01";
    // The asset counts in hundredths, so 123 becomes 1.23 and 5 becomes 0.05.
    const float version = static_cast<float>(data->clientVersion) * 0.01f;
    char text[48];
    // to_chars is locale-free: the decimal separator is always a point.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, version, std::chars_format::fixed, 2);
    if (ec != std::errc()) return "0.01";
    // to_chars writes no terminating zero, so the string is built from the start and the returned
    // end pointer.
    return std::string(text, end);
}

std::string WebServer::GetBuildVersion() {
    const auto data = ReadVersionAsset();
    return data ? std::to_string(data->buildCountVersion) : std::string("0");
}

std::string WebServer::GetStartServerUrl() {
    std::string url = WebServerLinks::Get(WebServerLinks::startServerURL);
    // The dialog only informs the user. The empty address is still returned, so callers must test
    // for it, as SendAuth does.
    if (url.empty()) {
        if (UISystemPopup* dialog = UISystemPopup::instance) {
            dialog->Open("서버 주소가 설정되어 있지 않습니다.\n Orvane Util/Orvane Project Setting\n위 경로에서 주소를 설정해주세요.",
                         nullptr);
        }
    }
    return url;
}

// ---- login ----

void WebServer::SendAuth(OnCompleteRequest onCompleteRequest, OnErrorRequest onErrorRequest) {
    const std::string cmd(ToS_AUTH::className);
    // Callbacks are filed under the command name. A redirected login sends the same command again,
    // so this one registration covers both requests.
    SetCompleteRequestCallback(cmd, std::move(onCompleteRequest));
    SetErrorRequestCallback(cmd, std::move(onErrorRequest));
    // Requests queued before the login are dropped, so none of them runs ahead of it or with the
    // state of the previous session.
    if (WebServerConnector* connector = Connector()) connector->ClearRequestList();
    ClearShared();  // what waited behind a queued request went with the queue
    const std::string url = GetStartServerUrl();
    if (url.empty()) return;  // the callbacks stay until the title starts again
    SendAuthTo(url, false);
}

// Serves the first login and the review login that may follow it. The flag picks the credentials
// and the reply handler; the rest of the record is built alike.
void WebServer::SendAuthTo(const std::string& url, bool isReview) {
    ToS_AUTH record;
    gameCode = "VX";
    record.gameCode = gameCode;
    record.version = clientVersion;
    record.lang = TextDataManager::GetServerSendNowLanguageString();
    record.adid = WebServerLinks::Get(WebServerLinks::advertisingId);
    // The argument decides here because reviewType cannot: when a redirect arrives that field has
    // just been set to 0, and it becomes 1 only with the review reply.
    if (isReview) {
        record.userId = GameOptions::GetReviewId();
        record.password = GameOptions::GetReviewPW();
    } else {
        record.userId = userID();
        record.password = userPW();
    }
    record.platform = "G";
    // Without this link the platform fields keep the record's defaults.
    if (WebServerLinks::platformAccounts) {
        for (const PlatformAccount& account : WebServerLinks::platformAccounts()) {
            // Type 0 counts only when it is the player's own, type 5 in either case. The loop does
            // not stop at a match, so the last one wins: an own type 0 followed by a type 5 sends
            // the type 5.
            if ((account.platformtype == 0 && account.me) || account.platformtype == 5) {
                record.platformType = static_cast<std::int8_t>(account.platformtype);
                record.platformUserId = account.id;
            }
            // The second slot is filled independently, so own accounts of types 0 and 3 are both
            // sent, each in its slot.
            if (account.me && (account.platformtype == 3 || account.platformtype == 4)) {
                record.platformType02 = static_cast<std::int8_t>(account.platformtype);
                record.platformUserId02 = account.id;
            }
        }
    }
    const Platform::DeviceInfo& device = Platform::DeviceInfo::Get();
    record.device = device.model();
    // The link is tested directly, not read through Get, because an unset link must fall back to
    // the device's own version instead of an empty text.
    record.osVer = WebServerLinks::osVersion ? WebServerLinks::osVersion() : device.osVersion();
    if (record.osVer.size() > kMaxOsVersionLength) {
        // The log must be sent before the next line overwrites the version, as it is the only
        // place the full text is reported.
        SendServiceLog("OsVersionLog", {{"type", "OsVersionLog"}, {"userid", userID()}, {"osVer", record.osVer}});
        record.osVer = "UNKNOWN";
    }
    record.deviceLang = SystemLanguageName();

    const std::string cmd(ToS_AUTH::className);
    WebServerConnector* connector = Connector();
    // The command fails through the usual error path, under its own name, instead of leaving the
    // login without an answer.
    if (!connector) {
        ServerError(cmd, WebServerConnector::ClientErrorPopup(ErrCode::DEFAULT), ErrCode::DEFAULT);
        return;
    }
    // The review reply has its own handler, which does not look at a redirect address. A login
    // therefore follows one redirect at most.
    connector->SendPacket(cmd, url, std::move(record),
                          isReview ? Handler<ToC_AUTH>(&WebServer::SendAuthReviewComplete)
                                   : Handler<ToC_AUTH>(&WebServer::SendAuthComplete));
}

// Both login replies pass through here, so after a redirect the review server's token and
// addresses replace those of the first reply.
void WebServer::ApplyAuth(const ToC_AUTH& reply) {
    accessToken = reply.accessToken;
    gameServerURL = reply.gameUrl;
    assetUrl = reply.assetUrl;
    qnaURL = reply.supportUrl;
    communityServerAddr = reply.commSvrAddr;
    communityServerKey = reply.commSvrKey;
    assetVer = reply.assetVer;
    isFirstUser = reply.newUser;
}

void WebServer::SendAuthComplete(const std::string& cmd, const ToC_AUTH& reply) {
    ApplyAuth(reply);
    // Set before userID() is called below, so that the log entry reports the stored player id and
    // not the review one.
    reviewType = 0;
    // A redirect leaves before the account is stored and the popups are read, so this reply's id,
    // password and popups are not used.
    if (!reply.redirectAuthUrl.empty()) {
        // The callers' callbacks stay registered: the review reply answers them.
        SendAuthTo(reply.redirectAuthUrl, true);
        return;
    }
    // An incomplete account is logged and the stored one is kept. The login still goes on to
    // completion, as it does when storing the password fails.
    if (reply.userId.empty() || reply.password.empty()) {
        SendServiceLog("ClientIdPwError",
                       {{"type", "ClientIdPwError"}, {"saveduserid", userID()}, {"tocuserid", reply.userId}, {"cmd", cmd}});
    } else if (!SetUserID(reply.userId, reply.password)) {
        Log::Error("WebServer : the account's password could not be stored; it serves this run only");
    }
    if (reply.popups) {
        if (SystemPopupManager* manager = SystemPopupManager::instance) manager->ParsePopupData(*reply.popups);
    }
    // The login step ends here, but isLogin stays false until the start-up data has been applied
    // in SendInitComplete.
    SendCompleteRequestCallback(cmd);
}

void WebServer::SendAuthReviewComplete(const std::string& cmd, const ToC_AUTH& reply) {
    ApplyAuth(reply);
    reviewType = 1;
    // The review account is kept in the options, apart from the player's own, which this handler
    // does not overwrite.
    GameOptions::SetReviewId(reply.userId);
    if (!GameOptions::SetReviewPW(reply.password))
        Log::Error("WebServer : the review password could not be stored; it serves this run only");
    if (reply.popups) {
        if (SystemPopupManager* manager = SystemPopupManager::instance) manager->ParsePopupData(*reply.popups);
    }
    SendCompleteRequestCallback(cmd);
}

// ---- start-up data ----

void WebServer::SendInit(OnCompleteRequest onCompleteRequest, OnErrorRequest onErrorRequest) {
    ToS_INIT record;
    record.deviceToken = WebServerLinks::Get(WebServerLinks::deviceToken);
    record.pushOnOff = OnOff(GameOptions::IsAllowPush());
    record.nightPushOnOff = OnOff(GameOptions::IsAllowPushKrNight());
    record.lang = TextDataManager::GetServerSendNowLanguageString();
    record.cCountry = Platform::DeviceInfo::Get().region();
    record.jCountry = GameOptions::GetCountryCode();
    // The first known country is stored and then reused, while cCountry follows the device. With
    // KR stored and a device now set to JP, the record carries JP as cCountry and KR as jCountry.
    if (record.jCountry.empty()) {
        record.jCountry = record.cCountry;
        // An empty region is not stored, so a later start can still fill it in.
        if (!record.jCountry.empty()) GameOptions::SetCountryCode(record.jCountry);
    }
    Send(std::move(record), false, std::move(onCompleteRequest), std::move(onErrorRequest),
         &WebServer::SendInitComplete);
}

void WebServer::SendInitComplete(const std::string& cmd, const ToC_INIT& r) {
    using G = GameData;
    // Runs before the reply's values are written, so nothing it sets can overwrite them.
    G::InitGameDatas();
    G::ParseMyData(Ptr(r.myData), r.userPic, r.country);
    G::myNickname = r.nickName;
    G::myCountryCode = r.country;
    G::gold = r.gold;
    G::trophy = r.crown;
    G::energy = r.energy;
    G::myPhotoURL = r.userPic;
    G::ParseCharacterData(Ptr(r.characterList));
    G::ParseBoosterData(Ptr(r.boosterList));
    ApplySharedValues(r, r.todayBoosterResetTm);
    G::isShowReviewPopup = r.reviewPopup == 1;
    G::ParseConfigData(Ptr(r.configDatas));
    G::ParsePriceDatas(Ptr(r.cashProductDatas));
    G::myGuildId = r.guildId;
    G::myGuildNum = r.guildNum;
    G::ParseServerTime(std::to_string(r.time));
    G::guildNewChat = r.newGuildChat;
    G::guildConnectTime = r.time;
    // Zero counts as a guild id here; only a negative value means that the player was not removed
    // from one.
    G::isGuildKickOut = r.kickOutGuildId >= 0;
    G::superBonusResetTime = G::ToDeadline(r.resetTm);
    G::gameModeResetTime = G::ToDeadline(r.resetTm);
    // Set before the completion runs, so the caller's callback already sees the client as logged
    // in.
    isLogin = true;
    ServerComplete(cmd, true);
}

// ---- refresh ----

void WebServer::SendRefreshData(OnCompleteRequest onCompleteRequest) {
    Send(ToS_REFRESH{}, true, std::move(onCompleteRequest), nullptr, &WebServer::SendRefreshDataComplete);
}

void WebServer::SendRefreshDataComplete(const std::string& cmd, const ToC_REFRESH& r) {
    // Gold and energy are not refreshed; without statistics the trophies stay as they were.
    ApplySharedValues(r, r.todayBossterResetTm);
    if (r.myData) GameData::trophy = r.myData->crown;
    // The photo and country saved by the start-up reply are passed back in, because this handler
    // takes neither from the refresh. A refresh therefore relies on SendInit having completed
    // first.
    GameData::ParseMyData(Ptr(r.myData), GameData::myPhotoURL, GameData::myCountryCode);
    ServerComplete(cmd, true);
}

void WebServer::SendRefreshTime(OnCompleteRequest onCompleteRequest) {
    Send(ToS_REFRESH_TIME{}, true, std::move(onCompleteRequest), nullptr, &WebServer::SendRefreshTimeComplete);
}

void WebServer::SendRefreshTimeComplete(const std::string& cmd, const ToC_REFRESH_TIME& r) {
    // Only the server time is updated by this command. The parser takes text, hence the
    // conversion, as in the start-up reply.
    GameData::ParseServerTime(std::to_string(r.time));
    ServerComplete(cmd, true);
}

}  // namespace Brindle
