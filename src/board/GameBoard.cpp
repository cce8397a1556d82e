#include "board/GameBoard.h"

#include "board/BoardViewHooks.h"
#include "platform/engine/Clock.h"

namespace Brindle {

float GameBoard::time = 0;
float GameBoard::deltaTime = 0;
GameBoard* GameBoard::instance = nullptr;

void GameBoard::Awake() {
    if (!instance) instance = this;
}

void GameBoard::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameBoard::Update() {
    deltaTime = clock().deltaTime();
    time += deltaTime;
}

void GameBoard::LateUpdate() {
    auto queued = std::move(dicSoundPlay);
    dicSoundPlay.clear();
    for (const auto& [name, play] : queued)
        if (play) BoardViewHooks::Get().PlaySound(name);
}

void GameBoard::ReadySound(std::string_view name) {
    for (auto& [n, play] : dicSoundPlay)
        if (n == name) {
            play = true;
            return;
        }
    dicSoundPlay.emplace_back(std::string(name), true);
}

float GameBoard::GetIndexToPosX(int index) const { return blockStartX + blockDx * static_cast<float>(index % 7); }
float GameBoard::GetIndexToPosY(int index) const { return blockStartY + blockDy * static_cast<float>(index / 7); }

}  // namespace Brindle
