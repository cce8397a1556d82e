#pragma once
// The part of the scene board that the block views and board effects rely on: the class-wide board
// clock, the cell layout, the queued sounds and the block views' timing values. The board's set-up,
// playback and actions extend this class.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace Brindle {

// Editor-set timings read by the block views.
struct GameDataScriptable {
    float BombMovingTime = 0.3f;
    float MineDelayTime = 0.5f;
    float MineRemoveAfterDropTime = 0.25f;
};

class GameBoard : public Platform::Behaviour {
public:
    // The board clock: advanced by the scaled frame time in every frame the board runs, never reset.
    static float time;
    static float deltaTime;
    // The first board of the scene.
    static GameBoard* instance;

    static constexpr float BOARD_WIDTH = 3.6f;
    static constexpr float BOARD_HEIGHT = 3.6f;

    float blockStartX = -1.8f;
    float blockStartY = -1.8f;
    float blockDx = BOARD_WIDTH / 6;
    float blockDy = BOARD_HEIGHT / 6;
    GameDataScriptable gameDataScriptable;
    // Sounds queued this frame, in the order first queued; each plays once in the late step.
    std::vector<std::pair<std::string, bool>> dicSoundPlay;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    void ReadySound(std::string_view name);
    float GetIndexToPosX(int index) const;
    float GetIndexToPosY(int index) const;
};

}  // namespace Brindle
