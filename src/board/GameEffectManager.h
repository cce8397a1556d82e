#pragma once
// The board's short-lived effects: one growing pool of copies per effect template, taken by name,
// shown for a time and returned to their pool by a sweep every 3 s; the thunderbolt's lines; and
// the curved flights of booster-energy and score tokens to the in-game display.
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "board/FieldObjects.h"
#include "board/SmallBoardVisuals.h"
#include "data/Timer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Behaviour.h"
#include "rules/BoardBlockData.h"

namespace Brindle {

// The copies of one template. Copies are never destroyed; the pool only grows.
template <class T>
class ObjectResourcePool {
public:
    Platform::Ref<Platform::GameObject> _baseResource;
    std::vector<Platform::Ref<T>> resources;       // in use, in the order taken
    std::deque<Platform::Ref<T>> resources_ready;  // idle copies
    std::function<void(T*)> onReturned;            // runs for every copy that goes back to the queue

    explicit ObjectResourcePool(Platform::GameObject* baseResource) : _baseResource(baseResource) {}

    // Null when the template is gone or cannot be copied. A copy destroyed by someone else is dropped.
    T* GetNewResource() {
        while (!resources_ready.empty() && !resources_ready.front()) resources_ready.pop_front();
        if (resources_ready.empty()) CreateNewOne();
        if (resources_ready.empty()) return nullptr;
        Platform::Ref<T> r = resources_ready.front();
        resources_ready.pop_front();
        resources.push_back(r);
        return r.get();
    }
    void RemoveResource(int index_p) {
        if (index_p < 0 || index_p >= static_cast<int>(resources.size())) return;
        Platform::Ref<T> r = resources[static_cast<std::size_t>(index_p)];
        resources.erase(resources.begin() + index_p);
        if (!r) return;
        resources_ready.push_back(r);
        if (onReturned) onReturned(r.get());
    }
    void RemoveAllResources() {
        while (!resources.empty()) RemoveResource(0);
    }
    void CreateReadyObjects(int num_p) {
        while (static_cast<int>(resources_ready.size()) < num_p) {
            const auto before = resources_ready.size();
            CreateNewOne();
            if (resources_ready.size() == before) return;
        }
    }
    void CreateNewOne() {
        Platform::GameObject* base = _baseResource.get();
        if (!base) return;
        Platform::GameObject* copy = base->engine().Instantiate(*base, base->transform().parent());
        if (!copy) return;
        copy->transform().SetLocalPosition(base->transform().localPosition());
        copy->transform().SetLocalScale(base->transform().localScale());
        if (T* component = copy->GetComponent<T>()) resources_ready.emplace_back(component);
    }
    int CountAll() const { return static_cast<int>(resources.size() + resources_ready.size()); }
};

class GameEffectManager : public Platform::Behaviour {
public:
    enum EFF_NAME : int {
        REMOVE_RED = 0, REMOVE_YELLOW, REMOVE_GREEN, REMOVE_BLUE, REMOVE_PURPLE,
        MISSILE_RED = 5,
        BOOSTER_ENERGY_MY = 6, BOOSTER_ENERGY_ENEMY,
        HAMMER = 8,
        SCORE_ADD_MY = 9, SCORE_ADD_ENEMY,
        BOMB_RED = 11, BOMB_YELLOW, BOMB_GREEN, BOMB_BLUE, BOMB_PURPLE,
        MISSILE_YELLOW = 16, MISSILE_GREEN, MISSILE_BLUE, MISSILE_PURPLE,
        BOLT_TARGET_RED = 20, BOLT_TARGET_YELLOW, BOLT_TARGET_GREEN, BOLT_TARGET_BLUE, BOLT_TARGET_PURPLE,
        HAMMER_EXPLOSION = 25, BOOMPANDA_EXPLOSION, FICHY_EXPLOSION,
        EXTRA_MOVE_BLUE = 28, EXTRA_MOVE_RED,
        COMBO_TEXT = 30,
        EXTRA_MOVE_BLUE_JA = 31, EXTRA_MOVE_RED_JA,
        PUPPIKER_SPAWN = 33,
        COMBO_TEXT_JA_ONLY = 34,
        FAIRITA_RANDOM_SELECT = 35, FAIRITA_TRANSITION,
        SUSHIV = 37,
        FX_SPAWNING_BLUEBLOCK_01 = 38, FX_SPAWNING_REDBLOCK_01,
        REMOVE_SILVER = 40, BOLT_TARGET_SILVER,
        BONUS_SPOT = 42,
        MINE_START = 43, MINE_IDLE, MINE_BOOM,
        BLOCK_MIX_DIE = 46,
        BONUS_POINT = 47,
        FROZEN = 48,
        BONUS_POINT_TEXT = 49, TREASUREBOX_TEXT, BONUS_SPOT_TEXT,
        BONUS_SPOT_RELICS = 52,
        BOOM_MODE = 53, CUBE_MODE,
        TREASUREBOX_OPEN = 55,
        SPECIAL_INSTANT = 56,
        PURPLE_MULT_DIE = 57,
    };
    static constexpr int EFF_NAME_COUNT = 58;
    static constexpr float EFF_DELAY_SEC_THUNDERBOLT = 1.3f;
    static constexpr float SWEEP_SEC = 3.0f;

    static GameEffectManager* instance;

    std::vector<Platform::Ref<Platform::GameObject>> effBases;  // templates in EFF_NAME order
    std::vector<ObjectResourcePool<FieldEffectObject>> pools;
    std::vector<Platform::Ref<CubeLineEffect>> cubeLineEffects;
    Timer timer;  // the sweep timer

    void Awake() override { instance = this; }
    void OnDestroy() override { if (instance == this) instance = nullptr; }
    void Update() override;  // the sweep

    void Init();
    // Null when the name has no template.
    FieldEffectObject* GetEffect(float x_p, float y_p, EFF_NAME name_p, float sec_p);
    FieldEffectObject* StartEffect(float x_p, float y_p, EFF_NAME name_p, float sec_p);
    void RemoveAllEffects();
    void StartCubeLineEffect(float centerX_p, float centerY_p, const std::vector<Platform::GameObject*>& targets_p,
                             const std::vector<BrindleCore::BoardBlockData::BLOCK_COLOR>& colors_p, float sec_p);
    void StartEffectMotion_BoosterEnergy(float x_p, float y_p, BrindleCore::BoardBlockData::BLOCK_COLOR color_p);
    void StartEffectMotion_ScoreAdd(float x_p, float y_p, BrindleCore::BoardBlockData::BLOCK_COLOR color_p, int score_p,
                                    float delayTime_p);
    Platform::Routine CurveMovingProcess(float startX, float startY, float targetX, float targetY,
                                         FieldEffectObject* effectObject_p, float hoveringSec_p,
                                         std::string playSoundName_p, std::function<void()> action_p);

    void OnCompleteMotion_BoosterEnergy_My() {}
    void OnCompleteMotion_BoosterEnergy_Enemy() {}
    void OnCompleteMotion_ScoreAdd_Blue(int score_p, long long lastSendedPlayActionTime);
    void OnCompleteMotion_ScoreAdd_Red(int score_p, long long lastSendedPlayActionTime);

    // The board-space point of a world position: (world - board world position) / board scale x.
    Platform::Vector3 WorldToBoard(Platform::Vector3 world) const;
    int RunningFlightCount() const;

private:
    Platform::Routine CoStartEffectMotion_ScoreAdd(float x_p, float y_p, BrindleCore::BoardBlockData::BLOCK_COLOR color_p,
                                                   int score_p, float delayTime_p);
    void StartFlight(FieldEffectObject* token, Platform::Routine flight);
    void StopFlight(FieldEffectObject* token);
    std::map<FieldEffectObject*, Platform::RoutineHandle> flights_;
};

}  // namespace Brindle
