/*
 * Hashes, derives key material and runs AES-CBC through libcrypto's EVP calls. The free functions
 * build a context per call, while Aes256CbcCipher keeps one per direction and carries the last
 * cipher block from message to message. The derivation is split in two: the costly base is
 * computed once, then numbered blocks are hashed from it. Encryption throws when the library
 * fails, whereas input that cannot be decrypted comes back as an empty optional or false.
 */
#include "platform/io/CipherPrimitives.h"

#include <openssl/evp.h>

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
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
    // A failed fetch leaves null in the static for good, so later calls throw as well without
    // fetching again.
    static EVP_MD* md = EVP_MD_fetch(nullptr, "SHA1", nullptr);
    if (!md) throw std::runtime_error("SHA-1 is not available");
    return md;
}

const EVP_CIPHER* AesCbc() {
    static EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    if (!cipher) throw std::runtime_error("AES-256-CBC is not available");
    return cipher;
}

// block ^= a ^ b over one cipher block, a word at a time (byte stores would make the compiler
// reload every pointer after each one).
void XorBlock(std::uint8_t* block, const std::uint8_t* a, const std::uint8_t* b) {
    static_assert(2 * sizeof(std::uint64_t) == Aes256CbcCipher::BLOCK);
    std::uint64_t w[2], x[2], y[2];
    std::memcpy(w, block, sizeof w);
    std::memcpy(x, a, sizeof x);
    std::memcpy(y, b, sizeof y);
    w[0] ^= x[0] ^ y[0];
    w[1] ^= x[1] ^ y[1];
    std::memcpy(block, w, sizeof w);
}

} // namespace

Sha1Digest Sha1(std::initializer_list<ByteView> parts) {
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), Sha1Md(), nullptr) != 1)
        throw std::runtime_error("SHA-1 init failed");
    for (ByteView part : parts) {
        // An empty part may have a null data pointer and adds nothing to the hash, so it is
        // skipped.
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
    // The first hash is made above and the last is left to Pbkdf1Sha1Block. With 100 iterations, 1
    // + 98 = 99 hashes are made here and the block's hash is the hundredth. Values of 2 or less
    // give just the first hash.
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
    // to_chars writes no terminator, so the length comes from its end pointer. For k = 12 the hash
    // covers the two digit characters and the 20 base bytes, 22 in all.
    return Sha1({ByteView(p, static_cast<std::size_t>(end - digits)), base});
}

namespace {

const EVP_CIPHER* Aes128Cbc() {
    static EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr);
    if (!cipher) throw std::runtime_error("AES-128-CBC is not available");
    return cipher;
}

Bytes CbcEncrypt(const EVP_CIPHER* type, const std::uint8_t* key, const AesIv& iv, ByteView plain) {
    // EVP lengths are int, so the limit leaves room for the padding block and keeps len + tail
    // from overflowing.
    if (plain.size() > static_cast<std::size_t>(INT_MAX) - 16) throw std::length_error("AES input too long");
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_EncryptInit_ex2(ctx.get(), type, key, iv.data(), nullptr) != 1)
        throw std::runtime_error("AES init failed");
    // Update writes the whole blocks and the final step adds the padded one. For 20 bytes they
    // write 16 and 16, so the 36-byte buffer is cut to 32. An input of 16 bytes also gives 32,
    // since a full block of padding follows.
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

std::optional<Bytes> CbcDecrypt(const EVP_CIPHER* type, const std::uint8_t* key, const AesIv& iv, ByteView cipher) {
    if (cipher.empty() || cipher.size() % 16 != 0 || cipher.size() > static_cast<std::size_t>(INT_MAX) - 16)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_DecryptInit_ex2(ctx.get(), type, key, iv.data(), nullptr) != 1)
        return std::nullopt;
    // The library holds back the last block until the final step has checked its padding. Two
    // blocks holding 20 plain bytes come out as 16 and then 4.
    Bytes out(cipher.size() + 16);
    int len = 0;
    if (EVP_DecryptUpdate(ctx.get(), out.data(), &len, cipher.data(), static_cast<int>(cipher.size())) != 1)
        return std::nullopt;
    int tail = 0;
    if (EVP_DecryptFinal_ex(ctx.get(), out.data() + len, &tail) != 1) return std::nullopt;
    out.resize(static_cast<std::size_t>(len + tail));
    return out;
}

} // namespace

Bytes Aes256CbcEncrypt(const Aes256Key& key, const AesIv& iv, ByteView plain) {
    return CbcEncrypt(AesCbc(), key.data(), iv, plain);
}

std::optional<Bytes> Aes256CbcDecrypt(const Aes256Key& key, const AesIv& iv, ByteView cipher) {
    return CbcDecrypt(AesCbc(), key.data(), iv, cipher);
}

Bytes Aes128CbcEncrypt(const Aes128Key& key, const AesIv& iv, ByteView plain) {
    return CbcEncrypt(Aes128Cbc(), key.data(), iv, plain);
}

std::optional<Bytes> Aes128CbcDecrypt(const Aes128Key& key, const AesIv& iv, ByteView cipher) {
    return CbcDecrypt(Aes128Cbc(), key.data(), iv, cipher);
}

// The contexts run without padding and are never set up again. CBC carries only the last cipher
// block from one call to the next, and that block enters only the first block of the next call, so
// a message is run on from where the last one ended and its first block is corrected: xor the
// first plain block with (last cipher block ^ vector) before encrypting, xor the first decrypted
// block with the same after decrypting.
Aes256CbcCipher::Aes256CbcCipher(const Aes256Key& key, const AesIv& iv) : key_(key), iv_(iv) {
    try {
        Start();
    } catch (...) {
        // The destructor does not run when a constructor throws, so whatever Start made is freed
        // here; freeing null does nothing.
        EVP_CIPHER_CTX_free(static_cast<EVP_CIPHER_CTX*>(encrypt_));
        EVP_CIPHER_CTX_free(static_cast<EVP_CIPHER_CTX*>(decrypt_));
        throw;
    }
}

Aes256CbcCipher::~Aes256CbcCipher() {
    EVP_CIPHER_CTX_free(static_cast<EVP_CIPHER_CTX*>(encrypt_));
    EVP_CIPHER_CTX_free(static_cast<EVP_CIPHER_CTX*>(decrypt_));
}

void Aes256CbcCipher::Start() {
    auto* enc = static_cast<EVP_CIPHER_CTX*>(encrypt_);
    auto* dec = static_cast<EVP_CIPHER_CTX*>(decrypt_);
    // Existing contexts are set up again in place after a failure. Both directions are reset
    // together, so both chain copies must go back to the vector with them.
    if (!enc) encrypt_ = enc = EVP_CIPHER_CTX_new();
    if (!dec) decrypt_ = dec = EVP_CIPHER_CTX_new();
    if (!enc || !dec || EVP_EncryptInit_ex2(enc, AesCbc(), key_.data(), iv_.data(), nullptr) != 1 ||
        EVP_DecryptInit_ex2(dec, AesCbc(), key_.data(), iv_.data(), nullptr) != 1 || EVP_CIPHER_CTX_set_padding(enc, 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(dec, 0) != 1)
        throw std::runtime_error("AES init failed");
    encryptChain_ = iv_;
    decryptChain_ = iv_;
    broken_ = false;
}

void Aes256CbcCipher::Encrypt(ByteView plain, std::uint8_t* out) {
    if (plain.size() > static_cast<std::size_t>(INT_MAX) - BLOCK) throw std::length_error("AES input too long");
    if (broken_) Start();
    auto* ctx = static_cast<EVP_CIPHER_CTX*>(encrypt_);
    const std::size_t whole = plain.size() / BLOCK * BLOCK;
    const std::size_t rest = plain.size() - whole;
    // PKCS7: the rest and the padding in one last block.
    std::uint8_t last[BLOCK];
    if (rest > 0) std::memcpy(last, plain.data() + whole, rest);
    // The padding is 1 to 16 bytes, each holding the padding length. For 40 bytes, whole is 32 and
    // rest is 8, so eight bytes of value 8 are added. The output is then the first block at offset
    // 0, 16 middle bytes at 16 and this block at 32.
    std::memset(last + rest, static_cast<int>(BLOCK - rest), BLOCK - rest);
    std::uint8_t first[BLOCK];
    const std::uint8_t* firstSource = whole > 0 ? plain.data() : last;
    std::memcpy(first, firstSource, BLOCK);
    // The context will xor its own chain value into this block. That value equals encryptChain_,
    // so it cancels out and leaves plain ^ iv_. On the first message both are the vector and
    // nothing changes.
    XorBlock(first, encryptChain_.data(), iv_.data());

    int len = 0;
    bool ok = EVP_EncryptUpdate(ctx, out, &len, first, static_cast<int>(BLOCK)) == 1 && len == static_cast<int>(BLOCK);
    if (whole > 0) {
        const int middle = static_cast<int>(whole - BLOCK);
        if (ok && middle > 0) ok = EVP_EncryptUpdate(ctx, out + BLOCK, &len, plain.data() + BLOCK, middle) == 1 && len == middle;
        if (ok) ok = EVP_EncryptUpdate(ctx, out + whole, &len, last, static_cast<int>(BLOCK)) == 1 && len == static_cast<int>(BLOCK);
    }
    if (!ok) {
        broken_ = true;
        throw std::runtime_error("AES encrypt failed");
    }
    std::memcpy(encryptChain_.data(), out + whole, BLOCK);
}

bool Aes256CbcCipher::Decrypt(ByteView cipher, Bytes& out) {
    if (cipher.empty() || cipher.size() % BLOCK != 0 || cipher.size() > static_cast<std::size_t>(INT_MAX) - BLOCK) return false;
    if (broken_) Start();
    auto* ctx = static_cast<EVP_CIPHER_CTX*>(decrypt_);
    // The cipher view must not lie in the storage of out: resizing may move it, and the last
    // cipher block is read again after the plain text has been written.
    out.resize(cipher.size());
    int len = 0;
    if (EVP_DecryptUpdate(ctx, out.data(), &len, cipher.data(), static_cast<int>(cipher.size())) != 1 ||
        len != static_cast<int>(cipher.size())) {
        broken_ = true;
        return false;
    }
    std::uint8_t* const plain = out.data();
    XorBlock(plain, decryptChain_.data(), iv_.data());
    // Saved before the padding is checked, because the context has moved on to this block even if
    // the message is then refused.
    std::memcpy(decryptChain_.data(), cipher.data() + cipher.size() - BLOCK, BLOCK);
    // PKCS7, as the library's final step checks it.
    const std::uint8_t pad = plain[cipher.size() - 1];
    if (pad == 0 || pad > BLOCK) return false;
    unsigned differ = 0;
    // In a 16-byte message ending in 11, positions 5 to 15 must hold 11 and 5 bytes remain. The
    // bound on pad keeps the start index from wrapping.
    for (std::size_t i = cipher.size() - pad; i < cipher.size(); ++i) differ |= plain[i] ^ pad;
    if (differ != 0) return false;
    out.resize(cipher.size() - pad);
    return true;
}

} // namespace Brindle::Platform
