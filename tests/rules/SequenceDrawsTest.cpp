/*
 * Checks that SequenceDraws, built once over an engine's sequence, gives the same values as
 * GetRandomInt and leaves the same position after each draw.
 */
#include <gtest/gtest.h>

#include "rules/GameBoardCoreLogic.h"
#include "rules/SequenceDraws.h"

namespace BrindleCore {
namespace {

TEST(SequenceDraws, DrawsWhatGetRandomIntDrawsFromEveryPosition) {
    GameBoardCoreLogic engine;
    engine.Init(-77, GameModeData(GameModeData::OptionTable{{"BLOCK", "6"}}));
    engine.mapData[995] = 0;  // entries from a start map may be 0
    const SequenceDraws draws(engine.mapData);
    // A position names the last entry read. A twenty-entry draw from 979 ends exactly on 999,
    // while from 980 it wraps to entry 0.
    for (const int start : {-1, 0, 1, 979, 980, 981, 999}) {
        for (const int max : {0, 1, 2, 9, 10, 48, 49, 99, 100, 999, 1000, 12345}) {
            engine.usedMapIndex = start;
            int position = start;
            for (int k = 0; k < 60; ++k) {
                const int expected = engine.GetRandomInt(max);
                ASSERT_EQ(draws.Draw(max, position), expected) << start << " " << max << " " << k;
                ASSERT_EQ(position, engine.usedMapIndex) << start << " " << max << " " << k;
            }
        }
    }
}

}  // namespace
}  // namespace BrindleCore
