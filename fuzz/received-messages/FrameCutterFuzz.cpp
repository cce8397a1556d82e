// The frame cutter over an arbitrary stream in arbitrary receive sizes: it must cut the same
// frames as from the whole stream at once, and each frame must rebuild to its own bytes.
#include "net/protocol/Frame.h"

#include <cstdlib>
#include <vector>

using Brindle::FrameCutter;

namespace {
struct Cut {
    std::uint16_t id;
    std::vector<std::uint8_t> body;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte seeds the receive sizes; the rest is the stream.
    const unsigned seed = data[0];
    std::span<const std::uint8_t> stream(data + 1, size - 1);

    std::vector<Cut> whole;
    FrameCutter a;
    a.Feed(stream, [&](std::uint16_t id, std::span<const std::uint8_t> b) { whole.push_back({id, {b.begin(), b.end()}}); });

    std::vector<Cut> pieces;
    FrameCutter b;
    std::size_t pos = 0;
    unsigned step = seed;
    while (pos < stream.size()) {
        step = step * 1103515245u + 12345u;
        const std::size_t n = std::min<std::size_t>(1 + (step >> 16) % 97, stream.size() - pos);
        b.Feed(stream.subspan(pos, n),
               [&](std::uint16_t id, std::span<const std::uint8_t> body) { pieces.push_back({id, {body.begin(), body.end()}}); });
        pos += n;
    }
    if (whole.size() != pieces.size() || a.pendingBytes() != b.pendingBytes()) std::abort();
    std::size_t consumed = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (whole[i].id != pieces[i].id || whole[i].body != pieces[i].body) std::abort();
        auto frame = Brindle::Frame::Build(whole[i].id, whole[i].body);
        if (!frame || !std::equal(frame->begin(), frame->end(), stream.begin() + static_cast<std::ptrdiff_t>(consumed)))
            std::abort();
        consumed += frame->size();
    }
    if (consumed + a.pendingBytes() != stream.size()) std::abort();
    return 0;
}
