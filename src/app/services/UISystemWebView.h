#pragma once
// The modal screen around the web view: a go-back and a close button, the page between them. It
// holds the top of the back-key stack while shown, so the back key closes it; closing runs the
// opening's callback once and destroys the web view.
//
//   if (UISystemWebView* view = UISystemWebView::Get()) view->Open(url, [] { Restart(); });
//
// Built from its template on first use in each scene, hidden until opened.
#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class UISystemWebView : public Platform::Behaviour {
public:
    using OnComplete = std::function<void()>;
    static constexpr const char* RESOURCE_PATH = "UIPopup/UISystemWebView";
    static constexpr int kSortingOrder = 90;  // under the system dialog, which reports a missing network
    static constexpr float kSideMargin = 0.05f, kTopBottomMargin = 0.2f;

    static UISystemWebView* instance;
    Platform::Ref<Platform::Button> btnGoBack, btnClose;
    Platform::Ref<Platform::Label> txtPage;
    OnComplete onComplete;

    // The live screen, or one built from the template (hidden); null without an engine or template.
    static UISystemWebView* Get();
    static void RegisterTemplate();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Open(const std::string& url, OnComplete onComplete);
    void Close();
    void OnClickGoBack();
    void OnClickClose() { Close(); }
    void OnRefreshPage(bool canGoBack_p);
};

}  // namespace Brindle
