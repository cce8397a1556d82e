#pragma once
// Builder pieces of the popup screens (mail, rankings, player, friends, settings, teams), on the
// 720 x 1280 reference canvas: the popup frame (stretched root with its canvas, group and opening tween, a dim
// layer, the panel, title and close button), plain panels, buttons with captions and a recycled
// list with its row template.
#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Widgets.h"
#include "ui/ScrollDrag.h"
#include "ui/TweenScale.h"
#include "ui/UiRefs.h"

namespace Brindle {
class UIPopupBase;
}

namespace Brindle::ProgressLayout {

// Drawing orders: the full-screen rankings under the popups that open from it.
inline constexpr int kScreenOrder = 60;
inline constexpr int kPopupOrder = 70;

struct Frame {
    Platform::RectTransform* rect;
    Platform::CanvasGroup* group;
    TweenScale* tween;
    Platform::GameObject* panel;
    Platform::Label* title;
    Platform::Button* close;

    // Hands the popup the parts its opening and closing animate.
    void BindTo(UIPopupBase& popup) const;
};

// A popup: root stretched over its parent with a dim layer that takes the touches behind it; the
// panel (its own size) grows open.
Frame BuildPopupFrame(Platform::GameObject& root, Platform::Vector2 panelSize, int sortingOrder = kPopupOrder);

Platform::Image* AddPanel(Platform::GameObject& parent, const char* name, Platform::Vector2 at, Platform::Vector2 size,
                          Platform::Color color);
Platform::Label* AddText(Platform::GameObject& parent, const char* name, Platform::Vector2 at, Platform::Vector2 size,
                         int fontSize, Platform::Color color = Platform::Color::white());
struct CaptionButton {
    Platform::Button* button;
    Platform::Label* label;
};
CaptionButton AddButton(Platform::GameObject& parent, const char* name, Platform::Vector2 at, Platform::Vector2 size,
                        Platform::Color color, int fontSize = 26);

// A recycled vertical list at the place; its row template is built by rowBuilder under the list's
// object (inactive) and cloned for each row.
ScrollDrag* AddList(Platform::GameObject& parent, const char* name, Platform::Vector2 at, Platform::Vector2 size,
                    const std::function<void(Platform::GameObject&)>& rowBuilder);

// A list row's rectangle: hung from the top of the content, the given size.
Platform::RectTransform* RowRect(Platform::GameObject& row, Platform::Vector2 size);

// The click sound every handler of these screens plays first.
void PlayClick();

using UiRefs::SetShown;

// The marker of the tab switch and of the on/off switch: at once onto its target, or in a 0.1 s
// quadratic ease-out slide along x at a fixed height.
class SlidingMarker {
public:
    static constexpr float SLIDE_SEC = 0.1f;
    float startX = 0, endX = 0, startTime = 0, endTime = 0, timeRate = 0;

protected:
    // A new slide stops one still running and starts from where the marker is.
    void MoveMarker(Platform::Behaviour& owner, Platform::RectTransform* marker, Platform::Vector3 target,
                    bool isImmediate, float y);

private:
    Platform::Routine ToggleAnimationProcess(Platform::Ref<Platform::RectTransform> marker, float y);
};

// Colours of these screens.
inline const Platform::Color kPanelColor{0.2f, 0.24f, 0.45f, 1};
inline const Platform::Color kRowColor{0.3f, 0.34f, 0.58f, 1};
inline const Platform::Color kButtonColor{0.96f, 0.5f, 0.16f, 1};
inline const Platform::Color kTabOnColor{0.98f, 0.78f, 0.25f, 1};
inline const Platform::Color kTabOffColor{0.36f, 0.4f, 0.62f, 1};
inline const Platform::Color kBadgeColor{0.9f, 0.15f, 0.15f, 1};

}  // namespace Brindle::ProgressLayout
