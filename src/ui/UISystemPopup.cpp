/*
 * Shows one shared dialog at a time and carries out what its buttons ask for. The openings that
 * bring content wrap it in a closure and pass it to Deliver, which runs it at once or queues it
 * while a restart dialog is up. The closure calls Show, which resets the dialog, stores texts,
 * callbacks and flags in the members and has RefreshDatas write them to the widgets. The click
 * handlers read those members back, close the dialog, then run a callback or an action keyword.
 * When a close finishes, the next queued opening runs, or the server popup queue is asked if
 * nothing waits.
 */
#include "ui/UISystemPopup.h"

#include <vector>

#include "data/TextDataManager.h"
#include "data/Util.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Device.h"
#include "ui/SystemPopupManager.h"
#include "ui/UIOutline.h"
#include "ui/UiRefs.h"

namespace Brindle {

using Platform::Log;

UISystemPopup* UISystemPopup::instance = nullptr;

namespace {
// rfind with start 0 can match only at the first character, so this is a prefix test:
// "TEXT_COMMON_OK" passes, "see TEXT_A" does not.
bool IsSystemTextId(const std::string& text) { return text.rfind("TEXT_", 0) == 0; }

// Precedence is the record's own label, then the caller's label, then the default id. With
// dataText empty and override "Retry" the button reads "Retry"; with both empty it shows the
// system text of defaultId.
std::string ButtonLabel(const std::string& dataText, const char* defaultId, const std::string& override) {
    const std::string& chosen = !dataText.empty() ? dataText : override;
    if (chosen.empty()) return TextDataManager::GetSystemText(defaultId, true);
    return IsSystemTextId(chosen) ? TextDataManager::GetSystemText(chosen, true) : chosen;
}

// Without a colon find returns npos and substr keeps the whole string, so "RESTART" and
// "RESTART:now" both give "RESTART".
std::string Keyword(const std::string& action) { return action.substr(0, action.find(':')); }

using UiRefs::SetShown;

// An outline already on the label is reused, so calling this again recolours it instead of
// stacking a second component.
void SetOutline(const Platform::Ref<Platform::Label>& label, std::string_view hex) {
    auto* l = label.get();
    if (!l) return;
    auto* outline = l->gameObject().GetComponent<UIOutline>();
    if (!outline) outline = l->gameObject().AddComponent<UIOutline>();
    outline->effectColor = Util::HexToColor(hex).ToColor();
}
}  // namespace

void UISystemPopup::Awake() {
    UIPopupBase::Awake();
    // A second copy removes itself and returns before binding its buttons, which leaves the first
    // one as the shared instance.
    if (instance && instance != this) {
        Destroy(&gameObject());
        return;
    }
    instance = this;
    // Bound at creation rather than at Start, so that a dialog opened in its first frame answers.
    if (auto* b = btnOK.get()) b->onClick.AddListener(Bind([this] { OnClickOK(); }));
    if (auto* b = btnCancel.get()) b->onClick.AddListener(Bind([this] { OnClickCancel(); }));
    // The corner button acts as Cancel, including its callback or action, whereas OnBack in the
    // header goes straight to Close and runs neither.
    if (auto* b = btnClose.get()) b->onClick.AddListener(Bind([this] { OnClickCancel(); }));
    SetOutline(lblOK, "a73f06");
    SetOutline(lblCancel, "0656a7");
}

void UISystemPopup::Start() {
    // The dialog waits hidden; one opened before its first frame stays open.
    if (!openedBeforeStart_) gameObject().SetActive(false);
}

void UISystemPopup::OnDestroy() {
    // The check matters for the duplicate destroyed in Awake: its end must not clear the pointer
    // to the surviving dialog.
    if (instance == this) instance = nullptr;
}

void UISystemPopup::Open() {
    // Start hides the object unless this is set, so it has to be recorded on the opening itself.
    openedBeforeStart_ = true;
    UIPopupBase::Open();
}

// popupData keeps its contents after a close, so the visibility and closing checks come first;
// without them a restart dialog already dismissed would go on holding back later ones. A restart
// on either button counts.
bool UISystemPopup::IsHoldingRestart() const {
    if (!gameObject().activeInHierarchy() || isTweenPlayingClose) return false;
    return Keyword(popupData.actionOK()) == "RESTART" || Keyword(popupData.actionCancel()) == "RESTART";
}

// The opening may run long after the caller has returned, so it must own copies of its arguments;
// the callers capture by value for that reason. Held openings run in the order they arrived.
void UISystemPopup::Deliver(const std::string& what, std::function<void()> opening) {
    if (IsHoldingRestart()) {
        // The restart dialog stays; this one is shown once it has closed without restarting.
        Log::Warning("UISystemPopup : restart dialog shown, holding <" + what + ">");
        heldOpenings_.push_back(std::move(opening));
        return;
    }
    opening();
}

// The order is fixed: Init wipes callbacks, labels and flags, so the new values are stored after
// it. beforeRefresh then sets state that Init would have cleared, and afterRefresh may replace
// what RefreshDatas has just written.
void UISystemPopup::Show(Opening o) {
    if (o.log) Log::Info("UISystemPopup : Open <" + o.data.text() + ">");
    Open();
    Init();
    popupData = std::move(o.data);
    onClickSystemCancel = std::move(o.methodCancel);
    onClickSystemOK = std::move(o.methodOK);
    cancelButtonString = std::move(o.cancelLabel);
    okButtonString = std::move(o.okLabel);
    if (o.beforeRefresh) o.beforeRefresh();
    RefreshDatas();
    if (o.afterRefresh) o.afterRefresh();
}

void UISystemPopup::Init() {
    gameObject().SetActive(true);
    onClickSystemCancel = nullptr;
    onClickSystemOK = nullptr;
    // marketURI is left as it is, because it is read only while one of these flags is set, and the
    // openings that set a flag also assign the address.
    isUpdatePopup = isOptionalUpdatePopup = isMaintenancePopup = false;
    cancelButtonString.clear();
    okButtonString.clear();
    // Undoes the layout of a picture opening, which lowers the message to y 20 and shows the
    // image.
    if (auto* desc = txtDesc.get()) desc->transform().SetLocalPosition({0, 86, 0});
    if (auto* img = imgDesc.get()) img->gameObject().SetActive(false);
}

void UISystemPopup::RefreshDatas() {
    if (auto* title = txtTitle.get()) title->text = popupData.title();
    if (auto* desc = txtDesc.get())
        desc->text = IsSystemTextId(popupData.text()) ? ParseServerTxtData(popupData.text()) : popupData.text();
    // One flag decides three things: the Cancel button, the corner button and the place of OK,
    // which sits at x 130 beside Cancel or at x 0 when alone.
    const bool useCancel = popupData.isUseCancelButton();
    SetShown(btnClose, useCancel);
    SetShown(btnCancel, useCancel);
    if (useCancel)
        if (auto* label = lblCancel.get())
            label->text = ButtonLabel(popupData.textCancel(), "TEXT_COMMON_CANCEL", cancelButtonString);
    if (auto* rect = rectTransBtnOk.get())
        rect->transform().SetLocalPosition(useCancel ? Platform::Vector3{130, -110, 0} : Platform::Vector3{0, -110, 0});
    if (auto* label = lblOK.get()) label->text = ButtonLabel(popupData.textOK(), "TEXT_COMMON_OK", okButtonString);
}

// Splits at commas and looks up each part. The first is the format and the rest are its arguments,
// so "TEXT_FMT,TEXT_A" gives parts of size 2 and one argument. The arguments are looked up as ids
// too, so literal words cannot be passed this way.
std::string UISystemPopup::ParseServerTxtData(const std::string& txt) {
    if (txt.find(',') == std::string::npos) return TextDataManager::GetSystemText(txt, true);
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const auto comma = txt.find(',', from);
        // The last part runs to the end of the string; after a trailing comma it is an empty part,
        // which still counts as an argument.
        parts.push_back(txt.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    std::vector<std::string> args;
    for (std::size_t i = 1; i < parts.size(); ++i) args.push_back(TextDataManager::GetSystemText(parts[i], true));
    return TextDataManager::GetSystemText(parts[0], true, args);
}

// ---- openings ----

void UISystemPopup::Open(const UISystemPopupData& data) {
    // Both handlers stay empty here, so a click falls through to the action keywords in the data.
    // The hook runs after Show has stored the new popupData, so its checks see this dialog and not
    // the previous one.
    Deliver(data.text(), [this, data] {
        Opening o;
        o.data = data;  // the server's popups too reach the developer log
        o.afterRefresh = [this] {
            // A dialog that restarts on OK cannot be dismissed with the back key.
            if (popupData.actionOK() == "RESTART")
                if (auto* keys = Platform::AndroidBackKey::instance) keys->AllClear();
            // Nor is it covered: an overlay still up (a link's reconnection) would take its touches.
            if (IsHoldingRestart())
                if (SystemPopupManager* manager = SystemPopupManager::instance) manager->HideLoading();
        };
        Show(std::move(o));
    });
}

// The braces fill Opening in declaration order: log, data, cancel handler, OK handler, cancel
// label, OK label, then the hooks before and after the refresh. The false in the data leaves out
// the Cancel button.
void UISystemPopup::Open(const std::string& text, OnClickSystemButton methodOK) {
    Deliver(text, [=, this] { Show({true, UISystemPopupData(text, false), nullptr, methodOK, "", "", {}, {}}); });
}

void UISystemPopup::Open(const std::string& title, const std::string& text, OnClickSystemButton methodOK) {
    Deliver(text, [=, this] { Show({true, UISystemPopupData(title, text, false), nullptr, methodOK, "", "", {}, {}}); });
}

// Data built from plain texts has no action keywords, so an empty methodCancel gives a Cancel
// button that just closes.
void UISystemPopup::Open(const std::string& text, OnClickSystemButton methodCancel, OnClickSystemButton methodOK) {
    Deliver(text, [=, this] { Show({true, UISystemPopupData(text, true), methodCancel, methodOK, "", "", {}, {}}); });
}

void UISystemPopup::Open(const std::string& title, const std::string& text, OnClickSystemButton methodCancel,
                         OnClickSystemButton methodOK) {
    Deliver(text, [=, this] {
        Show({true, UISystemPopupData(title, text, true), methodCancel, methodOK, "", "", {}, {}});
    });
}

// The data made here has empty button labels, so ButtonLabel falls through to the two given ones.
// A label starting with "TEXT_" is looked up, and an empty one becomes the default Cancel or OK
// text.
void UISystemPopup::Open(const std::string& title, const std::string& text, const std::string& cancelLabel,
                         OnClickSystemButton methodCancel, const std::string& okLabel, OnClickSystemButton methodOK) {
    Deliver(text, [=, this] {
        Show({true, UISystemPopupData(title, text, true), methodCancel, methodOK, cancelLabel, okLabel, {}, {}});
    });
}

void UISystemPopup::Open(const std::string& text, const std::string& cancelLabel, OnClickSystemButton methodCancel,
                         const std::string& okLabel, OnClickSystemButton methodOK) {
    Deliver(text, [=, this] {
        Show({true, UISystemPopupData(text, true), methodCancel, methodOK, cancelLabel, okLabel, {}, {}});
    });
}

// The picture is placed in the hook before the refresh because Init has just hidden the image and
// put the message back at y 86; RefreshDatas touches neither. The captured shared pointer keeps
// the sprite alive while the opening is held.
void UISystemPopup::Open(std::shared_ptr<const Platform::Sprite> img, const std::string& title,
                         const std::string& text, const std::string& cancelLabel, OnClickSystemButton methodCancel,
                         const std::string& okLabel, OnClickSystemButton methodOK) {
    Deliver(text, [=, this] {
        Show({true, UISystemPopupData(title, text, true), methodCancel, methodOK, cancelLabel, okLabel,
              [this, img] {
                  if (auto* desc = txtDesc.get()) desc->transform().SetLocalPosition({0, 20, 0});
                  if (auto* picture = imgDesc.get()) {
                      picture->sprite = img;
                      picture->gameObject().SetActive(true);
                  }
              },
              {}});
    });
}

void UISystemPopup::Open(const P_Popup& record) {
    // The record is converted before Deliver, so a held opening does not depend on the caller's
    // record still existing.
    UISystemPopupData data(record);
    Deliver(data.text(), [=, this] { Show({true, data, nullptr, nullptr, "", "", {}, {}}); });
}

// The flag must be set in the hook, after Init has cleared it. It makes OnClickOK open the link
// ahead of any callback or action; whether Cancel appears is left to the data.
void UISystemPopup::OpenPopupUpdate(const UISystemPopupData& data) {
    Deliver(data.text(), [=, this] {
        Show({true, data, nullptr, nullptr, "", "", [this, link = data.link()] {
                  isUpdatePopup = true;
                  marketURI = link;
              },
              {}});
    });
}

void UISystemPopup::OpenPopupOptionalUpdate(const UISystemPopupData& data) {
    Deliver(data.text(), [=, this] {
        // Fresh data takes over just title and text, so the labels and actions of the original are
        // dropped and Cancel is present in every case. The link travels separately in the closure.
        Show({true, UISystemPopupData(data.title(), data.text(), true), nullptr, nullptr, "", "",
              [this, link = data.link()] {
                  isOptionalUpdatePopup = true;
                  marketURI = link;
              },
              [this] {
                  // RefreshDatas has by now written the default OK text, so this has to come after
                  // it.
                  if (auto* label = lblOK.get()) label->text = TextDataManager::GetSystemText("TEXT_COMMON_UPDATE", true);
              }});
    });
}

// The address comes from the caller and not from the data's link. If it is empty, OK closes the
// dialog and restarts.
void UISystemPopup::OpenPopupMaintenance(const UISystemPopupData& data, const std::string& uri) {
    Deliver(data.text(), [=, this] {
        Show({true, data, nullptr, nullptr, "", "", [this, uri] {
                  isMaintenancePopup = true;
                  marketURI = uri;
              },
              {}});
    });
}

void UISystemPopup::ShowQuit() {
    // nullptr matches the overload taking std::nullptr_t exactly, so it is not taken for a text or
    // a callback.
    Open("TEXT_QUIT_APPLICATION", nullptr, [] { Platform::DeviceInfo::Get().Quit(); });
}

void UISystemPopup::OpenNotAvailable() {
    Platform::Log::Info("UISystemPopup : the service is not available on this device");
    // Being static, this can be called with no dialog in existence; then the log line is the whole
    // answer.
    if (UISystemPopup* dialog = instance)
        dialog->Open(TextDataManager::GetSystemText("SYSTEM_NOT_AVAILABLE_HERE", true), OnClickSystemButton{});
}

// ---- buttons and actions ----

void UISystemPopup::Close() {
    OnClickClose(Bind([this] {
        if (!heldOpenings_.empty()) {
            // The entry is moved out and popped before it runs, so the queue is already consistent
            // if the opening touches it. It goes directly to Show without passing Deliver again.
            // If it is itself a restart dialog, the remaining entries wait until that one closes.
            auto next = std::move(heldOpenings_.front());
            heldOpenings_.pop_front();
            next();  // its close advances the queue in turn
            return;
        }
        if (auto* manager = SystemPopupManager::instance) manager->CheckNextPopup();
    }));
}

void UISystemPopup::OnClickOK() {
    // The update and maintenance flags take precedence over callbacks, and callbacks over action
    // keywords.
    if (isUpdatePopup || isOptionalUpdatePopup || isMaintenancePopup) {
        if (!marketURI.empty()) {
            Platform::DeviceInfo::Get().OpenAddress(marketURI);  // the dialog stays
            return;
        }
        Close();
        Restart();
        return;
    }
    if (onClickSystemOK) {
        // Copied before Close, since closing can lead to the next opening, and Show replaces the
        // member.
        auto callback = onClickSystemOK;
        Close();
        callback();
        return;
    }
    // Action and link are copied for the same reason: popupData may belong to another dialog once
    // Close has run.
    const std::string action = popupData.actionOK(), link = popupData.link();
    Close();
    if (!action.empty()) ExecuteSystemAction(action, link);
}

// The update flags are not consulted, so Cancel on an optional update simply closes it. A callback
// suppresses the action keyword, and an action run from here gets no link.
void UISystemPopup::OnClickCancel() {
    auto callback = onClickSystemCancel;
    const std::string action = popupData.actionCancel();
    Close();
    if (callback) callback();
    else if (!action.empty()) ExecuteSystemAction(action, "");
}

// Splits at the first colon: "QUIT:a:b" gives keyword "QUIT" and option "a:b". The option is only
// logged, and an unknown keyword does nothing beyond that log line.
void UISystemPopup::ExecuteSystemAction(const std::string& action, const std::string& link) {
    if (action.empty()) return;
    const auto colon = action.find(':');
    const std::string keyword = action.substr(0, colon);
    const std::string option = colon == std::string::npos ? std::string() : action.substr(colon + 1);
    Log::Info("action: " + keyword + ", option: " + option);
    if (keyword == "LINK") {
        // Only web and store addresses; anything else is refused and logged.
        if (!Platform::DeviceInfo::IsOpenableAddress(link)) {
            Log::Warning("UISystemPopup : LINK refused for <" + link + ">");
            return;
        }
        Platform::DeviceInfo::Get().OpenAddress(link);
    } else if (keyword == "RESTART") {
        Restart();
    } else if (keyword == "QUIT") {
        Platform::DeviceInfo::Get().Quit();
    }
}

void UISystemPopup::Restart() {
    // Held dialogs belong to the session being left, so they are dropped before the title scene
    // loads.
    if (!heldOpenings_.empty()) {
        Log::Info("UISystemPopup : restart drops " + std::to_string(heldOpenings_.size()) + " held dialogs");
        heldOpenings_.clear();
    }
    if (auto* scenes = Platform::SceneManager::instance) {
        scenes->LoadTitleScene();
        return;
    }
    // Without a scene manager the engine loads the title scene directly, after checking that it
    // exists.
    auto& engine = gameObject().engine();
    if (engine.HasScene(Platform::SceneManager::TITLE)) engine.LoadScene(Platform::SceneManager::TITLE);
    else Log::Error("UISystemPopup : no title scene to restart into");
}

}  // namespace Brindle
