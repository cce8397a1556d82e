#pragma once
// The platform's embedded web view, laid over the game screen within pixel margins, and the share
// sheet. Each is reached through Get(), the installed one (tests install fakes) or the desktop
// stand-in.
//
//   std::unique_ptr<WebView> view = WebViews::Get().Create();
//   view->onMessage = [](const std::string& message) { ... };   // page messages, main thread
//   view->SetUp({});
//   view->SetMargins(36, 256, 36, 256);
//   view->SetVisibility(true);
//   view->Load("https://example.com/help");
//
//   ShareSheet::Get().StartChooser(intent, "", {});   // a text to the platform's share targets
//
// No web view accepts a page whose certificate does not check out: there is no setting for it. The
// desktop has no embedded view: a page opens in the system browser (through DeviceInfo::OpenPage,
// which starts the desktop's opener without a shell), and after each load the view reports its user
// agent as the page's message, as the phone's page script does. The desktop share sheet has one
// target, the clipboard.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/DeviceServices.h"

namespace Brindle::Platform {

class WebView {
public:
    struct Settings {
        bool transparent = false;
        std::string userAgent;                 // empty: the platform's own
        bool ignoreLoadErrors = true;          // a page that fails to load leaves the view as it is
        bool reportUserAgentAfterLoad = true;  // a page message after every load
        bool modernEngine = true;
    };
    struct Margins {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Margins&) const = default;
    };

    virtual ~WebView() = default;

    std::function<void(const std::string& message)> onMessage;

    virtual void SetUp(const Settings& settings) { settings_ = settings; }
    virtual void SetMargins(const Margins& margins) { margins_ = margins; }
    virtual void SetVisibility(bool visible) { visible_ = visible; }
    virtual void Load(const std::string& url);
    virtual bool CanGoBack() const { return false; }
    virtual void GoBack() {}

    const Settings& settings() const { return settings_; }
    const Margins& margins() const { return margins_; }
    bool visible() const { return visible_; }

protected:
    Settings settings_;
    Margins margins_;
    bool visible_ = false;
};

class WebViews : public InstalledService<WebViews> {
public:
    virtual ~WebViews() = default;
    static WebViews& Get();
    virtual std::unique_ptr<WebView> Create();
};

// ---- share sheet ----

class ShareSheet : public InstalledService<ShareSheet> {
public:
    // A send intent: aimed at every target that takes its type, or at one (package and class set).
    struct Intent {
        std::string action, type, subject, text;
        std::string packageName, className;
        std::string label, icon;
        bool operator==(const Intent&) const = default;
    };
    // One activity that handles an intent.
    struct Target {
        std::string packageName, activityName, label, icon;
    };

    virtual ~ShareSheet() = default;
    static ShareSheet& Get();

    // The activities that handle the intent, in the platform's order.
    virtual std::vector<Target> QueryTargets(const Intent& intent);
    // The chooser over the base intent and the further ones.
    virtual void StartChooser(const Intent& base, const std::string& title, const std::vector<Intent>& initialIntents);
};

}  // namespace Brindle::Platform
