/*
 * Turns calls on a source into events for whichever sink is current, and works out from the clock
 * whether a clip still plays. Each event copies the source's settings at that moment. Installed
 * sinks are chained through previous_, with a silent fallback when none is current. Nothing marks
 * a clip's natural end: playing_ stays set until Stop, and isPlaying compares elapsed real time
 * with the length kept by Play.
 */
#include "platform/engine/Audio.h"

#include <algorithm>

#include "platform/engine/Clock.h"

namespace Brindle::Platform {
namespace {
AudioSink* g_current = nullptr;
}

AudioSink::~AudioSink() { Uninstall(); }

AudioSink& AudioSink::Get() {
    if (g_current) return *g_current;
    static NullAudioSink fallback;
    return fallback;
}

void AudioSink::Install() {
    // A second Install would make previous_ point to this very sink, and Uninstall would then
    // leave it current.
    if (installed_) return;
    previous_ = g_current;
    g_current = this;
    installed_ = true;
}

void AudioSink::Uninstall() {
    if (!installed_) return;
    if (g_current == this) g_current = previous_;
    installed_ = false;
}

std::vector<std::string> RecordingAudioSink::PlayedClips() const {
    std::vector<std::string> out;
    for (const auto& e : events_)
        if (e.kind == AudioEvent::Kind::Play || e.kind == AudioEvent::Kind::PlayOneShot) out.push_back(e.clip);
    return out;
}

int RecordingAudioSink::Played(std::string_view clip) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
        return (e.kind == AudioEvent::Kind::Play || e.kind == AudioEvent::Kind::PlayOneShot) && e.clip == clip;
    }));
}

AudioEvent AudioSource::Event(AudioEvent::Kind kind, const std::string& clipName, float volume) const {
    AudioEvent e;
    e.kind = kind;
    e.source = this;
    e.sourceName = gameObject().name();
    e.clip = clipName;
    e.volume = volume;
    e.pitch = pitch_;
    e.loop = loop_;
    e.mute = mute_;
    return e;
}

void AudioSource::Changed() {
    if (isPlaying()) AudioSink::Get().Submit(Event(AudioEvent::Kind::Change, playingClip_, volume_));
}

void AudioSource::SetVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); Changed(); }
void AudioSource::SetPitch(float p) { pitch_ = p; Changed(); }
void AudioSource::SetLoop(bool l) { loop_ = l; Changed(); }
void AudioSource::SetMute(bool m) { mute_ = m; Changed(); }

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    // Name and length are copied, so assigning another clip later does not alter what Stop and
    // Pause report or when this one ends.
    playingClip_ = clip->name;
    playingLength_ = clip->length;
    startedAt_ = Clock::Get().realtimeSinceStartupAsDouble();
    AudioSink::Get().Submit(Event(AudioEvent::Kind::Play, playingClip_, volume_));
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    paused_ = false;
    AudioSink::Get().Submit(Event(AudioEvent::Kind::Stop, playingClip_, volume_));
}

// Leaves the playing state alone, so a one-shot neither restarts nor ends the source's own clip.
// Volume 0.5 with scale 0.5 submits 0.25.
void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioEvent e = Event(AudioEvent::Kind::PlayOneShot, oneShot->name, volume_ * volumeScale);
    e.loop = false;
    AudioSink::Get().Submit(e);
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    paused_ = true;
    pausedAt_ = Clock::Get().realtimeSinceStartupAsDouble();
    AudioSink::Get().Submit(Event(AudioEvent::Kind::Pause, playingClip_, volume_));
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    // Moving the start by the length of the pause keeps it out of the elapsed time: started at 10,
    // paused at 13, resumed at 20 gives a start of 17, so 3 seconds have been played.
    startedAt_ += Clock::Get().realtimeSinceStartupAsDouble() - pausedAt_;
    AudioSink::Get().Submit(Event(AudioEvent::Kind::Resume, playingClip_, volume_));
}

bool AudioSource::isPlaying() const {
    if (!playing_ || paused_) return false;
    if (loop_) return true;
    double elapsed = Clock::Get().realtimeSinceStartupAsDouble() - startedAt_;
    // A clip of 1.2 seconds at pitch 2 ends after 0.6 seconds; a zero or negative pitch is timed
    // as 1.
    float rate = pitch_ > 0 ? pitch_ : 1.0f;
    return elapsed * rate < playingLength_;
}

}  // namespace Brindle::Platform
