#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace Brindle {

// A frame on both TCP links, both directions: 16-bit LE body length (the 4-byte header not
// counted), 16-bit LE message identifier, body. No marker, checksum or trailer.
namespace Frame {
inline constexpr std::size_t headerSize = 4;
inline constexpr std::size_t hashSize = 0;
inline constexpr std::size_t maxBodySize = 65535;

// The whole frame, or nothing for a body too long for the 16-bit length field.
std::optional<std::vector<std::uint8_t>> Build(std::uint16_t messageId, std::span<const std::uint8_t> body);
// The header of a body of bodySize bytes (at most maxBodySize) into out[0] to out[3].
void WriteHeader(std::uint8_t* out, std::uint16_t messageId, std::size_t bodySize);
} // namespace Frame

// Cuts a received byte stream into frames, whatever the receives' boundaries. Bytes of an
// unfinished frame are kept until the rest arrives. Not thread-safe: one receive chain owns it.
class FrameCutter {
public:
    using Sink = std::function<void(std::uint16_t messageId, std::span<const std::uint8_t> body)>;

    // Calls sink once per completed frame, in stream order; the body view is valid during the call.
    void Feed(std::span<const std::uint8_t> received, const Sink& sink);

    std::size_t pendingBytes() const { return pending_.size() - start_; }

private:
    std::vector<std::uint8_t> pending_;
    std::size_t start_ = 0; // cut position inside pending_
};

} // namespace Brindle
