#pragma once

#include <vector>

namespace BrindleCore {

// What the engine asks of the client around it: the tutorial's scripted refill colours, whether the
// tutorial runs, whether the local side is on turn, the tutorial's Sushiv positions, and whether the
// start-up service object exists. The board view supplies an implementation; the defaults are those
// of a match without tutorial in a full client, so a bare engine (tests, the move simulator, a test
// peer) resolves every action exactly as a client's engine does.
class GameBoardHooks {
public:
    virtual ~GameBoardHooks() = default;

    // The next reserved refill colour, advancing the reservation; -1 when none is left.
    virtual int GetReservationBlock() { return -1; }
    virtual bool IsTutorialing() const { return false; }
    virtual bool IsMyTurn() const { return false; }
    // The scripted list positions of the local side's Sushiv during the tutorial.
    virtual std::vector<int> sushivRandem() const { return {6, 6, 5, 2, 5, 6}; }
    virtual bool HasEssentialObject() const { return true; }
};

}  // namespace BrindleCore
