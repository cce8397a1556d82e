#pragma once
// The nickname popup, opened from the name on the player's own details while the server allows one
// change: the player types a new name, which the nickname rules judge before it is sent.
//
//   if (UINickName* popup = UINickName::Get()) popup->Open();
#include "lobby/ProfileIdentityFlow.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Widgets.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

class UINickName : public UIPopupBase {
public:
    static constexpr const char* RESOURCE_PATH = "UIPopup/UINickName";
    inline static Platform::Ref<UINickName> instance;

    Platform::Ref<Platform::Label> txtTitle;
    Platform::Ref<Platform::InputField> txtInput;
    Platform::Ref<Platform::Label> txtDesc1, txtDesc2, txtChange;
    Platform::Ref<Platform::Button> btnChange, btnClose;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    using UIPopupBase::Open;
    using UIPopupBase::OnClickClose;
    void OnClickChange();
    // Developer entry (no control calls it): an empty name and a fixed picture, with this popup's
    // completion and error.
    void ChangeImage();

    static UINickName* Get();
    static void RegisterTemplate(Platform::Resources& resources);

private:
    void SetInput(const std::string& text);
    NickNameChange change;
};

}  // namespace Brindle
