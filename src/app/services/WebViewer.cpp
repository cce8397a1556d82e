/*
 * Loads a page into the platform's web view, which is created on demand and owned here until
 * DestroyWebView. OpenURL stores the refresh callback, turns margin rates into pixels and starts
 * the InitProcess routine, which sets up the view and loads either an https address or a shipped
 * page that CopyOut has written to the data folder. Messages from the page come back through
 * OnCallBack, which tells the opener whether going back is possible.
 */
#include "app/services/WebViewer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/GameOptions.h"
#include "data/Util.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Device.h"

namespace Brindle {

using Platform::Log;

WebViewer* WebViewer::instance = nullptr;

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as it would match at each position.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

int Pixels(float value) { return static_cast<int>(std::trunc(value)); }

}  // namespace

void WebViewer::Awake() { Platform::ClaimFirstInstance(instance, this, false); }

void WebViewer::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool WebViewer::IsRemotePage(std::string_view url) { return StartsWith(url, "https://") && url.size() > 8; }

bool WebViewer::IsPackagedPage(std::string_view url) {
    // Names only: no folder, no way up, nothing but the list.
    if (url.find_first_of("/\\") != std::string_view::npos || url.find("..") != std::string_view::npos) return false;
    // The whole name must match, including case. CopyOut later joins it to the package and data
    // folders.
    return std::find(kPackagedPages.begin(), kPackagedPages.end(), url) != kPackagedPages.end();
}

std::string WebViewer::EscapeBlanks(std::string text) { return Replace(std::move(text), " ", "%20"); }

// Rates run from the edge of the centred reference area (0) to the middle of the screen (1);
// larger rates count as 1. Example: 1080 x 2400 with heightRate 1.25 gives y = (2400 - 1920) / 2 =
// 240, so a top rate of 0.2 becomes 240 + 0.2 * (1200 - 240) = 432 pixels. With x = 0, a left rate
// of 0.05 becomes 0.05 * 540 = 27.
WebViewer::Margins WebViewer::ComputeMargins(int width, int height, float widthRate, float heightRate, float left,
                                             float right, float top, float bottom) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    float x = 0, y = 0;
    if (widthRate > 1) {
        x = (w - w / widthRate) * 0.5f;
    } else if (heightRate > 1) {
        y = (h - h / heightRate) * 0.5f;
    }
    auto capped = [](float rate) { return std::min(rate, 1.0f); };
    return {Pixels(x + capped(left) * (w * 0.5f - x)), Pixels(y + capped(top) * (h * 0.5f - y)),
            Pixels(x + capped(right) * (w * 0.5f - x)), Pixels(y + capped(bottom) * (h * 0.5f - y))};
}

void WebViewer::OpenURL(const std::string& url, float marginRateLeft, float marginRateRight, float marginRateTop,
                        float marginRateBottom, OnRefreshPage onRefresh) {
    onRefreshPage = std::move(onRefresh);
    const Margins margins =
        ComputeMargins(GameOptions::screenWidth, GameOptions::screenHeight, Util::GetScreenWidthRateFromDefault(),
                       Util::GetScreenHeightRateFromDefault(), marginRateLeft, marginRateRight, marginRateTop,
                       marginRateBottom);
    StartRoutine("InitProcess", [this, url, margins] { return InitProcess(url, margins); });
}

// The parameters are taken by value because a coroutine keeps its own copies of them; references
// could outlive what OpenURL was given.
Platform::Routine WebViewer::InitProcess(std::string url, Margins margins) {
    // A view left from an earlier page is reused, so the message handler is attached just once per
    // view.
    if (!webView) {
        webView = Platform::WebViews::Get().Create();
        webView->onMessage = [self = Platform::Ref<WebViewer>(this)](const std::string&) {
            if (WebViewer* viewer = self.get()) viewer->OnCallBack();
        };
    }
    Platform::WebView::Settings settings;  // opaque, the platform's agent, load errors left as they are
    webView->SetUp(settings);
    webView->SetMargins(margins);
    webView->SetVisibility(true);

    if (IsRemotePage(url)) {
        webView->Load(EscapeBlanks(url));
        co_return;
    }
    // Checked here too, since OpenURL can be called without the check in UISystemWebView::Open.
    if (!IsPackagedPage(url)) {
        Log::Warning("WebViewer : refused a page that is neither https nor shipped");
        co_return;
    }
    // The picture first, then the page that shows it.
    std::string page;
    // For "help.html" this copies "help.jpg" and then "help.html". Only the second path is kept,
    // so a missing picture does not stop the page.
    for (const char* extension : {".jpg", ".html"}) {
        const std::string copy = CopyOut(Replace(url, ".html", extension));
        if (std::string_view(extension) == ".html") page = copy;
    }
    if (page.empty()) {
        Log::Warning("WebViewer : the shipped page " + url + " is missing");
        co_return;
    }
    if (webView) webView->Load(EscapeBlanks("file://" + page));
}

std::string WebViewer::CopyOut(const std::string& name) {
    const std::string packaged = Platform::Resources::Get().StreamingAssetsPath();
    // A package path with a scheme in it cannot be opened as an ordinary file by the stream below.
    if (packaged.find("://") != std::string::npos) {
        Log::Error("WebViewer : packaged files behind an address are not read on this platform");
        return {};
    }
    std::ifstream in(std::filesystem::path(packaged) / name, std::ios::binary);
    if (!in) return {};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::filesystem::path folder = Platform::DeviceInfo::Get().dataFolder();
    std::error_code error;
    // The error code keeps this from throwing. If the folder cannot be made, opening the target
    // fails and the result is "".
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path target = std::filesystem::absolute(folder / name, error).lexically_normal();
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << bytes.str();
    if (!out) {
        Log::Warning("WebViewer : could not copy " + name + " into the data folder");
        return {};
    }
    return target.string();
}

void WebViewer::GoBack() {
    if (webView) webView->GoBack();
}

void WebViewer::DestroyWebView() {
    // The routine is stopped before the view goes, so it cannot go on to use a view that has been
    // released.
    StopRoutine("InitProcess");
    webView.reset();
}

void WebViewer::OnCallBack() {
    // The message text is ignored; its arrival just prompts a fresh look at the history. Without a
    // view the answer is false.
    if (onRefreshPage) onRefreshPage(webView && webView->CanGoBack());
}

}  // namespace Brindle
