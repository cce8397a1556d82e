#pragma once
// Builder pieces of the lobby screens (the pages, the team page's views among them) on the 720 x 1280 reference canvas. The package has no lobby
// art: panels are flat or the window's generated rounded ones, tinted by colour.
#include "platform/engine/GameObject.h"
#include <string>

#include "platform/ui/Widgets.h"
#include "ui/UiRefs.h"

namespace Brindle {
class UITimer;
class UIPopupBase;
}

namespace Brindle::LobbyLayout {

inline constexpr Platform::Color kBackground{0.13f, 0.17f, 0.33f, 1};
inline constexpr Platform::Color kBar{0.07f, 0.09f, 0.2f, 1};
inline constexpr Platform::Color kCard{0.22f, 0.28f, 0.5f, 1};
inline constexpr Platform::Color kInset{0.1f, 0.13f, 0.27f, 1};
inline constexpr Platform::Color kAccent{1, 0.82f, 0.3f, 1};
inline constexpr Platform::Color kPlay{0.96f, 0.5f, 0.16f, 1};
inline constexpr Platform::Color kFever{0.93f, 0.25f, 0.45f, 1};
inline constexpr Platform::Color kGreen{0.3f, 0.78f, 0.42f, 1};
inline constexpr Platform::Color kRed{0.9f, 0.2f, 0.2f, 1};
inline constexpr Platform::Color kSoftText{0.85f, 0.88f, 1, 1};
inline constexpr Platform::Color kDisabled{0.4f, 0.42f, 0.5f, 1};

// A child with a rectangle at a place on its parent.
Platform::GameObject* Object(Platform::GameObject& parent, const char* name, Platform::Vector2 at, Platform::Vector2 size);
// A child that fills its parent.
Platform::GameObject* Stretched(Platform::GameObject& parent, const char* name);
// An image child; rounded ones use the window's generated panel.
Platform::Image* Panel(Platform::GameObject& parent, const char* name, Platform::Vector2 at, Platform::Vector2 size,
                       Platform::Color color, bool rounded = false);
// An image child that takes no touches (a picture, not a control).
Platform::Image* Picture(Platform::GameObject& parent, const char* name, Platform::Vector2 at, Platform::Vector2 size,
                         Platform::Color color, bool rounded = true);
// A label child that takes no touches.
Platform::Label* Text(Platform::GameObject& parent, const char* name, Platform::Vector2 at, Platform::Vector2 size,
                      int fontSize, Platform::Color color = Platform::Color::white());
// A button on a rounded panel child, with a caption filling it.
struct CaptionedButton {
    Platform::Button* button;
    Platform::Label* caption;
};
CaptionedButton AddButton(Platform::GameObject& parent, const char* name, Platform::Vector2 at, Platform::Vector2 size,
                          Platform::Color color, int fontSize = 32);
// A button on an object that already has its graphic.
Platform::Button* MakeButton(Platform::GameObject& object);
// A small red dot, hidden.
Platform::GameObject* RedDot(Platform::GameObject& parent, const char* name, Platform::Vector2 at);

// A countdown label child (its timer drives the label's text).
UITimer* Countdown(Platform::GameObject& parent, const char* name, Platform::Vector2 at, Platform::Vector2 size,
                   int fontSize, Platform::Color color = Platform::Color::white());

// A modal popup on its own canvas at the drawing order: the stretched root with the popup base's
// group and grow-open tween hooked up, a dim layer that takes the touches behind, and the card.
Platform::GameObject& PopupFrame(UIPopupBase& popup, Platform::GameObject& root, Platform::Vector2 cardSize,
                                 int sortingOrder);

// Sets a referenced label's text; shows or hides a referenced object or a component's object.
using UiRefs::SetShown;
using UiRefs::SetText;

}  // namespace Brindle::LobbyLayout
