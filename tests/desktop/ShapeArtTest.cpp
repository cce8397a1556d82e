/*
 * Checks the drawn pictures without a window or engine: an image id is turned into a key of kind
 * and colour, a key is rasterised to square RGBA pixels, and those are compared value by value.
 * The tests share no state, so their order is free.
 */
#include "platform/render/sdl/ShapeArt.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Brindle::Platform::Sdl;

TEST(ShapeArt, ImageIdsNameTheirLook) {
    struct Case {
        const char* id;
        ArtKind kind;
        int colour;
    };
    // Colours count from 0 while the number in an id counts from 1, so "Block/Block_03" gives 2;
    // -1 stands for no colour, as for the 9 of "Block/Block_9".
    const Case cases[] = {
        {"Block/Block_03", ArtKind::Face, 2},       {"Block/Bomb_02", ArtKind::Bomb, 1},
        {"Block_Bomb", ArtKind::Bomb, -1},          {"speical_missile", ArtKind::Line, -1},
        {"Skeleton/bolt/06", ArtKind::Bolt, 5},     {"objTreasureBox", ArtKind::TreasureBox, -1},
        {"Board/treasure_box", ArtKind::TreasureBox, -1}, {"bonus_point", ArtKind::BonusPoint, -1},
        {"Board/Ice", ArtKind::Ice, -1},            {"UIResources/price_tag", ArtKind::Placeholder, -1},
        {"Block/Block_9", ArtKind::Face, -1},       {"", ArtKind::Placeholder, -1},
        {"mix_block", ArtKind::Mix, -1},          {"imgIce", ArtKind::Ice, -1},
        {"DrpusRect", ArtKind::Placeholder, -1},  {"BonusPointLook_01", ArtKind::BonusPoint, 0},
        // A digit run beyond int is no colour (it once threw out of the draw path).
        {"block_99999999999", ArtKind::Face, -1}, {"Block/Block_000000000000000000003", ArtKind::Face, 2},
    };
    for (const auto& c : cases) {
        ArtKey k = ArtForImageId(c.id);
        EXPECT_EQ(k.kind, c.kind) << c.id;
        EXPECT_EQ(k.colour, c.colour) << c.id;
    }
}

TEST(ShapeArt, EveryColourAndEveryMarkLooksDifferent) {
    std::vector<ArtKey> keys;
    for (int c = 0; c < kBlockColours; ++c) keys.push_back({ArtKind::Face, c});
    // These kinds share one colour, so only their shapes can tell them apart.
    for (ArtKind k : {ArtKind::Mix, ArtKind::Line, ArtKind::Bomb, ArtKind::Bolt, ArtKind::TreasureBox,
                      ArtKind::BonusPoint, ArtKind::Ice, ArtKind::Placeholder})
        keys.push_back({k, 3});
    std::vector<Pixels> pics;
    for (auto k : keys) pics.push_back(RasterizeArt(k, 48));
    for (std::size_t i = 0; i < pics.size(); ++i) {
        // Stops the test on a wrong size, since the loops below index both pictures up to this
        // one's length.
        ASSERT_EQ(pics[i].rgba.size(), 48u * 48 * 4);
        EXPECT_GT(pics[i].At(24, 24).a, 0.3f) << i;  // the middle is drawn
        EXPECT_EQ(pics[i].At(0, 0).a, 0.0f) << i;   // rounded: the corner is clear
        for (std::size_t j = 0; j < i; ++j) {
            // Counts channel values, not pixels: of 48 * 48 * 4 = 9216, more than 200 must differ
            // by over 40, which takes at least 51 pixels.
            int differing = 0;
            for (std::size_t b = 0; b < pics[i].rgba.size(); ++b)
                if (std::abs(pics[i].rgba[b] - pics[j].rgba[b]) > 40) ++differing;
            EXPECT_GT(differing, 200) << "pictures " << i << " and " << j << " look alike";
        }
    }
}

TEST(ShapeArt, GreyKeepsShapeAndDropsColour) {
    Pixels red = RasterizeArt({ArtKind::Face, 0}, 32);
    Pixels grey = Greyscale(red);
    // Steps a pixel at a time; offset 3 is alpha, which carries the shape.
    for (std::size_t i = 0; i < red.rgba.size(); i += 4) {
        EXPECT_EQ(grey.rgba[i + 3], red.rgba[i + 3]);
        EXPECT_EQ(grey.rgba[i], grey.rgba[i + 1]);
        EXPECT_EQ(grey.rgba[i + 1], grey.rgba[i + 2]);
    }
}

}  // namespace
