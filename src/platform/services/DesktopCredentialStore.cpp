/*
 * Keeps secrets on the desktop in one of two ways, chosen by CreateDesktopCredentialStore: as
 * keyring items through libsecret, or as one JSON object sealed with AES-256-GCM in a file. The
 * file store opens lazily: the first operation reads or creates the key, decrypts the data into a
 * map, and later operations work on that map. Changes rewrite the whole file through Write, Seal
 * and WriteFileAtomically. Its public operations hold the mutex, which the private helpers rely
 * on.
 */
#include "platform/services/DesktopCredentialStore.h"

#include <fcntl.h>
#include <libsecret/secret.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Log.h"

namespace Brindle::Platform {
namespace {

// ---- Secret Service ----

const SecretSchema* Schema() {
    // Service and key together identify an item, so applications with different service names can
    // use the same key. The null name ends the attribute list.
    static const SecretSchema schema = {
        "org.brindle.Credential",
        SECRET_SCHEMA_NONE,
        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

// Takes ownership of the error. Null means the call succeeded, so callers pass their error on
// without testing it.
void LogAndFree(const char* what, GError* error) {
    if (!error) return;
    // The message names the failure, never the secret.
    Log::Error(std::string("credential store: ") + what + " failed: " + error->message);
    g_error_free(error);
}

// ---- encrypted file ----

constexpr char kMagic[4] = {'B', 'R', 'C', '1'};
// A sealed text is magic, nonce, ciphertext and tag in that order. An empty JSON object, "{}",
// therefore takes 4 + 12 + 2 + 16 = 34 bytes.
constexpr std::size_t kNonce = 12, kTag = 16, kKey = 32;

bool ReadFile(const std::filesystem::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::stringstream b;
    b << in.rdbuf();
    out = b.str();
    return true;
}

// Writes a sibling file, flushes it and renames it over the target, so a reader finds either the
// old contents or the new, never half of them. The sibling shares the target's folder because
// rename cannot cross file systems.
bool WriteFileAtomically(const std::filesystem::path& p, const std::string& data) {
    std::string temp = p.string() + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = true;
    std::size_t off = 0;
    while (ok && off < data.size()) {
        ssize_t n = ::write(fd, data.data() + off, data.size() - off);
        // A signal may interrupt the write before any byte is taken; that is a retry, not a
        // failure. Short writes continue from off.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else off += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    // close stands first in the expression so that the descriptor is released even when a write or
    // fsync has failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), p.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// Encrypts plain under a key that must hold 32 bytes, which the store's Open checks beforehand.
// The magic is passed as additional authenticated data: it stays readable, but the tag covers it
// too. Any failing step gives nullopt, never a partial result.
std::optional<std::string> Seal(const std::string& key, const std::string& plain) {
    unsigned char nonce[kNonce];
    // GCM must not see the same nonce twice under one key, so each seal draws a new one and stores
    // it beside the ciphertext.
    if (RAND_bytes(nonce, sizeof nonce) != 1) return std::nullopt;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx) return std::nullopt;
    std::string out(kMagic, sizeof kMagic);
    out.append(reinterpret_cast<char*>(nonce), kNonce);
    std::string cipher(plain.size() + 16, '\0');
    int len = 0, fin = 0;
    unsigned char tag[kTag];
    bool ok = EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) == 1 &&
              EVP_EncryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.data()), nonce) == 1 &&
              EVP_EncryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(kMagic), sizeof kMagic) == 1 &&
              EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &len,
                                reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size())) == 1 &&
              EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(cipher.data()) + len, &fin) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTag, tag) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return std::nullopt;
    // GCM ciphertext is as long as the plaintext; the buffer's spare 16 bytes are cut off before
    // the tag is appended.
    cipher.resize(static_cast<std::size_t>(len + fin));
    out += cipher;
    out.append(reinterpret_cast<char*>(tag), kTag);
    return out;
}

// Reverses Seal. Nullopt covers a short text, a different magic, a wrong key and altered bytes
// alike, so the caller cannot tell these apart.
std::optional<std::string> Open(const std::string& key, const std::string& sealed) {
    if (sealed.size() < sizeof kMagic + kNonce + kTag || sealed.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.data() + sizeof kMagic);
    // The size check above keeps this from wrapping below zero: 32 bytes is the least, giving an
    // empty ciphertext, and 34 bytes give 2.
    std::size_t cipherLen = sealed.size() - sizeof kMagic - kNonce - kTag;
    const auto* cipher = reinterpret_cast<const unsigned char*>(sealed.data() + sizeof kMagic + kNonce);
    std::string tag = sealed.substr(sealed.size() - kTag);
    std::string plain(cipherLen + 16, '\0');
    int len = 0, fin = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx) return std::nullopt;
    // The order matters: the magic goes in as authenticated data before the ciphertext, and the
    // expected tag is set before the final call, which verifies it. Until that call succeeds, the
    // bytes in plain are unverified and must not be used.
    bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) == 1 &&
              EVP_DecryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.data()), nonce) == 1 &&
              EVP_DecryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(kMagic), sizeof kMagic) == 1 &&
              EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &len, cipher, static_cast<int>(cipherLen)) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTag, tag.data()) == 1 &&
              EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(plain.data()) + len, &fin) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return std::nullopt;
    plain.resize(static_cast<std::size_t>(len + fin));
    return plain;
}

}  // namespace

// ---- SecretServiceCredentialStore ----

SecretServiceCredentialStore::SecretServiceCredentialStore(std::string serviceName) : service_(std::move(serviceName)) {}

bool SecretServiceCredentialStore::Reachable() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Without this variable GIO may look for a session bus or launch one itself, so the answer is
    // given before libsecret is asked.
    if (!bus || !*bus) return false;
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (error) {
        g_error_free(error);
        return false;
    }
    if (!service) return false;
    // Owned by the D-Bus name only when a keyring daemon runs.
    GDBusProxy* proxy = G_DBUS_PROXY(service);
    gchar* owner = g_dbus_proxy_get_name_owner(proxy);
    bool ok = owner != nullptr;
    g_free(owner);
    g_object_unref(service);
    return ok;
}

// Storing under the same service and key replaces the existing item. The label is only what a
// keyring viewer displays, such as "brindle USER_PW_GLOBAL" for the default service name.
bool SecretServiceCredentialStore::Store(std::string_view key, std::string_view secret) {
    GError* error = nullptr;
    std::string k(key), s(secret), label = service_ + " " + k;
    gboolean ok = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), s.c_str(), nullptr,
                                             &error, "service", service_.c_str(), "key", k.c_str(), nullptr);
    LogAndFree("store", error);
    return ok;
}

std::optional<std::string> SecretServiceCredentialStore::Load(std::string_view key) {
    GError* error = nullptr;
    std::string k(key);
    // Null comes back both for a missing item and for a failure. Both become nullopt, but only the
    // failure sets error and is logged.
    gchar* value = secret_password_lookup_sync(Schema(), nullptr, &error, "service", service_.c_str(), "key", k.c_str(), nullptr);
    LogAndFree("lookup", error);
    if (!value) return std::nullopt;
    std::string out(value);
    secret_password_free(value);
    return out;
}

bool SecretServiceCredentialStore::Remove(std::string_view key) {
    GError* error = nullptr;
    std::string k(key);
    secret_password_clear_sync(Schema(), nullptr, &error, "service", service_.c_str(), "key", k.c_str(), nullptr);
    // The call's own result tells whether an item was removed, so success is read from error
    // instead: an absent key counts as removed. It has to be read before LogAndFree releases the
    // error.
    bool ok = error == nullptr;
    LogAndFree("clear", error);
    return ok;
}

// ---- EncryptedFileCredentialStore ----

EncryptedFileCredentialStore::EncryptedFileCredentialStore(std::filesystem::path folder)
    : folder_(std::move(folder)), data_(folder_ / "credentials.bin"), keyPath_(folder_ / "credentials.key") {}

// Runs once per object, with the mutex held by the caller. The outcome is remembered, so after a
// failure later operations fail at once without touching the files again.
bool EncryptedFileCredentialStore::Open() {
    if (opened_) return usable_;
    opened_ = true;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    ::chmod(folder_.c_str(), 0700);

    if (!CreateKeyFile()) return false;
    struct stat st {};
    // 077 selects the group and other permission bits: mode 0640 leaves 040 and is tightened,
    // while 0600 leaves 0 and passes.
    if (::stat(keyPath_.c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
        if (::chmod(keyPath_.c_str(), 0600) == 0)
            Log::Warning("credential store: key file was readable by others; restricted to the owner");
        else
            Log::Warning(std::string("credential store: key file is readable by others and could not be restricted: ") +
                         std::strerror(errno));
    }
    if (!ReadFile(keyPath_, key_) || key_.size() != kKey) {
        // Nothing sealed under a damaged key can be read again. The key file and the data file are
        // kept aside, not overwritten, and a fresh key keeps the secrets stored from now on.
        Log::Error("credential store: key file damaged; kept as .corrupt with the data file, starting with a new key");
        key_.clear();
        std::filesystem::rename(keyPath_, keyPath_.string() + ".corrupt", ec);
        if (std::filesystem::exists(data_, ec)) std::filesystem::rename(data_, data_.string() + ".corrupt", ec);
        if (!CreateKeyFile() || !ReadFile(keyPath_, key_) || key_.size() != kKey) {
            Log::Error("credential store: key file unreadable; secrets are not available");
            key_.clear();
            return false;
        }
    }
    std::string sealed;
    if (std::filesystem::exists(data_, ec)) {
        if (!ReadFile(data_, sealed)) {
            Log::Error("credential store: data file unreadable");
            return false;
        }
        // The qualifier is needed because the member Open hides the free function of that name.
        // The false passed to parse makes bad JSON a discarded value instead of an exception.
        auto plain = Platform::Open(key_, sealed);
        auto parsed = plain ? nlohmann::json::parse(*plain, nullptr, false) : nlohmann::json();
        if (!plain || parsed.is_discarded() || !parsed.is_object()) {
            // Kept aside, not overwritten: it may belong to another key file.
            Log::Error("credential store: data file does not decrypt; kept as .corrupt, starting empty");
            std::filesystem::rename(data_, data_.string() + ".corrupt", ec);
        } else {
            for (auto it = parsed.begin(); it != parsed.end(); ++it)
                if (it.value().is_string()) values_[it.key()] = it.value().get<std::string>();
        }
    }
    usable_ = true;
    return true;
}

bool EncryptedFileCredentialStore::CreateKeyFile() {
    // O_EXCL makes creation fail when the file exists, so an existing key is not truncated. Open's
    // read and length check afterwards decide whether the key can be used.
    int fd = ::open(keyPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return true;  // there is one already
    // First use: a fresh random key.
    std::string key(kKey, '\0');
    bool ok = RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), static_cast<int>(kKey)) == 1 &&
              ::write(fd, key.data(), kKey) == static_cast<ssize_t>(kKey) && ::fsync(fd) == 0;
    ::close(fd);
    // The string's destructor does not wipe its memory, so this copy of the key is cleared by
    // hand. Open reads the key back from the file.
    OPENSSL_cleanse(key.data(), key.size());
    if (!ok) {
        ::unlink(keyPath_.c_str());
        Log::Error("credential store: cannot create the key file");
        return false;
    }
    return true;
}

// Saves the whole map, not just the changed entry, so it must run only after Open has succeeded;
// otherwise the file would lose the entries not yet loaded.
bool EncryptedFileCredentialStore::Write() {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : values_) j[k] = v;
    std::string plain = j.dump();
    auto sealed = Seal(key_, plain);
    // The JSON holds the secrets in clear, so it is wiped as soon as it is sealed, also when
    // sealing failed.
    OPENSSL_cleanse(plain.data(), plain.size());
    if (!sealed || !WriteFileAtomically(data_, *sealed)) {
        Log::Error("credential store: cannot write the data file");
        return false;
    }
    return true;
}

bool EncryptedFileCredentialStore::Store(std::string_view key, std::string_view secret) {
    std::lock_guard lock(mutex_);
    if (!Open()) return false;
    values_[std::string(key)] = std::string(secret);
    return Write();
}

std::optional<std::string> EncryptedFileCredentialStore::Load(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (!Open()) return std::nullopt;
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool EncryptedFileCredentialStore::Remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (!Open()) return false;
    auto it = values_.find(key);
    // Nothing changed, so the data file is not rewritten.
    if (it == values_.end()) return true;
    values_.erase(it);
    return Write();
}

// The choice is made once, at this call, and nothing is copied between the two kinds of store. For
// a dataFolder of /d the file store uses /d/credentials/credentials.bin and credentials.key beside
// it.
std::unique_ptr<CredentialStore> CreateDesktopCredentialStore(const std::filesystem::path& dataFolder,
                                                              std::string serviceName) {
    if (SecretServiceCredentialStore::Reachable()) {
        Log::Info("credential store: Secret Service");
        return std::make_unique<SecretServiceCredentialStore>(std::move(serviceName));
    }
    Log::Info("credential store: encrypted file");
    return std::make_unique<EncryptedFileCredentialStore>(dataFolder / "credentials");
}

}  // namespace Brindle::Platform
