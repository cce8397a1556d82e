#pragma once
// The game's block pictures for the desktop window: we have no original art, so blocks are drawn
// as clear coloured shapes, each colour with its own emblem and each special block with its own
// mark. They reach the window through its plug-ins: a painter that names the block look an image
// id, an object or a block material asks for, and a resolver for the board's skeleton looks.
//
//   Client::AddBlockLooks(*window);
//   std::optional<BlockArt> art = BlockArtForImageId("Block/Bomb_02");   // {Bomb, colour 1}
//   Pixels p = RasterizeBlockArt({BlockArtKind::Face, 3}, 96);          // a BLUE block face
#include <compare>
#include <optional>
#include <string_view>

#include "platform/render/sdl/DrawList.h"
#include "platform/render/sdl/SdlBackend.h"
#include "platform/render/sdl/ShapeArt.h"

namespace Brindle::Client {

enum class BlockArtKind {
    Face,  // a plain block of one colour
    Mix,   // the mixed block: every colour at once
    Line,  // a line-clearing block: a double arrow along x (the view rotates it for columns)
    Bomb,
    Bolt,  // the thunderbolt
    TreasureBox,
    BonusPoint,
    Ice,   // overlay of a shielded block
};

// Block colours by face index, as the block face strip orders them.
inline constexpr int kBlockColours = 6;  // RED 0, YELLOW 1, GREEN 2, BLUE 3, PURPLE 4, SILVER 5
Platform::Color BlockColour(int face);

struct BlockArt {
    BlockArtKind kind = BlockArtKind::Face;
    int colour = -1;  // face index, or -1 for the look's neutral colours
    auto operator<=>(const BlockArt&) const = default;
};

// The block look an image id asks for, by the words in it ("bomb", "missile", "bolt", ...; words are
// split at non-letters and at camelCase) and its last number as the colour 1..6 ("_03"). Null for
// ids that name no block look.
std::optional<BlockArt> BlockArtForImageId(std::string_view id);

Platform::Sdl::Pixels RasterizeBlockArt(BlockArt art, int size);

// The window's painter of block looks: image ids and object names as above, and block sprites by
// their face-strip material parameters (_BlockScrollValue, _BlockMaxNum, _IsMixBlock).
Platform::Sdl::Painter BlockPainter();

// The engine's skeleton looks that name a block look ("Bomb" with skin "03", ...); other skeletons
// (characters) have no generated picture and are not drawn.
Platform::Sdl::LookResolver BlockSkeletonLooks();

// Both of the above, on a window.
void AddBlockLooks(Platform::Sdl::SdlBackend& window);

}  // namespace Brindle::Client
