#pragma once
// The roulette's light patterns as steps over a plain list of lights, so the page's routines only
// wait their ticks and copy the states onto the light views.
#include <cstddef>
#include <optional>
#include <vector>

namespace Brindle {

struct BonusBulbState {
    bool glow = false;      // fx1
    bool flash = false;     // fx2 shown
    int flashStarts = 0;    // times the flash was (re)started
};

enum class BonusBulbSet { Title, Ring };
enum class BonusBulbPattern { OpenChase, OpenFlash, Spin, Reward };

// Tick defaults of each set, in seconds; the layout may set others.
struct BonusBulbDelays {
    float delayOpen, delayOpen2, delaySpin, delayReward;
    static BonusBulbDelays Defaults(BonusBulbSet set);
};

// The index wrapped once: below 0 the count is added, at or above it the count is subtracted; none
// when it is still outside (a set too small for its pattern skips the light).
std::optional<std::size_t> WrapBulbIndex(int index, std::size_t count);

// The patterns a set runs for opening, spin and reward (the title's opening runs two side by side;
// a ring's opening is its flash only).
std::vector<BonusBulbPattern> BonusBulbPatternsOf(BonusBulbSet set, bool opening, bool spin);

// Step c of a pattern on the set's lights; lights it does not name keep their state.
void ApplyBonusBulbStep(BonusBulbSet set, BonusBulbPattern pattern, int step, std::vector<BonusBulbState>& lights);

// Glow and flash off on every light: what each new pattern starts from.
void ResetBonusBulbs(std::vector<BonusBulbState>& lights);

}  // namespace Brindle
