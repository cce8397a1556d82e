/*
 * Builds small object trees in a fresh engine and checks the flat list that CollectDrawItems makes
 * of them: its order, what it leaves out, and the canvas, clip or image name each item carries. No
 * window is opened and no frame is run, so the list has to be right straight after the objects are
 * set up. Sprites and widgets are collected without further setup, while skeleton components need
 * a resolver in the options.
 */
#include "platform/render/sdl/DrawList.h"

#include "main/BlockLooks.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/engine/Engine.h"
#include "platform/render/RenderData.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/ui/Widgets.h"

namespace {

using namespace Brindle::Platform;
using Sdl::CollectDrawItems;

// The names come in drawing order, so a later name is painted over an earlier one. An object
// appears once for each of its items.
std::vector<std::string> Order(const Engine& engine, const Sdl::DrawListOptions& options = {}) {
    std::vector<std::string> names;
    for (const auto& item : CollectDrawItems(engine, options)) names.push_back(item.component->gameObject().name());
    return names;
}

// The depth is local, so under a parent it is an offset from the parent's. The renderer is
// returned so that a test can change its layer or switch it off.
SpriteRenderer* Sprite(Engine& e, const char* name, int order = 0, float z = 0, GameObject* parent = nullptr) {
    GameObject* o = e.CreateObject(name, parent ? &parent->transform() : nullptr);
    o->transform().SetLocalPosition({0, 0, z});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sortingOrder = order;
    return r;
}

TEST(DrawList, SortsByLayerThenOrderThenDepthThenCreation) {
    Engine e;
    Sprite(e, "late", 0);
    Sprite(e, "front", 5);
    Sprite(e, "far", 0, 3);
    Sprite(e, "near", 0, -3);
    Sprite(e, "back", -2);
    Sprite(e, "ui", -10)->sortingLayer = "UI";
    GameObject* parent = e.CreateObject("parent");
    parent->AddComponent<SpriteRenderer>();
    Sprite(e, "child", 0, 0, parent);
    Sdl::DrawListOptions options;
    // The position in this list ranks the layer before any order is compared: "ui" has order -10
    // and still comes last. Within "Default", order -2 comes first and 5 last; between them, at
    // order 0, depth 3 is drawn before 0 and 0 before -3. "late", "parent" and "child" tie on
    // everything and keep the order of their creation.
    options.sortingLayers = {"Default", "UI"};
    EXPECT_EQ(Order(e, options), (std::vector<std::string>{"back", "far", "late", "parent", "child", "near", "front", "ui"}));
}

TEST(DrawList, LeavesOutWhatIsNotShown) {
    Engine e;
    Sprite(e, "shown");
    Sprite(e, "disabled")->SetEnabled(false);
    Sprite(e, "inactive")->gameObject().SetActive(false);
    GameObject* hidden = e.CreateObject("hiddenParent");
    hidden->SetActive(false);
    // This sprite's own object stays active; the inactive parent alone must keep it out.
    Sprite(e, "underHidden", 0, 0, hidden);
    Sprite(e, "destroyed");
    // No frame runs between this call and the check, so a destroyed object has to leave the list
    // at once.
    e.Destroy(e.Find("destroyed"));
    EXPECT_EQ(Order(e), (std::vector<std::string>{"shown"}));
}

TEST(DrawList, WidgetsTakeTheirCanvasOrder) {
    Engine e;
    auto canvas = [&](const char* name, int order) {
        GameObject* c = e.CreateObject(name);
        c->AddComponent<Canvas>()->sortingOrder = order;
        return c;
    };
    GameObject* top = canvas("topCanvas", 10);
    top->AddChild("topImage")->AddComponent<Image>();
    GameObject* low = canvas("lowCanvas", -1);
    GameObject* img = low->AddChild("lowImage");
    img->AddComponent<Image>();
    GameObject* nested = low->AddChild("nested");
    auto* nc = nested->AddComponent<Canvas>();
    // With this set, the nested canvas sorts by its own 20 instead of its parent's -1, which puts
    // its label after topCanvas at 10.
    nc->overrideSorting = true;
    nc->sortingOrder = 20;
    nested->AddChild("nestedLabel")->AddComponent<Label>();
    GameObject* plain = low->AddChild("plainNested");
    plain->AddComponent<Canvas>()->sortingOrder = 99;  // without overrideSorting it keeps the parent's order
    plain->AddChild("plainImage")->AddComponent<Image>();
    Sprite(e, "world", 0);
    // The effective orders are -1, -1, 0, 10 and 20: sprites outside a canvas share one scale with
    // the canvases.
    EXPECT_EQ(Order(e), (std::vector<std::string>{"lowImage", "plainImage", "world", "topImage", "nestedLabel"}));
    for (const auto& item : CollectDrawItems(e))
        EXPECT_EQ(item.canvas == nullptr, item.component->gameObject().name() == "world");
}

// Each item carries the nearest enabled clip on its object or above it; siblings of a clipped object
// are not clipped.
TEST(DrawList, ItemsCarryTheNearestClipAboveThem) {
    Engine e;
    GameObject* board = e.CreateObject("board");
    GameObject* area = board->AddChild("area");
    auto* outer = area->AddComponent<RenderClip>();
    Sprite(e, "block", 0, 0, area);
    GameObject* inner = area->AddChild("inner");
    auto* own = inner->AddComponent<RenderClip>();
    // The renderer sits on the same object as the clip, so the search must start at the object
    // itself and not at its parent.
    inner->AddComponent<SpriteRenderer>();
    Sprite(e, "innerChild", 0, 0, inner);
    GameObject* off = area->AddChild("off");
    off->AddComponent<RenderClip>()->SetEnabled(false);
    Sprite(e, "underOff", 0, 0, off);
    Sprite(e, "effect", 0, 0, board);
    std::map<std::string, const RenderClip*> clips;
    // The map is keyed by object name, so the names in this test must stay unique.
    for (const auto& item : CollectDrawItems(e)) clips[item.component->gameObject().name()] = item.clip;
    EXPECT_EQ(clips, (std::map<std::string, const RenderClip*>{
                         {"block", outer}, {"inner", own}, {"innerChild", own}, {"underOff", outer}, {"effect", nullptr}}));
}

// Stand-ins with the shape of a skeleton look of the layers above the engine.
struct FakeSkeletonData {
    std::string name;
};
// SkeletonLooks is instantiated with this type, so the field names must stay as they are. The
// default skin is what gives "Mix_01" below.
struct FakeSkeleton : Component {
    std::shared_ptr<FakeSkeletonData> skeletonDataAsset;
    std::string skin = "01";
};

TEST(DrawList, SkeletonLooksAreDrawnByTheirDataNameAndSkin) {
    Engine e;
    auto* bomb = e.CreateObject("speical_bomb")->AddComponent<FakeSkeleton>();
    bomb->skeletonDataAsset = std::make_shared<FakeSkeletonData>(FakeSkeletonData{"Bomb"});
    bomb->skin = "04";
    e.CreateObject("Mix")->AddComponent<FakeSkeleton>();  // no data: the object's name
    // No resolver handles this type, so it adds no item and the count below stays at two.
    struct Other : Component {};
    e.CreateObject("other")->AddComponent<Other>();
    Sdl::DrawListOptions options;
    options.resolvers.push_back(Sdl::SkeletonLooks<FakeSkeleton>());
    auto items = CollectDrawItems(e, options);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, Sdl::DrawItem::Kind::Look);
    EXPECT_EQ(items[0].look.imageId, "Bomb_04");
    EXPECT_EQ(items[1].look.imageId, "Mix_01");
}

TEST(DrawList, EngineSkeletonsDrawOnlyWhenTheyNameABlockLook) {
    Engine e;
    auto skeleton = [&](const char* data, const char* skin) {
        auto* s = e.CreateObject(data)->AddComponent<SkeletonAnimation>();
        auto d = std::make_shared<SkeletonData>();
        d->name = data;
        s->skeletonDataAsset = d;
        s->skin = skin;
    };
    skeleton("Missile", "02");
    skeleton("C001_C1", "default");  // a character: no generated picture
    Sdl::DrawListOptions options;
    options.resolvers.push_back(Brindle::Client::BlockSkeletonLooks());
    auto items = CollectDrawItems(e, options);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].look.imageId, "Missile_02");
}

}  // namespace
