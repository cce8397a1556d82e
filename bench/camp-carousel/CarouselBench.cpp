// Cost of one drag step of the camp's carousel (every entry turned, placed and shown or hidden) and
// of its layout (every entry redrawn from its character's state), for character tables of different
// sizes: both grow with the entry count, one entry at a time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "lobby/UICampDragHandler.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Widgets.h"
#include "support/VirtualEngine.h"

namespace {
using namespace Brindle;
using namespace Brindle::Platform;

// A character table of `count` playable characters.
std::string Table(int count) {
    std::string text = R"({"name": ["id", "name", "mission", "energy", "price", "skill1", "skill2", "use"])";
    for (int i = 1; i <= count; ++i) {
        std::string id = std::to_string(i);
        id = "C" + std::string(3 - std::min<std::size_t>(3, id.size()), '0') + id;
        text += ",\"" + id + "\": [\"" + id + "\", \"N\", \"TROPHY:100\", \"5\", \"GOLD:100\", \"SK001\", \"SK002\", \"Y\"]";
    }
    return text + "}";
}

struct Carousel {
    std::unique_ptr<Engine> engine;
    UICampDragHandler* handler = nullptr;

    explicit Carousel(int count) {
        engine = Bench::MakeVirtualEngine();
        auto* resources = engine->CreateObject("ResourceManager")->AddComponent<ResourceManager>();
        resources->LoadCharacterData(Table(count));
        GameData::openCharacterList = std::vector<std::string>{"C001"};
        GameObject* canvas = engine->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* area = engine->Build("Carousel", [](GameObject& o) {
            o.AddComponent<RectTransform>()->sizeDelta = {720, 460};
            o.AddComponent<UICampDragHandler>();
        }, &canvas->transform());
        handler = area->GetComponent<UICampDragHandler>();
        handler->radiusX = 280;
        handler->radiusY = 150;
        handler->arcAngle = 180;
        handler->minScale = 0.45f;
        handler->maxScale = 0.85f;
        handler->addMaxScale = 0.25f;
        UICampDragContent* first = UICampDragContent::Create(*area);
        first->uiHandler = handler;
        handler->contents.emplace_back(first);
        handler->Init(720, 0, nullptr, nullptr);
    }
};

void DragStep(benchmark::State& state) {
    Carousel c(static_cast<int>(state.range(0)));
    for (auto _ : state) c.handler->Drag(true, 0.7f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(DragStep)->Arg(4)->Arg(16)->Arg(64);

void Layout(benchmark::State& state) {
    Carousel c(static_cast<int>(state.range(0)));
    for (auto _ : state) c.handler->WarpCharacter("C001");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Layout)->Arg(4)->Arg(16)->Arg(64);

}  // namespace
