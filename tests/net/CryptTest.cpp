#include "base/Base64.h"
#include "net/protocol/Crypt.h"
#include "net/protocol/Frame.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace Brindle {
namespace {

struct CryptVector {
    const char* keyText;
    const char* key;
    const char* iv;
    const char* emptyCipher;
    const char* plainCipher;
};
struct TextVector {
    const char* keyText;
    const char* text;
    const char* encryptString;
    const char* encrypt;
};
#include "net/CryptVectors.inc"

std::string Hex(std::span<const std::uint8_t> b) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (auto c : b) { s += d[c >> 4]; s += d[c & 15]; }
    return s;
}

Platform::Bytes FromHex(std::string_view h) {
    Platform::Bytes b;
    for (std::size_t i = 0; i + 1 < h.size(); i += 2) b.push_back(static_cast<std::uint8_t>(std::stoi(std::string(h.substr(i, 2)), nullptr, 16)));
    return b;
}

Platform::ByteView View(std::string_view s) { return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}; }

// Key texts of every shape: empty, ASCII, 32 characters, a Hangul syllable, an astral emoji.
// The table comes from an independent implementation (crypt_vectors.py: hashlib + openssl enc).
TEST(Crypt, MatchesIndependentVectors) {
    for (const auto& v : kCryptVectors) {
        SCOPED_TRACE(v.keyText);
        auto k = Crypt::DeriveKeyIv(v.keyText);
        ASSERT_TRUE(k);
        EXPECT_EQ(Hex(k->key), v.key);
        EXPECT_EQ(Hex(k->iv), v.iv);
        EXPECT_EQ(Hex(*Crypt::EncryptBytes({}, v.keyText)), v.emptyCipher);
        EXPECT_EQ(Hex(*Crypt::EncryptBytes(View(kVectorPlain), v.keyText)), v.plainCipher);
        auto back = Crypt::DecryptBytes(FromHex(v.plainCipher), v.keyText);
        ASSERT_TRUE(back);
        EXPECT_EQ(std::string(back->begin(), back->end()), kVectorPlain);
        auto empty = Crypt::DecryptBytes(FromHex(v.emptyCipher), v.keyText);
        ASSERT_TRUE(empty);
        EXPECT_TRUE(empty->empty());
    }
}

TEST(Crypt, OutputIsWholeBlocksWithPadding) {
    for (auto [in, out] : {std::pair{0u, 16u}, {1u, 16u}, {15u, 16u}, {16u, 32u}, {4096u, 4112u}}) {
        Platform::Bytes body(in, 0x5A);
        auto c = Crypt::EncryptBytes(body, "k");
        ASSERT_TRUE(c);
        EXPECT_EQ(c->size(), out) << in;
        EXPECT_EQ(*Crypt::DecryptBytes(*c, "k"), body);
    }
}

// The framed cipher is the frame of the cipher; the reused output takes every message whole, and
// two key texts used in turn on one thread each keep their own cipher.
TEST(Crypt, FramedCipherAndReusedOutput) {
    Platform::Bytes out;
    for (const std::size_t n : {0u, 5u, 16u, 1024u, 65519u}) {
        SCOPED_TRACE(n);
        Platform::Bytes body(n, static_cast<std::uint8_t>(n));
        for (const char* key : {kCryptVectors[1].keyText, kCryptVectors[2].keyText}) {
            const auto cipher = Crypt::EncryptBytes(body, key);
            ASSERT_TRUE(cipher);
            EXPECT_EQ(Crypt::EncryptFrame(3011, body, key), Frame::Build(3011, *cipher));
            ASSERT_TRUE(Crypt::DecryptBytes(*cipher, key, out));
            EXPECT_EQ(out, body);
        }
    }
    // A cipher longer than a frame can carry, and a key text that is no UTF-8, give no frame.
    EXPECT_FALSE(Crypt::EncryptFrame(1, Platform::Bytes(65520), "k"));
    EXPECT_FALSE(Crypt::EncryptFrame(1, {}, "\xff"));
    EXPECT_FALSE(Crypt::DecryptBytes(Platform::Bytes(15), "k", out));
}

TEST(Crypt, WrongKeyOrDamagedInputFails) {
    auto good = FromHex(kCryptVectors[2].plainCipher);
    const std::string key = kCryptVectors[2].keyText;
    auto flippedLast = good;
    flippedLast.back() ^= 0x01;
    auto truncated = Platform::Bytes(good.begin(), good.end() - 1);
    auto extended = good;
    extended.push_back(0);
    struct Case { const char* name; Platform::Bytes input; std::string key; };
    const Case cases[] = {
        {"other key", good, "game-key-02"},
        {"same text, other length", good, key + " "},
        {"damaged last block", flippedLast, key},
        {"not whole blocks (short)", truncated, key},
        {"not whole blocks (long)", extended, key},
        {"empty", {}, key},
    };
    for (const auto& c : cases) {
        auto out = Crypt::DecryptBytes(c.input, c.key);
        EXPECT_FALSE(out.has_value()) << c.name;
    }
}

// The vector restarts inside B0; a vector taken from one continuous output stream (the 16
// bytes after the key) must not be what is used, and does not decrypt the servers' bytes.
TEST(Crypt, VectorIsNotTheKeyStreamContinuation) {
    const auto& v = kCryptVectors[3];
    const std::string_view text = v.keyText;
    auto base = Platform::Pbkdf1Sha1Base(View(text), View("32"), 100);
    auto b1 = *Platform::Pbkdf1Sha1Block(base, 1);
    auto b2 = *Platform::Pbkdf1Sha1Block(base, 2);
    Platform::AesIv continued{};
    std::copy(b1.begin() + 12, b1.end(), continued.begin());
    std::copy_n(b2.begin(), 8, continued.begin() + 8);

    auto k = *Crypt::DeriveKeyIv(text);
    EXPECT_NE(Hex(k.iv), Hex(continued));
    auto wrong = Platform::Aes256CbcDecrypt(k.key, continued, FromHex(v.plainCipher));
    // Only the first block depends on the vector: the padding still checks out, the text does not.
    ASSERT_TRUE(wrong);
    EXPECT_NE(std::string(wrong->begin(), wrong->end()), kVectorPlain);
}

TEST(Crypt, SaltCountsUtf16UnitsAndRefusesBrokenUtf8) {
    EXPECT_EQ(Crypt::Utf16Length(""), 0u);
    EXPECT_EQ(Crypt::Utf16Length("abc"), 3u);
    EXPECT_EQ(Crypt::Utf16Length("\xed\x95\x9c"), 1u);         // one Hangul syllable, 3 UTF-8 bytes
    EXPECT_EQ(Crypt::Utf16Length("\xf0\x9f\x8e\xae"), 2u);     // one emoji, a surrogate pair
    for (const char* bad : {"\xff", "\xed\xa0\x80", "\xc0\xaf", "\xe2\x82", "a\x80"}) {
        EXPECT_FALSE(Crypt::Utf16Length(bad)) << bad;
        EXPECT_FALSE(Crypt::EncryptBytes({}, bad));
    }
}

// The text forms: the body cipher over UTF-16LE, and AES-128 keyed by the key text's first 16 bytes,
// both as Base64; the table comes from crypt_vectors.py as well.
TEST(Crypt, TextOperationsMatchIndependentVectors) {
    for (const auto& v : kTextVectors) {
        SCOPED_TRACE(std::string(v.keyText) + " / " + v.text);
        EXPECT_EQ(Crypt::EncryptString(v.text, v.keyText), v.encryptString);
        EXPECT_EQ(Crypt::DecryptString(v.encryptString, v.keyText), v.text);
        EXPECT_EQ(Crypt::Encrypt(v.text, v.keyText), v.encrypt);
        EXPECT_EQ(Crypt::Decrypt(v.encrypt, v.keyText), v.text);
    }
    // Only the first 16 bytes of the key text count in the short form.
    EXPECT_EQ(Crypt::Encrypt("x", "0123456789abcdef"), Crypt::Encrypt("x", "0123456789abcdefXYZ"));
    EXPECT_NE(Crypt::EncryptString("x", "0123456789abcdef"), Crypt::EncryptString("x", "0123456789abcdefXYZ"));
}

TEST(Crypt, TextOperationsRefuseWhatIsNoTextOrNoCipher) {
    auto base64Of = [](std::initializer_list<std::uint8_t> plain, std::string_view key) {
        return Base::Base64Encode(*Crypt::EncryptBytes(Platform::Bytes(plain), key));
    };
    Platform::Aes128Key shortKey{'k'};
    const std::string notUtf8 = Base::Base64Encode(Platform::Aes128CbcEncrypt(shortKey, shortKey, Platform::Bytes{0xff, 0x41}));
    const std::string good = *Crypt::EncryptString("team", "k");
    const std::string goodShort = *Crypt::Encrypt("team", "k");
    struct Case { const char* name; std::optional<std::string> result; };
    const Case cases[] = {
        {"string: no Base64", Crypt::DecryptString("not base64!", "k")},
        {"string: other key", Crypt::DecryptString(good, "K")},
        {"string: empty", Crypt::DecryptString("", "k")},
        {"string: odd byte count", Crypt::DecryptString(base64Of({0x41, 0x00, 0x42}, "k"), "k")},
        {"string: unpaired surrogate", Crypt::DecryptString(base64Of({0x3c, 0xd8}, "k"), "k")},
        {"string: text no UTF-8", Crypt::EncryptString("a\x80", "k")},
        {"string: key no UTF-8", Crypt::EncryptString("a", "\xff")},
        {"short: no Base64", Crypt::Decrypt("@@@@", "k")},
        {"short: other key", Crypt::Decrypt(goodShort, "K")},
        {"short: plain bytes no UTF-8", Crypt::Decrypt(notUtf8, "k")},
        {"short: text no UTF-8", Crypt::Encrypt("a\x80", "k")},
        {"short: key no UTF-8", Crypt::Encrypt("a", "\xff")},
    };
    for (const auto& c : cases) EXPECT_FALSE(c.result.has_value()) << c.name;
}

} // namespace
} // namespace Brindle
