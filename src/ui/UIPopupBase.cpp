#include "ui/UIPopupBase.h"

#include <utility>

#include "data/AudioManager.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderData.h"
#include "ui/UISystemPopup.h"
#include "ui/UiLinks.h"

namespace Brindle {

using Platform::AndroidBackKey;

void UIPopupBase::Awake() {
    if (auto* button = btnClose2.get()) button->onClick.AddListener(Bind([this] { OnClickClose(); }));

    // Title effects draw above the popup.
    const auto* canvas = gameObject().GetComponentInParent<Platform::Canvas>();
    const int order = (canvas ? canvas->sortingOrder : 0) + 1;
    auto raise = [order](Platform::GameObject* holder) {
        if (!holder) return;
        for (auto* renderer : holder->GetComponentsInChildren<Platform::Renderer>(true)) renderer->sortingOrder = order;
    };
    raise(fxTitle.get());
    for (auto& holder : arrFxTitle) raise(holder.get());

    // All popups open along the system dialog's curve (one shared curve object).
    if (auto* tween = tweenScale.get(); tween && !IndependentAnim) {
        auto* dialog = UISystemPopup::instance;
        if (dialog && dialog != this)
            if (auto* dialogTween = dialog->GetPopupTween()) tween->mAnimCurve = dialogTween->mAnimCurve;
    }
}

void UIPopupBase::OnEnable() {
    if (auto* keys = AndroidBackKey::instance) keys->AddEvent(&gameObject(), Bind([this] { OnBack(); }), "OnBack");
}

void UIPopupBase::OnDisable() {
    if (auto* keys = AndroidBackKey::instance) keys->RemoveEvent(&gameObject());
    // Hidden from outside (with the lobby, say) while it shrinks: the animation cannot end while
    // hidden, so the close ends here, or the popup would come back half closed and refuse to close.
    if (closeInFlight_) EndClose();
}

bool UIPopupBase::IsTakingTouches() const {
    auto* group = canvasGroup.get();
    return gameObject().activeInHierarchy() && (!group || group->blocksRaycasts);
}

void UIPopupBase::SetTakingTouches(bool on) {
    if (auto* group = canvasGroup.get()) group->blocksRaycasts = on;
}

void UIPopupBase::SetCloseButtonEnabled(bool on) {
    if (auto* button = btnClose2.get()) button->SetEnabled(on);
}

void UIPopupBase::Open() {
    if (auto* rect = rectTransform.get()) {
        // Before the game scene exists (the system dialog on the title) the popup keeps its place;
        // a popup that is its own root canvas keeps the canvas size.
        auto& t = gameObject().transform();
        if (auto* lobby = UiLinks::lobbyRoot()) t.SetParent(&lobby->transform(), false);
        if (t.parent() && t.parent()->rectTransform()) rect->SetStretch();
        t.SetLocalPosition({0, 0, 0});
        t.SetLocalScale({1, 1, 1});
    }
    // Kept from one opening to the next, a popup opens over whatever stands beside it by now: another
    // popup, the guide, the screen that asked for it.
    gameObject().transform().SetAsLastSibling();
    isTweenPlayingClose = false;
    closeInFlight_ = false;
    closeAction_ = nullptr;  // a close still shrinking is dropped with its action
    gameObject().SetActive(true);
    SetCloseButtonEnabled(false);
    SetTakingTouches(false);

    auto finish = [this] {
        SetTakingTouches(true);
        SetCloseButtonEnabled(true);
        OpenFinish();
    };
    if (auto* tween = tweenScale.get()) {
        tween->mDuration = OPEN_SEC;
        tween->Play(Bind(finish));
    } else {
        finish();
    }
}

void UIPopupBase::PlayCloseSound() {
    if (auto* audio = UiLinks::matchAudioManager()) audio->PlaySound("Out_btn");
}

void UIPopupBase::OnClickClose() {
    Platform::Log::Info("OnClickClose " + gameObject().name());
    if (isTweenPlayingClose) return;
    BeginClose({});
}

void UIPopupBase::OnClickClose(std::function<void()> onAction) {
    if (isTweenPlayingClose) return;
    BeginClose(std::move(onAction));
}

void UIPopupBase::BeginClose(std::function<void()> onAction) {
    PlayCloseSound();
    isTweenPlayingClose = true;
    SetTakingTouches(false);
    auto* tween = tweenScale.get();
    if (!tween) {
        // Closed at once; the flag stays set until the next Open.
        gameObject().SetActive(false);
        if (onAction) onAction();
        return;
    }
    tween->mDuration = CLOSE_SEC;
    closeInFlight_ = true;
    closeAction_ = std::move(onAction);
    tween->PlayReverse(Bind([this] { EndClose(); }));
}

void UIPopupBase::EndClose() {
    if (!closeInFlight_) return;
    closeInFlight_ = false;
    isTweenPlayingClose = false;
    std::function<void()> onAction = std::exchange(closeAction_, nullptr);
    gameObject().SetActive(false);
    if (onAction) onAction();
}

}  // namespace Brindle
