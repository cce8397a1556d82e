/*
 * Builds a skill button from two stacked pairs of panels and shows its state by activating one
 * pair and hiding the other. Two timed routines animate it on the game clock: an in-use motion
 * that loops until isActiving is cleared, and a hammer hit that runs once and leaves the button in
 * its used look. Both write the scale of the same root object, and both end at scale 1. Most parts
 * are checked before use, so a button with some of them unset still works.
 */
#include "match/UIGameSkillButton.h"

#include <cmath>

#include "data/MathDatas.h"
#include "data/ResourceManager.h"
#include "match/GamePlay.h"
#include "match/UIGameLooks.h"
#include "match/UIGameParts.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Resources.h"

namespace Brindle {

using Platform::Color;
using Platform::GameObject;
using Platform::Image;
using Platform::Vector3;

namespace {

constexpr const char* kSkillPath = "UIResources/UISkill/";

// The opponent's look of these skills is a variant of its own.
bool HasEnemyVariant(const std::string& skill) { return skill == "SK003" || skill == "SK004"; }

}  // namespace

UIGameSkillButton* UIGameSkillButton::Create(GameObject& parent, const std::string& name) {
    using namespace UIGameLooks;
    GameObject* root = parent.AddChild(name);
    Sized(*root, {SIZE, SIZE});
    auto* skill = root->AddComponent<UIGameSkillButton>();
    // Without art: a panel in the side's colour (given by the display) while usable, grey once used.
    skill->imgBackground_Off = AddPanel(*root, "imgBackground_Off", {SIZE, SIZE}, kSpent);
    skill->imgBackground_On = AddPanel(*root, "imgBackground_On", {SIZE, SIZE}, Color::white());
    skill->imgBackground_On->raycastTarget = true;
    skill->imgIcon_Off = AddPanel(*root, "imgIcon_Off", {ICON_SIZE, ICON_SIZE}, Faded(Color::white(), 0.25f));
    skill->imgIcon_On = AddPanel(*root, "imgIcon_On", {ICON_SIZE, ICON_SIZE}, Faded(Color::white(), 0.6f));
    auto* press = root->AddComponent<Platform::Button>();
    press->targetGraphic = skill->imgBackground_On.get();
    skill->button = press;
    skill->effIdle = AddStoppedEffect(*root, "effIdle");
    skill->effHit = AddStoppedEffect(*root, "effHit");
    GameObject* flash = root->AddChild("objEffImg");
    skill->objEffImg = flash;
    // Both flash images hang under objEffImg, so scaling that one object enlarges them together:
    // at its final scale of 2 they span 144 and 172.8 units over a 72-unit button.
    skill->imgEff_On1 = AddPanel(*flash, "imgEff_On1", {SIZE, SIZE}, Color::white());
    skill->imgEff_On2 = AddPanel(*flash, "imgEff_On2", {SIZE * 1.2f, SIZE * 1.2f}, Faded(Color::white(), 0.5f));
    flash->SetActive(false);
    skill->OnEnable();
    return skill;
}

// Acts once in the button's life. Later activations, such as the one in StartActiveMotion, return
// at the flag and leave the effects as they are.
void UIGameSkillButton::OnEnable() {
    if (firstShown_ || !effIdle) return;  // the builder calls again once its parts exist
    firstShown_ = true;
    effIdle->StopEffect();
    if (effHit) effHit->StopEffect();
}

void UIGameSkillButton::AddListener(std::function<void()> action) {
    if (button) button->onClick.AddListener(std::move(action));
}

// The variant suffix goes on the lit icon alone: for the opponent's SK003 the lit path ends in
// "SK003_2", while the used icon is still looked up as "SK003_dis".
void UIGameSkillButton::SetSkillIcon(const std::string& skill, bool isEnemySkill) {
    const std::string onPath = std::string(kSkillPath) + skill + (isEnemySkill && HasEnemyVariant(skill) ? "_2" : "");
    std::shared_ptr<const Platform::Sprite> on, off;
    if (ResourceManager::instance) {
        // The opponent's icon is loaded by its full path because that path may carry the suffix;
        // the player's own goes by skill id.
        on = isEnemySkill ? ResourceManager::LoadResourceTexture(onPath) : ResourceManager::GetSkillImage(skill, false);
        off = ResourceManager::GetSkillImage(skill + "_dis", false);
    } else {
        on = Platform::Resources::Get().LoadSprite(onPath);
        off = Platform::Resources::Get().LoadSprite(std::string(kSkillPath) + skill + "_dis");
    }
    // Without art the window draws the skill's icon for the path.
    if (imgIcon_On) imgIcon_On->sprite = UIGameLooks::OrPlaceholder(std::move(on), isEnemySkill ? onPath : std::string(kSkillPath) + skill);
    if (imgIcon_Off) imgIcon_Off->sprite = UIGameLooks::OrPlaceholder(std::move(off), std::string(kSkillPath) + skill + "_dis");
}

// The two pairs must stay opposite, so change the look through here. Hiding imgBackground_On also
// removes the graphic that was made the raycast target for presses.
void UIGameSkillButton::SetActiveButton(bool isActive) {
    if (imgBackground_On) imgBackground_On->gameObject().SetActive(isActive);
    if (imgIcon_On) imgIcon_On->gameObject().SetActive(isActive);
    if (imgBackground_Off) imgBackground_Off->gameObject().SetActive(!isActive);
    if (imgIcon_Off) imgIcon_Off->gameObject().SetActive(!isActive);
}

// No separate field holds the state: the lit icon's own active flag is the answer, and a button
// without that icon counts as used.
bool UIGameSkillButton::IsActive() const { return imgIcon_On && imgIcon_On->gameObject().activeSelf(); }

void UIGameSkillButton::StartIdleEffect() {
    if (effIdle) effIdle->StartEffect();
}

void UIGameSkillButton::StopIdleEffect() {
    if (effIdle) effIdle->StopEffect();
}

void UIGameSkillButton::SetScale(float s) { transform().SetLocalScale({s, s, 1}); }

// Moves y alone and keeps x and z, so the place given to the button along the row survives the
// motion.
void UIGameSkillButton::SetY(float y) {
    Vector3 p = transform().localPosition();
    p.y = y;
    transform().SetLocalPosition(p);
}

void UIGameSkillButton::StartActiveMotion() {
    // Set before the routine starts, since its bounce loop runs only while this is true. The
    // object is activated first as well, because the previous motion ended by deactivating it.
    isActiving = true;
    gameObject().SetActive(true);
    StartRoutine("ActiveMotionProcess", [this] { return ActiveMotionProcess(); });
}

Platform::Routine UIGameSkillButton::ActiveMotionProcess() {
    SetScale(1);
    co_await Platform::NextFrame();
    StartIdleEffect();
    for (float start = clock().time(), t = 0; t < 0.25f; t = clock().time() - start) {
        // Grows linearly from 1 to 1.25 over a quarter second; at t = 0.125 the scale is 1.125.
        SetScale(1 + 0.25f * t / 0.25f);
        co_await Platform::NextFrame();
    }
    // The loop leaves as soon as t reaches 0.25, so its last pass falls short of the target. The
    // exact end value is set here.
    SetScale(1.25f);
    const float bounceStart = clock().time();
    float y = 0;
    // StopActiveMotion only clears the flag; the loop notices when it next resumes, and the way
    // back down follows from there.
    while (isActiving) {
        // The absolute value folds the lower half of the wave upwards, giving hops between 0 and
        // 10 units that never dip under the rest height.
        y = std::abs(MathDatas::Sin((clock().time() - bounceStart) * 270.0f)) * 10.0f;
        SetY(y);
        co_await Platform::NextFrame();
    }
    StopIdleEffect();
    // The descent starts from the last height shown, so stopping in mid-hop causes no jump: from y
    // = 8, halfway through gives y = 4 and scale 1.125.
    const float fromY = y;
    for (float start = clock().time(), t = 0; t < 0.25f; t = clock().time() - start) {
        const float r = t / 0.25f;
        SetY(fromY + (0 - fromY) * r);
        SetScale(1.25f + (1 - 1.25f) * r);
        co_await Platform::NextFrame();
    }
    // Rest is y 0 and scale 1, whatever the object had before the motion. To place the button at
    // another height, move its parent.
    SetY(0);
    SetScale(1);
    gameObject().SetActive(false);  // ends this routine
}

// Cutting the hit short also skips its last steps: the button keeps its current look and
// HideSkillInfo is not called. The scale is reset because the hit may have been stopped while
// shrinking.
void UIGameSkillButton::HideEffectImages() {
    // A hit still running would go on over the redrawn match (and close the hammer panel late).
    StopRoutine("HammerHitEffectProcess");
    if (effHit) effHit->StopEffect();
    if (objEffImg) objEffImg->SetActive(false);
    SetScale(1);
}

void UIGameSkillButton::StartHammerHitEffect(int skillIndex_p) {
    // Kept in a member because the routine reads it only at its very end, about 0.75 s later (0.3
    // + 0.35 + 0.1).
    skillIndex = skillIndex_p;
    StartRoutine("HammerHitEffectProcess", [this] { return HammerHitEffectProcess(); });
}

Platform::Routine UIGameSkillButton::HammerHitEffectProcess() {
    if (effHit) effHit->StartEffect();
    co_await Platform::WaitForSeconds(0.3f);
    StopIdleEffect();
    if (effHit) effHit->StopEffect();
    if (objEffImg) {
        // Off and on again, so that the flash gets a fresh activation even if it was still
        // showing.
        objEffImg->SetActive(false);
        objEffImg->SetActive(true);
    }
    for (float start = clock().time(), t = 0; t < 0.35f; t = clock().time() - start) {
        const float r = t / 0.35f;
        for (auto* img : {imgEff_On1.get(), imgEff_On2.get()})
            if (img) img->color.a = 1 - r;
        // Eases out: the flash scale is 1 at r = 0, already 1.75 at r = 0.5, and 2 at r = 1.
        // Meanwhile the button itself shrinks evenly from 1.4 to 1.
        const float flash = 2 - (1 - r) * (1 - r);
        if (objEffImg) objEffImg->transform().SetLocalScale({flash, flash, 1});
        SetScale(1.4f - 0.4f * r);
        co_await Platform::NextFrame();
    }
    // The loop ends before drawing r = 1, so the final alpha and scales are written out here.
    for (auto* img : {imgEff_On1.get(), imgEff_On2.get()})
        if (img) img->color.a = 0;
    if (objEffImg) objEffImg->transform().SetLocalScale({2, 2, 1});
    SetScale(1);
    SetActiveButton(false);
    co_await Platform::WaitForSeconds(0.1f);
    if (objEffImg) objEffImg->SetActive(false);
    // A callback set by the owner replaces the match's display altogether; the two are never both
    // told.
    if (hideSkillInfo) hideSkillInfo(skillIndex);
    else if (GamePlay::instance && GamePlay::instance->uiGame) GamePlay::instance->uiGame->screen().HideSkillInfo(skillIndex);
}

}  // namespace Brindle
