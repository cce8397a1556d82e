#pragma once
// The install-attribution layer: starts the service, tells it the account id and the push token,
// sends the funnel's named events (terms, login, lobby, tutorial steps, adverts, purchases, games
// played) and takes in the deep links through which a friend's invitation opens the game. An
// invitation carries the inviter's user id in the query parameter "senderid"; it becomes
// ToS_INVITE_FRIEND at once in the lobby, or on the next lobby entry. Outlives scene switches.
//
//   AppsFlyerManager::instance->SendEventTrack("2_Login complete", {});
//   AppsFlyerManager::instance->SendInviteFriend(GameData::deeplinkUserId);
//
// Every attribution call swallows its errors. Main thread only.
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace Brindle {

class AppsFlyerManager : public Platform::Behaviour {
public:
    static AppsFlyerManager* instance;
    static constexpr const char* kSenderIdParameter = "senderid";

    // An invitation request is with the web server: set when it is sent, cleared when it has ended,
    // with its completion or not.
    bool isInviteFriend = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Init();
    void SetUserId(const std::string& playerId);
    void SetUnInstallToken(const std::string& token);
    void SetUnInstallToken(const std::vector<unsigned char>&) {}  // the iOS form
    // Values from args as key, value pairs: args[0] -> args[1], ...; an odd last one is dropped.
    void SendEventTrack(const std::string& eventName, const std::vector<std::string>& args);
    void SendPurchaseEventTrack(const std::string& productId, const std::string& currency, const std::string& price);
    void SendPlayCountEventTrack(int gameCount);
    void SendInviteFriend(const std::string& inviterId);
    // A deep link the platform reports as opened.
    void SetSenderID(const std::string& url);

    // The event number of a game count ("{0}_{1} play complete"), or 0 for a count without an event.
    static int PlayCountEventNumber(int gameCount);
    // The "senderid" value of a link's query, or "" when it has none.
    static std::string SenderIdOf(const std::string& url);
    // An inviter id as the web server knows them: a decimal 64-bit number above 0, nothing around it.
    static bool IsUserIdText(const std::string& id);

private:
    bool InvitationInFlight();
};

}  // namespace Brindle
