#pragma once
// The web client on a frame-driven engine against the loopback web stand-in over real HTTP: the
// connector and the facade on one object, the shared system dialog and loading overlay, and a record
// of every error code the connector reports (passed on to the facade as usual).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/services/DeviceHelperBridge.h"
#include "app/services/OrvaneProjectSettings.h"
#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "main/ClientWiring.h"
#include "net/web/WebServer.h"
#include "net/web/WebServerConnector.h"
#include "net/web/WebServerLinks.h"
#include "peer/WebPeer.h"
#include "platform/engine/Log.h"
#include "platform/services/DeviceServices.h"
#include "support/TestEngine.h"
#include "ui/SystemPopupManager.h"
#include "ui/UISystemPopup.h"
#include "ui/UiTemplates.h"

namespace Brindle::WebTesting {

struct ReportedError {
    std::string cmd;
    int code = 0;
    std::optional<P_Popup> popup;
};

class WebFixture : public ::testing::Test {
public:  // the table cases of the tests reach in
    Testing::TestEngine engine;
    Testing::WebPeer peer;
    WebServer* web = nullptr;
    WebServerConnector* connector = nullptr;
    SystemPopupManager* popups = nullptr;
    std::vector<ReportedError> errors;
    Platform::PushMessaging push;  // the device's push service, which hands out the device token

    void SetUp() override {
        Platform::Log::SetEcho(false);
        Platform::Log::Clear();
        GameData::ResetMemoryState();
        GameOptions::ResetMemoryState();
        TextDataManager::ClearAll();
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", 10);  // English: the shipped texts
        TextDataManager::ReadText();
        TextDataManager::ReadSystemText();
        DeviceHelperBridge::instance().Reset();
        push.Install();
        // The web client with the services as the client wires them, the settings asset pointing at
        // the stand-in; the screens above it are not built here (the command tables build the lobby).
        Platform::LinkBase::UnsetAll();
        peer.Start();
        OrvaneProjectSettings::SetStartServerURL_Real(peer.StartUrl());
        OrvaneProjectSettings::SetPublicLogURL(peer.LogUrl());
        Client::WireServices();
        RegisterUiTemplates();
        popups = engine.Load<SystemPopupManager>(SystemPopupManager::RESOURCE_PATH);
        MakeClient();
    }

    void TearDown() override {
        Platform::LinkBase::UnsetAll();
        DeviceHelperBridge::instance().Reset();
        OrvaneProjectSettings::Unload();
        peer.Stop();
        GameData::ResetMemoryState();
        TextDataManager::ClearAll();
        Platform::Log::SetEcho(true);
    }

    // A fresh connector and facade, as a new scene brings them (the stores stay).
    void MakeClient() {
        if (web) Platform::Destroy(&web->gameObject());
        engine.Frame();
        engine.Build("WebServer", [this](Platform::GameObject& root) {
            connector = root.AddComponent<WebServerConnector>();
            web = root.AddComponent<WebServer>();
        });
        engine.Frame();
        auto routed = connector->onRecvError;
        connector->onRecvError = [this, routed](const std::string& cmd, const std::optional<P_Popup>& popup, int code) {
            errors.push_back({cmd, code, popup});
            if (routed) routed(cmd, popup, code);
        };
    }

    // The push service hands the device its token, as the device facade subscribed for it.
    void DeliverPushToken(const std::string& token) {
        DeviceHelperBridge::instance().InitNotificationService();
        push.DeliverToken(token);
    }

    // A request the stand-in holds ends on the client's time-out: a short one, so that the test does
    // not wait the shipped one out. Every other request keeps the shipped time-out, which a loaded
    // machine's late answer never reaches.
    void StallsEndSoon() { connector->requestTimeoutSeconds = 0.5; }

    // Steps frames until the condition holds, at most the game time given (HTTP answers on their
    // way are waited for in real time).
    Testing::Waited RunUntil(const std::function<bool()>& condition, const Testing::Within& within = {}) {
        return engine.FramesUntil(condition, within);
    }
    // Until the queue is empty and the request in flight has ended.
    bool RunUntilIdle() { return RunUntil([this] { return connector->GetRequestListCount() == 0; }); }

    // ToS_AUTH then ToS_INIT, both answered.
    bool Login() {
        bool authed = false, inited = false;
        web->SendAuth([&] { authed = true; }, nullptr);
        if (!RunUntil([&] { return authed; })) return false;
        web->SendInit([&] { inited = true; }, nullptr);
        return RunUntil([&] { return inited; });
    }

    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const auto& e : errors) codes.push_back(e.code);
        return codes;
    }

    bool DialogShown() const {
        UISystemPopup* dialog = UISystemPopup::instance;
        return dialog && dialog->gameObject().activeSelf();
    }
    std::string DialogText() const {
        UISystemPopup* dialog = UISystemPopup::instance;
        return dialog && dialog->txtDesc ? dialog->txtDesc->text : std::string();
    }
    // Taps the dialog's OK at its place on the screen, once it has finished opening.
    void TapDialogOk() {
        engine.RunFor(0.4f);
        UISystemPopup* dialog = UISystemPopup::instance;
        ASSERT_TRUE(dialog);
        auto* canvas = dialog->gameObject().GetComponent<Platform::Canvas>();
        ASSERT_TRUE(canvas);
        engine.Tap(canvas->WorldToScreen(dialog->btnOK->transform().position()));
        engine.Frame();
    }
};

}  // namespace Brindle::WebTesting
