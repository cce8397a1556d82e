#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "rules/BlockEvent.h"
#include "rules/BoardBlockData.h"
#include "rules/Coord.h"
#include "rules/GameBoardFinder.h"
#include "rules/GameBoardHooks.h"
#include "rules/GameModeData.h"
#include "rules/GimmickDevice.h"
#include "rules/SequenceDraws.h"
#include "rules/StraightBlockData.h"

namespace BrindleCore {

class GameBoardCoreLogic;

// Makes the engine draw its random integers from its digit table while it lives (nested scopes
// share the outermost one's table).
class DrawScope {
public:
    explicit DrawScope(GameBoardCoreLogic& engine);
    ~DrawScope();
    DrawScope(const DrawScope&) = delete;
    DrawScope& operator=(const DrawScope&) = delete;

private:
    GameBoardCoreLogic& engine_;
};

// An action the engine refuses before touching anything: cells from outside that are not on the
// board (or not neighbours for a swap), or an engine without a board.
class BoardActionRefused : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The headless rules engine of one match.
//
// Ownership: the 49 cells, the matched records and the devices are heap objects held by
// std::shared_ptr. The board view reads the cells through its engine (never keeping a reference to
// the array itself, which drops and shuffles rearrange) and may keep shared references to cell
// objects, as event records do; when the engine is replaced at the next match start, every object
// still referenced stays alive, so nothing dangles.
//
// Sources are split by topic: GameBoardCoreLogic.cpp (set-up and colour sequence),
// GameBoardSnapshot.cpp (snapshot); later topics add GameBoardCoreLogic<Topic>.cpp files.
class GameBoardCoreLogic {
public:
    static constexpr int BOARD_W_NUM = 7;
    static constexpr int BOARD_H_NUM = 7;
    static constexpr int BOARD_CELL_NUM = BOARD_W_NUM * BOARD_H_NUM;
    static constexpr int MAP_DATA_NUM = 1000;
    static constexpr int MAP_DIGIT_DRAWS = 20;  // sequence entries per decimal digit of GetRandomInt

    // Timing constants (seconds, single precision).
    static constexpr float NORMAL_BLOCK_REMOVE_SEC = 0.38f;
    static constexpr float SPECIAL_BLOCK_MAKE_SEC = 0.35f;
    static constexpr float BLOCK_DROP_DOWN_SEC = 0.45f;
    static constexpr float SPECIAL_ACTIVE_SEC_MISSILE = 0.25f;
    static constexpr float SPECIAL_ACTIVE_SEC_BOMB = 0.25f;
    static constexpr float SPECIAL_ACTIVE_SEC_THUNDERBOLT = 0.25f;
    static constexpr float SPECIAL_DIE_SEC_THUNDERBOLT = 1.1f;
    static constexpr float HAMMER_SEC = 0.55f;
    static constexpr float SHUFFLE_SEC = 2.1f;
    static constexpr float SHUFFLE_AUTO_SEC = 1.45f;
    static constexpr float ANGRY_PICO_SEC = 0.05f;
    static constexpr float BOOSTER3_SEC = 3.0f;
    static constexpr float PAINT_SEC = 1.78f;
    static constexpr float BOOM_SEC = 1.2f;
    static constexpr float GAMEMODE_MINE_DIE_DROP_SEC = 0.1f;
    static constexpr float PANDA_SEC = 2.5f;
    static constexpr float GOLDEN_PICO_SEC = 1.8f;
    static constexpr float PUPPIKER_SEC = 1.28f;
    static constexpr float AROOM_SEC = 1.65f;
    static constexpr float HIPPORUN_SEC = 1.48f;
    static constexpr float DRPUS_SEC = 4.25f;
    static constexpr float KUPPO_SEC = 1.8f;
    static constexpr float CROOOGE_SEC = 6.09f;
    static constexpr float CROOOGE_MIXBLOCK_ADD_SEC = 0.4f;
    static constexpr float FAIRITA_SEC = 3.13f;
    static constexpr float PROFERRET_SEC = 1.1f;
    static constexpr float SUSHIV_SEC = 1.85f;
    static constexpr float GAMEMODE_DIE_TREASUREBOX = 0.83f;
    static constexpr float GAMEMODE_MINE_DIE_SEC = 0.3f;
    static constexpr float GAMEMODE_BONUS_SPOT_DIE_DROP_SEC = 0.2f;

    using BoardCells = std::array<std::shared_ptr<BoardBlockData>, BOARD_CELL_NUM>;

    int totalBlockKindNum = 5;
    bool isLock_ExtraMove = false;
    std::array<int, MAP_DATA_NUM> mapData{};
    int usedMapIndex = -1;  // last sequence entry handed out; -1 before the first
    BoardCells boardBlockDatas{};  // null until the start board is made
    std::array<std::shared_ptr<MatchedBlockData>, BOARD_CELL_NUM> matchedBlockDatas{};
    int swappingBoardBlockIndex1 = 0;
    int swappingBoardBlockIndex2 = 0;
    std::array<int, 12> bombRemoveX{-1, 1, 0, 0, -1, 1, -1, 1, -2, 2, 0, 0};
    std::array<int, 12> bombRemoveY{0, 0, -1, 1, -1, -1, 1, 1, 0, 0, -2, 2};
    std::array<int, 21> bomb2RemoveX{-1, 0, 1, -2, -1, 0, 1, 2, -2, -1, 0, 1, 2, -2, -1, 0, 1, 2, -1, 0, 1};
    std::array<int, 21> bomb2RemoveY{2, 2, 2, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -2, -2, -2};
    std::vector<std::shared_ptr<MatchedBlockData>> specialToSpecialBlocks;
    bool isNewRigidBlock = false;
    std::array<std::shared_ptr<GimmickDevice>, BOARD_CELL_NUM> gimmickDevices{};
    int bonusSpotBasePoint = 0;
    int bonusSpotIncreasePoint = 0;
    std::shared_ptr<GameModeData> gameModeData;  // the engine's own copy; null until Init
    std::array<Coord2, 5> boomPandaRange{Coord2(0, 0), Coord2(-1, 0), Coord2(1, 0), Coord2(0, -1), Coord2(0, 1)};
    std::vector<Coord2> lstCornerBoxXY{Coord2(-1, -1), Coord2(1, -1), Coord2(-1, 1), Coord2(1, 1)};
    std::vector<Coord2> lstBoxXY{Coord2(-1, -1), Coord2(0, -1), Coord2(1, -1), Coord2(-1, 0),
                                 Coord2(1, 0),   Coord2(-1, 1), Coord2(0, 1),  Coord2(1, 1)};
    std::shared_ptr<BoardBlockData> tmpBlockData;
    std::vector<std::shared_ptr<BlockEvent>> blockEvents;
    std::shared_ptr<BlockEvent> _nowBlockEvent;
    std::vector<std::shared_ptr<BlockEventData>> notNewBlockColoredEventDatas;

    GameBoardCoreLogic() = default;
    GameBoardCoreLogic(const GameBoardCoreLogic&) = delete;
    GameBoardCoreLogic& operator=(const GameBoardCoreLogic&) = delete;

    // Set-up of a match: the mode's copy, the colour sequence drawn from the seed, fresh work
    // records and devices. Throws GameModeDataError for a mode whose colour count is outside 3 to 6.
    void Init(std::int32_t randomSeed, const GameModeData& gameModeData_p);
    // Overwrites the start of the colour sequence from comma-separated colours.
    void SetMapData(std::string_view startMapData);
    // The next sequence entry (entry 0 first, again after entry 999).
    int GetNextMapData() {
        int next = usedMapIndex + 1;
        if (next < 0 || next >= MAP_DATA_NUM) next = 0;
        usedMapIndex = next;
        ++mapDrawCount_;
        return mapData[static_cast<std::size_t>(next)];
    }
    // The engine's random integer in [0, max), built from digit sums of the sequence: each decimal
    // digit of max takes the next 20 entries, their sum mod 10 being the digit.
    int GetRandomInt(int max) {
        if (max < 2) return 0;
        if (drawScopeDepth_ > 0) {
            const int value = drawTable_.Draw(max, usedMapIndex);
            for (int rest = max; rest > 0; rest /= 10) mapDrawCount_ += MAP_DIGIT_DRAWS;
            return value;
        }
        int at = usedMapIndex + 1;
        if (at < 0 || at >= MAP_DATA_NUM) at = 0;
        std::int64_t value = 0;
        std::int64_t place = 1;
        for (int rest = max; rest > 0; rest /= 10) {
            value += (DigitSum(at) % 10) * place;
            place *= 10;
            at += MAP_DIGIT_DRAWS;
            if (at >= MAP_DATA_NUM) at -= MAP_DATA_NUM;
            mapDrawCount_ += MAP_DIGIT_DRAWS;
        }
        usedMapIndex = (at == 0 ? MAP_DATA_NUM : at) - 1;
        return static_cast<int>(value < max ? value : value % max);
    }

    // Moves on as GetRandomInt(max) does, for a draw whose value goes unused.
    void SkipRandomInt(int max) {
        if (max < 2) return;
        int digits = 0;
        for (int rest = max; rest > 0; rest /= 10) ++digits;
        int at = usedMapIndex + 1;
        if (at < 0 || at >= MAP_DATA_NUM) at = 0;
        at = (at + digits * MAP_DIGIT_DRAWS) % MAP_DATA_NUM;
        usedMapIndex = (at == 0 ? MAP_DATA_NUM : at) - 1;
        mapDrawCount_ += static_cast<std::uint64_t>(digits) * MAP_DIGIT_DRAWS;
    }

    void SetNewRigidBlock() { isNewRigidBlock = true; }
    void SetLock_ExtraMove() { isLock_ExtraMove = true; }
    void SetUnlock_ExtraMove() { isLock_ExtraMove = false; }
    int readyGameColorCount() const { return gameModeData ? gameModeData->blockCount : 0; }
    static int ParseInt(std::string_view str_p);

    // The last event of the log, or null when the log is empty.
    std::shared_ptr<BlockEvent> nowBlockEvent() const { return blockEvents.empty() ? nullptr : blockEvents.back(); }
    void ClearBlockEvents() { blockEvents.clear(); }
    bool HasBoard() const;

    // ---- Event log (GameBoardCoreLogicEvents.cpp) ----
    // Appends a new empty event and makes it the current one.
    void CreateNewBlockEvent();
    // Logs one cell into the current event: a shielded block hit for removal loses a layer instead
    // (on the board and in matchedBlockData too), removals wait for their refill in
    // notNewBlockColoredEventDatas, a cell turning into its reserved special keeps its colour.
    // Without isDuplicate a cell already logged in the current event is not logged again.
    // Throws std::logic_error when the log has no event.
    void AddEventBlockData(MatchedBlockData& matchedBlockData, bool isRemoved, bool isToSpecial, bool isDuplicate = false);
    // The same for a copy of the cell as it stands, with the work record's fields of an empty one.
    void AddEventCellCopy(const BoardBlockData& cell, bool isRemoved, bool isDuplicate = false);
    // The totals of the whole log for the side of colour myColor.
    BlockEventResult GetBlockEventResult(BoardBlockData::BLOCK_COLOR myColor) const;
    // ---- end of event log ----

    // ---- Swap, matching, cascade, firing, refill, automatic shuffle ----
    // (GameBoardCoreLogicSwap.cpp, ...Match.cpp, ...Cascade.cpp, ...Fire.cpp, ...Refill.cpp,
    // ...Shuffle.cpp)
    using COLOR = BoardBlockData::BLOCK_COLOR;
    using TYPE = BoardBlockData::SPECIAL_TYPE;
    using MatchedList = std::vector<std::shared_ptr<MatchedBlockData>>;
    using GroupList = std::vector<std::shared_ptr<StraightBlockData>>;

    // Bounds of the loops that could run for ever on degenerate data; reaching one takes a
    // deterministic way out (both clients cut at the same place). The refill bound lies above the
    // longest colour search that can still end: a try draws a fixed number of sequence entries
    // (61, or 81 with the mix draw, both coprime to 1000), so after 1000 tries the position, and with
    // it the flags, repeat with period 1000; a search that has not ended after 2000 tries never ends.
    static constexpr int REFILL_COLOR_MAX_TRIES = 3000;
    // A shuffle try applies a permutation chosen by the sequence position alone; its state period
    // is astronomically long in theory, but a board that admits a line-free arrangement finds one
    // within a few tries, so this bound only cuts boards whose every arrangement holds a line.
    static constexpr int SHUFFLE_MAX_TRIES = 10000;
    // Automatic shuffles nested in one action, and resolutions nested through INSTANT firing.
    static constexpr int AUTO_SHUFFLE_MAX_ROUNDS = 100;
    static constexpr int RESOLVE_MAX_DEPTH = 400;
    // Passes of one resolution.
    static constexpr int CASCADE_MAX_PASSES = 1000;

    GameBoardFinder finder;
    // Whether the legal-swap check that ends a resolution lists its swaps in the finder. Off, it
    // only asks whether a swap exists and leaves the finder as it was: the simulator's private
    // engine, whose trials read counts and which lists the board it ends on once.
    bool isListSwapsAfterResolution = true;
    // Clearing the refill waiting list at the start of a swap changes no log (records left in it are
    // never linked again); the flag keeps them, for the check that proves it.
    bool isKeepWaitingRecords = false;

    // The client's side of the engine; null restores the defaults.
    void SetHooks(std::shared_ptr<GameBoardHooks> hooks_p);
    GameBoardHooks& hooks() const;

    // A swap from outside names two neighbouring cells of the board.
    static bool IsNeighbourSwap(int startIndex, int swapTargetIndex);
    // Applies and resolves a swap; false when it made no match and was undone. Throws
    // BoardActionRefused, with nothing changed, for cells that are not neighbours on the board or
    // when there is no board.
    bool SwapBlock(COLOR playerColor, int startIndex, int swapTargetIndex, bool isFichyAbility);
    // value = start x 1000 + target.
    bool Swap(COLOR playerColor, int value);
    bool MixBlockDrawColor(COLOR myColor);
    void MixBlockDrawColor_Reverse(COLOR myColor);
    void InitMatchedBlockDatas();
    bool MarkingMatchedBlockData(COLOR playerColor, bool isJustCheck);
    MatchedList GetMatchedBlockDataList(COLOR playerColor);
    MatchedList GetMatchedBlockDataList_Once();
    bool IsSameColor(int index1, int index2) const;
    GroupList GetMatchedPattern();
    GroupList MarkingPatternBlocks();
    void KeepMakedSpecialBlock();
    static int GetBlocksMultipleFromSameGroup(const StraightBlockData& g1, const StraightBlockData& g2);
    static int GetAndRemoveDuplicationBlock(StraightBlockData::CellList& bbd);

    bool Check3Match(COLOR playerColor, bool isMustDoFirst, bool isFichyAbility, bool isSwap_p, int baseCombo);
    bool DropDownAllBoardBlocks(bool isMakeEvent);
    void DropDownUpperBlockDatas(int boardIndex);
    void DropDownUpperBlockDatas(int indexX, int indexY_p);
    bool GameModeSpecialInstant();
    void CheckRestoreInstantSpecialBlock(std::string_view turnMark);
    bool IsSwappableInMixBlockMode(COLOR playerColor);

    bool MarkingMatchedSpecialBlocks(COLOR playerColor);
    void MarkingHorizon(COLOR playerColor, int startBoardIndex, float baseDelaySec);
    void MarkingVertical(COLOR playerColor, int startBoardIndex, float baseDelaySec);
    void MarkingBomb(COLOR playerColor, int startBoardIndex, float baseDelaySec);
    void MarkingBombX2(COLOR playerColor, int startBoardIndex, float baseDelaySec);
    void MarkingThunderbolt(COLOR playerColor, int startBoardIndex, COLOR color, float baseDelaySec);
    void MarkingMine(COLOR playerColor, int boardIndex, float baseDelaySec);
    void MarkingBlockFromSpecialBlockRange(COLOR playerColor, int targetBoardIndex, int startBoardIndex, TYPE type,
                                           GimmickDevice::DeviceType device, float baseDelaySec);
    bool MarkingFichyBoosterBlocks();

    // A colour 1 to the colour count, or MIX_BLOCK_COLOR for a mix block.
    static constexpr int MIX_BLOCK_COLOR = 10001;
    int GetCorrectBlockColor(int boardIndex, bool isIncludeMixBlock, int mixBlockPercent);
    // The colour search of GetCorrectBlockColor for a cell with those neighbours' colours (up,
    // down, left, right; -1 off the board).
    int PickRefillColor(const std::array<int, 4>& neighbour, bool isIncludeMixBlock);
    // The mode's overlap percents as the colour search reads them (up, down, left, right), read
    // once for a whole refill or start board.
    struct RefillRule {
        std::array<int, 4> percent{};
        bool comparesEveryWay = false;  // no percent above 0
    };
    RefillRule CurrentRefillRule();
    int PickRefillColor(const std::array<int, 4>& neighbour, bool isIncludeMixBlock, const RefillRule& rule);
    int GetCorrectBlockColor(int boardIndex, bool isIncludeMixBlock, const RefillRule& rule);
    int GetIntFromBoardBlockDataColor(int boardIndex) const;
    void SetMixBlock(int boardIndex);
    TYPE GetGameModeSpecial();
    std::vector<int> GetAvailableTreasureBoxIndexes(bool isCheckEmptyBlock);
    void GameModeBonusPoint(const std::vector<std::shared_ptr<BlockEventData>>& newBlockList);
    int NewBonusPoint();
    int FlushBonusSpotPoint(int boardIndex);
    void StackAllBonusSpotPoints();
    void SpawnAllBonusSpotPoints();

    // Rearranges every block but the treasure boxes into a board without a ready line and resolves it.
    void Shuffle(COLOR playerColor, bool isAutoShuffle);
    // ---- end of swap and cascade ----

    // ---- Start board, mines, skill actions (GameBoardCoreLogicStartMap.cpp, ...Skills.cpp) ----
    // Bounds of the start build, a last way out for sequences no real match has (the build stops a
    // line search that comes round again by itself): once the build has drawn this many sequence
    // entries, or searched for lines this many times (each search logs an event), the board is kept
    // as it stands after the current pass. Real builds stay far below both: over 2000 seeds each of
    // 3 and 4 colours with seven kinds of overlap, at most 157 million draws and 27 thousand
    // searches; 5 and 6 colours draw under 2 million.
    static constexpr std::uint64_t START_MAP_MAX_DRAWS = 10'000'000'000;
    static constexpr std::uint64_t START_MAP_MAX_PASSES = 1'000'000;
    // Sequence entries handed out so far by this engine (a start build's share is the difference).
    std::uint64_t MapDrawCount() const { return mapDrawCount_; }

    // Builds the start board from the colour sequence: no ready line, a legal swap and, unless the
    // board is plain (tutorial, or no start-up object), at least 8 RED and 8 BLUE blocks; then the
    // mode's gimmick blocks and bonus spots. Every cell object is new; no earlier one stays in use.
    // Logs one CHANGE_BLOCK_STATE event per match search; the caller clears the log.
    // Throws BoardActionRefused before Init.
    void CreateStartMap(COLOR firstPlayerColor);
    // MINE mode: lays mines in the mode's area until the mode's number lie on the board.
    void CreateNewMines();

    // Skills and the Pico boosters. Each logs a SPECIAL_ACTION event with its cells, resolves the
    // board through the cascade and tops up the bonus spots. Arguments that name no cell or row,
    // or an engine without a board, throw BoardActionRefused before anything changes.
    void Hammer(COLOR playerColor, int boardIndex_p);
    // startLineY -1: one random row 0 to 5 (the skill); otherwise totalLineNum rows from startLineY.
    void Pico(COLOR playerColor, int startLineY, int totalLineNum);
    void GoldenPico(COLOR playerColor);
    void AngryPico(COLOR playerColor);
    void Kuppo(COLOR playerColor);
    // Fires every unshielded special block.
    void Boom(COLOR playerColor);
    // changeBlockColor > 0 paints up to changeBlockNum plain blocks that colour; otherwise turns
    // them into random special blocks, tagged instanceTurn when isChangeBlockInstant (an empty tag
    // is no tag).
    void ChangeBlocks(COLOR playerColor, int changeBlockNum, int changeBlockColor, bool isChangeBlockInstant,
                      std::string_view instanceTurn);
    void LukeSkill(COLOR playerColor);
    static bool IsRemovableBlock(const BoardBlockData& bbd);
    // ---- end of start board and skills ----

    // ---- Booster actions (GameBoardCoreLogicBoostersRemoval.cpp, ...BoostersColour.cpp,
    // ...BoostersMove.cpp) ----
    // Each logs one SPECIAL_ACTION event, sets the extra-move lock, resolves the board through the
    // cascade and tops up the bonus spots. Attribute texts come from the game server and are read
    // leniently (a field that is no integer reads 0); a cell that is not on the board, or an engine
    // without a board, throws BoardActionRefused before anything changes.

    // How a booster chooses its colour.
    enum class BST_MODE_ATTR : std::int32_t { RANDOM = 0, FIRST = 1, SECOND = 2, LAST = 3, RND_EX_FIRST = 4, RND_EX_LAST = 5 };
    // A member's name or any integer (a number that names no member makes SelectBlockColor answer
    // YELLOW); any other text is RANDOM.
    static BST_MODE_ATTR ParseBoosterModeAttr(std::string_view text);
    // Removals: a plus at a random inner cell; the middle column bottom-up; the row, the column and
    // the diagonal neighbours of a chosen cell; random diagonals ("right,left,min").
    void BoomPanda(COLOR playerColor);
    void Hipporun(COLOR playerColor);
    void Proferret(COLOR playerColor, int profertSelectBlockIdx);
    void Sushiv(COLOR playerColor, std::string_view attr_p);
    void SieveRightRemove(Coord2 select);
    void SieveLeftRemove(Coord2 select);
    // A Proferret cell chosen from the special blocks and devices; reads the board only. rand(a, b)
    // draws from a to b - 1.
    int GetProferretAiIndex(const GameBoardFinder::RandomDraw& rand) const;
    // Recolouring: sweeps one colour to the right end of each row; paints blocks one colour
    // ("mode,count"); spreads edge colours over columns 2 to 4 ("p1,p2,p3"); turns three blocks into
    // tagged specials.
    COLOR SelectBlockColor(BST_MODE_ATTR attr);
    void Aroom(COLOR playerColor, std::string_view attr);
    void Fairita(COLOR playerColor, std::string_view attr);
    void Croooge(COLOR playerColor, std::string_view attr_p);
    void Puppiker(COLOR playerColor, bool firstTurn);
    // Moving: automatic swaps that each make a line; the armed free swap (value = start x 1000 +
    // target), true when it stood.
    void Drpus(COLOR playerColor, std::string_view attr);
    bool Fichy(COLOR playerColor, int value);
    // Trades the blocks of two cells, no event and no neighbour check.
    void DrpusSwapBlock(int startIndex, int swapTargetIndex);
    // Cells in lines of three by colour alone, a cell once for every run of three that holds it.
    std::vector<int> GetMatchedBlockIndexes() const;
    // A Drpus with mix blocks could in theory trade lines back and forth for ever; no real board
    // comes near this many swaps (without mix blocks every swap adds a cell to the lines).
    static constexpr int DRPUS_MAX_SWAPS = 1000;
    // Croooge redraws a colour until it differs; a sequence all of one colour never does.
    static constexpr int CROOOGE_MAX_REDRAWS = MAP_DATA_NUM;
    // ---- end of booster actions ----

    // Board snapshot (Base64 of the little-endian board record).
    std::string GetSnapshot();
    // Restores the board from a snapshot; false, with nothing changed, for a text that is not a
    // snapshot this engine can hold.
    bool SetSnapshot(std::string_view snapshotData);
    // A snapshot read once and restored many times (the simulator's trials): ReadSnapshot answers
    // null for a text that is not a snapshot; RestoreSnapshot does what SetSnapshot of its text
    // does.
    struct SnapshotState;
    static std::shared_ptr<const SnapshotState> ReadSnapshot(std::string_view snapshotData);
    bool RestoreSnapshot(const SnapshotState& state);
    static std::vector<std::uint8_t> ConvertSnapshotStringToBytes(std::string_view snapshotData);
    // A readable developer dump of a snapshot text.
    std::string GetSnapshotBase64ToString(std::string_view snapshotData);

private:
    struct SnapshotCache;
    std::shared_ptr<const SnapshotCache> snapshotCache_;  // the snapshot text restored last, as read
    bool CanRestore() const;
    void ApplySnapshot(const SnapshotState& state);

    // The cells of the triple scans of GetMatchedBlockDataList (bits 0 to 48), the mix blocks
    // painted as those scans leave them (not yet RED again).
    struct TripleScan {
        std::uint64_t first = 0;
        std::uint64_t second = 0;
    };
    TripleScan ScanTriples(COLOR playerColor);

    // The groups of GetMatchedPattern without their objects: cells are entries of
    // matchedBlockDatas by position, runs are the straight runs of the pass.
    struct MatchedGroups {
        static constexpr int MAX_RUNS = 2 * (BOARD_W_NUM + BOARD_H_NUM);  // two runs of three per line at most
        static constexpr int MAX_CELLS = 2 * BOARD_CELL_NUM;              // a cell is in a row run and a column run at most
        struct Group {
            int groupNum = 0;
            int jointNum = 0;
            int jointIndex = -1;
            int maxLength = 0;
            int maxOneJointBlockMultiple = 0;
            COLOR blockColor = COLOR::EMPTY;
            std::array<std::uint8_t, MAX_RUNS> runs;  // the history, in merge order
            int runCount = 0;
            std::array<std::uint8_t, MAX_CELLS> cells;
            int cellCount = 0;
        };
        std::array<std::uint8_t, MAX_CELLS> runCells;  // run r: runCells[runStart[r]] up to runStart[r + 1]
        std::array<int, MAX_RUNS + 1> runStart;
        int runCount = 0;
        std::array<Group, MAX_RUNS> groups;
        int count = 0;
    };
    void FindMatchedGroups(MatchedGroups& out) const;
    void MarkMatchedGroups(const MatchedGroups& found);
    GroupList ToGroupList(const MatchedGroups& found) const;
    // Within a resolution the random integers come from a table of the sequence's digits, built
    // again only when the sequence differs from the one it was built from (tests and benches may
    // write the sequence between actions).
    SequenceDraws drawTable_;
    std::array<int, MAP_DATA_NUM> drawTableSource_{};
    bool drawTableBuilt_ = false;
    std::uint64_t drawTableValues_ = 0;  // the entry values of the sequence, when all lie in 0 to 63
    bool drawTableValuesKnown_ = false;
    int drawScopeDepth_ = 0;
    friend class DrawScope;

    // The sum of the 20 entries from entry `at` on, wrapping after entry 999. Entries are colours,
    // so the sum never leaves int.
    int DigitSum(int at) const {
        const int* entry = mapData.data();
        int sum = 0;
        if (at <= MAP_DATA_NUM - MAP_DIGIT_DRAWS) {
            for (int k = 0; k < MAP_DIGIT_DRAWS; ++k) sum += entry[at + k];
            return sum;
        }
        for (int k = 0; k < MAP_DIGIT_DRAWS; ++k) sum += entry[(at + k) % MAP_DATA_NUM];
        return sum;
    }
    void SetMixBlocksRed();

    // The cells the event being filled has logged (bits 0 to 48), valid while it holds that many
    // records; AddEventBlockData logs a cell once per event.
    struct LoggedCells {
        const BlockEvent* event = nullptr;
        std::size_t records = 0;
        std::uint64_t cells = 0;
    };
    LoggedCells logged_;
    bool IsLoggedInEvent(const BlockEvent& event, int boardIndex);
    // Logs a record that fill writes, as AddEventBlockData does for the work record matched (null:
    // a copy of a cell, whose work record is not there to change).
    template <typename Fill>
    void LogRecord(int boardIndex, bool isDuplicate, MatchedBlockData* matched, bool isRemoved, bool isToSpecial, Fill&& fill);

    // ---- swap and cascade internals ----
    // The cells with a mine under them; the marking of the specials reads them as they stand when
    // it starts (it changes no device).
    std::uint64_t MineCells() const;
    // Looks at the records of the cells in look; written_ collects the cells whose records the
    // markings write from then on.
    bool MarkingMatchedSpecialBlocks(COLOR playerColor, std::uint64_t mineDevices, std::uint64_t look);
    std::uint64_t written_ = 0;
    // IsSwappableInMixBlockMode for the end of a resolution (see isListSwapsAfterResolution).
    bool IsSwappableAfterResolution(COLOR playerColor);
    int AttrOf(const std::optional<std::vector<int>>& list, std::size_t i) const;
    void RefillEmptyCells();
    std::shared_ptr<GameBoardHooks> hooks_;
    int autoShuffleCount_ = 0;  // automatic shuffles of the current action
    int resolveDepth_ = 0;      // nesting of Check3Match

    // ---- start board and skill internals ----
    std::uint64_t mapDrawCount_ = 0;  // sequence entries handed out so far (the start build's budget)
    bool IsPlainStartMap() const;
    // The boards a pass of the start search draws when every cell is marked, by sequence position.
    struct StartRedraws {
        struct Redraw {
            bool known = false;
            std::array<int, BOARD_CELL_NUM> color{};
            std::uint64_t draws = 0;
            int positionAfter = 0;
            std::uint64_t lines = 0;  // the runs of three of the board drawn
        };
        std::unique_ptr<std::array<Redraw, MAP_DATA_NUM + 1>> byPosition;
        // Positions (+ 1) from which redraws were found to come round again.
        std::array<std::uint64_t, (MAP_DATA_NUM + 1 + 63) / 64> leadsRound{};
    };
    bool ClearStartLines(std::uint64_t drawLimit, std::uint64_t passLimit, StartRedraws& redraws, bool layPlainFirst);
    // Lays a run of the sequence without a line and with a legal swap as colours; false when the
    // sequence has none.
    bool LayStartRun(std::array<int, BOARD_CELL_NUM>& color);
    static std::uint64_t StartLineCells(const std::array<int, BOARD_CELL_NUM>& color);
    std::uint64_t startPasses_ = 0;  // line searches of the last start build
    int startCycleBreaks_ = 0;       // searches of the last start build that came round again
    void PlaceStartGimmickBlocks();
    void PlaceStartSpecialBlocks(bool isFrozen);
    void RequireBoard(const char* action) const;
    // The action frame shared by skills and boosters: the SPECIAL_ACTION event, a marked cell
    // (optionally listed in that event), and the CHANGE_BLOCK_STATE event with the resolution.
    BlockEvent& BeginSpecialAction(BlockEvent::SPECIAL_ACTION kind, float delaySec);
    void MarkActionCell(int boardIndex, bool addEntry, bool isDuplicate = false);
    BlockEvent& ResolveSpecialAction(COLOR playerColor, bool isSpawnBonusSpots);
};

}  // namespace BrindleCore
