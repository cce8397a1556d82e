// The client's match with its sound manager, headless on a recording sink: the turns, rounds, end and
// result play their effects, voices and music in order, and the stored volumes and mute switches apply.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "main/GameScene.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "support/TestEngine.h"

namespace {

using namespace Brindle;
using Platform::AudioEvent;

class MatchSound : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Log::SetEcho(false);
        Platform::Random::InitState(5);
    }
    void TearDown() override {
        GameData::matchPartnerType = 0;
        GamePlayData::ClearForTest();
    }
    void Start(Client::SoundSettings sound = {}) {
        Client::GameSceneOptions options{report, true, true};
        options.sound = sound;
        Client::RegisterGameScene(engine, options);
        engine.LoadScene(Client::GAME_SCENE);
    }
    Testing::TestEngine engine{1.0f / 30.0f};
    std::ostringstream lines;
    std::shared_ptr<Client::MatchReport> report = std::make_shared<Client::MatchReport>(lines);
};

TEST_F(MatchSound, TurnsRoundsEndAndResultSoundInOrder) {
    Start();
    for (int frame = 0; frame < 30 * 400 && !report->finished(); ++frame) engine.Frame();
    ASSERT_TRUE(report->finished()) << lines.str();
    engine.RunFor(3.0f);  // the result screen's opening

    // What the match plays of its own, music and effects in one stream; the final round's music
    // depends on the scores at that moment, either track is right.
    const std::set<std::string> dressing = {"ingame_startblock", "bgm_ingame", "bgm_ingame2", "bgm_ingame3_1", "bgm_ingame3_2",
                                            "ingame_turneffect", "voc_round_1", "voc_round_2", "voc_round_3", "voc_round_final",
                                            "voc_turn_my", "voc_turn_opp", "Ingame_ending", "voc_result_win",
                                            "voc_result_lose", "voc_result_draw", "ingame_resultobject"};
    std::vector<std::string> played;
    for (const AudioEvent& e : engine.audioLog().events())
        if (e.kind == AudioEvent::Kind::Play && dressing.count(e.clip))
            played.push_back(e.clip == "bgm_ingame3_2" ? "bgm_ingame3_1" : e.clip);

    const GamePlay* play = GamePlay::instance;
    ASSERT_NE(play, nullptr);
    const bool localFirst = play->firstTurn == GamePlay::MY_TURN;
    std::vector<std::string> expected = {"ingame_startblock", "bgm_ingame"};
    for (int round = 1; round <= 4; ++round)
        for (int side = 0; side < 2; ++side) {
            expected.push_back("ingame_turneffect");
            if (side == 0) {
                if (round == 2) expected.push_back("bgm_ingame2");  // past half of the rounds
                if (round == 4) expected.push_back("bgm_ingame3_1");
                expected.push_back(round == 4 ? "voc_round_final" : "voc_round_" + std::to_string(round));
            }
            expected.push_back((side == 0) == localFirst ? "voc_turn_my" : "voc_turn_opp");
        }
    expected.push_back("Ingame_ending");
    expected.push_back(report->result() == GameResult::WIN    ? "voc_result_win"
                       : report->result() == GameResult::LOSE ? "voc_result_lose"
                                                              : "voc_result_draw");
    expected.push_back("ingame_resultobject");
    EXPECT_EQ(played, expected);

    // The board's own effects sounded too, and the music is stopped under the result screen.
    EXPECT_GT(engine.audioLog().Played("ingame_moveblock"), 0);
    EXPECT_GT(engine.audioLog().Played("ingame_popblock"), 0);
    std::optional<AudioEvent::Kind> lastMusic;
    for (const AudioEvent& e : engine.audioLog().events())
        if (e.sourceName == "Bgm") lastMusic = e.kind;
    EXPECT_EQ(lastMusic, AudioEvent::Kind::Stop);
}

TEST_F(MatchSound, StoredVolumesAndMuteSwitchesApply) {
    struct Case {
        const char* name;
        float storedMusic, storedSound;
        int musicMuted, soundMuted;
        Client::SoundSettings run;   // the command line's volumes
        float music, sound;          // volumes heard; -1: nothing plays on that side
    };
    const Case cases[] = {
        {"defaults", -1, -1, 0, 0, {}, 0.7f, 0.7f},
        {"stored volumes", 0.5f, 0.3f, 0, 0, {}, 0.5f, 0.3f},
        {"volumes of this run", 0.5f, 0.3f, 0, 0, {0.2f, 0.9f}, 0.2f, 0.9f},
        {"music muted", -1, -1, 1, 0, {}, -1, 0.7f},
        {"effects muted", -1, -1, 0, 1, {}, 0.7f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& store = engine.memoryStore();
        store.DeleteAll();
        if (c.storedMusic >= 0) store.SetFloat("volume_bgm", c.storedMusic);
        if (c.storedSound >= 0) store.SetFloat("volume_sound", c.storedSound);
        store.SetInt("BGM_MUTE", c.musicMuted);
        store.SetInt("SOUND_MUTE", c.soundMuted);
        engine.audioLog().Clear();
        Start(c.run);
        engine.RunFor(10.0f);  // the start and the first turn's banner and voices

        std::vector<float> musicVolumes, soundVolumes;
        for (const AudioEvent& e : engine.audioLog().events())
            if (e.kind == AudioEvent::Kind::Play) (e.sourceName == "Bgm" ? musicVolumes : soundVolumes).push_back(e.volume);
        if (c.music < 0) EXPECT_TRUE(musicVolumes.empty());
        else EXPECT_EQ(musicVolumes, std::vector<float>{c.music});
        if (c.sound < 0) {
            EXPECT_TRUE(soundVolumes.empty());
        } else {
            EXPECT_GE(soundVolumes.size(), 3u);  // the start, the banner and the turn's voices
            for (float v : soundVolumes) EXPECT_FLOAT_EQ(v, c.sound);
        }
        if (c.run.soundVolume) {
            EXPECT_FLOAT_EQ(store.GetFloat("volume_sound"), *c.run.soundVolume);  // kept for later runs
        }
    }
}

}  // namespace
