#pragma once
// The start-up objects (web client, account, purchase, video and attribution layers, web viewer),
// the system dialog and loading overlay on a frame-driven engine, wired as the title's composition
// root wires them, with the web client logged in to the loopback web stand-in over real HTTP: the
// services' flows run against it without the title.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "StartUpFixture.h"
#include "app/StartUp.h"
#include "main/ClientWiring.h"
#include "ui/SystemPopupManager.h"
#include "ui/UiTemplates.h"

namespace Brindle::StartUpTesting {

class ServiceFixture : public ::testing::Test {
public:
    Testing::TestEngine engine;
    Testing::WebPeer peer;

    void SetUp() override {
        ResetProcessState();
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", 10);
        peer.Start();
        OrvaneProjectSettings::SetStartServerURL_Real(peer.StartUrl());
        OrvaneProjectSettings::SetPublicLogURL(peer.LogUrl());
        TextDataManager::ReadSystemText();
        TextDataManager::ReadText();
        RegisterUiTemplates();
        EnsureStartUpObjects(engine);
        Client::WireFramework();
        Client::WireServices();
        engine.Instantiate(SystemPopupManager::RESOURCE_PATH);
        engine.RunFrames(2);
    }

    void TearDown() override { EndProcessState(peer); }

    // A new account's login; true once the web client holds its token.
    bool LogIn() {
        bool done = false;
        WebServer::instance->SendAuth([&done] { done = true; }, nullptr);
        return RunUntil([&] { return done; });
    }

    // Steps frames until the condition holds, at most the game time given.
    Testing::Waited RunUntil(const std::function<bool()>& condition, const Testing::Within& within = {}) {
        return engine.FramesUntil(condition, within);
    }
    // Until the web client has nothing queued.
    bool RunUntilIdle() {
        return RunUntil([] { return WebServerConnector::instance->GetRequestListCount() == 0; });
    }

    static bool DialogOpen() { return StartUpFixture::DialogOpen(); }
    static std::string DialogText() { return StartUpFixture::DialogText(); }
    // Closes an open dialog with its OK, as the player would.
    void TapDialogOk() {
        ASSERT_TRUE(DialogOpen());
        engine.RunFor(0.4f);
        engine.TapOn(UISystemPopup::instance->btnOK->gameObject());
        engine.RunFor(0.4f);
    }
};

}  // namespace Brindle::StartUpTesting
