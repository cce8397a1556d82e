#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brindle::Platform {
struct Sprite;
}

namespace Brindle {

// A picture in memory: RGBA, 8 bits per channel, rows from the top. Photos that come from the network
// or a cache file are decoded into this; the drawing backend uploads it.
struct Texture2D {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes: R, G, B, A

    struct Rgba {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        friend bool operator==(const Rgba&, const Rgba&) = default;
    };

    Texture2D() = default;
    Texture2D(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) {}

    Rgba GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba colour);

    // Larger pictures are refused: no profile photo comes near it, and a hostile file must not make
    // the client allocate gigabytes.
    static constexpr std::uint64_t kMaxPixels = 4096ULL * 4096ULL;

    // PNG, JPEG and the other formats of the image library; nullopt for bytes that are no picture or
    // announce more than kMaxPixels.
    static std::optional<Texture2D> Decode(std::string_view bytes);
    // PNG bytes; empty on failure.
    std::string EncodeToPNG() const;
};

// The picture as a sprite for an image widget: the sprite shares the texture's pixels, which the
// window backend draws; null for no texture or one without pixels.
std::shared_ptr<const Platform::Sprite> PhotoSprite(const std::shared_ptr<const Texture2D>& texture, std::string name);

} // namespace Brindle
