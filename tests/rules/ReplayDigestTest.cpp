// Recorded games: start boards, seeded matches of swaps, boosters and skills, simulator trials and
// bot decisions, each written out in full after every step (board, work records, event log with
// record identities, sequence, devices, finder lists, snapshot) and reduced to one digest per game.
// The digests were recorded from the engine before its hot paths were reworked; a change that
// moves any value, any record or the sequence position of any step changes a digest.
//
// BRINDLE_DIGEST_PRINT=1 prints the table of digests; BRINDLE_DIGEST_DUMP=<folder> writes each
// game's full record there, so two builds can be compared line by line.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "rules/GameBoardBot.h"
#include "rules/GameBoardCoreLogic.h"
#include "rules/GameBoardSimulator.h"

namespace BrindleCore {
namespace {

using COLOR = BoardBlockData::BLOCK_COLOR;
using TYPE = BoardBlockData::SPECIAL_TYPE;
using ACT = SimulationReport::SIMUL_ACTION;
constexpr int kCells = GameBoardCoreLogic::BOARD_CELL_NUM;

// Collects one game's record and its FNV-1a digest.
class Record {
public:
    // Slashes and blanks in the name become underscores, so "play/five/11" is written to
    // play_five_11.txt instead of into subfolders. The target folder has to exist already, because
    // opening a stream creates no directories.
    explicit Record(std::string name) : name_(std::move(name)) {
        if (const char* dir = std::getenv("BRINDLE_DIGEST_DUMP")) {
            std::string file = name_;
            for (char& c : file)
                if (c == '/' || c == ' ') c = '_';
            out_.open(std::string(dir) + "/" + file + ".txt");
        }
    }
    // The line break is hashed along with the text, so moving a character from the end of one line
    // to the start of the next changes the digest. The bytes go in as unsigned char, which gives
    // the same result whether plain char is signed or not. With no file open the first write sets
    // the stream's error state and later lines skip the output; the hash runs on regardless.
    void Line(const std::string& text) {
        for (const char c : text) Byte(static_cast<unsigned char>(c));
        Byte('\n');
        if (out_) out_ << text << '\n';
    }
    std::uint64_t digest() const { return hash_; }
    const std::string& name() const { return name_; }

private:
    // FNV-1a mixes the byte in first and multiplies afterwards; swapping the two steps would give
    // plain FNV-1 and change the recorded digests. The product is meant to wrap at 64 bits, which
    // unsigned arithmetic guarantees.
    void Byte(unsigned char c) {
        hash_ ^= c;
        hash_ *= 0x100000001b3ull;
    }
    // The name serves as the key into the digest table and as the file name, but is not hashed.
    // Two games with identical lines therefore share one digest, whatever they are called.
    std::string name_;
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
    std::ofstream out_;
};

// Hexadecimal notation shows a float exactly, so a difference in the last bit of a delay reaches
// the digest, where a rounded decimal text would hide it. The longest float, sign and exponent
// included, fits well within the buffer.
std::string F(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%a", static_cast<double>(v));
    return buffer;
}
// Flags go through here as 0 or 1. Scoped enumerations do not convert by themselves, which is why
// callers cast them to int first.
std::string I(long long v) { return std::to_string(v); }

std::string CellText(const BoardBlockData& c) {
    return "c" + I(static_cast<int>(c.blockColor)) + " t" + I(static_cast<int>(c.blockType)) + " x" + I(c.indexX) + " y" +
           I(c.indexY) + " i" + I(c.boardIndex) + " turn" + c.specialBlockInstantTurn + " new" + I(c.isJustCreatedSpecialBlock) +
           " p" + I(c.bonusPoint) + " s" + I(c.shieldCount) + " x2" + I(c.boomX2);
}

std::string MatchedText(const MatchedBlockData& m) {
    return CellText(m) + " used" + I(m.isUsedRemoveAnimation) + " fichy" + I(m.isFichyBlock) + " d" + F(m.removeDelaySec) +
           " tgt" + I(m.targetRemovingIndex) + " act" + I(m.specialBlockActivationIndex) + " imp" + I(m.impactMovingXY[0]) + "," +
           I(m.impactMovingXY[1]) + " cause" + I(static_cast<int>(m.removeCause)) + " res" +
           I(static_cast<int>(m.reservationSpecialBlock)) + " extra" + I(m.isExtraMove) + " add" + I(m.addScore) + " src" +
           I(m.specialBlockoSourceIndex) + " dev" + I(static_cast<int>(m.gimmickDeviceType));
}

// Where a cell object stands on the board now, -1 when it is on none.
int PlaceOf(const GameBoardCoreLogic& e, const BoardBlockData* cell) {
    // The value -2 keeps "no source cell" apart from -1, a source cell that has left the board.
    // The search compares object identity, not contents, so replacing a shared cell by an equal
    // copy shows up in the record.
    if (!cell) return -2;
    for (int i = 0; i < kCells; ++i)
        if (e.boardBlockDatas[static_cast<std::size_t>(i)].get() == cell) return i;
    return -1;
}

// Indexes and special types are written in the order the candidate holds them, so a reordering
// counts as a change. The colour is written as its enumeration value.
std::string CandidateText(const SwappableBlockDatas& s) {
    std::string text = I(s.movingBlockIndex) + ">" + I(s.movingTargetIndex) + " n" + I(s.maxLinkNum) + " c" +
                       I(static_cast<int>(s.color)) + " [";
    for (const int i : s.blockIndexes) text += I(i) + ",";
    text += "] {";
    for (const TYPE t : s.includedSpecialType) text += I(static_cast<int>(t)) + ",";
    return text + "}";
}

// Each list gets its own line even when it is empty, so a candidate that moves from one list to
// another changes the record. The order inside a list matters as well, because the recorded games
// pick their swaps by position.
void WriteFinder(Record& r, const GameBoardFinder& f) {
    const GameBoardFinder::CandidateList* lists[] = {&f.AllSwappableBlockDatas,         &f.AllSwappableBlockDatas_ForDrpus,
                                                     &f.matchBolt_SwappableBlockDatas,   &f.matchBomb_SwappableBlockDatas,
                                                     &f.matchMissile_SwappableBlockDatas, &f.match3SwappableBlockDatas,
                                                     &f.match2SwappableSpecialBlockDatas};
    for (const auto* list : lists) {
        std::string text = "finder";
        for (const auto& s : *list) text += " " + CandidateText(s);
        r.Line(text);
    }
}

void WriteResult(Record& r, const BlockEventResult& x) {
    r.Line("result " + I(x.score) + " " + I(x.boosterRedEnergy) + " " + I(x.boosterBlueEnergy) + " " + I(x.extraMove) + " " +
           I(x.multiple) + " " + F(x.totalAnimationSec) + " " + I(x.makeCompassNum) + " " + I(x.makeBombNum) + " " +
           I(x.makeCubeNum) + " " + I(x.scoreFromBlue) + " " + I(x.scoreFromRed) + " " + I(static_cast<int>(x.swapSpecials[0])) +
           " " + I(static_cast<int>(x.swapSpecials[1])));
}

// Writes the event log in order, then the current event and the waiting list as references into
// that log. Addresses would differ from run to run, so shared objects are named by their position:
// the third record of the first event is "0.2".
void WriteLog(Record& r, const GameBoardCoreLogic& e) {
    std::map<const BlockEventData*, std::string> where;
    for (std::size_t k = 0; k < e.blockEvents.size(); ++k) {
        const BlockEvent& ev = *e.blockEvents[k];
        std::string text = "event " + I(static_cast<long long>(k)) + " a" + I(static_cast<int>(ev.action)) + " sa" +
                           I(static_cast<int>(ev.specialAction)) + " swap" + I(ev.swapIndexes[0]) + "," + I(ev.swapIndexes[1]) +
                           " ss" + I(ev.isSwapSpecialBlocks) + " mv" + I(ev.isUseMove) + " score" +
                           I(ev.result_BrokenBlockScore) + " extra" + I(ev.result_extraMove) + " combo" + I(ev.result_combo) +
                           " mult" + I(ev.result_Multiple) + " d" + F(ev.totalAnimationDelaySec) + " aroom" +
                           I(static_cast<int>(ev.aroomTargetColor)) + " per";
        for (const int n : ev.result_BrokenBlockNumPerColor) text += "," + I(n);
        for (const auto& p : ev.result_combo_pos) text += " @" + F(p.x) + "," + F(p.y);
        for (const GimmickDevice& g : ev.activatedGimmicks)
            text += " g" + I(g.boardIndex) + "," + I(static_cast<int>(g.deviceType)) + "," + I(g.point) + "," + F(g.delaySec);
        r.Line(text);
        for (std::size_t j = 0; j < ev.blockEventDatas.size(); ++j) {
            const auto& d = ev.blockEventDatas[j];
            // An empty slot still gets a line, which keeps the numbering of the records after it
            // visible.
            if (!d) {
                r.Line("  null");
                continue;
            }
            where.emplace(d.get(), I(static_cast<long long>(k)) + "." + I(static_cast<long long>(j)));
            // The source cell is written as its place on the board now, after the step, not where
            // it stood when the record was made.
            r.Line("  " + MatchedText(*d) + " ref" + I(PlaceOf(e, d->refSourceBlockData.get())) + " rm" + I(d->isRemoved) +
                   " cwr" + I(static_cast<int>(d->blockColorWhenRemoved)) + " nb" + I(d->newBlockBoardReadyIndex) + ">" +
                   I(d->newBlockBoardTargetIndex) + " nc" + I(static_cast<int>(d->newBlockColor)) + " cc" +
                   I(static_cast<int>(d->changeColor)) + " cs" + I(static_cast<int>(d->changeSpecial)) + " mov" +
                   I(d->isMoving) + " " + I(d->movingStartIndex) + ">" + I(d->movingEndIndex) + " sb" + I(d->shieldBreak) +
                   " die" + F(d->removeAfterDieSec));
        }
    }
    // The current event is found by identity among the logged ones. The line stays bare when it is
    // not in the log, for instance after the log has been cleared and no new event has been added.
    std::string now = "now";
    for (std::size_t k = 0; k < e.blockEvents.size(); ++k)
        if (e.blockEvents[k] == e._nowBlockEvent) now += " " + I(static_cast<long long>(k));
    r.Line(now);
    std::string waiting = "waiting";
    // A waiting record that belongs to a logged event is written as its position there, which
    // proves both lists share the same object. One whose event is no longer logged is written as
    // an orphan with its fields, so its content still counts.
    for (const auto& d : e.notNewBlockColoredEventDatas) {
        const auto it = where.find(d.get());
        waiting += " " + (it != where.end() ? it->second : "orphan:" + MatchedText(*d));
    }
    r.Line(waiting);
}

// Everything the engine holds that a later step, the board view or the wire can see.
void WriteEngine(Record& r, GameBoardCoreLogic& e, const std::string& step) {
    r.Line("== " + step);
    for (int i = 0; i < kCells; ++i) {
        const auto& cell = e.boardBlockDatas[static_cast<std::size_t>(i)];
        r.Line("cell " + I(i) + " " + (cell ? CellText(*cell) : std::string("null")));
    }
    for (int i = 0; i < kCells; ++i) {
        const auto& m = e.matchedBlockDatas[static_cast<std::size_t>(i)];
        r.Line("matched " + I(i) + " " + (m ? MatchedText(*m) : std::string("null")));
    }
    for (int i = 0; i < kCells; ++i) {
        // Cells without a device are left out, unlike the cell and matched lists above, which
        // write null. The leading index keeps the remaining lines unambiguous.
        const auto& d = e.gimmickDevices[static_cast<std::size_t>(i)];
        if (d) r.Line("device " + I(i) + " " + I(static_cast<int>(d->deviceType)) + " " + I(d->point) + " " + I(d->boardIndex) + " " + F(d->delaySec));
    }
    // The position in the sequence is recorded beside the board, so a step that uses up a
    // different number of entries shows here even if the cells come out alike. tmpBlockData is
    // reduced to present or absent, since its address would vary between runs.
    std::string seq = "seq " + I(e.usedMapIndex) + " kinds" + I(e.totalBlockKindNum) + " lock" + I(e.isLock_ExtraMove) + " swap" +
                      I(e.swappingBoardBlockIndex1) + "," + I(e.swappingBoardBlockIndex2) + " rigid" + I(e.isNewRigidBlock) +
                      " spot" + I(e.bonusSpotBasePoint) + "," + I(e.bonusSpotIncreasePoint) + " tmp" + I(e.tmpBlockData != nullptr);
    if (e.gameModeData) {
        seq += " bonus" + I(e.gameModeData->AddBonusPoint) + " overlap";
        if (e.gameModeData->blockOverlapPercents)
            for (const int p : *e.gameModeData->blockOverlapPercents) seq += "," + I(p);
    }
    r.Line(seq);
    std::string map = "map ";
    // One character per entry, so an entry's place in the text after the prefix is its index in
    // mapData and can be compared with usedMapIndex. Values 0 to 9 appear as their digits.
    for (const int v : e.mapData) map += static_cast<char>('0' + v);
    r.Line(map);
    std::string specials = "s2s";
    for (const auto& s : e.specialToSpecialBlocks) specials += " " + MatchedText(*s);
    r.Line(specials);
    WriteLog(r, e);
    WriteFinder(r, e.finder);
    // The result is asked for both sides because energy and score are counted from the side's
    // point of view. These calls come last, so the board and log above are written before either
    // of them runs.
    WriteResult(r, e.GetBlockEventResult(COLOR::RED));
    WriteResult(r, e.GetBlockEventResult(COLOR::BLUE));
}

struct Mode {
    // The name is more than a label: PlayMatch derives its random choices and its first skill from
    // it, and Check looks the digest up by it. Renaming a mode therefore changes how its seeded
    // matches play.
    const char* name;
    // Kept as a table rather than as a finished GameModeData, so each test builds its own mode
    // data and goes through the parsing as well.
    GameModeData::OptionTable options;
};

const std::vector<Mode>& PlayModes() {
    // Three and four colours carry four zero overlap percents because GameModeData refuses fewer
    // than five colours without them. Entries can be added without disturbing the others, as each
    // mode has records of its own, but a new one needs its digests in the table at the end.
    static const std::vector<Mode> modes = {
        {"five", {{"BLOCK", "5"}}},
        {"six", {{"BLOCK", "6"}}},
        {"four", {{"BLOCK", "4"}, {"BLOCK_OVERLAB", "0,0,0,0"}}},
        {"three", {{"BLOCK", "3"}, {"BLOCK_OVERLAB", "0,0,0,0"}}},
        {"overlaps", {{"BLOCK", "5"}, {"BLOCK_OVERLAB", "90,80,70,60"}}},
        {"mix", {{"BLOCK", "5"}, {"GIMMICK_BLOCK", "RED_N_BLUE"}, {"G_BLOCK_ATTR", "1"}}},
        {"treasure", {{"BLOCK", "5"}, {"GIMMICK_BLOCK", "TREASURE_BOX"}, {"G_BLOCK_ATTR", "2,7"}}},
        {"bonuspoint", {{"BLOCK", "5"}, {"GIMMICK_BLOCK", "BONUS_POINT"}, {"G_BLOCK_ATTR", "3,50,10"}}},
        {"specials", {{"BLOCK", "5"}, {"GIMMICK_BLOCK", "SPECIAL"}, {"G_BLOCK_ATTR", "30,25,25,25,25"}}},
        {"frozen", {{"BLOCK", "6"}, {"GIMMICK_BLOCK", "FROZEN"}, {"G_BLOCK_ATTR", "20,25,25,25,25"}}},
        {"spots", {{"BLOCK", "5"}, {"GIMMICK_DEVICE", "BONUS_SPOT"}, {"G_DEVICE_ATTR", "5,2,1,1,5,5,3,3"}}},
        {"mines", {{"BLOCK", "5"}, {"GIMMICK_DEVICE", "MINE"}, {"G_DEVICE_ATTR", "4,0,0,6,6"}}},
        {"instant", {{"BLOCK", "5"}, {"SPECIAL_BLOCK", "INSTANT"}}},
        {"bombpurple", {{"BLOCK", "5"}, {"SPECIAL_BLOCK", "ONLY_BOMB"}, {"SCORE_MULTIPLE", "PURPLE"}}},
        {"cuberedcharge", {{"BLOCK", "6"}, {"SPECIAL_BLOCK", "ONLY_CUBE"}, {"BOOSTER_CHARGE", "RED_CHARGE"}}},
        {"specialmines",
         {{"BLOCK", "5"}, {"GIMMICK_BLOCK", "SPECIAL"}, {"G_BLOCK_ATTR", "40,25,25,25,25"}, {"GIMMICK_DEVICE", "MINE"},
          {"G_DEVICE_ATTR", "3,1,1,5,5"}}},
    };
    return modes;
}

// Scripted refill colours and the local side on turn, as the tutorial's board view answers.
class ScriptedHooks : public GameBoardHooks {
public:
    // Every seventh call names a colour and the others answer -1. Call 7 gives 1 + 7 % 5 = 3, call
    // 14 gives 5, call 21 gives 2, call 28 gives 4 and call 35 gives 1, after which the cycle
    // repeats.
    int GetReservationBlock() override {
        ++calls_;
        return calls_ % 7 == 0 ? 1 + calls_ % 5 : -1;
    }
    bool IsMyTurn() const override { return true; }

private:
    // The answers depend on how many calls came before, so a hooks object must serve one game
    // only; sharing it would make a game's refills depend on the games played earlier.
    int calls_ = 0;
};

// Declared ahead because Check needs the table, which stands at the end of the file.
const std::map<std::string, std::uint64_t>& Expected();

void Check(const Record& r) {
    // Printed before the lookup, so a game that has no recorded digest yet still shows its line.
    // The output has the form of the entries in Expected and can be pasted there.
    if (std::getenv("BRINDLE_DIGEST_PRINT")) std::printf("        {\"%s\", 0x%016" PRIx64 "ull},\n", r.name().c_str(), r.digest());
    const auto& expected = Expected();
    const auto it = expected.find(r.name());
    // This has to be a fatal assertion, since the next line dereferences the iterator. It leaves
    // Check alone; the calling test goes on with its remaining games.
    ASSERT_NE(it, expected.end()) << "no digest recorded for " << r.name();
    EXPECT_EQ(it->second, r.digest()) << r.name() << " plays differently from the recorded game";
}

TEST(ReplayDigest, StartBoards) {
    struct Case {
        const char* name;
        GameModeData::OptionTable options;
        std::vector<int> seeds;
    };
    std::vector<Case> cases;
    // Besides ordinary seeds the list holds a negative one and the largest 32-bit int, so seeding
    // is covered at its edges. Seven seeds with either side first make fourteen boards per mode,
    // all folded into one digest.
    for (const Mode& m : PlayModes()) cases.push_back({m.name, m.options, {1, 2, 3, 77, 1000003, -5, 2147483647}});
    // Three and four colours with every kind of overlap; the seeds of the hardest kind are those
    // whose board the engine finished before its search was reworked.
    cases.push_back({"four-full", {{"BLOCK", "4"}, {"BLOCK_OVERLAB", "100,100,100,100"}}, {1, 2, 3, 4, 5, 6, 7, 8}});
    cases.push_back({"four-mixed", {{"BLOCK", "4"}, {"BLOCK_OVERLAB", "90,80,70,60"}}, {1, 2, 3, 4, 5, 6, 7, 8}});
    cases.push_back({"three-half", {{"BLOCK", "3"}, {"BLOCK_OVERLAB", "50,50,50,50"}}, {1, 2, 8, 10}});
    cases.push_back({"three-full", {{"BLOCK", "3"}, {"BLOCK_OVERLAB", "100,100,100,100"}}, {1, 2, 8, 10}});
    for (const Case& c : cases) {
        Record r(std::string("start/") + c.name);
        for (const int seed : c.seeds) {
            for (const COLOR first : {COLOR::BLUE, COLOR::RED}) {
                // A fresh engine for each board keeps one seed from influencing the next, so a
                // difference in the written record can be traced to a single seed and side.
                GameBoardCoreLogic e;
                e.Init(seed, GameModeData(c.options));
                e.CreateStartMap(first);
                e.CreateNewMines();
                WriteEngine(r, e, "seed " + I(seed) + " first " + I(static_cast<int>(first)));
                r.Line("snapshot " + e.GetSnapshot());
            }
        }
        Check(r);
    }
}

TEST(ReplayDigest, PlainStartBoardsAndScriptedRefills) {
    Record r("start/plain");
    class Tutorial : public ScriptedHooks {
    public:
        // Adds the tutorial answer to the scripted refills, so this game runs with both; the
        // scripted matches further down use the refills alone.
        bool IsTutorialing() const override { return true; }
    };
    for (const int seed : {4, 40, 400}) {
        GameBoardCoreLogic e;
        e.Init(seed, GameModeData(GameModeData::OptionTable{{"BLOCK", "5"}}));
        // The hooks are set before the start map is created, so that board creation already sees
        // the tutorial answer.
        e.SetHooks(std::make_shared<Tutorial>());
        e.CreateStartMap(COLOR::BLUE);
        WriteEngine(r, e, "plain " + I(seed));
        e.ClearBlockEvents();
        // Called for its effect on the finder, whose list the loop condition reads next; the
        // return value is not needed. The same call closes each pass, so the condition always
        // looks at candidates for the board as the last swap left it.
        e.IsSwappableInMixBlockMode(COLOR::BLUE);
        for (int k = 0; k < 6 && !e.finder.AllSwappableBlockDatas.empty(); ++k) {
            // Taken as a copy, because the swap may rebuild the finder's list and leave a
            // reference into it dangling. Using the first candidate makes the order of that list
            // decide how the game goes on.
            const auto pick = e.finder.AllSwappableBlockDatas.front();
            e.SwapBlock(COLOR::BLUE, pick.movingBlockIndex, pick.movingTargetIndex, false);
            WriteEngine(r, e, "scripted swap " + I(k));
            r.Line("snapshot " + e.GetSnapshot());
            e.ClearBlockEvents();
            e.IsSwappableInMixBlockMode(COLOR::RED);
        }
    }
    Check(r);
}

using Action = std::function<void(GameBoardCoreLogic&, COLOR, std::mt19937&)>;

// The position and number of these entries are part of the recorded games: a match starts at the
// name's hash modulo the list size and walks on from there. Inserting, removing or moving an entry
// changes which skill runs at which step. Entries that draw from the generator also shift every
// later draw of the match, so adding or dropping a draw has the same effect.
const std::vector<std::pair<const char*, Action>>& SpecialActions() {
    static const std::vector<std::pair<const char*, Action>> actions = {
        {"hammer", [](GameBoardCoreLogic& e, COLOR c, std::mt19937& g) { e.Hammer(c, static_cast<int>(g() % kCells)); }},
        {"pico", [](GameBoardCoreLogic& e, COLOR c, std::mt19937&) { e.Pico(c, -1, 1); }},
        {"pico rows", [](GameBoardCoreLogic& e, COLOR c, std::mt19937& g) { e.Pico(c, static_cast<int>(g() % 5), 2); }},
        {"golden pico", [](GameBoardCoreLogic& e, COLOR c, std::mt19937&) { e.GoldenPico(c); }},
        {"angry pico", [](GameBoardCoreLogic& e, COLOR c, std::mt19937&) { e.AngryPico(c); }},
        {"kuppo", [](GameBoardCoreLogic& e, COLOR c, std::mt19937&) { e.Kuppo(c); }},
        {"boom", [](GameBoardCoreLogic& e, COLOR c, std::mt19937&) { e.Boom(c); }},
        {"paint", [](GameBoardCoreLogic& e, COLOR c, std::mt19937& g) { e.ChangeBlocks(c, 4, 1 + static_cast<int>(g() % 5), false, {}); }},
        {"specials", [](GameBoardCoreLogic& e, COLOR c, std::mt19937&) { e.ChangeBlocks(c, 3, -1, true, "F"); }},
        {"specials untagged", [](GameBoardCoreLogic& e, COLOR c, std::mt19937&) { e.ChangeBlocks(c, 3, 0, false, {}); }},
        {"luke", [](GameBoardCoreLogic& e, COLOR c, std::mt19937&) { e.LukeSkill(c); }},
        {"shuffle", [](GameBoardCoreLogic& e, COLOR c, std::mt19937&) { e.Shuffle(c, false); }},
        {"panda", [](GameBoardCoreLogic& e, COLOR c, std::mt19937&) { e.BoomPanda(c); }},
        {"hipporun", [](GameBoardCoreLogic& e, COLOR c, std::mt19937&) { e.Hipporun(c); }},
        {"proferret", [](GameBoardCoreLogic& e, COLOR c, std::mt19937& g) { e.Proferret(c, static_cast<int>(g() % kCells)); }},
        {"proferret ai",
         [](GameBoardCoreLogic& e, COLOR c, std::mt19937& g) {
             // The callback draws from the half-open range lo to hi - 1. An empty range returns lo
             // without drawing, which avoids a modulo by zero and leaves the generator where it
             // was.
             e.Proferret(c, e.GetProferretAiIndex([&](int lo, int hi) { return hi > lo ? lo + static_cast<int>(g() % static_cast<unsigned>(hi - lo)) : lo; }));
         }},
        {"sushiv", [](GameBoardCoreLogic& e, COLOR c, std::mt19937&) { e.Sushiv(c, "3,3,2"); }},
        {"sushiv wide", [](GameBoardCoreLogic& e, COLOR c, std::mt19937&) { e.Sushiv(c, "1,12,6"); }},
        {"aroom", [](GameBoardCoreLogic& e, COLOR c, std::mt19937&) { e.Aroom(c, "FIRST"); }},
        {"aroom random", [](GameBoardCoreLogic& e, COLOR c, std::mt19937&) { e.Aroom(c, "RANDOM"); }},
        {"fairita", [](GameBoardCoreLogic& e, COLOR c, std::mt19937&) { e.Fairita(c, "RANDOM,5"); }},
        {"fairita last", [](GameBoardCoreLogic& e, COLOR c, std::mt19937&) { e.Fairita(c, "LAST,3"); }},
        {"croooge", [](GameBoardCoreLogic& e, COLOR c, std::mt19937&) { e.Croooge(c, "30,30,30"); }},
        {"croooge mix", [](GameBoardCoreLogic& e, COLOR c, std::mt19937&) { e.Croooge(c, "100,0,0"); }},
        {"puppiker", [](GameBoardCoreLogic& e, COLOR c, std::mt19937& g) { e.Puppiker(c, g() % 2 == 0); }},
        {"drpus", [](GameBoardCoreLogic& e, COLOR c, std::mt19937&) { e.Drpus(c, "3"); }},
        {"fichy",
         [](GameBoardCoreLogic& e, COLOR c, std::mt19937& g) {
             // Limiting the start to 0 to 41 leaves out the bottom row, so the cell one row below
             // always exists. Both cells travel in one number, the start times 1000 plus the
             // target: start 5 gives 5012, for cells 5 and 12.
             const int start = static_cast<int>(g() % 42);
             e.Fichy(c, start * 1000 + start + 7);
         }},
    };
    return actions;
}

// One seeded match: swaps picked among the legal ones, a few refused or lineless swaps, Fichy
// swaps, and every skill and booster; mines topped up and instant tags cleared at every turn.
void PlayMatch(Record& r, const Mode& mode, int seed, std::shared_ptr<GameBoardHooks> hooks, int steps) {
    // The order of the set-up is part of the game: hooks go in before the start map, the start's
    // events are cleared, and mines come after that, so anything they log belongs to the first
    // recorded step.
    const GameModeData modeData(mode.options);
    GameBoardCoreLogic e;
    e.Init(seed, modeData);
    e.SetHooks(hooks);
    e.CreateStartMap(COLOR::BLUE);
    e.ClearBlockEvents();
    e.CreateNewMines();
    // Each game draws its own choices and walks the skills and boosters from its own place.
    unsigned salt = 2166136261u;
    // This is 32-bit FNV-1a written out by hand. std::hash would not do, since its values are left
    // to the library and the games would then differ between platforms.
    for (const char c : std::string(mode.name)) salt = (salt ^ static_cast<unsigned char>(c)) * 16777619u;
    // The generator's output is fixed by the standard, and the choices below reduce it with a
    // plain modulo instead of a standard distribution, whose results may differ between libraries.
    // The seed is multiplied as unsigned, so overflow wraps in a defined way.
    std::mt19937 g(static_cast<unsigned>(seed) * 2654435761u ^ salt);
    const auto& actions = SpecialActions();
    std::size_t next = salt % actions.size();
    for (int step = 0; step < steps; ++step) {
        const COLOR mover = step % 2 ? COLOR::RED : COLOR::BLUE;
        // One draw decides the kind of step: 0 to 54 a legal swap, 55 to 61 a plain swap, 62 to 65
        // a Fichy swap and 66 to 99 the next skill or booster. Changing a boundary alters the
        // draws that follow and so the rest of the match.
        const unsigned roll = g() % 100;
        std::string what;
        if (roll < 55) {
            // Refreshes the finder for the side about to move, since the candidates left from the
            // previous step were made for another board or side.
            e.IsSwappableInMixBlockMode(mover);
            // The whole list is copied, because pick refers into it and is used while SwapBlock
            // may be rebuilding the finder's own list.
            const auto legal = e.finder.AllSwappableBlockDatas;
            if (legal.empty()) {
                what = "no legal swap";
            } else {
                const auto& pick = legal[g() % legal.size()];
                what = "swap " + I(pick.movingBlockIndex) + ">" + I(pick.movingTargetIndex) + " " +
                       I(e.SwapBlock(mover, pick.movingBlockIndex, pick.movingTargetIndex, false));
            }
        } else if (roll < 62) {
            // The pair is not looked up among the legal swaps, so this branch also covers swaps
            // that are refused or make no line. Start 10 is encoded as 10017, for cells 10 and 17.
            const int start = static_cast<int>(g() % 42);
            what = "plain swap " + I(start) + " " + I(e.Swap(mover, start * 1000 + start + 7));
        } else if (roll < 66) {
            const int start = static_cast<int>(g() % 49);
            // The neighbour stays in the same row: a cell in the last column turns to the left,
            // any other to the right. So 13 goes with 12, while 12 goes with 13.
            const int target = start % 7 == 6 ? start - 1 : start + 1;
            what = "fichy swap " + I(start) + " " + I(e.SwapBlock(mover, start, target, true));
        } else {
            // The counter moves on only when a skill step comes up, so a match takes the entries
            // in list order without skipping and wraps at the end. About a third of the steps land
            // here, roughly 20 of 60 against 27 entries, which is why games start at different
            // places.
            const auto& [name, run] = actions[next++ % actions.size()];
            what = name;
            run(e, mover, g);
        }
        // Written before the events are cleared, as clearing first would leave the step's log
        // empty. Clearing afterwards keeps each step's log limited to its own events.
        WriteEngine(r, e, "step " + I(step) + " " + what);
        r.Line("snapshot " + e.GetSnapshot());
        e.ClearBlockEvents();
        // Runs once both sides have moved. The tag alternates: steps 1, 5 and 9 clear "F", steps
        // 3, 7 and 11 clear "S". Whatever changes here first shows in the record of the following
        // step.
        if (step % 2 == 1) {
            e.CreateNewMines();
            e.CheckRestoreInstantSpecialBlock(step % 4 == 1 ? "F" : "S");
        }
        if (step == steps / 2) {
            // The board comes back from its own snapshot, as after the server's game data.
            const std::string snapshot = e.GetSnapshot();
            // Only the success flag is written here. Anything the snapshot fails to carry over
            // shows in the steps after this one, which is why the restore happens halfway, at step
            // 30 of 60, and not at the end.
            r.Line("restored " + I(e.SetSnapshot(snapshot)));
        }
    }
}

TEST(ReplayDigest, SeededMatches) {
    for (const Mode& mode : PlayModes()) {
        // Each seed has a record of its own, unlike the start boards, so a failure names both the
        // mode and the seed.
        for (const int seed : {11, 20240611}) {
            Record r(std::string("play/") + mode.name + "/" + I(seed));
            PlayMatch(r, mode, seed, nullptr, 60);
            Check(r);
        }
    }
    for (const char* name : {"five", "mix", "treasure", "frozen"}) {
        for (const Mode& mode : PlayModes()) {
            if (std::string(mode.name) != name) continue;
            Record r(std::string("scripted/") + mode.name);
            // A new hooks object for each game starts its call count at zero, so the scripted
            // colours do not depend on the modes played before.
            PlayMatch(r, mode, 5, std::make_shared<ScriptedHooks>(), 40);
            Check(r);
        }
    }
}

// Writes a single report on one line, used both for the simulator's trials and for the action the
// bot chooses. The delay goes through F so that it is compared exactly.
void WriteReport(Record& r, const SimulationReport& x) {
    r.Line("report a" + I(static_cast<int>(x.action)) + " " + I(x.boardIndexes[0]) + ">" + I(x.boardIndexes[1]) + " " +
           I(x.MAKE_SPECIAL) + " " + I(x.SPECIAL_SWAP) + " " + I(x.TOTAL_SCORE) + " " + I(x.MULTIPLE_SCORE) + " " +
           I(x.REMOVE_BLUE) + " " + I(x.REMOVE_RED) + " " + I(x.CAN_MAKE_SPECIAL) + " " + I(x.CAN_NEED_BLUE) + " " +
           I(x.CAN_SPECIAL_SCORE) + " " + I(x.CAN_MATCH_BLUE) + " " + I(x.CAN_MATCH_RED) + " " + I(x.CAN_SPECIAL_CUBE) + " " +
           I(x.CAN_SPECIAL_BOMB) + " " + I(x.CAN_SPECIAL_COMP) + " " + x.SKILL_ID + " " + F(x.ACTION_DELAY) + " " + x.BOT_ID +
           " " + x.TEST_LOG);
}

GameBoardBot::Rows BotRows() {
    // All rows carry the same values and differ in their code alone, so the bot's choice between
    // them cannot come from different settings. Their order is part of the recorded input.
    GameBoardBot::Rows rows;
    for (const char* code : {"A01", "A02", "A03", "A04", "A05", "A06", "B01", "B02", "C01", "C02", "C03", "D101", "D102",
                             "D103", "D104", "D105", "D106", "D107", "D108", "D109", "D110", "D201", "D202", "D203", "D204",
                             "D301", "D302", "D303", "D401", "D402", "D403", "D404", "D501", "D502", "D601", "D602", "D603",
                             "E02", "E03", "E05", "E06", "E07", "E08", "E09", "E10", "E11", "E12", "B03", "E01", "E13"})
        rows.emplace_back(std::string("T01_") + code, "40", "500,1000", "3", "2", "HIGH");
    return rows;
}

// Trials of every swap and every hammer blow on boards of seeded matches, and the bot's choices
// from them; the trials run on one simulator per mode, one after the other, as the bot runs them.
TEST(ReplayDigest, SimulatorTrialsAndBotDecisions) {
    const GameBoardBot::Rows rows = BotRows();
    for (const Mode& mode : PlayModes()) {
        Record r(std::string("simulate/") + mode.name);
        const GameModeData modeData(mode.options);
        // The simulator and the bot live through all six rounds, so state carried over from one
        // round to the next would change the record. The game itself runs on a separate engine and
        // reaches the simulator only as a snapshot text.
        GameBoardSimulator sim(modeData);
        GameBoardBot bot(4242);
        GameBoardCoreLogic e;
        e.Init(99, modeData);
        e.CreateStartMap(COLOR::BLUE);
        e.ClearBlockEvents();
        std::mt19937 g(7);
        for (int round = 0; round < 6; ++round) {
            // Three swaps, by BLUE, RED and BLUE, move the board on between rounds, so the trials
            // meet a different position each time. With no legal swap the turn passes without a
            // draw.
            for (int k = 0; k < 3; ++k) {
                const COLOR mover = k % 2 ? COLOR::RED : COLOR::BLUE;
                e.IsSwappableInMixBlockMode(mover);
                const auto legal = e.finder.AllSwappableBlockDatas;
                if (!legal.empty()) {
                    const auto& pick = legal[g() % legal.size()];
                    e.SwapBlock(mover, pick.movingBlockIndex, pick.movingTargetIndex, false);
                }
                e.ClearBlockEvents();
            }
            // Specials are set directly on the cells, so the trials meet them whether or not the
            // swaps happened to make any. The thunderbolt goes to cell 24, the middle of the
            // board.
            if (round == 3) e.boardBlockDatas[24]->blockType = TYPE::THUNDERBOLT;
            // Cells 10 and 11 are neighbours in one row, so the bomb and the line special can be
            // swapped with each other, which brings a merge of two specials into the trials.
            if (round == 4) {
                e.boardBlockDatas[10]->blockType = TYPE::BOMB;
                e.boardBlockDatas[11]->blockType = TYPE::HORIZONTAL;
            }
            // Taken after the specials are placed, as the simulator sees nothing but this text.
            // Both trial lists start from the same snapshot.
            const std::string snapshot = e.GetSnapshot();
            r.Line("board " + snapshot);
            const COLOR side = round % 2 ? COLOR::RED : COLOR::BLUE;
            const auto swaps = sim.GetSimulationReports(side, snapshot, ACT::SWAP, 6 + round, 1);
            for (const auto& x : swaps) WriteReport(r, x);
            // Records what the trials leave behind in the simulator's engine: the state the hammer
            // trials then start from. A leftover that no report shows would still change the
            // digest here.
            WriteEngine(r, *sim.corelogic, "after swap trials");
            const auto hammers = sim.GetSimulationReports(side, snapshot, ACT::HAMMER, 6 + round, 1);
            for (const auto& x : hammers) WriteReport(r, x);
            WriteEngine(r, *sim.corelogic, "after hammer trials");
            // The round varies several arguments so that the bot decides under changing
            // conditions: 1 + round runs from 1 to 6, 5 - round from 5 down to 0 and the float
            // from 12 down to 7. The value 6 + round matches the one given to the simulator above,
            // so reports and bot agree on it.
            bot.SetPlayerBoardInformation(side == COLOR::BLUE, 1 + round, 5 - round, 2, 6 + round, 4, "BST_001",
                                          12.0f - static_cast<float>(round), "R", "SR", "SK001", "SK004", 2, 3, 10, 9, 12, 1, 1,
                                          1, 50);
            // GetAction has to run before the next line, which reads the fields the bot holds
            // after this decision.
            WriteReport(r, bot.GetAction(swaps, hammers, rows));
            r.Line("bot " + bot.BOT_ID + " " + I(bot.BOT_PERCENT) + " " + I(bot.BOT_DELAY) + " " + F(bot.BOT_VALUE_A) + " " +
                   F(bot.BOT_VALUE_B) + " " + bot.BOT_VALUE_C + " " + I(bot.bestSwapIndex[0]) + "," + I(bot.bestSwapIndex[1]));
        }
        Check(r);
    }
}

// Keys must match the record names exactly. Some digests are equal because names are not hashed:
// instant and bombpurple start on the same boards as five, and cuberedcharge on those of six,
// since those options leave no mark on a start board. The simulated mines game equals five because
// that test never calls CreateNewMines. If such a pair drifts apart, an option has begun to matter
// where it did not before.
const std::map<std::string, std::uint64_t>& Expected() {
    static const std::map<std::string, std::uint64_t> digests = {
        {"start/five", 0xf3363d4e585a7f68ull},
        {"start/six", 0x86b6181d6cdcb6baull},
        {"start/four", 0x240269c581cea068ull},
        {"start/three", 0xb5b8d3bd66507dacull},
        {"start/overlaps", 0x0cc259e422219b8eull},
        {"start/mix", 0xbd5ac23af8314e8eull},
        {"start/treasure", 0x989f66d7c486aaf6ull},
        {"start/bonuspoint", 0x8613b309c45e6ef6ull},
        {"start/specials", 0x630d1481745899c4ull},
        {"start/frozen", 0x486a6bfa33dd1126ull},
        {"start/spots", 0x6ba5dad15595ea90ull},
        {"start/mines", 0x781d2b2a78028808ull},
        {"start/instant", 0xf3363d4e585a7f68ull},
        {"start/bombpurple", 0xf3363d4e585a7f68ull},
        {"start/cuberedcharge", 0x86b6181d6cdcb6baull},
        {"start/specialmines", 0x88e243e3200fbf36ull},
        {"start/four-full", 0xd0b08fbe068e221dull},
        {"start/four-mixed", 0x16a93fb0fe34d829ull},
        {"start/three-half", 0xbad83a12eb39e569ull},
        {"start/three-full", 0xf2fe8fa0527bd049ull},
        {"start/plain", 0x9c8bedda569efe16ull},
        {"play/five/11", 0x8d22da9f75fe5b0bull},
        {"play/five/20240611", 0x2d8edb331164eecaull},
        {"play/six/11", 0x5bd25ef7374c92bdull},
        {"play/six/20240611", 0xc637111a35b18a53ull},
        {"play/four/11", 0xa15b4fc82cda56a9ull},
        {"play/four/20240611", 0x4f7e73d2fe9e0988ull},
        {"play/three/11", 0xe3b841091a644753ull},
        {"play/three/20240611", 0x6610330f3f7b255eull},
        {"play/overlaps/11", 0xed7d6d4521d25556ull},
        {"play/overlaps/20240611", 0x3a47a3abec21e97cull},
        {"play/mix/11", 0x2640952a1ce750ecull},
        {"play/mix/20240611", 0x596b347b13b523f6ull},
        {"play/treasure/11", 0x1e7d73dadda3b04eull},
        {"play/treasure/20240611", 0x7b017e2accb8cd32ull},
        {"play/bonuspoint/11", 0xc5c733378b1fb895ull},
        {"play/bonuspoint/20240611", 0x961e17692f33df47ull},
        {"play/specials/11", 0x65ad621ca3b75036ull},
        {"play/specials/20240611", 0xc1bba49ddcce04c3ull},
        {"play/frozen/11", 0xb0def6c5270beff8ull},
        {"play/frozen/20240611", 0x8b858a18efbcb06bull},
        {"play/spots/11", 0x9cbf79bcfd509877ull},
        {"play/spots/20240611", 0x517d9fa2d66085deull},
        {"play/mines/11", 0x68c0829b6c265528ull},
        {"play/mines/20240611", 0x6f9cfdde84a9a180ull},
        {"play/instant/11", 0x621e0d3def1a671eull},
        {"play/instant/20240611", 0xc894d18995cd890dull},
        {"play/bombpurple/11", 0xf5d7cea28806bf77ull},
        {"play/bombpurple/20240611", 0x2284546454e26da8ull},
        {"play/cuberedcharge/11", 0xe181d64cd9fbfa4bull},
        {"play/cuberedcharge/20240611", 0x10d8a502f13115edull},
        {"play/specialmines/11", 0x3d9bfd9dcb049287ull},
        {"play/specialmines/20240611", 0xca2741dab89e1e77ull},
        {"scripted/five", 0xd62fec2222d4ef8full},
        {"scripted/mix", 0x9fc7a0b20025a894ull},
        {"scripted/treasure", 0x7bd339a960d6688eull},
        {"scripted/frozen", 0x800d74801ba0d7deull},
        {"simulate/five", 0x5debc117689ddf58ull},
        {"simulate/six", 0xf2d582fc65c99ea0ull},
        {"simulate/four", 0x83caeda9c00c9dd1ull},
        {"simulate/three", 0xff09d653485eb043ull},
        {"simulate/overlaps", 0xc6125342bc8c077dull},
        {"simulate/mix", 0xd2a61ce32082b8e3ull},
        {"simulate/treasure", 0x734e0f3c8ee60636ull},
        {"simulate/bonuspoint", 0x3adc74508f565c1full},
        {"simulate/specials", 0x2ef2dd0ba6d778caull},
        {"simulate/frozen", 0x22c02a221220d7beull},
        {"simulate/spots", 0x250afbbcd4e05d61ull},
        {"simulate/mines", 0x5debc117689ddf58ull},
        {"simulate/instant", 0xa37074bd7244745full},
        {"simulate/bombpurple", 0x85abdb316cda8242ull},
        {"simulate/cuberedcharge", 0x76302a3eb7f35d34ull},
        {"simulate/specialmines", 0xfc73173f3f9ac14eull},
    };
    return digests;
}

}  // namespace
}  // namespace BrindleCore
