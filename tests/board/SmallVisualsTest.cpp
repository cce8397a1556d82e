/*
 * Checks small self-running visuals: a score label that pops, a blinking object, a sprite sheet
 * and a scrolling texture. Each test builds its component on bare engine objects, sets its fields
 * by hand, lets frames pass and reads back the scale, active flag or material offset. No board or
 * match is involved, so the times and rates set here decide what is expected.
 */
#include "BoardTestFixture.h"

#include "board/SmallBoardVisuals.h"

namespace Brindle::BoardTests {
namespace {

class SmallVisuals : public BoardScene {};

TEST_F(SmallVisuals, BonusSpotPopsAndSoundsOnlyForANewText) {
    Platform::GameObject* o = engine.CreateObject("Spot");
    auto* spot = o->AddComponent<FieldBonusSpot>();
    for (int i = 0; i < 2; ++i) spot->txtTargets.emplace_back(o->AddChild("Label")->AddComponent<Platform::TextRenderer>());
    spot->duration = 0.2f;
    // A flat curve at 0.5 makes the popped scale 1 + 0.5 = 1.5 at whatever moment it is sampled.
    spot->animationCurve = MakeSharedLinear(0, 0.5f, 1, 0.5f);
    auto* plus = o->AddChild("Plus")->AddComponent<FieldEffectObject>();
    plus->Init();
    spot->fxPlus = plus;

    spot->ChangeBonusSpotText("+3");
    EXPECT_EQ(spot->txtTargets[1]->text, "+3");
    EXPECT_EQ(hooks->QueuedCount("ingame_mode_spot2"), 1);
    EXPECT_TRUE(plus->gameObject().activeSelf());
    engine.Frame();
    EXPECT_FLOAT_EQ(spot->txtTargets[0]->transform().localScale().x, 1.5f);
    // Longer than the 0.2 s pop, so the scale must have returned to 1.
    engine.RunFor(0.3f);
    EXPECT_FLOAT_EQ(spot->txtTargets[0]->transform().localScale().x, 1);

    spot->ChangeBonusSpotText("+3");
    EXPECT_EQ(hooks->QueuedCount("ingame_mode_spot2"), 1);
    spot->txtTargets[1]->text = "+9";  // one label already shows the new text: no pop either
    spot->ChangeBonusSpotText("+9");
    EXPECT_EQ(hooks->QueuedCount("ingame_mode_spot2"), 1);

    // The tint reaches the first label; the second has to stay white.
    spot->SetTextSaturation(0.5f);
    EXPECT_NEAR(spot->txtTargets[0]->color.r, 0.825f, 1e-5f);
    EXPECT_EQ(spot->txtTargets[1]->color, Platform::Color::white());
}

TEST_F(SmallVisuals, FlickerBlinksItsTargetAndRunsWithoutOne) {
    Platform::GameObject* o = engine.CreateObject("Flicker");
    Platform::GameObject* target = o->AddChild("Target");
    auto* flicker = o->AddComponent<ObjectFlicker>();
    flicker->visibleSec = 0.5f;
    flicker->invisibleSec = 0.2f;
    flicker->targetObj = target;
    // Switching the object off and on restarts the blink with the times and target just set. It is
    // then visible until 0.5 s, hidden until 0.7 s and visible again, and the samples fall at 0.4,
    // 0.6 and 0.8 s.
    o->SetActive(false);
    o->SetActive(true);
    engine.RunFor(0.4f);
    EXPECT_TRUE(target->activeSelf());
    engine.RunFor(0.2f);
    EXPECT_FALSE(target->activeSelf());
    engine.RunFor(0.2f);
    EXPECT_TRUE(target->activeSelf());

    // With no target there is nothing to show or hide, but the routine must keep running.
    auto* lone = engine.CreateObject("Lone")->AddComponent<ObjectFlicker>();
    engine.RunFor(0.5f);
    EXPECT_EQ(lone->runningRoutineCount(), 1);
}

TEST_F(SmallVisuals, SpriteSheetSkipsItsLastImageAndStaysPutWithOneImage) {
    Platform::GameObject* o = engine.CreateObject("Sheet");
    auto* r = o->AddComponent<Platform::SpriteRenderer>();
    r->material = Platform::Material::Make();
    auto* sheet = o->AddComponent<ObjectUVAnimation>();
    sheet->_frame = 12;  // 12 frames for the three steps: one image every 4 frames
    std::vector<int> images;
    for (int i = 0; i < 30; ++i) {
        engine.Frame();
        // Records an image when it changes, not once per frame. Steps fall in frames 1, 5, 9 and
        // so on up to 29, so 30 frames give eight entries, enough for the six compared below.
        if (images.empty() || images.back() != sheet->ImageCurNum) images.push_back(sheet->ImageCurNum);
    }
    // The counter steps in the first frame; image 3 of the four is never shown.
    EXPECT_EQ(std::vector<int>(images.begin(), images.begin() + 6), (std::vector<int>{1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(std::count(images.begin(), images.end(), 3), 0);
    // Four images share the width, so each spans 0.25 and image 2, for example, starts at 0.5.
    EXPECT_FLOAT_EQ(r->material->mainTextureScale.x, 0.25f);
    EXPECT_FLOAT_EQ(r->material->mainTextureOffset.x, 0.25f * static_cast<float>(sheet->ImageCurNum));

    Platform::GameObject* still = engine.CreateObject("Still");
    auto* r2 = still->AddComponent<Platform::SpriteRenderer>();
    r2->material = Platform::Material::Make();
    r2->material->mainTextureOffset = {0.5f, 0.5f};
    auto* one = still->AddComponent<ObjectUVAnimation>();
    // Equal limits leave a single image, and the offset set beforehand must then remain untouched.
    one->ImageMax = one->ImageMin = 2;
    one->_frame = 6;
    engine.RunFor(0.5f);
    EXPECT_EQ(r2->material->mainTextureOffset, (Platform::Vector2{0.5f, 0.5f}));
}

TEST_F(SmallVisuals, TextureScrollWrapsKeepingItsSign) {
    Platform::GameObject* o = engine.CreateObject("Scroll");
    auto* r = o->AddComponent<Platform::SpriteRenderer>();
    r->material = Platform::Material::Make();
    auto* scroll = o->AddComponent<TextureUVScroll>();
    // Opposite signs test both ways of wrapping: the negative axis stays above -1 and up to 0, the
    // positive one from 0 to below 1.
    scroll->UVaniRate = {-1.5f, 0.7f};
    for (int i = 0; i < 100; ++i) {
        engine.Frame();
        const auto off = r->material->mainTextureOffset;
        ASSERT_GT(off.x, -1);
        ASSERT_LE(off.x, 0);
        ASSERT_GE(off.y, 0);
        ASSERT_LT(off.y, 1);
    }
    // Switching off the renderer is enough to stop the scroll, although the scroll component
    // itself stays enabled.
    r->SetEnabled(false);
    const auto frozen = r->material->mainTextureOffset;
    engine.Frame();
    EXPECT_EQ(r->material->mainTextureOffset, frozen);
}

}  // namespace
}  // namespace Brindle::BoardTests
