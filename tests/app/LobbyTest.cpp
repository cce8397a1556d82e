// The lobby root when the game scene starts: the voice set of the language, the lobby shown only
// after the title (else put away), the daily league's reward request and the team's community link.
#include "StartUpFixture.h"

#include "data/AudioData.h"
#include "data/AudioManager.h"
#include "data/TodayLeagueTypes.h"
#include "match/UIMatchLoading.h"

namespace Brindle::StartUpTesting {
namespace {

class LobbyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", 10);
        Client::GameSceneOptions game;
        game.report = std::make_shared<Client::MatchReport>(lines);
        game.withLobby = true;
        Client::RegisterGameScene(engine, game);
    }
    void TearDown() override {
        AppServiceHooks::Reset();
        GameData::ResetMemoryState();
        TextDataManager::ClearAll();
    }
    // The game scene, as after the title (with the start-up object) or on its own.
    void LoadGame(bool afterTitle) {
        if (afterTitle) engine.CreateObject("EssentialObject")->AddComponent<EssentialObject>();
        engine.LoadScene(Platform::SceneManager::GAME_PLAY);
        engine.RunFrames(2);
    }
    static bool LobbyShown() {
        const Lobby* lobby = Lobby::instance;
        return lobby && lobby->uiLobby && lobby->uiLobby->gameObject().activeInHierarchy();
    }

    Testing::TestEngine engine;
    std::ostringstream lines;
};

TEST_F(LobbyTest, KoreanJapaneseAndAnyOtherLanguagePickTheirVoiceSet) {
    const std::pair<int, const char*> cases[] = {{GameOptions::LANGUAGE_KOREAN, "Voice_ko"},
                                                 {GameOptions::LANGUAGE_JAPANESE, "Voice_ja"},
                                                 {GameOptions::LANGUAGE_ENGLISH, "Voice_en"},
                                                 {GameOptions::LANGUAGE_FRENCH, "Voice_en"}};
    for (const auto& [language, set] : cases) {
        SCOPED_TRACE(set);
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", language);
        LoadGame(false);
        AudioManager* sounds = AudioManager::instance.get();
        ASSERT_NE(sounds, nullptr);
        ASSERT_GE(sounds->audioDatas.size(), 4u);
        ASSERT_NE(sounds->audioDatas[3].get(), nullptr);
        EXPECT_EQ(sounds->audioDatas[3]->gameObject().name(), set);
        EXPECT_TRUE(sounds->soundDic.count("voc_turn_my")) << "the clip tables were rebuilt";
    }
}

TEST_F(LobbyTest, OnlyAfterTheTitleIsTheLobbyShownAndTheMusicPlayed) {
    LoadGame(false);
    EXPECT_FALSE(LobbyShown());
    EXPECT_EQ(engine.audioLog().PlayedClips(), std::vector<std::string>{});
    LoadGame(true);
    EXPECT_TRUE(LobbyShown());
    EXPECT_EQ(Lobby::instance->uiLobby->refreshCount, 1);
    const auto played = engine.audioLog().PlayedClips();
    EXPECT_NE(std::find(played.begin(), played.end(), "bgm_lobby"), played.end());
}

TEST_F(LobbyTest, ShowingOrPuttingAwayTheLobbyEndsASearch) {
    LoadGame(true);
    UIMatchLoading* search = UIMatchLoading::Create(*engine.CreateObject("UIMatchLoading"));
    engine.Frame();
    for (bool init : {true, false}) {
        search->StartMatch("BST_001", 5, false);
        ASSERT_TRUE(search->IsOpen());
        if (init) Lobby::instance->InitLobby(false);
        else Lobby::instance->CloseLobby();
        EXPECT_FALSE(search->IsOpen());
        EXPECT_FALSE(search->IsLookShown());
    }
}

TEST_F(LobbyTest, ADueLeagueRewardIsAskedForOnlyWhileItsWeekdayStays) {
    for (bool weekdayChanges : {false, true}) {
        SCOPED_TRACE(weekdayChanges ? "the weekday changed" : "the same weekday");
        using S = TodayLeagueState;
        GameData::todayLeagueRwdFlag = std::vector<S>{S::GOT_REWARD, S::GOT_REWARD, S::GOT_REWARD, S::CAN_REWARD};
        int leagueRequests = 0, rewardRequests = 0;
        AppServiceHooks::requestTodayLeague = [&](AppServiceHooks::Action done) {
            ++leagueRequests;
            if (weekdayChanges) GameData::todayLeagueRwdFlag = std::vector<S>{S::CAN_REWARD};
            done();
        };
        AppServiceHooks::requestTodayLeagueReward = [&](AppServiceHooks::Action) { ++rewardRequests; };
        Platform::Log::Clear();
        LoadGame(true);
        EXPECT_TRUE(Platform::Log::Contains("--UITodayLeaguePopup-SendRequestTodayLeague(3)"));
        EXPECT_EQ(leagueRequests, 1);
        EXPECT_EQ(rewardRequests, weekdayChanges ? 0 : 1);
    }
}

TEST_F(LobbyTest, OnlyAPlayerInATeamAsksForItsDataAndOpensTheCommunityLink) {
    for (int guild : {0, 7}) {
        SCOPED_TRACE(guild);
        GameData::myGuildId = guild;
        std::vector<int> asked;
        int links = 0;
        AppServiceHooks::guildDetailInfo = [&](int id, AppServiceHooks::Action done) {
            asked.push_back(id);
            done();
        };
        AppServiceHooks::commSocketConnect = [&] { ++links; };
        LoadGame(true);
        EXPECT_EQ(asked, guild > 0 ? std::vector<int>{guild} : std::vector<int>{});
        EXPECT_EQ(links, guild > 0 ? 1 : 0);
    }
}

}  // namespace
}  // namespace Brindle::StartUpTesting
