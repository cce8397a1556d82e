#pragma once
// The game scene's sound manager: its clip lists (every effect, voice and music the match plays,
// by name), one music channel and a ring of effect channels. The client ships no sound files: the
// desktop sink plays a file of the clip's name from assets/Sound/ where there is one, otherwise a
// short generated tone for an effect and silence for music.
#include <optional>
#include <vector>

#include "data/AudioData.h"
#include "platform/engine/GameObject.h"

namespace Brindle::Client {

// Builds the manager on the object: the AudioManager wakes once the builder has returned.
void BuildGameAudio(Platform::GameObject& root);
// The voice sets built with it (English, Japanese, Korean), for the match controller.
std::vector<Platform::Ref<AudioData>> GameVoiceSets(Platform::GameObject& root);

// Settings changed for this run: each volume (0 to 1) goes through the manager, which stores it.
struct SoundSettings {
    std::optional<float> musicVolume;
    std::optional<float> soundVolume;
};
void ApplySoundSettings(const SoundSettings& settings);

}  // namespace Brindle::Client
