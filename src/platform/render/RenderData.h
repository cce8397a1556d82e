#pragma once
// Render components: plain data that a backend draws (the null backend draws nothing).
//
//   auto* r = obj->AddComponent<SpriteRenderer>();
//   r->sprite = Resources::Get().LoadSprite("UIResources/UIIcon/Icon_Gold_02_Big");
//   r->sortingOrder = 5;
//   r->material = Material::Make("Saturation");
//   r->material->SetFloat("_Saturation", 0.2f);       // shared by every renderer using it
//   MaterialPropertyBlock block; block.SetFloat("_Saturation", 1); r->SetPropertyBlock(block);
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"

namespace Brindle::Platform {

// Named float and colour parameters.
class ShaderParameters {
public:
    void SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
    void SetColor(std::string_view name, Color c) { colors_[std::string(name)] = c; }
    std::optional<float> FindFloat(std::string_view name) const;
    std::optional<Color> FindColor(std::string_view name) const;
    float GetFloat(std::string_view name, float fallback = 0) const { return FindFloat(name).value_or(fallback); }
    Color GetColor(std::string_view name, Color fallback = Color::white()) const {
        return FindColor(name).value_or(fallback);
    }
    bool empty() const { return floats_.empty() && colors_.empty(); }
    void Clear() { floats_.clear(); colors_.clear(); }

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

class Material : public ShaderParameters {
public:
    explicit Material(std::string shader = "Default") : shader(std::move(shader)) {}
    static std::shared_ptr<Material> Make(std::string shader = "Default") { return std::make_shared<Material>(std::move(shader)); }
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
    std::string shader;
    Color color = Color::white();
    std::shared_ptr<const Sprite> mainTexture;
    Vector2 mainTextureOffset{0, 0};
    Vector2 mainTextureScale{1, 1};
};

// Per-renderer overrides of the material's parameters.
using MaterialPropertyBlock = ShaderParameters;

class Renderer : public Component {
public:
    int sortingOrder = 0;
    std::string sortingLayer = "Default";
    std::shared_ptr<Material> material;  // shared unless the owner clones it
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }
    // The value a draw uses: the block's, else the material's.
    float EffectiveFloat(std::string_view name, float fallback = 0) const;
    bool visible() const;  // enabled on an active object

private:
    MaterialPropertyBlock block_;
};

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white();
    bool flipX = false, flipY = false;
    Vector2 size{1, 1};  // world units of the drawn quad
};

class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::white(), endColor = Color::white();
    bool useWorldSpace = true;
    void SetPositions(std::vector<Vector3> p) { positions = std::move(p); }
    int positionCount() const { return static_cast<int>(positions.size()); }
};

// Text drawn in the world (not a widget). Rich-text tags stay in the text.
class TextRenderer : public Renderer {
public:
    std::string text;
    float characterSize = 0.1f;
    int fontSize = 32;
    Color color = Color::white();
};

// What is drawn on this object and below it shows only inside `rect` (in the object's own units;
// the window clips to the rectangle's bounds on screen). The nearest clip above a renderer holds.
//   area->AddComponent<RenderClip>()->rect = {-2.1f, -2.1f, 4.2f, 4.2f};   // the board's cells
class RenderClip : public Component {
public:
    Rect rect{-0.5f, -0.5f, 1, 1};
};

// The camera blur behind popups: the frame drawn so far (everything before this component in the
// draw order: lower orders, and earlier objects of the same canvas) is shown blurred and dimmed by
// BlurAmount, 0 sharp to 1 fully blurred; what is drawn after it stays sharp. It works while the
// component is enabled on an active object; a backend without a picture has nothing to blur.
//   blur->SetEnabled(true);   // the lobby under its popups
class MobileBlur : public Component {
public:
    float BlurAmount = 1;
};

// Placeholder for particle and mesh effects: names and timings are exact, pictures are not.
class EffectRenderer : public Renderer {
public:
    float duration = 1.0f;
    bool loop = false;
    void Play();
    void Stop() { playing_ = false; }
    bool isPlaying() const;

private:
    bool playing_ = false;
    double startedAt_ = 0;
};

}  // namespace Brindle::Platform
