// The window's behaviour: draw order, saturation, letterboxing, input, keeping the screen on and the
// clipboard, each through the real backend.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desktop/WindowTestSupport.h"
#include "support/TestEngine.h"
#include "platform/render/RenderData.h"
#include "platform/services/Clipboard.h"
#include "platform/ui/TouchScreenKeyboard.h"
#include "platform/ui/Widgets.h"

namespace {

using namespace Brindle::Platform;
using Brindle::Testing::WindowTest;

// Puts a block picture on a new object of its own and returns the renderer; the engine keeps the
// object, so a test that wants it gone destroys `r->gameObject()`. The picture is chosen by the
// `_BlockScrollValue` number in the property block. The tests below count on face 0 being red and
// face 3 not.
SpriteRenderer* Face(Engine& e, const char* name, int face, int order, float z, Vector2 at = {0, 0}) {
    GameObject* o = e.CreateObject(name);
    o->transform().SetLocalPosition({at.x, at.y, z});
    auto* r = o->AddComponent<SpriteRenderer>();
    MaterialPropertyBlock block;
    block.SetFloat("_BlockScrollValue", static_cast<float>(face));
    r->SetPropertyBlock(block);
    r->sortingOrder = order;
    return r;
}

// Compares red with blue alone and wants a clear margin, so grey, black and the blue face all give
// false: (0.5, 0.5, 0.5) fails because 0.5 is not above 0.8. A false result therefore means "no
// red here", not "blue here".
bool Reddish(Color c) { return c.r > c.b + 0.3f; }

TEST_F(WindowTest, LaterOrderHigherSortingAndNearerDepthDrawOnTop) {
    struct Case {
        const char* what;
        int redOrder;
        float redZ;
        int blueOrder;
        float blueZ;
        bool redOnTop;
    };
    // Red is created first in every case, so creation order alone favours blue. The cases with
    // `redOnTop` true show sorting order or depth overruling it, and the last one gives red the
    // nearer depth and still expects blue.
    const Case cases[] = {
        {"same order and depth: created later on top", 0, 0, 0, 0, false},
        {"higher sorting order wins", 2, 0, 1, 0, true},
        {"nearer depth wins", 0, -1, 0, 1, true},
        {"order beats depth", 0, -5, 1, 5, false},
    };
    for (const auto& c : cases) {
        auto* red = Face(*engine, "red", 0, c.redOrder, c.redZ, {0.4f, 0.4f});
        auto* blue = Face(*engine, "blue", 3, c.blueOrder, c.blueZ, {0.4f, 0.4f});
        Sdl::Capture shot = Shot();
        // Both faces sit at exactly (0.4, 0.4), so this point, 0.2 above their shared centre, lies
        // on both and shows whichever was drawn last.
        const Vector2 p = Pixel({0.4f, 0.6f});
        EXPECT_EQ(Reddish(shot.At(static_cast<int>(p.x), static_cast<int>(p.y))), c.redOnTop) << c.what;
        engine->Destroy(&red->gameObject());
        engine->Destroy(&blue->gameObject());
        // Runs a frame after the destroys so that the next case starts without these two faces; a
        // leftover one at the same spot could decide the next result.
        engine->Step(1.0f / 60);
    }
}

TEST_F(WindowTest, TurnedAndMirroredPicturesFollowTheirTransform) {
    // A block face is lit from its top: the lit side shows where the picture's top went.
    struct Case {
        float angle;
        Vector3 scale;
        Vector2 litSide;  // in world directions
    };
    // Positive angles turn counter-clockwise, so the top (0, 1) ends at (-sin, cos): 90 gives (-1,
    // 0) and 30 gives (-0.5, 0.866). A negative y scale sends the top to the bottom. A negative x
    // scale leaves the top where it is, so the mirrored 90 case expects the same side as the plain
    // one.
    const Case cases[] = {
        {0, {1, 1, 1}, {0, 1}},    {90, {1, 1, 1}, {-1, 0}},  {-90, {1, 1, 1}, {1, 0}},
        {180, {1, 1, 1}, {0, -1}}, {0, {1, -1, 1}, {0, -1}},  {90, {-1, 1, 1}, {-1, 0}},
        {30, {1, 1, 1}, {-0.5f, 0.866f}},
    };
    for (const auto& c : cases) {
        auto* r = Face(*engine, "face", 3, 0, 0);
        r->size = {1.2f, 1.2f};
        r->transform().SetLocalEulerAngles({0, 0, c.angle});
        r->transform().SetLocalScale(c.scale);
        Sdl::Capture shot = Shot();
        auto brightness = [&](Vector2 dir) {
            // The picture is 1.2 wide and centred on the origin, so its edge is 0.6 away and a
            // sample 0.32 out stays on it at all of the tested angles.
            const Vector2 p = Pixel(dir * 0.32f);
            const Color px = shot.At(static_cast<int>(p.x), static_cast<int>(p.y));
            return px.r + px.g + px.b;
        };
        // The expected lit side comes first, then the opposite one, then the two at right angles.
        // For (0, 1) these are (0, -1), (1, 0) and (-1, 0).
        const Vector2 sides[] = {c.litSide, c.litSide * -1, {c.litSide.y, -c.litSide.x}, {-c.litSide.y, c.litSide.x}};
        const float lit = brightness(sides[0]);
        // The margin of 0.1 is on the sum of three channels. It makes the lit side a clear winner,
        // so a picture turned the wrong way fails instead of passing on a rounding difference.
        for (int i = 1; i < 4; ++i) EXPECT_GT(lit, brightness(sides[i]) + 0.1f) << "angle " << c.angle << " side " << i;
        engine->Destroy(&r->gameObject());
        engine->Step(1.0f / 60);
    }
}

TEST_F(WindowTest, SaturationTurnsAPictureGrey) {
    for (float saturation : {1.0f, 0.0f}) {
        auto* r = Face(*engine, "red", 0, 0, 0);
        MaterialPropertyBlock block;
        // The block is read back before the saturation is added, so the face number set by `Face`
        // is still in it when it is written again.
        r->GetPropertyBlock(block);
        block.SetFloat("_Saturation", saturation);
        r->SetPropertyBlock(block);
        Sdl::Capture shot = Shot();
        const Vector2 p = Pixel({0, 0.2f});
        const Color c = shot.At(static_cast<int>(p.x), static_cast<int>(p.y));
        // The gap between the strongest and weakest channel measures colour without regard to
        // brightness: a grey such as (0.4, 0.4, 0.4) gives 0, while (0.8, 0.2, 0.1) gives 0.7.
        const float spread = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
        if (saturation == 0) EXPECT_LT(spread, 0.03f);
        else EXPECT_GT(spread, 0.3f);
        engine->Destroy(&r->gameObject());
        engine->Step(1.0f / 60);
    }
}

// A clip shows what is below it only inside its rectangle, which moves and scales with its object;
// a clip off the screen shows nothing, and what is not below a clip is drawn whole.
TEST_F(WindowTest, AClipShowsWhatIsBelowItOnlyInsideItsRectangle) {
    struct Case {
        const char* what;
        Vector2 clipAt;  // the clip's object, in world units
        float clipScale;
        bool leftShown, rightShown;
    };
    const Case cases[] = {
        {"the right half", {0.5f, 0}, 1, false, true},
        {"moved to the left half", {-0.5f, 0}, 1, true, false},
        {"scaled to hold both", {0.5f, 0}, 3, true, true},
        {"off the screen", {40, 0}, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* area = engine->CreateObject("area");
        area->transform().SetLocalPosition({c.clipAt.x, c.clipAt.y, 0});
        area->transform().SetLocalScale({c.clipScale, c.clipScale, 1});
        // The rectangle is x, y, width and height in the clip object's own units, so it reaches
        // 0.5 to either side. At x 0.5 with scale 1 it covers world x 0 to 1, the right half of
        // the block; with scale 3 it covers -1 to 2 and holds both halves.
        area->AddComponent<RenderClip>()->rect = {-0.5f, -1, 1, 2};
        GameObject* block = area->AddChild("block");
        // The block is a child of the clip but is put back at the world origin, after its parent
        // has been placed. The next line cancels the parent's scale (3 times 1/3 is 1). The block
        // thus looks the same in all cases and only the clip changes.
        block->transform().SetPosition({0, 0, 0});
        block->transform().SetLocalScale({1 / c.clipScale, 1 / c.clipScale, 1});
        auto* r = block->AddComponent<SpriteRenderer>();
        MaterialPropertyBlock face;
        face.SetFloat("_BlockScrollValue", 0);  // red
        r->SetPropertyBlock(face);
        auto* free = Face(*engine, "free", 0, 0, 0, {0, 3});  // outside the clip's subtree
        const Sdl::Capture shot = Shot();
        auto at = [&](Vector2 world) {
            const Vector2 p = Pixel(world);
            return shot.At(static_cast<int>(p.x), static_cast<int>(p.y));
        };
        EXPECT_EQ(Reddish(at({-0.25f, 0.1f})), c.leftShown);
        EXPECT_EQ(Reddish(at({0.25f, 0.1f})), c.rightShown);
        // The free face is sampled on both sides of its centre in every case, even with the clip
        // off the screen, which shows that the clip does not reach objects outside its subtree.
        EXPECT_TRUE(Reddish(at({-0.25f, 3.1f})) && Reddish(at({0.25f, 3.1f})));
        // The block is a child of `area`, so it is not destroyed separately; the free face is a
        // root object and has to be.
        engine->Destroy(area);
        engine->Destroy(&free->gameObject());
        engine->Step(1.0f / 60);
    }
}

TEST_F(WindowTest, WideWindowIsLetterboxedAndTheScreenIsTheCanvasArea) {
    SDL_SetWindowSize(window->window(), 900, 450);
    // The resize may arrive some time after the request, so events are pumped and frames run until
    // the viewport has the new height, for at most 20 rounds of 10 ms delay.
    for (int i = 0; i < 20 && window->viewport().height != 450; ++i) {
        window->PumpEvents(*engine);
        engine->Step(1.0f / 60);
        SDL_Delay(10);
    }
    int w = 0, h = 0;
    // The checks use the size the renderer really has, not 900 by 450, because a window system
    // need not grant the requested size.
    SDL_GetRendererOutputSize(window->renderer(), &w, &h);
    const auto vp = window->viewport();
    EXPECT_EQ(vp, Sdl::FitViewport(w, h));
    // The engine's screen must be the viewport and not the whole window, or positions and layout
    // would count the bars as part of the canvas.
    EXPECT_EQ(engine->screen().width(), vp.width);
    EXPECT_EQ(engine->screen().height(), vp.height);
    Sdl::Capture shot = Shot();
    // Stops the test here if the capture has another width, since the sample points below are
    // worked out from `w`.
    ASSERT_EQ(shot.width, w);
    // Column 2 lies in the left bar only if the window is wider than the canvas by more than a few
    // pixels, so this check depends on the resize having taken effect.
    const Color bar = shot.At(2, h / 2), inside = shot.At(w / 2, h / 2);
    EXPECT_LT(bar.r + bar.g + bar.b, 0.01f);
    EXPECT_GT(inside.r + inside.g + inside.b, 0.2f);  // the canvas background
}

// Keeps the notifications in order instead of a last state, so a doubled pause or resume shows up
// as an extra entry.
struct PauseProbe : Behaviour {
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    // `motion` and `button` overlap in the event union and hold `windowID` at the same place, so
    // this line serves both branches.
    e.button.windowID = 0;
    return e;
}

SDL_Event WindowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}

TEST_F(WindowTest, WindowEventsBecomeEngineInput) {
    auto* probe = engine->CreateObject("probe")->AddComponent<PauseProbe>();
    // Lets the probe go through a frame before any window event can reach it.
    engine->Step(1.0f / 60);
    const auto vp = window->viewport();
    // Let the window's own start-up events (mapping, the pointer entering) pass first.
    for (int i = 0; i < 10; ++i) {
        window->PumpEvents(*engine);
        SDL_Delay(5);
    }

    // The mouse is the one touch, in screen positions from the bottom-left of the canvas.
    SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, vp.x + 100, vp.y + vp.height - 200);
    SDL_PushEvent(&down);
    ASSERT_TRUE(window->PumpEvents(*engine));
    engine->Step(1.0f / 60);
    EXPECT_TRUE(engine->input().GetPointerDown());
    EXPECT_FLOAT_EQ(engine->input().pointerPosition().x, 100);
    EXPECT_FLOAT_EQ(engine->input().pointerPosition().y, 200);

    SDL_Event move = Mouse(SDL_MOUSEMOTION, vp.x + 130, vp.y + vp.height - 200);
    SDL_Event up = Mouse(SDL_MOUSEBUTTONUP, vp.x + 130, vp.y + vp.height - 200);
    // The move and the release are both queued before one pump and one frame, so the release and
    // the new position have to show up in that same frame.
    SDL_PushEvent(&move);
    SDL_PushEvent(&up);
    window->PumpEvents(*engine);
    engine->Step(1.0f / 60);
    EXPECT_TRUE(engine->input().GetPointerUp());
    EXPECT_FLOAT_EQ(engine->input().pointerPosition().x, 130);

    // Escape is the back key (a held key's repeats are not).
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&esc);
    window->PumpEvents(*engine);
    engine->Step(1.0f / 60);
    EXPECT_TRUE(engine->input().GetBackKeyDown());
    // The first press has been used up by the frame before, so a true result after this event
    // could only come from the repeat being counted as a new press.
    esc.key.repeat = 1;
    SDL_PushEvent(&esc);
    window->PumpEvents(*engine);
    engine->Step(1.0f / 60);
    EXPECT_FALSE(engine->input().GetBackKeyDown());

    // A window without focus keeps playing (a touch in progress ends); hidden or minimised is the
    // background: it pauses, and showing it again resumes, each only once.
    struct Case {
        const char* what;
        std::vector<Uint8> events;
        std::vector<bool> pauses;
    };
    const Case cases[] = {
        {"focus lost and gained", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {}},
        {"minimised and restored", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED,
                                    SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}, {true, false}},
        {"hidden and shown", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_SHOWN}, {true, false}},
    };
    for (const Case& c : cases) {
        // The probe lives through all the cases, so the calls of the previous case are dropped
        // before the next list is compared.
        probe->calls.clear();
        // Starts a touch first, so that the later check for no pointer shows that the events ended
        // it. The assertion makes sure the touch really began.
        SDL_Event press = Mouse(SDL_MOUSEBUTTONDOWN, vp.x + 50, vp.y + 50);
        SDL_PushEvent(&press);
        window->PumpEvents(*engine);
        engine->Step(1.0f / 60);
        ASSERT_TRUE(engine->input().GetPointer()) << c.what;
        for (Uint8 kind : c.events) {
            SDL_Event f = WindowEvent(kind);
            // The events are handed over directly, with no frame between them, so the list reaches
            // the window in the given order. Two MINIMIZED in a row must still give one `true`,
            // and RESTORED followed by FOCUS_GAINED one `false`.
            window->HandleEvent(*engine, f);
        }
        engine->Step(1.0f / 60);
        EXPECT_EQ(probe->calls, c.pauses) << c.what;
        EXPECT_FALSE(engine->input().GetPointer()) << c.what;
        EXPECT_FALSE(engine->paused()) << c.what;
    }

    // A press on the bar beside the canvas is no touch (only in a window wider than the canvas).
    if (vp.x > 0) {
        // Half of `vp.x` is the middle of the left bar.
        SDL_Event bar = Mouse(SDL_MOUSEBUTTONDOWN, vp.x / 2, vp.height / 2);
        window->HandleEvent(*engine, bar);
        engine->Step(1.0f / 60);
        EXPECT_FALSE(engine->input().GetPointerDown());
    }

    // Closing the window ends the loop.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PumpEvents(*engine));
}

TEST_F(WindowTest, TypingGoesToTheOnScreenKeyboardWhileItShows) {
    auto key = [&](SDL_Keycode code, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        e.key.keysym.mod = mod;
        window->HandleEvent(*engine, e);
    };
    auto type = [&](const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds its text in a fixed-size array; the copy is cut to fit and stays
        // terminated, so text passed to this helper must be short.
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        window->HandleEvent(*engine, e);
    };
    // The two calls to `Open` differ only in the fourth argument. With it true, a shifted Return
    // adds a line break and the keyboard stays open; with it false, a plain Return finishes with
    // `Done`.
    auto keyboard = TouchScreenKeyboard::Open("", TouchScreenKeyboard::Type::Social, false, true, false, false, "", 300);
    type("hi ");
    // Three bytes that form one UTF-8 character. The single backspace after it must take all
    // three, leaving "hi " and not a broken sequence.
    type("\xed\x95\x9c");
    key(SDLK_BACKSPACE);
    key(SDLK_RETURN, KMOD_LSHIFT);
    type("there");
    key(SDLK_ESCAPE);  // no back key while the keyboard shows: it cancels
    engine->Step(1.0f / 60);
    EXPECT_FALSE(engine->input().GetBackKeyDown());
    EXPECT_EQ(keyboard->status(), TouchScreenKeyboard::Status::Canceled);
    // Cancelling changes the status but leaves the typed text: "hi ", the character added and
    // removed, the line break, then "there".
    EXPECT_EQ(keyboard->text(), "hi \nthere");

    keyboard = TouchScreenKeyboard::Open("", TouchScreenKeyboard::Type::Social, false, false, false, false, "", 300);
    type("done");
    key(SDLK_RETURN);
    EXPECT_EQ(keyboard->status(), TouchScreenKeyboard::Status::Done);
    EXPECT_EQ(keyboard->text(), "done");
    key(SDLK_ESCAPE);  // closed: the back key again
    engine->Step(1.0f / 60);
    EXPECT_TRUE(engine->input().GetBackKeyDown());
}

TEST_F(WindowTest, ScreenStaysOnWhileTheClientAsksForIt) {
    engine->screen().SetNeverSleep(true);
    // The setting is checked after a frame has run, which gives the engine the chance to pass it
    // on to SDL. Both directions are tested, so the screen saver has to come back as well.
    engine->Step(1.0f / 60);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    engine->screen().SetNeverSleep(false);
    engine->Step(1.0f / 60);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(WindowTest, RealTimeLoopRunsUntilTheWindowCloses) {
    int frames = 0;
    // Starts true and is combined with the state seen in each frame, so it ends false as soon as
    // one frame finds the screen saver off.
    bool screenSaverDuringRun = true;
    const int result = engine->RunRealTime([&] {
        screenSaverDuringRun = screenSaverDuringRun && SDL_IsScreenSaverEnabled();
        // The quit event is queued in the third call and pumped at the end of that same call,
        // which returns false and ends the loop. That is why exactly 3 frames are expected and not
        // 4.
        if (++frames == 3) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        return window->PumpEvents(*engine);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_FALSE(screenSaverDuringRun);
}

TEST_F(WindowTest, ClipboardReachesTheSystemClipboard) {
    // The text mixes ASCII with Korean, so it survives only if UTF-8 is kept all the way. It is
    // read back both through the service and straight from SDL, because the first alone could be
    // met by a copy held inside the service.
    Clipboard::Get().SetText("user 12345 홍길동");
    EXPECT_EQ(Clipboard::Get().GetText(), "user 12345 홍길동");
    char* raw = SDL_GetClipboardText();
    EXPECT_STREQ(raw, "user 12345 홍길동");
    // SDL allocates the returned string and the caller must release it with `SDL_free`, not `free`
    // or `delete`.
    SDL_free(raw);
}

}  // namespace

namespace {

using namespace Brindle::Platform;
using Brindle::Testing::WindowTest;

// Widgets on the reference canvas and a world line, each checked at a point inside and outside.
TEST_F(WindowTest, WidgetsAndLinesLandWhereTheyArePlaced) {
    // `drawnAt` must be strongly red and `clearAt` must not be. Each case therefore draws
    // something red, and a frame with nothing in it fails.
    struct Case {
        const char* what;
        std::function<void(Engine&, GameObject& canvas)> build;
        Vector2 drawnAt, clearAt;  // canvas units from the centre (y up)
    };
    auto image = [](GameObject& canvas, Vector2 pos, Vector2 size) {
        GameObject* o = canvas.AddChild("img");
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        auto* img = o->AddComponent<Image>();
        img->color = {1, 0, 0, 1};
        return img;
    };
    const Case cases[] = {
        {"image at its anchored place", [&](Engine&, GameObject& c) { image(c, {200, 300}, {100, 100}); }, {200, 300}, {200, 150}},
        {"half-filled image: the left half only",
         [&](Engine&, GameObject& c) {
             auto* img = image(c, {0, 0}, {200, 100});
             img->type = Image::Type::Filled;
             // The image spans x -100 to 100, so half of it filled from the left covers -100 to 0:
             // the point at -50 is red and the one at 50 is clear.
             img->fillAmount = 0.5f;
         },
         {-50, 0}, {50, 0}},
        {"a faded group hides its widgets",
         [&](Engine&, GameObject& c) {
             GameObject* g = c.AddChild("group");
             g->AddComponent<RectTransform>()->SetStretch();
             g->AddComponent<CanvasGroup>()->alpha = 0;
             // This image would cover the centre, the clear point, if the group's zero alpha did
             // not reach it. The next one sits outside the group and must still be drawn.
             image(*g, {0, 0}, {100, 100});
             image(c, {0, 300}, {100, 100});
         },
         {0, 300}, {0, 0}},
        {"a label without a layout rectangle, centred on its object",
         [&](Engine&, GameObject& c) {
             GameObject* o = c.AddChild("label");
             o->transform().SetLocalPosition({-150, 200, 0});
             auto* label = o->AddComponent<Label>();
             label->text = "\u2588";  // a full block: its middle is ink
             label->fontSize = 90;
             label->color = {1, 0, 0, 1};
         },
         {-150, 200}, {-150, 60}},
        {"a world line as wide as it says",
         [&](Engine& e, GameObject&) {
             auto* line = e.CreateObject("line")->AddComponent<LineRenderer>();
             line->SetPositions({{-2, 0, 0}, {2, 0, 0}});
             // Half of the 64 lies on either side of the line's middle, so the point 20 above it
             // is inside and the one 60 above is well outside.
             line->startWidth = line->endWidth = 0.5f;  // 64 canvas units at 10 world units per 1280
             line->startColor = line->endColor = {1, 0, 0, 1};
         },
         {0, 20}, {0, 60}},
    };
    for (const auto& c : cases) {
        GameObject* canvas = engine->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        c.build(*engine, *canvas);
        Sdl::Capture shot = Shot();
        const auto& vp = window->viewport();
        auto at = [&](Vector2 p) {
            // Pixels per canvas unit: a viewport 960 high gives 0.75, so (200, 300) is 150 pixels
            // right of the centre and 225 above it. The y part is subtracted because pixel rows
            // count downwards.
            const float k = static_cast<float>(vp.height) / 1280;
            return shot.At(static_cast<int>(static_cast<float>(vp.x) + static_cast<float>(vp.width) / 2 + p.x * k),
                           static_cast<int>(static_cast<float>(vp.y) + static_cast<float>(vp.height) / 2 - p.y * k));
        };
        EXPECT_GT(at(c.drawnAt).r, 0.9f) << c.what;
        EXPECT_LT(at(c.clearAt).r, 0.3f) << c.what;
        // Clears all root objects, since the line case adds one beside the canvas. The loop walks
        // `roots()` while it calls `Destroy`, so it relies on that list staying unchanged until
        // the frame that follows.
        for (const auto& root : engine->roots()) engine->Destroy(root.get());
        engine->Step(1.0f / 60);
    }
}

// A label's outline rings its glyphs: going out from the middle of a block glyph, its ink, then the
// ring, then the background; without an outline the ink meets the background.
TEST_F(WindowTest, LabelOutlinesRingTheGlyphs) {
    auto run = [&](bool outlined) {
        // The window keeps this function after `run` has returned, so `outlined` is captured by
        // value; a reference would point to a parameter that no longer exists.
        window->SetLabelOutlines([outlined](const Label&) -> std::optional<Sdl::LabelOutline> {
            if (!outlined) return std::nullopt;
            return Sdl::LabelOutline{{1, 0, 0, 1}, 8};
        });
        GameObject* canvas = engine->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* o = canvas->AddChild("label");
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = {400, 200};
        auto* label = o->AddComponent<Label>();
        label->text = "\u2588";
        label->fontSize = 90;
        label->color = {1, 1, 1, 1};
        Sdl::Capture shot = Shot();
        const auto& vp = window->viewport();
        const int y = vp.y + vp.height / 2, x0 = vp.x + vp.width / 2;
        std::vector<char> seen;  // 'w' ink, 'r' ring, 'b' background, as met going right
        for (int x = x0; x < vp.x + vp.width; ++x) {
            const Color c = shot.At(x, y);
            // Ink is white, so it has red and green high; the ring has red alone. Blended pixels
            // at the edges fit none of the three kinds and become '?', which is skipped.
            const char kind = c.r > 0.9f && c.g > 0.9f ? 'w' : c.r > 0.9f && c.g < 0.2f ? 'r' : c.r < 0.3f ? 'b' : '?';
            // Repeats are folded into one letter, so a row such as w w ? r r ? b reads "wrb"
            // whatever the widths are. A gap between ink and ring would show as an extra 'b'.
            if (kind != '?' && (seen.empty() || seen.back() != kind)) seen.push_back(kind);
        }
        for (const auto& root : engine->roots()) engine->Destroy(root.get());
        engine->Step(1.0f / 60);
        return std::string(seen.begin(), seen.end());
    };
    EXPECT_EQ(run(true), "wrb");
    EXPECT_EQ(run(false), "wb");
}

}  // namespace

// A frame that would show what the window shows already is not presented again; every kind of
// change is, after any number of idle frames. The engine runs on the virtual clock, so the idle
// frames take no real time and the refresh of an unchanged picture comes only when asked for.
TEST(WindowFrames, AnUnchangedFrameIsSkippedAndAnyChangeAfterAnIdleSpellIsPresented) {
    std::string why;
    auto backend = Brindle::Testing::OpenPhoneWindow(why);
    BRINDLE_REQUIRE_WINDOW(backend, why);
    // The raw pointer is taken before the backend is moved into the engine, which owns it from
    // then on; it may be used only while `engine` lives.
    Sdl::SdlBackend* window = backend.get();
    Brindle::Client::AddBlockLooks(*window);  // the block's picture
    Brindle::Testing::TestEngine engine(std::move(backend));

    auto* block = Face(engine, "block", 2, 0, 0);
    GameObject* canvasObject = engine.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    GameObject* labelObject = canvasObject->AddChild("Label");
    labelObject->AddComponent<RectTransform>()->sizeDelta = {300, 60};
    auto* label = labelObject->AddComponent<Label>();
    label->text = "Turn 3";
    // Gets the first pictures out of the way, so that they are not counted as changes below.
    engine.RunFrames(3);

    const auto presentedOver = [&](int frames) {
        // Counts by difference, so the frames presented earlier do not matter.
        const std::uint64_t before = window->framesShown();
        engine.RunFrames(frames);
        return window->framesShown() - before;
    };
    // These 60 frames and the first 30 of the loop form the longest spell without a change, about
    // 1.5 seconds at 60 frames a second. The refresh time must be longer than that, or a refresh
    // would break the expected zeros.
    EXPECT_EQ(presentedOver(60), 0u) << "an idle spell presents nothing";
    const auto windowEvent = [&](Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        window->HandleEvent(engine, e);
    };

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes are not undone, so their order matters: the text has to change before its label
    // is hidden, or there would be nothing new to show. The last two alter no object at all and
    // must still cause a new presentation.
    const Case cases[] = {
        {"a colour", [&] { block->color = {0.5f, 0.5f, 0.5f, 1}; }},
        {"a move", [&] { block->transform().SetLocalPosition({0.3f, 0, 0}); }},
        {"a turn", [&] { block->transform().SetLocalEulerAngles({0, 0, 30}); }},
        {"a saturation", [&] {
             MaterialPropertyBlock grey;
             // The face number is set again because this is a new block; with the same face as
             // before, the saturation is the only difference.
             grey.SetFloat("_BlockScrollValue", 2);
             grey.SetFloat("_Saturation", 0.2f);
             block->SetPropertyBlock(grey);
         }},
        {"a text", [&] { label->text = "Turn 4"; }},
        {"a hidden object", [&] { labelObject->SetActive(false); }},
        {"a new object", [&] { Face(engine, "second", 4, 1, 0, {1, 1}); }},
        {"a size change", [&] { windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED); }},
        {"an expose", [&] { windowEvent(SDL_WINDOWEVENT_EXPOSED); }},
    };
    for (const Case& c : cases) {
        // The idle check before the change makes sure that the one presentation counted next
        // belongs to the change and not to something left over.
        EXPECT_EQ(presentedOver(30), 0u) << "idle before " << c.what;
        c.change();
        EXPECT_EQ(presentedOver(1), 1u) << c.what << " is presented in the next frame";
        EXPECT_EQ(presentedOver(30), 0u) << "and then nothing after " << c.what;
    }

    // An unchanged picture is shown again after the refresh time, in case the screen lost it.
    EXPECT_EQ(presentedOver(static_cast<int>(Sdl::SdlBackend::kRefreshSeconds * 60) + 6), 1u);
}
