/*
 * Drives AudioManager inside a simulated engine: a test builds a manager with named clips and
 * channels, plays effects or music, steps the time, and compares the audio log and the channels
 * with what it expects. Clip names end in the number of their list, as in "a#0", so the log also
 * shows which list a sound came from. Mute switches and the record of live managers are static and
 * reach across managers, while volumes and the mute setting pass through the key-value store.
 * Tests clear the log between phases so that counts cover only the latest calls.
 */
#include "data/AudioManager.h"

#include "data/AudioData.h"
#include "platform/engine/KeyValueStore.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Brindle {
namespace {

using Platform::AudioClip;
using Platform::AudioEvent;
using Platform::AudioSource;
using Platform::GameObject;

using ClipList = std::vector<std::string>;

class AudioManagerTest : public ::testing::Test {
protected:
    // The last effect's name is static, so without this reset it would carry over into the next
    // test.
    ~AudioManagerTest() override { AudioManager::lastPlayedSound.reset(); }

    // A manager with one AudioData per clip list, a music channel "Bgm" and effect channels "S0".."Sn".
    AudioManager* Make(const std::vector<ClipList>& soundLists, int channels = 3, const ClipList& music = {"lobby", "battle"}) {
        AudioManager* manager = nullptr;
        // Lists and channels are attached inside the callback, because tests read soundDic and
        // randomSoundNames as soon as Make returns.
        engine.Build("Audio", [&](GameObject& root) {
            manager = root.AddComponent<AudioManager>();
            int n = 0;
            for (const ClipList& list : soundLists) {
                auto* data = root.AddChild("Data" + std::to_string(n))->AddComponent<AudioData>();
                for (const std::string& name : list) data->AddSound(name, AudioClip::Named(name + "#" + std::to_string(n)));
                // Only the first list carries music, so a manager made without any sound list has
                // no music either.
                if (n == 0) {
                    for (const std::string& name : music) data->AddBgm(name, AudioClip::Named(name, 60));
                }
                manager->audioDatas.emplace_back(data);
                ++n;
            }
            manager->bgmSource = root.AddChild("Bgm")->AddComponent<AudioSource>();
            GameObject* holder = root.AddChild("Sounds");
            manager->soundSourceObject = holder;
            for (int i = 0; i < channels; ++i) {
                manager->soundSource.emplace_back(holder->AddChild("S" + std::to_string(i))->AddComponent<AudioSource>());
            }
        });
        return manager;
    }

    // (channel object, clip) of every Play event, in order.
    std::vector<std::pair<std::string, std::string>> Plays() {
        std::vector<std::pair<std::string, std::string>> out;
        for (const AudioEvent& e : engine.audioLog().events()) {
            if (e.kind == AudioEvent::Kind::Play) out.emplace_back(e.sourceName, e.clip);
        }
        return out;
    }
    void Clear() { engine.audioLog().Clear(); }

    Testing::TestEngine engine;
};

// The second call comes 30 ms after the first and is dropped. Later three calls fall on the same
// instant, yet both "Out_menu" calls play, because "Click" has become the last name by the time
// the third one arrives.
TEST_F(AudioManagerTest, RepeatsOfTheLastEffectWithin50msAreDropped) {
    AudioManager* m = Make({{"Out_menu", "Click"}});
    m->PlaySound("Out_menu");
    engine.RunFor(0.03f);
    m->PlaySound("Out_menu");
    EXPECT_EQ(engine.audioLog().Played("Out_menu#0"), 1);

    engine.RunFor(0.1f);
    Clear();
    // Another effect in between: the filter only remembers the last name.
    m->PlaySound("Out_menu");
    m->PlaySound("Click");
    m->PlaySound("Out_menu");
    EXPECT_EQ(engine.audioLog().Played("Out_menu#0"), 2);
    EXPECT_EQ(engine.audioLog().Played("Click#0"), 1);

    // Unknown and empty names play nothing.
    Clear();
    m->PlaySound("");
    m->PlaySound("nope");
    // The list holds two sounds, indices 0 and 1, so 7 and -1 are out of range on either side.
    m->PlaySound(7);
    m->PlaySound(-1);
    EXPECT_TRUE(Plays().empty());
}

TEST_F(AudioManagerTest, EffectsTakeTheRingInTurn) {
    AudioManager* m = Make({{"a", "b", "c", "d"}});
    m->volume_sound = 0.4f;
    for (const char* n : {"a", "b", "c", "d"}) m->PlaySound(n);
    // With three channels the fourth effect wraps round to S0 and takes it over from "a". The four
    // names differ, so the repeat filter lets them all through at the same instant.
    const std::vector<std::pair<std::string, std::string>> expected = {{"S0", "a#0"}, {"S1", "b#0"}, {"S2", "c#0"}, {"S0", "d#0"}};
    EXPECT_EQ(Plays(), expected);
    EXPECT_FLOAT_EQ(m->soundSource[0]->volume(), 0.4f);
    EXPECT_FALSE(m->soundSource[0]->loop());

    m->StopSound("b");
    EXPECT_FALSE(m->soundSource[1]->isPlaying());
    EXPECT_TRUE(m->soundSource[2]->isPlaying());
    m->StopAllSound();
    EXPECT_FALSE(m->soundSource[2]->isPlaying());
}

TEST_F(AudioManagerTest, AYoungLoopKeepsItsChannelAnOldOneGivesItUp) {
    AudioManager* m = Make({{"loop", "a", "b", "c"}});
    m->PlayLoopSound("loop"); // channel 0
    EXPECT_TRUE(m->IsLoopSoundPlaying("loop"));
    EXPECT_TRUE(m->soundSource[0]->loop());
    // At 10 s the loop is younger than the 30 s limit. "a" and "b" use up S1 and S2, so "c" finds
    // the ring at S0 and has to go one further.
    engine.RunFor(10);
    m->PlaySound("a"); // S1
    m->PlaySound("b"); // S2
    Clear();
    m->PlaySound("c"); // would be S0: skips the loop's channel
    EXPECT_EQ(Plays(), (std::vector<std::pair<std::string, std::string>>{{"S1", "c#0"}}));
    EXPECT_TRUE(m->soundSource[0]->isPlaying());
    EXPECT_TRUE(m->IsLoopSoundPlaying("loop"));

    engine.RunFor(21); // past 30 s since the loop started
    // The loop is now 31 s old. "c" took S1, so "a" goes to S2 and only "b" comes round to S0. The
    // old loop is stopped there, but its channel stays empty for this call.
    m->PlaySound("a");  // S2
    Clear();
    m->PlaySound("b");  // reaches S0: stops the loop and moves on to S1
    EXPECT_EQ(Plays(), (std::vector<std::pair<std::string, std::string>>{{"S1", "b#0"}}));
    EXPECT_FALSE(m->soundSource[0]->isPlaying());
    EXPECT_FALSE(m->IsLoopSoundPlaying("loop"));
}

// There is one loop at a time: "l1" starts on S0, "l2" takes the next channel, S1, and the first
// one is stopped rather than left running beside it.
TEST_F(AudioManagerTest, ANewLoopReplacesTheOldOne) {
    AudioManager* m = Make({{"l1", "l2"}});
    m->PlayLoopSound("l1");
    m->PlayLoopSound("l2");
    EXPECT_FALSE(m->soundSource[0]->isPlaying());
    EXPECT_TRUE(m->IsLoopSoundPlaying("l2"));
    m->StopLoopSound();
    EXPECT_FALSE(m->soundSource[1]->isPlaying());
    EXPECT_FALSE(m->IsLoopSoundPlaying("l2"));
}

TEST_F(AudioManagerTest, MutedEffectsPlayNothingAndStartNoLoop) {
    AudioManager* m = Make({{"loop", "a"}});
    m->PlaySound("a");
    AudioManager::SetMuteSound(true);
    EXPECT_FALSE(m->soundSource[0]->isPlaying()); // muting stops what plays
    EXPECT_EQ(Platform::KeyValueStore::Get().GetInt("SOUND_MUTE", -1), 1);
    Clear();
    m->PlayLoopSound("loop");
    m->PlaySound(0);
    EXPECT_FALSE(m->IsLoopSoundPlaying("loop"));
    EXPECT_TRUE(Plays().empty());
    // The toggle returns the new mute state, so false means that effects are audible again.
    EXPECT_FALSE(AudioManager::SetToggleSound());
    // No time has passed since the muted call with the same index. If that call had counted as the
    // last effect, the repeat filter could drop this one.
    m->PlaySound(0);
    EXPECT_EQ(Plays().size(), 1u);
}

TEST_F(AudioManagerTest, FamiliesOfNumberedEffects) {
    AudioManager* m = Make({{"hit_1", "hit_2", "hit", "a_hit", "boom_1", "boom_12"}});
    // Here a family is the name on one side of the underscore with a single character on the
    // other, so "a_hit" joins "hit" as "hit_1" does. Plain "hit" is no member of its own family,
    // and "boom_12" belongs to none.
    ASSERT_EQ(m->randomSoundNames.size(), 2u);
    std::vector<std::string> hit = m->randomSoundNames.at("hit");
    std::sort(hit.begin(), hit.end());
    EXPECT_EQ(hit, (std::vector<std::string>{"a_hit", "hit_1", "hit_2"}));
    EXPECT_EQ(m->randomSoundNames.at("boom"), std::vector<std::string>{"boom_1"});

    for (int i = 0; i < 20; ++i) {
        m->PlayRandomSound("hit");
        // The step of 0.1 s is longer than the 50 ms repeat window. Without it, picking the same
        // name twice running would be dropped and the count would fall short of 20.
        engine.RunFor(0.1f);
    }
    for (const auto& [channel, clip] : Plays()) {
        EXPECT_TRUE(clip == "hit_1#0" || clip == "hit_2#0" || clip == "a_hit#0") << clip;
    }
    EXPECT_EQ(Plays().size(), 20u);
    Clear();
    m->PlayRandomSound("nothing");
    m->PlayRandomSound("hit_");
    EXPECT_TRUE(Plays().empty());
}

// "a" gets index 0 and "shared" index 1. The second list reuses 1 for its own "shared", so "z"
// gets 2 and not 3, and index 1 now plays the second list's clip.
TEST_F(AudioManagerTest, ALaterListOverridesTheClipKeepingTheFirstIndex) {
    AudioManager* m = Make({{"a", "shared"}, {"shared", "z"}});
    EXPECT_EQ(m->soundDic.at("shared"), 1);
    EXPECT_EQ(m->soundDic.at("z"), 2);
    m->PlaySound(1);
    EXPECT_EQ(Plays(), (std::vector<std::pair<std::string, std::string>>{{"S0", "shared#1"}}));
}

TEST_F(AudioManagerTest, MusicLoopsRestartsAndFollowsTheMuteSwitch) {
    AudioManager* m = Make({{"a"}});
    m->PlayBgm("lobby");
    AudioSource& bgm = *m->bgmSource;
    EXPECT_TRUE(bgm.isPlaying());
    EXPECT_TRUE(bgm.loop());
    EXPECT_FLOAT_EQ(bgm.volume(), 0.7f);
    const AudioClipRef loaded = m->bgmAudioClip;

    // The same name again: restarted on the same loaded instance.
    Clear();
    m->PlayBgm("lobby");
    EXPECT_EQ(m->bgmAudioClip, loaded);
    EXPECT_EQ(engine.audioLog().Played("lobby"), 1);

    m->PlayBgm("battle");
    EXPECT_NE(m->bgmAudioClip, loaded);
    EXPECT_EQ(*m->GetLastPlayedBgmName(), "battle");

    AudioManager::SetMuteBgm(true);
    EXPECT_FALSE(bgm.isPlaying());
    // While muted, only the name is recorded. Unmuting therefore starts "lobby", not the "battle"
    // that was playing when the mute came.
    m->PlayBgm("lobby"); // remembered while muted
    EXPECT_FALSE(bgm.isPlaying());
    Clear();
    AudioManager::SetMuteBgm(false);
    EXPECT_TRUE(bgm.isPlaying());
    EXPECT_EQ(engine.audioLog().Played("lobby"), 1);

    m->PlayBgm("unknown");
    // A name without a clip must not replace the remembered one, or a later unmute would have
    // nothing to play.
    EXPECT_EQ(*m->GetLastPlayedBgmName(), "lobby");

    // A pause holds the track where it is: resuming plays nothing from its start again.
    Clear();
    m->PauseBgm();
    EXPECT_FALSE(m->IsPlayingBgm());
    m->UnPauseBgm();
    EXPECT_TRUE(m->IsPlayingBgm());
    EXPECT_EQ(engine.audioLog().Played("lobby"), 0);
    ASSERT_EQ(engine.audioLog().events().size(), 2u);
    EXPECT_EQ(engine.audioLog().events()[0].kind, Platform::AudioEvent::Kind::Pause);
    EXPECT_EQ(engine.audioLog().events()[1].kind, Platform::AudioEvent::Kind::Resume);
}

// A volume drag writes the stored volume at every step; the frame never waits on the disk for it,
// and the last value reaches the settings file by itself. The disk stalls: the store's temporary
// file is a pipe that nobody reads until the drag is over (or 10 s have passed).
TEST_F(AudioManagerTest, AVolumeDragNeverWaitsOnTheDisk) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("brindle-drag-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "settings.json").string();
    // Opening a pipe for writing blocks until someone opens it for reading, so whichever thread
    // writes the settings hangs here until the disk thread below reads.
    ASSERT_EQ(::mkfifo((file + ".tmp").c_str(), 0600), 0);
    auto store = std::make_unique<Platform::FileKeyValueStore>(file);
    store->Install();
    AudioManager* m = Make({{"a"}});

    std::mutex mutex;
    std::condition_variable changed;
    bool dragOver = false;
    std::atomic<bool> diskReleased = false;
    std::thread disk([&] {
        {
            std::unique_lock lock(mutex);
            // The time limit makes a drag that does wait on the disk fail the test instead of
            // hanging it.
            changed.wait_for(lock, std::chrono::seconds(10), [&] { return dragOver; });
        }
        // Set before the pipe is opened: a drag step that was stuck on the write can only continue
        // after this, so it is sure to find the flag true.
        diskReleased = true;
        const int fd = ::open((file + ".tmp").c_str(), O_RDONLY);
        char buffer[4096];
        while (fd >= 0 && ::read(fd, buffer, sizeof buffer) > 0) {}
        if (fd >= 0) ::close(fd);
    });
    for (int step = 0; step < 60; ++step) m->SetVolumeBGM(static_cast<float>(step) / 100.0f);
    // Read before dragOver is set. Afterwards the disk thread raises the flag in every run, and
    // the check would mean nothing.
    const bool waitedOnTheDisk = diskReleased;
    {
        std::lock_guard lock(mutex);
        dragOver = true;
    }
    changed.notify_all();
    disk.join();
    EXPECT_FALSE(waitedOnTheDisk);

    m->SetVolumeBGM(0.75f);  // the finger lifts
    auto stored = [&]() -> float {
        // The file may not exist yet, or may still be a pipe, and opening a pipe would block this
        // thread. The -1 lies outside the volumes used, so the polling loop simply goes on.
        if (!fs::is_regular_file(file)) return -1;
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const auto values = Platform::FileKeyValueStore::Decode(text.str());
        if (!values) return -1;
        const auto it = values->find("volume_bgm");
        return it == values->end() ? -1 : std::get<float>(it->second);
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (stored() != 0.75f && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // 0.75 is exact in binary, so comparing for equality is sound even after the trip through
    // text.
    EXPECT_EQ(stored(), 0.75f);
    store.reset();
    EXPECT_EQ(stored(), 0.75f);
    fs::remove_all(dir);
}

TEST_F(AudioManagerTest, StopBgmFadesOutFrameByFrame) {
    AudioManager* m = Make({{"a"}});
    m->PlayBgm("lobby");
    m->StopBgm();
    AudioSource& bgm = *m->bgmSource;
    // StopBgm takes the first step of 0.05 itself, from 0.7 to 0.65. Five frames bring it to 0.4,
    // and eight more reach silence, so the ten below suffice to stop the source and release the
    // clip.
    EXPECT_FLOAT_EQ(bgm.volume(), 0.65f);
    engine.RunFrames(5);
    EXPECT_NEAR(bgm.volume(), 0.4f, 1e-5);
    EXPECT_TRUE(bgm.isPlaying());
    engine.RunFrames(10);
    EXPECT_FALSE(bgm.isPlaying());
    EXPECT_EQ(m->bgmAudioClip, nullptr);

    // New music during a fade is not faded out with the old one.
    m->PlayBgm("battle");
    m->StopBgm();
    m->PlayBgm("lobby");
    // Twenty frames are more than the 14 steps of a whole fade from 0.7, so a fade still running
    // would have silenced the new track.
    engine.RunFrames(20);
    EXPECT_TRUE(bgm.isPlaying());
    EXPECT_FLOAT_EQ(bgm.volume(), 0.7f);
}

TEST_F(AudioManagerTest, VolumesComeFromAndGoToTheSettings) {
    // Stored before the manager is made, since the manager takes its volumes from the settings
    // while being built. The effect volume has no stored value and stays at 0.7.
    Platform::KeyValueStore::Get().SetFloat("volume_bgm", 0.2f);
    AudioManager* m = Make({{"a"}});
    EXPECT_FLOAT_EQ(m->volume_bgm, 0.2f);
    EXPECT_FLOAT_EQ(m->volume_sound, 0.7f);
    m->PlayBgm("lobby");
    m->SetVolumeBGM(0.5f);
    EXPECT_FLOAT_EQ(m->bgmSource->volume(), 0.5f);
    EXPECT_FLOAT_EQ(Platform::KeyValueStore::Get().GetFloat("volume_bgm", 0), 0.5f);
    m->SetVolumeSound(0.3f);
    EXPECT_FLOAT_EQ(Platform::KeyValueStore::Get().GetFloat("volume_sound", 0), 0.3f);
    m->PlaySound("a");
    EXPECT_FLOAT_EQ(m->soundSource[0]->volume(), 0.3f);
}

TEST_F(AudioManagerTest, LiveManagersAreTrackedAndMutingReachesAll) {
    AudioManager* first = Make({{"a"}});
    AudioManager* second = Make({{"a"}});
    EXPECT_EQ(AudioManager::instance.get(), second);
    first->PlayBgm("lobby");
    second->PlayBgm("battle");
    AudioManager::SetMuteBgm(true);
    EXPECT_FALSE(first->bgmSource->isPlaying());
    EXPECT_FALSE(second->bgmSource->isPlaying());
    // Unmuting starts the music again, so the last mute of this test has a playing source to stop.
    AudioManager::SetMuteBgm(false);

    Platform::Destroy(&second->gameObject());
    engine.RunFrames(1);
    // The instance becomes null when its manager goes; it does not fall back to the first one,
    // which is still alive.
    EXPECT_EQ(AudioManager::instance.get(), nullptr);
    AudioManager* third = Make({{"a"}});
    EXPECT_EQ(AudioManager::instances.size(), 2u); // the destroyed one was dropped
    EXPECT_EQ(AudioManager::instance.get(), third);
    AudioManager::SetMuteBgm(true); // reaches the survivors only, without touching freed ones
    EXPECT_FALSE(first->bgmSource->isPlaying());
}

} // namespace
} // namespace Brindle
