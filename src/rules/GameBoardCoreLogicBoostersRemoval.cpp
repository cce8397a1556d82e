#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "rules/GameBoardCoreLogic.h"
#include "base/Text.h"
#include "base/Numbers.h"

namespace BrindleCore {

namespace {
using COLOR = BoardBlockData::BLOCK_COLOR;
using TYPE = BoardBlockData::SPECIAL_TYPE;
using SA = BlockEvent::SPECIAL_ACTION;
using DEVICE = GimmickDevice::DeviceType;

constexpr int kW = GameBoardCoreLogic::BOARD_W_NUM;
constexpr int kH = GameBoardCoreLogic::BOARD_H_NUM;
constexpr int kCells = GameBoardCoreLogic::BOARD_CELL_NUM;
constexpr int kInnerDraw = 5;  // an inner column or row is 1 + a draw below 5

bool OnBoard(int x, int y) { return x >= 0 && x < kW && y >= 0 && y < kH; }
int CellOf(int x, int y) { return x + kW * y; }
int Offset(float v) { return static_cast<int>(v); }

// Sushiv's markers on the first entry of a diagonal: the board view reads the start and direction.
constexpr int kDownLeftStart = 1;
constexpr int kDownRightStart = -1;
constexpr int kDiagonalInside = 0;
}  // namespace

void GameBoardCoreLogic::BoomPanda(COLOR playerColor) {
    RequireBoard("BoomPanda");
    SetLock_ExtraMove();
    InitMatchedBlockDatas();
    BeginSpecialAction(SA::BST01_PANDA, PANDA_SEC);

    const int a = GetRandomInt(kInnerDraw);
    const int b = GetRandomInt(kInnerDraw);
    const int cx = a + 1;
    const int cy = b + 1;
    for (const Coord2& offset : boomPandaRange) {
        const int i = CellOf(cx + Offset(offset.x), cy + Offset(offset.y));
        if (IsRemovableBlock(*boardBlockDatas[i])) MarkActionCell(i, false);
    }
    // The one entry is the centre's work cell, also when a treasure box left it unmarked; a work
    // cell never marked before carries no cell number of its own yet.
    const int centre = CellOf(cx, cy);
    MatchedBlockData& work = *matchedBlockDatas[centre];
    if (work.IsEmpty()) work.SetPosition(centre);
    AddEventBlockData(work, false, false);
    ResolveSpecialAction(playerColor, true);
}

void GameBoardCoreLogic::Hipporun(COLOR playerColor) {
    RequireBoard("Hipporun");
    SetLock_ExtraMove();
    InitMatchedBlockDatas();
    BeginSpecialAction(SA::BST06_HIPPORUN, HIPPORUN_SEC);

    constexpr int kColumn = 3;
    for (int r = 0; r < kH; ++r) {
        const int i = CellOf(kColumn, r);
        if (!IsRemovableBlock(*boardBlockDatas[i])) continue;
        MarkActionCell(i, false);
        matchedBlockDatas[i]->removeDelaySec = 0.3f + 0.05f * static_cast<float>(r);  // bottom-up
    }
    ResolveSpecialAction(playerColor, true);
}

void GameBoardCoreLogic::Proferret(COLOR playerColor, int profertSelectBlockIdx) {
    RequireBoard("Proferret");
    if (profertSelectBlockIdx < 0 || profertSelectBlockIdx >= kCells) {
        throw BoardActionRefused("Proferret: cell " + std::to_string(profertSelectBlockIdx) + " is not on the board");
    }
    SetLock_ExtraMove();
    InitMatchedBlockDatas();
    BeginSpecialAction(SA::BST11_PROFERRET, PROFERRET_SEC);

    const int cx = profertSelectBlockIdx % kW;
    const int cy = profertSelectBlockIdx / kW;
    std::vector<int> cells{profertSelectBlockIdx};
    for (int x = 0; x < kW; ++x)
        if (x != cx) cells.push_back(CellOf(x, cy));
    for (int y = 0; y < kH; ++y)
        if (y != cy) cells.push_back(CellOf(cx, y));
    for (const Coord2& corner : lstCornerBoxXY) {
        const int x = cx + Offset(corner.x);
        const int y = cy + Offset(corner.y);
        if (OnBoard(x, y)) cells.push_back(CellOf(x, y));
    }
    for (const int i : cells) {
        if (IsRemovableBlock(*boardBlockDatas[i])) MarkActionCell(i, true);
    }
    ResolveSpecialAction(playerColor, true);
}

void GameBoardCoreLogic::Sushiv(COLOR playerColor, std::string_view attr_p) {
    RequireBoard("Sushiv");
    int right = 3;
    int left = 3;
    int min = 2;
    const std::vector<std::string_view> fields = Brindle::Base::SplitText(attr_p, ',');
    if (fields.size() == 3) {
        right = Brindle::Base::ParseInt(fields[0]);
        left = Brindle::Base::ParseInt(fields[1]);
        min = Brindle::Base::ParseInt(fields[2]);
    }
    SetLock_ExtraMove();
    InitMatchedBlockDatas();
    BeginSpecialAction(SA::BST12_SUSHIV, SUSHIV_SEC);

    // Every diagonal from these starts holds at least min + 1 cells. A negative minimum adds starts
    // off the board, whose diagonals mark nothing; one above 6 leaves the lists empty.
    std::vector<Coord2> downLeft;
    std::vector<Coord2> downRight;
    for (int x = min; x <= kW - 1; ++x) downLeft.emplace_back(static_cast<float>(x), static_cast<float>(kH - 1));
    if (min <= kH - 2)
        for (int y = min; y <= kH - 2; ++y) downLeft.emplace_back(static_cast<float>(kW - 1), static_cast<float>(y));
    for (int x = 0; x <= kW - 1 - min; ++x) downRight.emplace_back(static_cast<float>(x), static_cast<float>(kH - 1));
    for (int y = min; y <= kH - 2; ++y) downRight.emplace_back(0.0f, static_cast<float>(y));
    // No more diagonals than starts: a list once empty has nothing left to take.
    right = std::min(right, static_cast<int>(downLeft.size()));
    left = std::min(left, static_cast<int>(downRight.size()));

    const bool scripted = hooks().IsTutorialing() && hooks().IsMyTurn();
    const std::vector<int> script = scripted ? hooks().sushivRandem() : std::vector<int>{};
    std::size_t t = 0;
    // The draw is made in the tutorial too, so the sequence advances alike on both clients. A
    // scripted position that the list does not hold (or a script used up) leaves the draw standing.
    auto take = [&](std::vector<Coord2>& starts) {
        int r = GetRandomInt(static_cast<int>(starts.size()));
        if (scripted) {
            if (t < script.size() && script[t] >= 0 && script[t] < static_cast<int>(starts.size())) r = script[t];
            ++t;
        }
        const Coord2 start = starts[static_cast<std::size_t>(r)];
        starts.erase(starts.begin() + r);
        return start;
    };
    while (right > 0 || left > 0) {
        if (right > 0) {
            SieveRightRemove(take(downLeft));
            --right;
        }
        if (left > 0) {
            SieveLeftRemove(take(downRight));
            --left;
        }
    }
    ResolveSpecialAction(playerColor, true);
}

namespace {
// One diagonal from start, stepping dx columns and one row down; a crossing cell is listed again.
// The diagonals Sushiv starts can only leave the board at the bottom or on the side they run to;
// the other two bounds keep a start given off the board from reading a wrapped or missing cell.
template <class Mark>
void SieveDiagonal(const GameBoardCoreLogic& engine, Coord2 start, int dx, int firstMarker, Mark mark) {
    bool first = true;
    for (int x = Offset(start.x), y = Offset(start.y); x >= 0 && x < kW && y >= 0 && y < kH; x += dx, --y) {
        const int i = CellOf(x, y);
        if (!GameBoardCoreLogic::IsRemovableBlock(*engine.boardBlockDatas[static_cast<std::size_t>(i)])) continue;
        mark(i, first ? firstMarker : kDiagonalInside);
        first = false;
    }
}
}  // namespace

void GameBoardCoreLogic::SieveRightRemove(Coord2 select) {
    SieveDiagonal(*this, select, -1, kDownLeftStart, [this](int i, int marker) {
        MarkActionCell(i, true, true);
        nowBlockEvent()->GetLastBlockEventData()->movingStartIndex = marker;
    });
}

void GameBoardCoreLogic::SieveLeftRemove(Coord2 select) {
    SieveDiagonal(*this, select, 1, kDownRightStart, [this](int i, int marker) {
        MarkActionCell(i, true, true);
        nowBlockEvent()->GetLastBlockEventData()->movingStartIndex = marker;
    });
}

int GameBoardCoreLogic::GetProferretAiIndex(const GameBoardFinder::RandomDraw& rand) const {
    RequireBoard("GetProferretAiIndex");
    auto randomInner = [&] {
        const int x = rand(1, kW - 1);
        const int y = rand(1, kH - 1);
        return CellOf(x, y);
    };
    auto hasDevice = [&](int i) {
        const DEVICE type = gimmickDevices[static_cast<std::size_t>(i)]->deviceType;
        return type == DEVICE::BONUS_SPOT || type == DEVICE::MINE;
    };

    std::vector<int> targets;
    for (int i = 0; i < kCells; ++i) {
        if (boardBlockDatas[static_cast<std::size_t>(i)]->IsSpecialBlock() || hasDevice(i)) targets.push_back(i);
    }

    std::vector<int> candidates;
    if (targets.empty()) {
        candidates.push_back(randomInner());
    } else if (targets.size() == 1) {
        const int i = targets[0];
        const int x = i % kW;
        const int y = i / kW;
        const bool corner = (x == 0 || x == kW - 1) && (y == 0 || y == kH - 1);
        const bool bombOrDevice = boardBlockDatas[static_cast<std::size_t>(i)]->blockType == TYPE::BOMB || hasDevice(i);
        if (bombOrDevice && corner) {
            candidates.push_back(randomInner());
        } else {
            for (const Coord2& corner : lstCornerBoxXY) {
                const int nx = x + Offset(corner.x);
                const int ny = y + Offset(corner.y);
                if (nx >= 1 && nx <= kW - 2 && ny >= 1 && ny <= kH - 2) candidates.push_back(CellOf(nx, ny));
            }
        }
    } else {
        // Weights by cell, kept in the order the cells were first weighted.
        std::vector<std::pair<int, int>> weights;
        auto add = [&](int x, int y, int w) {
            if (!OnBoard(x, y)) return;
            const int cell = CellOf(x, y);
            const auto found = std::find_if(weights.begin(), weights.end(), [&](const auto& e) { return e.first == cell; });
            if (found == weights.end())
                weights.emplace_back(cell, w);
            else
                found->second += w;
        };
        for (const int i : targets) {
            const int x = i % kW;
            const int y = i / kW;
            const TYPE type = boardBlockDatas[static_cast<std::size_t>(i)]->blockType;
            if (type == TYPE::HORIZONTAL || type == TYPE::VERTICAL) {
                if (type == TYPE::HORIZONTAL) {
                    for (int r = 0; r < kH; ++r)
                        if (r != y) add(x, r, 1);
                } else {
                    for (int c = 0; c < kW; ++c)
                        if (c != x) add(c, y, 1);
                }
                for (const Coord2& corner : lstCornerBoxXY) add(x + Offset(corner.x), y + Offset(corner.y), 1);
            } else {
                const int w = type == TYPE::THUNDERBOLT ? 2 : 1;
                for (const Coord2& box : lstBoxXY) add(x + Offset(box.x), y + Offset(box.y), w);
                for (int c = 0; c < kW; ++c)
                    if (c - x >= 2 || x - c >= 2) add(c, y, w);
                for (int r = 0; r < kH; ++r)
                    if (r - y >= 2 || y - r >= 2) add(x, r, w);
            }
        }
        int best = 0;
        for (const auto& [cell, w] : weights) best = std::max(best, w);
        for (const auto& [cell, w] : weights)
            if (w == best) candidates.push_back(cell);
        if (candidates.empty()) candidates.push_back(randomInner());
    }

    auto onLowEdge = [](int cell) { return cell % kW == 0 || cell / kW == 0; };
    const bool someLow = std::any_of(candidates.begin(), candidates.end(), onLowEdge);
    const bool someNot = !std::all_of(candidates.begin(), candidates.end(), onLowEdge);
    if (someLow && someNot) candidates.erase(std::remove_if(candidates.begin(), candidates.end(), onLowEdge), candidates.end());

    return candidates[static_cast<std::size_t>(rand(0, static_cast<int>(candidates.size())))];
}

}  // namespace BrindleCore
