/*
 * Drives the loading overlay and a separate label with running dots. On shows the overlay either
 * dimmed at once or as a clear layer whose waiting routine dims it later through ShowLoading;
 * Update then turns the spinner until Off hides everything. TitleLoading uses the same overlay for
 * a fixed sequence of three effects that switches the lobby on and ends in Off.
 */
#include "ui/UISystemLoading.h"

#include "data/TextDataManager.h"
#include "data/Util.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "ui/UiLinks.h"

namespace Brindle {

using Platform::Routine;
using Platform::WaitForSeconds;

UISystemLoading* UISystemLoading::instance = nullptr;

void UISystemLoading::Awake() { Platform::ClaimFirstInstance(instance, this, false); }

void UISystemLoading::Start() {
    // Hidden until asked for; an overlay shown before its first frame stays.
    if (!shownBeforeStart_) gameObject().SetActive(false);
}

void UISystemLoading::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UISystemLoading::Update() {
    if (!isOn) return;
    auto* spinner = objLoading.get();
    const float now = clock().time();
    // At most one step per frame, with the next one timed from now, so a slow frame causes no
    // catching up. Eight steps of 45 degrees make a full turn, in no less than 0.72 s.
    if (now > nextTime) {
        loadingAngle.z -= SPIN_STEP_DEGREES;
        nextTime = now + SPIN_STEP_SEC;
    }
    if (spinner) spinner->transform().SetLocalEulerAngles(loadingAngle);
}

void UISystemLoading::Open() {
    // Set before the object is activated, because Start hides the overlay if it finds the flag
    // unset.
    shownBeforeStart_ = true;
    gameObject().SetActive(true);
    if (auto* spinner = objLoading.get()) spinner->SetActive(false);
}

void UISystemLoading::On(bool isShowLoading) {
    Open();
    // A wait from an earlier On(false) must not fire later and empty the info line.
    StopRoutine("WaitLoadingProcess");
    if (isShowLoading) {
        ShowLoading(true);
    } else {
        ShowLoading(false);
        StartRoutine("WaitLoadingProcess", [this] { return WaitLoadingProcess(); });
    }
}

void UISystemLoading::ShowLoading(bool isShowLoading) {
    // The last two digits are the alpha: 66 is 102 of 255, a 40 percent black, and 00 is fully
    // clear.
    if (auto* bg = sprBackground.get()) bg->color = Util::HexToColor(isShowLoading ? "00000066" : "00000000").ToColor();
    if (auto* spinner = objLoading.get()) {
        spinner->SetActive(isShowLoading);
        if (isShowLoading) spinner->transform().SetLocalEulerAngles({0, 0, 0});
    }
    if (isShowLoading) isOn = true;
    // Empties the line on every call, so SetInfoText has to come after On.
    if (auto* info = txtInfo.get()) info->text.clear();
}

void UISystemLoading::SetInfoText(int textType) {
    auto* info = txtInfo.get();
    if (!info) return;
    switch (textType) {
        case 2: info->text = TextDataManager::GetSystemText("TEXT_LOADING_NETWORK_DISCONNECT", true); break;
        case 1: info->text = TextDataManager::GetSystemText("TEXT_LOADING_ENEMY_NETWORK_DISCONNECT", true); break;
        default: info->text.clear(); break;
    }
}

void UISystemLoading::Off() {
    gameObject().SetActive(false);
    if (auto* info = txtInfo.get()) info->text.clear();
    isOn = false;
}

void UISystemLoading::TitleLoading() {
    Open();
    for (auto& effect : uiEffects)
        if (auto* e = effect.get()) e->Init();
    StartRoutine("TitleLoadingProcess", [this] { return TitleLoadingProcess(); });
}

// Polls once per frame until waitSec has passed. Started at 10 s with a wait of 3, it dims the
// screen on the first frame later than 13 s.
Routine UISystemLoading::WaitLoadingProcess() {
    startTime = clock().time();
    endTime = startTime + waitSec;
    for (;;) {
        if (clock().time() > endTime) {
            ShowLoading(true);
            co_return;
        }
        co_await Platform::NextFrame();
    }
}

// The index is not checked and must be below 3, the size of uiEffects.
void UISystemLoading::StartEffect(std::size_t i) {
    if (auto* e = uiEffects[i].get()) e->StartEffect();
}

void UISystemLoading::StopEffect(std::size_t i) {
    if (auto* e = uiEffects[i].get()) e->StopEffect();
}

// Effect 0 runs until 1.55 s and effect 1 until 2.55 s. Effect 2 then starts before effect 1
// stops, the lobby is switched on under it, and the overlay goes at about 3.55 s.
Routine UISystemLoading::TitleLoadingProcess() {
    if (auto* bg = sprBackground.get()) bg->gameObject().SetActive(false);
    StartEffect(0);
    co_await WaitForSeconds(1.55f);
    StopEffect(0);
    StartEffect(1);
    co_await WaitForSeconds(1.0f);
    StartEffect(2);
    StopEffect(1);
    if (auto* lobby = UiLinks::lobbyRoot()) lobby->SetActive(true);
    // The title scene's objects went with the scene switch; what stays is its unused assets.
    engine().UnloadUnusedAssets();
    co_await WaitForSeconds(1.0f);
    Off();
}

// ---- UILoading ----

void UILoading::ShowLoading() {
    gameObject().SetActive(true);
    index = 0;
    StartRoutine("LoadingProcess", [this] { return LoadingProcess(); });
}

void UILoading::HideLoading() {
    StopRoutine("LoadingProcess");
    gameObject().SetActive(false);
}

Routine UILoading::LoadingProcess() {
    // Has no end of its own; HideLoading stops it by name.
    for (;;) {
        strBuilder = "LOADING";
        strBuilder.append(static_cast<std::size_t>(index), '.');
        if (auto* label = txtLoading.get()) label->text = strBuilder;
        co_await WaitForSeconds(0.5f);
        // Cycles through 0, 1, 2 and 3 dots, half a second each, so the label repeats every 2 s.
        index = index >= 3 ? 0 : index + 1;
    }
}

}  // namespace Brindle
