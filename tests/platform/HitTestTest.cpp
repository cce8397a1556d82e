/*
 * Drives the UI with queued pointer input and checks which widget reacts and how its state
 * changes. Taps and drags go through the test engine's frames, where the topmost graphic under the
 * pointer takes the touch and its button or drag handlers are called. Hit tests share one small
 * screen that each case alters before a single tap, while the widget tests build their own objects
 * and call some methods directly. The last test runs the real-time frame loop until its pump stops
 * it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"
#include "support/TestEngine.h"

namespace Brindle::Platform {
namespace {

using Testing::TestEngine;

// A screen-filling background button, and a popup (canvas group) with an OK button in the middle.
// The screen is the 720 x 1280 reference canvas at scale 1 unless a case changes it.
struct Screen2 {
    TestEngine engine;
    GameObject* canvas;
    CanvasGroup* popupGroup;
    GameObject* popup;
    GameObject* ok;
    // Null until AddOverlay runs, so a case that changes the overlay must add it first.
    Canvas* overlay = nullptr;
    // Names are appended, not replaced, so a double click or a click on two buttons shows up in
    // the text.
    std::string clicked;

    // Order matters: the popup is added after the background and is therefore drawn and hit above
    // it. The popup has no graphic of its own, so touches beside the OK button fall through to the
    // background.
    Screen2() {
        canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        AddButton(canvas, "Background", true, {0, 0});
        popup = canvas->AddChild("Popup");
        popup->AddComponent<RectTransform>()->SetStretch();
        popupGroup = popup->AddComponent<CanvasGroup>();
        ok = AddButton(popup, "Ok", false, {200, 100});
    }
    // The listener captures this and the bare name pointer, so the screen must stay where it was
    // built and names must outlive it, as string literals do.
    GameObject* AddButton(GameObject* parent, const char* name, bool stretch, Vector2 size) {
        GameObject* o = parent->AddChild(name);
        auto* rt = o->AddComponent<RectTransform>();
        if (stretch) rt->SetStretch();
        else rt->sizeDelta = size;
        o->AddComponent<Image>();
        o->AddComponent<Button>()->onClick.AddListener([this, name] { clicked += name; });
        return o;
    }
    // Order 10 puts this canvas above the first one. Without the blocker it has no graphic and
    // lets touches through.
    void AddOverlay(bool withBlocker) {
        GameObject* top = engine.CreateObject("Overlay");
        overlay = top->AddComponent<Canvas>();
        overlay->sortingOrder = 10;
        if (withBlocker) {
            GameObject* blocker = top->AddChild("Blocker");
            blocker->AddComponent<RectTransform>()->SetStretch();
            blocker->AddComponent<Image>();  // takes the touch, has no handler
        }
    }
};

struct TapCase {
    const char* name;
    std::function<void(Screen2&)> setup;
    Vector2 tap;
    const char* clicked;
};

class HitTesting : public ::testing::TestWithParam<TapCase> {};

// Each case gets a new screen, and a null setup leaves it as built. An empty expected text means
// that something took the tap without a click.
TEST_P(HitTesting, TapReachesTheTopmostUnblockedButton) {
    const TapCase& c = GetParam();
    Screen2 s;
    if (c.setup) c.setup(s);
    s.engine.Tap(c.tap);
    EXPECT_EQ(s.clicked, c.clicked);
}

const Vector2 kCentre{360, 640};
const Vector2 kCorner{20, 20};

// The OK button covers x 260 to 460 and y 590 to 690, edges included, so 461 misses. At half scale
// its right edge is 360 + 50 = 410, which 440 misses. A disabled button still takes the touch, so
// nothing is clicked, whereas switching off raycasts lets the background have it. Moving by (-300,
// -580) puts the centre at (60, 60). At 1440 wide the canvas stays at scale 1 and is centred, so
// the button spans 620 to 820 and 900 reaches the background.
INSTANTIATE_TEST_SUITE_P(
    UI, HitTesting,
    ::testing::Values(
        TapCase{"OkOverBackground", nullptr, kCentre, "Ok"},
        TapCase{"OutsideOk", nullptr, kCorner, "Background"},
        TapCase{"EdgeOfOk", nullptr, {460, 690}, "Ok"},
        TapCase{"JustOutsideOk", nullptr, {461, 640}, "Background"},
        TapCase{"GroupNotBlocking", [](Screen2& s) { s.popupGroup->blocksRaycasts = false; }, kCentre, "Background"},
        TapCase{"GroupNotInteractable", [](Screen2& s) { s.popupGroup->interactable = false; }, kCentre, ""},
        TapCase{"ButtonNotInteractable", [](Screen2& s) { s.ok->GetComponent<Button>()->interactable = false; }, kCentre, ""},
        TapCase{"PopupInactive", [](Screen2& s) { s.popup->SetActive(false); }, kCentre, "Background"},
        TapCase{"PopupScaledToZero", [](Screen2& s) { s.popup->transform().SetLocalScale({0, 0, 1}); }, kCentre, "Background"},
        TapCase{"PopupHalfScale", [](Screen2& s) { s.popup->transform().SetLocalScale({0.5f, 0.5f, 1}); }, {440, 640}, "Background"},
        TapCase{"ImageNotRaycastTarget", [](Screen2& s) { s.ok->GetComponent<Image>()->raycastTarget = false; }, kCentre, "Background"},
        TapCase{"OverlayBlocker", [](Screen2& s) { s.AddOverlay(true); }, kCentre, ""},
        TapCase{"OverlayWithoutGraphics", [](Screen2& s) { s.AddOverlay(false); }, kCentre, "Ok"},
        TapCase{"OverlayBelow", [](Screen2& s) { s.AddOverlay(true); s.overlay->sortingOrder = -1; }, kCentre, "Ok"},
        TapCase{"OkMovedToTheCorner",
                [](Screen2& s) { s.ok->GetComponent<RectTransform>()->anchoredPosition = {-300, -580}; }, {60, 60}, "Ok"},
        TapCase{"WideScreenLetterbox", [](Screen2& s) { s.engine.screen().SetSize(1440, 1280); }, {720, 640}, "Ok"},
        TapCase{"WideScreenOutsideOk", [](Screen2& s) { s.engine.screen().SetSize(1440, 1280); }, {900, 640}, "Background"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UIInput, ClickNeedsPressAndReleaseOnTheSameButtonWithoutADrag) {
    Screen2 s;
    s.engine.input().QueuePointerDown(kCentre);
    s.engine.input().QueuePointerUp(kCorner);
    s.engine.Frame();
    EXPECT_EQ(s.clicked, "");
    s.engine.Drag(kCentre, kCentre + Vector2{40, 0});  // nothing handles drags: still a click
    EXPECT_EQ(s.clicked, "Ok");
    // The scroll list is an ancestor of the button and handles drags, so moving 40 now turns the
    // press into a drag and cancels the click. Moving 5 does not start one.
    s.popup->AddComponent<ScrollRect>();                // a scroll list around the button
    s.engine.Drag(kCentre, kCentre + Vector2{40, 0});
    EXPECT_EQ(s.clicked, "Ok");
    s.engine.Drag(kCentre, kCentre + Vector2{5, 0});  // under the drag threshold
    EXPECT_EQ(s.clicked, "OkOk");
}

TEST(UIInput, SecondPointerIsIgnored) {
    Screen2 s;
    // Pointer 0 is still down when pointer 1 taps the OK button, so that tap is dropped whole and
    // the reported position stays at the corner. Releasing pointer 0 then completes its own click.
    s.engine.input().QueuePointerDown(kCorner, 0);
    s.engine.input().QueuePointerDown(kCentre, 1);
    s.engine.input().QueuePointerUp(kCentre, 1);
    s.engine.Frame();
    EXPECT_TRUE(s.engine.input().GetPointer());
    EXPECT_EQ(s.engine.input().pointerPosition(), kCorner);
    s.engine.input().QueuePointerUp(kCorner, 0);
    s.engine.Frame();
    EXPECT_EQ(s.clicked, "Background");
}

TEST(UIInput, DragEventsCarryScreenPositions) {
    struct Dragged : Behaviour, BeginDragHandler, DragHandler, EndDragHandler {
        std::vector<Vector2> seen;
        bool began = false, ended = false;
        // The press position must still be where the finger went down, even though the drag begins
        // only after it has moved.
        void OnBeginDrag(PointerEventData& e) override { began = true; EXPECT_EQ(e.pressPosition, kCentre); }
        void OnDrag(PointerEventData& e) override { seen.push_back(e.position); }
        void OnEndDrag(PointerEventData&) override { ended = true; }
    };
    Screen2 s;
    auto* d = s.ok->AddComponent<Dragged>();
    s.engine.Drag(kCentre, kCentre + Vector2{0, 100}, 4);
    EXPECT_TRUE(d->began);
    EXPECT_TRUE(d->ended);
    ASSERT_FALSE(d->seen.empty());
    EXPECT_EQ(d->seen.back(), (kCentre + Vector2{0, 100}));
}

TEST(UIWidgets, SliderToggleAndInputField) {
    Screen2 s;
    GameObject* so = s.canvas->AddChild("Slider");
    so->AddComponent<RectTransform>()->sizeDelta = {400, 40};
    so->AddComponent<Image>();
    auto* slider = so->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    float reported = -1;
    slider->onValueChanged.AddListener([&](float v) { reported = v; });
    // The 400-wide slider is centred on 360, so its track starts at 160 and a tap at 460 is 300
    // along: 300 / 400 * 10 = 7.5 before rounding.
    s.engine.Tap({160 + 300, 640});  // 3/4 along
    EXPECT_EQ(slider->value(), 8);  // 7.5 rounds to 8
    EXPECT_EQ(reported, 8);
    // Values outside the range are clamped, so 42 becomes the maximum.
    slider->SetValue(42);
    EXPECT_EQ(slider->value(), 10);
    // A handle rides along the track with the value.
    auto* handle = so->AddChild("Handle")->AddComponent<RectTransform>();
    slider->handleRect = handle;
    // Both horizontal anchors go to the value's share of the range, (3 - 0) / (10 - 0) = 0.3, even
    // when listeners are not told.
    slider->SetValueWithoutNotify(3);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.3f);
    EXPECT_FLOAT_EQ(handle->anchorMax.x, 0.3f);

    GameObject* group = s.canvas->AddChild("Group");
    auto* tg = group->AddComponent<ToggleGroup>();
    auto* a = group->AddComponent<Toggle>();
    auto* b = group->AddChild("B")->AddComponent<Toggle>();
    a->group = b->group = tg;
    a->SetIsOn(true);
    // Turning b on switches a off, since the group allows one at a time. Clicking b would normally
    // turn it off, but that would leave the group with none.
    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn());
    PointerEventData e;
    b->OnPointerClick(e);  // the group keeps one on
    EXPECT_TRUE(b->isOn());

    auto* field = s.canvas->AddChild("Name")->AddComponent<InputField>();
    field->characterLimit = 4;
    field->TypeText("ignored while not focused");
    EXPECT_EQ(field->text(), "");
    field->ActivateInputField();
    // The limit counts characters, not bytes: two syllables of three bytes each plus "ab" make 4
    // characters in 8 bytes. The literal is split because the hex escape would otherwise swallow
    // the letters a and b as more digits.
    field->TypeText("\xed\x95\x9c\xea\xb8\x80" "ab\ncd");  // two Hangul syllables, a newline
    EXPECT_EQ(field->text(), "\xed\x95\x9c\xea\xb8\x80" "ab");
    field->Backspace();
    EXPECT_EQ(field->text(), "\xed\x95\x9c\xea\xb8\x80" "a");
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
    field->Submit();
    EXPECT_EQ(ended, field->text());
}

TEST(UIWidgets, LabelKeepsRichTextTags) {
    Label l;
    l.text = "<font-weight=300>Hello <b>you</b></font-weight>";
    EXPECT_EQ(l.PlainText(), "Hello you");
    EXPECT_EQ(l.text, "<font-weight=300>Hello <b>you</b></font-weight>");
    // Text inside noparse is kept literally, up to the first closing tag. To show a literal
    // closing tag it is split over two blocks, "<" ending one and "/noparse>" filling the next,
    // which join up in the plain text.
    l.text = "<b>Hi <noparse><b>Kim</b><</noparse><noparse>/noparse></noparse></b>";
    EXPECT_EQ(l.PlainText(), "Hi <b>Kim</b></noparse>");
}

}  // namespace
}  // namespace Brindle::Platform

namespace Brindle::Platform {
namespace {

TEST(UIWidgets, ScrollRectFollowsTheDragStaysInBoundsAndCoasts) {
    TestEngine engine;
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* view = canvas->AddChild("List");
    view->AddComponent<RectTransform>()->sizeDelta = {400, 600};
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = view->AddChild("Content");
    auto* rt = content->AddComponent<RectTransform>();
    // Anchored and pivoted at the top left, so an offset of 0 shows the top of the list and 1800 -
    // 600 = 1200 shows its end.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->sizeDelta = {400, 1800};  // 1200 beyond the view
    scroll->content = rt;
    // The normalized position runs the other way from the offset: 1 is the top and 0 the bottom.
    EXPECT_EQ(scroll->normalizedPosition().y, 1);
    engine.Drag({360, 500}, {360, 800}, 6);  // finger moves up: the content follows by 300
    EXPECT_GE(rt->anchoredPosition.y, 300);
    engine.RunFor(1);  // coasting slows down and stops inside the bounds
    float rest = rt->anchoredPosition.y;
    EXPECT_GT(rest, 300);
    EXPECT_LE(rest, 1200);
    // Five more frames without movement tell a list at rest from one that is still coasting
    // slowly.
    engine.RunFrames(5);
    EXPECT_EQ(rt->anchoredPosition.y, rest);
    // A pull of 1800 is more than the whole scroll range, so the list must settle at exactly 0
    // wherever the coasting had left it.
    engine.Drag({360, 900}, {360, -900}, 4);  // pulled down far past the top
    engine.RunFor(1);
    EXPECT_EQ(rt->anchoredPosition.y, 0);
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_EQ(rt->anchoredPosition.y, 1200);
}

TEST(FrameDriver, RealTimeLoopRunsUntilThePumpStopsAndCallsQuit) {
    TestEngine engine;
    struct QuitWatch : Behaviour {
        int frames = 0;
        bool quit = false;
        void Update() override { ++frames; }
        void OnApplicationQuit() override { quit = true; }
    };
    auto* w = engine.CreateObject("W")->AddComponent<QuitWatch>();
    int pumps = 0;
    // The pump returns true three times and false on the fourth call, which runs no further frame.
    // Its refusal alone must lead to the quit callback and the quit flag, as nothing else here
    // asks to quit.
    engine.RunRealTime([&] { return ++pumps <= 3; });
    EXPECT_EQ(w->frames, 3);
    EXPECT_TRUE(w->quit);
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace Brindle::Platform
