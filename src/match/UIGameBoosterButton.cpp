/*
 * Builds and drives one side's energy gauge: a bar whose width follows energy out of a maximum,
 * number labels, a booster icon on a card, and effects. Init clears both values; SetBoosterMax
 * then has to come before SetBooster, which works out widths and the full-gauge effect from
 * maxBooster. SetBooster stores the new energy at once and either draws it directly or hands the
 * old and new values to a routine that moves bar and number over several frames. A change of
 * maximum can be split, so that the label keeps the old number for a while after the new one is
 * stored.
 */
#include "match/UIGameBoosterButton.h"

#include <cmath>
#include <string>

#include "board/GameBoard.h"
#include "data/MathDatas.h"
#include "data/ResourceManager.h"
#include "match/UIGameLooks.h"
#include "match/ScalePulse.h"
#include "match/UIGameParts.h"
#include "platform/ui/RectTransform.h"

namespace Brindle {

using Platform::GameObject;
using Platform::Label;
using Platform::Vector3;

namespace {

// Icons of these boosters face the same way on both sides.
bool KeepsIconFacing(const std::string& id) { return id == "BST_010" || id == "BST_003" || id == "BST_006"; }

}  // namespace

UIGameBoosterButton* UIGameBoosterButton::Create(GameObject& parent, const std::string& name) {
    using namespace UIGameLooks;
    // With a gauge 126 wide, cardX is -63 - 42 = -105, so the 64 wide card spans -137 to -73 and
    // clears the track, whose left edge is at -67.
    constexpr float cardX = -GAUGE_WIDTH / 2.0f - 42, card = 64, icon = 46;
    GameObject* root = parent.AddChild(name);
    auto* button = root->AddComponent<UIGameBoosterButton>();
    button->imgBoosterCard = AddPanel(*root, "imgBoosterCard", {card, card}, kPanel, {cardX, 0});
    button->imgBoosterIcon = AddPanel(*root, "imgBoosterIcon", {icon, icon}, kPanel, {cardX, 0});
    AddPanel(*root, "imgBoosterTrack", {GAUGE_WIDTH + 8.0f, GAUGE_HEIGHT + 8.0f}, kTrack);
    Platform::Image* bar = AddPanel(*root, "imgBoosterGauge", {0, GAUGE_HEIGHT}, Platform::Color::white(), {-GAUGE_WIDTH / 2.0f, 0});
    bar->rectTransform()->pivot = {0, 0.5f};  // the bar grows to the right from its left end
    button->imgBoosterGauge = bar;
    auto number = [root](const char* name, const char* text, float x) {
        GameObject* object = root->AddChild(name);
        object->transform().SetLocalPosition({x, 0, 0});
        auto* label = object->AddComponent<Label>();
        label->text = text;
        label->fontSize = 24;
        return label;
    };
    button->txtBoosterNow = number("txtBoosterNow", "", -28);
    number("txtBoosterSlash", "/", 0);
    button->txtBoosterMax = number("txtBoosterMax", "", 28);
    button->objAddBooster = root->AddChild("objAddBooster");
    button->effAddBooster = AddStoppedEffect(*root, "effAddBooster");
    button->effBoosterGauge = AddStoppedEffect(*root, "effBoosterGauge");
    button->effBoosterGaugeMax = AddStoppedEffect(*root, "effBoosterGaugeMax");
    // animatorMyBooster is left unset here; until one is assigned, PlayAnimShow, PlayAnimHide and
    // PlayAnimMaxNumber do nothing.
    return button;
}

// With a maximum of 10, energy 5 is half of 126, so 63. A maximum of zero or less, as after Init,
// gives 0 and avoids the division.
float UIGameBoosterButton::GaugeWidth(int energy) const {
    if (maxBooster <= 0) return 0;
    return Platform::Lerp(0.0f, static_cast<float>(GAUGE_WIDTH), static_cast<float>(energy) / static_cast<float>(maxBooster));
}

// Reads the width the bar has now, which during a charge can differ from GaugeWidth(nowBooster).
float UIGameBoosterButton::gaugeWidth() const {
    auto* rect = imgBoosterGauge ? imgBoosterGauge->rectTransform() : nullptr;
    return rect ? rect->sizeDelta.x : 0;
}

void UIGameBoosterButton::SetGaugeWidth(float width) {
    if (auto* rect = imgBoosterGauge ? imgBoosterGauge->rectTransform() : nullptr) rect->sizeDelta = {width, GAUGE_HEIGHT};
}

void UIGameBoosterButton::Init(const std::string& boosterID, bool isMy) {
    nowBooster = maxBooster = 0;
    if (auto* resources = ResourceManager::instance) {
        if (imgBoosterIcon) {
            imgBoosterIcon->sprite =
                UIGameLooks::OrPlaceholder(ResourceManager::GetBoosterImage(boosterID), ResourceManager::BoosterImagePath(boosterID));
            const float x = !isMy && !KeepsIconFacing(boosterID) ? -1.0f : 1.0f;
            auto& t = imgBoosterIcon->transform();
            const Vector3 s = t.localScale();
            // The sign goes on the absolute x scale, so a repeated Init cannot turn a mirrored
            // icon back by accident: -1 stays -1 for the other side and becomes 1 for one's own.
            t.SetLocalScale({x * std::abs(s.x), s.y, s.z});
        }
        if (imgBoosterCard) imgBoosterCard->sprite = resources->GetBoosterCardImage(boosterID, false);
    }
    SetGaugeWidth(0);
    if (txtBoosterNow) txtBoosterNow->text = "0";
    if (txtBoosterMax) {
        txtBoosterMax->text = "0";
        txtBoosterMax->color = Platform::Color::white();
    }
    for (auto* e : {effAddBooster.get(), effBoosterGauge.get(), effBoosterGaugeMax.get()})
        if (e) e->StopEffect();
}

void UIGameBoosterButton::SetBooster(int e, bool isAnimation, bool isRefresh) {
    if (isRefresh) comingEffectNum = 0;
    // A charge still running is stopped first, or it would go on writing its own width and number
    // over the new ones.
    StopRoutine(boosterAnimationProcess);
    if (e != nowBooster && isAnimation) {
        // The start values come from nowBooster, not from the bar as drawn, so a charge cut short
        // is followed by one that starts at its target. They have to be passed before nowBooster
        // changes below.
        boosterAnimationProcess = StartRoutine(ChargeBoosterAnimationProcess(GaugeWidth(nowBooster), GaugeWidth(e), nowBooster, e));
    } else {
        if (txtBoosterNow) txtBoosterNow->text = std::to_string(e);
        SetGaugeWidth(GaugeWidth(e));
    }
    nowBooster = e;
    if (effBoosterGaugeMax) {
        if (maxBooster > 0 && e >= maxBooster) effBoosterGaugeMax->StartEffect();
        else effBoosterGaugeMax->StopEffect();
    }
}

// The bar is not redrawn here; it keeps its width until the next SetBooster.
void UIGameBoosterButton::SetBoosterMax(int max) {
    maxBooster = max;
    if (txtBoosterMax) txtBoosterMax->text = std::to_string(max);
}

// With 10 and 8 the label still reads 10 while maxBooster is already 8. PlayAnimMaxNumber looks
// for that difference before it sets its trigger, and UpdateMaxNumber ends it.
void UIGameBoosterButton::SetBoosterMaxIncDec(int sourNum, int destNum) {
    maxBooster = destNum;
    if (txtBoosterMax) txtBoosterMax->text = std::to_string(sourNum);
}

void UIGameBoosterButton::PlayAnimMaxNumber() {
    if (animatorMyBooster && txtBoosterMax && txtBoosterMax->text != std::to_string(maxBooster))
        animatorMyBooster->SetTrigger("MAX_NUMBER");
}

void UIGameBoosterButton::UpdateMaxNumber() {
    if (!txtBoosterMax) return;
    txtBoosterMax->text = std::to_string(maxBooster);
    // The label keeps this colour until Init makes it white again.
    txtBoosterMax->color = Platform::Color(1.0f, 0xEA / 255.0f, 0x39 / 255.0f, 1.0f);
}

void UIGameBoosterButton::PlayAnimShow() {
    if (animatorMyBooster) animatorMyBooster->SetBool("IS_DISAPPEAR", false);
}

void UIGameBoosterButton::PlayAnimHide() {
    if (animatorMyBooster) animatorMyBooster->SetBool("IS_DISAPPEAR", true);
}

void UIGameBoosterButton::StartAddBoosterAnimation() {
    // Stopping the earlier pulse keeps two of them from scaling objAddBooster at the same time.
    StopRoutine(mCoroutine);
    mCoroutine = StartRoutine(AddBoosterAnimationProcess());
}

// The share is not clamped: 15 of 10 gives 1.5.
float UIGameBoosterButton::GetBoosterGagueValue(float value) const {
    return maxBooster <= 0 ? 0.0f : value / static_cast<float>(maxBooster);
}

// The cast cuts off the fraction: from 3 to 8 at 0.5 gives 5.5, returned as 5.
int UIGameBoosterButton::GetIntLerp(int start, int end, float value) {
    return static_cast<int>(static_cast<float>(end - start) * value + static_cast<float>(start));
}

Platform::Routine UIGameBoosterButton::ChargeBoosterAnimationProcess(float before, float after, int from, int to) {
    if (effBoosterGauge) effBoosterGauge->StartEffect();
    totalSec = 0.2f;
    startTime = GameBoard::time;
    endTime = startTime + totalSec;
    while (GameBoard::time < endTime) {
        const float t = GameBoard::time - startTime;
        timeRate = MathDatas::easeOut(t, 0, 1, 1, totalSec);
        SetGaugeWidth(Platform::Lerp(before, after, timeRate));
        // The number runs evenly with time while the bar follows the eased rate: from 2 to 6,
        // after 0.1 of 0.2 s, it shows 4.
        if (txtBoosterNow) txtBoosterNow->text = std::to_string(GetIntLerp(from, to, t / totalSec));
        co_await Platform::NextFrame();
    }
    // The last pass of the loop falls before endTime, so the exact final number and width are
    // written here.
    if (txtBoosterNow) txtBoosterNow->text = std::to_string(to);
    SetGaugeWidth(after);
    co_await Platform::NextFrame();
    // The maximum is read after the animation, so a change made during the charge counts.
    if (to == maxBooster) PlayAnimHide();
}

Platform::Routine UIGameBoosterButton::AddBoosterAnimationProcess() {
    if (effAddBooster) effAddBooster->StartEffect();
    totalSec = 0.1f;
    co_await ScalePulse(objAddBooster.get(), scale, totalSec, startTime, endTime, timeRate);
}

}  // namespace Brindle
