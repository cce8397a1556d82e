#include "teams/UITeamNotiMessage.h"

#include "teams/TeamPopups.h"
#include "ui/RewardPopupLayout.h"
#include "ui/UiTemplates.h"

namespace Brindle {

using namespace Platform;

UITeamNotiMessage* UITeamNotiMessage::instance = nullptr;

void UITeamNotiMessage::Awake() {
    if (!instance) instance = this;
    UIPopupBase::Awake();
}

void UITeamNotiMessage::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UITeamNotiMessage::Open(const std::string& text) {
    UIPopupBase::Open();
    if (Label* label = _message.get()) label->text = text;
    StartRoutine(CloseAfter());
}

Routine UITeamNotiMessage::CloseAfter() {
    co_await WaitForSeconds(SHOW_SEC);
    OnClickClose();
}

UITeamNotiMessage* UITeamNotiMessage::Get() { return GetTeamPopup<UITeamNotiMessage>("toast"); }

void UITeamNotiMessage::Toast(const std::string& text) {
    if (UITeamNotiMessage* toast = Get()) toast->Open(text);
}

void UITeamNotiMessage::Build(GameObject& root) {
    RewardPopupRoot popup = BuildRewardPopupRoot(root, kToastOrder);
    popup.group->blocksRaycasts = false;  // a message only: touches reach what lies behind
    GameObject* panel = AddPlacedChild(root, "Panel", {0, 0}, {560, 120});
    auto* back = panel->AddComponent<Image>();
    back->color = {0.05f, 0.06f, 0.12f, 0.88f};
    back->raycastTarget = false;
    Label* message = AddPlacedLabel(*panel, "_message", {0, 0}, {520, 100}, 28);
    auto* toast = root.AddComponent<UITeamNotiMessage>();
    toast->rectTransform = popup.rect;
    toast->tweenScale = popup.tween;
    toast->_message = message;
}

}  // namespace Brindle
