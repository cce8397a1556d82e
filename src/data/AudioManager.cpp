/*
 * Plays music and effects by name from tables that Awake builds out of the attached clip lists. An
 * effect request passes the mute switch, the name lookup and the repeat filter, then takes the
 * current ring channel and moves the ring on. Music has one channel, its own clip instance and a
 * named fade routine that a new track must cancel. The last effect's name and time are static, so
 * the repeat filter spans the live managers, and mute changes go through the manager registry.
 */
#include "data/AudioManager.h"

#include "data/PlatformBridge.h"

#include <algorithm>
#include <random>

namespace Brindle {

Platform::Ref<AudioManager> AudioManager::instance;
std::vector<Platform::Ref<AudioManager>> AudioManager::instances;
std::optional<std::string> AudioManager::lastPlayedSound;
float AudioManager::lastPlayedSoundTime = 0;

namespace {

constexpr const char* kVolumeBgmKey = "volume_bgm";
constexpr const char* kVolumeSoundKey = "volume_sound";
constexpr const char* kBgmMuteKey = "BGM_MUTE";
constexpr const char* kSoundMuteKey = "SOUND_MUTE";
constexpr float kRepeatWindow = 0.05f;
constexpr float kLoopKeepsItsChannelFor = 30.0f;

template <typename F>
void ForEachLiveManager(F f) {
    // A copy: a callback may register or destroy managers.
    const auto managers = AudioManager::instances;
    for (const auto& ref : managers) {
        if (AudioManager* manager = ref.get()) f(*manager);
    }
}

} // namespace

void AudioManager::Awake() {
    bool registered = false;
    // Walks backwards so that erasing a destroyed entry does not shift the ones still to visit.
    for (int i = static_cast<int>(instances.size()) - 1; i >= 0; --i) {
        AudioManager* existing = instances[static_cast<std::size_t>(i)].get();
        if (existing == this) registered = true;
        if (existing == nullptr) instances.erase(instances.begin() + i);
    }
    Init();
    if (!registered) {
        instances.emplace_back(this);
        instance = this;
    }
    volume_bgm = PlatformBridge::GetFloat(kVolumeBgmKey, BASE_VOLUME_BGM);
    volume_sound = PlatformBridge::GetFloat(kVolumeSoundKey, BASE_VOLUME_SOUND);
}

void AudioManager::OnDestroy() { ReleaseBgm(); }

void AudioManager::Init() {
    // soundDic holds indexes into soundList, so both are cleared together; a leftover index would
    // point at the wrong or a missing clip in the merge below.
    bgmDic.clear();
    soundList.clear();
    soundDic.clear();
    for (const auto& ref : audioDatas) {
        if (const AudioData* data = ref.get()) {
            data->SumBgmDatas(bgmDic);
            data->SumSoundDatas(soundList, soundDic);
        }
    }

    randomSoundNames.clear();
    std::vector<std::string> allNames;
    for (const auto& [name, index] : soundDic) {
        (void)index;
        if (name.size() >= 2 && name.compare(name.size() - 2, 2, "_1") == 0) {
            randomSoundNames.emplace(name.substr(0, name.size() - 2), std::vector<std::string>{});
        }
        allNames.push_back(name);
    }
    // Matches are exactly two characters longer than the base: "hit_1" founds "hit", which then
    // takes "hit_1" and "hit_2" but not "hit_10". A taken name is erased, so it joins one family
    // at most, and the backward walk keeps that erase from skipping names.
    for (auto& [base, members] : randomSoundNames) {
        for (int i = static_cast<int>(allNames.size()) - 1; i >= 0; --i) {
            const std::string& candidate = allNames[static_cast<std::size_t>(i)];
            if (candidate.size() == base.size() + 2 && candidate.find(base) != std::string::npos) {
                members.push_back(candidate);
                allNames.erase(allNames.begin() + i);
            }
        }
    }
}

AudioChannel* AudioManager::CurrentChannel() const {
    if (soundSource.empty()) return nullptr;
    // The modulo keeps the index in range if the channel list has become shorter; the result is
    // still null when that channel is gone.
    return soundSource[static_cast<std::size_t>(_soundSourceIndex) % soundSource.size()].get();
}

void AudioManager::AdvanceRing() {
    if (soundSource.empty()) return;
    _soundSourceIndex = (_soundSourceIndex + 1) % static_cast<int>(soundSource.size());
}

void AudioManager::PlaySound(std::string_view name) { PlaySound(name, false); }
void AudioManager::PlayLoopSound(std::string_view name) { PlaySound(name, true); }

void AudioManager::PlaySound(std::string_view name, bool isLoop) {
    if (name.empty() || GetMuteSound()) return;
    const auto known = soundDic.find(std::string(name));
    if (known == soundDic.end()) return;

    const float now = PlatformBridge::RealtimeSinceStartup();
    // With the last effect at 10.00 s, the same name is dropped at 10.04 and plays at 10.06. A
    // dropped call leaves the stored time alone, so rapid repeats cannot extend the window.
    if (lastPlayedSound && *lastPlayedSound == name && now <= lastPlayedSoundTime + kRepeatWindow) return;
    // Comes after the repeat filter, so a dropped repeat of a loop does not cut off the running
    // one.
    if (isLoop && playingLoopSound) StopLoopSound();

    lastPlayedSound = std::string(name);
    lastPlayedSoundTime = now;

    if (soundSource.empty()) return;
    if (playingLoopAudioSource && CurrentChannel() == playingLoopAudioSource.get()) {
        // A young loop keeps its channel; an old one gives it up to the next effect.
        AdvanceRing();
        if (now > playingLoopSoundLimitTime) StopLoopSound();
    }

    AudioChannel* channel = CurrentChannel();
    if (channel != nullptr) {
        channel->SetMute(false);
        channel->SetLoop(isLoop);
        channel->SetVolume(volume_sound);
        channel->clip = soundList[static_cast<std::size_t>(known->second)];
        channel->Play();
        if (isLoop) {
            playingLoopSound = std::string(name);
            playingLoopAudioSource = channel;
            playingLoopSoundLimitTime = lastPlayedSoundTime + kLoopKeepsItsChannelFor;
        }
    }
    // Advances even when the channel was gone, so a dead channel does not hold up the ring.
    AdvanceRing();
}

void AudioManager::PlaySound(int index) {
    if (index < 0 || index >= static_cast<int>(soundList.size()) || GetMuteSound()) return;
    if (AudioChannel* channel = CurrentChannel()) {
        channel->SetMute(false);
        channel->SetLoop(false);
        channel->clip = soundList[static_cast<std::size_t>(index)];
        channel->Play();
    }
    AdvanceRing();
}

void AudioManager::PlayRandomSound(std::string_view baseName) {
    const auto family = randomSoundNames.find(std::string(baseName));
    if (family == randomSoundNames.end() || family->second.empty()) return;
    const std::vector<std::string>& members = family->second;
    // pick indexes members directly, so the upper bound has to be exclusive. The repeat filter
    // compares the full member name, so two different members may sound within its window.
    const int pick = PlatformBridge::RandomRange(0, static_cast<int>(members.size()));
    PlaySound(members[static_cast<std::size_t>(pick)]);
}

void AudioManager::StopLoopSound() {
    if (!playingLoopSound) return;
    if (AudioChannel* channel = playingLoopAudioSource.get()) channel->Stop();
    playingLoopSound.reset();
    playingLoopAudioSource = nullptr;
}

bool AudioManager::IsLoopSoundPlaying(std::string_view name) const { return playingLoopSound && *playingLoopSound == name; }

void AudioManager::StopSound(std::string_view name) {
    if (name.empty()) return;
    const auto known = soundDic.find(std::string(name));
    if (known == soundDic.end()) return;
    const AudioClipRef& clip = soundList[static_cast<std::size_t>(known->second)];
    for (const auto& ref : soundSource) {
        AudioChannel* channel = ref.get();
        // Channels are matched by clip, not by name, and only the first match stops; a second copy
        // of the effect plays on.
        if (channel != nullptr && channel->clip == clip) {
            channel->Stop();
            return;
        }
    }
}

void AudioManager::StopAllSound() {
    for (const auto& ref : soundSource) {
        if (AudioChannel* channel = ref.get()) channel->Stop();
    }
}

void AudioManager::ReleaseBgm() {
    bgmAudioClip = nullptr;
}

void AudioManager::PlayBgm(std::string_view name) {
    if (name.empty()) return;
    const auto known = bgmDic.find(std::string(name));
    if (known == bgmDic.end()) return;
    // A new track must not be faded out by the fade of the one it replaces.
    StopRoutine("FadeOutBgm");
    if (lastPlayedBgmName && *lastPlayedBgmName != name) ReleaseBgm();
    // A loaded instance of its own, kept while the same music is requested again.
    if (!bgmAudioClip && known->second) bgmAudioClip = std::make_shared<const Platform::AudioClip>(*known->second);
    // Recorded before the mute check, so that unmuting can start the track asked for while muted.
    // From here on name may dangle, since PlayLastBgm passes a view of this very string.
    lastPlayedBgmName = std::string(name);
    AudioChannel* channel = bgmSource.get();
    if (channel == nullptr) return;
    channel->Stop();
    if (GetMuteBgm()) return;
    channel->SetPitch(1.0f);
    channel->SetMute(false);
    channel->SetVolume(volume_bgm);
    channel->clip = bgmAudioClip;
    channel->SetLoop(true);
    channel->Play();
}

void AudioManager::PlayLastBgm() {
    if (lastPlayedBgmName) PlayBgm(*lastPlayedBgmName);
}

void AudioManager::StopBgm() {
    // The routine name is the handle by which PlayBgm and StopBgm_Immediate cancel the fade.
    StartRoutine("FadeOutBgm", [this] { return FadeOutBgm(); });
}

Platform::Routine AudioManager::FadeOutBgm() {
    // Looked up again each frame, as the channel may be destroyed while the routine waits. From
    // 0.7 the volume drops by 0.05 a frame, so the fade takes about 13 frames; PlayBgm sets the
    // volume anew afterwards.
    while (AudioChannel* channel = bgmSource.get()) {
        if (channel->volume() <= 0.05f) break;
        channel->SetVolume(channel->volume() - 0.05f);
        co_await Platform::NextFrame();
    }
    ReleaseBgm();
    if (AudioChannel* channel = bgmSource.get()) channel->Stop();
}

void AudioManager::StopBgm_Immediate() {
    // Without this a waiting fade would go on lowering the channel volume after the stop.
    StopRoutine("FadeOutBgm");
    ReleaseBgm();
    if (AudioChannel* channel = bgmSource.get()) channel->Stop();
}

void AudioManager::PauseBgm() {
    if (AudioChannel* channel = bgmSource.get()) channel->Pause();
}

void AudioManager::UnPauseBgm() {
    if (AudioChannel* channel = bgmSource.get()) channel->UnPause();
}

bool AudioManager::IsPlayingBgm() const {
    const AudioChannel* channel = bgmSource.get();
    return channel != nullptr && channel->isPlaying();
}

void AudioManager::SetVolumeBGM(float v) {
    if (AudioChannel* channel = bgmSource.get()) channel->SetVolume(v);
    volume_bgm = v;
    PlatformBridge::SetFloat(kVolumeBgmKey, v);
}

void AudioManager::SetVolumeSound(float v) {
    // Running effects keep their volume; the new one applies from the next effect played by name.
    volume_sound = v;
    PlatformBridge::SetFloat(kVolumeSoundKey, v);
}

bool AudioManager::GetMuteSound() { return PlatformBridge::GetInt(kSoundMuteKey, 0) > 0; }
bool AudioManager::GetMuteBgm() { return PlatformBridge::GetInt(kBgmMuteKey, 0) > 0; }

void AudioManager::SetMuteSound(bool mute) {
    PlatformBridge::SetInt(kSoundMuteKey, mute ? 1 : 0);
    if (mute) ForEachLiveManager([](AudioManager& m) { m.StopAllSound(); });
}

void AudioManager::SetMuteBgm(bool mute) {
    // Stored before the managers are told: PlayBgm reads the switch again and would stay silent on
    // the old value.
    PlatformBridge::SetInt(kBgmMuteKey, mute ? 1 : 0);
    if (mute) {
        ForEachLiveManager([](AudioManager& m) { m.StopBgm_Immediate(); });
    } else {
        ForEachLiveManager([](AudioManager& m) { m.PlayLastBgm(); });
    }
}

bool AudioManager::SetToggleSound() {
    SetMuteSound(!GetMuteSound());
    return GetMuteSound();
}

bool AudioManager::SetToggleBgm() {
    SetMuteBgm(!GetMuteBgm());
    return GetMuteBgm();
}

} // namespace Brindle
