/*
 * Chooses the bot's next action from simulated swaps and hammer hits. SetPlayerBoardInformation
 * must store the board state first; GetAction then walks the bot rows in order, lets each pass a
 * percentage draw, and asks GetCandidates which actions the row's rule allows. The first row that
 * yields candidates ends the walk, and GetResultAction shuffles them and picks one by the row's
 * sort word. Rules live in a table of small functions keyed by code, and they see the board from
 * the bot's own side whichever colour it plays.
 */
#include "rules/GameBoardBot.h"

#include <stdexcept>

#include "base/Numbers.h"
#include "base/Text.h"

namespace BrindleCore {

namespace {
using COLOR = BoardBlockData::BLOCK_COLOR;
using SIMUL_ACTION = SimulationReport::SIMUL_ACTION;

// Row thresholds are floats and the board's counts are ints; this makes the conversion explicit
// where the two are compared.
float F(int value) { return static_cast<float>(value); }

// What a rule reads: the information, the row's parameters and the side's own and opponent's values.
struct Situation {
    // Held by reference, so a Situation must not outlive the stored board information.
    // GetCandidates builds one for each call and drops it at the end.
    const GameBoardBotInformation& info;
    float A;
    float B;
    COLOR color;
    int ownNeed;
    int oppNeed;
    int ownMatch;
    int oppMatch;
    int ownBlock;
    bool Held(std::string_view skill) const { return info.IsReadySkill(skill); }
};

// Says where a rule's candidates come from. Swap and Hammer filter a list of simulated reports,
// while Skill and Booster build at most one report themselves.
enum class Source { Swap, Hammer, Skill, Booster };
using When = bool (*)(const Situation&);
using Pick = bool (*)(const SimulationReport&, const Situation&);

// One rule of the table. The gate in when is asked once per row, and pick then once per report.
// Both are plain function pointers, so their lambdas cannot capture anything: whatever a rule
// needs must be in Situation or in the report.
struct Rule {
    std::string_view code;
    When when;
    Source source;
    // Null for skill and booster rules, whose branches in GetCandidates do not call it.
    Pick pick;  // swap and hammer rules
    // Read only for Source::Skill. Hammer rules leave it empty, since CreateHammerSimulationReport
    // fills in the skill id.
    std::string_view skill;
};

using S = Situation;
using R = SimulationReport;

// For rules whose gate alone decides; every report then becomes a candidate and the sort makes the
// choice.
constexpr Pick kEvery = [](const R&, const S&) { return true; };

bool LastMove(const S& s) { return s.info.ROUND_LEFT == 1 && s.info.MOVE_LEFT == 1; }
// The row's first value acts as a limit on the high score. The comparison is strict: with A at
// 100, a high score of 99 passes and 100 does not.
bool AboveHigh(const S& s) { return s.A > F(s.info.HIGH_SCORE); }
// True when the side still needs energy, has no match of its own, and has more own blocks than the
// row's second value; the last test is strict, so B at 8 needs at least 9 blocks.
bool OwnNoMatchFewBlocks(const S& s) { return s.ownNeed > 0 && s.ownMatch == 0 && s.B < F(s.ownBlock); }

// A and B mean something different in each rule: a time limit, a score, a count of blocks or a
// needed amount. For A02 with A 10 and B 30, the rule opens at 9.5 left but not at 10, and a swap
// scoring 31 qualifies while one scoring 30 does not. The order here sets no priority, as the bot
// rows decide which code is tried first. A rule that starts a skill tests in its gate that the
// skill is held.
const Rule kRules[] = {
    {"A01", [](const S& s) { return s.info.TIME_LEFT < s.A; }, Source::Swap, [](const R& r, const S&) { return r.SPECIAL_SWAP > 0; }, {}},
    {"A02", [](const S& s) { return s.info.TIME_LEFT < s.A; }, Source::Swap, [](const R& r, const S& s) { return F(r.TOTAL_SCORE) > s.B; }, {}},
    {"A03", [](const S& s) { return s.info.TIME_LEFT < s.A; }, Source::Swap, [](const R& r, const S&) { return r.MULTIPLE_SCORE > 0; }, {}},
    {"A04", [](const S& s) { return s.info.TIME_LEFT < s.A; }, Source::Swap, [](const R& r, const S& s) { return r.Get_REMOVE_BLUE(s.color) > 0; }, {}},
    {"A05", [](const S& s) { return s.info.TIME_LEFT < s.A; }, Source::Swap, [](const R& r, const S& s) { return r.Get_REMOVE_RED(s.color) > 0; }, {}},
    {"A06", [](const S& s) { return s.info.TIME_LEFT < s.A; }, Source::Swap, kEvery, {}},
    {"B01", [](const S& s) { return s.ownNeed >= 1; }, Source::Swap,
     [](const R& r, const S& s) { return r.MAKE_SPECIAL > 0 && r.Get_REMOVE_BLUE(s.color) > 0; }, {}},
    {"B02", [](const S&) { return true; }, Source::Swap, [](const R& r, const S&) { return r.MAKE_SPECIAL > 0 && r.CAN_MAKE_SPECIAL > 0; }, {}},
    {"B03", [](const S&) { return true; }, Source::Swap, [](const R& r, const S&) { return r.MAKE_SPECIAL > 0; }, {}},
    {"C01", [](const S& s) { return s.ownNeed == 0 && s.info.BOOSTER_ID == "BST_003" && s.info.ROUND_LEFT > 1 && s.info.TIME_LEFT > s.A; },
     Source::Booster, nullptr, {}},
    {"C02", [](const S& s) { return s.ownNeed == 0 && s.info.BOOSTER_ID == "BST_003" && s.info.ROUND_LEFT == 1; }, Source::Booster, nullptr, {}},
    {"C03", [](const S& s) { return s.ownNeed == 0 && s.info.BOOSTER_ID != "BST_003"; }, Source::Booster, nullptr, {}},
    {"D101", [](const S& s) { return s.Held("SK001") && LastMove(s) && s.ownNeed > 0; }, Source::Hammer,
     [](const R& r, const S&) { return r.CAN_NEED_BLUE == 0; }, {}},
    {"D102", [](const S& s) { return s.Held("SK001") && LastMove(s); }, Source::Hammer, [](const R& r, const S&) { return r.MAKE_SPECIAL > 0; }, {}},
    {"D103", [](const S& s) { return s.Held("SK001") && LastMove(s); }, Source::Hammer, kEvery, {}},
    {"D104", [](const S& s) { return s.Held("SK001") && s.info.ROUND_LEFT == 1 && s.ownNeed >= 1 && s.ownMatch == 0; }, Source::Hammer,
     [](const R& r, const S&) { return r.CAN_NEED_BLUE == 0; }, {}},
    {"D105", [](const S& s) { return s.Held("SK001") && s.info.ROUND_LEFT == 1 && s.ownNeed >= 4; }, Source::Hammer,
     [](const R& r, const S& s) { return r.CAN_NEED_BLUE <= 3 && r.Get_MATCH_REMOVE_BLUE(s.color) > 0; }, {}},
    {"D106", [](const S& s) { return s.Held("SK001") && AboveHigh(s) && s.info.SPECIAL_CUBE > 0; }, Source::Hammer,
     [](const R& r, const S& s) { return r.CAN_SPECIAL_CUBE < s.info.SPECIAL_CUBE; }, {}},
    {"D107", [](const S& s) { return s.Held("SK001") && AboveHigh(s) && s.info.SPECIAL_BOMB > 0; }, Source::Hammer,
     [](const R& r, const S& s) { return r.CAN_SPECIAL_BOMB < s.info.SPECIAL_BOMB; }, {}},
    {"D108", [](const S& s) { return s.Held("SK001") && AboveHigh(s) && s.info.SPECIAL_COMP > 0; }, Source::Hammer,
     [](const R& r, const S& s) { return r.CAN_SPECIAL_COMP < s.info.SPECIAL_COMP && F(r.TOTAL_SCORE) > s.B; }, {}},
    {"D109", [](const S& s) { return s.Held("SK001") && s.info.MOVE_LEFT == 1; }, Source::Hammer,
     [](const R& r, const S&) { return r.MAKE_SPECIAL > 0; }, {}},
    {"D110", [](const S& s) { return s.Held("SK001") && AboveHigh(s); }, Source::Hammer,
     [](const R& r, const S& s) { return F(r.TOTAL_SCORE) > s.B; }, {}},
    {"D201", [](const S& s) { return s.Held("SK002") && s.info.ROUND_LEFT <= 2 && AboveHigh(s) && s.B < F(s.info.SPECIAL_SCORE); },
     Source::Skill, nullptr, "SK002"},
    {"D202", [](const S& s) { return s.Held("SK002") && AboveHigh(s) && s.B < F(s.info.SPECIAL_SCORE); }, Source::Skill, nullptr, "SK002"},
    {"D203", [](const S& s) { return s.Held("SK002") && AboveHigh(s) && OwnNoMatchFewBlocks(s); }, Source::Skill, nullptr, "SK002"},
    {"D204", [](const S& s) { return s.Held("SK002") && LastMove(s); }, Source::Skill, nullptr, "SK002"},
    {"D301", [](const S& s) { return s.Held("SK003") && s.info.ROUND_LEFT == 1 && s.ownNeed > 0; }, Source::Skill, nullptr, "SK003"},
    {"D302", [](const S& s) {
         // Both ends of the range are included: with A 2 and B 4, a need of 2, 3 or 4 opens the
         // rule. The current round must be at least the second and two or more rounds must be
         // left.
         return s.Held("SK003") && s.info.ROUND_LEFT >= 2 && s.info.ROUND >= 2 && s.A <= F(s.ownNeed) && F(s.ownNeed) <= s.B;
     }, Source::Skill, nullptr, "SK003"},
    {"D303", [](const S& s) { return s.Held("SK003") && s.info.ROUND == 1 && F(s.ownNeed) == s.A; }, Source::Skill, nullptr, "SK003"},
    {"D401", [](const S& s) { return s.Held("SK004") && LastMove(s); }, Source::Skill, nullptr, "SK004"},
    {"D402", [](const S& s) { return s.Held("SK004") && s.info.ROUND_LEFT <= 1 && s.ownMatch == 0; }, Source::Skill, nullptr, "SK004"},
    {"D403", [](const S& s) { return s.Held("SK004") && s.info.ROUND_LEFT == 1 && s.A <= F(s.ownNeed); }, Source::Skill, nullptr, "SK004"},
    {"D404", [](const S& s) {
         // Here A is the least need that opens the rule, included, while B must be strictly below
         // the number of own blocks.
         return s.Held("SK004") && s.info.MOVE_LEFT >= 2 && s.ownMatch == 0 && s.A <= F(s.ownNeed) && s.B < F(s.ownBlock);
     }, Source::Skill, nullptr, "SK004"},
    {"D501", [](const S& s) { return s.Held("SK005") && LastMove(s) && s.A < F(s.info.SPECIAL_SCORE); }, Source::Skill, nullptr, "SK005"},
    {"D502", [](const S& s) { return s.Held("SK005") && s.info.MOVE_LEFT == 1 && AboveHigh(s) && s.B < F(s.info.SPECIAL_SCORE); },
     Source::Skill, nullptr, "SK005"},
    {"D601", [](const S& s) { return s.Held("SK006") && s.info.ROUND_LEFT <= 2 && AboveHigh(s) && OwnNoMatchFewBlocks(s); },
     Source::Skill, nullptr, "SK006"},
    {"D602", [](const S& s) { return s.Held("SK006") && AboveHigh(s) && OwnNoMatchFewBlocks(s); }, Source::Skill, nullptr, "SK006"},
    {"D603", [](const S& s) { return s.Held("SK006") && AboveHigh(s) && s.info.SPECIAL_SCORE > 0; }, Source::Skill, nullptr, "SK006"},
    {"E01", [](const S&) { return true; }, Source::Swap, [](const R& r, const S& s) { return F(r.TOTAL_SCORE) > s.A; }, {}},
    {"E02", [](const S& s) { return s.A < F(s.info.ROUND_LEFT); }, Source::Swap, [](const R& r, const S&) { return r.MULTIPLE_SCORE > 0; }, {}},
    {"E03", [](const S& s) { return s.info.MOVE_LEFT == 1; }, Source::Swap, [](const R& r, const S&) { return r.SPECIAL_SWAP > 0; }, {}},
    {"E04", [](const S&) { return true; }, Source::Swap, [](const R& r, const S& s) { return F(r.TOTAL_SCORE) > s.A; }, {}},
    {"E05", [](const S& s) { return s.info.MOVE_LEFT == 1 && s.A < F(s.info.SPECIAL_SCORE); }, Source::Swap,
     [](const R& r, const S& s) { return r.CAN_SPECIAL_SCORE < s.info.SPECIAL_SCORE; }, {}},
    {"E06", [](const S& s) { return s.ownNeed >= 1; }, Source::Swap, [](const R& r, const S&) { return r.CAN_NEED_BLUE == 0; }, {}},
    {"E07", [](const S& s) {
         // Opens on the last move when the opponent's booster has the higher grade and the
         // opponent both needs energy and has a match. Grades are compared as the ranks from
         // BoosterGrade, so SR against SSR is 3 < 4, and equal grades keep the rule shut.
         return s.info.MOVE_LEFT == 1 && s.info.BST_GRD_ME < s.info.BST_GRD_OP && s.oppNeed >= 1 && s.oppMatch >= 1;
     }, Source::Swap, [](const R& r, const S& s) { return r.Get_MATCH_REMOVE_RED(s.color) == 0; }, {}},
    {"E08", [](const S& s) { return s.ownNeed >= 1; }, Source::Swap, [](const R& r, const S& s) { return r.Get_REMOVE_BLUE(s.color) > 0; }, {}},
    {"E09", [](const S& s) { return s.info.MOVE_LEFT == 1 && AboveHigh(s) && s.oppNeed > 0 && s.oppMatch > 0; }, Source::Swap,
     [](const R& r, const S& s) { return r.Get_MATCH_REMOVE_RED(s.color) == 0; }, {}},
    {"E10", [](const S& s) { return s.info.MOVE_LEFT >= 2 && AboveHigh(s) && s.ownNeed >= 1 && s.ownMatch == 0; }, Source::Swap,
     [](const R& r, const S& s) { return r.Get_MATCH_REMOVE_BLUE(s.color) > 0; }, {}},
    {"E11", [](const S& s) { return s.info.ROUND_LEFT == 1 && s.info.MOVE_LEFT == 2; }, Source::Swap,
     [](const R& r, const S&) { return r.MULTIPLE_SCORE > 0; }, {}},
    {"E12", [](const S& s) { return AboveHigh(s) && s.oppNeed >= 1; }, Source::Swap,
     [](const R& r, const S& s) { return r.Get_REMOVE_RED(s.color) > 0; }, {}},
    {"E13", [](const S&) { return true; }, Source::Swap, [](const R& r, const S&) { return r.TOTAL_SCORE > 0; }, {}},
    {"E14", [](const S&) { return true; }, Source::Swap, [](const R& r, const S&) { return r.TOTAL_SCORE > 0; }, {}},
};

// A linear search by exact code. A code missing from the table gives nullptr, which GetCandidates
// turns into an empty list, so the row is passed over without an error.
const Rule* FindRule(std::string_view code) {
    for (const Rule& rule : kRules)
        if (rule.code == code) return &rule;
    return nullptr;
}

// The report field a row's sort compares, by rule code.
int SimulationReport::*SortKey(std::string_view code) {
    // The pointer to member lets one loop in GetResultAction compare whichever field suits the
    // rule. A new rule that should rank by something other than the total score needs its code
    // added here.
    if (code == "B03" || code == "D102") return &SimulationReport::MAKE_SPECIAL;
    if (code == "B02") return &SimulationReport::CAN_MAKE_SPECIAL;
    if (code == "B01" || code == "A04" || code == "E08") return &SimulationReport::REMOVE_BLUE;
    if (code == "A05" || code == "E12") return &SimulationReport::REMOVE_RED;
    if (code == "A01" || code == "E03") return &SimulationReport::SPECIAL_SWAP;
    if (code == "A03" || code == "E02" || code == "E11") return &SimulationReport::MULTIPLE_SCORE;
    // The fallback covers the remaining codes, such as E01 and D110. It is also what rules that
    // yield a single candidate get, where the key is not used.
    return &SimulationReport::TOTAL_SCORE;
}
}  // namespace

GameBoardBotData::GameBoardBotData(std::string_view ID_p, std::string_view percent, std::string_view delay,
                                   std::string_view value_a, std::string_view value_b, std::string_view value_c)
    : ID(ID_p), DELAY(delay), VALUE_C(value_c) {
    // The row ID is split at its first two underscores: "X_A01_2" gives type "X" and code "A01",
    // and "X_A01" gives the same. Without an underscore the whole ID serves as both. The code must
    // match a table entry exactly for the row to act.
    const std::size_t cut = ID.find('_');
    if (cut == std::string::npos) {
        ID_TYPE = ID_CODE = ID;
    } else {
        ID_TYPE = ID.substr(0, cut);
        const std::size_t next = ID.find('_', cut + 1);
        ID_CODE = ID.substr(cut + 1, next == std::string::npos ? std::string::npos : next - cut - 1);
    }
    PERCENT = Brindle::Base::ParseInt(percent);
    // "300,800" gives the range 300 to 800. Equal ends are accepted, but a start above the end
    // throws, so a bad row stops at loading and not later when GetAction draws a delay from it.
    const std::vector<std::string_view> parts = Brindle::Base::SplitText(delay, ',');
    if (parts.size() == 2) {
        arrDELAY = {Brindle::Base::ParseInt(parts[0]), Brindle::Base::ParseInt(parts[1])};
        if (arrDELAY[0] > arrDELAY[1])
            throw std::invalid_argument("bot row " + ID + ": delay range \"" + DELAY + "\" starts above its end");
    } else {
        // Used for any text that does not split into exactly two parts, such as a single number or
        // three of them.
        arrDELAY = {500, 1000};
    }
    VALUE_A = Brindle::Base::ParseFloat(value_a);
    VALUE_B = Brindle::Base::ParseFloat(value_b);
}

// Turns the grade into a rank so that two grades can be compared with <. Unknown or empty text
// ranks 0, below every known grade.
int GameBoardBot::BoosterGrade(std::string_view grade) {
    if (grade == "N") return 1;
    if (grade == "R") return 2;
    if (grade == "SR") return 3;
    if (grade == "SSR") return 4;
    return 0;
}

// Stores the state that the rules read and must run before GetAction. The blue and red values are
// kept by colour, not by side; the Get_ methods below do the swapping when they are read.
void GameBoardBot::SetPlayerBoardInformation(bool isBlue, int nowRound, int leftRound, int leftMoveEnergy,
                                             int needBoosterEnergy_blue, int needBoosterEnergy_red,
                                             std::string_view boosterId, float leftTurnSec,
                                             std::string_view playerBoosterGrade,
                                             std::string_view opponentBoosterGrade, std::string_view playerSkill1,
                                             std::string_view playerSkill2, int blueBlockMatchNum, int redBlockMatchNum,
                                             int blueBlockNum, int redBlockNum, int specialBlockPoint, int cubeNum,
                                             int bombNum, int compassNum, int highScore) {
    // The first call creates the information and later calls reuse the object, so a value not
    // assigned below would carry over from the turn before.
    if (!playerBoardInformation)
        playerBoardInformation.emplace(isBlue);
    else
        playerBoardInformation->SetPlayerColor(isBlue);
    // Taken only after the branch above, because the optional may be empty until then.
    GameBoardBotInformation& info = *playerBoardInformation;
    info.ROUND = nowRound;
    info.ROUND_LEFT = leftRound;
    info.MOVE_LEFT = leftMoveEnergy;
    info.TURN_ORDER = isBlue;
    info.TIME_LEFT = leftTurnSec;
    info.NEED_BLUE = needBoosterEnergy_blue;
    info.NEED_RED = needBoosterEnergy_red;
    info.BOOSTER_ID = boosterId;
    info.BST_GRD_ME = BoosterGrade(playerBoosterGrade);
    info.BST_GRD_OP = BoosterGrade(opponentBoosterGrade);
    info.SKILLS = {std::string(playerSkill1), std::string(playerSkill2)};
    info.MATCH_BLUE = blueBlockMatchNum;
    info.MATCH_RED = redBlockMatchNum;
    info.BLOCK_BLUE = blueBlockNum;
    info.BLOCK_RED = redBlockNum;
    info.SPECIAL_SCORE = specialBlockPoint;
    info.SPECIAL_CUBE = cubeNum;
    info.SPECIAL_BOMB = bombNum;
    info.SPECIAL_COMP = compassNum;
    info.HIGH_SCORE = highScore;
}

// The single checked way to the stored state: a missing SetPlayerBoardInformation call ends in a
// logic_error instead of a read of an empty optional.
const GameBoardBotInformation& GameBoardBot::Information() const {
    if (!playerBoardInformation) throw std::logic_error("bot: no board information set before choosing an action");
    return *playerBoardInformation;
}

// In these getters BLUE stands for the bot's own side and RED for the opponent's. With NEED_BLUE 3
// and NEED_RED 1, a red player gets 1 here and 3 from Get_NEED_RED; a blue player gets 3 and 1.
// Any colour other than RED is treated as blue.
int GameBoardBot::Get_NEED_BLUE() const {
    const auto& i = Information();
    return i.playerColor == COLOR::RED ? i.NEED_RED : i.NEED_BLUE;
}
int GameBoardBot::Get_NEED_RED() const {
    const auto& i = Information();
    return i.playerColor == COLOR::RED ? i.NEED_BLUE : i.NEED_RED;
}
int GameBoardBot::Get_MATCH_BLUE() const {
    const auto& i = Information();
    return i.playerColor == COLOR::RED ? i.MATCH_RED : i.MATCH_BLUE;
}
int GameBoardBot::Get_MATCH_RED() const {
    const auto& i = Information();
    return i.playerColor == COLOR::RED ? i.MATCH_BLUE : i.MATCH_RED;
}
// Only the own side has this getter, because no rule looks at the opponent's block count.
int GameBoardBot::Get_BLOCK_BLUE() const {
    const auto& i = Information();
    return i.playerColor == COLOR::RED ? i.BLOCK_RED : i.BLOCK_BLUE;
}

// Turns a simulated hit into the action that starts the skill. Action and skill id are set after
// the copy, so the copied values cannot replace them; the rest of the report stays available for
// sorting.
SimulationReport GameBoardBot::CreateHammerSimulationReport(const SimulationReport& report) {
    SimulationReport skill;
    skill.CopyData(report);
    skill.action = SIMUL_ACTION::START_SKILL;
    skill.SKILL_ID = "SK001";
    return skill;
}

void GameBoardBot::SetSortValue(int& resultValue, int reportValue, bool isLower, std::array<int, 2>& resultIndexes,
                                const std::array<int, 2>& reportIndexes) {
    // Strict in both directions, so on a tie the entry found first stays. As the candidates arrive
    // shuffled, equal entries are decided by chance.
    const bool better = isLower ? reportValue < resultValue : reportValue > resultValue;
    if (!better) return;
    // Value and board indexes are replaced together, so the indexes belong to the entry that
    // supplied the best value so far.
    resultValue = reportValue;
    resultIndexes = reportIndexes;
}

// Runs one rule: finds it, tests its gate, then gathers its reports. An empty result means "try
// the next row" to GetAction, whether the code is unknown, the gate is shut or no report passed.
GameBoardBot::Reports GameBoardBot::GetCandidates(std::string_view code, float valueA, float valueB,
                                                  const Reports& simulationReports_Swap,
                                                  const Reports& simulationReports_Hammer) const {
    Reports candidates;
    const Rule* rule = FindRule(code);
    if (!rule) return candidates;
    const GameBoardBotInformation& info = Information();
    // The own and opponent values are read once through the side-aware getters, so the rules need
    // not care which colour the bot plays. The initialisers must keep the order of the struct's
    // fields.
    const Situation s{info,           valueA,          valueB,           info.playerColor, Get_NEED_BLUE(),
                      Get_NEED_RED(), Get_MATCH_BLUE(), Get_MATCH_RED(), Get_BLOCK_BLUE()};
    if (!rule->when(s)) return candidates;

    switch (rule->source) {
        case Source::Swap:
            // Swap reports are already complete actions and are copied unchanged.
            for (const SimulationReport& r : simulationReports_Swap)
                if (rule->pick(r, s)) candidates.push_back(r);
            break;
        case Source::Hammer:
            // The filter sees the simulated report as it came; only a report that passes is turned
            // into a skill action.
            for (const SimulationReport& r : simulationReports_Hammer)
                if (rule->pick(r, s)) candidates.push_back(CreateHammerSimulationReport(r));
            break;
        case Source::Skill: {
            // A default report with just the action and the skill id, since the board indexes are
            // not chosen here.
            SimulationReport& skill = candidates.emplace_back();
            skill.action = SIMUL_ACTION::START_SKILL;
            skill.SKILL_ID = rule->skill;
            break;
        }
        case Source::Booster: {
            SimulationReport booster;
            booster.action = SIMUL_ACTION::START_BOOSTER;
            // This pair of code and booster is the one case that needs a target. Other booster
            // starts keep the default board indexes.
            if (code == "C03" && info.BOOSTER_ID == "BST_005") {
                // The free swap goes where the best-scoring swap is; without a swap there is none.
                const SimulationReport* best = nullptr;
                // The strict comparison keeps the earliest of equal scores: with 40, 70 and 70 the
                // second report is taken.
                for (const SimulationReport& r : simulationReports_Swap)
                    if (!best || r.TOTAL_SCORE > best->TOTAL_SCORE) best = &r;
                // Leaves the switch with the list still empty, so GetAction goes on to the next
                // row instead of starting the booster without a target.
                if (!best) break;
                booster.boardIndexes = best->boardIndexes;
            }
            candidates.push_back(std::move(booster));
            break;
        }
    }
    return candidates;
}

// Rows are tried in the order given, so earlier rows have priority. The first one that passes its
// draw and yields candidates decides the action, and later rows are not looked at.
SimulationReport GameBoardBot::GetAction(const Reports& simulationReports_Swap, const Reports& simulationReports_Hammer,
                                         const Rows& botDatas) {
    // Called for its check alone: without it, a missing board state would go unnoticed whenever no
    // row gets past its percentage draw.
    Information();
    std::optional<std::string> fullId;
    Reports candidates;
    for (const GameBoardBotData& row : botDatas) {
        // The BOT_ members describe the row being tried, and after the loop the last one tried,
        // even if it was skipped.
        BOT_ID = row.ID_CODE;
        BOT_PERCENT = row.PERCENT;
        // Drawn before the percentage test, so each row tried uses up two random numbers. Moving
        // this below the test would change the sequence of draws and with it the choices made from
        // the same random state.
        BOT_DELAY = rand.Next(row.arrDELAY[0], row.arrDELAY[1]);
        BOT_VALUE_A = row.VALUE_A;
        BOT_VALUE_B = row.VALUE_B;
        BOT_VALUE_C = row.VALUE_C;
        // The upper bound of Next has to be exclusive, as the list indexes in GetResultAction also
        // require. The draw then runs from 0 to 99: a PERCENT of 30 passes on 0 to 29, 100 always
        // passes and 0 never does.
        if (rand.Next(0, 100) >= row.PERCENT) continue;
        candidates = GetCandidates(BOT_ID, BOT_VALUE_A, BOT_VALUE_B, simulationReports_Swap, simulationReports_Hammer);
        if (!candidates.empty()) {
            fullId = row.ID;
            break;
        }
    }
    // When no row succeeded, fullId and candidates are empty and the result is a default report
    // with an empty BOT_ID, carrying the current BOT_DELAY.
    return GetResultAction(std::move(fullId), BOT_ID, BOT_VALUE_C, std::move(candidates), BOT_DELAY);
}

SimulationReport GameBoardBot::GetResultAction(std::optional<std::string> fullId, std::string_view code,
                                               std::string_view sort, Reports candidates, int delay) {
    Reports shuffled;
    shuffled.reserve(candidates.size());
    // Shuffles by drawing a random entry until none is left; three candidates are drawn from 3,
    // then 2, then 1. The list is taken by value because this empties it.
    while (!candidates.empty()) {
        const int at = rand.Next(0, static_cast<int>(candidates.size()));
        // The entry is moved out before the erase, which shifts the later ones down and would
        // change what the index refers to.
        shuffled.push_back(std::move(candidates[static_cast<std::size_t>(at)]));
        candidates.erase(candidates.begin() + at);
    }

    SimulationReport result;
    if (!shuffled.empty()) {
        if (sort == "RANDOM") {
            // Uses one more draw on top of the shuffle, so RANDOM consumes a different count of
            // random numbers than a sorted choice.
            result = shuffled[static_cast<std::size_t>(rand.Next(0, static_cast<int>(shuffled.size())))];
        } else {
            // The first shuffled entry is the starting best. A single candidate needs no
            // comparison and is returned as it is.
            result = shuffled.front();
            if (shuffled.size() > 1) {
                int SimulationReport::*key = SortKey(code);
                // Only "LOW" asks for the smallest value; any other text apart from "RANDOM", the
                // empty one included, takes the largest. Scores of 40, 70 and 55 give 40 for "LOW"
                // and 70 otherwise.
                const bool isLower = sort == "LOW";
                // The first entry is compared with itself, which changes nothing because equal
                // values are not better.
                for (const SimulationReport& entry : shuffled)
                    SetSortValue(result.*key, entry.*key, isLower, result.boardIndexes, entry.boardIndexes);
            }
        }
    }
    // Set last, because the assignments to result above replace the whole report.
    result.ACTION_DELAY = static_cast<float>(delay);
    // The full row ID is reported, not the short code, so rows that share a rule can be told
    // apart. It is empty when no row was chosen.
    result.BOT_ID = fullId.value_or(std::string());
    return result;
}

}  // namespace BrindleCore
