// The firing of a special block on screen: activation, missile, bomb or thunderbolt in the block's
// colour, the double bomb's shake, and the special block's death.
#include <algorithm>
#include <vector>

#include "board/Block.h"
#include "board/GameBoard.h"
#include "board/GameEffectManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Random.h"
#include "platform/render/AnimationCurve.h"

namespace Brindle {

using BrindleCore::MatchedBlockData;
using Platform::Routine;
using EFF = GameEffectManager::EFF_NAME;

namespace {

// Effect names are held as ints so that -1 can mean "no such effect". EffMissile and EffBomb test
// for it; the bolt is used untested, because every case of EffectsOf gives one.
struct ColourEffects {
    int missile, bomb, bolt;  // -1: none
};

ColourEffects EffectsOf(BrindleCore::BoardBlockData::BLOCK_COLOR color) {
    using C = BrindleCore::BoardBlockData::BLOCK_COLOR;
    switch (color) {
    case C::RED: return {EFF::MISSILE_RED, EFF::BOMB_RED, EFF::BOLT_TARGET_RED};
    case C::YELLOW: return {EFF::MISSILE_YELLOW, EFF::BOMB_YELLOW, EFF::BOLT_TARGET_YELLOW};
    case C::GREEN: return {EFF::MISSILE_GREEN, EFF::BOMB_GREEN, EFF::BOLT_TARGET_GREEN};
    case C::BLUE: return {EFF::MISSILE_BLUE, EFF::BOMB_BLUE, EFF::BOLT_TARGET_BLUE};
    case C::PURPLE: return {EFF::MISSILE_PURPLE, EFF::BOMB_PURPLE, EFF::BOLT_TARGET_PURPLE};
    // Silver borrows the purple missile and bomb but has its own bolt target. A colour not listed
    // here fires neither missile nor bomb, yet a thunderbolt still marks it, in red.
    case C::SILVER: return {EFF::MISSILE_PURPLE, EFF::BOMB_PURPLE, EFF::BOLT_TARGET_SILVER};
    default: return {-1, -1, EFF::BOLT_TARGET_RED};
    }
}

}  // namespace

// Without an engine or mode data the answer is false, so the extra instant effect is left out.
bool GameBoard::SpecialInstantRule() const {
    const auto* mode = coreLogic ? coreLogic->gameModeData.get() : nullptr;
    return mode && mode->specialBlock == BrindleCore::SPECIAL_BLOCK::INSTANT;
}

void GameBoard::StartSpecialBlockEffects(const MatchedBlockData& entry) {
    StartRoutine(SpecialBlockEffectProcess(entry));
}

// The entry is taken by value: the routine keeps its own copy across the waits, whatever becomes
// of the event that held it.
Routine GameBoard::SpecialBlockEffectProcess(MatchedBlockData entry) {
    if (entry.removeDelaySec > 0) co_await Platform::WaitForSeconds(entry.removeDelaySec);
    // The effect may start from another cell than the one whose block dies. With activation index
    // 12 and board index 20 the missile flies from 12, while the view at 20 is animated and
    // killed.
    const int at = entry.specialBlockActivationIndex >= 0 ? entry.specialBlockActivationIndex : entry.boardIndex;
    const float x = GetIndexToPosX(at);
    const float y = GetIndexToPosY(at);
    const int type = static_cast<int>(entry.blockType);

    // The view is read again after each wait: a drop may have seated another view at the cell.
    if (Block* view = GetGameBlock(entry.boardIndex)) {
        if (SpecialInstantRule()) StartBoardEffect(x, y, EFF::SPECIAL_INSTANT, 1);
        view->ActiveSpecialBlockAnimation();
        if (type >= 1 && type <= 4) co_await Platform::WaitForSeconds(0.25f);
    }

    int targets = 0;
    // Read after the waits, so the second counts from the launch: fired at 12.0, the missile holds
    // until 13.0. SwapProcess waits for that moment through globalMovingEndTime.
    const float missileEnd = GameBoard::time + 1;
    switch (entry.blockType) {
    case SPECIAL_TYPE::HORIZONTAL: EffMissile(x, y, 0, entry.blockColor); break;
    case SPECIAL_TYPE::VERTICAL:
        EffMissile(x, y, 1, entry.blockColor);
        Block::globalMovingEndTime = missileEnd;
        break;
    case SPECIAL_TYPE::BOMB:
        if (entry.boomX2) Earthquake();
        EffBomb(x, y, entry.blockColor);
        break;
    case SPECIAL_TYPE::THUNDERBOLT: targets = EffThunderbolt(at); break;
    default: break;
    }

    // The removal delay was already waited out at the top, so the death gets 0; passing the delay
    // again would hold the block twice. The last argument is the thunderbolt's target count, 0 for
    // the other types.
    if (Block* view = GetGameBlock(entry.boardIndex)) view->Die(-1, 0, false, false, std::nullopt, targets);
    // The death sets the latest motion end to now; the column missile's flight still holds the swap wait.
    if (entry.blockType == SPECIAL_TYPE::VERTICAL) Block::globalMovingEndTime = std::max(Block::globalMovingEndTime, missileEnd);
    co_await Platform::NextFrame();
}

void GameBoard::EffMissile(float x, float y, int direction, BLOCK_COLOR color) {
    const int name = EffectsOf(color).missile;
    if (name < 0) return;
    if (FieldEffectObject* e = StartBoardEffect(x, y, name, 1)) e->angleZ(direction == 0 ? 0.0f : 90.0f);
}

void GameBoard::EffBomb(float x, float y, BLOCK_COLOR color) {
    const int name = EffectsOf(color).bomb;
    if (name >= 0) StartBoardEffect(x, y, name, 1);
}

// Finds its targets among the current event's entries: those removed by a thunderbolt whose source
// is this cell. Entries with no view are passed over and not counted, so five entries with one
// view gone return 4.
int GameBoard::EffThunderbolt(int index) {
    std::vector<Platform::GameObject*> targets;
    std::vector<BLOCK_COLOR> colors;
    if (nowBlockEvent) {
        for (const auto& entry : nowBlockEvent->blockEventDatas) {
            if (!entry || entry->removeCause != SPECIAL_TYPE::THUNDERBOLT || entry->specialBlockoSourceIndex != index) continue;
            Block* view = GetGameBlock(entry->boardIndex);
            if (!view) continue;
            // Both lists grow together, since StartCubeLineEffect pairs target and colour by
            // position.
            targets.push_back(&view->gameObject());
            colors.push_back(view->GetViewColor());
            StartBoardEffect(view->x(), view->y(), EffectsOf(view->GetViewColor()).bolt, GameEffectManager::EFF_DELAY_SEC_THUNDERBOLT);
        }
    }
    if (auto* effects = effectManager.get())
        effects->StartCubeLineEffect(GetIndexToPosX(index), GetIndexToPosY(index), targets, colors,
                                     GameEffectManager::EFF_DELAY_SEC_THUNDERBOLT);
    StartRoutine(CubeDepthsUpAndDownProcess(index));
    return static_cast<int>(targets.size());
}

// Lifts the block in depth for 1.3 seconds. The view itself is remembered, not the cell, so the
// same block is put back even if another has taken its seat.
Routine GameBoard::CubeDepthsUpAndDownProcess(int index) {
    Platform::Ref<Block> view(GetGameBlock(index));
    if (Block* v = view.get()) v->z(-2);
    co_await Platform::WaitForSeconds(1.3f);
    if (Block* v = view.get()) v->z(0);
}

// A stopped shake never reaches its own last line, which puts the board back; the position is
// therefore reset here. Stopping the old routine first leaves one routine moving the board.
void GameBoard::Earthquake() {
    transform().SetLocalPosition(posStartboard);
    StopRoutine(coEarthquake);
    coEarthquake = StartRoutine(EarthquakeProcess());
}

Routine GameBoard::EarthquakeProcess() {
    // Eight keys at 0, 1/7, up to 1, each at plus or minus full power by an even chance. X and Y
    // get separate curves, so the board doesn't merely slide along one diagonal.
    auto randomCurve = [this] {
        std::vector<Platform::Keyframe> keys;
        for (int k = 0; k <= 7; ++k)
            keys.push_back({static_cast<float>(k) / 7, Platform::Random::value() < 0.5f ? earthquakePower : -earthquakePower});
        return Platform::AnimationCurve(std::move(keys));
    };
    const Platform::AnimationCurve curveX = randomCurve();
    const Platform::AnimationCurve curveY = randomCurve();
    constexpr float kShakeSec = 0.3f;
    float elapsed = 0;
    while (elapsed < kShakeSec) {
        // The last step may overshoot: 0.29 plus 0.02 gives 0.31, so u is about 1.03. The offset
        // is added to the resting position, not to the current one, so the steps don't add up.
        elapsed += clock().smoothDeltaTime();
        const float u = elapsed / kShakeSec;
        transform().SetLocalPosition(posStartboard + Platform::Vector3{curveX.Evaluate(u), curveY.Evaluate(u), 0});
        co_await Platform::WaitForEndOfFrame();
    }
    // The curves end at full power, not at zero, so without this line the board would stay
    // displaced.
    transform().SetLocalPosition(posStartboard);
}

}  // namespace Brindle
