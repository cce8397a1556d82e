/*
 * Round-trips small generated pictures through EncodeToPNG and Decode, then hands Decode bytes it
 * has to refuse. Gradient supplies the pixels and Jpeg turns them into a file image in memory. The
 * refusal test reuses both helpers, so its damaged inputs start out as real pictures.
 */
#include "data/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <vector>

namespace Brindle {
namespace {

Texture2D Gradient(int w, int h) {
    Texture2D t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.SetPixel(x, y, {static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 30), 99,
                              static_cast<std::uint8_t>(255 - x)});
    return t;
}

// A JPEG of the picture, written by the image library itself.
std::string Jpeg(const Texture2D& t) {
    // The surface borrows the pixels without copying them, so the texture must outlive it, and
    // freeing the surface leaves them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(t.pixels.data()), t.width, t.height,
                                                        32, t.width * 4, SDL_PIXELFORMAT_RGBA32);
    std::vector<char> buffer(1 << 16);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(IMG_SaveJPG_RW(s, rw, 0, 90), 0);
    // The write position after saving is the length of the JPEG; it has to be read before the
    // stream is closed.
    const auto size = static_cast<std::size_t>(SDL_RWtell(rw));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return std::string(buffer.data(), size);
}

TEST(Texture2DTest, PngRoundTripsExactlyAndJpegDecodes) {
    const Texture2D picture = Gradient(5, 3);
    const auto png = Texture2D::Decode(picture.EncodeToPNG());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 5);
    EXPECT_EQ(png->height, 3);
    EXPECT_EQ(png->pixels, picture.pixels);

    const auto jpeg = Texture2D::Decode(Jpeg(Gradient(16, 8)));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width, 16);
    EXPECT_EQ(jpeg->height, 8);
    // JPEG stores no alpha, so the source's 252 at x = 3 comes back opaque.
    EXPECT_EQ(jpeg->GetPixel(3, 3).a, 255);

    EXPECT_EQ(Texture2D().EncodeToPNG(), "");
}

TEST(Texture2DTest, RefusesWhatIsNoPictureOrAnnouncesAHugeOne) {
    std::string hugeJpeg = Jpeg(Gradient(16, 8));
    // Patch the frame header's height and width to 60000 x 60000.
    for (std::size_t i = 2; i + 9 < hugeJpeg.size(); ++i) {
        // From the marker at i, height sits at i + 5 and width at i + 7, high byte first: 0xEA60
        // is 60000.
        const auto m = static_cast<std::uint8_t>(hugeJpeg[i + 1]);
        if (static_cast<std::uint8_t>(hugeJpeg[i]) == 0xFF && (m == 0xC0 || m == 0xC2)) {
            for (std::size_t k : {i + 5, i + 7}) {
                hugeJpeg[k] = static_cast<char>(0xEA);
                hugeJpeg[k + 1] = static_cast<char>(0x60);
            }
            break;
        }
    }
    std::string png = Gradient(2, 2).EncodeToPNG();
    std::string truncated = png.substr(0, png.size() / 2);
    for (const std::string& bytes : {std::string(), std::string("not a picture"), hugeJpeg, truncated,
                                     std::string("\x89PNG\r\n\x1a\n", 8), std::string("\xFF\xD8\xFF\xDA", 4)}) {
        EXPECT_FALSE(Texture2D::Decode(bytes)) << bytes.size();
    }
}

} // namespace
} // namespace Brindle
