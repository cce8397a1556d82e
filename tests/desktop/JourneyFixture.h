#pragma once
// The shipped client in a real window against the web stand-in, played by mouse clicks as a person
// plays it, in English or in Korean: every screen it meets is looked at (ScreenLooks) and saved
// under the build folder (journey/<language>/<number>-<screen>.png) for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/Lobby.h"
#include "app/NewPlayer.h"
#include "app/Title.h"
#include "data/GameOptions.h"
#include "desktop/LobbyWindowFixture.h"
#include "desktop/ScreenLooks.h"
#include "net/web/WebServerConnector.h"
#include "teams/UITeamNotiMessage.h"
#include "ui/UIPopToast.h"
#include "ui/UISystemNotice.h"

namespace Brindle::Testing {

struct JourneyLanguage {
    const char* name;  // "en", "ko"
    int code;
};
inline std::string PrintToString(const JourneyLanguage& l) { return l.name; }
inline void PrintTo(const JourneyLanguage& l, std::ostream* out) { *out << l.name; }

class JourneyFixture : public LobbyWindowFixture, public ::testing::WithParamInterface<JourneyLanguage> {
protected:
    JourneyFixture() {
        language = GetParam().code;
        termsAccepted = false;
        drawEvery = 12;
    }

    // Window pixels of an engine screen position.
    SDL_Point Pixel(Platform::Vector2 at) const {
        const auto& vp = window->viewport();
        return {vp.x + static_cast<int>(at.x), vp.y + vp.height - static_cast<int>(at.y)};
    }
    void Mouse(Uint32 type, Platform::Vector2 at) {
        SendMouse(*window, *engine, type, Pixel(at));
        engine->Step(1.0f / 60.0f);
    }
    NewPlayer::Hands MouseHands() {
        return {[this](Platform::Vector2 at) {
                    Mouse(SDL_MOUSEBUTTONDOWN, at);
                    Mouse(SDL_MOUSEBUTTONUP, at);
                },
                [this](Platform::Vector2 from, Platform::Vector2 to) {
                    Mouse(SDL_MOUSEBUTTONDOWN, from);
                    for (int k = 1; k <= 4; ++k) Mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(k) / 4));
                    Mouse(SDL_MOUSEBUTTONUP, to);
                }};
    }
    void ClickAt(const Platform::Component& widget) {
        ASSERT_TRUE(NewPlayer::Shown(&widget)) << widget.gameObject().path();
        MouseHands().tap(NewPlayer::ScreenOf(widget));
    }

    // From the title's Start into the lobby, the popups the lobby opens by itself closed as a player
    // closes them.
    void EnterAsAPlayerPastTheTutorial() {
        Title* title = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (title = Title::instance) && title->curLoginState == Title::LoginState::LoginReady &&
                                          NewPlayer::Shown(title->btnStart.get()); }));
        engine->RunFor(0.6f);
        ClickAt(*title->btnStart);
        ASSERT_TRUE(RunUntil([] { return Lobby::instance && Lobby::instance->uiLobby && Lobby::instance->uiLobby->refreshCount > 0; }));
        NewPlayer player(*engine, MouseHands());
        float idle = 0;
        while (idle < 5) {
            engine->Step(1.0f / 60.0f);
            idle = player.Act() ? 0 : idle + 1.0f / 60.0f;
        }
        Settle();
    }

    // Looks at the screen as it is now and keeps what is wrong with it.
    void Look(const std::string& screen) {
        ScreenLooks looks;
        looks.allowed = allowed;
        looks.Look(*window, *engine);
        Save(screen, looks.shot);
        for (const auto& f : looks.findings) findings.insert(screen + ": " + f);
        looked.push_back(screen);
    }

    // The screens that show now: each root canvas's active children, the last on top. The passing
    // banners that answer a tap (notice, toasts) are not screens.
    std::string ShownScreens() const {
        std::string shown;
        for (const auto& root : engine->roots()) {
            if (!root->activeInHierarchy() || !root->GetComponent<Platform::Canvas>()) continue;
            if (Passing(*root)) continue;
            for (const auto& c : root->children())
                if (c->activeSelf() && !Passing(*c)) shown += (shown.empty() ? "" : " ") + c->name();
        }
        return shown;
    }
    bool BannerShown() const {
        for (const auto& root : engine->roots())
            if (root->activeInHierarchy() && Passing(*root)) {
                for (const auto& c : root->children())
                    if (c->activeInHierarchy()) return true;
            }
        if (UITeamNotiMessage* toast = UITeamNotiMessage::instance; toast && toast->gameObject().activeInHierarchy()) return true;
        return false;
    }
    static bool Passing(const Platform::GameObject& o) {
        return o.GetComponent<UISystemNotice>() || o.GetComponent<UIPopToast>() || o.GetComponent<UITeamNotiMessage>() || Layer(o);
    }
    // The lobby's blur and top layer lie under a popup; they are not screens of their own.
    static bool Layer(const Platform::GameObject& o) {
        const Lobby* lobby = Lobby::instance;
        return o.GetComponent<Platform::MobileBlur>() || (lobby && &o == lobby->topUIs.get());
    }
    // Escape, the back key, through the window; then the screen settles.
    void PressEscape() {
        PressBackKey();
        Settle(0.6f);
    }
    // Frames until no web request is queued or in flight (at most a few seconds), then a moment.
    void Settle(float seconds = 0.6f) {
        RunUntil([] { return !WebServerConnector::instance || WebServerConnector::instance->GetRequestListCount() == 0; },
                 {10, "the web client idle"});
        engine->RunFor(seconds);
    }
    // Pixels that differ between two frames, outside those marked as moving by themselves.
    static int Changed(const Platform::Sdl::Capture& a, const Platform::Sdl::Capture& b, const std::vector<bool>* moving = nullptr) {
        if (a.width != b.width || a.height != b.height) return a.width * a.height;
        int n = 0;
        for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
            if (moving && (*moving)[i / 4]) continue;
            n += std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) + std::abs(a.rgba[i + 2] - b.rgba[i + 2]) > 24;
        }
        return n;
    }
    // The buttons a person can reach on the screen under `root`: shown, taking taps, and the first
    // thing a tap at their middle meets.
    std::vector<std::string> ReachableButtons(const Platform::GameObject& root) {
        std::vector<std::string> paths;
        for (auto* b : root.GetComponentsInChildren<Platform::Button>()) {
            if (!b->IsInteractable() || !b->gameObject().activeInHierarchy()) continue;
            const Platform::Vector2 middle = NewPlayer::ScreenOf(*b);
            const auto& screenSize = engine->screen();
            if (middle.x < 0 || middle.y < 0 || middle.x > static_cast<float>(screenSize.width()) ||
                middle.y > static_cast<float>(screenSize.height()))
                continue;  // off the screen (another page of a strip)
            Platform::GameObject* hit = engine->events().Raycast(*engine, middle);
            bool reaches = false;
            for (Platform::GameObject* o = hit; o && !reaches; o = o->parent()) reaches = o == &b->gameObject();
            if (reaches) paths.push_back(b->gameObject().path());
        }
        return paths;
    }
    // Whether a tap at the widget's middle reaches it (on the screen, nothing over it).
    bool Reachable(const Platform::Component& widget) {
        const Platform::Vector2 middle = NewPlayer::ScreenOf(widget);
        const auto& size = engine->screen();
        if (middle.x < 0 || middle.y < 0 || middle.x > static_cast<float>(size.width()) || middle.y > static_cast<float>(size.height()))
            return false;
        for (Platform::GameObject* o = engine->events().Raycast(*engine, middle); o; o = o->parent())
            if (o == &widget.gameObject()) return true;
        return false;
    }
    // Drags the list the widget stands in (a third of the screen at a time, up or down) until the
    // widget can be clicked.
    void ScrollTo(const Platform::Component& widget) {
        const auto& size = engine->screen();
        const float w = static_cast<float>(size.width()), h = static_cast<float>(size.height());
        for (int i = 0; i < 8 && !Reachable(widget); ++i) {
            const bool below = NewPlayer::ScreenOf(widget).y < h / 2;
            const Platform::Vector2 from{w / 2, below ? h * 0.35f : h * 0.65f}, to{w / 2, below ? h * 0.7f : h * 0.3f};
            MouseHands().drag(from, to);
            engine->RunFor(0.8f);
        }
    }
    Platform::Button* ButtonAt(const std::string& path) {
        for (const auto& root : engine->roots())
            for (auto* b : root->GetComponentsInChildren<Platform::Button>())
                if (b->gameObject().activeInHierarchy() && b->gameObject().path() == path) return b;
        return nullptr;
    }
    // Taps each button a person can reach on the screen under `root` and expects each to answer on
    // screen: another screen, or a picture that changes beyond what moves by itself. After each, the
    // back key returns to the screen (or `reopen` opens it again). Buttons whose path contains one of
    // the `skip` words are left alone (they leave for good: a restart, a match).
    // Buttons whose path holds one of `chosen` stand for a choice already made (the open tab, the
    // switch's side that is on): a tap on them may change nothing.
    void EveryButtonAnswers(const std::string& screen, const std::function<Platform::GameObject*()>& root,
                            const std::function<void()>& reopen, const std::vector<std::string>& skip = {},
                            const std::vector<std::string>& chosen = {}) {
        Platform::GameObject* at = root();
        ASSERT_NE(at, nullptr) << screen;
        const std::string base = ShownScreens();
        for (const std::string& path : ReachableButtons(*at)) {
            if (std::any_of(skip.begin(), skip.end(), [&](const std::string& w) { return path.find(w) != std::string::npos; })) continue;
            if (ShownScreens() != base) {
                reopen();
                Settle();
            }
            if (ShownScreens() != base) {
                findings.insert(screen + ": could not come back to try " + path);
                continue;
            }
            Platform::Button* button = ButtonAt(path);
            // Swapped for its twin by an earlier tap (a tab's on and off), or another row now.
            if (!button || !button->IsInteractable() || !Reachable(*button)) continue;
            // The banners that answered the last tap are gone first.
            RunUntil([this] { return !BannerShown(); }, {10, "the banners gone"});
            auto before = window->CaptureFrame(*engine);
            engine->RunFor(1.0f);
            auto still = window->CaptureFrame(*engine);
            std::vector<bool> moving(still->rgba.size() / 4, false);
            for (std::size_t i = 0; i + 3 < still->rgba.size(); i += 4)
                moving[i / 4] = std::abs(before->rgba[i] - still->rgba[i]) + std::abs(before->rgba[i + 1] - still->rgba[i + 1]) +
                                    std::abs(before->rgba[i + 2] - still->rgba[i + 2]) > 24;
            ClickAt(*button);
            Settle(1.0f);
            auto after = window->CaptureFrame(*engine);
            const bool otherScreen = ShownScreens() != base;
            const bool mayStay = std::any_of(chosen.begin(), chosen.end(), [&](const std::string& w) { return path.find(w) != std::string::npos; });
            if (!otherScreen && !mayStay && Changed(*still, *after, &moving) < 150) {
                findings.insert(screen + ": no visible answer from " + path);
                Save(screen + " - silent " + button->gameObject().name(), *after);
            }
            if (otherScreen && lookAtWhatOpens) Look(screen + " > " + button->gameObject().name());
            // Back to the screen: the back key closes what the button opened.
            for (int i = 0; i < 3 && ShownScreens() != base; ++i) PressEscape();
        }
        if (ShownScreens() != base) reopen();
        Settle();
    }

    // The screen on top of the lobby's (a popup, or a screen that replaces the lobby's), or null.
    Platform::GameObject* TopScreen() const {
        Platform::GameObject* top = nullptr;
        if (Lobby* lobby = Lobby::instance)
            for (const auto& c : lobby->gameObject().children())
                if (c->activeSelf() && c->name() != "UILobby" && !Passing(*c)) top = c.get();
        return top;
    }
    // Back to the lobby's own screen: the back key closes what is over it.
    void BackToTheLobby() {
        for (int i = 0; i < 4 && TopScreen(); ++i) PressEscape();
    }
    // Opens a screen with a click, looks at it and tries each of its buttons; `open` brings it back.
    void Visit(const std::string& name, const std::function<void()>& open, const std::vector<std::string>& skip = {},
               const std::vector<std::string>& chosen = {}) {
        open();
        Settle();
        Platform::GameObject* popup = TopScreen();
        ASSERT_NE(popup, nullptr) << name << " did not open: " << ShownScreens();
        const std::string path = popup->path();
        Look(name);
        EveryButtonAnswers(name, [this, path] {
            Platform::GameObject* p = TopScreen();
            return p && p->path() == path ? p : nullptr;
        }, open, skip, chosen);
        BackToTheLobby();
    }

    // A frame saved under the build folder: journey/<language>/<test>/<number>-<what>.png.
    void Save(const std::string& what, const Platform::Sdl::Capture& shot) {
        const std::filesystem::path folder =
            std::filesystem::path("journey") / GetParam().name / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        if (shots_ == 0) std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        char number[16];
        std::snprintf(number, sizeof number, "%02d", ++shots_);
        Platform::Sdl::SavePng(shot, folder / (std::string(number) + "-" + what + ".png"));
    }

    // Every finding so far, a line each.
    std::string Findings() const {
        std::string text;
        for (const auto& f : findings) text += f + "\n";
        return text;
    }

    std::set<std::string> findings;
    std::vector<std::string> looked;
    bool lookAtWhatOpens = true;  // a button that opens another screen: that screen is looked at too
    std::vector<std::string> allowed;

private:
    int shots_ = 0;
};

inline const JourneyLanguage kJourneyLanguages[] = {{"en", GameOptions::LANGUAGE_ENGLISH}, {"ko", GameOptions::LANGUAGE_KOREAN}};

}  // namespace Brindle::Testing
