/*
 * Round-trips values through DataReader: one instance writes, and its padded buffer feeds a second
 * one that reads. Reads must follow the order and widths of the writes, since the bytes carry no
 * type marks. The other cases cover how the buffer grows and what short or malformed input
 * returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/DataReader.h"

namespace BrindleCore {
namespace {

TEST(DataReader, WritesLittleEndianAndReadsBack) {
    DataReader writer;
    writer.WriteByte(0x1FF);
    writer.WriteBool(true);
    writer.WriteShort(-2);
    writer.WriteShort(70000);  // low 16 bits
    writer.WriteInt(-123456789);
    writer.WriteFloat(0.38f);
    writer.WriteString("\xc3\xa9t\xc3\xa9");
    writer.WriteString_Variable("abc");
    // WriteString puts a 2-byte length before its 5 text bytes and WriteString_Variable a 4-byte
    // one before its 3, which makes 28 in all. Length counts the bytes written, not the 256
    // allocated.
    ASSERT_EQ(writer.Length(), 1u + 1 + 2 + 2 + 4 + 4 + 2 + 5 + 4 + 3);
    ASSERT_EQ(writer.GetBuffer().size(), 256u);
    const std::vector<std::uint8_t> start(writer.GetBuffer().begin(), writer.GetBuffer().begin() + 10);
    EXPECT_EQ(start, (std::vector<std::uint8_t>{0xFF, 1, 0xFE, 0xFF, 0x70, 0x11, 0xEB, 0x32, 0xA4, 0xF8}));

    DataReader reader(writer.GetBuffer());
    EXPECT_EQ(reader.ReadByte(), -1);  // a byte 255 reads as -1
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_EQ(reader.ReadShort(), -2);
    EXPECT_EQ(reader.ReadShort(), 70000 - 65536);
    EXPECT_EQ(reader.ReadInt(), -123456789);
    EXPECT_EQ(reader.ReadFloat(), 0.38f);
    EXPECT_EQ(reader.ReadUTF8(), "\xc3\xa9t\xc3\xa9");
    // Counts bytes, not characters: two of the three letters take 2 bytes each.
    EXPECT_EQ(reader._numBytes, 5);
    EXPECT_EQ(reader.ReadFromBuffer(), "abc");
    EXPECT_TRUE(reader.isBytesAvailable());  // the zero padding
    EXPECT_FALSE(reader.isOverrun());
}

TEST(DataReader, BufferGrowsToTheLargestOfNeededMinimumAndDouble) {
    DataReader writer;
    EXPECT_TRUE(writer.GetBuffer().empty());
    writer.WriteString(std::string(600, 'x'));  // 602 needed at once: more than twice 256
    EXPECT_EQ(writer.GetBuffer().size(), 602u);
    // Now 603 bytes are needed, and doubling 602 to 1204 exceeds both that and the minimum.
    writer.WriteByte(1);
    EXPECT_EQ(writer.GetBuffer().size(), 1204u);
    EXPECT_EQ(writer.GetBuffer()[603], 0);
}

TEST(DataReader, ShortReadsStayInsideTheData) {
    DataReader reader(std::vector<std::uint8_t>{0x01, 0x02, 0x03, 0x04, 0xAA, 0xBB});
    EXPECT_EQ(reader.ReadInt(), 0x04030201);
    // Two bytes left: the scratch keeps the upper bytes of the earlier read.
    EXPECT_EQ(reader.ReadInt(), static_cast<std::int32_t>(0x0403BBAAu));
    EXPECT_TRUE(reader.isOverrun());
    EXPECT_FALSE(reader.isBytesAvailable());
    EXPECT_EQ(reader.ReadByte(), -1);
    EXPECT_EQ(reader.ReadUnsignedByte(), -1);

    DataReader negative(std::vector<std::uint8_t>{0xFF, 0xFF, 'a'});
    EXPECT_EQ(negative.ReadUTF8(), "");  // a negative length counts as 0
    EXPECT_FALSE(negative.isOverrun());
    DataReader longer(std::vector<std::uint8_t>{0x10, 0x00, 'a', 'b'});
    EXPECT_EQ(longer.ReadUTF8(), "ab");
    EXPECT_TRUE(longer.isOverrun());
    // The length 0x7FFFFFFF is cut down to the one byte that is left.
    DataReader huge(std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0x7F, 'a'});
    EXPECT_EQ(huge.ReadFromBuffer(), "a");
    EXPECT_TRUE(huge.isOverrun());
}

}  // namespace
}  // namespace BrindleCore
