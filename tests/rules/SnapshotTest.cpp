/*
 * Tests the snapshot of a game: GetSnapshot writes the blocks, the random sequence and its
 * position, the devices and the bonus increment as a Base64 record, and SetSnapshot restores an
 * engine from it. MakeEngine and BusyEngine build the source engines, Decode turns a text into
 * bytes, and the tests compare those bytes, or change them and encode them again. They cover the
 * layout, the round trip into a different engine, what a restore leaves alone, and damaged texts,
 * which must change nothing. GetSnapshotBase64ToString, the readable dump, is checked last.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Base64.h"
#include "rules/GameBoardCoreLogic.h"
#include "rules/SequenceVectors.h"

namespace BrindleCore {
namespace {

using COLOR = BoardBlockData::BLOCK_COLOR;
using TYPE = BoardBlockData::SPECIAL_TYPE;
using Bytes = std::vector<std::uint8_t>;
constexpr int kCells = GameBoardCoreLogic::BOARD_CELL_NUM;

// An engine whose board is made from block codes, cell 0 first (the codes repeat when shorter).
std::unique_ptr<GameBoardCoreLogic> MakeEngine(std::int32_t seed, const std::vector<std::string>& codes) {
    auto engine = std::make_unique<GameBoardCoreLogic>();
    // The seed decides the random sequence, which is part of the record, so two engines with
    // different seeds give different texts even with equal boards.
    engine->Init(seed, GameModeData(GameModeData::OptionTable{{"BLOCK", "5"}, {"GIMMICK_BLOCK", "TREASURE_BOX"}}));
    for (int i = 0; i < kCells; ++i) {
        auto cell = std::make_shared<BoardBlockData>();
        cell->SetData(codes[static_cast<std::size_t>(i) % codes.size()]);
        cell->SetPosition(i);
        engine->boardBlockDatas[i] = cell;
    }
    return engine;
}

// A board with every kind of record: shields, treasure boxes and bonus blocks with points, devices,
// other tags, a used sequence position and a bonus increment.
std::unique_ptr<GameBoardCoreLogic> BusyEngine() {
    // The byte offsets further down are worked out for this engine. Another treasure box or bonus
    // block, a longer tag or one more device would shift them.
    auto engine = MakeEngine(2024, {"1", "203", "3011", "4", "5"});
    engine->boardBlockDatas[6]->SetData("206");
    // 255 is the most a single byte can hold. Used here for points and shields, it shows that the
    // byte is read back as unsigned.
    engine->boardBlockDatas[6]->bonusPoint = 255;
    engine->boardBlockDatas[7]->SetData("307");
    engine->boardBlockDatas[7]->bonusPoint = 12;
    engine->boardBlockDatas[8]->specialBlockInstantTurn = "F";
    engine->boardBlockDatas[9]->shieldCount = 255;
    engine->gimmickDevices[9]->deviceType = GimmickDevice::DeviceType::MINE;
    engine->gimmickDevices[30]->deviceType = GimmickDevice::DeviceType::BONUS_SPOT;
    engine->gimmickDevices[30]->point = 255;
    engine->gimmickDevices[31]->point = 4;  // points of a NONE device do not travel
    engine->usedMapIndex = 123;
    engine->gameModeData->AddBonusPoint = 70;
    return engine;
}

Bytes Decode(const std::string& snapshot) { return GameBoardCoreLogic::ConvertSnapshotStringToBytes(snapshot); }

// Writes four bytes, lowest first: 999 is 0x03E7 and becomes E7 03 00 00. The cast to unsigned
// gives negative values their two's complement bytes, so -2 becomes FE FF FF FF. The bytes must
// already be there, since nothing is appended.
void PutInt(Bytes& bytes, std::size_t at, std::int32_t value) {
    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * k));
}

TEST(Snapshot, FreshBoardRecordLayout) {
    auto engine = MakeEngine(7, {"1", "2", "3", "4", "5", "1", "2"});
    const std::string text = engine->GetSnapshot();
    // Base64 turns each started group of 3 bytes into 4 characters. 2048 bytes make 683 groups, so
    // 2732 characters, and the last group has only 2 bytes, hence the single "=".
    EXPECT_EQ(text.size(), 2732u);
    EXPECT_EQ(text.substr(text.size() - 8), "AAAAAAA=");

    const Bytes bytes = Decode(text);
    ASSERT_EQ(bytes.size(), 2048u);
    // Cell count, then cell 0: colour 1, type 0, shield 0, tag length 1, tag "0".
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 10), (Bytes{49, 0, 0, 0, 1, 0, 0, 1, 0, '0'}));
    // A cell takes 6 bytes here: colour, type, shield, two for the tag length and one for the tag.
    // This board has no block with points, so the cells end at 4 + 49 * 6 = 298.
    const std::size_t afterCells = 4 + kCells * 6;
    EXPECT_EQ(Bytes(bytes.begin() + afterCells, bytes.begin() + afterCells + 8),
              (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xE8, 0x03, 0, 0}));  // position -1, length 1000
    for (int i = 0; i < GameBoardCoreLogic::MAP_DATA_NUM; ++i) {
        // Each sequence entry takes one byte.
        ASSERT_EQ(bytes[afterCells + 8 + i], engine->mapData[i]);
    }
    const std::size_t tail = afterCells + 8 + 1000;
    // The last 8 bytes are the device count and the bonus increment, four each. The record ends at
    // 298 + 8 + 1000 + 8 = 1314 and the remaining 734 bytes are padding.
    EXPECT_EQ(tail + 8, 1314u);
    // No devices, bonus increment 0, then zero padding to the end of the buffer.
    EXPECT_TRUE(std::all_of(bytes.begin() + tail, bytes.end(), [](std::uint8_t b) { return b == 0; }));
}

// The expected texts were written by make_sequence_vectors.py, a separate writer of the record.
TEST(Snapshot, MatchesTheReferenceWriter) {
    const int types[] = {0, 0, 3, 0, 1, 2, 6, 7};
    for (const bool longTag : {false, true}) {
        // The expected texts contain the sequence of seed 2024, so the seed cannot be changed
        // alone.
        auto engine = MakeEngine(2024, {"1"});
        for (int i = 0; i < kCells; ++i) {
            BoardBlockData& cell = *engine->boardBlockDatas[i];
            cell.SetData(1 + i % 5, types[i % 8], i % 11 == 0 ? 1 : 0);
            cell.specialBlockInstantTurn = i % 13 == 0 ? "F" : "0";
            // The last cell that carries points is 47 (47 % 8 = 7, type 7) with 5 * 47 = 235,
            // which still fits in a byte.
            cell.bonusPoint = 5 * i;  // carried by treasure boxes and bonus blocks only
        }
        // A length of 600 needs the second length byte, and the long tag moves all that follows
        // it.
        if (longTag) engine->boardBlockDatas[0]->specialBlockInstantTurn = std::string(600, 'T');
        engine->gimmickDevices[9]->deviceType = GimmickDevice::DeviceType::MINE;
        engine->gimmickDevices[30]->deviceType = GimmickDevice::DeviceType::BONUS_SPOT;
        engine->gimmickDevices[30]->point = 255;
        engine->usedMapIndex = 123;
        engine->gameModeData->AddBonusPoint = 70;
        const std::string expected = longTag ? SequenceVectors::kSnapshotLongTag : SequenceVectors::kSnapshotShortTag;
        EXPECT_EQ(engine->GetSnapshot(), expected) << (longTag ? "long tag" : "short tag");

        // Seed and board differ from the source, so the equal text afterwards must come from the
        // restored data.
        auto restored = MakeEngine(1, {"2"});
        ASSERT_TRUE(restored->SetSnapshot(expected));
        EXPECT_EQ(restored->GetSnapshot(), expected);
    }
}

TEST(Snapshot, RoundTripRestoresEveryCarriedField) {
    auto source = BusyEngine();
    const std::string text = source->GetSnapshot();

    // The target is given values that the source lacks, to show which of them a restore
    // overwrites, clears or leaves alone.
    auto target = MakeEngine(99, {"5"});
    target->boardBlockDatas[3]->boomX2 = true;
    target->boardBlockDatas[4]->isJustCreatedSpecialBlock = true;
    target->gimmickDevices[12]->deviceType = GimmickDevice::DeviceType::MINE;
    target->gimmickDevices[12]->point = 3;
    target->blockEvents.push_back(std::make_shared<BlockEvent>());
    target->notNewBlockColoredEventDatas.push_back(std::make_shared<BlockEventData>());
    // Held to check that the restore writes into the existing block and does not replace it. Other
    // holders of the pointer then see the restored block.
    const auto cell3 = target->boardBlockDatas[3];

    ASSERT_TRUE(target->SetSnapshot(text));
    EXPECT_EQ(target->GetSnapshot(), text);

    for (int i = 0; i < kCells; ++i) {
        const BoardBlockData& a = *source->boardBlockDatas[i];
        const BoardBlockData& b = *target->boardBlockDatas[i];
        EXPECT_EQ(b.GetDataToString(), a.GetDataToString()) << i;
        EXPECT_EQ(b.boardIndex, i);
    }
    EXPECT_EQ(target->boardBlockDatas[6]->bonusPoint, 255);  // a byte 255 is 255 points
    EXPECT_EQ(target->boardBlockDatas[9]->shieldCount, 255);
    EXPECT_EQ(target->boardBlockDatas[3], cell3);  // the same objects, restored in place
    EXPECT_TRUE(cell3->boomX2);                    // not carried: untouched
    // Unlike boomX2, this flag is reset by the restore, though neither is in the record.
    EXPECT_FALSE(target->boardBlockDatas[4]->isJustCreatedSpecialBlock);
    EXPECT_EQ(target->usedMapIndex, 123);
    EXPECT_EQ(target->mapData, source->mapData);
    EXPECT_EQ(target->gameModeData->AddBonusPoint, 70);
    EXPECT_EQ(target->gimmickDevices[9]->deviceType, GimmickDevice::DeviceType::MINE);
    EXPECT_EQ(target->gimmickDevices[30]->point, 255);
    EXPECT_EQ(target->gimmickDevices[12]->deviceType, GimmickDevice::DeviceType::NONE);
    EXPECT_EQ(target->gimmickDevices[12]->point, 3);  // a cleared device keeps its points
    // A restore drops the pending events but leaves notNewBlockColoredEventDatas as it is.
    EXPECT_TRUE(target->blockEvents.empty());
    EXPECT_EQ(target->notNewBlockColoredEventDatas.size(), 1u);
}

TEST(Snapshot, MixBlocksAreWrittenRed) {
    auto engine = MakeEngine(1, {"1"});
    engine->boardBlockDatas[0]->SetData(COLOR::BLUE, TYPE::MIXBLOCK, 0);
    const Bytes bytes = Decode(engine->GetSnapshot());
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(bytes[5], 5);
    // Taking a snapshot is not purely a read: the mix block on the live board turns RED as well,
    // not just its byte in the record.
    EXPECT_EQ(engine->boardBlockDatas[0]->blockColor, COLOR::RED);
}

TEST(Snapshot, LongTagCarriesItsLengthInTwoBytes) {
    auto engine = MakeEngine(1, {"1"});
    engine->boardBlockDatas[0]->specialBlockInstantTurn = std::string(300, 'T');
    const std::string text = engine->GetSnapshot();
    const Bytes bytes = Decode(text);
    // 300 is 0x012C, stored low byte first. The tag fills bytes 9 to 308, so the colour of cell 1
    // is at 309.
    EXPECT_EQ(bytes[7], 0x2C);
    EXPECT_EQ(bytes[8], 0x01);
    EXPECT_EQ(bytes[9], 'T');
    EXPECT_EQ(bytes[309], 1);  // cell 1 follows the tag

    auto copy = MakeEngine(2, {"2"});
    ASSERT_TRUE(copy->SetSnapshot(text));
    EXPECT_EQ(copy->boardBlockDatas[0]->specialBlockInstantTurn, std::string(300, 'T'));
    EXPECT_EQ(copy->GetSnapshot(), text);
}

TEST(Snapshot, EmptyStartMapEntriesRoundTrip) {
    auto engine = MakeEngine(3, {"1"});
    // The second entry is not a number. After the round trip its place holds 0, so SetSnapshot has
    // to accept 0 as an entry.
    engine->SetMapData("3,x,5");
    auto copy = MakeEngine(4, {"2"});
    ASSERT_TRUE(copy->SetSnapshot(engine->GetSnapshot()));
    EXPECT_EQ(copy->mapData[1], 0);
}

// Byte offsets in the record of BusyEngine (tags of one byte, two bonus bytes, two devices).
constexpr std::size_t kCellsEnd = 4 + kCells * 6 + 2;
// In numbers: the cells end at 4 + 294 + 2 = 300, the length is at 304, the entries start at 308,
// the device count is at 1308, the devices start at 1312 and the bonus increment is at 1318.
constexpr std::size_t kPosition = kCellsEnd;
constexpr std::size_t kLength = kCellsEnd + 4;
constexpr std::size_t kEntries = kCellsEnd + 8;
constexpr std::size_t kDeviceCount = kEntries + 1000;
constexpr std::size_t kDevices = kDeviceCount + 4;
// Two devices of three bytes each: cell, type and points.
constexpr std::size_t kBonus = kDevices + 6;

TEST(Snapshot, RefusedTextsLeaveTheEngineUnchanged) {
    const Bytes good = Decode(BusyEngine()->GetSnapshot());
    ASSERT_EQ(good[kDevices], 9);  // the layout the cases below rely on
    ASSERT_EQ(good[kBonus], 70);

    // Works on a copy of a valid record and encodes it properly, so the changed field is the only
    // reason for a refusal.
    const auto edited = [&](const std::function<void(Bytes&)>& edit) {
        Bytes bytes = good;
        edit(bytes);
        return Brindle::Base::Base64Encode(bytes);
    };
    const auto cut = [&](std::size_t size) { return Brindle::Base::Base64Encode(Bytes(good.begin(), good.begin() + size)); };
    // Most values lie just outside their range: position -2 is below the fresh engine's -1, and
    // 1000 is past the last index, 999. Byte 0xC3 opens a two-byte UTF-8 character, but the tag is
    // one byte long. The cuts end inside a part of the record; the one at kDevices + 4 keeps the
    // first device and one byte of the second.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not Base64", "not a snapshot!"},
        {"Base64 without its padding", Brindle::Base::Base64Encode(good).substr(0, 2731)},
        {"empty", ""},
        {"48 cells", edited([](Bytes& b) { PutInt(b, 0, 48); })},
        {"colour 7", edited([](Bytes& b) { b[4] = 7; })},
        {"colour 255", edited([](Bytes& b) { b[4] = 255; })},
        {"type 8", edited([](Bytes& b) { b[5] = 8; })},
        {"tag not UTF-8", edited([](Bytes& b) { b[9] = 0xC3; })},
        {"position -2", edited([](Bytes& b) { PutInt(b, kPosition, -2); })},
        {"position 1000", edited([](Bytes& b) { PutInt(b, kPosition, 1000); })},
        {"sequence of 999", edited([](Bytes& b) { PutInt(b, kLength, 999); })},
        {"sequence entry 7", edited([](Bytes& b) { b[kEntries + 500] = 7; })},
        {"sequence entry 255", edited([](Bytes& b) { b[kEntries] = 255; })},
        {"device count -1", edited([](Bytes& b) { PutInt(b, kDeviceCount, -1); })},
        {"device count 50", edited([](Bytes& b) { PutInt(b, kDeviceCount, 50); })},
        {"device cell 49", edited([](Bytes& b) { b[kDevices] = 49; })},
        {"device type 3", edited([](Bytes& b) { b[kDevices + 1] = 3; })},
        {"cut inside the cells", cut(100)},
        {"cut inside the sequence", cut(kEntries + 10)},
        {"cut inside the devices", cut(kDevices + 4)},
        {"cut inside the bonus increment", cut(kBonus + 2)},
    };

    auto engine = MakeEngine(5, {"2", "4"});
    engine->usedMapIndex = 7;
    engine->gimmickDevices[3]->deviceType = GimmickDevice::DeviceType::BONUS_SPOT;
    // A successful restore empties blockEvents, so this event shows whether a refused text got
    // that far.
    engine->blockEvents.push_back(std::make_shared<BlockEvent>());
    const std::string before = engine->GetSnapshot();
    for (const auto& c : cases) {
        EXPECT_FALSE(engine->SetSnapshot(c.text)) << c.what;
        // Stops at the first change, because the later cases compare with the same text and would
        // fail for the wrong reason.
        ASSERT_EQ(engine->GetSnapshot(), before) << c.what;
        EXPECT_EQ(engine->blockEvents.size(), 1u) << c.what;
    }
    // The whole record without its padding is still a snapshot.
    EXPECT_TRUE(engine->SetSnapshot(cut(kBonus + 4)));
}

TEST(Snapshot, NeedsABoardAndAMode) {
    GameBoardCoreLogic engine;
    const std::string text = BusyEngine()->GetSnapshot();
    EXPECT_EQ(engine.GetSnapshot(), "");
    EXPECT_FALSE(engine.SetSnapshot(text));
    // Init supplies the mode but no blocks, so even a valid text is still refused.
    engine.Init(1, GameModeData(GameModeData::OptionTable{{"BLOCK", "6"}}));
    EXPECT_FALSE(engine.SetSnapshot(text));
}

TEST(Snapshot, DeveloperDump) {
    auto engine = MakeEngine(8, {"1"});
    engine->gimmickDevices[9]->deviceType = GimmickDevice::DeviceType::MINE;
    engine->gameModeData->AddBonusPoint = 20;
    engine->usedMapIndex = 41;
    const std::string text = engine->GetSnapshot();

    std::string expected;
    for (int i = 0; i < kCells; ++i) expected += "1000,";
    expected += "#41#";
    // The entries are joined without a separator, unlike the cells, which each end in a comma.
    for (int entry : engine->mapData) expected += std::to_string(entry);
    expected += "#1,9,MINE,0#BonusPoint:20";
    EXPECT_EQ(engine->GetSnapshotBase64ToString(text), expected);

    Bytes bytes = Decode(text);
    // A wrong cell count is found before any cell is read, so the dump is the bare word.
    PutInt(bytes, 0, 48);
    EXPECT_EQ(engine->GetSnapshotBase64ToString(Brindle::Base::Base64Encode(bytes)), "error");
    bytes = Decode(text);
    // This board has no points bytes, so the length field is at 4 + 294 + 4 = 302 and not at
    // kLength. The dump fails there but keeps what it has read so far, the cells and the position,
    // after "error ".
    PutInt(bytes, 4 + kCells * 6 + 4, 999);
    std::string prefix;
    for (int i = 0; i < kCells; ++i) prefix += "1000,";
    EXPECT_EQ(engine->GetSnapshotBase64ToString(Brindle::Base::Base64Encode(bytes)), "error " + prefix + "#41#");
    EXPECT_EQ(engine->GetSnapshotBase64ToString("%%%"), "error");
}

}  // namespace
}  // namespace BrindleCore
