// Cost of one scroll step of the recycled list (rows moved and rebound at the window's edges) and
// of filling it, for lists of very different lengths: both should not depend on the item count.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/ui/Widgets.h"
#include "support/VirtualEngine.h"
#include "ui/ScrollDrag.h"

namespace {
using namespace Brindle;
using namespace Brindle::Platform;

class BenchRow : public ScrollItem {
public:
    int shown = -1;
};

struct List {
    std::unique_ptr<Engine> engine;
    ScrollDrag* list = nullptr;
    long binds = 0;

    List() {
        engine = Bench::MakeVirtualEngine();
        GameObject* canvas = engine->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* row = engine->Build("Row", [](GameObject& o) {
            auto* rt = o.AddComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1};
            rt->sizeDelta = {600, 120};
            o.AddComponent<BenchRow>();
        });
        row->SetActive(false);
        GameObject* listObj = canvas->AddChild("List");
        listObj->AddComponent<RectTransform>()->sizeDelta = {600, 1000};
        GameObject* content = listObj->AddChild("Content");
        auto* crt = content->AddComponent<RectTransform>();
        crt->anchorMin = crt->anchorMax = crt->pivot = {0.5f, 1};
        crt->sizeDelta = {600, 1000};
        list = listObj->AddComponent<ScrollDrag>();
        list->content = crt;
        list->scrollItem = row->GetComponent<ScrollItem>();
    }
    void Fill(int count) {
        list->SetItems(count, [this](int index, ScrollItem* r) {
            static_cast<BenchRow*>(r)->shown = index;
            r->SetmIndex(index);
            ++binds;
        });
    }
};

// Steps of 37 units toward the end, back to the top when the end is reached.
void ScrollStep(benchmark::State& state) {
    List l;
    l.Fill(static_cast<int>(state.range(0)));
    float y = 0;
    for (auto _ : state) {
        y += 37;
        if (!l.list->SetPosition(0, y, 0, false)) {
            y = 0;
            l.list->SetPosition(0, 0, 0, true);
        }
    }
    state.counters["rows"] = static_cast<double>(l.list->GetListItem().size());
    state.counters["binds/step"] = benchmark::Counter(static_cast<double>(l.binds), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ScrollStep)->Arg(100)->Arg(10000)->Arg(1000000);

// A jump of a whole window each step: every pooled row is rebound.
void ScrollJump(benchmark::State& state) {
    List l;
    l.Fill(static_cast<int>(state.range(0)));
    float y = 0;
    for (auto _ : state) {
        y += 1000;
        if (!l.list->SetPosition(0, y, 0, false)) {
            y = 0;
            l.list->SetPosition(0, 0, 0, true);
        }
    }
}
BENCHMARK(ScrollJump)->Arg(10000);

void Fill(benchmark::State& state) {
    List l;
    for (auto _ : state) {
        l.Fill(static_cast<int>(state.range(0)));
        l.engine->Step(1.0f / 60);  // frees the rows of the previous fill
    }
}
BENCHMARK(Fill)->Arg(100)->Arg(1000000);

}  // namespace
