#pragma once
// Protected storage for secrets (passwords): texts kept encrypted at rest, never in the key-value
// store and never logged.
//
//   auto& creds = CredentialStore::Get();
//   creds.Store("USER_PW_GLOBAL", password);
//   std::optional<std::string> pw = creds.Load("USER_PW_GLOBAL");
//
// The desktop store (CreateDesktopCredentialStore) uses the Secret Service when one answers, and
// otherwise a file encrypted with AES-256-GCM under a random per-user key kept in a separate
// owner-only file: that protects a copied or disclosed data file, not against the user's own processes.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Brindle::Platform {

class CredentialStore {
public:
    virtual ~CredentialStore();
    static CredentialStore& Get();  // the store of the running engine (in-memory otherwise)
    void Install();
    void Uninstall();

    virtual bool Store(std::string_view key, std::string_view secret) = 0;
    virtual std::optional<std::string> Load(std::string_view key) = 0;
    virtual bool Remove(std::string_view key) = 0;  // true also when there was nothing to remove

private:
    CredentialStore* previous_ = nullptr;
    bool installed_ = false;
};

class MemoryCredentialStore final : public CredentialStore {
public:
    bool Store(std::string_view key, std::string_view secret) override;
    std::optional<std::string> Load(std::string_view key) override;
    bool Remove(std::string_view key) override;

private:
    std::mutex mutex_;
    std::map<std::string, std::string, std::less<>> values_;
};

// The Secret Service when reachable, else the encrypted file store in dataFolder.
std::unique_ptr<CredentialStore> CreateDesktopCredentialStore(const std::filesystem::path& dataFolder,
                                                              std::string serviceName = "brindle");

}  // namespace Brindle::Platform
