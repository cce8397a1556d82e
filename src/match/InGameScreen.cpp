/*
 * Forwards the screen's sound and music calls to the scene's audio manager, looked up anew on each
 * call; with no manager present a call does nothing and the last played music reads as an empty
 * name.
 */
#include "match/InGameScreen.h"

#include "data/AudioManager.h"

namespace Brindle {

void InGameScreen::PlaySound(const std::string& name) {
    if (auto* audio = AudioManager::instance.get()) audio->PlaySound(name);
}

void InGameScreen::PlayBgm(const std::string& name) {
    if (auto* audio = AudioManager::instance.get()) audio->PlayBgm(name);
}

void InGameScreen::StopBgm(bool immediate) {
    auto* audio = AudioManager::instance.get();
    if (!audio) return;
    if (immediate) audio->StopBgm_Immediate();
    else audio->StopBgm();
}

std::string InGameScreen::LastPlayedBgm() const {
    auto* audio = AudioManager::instance.get();
    return audio ? audio->GetLastPlayedBgmName().value_or("") : "";
}

}  // namespace Brindle
