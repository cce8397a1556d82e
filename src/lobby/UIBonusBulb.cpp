/*
 * Runs the light patterns of the roulette's bulbs. A pattern routine writes each step into
 * states_, and Apply copies that to the bulbs' two effects. Starting a pattern first stops the
 * ones before it, and Awake must have gathered the child bulbs, since states_ has no entries until
 * then.
 */
#include "lobby/UIBonusBulb.h"

#include <climits>

#include "platform/engine/GameObject.h"

namespace Brindle {

using namespace Platform;

void UIBonusBulb::ShowFx1(bool show) {
    if (GameObject* fx = fx1.get()) fx->SetActive(show);
}

void UIBonusBulb::ShowFx2(bool show) {
    GameObject* fx = fx2.get();
    if (!fx) return;
    // Off and on again restarts a flash that is already showing; a plain SetActive(true) would
    // leave it running.
    fx->SetActive(false);
    if (!show) return;
    fx->SetActive(true);
    ++flashRestarts;
}

UIBonusBulbLights::UIBonusBulbLights(BonusBulbSet set) : set_(set) {
    const BonusBulbDelays d = BonusBulbDelays::Defaults(set);
    delayOpen = d.delayOpen;
    delayOpen2 = d.delayOpen2;
    delaySpin = d.delaySpin;
    delayReward = d.delayReward;
}

void UIBonusBulbLights::Awake() {
    lstBulb.clear();
    // A child without a UIBonusBulb still takes an entry, an empty one, so bulb k, states_[k] and
    // shownFlashStarts_[k] keep the same index.
    for (int i = 0; i < transform().childCount(); ++i)
        lstBulb.emplace_back(transform().GetChild(i)->gameObject().GetComponent<UIBonusBulb>());
    states_.assign(lstBulb.size(), {});
    shownFlashStarts_.assign(lstBulb.size(), 0);
}

void UIBonusBulbLights::Apply() {
    for (std::size_t k = 0; k < lstBulb.size() && k < states_.size(); ++k) {
        UIBonusBulb* bulb = lstBulb[k].get();
        if (!bulb) continue;
        bulb->ShowFx1(states_[k].glow);
        // The start count, not the flag, triggers a flash: going from 2 to 3 restarts it once, and
        // a flash still on at 3 runs on undisturbed.
        if (states_[k].flashStarts != shownFlashStarts_[k]) {
            shownFlashStarts_[k] = states_[k].flashStarts;
            bulb->ShowFx2(true);
        } else if (!states_[k].flash) {
            bulb->ShowFx2(false);
        }
    }
}

void UIBonusBulbLights::Restart() {
    // All four handles are stopped because the patterns share states_; one left running would
    // write over the new one.
    for (RoutineHandle* h : {&coIdelBulb, &coIdel2Bulb, &coSpinBulb, &coRewardBulb}) StopRoutine(*h);
    ResetBonusBulbs(states_);
    Apply();
}

RoutineHandle UIBonusBulbLights::StartPattern(BonusBulbPattern pattern, float tick) {
    return StartRoutine(PatternProcess(pattern, tick));
}

Routine UIBonusBulbLights::PatternProcess(BonusBulbPattern pattern, float tick) {
    // Wraps to 0 at INT_MAX, as one more increment would overflow a signed int. Step 0 is applied
    // before the first wait, so lights change at once.
    for (int c = 0;; c = c == INT_MAX ? 0 : c + 1) {
        ApplyBonusBulbStep(set_, pattern, c, states_);
        Apply();
        co_await WaitForSeconds(tick);
    }
}

void UIBonusBulbLights::OpenBulb() {
    Restart();
    // Only the title set runs two patterns together, each with its own tick.
    if (set_ == BonusBulbSet::Title) coIdelBulb = StartPattern(BonusBulbPattern::OpenChase, delayOpen);
    coIdel2Bulb = StartPattern(BonusBulbPattern::OpenFlash, delayOpen2);
}

void UIBonusBulbLights::SpinBulb() {
    Restart();
    coSpinBulb = StartPattern(BonusBulbPattern::Spin, delaySpin);
}

void UIBonusBulbLights::RewardBulb() {
    Restart();
    coRewardBulb = StartPattern(BonusBulbPattern::Reward, delayReward);
}

void UIBonusBulbLights::BulbOnOff(int index, bool show) {
    if (auto k = WrapBulbIndex(index, states_.size())) {
        states_[*k].glow = show;
        Apply();
    }
}

void UIBonusBulbLights::Bulb2OnOff(int index, bool show) {
    if (auto k = WrapBulbIndex(index, states_.size())) {
        states_[*k].flash = show;
        // Raising the count makes Apply restart the flash even if it is already on.
        if (show) ++states_[*k].flashStarts;
        Apply();
    }
}

void UIBonusBulbBox::BulbOn() {
    // Running patterns are not stopped here, so their next step may change the glow again.
    for (BonusBulbState& light : states_) light.glow = true;
    Apply();
}

}  // namespace Brindle
