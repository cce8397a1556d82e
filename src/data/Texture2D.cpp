#include "data/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>

namespace Brindle {

namespace {

// SDL writes an encoded picture through an SDL_RWops; this one appends to a string.
struct StringSink {
    std::string bytes;
    Sint64 position = 0;
};

Sint64 SinkSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<StringSink*>(rw->hidden.unknown.data1)->bytes.size()); }

Sint64 SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* sink = static_cast<StringSink*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? sink->position : static_cast<Sint64>(sink->bytes.size());
    const Sint64 target = base + offset;
    if (target < 0) return -1;
    sink->position = target;
    return target;
}

size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* sink = static_cast<StringSink*>(rw->hidden.unknown.data1);
    const size_t total = size * count;
    const auto end = static_cast<std::size_t>(sink->position) + total;
    if (sink->bytes.size() < end) sink->bytes.resize(end);
    std::memcpy(sink->bytes.data() + sink->position, data, total);
    sink->position = static_cast<Sint64>(end);
    return count;
}

int SinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

} // namespace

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
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    std::optional<Texture2D> texture;
    if (rgba->w > 0 && rgba->h > 0 && SDL_LockSurface(rgba) == 0) {
        texture.emplace(rgba->w, rgba->h);
        const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
        for (int y = 0; y < rgba->h; ++y) {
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
    const int result = IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    if (result != 0) return {};
    return std::move(sink.bytes);
}

} // namespace Brindle
