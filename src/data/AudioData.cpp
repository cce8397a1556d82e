/*
 * Keeps clips and their names in parallel vectors, where index i of one belongs to index i of the
 * other, and merges them into lookup tables owned by the caller. Appends and swaps touch both
 * vectors so the pairs stay together, while the merges stop at the shorter one.
 */
#include "data/AudioData.h"

#include <utility>

namespace Brindle {

namespace {
template <typename A, typename B>
void SwapBoth(A& a, B& b, int i, int j) {
    const int count = static_cast<int>(std::min(a.size(), b.size()));
    // An index that is negative or past the shorter vector leaves both unchanged.
    if (i < 0 || j < 0 || i >= count || j >= count) return;
    std::swap(a[static_cast<std::size_t>(i)], a[static_cast<std::size_t>(j)]);
    std::swap(b[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(j)]);
}
} // namespace

void AudioData::AddBgm(std::string name, AudioClipRef clip) {
    bgmNames.push_back(std::move(name));
    bgms.push_back(std::move(clip));
}

void AudioData::AddSound(std::string name, AudioClipRef clip) {
    soundNames.push_back(std::move(name));
    sounds.push_back(std::move(clip));
}

void AudioData::SwapBgmIndex(int i, int j) { SwapBoth(bgms, bgmNames, i, j); }
void AudioData::SwapSoundIndex(int i, int j) { SwapBoth(sounds, soundNames, i, j); }

void AudioData::SumBgmDatas(std::map<std::string, AudioClipRef>& map) const {
    const std::size_t count = std::min(bgms.size(), bgmNames.size());
    for (std::size_t i = 0; i < count; ++i) map[bgmNames[i]] = bgms[i];
}

void AudioData::SumSoundDatas(std::vector<AudioClipRef>& list, nlohmann::ordered_map<std::string, int>& map) const {
    const std::size_t count = std::min(sounds.size(), soundNames.size());
    for (std::size_t i = 0; i < count; ++i) {
        const auto it = map.find(soundNames[i]);
        if (it != map.end()) {
            // The index already handed out stays valid because the clip is replaced in place: with
            // "hit" at 3, a second "hit" overwrites list[3] and the list does not grow.
            list[static_cast<std::size_t>(it->second)] = sounds[i];
        } else {
            map.emplace(soundNames[i], static_cast<int>(list.size()));
            list.push_back(sounds[i]);
        }
    }
}

} // namespace Brindle
