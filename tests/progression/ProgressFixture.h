#pragma once
// The progression screens against the loopback web stand-in: the web client logged in, the shared
// dialogs, the back-key stack, a lobby root canvas the popups open under, a sound manager with the
// click sound, the shipped league table and English texts, and the screens' templates. Platform accounts
// are a fake that records what the screens asked of it.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "data/AudioData.h"
#include "data/AudioManager.h"
#include "data/FriendsStorage.h"
#include "data/ResourceManager.h"
#include "data/Util.h"
#include "net/web/WebServer.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Audio.h"
#include "progression/ProgressLinks.h"
#include "progression/ProgressionScreens.h"
#include "ui/UiLinks.h"
#include "ui/UiServiceHooks.h"
#include "web/WebFixture.h"

namespace Brindle::ProgressTesting {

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

class ProgressFixture : public WebTesting::WebFixture {
public:
    FakeAccounts accounts;
    Platform::GameObject* lobbyRoot = nullptr;
    Platform::AndroidBackKey* backKey = nullptr;
    std::vector<std::string> links;  // lobby and team hooks that ran, by name
    std::vector<std::string> webViews;
    int videosShown = 0;

    void SetUp() override {
        WebFixture::SetUp();
        Platform::GameObject* keys = engine.CreateObject("BackKey");
        backKey = keys->AddComponent<Platform::AndroidBackKey>();
        lobbyRoot = engine.CreateCanvas("Lobby");
        LobbyRootLink::root = lobbyRoot;
        auto* resources = engine.CreateObject("Resources")->AddComponent<ResourceManager>();
        const auto leagues = ResourceManager::LoadResourceTextAsset("Data/data_league_client");
        ASSERT_TRUE(leagues && resources->LoadLeagueData(*leagues));
        const auto config = ResourceManager::LoadResourceTextAsset("Data/data_config_client");
        ASSERT_TRUE(config && resources->LoadDataConfig(*config));
        MakeSounds();
        RegisterProgressionTemplates();
        ProgressLinks::Reset();
        ProgressLinks::accounts = &accounts;
        ProgressLinks::lobbyRefreshProfile = [this] { links.push_back("refreshProfile"); };
        ProgressLinks::lobbyOpenShopGold = [this] { links.push_back("shopGold"); };
        ProgressLinks::openProfileChooser = [this] { links.push_back("profileChooser"); };
        ProgressLinks::openNickName = [this] { links.push_back("nickName"); };
        ProgressLinks::teamToast = [this](const std::string& text) { links.push_back("toast:" + Plain(text)); };
        ProgressLinks::openTeamInfo = [this](const P_GuildInfoData& team, bool readOnly, bool joinable) {
            links.push_back("teamInfo:" + team.guildName + (readOnly ? ":readOnly" : "") + (joinable ? ":joinable" : ""));
        };
        UiServiceHooks::openWebView = [this](const std::string& url) { webViews.push_back(url); };
        UiServiceHooks::showRewardBasedVideo = [this](UiServiceHooks::Action onSuccess, UiServiceHooks::Action) {
            ++videosShown;
            if (onSuccess) onSuccess();
        };
        engine.Frame();
        ASSERT_TRUE(Login());
    }

    void TearDown() override {
        FriendsStorage::platform = {};
        ProgressLinks::Reset();
        UiServiceHooks::Reset();
        LobbyRootLink::root.Reset();
        WebFixture::TearDown();
    }

    void MakeSounds() {
        // The repeat guard is process-wide and each engine's real-time clock starts at 0 again.
        AudioManager::lastPlayedSound.reset();
        AudioManager::lastPlayedSoundTime = -1;
        engine.Build("AudioManager", [](Platform::GameObject& root) {
            auto* audio = root.AddComponent<AudioManager>();
            auto* data = root.AddChild("Data")->AddComponent<AudioData>();
            data->AddSound("Out_btn", Platform::AudioClip::Named("Out_btn"));
            audio->audioDatas.emplace_back(data);
            audio->bgmSource = root.AddChild("Bgm")->AddComponent<Platform::AudioSource>();
            auto* holder = root.AddChild("Sounds");
            audio->soundSourceObject = holder;
            audio->soundSource.emplace_back(holder->AddChild("S0")->AddComponent<Platform::AudioSource>());
        });
    }

    // The text without its rich-text tags.
    static std::string Plain(const std::string& text) {
        std::string out;
        bool inTag = false;
        for (char ch : text) {
            if (ch == '<') inTag = true;
            else if (ch == '>') inTag = false;
            else if (!inTag) out += ch;
        }
        return out;
    }
    // The shipped text of the id, without its font tag: what a label or dialog that took it shows.
    static std::string Text(const char* id) { return TextDataManager::GetText(id, false); }
    std::string UserId() const { return web->userID(); }
    std::int64_t UserIdNumber() const { return Util::ParseLong(web->userID()); }

    // Waits until the stand-in has the n-th request of the command and its reply has been handled.
    bool WaitFor(const std::string& cmd, std::size_t n = 1) {
        return RunUntil([&] { return peer.Requests(cmd).size() >= n && connector->GetRequestListCount() == 0; });
    }
    nlohmann::json Sent(const std::string& cmd, std::size_t i = 0) const {
        const auto requests = peer.Requests(cmd);
        if (i >= requests.size()) return {};
        return nlohmann::json::parse(requests[i].body, nullptr, false);
    }

    // A tap at the middle of the widget, once the popups above it have finished opening.
    void Tap(const Platform::Component* widget) {
        ASSERT_TRUE(widget);
        ASSERT_TRUE(widget->gameObject().activeInHierarchy()) << widget->gameObject().path();
        engine.TapOn(widget->gameObject());
        engine.Frame();
    }
    void Settle() { engine.RunFor(0.4f); }
    void CloseDialog() {
        if (UISystemPopup* dialog = UISystemPopup::instance) dialog->gameObject().SetActive(false);
    }
    int Clicks() { return engine.audioLog().Played("Out_btn"); }
};

}  // namespace Brindle::ProgressTesting
