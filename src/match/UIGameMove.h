#pragma once
// The move icons: one per move of a turn for each side; a used move closes its icon, a regained
// move reopens it. The two rows are mirror images.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/render/SkeletonAnimation.h"
#include "ui/UIEffect.h"

namespace Brindle {

class UIGameMove : public Platform::Behaviour {
public:
    static constexpr int ICON_COUNT = 3;

    std::vector<Platform::Ref<Platform::SkeletonGraphic>> skelMyMoves;
    std::vector<Platform::Ref<UIEffect>> effMyMoves;
    std::vector<Platform::Ref<Platform::SkeletonGraphic>> skelEnemyMoves;
    std::vector<Platform::Ref<UIEffect>> effEnemyMoves;

    // Builds three icons with their effects per side under parent.
    static UIGameMove* Create(Platform::GameObject& parent);

    void Init(int moves);
    void PosUpdate(float startX, float widht);
    void ResetMoves_My();
    void ResetMoves_Enemy();
    void SetUseMove(int turn, int animationIndex, bool isAnimationSkip);
    void SetPlusMove(int turn, int move);
};

}  // namespace Brindle
