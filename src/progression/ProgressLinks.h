#pragma once
// What the mail, ranking, player, friend and settings screens need of screens and services that
// live elsewhere: the lobby root's redraws and shop page, the team info popup and team toast, the
// profile-picture and nickname popups, the tutorial director and the test player, and the platform
// accounts. Those layers set the hooks when they start; an unset hook writes a log line and does
// nothing, so the screens work alone.
//
//   ProgressLinks::openTeamInfo = [](const P_GuildInfoData& t, bool readOnly, bool joinable) { ... };
//   ProgressLinks::Accounts().IsFaceBookLogin();
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/web/records/WebRecords.h"

namespace Brindle {

// The platform accounts as these screens use them: the social login, the games service and the third
// sign-in, the own entries of the account table and their link records, the social friends, the
// clipboard and the share sheet. Default(): the client's account layer (OrvaneManager) and share
// sheet; tests install a fake.
class ProgressAccounts {
public:
    using OnInitComplete = std::function<void(bool success)>;
    // The first own entry of the account table.
    struct OwnEntry {
        int platformtype = -1;  // ePlatformType number
        std::string id;
        std::string url;        // picture address
    };

    virtual ~ProgressAccounts() = default;
    virtual bool IsFaceBookLogin() const = 0;
    virtual bool IsGpgsLogin() const = 0;
    virtual bool IsAppleLogin() const = 0;
    virtual void FacebookLogin(OnInitComplete callback) = 0;
    virtual void LoginGpgsOrGameCenter(OnInitComplete callback) = 0;
    virtual void SignInWithApple(OnInitComplete callback) = 0;
    virtual void FacebookLogout() = 0;
    virtual void GpgsAndGameCenterLogout() = 0;
    virtual void AppleLogOut() = 0;
    virtual std::optional<OwnEntry> GetMyPlatformData() const = 0;
    virtual std::vector<P_LinkPlatform> GetMyPlatformDataToLinkPlatformData(int platformType) const = 0;
    // Whether the account table has an entry under the id (a social friend).
    virtual bool FindFirendID(const std::string& id) const = 0;
    // Shows the message in the system dialog and puts the id on the clipboard.
    virtual void CopyClipboardUserId(const std::string& userId, const std::string& message) = 0;
    // The device's share sheet with a plain text.
    virtual void Share(const std::string& text) = 0;

    static ProgressAccounts& Default();
};

struct ProgressLinks {
    using Action = std::function<void()>;

    // Lobby root: UILobby::RefreshProfile, OnClickShop(true).
    static Action lobbyRefreshProfile, lobbyOpenShopGold;
    // UITeamInfo::SetData(team, readOnly) or (team, joinable, fromRankings) from a ranking row.
    static std::function<void(const P_GuildInfoData& team, bool readOnly, bool joinable)> openTeamInfo;
    // UITeamNotiMessage::Open(text).
    static std::function<void(const std::string& text)> teamToast;
    // UIProfile (picture chooser) and UINickName.
    static Action openProfileChooser, openNickName;
    // Developer entries: the automatic test player on or off; the two tutorial replays (the step saved,
    // the director re-initialised and the lobby step started), false when the scene has no director.
    static std::function<void(bool on)> switchTestAI;
    static std::function<bool()> restartTutorialStep1, restartTutorialStep3;
    // The platform accounts; null: ProgressAccounts::Default().
    static ProgressAccounts* accounts;

    static ProgressAccounts& Accounts();
    static void Run(const Action& action, const char* what);
    static void Reset();  // every hook unset
};

// Linking the account to a platform, as the friends and settings screens do it.
struct PlatformLinking {
    using Action = std::function<void()>;
    // ToS_LINK_PLATFORM with the link records of the platform's own entries (nothing without one);
    // on the reply, each accepted platform runs onLinked; each refused one shows
    // "POPUP_OPTION_PLATFORM_LINK_FAILED", is signed out here (LocalUnlink, then onUnlinked) and keeps
    // the connect value 1; afterAll runs last. False when nothing was sent.
    static bool SendLink(int platformType, Action onLinked, Action onUnlinked, Action afterAll);
    // Signs the platform out here and stores its connect value: 1 for the games service (no automatic
    // sign-in at the next start), -1 for the others.
    static void LocalUnlink(int platformType);
};

}  // namespace Brindle
