#include <gtest/gtest.h>

#include "platform/render/sdl/SdlBackend.h"

namespace {

using namespace Brindle::Platform::Sdl;

TEST(Viewport, PortraitCanvasIsFittedAndCentred) {
    struct Case {
        int w, h;
        Viewport expected;
    };
    const Case cases[] = {
        {720, 1280, {0, 0, 720, 1280}},
        {360, 640, {0, 0, 360, 640}},
        {1280, 720, {437, 0, 405, 720}},  // landscape: bars left and right
        {720, 2000, {0, 360, 720, 1280}},  // taller than the phone: bars above and below
        {0, 500, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(FitViewport(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

// The first window fits the screen it opens on: the portrait canvas's shape, at most 90% of the usable
// height (and width, on a narrow screen), never below the smallest window.
TEST(Viewport, TheFirstWindowFitsTheUsableScreen) {
    struct Case {
        int usableWidth, usableHeight;
        WindowSize expected;
    };
    const Case cases[] = {
        {1920, 1040, {526, 936}},   // a laptop's screen less its panel
        {2560, 1400, {708, 1260}},
        {600, 1900, {540, 960}},    // a narrow, tall screen: the width bounds it
        {200, 200, {180, 320}},     // tiny: the smallest window
        {0, 0, {180, 320}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FittedWindowSize(c.usableWidth, c.usableHeight), c.expected) << c.usableWidth << "x" << c.usableHeight;
}

TEST(Viewport, WindowPixelsBecomeScreenPositionsFromTheBottomLeft) {
    const Viewport vp{437, 0, 405, 720};
    const auto p = WindowToScreen(vp, 437 + 100, 700);
    EXPECT_FLOAT_EQ(p.x, 100);
    EXPECT_FLOAT_EQ(p.y, 20);
}

}  // namespace
