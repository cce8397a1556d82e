#pragma once
// The team screens' short message: shows a text and closes itself one second after opening. Every
// opening starts its own second, so a second text within it replaces the first and goes with it.
//
//   UITeamNotiMessage::Toast(TextDataManager::GetText("UI_TEAM_REQUEST_BOOSTER_MSG_0", true));
#include <string>

#include "platform/ui/Widgets.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

class UITeamNotiMessage : public UIPopupBase {
public:
    using UIPopupBase::OnClickClose;
    using UIPopupBase::Open;
    static constexpr const char* RESOURCE_PATH = "UIPopup/UITeamNotiMessage";
    static constexpr float SHOW_SEC = 1;

    static UITeamNotiMessage* instance;
    Platform::Ref<Platform::Label> _message;

    void Awake() override;
    void OnDestroy() override;

    void Open(const std::string& text);

    // The one toast, made on first use; null (and a log line) when its template is missing.
    static UITeamNotiMessage* Get();
    static void Toast(const std::string& text);

    static void Build(Platform::GameObject& root);

private:
    Platform::Routine CloseAfter();
};

}  // namespace Brindle
