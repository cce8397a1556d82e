// The team list: rows of 152 in a view 676.4 high, the jump to the end, drags handed over by the
// team page, the glide, removals, the scroll bar and rows of height 0.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "support/TestEngine.h"
#include "teams/Scrolldrag_TeamLobby.h"

namespace Brindle {
namespace {

using Platform::GameObject;
using Platform::PointerEventData;
using Platform::RectTransform;

constexpr float kRow = Scrolldrag_TeamLobby::kRowHeight;
constexpr float kView = Scrolldrag_TeamLobby::kViewHeight;

class HeightRow : public ScrollItem {};

struct TeamListTest : ::testing::Test {
    Testing::TestEngine engine;
    GameObject* canvas = engine.CreateCanvas();
    Scrolldrag_TeamLobby* list = nullptr;
    Scrollbar* bar = nullptr;
    std::vector<float> heights;  // per record
    int binds = 0;

    void SetUp() override {
        Platform::Log::SetEcho(false);
        GameObject* rowTemplate = engine.Build("Row", [](GameObject& o) {
            auto* rt = o.AddComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax = {0.5f, 1};
            rt->pivot = {0.5f, 1};
            rt->sizeDelta = {600, kRow};
            o.AddComponent<HeightRow>();
        });
        rowTemplate->SetActive(false);
        GameObject* listObj = canvas->AddChild("List");
        listObj->AddComponent<RectTransform>()->sizeDelta = {600, kView};
        GameObject* contentObj = listObj->AddChild("Content");
        auto* crt = contentObj->AddComponent<RectTransform>();
        crt->anchorMin = crt->anchorMax = {0.5f, 1};
        crt->pivot = {0.5f, 1};
        crt->sizeDelta = {600, kView};
        bar = canvas->AddChild("Bar")->AddComponent<Scrollbar>();
        bar->direction = Scrollbar::Direction::TopToBottom;
        list = listObj->AddComponent<Scrolldrag_TeamLobby>();
        list->content = crt;
        list->scrollItem = rowTemplate->GetComponent<ScrollItem>();
        list->scrollbar = bar;
        engine.Frame();
    }

    void Fill(int n, float height = kRow) {
        heights.assign(static_cast<std::size_t>(n), height);
        list->SetItems(n, [this](int index, ScrollItem* row) { Bind(index, row); });
    }
    void Bind(int index, ScrollItem* row) {
        ++binds;
        row->SetmIndex(index);
        row->mRectTrm->sizeDelta.y = heights.at(static_cast<std::size_t>(index));
    }
    // A record appended as the room does it: counted and shown by the jump to the end.
    void Append(float height = kRow) {
        heights.push_back(height);
        list->SetForcePosition(false, 1);
    }

    float Offset() const { return list->content->anchoredPosition.y; }
    float Top(int index) const {
        float y = 0;
        for (int i = 0; i < index; ++i) y += heights[static_cast<std::size_t>(i)];
        return y;
    }
    // The rows show consecutive records at their places and cover the view.
    void ExpectViewCovered() const {
        const auto& rows = list->lstItem;
        ASSERT_FALSE(rows.empty());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const int i = rows[k]->mIndex();
            EXPECT_NEAR(rows[k]->mRectTrm->anchoredPosition.y, -Top(i), 1e-2) << "row " << i;
            if (k > 0) {
                EXPECT_EQ(i, rows[k - 1]->mIndex() + 1);
            }
        }
        const float d = Offset();
        EXPECT_LE(Top(rows.front()->mIndex()), d + 1e-2f);
        EXPECT_GE(Top(rows.back()->mIndex() + 1), std::min(d + kView, Top(list->maxCount)) - 1e-2f);
    }

    // What the team page hands on from the page strip: positions in screen pixels.
    void Drag(float screenY, float deltaY) {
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
    float PixelsPerUnit() const { return canvas->GetComponent<Platform::Canvas>()->ScaleFactor(); }
};

TEST_F(TeamListTest, NoRecordsNoRowsAndAWholeScrollbar) {
    Fill(0);
    EXPECT_TRUE(list->lstItem.empty());
    EXPECT_FLOAT_EQ(bar->size, 1);
    Fill(300);
    EXPECT_EQ(list->lstItem.size(), 5u);  // 5 x 152 is the first sum beyond 676.4
}

TEST_F(TeamListTest, TheJumpToTheEndByCount) {
    struct Case {
        int records;
        float offset;
    };
    for (Case c : {Case{4, 0}, Case{5, 69}, Case{6, 235.6f}, Case{40, 40 * kRow - kView}}) {
        Fill(c.records);
        list->SetForcePosition(false, 0);
        EXPECT_NEAR(Offset(), c.offset, 1e-2) << c.records;
        ExpectViewCovered();
    }
    // A target past the end (the last record shows as nothing) stops at the end.
    Fill(5);
    Append(0);
    EXPECT_NEAR(Offset(), 5 * kRow - kView, 1e-2);
}

TEST_F(TeamListTest, AppendedRecordsAreCountedBoundAndShownAtTheEnd) {
    Fill(2);
    for (int n = 3; n <= 300; ++n) {
        Append();
        ASSERT_EQ(list->maxCount, n);
        ASSERT_EQ(list->lstItem.back()->mIndex(), n - 1);
    }
    EXPECT_NEAR(Offset(), 300 * kRow - kView, 1e-2);
    ExpectViewCovered();
    EXPECT_LE(list->lstItem.size(), 7u);  // a handful of rows for 300 records
}

TEST_F(TeamListTest, AJumpUpFillsTheViewAgain) {
    Fill(100);
    list->SetPosition(0, 400, 0, false);
    ExpectViewCovered();
    // Two rows up in one move: the row that was last stays in view, so the pool grows by one.
    const std::size_t before = list->lstItem.size();
    list->SetPosition(0, 90, 0, true);
    ExpectViewCovered();
    EXPECT_EQ(list->lstItem.size(), before + 1);
    EXPECT_FALSE(list->SetPosition(0, -10, 0, true));  // the top clamps
    EXPECT_EQ(Offset(), 0);
    ExpectViewCovered();
}

TEST_F(TeamListTest, DragsFollowTheFingerAndNeverPassTheTop) {
    Fill(30);
    const float s = PixelsPerUnit();
    Drag(600, 0);  // the first event only takes hold
    EXPECT_EQ(Offset(), 0);
    Drag(600 + 100 * s, 100 * s);  // the finger moves up: later rows come into view
    EXPECT_NEAR(Offset(), 100, 1e-2);
    Drag(600 - 300 * s, -400 * s);  // past the top
    EXPECT_EQ(Offset(), 0);
    ExpectViewCovered();
    EndDrag(0);
}

TEST_F(TeamListTest, AGlideIntoTheEndStops) {
    Fill(12);
    const float s = PixelsPerUnit();
    float y = 300;
    Drag(y, 0);
    for (int i = 0; i < 4; ++i) {
        y += 150 * s;
        Drag(y, 150 * s);
    }
    EndDrag(150 * s);
    engine.RunFor(3);
    EXPECT_FALSE(list->coFling.running());
    EXPECT_NEAR(Offset(), 12 * kRow - kView, 1e-2);
    ExpectViewCovered();
}

TEST_F(TeamListTest, RemovingTheLastRecordAtTheEndMovesBackOneRow) {
    Fill(10);
    list->SetForcePosition(false, 0);
    heights.pop_back();
    list->RemoveIndex(9);
    EXPECT_EQ(list->maxCount, 9);
    EXPECT_NEAR(Offset(), 9 * kRow - kView, 1e-2);
    ExpectViewCovered();
}

TEST_F(TeamListTest, ScrollbarChangesDuringADragOrWithoutRowsDoNothing) {
    Fill(30);
    Drag(600, 0);
    bar->SetValue(0.5f);
    EXPECT_EQ(Offset(), 0);
    EndDrag(0);
    list->RemoveAll();
    bar->SetValue(0.9f);
    EXPECT_EQ(Offset(), 0);
    Fill(30);
    bar->SetValue(1);
    EXPECT_NEAR(Offset(), 30 * kRow - kView, 1e-2);
}

TEST_F(TeamListTest, RowsOfHeightZeroTakeNoSpace) {
    heights = {kRow, 0, 0, kRow, 0, kRow, kRow, kRow, kRow};
    list->SetItems(static_cast<int>(heights.size()), [this](int index, ScrollItem* row) { Bind(index, row); });
    ExpectViewCovered();
    list->SetForcePosition(false, 0);  // 9 records: past the end of 6 rows of space
    EXPECT_NEAR(Offset(), 6 * kRow - kView, 1e-2);
    ExpectViewCovered();
    list->SetPosition(0, 0, 0, true);
    ExpectViewCovered();
}

}  // namespace
}  // namespace Brindle
