/*
 * Turns one row of text cells into a typed tutorial step. The constructor reads the cells strictly
 * by position: numbers go through DataTable, free text is copied, and enum columns go through a
 * small parser each. Those parsers differ just in their name tables and share ParseMember for the
 * lookup. Nothing here reports a misspelt enum cell, because the lookup falls back to the zero
 * member.
 */
#include "data/TutorialData.h"

#include "data/DataTable.h"

#include <array>
#include <utility>

namespace Brindle {

namespace {

// Linear search by exact, case-sensitive name: "USER" matches, while "user" or "USER " with a
// trailing space does not. The enum type and the table length are both deduced from the array
// argument, so one template serves every table below.
template <typename E, size_t N>
E ParseMember(std::string_view cell, const std::array<std::pair<std::string_view, E>, N>& members) {
    for (const auto& [name, value] : members) {
        if (cell == name) return value;
    }
    // An empty or unknown cell ends here. Value 0 is NONE in each enum parsed in this file, so a
    // new enum used with this template needs a harmless member at 0 as well.
    return static_cast<E>(0);
}

TUT_TURN ParseTurn(std::string_view cell) {
    // The array length is written out by hand and has to follow the table. Too many entries fail
    // to compile; too few leave blank pairs with an empty name and value 0, which give an empty
    // cell the same result as the fallback.
    static constexpr std::array<std::pair<std::string_view, TUT_TURN>, 3> m{
        {{"NONE", TUT_TURN::NONE}, {"USER", TUT_TURN::USER}, {"AI", TUT_TURN::AI}}};
    return ParseMember(cell, m);
}

TUT_CONDITION_TYPE ParseCondition(std::string_view cell) {
    using C = TUT_CONDITION_TYPE;
    // A condition added to the enum needs its own line here too, otherwise its cells silently read
    // as NONE. The strings repeat the member names exactly, so renaming a member does not rename
    // what the table must contain.
    static constexpr std::array<std::pair<std::string_view, C>, 11> m{{{"NONE", C::NONE},
                                                                       {"HIGH_SCORE", C::HIGH_SCORE},
                                                                       {"MATCH_SPECIAL", C::MATCH_SPECIAL},
                                                                       {"EXTRA_MOVE", C::EXTRA_MOVE},
                                                                       {"COMBO", C::COMBO},
                                                                       {"USE_BOOSTER", C::USE_BOOSTER},
                                                                       {"USE_SKILL", C::USE_SKILL},
                                                                       {"AI_USE_HAMMER_BEFORE", C::AI_USE_HAMMER_BEFORE},
                                                                       {"AI_USE_HAMMER_AFTER", C::AI_USE_HAMMER_AFTER},
                                                                       {"TURN_AROUND", C::TURN_AROUND},
                                                                       {"COMPLETE_TUTO", C::COMPLETE_TUTO}}};
    return ParseMember(cell, m);
}

TEXT_TYPE ParseTextType(std::string_view cell) {
    static constexpr std::array<std::pair<std::string_view, TEXT_TYPE>, 3> m{
        {{"NONE", TEXT_TYPE::NONE}, {"CENTER", TEXT_TYPE::CENTER}, {"BUBBLE", TEXT_TYPE::BUBBLE}}};
    return ParseMember(cell, m);
}

TUT_PAUSETYPE ParsePause(std::string_view cell) {
    using P = TUT_PAUSETYPE;
    // Names overlap between enums but their numbers need not: BOOSTER is 5 here and 10 in
    // TUT_PROCESS_VALUE. That is why each column has a table of its own.
    static constexpr std::array<std::pair<std::string_view, P>, 9> m{{{"NONE", P::NONE},
                                                                      {"TIME", P::TIME},
                                                                      {"TOUCH", P::TOUCH},
                                                                      {"TT", P::TT},
                                                                      {"MOVE", P::MOVE},
                                                                      {"BOOSTER", P::BOOSTER},
                                                                      {"PLAY", P::PLAY},
                                                                      {"SELECT_BOOSTER", P::SELECT_BOOSTER},
                                                                      {"PLAY_BOOSTER", P::PLAY_BOOSTER}}};
    return ParseMember(cell, m);
}

TUT_PROCESS_TYPE ParseProcessType(std::string_view cell) {
    using P = TUT_PROCESS_TYPE;
    static constexpr std::array<std::pair<std::string_view, P>, 6> m{{{"NONE", P::NONE},
                                                                      {"FOCUS_UI", P::FOCUS_UI},
                                                                      {"TOUCH_BUTTON", P::TOUCH_BUTTON},
                                                                      {"SHOW_UI", P::SHOW_UI},
                                                                      {"AI_USESKILL1", P::AI_USESKILL1},
                                                                      {"AI_USESKILL2", P::AI_USESKILL2}}};
    return ParseMember(cell, m);
}

TUT_PROCESS_VALUE ParseProcessValue(std::string_view cell) {
    using V = TUT_PROCESS_VALUE;
    // Names are paired with members rather than positions, so the order of these entries does not
    // affect the result; the first equal name wins.
    static constexpr std::array<std::pair<std::string_view, V>, 14> m{{{"NONE", V::NONE},
                                                                       {"MOVE1", V::MOVE1},
                                                                       {"MOVE2", V::MOVE2},
                                                                       {"BOOSTER_GAUGE_B", V::BOOSTER_GAUGE_B},
                                                                       {"BOOSTER_GAUGE_R", V::BOOSTER_GAUGE_R},
                                                                       {"BOOSTER_READY", V::BOOSTER_READY},
                                                                       {"PLAY", V::PLAY},
                                                                       {"SELECT_BOOSTER", V::SELECT_BOOSTER},
                                                                       {"PLAY_BOOSTER", V::PLAY_BOOSTER},
                                                                       {"LEAGUE", V::LEAGUE},
                                                                       {"BOOSTER", V::BOOSTER},
                                                                       {"SKILL", V::SKILL},
                                                                       {"NPC", V::NPC},
                                                                       {"ENERGY", V::ENERGY}}};
    return ParseMember(cell, m);
}

} // namespace

TutorialData::TutorialData(std::span<const std::string> cells) {
    // Must stay ahead of the reads below, because indexing a span is not bounds-checked and the
    // last read is cells[19].
    DataTable::RequireCells(cells, kColumnCount, "TutorialData");
    id = DataTable::ParseInt(cells[0]);
    step = DataTable::ParseInt(cells[1]);
    round = DataTable::ParseInt(cells[2]);
    // Enum and number cells follow the column order, not a grouping by type; inserting a column
    // shifts every later index and kColumnCount together.
    turn = ParseTurn(cells[3]);
    move = DataTable::ParseInt(cells[4]);
    conditionType = ParseCondition(cells[5]);
    repeat = cells[6];
    textID = cells[7];
    textType = ParseTextType(cells[8]);
    duration = DataTable::ParseInt(cells[9]);
    pauseType = ParsePause(cells[10]);
    pauseDuration = DataTable::ParseFloat(cells[11]);
    // Just an exact "Y" turns this on; "y", "1", "TRUE" and an empty cell all give false.
    gamePause = cells[12] == "Y";
    npcAniID = cells[13];
    npcAniCount = DataTable::ParseInt(cells[14]);
    processType = ParseProcessType(cells[15]);
    processValue = ParseProcessValue(cells[16]);
    // These last three columns stay raw text, so their content is not checked at load time.
    blockMove = cells[17];
    nextBlock = cells[18];
    log = cells[19];
}

} // namespace Brindle
