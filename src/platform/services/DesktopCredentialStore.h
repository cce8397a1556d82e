#pragma once
// The desktop credential stores behind CreateDesktopCredentialStore (services/CredentialStore.h).
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/services/CredentialStore.h"

namespace Brindle::Platform {

// Secrets in the desktop's Secret Service (the login keyring), one item per key.
class SecretServiceCredentialStore final : public CredentialStore {
public:
    explicit SecretServiceCredentialStore(std::string serviceName);
    // Whether a Secret Service answers on the session bus (never starts one).
    static bool Reachable();
    bool Store(std::string_view key, std::string_view secret) override;
    std::optional<std::string> Load(std::string_view key) override;
    bool Remove(std::string_view key) override;

private:
    std::string service_;
};

// Secrets in one file encrypted with AES-256-GCM under a random key kept in a separate owner-only
// file. This protects the data file if it is copied or disclosed on its own, not against other
// processes of the same user, which can read both files.
class EncryptedFileCredentialStore final : public CredentialStore {
public:
    explicit EncryptedFileCredentialStore(std::filesystem::path folder);
    bool Store(std::string_view key, std::string_view secret) override;
    std::optional<std::string> Load(std::string_view key) override;
    bool Remove(std::string_view key) override;

    const std::filesystem::path& dataFile() const { return data_; }
    const std::filesystem::path& keyFile() const { return keyPath_; }

private:
    bool Open();   // reads the key and the data once; false when they cannot be used
    bool CreateKeyFile();  // a fresh random key unless a key file exists; false when it cannot be made
    bool Write();  // encrypts and replaces the data file atomically
    std::mutex mutex_;
    std::filesystem::path folder_, data_, keyPath_;
    std::string key_;  // 32 bytes
    std::map<std::string, std::string, std::less<>> values_;
    bool opened_ = false, usable_ = false;
};

}  // namespace Brindle::Platform
