#include "platform/io/CipherPrimitives.h"

#include <openssl/evp.h>

#include <charconv>
#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

namespace Brindle::Platform {
namespace {

struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// Fetched once: an implicit fetch on every init would cost more than a small message's cipher.
const EVP_MD* Sha1Md() {
    static EVP_MD* md = EVP_MD_fetch(nullptr, "SHA1", nullptr);
    if (!md) throw std::runtime_error("SHA-1 is not available");
    return md;
}

const EVP_CIPHER* AesCbc() {
    static EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    if (!cipher) throw std::runtime_error("AES-256-CBC is not available");
    return cipher;
}

} // namespace

Sha1Digest Sha1(std::initializer_list<ByteView> parts) {
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), Sha1Md(), nullptr) != 1)
        throw std::runtime_error("SHA-1 init failed");
    for (ByteView part : parts) {
        if (!part.empty() && EVP_DigestUpdate(ctx.get(), part.data(), part.size()) != 1)
            throw std::runtime_error("SHA-1 update failed");
    }
    Sha1Digest out{};
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx.get(), out.data(), &len) != 1 || len != out.size())
        throw std::runtime_error("SHA-1 final failed");
    return out;
}

Sha1Digest Pbkdf1Sha1Base(ByteView password, ByteView salt, int iterations) {
    Sha1Digest h = Sha1({password, salt});
    for (int i = 1; i < iterations - 1; ++i) h = Sha1({h});
    return h;
}

std::optional<Sha1Digest> Pbkdf1Sha1Block(const Sha1Digest& base, int k) {
    if (k < 0 || k > 999) return std::nullopt;
    if (k == 0) return Sha1({base});
    char digits[4];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, k);
    (void)ec;
    const auto* p = reinterpret_cast<const std::uint8_t*>(digits);
    return Sha1({ByteView(p, static_cast<std::size_t>(end - digits)), base});
}

Bytes Aes256CbcEncrypt(const Aes256Key& key, const AesIv& iv, ByteView plain) {
    if (plain.size() > static_cast<std::size_t>(INT_MAX) - 16) throw std::length_error("AES input too long");
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_EncryptInit_ex2(ctx.get(), AesCbc(), key.data(), iv.data(), nullptr) != 1)
        throw std::runtime_error("AES init failed");
    Bytes out(plain.size() + 16);
    int len = 0;
    if (!plain.empty() &&
        EVP_EncryptUpdate(ctx.get(), out.data(), &len, plain.data(), static_cast<int>(plain.size())) != 1)
        throw std::runtime_error("AES encrypt failed");
    int tail = 0;
    if (EVP_EncryptFinal_ex(ctx.get(), out.data() + len, &tail) != 1)
        throw std::runtime_error("AES encrypt failed");
    out.resize(static_cast<std::size_t>(len + tail));
    return out;
}

std::optional<Bytes> Aes256CbcDecrypt(const Aes256Key& key, const AesIv& iv, ByteView cipher) {
    if (cipher.empty() || cipher.size() % 16 != 0 || cipher.size() > static_cast<std::size_t>(INT_MAX) - 16)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_DecryptInit_ex2(ctx.get(), AesCbc(), key.data(), iv.data(), nullptr) != 1)
        return std::nullopt;
    Bytes out(cipher.size() + 16);
    int len = 0;
    if (EVP_DecryptUpdate(ctx.get(), out.data(), &len, cipher.data(), static_cast<int>(cipher.size())) != 1)
        return std::nullopt;
    int tail = 0;
    if (EVP_DecryptFinal_ex(ctx.get(), out.data() + len, &tail) != 1) return std::nullopt;
    out.resize(static_cast<std::size_t>(len + tail));
    return out;
}

} // namespace Brindle::Platform
