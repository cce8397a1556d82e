// Costs of the board's per-frame passes: the transform flush over many field objects that change
// several times a frame, the effect pool's sweep, taking and returning effects, and 49 block motions.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/Block.h"
#include "board/FieldObjects.h"
#include "board/GameBoard.h"
#include "board/GameEffectManager.h"
#include "platform/engine/Engine.h"
#include "support/VirtualEngine.h"

namespace {
using namespace Brindle;
using namespace Brindle::Platform;

using Brindle::Bench::MakeVirtualEngine;

// Flush of n objects whose position, angle and scale each change three times a frame.
void FlushPass(benchmark::State& state) {
    auto engine = MakeVirtualEngine();
    auto* manager = engine->CreateObject("FieldObjectManager")->AddComponent<FieldObjectManager>();
    GameObject* root = engine->CreateObject("Board");
    std::vector<FieldTransformObject*> objects;
    for (int i = 0; i < state.range(0); ++i) {
        auto* f = root->AddChild("F" + std::to_string(i))->AddComponent<FieldTransformObject>();
        f->Init();
        objects.push_back(f);
    }
    float v = 0;
    for (auto _ : state) {
        v += 0.001f;
        for (auto* f : objects)
            for (int k = 0; k < 3; ++k) {
                f->x(v + static_cast<float>(k));
                f->angleZ(v);
                f->scale(1 + v);
            }
        manager->LateUpdate();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FlushPass)->Arg(49)->Arg(147)->Arg(600);

struct EffectScene {
    std::unique_ptr<Engine> engine = MakeVirtualEngine();
    GameEffectManager* effects = nullptr;
    EffectScene() {
        GameObject* board = engine->CreateObject("GameBoard");
        effects = board->AddChild("Effects")->AddComponent<GameEffectManager>();
        GameObject* templates = board->AddChild("Templates");
        for (int i = 0; i < GameEffectManager::EFF_NAME_COUNT; ++i) {
            GameObject* t = engine->Build("Effect", [](GameObject& o) { o.AddComponent<FieldEffectObject>(); },
                                          &templates->transform());
            t->SetActive(false);
            effects->effBases.emplace_back(t);
        }
        effects->Init();
    }
};

// The sweep's walk over every pool while `range` copies per pool are in use and showing.
void SweepWalk(benchmark::State& state) {
    EffectScene scene;
    for (int name = 0; name < GameEffectManager::EFF_NAME_COUNT; ++name)
        for (int i = 0; i < state.range(0); ++i)
            scene.effects->StartEffect(0, 0, static_cast<GameEffectManager::EFF_NAME>(name), 1e6f);
    for (auto _ : state) {
        scene.effects->timer.endTime = -1;  // due now
        scene.effects->Update();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * GameEffectManager::EFF_NAME_COUNT);
}
BENCHMARK(SweepWalk)->Arg(1)->Arg(8)->Arg(32);

// One burst of 49 removal effects taken, hidden and swept back: the steady state of play, in which
// the pools no longer grow.
void TakeAndSweepBack(benchmark::State& state) {
    EffectScene scene;
    std::vector<FieldEffectObject*> taken;
    for (auto _ : state) {
        taken.clear();
        for (int i = 0; i < 49; ++i)
            taken.push_back(scene.effects->StartEffect(0.6f, 0.6f, static_cast<GameEffectManager::EFF_NAME>(i % 5), 1));
        for (auto* e : taken) e->Hide();
        scene.effects->timer.endTime = -1;
        scene.effects->Update();
    }
    state.SetItemsProcessed(state.iterations() * 49);
}
BENCHMARK(TakeAndSweepBack);

// 49 block views in a straight move or its landing bounce, one motion step each.
void BlockMotions(benchmark::State& state) {
    auto engine = MakeVirtualEngine();
    engine->CreateObject("FieldObjectManager")->AddComponent<FieldObjectManager>();
    GameObject* boardObject = engine->CreateObject("GameBoard");
    auto* board = boardObject->AddComponent<GameBoard>();
    std::vector<Block*> blocks;
    for (int i = 0; i < 49; ++i) {
        auto* b = engine->Build("Block", BuildBlockView, &boardObject->transform())->GetComponent<Block>();
        b->board = board;
        b->Init();
        BrindleCore::BoardBlockData d;
        d.SetData(BrindleCore::BoardBlockData::BLOCK_COLOR::GREEN, BrindleCore::BoardBlockData::SPECIAL_TYPE::NORMAL, 0);
        d.SetPosition(i);
        b->SetBlockData(d);
        blocks.push_back(b);
    }
    for (auto _ : state) {
        GameBoard::time += 1.0f / 60;
        for (auto* b : blocks) {
            if (!b->IsMoving() && b->aniMovingType == Block::MOVE_TYPE::IDLE) {
                b->y(b->seatPos.y + 1.2f);
                b->SetMovingMySeatPos(0);
            }
            b->UpdateMoving();
        }
    }
    state.SetItemsProcessed(state.iterations() * 49);
}
BENCHMARK(BlockMotions);

}  // namespace
