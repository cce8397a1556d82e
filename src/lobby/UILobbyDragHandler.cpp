/*
 * Turns pointer drags into page slides or, on the first and last page, vertical scrolling. The
 * first OnDrag records the start, the second settles the direction, and later ones move the strip
 * or the content. OnEndDrag then picks a page for SnappingHorizontal or starts a fling, and resets
 * the start point and direction that carried the drag between events. Init has to come first, as
 * it places the pages and sets the width that the strip positions are computed from.
 */
#include "lobby/UILobbyDragHandler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/MathDatas.h"
#include "lobby/UILobby.h"
#include "teams/UILobbyTeam.h"
#include "platform/engine/Input.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace Brindle {

using namespace Platform;

namespace {

// At least 1, because drag distances are divided by it.
float ScreenWidth() { return static_cast<float>(std::max(1, Screen::Get().width())); }
float ScreenHeight() { return static_cast<float>(std::max(1, Screen::Get().height())); }

}  // namespace

// Dropping the handle makes IsSnappingHorizontalProcess report no slide. The strip's position is
// left as it is.
void UILobbyDragHandler::OnDisable() {
    Log::Info("UILobbyDragHandler : " + gameObject().path() + " disabled");
    coSnappingHorizontalProcess = {};
}

float UILobbyDragHandler::StripX() const {
    const RectTransform* t = trans.get();
    return t ? t->transform().localPosition().x : 0.0f;
}

void UILobbyDragHandler::SetStripX(float x) {
    if (RectTransform* t = trans.get()) t->transform().SetLocalPosition({x, 0, 0});
}

// The battle page narrows as it moves away from the middle: 0.9 of its width one page away.
void UILobbyDragHandler::Squeeze() {
    if (lstRectTrm.size() <= 2 || !lstRectTrm[2]) return;
    const float width = WIDTH != 0 ? static_cast<float>(WIDTH) : 1.0f;
    const float x = StripX();
    // The offset is zero with page 2 in the middle. At WIDTH 720, x = -1440 gives scale 1, x =
    // -720 gives 0.9 and x = 0 gives 0.8.
    lstRectTrm[2]->transform().SetLocalScale({1 - std::fabs((x + 2 * static_cast<float>(WIDTH)) / width * 0.1f), 1, 1});
}

float UILobbyDragHandler::VerticalY() const {
    const RectTransform* v = verticalTrans.get();
    return v ? v->transform().localPosition().y : 0.0f;
}

void UILobbyDragHandler::SetVerticalY(float y) {
    if (RectTransform* v = verticalTrans.get()) v->transform().SetLocalPosition({0, y, 0});
}

// The vertical routines are stopped by name since their handles are not kept; the names must match
// those given to StartRoutine.
void UILobbyDragHandler::StopVertical() {
    StopRoutine("VerticalFlingProcess");
    StopRoutine("SnappingVerticalProcess");
}

// Places page i at i * WIDTH and jumps to the clamped index without a slide or a callback. Index 2
// at width 720 puts the strip at -1440.
void UILobbyDragHandler::Init(int index, int width, OnChangeMenu callback) {
    WIDTH = width;
    for (std::size_t i = 0; i < lstRectTrm.size(); ++i)
        if (RectTransform* page = lstRectTrm[i].get()) {
            const Vector3 p = page->transform().localPosition();
            page->transform().SetLocalPosition({static_cast<float>(i) * static_cast<float>(WIDTH), p.y, p.z});
        }
    nowIndex = std::clamp(index, 0, MAX_PAGE - 1);
    onChangeMenu = std::move(callback);
    SetStripX(-static_cast<float>(nowIndex * WIDTH));
    direction = -1;
}

void UILobbyDragHandler::SnappingHorizontal(int index) {
    moveIndex = std::clamp(index, 0, MAX_PAGE - 1);
    if (moveIndex != nowIndex) {
        // The callback runs before nowIndex changes, so GetNowIndex still returns the old page
        // inside it. Snapping to the current page skips the callback but still slides the strip
        // back into place.
        if (onChangeMenu) onChangeMenu(nowIndex, moveIndex);
        nowIndex = moveIndex;
    }
    StopRoutine(coSnappingHorizontalProcess);
    coSnappingHorizontalProcess = StartRoutine("SnappingHorizontalProcess", [this] { return SnappingHorizontalProcess(); });
}

Routine UILobbyDragHandler::SnappingHorizontalProcess() {
    startTime = clock().time();
    endTime = startTime + TOTAL_SEC;
    moveStartX = StripX();
    moveEndX = -static_cast<float>(WIDTH * moveIndex);
    while (clock().time() < endTime) {
        timeRate = MathDatas::easeOut(clock().time() - startTime, 0, 1, 1, TOTAL_SEC);
        SetStripX(moveStartX + (moveEndX - moveStartX) * timeRate);
        Squeeze();
        co_await NextFrame();
    }
    // The loop ends on time, not on position, so the exact end is set here.
    SetStripX(moveEndX);
    Squeeze();
    // Cleared before the lobby is told, so that it no longer sees a slide running.
    coSnappingHorizontalProcess = {};
    if (UILobby* lobby = uiLobby.get()) {
        lobby->HideLeftRightUI(nowIndex);
        lobby->MoveFinish();
    }
}

void UILobbyDragHandler::OnBeginDrag(PointerEventData&) {
    if (UILobby* lobby = uiLobby.get()) lobby->ShowLeftRightUI(nowIndex);
    StopRoutine(coSnappingHorizontalProcess);
    coSnappingHorizontalProcess = {};
}

void UILobbyDragHandler::OnDrag(PointerEventData& e) {
    const Vector2 at = e.position;
    if (!IsReadyDrag()) {
        startDragX = at.x;
        startDragY = at.y;
        StopRoutine(coSnappingHorizontalProcess);
        coSnappingHorizontalProcess = {};
        StopVertical();
        return;
    }
    if (!IsSetDirection()) {
        // Only the first and last page can scroll vertically; elsewhere, and on a tie, the drag is
        // horizontal.
        const bool verticalPage = nowIndex == 0 || nowIndex == MAX_PAGE - 1;
        if (verticalPage && std::fabs(startDragX - at.x) < std::fabs(startDragY - at.y)) {
            direction = 1;
            startTransY = VerticalY();
        } else {
            direction = 0;
            startTransX = StripX();
        }
        return;
    }
    if (direction == 0) {
        // Pixels become a share of the screen, then layout units: 270 px leftward on a 1080 px
        // screen is 0.25, or 180 units at WIDTH 720.
        dragX = (startDragX - at.x) / ScreenWidth();
        SetStripX(startTransX - dragX * static_cast<float>(WIDTH));
        Squeeze();
        return;
    }
    if (nowIndex == MAX_PAGE - 1) {
        if (UILobbyTeam* team = teamVerticalScroll.get()) team->VerticalDrag(e);
    } else if (nowIndex == 0) {
        dragY = (startDragY - at.y) / ScreenHeight();
        SetVerticalY(startTransY - dragY * ScreenHeight());
    }
}

void UILobbyDragHandler::OnEndDrag(PointerEventData& e) {
    const Vector2 at = e.position;
    if (!IsReadyDrag() || !IsSetDirection()) {
        // Nothing was followed: the strip settles where it is, on the current page.
        Log::Info("UILobbyDragHandler : a drag ended before it had a start and a direction");
        SnappingHorizontal(nowIndex);
    } else if (direction == 0) {
        dragX = (startDragX - at.x) / ScreenWidth();
        int target = nowIndex;
        // Only the sign counts. At either end of the strip the target stays the current page,
        // which slides back.
        if (dragX > 0 && nowIndex <= MAX_PAGE - 2) target = nowIndex + 1;
        else if (dragX < 0 && nowIndex > 0) target = nowIndex - 1;
        SnappingHorizontal(target);
    } else if (nowIndex == MAX_PAGE - 1) {
        if (UILobbyTeam* team = teamVerticalScroll.get()) team->VerticalDragEnd(e);
    } else if (nowIndex == 0) {
        // The share of the screen moved since the last OnDrag, scaled to units per frame: 16 px on
        // a 1600 px screen gives 15.
        lastDragY = (dragY - (startDragY - at.y) / ScreenHeight()) * SENSIBILITY;
        StartRoutine("VerticalFlingProcess", [this] { return VerticalFlingProcess(); });
    }
    startDragX = startDragY = -1;
    direction = -1;
}

// Without a recorded drag start no slide will follow to hide the neighbouring pages, so it is done
// here.
void UILobbyDragHandler::OnPointerUp(PointerEventData&) {
    if (IsReadyDrag()) return;
    if (UILobby* lobby = uiLobby.get()) lobby->HideLeftRightUI(nowIndex);
}

// Bounds are checked before speed, so content released outside them returns even when it is not
// moving. Friction applies per frame: a speed of 15 falls below 0.1 after about 165 frames.
Routine UILobbyDragHandler::VerticalFlingProcess() {
    for (;;) {
        const float y = VerticalY();
        if (y < static_cast<float>(topY)) {
            SnappingVertical(topY);
            co_return;
        }
        if (y > static_cast<float>(bottomY)) {
            SnappingVertical(bottomY);
            co_return;
        }
        if (std::fabs(lastDragY) < MIN_FLING_SPEED) co_return;
        lastDragY *= FRICTION;
        SetVerticalY(y + lastDragY);
        co_await NextFrame();
    }
}

void UILobbyDragHandler::SnappingVertical(int y) {
    sanppingStartY = VerticalY();
    sanppingEndY = static_cast<float>(y);
    StartRoutine("SnappingVerticalProcess", [this] { return SnappingVerticalProcess(); });
}

Routine UILobbyDragHandler::SnappingVerticalProcess() {
    startTime = clock().time();
    endTime = startTime + TOTAL_SEC;
    while (clock().time() < endTime) {
        timeRate = MathDatas::easeOut(clock().time() - startTime, 0, 1, 1, TOTAL_SEC);
        SetVerticalY(sanppingStartY + (sanppingEndY - sanppingStartY) * timeRate);
        co_await NextFrame();
    }
    SetVerticalY(sanppingEndY);
}

}  // namespace Brindle
