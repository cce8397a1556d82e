/*
 * Adds the components that popup roots and placed children have in common to objects the caller
 * supplies or parents. The returned pointers refer to components living on those objects, and
 * labels and caption buttons are both built on AddPlacedChild.
 */
#include "ui/RewardPopupLayout.h"

namespace Brindle {

using namespace Platform;

// Adds its components without looking for existing ones, so call it once per root.
RewardPopupRoot BuildRewardPopupRoot(GameObject& root, int sortingOrder) {
    auto* rect = root.AddComponent<RectTransform>();
    rect->SetStretch();
    auto* canvas = root.AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->overrideSorting = true;
    auto* group = root.AddComponent<CanvasGroup>();
    auto* tween = root.AddComponent<TweenScale>();
    tween->mStartScale = {0, 0, 0};
    tween->mEndScale = {1, 1, 1};
    return {rect, group, tween};
}

// Anchors and pivot keep their defaults; a caller that hangs the child from an edge changes them
// afterwards.
GameObject* AddPlacedChild(GameObject& parent, const char* name, Vector2 at, Vector2 size) {
    GameObject* o = parent.AddChild(name);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return o;
}

Label* AddPlacedLabel(GameObject& parent, const char* name, Vector2 at, Vector2 size, int fontSize, Color color) {
    auto* label = AddPlacedChild(parent, name, at, size)->AddComponent<Label>();
    label->fontSize = fontSize;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

// Colours, font size and text stay at their defaults; callers change them through the returned
// pair.
std::pair<Button*, Label*> AddCaptionButton(GameObject& parent, const char* name, const char* labelName, Vector2 at) {
    GameObject* o = AddPlacedChild(parent, name, at, {220, 84});
    o->AddComponent<Image>();
    auto* b = o->AddComponent<Button>();
    auto* l = AddPlacedChild(*o, labelName, {0, 0}, {200, 60})->AddComponent<Label>();
    return {b, l};
}

}  // namespace Brindle
