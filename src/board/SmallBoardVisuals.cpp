/*
 * Each component here changes what it shows from the frame clock, in one of two ways. The bolt
 * line, the bonus text pop and the blinking child run as routines that wait a frame or some
 * seconds between steps, so a reference to another object is tested again after a wait. The sheet
 * animation and the texture scroll instead keep their progress in fields and write it to the
 * material once a frame. A missing line, label, target or material skips the drawing step and
 * raises no error.
 */
#include "board/SmallBoardVisuals.h"

#include <cmath>

#include "board/BoardViewHooks.h"
#include "data/MathDatas.h"
#include "platform/engine/Clock.h"
#include "ui/LabelStringMessenger.h"

namespace Brindle {

using Platform::Color;
using Platform::Routine;
using Platform::Vector3;

void SendChangeText(Platform::GameObject& object, const std::vector<std::string>& texts) {
    for (auto* messenger : object.GetComponents<LabelStringMessenger>()) messenger->MSG_ChangeText(texts);
}

// Both ends are fixed here, so a target that moves later is not followed. Without a target the end
// equals the start, and taking the start's z keeps the line at one depth. The buffer is sized to
// the renderer's point count, which LineProcess then uses as its own count.
void CubeLineEffect::StartEffect(float x_p, float y_p, Platform::GameObject* target_p,
                                 BrindleCore::BoardBlockData::BLOCK_COLOR color_p, float sec_p) {
    FieldEffectObject::StartEffect(sec_p);
    x(x_p);
    y(y_p);
    UpdateTramsform();
    const int n = effLine ? effLine->positionCount() : 0;
    if (static_cast<int>(linePoses.size()) != n) linePoses.assign(static_cast<std::size_t>(n), Vector3{});
    const int c = static_cast<int>(color_p);
    // A colour outside the material list leaves the line's material as it is.
    if (effLine && c >= 1 && c <= static_cast<int>(effMaterials.size()))
        effLine->material = effMaterials[static_cast<std::size_t>(c - 1)];
    startPos = transform().position();
    endPos = target_p ? target_p->transform().position() : startPos;
    endPos.z = startPos.z;
    totalSec = sec_p;
    StartRoutine("LineProcess", [this] { return LineProcess(); });
}

// Computes the resting curve once, then each frame redraws it with a moving wave until totalSec
// has passed.
Routine CubeLineEffect::LineProcess() {
    const int n = static_cast<int>(linePoses.size());
    std::vector<Vector3> base(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        const float d = static_cast<float>(j) / static_cast<float>(n);
        base[static_cast<std::size_t>(j)] = startPos + (endPos - startPos) * d + curveValueVec * MathDatas::Sin(180 * d);
    }
    const float started = clock().time();
    for (;;) {
        const float elapsed = clock().time() - started;
        if (elapsed > totalSec) break;
        // The line shoots out during the first 0.2 s. With 20 points at 0.05 s, f is 5: points 0
        // to 4 stand at their own places and the other 15 are bunched on point 5. Once f reaches
        // n, front is held at n - 1 to stay inside the array.
        const float f = elapsed < 0.2f ? static_cast<float>(n) * elapsed / 0.2f : static_cast<float>(n);
        const int front = std::min(static_cast<int>(std::floor(f)), n - 1);
        for (int j = 0; j < n; ++j) {
            Vector3 p = static_cast<float>(j) < f ? base[static_cast<std::size_t>(j)] : base[static_cast<std::size_t>(front)];
            p += waveValueVec * MathDatas::Sin(1440.0f * static_cast<float>(j) / static_cast<float>(n) - 1034.0f * clock().time());
            linePoses[static_cast<std::size_t>(j)] = p;
        }
        if (effLine) effLine->SetPositions(linePoses);
        co_await Platform::NextFrame();
    }
    co_await Platform::NextFrame();
}

// Writes the text to every live label, but plays the sound and the pop only if none of them showed
// it already. Labels "3" and "3" changed to "4" pop; labels "3" and "4" both end as "4" without
// one.
void FieldBonusSpot::ChangeBonusSpotText(const std::string& text_p) {
    bool allDiffered = true;
    for (auto& label : txtTargets) {
        if (!label) continue;
        if (label->text == text_p) allDiffered = false;
        label->text = text_p;
    }
    if (!allDiffered) return;
    BoardViewHooks::Get().ReadySound("ingame_mode_spot2");
    ActionTweenScale();
}

void FieldBonusSpot::ActionTweenScale() {
    for (std::size_t i = 0; i < txtTargets.size(); ++i) {
        if (!txtTargets[i]) continue;
        // The index gives each label's routine a name of its own, and the captured copy of the
        // reference outlives this loop.
        StartRoutine("PopProcess" + std::to_string(i), [this, label = txtTargets[i]] { return PopProcess(label); });
    }
    if (fxPlus) fxPlus->StartEffect(2);
}

Routine FieldBonusSpot::PopProcess(Platform::Ref<Platform::TextRenderer> label) {
    if (!label) co_return;
    label->transform().SetLocalScale({1, 1, 1});
    float p = 0;
    while (label) {
        const float before = p;
        p += clock().deltaTime();
        // The test uses the time before this frame's step, so the frame that crosses the end is
        // still drawn. With a duration of 0.3 and steps of 0.25 s, the curve is evaluated at about
        // 0.83 and 1.67, then the loop ends and the scale returns to 1.
        if (before > duration) break;
        const float s = 1 + (animationCurve ? animationCurve->Evaluate(duration > 0 ? p / duration : 1) : 0);
        label->transform().SetLocalScale({s, s, s});
        co_await Platform::NextFrame();
    }
    if (label) label->transform().SetLocalScale({1, 1, 1});
}

// Tints the first label only: 0 gives the grey, 1 gives white, and values outside that range are
// clamped.
void FieldBonusSpot::SetTextSaturation(float saturationValue) {
    if (txtTargets.empty() || !txtTargets.front()) return;
    txtTargets.front()->color = Color::Lerp(colorTextSaturation, colorWhite, Platform::Clamp01(saturationValue));
}

void ObjectFlicker::OnEnable() { routine_ = StartRoutine([this] { return FlickerProcess(); }()); }

// FlickerProcess has no end of its own, so the kept handle is what stops it.
void ObjectFlicker::OnDisable() { StopRoutine(routine_); }

Routine ObjectFlicker::FlickerProcess() {
    for (;;) {
        if (targetObj) {
            targetObj->SetActive(true);
            co_await Platform::WaitForSeconds(visibleSec);
            if (targetObj) targetObj->SetActive(false);
            co_await Platform::WaitForSeconds(invisibleSec);
        }
        // This wait also runs when there is no target; without it the loop would spin forever
        // inside one frame.
        co_await Platform::NextFrame();
    }
}

void ObjectUVAnimation::Start() {
    if (!render) render = gameObject().GetComponent<Platform::Renderer>();
}

void ObjectUVAnimation::Update() {
    if (vSpriteImageSize.x == 0 && vSpriteImageSize.y == 0) return;
    // Seconds per step: a _frame of 60 with an ImageMax of 3 gives 1/3 s. The clamp below lets a
    // shortened delay take effect at once instead of after the old one runs out.
    const float delay = ImageMax != 0 ? _frame / 60.0f / static_cast<float>(ImageMax) : 0.0f;
    _delayMax = delay;
    if (_curDelayTime > delay) _curDelayTime = delay;
    _curDelayTime -= clock().deltaTime();
    if (_curDelayTime <= 0) {
        ImageNum += 1;
        _curDelayTime = delay;
    }
    ImageRate_X = 1.0f / vSpriteImageSize.x;
    ImageRate_Y = 1.0f / vSpriteImageSize.y;
    // A range of one image has a span of 0, which the division below could not take.
    if (ImageMax == ImageMin) return;
    const int span = ImageMax - ImageMin;
    const int c = span + 1;
    int k = static_cast<int>(static_cast<float>(c) / static_cast<float>(span) * ImageNum);
    if (k > span) k %= c;
    ImageCurNum = ImageMin + k;
    const int columns = static_cast<int>(vSpriteImageSize.x);
    if (columns <= 0 || vSpriteImageSize.y == 0) return;
    // Cells are counted along a row first. On a 4 by 1 sheet, cell 2 gives the offset (0.5, 0),
    // and the scale shows a quarter of the width.
    offset = {static_cast<float>(ImageCurNum % columns) / vSpriteImageSize.x,
              static_cast<float>(ImageCurNum / columns) / vSpriteImageSize.y};
    if (render && render->material) {
        render->material->mainTextureOffset = offset;
        render->material->mainTextureScale = {ImageRate_X, ImageRate_Y};
    }
}

void TextureUVScroll::Start() {
    renderer_ = gameObject().GetComponent<Platform::Renderer>();
    if (renderer_ && renderer_->material) TexUVScale = renderer_->material->mainTextureScale;
}

void TextureUVScroll::LateUpdate() {
    const float dt = clock().deltaTime();
    // fmod keeps the offset between -1 and 1 so it does not lose precision over time: 0.9 plus 0.2
    // becomes 0.1. It advances before the renderer is checked, so a disabled renderer resumes
    // where the scroll has got to.
    texcoord.x = std::fmod(texcoord.x + UVaniRate.x * dt, 1.0f);
    texcoord.y = std::fmod(texcoord.y + UVaniRate.y * dt, 1.0f);
    // One material per renderer here: only index 0 names one.
    if (!renderer_ || !renderer_->enabled() || materialIndex != 0 || !renderer_->material) return;
    if (textureName == "_MainTex") renderer_->material->mainTextureOffset = texcoord;
    else {
        renderer_->material->SetFloat(textureName + "_OffsetX", texcoord.x);
        renderer_->material->SetFloat(textureName + "_OffsetY", texcoord.y);
    }
}

}  // namespace Brindle
