#pragma once

#include "platform/engine/Behaviour.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brindle::Platform {
class HttpClient;
}

namespace Brindle {

// Fetches the data tables and the current language's text tables from the asset location at
// every login, one file after another, and hands each file's text to its loader. Ends with
// exactly one callback: completion, or failure with a "Code(n) : index/count" text.
class TablePatch : public Platform::Behaviour {
public:
    using Loader = std::function<bool(std::string_view text)>;
    using OnComplete = std::function<void()>;
    using OnFail = std::function<void(const std::string& failure)>;

    // Path below the asset location and its loader, in download order.
    std::vector<std::pair<std::string, Loader>> dicTextTable;
    // Path pattern with "{0}" for the language's file code, in download order.
    std::vector<std::pair<std::string, Loader>> dicLanguageable;

    std::string gameCode = "VX";
    // Time limit of each file; a server that never answers fails the download.
    double requestTimeoutSeconds = 30.0;
    // The client that fetches the files; the shared one when null.
    Platform::HttpClient* httpClient = nullptr;

    void Download(std::string rootUrl, OnComplete onComplete, OnFail onFail);

private:
    void BuildLists();
    Platform::Routine CoDownload(std::string rootUrl, OnComplete onComplete, OnFail onFail);
};

} // namespace Brindle
