/*
 * Builds and cuts the length-prefixed frames of the TCP links. Outgoing, Build checks the size and
 * lets WriteHeader fill the four header bytes. Incoming, FrameCutter takes receives of any size,
 * hands each completed body to the sink and carries an unfinished tail over to the next Feed.
 */
#include "net/protocol/Frame.h"

#include <cstring>

namespace Brindle {

std::optional<std::vector<std::uint8_t>> Frame::Build(std::uint16_t messageId, std::span<const std::uint8_t> body) {
    if (body.size() > maxBodySize) return std::nullopt;
    std::vector<std::uint8_t> frame(headerSize + body.size());
    WriteHeader(frame.data(), messageId, body.size());
    // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!body.empty()) std::memcpy(frame.data() + headerSize, body.data(), body.size());
    return frame;
}

void Frame::WriteHeader(std::uint8_t* out, std::uint16_t messageId, std::size_t bodySize) {
    // The cast drops higher bits, so 65536 would be written as 0; callers check the size first.
    const auto len = static_cast<std::uint16_t>(bodySize);
    out[0] = static_cast<std::uint8_t>(len & 0xFF);
    out[1] = static_cast<std::uint8_t>(len >> 8);
    out[2] = static_cast<std::uint8_t>(messageId & 0xFF);
    out[3] = static_cast<std::uint8_t>(messageId >> 8);
}

void FrameCutter::Feed(std::span<const std::uint8_t> received, const Sink& sink) {
    // Whole frames are cut straight from the receive when nothing is pending; only the tail
    // of an unfinished frame is copied.
    std::span<const std::uint8_t> data = received;
    bool fromPending = false;
    if (pendingBytes() > 0) {
        pending_.insert(pending_.end(), received.begin(), received.end());
        // Taken after the insert, which may move the storage. The sink's views point into it, so
        // the sink must not feed this same cutter.
        data = std::span<const std::uint8_t>(pending_).subspan(start_);
        fromPending = true;
    }
    std::size_t pos = 0;
    while (data.size() - pos >= Frame::headerSize) {
        // Bytes 05 00 E9 03 mean a 5-byte body with identifier 1001, and the frame is cut once 9
        // bytes are there.
        const std::size_t len = data[pos] | (std::size_t(data[pos + 1]) << 8);
        const auto id = static_cast<std::uint16_t>(data[pos + 2] | (data[pos + 3] << 8));
        if (data.size() - pos < Frame::headerSize + len) break;
        sink(id, data.subspan(pos + Frame::headerSize, len));
        pos += Frame::headerSize + len;
    }
    if (fromPending) {
        start_ += pos;
        if (start_ == pending_.size()) {
            pending_.clear();
            start_ = 0;
        } else if (start_ > 65536) {
            // Cut bytes stay in front until more than 65536 have gathered, so that the remainder
            // is not moved on every Feed.
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(start_));
            start_ = 0;
        }
    } else {
        pending_.assign(data.begin() + static_cast<std::ptrdiff_t>(pos), data.end());
        start_ = 0;
    }
}

} // namespace Brindle
