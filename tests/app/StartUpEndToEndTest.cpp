// A new player's first start against the loopback stand-ins: the title's states in order with the
// texts they show, the web login and start-up data, the tables downloaded, "2_Game" loaded and the
// lobby root shown; then a match against the bot from the lobby and back to the lobby.
#include "StartUpFixture.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "data/ResourceManager.h"
#include "data/Util.h"
#include "match/GamePlay.h"
#include "match/InGameWidgets.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/services/Device.h"

namespace Brindle::StartUpTesting {
namespace {

using ::testing::ElementsAreArray;

TEST_F(StartUpFixture, ANewGuestGoesFromTheTitleToTheLobbyAndBackToItAfterAMatch) {
    peer.SetNewAccountGames(0);
    StartTitle();
    AcceptTermsAndStart();
    float paymentAt = -1, gameAt = -1;
    ASSERT_TRUE(RunUntil([&] {
        if (paymentAt < 0 && Reached(LS::InitPayment)) paymentAt = engine.clock().time();
        if (gameAt < 0 && engine.activeSceneName() == Platform::SceneManager::GAME_PLAY) gameAt = engine.clock().time();
        return InLobby();
    })) << ::testing::PrintToString(states);

    const std::vector<ShownState> expected = {
        {LS::ShowSplash, ""},
        {LS::Init, "TEXT_DEVICE_INIT"},
        {LS::InitNotification, "TEXT_DEVICE_PUSH_INIT"},
        {LS::InitFireBase, "TEXT_DEVICE_FACEBOOK_INIT"},
        {LS::UserAgreement, "TEXT_DEVICE_USERAGREEMENT"},
        {LS::InitFacebook, "TEXT_DEVICE_PAYMENT_INIT"},
        {LS::LoginReady, "TEXT_LOGIN_READY"},
        {LS::InitPlayGameORGameCenter, "TEXT_WEBSERVER_AUTH"},
        {LS::WebServerAuth, "TEXT_WEBSERVER_AUTH"},
        {LS::CheckSystemPopup, "TEXT_WEBSERVER_INIT"},
        {LS::WebServerInit, "TEXT_WEBSERVER_SYSTEMPOPUP"},
        {LS::TablePatch, "TEXT_WEBSERVER_INIT"},
        {LS::InitPayment, "TEXT_WEBSERVER_PATCH"},
    };
    EXPECT_THAT(states, ElementsAreArray(expected));
    EXPECT_TRUE(Platform::Log::Contains("SetNextLoginState InitFireBase -> UserAgreement"));

    // The login went out without an account and brought one; the consent is stored.
    ASSERT_EQ(peer.Requests("ToS_AUTH").size(), 1u);
    ASSERT_EQ(peer.Requests("ToS_INIT").size(), 1u);
    const std::string id = PlatformBridge::GetString(WebServer::kUserIdKey, "");
    const auto account = peer.Account(id);
    ASSERT_TRUE(account) << id;
    EXPECT_EQ(PlatformBridge::GetInt("UserAgreement", 0), 1);
    EXPECT_EQ(PlatformBridge::GetString("PLATFORM_CONNECT_TYPE_3", ""), "1");  // the games service failed once

    // Every data table and the language's three text tables, all answered.
    const auto files = peer.AssetRequests();
    EXPECT_EQ(files.size(), 20u);
    EXPECT_TRUE(std::all_of(files.begin(), files.end(), [](const auto& f) { return f.status == 200; }));
    EXPECT_EQ(files.back().path, "/v1/Data/Text/data_text_en_VX.txt");
    ASSERT_NE(ResourceManager::instance, nullptr);
    EXPECT_NE(ResourceManager::instance->GetBoosterAssetData("BST_012"), nullptr);

    // The game scene came one full second of gauge after the store step, and the lobby shows the
    // start-up data without a refresh.
    EXPECT_GE(gameAt - paymentAt, 1.0f);
    EXPECT_EQ(engine.activeSceneName(), Platform::SceneManager::GAME_PLAY);
    EXPECT_EQ(Title::instance, nullptr);
    EXPECT_TRUE(peer.Requests("ToS_REFRESH").empty());
    UILobby* lobby = Lobby::instance->uiLobby.get();
    EXPECT_EQ(lobby->refreshCount, 1);
    EXPECT_EQ(lobby->txtGold->text, Util::GetCommaString(account->gold));
    EXPECT_EQ(GameData::myPhotoURL, "C001_C1");

    // The local account file holds the id, level and nickname, and no password.
    const auto record = GameData::LoadLocalAccountData();
    ASSERT_EQ(record.size(), 4u);
    EXPECT_EQ(record[0], id);
    EXPECT_EQ(record[1], "");
    EXPECT_EQ(record[3], account->nickName);

    // Only the lobby's back action is left: the title's went before the game scene loaded.
    auto* keys = Platform::AndroidBackKey::instance;
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(keys->list.size(), 1u);
    EXPECT_EQ(keys->list.back().obj.get(), &lobby->gameObject());

    // A new guest is led into the tutorial at the first lobby entry.
    ASSERT_NE(TutorialManager::instance, nullptr);
    EXPECT_TRUE(RunUntil([] { return TutorialManager::instance->IsTutorialStep(TUTORIAL_STEP::STEP_1_LOBBY); }));

    // A match from the battle page's Play with an owned booster (the tutorial put away); its result
    // screen's OK leads back here after a full refresh.
    PlayFromLobby("BST_001");
    EXPECT_FALSE(lobby->gameObject().activeInHierarchy());
    GamePlay* play = GamePlay::instance;
    ASSERT_NE(play, nullptr);
    auto* widgets = dynamic_cast<InGameWidgets*>(&play->uiGame->screen());
    ASSERT_NE(widgets, nullptr);
    auto resultShown = [&] { return widgets->uiGameResult && Shown(widgets->uiGameResult->btnOk.get()); };
    // The bot's match runs its turn clocks: about 2.5 min of game time.
    ASSERT_TRUE(RunUntil(resultShown, {10 * 60, "the match's result screen"})) << matchLines.str();
    EXPECT_NE(matchLines.str().find("result: "), std::string::npos) << matchLines.str();
    engine.RunFor(1);
    Tap(widgets->uiGameResult->btnOk.get());
    ASSERT_TRUE(RunUntil([&] { return InLobby() && lobby->refreshCount == 2; })) << matchLines.str();
    EXPECT_EQ(peer.Requests("ToS_REFRESH").size(), 1u);
    EXPECT_FALSE(play->gameObject().activeSelf());

    // The back key in the lobby asks whether to quit; the title that registered before is gone.
    engine.PressBack();
    engine.Frame();
    EXPECT_TRUE(DialogOpen());
    EXPECT_EQ(DialogText(), TextDataManager::GetSystemText("TEXT_QUIT_APPLICATION", false));
}

}  // namespace
}  // namespace Brindle::StartUpTesting
