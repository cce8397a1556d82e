#pragma once

#include "data/AudioTypes.h"
#include "platform/engine/Behaviour.h"

#include <map>
#include <string>
#include <vector>

#include <nlohmann/ordered_map.hpp>

namespace Brindle {

// A scene's list of named music and effect clips; the sound manager merges every such list.
class AudioData : public Platform::Behaviour {
public:
    std::vector<AudioClipRef> bgms;
    std::vector<std::string> bgmNames;
    std::vector<AudioClipRef> sounds;
    std::vector<std::string> soundNames;

    void AddBgm(std::string name, AudioClipRef clip);
    void AddSound(std::string name, AudioClipRef clip);
    void SwapBgmIndex(int i, int j);
    void SwapSoundIndex(int i, int j);

    // Later entries of the same name overwrite earlier ones.
    void SumBgmDatas(std::map<std::string, AudioClipRef>& map) const;
    // A known name keeps its index and takes the new clip; a new name is appended.
    void SumSoundDatas(std::vector<AudioClipRef>& list, nlohmann::ordered_map<std::string, int>& map) const;
};

} // namespace Brindle
