#pragma once

#include "platform/io/CipherPrimitives.h"

#include <optional>
#include <string>
#include <string_view>

namespace Brindle {

// The body cipher of both TCP links: AES-256-CBC with PKCS7, key and vector derived from a key
// text that the servers hand out at run time. Safe on any thread: each thread keeps the cipher
// contexts of the last few key texts it used.
class Crypt {
public:
    using Bytes = Platform::Bytes;
    using ByteView = Platform::ByteView;

    struct KeyIv {
        Platform::Aes256Key key;
        Platform::AesIv iv;
    };

    // keyText is UTF-8. Its password bytes are those UTF-8 bytes; its salt is the decimal count
    // of its UTF-16 code units. Text that is not valid UTF-8 is refused (nothing is returned).
    static std::optional<KeyIv> DeriveKeyIv(std::string_view keyText);

    static std::optional<Bytes> EncryptBytes(ByteView input, std::string_view keyText);
    // Nothing for a wrong key, damaged input or input that is not whole blocks.
    static std::optional<Bytes> DecryptBytes(ByteView input, std::string_view keyText);
    // The same into out, whose storage a receive loop reuses from message to message; false, with
    // out unspecified, where DecryptBytes gives nothing.
    static bool DecryptBytes(ByteView input, std::string_view keyText, Bytes& out);
    // The whole frame of the encrypted body (the header of Frame::Build, then the cipher), in one
    // buffer; nothing for a bad key text or a cipher too long for the frame's length field.
    static std::optional<Bytes> EncryptFrame(std::uint16_t messageId, ByteView body, std::string_view keyText);

    // The same cipher over the UTF-16 little-endian bytes of UTF-8 text, Base64 as the encrypted
    // form. Nothing for text or a key text that is no UTF-8, and on the way back for text that is
    // no Base64, a wrong key, damaged bytes, or plain bytes that are no UTF-16 text.
    static std::optional<std::string> EncryptString(std::string_view text, std::string_view keyText);
    static std::optional<std::string> DecryptString(std::string_view base64, std::string_view keyText);
    // AES-128-CBC with PKCS7 over the UTF-8 bytes of the text, Base64 as the encrypted form; key and
    // vector are both the first 16 bytes of the key text (zero bytes after a shorter one). The
    // refusals are those of the pair above; the plain bytes must be UTF-8.
    static std::optional<std::string> Encrypt(std::string_view text, std::string_view keyText);
    static std::optional<std::string> Decrypt(std::string_view base64, std::string_view keyText);

    // Number of UTF-16 code units of UTF-8 text; nothing when the text is not valid UTF-8.
    static std::optional<std::size_t> Utf16Length(std::string_view utf8);
};

} // namespace Brindle
