#pragma once
// The roulette's lights: one light (a glow and a flash), and the light sets of the title and the two
// rings, which run the patterns of BonusBulbPatterns on their lights, one step per tick.
//
//   titleBulbs->OpenBulb();   // stops what ran, clears every light, then the opening pattern
#include <vector>

#include "lobby/BonusBulbPatterns.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

namespace Brindle {

class UIBonusBulb : public Platform::Behaviour {
public:
    Platform::Ref<Platform::GameObject> fx1;  // the glow
    Platform::Ref<Platform::GameObject> fx2;  // the flash; showing it restarts it
    int flashRestarts = 0;

    void ShowFx1(bool show);
    // true: hidden and shown again, so its effect starts over.
    void ShowFx2(bool show);
};

class UIBonusBulbLights : public Platform::Behaviour {
public:
    // When the set is first created: the light of each child in child order; a child without one
    // leaves an empty entry that every operation skips.
    std::vector<Platform::Ref<UIBonusBulb>> lstBulb;
    float delayOpen, delayOpen2, delaySpin, delayReward;
    Platform::RoutineHandle coIdelBulb, coIdel2Bulb, coSpinBulb, coRewardBulb;

    void Awake() override;
    void OpenBulb();
    void SpinBulb();
    void RewardBulb();
    // The index wraps once around the set.
    void BulbOnOff(int index, bool show);
    void Bulb2OnOff(int index, bool show);

    const std::vector<BonusBulbState>& lights() const { return states_; }

protected:
    explicit UIBonusBulbLights(BonusBulbSet set);
    void Apply();
    std::vector<BonusBulbState> states_;

private:
    void Restart();
    Platform::RoutineHandle StartPattern(BonusBulbPattern pattern, float tick);
    Platform::Routine PatternProcess(BonusBulbPattern pattern, float tick);
    BonusBulbSet set_;
    std::vector<int> shownFlashStarts_;
};

class UIBonusTitleBulbs : public UIBonusBulbLights {
public:
    UIBonusTitleBulbs() : UIBonusBulbLights(BonusBulbSet::Title) {}
};

class UIBonusBulbBox : public UIBonusBulbLights {
public:
    UIBonusBulbBox() : UIBonusBulbLights(BonusBulbSet::Ring) {}
    void BulbOn();  // every light's glow
};

}  // namespace Brindle
