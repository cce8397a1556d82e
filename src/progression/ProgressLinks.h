#pragma once
// What the mail, ranking, player, friend and settings screens need of the layers above them: the
// tutorial director and the test player (set by the composition roots of the executable, src/main),
// and the platform accounts (the client's account layer unless a test installs a fake).
//
//   ProgressLinks::Accounts().IsFaceBookLogin();
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/web/records/WebRecords.h"
#include "platform/engine/Link.h"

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
    template <class Signature>
    using Link = Platform::Link<Signature>;

    // Developer entries: the automatic test player on or off (developer builds only); the two
    // tutorial replays (the step saved, the director re-initialised and the lobby step started),
    // false when the scene has no director.
    inline static Link<void(bool on)> switchTestAI{"ProgressLinks::switchTestAI", Platform::kOptional};
    inline static Link<bool()> restartTutorialStep1{"ProgressLinks::restartTutorialStep1", Platform::kInLobby};
    inline static Link<bool()> restartTutorialStep3{"ProgressLinks::restartTutorialStep3", Platform::kInLobby};
    // The platform accounts, a service tests may replace; null: ProgressAccounts::Default().
    static ProgressAccounts* accounts;

    static ProgressAccounts& Accounts();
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
