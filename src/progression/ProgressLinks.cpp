/*
 * Gives the progress screens one way to sign in, sign out, share and link accounts, and keeps the
 * local sign-in state in step with the server's answer. Calls go through
 * ProgressLinks::Accounts(), which picks the object set in ProgressLinks::accounts or else the
 * default one backed by OrvaneManager. SendLink posts the player's platform entries and handles
 * the reply status by status; a refused link is undone through LocalUnlink, which signs out
 * through the same accounts object.
 */
#include "progression/ProgressLinks.h"

#include "app/services/NewNativeShare.h"
#include "app/services/OrvaneManager.h"
#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/TextDataManager.h"
#include "net/web/WebServer.h"
#include "platform/engine/Log.h"
#include "platform/services/AccountServices.h"
#include "platform/services/Clipboard.h"
#include "ui/UISystemPopup.h"

namespace Brindle {

// Null selects the default accounts. Nothing here deletes a set object, so whoever sets it keeps
// it alive while it is in use.
ProgressAccounts* ProgressLinks::accounts = nullptr;

namespace {

// The client's account layer. Without its object every platform reads as signed out and a login
// reports failure.
class OrvaneAccounts final : public ProgressAccounts {
public:
    bool IsFaceBookLogin() const override { return Manager() && Manager()->IsFaceBookLogin(); }
    bool IsGpgsLogin() const override { return Manager() && Manager()->IsGpgsLogin(); }
    bool IsAppleLogin() const override { return Manager() && Manager()->IsAppleLogIn(); }
    void FacebookLogin(OnInitComplete callback) override {
        // The callback is moved only when a manager takes it, so the else branch still holds it
        // and can report false.
        if (OrvaneManager* m = Manager()) m->FacebookLogin(std::move(callback));
        else if (callback) callback(false);
    }
    void LoginGpgsOrGameCenter(OnInitComplete callback) override {
        // A tap on a device without the games service says so (the start's own sign-in stays silent).
        if (!Platform::GamesService::Installed()) return UISystemPopup::OpenNotAvailable();
        if (OrvaneManager* m = Manager()) m->LoginGpgsOrGameCenter(std::move(callback));
        else if (callback) callback(false);
    }
    void SignInWithApple(OnInitComplete callback) override {
        if (OrvaneManager* m = Manager()) m->SignInWithApple(std::move(callback));
        else if (callback) callback(false);
    }
    void FacebookLogout() override {
        if (OrvaneManager* m = Manager()) m->FacebookLogout();
    }
    void GpgsAndGameCenterLogout() override {
        if (OrvaneManager* m = Manager()) m->GpgsAndGameCenterLogout();
    }
    void AppleLogOut() override {
        if (OrvaneManager* m = Manager()) m->AppleLogOut();
    }
    std::optional<OwnEntry> GetMyPlatformData() const override {
        const OrvaneManager* m = Manager();
        const auto* entry = m ? m->GetMyPlatformData() : nullptr;
        // No manager and no entry both come out as nullopt; otherwise the fields are copied, so
        // the caller holds no pointer into the manager.
        if (!entry) return std::nullopt;
        return OwnEntry{entry->platformtype, entry->id, entry->url};
    }
    std::vector<P_LinkPlatform> GetMyPlatformDataToLinkPlatformData(int platformType) const override {
        const OrvaneManager* m = Manager();
        return m ? m->GetMyPlatformDataToLinkPlatformData(static_cast<ePlatformType>(platformType))
                 : std::vector<P_LinkPlatform>{};
    }
    bool FindFirendID(const std::string& id) const override {
        const OrvaneManager* m = Manager();
        return m && m->FindFirendID(id) != nullptr;
    }
    void CopyClipboardUserId(const std::string& userId, const std::string& message) override {
        if (OrvaneManager* m = Manager()) {
            m->CopyClipboardUserId(userId, message);
            return;
        }
        // Without a manager the message and the copy are done here. The copy does not depend on
        // the dialog, so the id reaches the clipboard even when no popup exists.
        if (UISystemPopup* dialog = UISystemPopup::instance) dialog->Open(message, nullptr);
        Platform::Clipboard::Get().SetText(userId);
    }
    void Share(const std::string& text) override { NewNativeShare::Share(text); }

private:
    // Looked up on each call and not stored, so a manager that appears or goes away later is
    // noticed.
    static OrvaneManager* Manager() { return OrvaneManager::instance; }
};

}  // namespace

ProgressAccounts& ProgressAccounts::Default() {
    // Built on first use and kept until the program ends, so the returned reference stays valid.
    static OrvaneAccounts accounts;
    return accounts;
}

ProgressAccounts& ProgressLinks::Accounts() { return accounts ? *accounts : ProgressAccounts::Default(); }

// False means nothing was sent, and then none of the three actions runs. True means only that the
// request was handed over; the outcome arrives through the actions.
bool PlatformLinking::SendLink(int platformType, Action onLinked, Action onUnlinked, Action afterAll) {
    std::vector<P_LinkPlatform> links = ProgressLinks::Accounts().GetMyPlatformDataToLinkPlatformData(platformType);
    WebServer* web = WebServer::instance;
    if (links.empty() || !web) return false;
    // The actions are captured by value, so the reply can still call them after SendLink has
    // returned.
    web->SendLinkPlatform(std::move(links), [onLinked, onUnlinked, afterAll] {
        // A copy, so an action that changes GameData cannot disturb the loop. With no status data
        // the list is empty and only afterAll runs.
        const auto statuses = GameData::linkPlatformStatusData.value_or(std::vector<P_LinkPlatformStatus>{});
        for (const P_LinkPlatformStatus& status : statuses) {
            // 0 means the link was accepted. onLinked and onUnlinked run once per status, so
            // several entries can trigger them several times.
            if (status.linkState == 0) {
                if (onLinked) onLinked();
                continue;
            }
            if (UISystemPopup* dialog = UISystemPopup::instance)
                dialog->Open(TextDataManager::GetText("POPUP_OPTION_PLATFORM_LINK_FAILED", true), nullptr);
            LocalUnlink(status.platformType);
            // Has to come after LocalUnlink, which passes -1 for types other than 3; in this order
            // the last value set is 1.
            GameOptions::SetPlatformConnectType(status.platformType, 1);
            if (onUnlinked) onUnlinked();
        }
        if (afterAll) afterAll();
    });
    return true;
}

// Signs out locally and records the connect type. Types 3 and 4 share one sign-out, but 3 records
// 1 and 4 records -1. An unlisted type signs nothing out and still records -1.
void PlatformLinking::LocalUnlink(int type) {
    ProgressAccounts& accounts = ProgressLinks::Accounts();
    int value = -1;
    switch (type) {
        case 3: accounts.GpgsAndGameCenterLogout(); value = 1; break;
        case 4: accounts.GpgsAndGameCenterLogout(); break;
        case 5: accounts.AppleLogOut(); break;
        case 0: accounts.FacebookLogout(); break;
        default: break;
    }
    GameOptions::SetPlatformConnectType(type, value);
}

}  // namespace Brindle
