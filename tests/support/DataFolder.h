#pragma once
// A folder of the test's own below the system's temporary folder, gone with what it holds when the
// folder goes out of scope, also when an assertion ends the test early. Declared before the client
// programs that use it, it goes after they have ended.
//
//   DataFolder data("client");   // /tmp/brindle-client-<pid>-<n>, not made until a program writes there
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace Brindle::Testing {

struct DataFolder {
    explicit DataFolder(std::string_view kind)
        : path(std::filesystem::temp_directory_path() / ("brindle-" + std::string(kind) + "-" + std::to_string(::getpid()) +
                                                        "-" + std::to_string(counter++))) {}
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }

    const std::filesystem::path path;

private:
    static inline std::atomic<int> counter{0};
};

}  // namespace Brindle::Testing
