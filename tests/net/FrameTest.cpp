/*
 * Checks the bytes that frames and login prefixes take on the wire, and that a stream cut at
 * arbitrary places comes back as the same frames. Frame::Build makes the input, a FrameCutter gets
 * it whole or in pieces, and FeedAll turns its callbacks into Cut records to compare with the
 * expected ids and bodies. A cutter keeps an unfinished frame between Feed calls, so the pieces of
 * one stream must go to the same cutter in order.
 */
#include "net/protocol/Frame.h"
#include "net/protocol/LoginPrefix.h"

#include <gtest/gtest.h>

#include <numeric>

namespace Brindle {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Owns its bytes, so a delivered frame can still be compared after the callback's span is gone.
struct Cut {
    std::uint16_t id;
    Bytes body;
    bool operator==(const Cut&) const = default;
};

std::vector<Cut> FeedAll(FrameCutter& cutter, std::span<const std::uint8_t> data) {
    std::vector<Cut> out;
    // Returns only the frames that this Feed call completed; an empty result means that more bytes
    // are needed.
    cutter.Feed(data, [&](std::uint16_t id, std::span<const std::uint8_t> b) { out.push_back({id, Bytes(b.begin(), b.end())}); });
    return out;
}

Bytes Body(std::size_t n, std::uint8_t seed) {
    Bytes b(n);
    // Values count up from seed and wrap after 255, so neighbouring bytes differ and a shifted
    // body does not compare equal.
    std::iota(b.begin(), b.end(), seed);
    return b;
}

TEST(Frame, HeaderIsLittleEndianLengthThenId) {
    auto f = *Frame::Build(0x1234, Body(3, 7));
    EXPECT_EQ(f, (Bytes{3, 0, 0x34, 0x12, 7, 8, 9}));
    // An empty body still gives the four header bytes, as the length counts the body alone.
    EXPECT_EQ(Frame::Build(5001, {})->size(), 4u);
    auto max = Frame::Build(1, Bytes(65535));
    ASSERT_TRUE(max);
    EXPECT_EQ((*max)[0], 0xFF);
    EXPECT_EQ((*max)[1], 0xFF);
    EXPECT_FALSE(Frame::Build(1, Bytes(65536))); // refused, never sent with a wrapped length
}

TEST(FrameCutter, SplitAtEveryByteDeliversOnceWhole) {
    auto frame = *Frame::Build(3011, Body(9, 1));
    const Cut want{3011, Body(9, 1)};
    // The frame has 13 bytes, so splits 1 to 12 fall inside the header, right after it and inside
    // the body.
    for (std::size_t split = 1; split < frame.size(); ++split) {
        FrameCutter cutter;
        EXPECT_TRUE(FeedAll(cutter, std::span(frame).first(split)).empty()) << split;
        auto got = FeedAll(cutter, std::span(frame).subspan(split));
        ASSERT_EQ(got.size(), 1u) << split;
        EXPECT_EQ(got[0], want);
        EXPECT_EQ(cutter.pendingBytes(), 0u);
    }
}

TEST(FrameCutter, ManyFramesPerReceiveAndOneFrameOverMany) {
    Bytes stream;
    std::vector<Cut> want;
    // The sizes include an empty body and the largest one that a 16-bit length can state.
    for (auto [id, n] : {std::pair<std::uint16_t, std::size_t>{5011, 5}, {5001, 0}, {1104, 300}, {0, 2}, {5020, 65535}}) {
        auto f = *Frame::Build(id, Body(n, static_cast<std::uint8_t>(id)));
        stream.insert(stream.end(), f.begin(), f.end());
        want.push_back({id, Body(n, static_cast<std::uint8_t>(id))});
    }
    // All at once.
    FrameCutter whole;
    EXPECT_EQ(FeedAll(whole, stream), want);
    // In receives of odd sizes, smaller and larger than a frame.
    for (std::size_t chunk : {1u, 3u, 7u, 4096u, 32768u}) {
        FrameCutter cutter;
        std::vector<Cut> got;
        for (std::size_t pos = 0; pos < stream.size(); pos += chunk) {
            // The last piece is shortened, because a subspan must not reach past the end of the
            // stream.
            auto part = FeedAll(cutter, std::span(stream).subspan(pos, std::min(chunk, stream.size() - pos)));
            got.insert(got.end(), part.begin(), part.end());
        }
        EXPECT_EQ(got, want) << chunk;
        EXPECT_EQ(cutter.pendingBytes(), 0u);
    }
}

TEST(LoginPrefix, GameCodeThenUserIdLittleEndian) {
    auto p = LoginPrefix::Build("VX", "72623859790382856"); // 0x0102030405060708
    ASSERT_TRUE(p);
    EXPECT_EQ(Bytes(p->begin(), p->end()), (Bytes{'V', 'X', 8, 7, 6, 5, 4, 3, 2, 1}));
    // In two's complement -2 is 0xFE followed by seven 0xFF bytes, low byte first.
    auto neg = LoginPrefix::Build("VX", "-2");
    ASSERT_TRUE(neg);
    EXPECT_EQ(Bytes(neg->begin() + 2, neg->end()), (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));

    // The last id is 2^63, one more than a signed 64-bit integer holds; the last two codes are not
    // two characters long.
    for (auto [code, id] : {std::pair{"VX", ""}, {"VX", "12a"}, {"VX", " 12"}, {"VX", "9223372036854775808"},
                            {"V", "1"}, {"VXY", "1"}}) {
        EXPECT_FALSE(LoginPrefix::Build(code, id)) << code << "/" << id;
    }

    const Bytes cipher{1, 2, 3};
    auto body = *LoginPrefix::Prepend(LoginPrefix::gameCode, "123456789", cipher);
    // 2 code bytes, 8 id bytes and 3 cipher bytes.
    ASSERT_EQ(body.size(), 13u);
    auto parsed = LoginPrefix::Parse(body);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->code, "VX");
    EXPECT_EQ(parsed->userId, 123456789);
    EXPECT_EQ(Bytes(parsed->rest.begin(), parsed->rest.end()), cipher);
    // Nine bytes are one short of a full prefix.
    EXPECT_FALSE(LoginPrefix::Parse(Bytes(9)));
}

} // namespace
} // namespace Brindle
