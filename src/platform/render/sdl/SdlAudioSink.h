#pragma once
// Sound through SDL_mixer. A clip plays from assets/Sound/<name>.ogg|wav|mp3 (or assets/<name>.*)
// when there is such a file; otherwise a one-shot or non-looping clip plays a short generated tone
// (its note chosen by the clip's name, raised by the pitch) and a looping clip, such as music,
// stays silent. Without an audio device every call is a no-op (one informational log line says so).
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"

struct Mix_Chunk;

namespace Brindle::Platform::Sdl {

class SdlAudioSink final : public AudioSink {
public:
    enum class Source { File, Tone, Silent };

    // assetRoot: where Sound/ lies (empty: the resources' root at the time of each first play).
    explicit SdlAudioSink(std::filesystem::path assetRoot = {});
    ~SdlAudioSink() override;
    SdlAudioSink(const SdlAudioSink&) = delete;
    SdlAudioSink& operator=(const SdlAudioSink&) = delete;

    bool ready() const { return ready_; }
    void Submit(const AudioEvent& event) override;

    // For inspection: the mixer channel a source plays on (-1: none), and where a clip comes from.
    int ChannelOf(const void* source) const;
    bool IsPlaying(const void* source) const;
    bool IsPaused(const void* source) const;
    int ChannelVolume(const void* source) const;  // 0..128, -1 when not playing
    Source SourceOf(const std::string& clip, bool loop, float pitch = 1);

private:
    struct Chunk {
        Mix_Chunk* chunk = nullptr;
        std::vector<std::uint8_t> wav;  // generated tones keep their bytes
        Source source = Source::Silent;
    };
    Chunk& Find(const std::string& clip, bool loop, float pitch);
    static int Volume(const AudioEvent& e);

    std::filesystem::path root_;
    bool ready_ = false;
    std::map<std::string, Chunk> chunks_;
    std::map<const void*, int> channels_;  // the source's looping or last played clip
};

}  // namespace Brindle::Platform::Sdl
