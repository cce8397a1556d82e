/*
 * Lets the player type a new nickname and submit it. Awake gives the `change` helper three
 * callbacks: show a message, put text back in the field, and finish after a success. A click on
 * the change button passes the typed text to that helper, and its success callback updates the
 * player's details and closes the popup. The popup is loaded through Get from a template that
 * RegisterTemplate supplies.
 */
#include "lobby/UINickName.h"

#include "data/GameData.h"
#include "data/TextDataManager.h"
#include "ui/LobbyLayout.h"
#include "lobby/LobbyLinks.h"
#include "net/web/WebServer.h"
#include "ui/UISystemPopup.h"

namespace Brindle {

using namespace Platform;
using namespace LobbyLayout;

namespace {
// Over the player's details, which open it.
constexpr int kNickNameOrder = 80;
}

void UINickName::Awake() {
    UIPopupBase::Awake();
    instance = this;
    SetText(txtTitle, TextDataManager::GetText("UI_NICKNAME_TITLE", true));
    SetText(txtDesc1, TextDataManager::GetText("UI_NICKNAME_CONTENT_0", true));
    SetText(txtDesc2, TextDataManager::GetText("UI_NICKNAME_CONTENT_1", true));
    SetText(txtChange, TextDataManager::GetText("UI_NICKNAME_BTN_CHANGE", true));
    if (Button* b = btnChange.get()) b->onClick.AddListener(Bind([this] { OnClickChange(); }));
    if (Button* b = btnClose.get()) b->onClick.AddListener(Bind([this] { OnClickClose(); }));
    // Receives a text id, not a finished text. When there is no system popup the message is
    // dropped.
    change.showDialog = [](const std::string& textId) {
        if (UISystemPopup* dialog = UISystemPopup::instance) dialog->Open(TextDataManager::GetText(textId, true), nullptr);
    };
    // Holds a reference that is checked on use, so a call after the popup is gone does nothing.
    change.setInput = [self = Ref<UINickName>(this)](const std::string& text) {
        if (UINickName* popup = self.get()) popup->SetInput(text);
    };
    change.onChanged = Bind([this] {
        LobbyLinks::playerInfoUpdateNickName();
        OnClickClose();
    });
}

// Each showing starts from the current nickname, so text left from an earlier, unfinished edit is
// discarded.
void UINickName::OnEnable() {
    UIPopupBase::OnEnable();
    SetInput(GameData::myNickname);
}

void UINickName::OnDestroy() {
    if (instance.get() == this) instance.Reset();
}

void UINickName::SetInput(const std::string& text) {
    if (InputField* input = txtInput.get()) input->SetText(text);
}

// Passes on both the field's raw text and what its label displays. Without a label the raw text
// stands for both.
void UINickName::OnClickChange() {
    InputField* input = txtInput.get();
    if (!input) return;
    // The field's label shows the typed text literally, so what it displays is what was typed.
    const std::string displayed = input->textComponent ? input->textComponent->PlainText() : input->text();
    change.OnClickChange(input->text(), displayed);
}

// Sends an empty name with a fixed icon id through the nickname request. Success runs a copy of
// the callback set in Awake, so the popup closes as after a name change; a failure puts the
// current nickname back in the field.
void UINickName::ChangeImage() {
    WebServer* web = WebServer::instance;
    if (!web) return;
    web->SendRequestChangeNickName(
        "", "Icon_C001_C2",
        [onChanged = change.onChanged] {
            GameData::nickNameChangeFlag = 0;
            if (onChanged) onChanged();
        },
        [self = Ref<UINickName>(this)](const auto&) {
            if (UINickName* popup = self.get()) popup->SetInput(GameData::myNickname);
        });
}

// The static reference keeps the loaded popup between calls. RegisterTemplate has to run before
// the first call, since the load uses the same RESOURCE_PATH.
UINickName* UINickName::Get() {
    static Ref<UINickName> held;
    return LoadOnce(held, RESOURCE_PATH);
}

void UINickName::RegisterTemplate(Resources& resources) {
    resources.RegisterTemplate(RESOURCE_PATH, [](GameObject& root) {
        auto* popup = root.AddComponent<UINickName>();
        GameObject& card = PopupFrame(*popup, root, {600, 560}, kNickNameOrder);
        popup->txtTitle = Text(card, "txtTitle", {0, 225}, {480, 60}, 36, kAccent);
        CaptionedButton close = AddButton(card, "btnClose", {255, 225}, {60, 60}, kInset, 30);
        close.caption->text = "\u2715";
        popup->btnClose = close.button;
        popup->txtDesc1 = Text(card, "txtDesc1", {0, 140}, {540, 60}, 24, kSoftText);
        Image* field = Panel(card, "txtInput", {0, 40}, {480, 80}, kInset, true);
        auto* input = field->gameObject().AddComponent<InputField>();
        input->targetGraphic = field;
        Label* typed = Text(field->gameObject(), "Text", {0, 0}, {450, 70}, 32);
        typed->richText = false;  // a name is shown as typed, never as markup
        // Links the label to the field; OnClickChange reads the displayed text through it.
        input->textComponent = typed;
        popup->txtInput = input;
        popup->txtDesc2 = Text(card, "txtDesc2", {0, -60}, {540, 60}, 22, kSoftText);
        CaptionedButton send = AddButton(card, "btnChange", {0, -180}, {260, 84}, kGreen, 30);
        popup->btnChange = send.button;
        popup->txtChange = send.caption;
    });
}

}  // namespace Brindle
