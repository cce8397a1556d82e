/*
 * Holds the one set of hooks that the board's views ask, with a standalone set as fallback, and
 * supplies shared bodies for sound, language and randomness that derived hooks can call by
 * qualified name.
 */
#include "board/BoardViewHooks.h"

#include <random>

#include "board/GameBoard.h"
#include "data/AudioManager.h"
#include "data/TextDataManager.h"

namespace Brindle {

namespace {
std::shared_ptr<BoardViewHooks>& Installed() {
    static std::shared_ptr<BoardViewHooks> hooks;
    return hooks;
}
}  // namespace

BoardViewHooks& BoardViewHooks::Get() {
    static StandaloneBoardViewHooks defaults;
    auto& h = Installed();
    return h ? *h : defaults;
}

// Drops the previous hooks, which may destroy them, so a reference from Get must not be kept
// across this call.
void BoardViewHooks::Set(std::shared_ptr<BoardViewHooks> hooks) { Installed() = std::move(hooks); }

void BoardViewHooks::PlaySound(std::string_view name) {
    if (auto* audio = AudioManager::instance.get()) audio->PlaySound(name);
}

void BoardViewHooks::ReadySound(std::string_view name) {
    if (GameBoard::instance) GameBoard::instance->ReadySound(name);
}

std::string BoardViewHooks::CurrentLanguage() const { return TextDataManager::GetNowLanguageString(); }

float BoardViewHooks::RandomRange(float min, float max) {
    static std::minstd_rand engine{std::random_device{}()};
    // Written as a negation so that NaN bounds also return min.
    if (!(max > min)) return min;
    return std::uniform_real_distribution<float>(min, max)(engine);
}

}  // namespace Brindle
