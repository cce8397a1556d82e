// The camera blur behind popups: the picture it lays over the frame drawn so far, and, in the window
// as the client opens it, the lobby under the side menu shown dimmed and blurred while the menu
// itself stays sharp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/Lobby.h"
#include "desktop/LobbyWindowFixture.h"
#include "lobby/UIMenu.h"
#include "platform/render/sdl/FrameBlur.h"

namespace Brindle {
namespace {

using Platform::Sdl::BlurredFrame;
using Platform::Sdl::Pixels;

// An opaque picture of width x height whose left half is black and right half white.
Pixels Halves(int width, int height) {
    Pixels p;
    p.width = width;
    p.height = height;
    p.rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            for (int c = 0; c < 3; ++c) p.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + c] = 0;
    return p;
}
int Red(const Pixels& p, int x, int y) { return p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4]; }

TEST(FrameBlur, TheFrameScaledDownSoftenedAndDimmed) {
    struct Case {
        const char* name;
        int width, height, step, radius;
        float keep;
        int outWidth, outHeight;
    };
    for (const Case& c : {Case{"even blocks", 64, 32, 4, 2, 0.6f, 16, 8}, Case{"a short last block", 66, 30, 4, 2, 0.6f, 17, 8},
                          Case{"no softening", 64, 32, 4, 0, 1.0f, 16, 8}}) {
        SCOPED_TRACE(c.name);
        const Pixels out = BlurredFrame(Halves(c.width, c.height), c.step, c.radius, c.keep);
        ASSERT_EQ(out.width, c.outWidth);
        ASSERT_EQ(out.height, c.outHeight);
        EXPECT_EQ(out.rgba[3], 255) << "opaque";
        const int row = out.height / 2;
        EXPECT_EQ(Red(out, 0, row), 0) << "far from the edge: black";
        EXPECT_EQ(Red(out, out.width - 1, row), static_cast<int>(std::lround(255 * c.keep))) << "far from it: white, dimmed";
        const int edge = c.width / 2 / c.step;  // the first block right of the edge
        if (c.radius > 0) {
            EXPECT_GT(Red(out, edge - 1, row), 0) << "the edge softened on its dark side";
            EXPECT_LT(Red(out, edge, row), Red(out, out.width - 1, row)) << "and on its light side";
        } else {
            EXPECT_EQ(Red(out, edge - 1, row), 0);
            EXPECT_EQ(Red(out, edge, row), 255);
        }
    }
}

class CameraBlurWindow : public Testing::LobbyWindowFixture {
protected:
    Platform::Sdl::Capture Shot() {
        auto shot = window->CaptureFrame(*engine);
        EXPECT_TRUE(shot);
        return shot ? *shot : Platform::Sdl::Capture{};
    }
    // The sharpest step between neighbouring pixels of a capture's region.
    static double Edge(const Platform::Sdl::Capture& shot, int x0, int y0, int x1, int y1) {
        double most = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x + 1 < x1; ++x) {
                const auto a = shot.At(x, y), b = shot.At(x + 1, y);
                most = std::max(most, static_cast<double>(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b)));
            }
        return most;
    }
    static double Brightness(const Platform::Sdl::Capture& shot, int x0, int y0, int x1, int y1) {
        double sum = 0;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto c = shot.At(x, y);
                sum += c.r + c.g + c.b;
                ++n;
            }
        return n ? sum / n : 0;
    }
};

TEST_F(CameraBlurWindow, TheSideMenuOpensOverADimmedBlurredLobbyAndClosesItAgain) {
    EnterLobby();
    const auto& vp = window->viewport();
    // The battle page's Play, left of the menu's entries: the menu's panel does not cover it.
    const int x0 = vp.x + vp.width / 20, x1 = vp.x + vp.width * 45 / 100, y0 = vp.y + vp.height * 62 / 100,
              y1 = vp.y + vp.height * 76 / 100;
    const auto before = Shot();
    ASSERT_FALSE(Lobby::instance->blurForCam->enabled()) << "nothing over the lobby yet";
    Click(*UILobby::instance->btnMenu);
    engine->RunFor(0.5f);
    ASSERT_TRUE(UIMenu::instance->gameObject().activeSelf());
    ASSERT_TRUE(Lobby::instance->blurForCam->enabled());
    const auto open = Shot();
    // The menu's cover (55% black) alone would leave its steps at 45% of their height: the blur
    // smooths them out well below that.
    EXPECT_LT(Edge(open, x0, y0, x1, y1), Edge(before, x0, y0, x1, y1) * 0.3) << "the lobby under the menu blurred";
    EXPECT_LT(Brightness(open, x0, y0, x1, y1), Brightness(before, x0, y0, x1, y1)) << "and dimmed";
    Save("brindle_lobby_blurred.png");

    Click(*UIMenu::instance->btnClose);
    engine->RunFor(0.5f);
    EXPECT_FALSE(Lobby::instance->blurForCam->enabled());
    const auto closed = Shot();
    EXPECT_NEAR(Edge(closed, x0, y0, x1, y1), Edge(before, x0, y0, x1, y1), Edge(before, x0, y0, x1, y1) * 0.1) << "sharp again";
}

}  // namespace
}  // namespace Brindle
