#pragma once
// A row of up to five round flags: passed rounds grey, the current round open, later rounds closed.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/ui/Widgets.h"
#include "ui/UIEffect.h"

namespace Brindle {

// Plays one of a flag or move icon's animations ("open", "stop", "close") once on track 0.
void PlayIconAnimation(Platform::SkeletonGraphic* icon, const char* animation);

class UIRoundFlags : public Platform::Behaviour {
public:
    static constexpr int FLAG_COUNT = 5;

    Platform::Ref<Platform::GameObject> objFour;
    Platform::Ref<Platform::GameObject> objFive;
    std::vector<Platform::Ref<Platform::SkeletonGraphic>> skelRound5;
    std::vector<Platform::Ref<UIEffect>> effRound5;
    int lastRound = 4;
    int nowRound = 0;
    Platform::Color disableColor{0.2f, 0.2f, 0.2f, 1};

    // Builds both rows (the five flags with their tint, skeleton and effect) under parent.
    static UIRoundFlags* Create(Platform::GameObject& parent, const char* name = "UIRoundFlags");

    void SetLastRound(int n);
    void SetRound(int r);
    int NextRound();
    void CloseAll();
    void DisableNowFlag();
    int GetNowRoundIndex() const { return nowRound - 1; }

    // A flag's tint.
    Platform::Color FlagColor(int index) const;

private:
    Platform::Routine NextRoundProcess();
    void SetFlagColor(int index, Platform::Color color);
    Platform::RoutineHandle nextRoundProcess_;
};

}  // namespace Brindle
