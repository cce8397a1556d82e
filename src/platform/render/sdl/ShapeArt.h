#pragma once
// Generated pictures for sprites that have no image file: we have no original art, so blocks are
// drawn as clear coloured shapes, each colour with its own emblem and each special block with its
// own mark. Pictures are rasterised once on the CPU (antialiased) and cached as textures.
//
//   ArtKey key = ArtForImageId("Block/Bomb_02");     // {Bomb, colour 1}
//   Pixels p = RasterizeArt({ArtKind::Face, 3}, 96);  // a BLUE block face, 96 x 96 RGBA
#include <compare>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace Brindle::Platform::Sdl {

enum class ArtKind {
    Placeholder,  // a plain rounded panel, tinted by the drawing colour (UI sprites we have no file for)
    Face,         // a plain block of one colour
    Mix,          // the mixed block: every colour at once
    Line,         // a line-clearing block: a double arrow along x (the view rotates it for columns)
    Bomb,
    Bolt,         // the thunderbolt
    TreasureBox,
    BonusPoint,
    Ice,          // overlay of a shielded block
};

// Block colours by face index, as the block face strip orders them.
inline constexpr int kBlockColours = 6;  // RED 0, YELLOW 1, GREEN 2, BLUE 3, PURPLE 4, SILVER 5
Color BlockColour(int face);

struct ArtKey {
    ArtKind kind = ArtKind::Placeholder;
    int colour = -1;  // face index, or -1 for the look's neutral colours
    auto operator<=>(const ArtKey&) const = default;
};

// The generated look an image id asks for, by the words in it ("bomb", "missile", "bolt", ...; words
// are split at non-letters and at camelCase) and its last number as the colour 1..6 ("_03"). Ids that
// name no block look give Placeholder.
ArtKey ArtForImageId(std::string_view id);

// Straight-alpha RGBA bytes, row by row from the top.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    Color At(int x, int y) const;
};

Pixels RasterizeArt(ArtKey key, int size);
// The same picture in grey (luma), alpha kept: drawn over the picture for desaturation.
Pixels Greyscale(const Pixels& in);

}  // namespace Brindle::Platform::Sdl
