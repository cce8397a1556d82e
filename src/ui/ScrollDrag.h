#pragma once
// The vertical recycled list: only about one window of row objects (plus one) exists whatever the
// number of items; rows leaving the window move to the other end and are rebound to the item now at
// their place. The owner supplies the item count and one binding callback; the list never sees data.
//
//   list->SetItems(static_cast<int>(mails.size()), [&](int index, ScrollItem* row) {
//       static_cast<UIMailItem*>(row)->Show(mails[index]);
//       row->SetmIndex(index);                      // required: the list reads it back
//   });
//
// Coordinates: d = the content's anchored y (0 at the top, growing as later rows come into view);
// rows hang downward from the content's top, row i's top at y = -(sum of the heights before it);
// H = the content's height, the window. The builder sets rectTrm, scrollItem (a row template made by
// a builder), content and optionally scrollbar.
#include <deque>
#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"
#include "ui/ScrollItem.h"
#include "ui/Scrollbar.h"

namespace Brindle {

// The list itself, without the drag input: the team lists take their drags from the lobby's page
// strip instead. Derived lists may keep the row that was last when an upward move began as the one
// that decides whether rows are added, and may take rows of height 0 (records shown as nothing).
class RecycledList : public Platform::Behaviour {
public:
    using OnUpdateItem = ScrollItem::OnUpdateItem;

    Platform::Ref<Platform::RectTransform> rectTrm;
    Platform::Ref<ScrollItem> scrollItem;
    Platform::Ref<Platform::RectTransform> content;
    Platform::Ref<Scrollbar> scrollbar;
    std::vector<ScrollItem*> lstItem;  // pooled rows, top to bottom; owned by content's object
    std::deque<float> lstSum;          // vertical movements of the latest drag events, oldest first
    bool isDragLock = false;
    Platform::Vector2 startDrag;
    Platform::Vector2 startPanelPos;
    Platform::RoutineHandle coFling;
    int maxCount = 0;
    float dragRes = 10;
    float prevScrollBarValue = 0;
    OnUpdateItem onUpdateItem;

    void Awake() override;

    const std::vector<ScrollItem*>& SetItems(int maxCount, OnUpdateItem onAction);
    // Moves the content to (x, y) and refills the window; false when clamped at an end, when y is
    // not a number or when there are no rows. moveUP: the content moves toward the list's start.
    bool SetPosition(float x, float y, float z, bool moveUP);
    void SetScrollPos(float x, float y, float z);
    void SetScrollbar();
    void UpdateScrollbar();
    void OnValueChanged(float value);
    void RemoveIndex(int index);
    void RemoveAll();

    void OnDrag(Platform::PointerEventData& e);
    void OnEndDrag(Platform::PointerEventData& e);
    void SnappingVertical(float delta);
    void Log1() const;

protected:
    bool keepFirstLastRow_ = false;  // moving up, the row last when the move began decides
    bool rowsMayBeEmpty_ = false;    // a row of height 0 shows a record, not a broken template

private:
    Platform::Routine FlingProcess();
    ScrollItem* NewRow();
    void BindRow(ScrollItem* row, int index);
    Platform::Vector2 ToLocal(Platform::Vector2 screen) const;
    float WindowHeight() const;
    float d() const;
    int scrollbarListener_ = 0;
    bool updatingScrollbar_ = false;
};

// The common list: it takes the drags that hit it.
class ScrollDrag : public RecycledList, public Platform::DragHandler, public Platform::EndDragHandler {
public:
    const std::vector<ScrollItem*>& GetListItem() const { return lstItem; }
    void SetScrollbarValue(float value) { OnValueChanged(value); }

    void OnDrag(Platform::PointerEventData& e) override { RecycledList::OnDrag(e); }
    void OnEndDrag(Platform::PointerEventData& e) override { RecycledList::OnEndDrag(e); }
};

}  // namespace Brindle
