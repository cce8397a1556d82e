#pragma once
// The three-reel slot: a strip of five figures runs along the speed curve, runs out of its window,
// and the three result figures of the grade walk in; then they shrink into the reward panel. The
// strip's state is BonusTrekReels; this view copies it onto the carriers once per frame.
//
//   trek->Init(BonusMode::DAILY_BONUS);                         // opening walk-in
//   trek->Run(3, "GOLD:300", [this] { OpenRewardPopup(); });     // grade 1 to 5
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lobby/BonusRouletteRules.h"
#include "lobby/BonusTrekReels.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class UIBonusPIg;

class UIBonusTrek : public Platform::Behaviour {
public:
    using Action = std::function<void()>;
    static constexpr int kFigures = BonusTrekReels::kFigures;

    std::array<Platform::Ref<UIBonusPIg>, kFigures> arrPlg;
    std::array<Platform::Ref<Platform::GameObject>, kFigures> arrTran;  // the carriers
    std::shared_ptr<const Platform::SkeletonData> goldPlg, redPlg, skullPlg;
    AnimationCurve mAnimCurve{std::vector<Keyframe>{{0, 0}, {1, 1}, {0, 0}}};
    Platform::Ref<Platform::GameObject> rewardPanel, fxSpin;
    Platform::Ref<Platform::Label> textAmount;
    Platform::Ref<Platform::Image> imgIcon;
    // Widths and positions are in layout units; the three steps are in world units per frame.
    float width = 180, speed = 0.3f, lowSpeed = 0.1f, openSpeed = 0.2f, maxTime = 3;
    // Layout units in one world unit: the screen's 1280-unit height spans the scene camera's view of
    // 10 world units (an orthographic size of 5).
    static constexpr float LAYOUT_UNITS_PER_WORLD_UNIT = 1280.0f / 10.0f;
    float delayShowReward = 0.5f, delayShowRewardPopup = 0.5f, rewardPlgMoveTime = 0.2f;
    Platform::Vector3 plgScale{0.2f, 0.2f, 1};
    std::array<Platform::Vector3, 3> arrPlgRewardPos{{{-178, -16, 0}, {-85, -8, 0}, {7, -8, 0}}};
    Platform::Vector3 plgRewardScale{0.15f, 0.15f, 0.15f};

    BonusMode bonusType = BonusMode::DAILY_BONUS;
    int rewardGrade = 0;
    std::string rewards;
    std::optional<PLG_GRADE> determined;
    Platform::RoutineHandle coOpenPlg;

    void Awake() override;
    void OnEnable() override;
    void Init(BonusMode type);
    // A grade outside 1 to 5 is logged and runs nothing.
    void Run(int grade, std::string rewards, Action onFinish);
    void ShowReward();
    void ResetPig(int index, int kind);
    std::shared_ptr<const Platform::SkeletonData> GetPigAsset(int kind) const;
    void RefreshData();

    const BonusTrekReels& reels() const { return reels_; }

    // The slot with its five figures, window and reward panel under the parent.
    static UIBonusTrek* Create(Platform::GameObject& parent, const char* name, Platform::Vector2 at);

private:
    BonusTrekSettings Settings() const;
    void CopyStrip();
    Platform::Routine OpenProcess();
    Platform::Routine RunProcess(Action onFinish);
    Platform::Routine RewardProcess();

    BonusTrekReels reels_;
    std::array<int, kFigures> shownKinds_{};
    std::array<bool, kFigures> shownSelected_{};
};

}  // namespace Brindle
