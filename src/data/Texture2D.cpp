/*
 * Converts pictures between encoded bytes and RGBA pixels through SDL and SDL_image. Decoding
 * checks the size in the header, lets the library decode, converts the surface to one pixel format
 * and copies it row by row. Encoding wraps the pixels in a surface and has the library write PNG
 * into a string through a set of stream callbacks. A sprite made from a texture shares its pixels
 * instead of copying them.
 */
#include "data/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>
#include <utility>

#include "platform/engine/Resources.h"

namespace Brindle {

namespace {

// SDL writes an encoded picture through an SDL_RWops; this one appends to a string.
struct StringSink {
    std::string bytes;
    // May lie past the end of bytes after a seek; the next write then fills the gap with zeros.
    Sint64 position = 0;
};

Sint64 SinkSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<StringSink*>(rw->hidden.unknown.data1)->bytes.size()); }

// Offsets from the end are usually negative: with 10 bytes stored, -4 moves to 6. A target before
// the start fails and leaves the position alone.
Sint64 SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* sink = static_cast<StringSink*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? sink->position : static_cast<Sint64>(sink->bytes.size());
    const Sint64 target = base + offset;
    if (target < 0) return -1;
    sink->position = target;
    return target;
}

size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

// Overwrites from the position and grows the string only as needed: 4 bytes written at 8 of 10
// replace two and extend it to 12. SDL expects the number of objects back, not bytes.
size_t SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* sink = static_cast<StringSink*>(rw->hidden.unknown.data1);
    const size_t total = size * count;
    const auto end = static_cast<std::size_t>(sink->position) + total;
    if (sink->bytes.size() < end) sink->bytes.resize(end);
    std::memcpy(sink->bytes.data() + sink->position, data, total);
    sink->position = static_cast<Sint64>(end);
    return count;
}

// Frees only the stream; the sink belongs to EncodeToPNG, which takes its bytes after the close.
int SinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

// The caller must have checked that the bytes exist. The two bytes 01 02 give 258.
std::uint32_t BigEndian(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<std::uint8_t>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// The size a PNG or JPEG header announces, read before anything is decoded, so that a small file that
// claims a huge picture is refused instead of being allocated. Nullopt for other formats.
std::optional<std::pair<std::uint32_t, std::uint32_t>> AnnouncedSize(std::string_view b) {
    static constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8);
    if (b.substr(0, 8) == kPng) {
        // A broken header reports 0 by 0, which Decode refuses; nullopt would pass the file on to
        // the library.
        if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::pair<std::uint32_t, std::uint32_t>{0, 0};
        return std::pair{BigEndian(b, 16, 4), BigEndian(b, 20, 4)};
    }
    if (b.size() >= 2 && static_cast<std::uint8_t>(b[0]) == 0xFF && static_cast<std::uint8_t>(b[1]) == 0xD8) {
        std::size_t at = 2;
        while (at + 4 <= b.size()) {
            if (static_cast<std::uint8_t>(b[at]) != 0xFF) break;
            const std::uint8_t marker = static_cast<std::uint8_t>(b[at + 1]);
            if (marker == 0xFF) {  // fill byte
                ++at;
                continue;
            }
            // These markers stand alone, with no length field to skip.
            if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                at += 2;
                continue;
            }
            const std::size_t length = BigEndian(b, at + 2, 2);
            // C4, C8 and CC lie within the range of frame markers but do not start a frame.
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                if (at + 9 > b.size()) break;
                // A JPEG frame stores the height before the width, so the later field is read
                // first.
                return std::pair{BigEndian(b, at + 7, 2), BigEndian(b, at + 5, 2)};
            }
            if (marker == 0xDA || length < 2) break;  // image data before any frame header
            // The length counts its own two bytes but not the marker: a segment at 2 with length
            // 16 is followed by one at 20.
            at += 2 + length;
        }
        return std::pair<std::uint32_t, std::uint32_t>{0, 0};
    }
    return std::nullopt;
}

} // namespace

// The coordinates must lie inside the picture. In a picture 10 wide, (3, 2) is pixel 23 and starts
// at byte 92.
Texture2D::Rgba Texture2D::GetPixel(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

void Texture2D::SetPixel(int x, int y, Rgba c) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    pixels[i] = c.r;
    pixels[i + 1] = c.g;
    pixels[i + 2] = c.b;
    pixels[i + 3] = c.a;
}

std::optional<Texture2D> Texture2D::Decode(std::string_view bytes) {
    // SDL takes the length as an int, so a longer buffer could not be passed on.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
    if (auto size = AnnouncedSize(bytes)) {
        const auto [w, h] = *size;
        // The product is taken in 64 bits, since two 32-bit sides can overflow 32.
        if (w == 0 || h == 0 || static_cast<std::uint64_t>(w) * h > kMaxPixels) return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    // The 1 makes the library close rw, on failure too, so it is not freed here.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    std::optional<Texture2D> texture;
    // Checked again on the decoded surface, because formats without an announced size reach this
    // point unmeasured.
    const bool fits = rgba->w > 0 && rgba->h > 0 && static_cast<std::uint64_t>(rgba->w) * static_cast<std::uint64_t>(rgba->h) <= kMaxPixels;
    if (fits && SDL_LockSurface(rgba) == 0) {
        texture.emplace(rgba->w, rgba->h);
        const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are copied singly because the surface's pitch may include padding beyond
            // rowBytes.
            std::memcpy(texture->pixels.data() + static_cast<std::size_t>(y) * rowBytes,
                        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                        rowBytes);
        }
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return texture;
}

std::string Texture2D::EncodeToPNG() const {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return {};
    }
    // The surface borrows the pixels, so they must outlive it; the cast is there because SDL takes
    // a non-const pointer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    StringSink sink;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        return {};
    }
    rw->size = SinkSize;
    rw->seek = SinkSeek;
    rw->read = SinkRead;
    rw->write = SinkWrite;
    rw->close = SinkClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    // The 1 closes rw through SinkClose, whatever the result.
    const int result = IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    if (result != 0) return {};
    return std::move(sink.bytes);
}

std::shared_ptr<const Platform::Sprite> PhotoSprite(const std::shared_ptr<const Texture2D>& texture, std::string name) {
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->pixels.size() != static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4)
        return nullptr;
    auto sprite = std::make_shared<Platform::Sprite>();
    sprite->name = std::move(name);
    // Points at the pixel vector but shares ownership of the whole texture, which therefore lives
    // as long as the sprite needs it.
    sprite->rgba = std::shared_ptr<const std::vector<std::uint8_t>>(texture, &texture->pixels);
    sprite->width = texture->width;
    sprite->height = texture->height;
    return sprite;
}

} // namespace Brindle
