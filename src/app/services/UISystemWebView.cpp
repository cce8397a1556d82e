/*
 * Shows a web page as a modal screen: it builds the template in code, checks the network and the
 * address, then passes the page to WebViewer, which owns the web view itself. Callers obtain the
 * shared screen from Get, which registers the template before loading it, and then call Open. The
 * close button, the back key and the failed checks in Open all end in Close, which hides the
 * screen, destroys the web view and runs the stored callback.
 */
#include "app/services/UISystemWebView.h"

#include "app/services/WebViewer.h"
#include "data/TextDataManager.h"
#include "net/protocol/ErrorText.h"
#include "net/web/WebServerConnector.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Device.h"
#include "platform/services/WebView.h"
#include "ui/RewardPopupLayout.h"
#include "ui/UISystemPopup.h"

namespace Brindle {

using Platform::Log;

UISystemWebView* UISystemWebView::instance = nullptr;

namespace {

// RegisterTemplate hands this over as the builder for RESOURCE_PATH. The references set at the end
// are what Awake and Open work with, so a renamed or new widget has to be wired there too.
void Build(Platform::GameObject& root) {
    auto* canvas = root.AddComponent<Platform::Canvas>();
    canvas->sortingOrder = UISystemWebView::kSortingOrder;
    canvas->overrideSorting = true;
    if (auto* rect = root.GetComponent<Platform::RectTransform>()) rect->sizeDelta = canvas->referenceResolution;
    Platform::GameObject* dim = root.AddChild("Dim");
    dim->AddComponent<Platform::RectTransform>()->SetStretch();
    dim->AddComponent<Platform::Image>()->color = {0, 0, 0, 0.7f};  // takes the touches meant for the game
    auto [back, backCaption] = AddCaptionButton(root, "btnGoBack", "lblGoBack", {-230, 560});
    backCaption->text = "<";
    auto [close, closeCaption] = AddCaptionButton(root, "btnClose", "lblClose", {230, 560});
    closeCaption->text = TextDataManager::GetSystemText("TEXT_COMMON_CLOSE", false);
    // Where the page stands; on a device without a web view it says where the page went.
    auto* page = AddPlacedLabel(root, "txtPage", {0, 0}, {600, 400}, 30, {1, 1, 1, 1});
    page->gameObject().SetActive(false);
    auto* screen = root.AddComponent<UISystemWebView>();
    screen->btnGoBack = back;
    screen->btnClose = close;
    screen->txtPage = page;
}

}  // namespace

void UISystemWebView::RegisterTemplate() {
    if (!Platform::Resources::Get().HasTemplate(RESOURCE_PATH)) Platform::Resources::Get().RegisterTemplate(RESOURCE_PATH, Build);
}

UISystemWebView* UISystemWebView::Get() {
    // The pointer can still be set while its object is already marked destroyed; such a screen is
    // not reused and a new one is loaded.
    if (instance && !instance->isDestroyed()) return instance;
    Platform::Engine* engine = Platform::Engine::Current();
    if (!engine) return nullptr;
    RegisterTemplate();
    auto* screen = engine->Load<UISystemWebView>(RESOURCE_PATH);
    if (!screen || screen->isDestroyed()) return nullptr;
    screen->gameObject().SetActive(false);  // hidden until opened
    return screen;
}

void UISystemWebView::Awake() {
    // A copy that does not get the claim adds no listeners, so its buttons do nothing.
    if (!Platform::ClaimFirstInstance(instance, this, false)) return;
    if (auto* b = btnClose.get()) b->onClick.AddListener(Bind([this] { OnClickClose(); }));
    if (auto* b = btnGoBack.get()) b->onClick.AddListener(Bind([this] { OnClickGoBack(); }));
}

void UISystemWebView::OnEnable() {
    // The handler is filed under this game object, the same key OnDisable removes it by. Adding
    // and removing must stay paired, or the back key would go on closing a hidden screen.
    if (auto* keys = Platform::AndroidBackKey::instance) keys->AddEvent(&gameObject(), Bind([this] { Close(); }), "Close");
}

void UISystemWebView::OnDisable() {
    if (auto* keys = Platform::AndroidBackKey::instance) keys->RemoveEvent(&gameObject());
}

void UISystemWebView::OnDestroy() {
    // The comparison keeps a surplus copy from clearing the pointer to the live screen.
    if (instance == this) instance = nullptr;
}

void UISystemWebView::Open(const std::string& url, OnComplete complete) {
    gameObject().SetActive(true);
    // Stored before the checks below, because each failure path reaches the caller through Close,
    // which runs this callback.
    onComplete = std::move(complete);
    if (Platform::DeviceInfo::Get().reachability() == Platform::Reachability::NotReachable) {
        const std::string text = ErrorMsg::GetErrStr(ErrCode::DISCONNECT, [](std::string_view id) {
            return TextDataManager::GetSystemText(id, true);
        });
        if (UISystemPopup* dialog = UISystemPopup::instance) {
            // With a dialog the screen stays up until the message is answered, and Close runs from
            // its handler. Without one there is nothing to wait for, so Close runs at once.
            dialog->Open(text, Bind([this] { Close(); }));
        } else {
            Close();
        }
        return;
    }
    // An empty address is refused like a forbidden one, but without the log line.
    if (url.empty() || !WebViewer::IsAllowedPage(url)) {
        if (!url.empty()) Log::Warning("UISystemWebView : refused a page that is neither https nor shipped");
        // Said on screen as well: the control that asked for the page gets an answer.
        if (UISystemPopup* dialog = UISystemPopup::instance)
            dialog->Open(TextDataManager::GetSystemText("SYSTEM_PAGE_REFUSED", true), UISystemPopup::OnClickSystemButton{});
        Close();
        return;
    }
    if (Platform::Label* page = txtPage.get()) {
        // No web view on the desktop: the page opens in the system's browser instead.
        const bool elsewhere = !Platform::WebViews::Installed();
        page->gameObject().SetActive(elsewhere);
        const std::string args[] = {url};
        if (elsewhere) page->text = TextDataManager::GetSystemText("SYSTEM_PAGE_IN_BROWSER", true, args);
    }
    if (WebViewer* viewer = WebViewer::instance) {
        viewer->OpenURL(url, kSideMargin, kSideMargin, kTopBottomMargin, kTopBottomMargin,
                        [self = Platform::Ref<UISystemWebView>(this)](bool canGoBack) {
                            if (UISystemWebView* screen = self.get()) screen->OnRefreshPage(canGoBack);
                        });
    } else {
        Log::Error("UISystemWebView : no web viewer");
    }
}

void UISystemWebView::Close() {
    gameObject().SetActive(false);
    // Taken out of the member before it runs: a second Close finds nothing to call, and a callback
    // that opens the screen again can store a new one without it being wiped here.
    OnComplete complete = std::move(onComplete);
    onComplete = nullptr;
    if (WebViewer* viewer = WebViewer::instance) viewer->DestroyWebView();
    // Runs last, since a page opened from the callback would otherwise be destroyed by the
    // DestroyWebView above.
    if (complete) complete();
}

void UISystemWebView::OnClickGoBack() {
    if (WebViewer* viewer = WebViewer::instance) viewer->GoBack();
}

void UISystemWebView::OnRefreshPage(bool) {}

}  // namespace Brindle
