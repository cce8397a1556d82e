#pragma once
// Looks of the in-game widgets where the theme has no art: rounded panels in the sides' colours
// (the local side blue, the opponent red, as on the board) and neutral dark panels.
#include <memory>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace Brindle::UIGameLooks {

inline constexpr Platform::Color kMySide{0.22f, 0.48f, 0.95f, 1}, kEnemySide{0.9f, 0.27f, 0.27f, 1};
inline constexpr Platform::Color kPanel{0.04f, 0.06f, 0.1f, 0.6f};      // neutral: what has no side
inline constexpr Platform::Color kSpent{0.32f, 0.33f, 0.38f, 0.9f};     // used, not available
inline constexpr Platform::Color kTrack{0, 0, 0, 0.55f};                // behind a gauge's bar
inline constexpr Platform::Color SideColor(int side) { return side == 0 ? kMySide : kEnemySide; }
inline constexpr Platform::Color Faded(Platform::Color c, float a) { return {c.r, c.g, c.b, a}; }
inline constexpr Platform::Color Shaded(Platform::Color c, float light, float a) { return {c.r * light, c.g * light, c.b * light, a}; }

// A sprite without a picture: the window draws it as a rounded panel tinted by the image's colour.
inline const std::shared_ptr<const Platform::Sprite>& PanelSprite() {
    static const auto panel = std::make_shared<const Platform::Sprite>(Platform::Sprite{"panel", {}, {}});
    return panel;
}

inline bool HasArt(const Platform::Image& image) { return image.sprite && !image.sprite->file.empty(); }

// A picture the theme has no file for, named by the path it was asked under: the window draws what
// that path names (a skill's icon, a booster's mark) as it draws the blocks, and a file at the path
// takes its place once there is one.
inline std::shared_ptr<const Platform::Sprite> Placeholder(std::string path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    return std::make_shared<const Platform::Sprite>(Platform::Sprite{std::move(name), std::move(path), {}});
}
inline std::shared_ptr<const Platform::Sprite> OrPlaceholder(std::shared_ptr<const Platform::Sprite> loaded, std::string path) {
    return loaded ? std::move(loaded) : Placeholder(std::move(path));
}
inline bool IsPlaceholder(const Platform::Image& image) {
    return image.sprite && image.sprite->file.empty() && !image.sprite->path.empty();
}

// An image with its own picture (or a placeholder of one) shows it untinted; one without becomes a
// panel of that colour.
inline void Dress(Platform::Image& image, Platform::Color withoutArt) {
    if (HasArt(image) || IsPlaceholder(image)) {
        image.color = Platform::Color::white();
        return;
    }
    image.sprite = PanelSprite();
    image.color = withoutArt;
}

// A layout rectangle of the given size: without one an image is neither drawn nor hit.
inline Platform::RectTransform& Sized(Platform::GameObject& object, Platform::Vector2 size, Platform::Vector2 at = {0, 0}) {
    auto* rect = object.transform().rectTransform();
    if (!rect) rect = object.AddComponent<Platform::RectTransform>();
    rect->sizeDelta = size;
    rect->anchoredPosition = at;
    return *rect;
}

// A child image with a layout rectangle and a look.
inline Platform::Image* AddPanel(Platform::GameObject& parent, std::string name, Platform::Vector2 size, Platform::Color color,
                                 Platform::Vector2 at = {0, 0}) {
    Platform::GameObject* object = parent.AddChild(std::move(name));
    Sized(*object, size, at);
    auto* image = object->AddComponent<Platform::Image>();
    image->sprite = PanelSprite();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// A child image showing the picture of `path` (its placeholder until there is a file).
inline Platform::Image* AddIcon(Platform::GameObject& parent, std::string name, Platform::Vector2 size, std::string path,
                                Platform::Vector2 at = {0, 0}) {
    Platform::Image* image = AddPanel(parent, std::move(name), size, Platform::Color::white(), at);
    image->sprite = OrPlaceholder(Platform::Resources::Get().LoadSprite(path), path);
    return image;
}

// A button of the object: a panel of the colour that takes the touch.
inline Platform::Button* MakeButton(Platform::GameObject& object, Platform::Color color) {
    auto* image = object.AddComponent<Platform::Image>();
    image->sprite = PanelSprite();
    image->color = color;
    auto* button = object.AddComponent<Platform::Button>();
    button->targetGraphic = image;
    return button;
}

}  // namespace Brindle::UIGameLooks
