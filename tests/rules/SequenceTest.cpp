/*
 * Holds the seeded number generator and the colour sequence to reference values, then tests how
 * the engine reads that sequence. Init fills mapData from a seed and a colour count and sets
 * usedMapIndex to -1. GetNextMapData and GetRandomInt both move that index, so tests that expect
 * an exact position start from a fresh engine or set the index first. SetMapData changes entries
 * but leaves the index alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "rules/GameBoardCoreLogic.h"
#include "rules/SubtractiveRandom.h"
#include "rules/SequenceVectors.h"

namespace BrindleCore {
namespace {

// Only the colour count varies between calls, so engines set up with this mode differ by nothing
// but seed and colours.
GameModeData Mode(int colours) { return GameModeData(4, 2, 50, colours, "", "", "", "", "", "", "", "", "0,0,0,0"); }

// There is no separator, so a character's position equals its entry's index only while every entry
// has one digit.
std::string Digits(const GameBoardCoreLogic& engine) {
    std::string digits;
    for (int entry : engine.mapData) digits += std::to_string(entry);
    return digits;
}

// The expected values come from make_sequence_vectors.py, a separate implementation.
TEST(SubtractiveRandom, SamplesMatchTheReferenceBitForBit) {
    for (const auto& c : SequenceVectors::kSamples) {
        SubtractiveRandom random(c.seed);
        for (int i = 0; i < static_cast<int>(std::size(c.samples)); ++i) {
            ASSERT_EQ(random.NextDouble(), c.samples[i]) << "seed " << c.seed << " sample " << i;
        }
    }
}

TEST(SubtractiveRandom, RangeDrawTruncatesTowardZero) {
    SubtractiveRandom a(77);
    SubtractiveRandom b(77);
    for (int i = 0; i < 200; ++i) {
        // The product is cut before -3 is added: a sample of 0.1 gives 0.7, then 0, then -3.
        // Adding first would give -2.3, which cuts to -2.
        const double sample = a.NextDouble();
        EXPECT_EQ(b.Next(-3, 4), -3 + static_cast<int>(sample * 7));
    }
    // An empty range answers its bound and still takes a sample.
    EXPECT_EQ(b.Next(3, 3), 3);
    a.NextDouble();
    EXPECT_EQ(b.NextDouble(), a.NextDouble());
}

TEST(ColourSequence, MatchesTheReferenceForManySeedsAndColourCounts) {
    for (const auto& c : SequenceVectors::kSequences) {
        GameBoardCoreLogic engine;
        engine.Init(c.seed, Mode(c.colours));
        const std::string digits = Digits(engine);
        ASSERT_EQ(digits, c.entries) << "seed " << c.seed << ", " << c.colours << " colours";
        // The redraw rule, checked on its own: from entry 8 on no entry repeats the one before
        // it or the one seven before it, and every entry is a colour of the mode.
        for (int i = 0; i < GameBoardCoreLogic::MAP_DATA_NUM; ++i) {
            ASSERT_GE(engine.mapData[i], 1);
            ASSERT_LE(engine.mapData[i], c.colours);
            if (i >= 8) {
                ASSERT_NE(engine.mapData[i], engine.mapData[i - 1]) << i;
                ASSERT_NE(engine.mapData[i], engine.mapData[i - 7]) << i;
            }
        }
    }
}

TEST(ColourSequence, SeedsThatShareASequence) {
    const auto sequence = [](std::int32_t seed) {
        GameBoardCoreLogic engine;
        engine.Init(seed, Mode(5));
        return Digits(engine);
    };
    EXPECT_EQ(sequence(5), sequence(-5));
    // The lowest int has no positive counterpart, so it shares the sequence of the highest. It is
    // written as a subtraction because 2147483648 does not fit an int.
    EXPECT_EQ(sequence(-2147483647 - 1), sequence(2147483647));
    // 0 and 2147483647 start from generator states that differ only by the modulus: they agree
    // for hundreds of entries and then part.
    const std::string zero = sequence(0);
    const std::string top = sequence(2147483647);
    EXPECT_EQ(zero.substr(0, 500), top.substr(0, 500));
    EXPECT_NE(zero, top);
}

TEST(ColourSequence, RandomIntsAfterInitMatchTheReference) {
    for (const auto& c : SequenceVectors::kRandomInts) {
        GameBoardCoreLogic engine;
        engine.Init(c.seed, Mode(c.colours));
        // The index is not reset between bounds, so both expected lists depend on the order of
        // kRandomBounds.
        for (int i = 0; i < static_cast<int>(std::size(SequenceVectors::kRandomBounds)); ++i) {
            const int bound = SequenceVectors::kRandomBounds[i];
            EXPECT_EQ(engine.GetRandomInt(bound), c.values[i]) << "seed " << c.seed << " bound " << bound;
            EXPECT_EQ(engine.usedMapIndex, c.usedAfter[i]);
        }
    }
}

TEST(ColourSequence, RandomIntIsBuiltFromDigitSums) {
    GameBoardCoreLogic engine;
    engine.Init(1, Mode(5));
    // With all ones, twenty entries sum to 20 and give digit 0, so only the two entries changed
    // below shape the result.
    engine.mapData.fill(1);
    engine.mapData[0] = 3;   // units: 19 + 3 = 22 -> 2
    engine.mapData[20] = 8;  // tens: 19 + 8 = 27 -> 7
    // The digits make 72, and 72 % 49 is 23. Forty entries read from index -1 leave it at 39.
    EXPECT_EQ(engine.GetRandomInt(49), 72 % 49);
    EXPECT_EQ(engine.usedMapIndex, 39);

    // Each decimal digit of the bound costs twenty entries: 9 uses 20, 10 uses 40, 100 uses 60. A
    // bound of 1 or less reads nothing.
    const struct {
        int bound;
        int used;
    } cases[] = {{1, 0}, {0, 0}, {-4, 0}, {2, 20}, {6, 20}, {9, 20}, {10, 40}, {49, 40}, {99, 40}, {100, 60}};
    for (const auto& c : cases) {
        engine.usedMapIndex = -1;
        const int value = engine.GetRandomInt(c.bound);
        EXPECT_EQ(engine.usedMapIndex + 1, c.used) << c.bound;
        EXPECT_GE(value, 0);
        EXPECT_LT(value, std::max(c.bound, 1));
    }
}

TEST(ColourSequence, NextEntryWrapsAfterTheLast) {
    GameBoardCoreLogic engine;
    engine.Init(9, Mode(6));
    EXPECT_EQ(engine.usedMapIndex, -1);
    EXPECT_EQ(engine.GetNextMapData(), engine.mapData[0]);
    engine.usedMapIndex = 998;
    EXPECT_EQ(engine.GetNextMapData(), engine.mapData[999]);
    EXPECT_EQ(engine.GetNextMapData(), engine.mapData[0]);
    EXPECT_EQ(engine.usedMapIndex, 0);
    engine.usedMapIndex = 5000;  // a position past the sequence starts it again
    EXPECT_EQ(engine.GetNextMapData(), engine.mapData[0]);
}

TEST(ColourSequence, SetMapDataOverwritesTheStart) {
    GameBoardCoreLogic engine;
    engine.Init(3, Mode(5));
    const auto before = engine.mapData;
    engine.usedMapIndex = 17;
    engine.SetMapData("3,x,5,9,-1, 4 ");
    EXPECT_EQ(engine.mapData[0], 3);
    EXPECT_EQ(engine.mapData[1], 0);
    EXPECT_EQ(engine.mapData[2], 5);
    EXPECT_EQ(engine.mapData[3], 0);  // no colour: reads 0 like a part that does not parse
    EXPECT_EQ(engine.mapData[4], 0);
    EXPECT_EQ(engine.mapData[5], 4);
    EXPECT_TRUE(std::equal(before.begin() + 6, before.end(), engine.mapData.begin() + 6));
    EXPECT_EQ(engine.usedMapIndex, 17);

    const auto kept = engine.mapData;
    // Empty text does not count as a list with one empty part: entry 0 keeps its value instead of
    // becoming 0.
    engine.SetMapData("");
    EXPECT_EQ(engine.mapData, kept);

    std::string long_map = "1";
    for (int i = 1; i < 1005; ++i) long_map += ",2";
    engine.SetMapData(long_map);  // parts past the sequence are ignored
    EXPECT_EQ(engine.mapData[0], 1);
    EXPECT_EQ(engine.mapData[999], 2);
}

TEST(Engine, InitMakesFreshRecordsAndItsOwnModeCopy) {
    GameModeData mode(GameModeData::OptionTable{{"BLOCK", "6"}});  // no overlap percents
    mode.AddBonusPoint = 40;
    GameBoardCoreLogic engine;
    engine.Init(11, mode);
    ASSERT_TRUE(engine.gameModeData);
    // The 40 was set on the caller's object and does not reach the engine's own copy.
    EXPECT_EQ(engine.gameModeData->AddBonusPoint, 0);
    EXPECT_FALSE(engine.gameModeData->blockOverlapPercents);
    EXPECT_EQ(engine.readyGameColorCount(), 6);
    for (int i = 0; i < GameBoardCoreLogic::BOARD_CELL_NUM; ++i) {
        ASSERT_TRUE(engine.matchedBlockDatas[i]);
        ASSERT_TRUE(engine.gimmickDevices[i]);
        EXPECT_EQ(engine.gimmickDevices[i]->boardIndex, i);
        EXPECT_EQ(engine.gimmickDevices[i]->deviceType, GimmickDevice::DeviceType::NONE);
    }
    EXPECT_FALSE(engine.HasBoard());

    // With two colours, if the previous entry is 1 and the one seven before is 2, the redraw rule
    // leaves nothing to pick. Three colours always leave one.
    mode.blockCount = 2;  // changed after it was built: Init refuses instead of drawing forever
    EXPECT_THROW(engine.Init(11, mode), GameModeDataError);
}

TEST(Engine, ParseInt) {
    EXPECT_EQ(GameBoardCoreLogic::ParseInt("42"), 42);
    EXPECT_EQ(GameBoardCoreLogic::ParseInt(" -7 "), -7);
    // One past the largest int reads 0 and is not clamped, so the result looks the same as a real
    // 0.
    EXPECT_EQ(GameBoardCoreLogic::ParseInt("2147483648"), 0);
    EXPECT_EQ(GameBoardCoreLogic::ParseInt("4a"), 0);
    EXPECT_EQ(GameBoardCoreLogic::ParseInt(""), 0);
}

}  // namespace
}  // namespace BrindleCore
