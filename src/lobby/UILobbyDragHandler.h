#pragma once
// The horizontal strip of the five lobby pages. It follows the finger while a drag runs, turns
// exactly one page per swipe (any leftward or rightward travel, however short), and slides to a
// page in 0.25 s. On the shop page a mostly vertical drag scrolls the shop's content instead, with a
// fling and an elastic return at its bounds; on the team page it goes to the visible team list.
//
//   uiDrag->Init(2, width, [this](int before, int after) { OnChangeMenu(before, after); });
//   uiDrag->SnappingHorizontal(0);   // change callback (2, 0) first, then the slide
//
// Positions of drag events are screen pixels; the strip moves in layout units of WIDTH per page.
#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class UILobby;
class UILobbyTeam;

class UILobbyDragHandler : public Platform::Behaviour,
                           public Platform::PointerDownHandler,
                           public Platform::PointerUpHandler,
                           public Platform::BeginDragHandler,
                           public Platform::DragHandler,
                           public Platform::EndDragHandler {
public:
    using OnChangeMenu = std::function<void(int beforeIndex, int afterIndex)>;

    static constexpr int MAX_PAGE = 5;
    static constexpr float TOTAL_SEC = 0.25f;
    static constexpr float SENSIBILITY = 1500;
    static constexpr float FRICTION = 0.97f;
    static constexpr float MIN_FLING_SPEED = 0.1f;

    int WIDTH = 640;
    Platform::Ref<Platform::RectTransform> trans;
    std::vector<Platform::Ref<Platform::RectTransform>> lstRectTrm;
    float startTransX = 0;
    int direction = -1;  // -1 undecided, 0 horizontal, 1 vertical
    float startDragX = 0, startDragY = 0;
    float dragX = 0, dragY = 0;
    float lastDragX = 0, lastDragY = 0;
    int nowIndex = 0;
    OnChangeMenu onChangeMenu;
    Platform::RoutineHandle coSnappingHorizontalProcess;
    Platform::Ref<UILobbyTeam> teamVerticalScroll;
    float startTransY = 0;
    int moveIndex = 0;
    float moveStartX = 0, moveEndX = 0;
    float startTime = 0, endTime = 0, timeRate = 0;
    Platform::Ref<Platform::RectTransform> verticalTrans;
    int topY = 0, bottomY = 0;
    float sanppingStartY = 0, sanppingEndY = 0;
    // The lobby root, which shows and hides the pages around a drag and a slide.
    Platform::Ref<UILobby> uiLobby;

    void OnDisable() override;

    void Init(int index, int width, OnChangeMenu callback);
    void SnappingHorizontal(int index);
    void SnappingVertical(int y);
    bool IsSnappingHorizontalProcess() const { return coSnappingHorizontalProcess.running(); }
    int GetNowIndex() const { return nowIndex; }
    bool IsReadyDrag() const { return startDragX > 0 && startDragY > 0; }
    bool IsSetDirection() const { return direction >= 0; }
    void SetWidth(int width) { WIDTH = width; }

    void OnPointerDown(Platform::PointerEventData&) override {}
    void OnPointerUp(Platform::PointerEventData& e) override;
    void OnBeginDrag(Platform::PointerEventData& e) override;
    void OnDrag(Platform::PointerEventData& e) override;
    void OnEndDrag(Platform::PointerEventData& e) override;

    float StripX() const;

private:
    void SetStripX(float x);
    void Squeeze();
    float VerticalY() const;
    void SetVerticalY(float y);
    void StopVertical();
    Platform::Routine SnappingHorizontalProcess();
    Platform::Routine VerticalFlingProcess();
    Platform::Routine SnappingVerticalProcess();
};

}  // namespace Brindle
