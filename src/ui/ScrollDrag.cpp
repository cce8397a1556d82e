/*
 * Shows a long list with only enough row objects to cover the window. SetItems fills the pool, and
 * drags, flings and the scroll bar all scroll through SetPosition, which moves rows from one end
 * of the pool to the other and binds them to the next index. lstItem therefore stays in order from
 * top to bottom with consecutive indices. Row tops run downwards into the negative while the
 * content's offset d() grows, so a row lies |top| - d() below the window's upper edge.
 */
#include "ui/ScrollDrag.h"

#include <cmath>
#include <numeric>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Brindle {

using Platform::Log;
using Platform::Vector2;

namespace {

// A row without a rectangle counts as standing at 0 with no height.
float Top(const ScrollItem* row) { return row->mRectTrm ? row->mRectTrm->anchoredPosition.y : 0; }
float Left(const ScrollItem* row) { return row->mRectTrm ? row->mRectTrm->anchoredPosition.x : 0; }
float Height(const ScrollItem* row) { return row->mRectTrm ? row->mRectTrm->size().y : 0; }
void Place(ScrollItem* row, float x, float y) {
    if (row->mRectTrm) row->mRectTrm->anchoredPosition = {x, y};
}

}  // namespace

void RecycledList::Awake() {
    if (!rectTrm) rectTrm = transform().rectTransform();
}

// The content's own height serves as the window height, so it must be sized to the visible area
// and not to the sum of the rows.
float RecycledList::WindowHeight() const { return content ? content->size().y : 0; }
float RecycledList::d() const { return content ? content->anchoredPosition.y : 0; }

ScrollItem* RecycledList::NewRow() {
    if (!scrollItem || !content) {
        Log::Error("List " + gameObject().name() + ": no row template or content");
        return nullptr;
    }
    Platform::GameObject* object = engine().Instantiate(scrollItem->gameObject(), &content->transform());
    if (!object) return nullptr;
    // AddList keeps its template inactive, so the clone has to be switched on.
    object->SetActive(true);
    auto* row = object->GetComponent<ScrollItem>();
    if (!row) {
        Log::Error("List " + gameObject().name() + ": the row template has no ScrollItem");
        Platform::Destroy(object);
        return nullptr;
    }
    if (!row->mRectTrm) row->mRectTrm = object->transform().rectTransform();
    row->mOnUpdateItem = onUpdateItem;
    return row;
}

void RecycledList::BindRow(ScrollItem* row, int index) {
    // The callback must set mIndex itself; setting it first keeps the list consistent with one
    // that forgets.
    row->SetmIndex(index);
    if (onUpdateItem) onUpdateItem(index, row);
}

const std::vector<ScrollItem*>& RecycledList::SetItems(int count, OnUpdateItem onAction) {
    if (content) {
        for (const auto& child : content->gameObject().children())
            if (!child->isDestroyed()) Platform::Destroy(child.get());
    }
    lstItem.clear();
    if (content) content->anchoredPosition = {0, 0};
    maxCount = count;
    // Set before any row is made, because NewRow hands the callback to each row.
    onUpdateItem = std::move(onAction);

    const float limit = rectTrm ? rectTrm->size().y : 0;
    const Vector2 origin = scrollItem && scrollItem->mRectTrm ? scrollItem->mRectTrm->anchoredPosition : Vector2{};
    float total = 0;
    for (int i = 0; i < maxCount; ++i) {
        ScrollItem* row = NewRow();
        if (!row) break;
        // Bound before it is placed and measured, since the callback may change the row's height.
        BindRow(row, i);
        Place(row, origin.x, origin.y - total);
        lstItem.push_back(row);
        total += Height(row);
        // The row that passes the limit is kept: a window of 350 with rows of 100 gets four rows,
        // and a window of exactly 400 gets five.
        if (total > limit) break;
        if (Height(row) <= 0 && !rowsMayBeEmpty_) break;  // rows without height would never fill the window
    }
    SetScrollbar();
    return lstItem;
}

void RecycledList::SetScrollPos(float x, float y, float z) {
    if (!content) return;
    content->anchoredPosition = {x, y};
    Platform::Vector3 p = content->transform().localPosition();
    content->transform().SetLocalPosition({p.x, p.y, z});
    UpdateScrollbar();
}

// moveUP names the end to refill: true adds rows above, false below. Returns true once that end
// covers the window, and false when the list's first or last entry stops the move, a row cannot be
// made or has no usable height, or there is nothing to move.
bool RecycledList::SetPosition(float x, float y, float z, bool moveUP) {
    if (std::isnan(y) || lstItem.empty() || !content) return false;
    SetScrollPos(x, y, z);
    const float H = WindowHeight();
    if (moveUP) {
        ScrollItem* const lastAtStart = lstItem.back();
        for (;;) {
            ScrollItem* f = lstItem.front();
            // Top -200 with d() 150 leaves a gap of 50 above the first row; 0 or less means the
            // upper edge is covered.
            if (std::fabs(Top(f)) - d() <= 0) return true;
            if (f->mIndex() <= 0) {
                SetScrollPos(x, 0, z);
                return false;
            }
            ScrollItem* c = lstItem.back();
            const ScrollItem* judge = keepFirstLastRow_ ? lastAtStart : c;
            ScrollItem* row = nullptr;
            // The last row may be reused only once its top is below the window. With H 600 and d()
            // 300, a top of -1000 is 700 down and moves to the front; a top of -800 is still
            // visible, so a new row is made. keepFirstLastRow_ tests the row that was last when
            // the call began.
            if (std::fabs(d() + Top(judge)) < H) {
                row = NewRow();
                if (!row) return false;
            } else {
                row = c;
                lstItem.pop_back();
            }
            lstItem.insert(lstItem.begin(), row);
            // In a pool of one row, f and row are the same object, so the old place is read before
            // binding. The new top lies the row's own height above it: -200 with height 100 gives
            // -100.
            const float fx = Left(f), fy = Top(f);
            BindRow(row, f->mIndex() - 1);
            if (Height(row) <= 0 && !rowsMayBeEmpty_) return false;
            Place(row, fx, fy + Height(row));
        }
    }
    for (;;) {
        ScrollItem* l = lstItem.back();
        const float b = std::fabs(Top(l) - Height(l));
        // A bottom edge at 600 with d() 50 reaches only 550 of a 600 window, so another row is
        // needed.
        if (b - d() >= H) return true;
        if (l->mIndex() + 1 >= maxCount) {
            // The whole list fits the window only when the pool starts at the first row: rows of
            // other heights (an empty one) can leave a pool that was scrolled shorter than H.
            float sum = 0;
            for (const ScrollItem* r : lstItem) sum += Height(r);
            // Past the last entry the scroll is pulled back: to 0 for a list shorter than the
            // window, otherwise until the last bottom meets the window's, so b 2000 and H 600 give
            // 1400.
            if (maxCount >= static_cast<int>(lstItem.size()) && sum < H && lstItem.front()->mIndex() == 0)
                SetScrollPos(content->anchoredPosition.x, 0, z);
            else
                SetScrollPos(x, b - H, z);
            return false;
        }
        ScrollItem* f = lstItem.front();
        ScrollItem* row = nullptr;
        // The first row is free once its bottom has passed the upper edge: top -100, height 100
        // and d() 200 give 0.
        if (std::fabs(Top(f)) + Height(f) - d() > 0) {
            row = NewRow();
            if (!row) return false;
        } else {
            row = f;
            lstItem.erase(lstItem.begin());
        }
        // Place and next index are read before binding, as row may be l itself.
        const float lx = Left(l), ly = Top(l) - Height(l);
        const int next = l->mIndex() + 1;
        lstItem.push_back(row);
        BindRow(row, next);
        if (Height(row) <= 0 && !rowsMayBeEmpty_) return false;
        Place(row, lx, ly);
    }
}

// Rows keep their index and are bound again, so the data behind the callback must already lack the
// entry. With eight entries and rows 3..7, removing 5 rebinds rows 5 and 6 to the former 6 and 7
// and destroys row 7. The index must name an existing entry, since maxCount drops regardless.
void RecycledList::RemoveIndex(int index) {
    --maxCount;
    if (lstItem.empty()) return;
    const float baseY = Top(lstItem.front());
    float total = 0;
    float removed = 0;
    for (auto it = lstItem.begin(); it != lstItem.end();) {
        ScrollItem* row = *it;
        if (row->mIndex() < maxCount) {
            if (row->mIndex() >= index) {
                if (row->mIndex() == index) removed = Height(row);
                BindRow(row, row->mIndex());
                Place(row, Left(row), baseY - total);
            }
            total += Height(row);
            ++it;
        } else {
            removed = Height(row);
            Platform::Destroy(&row->gameObject());
            it = lstItem.erase(it);
        }
    }
    if (lstItem.empty()) return;
    ScrollItem* l = lstItem.back();
    // The removal left a gap at the bottom, so the list scrolls back and refills from above.
    if (WindowHeight() > std::fabs(Top(l) - Height(l)) - d())
        SetPosition(content->anchoredPosition.x, d() - removed, 0, true);
}

// Drops the pooled rows only; maxCount, the callback and the scroll offset stay.
void RecycledList::RemoveAll() {
    for (ScrollItem* row : lstItem)
        if (!row->isDestroyed()) Platform::Destroy(&row->gameObject());
    lstItem.clear();
}

// ---- scroll bar ----

void RecycledList::SetScrollbar() {
    if (!scrollbar) return;
    using D = Scrollbar::Direction;
    if (scrollbar->direction != D::TopToBottom)
        Log::Warning(" 추천 scrollbar.direction = Scrollbar.Direction.TopToBottom");
    // Without this, each SetItems call would add one more listener.
    if (scrollbarListener_) scrollbar->onValueChanged.RemoveListener(scrollbarListener_);
    Platform::Ref<RecycledList> self = this;
    scrollbarListener_ = scrollbar->onValueChanged.AddListener([self](float v) {
        if (auto* list = self.get()) list->OnValueChanged(v);
    });
    // The handle is one entry's share: 10 entries give 0.1, more than 20 stay at 0.05, and an
    // empty list fills the bar.
    scrollbar->size = std::max(0.05f, maxCount > 0 ? 1.0f / static_cast<float>(maxCount) : 1.0f);
    const bool fromEnd = scrollbar->direction == D::RightToLeft || scrollbar->direction == D::BottomToTop;
    const float v = fromEnd ? 1.0f : 0.0f;
    scrollbar->SetValueWithoutNotify(v);
    prevScrollBarValue = v;
}

void RecycledList::OnValueChanged(float value) {
    if (updatingScrollbar_) {
        prevScrollBarValue = value;  // our own update: the content is already there
        return;
    }
    if (isDragLock || lstItem.empty() || !content) return;
    const float h = Height(lstItem.front());
    const float H = WindowHeight();
    // Takes the first row's height for all rows: 50 rows of 100 in a window of 600 have a range of
    // 4400, so 0.5 scrolls to 2200.
    if (h * static_cast<float>(maxCount) < H) return;
    SetPosition(content->anchoredPosition.x, (h * static_cast<float>(maxCount) - H) * value, 0,
                value < prevScrollBarValue);
    prevScrollBarValue = value;
}

void RecycledList::UpdateScrollbar() {
    if (!scrollbar || lstItem.empty() || !content) return;
    const float h = Height(lstItem.front());
    const float H = WindowHeight();
    const float range = h * static_cast<float>(maxCount) - H;
    if (range < 0) return;
    float v = range > 0 ? d() / range : 0;
    using D = Scrollbar::Direction;
    if (scrollbar->direction != D::TopToBottom && scrollbar->direction != D::LeftToRight) v = 1 - v;
    // SetValue calls back into OnValueChanged; the flag makes it record the value only, instead of
    // scrolling again from inside SetPosition.
    updatingScrollbar_ = true;
    scrollbar->SetValue(v);
    updatingScrollbar_ = false;
}

// ---- drag and fling ----

Vector2 RecycledList::ToLocal(Vector2 screen) const {
    const Platform::Transform& t = rectTrm ? rectTrm->transform() : transform();
    auto* canvas = t.gameObject().GetComponentInParent<Platform::Canvas>();
    // Without a canvas the screen point is taken as the world point.
    Vector2 world = canvas ? canvas->rootCanvas()->ScreenToWorld(screen) : screen;
    return t.InverseTransformPoint({world.x, world.y, 0}).xy();
}

void RecycledList::OnDrag(Platform::PointerEventData& e) {
    // The first event of a drag only records the starting points and stops a fling. The lock also
    // keeps scroll bar events from moving the content until the drag ends.
    if (!isDragLock) {
        startDrag = ToLocal(e.position);
        isDragLock = true;
        StopRoutine(coFling);
        startPanelPos = content ? content->anchoredPosition : Vector2{};
        return;
    }
    // The last three movements are kept for the fling, which starts at their mean.
    lstSum.push_back(e.delta.y);
    while (lstSum.size() > 3) lstSum.pop_front();
    const Vector2 p = ToLocal(e.position);
    const float x = rectTrm ? rectTrm->anchoredPosition.x : 0;
    // From offset 300, a finger moving from 40 to 65 gives 325; the offset cannot go below 0.
    SetPosition(x, std::max(0.0f, startPanelPos.y + p.y - startDrag.y), 0, e.delta.y < 0);
    startDrag = p;
    // Read back because SetPosition may have stopped at an end of the list.
    startPanelPos = content ? content->anchoredPosition : Vector2{};
}

void RecycledList::OnEndDrag(Platform::PointerEventData& e) {
    isDragLock = false;
    SnappingVertical(e.delta.y);
}

void RecycledList::SnappingVertical(float /*delta: the fling reads the recorded movements*/) {
    StopRoutine(coFling);
    coFling = StartRoutine(FlingProcess());
}

Platform::Routine RecycledList::FlingProcess() {
    // NaN stands for no recorded movement and skips the loop.
    float v = lstSum.empty() ? std::nanf("")
                             : std::accumulate(lstSum.begin(), lstSum.end(), 0.0f) / static_cast<float>(lstSum.size());
    const bool up = v < 0;
    Vector2 p = content ? content->anchoredPosition : Vector2{};
    while (!std::isnan(v)) {
        // Braking grows with speed, but never falls below that of speed 1, so the fling comes to a
        // stop. With dragRes 5 and a 0.02 s frame, 20 drops by 2 and 0.5 drops by 0.1.
        const float a = dragRes * std::max(1.0f, std::fabs(v)) * clock().smoothDeltaTime();
        if (up) {
            v += a;
            if (v >= 0) break;
        } else {
            v -= a;
            if (v <= 0) break;
        }
        p.y += v;
        // A false result, such as reaching either end of the list, ends the fling.
        if (!SetPosition(p.x, p.y, 0, v < 0)) break;
        co_await Platform::WaitForEndOfFrame();
    }
    coFling = {};
}

void RecycledList::Log1() const {
    Log::Info(std::to_string(content ? content->transform().localPosition().y : 0));
}

}  // namespace Brindle
