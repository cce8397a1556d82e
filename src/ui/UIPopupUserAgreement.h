#pragma once
// The consent screen of the login: two required consents with their full texts in the web view and,
// for Korean players, an optional consent to night-time push messages. OK first turns every
// consent on and accepts on the next press. Korean players see each change confirmed by a dated
// notice banner. There is no way to decline.
//
//   agreement->Open([this](bool accepted) { NextLoginState(); });
#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class UIPopupUserAgreement : public Platform::Behaviour {
public:
    using OnAgreement = std::function<void(bool)>;
    static constexpr const char* RESOURCE_PATH = "UIPopup/UIPopupUserAgreement";

    Platform::Ref<Platform::RectTransform> rTransformAgreementBody;
    Platform::Ref<Platform::Toggle> tgAgreement1, tgAgreement2, tgAgreementKrNightPush;
    Platform::Ref<Platform::Button> btnOk, btnWebView1, btnWebView2;
    Platform::Ref<Platform::Label> txtTitle, txtDec1, txtDec2, txtDec3, txtDec4, txtDec5, txtBtnOk;
    Platform::Ref<Platform::RectTransform> rTransformDec1;
    Platform::Ref<Platform::GameObject> objKoreanNightPush;
    OnAgreement onAgreement;

    void Awake() override;  // binds the handlers
    void Open(OnAgreement onAgreement);

    void OnClickAgreement1(bool value);
    void OnClickAgreement2(bool value);
    void OnClickAgreementKrNightPush(bool value);
    void OnClickWebView1();
    void OnClickWebView2();
    void OnClickOk();

    // The screen's objects, for the title scene.
    static void Build(Platform::GameObject& root);
    // Registers Build under RESOURCE_PATH, so that the screen loads on first use.
    static void RegisterTemplate(Platform::Resources& resources = Platform::Resources::Get());

private:
    bool BothRequiredOn() const;
    void RefreshOkLabel();
    static bool IsKorean();
    static void Notice(const char* textId);
    bool NightPushShown() const;
};

}  // namespace Brindle
