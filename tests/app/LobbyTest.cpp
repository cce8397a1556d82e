// The lobby root when the game scene starts: the voice set of the language, the lobby shown only
// after the title (else put away), the daily league's reward request and the team's community link.
#include "StartUpFixture.h"

#include "data/AudioData.h"
#include "data/AudioManager.h"
#include "data/TodayLeagueTypes.h"
#include "match/UIMatchLoading.h"
#include "net/socket/SocketManager.h"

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
    // The offline lobby scene brings the matchmaking screen for the tutorial's scripted search.
    UIMatchLoading* search = UIMatchLoading::instance ? UIMatchLoading::instance
                                                      : UIMatchLoading::Create(*engine.CreateObject("UIMatchLoading"));
    ASSERT_TRUE(search);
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

// After the title, against the stand-in: a due daily-league reward is asked for after the league's
// data, unless the reward's weekday changed with it; a player in a team asks for the team's data and
// then opens the community link.
class LobbyAfterTitleTest : public StartUpFixture {
protected:
    // The start-up data of every account with the league flags and the team given.
    void ServeStartUpData(std::vector<int> leagueFlags, int guildId) {
        peer.SetHandler("ToS_INIT", [this, leagueFlags, guildId](const Testing::WebPeerRequest&, Testing::WebPeerAccount& a) {
            ToC_INIT reply = peer.InitReply(a);
            reply.tlRwdFlag = leagueFlags;
            reply.guildId = guildId;
            return Testing::WebPeer::ReplyText(ToC_INIT::className, WebJson::Write(reply));
        });
    }
    std::vector<std::string> LobbyCommands() const {
        std::vector<std::string> out;
        for (const auto& r : peer.Requests())
            if (r.cmd == "ToS_TODAYS_LEAGUE_DATA" || r.cmd == "ToS_REWARD_TODAYS_LEAGUE" || r.cmd == "ToS_GUILD_INFO_DETAIL")
                out.push_back(r.cmd);
        return out;
    }
};

TEST_F(LobbyAfterTitleTest, ADueLeagueRewardIsAskedForOnlyWhileItsWeekdayStays) {
    using S = TodayLeagueState;
    const std::vector<int> dueOnThursday = {static_cast<int>(S::GOT_REWARD), static_cast<int>(S::GOT_REWARD),
                                            static_cast<int>(S::GOT_REWARD), static_cast<int>(S::CAN_REWARD)};
    for (bool weekdayChanges : {false, true}) {
        SCOPED_TRACE(weekdayChanges ? "the weekday changed" : "the same weekday");
        ServeStartUpData(dueOnThursday, 0);
        ToC_TODAYS_LEAGUE_DATA league;
        league.tlRwdFlag = weekdayChanges ? std::vector<int>{static_cast<int>(S::CAN_REWARD)} : dueOnThursday;
        peer.SetReply("ToS_TODAYS_LEAGUE_DATA", league);
        const std::size_t before = LobbyCommands().size();
        Platform::Log::Clear();
        StartAgain();
        ASSERT_TRUE(RunUntil([] { return InLobby(); }));
        ASSERT_TRUE(RunUntil([&] { return LobbyCommands().size() >= before + (weekdayChanges ? 1 : 2); }));
        engine.RunFor(0.5f);
        const std::vector<std::string> all = LobbyCommands();
        const std::vector<std::string> sent(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        EXPECT_TRUE(Platform::Log::Contains("--UITodayLeaguePopup-SendRequestTodayLeague(3)"));
        std::vector<std::string> expected = {"ToS_TODAYS_LEAGUE_DATA"};
        if (!weekdayChanges) expected.push_back("ToS_REWARD_TODAYS_LEAGUE");
        EXPECT_EQ(sent, expected);
    }
}

TEST_F(LobbyAfterTitleTest, OnlyAPlayerInATeamAsksForItsDataAndOpensTheCommunityLink) {
    options.online = true;  // the client that plays online has the socket manager for the link
    auto communityLinkAsked = [] { return SocketManager::instance && SocketManager::instance->startCommSocekt; };
    for (int guild : {0, 7}) {
        SCOPED_TRACE(guild);
        ServeStartUpData({}, guild);
        const std::size_t before = peer.Requests("ToS_GUILD_INFO_DETAIL").size();
        StartAgain();
        ASSERT_TRUE(RunUntil([] { return InLobby(); }));
        if (guild > 0) {
            ASSERT_TRUE(RunUntil(communityLinkAsked));
        }
        engine.RunFor(0.5f);
        const auto asked = peer.Requests("ToS_GUILD_INFO_DETAIL");
        ASSERT_EQ(asked.size(), before + (guild > 0 ? 1 : 0));
        if (guild > 0) {
            const auto record = WebJson::Parse<ToS_GUILD_INFO_DETAIL>(asked.back().body);
            ASSERT_TRUE(record);
            EXPECT_EQ(record->guildId, guild);
        }
        EXPECT_EQ(communityLinkAsked(), guild > 0);
    }
}

}  // namespace
}  // namespace Brindle::StartUpTesting
