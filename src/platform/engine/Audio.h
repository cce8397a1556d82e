#pragma once
// Sound: AudioSource components play named clips; every play goes to the AudioSink, which the
// desktop backend turns into sound and tests record.
//
//   auto* src = obj->AddComponent<AudioSource>();
//   src->clip = AudioClip::Named("ingame_startblock", 1.2f);
//   src->SetVolume(0.7f);
//   src->Play();
//   sink.Played("ingame_startblock");    // RecordingAudioSink in tests
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"

namespace Brindle::Platform {

struct AudioClip {
    std::string name;
    float length = 1.0f;  // seconds
    static std::shared_ptr<const AudioClip> Named(std::string name, float length = 1.0f) {
        return std::make_shared<const AudioClip>(AudioClip{std::move(name), length});
    }
};

struct AudioEvent {
    enum class Kind { Play, PlayOneShot, Stop, Change, Pause, Resume };
    Kind kind = Kind::Play;
    const void* source = nullptr;  // identifies the playing source
    std::string sourceName;        // the source's object name
    std::string clip;
    float volume = 1, pitch = 1;
    bool loop = false, mute = false;
};

class AudioSink {
public:
    virtual ~AudioSink();
    static AudioSink& Get();  // the sink of the running engine (a silent one otherwise)
    void Install();
    void Uninstall();
    virtual void Submit(const AudioEvent& event) = 0;

private:
    AudioSink* previous_ = nullptr;
    bool installed_ = false;
};

class NullAudioSink final : public AudioSink {
public:
    void Submit(const AudioEvent&) override {}
};

class RecordingAudioSink final : public AudioSink {
public:
    void Submit(const AudioEvent& event) override { events_.push_back(event); }
    const std::vector<AudioEvent>& events() const { return events_; }
    // Clip names of Play and PlayOneShot events, in order.
    std::vector<std::string> PlayedClips() const;
    int Played(std::string_view clip) const;
    void Clear() { events_.clear(); }

private:
    std::vector<AudioEvent> events_;
};

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;

    float volume() const { return volume_; }
    void SetVolume(float v);
    float pitch() const { return pitch_; }
    void SetPitch(float p);
    bool loop() const { return loop_; }
    void SetLoop(bool l);
    bool mute() const { return mute_; }
    void SetMute(bool m);

    void Play();
    void Stop();
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
    // Holds the playing clip where it is; UnPause goes on from there. Play and Stop end the pause.
    void Pause();
    void UnPause();
    bool isPaused() const { return paused_; }
    // Playing until stopped (looping) or until the clip's length at its pitch has passed (real
    // time, the paused time not counted); not while paused.
    bool isPlaying() const;

private:
    AudioEvent Event(AudioEvent::Kind kind, const std::string& clipName, float volume) const;
    void Changed();
    float volume_ = 1, pitch_ = 1;
    bool loop_ = false, mute_ = false, playing_ = false, paused_ = false;
    double startedAt_ = 0;
    double pausedAt_ = 0;
    std::string playingClip_;
    float playingLength_ = 0;
};

}  // namespace Brindle::Platform
