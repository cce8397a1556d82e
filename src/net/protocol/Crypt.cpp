/*
 * Encrypts and decrypts message bodies and short texts for the servers' links. The byte, frame and
 * UTF-16 string calls go through CipherOf, which keeps a few ready ciphers per thread and asks
 * DeriveKeyIv on a miss; that looks at the thread's last key text, then at a process-wide cache
 * behind a mutex, and only then runs the derivation. Encrypt and Decrypt skip this path and use
 * the key text's leading bytes directly as an AES-128 key. Bad key text, bad encoding and failed
 * decryption come back as an empty result, while an oversized input to EncryptBytes throws.
 */
#include "net/protocol/Crypt.h"

#include "base/Base64.h"
#include "base/Utf8.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "net/protocol/Frame.h"

namespace Brindle {
namespace {

// Part of the key agreement with the servers: another count gives other keys, and nothing the peer
// sent would decrypt.
constexpr int kIterations = 100;

// Turns a key text into the 32-byte key and 16-byte vector, both cut from three 20-byte output
// blocks B0, B1 and B2. The caller must have checked the text, since utf16Units is its code unit
// count. A key text of 16 ASCII characters is salted with the two characters "16".
Crypt::KeyIv Derive(std::string_view keyText, std::size_t utf16Units) {
    // A 64-bit count has at most 20 decimal digits, so the conversion cannot run out of room. No
    // terminator is written; the salt ends at end.
    char salt[24];
    auto [end, ec] = std::to_chars(salt, salt + sizeof salt, utf16Units);
    (void)ec;
    const auto* password = reinterpret_cast<const std::uint8_t*>(keyText.data());
    const auto* saltBytes = reinterpret_cast<const std::uint8_t*>(salt);
    auto base = Platform::Pbkdf1Sha1Base({password, keyText.size()},
                                         {saltBytes, static_cast<std::size_t>(end - salt)}, kIterations);
    auto b0 = *Platform::Pbkdf1Sha1Block(base, 0);
    auto b1 = *Platform::Pbkdf1Sha1Block(base, 1);
    auto b2 = *Platform::Pbkdf1Sha1Block(base, 2);
    Crypt::KeyIv out{};
    // Key bytes 0 to 19 are the whole of B0, bytes 20 to 31 the first 12 of B1; the last 8 bytes
    // of B1 go unused.
    std::copy_n(b0.begin(), 20, out.key.begin());
    std::copy_n(b1.begin(), 12, out.key.begin() + 20);
    // The servers' vector does not continue the key's output stream: it restarts inside B0.
    std::copy_n(b0.begin() + 8, 8, out.iv.begin());
    // The vector is thus B0[8..15] followed by B2[0..7], so its first half repeats key bytes 8 to
    // 15.
    std::copy_n(b2.begin(), 8, out.iv.begin() + 8);
    return out;
}

// The derivation costs about a hundred SHA-1 runs; links use one or two key texts at a time,
// so a small cache keyed by the text keeps it off every message.
class DerivationCache {
public:
    // Looks up under the lock but derives outside it, so a slow derivation does not hold up other
    // threads. Two threads may then derive the same text at once; both get equal results and
    // emplace keeps the first.
    std::optional<Crypt::KeyIv> Get(std::string_view keyText) {
        {
            std::lock_guard lock(mutex_);
            auto it = entries_.find(keyText);
            if (it != entries_.end()) return it->second;
        }
        auto units = Crypt::Utf16Length(keyText);
        // Invalid UTF-8 is refused before anything is stored, so it never takes up an entry.
        if (!units) return std::nullopt;
        auto derived = Derive(keyText, *units);
        std::lock_guard lock(mutex_);
        // A full cache is emptied as a whole rather than by age: the 17th distinct text clears the
        // 16 before it, and texts still in use are derived once more.
        if (entries_.size() >= kMaxEntries) entries_.clear();
        entries_.emplace(std::string(keyText), derived);
        return derived;
    }

private:
    static constexpr std::size_t kMaxEntries = 16;
    std::mutex mutex_;
    // std::less<> allows a lookup by string_view without building a std::string first.
    std::map<std::string, Crypt::KeyIv, std::less<>> entries_;
};

DerivationCache& Cache() {
    // Built on first use; the language makes that initialisation thread-safe.
    static DerivationCache cache;
    return cache;
}

} // namespace

std::optional<std::size_t> Crypt::Utf16Length(std::string_view s) { return Base::Utf16Length(s); }

std::optional<Crypt::KeyIv> Crypt::DeriveKeyIv(std::string_view keyText) {
    // Each thread mostly repeats its last key (one link per thread and direction).
    thread_local std::string lastText;
    thread_local std::optional<KeyIv> last;
    // Testing last first matters: lastText starts empty, so an empty key text would otherwise
    // match before anything was derived.
    if (last && lastText == keyText) return last;
    auto derived = Cache().Get(keyText);
    // A refusal leaves the remembered pair alone, so the last good key text still hits.
    if (derived) {
        lastText.assign(keyText);
        last = derived;
    }
    return derived;
}

namespace {
// The cipher of a key text on this thread: links use one or two key texts at a time, each message
// reuses its contexts and key schedule.
Platform::Aes256CbcCipher* CipherOf(std::string_view keyText) {
    struct Entry {
        std::string keyText;
        std::unique_ptr<Platform::Aes256CbcCipher> cipher;
    };
    constexpr std::size_t kKept = 4;
    // One list per thread, so the ciphers, whose contexts change with use, need no lock.
    thread_local std::vector<Entry> kept;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (kept[i].keyText != keyText) continue;
        // A swap, not a rotation: with A, B, C kept, a hit on C leaves C, B, A. Slot 0 is exact,
        // the order behind it only approximate.
        if (i > 0) std::swap(kept[i], kept[0]);  // the last used first
        // The pointer belongs to this thread's list and holds until its entry is dropped by a
        // later miss, so callers use it at once and do not store it.
        return kept[0].cipher.get();
    }
    auto k = Crypt::DeriveKeyIv(keyText);
    if (!k) return nullptr;
    // Room is made before the insert, so the list never exceeds four; the entry in the last slot
    // goes.
    if (kept.size() == kKept) kept.pop_back();
    kept.insert(kept.begin(), Entry{std::string(keyText), std::make_unique<Platform::Aes256CbcCipher>(k->key, k->iv)});
    return kept[0].cipher.get();
}
} // namespace

std::optional<Crypt::Bytes> Crypt::EncryptBytes(ByteView input, std::string_view keyText) {
    // PKCS7 adds 1 to 16 bytes, so this bound keeps the padded size within an int.
    if (input.size() > static_cast<std::size_t>(INT_MAX) - Platform::Aes256CbcCipher::BLOCK) throw std::length_error("AES input too long");
    auto* cipher = CipherOf(keyText);
    if (!cipher) return std::nullopt;
    // Padding is added even to whole blocks: 15 bytes become 16, and 16 become 32.
    Bytes out(Platform::Aes256CbcCipher::CipherSize(input.size()));
    cipher->Encrypt(input, out.data());
    return out;
}

std::optional<Crypt::Bytes> Crypt::DecryptBytes(ByteView input, std::string_view keyText) {
    Bytes out;
    if (!DecryptBytes(input, keyText, out)) return std::nullopt;
    return out;
}

bool Crypt::DecryptBytes(ByteView input, std::string_view keyText, Bytes& out) {
    auto* cipher = CipherOf(keyText);
    return cipher && cipher->Decrypt(input, out);
}

std::optional<Crypt::Bytes> Crypt::EncryptFrame(std::uint16_t messageId, ByteView body, std::string_view keyText) {
    const std::size_t cipherSize = Platform::Aes256CbcCipher::CipherSize(body.size());
    // The limit applies to the padded size, not the body: 65519 bytes pad to 65520 and fit, while
    // 65520 pad to 65536 and are refused.
    if (cipherSize > Frame::maxBodySize) return std::nullopt;
    auto* cipher = CipherOf(keyText);
    if (!cipher) return std::nullopt;
    Bytes frame(Frame::headerSize + cipherSize);
    Frame::WriteHeader(frame.data(), messageId, cipherSize);
    // The cipher writes straight behind the header, which saves a second buffer and a copy.
    cipher->Encrypt(body, frame.data() + Frame::headerSize);
    return frame;
}

namespace {

std::string_view AsText(const Crypt::Bytes& bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
Crypt::ByteView AsBytes(std::string_view text) { return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}; }

std::optional<Platform::Aes128Key> ShortKey(std::string_view keyText) {
    // The whole text is checked, not just the 16 bytes used. The cut below goes by bytes and may
    // split a multi-byte character.
    if (!Base::IsValidUtf8(keyText)) return std::nullopt;
    Platform::Aes128Key key{};
    // The key starts zeroed, so a text of 5 bytes leaves bytes 5 to 15 at zero; bytes after the
    // 16th have no effect.
    std::copy_n(keyText.begin(), std::min(keyText.size(), key.size()), key.begin());
    return key;
}

} // namespace

std::optional<std::string> Crypt::EncryptString(std::string_view text, std::string_view keyText) {
    const auto units = Base::Utf8ToUtf16(text);
    if (!units) return std::nullopt;
    Bytes plain;
    plain.reserve(units->size() * 2);
    // Low byte first whatever the host's byte order: U+20AC goes out as AC 20.
    for (const char16_t unit : *units) {
        plain.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        plain.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    const auto cipher = EncryptBytes(plain, keyText);
    if (!cipher) return std::nullopt;
    return Base::Base64Encode(*cipher);
}

std::optional<std::string> Crypt::DecryptString(std::string_view base64, std::string_view keyText) {
    const auto cipher = Base::Base64Decode(base64);
    if (!cipher) return std::nullopt;
    const auto plain = DecryptBytes(*cipher, keyText);
    // An odd byte count cannot be UTF-16, and the loop below reads bytes in pairs.
    if (!plain || plain->size() % 2 != 0) return std::nullopt;
    std::u16string units(plain->size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>((*plain)[2 * i] | ((*plain)[2 * i + 1] << 8));
    return Base::Utf16ToUtf8(units);
}

std::optional<std::string> Crypt::Encrypt(std::string_view text, std::string_view keyText) {
    const auto key = ShortKey(keyText);
    if (!key || !Base::IsValidUtf8(text)) return std::nullopt;
    return Base::Base64Encode(Platform::Aes128CbcEncrypt(*key, *key, AsBytes(text)));
}

std::optional<std::string> Crypt::Decrypt(std::string_view base64, std::string_view keyText) {
    const auto key = ShortKey(keyText);
    const auto cipher = Base::Base64Decode(base64);
    if (!key || !cipher) return std::nullopt;
    const auto plain = Platform::Aes128CbcDecrypt(*key, *key, *cipher);
    // A wrong key can now and then still leave valid padding; the UTF-8 check catches much of what
    // that lets through.
    if (!plain || !Base::IsValidUtf8(AsText(*plain))) return std::nullopt;
    return std::string(AsText(*plain));
}

} // namespace Brindle
