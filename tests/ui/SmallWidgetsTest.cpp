/*
 * Drives a handful of small widgets through a running test engine and checks what a player would
 * see or trigger. The fixture adds a canvas, and widgets that take touches are stretched over it
 * so that a tap at the screen's centre lands on them. Input and mesh changes take effect as frames
 * run, so most checks follow a tap or a frame. Some checks also pin down what must not have
 * happened yet, such as a tap before its release or a gradient before its rebuild.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "platform/render/Animator.h"
#include "ui/UIEffect.h"
#include "ui/UITutorialFinger.h"

namespace Brindle {
namespace {

using Platform::Color;
using Platform::GameObject;

// Counts activations, which tells a real off-and-on restart from a start that left the object
// active.
struct EnableCounter : Platform::Behaviour {
    int enables = 0;
    void OnEnable() override { ++enables; }
};

class SmallWidgetsTest : public UiTesting::UiFixture {
protected:
    GameObject* canvas = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Platform::Canvas>();
    }
    GameObject* FullScreen(const char* name) {
        GameObject* o = canvas->AddChild(name);
        o->AddComponent<Platform::RectTransform>()->SetStretch();
        return o;
    }
    Platform::Vector2 Centre() {
        return {engine.screen().width() / 2.0f, engine.screen().height() / 2.0f};
    }
};

// The cases share one finger and run in order, so each begins in the state the one before it left.
// The hide entry, for instance, expects touch mode off because the previous case switched it off.
TEST_F(SmallWidgetsTest, TheFingersDeveloperEntriesShowHideAndSwitchItsMode) {
    UITutorialFinger* finger = UITutorialFinger::Create(*canvas, "finger", {0, 0});
    struct Case {
        void (UITutorialFinger::*entry)();
        bool shown, touchMode;
    };
    for (const Case& c : {Case{&UITutorialFinger::TestStartAppearFalse, true, false},
                          Case{&UITutorialFinger::TestSetTouchModeTrue, true, true},
                          Case{&UITutorialFinger::TestSetTouchModeFalse, true, false},
                          Case{&UITutorialFinger::TestStartDisappear, false, false},
                          Case{&UITutorialFinger::TestStartAppearTrue, true, true}}) {
        (finger->*c.entry)();
        // Waits just past the disappear time, because the object is expected to be inactive only
        // once the hide has run its course.
        engine.RunFor(UITutorialFinger::DISAPPEAR_SEC + 0.1f);
        EXPECT_EQ(finger->gameObject().activeSelf(), c.shown);
        EXPECT_EQ(finger->isTouchMode, c.touchMode);
        // The animator keeps its own copy of the mode, which has to agree with the field after
        // each entry.
        EXPECT_EQ(finger->ani->GetBool("IS_TOUCH_MODE"), c.touchMode);
    }
}

TEST_F(SmallWidgetsTest, AnEffectRestartsOnEveryStart) {
    GameObject* o = engine.CreateObject("Fx");
    auto* counter = o->AddComponent<EnableCounter>();
    auto* effect = o->AddComponent<UIEffect>();
    effect->Init();
    EXPECT_FALSE(effect->IsPlaying());
    effect->StartEffect();  // inactive: just starts
    EXPECT_TRUE(effect->IsPlaying());
    // One enable came from adding the component to an active object, the second from this start
    // after Init had left the object inactive.
    EXPECT_EQ(counter->enables, 2);
    effect->StartEffect();  // active: off and on again
    // A restart adds exactly one enable, and it happens inside the call: no frame runs between the
    // start and this check.
    EXPECT_EQ(counter->enables, 3);
    effect->StopEffect();
    EXPECT_FALSE(effect->IsPlaying());
}

// A press on the surface during the opponent's turn reaches the match controller, which answers
// with its notice that it is not the player's turn.
TEST_F(SmallWidgetsTest, TheInvisibleBoardSurfaceForwardsTouchesToTheMatch) {
    GamePlay* match = MakeMatch();
    auto screen = std::make_shared<UiTesting::NotMyTurnScreen>();
    match->uiGame->SetScreen(screen);
    match->nowTurn = GamePlay::ENEMY_TURN;
    auto* surface = FullScreen("Board")->AddComponent<UIEmptyClicker>();
    // The surface draws nothing visible, yet the taps below still have to reach it.
    EXPECT_EQ(surface->color, Color::clear());
    engine.Tap(Centre());
    EXPECT_EQ(screen->notMyTurn, 1);
    match->nowTurn = GamePlay::MY_TURN;  // the player's turn before the first: the press is taken, no notice
    engine.Tap(Centre());
    // The count is cumulative, so staying at 1 means that the second tap added no notice.
    EXPECT_EQ(screen->notMyTurn, 1);
}

TEST_F(SmallWidgetsTest, TheCoverReportsOnlyFinishedTaps) {
    auto* cover = FullScreen("Cover")->AddComponent<UICoverClicker>();
    engine.Tap(Centre());  // no action set: nothing happens
    int taps = 0;
    cover->onActionUp = [&] { ++taps; };
    // Press and release are queued in separate frames so that the count can be read while the
    // finger is still down.
    engine.input().QueuePointerDown(Centre());
    engine.Frame();
    EXPECT_EQ(taps, 0);
    engine.input().QueuePointerUp(Centre());
    engine.Frame();
    EXPECT_EQ(taps, 1);
}

TEST_F(SmallWidgetsTest, TheGradientTintsCornersAndWaitsForARebuild) {
    GameObject* o = canvas->AddChild("Header");
    o->AddComponent<Platform::RectTransform>()->sizeDelta = {200, 100};
    auto* image = o->AddComponent<Platform::Image>();
    auto* gradient = o->AddComponent<UIGradient>();
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    gradient->m_color1 = red;
    gradient->m_color2 = blue;
    engine.Frame();
    // Corners: bottom-left, top-left, top-right, bottom-right.
    auto colours = [&] {
        // Reads the colours from the mesh of the last rebuild, so a changed field shows here only
        // after the mesh has been built again.
        std::vector<Color> out;
        for (const auto& v : gradient->mesh()) out.push_back(v.color);
        return out;
    };
    EXPECT_EQ(colours(), (std::vector<Color>{blue, red, red, blue}));  // vertical: color2 at the bottom

    gradient->isVertical = false;
    engine.Frame();
    EXPECT_EQ(colours(), (std::vector<Color>{blue, red, red, blue}));  // not rebuilt yet
    // Writing isVertical is a plain field change that triggers nothing, so the rebuild has to be
    // requested and then given a frame.
    gradient->UpdateColor();
    engine.Frame();
    EXPECT_EQ(colours(), (std::vector<Color>{red, red, blue, blue}));  // horizontal: color1 at the left

    gradient->m_color1 = Color::white();
    engine.Frame();
    // Corner 0 is bottom-left and takes m_color1 in horizontal mode; it is still red because no
    // rebuild followed the change to white.
    EXPECT_EQ(colours()[0], red);
    image->color = {1, 1, 1, 0.5f};  // any rebuild picks the change up, and the image colour multiplies
    engine.Frame();
    // Vertex colours are held in steps of 1/255: an alpha of 0.5 gives 127.5, which rounds to 128.
    // Corner 0 now carries the white m_color1 and corner 3 the blue m_color2, both with the
    // image's alpha.
    EXPECT_EQ(colours()[0], (Color{1, 1, 1, 128 / 255.0f}));
    EXPECT_EQ(colours()[3], (Color{0, 0, 1, 128 / 255.0f}));

    std::vector<UIVertex> quad{{{0, 0}, Color::white()}};
    gradient->m_color1 = gradient->m_color2 = Color::white();
    // Called directly on a single vertex, without an image or a frame, to look at the
    // multiplication alone.
    gradient->ModifyMesh(quad, {0, 0, 10, 10});
    EXPECT_EQ(quad[0].color, Color::white());  // white on white changes nothing
    gradient->SetEnabled(false);
    gradient->m_color2 = blue;
    gradient->ModifyMesh(quad, {0, 0, 10, 10});
    EXPECT_EQ(quad[0].color, Color::white());
}

}  // namespace
}  // namespace Brindle
