/*
 * Plays the engine's audio events through SDL_mixer. The constructor opens the device and sets
 * ready_; without it Submit returns at once and the queries answer silent, idle or -1. Submit
 * resolves a clip through Find, which loads it once into chunks_, from a file or as a generated
 * tone, and then starts it on a free mixer channel. channels_ remembers the channel a source last
 * played on, so that stop, pause, resume and volume events can reach it again.
 */
#include "platform/render/sdl/SdlAudioSink.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Brindle::Platform::Sdl {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 32;

// A short, soft note as a mono 16-bit WAV file in memory.
std::vector<std::uint8_t> ToneWav(float frequency, float seconds) {
    // Mono at two bytes a sample: 0.18 seconds gives 7938 samples, so 15876 bytes of sound after
    // the 44-byte header.
    const int samples = static_cast<int>(kRate * seconds);
    std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(samples) * 2);
    auto put32 = [&](std::size_t at, std::uint32_t v) { for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i)); };
    auto put16 = [&](std::size_t at, std::uint16_t v) { out[at] = static_cast<std::uint8_t>(v); out[at + 1] = static_cast<std::uint8_t>(v >> 8); };
    std::memcpy(out.data(), "RIFF", 4);
    // The RIFF size leaves out the first 8 bytes, the tag and this number itself.
    put32(4, static_cast<std::uint32_t>(out.size() - 8));
    std::memcpy(out.data() + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);  // PCM
    put16(22, 1);  // mono
    put32(24, kRate);
    put32(28, kRate * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(out.data() + 36, "data", 4);
    put32(40, static_cast<std::uint32_t>(samples * 2));
    for (int i = 0; i < samples; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Rising over 5 ms avoids a click at the start, and by 0.18 seconds the decay has brought
        // the note to about 4% of its height, so its end is soft too.
        const float attack = std::min(1.0f, t / 0.005f);
        const float decay = std::exp(-t * 18.0f);
        const float s = std::sin(6.2831853f * frequency * t) * attack * decay * 0.3f;
        put16(44 + static_cast<std::size_t>(i) * 2, static_cast<std::uint16_t>(static_cast<std::int16_t>(s * 32767)));
    }
    return out;
}

// A note of the pentatonic scale picked by the clip's name, so each sound is told apart by ear.
float NoteFor(const std::string& clip) {
    // Semitones above A at 440 Hz: step 12 gives 880 Hz. The hash below depends on the name's
    // bytes only, so a clip keeps its note from run to run; two clips may share one of the ten.
    static constexpr int kSteps[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
    std::uint32_t h = 2166136261u;
    for (unsigned char c : clip) h = (h ^ c) * 16777619u;
    return 440.0f * std::pow(2.0f, static_cast<float>(kSteps[h % std::size(kSteps)]) / 12.0f);
}

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes a dozen lines to stderr while SDL probes a machine without a sound card. SDL loads the
// library itself; we load the same one first and give it a handler that drops them.
void QuietenAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // A static initialised by a lambda runs once per process, however many sinks are made.
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!alsa) return false;  // no ALSA: nothing to quieten
        if (void* set = dlsym(alsa, "snd_lib_error_set_handler"))
            reinterpret_cast<int (*)(Handler)>(set)(&IgnoreAlsaMessage);
        return true;  // the library stays loaded with the handler for the life of the process
    }();
    (void)done;
}

}  // namespace

SdlAudioSink::SdlAudioSink(std::filesystem::path assetRoot) : root_(std::move(assetRoot)) {
    // A machine without sound is normal (servers, containers): one developer line, then silence.
    QuietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("sound off: no audio device (") + SDL_GetError() + ")");
        return;
    }
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info(std::string("sound off: no audio device (") + Mix_GetError() + ")");
        // Undoes the SDL_InitSubSystem above, because the destructor skips its own clean-up while
        // ready_ is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    Mix_AllocateChannels(kChannels);
    ready_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(std::string("sound on: ") + (driver ? driver : "audio device"));
}

SdlAudioSink::~SdlAudioSink() {
    Uninstall();
    if (!ready_) return;
    // Channels are halted before their chunks are freed, and the chunks are freed while the mixer
    // is still open.
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioSink::Volume(const AudioEvent& e) {
    if (e.mute) return 0;
    return static_cast<int>(std::lround(std::clamp(e.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Returns a reference into chunks_, which stays valid as more clips are added because a std::map
// does not move its entries. Misses are stored too, so a clip without a file is not searched for
// again at the same pitch and loop setting.
SdlAudioSink::Chunk& SdlAudioSink::Find(const std::string& clip, bool loop, float pitch) {
    // Tones are pitched when made, so each pitch is its own entry; files ignore pitch.
    const int cents = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 100));
    // Pitch 1.5 of a one-shot named Tap gives the key Tap@150; the looping form would be Tap@150L.
    // A file is stored under the bare name, which is looked up first and so serves every pitch.
    const std::string toneKey = clip + "@" + std::to_string(cents) + (loop ? "L" : "");
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    if (auto it = chunks_.find(toneKey); it != chunks_.end()) return it->second;

    const std::filesystem::path root = root_.empty() ? Resources::Get().root() : root_;
    if (Resources::IsSafePath(clip)) {
        for (const char* folder : {"Sound/", ""})
            for (const char* ext : {".ogg", ".wav", ".mp3"}) {
                const auto file = root / (std::string(folder) + clip + ext);
                std::error_code ec;
                if (!std::filesystem::is_regular_file(file, ec)) continue;
                if (Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str())) {
                    Chunk& c = chunks_[clip];
                    c.chunk = chunk;
                    c.source = Source::File;
                    return c;
                }
                Log::Warning("sound file not read: " + file.string() + ": " + Mix_GetError());
            }
    }
    Chunk& c = chunks_[toneKey];
    if (loop) return c;  // music and loops we have no file for stay silent
    c.wav = ToneWav(NoteFor(clip) * static_cast<float>(cents) / 100.0f, 0.18f);
    c.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(c.wav.data(), static_cast<int>(c.wav.size())), 1);
    c.source = c.chunk ? Source::Tone : Source::Silent;
    return c;
}

SdlAudioSink::Source SdlAudioSink::SourceOf(const std::string& clip, bool loop, float pitch) {
    if (!ready_) return Source::Silent;
    return Find(clip, loop, pitch).source;
}

void SdlAudioSink::Submit(const AudioEvent& e) {
    if (!ready_) return;
    auto owned = [&]() -> int {
        auto it = channels_.find(e.source);
        return it == channels_.end() ? -1 : it->second;
    };
    switch (e.kind) {
        case AudioEvent::Kind::Play:
        case AudioEvent::Kind::PlayOneShot: {
            if (e.clip.empty()) return;
            if (e.kind == AudioEvent::Kind::Play)
                if (int ch = owned(); ch >= 0) Mix_HaltChannel(ch);  // a source plays one clip at a time
            // Looping counts for Play only: nothing records a one-shot's channel, so a looping one
            // could not be stopped.
            Chunk& c = Find(e.clip, e.loop && e.kind == AudioEvent::Kind::Play, e.pitch);
            if (!c.chunk) return;
            const int loops = e.loop && e.kind == AudioEvent::Kind::Play ? -1 : 0;
            const int ch = Mix_PlayChannel(-1, c.chunk, loops);
            if (ch < 0) return;  // every channel busy: this sound is dropped
            // The mixer hands out channels whose sound has ended. If source A played on channel 3
            // and B now gets it, A's entry must go, or stopping A would silence B.
            for (auto it = channels_.begin(); it != channels_.end();)
                it = it->second == ch ? channels_.erase(it) : std::next(it);
            // A channel keeps its volume from the sound before, so it is set on every start.
            Mix_Volume(ch, Volume(e));
            if (e.kind == AudioEvent::Kind::Play) channels_[e.source] = ch;
            return;
        }
        case AudioEvent::Kind::Stop:
            if (int ch = owned(); ch >= 0) {
                Mix_HaltChannel(ch);
                channels_.erase(e.source);
            }
            return;
        case AudioEvent::Kind::Change:
            if (int ch = owned(); ch >= 0) Mix_Volume(ch, Volume(e));
            return;
        case AudioEvent::Kind::Pause:
            if (int ch = owned(); ch >= 0) Mix_Pause(ch);
            return;
        case AudioEvent::Kind::Resume:
            if (int ch = owned(); ch >= 0) Mix_Resume(ch);
            return;
    }
}

int SdlAudioSink::ChannelOf(const void* source) const {
    // The entry outlasts the end of the clip, until the source is stopped or the channel goes to
    // another sound; IsPlaying asks the mixer for that reason.
    auto it = channels_.find(source);
    return it == channels_.end() ? -1 : it->second;
}

bool SdlAudioSink::IsPlaying(const void* source) const {
    const int ch = ChannelOf(source);
    return ready_ && ch >= 0 && Mix_Playing(ch) != 0;
}

bool SdlAudioSink::IsPaused(const void* source) const {
    const int ch = ChannelOf(source);
    return ready_ && ch >= 0 && Mix_Paused(ch) != 0;
}

int SdlAudioSink::ChannelVolume(const void* source) const {
    const int ch = ChannelOf(source);
    // Passing -1 asks for the volume without changing it.
    return ready_ && ch >= 0 ? Mix_Volume(ch, -1) : -1;
}

}  // namespace Brindle::Platform::Sdl
