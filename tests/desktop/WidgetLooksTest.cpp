// How the window draws the widget set where it has no art: label outlines and move pips.
#include <gtest/gtest.h>

#include <functional>

#include "main/WidgetLooks.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/ui/Widgets.h"
#include "support/TestEngine.h"
#include "ui/TextMeshInfo.h"
#include "ui/UIOutline.h"

namespace {

using namespace Brindle;
using Platform::Color;

// Each row styles a fresh label of size 40 and compares the outline it gets. A source that comes
// first wins even when a later one is there too, and a row's text colour decides whether the light
// text rule can apply.
TEST(WidgetLooks, OutlinesComeFromTheTextSettingsThenTheOutlineThenLightText) {
    struct Case {
        const char* what;
        Color text;
        std::function<void(Platform::GameObject&)> style;
        bool outlined;
        Color ring;
        float width;
    };
    const Case cases[] = {
        {"text settings: their colour, a share of the size", {0, 0, 0, 1},
         [](Platform::GameObject& o) {
             // Half of size 40, times 0.25, gives a width of 5. The byte colour 255 becomes 1, and
             // the plain outline component added below must change neither.
             auto& s = TextMeshStyle::Of(o);
             s.hasOutline = true;
             s.outlineColor = {255, 0, 0, 255};
             s.outlineWidth = 0.5f;
             o.AddComponent<UIOutline>();  // the text settings come first
         },
         true, {1, 0, 0, 1}, 0.5f * 40 * 0.25f},
        {"text settings without a width: the usual share", {0, 0, 0, 1},
         [](Platform::GameObject& o) { TextMeshStyle::Of(o).hasOutline = true; }, true, {0, 0, 0, 1}, 0.2f * 40 * 0.25f},
        {"settings without an outline leave it to the rest", {0, 0, 0, 1},
         [](Platform::GameObject& o) { TextMeshStyle::Of(o).characterSpacing = 2; }, false, {}, 0},
        {"outline component: its colour and distance", {0.2f, 0.2f, 0.2f, 1},
         [](Platform::GameObject& o) {
             // The width is the larger of the two distances without its sign: 2 and -3 give 3. On
             // dark text the colour's alpha stays at 0.5.
             auto* u = o.AddComponent<UIOutline>();
             u->effectColor = {0, 0, 1, 0.5f};
             u->effectDistance = {2, -3};
         },
         true, {0, 0, 1, 0.5f}, 3},
        {"outline component on light text: at least the reading ring's width and solidity", {1, 1, 1, 1},
         [](Platform::GameObject& o) {
             // Here both minimums apply: the distance of 1 is raised to 3 and the alpha of 0.5 to
             // 0.9, while the blue is kept.
             auto* u = o.AddComponent<UIOutline>();
             u->effectColor = {0, 0, 1, 0.5f};
             u->effectDistance = {1, -1};
         },
         true, {0, 0, 1, 0.9f}, 3},
        {"light text alone: a dark ring", {1, 0.9f, 0.6f, 1}, [](Platform::GameObject&) {}, true, {0, 0, 0, 0.9f}, 3},
        {"dark text alone: none", {0.2f, 0.2f, 0.5f, 1}, [](Platform::GameObject&) {}, false, {}, 0},
    };
    Testing::TestEngine engine;
    const auto outlines = Client::LabelOutlines();
    for (const Case& c : cases) {
        Platform::GameObject* o = engine.CreateObject("label");
        auto* label = o->AddComponent<Platform::Label>();
        label->fontSize = 40;
        label->color = c.text;
        c.style(*o);
        const auto outline = outlines(*label);
        ASSERT_EQ(outline.has_value(), c.outlined) << c.what;
        // Rows that expect no outline end here, so their ring and width are never compared.
        if (!outline) continue;
        EXPECT_FLOAT_EQ(outline->width, c.width) << c.what;
        EXPECT_FLOAT_EQ(outline->color.r, c.ring.r) << c.what;
        EXPECT_FLOAT_EQ(outline->color.b, c.ring.b) << c.what;
        EXPECT_FLOAT_EQ(outline->color.a, c.ring.a) << c.what;
    }
}

// Brightness is compared with that of an icon that has played nothing yet, so the test holds for
// whatever alpha the looks choose, as long as a spent move is dimmer.
TEST(WidgetLooks, MoveIconsArePipsBrightUntilTheirMoveIsSpent) {
    Testing::TestEngine engine;
    const auto looks = Client::MoveIconLooks();
    // The skeletons differ only in their data name; the three animations are the same. The last
    // check therefore shows that the name decides whether an icon gets a pip.
    auto icon = [&](const char* data) {
        auto* s = engine.CreateObject("move")->AddComponent<Platform::SkeletonGraphic>();
        s->skeletonDataAsset = Platform::SkeletonData::Parse(data, R"({"animations": {"open": 0.5, "stop": 0.5, "close": 0.5}})");
        return s;
    };
    auto* move = icon("UIGameMoveIcon");
    const auto fresh = looks(*move);
    ASSERT_TRUE(fresh.has_value());
    // No frame runs between setting an animation and asking for the look, so the look has to
    // follow from which animation is set, not from how far it has played. "stop" counts as not
    // spent.
    move->state.SetAnimation(0, "stop", false);
    EXPECT_FLOAT_EQ(looks(*move)->color.a, fresh->color.a);
    // "open" dims the pip just as "close" does, despite its name. Both run on the same icon, each
    // replacing the animation on track 0.
    for (const char* spent : {"open", "close"}) {
        move->state.SetAnimation(0, spent, false);
        const auto look = looks(*move);
        ASSERT_TRUE(look.has_value());
        EXPECT_LT(look->color.a, fresh->color.a) << spent;
    }
    EXPECT_FALSE(looks(*icon("UIRoundFlag")).has_value()) << "other skeletons keep their own looks";
}

}  // namespace
