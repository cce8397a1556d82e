#include "rules/GameBoardFinder.h"

#include <algorithm>
#include <random>

namespace BrindleCore {

namespace {

using COLOR = BoardBlockData::BLOCK_COLOR;
using TYPE = BoardBlockData::SPECIAL_TYPE;

constexpr int W = 7;
constexpr int H = 7;

constexpr float kPercents[GameBoardFinder::LEVEL_COUNT][GameBoardFinder::MAX_PRIORITY_STEP] = {
    {20, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 100},
    {15, 20, 20, 20, 20, 20, 20, 20, 20, 35, 35, 35, 20, 20, 20, 20, 20, 100},
    {10, 35, 35, 35, 35, 35, 35, 35, 35, 70, 70, 70, 35, 35, 35, 35, 35, 100},
    {5, 50, 50, 50, 50, 50, 50, 50, 50, 85, 85, 85, 50, 50, 50, 50, 50, 100},
    {5, 100, 50, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100},
};

constexpr auto S = static_cast<float>(GameBoardFinder::SPECIAL_ONLY);

// The default source of the bot's choice: a fresh generator per decision, seeded from the system's
// entropy source, so that the choice is not reproducible.
GameBoardFinder::RandomDraw MakeUnseededDraw() {
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return [engine](int minValue, int maxValue) {
        if (maxValue <= minValue) return minValue;
        return std::uniform_int_distribution<int>(minValue, maxValue - 1)(*engine);
    };
}

template <typename Test>
const SwappableBlockDatas* Last(const GameBoardFinder::CandidateList& list, Test test) {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (test(*it)) return &*it;
    return nullptr;
}

std::optional<SwappableBlockDatas> Copy(const SwappableBlockDatas* candidate) {
    if (!candidate) return std::nullopt;
    return *candidate;
}

bool IsLine(TYPE type) { return type == TYPE::HORIZONTAL || type == TYPE::VERTICAL; }

}  // namespace

GameBoardFinder::GameBoardFinder()
    : pattern_specialMerge{{1, 0, S}, {0, 0, S}},
      pattern_bolt{{1, 0, 0}, {0, 2, 0}, {0, 1, 0}, {0, -1, 0}, {0, -2, 0}},
      pattern_bomb1{{-1, 0, 0}, {0, 2, 0}, {0, 1, 0}, {1, 0, 0}, {2, 0, 0}},
      pattern_bomb2{{0, -1, 0}, {0, 2, 0}, {0, 1, 0}, {1, 0, 0}, {2, 0, 0}},
      pattern_bomb3{{0, 1, 0}, {0, -1, 0}, {0, -2, 0}, {-1, 0, 0}, {1, 0, 0}},
      pattern_m1{{1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, -2, 0}},
      pattern_m2{{-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, -2, 0}},
      pattern_normal1{{1, 0, 0}, {0, 1, 0}, {0, -1, 0}},
      pattern_normal2{{0, 1, 0}, {0, -1, 0}, {0, -2, 0}},
      pattern_normal3{{1, 0, 0}, {0, -1, 0}, {0, -2, 0}},
      pattern_normal4{{-1, 0, 0}, {0, -1, 0}, {0, -2, 0}} {
    std::copy(&kPercents[0][0], &kPercents[0][0] + LEVEL_COUNT * MAX_PRIORITY_STEP, &percents[0][0]);

    const Pattern* inOrder[] = {&pattern_specialMerge, &pattern_bolt,    &pattern_bomb1,   &pattern_bomb2,
                                &pattern_bomb3,        &pattern_m1,      &pattern_m2,      &pattern_normal1,
                                &pattern_normal2,      &pattern_normal3, &pattern_normal4};
    for (std::size_t p = 0; p < oriented_.size(); ++p)
        for (int q = 0; q < 4; ++q) oriented_[p][static_cast<std::size_t>(q)] = Orient(*inOrder[p], q);

    for (CandidateList* list : {&AllSwappableBlockDatas, &AllSwappableBlockDatas_ForDrpus, &matchBolt_SwappableBlockDatas,
                                &matchBomb_SwappableBlockDatas, &matchMissile_SwappableBlockDatas,
                                &match3SwappableBlockDatas, &match2SwappableSpecialBlockDatas})
        list->reserve(64);
}

bool GameBoardFinder::IsSpecialType(BoardBlockData::SPECIAL_TYPE type) {
    return type == TYPE::HORIZONTAL || type == TYPE::VERTICAL || type == TYPE::BOMB || type == TYPE::THUNDERBOLT;
}

void GameBoardFinder::SetRandomFactory(RandomFactory factory) { randomFactory_ = std::move(factory); }

GameBoardFinder::Oriented GameBoardFinder::Orient(const Pattern& pattern, int quarterTurns) {
    Oriented o{};
    o.count = static_cast<int>(std::min(pattern.size(), o.entries.size()));
    // A pattern longer than a candidate can hold never matches (count 0 is no candidate).
    if (pattern.empty() || pattern.size() > o.entries.size()) o.count = 0;
    int loX = 0, hiX = 0, loY = 0, hiY = 0;
    for (int i = 0; i < o.count; ++i) {
        const Coord3& c = pattern[static_cast<std::size_t>(i)];
        int x = static_cast<int>(c.x);
        int y = static_cast<int>(c.y);
        for (int q = 0; q < quarterTurns; ++q) {  // clockwise: (x, y) -> (y, -x)
            const int t = x;
            x = y;
            y = -t;
        }
        o.entries[static_cast<std::size_t>(i)] = {x, y, static_cast<int>(c.z)};
        if (i == 0 || x < loX) loX = x;
        if (i == 0 || x > hiX) hiX = x;
        if (i == 0 || y < loY) loY = y;
        if (i == 0 || y > hiY) hiY = y;
    }
    o.minX = -loX;
    o.maxX = W - 1 - hiX;
    o.minY = -loY;
    o.maxY = H - 1 - hiY;
    return o;
}

bool GameBoardFinder::Check(int anchor, const Oriented& pattern, SwappableBlockDatas& out) const {
    if (pattern.count == 0 || anchor < 0 || anchor >= BOARD_CELLS) return false;
    const int ax = anchor % W;
    const int ay = anchor / W;
    if (ax < pattern.minX || ax > pattern.maxX || ay < pattern.minY || ay > pattern.maxY) return false;

    std::array<int, SwappableBlockDatas::MAX_CELLS> index{};
    for (int i = 0; i < pattern.count; ++i) {
        const Entry& e = pattern.entries[static_cast<std::size_t>(i)];
        index[static_cast<std::size_t>(i)] = anchor + e.dx + W * e.dy;
    }

    const Cell& first = cells_[static_cast<std::size_t>(index[0])];
    if (!first.present) return false;
    for (int i = 1; i < pattern.count; ++i) {
        const Cell& cell = cells_[static_cast<std::size_t>(index[static_cast<std::size_t>(i)])];
        if (!cell.present || first.type == TYPE::TREASUREBOX || cell.type == TYPE::TREASUREBOX) return false;
        switch (pattern.entries[static_cast<std::size_t>(i)].want) {
            case SPECIAL_ONLY:
                if (!IsSpecialType(first.type) || !IsSpecialType(cell.type) || first.shielded || cell.shielded) return false;
                break;
            case SAME_COLOR:
                // An empty cell has no colour: a line of empty cells is no move.
                if (first.color == COLOR::EMPTY || cell.color != first.color) return false;
                break;
            default:
                return false;
        }
    }

    out.blockIndexes.clear();
    out.includedSpecialType.clear();
    for (int i = 0; i < pattern.count; ++i) {
        const int c = index[static_cast<std::size_t>(i)];
        out.blockIndexes.push_back(c);
        const TYPE type = cells_[static_cast<std::size_t>(c)].type;
        if (type != TYPE::NORMAL) out.includedSpecialType.push_back(type);
    }
    out.maxLinkNum = pattern.count;
    out.color = first.color;
    out.movingBlockIndex = index[0];
    out.movingTargetIndex = anchor;
    return true;
}

void GameBoardFinder::Scan(int anchor, const std::array<Oriented, 4>& ways, CandidateList& into) const {
    SwappableBlockDatas candidate;
    for (const Oriented& way : ways)
        if (Check(anchor, way, candidate)) into.push_back(candidate);
}

std::optional<SwappableBlockDatas> GameBoardFinder::CheckPattern(int index_p, const Pattern& pattern_p) const {
    SwappableBlockDatas candidate;
    if (Check(index_p, Orient(pattern_p, 0), candidate)) return candidate;
    return std::nullopt;
}

std::vector<SwappableBlockDatas> GameBoardFinder::CheckPattern4Ways(int index_p, const Pattern& pattern_p) const {
    std::vector<SwappableBlockDatas> found;
    SwappableBlockDatas candidate;
    for (int q = 0; q < 4; ++q)
        if (Check(index_p, Orient(pattern_p, q), candidate)) found.push_back(candidate);
    return found;
}

const GameBoardFinder::CandidateList& GameBoardFinder::GetSwappableBlockDatas(Board boardBlockData_p) {
    for (std::size_t i = 0; i < BOARD_CELLS; ++i) {
        std::shared_ptr<BoardBlockData> cell = i < boardBlockData_p.size() ? boardBlockData_p[i] : nullptr;
        Cell& c = cells_[i];
        c.present = cell != nullptr;
        if (cell) {
            c.color = cell->blockColor;
            c.type = cell->blockType;
            c.shielded = cell->IsShieldState();
        } else {
            c = Cell{};
        }
        // Only swap the reference when the board put another object here (avoids count traffic).
        if (boardBlockData[i] != cell) boardBlockData[i] = std::move(cell);
    }

    for (CandidateList* list : {&AllSwappableBlockDatas, &AllSwappableBlockDatas_ForDrpus, &matchBolt_SwappableBlockDatas,
                                &matchBomb_SwappableBlockDatas, &matchMissile_SwappableBlockDatas,
                                &match3SwappableBlockDatas, &match2SwappableSpecialBlockDatas})
        list->clear();

    for (int a = 0; a < BOARD_CELLS; ++a) {
        Scan(a, oriented_[0], match2SwappableSpecialBlockDatas);
        Scan(a, oriented_[1], matchBolt_SwappableBlockDatas);
        for (std::size_t p = 2; p <= 4; ++p) Scan(a, oriented_[p], matchBomb_SwappableBlockDatas);
        for (std::size_t p = 5; p <= 6; ++p) Scan(a, oriented_[p], matchMissile_SwappableBlockDatas);
        for (std::size_t p = 7; p <= 10; ++p) Scan(a, oriented_[p], match3SwappableBlockDatas);
    }

    auto append = [](CandidateList& to, const CandidateList& from) { to.insert(to.end(), from.begin(), from.end()); };
    append(AllSwappableBlockDatas, match2SwappableSpecialBlockDatas);
    append(AllSwappableBlockDatas, matchBolt_SwappableBlockDatas);
    append(AllSwappableBlockDatas, matchBomb_SwappableBlockDatas);
    append(AllSwappableBlockDatas, matchMissile_SwappableBlockDatas);
    append(AllSwappableBlockDatas, match3SwappableBlockDatas);
    append(AllSwappableBlockDatas_ForDrpus, match3SwappableBlockDatas);
    append(AllSwappableBlockDatas_ForDrpus, matchBolt_SwappableBlockDatas);
    append(AllSwappableBlockDatas_ForDrpus, matchBomb_SwappableBlockDatas);
    append(AllSwappableBlockDatas_ForDrpus, matchMissile_SwappableBlockDatas);
    return AllSwappableBlockDatas;
}

bool GameBoardFinder::IsExistAdvantageMove(BoardBlockData::BLOCK_COLOR boosterColor_p) const {
    if (!matchBolt_SwappableBlockDatas.empty() || !matchBomb_SwappableBlockDatas.empty() ||
        !matchMissile_SwappableBlockDatas.empty() || !match2SwappableSpecialBlockDatas.empty())
        return true;
    return std::any_of(match3SwappableBlockDatas.begin(), match3SwappableBlockDatas.end(), [&](const SwappableBlockDatas& s) {
        return s.color == boosterColor_p || std::any_of(s.includedSpecialType.begin(), s.includedSpecialType.end(), IsSpecialType);
    });
}

std::optional<SwappableBlockDatas> GameBoardFinder::GetSwappableBlockFromAI(int level_p, bool isBlue_p, bool isNotMissAction) {
    if (level_p < 1 || level_p > LEVEL_COUNT) return std::nullopt;  // 0 is no bot; others have no table row

    if (isNotMissAction) {
        readyAIMovingData.reset();
    } else if (readyAIMovingData) {
        std::optional<SwappableBlockDatas> held = std::move(readyAIMovingData);
        readyAIMovingData.reset();
        return held;
    }

    const RandomDraw draw = randomFactory_ ? randomFactory_() : MakeUnseededDraw();
    const COLOR ownColor = isBlue_p ? COLOR::BLUE : COLOR::RED;
    const float* row = percents[level_p - 1];
    for (int s = 0; s < MAX_PRIORITY_STEP; ++s) {
        const int d = draw(0, 100);
        if (static_cast<float>(d) < row[s])
            if (auto candidate = EvaluateStep(s, ownColor, isNotMissAction, draw)) return candidate;
    }
    return std::nullopt;
}

std::optional<SwappableBlockDatas> GameBoardFinder::EvaluateStep(int step, BoardBlockData::BLOCK_COLOR ownColor,
                                                                 bool isNotMissAction, const RandomDraw& draw) {
    const auto ofOwnColor = [ownColor](const SwappableBlockDatas& s) { return s.color == ownColor; };
    const auto any = [](const SwappableBlockDatas&) { return true; };
    const auto with = [](TYPE type) { return [type](const SwappableBlockDatas& s) { return s.HasType(type); }; };
    const auto withLine = [](const SwappableBlockDatas& s) {
        return std::any_of(s.includedSpecialType.begin(), s.includedSpecialType.end(), IsLine);
    };
    const auto randomMatch3 = [&]() -> std::optional<SwappableBlockDatas> {
        if (match3SwappableBlockDatas.empty()) return std::nullopt;
        const int i = draw(0, static_cast<int>(match3SwappableBlockDatas.size()));
        return match3SwappableBlockDatas.at(static_cast<std::size_t>(i));
    };

    switch (step) {
        case MISS: {
            if (isNotMissAction) {
                if (auto candidate = randomMatch3()) return candidate;
                return SwappableBlockDatas{};
            }
            if (AllSwappableBlockDatas.empty()) return std::nullopt;  // nothing real to hold back
            const int j = draw(0, static_cast<int>(AllSwappableBlockDatas.size()));
            const SwappableBlockDatas& real = AllSwappableBlockDatas.at(static_cast<std::size_t>(j));
            SwappableBlockDatas miss;
            miss.movingBlockIndex = real.movingBlockIndex - 1;
            miss.movingTargetIndex = real.movingTargetIndex - 1;
            const bool sameRow = miss.movingBlockIndex / W == miss.movingTargetIndex / W;
            const bool sameColumn = miss.movingBlockIndex % W == miss.movingTargetIndex % W;
            if (miss.movingBlockIndex < 0 || miss.movingTargetIndex < 0 || (!sameRow && !sameColumn)) {
                miss.movingBlockIndex = real.movingBlockIndex + 1;
                miss.movingTargetIndex = real.movingTargetIndex + 1;
            }
            readyAIMovingData = real;
            return miss;
        }
        case BOOSTER:
        case SKILL:
            return std::nullopt;
        case MATCH_BLUE_THUNDERBOLT: return Copy(Last(matchBolt_SwappableBlockDatas, ofOwnColor));
        case MATCH_THUNDERBOLT: return Copy(Last(matchBolt_SwappableBlockDatas, any));
        case MATCH_BLUE_BOMB: return Copy(Last(matchBomb_SwappableBlockDatas, ofOwnColor));
        case MATCH_BOMB: return Copy(Last(matchBomb_SwappableBlockDatas, any));
        case MATCH_BLUE_MISSILE: return Copy(Last(matchMissile_SwappableBlockDatas, ofOwnColor));
        case MATCH_MISSILE: return Copy(Last(matchMissile_SwappableBlockDatas, any));
        case MERGE_THUNDERBOLT: return Copy(Last(match2SwappableSpecialBlockDatas, with(TYPE::THUNDERBOLT)));
        case MERGE_BOMB: return Copy(Last(match2SwappableSpecialBlockDatas, with(TYPE::BOMB)));
        case MERGE_MISSILE: return Copy(Last(match2SwappableSpecialBlockDatas, withLine));
        case THUNDERBOLT: return Copy(Last(AllSwappableBlockDatas, with(TYPE::THUNDERBOLT)));
        case BOMB: return Copy(Last(AllSwappableBlockDatas, with(TYPE::BOMB)));
        case MISSILE: return Copy(Last(AllSwappableBlockDatas, withLine));
        case MY_BLOCK:
        case ENEMY_BLOCK:  // the bot's own colour too, as MY_BLOCK
            return Copy(Last(match3SwappableBlockDatas, ofOwnColor));
        case MATCH_3: return randomMatch3();
        default: return std::nullopt;
    }
}

}  // namespace BrindleCore
