// The start-up object: kept across scene loads with its first start-up moment, a time request after
// a long pause in the game scene, and the cached screen aspect ratio the match reads.
#include "app/EssentialObject.h"

#include <gtest/gtest.h>

#include "StartUpFixture.h"
#include "main/ClientWiring.h"
#include "match/MatchStartUp.h"
#include "net/web/WebServer.h"
#include "net/web/WebServerConnector.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "support/TestEngine.h"

namespace Brindle {
namespace {

using Platform::SceneManager;

class EssentialObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartUpTesting::ResetProcessState();
        EssentialObject::screenScpectRatio = 0;
        peer.Start();
        OrvaneProjectSettings::SetStartServerURL_Real(peer.StartUrl());
        Client::WireServices();
        // The web client outlives the scenes, as the title's start-up objects do.
        Platform::GameObject* client = engine.Build("WebServer", [](Platform::GameObject& root) {
            root.AddComponent<WebServerConnector>();
            root.AddComponent<WebServer>();
        });
        engine.DontDestroyOnLoad(client);
        // Each scene brings the start-up object and the scene switcher, as the title scene does.
        for (const char* scene : {SceneManager::TITLE, SceneManager::GAME_PLAY})
            engine.RegisterScene(scene, [](Platform::Engine& e) {
                e.CreateObject("EssentialObject")->AddComponent<EssentialObject>();
                e.CreateObject("SceneManager")->AddComponent<SceneManager>();
            });
    }
    void TearDown() override { StartUpTesting::EndProcessState(peer); }

    // The web login and the start-up data, after which the web client counts as logged in.
    bool LogIn() {
        for (auto send : {&WebServer::SendAuth, &WebServer::SendInit}) {
            bool done = false;
            (WebServer::instance->*send)([&done] { done = true; }, nullptr);
            if (!engine.FramesUntil([&] { return done; }, {20, "the web reply"})) return false;
        }
        return WebServer::instance->isLogin;
    }
    // The time requests the stand-in has had, once those under way have arrived.
    std::size_t TimeRequests() {
        engine.FramesUntil([] { return WebServerConnector::instance->GetRequestListCount() == 0; },
                           {20, "the requests under way"});
        return peer.Requests("ToS_REFRESH_TIME").size();
    }

    void Load(const char* scene) {
        engine.LoadScene(scene);
        engine.Frame();
    }
    int ObjectsNamed(const std::string& name) const {
        int n = 0;
        for (const auto& root : engine.roots())
            if (root->name() == name && !root->isDestroyed()) ++n;
        return n;
    }

    Testing::TestEngine engine;
    Testing::WebPeer peer;
};

TEST_F(EssentialObjectTest, TheFirstInstanceOutlivesSceneLoadsAndKeepsItsStartUpMoment) {
    Load(SceneManager::TITLE);
    EssentialObject* first = EssentialObject::instance;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(MatchStartUp::HasEssentialObject());
    const Platform::DateTime startUp = first->realDateTimeAtStartUp;
    engine.RunFor(5);
    Load(SceneManager::GAME_PLAY);
    Load(SceneManager::TITLE);
    engine.Frame();  // the copies destroyed themselves and are freed
    EXPECT_EQ(EssentialObject::instance, first);
    EXPECT_EQ(first->realDateTimeAtStartUp, startUp);
    EXPECT_EQ(ObjectsNamed("EssentialObject"), 1);
    Platform::Destroy(&first->gameObject());
    engine.Frame();
    EXPECT_EQ(EssentialObject::instance, nullptr);
    EXPECT_FALSE(MatchStartUp::HasEssentialObject());
}

TEST_F(EssentialObjectTest, OnlyALongPauseInTheGameSceneWhileLoggedInAsksForTheTime) {
    struct Case {
        const char* name;
        const char* scene;
        bool login;
        double pausedSeconds;  // by the device's wall clock
        int requests;
    };
    const Case cases[] = {
        {"before the web login", SceneManager::GAME_PLAY, false, 61, 0},
        {"61 s in the game scene", SceneManager::GAME_PLAY, true, 61, 1},
        {"exactly 60 s", SceneManager::GAME_PLAY, true, 60, 0},
        {"on the title scene", SceneManager::TITLE, true, 61, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.login && !WebServer::instance->isLogin) {
            ASSERT_TRUE(LogIn());
        }
        Load(c.scene);
        engine.RunFor(1);
        const std::size_t before = TimeRequests();
        // The pause begins on a millisecond where the two second counts of a minute's pause differ
        // by a little more than 60 when subtracted (one in seven does).
        const std::int64_t startUp = EssentialObject::instance->realDateTimeAtStartUp.ToUnixMillis();
        std::int64_t at = engine.wallClock().UnixMillis() - startUp + 1;
        while (static_cast<double>(at + 60000) / 1000.0 - static_cast<double>(at) / 1000.0 <= 60) ++at;
        engine.wallClock().Set(startUp + at);
        engine.Pause(true);
        engine.wallClock().Jump(c.pausedSeconds);  // no frames run in the background
        engine.Pause(false);
        EXPECT_EQ(TimeRequests() - before, static_cast<std::size_t>(c.requests));
        EXPECT_NEAR(EssentialObject::instance->resumeTime - EssentialObject::instance->pauseTime, c.pausedSeconds, 1e-3);
    }
}

TEST_F(EssentialObjectTest, ThePauseIsMeasuredByTheWallClockSoAMovedDeviceClockCounts) {
    ASSERT_TRUE(LogIn());
    Load(SceneManager::GAME_PLAY);
    engine.RunFor(1);
    const std::size_t before = TimeRequests();
    engine.Pause(true);
    engine.RunFor(2);                   // two seconds pass...
    engine.wallClock().Jump(59);        // ...and the user sets the clock a minute on
    engine.Pause(false);
    EXPECT_EQ(TimeRequests() - before, 1u);
}

TEST_F(EssentialObjectTest, TheAspectRatioIsComputedOnceAndChangesOnlyWhenStored) {
    Load(SceneManager::GAME_PLAY);
    engine.screen().SetSize(720, 1440);
    EXPECT_FLOAT_EQ(MatchStartUp::ScreenAspectRatio(), 2.0f);  // first use: computed
    engine.screen().SetSize(1000, 1000);
    EXPECT_FLOAT_EQ(EssentialObject::GetScreenAspectRatio(), 2.0f);  // cached
    MatchStartUp::StoreScreenAspectRatio(1.0f);                     // the match noticed a new screen
    EXPECT_FLOAT_EQ(EssentialObject::GetScreenAspectRatio(), 1.0f);
}

}  // namespace
}  // namespace Brindle
