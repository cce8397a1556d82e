#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Engine-free cipher building blocks over OpenSSL's libcrypto. Every function is stateless
// and may run on any thread at the same time.
namespace Brindle::Platform {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;
using Sha1Digest = std::array<std::uint8_t, 20>;
using Aes256Key = std::array<std::uint8_t, 32>;
using Aes128Key = std::array<std::uint8_t, 16>;
using AesIv = std::array<std::uint8_t, 16>;

// SHA-1 of the concatenation of the given parts.
Sha1Digest Sha1(std::initializer_list<ByteView> parts);

// PBKDF1 over SHA-1 with the output extended past one hash, in the form the servers use:
// the base value is SHA-1 applied `iterations - 1` times, first over password || salt,
// then over the previous hash. Output block 0 is SHA-1(base); block k >= 1 is
// SHA-1(decimal digits of k || base). Blocks above 999 do not exist.
Sha1Digest Pbkdf1Sha1Base(ByteView password, ByteView salt, int iterations);
std::optional<Sha1Digest> Pbkdf1Sha1Block(const Sha1Digest& base, int k);

// AES-256 in CBC mode with PKCS7 padding. Encryption always succeeds (an empty input gives one
// block of padding); decryption returns nothing for input that is not whole blocks or whose
// padding is wrong (a wrong key or damaged bytes).
Bytes Aes256CbcEncrypt(const Aes256Key& key, const AesIv& iv, ByteView plain);
std::optional<Bytes> Aes256CbcDecrypt(const Aes256Key& key, const AesIv& iv, ByteView cipher);
// The same with a 128-bit key.
Bytes Aes128CbcEncrypt(const Aes128Key& key, const AesIv& iv, ByteView plain);
std::optional<Bytes> Aes128CbcDecrypt(const Aes128Key& key, const AesIv& iv, ByteView cipher);

// The same cipher for many messages under one key and vector: the contexts and the key schedule
// are made once, and each message starts from the vector again. Not for two threads at once: a
// thread (or a link's direction) keeps its own.
class Aes256CbcCipher {
public:
    static constexpr std::size_t BLOCK = 16;

    Aes256CbcCipher(const Aes256Key& key, const AesIv& iv);
    ~Aes256CbcCipher();
    Aes256CbcCipher(const Aes256CbcCipher&) = delete;
    Aes256CbcCipher& operator=(const Aes256CbcCipher&) = delete;

    // Bytes of the cipher of a plain text of that many bytes (padding included).
    static std::size_t CipherSize(std::size_t plainSize) { return (plainSize / BLOCK + 1) * BLOCK; }
    // Writes CipherSize(plain.size()) bytes to out.
    void Encrypt(ByteView plain, std::uint8_t* out);
    // The plain bytes in out (its storage reused), or false, with out unspecified, for input that
    // is not whole blocks or whose padding is wrong.
    bool Decrypt(ByteView cipher, Bytes& out);

private:
    void Start();

    Aes256Key key_;
    AesIv iv_;
    AesIv encryptChain_{};  // the contexts' chaining values: the last cipher block each ran
    AesIv decryptChain_{};
    void* encrypt_ = nullptr;  // EVP_CIPHER_CTX, padding off
    void* decrypt_ = nullptr;
    bool broken_ = false;  // a failed call left a context in an unknown state
};

} // namespace Brindle::Platform
