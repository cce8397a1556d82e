/*
 * Serves the board's visual effects from one pool per effect name and flies booster and score
 * tokens to their displays. A request takes a copy from its pool, places it and starts it; a token
 * also gets a flight routine, recorded in flights_ under its pointer. On landing, the routine
 * reports to BoardViewHooks and hides the token. Update later returns inactive copies to their
 * pools, which also ends their flight records. Init has to run before any request, because it
 * builds the pools.
 */
#include "board/GameEffectManager.h"

#include <cmath>

#include "board/BoardViewHooks.h"
#include "board/GameBoard.h"
#include "data/MathDatas.h"
#include "platform/engine/Engine.h"

namespace Brindle {

using BrindleCore::BoardBlockData;
using Platform::Routine;
using Platform::Vector3;

GameEffectManager* GameEffectManager::instance = nullptr;

void GameEffectManager::Init() {
    pools.clear();
    // The pools follow the order of effBases, and GetEffect uses the effect name as the index, so
    // that order has to match the enum.
    for (auto& base : effBases) {
        pools.emplace_back(base.get());
        // A copy goes back hidden and without its flight, so that it never has two owners.
        pools.back().onReturned = [this](FieldEffectObject* e) {
            StopFlight(e);
            e->Hide();
        };
    }
    for (auto& line : cubeLineEffects)
        if (line) line->Init();
}

// Places a copy without starting it; the seconds matter only to StartEffect. A name outside the
// pools, such as -1, gives null, as does a pool with nothing to hand out.
FieldEffectObject* GameEffectManager::GetEffect(float x_p, float y_p, EFF_NAME name_p, float /*sec_p*/) {
    const int index = static_cast<int>(name_p);
    if (index < 0 || index >= static_cast<int>(pools.size())) return nullptr;
    FieldEffectObject* e = pools[static_cast<std::size_t>(index)].GetNewResource();
    if (!e) return nullptr;
    if (e->resourceIndex < 0) e->Init();
    // A reused copy still has the place of its last use, so it is moved before StartEffect runs.
    e->x(x_p);
    e->y(y_p);
    e->UpdateTramsform();
    return e;
}

FieldEffectObject* GameEffectManager::StartEffect(float x_p, float y_p, EFF_NAME name_p, float sec_p) {
    FieldEffectObject* e = GetEffect(x_p, y_p, name_p, sec_p);
    if (e) e->StartEffect(sec_p);
    return e;
}

void GameEffectManager::Update() {
    if (!timer.IsEndTime()) return;
    timer.StartTime(SWEEP_SEC, 1, 0, false);
    // Sweeps once per SWEEP_SEC. Each pool is walked from its end, so removing entry i leaves the
    // lower indices still to be visited as they were.
    for (auto& pool : pools)
        for (auto i = static_cast<int>(pool.resources.size()); i-- > 0;) {
            FieldEffectObject* e = pool.resources[static_cast<std::size_t>(i)].get();
            if (!e || !e->isActiveAndEnabled()) pool.RemoveResource(i);
        }
}

void GameEffectManager::RemoveAllEffects() {
    for (auto& pool : pools) pool.RemoveAllResources();
}

void GameEffectManager::StartCubeLineEffect(float centerX_p, float centerY_p,
                                            const std::vector<Platform::GameObject*>& targets_p,
                                            const std::vector<BoardBlockData::BLOCK_COLOR>& colors_p, float sec_p) {
    // Adds copies of the first line until each target has one: three lines and five targets make
    // two copies, kept for later calls. The breaks matter, as the list wouldn't grow after a
    // failed copy and the loop would never end; the remaining targets then get no line.
    while (cubeLineEffects.size() < targets_p.size()) {
        CubeLineEffect* first = cubeLineEffects.empty() ? nullptr : cubeLineEffects.front().get();
        if (!first) break;
        auto& src = first->gameObject();
        Platform::GameObject* copy = engine().Instantiate(src, src.transform().parent());
        auto* line = copy ? copy->GetComponent<CubeLineEffect>() : nullptr;
        if (!line) break;
        copy->transform().SetPosition(src.transform().position());
        copy->transform().SetLocalScale(src.transform().localScale());
        line->Init();
        cubeLineEffects.emplace_back(line);
    }
    for (std::size_t i = 0; i < targets_p.size() && i < cubeLineEffects.size(); ++i) {
        if (!cubeLineEffects[i]) continue;
        // A target without a matching colour is drawn as EMPTY instead of reading past the list.
        const auto color = i < colors_p.size() ? colors_p[i] : BoardBlockData::BLOCK_COLOR::EMPTY;
        cubeLineEffects[i]->StartEffect(centerX_p, centerY_p, targets_p[i], color, sec_p);
    }
}

// Undoes the board's position and scale, since tokens are placed in board units. With the origin
// at (1, 2) and scale 2, world (5, 4) becomes (2, 1). The x scale serves both axes and rotation is
// ignored, so the board must be scaled evenly and stay unrotated. Scale 0 skips the division.
Vector3 GameEffectManager::WorldToBoard(Vector3 world) const {
    if (!GameBoard::instance) return world;
    const auto& t = GameBoard::instance->transform();
    const float s = t.localScale().x;
    const Vector3 origin = t.position();
    if (s == 0) return world - origin;
    return {(world.x - origin.x) / s, (world.y - origin.y) / s, world.z};
}

void GameEffectManager::StartEffectMotion_BoosterEnergy(float x_p, float y_p, BoardBlockData::BLOCK_COLOR color_p) {
    bool isMy;
    if (color_p == BoardBlockData::BLOCK_COLOR::BLUE) isMy = true;
    else if (color_p == BoardBlockData::BLOCK_COLOR::RED) isMy = false;
    else return;
    auto& hooks = BoardViewHooks::Get();
    // The target is looked up before a token is taken, so none is left without a destination. The
    // coming count is raised only once the token exists.
    const auto target = hooks.BoosterTargetWorldPosition(isMy);
    if (!target) return;  // no gauge to fly to
    FieldEffectObject* token = StartEffect(x_p, y_p, isMy ? BOOSTER_ENERGY_MY : BOOSTER_ENERGY_ENEMY, 10);
    if (!token) return;
    const Vector3 to = WorldToBoard(*target);
    hooks.PlusComingEffectNum(isMy);
    std::function<void()> done = isMy ? std::function<void()>([this] { OnCompleteMotion_BoosterEnergy_My(); })
                                      : std::function<void()>([this] { OnCompleteMotion_BoosterEnergy_Enemy(); });
    StartFlight(token, CurveMovingProcess(x_p, y_p, to.x, to.y, token, 0.3f, "ingame_flyblockbooster", std::move(done)));
}

void GameEffectManager::StartEffectMotion_ScoreAdd(float x_p, float y_p, BoardBlockData::BLOCK_COLOR color_p, int score_p,
                                                   float delayTime_p) {
    StartRoutine(CoStartEffectMotion_ScoreAdd(x_p, y_p, color_p, score_p, delayTime_p));
}

Routine GameEffectManager::CoStartEffectMotion_ScoreAdd(float x_p, float y_p, BoardBlockData::BLOCK_COLOR color_p,
                                                        int score_p, float delayTime_p) {
    auto& hooks = BoardViewHooks::Get();
    // The multiplier is read before the delay, so a turn that changes during the wait doesn't
    // alter what these tokens are worth.
    const int value = hooks.IsMyTurn() ? hooks.myMultiple() : hooks.enemyMultiple();
    co_await Platform::WaitForSeconds(delayTime_p);
    const bool isBlue = color_p == BoardBlockData::BLOCK_COLOR::BLUE;
    if (!isBlue && color_p != BoardBlockData::BLOCK_COLOR::RED) co_return;
    auto& h = BoardViewHooks::Get();
    const auto target = h.ScoreTargetWorldPosition(isBlue);
    if (!target) co_return;  // no score display to fly to
    const Vector3 to = WorldToBoard(*target);
    // One token flies per point and each brings the multiplier: 3 points at a multiplier of 2 send
    // three tokens worth 2 each, 6 in all.
    for (int i = 0; i < score_p; ++i) {
        FieldEffectObject* token = StartEffect(x_p, y_p, isBlue ? SCORE_ADD_MY : SCORE_ADD_ENEMY, 10);
        if (!token) continue;
        const long long time = h.lastSendedPlayActionTime();
        // The launch is counted under the same action time that the landing reports, so both
        // belong to one action even if a newer one begins during the flight.
        h.AddEffectCount(isBlue ? 0 : 1, time);
        std::function<void()> done = [this, isBlue, value, time] {
            if (isBlue) OnCompleteMotion_ScoreAdd_Blue(value, time);
            else OnCompleteMotion_ScoreAdd_Red(value, time);
        };
        StartFlight(token, CurveMovingProcess(x_p, y_p, to.x, to.y, token, 0, "ingame_flyblocktotal", std::move(done)));
    }
}

void GameEffectManager::OnCompleteMotion_ScoreAdd_Blue(int score_p, long long lastSendedPlayActionTime) {
    BoardViewHooks::Get().StartAddScoreAnimation(true, score_p, lastSendedPlayActionTime);
}

void GameEffectManager::OnCompleteMotion_ScoreAdd_Red(int score_p, long long lastSendedPlayActionTime) {
    BoardViewHooks::Get().StartAddScoreAnimation(false, score_p, lastSendedPlayActionTime);
}

Routine GameEffectManager::CurveMovingProcess(float startX, float startY, float targetX, float targetY,
                                              FieldEffectObject* effectObject_p, float hoveringSec_p,
                                              std::string playSoundName_p, std::function<void()> action_p) {
    Platform::Ref<FieldEffectObject> token = effectObject_p;
    auto& hooks = BoardViewHooks::Get();
    // A random start of up to 0.3 seconds spreads out tokens launched together.
    co_await Platform::WaitForSeconds(hooks.RandomRange(0, 0.3f));
    const float dx = targetX - startX;
    const float dy = targetY - startY;
    // The time grows with the distance: 3 across and 4 up is 5 units, or 0.65 seconds.
    const float moveSec = 0.13f * std::sqrt(dx * dx + dy * dy);
    Timer whole;
    whole.StartTime(std::max(hoveringSec_p, 0.0f) + moveSec, 1, 0, false);
    const float side = hooks.RandomRange(-0.5f, 0.5f);
    Timer phase;
    if (hoveringSec_p > 0) {
        phase.StartTime(hoveringSec_p, 1, 0, false);
        while (!phase.IsEndTime()) {
            if (!token) co_return;
            const float e = phase.GetEaseOutValue(2);
            // While hovering, the token draws back by up to 5% of the way. The sideways sine runs
            // on the timer for both phases, so the bow passes smoothly from hover to flight and is
            // back at zero at the end.
            token->x(startX + e * dx * -0.05f + side * MathDatas::Sin(180 * whole.GetLinearValue()));
            token->y(startY + e * dy * -0.05f);
            co_await Platform::NextFrame();
        }
    }
    phase.StartTime(moveSec, 1, 0, false);
    while (!phase.IsEndTime()) {
        if (!token) co_return;
        const float e = phase.GetEaseInValue(2);
        // Continues from the drawn-back point: at e = 0 the offset is -5% of the way, and at e = 1
        // it is -5% plus 105%, exactly the target.
        token->x(startX + dx * -0.05f + e * dx * 1.05f + side * MathDatas::Sin(180 * whole.GetLinearValue()));
        token->y(startY + dy * -0.05f + e * dy * 1.05f);
        co_await Platform::NextFrame();
    }
    if (!token) co_return;
    BoardViewHooks::Get().PlaySound(playSoundName_p);
    // The loop ends without drawing its final value, so the token is set on the target here.
    token->x(targetX);
    token->y(targetY);
    if (action_p) action_p();
    // The score or gauge is told first; the token then stays visible for another quarter second.
    // Once hidden it is inactive, and the next sweep takes it back.
    co_await Platform::WaitForSeconds(0.25f);
    if (token) token->Hide();
    co_await Platform::NextFrame();
}

// Ends the token's earlier flight first, so that two routines never move the same token.
void GameEffectManager::StartFlight(FieldEffectObject* token, Routine flight) {
    StopFlight(token);
    flights_[token] = StartRoutine(std::move(flight));
}

void GameEffectManager::StopFlight(FieldEffectObject* token) {
    auto it = flights_.find(token);
    if (it == flights_.end()) return;
    it->second.Stop();
    // The record has to go too: pooled copies are reused, and the same pointer may soon stand for
    // a new flight.
    flights_.erase(it);
}

// A finished flight stays in the map until its token is returned or flown again, so the map's size
// would count too many.
int GameEffectManager::RunningFlightCount() const {
    int n = 0;
    for (const auto& [token, handle] : flights_)
        if (handle.running()) ++n;
    return n;
}

}  // namespace Brindle
