#pragma once
// A booster drawn as a card, as the screens below the lobby see it: the lobby's booster card draws
// the card art and the booster's figure (and, in the booster choice, its status). The result screen
// fills its cards through this view; the card itself is a template of the lobby layer.
#include "platform/engine/Behaviour.h"

namespace Brindle {

class BoosterAssetData;

class BoosterCardView : public Platform::Behaviour {
public:
    // The card's template, registered by the lobby layer.
    static constexpr const char* RESOURCE_PATH = "UIPrefab/UIBoosterCard";

    // isShowUI false draws only the art and the figure; isAnimationFreezing holds the figure still.
    virtual void RefreshData(const BoosterAssetData& data, bool isAnimationFreezing, bool isShowUI) = 0;
};

}  // namespace Brindle
