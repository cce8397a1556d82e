/*
 * Assembles popup screens out of game objects and slides the marker of a switch. BuildPopupFrame
 * puts the dim layer, panel, title and close button on a root, and BindTo later hands the root's
 * animated parts to the popup. AddButton is stacked from AddPanel and AddText, and AddList
 * prepares the content and row template that the recycled list clones from.
 */
#include "ui/ProgressLayout.h"

#include "data/AudioManager.h"
#include "data/MathDatas.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderData.h"
#include "ui/RewardPopupLayout.h"
#include "ui/UIPopupBase.h"

namespace Brindle::ProgressLayout {

using namespace Platform;

void PlayClick() {
    if (auto* audio = AudioManager::instance.get()) audio->PlaySound("Out_btn");
}

// The jump uses the target's own height, the slide uses y. The jump first stops a running slide,
// which would otherwise overwrite the position on its next frame.
void SlidingMarker::MoveMarker(Behaviour& owner, RectTransform* marker, Vector3 target, bool isImmediate, float y) {
    if (!marker) return;
    if (isImmediate) {
        owner.StopRoutine("ToggleAnimationProcess");
        marker->transform().SetLocalPosition(target);
        return;
    }
    startX = marker->transform().localPosition().x;
    endX = target.x;
    // The routine writes this object's fields, so the object must live as long as the slide; the
    // marker is looked up again each frame and may vanish meanwhile.
    owner.StartRoutine("ToggleAnimationProcess",
                       [this, m = Ref<RectTransform>(marker), y] { return ToggleAnimationProcess(m, y); });
}

Routine SlidingMarker::ToggleAnimationProcess(Ref<RectTransform> marker, float y) {
    const Clock& clock = Clock::Get();
    startTime = clock.time();
    endTime = startTime + SLIDE_SEC;
    while (clock.time() < endTime) {
        // The rate scales the distance: from -40 to 40 a rate of 0.75 puts the marker at -40 + 80
        // * 0.75 = 20.
        timeRate = MathDatas::easeOut(clock.time() - startTime, 0, 1, 1, SLIDE_SEC);
        if (RectTransform* m = marker.get()) m->transform().SetLocalPosition({startX + (endX - startX) * timeRate, y, 0});
        co_await NextFrame();
    }
    // The loop ends on the first frame past endTime without placing anything, so this write brings
    // the marker exactly onto its target.
    if (RectTransform* m = marker.get()) m->transform().SetLocalPosition({endX, y, 0});
}

Frame BuildPopupFrame(GameObject& root, Vector2 panelSize, int sortingOrder) {
    // The whole popup grows open, its dim layer with it.
    const RewardPopupRoot base = BuildRewardPopupRoot(root, sortingOrder);
    RectTransform* rect = base.rect;
    CanvasGroup* group = base.group;
    TweenScale* tween = base.tween;
    GameObject* dim = root.AddChild("Dim");
    dim->AddComponent<RectTransform>()->SetStretch();
    dim->AddComponent<Image>()->color = {0, 0, 0, 0.6f};
    Image* panel = AddPanel(root, "Panel", {0, 0}, panelSize, kPanelColor);
    // Title and close button are placed from the panel's centre: on a 640 x 900 panel both sit at
    // y 400, the button at x 270.
    Label* title = AddText(panel->gameObject(), "textTitle", {0, panelSize.y / 2 - 50}, {panelSize.x - 160, 60}, 36);
    CaptionButton close = AddButton(panel->gameObject(), "btnClose", {panelSize.x / 2 - 50, panelSize.y / 2 - 50},
                                    {70, 70}, kBadgeColor, 30);
    close.label->text.assign(1, 'X');  // a literal here trips a false -Wrestrict of g++ 12
    return {rect, group, tween, &panel->gameObject(), title, close.button};
}

void Frame::BindTo(UIPopupBase& popup) const {
    popup.rectTransform = rect;
    popup.canvasGroup = group;
    popup.tweenScale = tween;
}

Image* AddPanel(GameObject& parent, const char* name, Vector2 at, Vector2 size, Color color) {
    auto* image = AddPlacedChild(parent, name, at, size)->AddComponent<Image>();
    image->color = color;
    return image;
}

Label* AddText(GameObject& parent, const char* name, Vector2 at, Vector2 size, int fontSize, Color color) {
    return AddPlacedLabel(parent, name, at, size, fontSize, color);
}

CaptionButton AddButton(GameObject& parent, const char* name, Vector2 at, Vector2 size, Color color, int fontSize) {
    Image* image = AddPanel(parent, name, at, size, color);
    auto* button = image->gameObject().AddComponent<Button>();
    button->targetGraphic = image;
    // The caption takes no touches, so a press on the text reaches the button's image.
    Label* label = AddText(image->gameObject(), "Caption", {0, 0}, {size.x - 10, size.y - 6}, fontSize);
    return {button, label};
}

ScrollDrag* AddList(GameObject& parent, const char* name, Vector2 at, Vector2 size,
                    const std::function<void(GameObject&)>& rowBuilder) {
    GameObject* listObject = AddPlacedChild(parent, name, at, size);
    listObject->AddComponent<Image>()->color = {0, 0, 0, 0.15f};  // the drag surface
    // The clip rectangle is centred on the list: 600 x 800 gives {-300, -400, 600, 800}.
    listObject->AddComponent<RenderClip>()->rect = {-size.x / 2, -size.y / 2, size.x, size.y};
    GameObject* contentObject = AddPlacedChild(*listObject, "Content", {0, 0}, size);
    auto* content = contentObject->GetComponent<RectTransform>();
    // Hung from the top edge, the content has an offset of 0 at the start of the list, and the
    // offset grows as the list scrolls down.
    content->anchorMin = content->anchorMax = {0.5f, 1};
    content->pivot = {0.5f, 1};
    // The template sits beside the content, not in it, because SetItems destroys every child of
    // the content.
    GameObject* row = Engine::Get().Build("Item", rowBuilder, &listObject->transform());
    row->SetActive(false);
    auto* list = listObject->AddComponent<ScrollDrag>();
    list->rectTrm = listObject->GetComponent<RectTransform>();
    list->content = content;
    // rowBuilder must add a ScrollItem; without one the list has no template and makes no rows.
    list->scrollItem = row->GetComponent<ScrollItem>();
    return list;
}

RectTransform* RowRect(GameObject& row, Vector2 size) {
    auto* rt = row.GetComponent<RectTransform>();
    if (!rt) rt = row.AddComponent<RectTransform>();
    // With anchor and pivot on the top edge, anchoredPosition.y is the row's top, which the list's
    // arithmetic relies on.
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = size;
    return rt;
}

}  // namespace Brindle::ProgressLayout
