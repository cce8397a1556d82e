/*
 * Stands in for the web view and share sheet by sending pages to the system browser and shared
 * text to the clipboard.
 */
#include "platform/services/WebView.h"

#include "platform/engine/Log.h"
#include "platform/services/Clipboard.h"
#include "platform/services/Device.h"

namespace Brindle::Platform {

namespace {

constexpr const char* kDesktopUserAgent = "desktop browser";
constexpr const char* kClipboardPackage = "desktop.clipboard";

}  // namespace

void WebView::Load(const std::string& url) {
    // A refused address ends here, with neither a log line nor a page message.
    if (!DeviceInfo::Get().OpenPage(url)) return;
    Log::Info("WebView : the page opened in the system browser");
    // The message arrives before Load returns. With an empty userAgent setting it is "desktop
    // browser"; a setting of "abc" is sent as "abc".
    if (settings_.reportUserAgentAfterLoad && onMessage)
        onMessage(settings_.userAgent.empty() ? kDesktopUserAgent : settings_.userAgent);
}

WebViews& WebViews::Get() {
    if (auto* installed = Current()) return *installed;
    static WebViews desktop;
    return desktop;
}

std::unique_ptr<WebView> WebViews::Create() { return std::make_unique<WebView>(); }

ShareSheet& ShareSheet::Get() {
    if (auto* installed = Current()) return *installed;
    static ShareSheet desktop;
    return desktop;
}

std::vector<ShareSheet::Target> ShareSheet::QueryTargets(const Intent&) {
    // The same single target whatever the intent's type.
    return {Target{kClipboardPackage, "Clipboard", "Clipboard", ""}};
}

void ShareSheet::StartChooser(const Intent& base, const std::string&, const std::vector<Intent>&) {
    // The one target there is: the text goes to the clipboard.
    Clipboard::Get().SetText(base.text);
    // Just the base text was passed on; its subject, the title and the further intents are not
    // used.
    Log::Info("ShareSheet : the text is on the clipboard");
}

}  // namespace Brindle::Platform
