#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "support/TestEngine.h"
#include "ui/ScrollDrag.h"

namespace Brindle {
namespace {

using Platform::GameObject;
using Platform::PointerEventData;
using Platform::RectTransform;
using Testing::TestEngine;

class TextRow : public ScrollItem {
public:
    std::string shown;
};

constexpr float kRow = 100;
constexpr float kWindow = 350;

// A 350-unit window over rows of 100 units; row i shows data[i].
struct ScrollFixture : ::testing::Test {
    TestEngine engine;
    GameObject* canvas = engine.CreateObject("Canvas");
    ScrollDrag* list = nullptr;
    GameObject* rowTemplate = nullptr;
    std::vector<std::string> data;
    int binds = 0;

    void SetUp() override {
        Platform::Log::SetEcho(false);
        canvas->AddComponent<Platform::Canvas>();
        rowTemplate = engine.Build("Row", [](GameObject& o) {
            auto* rt = o.AddComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax = {0.5f, 1};
            rt->pivot = {0.5f, 1};
            rt->sizeDelta = {300, kRow};
            o.AddComponent<TextRow>();
        });
        rowTemplate->SetActive(false);
        GameObject* listObj = canvas->AddChild("List");
        auto* rt = listObj->AddComponent<RectTransform>();
        rt->sizeDelta = {300, kWindow};
        GameObject* contentObj = listObj->AddChild("Content");
        auto* crt = contentObj->AddComponent<RectTransform>();
        crt->anchorMin = crt->anchorMax = {0.5f, 1};
        crt->pivot = {0.5f, 1};
        crt->sizeDelta = {300, kWindow};
        list = listObj->AddComponent<ScrollDrag>();
        list->content = crt;
        list->scrollItem = rowTemplate->GetComponent<ScrollItem>();
        engine.Frame();
    }

    void Fill(int n) {
        data.clear();
        for (int i = 0; i < n; ++i) data.push_back("item" + std::to_string(i));
        list->SetItems(n, [this](int index, ScrollItem* row) {
            ++binds;
            static_cast<TextRow*>(row)->shown = data.at(static_cast<std::size_t>(index));
            row->SetmIndex(index);
        });
    }

    float Offset() const { return list->content->anchoredPosition.y; }

    // Every pooled row shows its own item, sits at its item's place, and together the rows cover
    // the visible part of the window without a gap.
    void ExpectWindowCovered() const {
        const auto& rows = list->GetListItem();
        ASSERT_FALSE(rows.empty());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const auto* row = static_cast<const TextRow*>(rows[k]);
            const int i = row->mIndex();
            ASSERT_GE(i, 0);
            ASSERT_LT(i, list->maxCount);
            EXPECT_EQ(row->shown, data[static_cast<std::size_t>(i)]);
            EXPECT_FLOAT_EQ(row->mRectTrm->anchoredPosition.y, -kRow * static_cast<float>(i)) << "row " << i;
            if (k > 0) {
                EXPECT_EQ(i, rows[k - 1]->mIndex() + 1);
            }
        }
        const float d = Offset();
        const float total = kRow * static_cast<float>(list->maxCount);
        EXPECT_GE(d, 0);
        EXPECT_LE(kRow * static_cast<float>(rows.front()->mIndex()), d + 1e-3f);
        EXPECT_GE(kRow * static_cast<float>(rows.back()->mIndex() + 1), std::min(d + kWindow, total) - 1e-3f);
    }

    void DragEvent(float screenY, float deltaY) {
        PointerEventData e;
        e.position = {360, screenY};
        e.delta = {0, deltaY};
        list->OnDrag(e);
    }
    void EndDrag(float deltaY) {
        PointerEventData e;
        e.delta = {0, deltaY};
        list->OnEndDrag(e);
    }
};

TEST_F(ScrollFixture, SetItemsCreatesOneWindowPlusOneRowAndNeverMoreThanItems) {
    struct Case { int items; std::size_t rows; };
    for (Case c : {Case{0, 0}, Case{2, 2}, Case{4, 4}, Case{1000, 4}}) {
        Fill(c.items);
        EXPECT_EQ(list->GetListItem().size(), c.rows) << c.items;
        EXPECT_EQ(Offset(), 0);
        engine.Frame();  // rows of the previous fill are freed
        EXPECT_EQ(list->content->gameObject().children().size(), c.rows);
    }
}

TEST_F(ScrollFixture, StepwiseScrollDownAndUpKeepsTheWindowCoveredWithAFixedPool) {
    Fill(40);
    const float end = kRow * 40 - kWindow;
    for (float y = 7; y < end; y += 7) {
        ASSERT_TRUE(list->SetPosition(0, y, 0, false)) << y;
        ExpectWindowCovered();
        ASSERT_LE(list->GetListItem().size(), 5u);
    }
    EXPECT_FALSE(list->SetPosition(0, end + 40, 0, false));  // clamped: last row ends at the bottom
    EXPECT_FLOAT_EQ(Offset(), end);
    ExpectWindowCovered();
    for (float y = end - 13; y > 0; y -= 13) {
        ASSERT_TRUE(list->SetPosition(0, y, 0, true)) << y;
        ExpectWindowCovered();
        ASSERT_LE(list->GetListItem().size(), 6u);
    }
    EXPECT_FALSE(list->SetPosition(0, -25, 0, true));  // past the top: pinned at 0
    EXPECT_EQ(Offset(), 0);
    ExpectWindowCovered();
}

TEST_F(ScrollFixture, ClampsAndRefusals) {
    struct Case { int items; float y; bool up; bool result; float offset; };
    const Case cases[] = {
        {2, 50, false, false, 0},     // fewer items than fill the window: pinned at 0
        {10, 5000, false, false, 650},  // far past the end: last row's bottom at the window's bottom
        {10, 200, false, true, 200},
        {10, -1, true, false, 0},
        {10, std::nanf(""), false, false, 0},
        {0, 100, false, false, 0},    // no rows: nothing moves
    };
    for (const Case& c : cases) {
        Fill(c.items);
        EXPECT_EQ(list->SetPosition(0, c.y, 0, c.up), c.result) << c.items << " " << c.y;
        EXPECT_FLOAT_EQ(Offset(), c.offset) << c.items << " " << c.y;
    }
}

TEST_F(ScrollFixture, RemoveIndexRebindsShiftedRowsAndClosesTheGapAtTheEnd) {
    struct Case { float scrolledTo; int remove; float offsetAfter; };
    const Case cases[] = {
        {650, 9, 550},  // the last item while at the end: back by one row
        {650, 7, 550},  // a visible middle item at the end: the rows below move up, the top refills
        {0, 1, 0},      // at the top: the rows below rebind, nothing moves
        {300, 0, 300},  // above the window: every pooled row shifts its item
    };
    for (const Case& c : cases) {
        Fill(10);
        list->SetPosition(0, c.scrolledTo, 0, c.scrolledTo > 0 ? false : true);
        ASSERT_FLOAT_EQ(Offset(), c.scrolledTo);
        data.erase(data.begin() + c.remove);
        list->RemoveIndex(c.remove);
        EXPECT_EQ(list->maxCount, 9);
        EXPECT_FLOAT_EQ(Offset(), c.offsetAfter) << c.remove;
        ExpectWindowCovered();
        engine.Frame();
    }
}

TEST_F(ScrollFixture, RemoveAllEmptiesThePoolAndMovesBecomeNoOps) {
    Fill(10);
    list->RemoveAll();
    EXPECT_TRUE(list->GetListItem().empty());
    EXPECT_EQ(list->maxCount, 10);
    EXPECT_FALSE(list->SetPosition(0, 100, 0, false));
    DragEvent(600, 0);
    DragEvent(700, 100);
    EndDrag(100);
    engine.RunFrames(10);
    EXPECT_EQ(Offset(), 0);
    Fill(3);
    EXPECT_EQ(list->GetListItem().size(), 3u);
}

TEST_F(ScrollFixture, DragFollowsTheFingerAndFlingDecaysUntilAnEnd) {
    Fill(40);
    DragEvent(600, 0);  // first event: only remembers where the drag began
    EXPECT_EQ(Offset(), 0);
    DragEvent(640, 40);
    DragEvent(700, 60);
    EXPECT_FLOAT_EQ(Offset(), 100);
    ExpectWindowCovered();
    EndDrag(60);
    engine.Frame();
    const float afterOne = Offset();
    EXPECT_GT(afterOne, 100);
    engine.RunFor(3);
    EXPECT_FALSE(list->coFling.running());
    const float stopped = Offset();
    EXPECT_GT(stopped, afterOne);
    ExpectWindowCovered();

    // A strong fling toward the end stops with the last row at the window's bottom.
    DragEvent(600, 0);
    for (int i = 1; i <= 3; ++i) DragEvent(600 + 800.0f * static_cast<float>(i), 800);
    EndDrag(800);
    engine.RunFor(5);
    EXPECT_FLOAT_EQ(Offset(), kRow * 40 - kWindow);
    ExpectWindowCovered();

    // Dragging back past the top pins the offset at 0.
    DragEvent(600, 0);
    DragEvent(-5000, -5600);
    EXPECT_EQ(Offset(), 0);
    ExpectWindowCovered();
}

TEST_F(ScrollFixture, SingleEventDragFlingsWithThePreviousMovementsOrNotAtAll) {
    Fill(40);
    DragEvent(600, 0);
    EndDrag(0);  // nothing recorded yet: the fling ends at its first step
    engine.RunFrames(5);
    EXPECT_EQ(Offset(), 0);

    DragEvent(600, 0);
    DragEvent(630, 30);
    EndDrag(30);
    engine.RunFor(3);
    const float first = Offset();
    EXPECT_GT(first, 30);
    DragEvent(600, 0);
    EndDrag(0);  // a drag of one event reuses the recorded movement
    engine.RunFor(3);
    EXPECT_GT(Offset(), first);
}

TEST_F(ScrollFixture, ScrollbarDrivesAndFollowsThePosition) {
    GameObject* barObj = canvas->AddChild("Bar");
    auto* bar = barObj->AddComponent<Scrollbar>();
    bar->direction = Scrollbar::Direction::TopToBottom;
    list->scrollbar = bar;
    Platform::Log::Clear();
    Fill(10);
    EXPECT_FALSE(Platform::Log::Contains("scrollbar.direction"));
    EXPECT_FLOAT_EQ(bar->size, 0.1f);
    list->SetScrollbarValue(1);
    EXPECT_FLOAT_EQ(Offset(), 650);
    ExpectWindowCovered();
    list->SetPosition(0, 325, 0, true);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    bar->SetValue(0.2f);  // a move of the bar itself
    EXPECT_FLOAT_EQ(Offset(), 130);
    ExpectWindowCovered();

    bar->direction = Scrollbar::Direction::BottomToTop;
    Fill(1000);
    EXPECT_EQ(Platform::Log::Count("scrollbar.direction"), 1u);
    EXPECT_FLOAT_EQ(bar->size, 0.05f);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    list->SetPosition(0, 100, 0, false);
    EXPECT_NEAR(bar->value(), 1 - 100 / (kRow * 1000 - kWindow), 1e-6f);

    Fill(2);  // everything fits: the bar does not move the list
    list->SetScrollbarValue(0.7f);
    EXPECT_EQ(Offset(), 0);
}

}  // namespace
}  // namespace Brindle
