#include "platform/io/CipherPrimitives.h"

#include <gtest/gtest.h>

#include <string>

namespace Brindle::Platform {
namespace {

std::string Hex(std::span<const std::uint8_t> b) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (auto c : b) { s += d[c >> 4]; s += d[c & 15]; }
    return s;
}

template <std::size_t N>
std::array<std::uint8_t, N> FromHex(std::string_view h) {
    std::array<std::uint8_t, N> a{};
    for (std::size_t i = 0; i < N; ++i) a[i] = static_cast<std::uint8_t>(std::stoi(std::string(h.substr(2 * i, 2)), nullptr, 16));
    return a;
}

ByteView View(std::string_view s) { return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}; }

TEST(Sha1, KnownDigestsAndPartsConcatenate) {
    EXPECT_EQ(Hex(Sha1({View("abc")})), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Hex(Sha1({})), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Sha1({View("a"), View(""), View("bc")}), Sha1({View("abc")}));
}

TEST(Pbkdf1Sha1, IterationsAndBlocks) {
    // Two iterations hash once over password || salt; the base then feeds every output block.
    auto base = Pbkdf1Sha1Base(View("pw"), View("2"), 2);
    EXPECT_EQ(base, Sha1({View("pw2")}));
    EXPECT_EQ(Pbkdf1Sha1Base(View("pw"), View("2"), 3), Sha1({base}));
    EXPECT_EQ(*Pbkdf1Sha1Block(base, 0), Sha1({base}));
    EXPECT_EQ(*Pbkdf1Sha1Block(base, 7), Sha1({View("7"), base}));
    EXPECT_EQ(*Pbkdf1Sha1Block(base, 999), Sha1({View("999"), base}));
    EXPECT_FALSE(Pbkdf1Sha1Block(base, 1000));
    EXPECT_FALSE(Pbkdf1Sha1Block(base, -1));
}

// The first block of the AES-256-CBC example of NIST SP 800-38A (F.2.5), plus PKCS7's full block.
TEST(Aes256Cbc, StandardVectorAndPadding) {
    auto key = FromHex<32>("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    auto iv = FromHex<16>("000102030405060708090a0b0c0d0e0f");
    auto plain = FromHex<16>("6bc1bee22e409f96e93d7e117393172a");
    auto c = Aes256CbcEncrypt(key, iv, plain);
    ASSERT_EQ(c.size(), 32u);
    EXPECT_EQ(Hex(std::span(c).first(16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
    EXPECT_EQ(*Aes256CbcDecrypt(key, iv, c), Bytes(plain.begin(), plain.end()));
    EXPECT_FALSE(Aes256CbcDecrypt(key, iv, std::span(c).first(16))); // padding block missing
    EXPECT_FALSE(Aes256CbcDecrypt(key, iv, std::span(c).first(31)));
    EXPECT_FALSE(Aes256CbcDecrypt(key, iv, {}));
    EXPECT_EQ(Aes256CbcEncrypt(key, iv, {}).size(), 16u);
}

// One cipher for a stream of messages gives each message what the one-shot functions give it:
// every message starts from the vector, whatever came before (other sizes, a refused input, a
// wrong padding), and the output buffer is reused.
TEST(Aes256CbcCipher, EveryMessageAsAloneWhateverCameBefore) {
    auto key = FromHex<32>("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    auto iv = FromHex<16>("000102030405060708090a0b0c0d0e0f");
    Aes256CbcCipher cipher(key, iv);
    Bytes plainOut;
    Bytes damaged = Aes256CbcEncrypt(key, iv, View("sixteen bytes!!!"));
    damaged.back() ^= 0x5A;
    for (const std::size_t size : {0u, 1u, 15u, 16u, 17u, 1024u, 3u, 4096u, 16u}) {
        SCOPED_TRACE(size);
        Bytes plain(size);
        for (std::size_t i = 0; i < size; ++i) plain[i] = static_cast<std::uint8_t>(i * 7 + size);
        const Bytes expected = Aes256CbcEncrypt(key, iv, plain);
        Bytes out(Aes256CbcCipher::CipherSize(size));
        ASSERT_EQ(out.size(), expected.size());
        cipher.Encrypt(plain, out.data());
        EXPECT_EQ(out, expected);
        ASSERT_TRUE(cipher.Decrypt(out, plainOut));
        EXPECT_EQ(plainOut, plain);
        // Refused inputs leave the next message alone.
        EXPECT_FALSE(cipher.Decrypt(damaged, plainOut));
        EXPECT_FALSE(cipher.Decrypt(std::span(out).first(out.size() - 1), plainOut));
        EXPECT_FALSE(cipher.Decrypt({}, plainOut));
    }
}

} // namespace
} // namespace Brindle::Platform
