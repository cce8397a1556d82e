// Frame cost of the desktop window drawing a busy board: 147 block views (the 49 seated blocks and
// the spare views falling in above them), special looks, a board panel, a line, point texts that
// change every frame and a canvas of labels, moved every frame as in a cascade. The "budget" counter
// is the time of one frame (drawing and showing it) as a fraction of 16.7 ms (60 frames per second).
// Every frame here changes, so every frame is drawn and shown (an unchanged one would be skipped).
//   tests/desktop/with-display build/<dir>/bench/window-frame/window_frame_bench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "board/BoardGeometry.h"
#include "main/BlockLooks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/render/RenderData.h"
#include "platform/render/sdl/SdlBackend.h"
#include "platform/ui/Widgets.h"
#include "support/VirtualEngine.h"

namespace {

using namespace Brindle::Platform;

struct Scene {
    std::vector<SpriteRenderer*> blocks;
    std::vector<TextRenderer*> points;
};

Scene Build(Engine& e) {
    Scene s;
    Resources::Get().AddSprite("Board/Panel");
    for (const char* id : {"Block/Bomb_01", "Block/Missile_02", "Block/Bolt_03", "Board/BonusPoint"}) Resources::Get().AddSprite(id);
    GameObject* board = e.CreateObject("Board");
    auto* panel = board->AddChild("Panel")->AddComponent<SpriteRenderer>();
    panel->sprite = Resources::Get().LoadSprite("Board/Panel");
    panel->size = {4.5f, 4.5f};
    panel->color = {0.25f, 0.2f, 0.35f, 1};
    panel->sortingOrder = -1;
    const char* specials[] = {"Block/Bomb_01", "Block/Missile_02", "Block/Bolt_03", "Board/BonusPoint"};
    for (int i = 0; i < 147; ++i) {
        GameObject* cell = board->AddChild("Block");
        auto* r = cell->AddComponent<SpriteRenderer>();
        r->size = {Brindle::BoardGeometry::PITCH, Brindle::BoardGeometry::PITCH};
        if (i % 12 == 5) {
            r->sprite = Resources::Get().LoadSprite(specials[(i / 12) % 4]);
        } else {
            MaterialPropertyBlock block;
            block.SetFloat("_BlockScrollValue", static_cast<float>(i % 6));
            block.SetFloat("_Saturation", i % 7 == 0 ? 0.3f : 1.0f);
            r->SetPropertyBlock(block);
        }
        s.blocks.push_back(r);
    }
    for (int i = 0; i < 8; ++i) {
        auto* t = board->AddChild("Points")->AddComponent<TextRenderer>();
        s.points.push_back(t);
    }
    auto* line = board->AddChild("Bolt")->AddComponent<LineRenderer>();
    line->SetPositions({{-1.8f, -1.8f, 0}, {0, 0.3f, 0}, {0.6f, -0.6f, 0}, {1.8f, 1.8f, 0}});

    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 12; ++i) {
        GameObject* o = canvas->AddChild("Label");
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = {300, 60};
        rt->anchoredPosition = {i % 2 == 0 ? -180.0f : 180.0f, 560.0f - 60.0f * static_cast<float>(i / 2)};
        auto* label = o->AddComponent<Label>();
        label->text = i == 0 ? "<color=#5FA8FF>Player</color> <b>12,340</b>" : "Turn <color=#FF5050>3</color> / 10";
        label->fontSize = 30;
        auto* img = canvas->AddChild("Frame")->AddComponent<Image>();
        img->color = {1, 1, 1, 0.15f};
        (void)img;
    }
    return s;
}

void Animate(Scene& s, int frame) {
    const float t = static_cast<float>(frame) / 60.0f;
    for (std::size_t i = 0; i < s.blocks.size(); ++i) {
        const int cell = static_cast<int>(i % 49);
        const float fall = i < 49 ? 0 : std::fmod(t * 3 + static_cast<float>(i) * 0.37f, 4.2f);
        auto& tr = s.blocks[i]->transform();
        const Brindle::Platform::Vector2 seat = Brindle::BoardGeometry::CellCentre(cell);
        tr.SetLocalPosition({seat.x, seat.y + (i < 49 ? 0 : 4.2f - fall), 0});
        tr.SetLocalScale({1 + 0.1f * std::sin(t * 7 + static_cast<float>(i)), 1, 1});
        tr.SetLocalEulerAngles({0, 0, i % 9 == 0 ? t * 90 : 0});
    }
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        s.points[i]->text = "+" + std::to_string(10 * (frame / 3 + static_cast<int>(i)) % 990);
        s.points[i]->transform().SetLocalPosition({-1.5f + 0.4f * static_cast<float>(i), std::fmod(t + static_cast<float>(i) * 0.3f, 2.0f), 0});
    }
}

void BoardFrame(benchmark::State& state, bool software) {
    Sdl::SdlBackend::Options options;
    options.software = software;
    options.vsync = false;  // the frame's cost, not the display's pace
    options.width = 540;
    options.height = 960;
    std::string why;
    auto backend = Sdl::SdlBackend::Open(options, &why);
    if (!backend) {
        state.SkipWithError(("no display: " + why).c_str());
        return;
    }
    Sdl::SdlBackend* window = backend.get();
    Brindle::Client::AddBlockLooks(*window);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window->renderer(), &info);
    EngineServices services;
    services.renderer = std::move(backend);
    Brindle::Bench::KeepOffUserData(services);
    Engine engine(std::move(services));
    Scene scene = Build(engine);
    int frame = 0;
    Animate(scene, frame);
    window->Draw(engine);  // pictures are made once, on first use
    for (auto _ : state) {
        Animate(scene, ++frame);
        window->Draw(engine);
    }
    state.SetLabel(info.name);
    state.counters["budget"] = benchmark::Counter(1.0 / 60, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK_CAPTURE(BoardFrame, software, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BoardFrame, default_renderer, false)->Unit(benchmark::kMillisecond)->UseRealTime();
