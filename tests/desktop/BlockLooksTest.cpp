/*
 * Follows a block picture from its image id to its pixels. An id is read into a kind and a colour
 * index, that pair is rasterized to RGBA bytes, and the painter joins the two steps behind a
 * picture name. The tests compare whole byte buffers, so a wrong kind or colour shows up as
 * different pixels. The last test also takes the look from a renderer's material parameters
 * instead of an id.
 */
#include "main/BlockLooks.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/RenderData.h"

namespace {

using namespace Brindle::Client;
using Brindle::Platform::Sdl::Greyscale;
using Brindle::Platform::Sdl::Pixels;
using Brindle::Platform::Sdl::RasterizePanel;

TEST(BlockLooks, ImageIdsNameTheirLook) {
    struct Case {
        const char* id;
        std::optional<BlockArt> art;
    };
    using K = BlockArtKind;
    // Numbers in ids count from 1 and colour indices from 0, so "Block/Block_03" gives 2. An index
    // of -1 means the kind is known but no usable colour was named, as with "Block/Block_9";
    // nullopt means the id is no block picture at all. Leading zeros do not make a number too
    // large.
    const Case cases[] = {
        {"Block/Block_03", BlockArt{K::Face, 2}},        {"Block/Bomb_02", BlockArt{K::Bomb, 1}},
        {"Block_Bomb", BlockArt{K::Bomb, -1}},           {"speical_missile", BlockArt{K::Line, -1}},
        {"Skeleton/bolt/06", BlockArt{K::Bolt, 5}},      {"objTreasureBox", BlockArt{K::TreasureBox, -1}},
        {"Board/treasure_box", BlockArt{K::TreasureBox, -1}}, {"bonus_point", BlockArt{K::BonusPoint, -1}},
        {"Board/Ice", BlockArt{K::Ice, -1}},             {"UIResources/price_tag", std::nullopt},
        {"Block/Block_9", BlockArt{K::Face, -1}},        {"", std::nullopt},
        {"mix_block", BlockArt{K::Mix, -1}},             {"imgIce", BlockArt{K::Ice, -1}},
        {"DrpusRect", std::nullopt},                     {"BonusPointLook_01", BlockArt{K::BonusPoint, 0}},
        // A digit run beyond int is no colour (it once threw out of the draw path).
        {"block_99999999999", BlockArt{K::Face, -1}},    {"Block/Block_000000000000000000003", BlockArt{K::Face, 2}},
    };
    for (const auto& c : cases) EXPECT_EQ(BlockArtForImageId(c.id), c.art) << c.id;
}

TEST(BlockLooks, EveryColourAndEveryMarkLooksDifferent) {
    std::vector<Pixels> pics;
    for (int c = 0; c < kBlockColours; ++c) pics.push_back(RasterizeBlockArt({BlockArtKind::Face, c}, 48));
    // These kinds share colour index 3, so what sets them apart from each other has to be the kind
    // itself.
    for (BlockArtKind k : {BlockArtKind::Mix, BlockArtKind::Line, BlockArtKind::Bomb, BlockArtKind::Bolt,
                           BlockArtKind::TreasureBox, BlockArtKind::BonusPoint, BlockArtKind::Ice})
        pics.push_back(RasterizeBlockArt({k, 3}, 48));
    pics.push_back(RasterizePanel(48));  // what the window draws for pictures no painter names
    for (std::size_t i = 0; i < pics.size(); ++i) {
        ASSERT_EQ(pics[i].rgba.size(), 48u * 48 * 4);
        EXPECT_GT(pics[i].At(24, 24).a, 0.3f) << i;  // the middle is drawn
        EXPECT_EQ(pics[i].At(0, 0).a, 0.0f) << i;   // rounded: the corner is clear
        // Comparing with earlier pictures alone takes each pair once and never a picture with
        // itself.
        for (std::size_t j = 0; j < i; ++j) {
            int differing = 0;
            // This counts bytes, not pixels: a 48 x 48 picture has 9216 of them, and one pixel can
            // add up to four. A byte counts when it is more than 40 of 255 away.
            for (std::size_t b = 0; b < pics[i].rgba.size(); ++b)
                if (std::abs(pics[i].rgba[b] - pics[j].rgba[b]) > 40) ++differing;
            EXPECT_GT(differing, 200) << "pictures " << i << " and " << j << " look alike";
        }
    }
}

TEST(BlockLooks, GreyKeepsShapeAndDropsColour) {
    Pixels red = RasterizeBlockArt({BlockArtKind::Face, 0}, 32);
    Pixels grey = Greyscale(red);
    // One step per pixel: four bytes, with alpha last. Alpha must come through unchanged, or the
    // grey block would lose its rounded outline.
    for (std::size_t i = 0; i < red.rgba.size(); i += 4) {
        EXPECT_EQ(grey.rgba[i + 3], red.rgba[i + 3]);
        EXPECT_EQ(grey.rgba[i], grey.rgba[i + 1]);
        EXPECT_EQ(grey.rgba[i + 1], grey.rgba[i + 2]);
    }
}

// The painter names what the window asks it for and paints exactly the block picture it named.
TEST(BlockLooks, ThePainterNamesIdsVariantsAndBlockMaterials) {
    const Brindle::Platform::Sdl::Painter painter = BlockPainter();
    // Goes through the name the painter returned, so the test does not depend on how such names
    // are spelled.
    auto painted = [&](const std::string& name) { return painter.paint(name, 40).rgba; };
    EXPECT_EQ(painter.pictureFor("UIResources/price_tag", -1), "");
    EXPECT_EQ(painted(painter.pictureFor("Block/Bomb_02", -1)), RasterizeBlockArt({BlockArtKind::Bomb, 1}, 40).rgba);
    // A variant of 0 or more wins over the number in the id: 4 is painted although "_02" alone
    // would give 1. With -1, as above, the id decides.
    EXPECT_EQ(painted(painter.pictureFor("Bomb_02", 4)), RasterizeBlockArt({BlockArtKind::Bomb, 4}, 40).rgba);
    EXPECT_TRUE(painter.paint("not a name", 40).rgba.empty());

    Brindle::Platform::Engine engine;
    auto* sprite = engine.CreateObject("imgBlock")->AddComponent<Brindle::Platform::SpriteRenderer>();
    // Has to be asked before the loop below gives the sprite its first property block.
    EXPECT_EQ(painter.pictureOfRenderer(*sprite), "");  // no face-strip parameters
    struct Case {
        float scroll, count, mix;
        BlockArt art;
    };
    // The colour is the scroll value wrapped into the count: 8 with 5 colours gives 3, and -1 with
    // 6 gives 5. A count of 0 must not divide, so 3 stays 3. A set mix flag overrides the scroll
    // value.
    for (const Case& c : {Case{2, 6, 0, {BlockArtKind::Face, 2}}, Case{8, 5, 0, {BlockArtKind::Face, 3}},
                          Case{-1, 6, 0, {BlockArtKind::Face, 5}}, Case{3, 0, 0, {BlockArtKind::Face, 3}},
                          Case{3, 6, 1, {BlockArtKind::Mix, -1}}}) {
        Brindle::Platform::MaterialPropertyBlock block;
        block.SetFloat("_BlockScrollValue", c.scroll);
        block.SetFloat("_BlockMaxNum", c.count);
        block.SetFloat("_IsMixBlock", c.mix);
        sprite->SetPropertyBlock(block);
        EXPECT_EQ(painted(painter.pictureOfRenderer(*sprite)), RasterizeBlockArt(c.art, 40).rgba) << c.scroll;
    }
}

}  // namespace
