// Account and profile commands: platform links and log-out, another player's statistics, the
// profile (nickname and picture, or the push choices) and account deletion. Overlay at once.
#include "data/GameData.h"
#include "data/GameOptions.h"
#include "net/web/WebReplyValues.h"
#include "net/web/WebServer.h"
#include "net/web/WebServerLinks.h"

namespace Brindle {

using namespace WebReplyValues;

// The list is moved into the record, so this method keeps no copy to consult later.
// SendLinkPlatformComplete is passed along as the reply handler and works from the reply alone.
void WebServer::SendLinkPlatform(std::vector<P_LinkPlatform> list, OnCompleteRequest onComplete, OnErrorRequest onError) {
    ToS_LINK_PLATFORM record;
    record.linkPlatforms = std::move(list);
    Send(std::move(record), true, std::move(onComplete), std::move(onError), &WebServer::SendLinkPlatformComplete);
}

// The stored status is replaced even when the reply has no linkStates, whereas the per-platform
// flags in GameOptions change only for platforms the reply lists.
void WebServer::SendLinkPlatformComplete(const std::string& cmd, const ToC_LINK_PLATFORM& r) {
    GameData::linkPlatformStatusData = r.linkStates;
    if (r.linkStates) {
        for (const P_LinkPlatformStatus& status : *r.linkStates) {
            GameOptions::SetPlatformConnectType(status.platformType, status.linkState);
        }
    }
    ServerComplete(cmd, true);
}

void WebServer::SendLinkPlatformLogOut(int platformType, OnCompleteRequest onComplete) {
    ToS_LOGOUT_PLATFORM record;
    // The record's field is eight bits wide, so the platform number must lie in -128 to 127; 200
    // would go out as -56.
    record.platformType = static_cast<std::int8_t>(platformType);
    Send(std::move(record), true, std::move(onComplete), nullptr, &WebServer::SendLinkPlatformLogOutComplete);
}

// Nothing in the reply is read and no link flag is touched here.
void WebServer::SendLinkPlatformLogOutComplete(const std::string& cmd, const ToC_LOGOUT_PLATFORM&) {
    ServerComplete(cmd, true);
}

void WebServer::SendRequestUserDetail(std::int64_t userId, OnCompleteRequest onComplete) {
    ToS_USERINFO_DETAIL record;
    record.reqUserId = userId;
    Send(std::move(record), true, std::move(onComplete), nullptr, &WebServer::SendRequestUserDetailComplete);
}

// Each reply replaces playerStatsData, so it holds one player's statistics at a time.
void WebServer::SendRequestUserDetailComplete(const std::string& cmd, const ToC_USERINFO_DETAIL& r) {
    GameData::playerStatsData = Shared(r.userInfo);
    ServerComplete(cmd, true);
}

// ToS_CHANGE_PROFILE carries the nickname, picture and push choices together. The current push
// options are therefore sent along with the new name and picture.
void WebServer::SendRequestChangeNickName(const std::string& nickName, const std::string& photoURL,
                                          OnCompleteRequest onComplete, OnErrorRequest onError) {
    ToS_CHANGE_PROFILE record;
    record.nickname = nickName;
    record.userpic = photoURL;
    record.pushOnOff = OnOff(GameOptions::IsAllowPush());
    record.nightPushOnOff = OnOff(GameOptions::IsAllowPushKrNight());
    SendShared(std::move(record), true, std::move(onComplete), std::move(onError),
               &WebServer::SendRequestChangeNickNameComplete);
}

// What is stored comes from the reply, not from the arguments of the request. myData may be null,
// so its copy is updated only when present.
void WebServer::SendRequestChangeNickNameComplete(const std::string& cmd, const ToC_CHANGE_PROFILE& r) {
    GameData::myNickname = r.nickname;
    GameData::myPhotoURL = r.userpic;
    if (GameData::myData) {
        GameData::myData->nickName = r.nickname;
        GameData::myData->userpic = r.userpic;
    }
    // The file never holds the password, so none is passed.
    GameData::SaveLocalAccountData(userID(), {}, GameData::level, r.nickname);
    ServerComplete(cmd, true);
}

// The mirror of SendRequestChangeNickName: the push choices are new, and the stored nickname and
// picture fill the rest. Those two must already be loaded, or blanks are sent in their place.
void WebServer::SendRequestChangeAllowPush(bool isAllowPush, bool isAllowPushKrNight, OnCompleteRequest onComplete) {
    ToS_CHANGE_PROFILE record;
    record.nickname = GameData::myNickname;
    record.userpic = GameData::myPhotoURL;
    record.pushOnOff = OnOff(isAllowPush);
    record.nightPushOnOff = OnOff(isAllowPushKrNight);
    record.deviceToken = WebServerLinks::Get(WebServerLinks::deviceToken);
    SendShared(std::move(record), true, std::move(onComplete), nullptr, &WebServer::SendRequestChangeAllowPushComplete);
}

// The options change only when the reply arrives, and follow its values: asking for true and
// getting pushOnOff 0 stores false.
void WebServer::SendRequestChangeAllowPushComplete(const std::string& cmd, const ToC_CHANGE_PROFILE& r) {
    // Only 1 counts as on.
    GameOptions::SetAllowPush(r.pushOnOff == 1);
    GameOptions::SetAllowPushKrNight(r.nightPushOnOff == 1);
    ServerComplete(cmd, true);
}

void WebServer::SendWithdrawal(OnCompleteRequest onComplete) {
    Send(ToS_DELETE_ACCOUNT{}, true, std::move(onComplete), nullptr, &WebServer::SendWithdrawalComplete);
}

// Clears no local account data itself.
void WebServer::SendWithdrawalComplete(const std::string& cmd, const ToC_DELETE_ACCOUNT&) { ServerComplete(cmd, true); }

}  // namespace Brindle
