#pragma once
// The progression screens in the shipped client against the loopback web stand-in, with the shipped
// league table and English texts. Platform accounts are a fake that records what the screens asked of
// it (a service: the platform's account layer, support/FakeAccounts.h).
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "data/AudioManager.h"
#include "data/FriendsStorage.h"
#include "data/ResourceManager.h"
#include "data/Util.h"
#include "lobby/UILobby.h"
#include "lobby/UIMenu.h"
#include "net/web/WebServerConnector.h"
#include "progression/RoadFixture.h"
#include "support/FakeAccounts.h"
#include "support/FakeServices.h"
#include "net/web/WebServer.h"
#include "progression/ProgressLinks.h"
#include "teams/UITeamNotiMessage.h"

namespace Brindle::ProgressTesting {

using Testing::FakeAccounts;

// The shipped client logged in and in the lobby with nothing over it (RoadFixture's), with the
// platform account layer replaced by FakeAccounts. Screens open as a player opens them: the side menu's entries, the lobby's buttons.
class ProgressFixture : public StartUpTesting::ProgressFixture {
public:
    FakeAccounts accounts;
    Testing::FakeAds ads;  // the advert service, whose videos the tests play
    WebServer* web = nullptr;
    WebServerConnector* connector = nullptr;

    void SetUp() override {
        ads.Install();
        StartUpTesting::ProgressFixture::SetUp();
        if (HasFatalFailure()) return;
        web = WebServer::instance;
        connector = WebServerConnector::instance;
        ASSERT_TRUE(web && connector);
        accounts.Install();
        // A sound is not played twice within its window: the clicks of a test count from here.
        AudioManager::lastPlayedSound.reset();
        AudioManager::lastPlayedSoundTime = -1;
        engine.Frame();
    }

    void TearDown() override {
        accounts.Uninstall();
        StartUpTesting::ProgressFixture::TearDown();
        ads.Uninstall();
    }

    // The client logged in with the title; kept for the tests' first step.
    bool Login() { return web && web->isLogin; }

    // One of the side menu's entries: the lobby's menu button, then the entry once the menu is open.
    void OpenFromMenu(Platform::Ref<Platform::Button> UIMenu::*entry) {
        UILobby* lobby = UILobby::instance.get();
        ASSERT_TRUE(lobby);
        Tap(lobby->btnMenu.get());
        UIMenu* menu = UIMenu::instance.get();
        ASSERT_TRUE(menu && menu->gameObject().activeSelf());
        engine.RunFor(0.5f);  // the menu's opening
        Tap((menu->*entry).get());
    }
    // The player's own details: the lobby's face button.
    void OpenOwnDetails() {
        UILobby* lobby = UILobby::instance.get();
        ASSERT_TRUE(lobby);
        Tap(lobby->btnPlayer.get());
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

    void Settle() { engine.RunFor(0.4f); }
    static bool DialogShown() { return DialogOpen(); }
    // The dialog's text as it was given, tags and all.
    static std::string DialogText() {
        UISystemPopup* dialog = UISystemPopup::instance;
        return dialog && dialog->txtDesc ? dialog->txtDesc->text : std::string();
    }
    void TapDialogOk() { TapDialog(true); }
    void CloseDialog() {
        if (UISystemPopup* dialog = UISystemPopup::instance) dialog->gameObject().SetActive(false);
    }
    int Clicks() { return engine.audioLog().Played("Out_btn"); }
    // The team toast that shows, as "toast:" and its plain text; "" when none shows. HideToast puts it away.
    static std::string Toasted() {
        const UITeamNotiMessage* toast = UITeamNotiMessage::instance;
        if (!toast || !toast->gameObject().activeSelf() || !toast->_message) return {};
        return "toast:" + Plain(toast->_message->text);
    }
    static void HideToast() {
        if (UITeamNotiMessage* toast = UITeamNotiMessage::instance) toast->gameObject().SetActive(false);
    }
    static bool Opened(const Platform::Behaviour* screen) { return screen && screen->gameObject().activeSelf(); }
};

}  // namespace Brindle::ProgressTesting
