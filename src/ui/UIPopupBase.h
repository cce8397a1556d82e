#pragma once
// Base of the modal screens: laid over the lobby root, grows open in 0.3 s without taking touches,
// shrinks closed in 0.2 s and then deactivates, and while active holds a back-key entry so that
// the back key closes the topmost popup.
//
//   class UIProfile : public UIPopupBase {
//   public:
//       using UIPopupBase::OnClickClose;          // keep both close overloads visible
//       void Open(std::int64_t userId) { UIPopupBase::Open(); ...fill... }
//       void OpenFinish() override { UIPopupBase::OpenFinish(); ... }
//   };
//
// The popup's builder sets the optional parts (rectTransform, tweenScale, canvasGroup, btnClose2,
// effect holders); each absent one is skipped.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Widgets.h"
#include "ui/TweenScale.h"

namespace Brindle {

class UIPopupBase : public Platform::Behaviour {
public:
    static constexpr float OPEN_SEC = 0.3f;
    static constexpr float CLOSE_SEC = 0.2f;

    Platform::Ref<Platform::RectTransform> rectTransform;
    Platform::Ref<TweenScale> tweenScale;
    Platform::Ref<Platform::CanvasGroup> canvasGroup;
    Platform::Ref<Platform::Button> btnClose2;
    Platform::Ref<Platform::GameObject> fxTitle;
    std::vector<Platform::Ref<Platform::GameObject>> arrFxTitle;
    bool IndependentAnim = false;  // keep this popup's own opening curve
    bool isTweenPlayingClose = false;

    // The virtual operations, in slot order. Replacements of the hooks and of OpenFinish call the
    // base version.
    void Awake() override;      // creation hook
    void OnEnable() override;   // enable hook: pushes the back-key entry
    void OnDisable() override;  // disable hook: removes it
    virtual void Open();
    virtual void OpenFinish() {}
    virtual void OnClickClose();
    // Closes and runs onAction (may be empty) once the popup has become inactive.
    virtual void OnClickClose(std::function<void()> onAction);
    virtual void OnBack() { OnClickClose(); }

    // Takes touches (the canvas group's raycast switch), for callers and tests.
    bool IsTakingTouches() const;

    // A screen's accessor to its popup: built from the template at the resource path on first use,
    // kept closed (creation hook run, no back-key entry) and held from then on; rebuilt only once
    // the held one is destroyed. Null (and a log line) when the template is missing.
    //   static UIProfile* Get() { static Ref<UIProfile> held; return LoadOnce(held, "UIPopup/UIProfile"); }
    template <class T>
    static T* LoadOnce(Platform::Ref<T>& held, std::string_view resourcePath) {
        if (T* popup = held.get()) return popup;
        Platform::Engine* engine = Platform::Engine::Current();
        if (!engine) return nullptr;
        T* popup = engine->Load<T>(resourcePath);
        if (!popup || popup->isDestroyed()) return nullptr;
        popup->gameObject().SetActive(false);
        held = popup;
        return popup;
    }

private:
    void SetTakingTouches(bool on);
    void SetCloseButtonEnabled(bool on);
    void PlayCloseSound();
    void BeginClose(std::function<void()> onAction);
    // The end of a shrinking close: inactive, then its action.
    void EndClose();
    bool closeInFlight_ = false;
    std::function<void()> closeAction_;
};

}  // namespace Brindle
