/*
 * Queues popup records and feeds them one at a time to the system dialog, and keeps the loading
 * flags beside the overlay they describe. Records enter through ParsePopupData, and CheckProcess
 * takes one from the front per call, so the queue advances only when it is called again. Once the
 * queue is empty, the stored callback runs once. The loading methods share isLoading and
 * loadingTextType, which are set even when no overlay instance exists.
 */
#include "ui/SystemPopupManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "ui/UISystemLoading.h"
#include "ui/UISystemPopup.h"

namespace Brindle {

SystemPopupManager* SystemPopupManager::instance = nullptr;

void SystemPopupManager::Awake() { Platform::ClaimFirstInstance(instance, this, false); }

// Only the registered object clears the pointer, so destroying a duplicate leaves the real
// instance reachable.
void SystemPopupManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Prefers the dialog set on this manager and falls back to the shared instance, a raw pointer that
// must be checked for destruction before use. Callers must handle null.
UISystemPopup* SystemPopupManager::Dialog() const {
    if (auto* dialog = systemPopup.get()) return dialog;
    auto* dialog = UISystemPopup::instance;
    return dialog && !dialog->isDestroyed() ? dialog : nullptr;
}

void SystemPopupManager::ParsePopupData(const std::vector<std::optional<P_Popup>>& popupList) {
    for (const auto& record : popupList)
        if (record) popupDatas.emplace_back(*record);
    // During game play the queue starts at once, and any stored callback is dropped so that
    // draining the queue does not run it. In other scenes the records wait for OpenSystemPopups.
    if (!popupDatas.empty() && engine().activeSceneName() == Platform::SceneManager::GAME_PLAY) {
        onComepleteSystemPopup = nullptr;
        CheckProcess();
    }
}

void SystemPopupManager::ParsePopupData(const std::vector<P_Popup>& popupList) {
    ParsePopupData(std::vector<std::optional<P_Popup>>(popupList.begin(), popupList.end()));
}

void SystemPopupManager::OpenSystemPopups(OnComepleteSystemPopup onComplete) {
    onComepleteSystemPopup = std::move(onComplete);
    CheckProcess();
}

void SystemPopupManager::CheckProcess() {
    if (!popupDatas.empty()) {
        UISystemPopup* dialog = Dialog();
        // Without a dialog nothing is popped and the callback is kept, so a later call can resume
        // with the same record.
        if (!dialog) {
            Platform::Log::Error("SystemPopupManager : no system dialog; " + std::to_string(popupDatas.size()) +
                                 " popups wait");
            return;
        }
        UISystemPopupData head = std::move(popupDatas.front());
        // Removed before the dialog opens, so a nested CheckProcess would see the next record, not
        // this one again.
        popupDatas.pop_front();
        if (engine().activeSceneName() == Platform::SceneManager::TITLE && head.type() == "SPC#LOWVERSION")
            dialog->OpenPopupOptionalUpdate(head);
        else
            dialog->Open(head);
        return;
    }
    if (onComepleteSystemPopup) {
        // Cleared before it runs, so that a callback may set the next one.
        auto callback = std::move(onComepleteSystemPopup);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly.
        onComepleteSystemPopup = nullptr;
        callback();
    }
}

// Destroys both popup objects but leaves popupDatas and the callback as they are.
void SystemPopupManager::CleanUpPopups() {
    if (auto* dialog = systemPopup.get()) engine().Destroy(&dialog->gameObject());
    if (auto* match = matchPopup.get()) engine().Destroy(match);
    systemPopup.Reset();
    matchPopup.Reset();
}

bool SystemPopupManager::IsExistOpenedPopup() const {
    auto* dialog = systemPopup.get();
    return dialog && dialog->gameObject().activeSelf();
}

bool SystemPopupManager::IsOpenMatchingPopup() const {
    auto* match = matchPopup.get();
    return match && match->activeSelf();
}

void SystemPopupManager::ShowTitleLoading() {
    if (auto* overlay = UISystemLoading::instance) overlay->TitleLoading();
    isLoading = true;
    loadingTextType = 0;
}

// True tells the caller to return early, leaving the overlay, isLoading and loadingTextType
// unchanged.
bool SystemPopupManager::KeepsLoadingUnderRestart() const {
    const UISystemPopup* dialog = Dialog();
    if (!dialog || !dialog->IsHoldingRestart()) return false;
    Platform::Log::Warning("SystemPopupManager : no loading overlay over the restart dialog");
    return true;
}

void SystemPopupManager::ShowLoading(bool isShowLoading) {
    if (KeepsLoadingUnderRestart()) return;
    if (auto* overlay = UISystemLoading::instance) overlay->On(isShowLoading);
    // Set whatever the argument is; isShowLoading only goes to the overlay.
    isLoading = true;
    loadingTextType = 0;
}

void SystemPopupManager::ShowLoadingWithText(int textType) {
    if (KeepsLoadingUnderRestart()) return;
    loadingTextType = textType;
    isLoading = true;
    if (auto* overlay = UISystemLoading::instance) {
        overlay->On(true);
        overlay->SetInfoText(textType);
    }
}

void SystemPopupManager::HideLoading() {
    if (auto* overlay = UISystemLoading::instance) overlay->Off();
    isLoading = false;
    loadingTextType = 0;
}

}  // namespace Brindle
