/*
 * Passes user ids, push tokens, purchases and game events to the attribution service, and turns
 * invitation deep links into requests to the game server. A link goes through SetSenderID, which
 * either parks the id in GameData::deeplinkUserId or hands it to SendInviteFriend. The flag
 * isInviteFriend allows one invitation at a time; the request's callbacks clear it, and Update
 * does so when the request has left the queue without either.
 */
#include "app/services/AppsFlyerManager.h"

#include "app/services/OrvaneProjectSettings.h"
#include "base/Numbers.h"
#include "base/Utf8.h"
#include "data/GameData.h"
#include "data/TextDataManager.h"
#include "match/GamePlay.h"
#include "match/MatchTutorial.h"
#include "net/web/WebServer.h"
#include "net/web/WebServerConnector.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Attribution.h"
#include "ui/UISystemPopup.h"

namespace Brindle {

using Platform::Attribution;
using Platform::Log;

AppsFlyerManager* AppsFlyerManager::instance = nullptr;

namespace {

// An instance already marked destroyed counts as absent, so callers need only a null check.
WebServer* Web() {
    WebServer* web = WebServer::instance;
    return web && !web->isDestroyed() ? web : nullptr;
}

}  // namespace

void AppsFlyerManager::Awake() { Platform::ClaimFirstInstance(instance, this, true); }

void AppsFlyerManager::Start() {
    if (instance != this) return;
    // The subscription holds a Ref and checks it on each link, so a link that arrives after this
    // object is gone does nothing.
    Platform::DeepLinks::Get().Subscribe([self = Platform::Ref<AppsFlyerManager>(this)](const std::string& url) {
        if (AppsFlyerManager* a = self.get()) a->SetSenderID(url);
    });
    Log::Info("AppsFlyerManager : listening for deep links");
}

// Only the instance in use unsubscribes; a duplicate going away leaves the link listener alone.
void AppsFlyerManager::OnDestroy() {
    if (instance != this) return;
    Platform::DeepLinks::Get().Unsubscribe();
    instance = nullptr;
}

void AppsFlyerManager::Init() {
    Attribution& service = Attribution::Get();
    service.Init(OrvaneProjectSettings::AppsFlyerDevKey_AOS(), OrvaneProjectSettings::AppsFlyerAppID_AOS());
    service.Start();
    service.SetIsDebug(false);
}

void AppsFlyerManager::SetUserId(const std::string& playerId) { Attribution::Get().SetCustomerUserId(playerId); }

void AppsFlyerManager::SetUnInstallToken(const std::string& token) {
    if (token.empty()) return;  // no push token yet
    Attribution::Get().UpdateServerUninstallToken(token);
}

// Reads args as name and value in turn: {"level", "3", "mode"} sends level = 3 and drops the
// unpaired last entry. A name given twice cancels the whole event.
void AppsFlyerManager::SendEventTrack(const std::string& eventName, const std::vector<std::string>& args) {
    Attribution::Values values;
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        if (!values.emplace(args[i], args[i + 1]).second) {
            Log::Warning("AppsFlyerManager : event <" + eventName + "> names " + args[i] + " twice; not sent");
            return;
        }
    }
    Attribution::Get().SendEvent(eventName, values);
}

// Reduces a displayed price to a plain number: "$1,234.50" is sent as "1234.50". An empty argument
// sends nothing.
void AppsFlyerManager::SendPurchaseEventTrack(const std::string& productId, const std::string& currency,
                                              const std::string& price) {
    if (productId.empty() || currency.empty() || price.empty()) return;
    std::string revenue = price;
    // A currency sign in front goes, the whole character of it.
    if (revenue.front() < '0' || revenue.front() > '9') revenue.erase(0, Base::DecodeUtf8At(revenue, 0).length);
    std::erase(revenue, ',');
    Attribution::Get().SendEvent("af_purchase", {{"af_content_id", productId}, {"af_revenue", revenue}, {"af_currency", currency}});
}

// Numbers the play-count events without a gap: games 1 to 50 give 17 to 66, then each fifth game
// goes on with 55 as 67 up to 300 as 116. Other counts above 50 give 0, meaning no event.
int AppsFlyerManager::PlayCountEventNumber(int gameCount) {
    if (gameCount <= 50) return gameCount + 16;
    if (gameCount <= 300 && gameCount % 5 == 0) return (gameCount - 50) / 5 + 66;
    return 0;
}

// Game 55 is sent as "67_55 play complete".
void AppsFlyerManager::SendPlayCountEventTrack(int gameCount) {
    const int number = PlayCountEventNumber(gameCount);
    if (number == 0) return;
    Attribution::Get().SendEvent(std::to_string(number) + "_" + std::to_string(gameCount) + " play complete", {});
}

// The whole text must parse as a number; zero and negative values are refused.
bool AppsFlyerManager::IsUserIdText(const std::string& id) {
    const std::optional<std::int64_t> value = Base::TryParseInt64(id, Base::kExactNumber);
    return value && *value > 0;
}

// Returns the raw value of the first matching query parameter, without decoding escapes. A link
// with no query, no such parameter or no value gives an empty string.
std::string AppsFlyerManager::SenderIdOf(const std::string& url) {
    const auto question = url.find('?');
    if (question == std::string::npos) return {};
    // Without a '#' the length becomes larger than the text, and substr stops at its end.
    const std::string query = url.substr(question + 1, url.find('#', question) - question - 1);
    // The last pair sets at to one past the size, which ends the loop; an empty query gets a
    // single pass.
    for (std::size_t at = 0; at <= query.size();) {
        const std::size_t end = std::min(query.find('&', at), query.size());
        const std::string pair = query.substr(at, end - at);
        const auto equals = pair.find('=');
        if (pair.substr(0, equals) == kSenderIdParameter) return equals == std::string::npos ? std::string() : pair.substr(equals + 1);
        at = end + 1;
    }
    return {};
}

void AppsFlyerManager::SetSenderID(const std::string& url) {
    const std::string id = SenderIdOf(url);
    if (id.empty()) return;
    if (!IsUserIdText(id)) {
        Log::Warning("AppsFlyerManager : a deep link's sender is not a user id; ignored");
        return;
    }
    Log::Info("########################################################### SetSenderID : " + id);
    Platform::SceneManager* scenes = Platform::SceneManager::instance;
    if (!scenes) return;
    const GamePlay* play = GamePlay::instance;
    // An invitation goes out at once only in the game scene with no match running; otherwise it is
    // parked, and a newer link replaces an older one.
    if (scenes->GetSceneName() != Platform::SceneManager::GAME_PLAY || (play && play->IsGamePlay())) {
        GameData::deeplinkUserId = id;  // the lobby sends it on its next entry
        return;
    }
    SendInviteFriend(id);
}

void AppsFlyerManager::Update() {
    if (instance == this) InvitationInFlight();
}

// Has a side effect: it also clears a stale flag, which would otherwise block later invitations.
bool AppsFlyerManager::InvitationInFlight() {
    if (!isInviteFriend) return false;
    // A request that ended without its completion (refused by the server, never queued) is over too.
    const WebServerConnector* connector = WebServerConnector::instance;
    if (connector && connector->IsQueued("ToS_INVITE_FRIEND")) return true;
    isInviteFriend = false;
    return false;
}

void AppsFlyerManager::SendInviteFriend(const std::string& inviterId) {
    if (MatchTutorial::Get().IsTutorialing() || inviterId.empty() || GameData::inviteUserId != 0) return;
    std::string id = inviterId;
    // Spaces go before the comparison with the player's own id, so "4 2" is still recognised as
    // user 42 inviting themselves.
    std::erase(id, ' ');
    WebServer* web = Web();
    if (!web || id == web->userID() || InvitationInFlight()) return;
    if (!IsUserIdText(id)) {
        Log::Warning("AppsFlyerManager : an inviter id that is not a user id; not sent");
        return;
    }
    // Raised before the request, so that a callback running inside the call can lower it again.
    isInviteFriend = true;
    Platform::Ref<AppsFlyerManager> self(this);
    web->SendInviteFriend(
        id,
        [self] {
            if (AppsFlyerManager* a = self.get()) a->isInviteFriend = false;
            // Forgets the parked id, so that the next lobby entry does not send it again.
            GameData::deeplinkUserId.clear();
            if (UISystemPopup* dialog = UISystemPopup::instance)
                dialog->Open(TextDataManager::GetText("UI_POPUP_INVITE_FRIEND_REWARD", true), UISystemPopup::OnClickSystemButton{});
        },
        [self, id](const std::optional<P_Popup>& popup) {
            // Not sent (a transport failure): the inviter waits for the next lobby entry. The failure
            // shows as it would without this callback.
            if (AppsFlyerManager* a = self.get()) a->isInviteFriend = false;
            // A link that arrived in the meantime has already filled this, and the newer id is
            // kept.
            if (GameData::deeplinkUserId.empty()) GameData::deeplinkUserId = id;
            if (WebServer* w = Web()) w->OpenServerPopup(popup);
        });
}

}  // namespace Brindle
