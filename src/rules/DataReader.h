#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace BrindleCore {

// Little-endian record writer and reader of the board snapshot.
//
// Writing: the buffer starts empty and, whenever a write needs more room, grows to the larger of
// the size needed, 256 bytes and twice its old size; the bytes past the written data are zero and
// belong to the record's text form (GetBuffer is the whole buffer).
//
// Reading never leaves the data: a read that asks for more bytes than are left takes what is there
// (the scratch bytes of an earlier read fill the rest, as the stream always did) and sets isOverrun.
class DataReader {
public:
    DataReader() = default;
    explicit DataReader(std::vector<std::uint8_t> bytes);

    void WriteByte(int value) {
        if (position_ < buffer_.size()) {
            buffer_[position_++] = static_cast<std::uint8_t>(value & 0xFF);
            if (position_ > length_) length_ = position_;
        } else {
            const auto b = static_cast<std::uint8_t>(value & 0xFF);
            Write(&b, 1);
        }
    }
    void WriteBool(bool value);
    void WriteShort(std::int16_t value);
    void WriteShort(int value) { WriteShort(static_cast<std::int16_t>(value)); }
    void WriteInt(std::int32_t value);
    void WriteFloat(float value);
    // UTF-8 byte count as 2 bytes (low 16 bits), then the bytes.
    void WriteString(std::string_view utf8);
    // UTF-8 byte count as 4 bytes, then the bytes.
    void WriteString_Variable(std::string_view utf8);

    // The next byte; a byte 255 reads as -1, and -1 also at the end of the data.
    int ReadByte() {
        const int b = ReadUnsignedByte();
        return b == 255 ? -1 : b;
    }
    // The next byte as 0 to 255; -1 at the end of the data.
    int ReadUnsignedByte() {
        if (position_ < length_) return buffer_[position_++];
        overrun_ = true;
        return -1;
    }
    bool ReadBool() { return ReadByte() == 1; }
    std::int16_t ReadShort();
    std::int32_t ReadInt();
    float ReadFloat();
    // A 16-bit length (a negative length counts as 0), then that many bytes.
    std::string ReadUTF8();
    // A 32-bit length (a negative length counts as 0), then that many bytes.
    std::string ReadFromBuffer();

    bool isBytesAvailable() const { return position_ < length_; }
    bool isOverrun() const { return overrun_; }
    std::size_t Position() const { return position_; }
    // Bytes written (writing) or given (reading).
    std::size_t Length() const { return length_; }
    // The whole buffer, padding included.
    const std::vector<std::uint8_t>& GetBuffer() const { return buffer_; }

    int _numBytes = 0;  // byte length of the last text read

private:
    void Write(const std::uint8_t* bytes, std::size_t count);
    std::size_t ReadInto(std::uint8_t* target, std::size_t count);
    std::string ReadText(std::size_t count);

    std::vector<std::uint8_t> buffer_;
    std::size_t length_ = 0;
    std::size_t position_ = 0;
    bool overrun_ = false;
    std::array<std::uint8_t, 4> _by4{};
    std::array<std::uint8_t, 2> _by2{};
};

}  // namespace BrindleCore
