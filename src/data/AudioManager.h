#pragma once

#include "data/AudioData.h"
#include "data/AudioTypes.h"
#include "platform/engine/Behaviour.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/ordered_map.hpp>

namespace Brindle {

// Plays music on one looping channel and effects on a ring of channels, by name. Volumes and the
// two mute switches live in the stored settings. Repeats of the last effect within 50 ms are
// dropped; one looping effect at a time; effect families base_1, base_2 ... play a random member.
// Several managers may be live (one per loaded scene that holds one); the mute switches reach all.
class AudioManager : public Platform::Behaviour {
public:
    static constexpr float BASE_VOLUME_BGM = 0.7f;
    static constexpr float BASE_VOLUME_SOUND = 0.7f;

    // The most recently registered manager; reads null once it is destroyed.
    static Platform::Ref<AudioManager> instance;
    static std::vector<Platform::Ref<AudioManager>> instances;
    static std::optional<std::string> lastPlayedSound;
    static float lastPlayedSoundTime;

    float volume_bgm = BASE_VOLUME_BGM;
    float volume_sound = BASE_VOLUME_SOUND;
    std::map<std::string, AudioClipRef> bgmDic;
    std::vector<AudioClipRef> soundList;
    nlohmann::ordered_map<std::string, int> soundDic;
    std::vector<Platform::Ref<AudioData>> audioDatas;
    Platform::Ref<Platform::GameObject> soundSourceObject;
    Platform::Ref<AudioChannel> bgmSource;
    std::vector<Platform::Ref<AudioChannel>> soundSource;
    int _soundSourceIndex = 0;
    std::optional<std::string> lastPlayedBgmName;
    nlohmann::ordered_map<std::string, std::vector<std::string>> randomSoundNames;
    std::optional<std::string> playingLoopSound;
    Platform::Ref<AudioChannel> playingLoopAudioSource;
    float playingLoopSoundLimitTime = 0;
    AudioClipRef bgmAudioClip;

    // The scene content (clip lists and channels) is set before the object becomes active; Awake
    // then registers the manager.
    void Awake() override;
    void OnDestroy() override;

    void Init();

    void PlaySound(std::string_view name);
    void PlaySound(std::string_view name, bool isLoop);
    void PlaySound(int index);
    void PlayLoopSound(std::string_view name);
    void PlayRandomSound(std::string_view baseName);
    void StopLoopSound();
    bool IsLoopSoundPlaying(std::string_view name) const;
    void StopSound(std::string_view name);
    void StopAllSound();

    void PlayBgm(std::string_view name);
    void PlayLastBgm();
    void StopBgm();
    void StopBgm_Immediate();
    void PauseBgm();
    void UnPauseBgm();
    bool IsPlayingBgm() const;
    std::optional<std::string> GetLastPlayedBgmName() const { return lastPlayedBgmName; }

    void SetVolumeBGM(float v);
    void SetVolumeSound(float v);

    static bool GetMuteSound();
    static bool GetMuteBgm();
    static void SetMuteSound(bool mute);
    static void SetMuteBgm(bool mute);
    static bool SetToggleSound();
    static bool SetToggleBgm();

private:
    AudioChannel* CurrentChannel() const;
    void AdvanceRing();
    void ReleaseBgm();
    Platform::Routine FadeOutBgm();
};

} // namespace Brindle
