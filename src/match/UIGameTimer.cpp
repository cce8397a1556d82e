/*
 * Draws the turn clock as a filled image whose amount follows a slider used purely as a value
 * holder. SetUp clears the display, SetSide switches it to the side on turn, and SetValue moves
 * the fill in between. Each side change also starts a short routine that sets the turn icons
 * beside their captions. The four effects are reached through ClockEffect values and are started,
 * placed and stopped independently of the bar.
 */
#include "match/UIGameTimer.h"

#include "data/GameOptions.h"
#include "data/PlatformBridge.h"
#include "match/UIGame.h"
#include "match/UIGameParts.h"
#include "platform/engine/Resources.h"

namespace Brindle {

using Platform::GameObject;

namespace {
constexpr float BAR_WIDTH = 590, BAR_HEIGHT = 22;
// The fill's tint per side where its sprite is missing.
constexpr Platform::Color kSideColours[2] = {{0.25f, 0.55f, 1}, {1, 0.32f, 0.32f}};

// Takes the reference itself, so callers can toggle an object that was never assigned or no longer
// exists.
void SetActive(const Platform::Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->SetActive(on);
}
}  // namespace

UIGameTimer* UIGameTimer::Create(GameObject& parent) {
    GameObject* root = parent.AddChild("UIGameTimer");
    root->AddComponent<Platform::RectTransform>()->sizeDelta = {BAR_WIDTH, BAR_HEIGHT};
    auto* timer = root->AddComponent<UIGameTimer>();
    GameObject* bar = root->AddChild("sldTimer");
    bar->AddComponent<Platform::RectTransform>()->SetStretch();
    timer->sldTimer = bar->AddComponent<Platform::Slider>();
    // The slider stores the value and must not react to the player dragging it.
    timer->sldTimer->interactable = false;
    auto* track = bar->AddComponent<Platform::Image>();
    track->color = {0, 0, 0, 0.45f};
    track->raycastTarget = false;
    GameObject* fill = bar->AddChild("imgTimer");
    fill->AddComponent<Platform::RectTransform>()->SetStretch();
    timer->imgTimer = fill->AddComponent<Platform::Image>();
    timer->imgTimer->type = Platform::Image::Type::Filled;
    timer->imgTimer->raycastTarget = false;
    // Index 0 is the local side and 1 the opponent's, the same order as kSideColours. SetSide
    // relies on both arrays agreeing.
    timer->timerSprites = {Platform::Resources::Get().LoadSprite("UIResources/UIGame/timer_blue"),
                           Platform::Resources::Get().LoadSprite("UIResources/UIGame/timer_red")};
    // Describes one side's caption and icon. The pointers lead to the timer's own reference
    // members, so a single loop can build both sides and fill them in.
    struct Mark {
        const char* icon;
        const char* label;
        float x;
        Platform::Ref<GameObject>* iconRef;
        Platform::Ref<Platform::Label>* labelRef;
    };
    // The holders stand at a quarter of the bar's width either side of the middle, -147.5 and
    // 147.5, and each caption is 295 wide, half the bar.
    for (const Mark& m : {Mark{"objMyTurnIcon", "txtMyTurn", -BAR_WIDTH / 4, &timer->objMyTurnIcon, &timer->txtMyTurn},
                          Mark{"objEnemyTurnIcon", "txtEnemyTurn", BAR_WIDTH / 4, &timer->objEnemyTurnIcon, &timer->txtEnemyTurn}}) {
        // Caption and icon are siblings under one holder, which lets TurnIconTransformProcess
        // place the icon from the caption's width alone.
        GameObject* holder = root->AddChild(std::string(m.label) + "Body");
        holder->transform().SetLocalPosition({m.x, 30, 0});
        GameObject* label = holder->AddChild(m.label);
        label->AddComponent<Platform::RectTransform>()->sizeDelta = {BAR_WIDTH / 2, 32};
        *m.labelRef = label->AddComponent<Platform::Label>();
        (*m.labelRef)->fontSize = 22;
        *m.iconRef = holder->AddChild(m.icon);
    }
    timer->effMyTimer = AddStoppedEffect(*root, "effMyTimer");
    timer->effEnemyTimer = AddStoppedEffect(*root, "effEnemyTimer");
    timer->effMyTimerLast = AddStoppedEffect(*root, "effMyTimerLast");
    timer->effEnemyTimerLast = AddStoppedEffect(*root, "effEnemyTimerLast");
    return timer;
}

// Leaves the sprite, the direction and the effects as they are; the next SetSide brings one side's
// marks back.
void UIGameTimer::SetUp() {
    for (auto* mark : {objMyTurnIcon.get(), objEnemyTurnIcon.get()})
        if (mark) mark->SetActive(false);
    for (auto* label : {txtMyTurn.get(), txtEnemyTurn.get()})
        if (label) label->gameObject().SetActive(false);
    SetValue(0);
    if (txtMyTurn) txtMyTurn->text = UIGame::GetText("UI_GAME_TIMER_YOURTURN");
    if (txtEnemyTurn) txtEnemyTurn->text = UIGame::GetText("UI_GAME_TIMER_OPPONENTSTURN");
    const int language = GameOptions::GetLanguageCode();
    // Both Chinese captions sit 2 units higher than those of other languages.
    if (language == GameOptions::LANGUAGE_CHINESE_SIMPLIFIED || language == GameOptions::LANGUAGE_CHINESE_TRADITIONAL) {
        for (auto* label : {txtMyTurn.get(), txtEnemyTurn.get()})
            if (auto* rect = label ? label->rectTransform() : nullptr) rect->anchoredPosition = {0, 2};
    }
}

void UIGameTimer::SetValue(float v) {
    if (sldTimer) sldTimer->SetValueWithoutNotify(v);
    // The fill is read back from the slider, so the picture and value() agree even if the slider
    // adjusted v. Without a slider, v is used directly.
    if (imgTimer) imgTimer->fillAmount = sldTimer ? sldTimer->value() : v;
}

void UIGameTimer::SetSide(int turn) {
    // Only 0 means the local player; every other value is shown as the opponent's turn.
    const bool mine = turn == 0;
    direction = mine ? FillDirection::LeftToRight : FillDirection::RightToLeft;
    if (imgTimer) {
        imgTimer->sprite = timerSprites[mine ? 0 : 1];
        // White leaves the sprite's own colours untouched, while a missing sprite gets the side's
        // tint. This is set at each change because the previous side may have needed the other
        // case.
        imgTimer->color = imgTimer->sprite ? Platform::Color::white() : kSideColours[mine ? 0 : 1];
        // The filled image grows from its left edge; mirrored, it grows from the right.
        imgTimer->transform().SetLocalScale({mine ? 1.0f : -1.0f, 1, 1});
    }
    SetActive(objMyTurnIcon, mine);
    SetActive(objEnemyTurnIcon, !mine);
    if (txtMyTurn) txtMyTurn->gameObject().SetActive(mine);
    if (txtEnemyTurn) txtEnemyTurn->gameObject().SetActive(!mine);
    StartRoutine("TurnIconTransformProcess", [this] { return TurnIconTransformProcess(); });
}

Platform::Routine UIGameTimer::TurnIconTransformProcess() {
    co_await Platform::NextFrame();
    // The labels' widths settle over the first frames after a caption change.
    for (int frame = 0; frame < 3; ++frame) {
        // The icon goes 20 units beyond the caption's left edge: a caption 120 wide puts it at
        // -120 / 2 - 20 = -80. Both sides are placed, the hidden one too, and repeating this over
        // three frames picks up widths that change late.
        for (auto [icon, label] : {std::pair{objMyTurnIcon.get(), txtMyTurn.get()}, std::pair{objEnemyTurnIcon.get(), txtEnemyTurn.get()}}) {
            if (icon && label) icon->transform().SetLocalPosition({-PlatformBridge::PreferredWidth(*label) / 2 - 20, 0, 0});
        }
        co_await Platform::NextFrame();
    }
}

UIEffect* UIGameTimer::Effect(ClockEffect effect) const {
    switch (effect) {
        case ClockEffect::MyTimer: return effMyTimer.get();
        case ClockEffect::EnemyTimer: return effEnemyTimer.get();
        case ClockEffect::MyTimerLast: return effMyTimerLast.get();
        case ClockEffect::EnemyTimerLast: return effEnemyTimerLast.get();
    }
    // Reached only by a value outside the enumerators; SetEffect and PlaceEffect then do nothing.
    return nullptr;
}

void UIGameTimer::SetEffect(ClockEffect effect, bool on) {
    UIEffect* e = Effect(effect);
    if (!e) return;
    if (on) e->StartEffect();
    else e->StopEffect();
}

// Sets x and puts y and z back to 0. Placing neither starts nor stops the effect.
void UIGameTimer::PlaceEffect(ClockEffect effect, float x) {
    if (UIEffect* e = Effect(effect)) e->transform().SetLocalPosition({x, 0, 0});
}

void UIGameTimer::AllEffectsOff() {
    // The list is written out by hand, so a new ClockEffect must be added here as well as in
    // Effect.
    for (auto effect : {ClockEffect::MyTimer, ClockEffect::EnemyTimer, ClockEffect::MyTimerLast, ClockEffect::EnemyTimerLast})
        SetEffect(effect, false);
}

}  // namespace Brindle
