#pragma once
// Small components that give board objects their life: the thunderbolt's lines, the bonus-spot text,
// a blinking child, a sprite-sheet animation and a scrolling texture.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/FieldObjects.h"
#include "ui/AnimationCurve.h"
#include "platform/render/RenderData.h"
#include "rules/BoardBlockData.h"

namespace Brindle {

// The text message "MSG_ChangeText" to every label messenger on the object (text i to label i);
// an object without one ignores it.
void SendChangeText(Platform::GameObject& object, const std::vector<std::string>& texts);

class CubeLineEffect : public FieldEffectObject {
public:
    Platform::Ref<Platform::LineRenderer> effLine;
    std::vector<std::shared_ptr<Platform::Material>> effMaterials;  // index = colour - 1
    std::vector<Platform::Vector3> linePoses;
    float totalSec = 0;
    Platform::Vector3 startPos;
    Platform::Vector3 endPos;
    Platform::Vector3 curveValueVec{0, 0.35f, 0};
    Platform::Vector3 waveValueVec{0.025f, 0.025f, 0};

    void StartEffect(float x_p, float y_p, Platform::GameObject* target_p, BrindleCore::BoardBlockData::BLOCK_COLOR color_p,
                     float sec_p);

private:
    Platform::Routine LineProcess();
};

class FieldBonusSpot : public Platform::Behaviour {
public:
    std::vector<Platform::Ref<Platform::TextRenderer>> txtTargets;
    std::shared_ptr<AnimationCurve> animationCurve;  // the pop, evaluated from 0 to 1
    float duration = 0.3f;
    Platform::Ref<FieldEffectObject> fxPlus;
    Platform::Color colorTextSaturation{0.65f, 0.65f, 0.65f, 1};
    Platform::Color colorWhite = Platform::Color::white();

    void ChangeBonusSpotText(const std::string& text_p);
    void ActionTweenScale();
    void SetTextSaturation(float saturationValue);

private:
    Platform::Routine PopProcess(Platform::Ref<Platform::TextRenderer> label);
};

class ObjectFlicker : public Platform::Behaviour {
public:
    float visibleSec = 1;
    float invisibleSec = 0.18f;
    Platform::Ref<Platform::GameObject> targetObj;

    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Routine FlickerProcess();
    Platform::RoutineHandle routine_;
};

class ObjectUVAnimation : public Platform::Behaviour {
public:
    Platform::Vector2 offset{0, 0};
    int ImageMin = 0;
    float ImageRate_X = 0;
    float ImageRate_Y = 0;
    int ImageCurNum = 0;
    Platform::Ref<Platform::Renderer> render;
    float ImageNum = 0;
    float _curDelayTime = 0;
    float _delayMax = 0;
    Platform::Vector2 vSpriteImageSize{4, 1};
    int ImageMax = 3;
    float _frame = 0;

    void Start() override;
    void Update() override;
};

class TextureUVScroll : public Platform::Behaviour {
public:
    Platform::Vector2 texcoord{0, 0};
    int materialIndex = 0;
    std::string textureName = "_MainTex";
    Platform::Vector2 UVaniRate{1, 1};
    Platform::Vector2 TexUVScale{1, 1};

    void Start() override;
    void LateUpdate() override;

private:
    Platform::Ref<Platform::Renderer> renderer_;
};

}  // namespace Brindle
