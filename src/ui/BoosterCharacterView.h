#pragma once
// The skeleton view of a booster character inside a screen: which booster is loaded and which
// animation plays. The lobby's character view derives from it and draws the skeleton.
#include <string>

#include "platform/engine/Behaviour.h"

namespace Brindle {

class BoosterCharacterView : public Platform::Behaviour {
public:
    std::string boosterId;
    bool fitted = false;
    std::string animation;
    bool loop = false;
    float timeScale = 1;

    // Loads the booster's skeleton ("normal" skin for BST_009, "default" otherwise); reSize fits
    // the view to the booster.
    virtual void LoadBooster(const std::string& id, bool reSize) {
        boosterId = id;
        fitted = reSize;
    }
    // Plays the animation on the first track.
    virtual void StartAnimation(const std::string& aniName, bool isLoop, float speed) {
        animation = aniName;
        loop = isLoop;
        timeScale = speed;
    }
};

}  // namespace Brindle
