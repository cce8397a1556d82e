/*
 * Runs the SDL audio sink against a temporary asset folder that holds one generated clip. The
 * fixture writes the clip and then opens the sink on the folder's root. The tests ask the sink
 * where a clip's sound comes from, or submit events and read the channel state back. A source is
 * just an address, so the tests use local ints as identities and never read their values.
 */
#include "platform/render/sdl/SdlAudioSink.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using namespace Brindle::Platform;
using Sdl::SdlAudioSink;

class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment. The variable has to
        // be in place before the sink is made, as SDL reads it when audio is opened.
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // a mixer without a sound card
        // The process id keeps test processes that run side by side from deleting each other's
        // folder.
        root = std::filesystem::temp_directory_path() / ("brindle-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Sound");
        WriteWav(root / "Sound" / "ingame_swap.wav");
        sink = std::make_unique<SdlAudioSink>(root);
        // A skip here leaves out the test body, yet TearDown still runs and removes the folder.
        if (!sink->ready()) GTEST_SKIP() << "no audio output";
    }
    void TearDown() override {
        sink.reset();
        std::filesystem::remove_all(root);
    }
    static void WriteWav(const std::filesystem::path& file) {
        // 0.5 s of silence, mono 16-bit 22050 Hz.
        const std::uint32_t samples = 11025, bytes = samples * 2;
        std::ofstream out(file, std::ios::binary);
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        // The RIFF size counts what follows its own 8 bytes: 36 header bytes plus 22050 of data
        // gives 22086. The integers go out in the machine's own byte order, so the header is right
        // on little-endian machines.
        out.write("RIFF", 4); u32(36 + bytes); out.write("WAVEfmt ", 8); u32(16); u16(1); u16(1);
        // The byte rate follows from the other fields: 22050 samples a second times 2 bytes a
        // sample is 44100.
        u32(22050); u32(44100); u16(2); u16(16); out.write("data", 4); u32(bytes);
        std::string zeros(bytes, '\0');
        out.write(zeros.data(), bytes);
    }
    static AudioEvent Event(AudioEvent::Kind kind, const void* source, std::string clip, bool loop = false) {
        AudioEvent e;
        e.kind = kind;
        e.source = source;
        e.clip = std::move(clip);
        e.loop = loop;
        return e;
    }
    std::filesystem::path root;
    std::unique_ptr<SdlAudioSink> sink;
};

TEST_F(Audio, ClipsComeFromFilesElseTones) {
    struct Case {
        const char* clip;
        bool loop;
        SdlAudioSink::Source expected;
    };
    const Case cases[] = {
        {"ingame_swap", false, SdlAudioSink::Source::File},
        {"ingame_swap", true, SdlAudioSink::Source::File},
        {"ingame_startblock", false, SdlAudioSink::Source::Tone},
        {"bgm_lobby", true, SdlAudioSink::Source::Silent},  // no music file: no endless tone
        {"../Sound/ingame_swap", false, SdlAudioSink::Source::Tone},  // never read outside the assets
    };
    for (const auto& c : cases) EXPECT_EQ(sink->SourceOf(c.clip, c.loop), c.expected) << c.clip;
}

TEST_F(Audio, SourcesPlayChangeAndStopTheirOwnChannel) {
    int a = 0, b = 0;
    auto play = Event(AudioEvent::Kind::Play, &a, "ingame_swap", true);
    play.volume = 0.5f;
    sink->Submit(play);
    sink->Submit(Event(AudioEvent::Kind::Play, &b, "ingame_startblock"));
    ASSERT_TRUE(sink->IsPlaying(&a));
    EXPECT_TRUE(sink->IsPlaying(&b));
    EXPECT_NE(sink->ChannelOf(&a), sink->ChannelOf(&b));
    // Half of SDL_mixer's full channel volume of 128.
    EXPECT_EQ(sink->ChannelVolume(&a), 64);

    auto mute = Event(AudioEvent::Kind::Change, &a, "ingame_swap", true);
    mute.mute = true;
    sink->Submit(mute);
    EXPECT_EQ(sink->ChannelVolume(&a), 0);

    sink->Submit(Event(AudioEvent::Kind::Stop, &a, "ingame_swap"));
    EXPECT_FALSE(sink->IsPlaying(&a));
    // A stopped source gives its channel up, and -1 stands for having none.
    EXPECT_EQ(sink->ChannelOf(&a), -1);

    // Playing again on a source replaces its clip; a one-shot takes no channel of the source.
    int c = 0;
    sink->Submit(Event(AudioEvent::Kind::Play, &c, "ingame_swap", true));
    // Kept for the rest of the test: the one-shot, the second Play and the pause with its resume
    // must all leave the source on this channel number.
    const int first = sink->ChannelOf(&c);
    sink->Submit(Event(AudioEvent::Kind::PlayOneShot, &c, "ingame_startblock"));
    EXPECT_EQ(sink->ChannelOf(&c), first);
    sink->Submit(Event(AudioEvent::Kind::Play, &c, "ingame_swap", true));
    EXPECT_TRUE(sink->IsPlaying(&c));

    // A pause holds the source's channel; the resume goes on on the same one.
    sink->Submit(Event(AudioEvent::Kind::Pause, &c, "ingame_swap", true));
    EXPECT_TRUE(sink->IsPaused(&c));
    sink->Submit(Event(AudioEvent::Kind::Resume, &c, "ingame_swap", true));
    EXPECT_FALSE(sink->IsPaused(&c));
    EXPECT_EQ(sink->ChannelOf(&c), first);
}

}  // namespace
