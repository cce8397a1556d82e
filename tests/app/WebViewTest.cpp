// The web page screen and the share sheet: the margins of the page on every screen shape, each way an
// opening goes (no address, no network, a remote page, a page shipped with the game, an address that
// is refused), the screen's buttons and the back key, the desktop's browser, and the share sheet's
// targets (the desktop's: the clipboard).
#include "ServiceFixture.h"

#include <filesystem>
#include <fstream>

#include "app/services/NewNativeShare.h"
#include "app/services/UISystemWebView.h"
#include "app/services/WebViewer.h"
#include "data/Util.h"
#include "platform/engine/Resources.h"
#include "platform/services/Clipboard.h"
#include "platform/services/WebView.h"

namespace Brindle::StartUpTesting {
namespace {

using Margins = WebViewer::Margins;

// Writes its loads and back steps through pointers into the FakeViews that made it, so the records
// outlive the view, which is gone once the screen closes. Both pointers must be set before Load or
// GoBack runs.
class FakeView : public Platform::WebView {
public:
    std::vector<std::string>* loads = nullptr;
    int* goBacks = nullptr;
    bool canGoBack = true;
    void Load(const std::string& url) override {
        loads->push_back(url);
        // The message comes back inside Load itself, so whoever listens must have set onMessage
        // before loading.
        if (onMessage) onMessage("agent");
    }
    bool CanGoBack() const override { return canGoBack; }
    void GoBack() override { ++*goBacks; }
};

// Hands out a new view for each Create and keeps the records of all of them in one place, which
// lets a test compare loads across several openings.
class FakeViews : public Platform::WebViews {
public:
    std::vector<std::string> loads;
    int goBacks = 0, created = 0;
    // Points to the newest view without owning it. Read it only while the page is open, since
    // closing the screen destroys the view.
    FakeView* live = nullptr;
    std::unique_ptr<Platform::WebView> Create() override {
        ++created;
        auto view = std::make_unique<FakeView>();
        view->loads = &loads;
        view->goBacks = &goBacks;
        live = view.get();
        return view;
    }
};

TEST(WebViewMargins, ThePageSitsWithinTheRatesOfTheGamesOwnArea) {
    struct Case {
        const char* name;
        int width, height;
        float widthRate, heightRate;
        float left, right, top, bottom;
        // The order here is left, top, right, bottom, while the rates above go left, right, top,
        // bottom. The last row shows it: left 2 and top 3 count as 1 and give 360 and 640, and the
        // zero rates give 0.
        Margins margins;
    };
    // A rate of 1 covers half of the game's own area, so 0.05 of 720 gives 18 and 0.2 of 1280
    // gives 128. In the second row that area is 720 / 1.25 = 576 wide, which leaves 72 on each
    // side; 576 * 0.05 / 2 = 14.4 is added, and 86.4 ends as 86. The third row does the same for
    // the height: 128 + 102.4 ends as 230.
    const Case cases[] = {
        {"9:16", 720, 1280, 1, 1, 0.05f, 0.05f, 0.2f, 0.2f, {18, 128, 18, 128}},
        {"narrower: the sides grow", 720, 1600, 1.25f, 1, 0.05f, 0.05f, 0.2f, 0.2f, {86, 160, 86, 160}},
        {"wider: top and bottom grow", 900, 1280, 1, 1.25f, 0.05f, 0.05f, 0.2f, 0.2f, {22, 230, 22, 230}},
        {"rates above 1 count as 1", 720, 1280, 1, 1, 2, 0, 3, 0, {360, 640, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WebViewer::ComputeMargins(c.width, c.height, c.widthRate, c.heightRate, c.left, c.right, c.top, c.bottom),
                  c.margins)
            << c.name;
    }
}

// Runs the page screen against the fake views and a small package folder made for each test.
// TearDown undoes the steps of SetUp in reverse, with the base fixture set up first and torn down
// last.
class WebViewTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        views.Install();
        // The folder must exist first, because an ofstream does not create one. Each stream below
        // is a temporary, so its file is closed and complete at the end of its statement.
        std::filesystem::create_directories(packaged / "StreamingAssets");
        std::ofstream(packaged / "StreamingAssets" / "terms.html") << "<img src=\"terms.jpg\">";
        std::ofstream(packaged / "StreamingAssets" / "terms.jpg") << "JPEG";
        resources.Install();
        // The margins expected for an open page are computed for this same 720 by 1280 screen, so
        // change both together.
        GameOptions::screenWidth = 720;
        GameOptions::screenHeight = 1280;
    }
    void TearDown() override {
        resources.Uninstall();
        // The desktop test has already uninstalled the views when it gets here, so this can be the
        // second call.
        views.Uninstall();
        // The device information is shared by the whole process; without this, the test that cuts
        // the network would leave later tests offline.
        Platform::DeviceInfo::Get().SetReachability(Platform::Reachability::ReachableViaLocalAreaNetwork);
        std::filesystem::remove_all(packaged);
        ServiceFixture::TearDown();
    }
    // Counts each run of the close callback in closes and steps one frame before returning.
    // Returns null if there is no screen, so callers check the result before using it.
    UISystemWebView* Open(const std::string& url) {
        UISystemWebView* screen = UISystemWebView::Get();
        if (screen) screen->Open(url, [this] { ++closes; });
        engine.Frame();
        return screen;
    }
    static bool Shown(const UISystemWebView* s) { return s && s->gameObject().activeInHierarchy(); }

    // Declared before resources, which is built from this path. The process id in the name keeps
    // test programs running side by side out of each other's folder.
    std::filesystem::path packaged =
        std::filesystem::temp_directory_path() / ("brindle-pages-" + std::to_string(::getpid()));
    Platform::Resources resources{packaged};
    FakeViews views;
    int closes = 0;
};

TEST_F(WebViewTest, EachOpeningShowsItsPageOrClosesAtOnce) {
    const std::filesystem::path data = Platform::DeviceInfo::Get().dataFolder();
    struct Case {
        const char* name;
        std::string url;
        std::vector<std::string> loads;  // what the view was asked to load ("" none)
        bool staysOpen;
    };
    // Only an https address or a listed page name without any folder part gets loaded. The shipped
    // page loads from its copy in the data folder, so the expected address is the absolute file
    // path there and not the one in the package.
    const Case cases[] = {
        {"no address", "", {}, false},
        {"a remote page, blanks escaped", "https://example.com/help me", {"https://example.com/help%20me"}, true},
        {"plain http", "http://example.com/help", {}, false},
        {"a shipped page", "terms.html", {"file://" + (std::filesystem::absolute(data) / "terms.html").lexically_normal().string()}, true},
        {"a shipped name not on the list", "other.html", {}, false},
        {"a way up", "../terms.html", {}, false},
        {"a folder", "pages/terms.html", {}, false},
        {"another scheme", "file:///etc/passwd", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the counter and the recorded loads start afresh for
        // each.
        closes = 0;
        views.loads.clear();
        UISystemWebView* screen = Open(c.url);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(views.loads, c.loads);
        EXPECT_EQ(Shown(screen), c.staysOpen);
        // A refused address has run the callback by the time Open returns, while an accepted one
        // has not run it yet.
        EXPECT_EQ(closes, c.staysOpen ? 0 : 1);
        if (!c.staysOpen) {
            EXPECT_EQ(WebViewer::instance->webView, nullptr);
            continue;
        }
        ASSERT_NE(views.live, nullptr);
        EXPECT_TRUE(views.live->visible());
        // The expectation uses the same functions as the screen, so it checks which rates are
        // passed on; the arithmetic itself is covered by the margins test.
        EXPECT_EQ(views.live->margins(),
                  WebViewer::ComputeMargins(720, 1280, Util::GetScreenWidthRateFromDefault(),
                                            Util::GetScreenHeightRateFromDefault(), 0.05f, 0.05f, 0.2f, 0.2f));
        EXPECT_FALSE(views.live->settings().transparent);
        // The back key closes it: the callback once, the view gone.
        engine.PressBack();
        engine.Frame();
        EXPECT_FALSE(Shown(screen));
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(WebViewer::instance->webView, nullptr);
    }
    // The shipped page and its picture were copied out of the package first.
    std::ifstream page(data / "terms.html"), picture(data / "terms.jpg");
    std::string pageText, pictureText;
    // Both files were written as a single line without a line break, so one getline reads the
    // whole content.
    std::getline(page, pageText);
    std::getline(picture, pictureText);
    EXPECT_EQ(pageText, "<img src=\"terms.jpg\">");
    EXPECT_EQ(pictureText, "JPEG");
    // TearDown above removes only the package folder, so the copies in the data folder are deleted
    // here.
    std::filesystem::remove(data / "terms.html");
    std::filesystem::remove(data / "terms.jpg");
}

TEST_F(WebViewTest, TheButtonsGoBackAndClose) {
    UISystemWebView* screen = Open("https://example.com/help");
    ASSERT_TRUE(Shown(screen));
    engine.TapOn(screen->btnGoBack->gameObject());
    engine.Frame();
    // The fake reports that it can go back, so the tap must reach the view exactly once and leave
    // the screen open.
    EXPECT_EQ(views.goBacks, 1);
    EXPECT_TRUE(Shown(screen));
    engine.TapOn(screen->btnClose->gameObject());
    engine.Frame();
    EXPECT_FALSE(Shown(screen));
    EXPECT_EQ(closes, 1);
    // A later opening makes a new view.
    Open("https://example.com/again");
    // Closing dropped the first view, so the count goes from 1 to 2.
    EXPECT_EQ(views.created, 2);
}

TEST_F(WebViewTest, WithoutNetworkTheDialogShowsAndItsOkCloses) {
    Platform::DeviceInfo::Get().SetReachability(Platform::Reachability::NotReachable);
    UISystemWebView* screen = Open("https://example.com/help");
    EXPECT_TRUE(views.loads.empty());
    EXPECT_EQ(DialogText(), TextDataManager::GetSystemText("TEXT_WEBSERVER_FAILED_DISCONNECT", false));
    // Unlike a refused address, a missing network does not close the screen at once; the callback
    // waits for the dialog's OK.
    EXPECT_EQ(closes, 0);
    TapDialogOk();
    EXPECT_FALSE(Shown(screen));
    EXPECT_EQ(closes, 1);
}

// On the desktop the page goes to the system browser (no shell: the opener gets the address as one
// argument); the view then reports the page as loaded.
TEST_F(WebViewTest, OnTheDesktopThePageOpensInTheBrowser) {
    // Without the fakes the platform's own desktop view is used.
    views.Uninstall();
    // The list of opened addresses may hold entries from earlier tests, so only its growth is
    // checked.
    const auto before = Platform::DeviceInfo::Get().openedAddresses().size();
    UISystemWebView* screen = Open("https://example.com/help me");
    ASSERT_TRUE(Shown(screen));
    const auto& opened = Platform::DeviceInfo::Get().openedAddresses();
    ASSERT_EQ(opened.size(), before + 1);
    EXPECT_EQ(opened.back(), "https://example.com/help%20me");
    EXPECT_TRUE(Platform::Log::Contains("WebView : the page opened in the system browser"));
}

// ---- the share sheet ----

class FakeSheet : public Platform::ShareSheet {
public:
    std::vector<Target> targets;
    std::vector<Intent> asked;  // the query's intent
    std::optional<Intent> base;
    std::string title;
    std::vector<Intent> initial;
    std::vector<Target> QueryTargets(const Intent& intent) override {
        asked.push_back(intent);
        return targets;
    }
    void StartChooser(const Intent& b, const std::string& t, const std::vector<Intent>& more) override {
        base = b;
        title = t;
        initial = more;
    }
};

// The number in a label is the target's place in the query's answer, counted before any are left
// out, so Mail, Chat and Notes keep 0, 2 and 4 and the gaps at 1 and 3 remain. The first target
// offered becomes the chooser's base and the rest go in as its further intents.
TEST(ShareSheetTest, EveryTargetButTheSocialNetworksIsOfferedWithItsNumber) {
    FakeSheet sheet;
    sheet.Install();
    sheet.targets = {{"com.mail", "Compose", "Mail", "i0"},
                     {"com.facebook.katana", "Share", "Social", "i1"},
                     {"com.chat", "Send", "Chat", "i2"},
                     {"com.facebook.orca", "Send", "Messenger", "i3"},
                     {"com.notes", "Add", "Notes", "i4"}};
    NewNativeShare::Share("Join me: 100001");
    ASSERT_EQ(sheet.asked.size(), 1u);
    const Platform::ShareSheet::Intent send{"android.intent.action.SEND", "text/plain", "", "Join me: 100001", "", "", "", ""};
    EXPECT_EQ(sheet.asked[0], send);
    // Builds the expected intent for one target: a copy of the query's intent with only package,
    // class, label and icon filled in, so the shared text must carry over unchanged.
    auto aimed = [&](const char* package, const char* activity, std::string label, const char* icon) {
        Platform::ShareSheet::Intent i = send;
        i.packageName = package;
        i.className = activity;
        i.label = std::move(label);
        i.icon = icon;
        return i;
    };
    ASSERT_TRUE(sheet.base);
    EXPECT_EQ(*sheet.base, aimed("com.mail", "Compose", "Mail [0]", "i0"));
    EXPECT_EQ(sheet.initial, (std::vector<Platform::ShareSheet::Intent>{aimed("com.chat", "Send", "Chat [2]", "i2"),
                                                                        aimed("com.notes", "Add", "Notes [4]", "i4")}));
    EXPECT_EQ(sheet.title, "");
    EXPECT_TRUE(Platform::Log::Contains("NewNativeShare:Share( Join me: 100001 ) "));

    // Nothing left to offer: no chooser.
    sheet.targets = {{"com.facebook.katana", "Share", "Social", ""}};
    // Clears the first chooser's record, which would otherwise make the check below fail even if
    // no second one started.
    sheet.base.reset();
    NewNativeShare::Share("again");
    EXPECT_FALSE(sheet.base);
    sheet.Uninstall();
}

// No sheet is installed here, so the platform's default handles the share. This relies on the test
// above having uninstalled its own sheet.
TEST(ShareSheetTest, OnTheDesktopTheTextGoesToTheClipboard) {
    Platform::Clipboard clipboard;
    clipboard.Install();
    NewNativeShare::Share("Join me: 100001");
    EXPECT_EQ(clipboard.GetText(), "Join me: 100001");
    clipboard.Uninstall();
}

}  // namespace
}  // namespace Brindle::StartUpTesting
