/*
 * Serves a private temp folder over a loopback HTTP server, so that a test can point download code
 * at it, script one fault per path and read back what was requested. The GET handler records the
 * path and the load under the mutex, then passes the path to Serve, which looks at the fault table
 * before it looks at the disk. Faults that hold a request open wait on the server's gate, so the
 * test decides when they end. The folder is filled before the server starts and deleted after it
 * stops.
 */
#pragma once
// The loopback asset location of the download tests.
#include "data/DataTestEngine.h"
#include "io/HttpClientTestServer.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Brindle::Testing {

// The asset location: files of a temp copy of the sample data set below "/cdn/1/" (the tables under
// Data/, the asset-bundle version list and bundles of assets/Bundles/ at its root), with scripted
// faults per path. Records every request and the most requests in flight at once.
class AssetLocation {
public:
    // NotFound answers 404 even if the file exists, and Body answers with the scripted text
    // without touching the disk. Stall holds the whole request at the gate, while
    // ErrorWhilePending sets status 500 and holds only the end of the body there.
    enum class Fault { NotFound, ErrorWhilePending, Stall, Body };

    AssetLocation() {
        // The process id separates test processes running side by side, the counter several
        // locations within one process.
        folder_ = std::filesystem::temp_directory_path() / ("brindle-assets-" + std::to_string(::getpid()) + "-" +
                                               std::to_string(counter_++));
        std::filesystem::create_directories(folder_);
        std::filesystem::copy(std::filesystem::path(AssetsDir()) / "Data", folder_ / "Data", std::filesystem::copy_options::recursive);
        std::filesystem::copy(std::filesystem::path(AssetsDir()) / "Bundles", folder_, std::filesystem::copy_options::recursive);
        server_.server().Get(R"(/cdn/1/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            const int now = ++inFlight_;
            {
                std::lock_guard lock(mutex_);
                requested_.push_back(req.matches[1]);
                maxInFlight_ = std::max(maxInFlight_, now);
            }
            Serve(req.matches[1], res);
            // A stalled request counts as in flight until the gate opens. An ErrorWhilePending one
            // does not, because Serve returns before the chunked body is produced.
            --inFlight_;
        });
        server_.Start();
    }
    ~AssetLocation() {
        server_.Stop();
        // The error_code overload keeps a failed deletion from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    std::string Root() const { return server_.Url("/cdn/1/"); }
    // The location's base and its version, as the bundle addresses put them together.
    std::string Base() const { return server_.Url("/cdn/"); }
    static constexpr const char* VERSION = "1";
    void SetFault(const std::string& path, Fault fault, std::string body = {}) {
        std::lock_guard lock(mutex_);
        faults_[path] = {fault, std::move(body)};
    }
    std::vector<std::string> requested() const {
        std::lock_guard lock(mutex_);
        return requested_;
    }
    int maxInFlight() const {
        std::lock_guard lock(mutex_);
        return maxInFlight_;
    }

private:
    void Serve(const std::string& path, httplib::Response& res) {
        std::optional<std::pair<Fault, std::string>> fault;
        {
            std::lock_guard lock(mutex_);
            // The entry is copied so that the lock is released before the waits below; held there,
            // it would block SetFault, requested and every other request.
            if (auto it = faults_.find(path); it != faults_.end()) fault = it->second;
        }
        if (fault && fault->first == Fault::Stall) {
            server_.gate().Wait();
            return;
        }
        if (fault && fault->first == Fault::ErrorWhilePending) {
            res.status = 500;
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                server_.gate().Wait();
                sink.done();
                return true;
            });
            return;
        }
        if (fault && fault->first == Fault::Body) {
            res.set_content(fault->second, "text/plain");
            return;
        }
        std::ifstream in(folder_ / path, std::ios::binary);
        if ((fault && fault->first == Fault::NotFound) || !in) {
            res.status = 404;
            return;
        }
        std::ostringstream text;
        text << in.rdbuf();
        res.set_content(text.str(), "text/plain");
    }

    static inline std::atomic<int> counter_{0};
    std::filesystem::path folder_;
    LoopbackHttpServer server_;
    mutable std::mutex mutex_;
    std::map<std::string, std::pair<Fault, std::string>> faults_;
    std::vector<std::string> requested_;
    std::atomic<int> inFlight_{0};
    int maxInFlight_ = 0;
};

} // namespace Brindle::Testing
