#pragma once
// A fake of the platform account layer as the progression screens reach it (ProgressAccounts): the
// social login, the games service and the third sign-in, the account table's own entries and link
// records, the social friends, the clipboard and the share sheet. It records what the screens asked
// of it; a test sets what the platform answers.
//
//   Testing::FakeAccounts accounts;
//   accounts.Install();            // the screens ask this one until Uninstall or its end
//   accounts.facebook = true;      // signed in to the social login
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "progression/ProgressLinks.h"

namespace Brindle::Testing {

class FakeAccounts : public ProgressAccounts {
public:
    bool facebook = false, gpgs = false, apple = false;
    bool loginSucceeds = true;
    std::optional<OwnEntry> own;
    std::vector<P_LinkPlatform> links;  // what GetMyPlatformDataToLinkPlatformData gives
    std::vector<std::string> friendIds;
    std::vector<std::string> calls;     // "FacebookLogin", "FacebookLogout", ...
    std::vector<std::string> shared;
    std::vector<std::pair<std::string, std::string>> copied;

    FakeAccounts() = default;
    FakeAccounts(const FakeAccounts&) = delete;
    FakeAccounts& operator=(const FakeAccounts&) = delete;
    ~FakeAccounts() override { Uninstall(); }

    void Install() { ProgressLinks::accounts = this; }
    void Uninstall() {
        if (ProgressLinks::accounts == this) ProgressLinks::accounts = nullptr;
    }

    bool IsFaceBookLogin() const override { return facebook; }
    bool IsGpgsLogin() const override { return gpgs; }
    bool IsAppleLogin() const override { return apple; }
    void FacebookLogin(OnInitComplete cb) override { Login("FacebookLogin", facebook, std::move(cb)); }
    void LoginGpgsOrGameCenter(OnInitComplete cb) override { Login("LoginGpgsOrGameCenter", gpgs, std::move(cb)); }
    void SignInWithApple(OnInitComplete cb) override { Login("SignInWithApple", apple, std::move(cb)); }
    void FacebookLogout() override { calls.push_back("FacebookLogout"), facebook = false; }
    void GpgsAndGameCenterLogout() override { calls.push_back("GpgsAndGameCenterLogout"), gpgs = false; }
    void AppleLogOut() override { calls.push_back("AppleLogOut"), apple = false; }
    std::optional<OwnEntry> GetMyPlatformData() const override { return own; }
    std::vector<P_LinkPlatform> GetMyPlatformDataToLinkPlatformData(int type) const override {
        std::vector<P_LinkPlatform> out;
        for (const auto& l : links)
            if (l.platformType == type) out.push_back(l);
        return out;
    }
    bool FindFirendID(const std::string& id) const override {
        return std::find(friendIds.begin(), friendIds.end(), id) != friendIds.end();
    }
    void CopyClipboardUserId(const std::string& id, const std::string& message) override { copied.emplace_back(id, message); }
    void Share(const std::string& text) override { shared.push_back(text); }

private:
    void Login(const char* name, bool& flag, OnInitComplete cb) {
        calls.push_back(name);
        if (loginSucceeds) flag = true;
        if (cb) cb(loginSucceeds);
    }
};

}  // namespace Brindle::Testing
