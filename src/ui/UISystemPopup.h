#pragma once
// The one system dialog: title, message, optional picture, one or two buttons. Screens open it with
// texts and callbacks; server popup records bring action keywords ("LINK", "RESTART", "QUIT") that
// the dialog carries out itself. Every close asks the server popup queue for its next entry.
//
//   UISystemPopup::instance->Open("TEXT_QUIT_APPLICATION", nullptr, [] { quit(); });
//   UISystemPopup::instance->Open(UISystemPopupData(record));
//
// Texts starting with "TEXT_" are system texts ("TEXT_FMT,TEXT_A,TEXT_B" fills {0} and {1} of the
// first with the other two); others are shown as given.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Resources.h"
#include "platform/ui/Widgets.h"
#include "net/web/records/WebRecords.h"
#include "ui/UIPopupBase.h"
#include "ui/UISystemPopupData.h"

namespace Brindle {

class UISystemPopup : public UIPopupBase {
public:
    using OnClickSystemButton = std::function<void()>;
    using UIPopupBase::OnClickClose;

    static constexpr const char* RESOURCE_PATH = "UIPopup/UISystemPopup";

    static UISystemPopup* instance;
    Platform::Ref<Platform::Label> txtTitle, txtDesc;
    Platform::Ref<Platform::Image> imgDesc;
    Platform::Ref<Platform::Button> btnClose;
    Platform::Ref<Platform::Button> btnCancel;
    Platform::Ref<Platform::Label> lblCancel;
    Platform::Ref<Platform::Button> btnOK;
    Platform::Ref<Platform::Label> lblOK;
    Platform::Ref<Platform::RectTransform> rectTransBtnOk;
    OnClickSystemButton onClickSystemCancel, onClickSystemOK;
    UISystemPopupData popupData;
    std::string cancelButtonString, okButtonString;
    bool isUpdatePopup = false, isOptionalUpdatePopup = false, isMaintenancePopup = false;
    std::string marketURI;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnBack() override { Close(); }
    // The base opening alone (texts stay as they are); every opening below goes through it.
    void Open() override;

    void Open(const UISystemPopupData& data);
    void Open(const std::string& text, OnClickSystemButton methodOK);
    void Open(const std::string& title, const std::string& text, OnClickSystemButton methodOK);
    void Open(const std::string& text, OnClickSystemButton methodCancel, OnClickSystemButton methodOK);
    // Open(text, nullptr, ok): a Cancel button that only closes.
    void Open(const std::string& text, std::nullptr_t, OnClickSystemButton methodOK) {
        Open(text, OnClickSystemButton{}, std::move(methodOK));
    }
    void Open(const std::string& title, const std::string& text, OnClickSystemButton methodCancel,
              OnClickSystemButton methodOK);
    void Open(const std::string& title, const std::string& text, const std::string& cancelButtonString,
              OnClickSystemButton methodCancel, const std::string& okButtonString, OnClickSystemButton methodOK);
    void Open(const std::string& text, const std::string& cancelButtonString, OnClickSystemButton methodCancel,
              const std::string& okButtonString, OnClickSystemButton methodOK);
    void Open(std::shared_ptr<const Platform::Sprite> img, const std::string& title, const std::string& text,
              const std::string& cancelButtonString, OnClickSystemButton methodCancel,
              const std::string& okButtonString, OnClickSystemButton methodOK);
    void Open(const P_Popup& data);
    void OpenPopupUpdate(const UISystemPopupData& data);
    void OpenPopupOptionalUpdate(const UISystemPopupData& data);
    void OpenPopupMaintenance(const UISystemPopupData& data, const std::string& marketURI);

    void ShowQuit();
    // The answer of a control whose service the device lacks (a social login, adverts, the store on
    // the desktop): words on screen rather than only a log line.
    static void OpenNotAvailable();
    void OnClickOK();
    void OnClickCancel();
    void Close();
    void ExecuteSystemAction(const std::string& action, const std::string& link);
    static std::string ParseServerTxtData(const std::string& txt);
    TweenScale* GetPopupTween() const { return tweenScale.get(); }

    // True while a dialog that carries a restart is shown (not closing): later openings wait.
    bool IsHoldingRestart() const;

private:
    void Init();
    void RefreshDatas();
    // Runs the opening now, or holds it back while a restart dialog is shown.
    void Deliver(const std::string& what, std::function<void()> opening);
    struct Opening {
        bool log = true;
        UISystemPopupData data;
        OnClickSystemButton methodCancel, methodOK;
        std::string cancelLabel, okLabel;
        std::function<void()> beforeRefresh, afterRefresh;
    };
    void Show(Opening opening);
    void Restart();
    bool openedBeforeStart_ = false;
    std::deque<std::function<void()>> heldOpenings_;
};

}  // namespace Brindle
