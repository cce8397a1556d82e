#pragma once
// A web page in the platform's embedded web view, laid over the game screen within margins: a remote
// page (https only), or one shipped with the game, copied out of the packaged files into the data
// folder (with the picture of the same name) before it is shown. UISystemWebView is the screen around
// it.
//
//   WebViewer::instance->OpenURL("https://example.com/help", 0.05f, 0.05f, 0.2f, 0.2f, onRefresh);
//   WebViewer::instance->DestroyWebView();
//
// Shipped pages come from a fixed list of names; any other address is refused with a log line.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Behaviour.h"
#include "platform/services/WebView.h"

namespace Brindle {

class WebViewer : public Platform::Behaviour {
public:
    using OnRefreshPage = std::function<void(bool canGoBack_p)>;
    using Margins = Platform::WebView::Margins;

    static WebViewer* instance;
    // The pages a build may ship in its packaged files (below StreamingAssets), by file name.
    static constexpr std::array<std::string_view, 3> kPackagedPages = {"help.html", "terms.html", "privacy.html"};

    std::unique_ptr<Platform::WebView> webView;
    OnRefreshPage onRefreshPage;

    void Awake() override;
    void OnDestroy() override;

    void OpenURL(const std::string& url, float marginRateLeft, float marginRateRight, float marginRateTop,
                 float marginRateBottom, OnRefreshPage onRefreshPage);
    void GoBack();
    void DestroyWebView();
    void OnCallBack();

    // The pixel margins of the rates on a screen of width x height with the screen's width and
    // height rates against the 9:16 reference.
    static Margins ComputeMargins(int width, int height, float widthRate, float heightRate, float left, float right,
                                  float top, float bottom);
    static bool IsRemotePage(std::string_view url);
    static bool IsPackagedPage(std::string_view url);
    static bool IsAllowedPage(std::string_view url) { return IsRemotePage(url) || IsPackagedPage(url); }
    static std::string EscapeBlanks(std::string text);

private:
    Platform::Routine InitProcess(std::string url, Margins margins);
    // Copies a shipped file into the data folder; the copy's path, or "" when the package lacks it.
    static std::string CopyOut(const std::string& name);
};

}  // namespace Brindle
