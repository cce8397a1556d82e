#pragma once
// Small widgets shared by many screens: an effect switch, the invisible board surface, the tap
// cover of the tutorial and a two-colour vertex gradient.
#include <array>
#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/render/RenderData.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

// Switches a UI effect on and off through its object's active flag; every start plays it from its
// beginning.
class UIEffect : public Platform::Behaviour {
public:
    std::vector<Platform::Ref<Platform::EffectRenderer>> arrParticle;

    void Init() { gameObject().SetActive(false); }
    void StopEffect() { gameObject().SetActive(false); }
    void StartEffect();
    bool IsPlaying() const { return gameObject().activeSelf(); }
};

// Transparent touch surface over the board; presses go to the match controller.
class UIEmptyClicker : public Platform::Graphic, public Platform::PointerDownHandler, public Platform::PointerUpHandler {
public:
    void OnPointerDown(Platform::PointerEventData&) override;
    void OnPointerUp(Platform::PointerEventData&) override;

protected:
    void OnAttach() override { color = Platform::Color::clear(); }
};

// Full-screen image that reports a finished tap.
class UICoverClicker : public Platform::Image, public Platform::PointerDownHandler, public Platform::PointerUpHandler {
public:
    std::function<void()> onActionUp;
    void OnPointerDown(Platform::PointerEventData&) override {}
    void OnPointerUp(Platform::PointerEventData&) override {
        if (onActionUp) onActionUp();
    }
};

// A widget's quad as the mesh effects see it: corners bottom-left, top-left, top-right,
// bottom-right, in the graphic's local space.
struct UIVertex {
    Platform::Vector2 position;
    Platform::Color color;
};

// Tints the vertices of the graphic on the same object with a gradient from m_color2 (bottom, or
// right) to m_color1 (top, or left). The mesh is rebuilt when the graphic's colour or rectangle
// changes, or after UpdateColor; a colour change of the gradient alone waits for the next rebuild.
class UIGradient : public Platform::Behaviour {
public:
    Platform::Color m_color1 = Platform::Color::white();
    Platform::Color m_color2 = Platform::Color::white();
    bool isVertical = true;
    bool m_ignoreRatio = true;

    void UpdateColor();
    // The gradient over a mesh of a rectangle (position = its minimum corner); nothing when disabled.
    void ModifyMesh(std::vector<UIVertex>& vertices, Platform::Rect rect) const;

    // The vertices of the last build, for the drawing backend.
    const std::vector<UIVertex>& mesh() const { return mesh_; }
    void LateUpdate() override;

private:
    void Rebuild(Platform::Graphic& graphic);
    std::vector<UIVertex> mesh_;
    bool dirty_ = true;
    Platform::Color builtColor_;
    Platform::Rect builtRect_;
};

}  // namespace Brindle
