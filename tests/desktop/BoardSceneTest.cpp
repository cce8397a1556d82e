// A board-sized scene through the real window: 49 blocks in a 7 x 7 grid on a board panel, a score
// label with a colour tag and a world text; the frame is read back and saved as desktop_board.png.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "board/BoardGeometry.h"
#include "desktop/WindowTestSupport.h"
#include "platform/engine/Resources.h"
#include "platform/render/RenderData.h"
#include "platform/ui/Widgets.h"

namespace {

using namespace Brindle::Platform;
using Brindle::Testing::WindowTest;

constexpr float kPitch = Brindle::BoardGeometry::PITCH;

Vector2 CellPos(int i) { return Brindle::BoardGeometry::CellCentre(i); }

// Averages a square of (2 * radius + 1) pixels a side, so radius 2 takes 25 pixels and radius 0
// just one. This evens out shading and smoothed edges. Alpha is not measured; the result carries
// 1.
Color Mean(const Sdl::Capture& c, Vector2 at, int radius) {
    Color sum{0, 0, 0, 0};
    int n = 0;
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x) {
            Color p = c.At(static_cast<int>(at.x) + x, static_cast<int>(at.y) + y);
            sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, 0};
            ++n;
        }
    return {sum.r / n, sum.g / n, sum.b / n, 1};
}

// Ranges from 0 for equal colours to 3 for black against white; alpha plays no part. The
// thresholds in the test are on this scale.
float Distance(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

void BuildBoard(Engine& e) {
    // The ids are added before the LoadSprite calls below ask for them.
    Resources::Get().AddSprite("Block/Bomb_02");
    Resources::Get().AddSprite("Block/Missile_04");
    Resources::Get().AddSprite("Block/Bolt_05");
    Resources::Get().AddSprite("Board/TreasureBox");
    Resources::Get().AddSprite("Board/BonusPoint");
    Resources::Get().AddSprite("Board/Panel");
    GameObject* board = e.CreateObject("Board");
    auto* panel = board->AddChild("Panel")->AddComponent<SpriteRenderer>();
    panel->sprite = Resources::Get().LoadSprite("Board/Panel");
    panel->size = {4.5f, 4.5f};
    panel->color = {0.25f, 0.2f, 0.35f, 1};
    // Puts the panel behind the blocks, which keep the default order.
    panel->sortingOrder = -1;
    // The keys step by 8 in a grid 7 wide, which puts the special blocks on the diagonal: 8 is row
    // 1, column 1, and 40 is row 5, column 5.
    const std::map<int, const char*> specials{{8, "Block/Bomb_02"}, {16, "Block/Missile_04"}, {24, "Block/Bolt_05"},
                                              {32, "Board/TreasureBox"}, {40, "Board/BonusPoint"}};
    for (int i = 0; i < 49; ++i) {
        GameObject* cell = board->AddChild("Cell_" + std::to_string(i));
        cell->transform().SetLocalPosition(CellPos(i));
        auto* r = cell->AddComponent<SpriteRenderer>();
        // The test needs this to stay below the pitch, since it looks for the panel's colour
        // between blocks.
        r->size = {0.54f, 0.54f};
        if (auto it = specials.find(i); it != specials.end()) {
            r->sprite = Resources::Get().LoadSprite(it->second);
            if (i == 16) cell->transform().SetLocalEulerAngles({0, 0, -90});  // a column clearer
            // Special blocks take their look from the sprite and get no face parameters.
            continue;
        }
        MaterialPropertyBlock block;
        block.SetFloat("_BlockMaxNum", 6);
        // Modulo 6 this comes down to minus the column: column 0 gives 0, column 1 gives 5, column
        // 2 gives 4. Neighbours in a row therefore differ, while a column repeats one colour.
        block.SetFloat("_BlockScrollValue", static_cast<float>((i * 5 + i / 7) % 6));
        if (i == 30) block.SetFloat("_IsMixBlock", 1);
        r->SetPropertyBlock(block);
    }
    auto* points = board->AddChild("Points")->AddComponent<TextRenderer>();
    points->text = "+50";
    points->transform().SetLocalPosition({0, 2.5f, 0});

    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* score = canvas->AddChild("Score");
    auto* rt = score->AddComponent<RectTransform>();
    // Anchored to both ends of the canvas's top edge, so the width in sizeDelta is relative: 40
    // units less than the canvas. With its centre 100 below the top and a height of 120, the label
    // covers 40 to 160, the band the test scans.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->sizeDelta = {-40, 120};
    rt->anchoredPosition = {0, -100};
    auto* label = score->AddComponent<Label>();
    label->text = "Score <color=#FF3030>1200</color>";
    label->fontSize = 64;
}

TEST_F(WindowTest, BoardShowsFortyNineDistinctBlocksAndTheLabel) {
    BuildBoard(*engine);
    engine->RunFrames(3);
    Sdl::Capture shot = Shot();
    ASSERT_GT(shot.width, 0);
    Sdl::SavePng(shot, "desktop_board.png");

    // Half a pitch along both axes from cell 0 is the point where four cells meet, so no block
    // covers it.
    const Color panel = Mean(shot, Pixel(CellPos(0) + Vector2{kPitch / 2, kPitch / 2}), 1);  // between blocks
    // Checks the sample against the colour the panel was given, because every block is judged
    // against this sample below.
    EXPECT_LT(Distance(panel, {0.25f, 0.2f, 0.35f, 1}), 0.12f);
    std::set<std::tuple<int, int, int>> colours;
    int drawn = 0;
    for (int i = 0; i < 49; ++i) {
        const Vector2 at = Pixel(CellPos(i));
        const Color body = Mean(shot, {at.x, at.y + 12}, 2);  // above the emblem, inside the block
        // Each block stands apart: the gap towards its neighbour shows the panel.
        const Vector2 inward{Brindle::BoardGeometry::Column(i) < 3 ? kPitch / 2 : -kPitch / 2,
                             Brindle::BoardGeometry::Row(i) < 3 ? kPitch / 2 : -kPitch / 2};
        // A single pixel, as the gap is narrow. The offset points towards the middle of the board,
        // so that cells on the rim are not measured off the panel's edge.
        const Color gap = Mean(shot, Pixel(CellPos(i) + inward), 0);
        // A cell counts when its body stands out from the panel and its gap does not: an undrawn
        // block fails the first part, one that spills over its cell the second.
        if (Distance(body, panel) > 0.25f && Distance(gap, panel) < 0.1f) ++drawn;
        // Rounds each channel down to quarters, so 0.30 and 0.45 both become 1 and slight shading
        // does not pass for another colour.
        colours.insert({static_cast<int>(body.r * 4), static_cast<int>(body.g * 4), static_cast<int>(body.b * 4)});
    }
    EXPECT_EQ(drawn, 49);
    EXPECT_GE(colours.size(), 8u) << "the blocks should not look alike";

    // The label: white text with a red number, inside its rectangle at the top of the canvas.
    const auto& vp = window->viewport();
    // Window pixels per canvas unit, for a canvas 1280 high. A viewport 640 high gives 0.5, and
    // the rows scanned are then 20 to 80 below its top.
    const float k = static_cast<float>(vp.height) / 1280;
    int white = 0, red = 0;
    for (int y = static_cast<int>(vp.y + 40 * k); y < static_cast<int>(vp.y + 160 * k); ++y)
        for (int x = vp.x; x < vp.x + vp.width; ++x) {
            Color p = shot.At(x, y);
            if (p.r > 0.9f && p.g > 0.9f && p.b > 0.9f) ++white;
            // The tag's FF3030 has green and blue near 0.19, well under the limit. White text
            // fails this test on those channels, so no pixel counts for both.
            if (p.r > 0.8f && p.g < 0.35f && p.b < 0.35f) ++red;
        }
    EXPECT_GT(white, 150);
    EXPECT_GT(red, 150);
}

}  // namespace
