/*
 * Routes Get to the installed credential store, or to a process-wide one that lives in memory, and
 * implements that memory store. Install remembers the store it replaces; Uninstall puts it back
 * only while this store is still current. A mutex guards the memory store's map across threads.
 */
#include "platform/services/CredentialStore.h"

namespace Brindle::Platform {
namespace {
CredentialStore* g_current = nullptr;
}

CredentialStore::~CredentialStore() { Uninstall(); }

CredentialStore& CredentialStore::Get() {
    if (g_current) return *g_current;
    static MemoryCredentialStore fallback;
    return fallback;
}

void CredentialStore::Install() {
    if (installed_) return;
    previous_ = g_current;
    g_current = this;
    installed_ = true;
}

void CredentialStore::Uninstall() {
    if (!installed_) return;
    if (g_current == this) g_current = previous_;
    installed_ = false;
}

bool MemoryCredentialStore::Store(std::string_view key, std::string_view secret) {
    std::lock_guard lock(mutex_);
    values_[std::string(key)] = std::string(secret);
    return true;
}

std::optional<std::string> MemoryCredentialStore::Load(std::string_view key) {
    std::lock_guard lock(mutex_);
    // The map's std::less<> lets find compare the string_view directly, without building a string.
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool MemoryCredentialStore::Remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    return true;
}

}  // namespace Brindle::Platform
