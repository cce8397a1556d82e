#pragma once
// The turn banner: whose turn it is, with the round or the final round and its own round flags.
// It calls back when its time has run (3.2 s when a round begins, 1.6 s otherwise), then hides.
#include <array>
#include <functional>
#include <vector>

#include "match/UIGameBoosterButton.h"
#include "match/UIRoundFlags.h"
#include "platform/engine/Behaviour.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "ui/UIEffect.h"

namespace Brindle {

class UITurnChange : public Platform::Behaviour {
public:
    using OnColmpletTurnChange = std::function<void()>;

    static constexpr float FIRSTTURN_SEC = 3.2f;
    static constexpr float TURN_CHANGE_SEC = 1.6f;

    Platform::Ref<Platform::Animator> ani;
    Platform::Ref<UIRoundFlags> roundFlags;
    std::vector<Platform::Ref<Platform::Image>> bgRenderers;
    Platform::Ref<Platform::Label> txtTurnPlayer;
    Platform::Ref<Platform::Label> txtRound;
    std::array<std::shared_ptr<const Platform::Sprite>, 2> bgSprites;
    std::array<Platform::Color, 2> textOutLineColors{Platform::Color(0.05f, 0.2f, 0.55f), Platform::Color(0.55f, 0.08f, 0.08f)};
    std::array<Platform::Color, 2> textGradientsColors{Platform::Color(0.55f, 0.8f, 1), Platform::Color(1, 0.65f, 0.6f)};
    std::array<Platform::Color, 2> textGradientsColors_FinalRound{Platform::Color(1, 0.95f, 0.5f), Platform::Color(1, 0.55f, 0.1f)};
    Platform::Ref<UIEffect> effTurnChange;
    int round = 0;
    int turn = 0;
    OnColmpletTurnChange onColmpletTurnChange;
    Platform::Ref<Platform::RectTransform> rTransform;

    // The two booster gauges whose changed max the banner reveals when it closes.
    std::array<Platform::Ref<UIGameBoosterButton>, 2> boosterGauges;
    // Whether the side that moves first in a round is on turn. Unset: the match controller's answer.
    std::function<bool()> isNowFirstTurn;

    // Builds the banner (hidden) with its animations, captions, backgrounds, effect and flags.
    static UITurnChange* Create(Platform::GameObject& parent);

    void OnEnable() override;

    void StartShowing(int round, int turn, OnColmpletTurnChange onColmpletTurnChange);
    bool IsShow() const;
    bool IsVisualClosed() const;
    void StartTurnChangeEffect();
    void SetLastRound(int readyGameTurnCount);

private:
    Platform::Routine ShowProcess();
    bool NowFirstTurn() const;
    bool firstShown_ = false;
};

}  // namespace Brindle
