#pragma once
// A fake of the platform accounts as the lobby and progression screens reach them (ProgressAccounts,
// the account layer's interface that tests may replace): no platform is logged in unless the test
// gives the player an own entry, and nothing is linked, copied or shared but recorded. Install() puts
// it in place of the account layer until Uninstall() or its end.
//
//   Testing::FakePlatformAccount account;
//   account.own = ProgressAccounts::OwnEntry{type, "fb-1", "https://graph.test/fb-1/picture"};
//   account.Install();
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "progression/ProgressLinks.h"

namespace Brindle::Testing {

class FakePlatformAccount : public ProgressAccounts {
public:
    std::optional<OwnEntry> own;  // the first own entry of the account table
    bool facebook = false;        // logged in with the social login
    std::vector<std::string> shared;

    ~FakePlatformAccount() override { Uninstall(); }
    void Install() {
        if (installed_) return;
        previous_ = ProgressLinks::accounts;
        ProgressLinks::accounts = this;
        installed_ = true;
    }
    void Uninstall() {
        if (!installed_) return;
        if (ProgressLinks::accounts == this) ProgressLinks::accounts = previous_;
        installed_ = false;
    }

    bool IsFaceBookLogin() const override { return facebook; }
    bool IsGpgsLogin() const override { return false; }
    bool IsAppleLogin() const override { return false; }
    void FacebookLogin(OnInitComplete callback) override { Refuse(std::move(callback)); }
    void LoginGpgsOrGameCenter(OnInitComplete callback) override { Refuse(std::move(callback)); }
    void SignInWithApple(OnInitComplete callback) override { Refuse(std::move(callback)); }
    void FacebookLogout() override {}
    void GpgsAndGameCenterLogout() override {}
    void AppleLogOut() override {}
    std::optional<OwnEntry> GetMyPlatformData() const override { return own; }
    std::vector<P_LinkPlatform> GetMyPlatformDataToLinkPlatformData(int) const override { return {}; }
    bool FindFirendID(const std::string&) const override { return false; }
    void CopyClipboardUserId(const std::string&, const std::string&) override {}
    void Share(const std::string& text) override { shared.push_back(text); }

private:
    static void Refuse(OnInitComplete callback) {
        if (callback) callback(false);
    }
    ProgressAccounts* previous_ = nullptr;
    bool installed_ = false;
};

}  // namespace Brindle::Testing
