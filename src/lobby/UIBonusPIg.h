#pragma once
// The small skeletal figure of the three-reel slot: "idle" on track 0, looping. Without art the
// figure's body is a panel tinted by its skeleton (gold, red or skull).
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class UIBonusPIg : public Platform::Behaviour {
public:
    Platform::Ref<Platform::SkeletonGraphic> skeleton;
    Platform::Ref<Platform::Image> imgBody;

    void Awake() override;
    // Queued at once while the view has its state, else at the end of this frame.
    void Idle();
    void Selected();
    void SetSkeletonDataAsset(std::shared_ptr<const Platform::SkeletonData> data);

    // A figure under the parent: its skeleton view and the body panel.
    static UIBonusPIg* Create(Platform::GameObject& parent, const char* name, Platform::Vector2 size);

private:
    void QueueIdle();
    Platform::Routine IdleProcess();
};

}  // namespace Brindle
