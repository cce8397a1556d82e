/*
 * Packs numbers and text into a growing byte buffer, low byte first, and unpacks them again.
 * Writes longer than a byte end in Write, which makes room and moves the position; multi-byte
 * reads end in ReadInto, which stops at the data's end and raises the overrun flag. One position
 * serves both directions, so values must be read in the order and with the widths they were
 * written.
 */
#include "rules/DataReader.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace BrindleCore {

namespace {
constexpr std::size_t kMinCapacity = 256;
}

// The length comes from buffer_, because bytes has been moved from by then. This relies on buffer_
// being declared before length_ in the class.
DataReader::DataReader(std::vector<std::uint8_t> bytes) : buffer_(std::move(bytes)), length_(buffer_.size()) {}

void DataReader::Write(const std::uint8_t* bytes, std::size_t count) {
    // A first write of 4 bytes gives a buffer of 256; 4 more bytes at position 255 need 259 and
    // make it 512.
    const std::size_t needed = position_ + count;
    if (needed > buffer_.size()) {
        // Reserve ahead so that the usual doublings do not reallocate; the logical size is what counts.
        const std::size_t grown = std::max({needed, kMinCapacity, buffer_.size() * 2});
        if (buffer_.capacity() < grown) buffer_.reserve(std::max<std::size_t>(grown, 2048));
        buffer_.resize(grown, 0);
    }
    // An empty view may hold a null pointer, which must not reach memcpy.
    if (count > 0) std::memcpy(buffer_.data() + position_, bytes, count);
    position_ = needed;
    length_ = std::max(length_, position_);
}

void DataReader::WriteBool(bool value) { WriteByte(value ? 1 : 0); }

void DataReader::WriteShort(std::int16_t value) {
    // Shifting the unsigned form keeps the sign out of the bytes: -2 is written as FE FF.
    const auto v = static_cast<std::uint16_t>(value);
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>(v >> 8)};
    Write(bytes, 2);
}

void DataReader::WriteInt(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF),
                                   static_cast<std::uint8_t>((v >> 16) & 0xFF), static_cast<std::uint8_t>(v >> 24)};
    Write(bytes, 4);
}

void DataReader::WriteFloat(float value) { WriteInt(std::bit_cast<std::int32_t>(value)); }

void DataReader::WriteString(std::string_view utf8) {
    // The cast picks the int overload; a bare size would be ambiguous between the two WriteShort
    // forms.
    WriteShort(static_cast<int>(utf8.size() & 0xFFFF));
    Write(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size());
}

void DataReader::WriteString_Variable(std::string_view utf8) {
    WriteInt(static_cast<std::int32_t>(utf8.size()));
    Write(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size());
}

// Copies at most what is left and advances by just that much, so the position cannot pass the
// length.
std::size_t DataReader::ReadInto(std::uint8_t* target, std::size_t count) {
    const std::size_t left = length_ - std::min(position_, length_);
    const std::size_t taken = std::min(count, left);
    if (taken > 0) std::memcpy(target, buffer_.data() + position_, taken);
    position_ += taken;
    if (taken < count) overrun_ = true;
    return taken;
}

std::int16_t DataReader::ReadShort() {
    ReadInto(_by2.data(), 2);
    // The bytes 34 12 give 0x1234; from 0x8000 up the result is negative.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(_by2[0] | (_by2[1] << 8)));
}

std::int32_t DataReader::ReadInt() {
    ReadInto(_by4.data(), 4);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(_by4[0]) | (static_cast<std::uint32_t>(_by4[1]) << 8) |
                                     (static_cast<std::uint32_t>(_by4[2]) << 16) |
                                     (static_cast<std::uint32_t>(_by4[3]) << 24));
}

float DataReader::ReadFloat() { return std::bit_cast<float>(ReadInt()); }

std::string DataReader::ReadText(std::size_t count) {
    // The count is cut to what is left before the string is allocated, so a huge length field
    // cannot demand huge memory.
    const std::size_t left = length_ - std::min(position_, length_);
    std::string text(std::min(count, left), '\0');
    ReadInto(reinterpret_cast<std::uint8_t*>(text.data()), text.size());
    // ReadInto was asked only for bytes that exist and raises no flag, so the shortfall is
    // recorded here. _numBytes keeps the count asked for, even when the text is shorter.
    if (text.size() < count) overrun_ = true;
    _numBytes = static_cast<int>(count);
    return text;
}

std::string DataReader::ReadUTF8() {
    const int length = ReadShort();
    return ReadText(length < 0 ? 0 : static_cast<std::size_t>(length));
}

std::string DataReader::ReadFromBuffer() {
    const std::int32_t length = ReadInt();
    return ReadText(length < 0 ? 0 : static_cast<std::size_t>(length));
}

}  // namespace BrindleCore
