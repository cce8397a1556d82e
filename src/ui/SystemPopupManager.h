#pragma once
// Holds the popups the server sends at login and shows them one at a time through the system
// dialog; also the entry point through which the game shows and hides the loading overlay.
//
//   manager->ParsePopupData(reply.popups);              // title scene: queued only
//   manager->OpenSystemPopups([this] { NextStep(); });  // shown one by one; then the callback, once
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "net/web/records/WebRecords.h"
#include "ui/UISystemPopupData.h"

namespace Brindle {

class AudioManager;
class UISystemPopup;

class SystemPopupManager : public Platform::Behaviour {
public:
    using OnComepleteSystemPopup = std::function<void()>;
    static constexpr const char* RESOURCE_PATH = "UIPopup/SystemPopupManager";

    static SystemPopupManager* instance;
    Platform::Ref<AudioManager> audioManager;
    Platform::Ref<UISystemPopup> systemPopup;
    Platform::Ref<Platform::GameObject> matchPopup;  // the matchmaking screen's object
    std::deque<UISystemPopupData> popupDatas;
    OnComepleteSystemPopup onComepleteSystemPopup;
    bool isLoading = false;
    int loadingTextType = 0;  // 0 none, 1 the opponent's connection is lost, 2 the own

    void Awake() override;
    void OnDestroy() override;

    // Absent records (nullopt) are skipped.
    void ParsePopupData(const std::vector<std::optional<P_Popup>>& popupList);
    void ParsePopupData(const std::vector<P_Popup>& popupList);
    void OpenSystemPopups(OnComepleteSystemPopup onComplete);
    void CheckProcess();
    void CheckNextPopup() { CheckProcess(); }
    void CleanUpPopups();

    bool IsExistOpenedPopup() const;
    bool IsOpenMatchingPopup() const;
    bool IsLoading() const { return isLoading; }
    int GetLoadingTextType() const { return loadingTextType; }

    void ShowTitleLoading();
    // The overlays draw above the system dialog; none comes up while a restart dialog is shown, so
    // that it stays the top thing and takes its touches.
    void ShowLoading(bool isShowLoading);
    void ShowLoadingWithText(int textType);
    void HideLoading();

private:
    bool KeepsLoadingUnderRestart() const;
    UISystemPopup* Dialog() const;
};

}  // namespace Brindle
