/*
 * Drives a popup through opening, closing, hiding and loading on an engine whose clock the tests
 * advance by hand, and checks what a player could see or touch at chosen moments. Most tests take
 * a closed popup from MakePopup, act on it through Open, OnClickClose, its button or the back key,
 * then run time and look at its state. TestPopup's counters tell how often an opening finished and
 * how often a close was requested. The waits bracket the animation times, about a third of a
 * second to open and a fifth to close.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/render/RenderData.h"
#include "ui/UIPopupBase.h"

namespace Brindle {
namespace {

using Platform::Button;
using Platform::CanvasGroup;
using Platform::GameObject;

// Overriding the close call without arguments would hide the base overload that takes an action,
// so the using declaration brings that one back; the tests call both forms on a TestPopup.
struct TestPopup : UIPopupBase {
    using UIPopupBase::OnClickClose;
    int finished = 0;
    int closeRequests = 0;
    void OpenFinish() override {
        UIPopupBase::OpenFinish();
        ++finished;
    }
    // Counts before passing the call on, so a request that the base then ignores is counted too.
    void OnClickClose() override {
        ++closeRequests;
        UIPopupBase::OnClickClose();
    }
};

class PopupBaseTest : public UiTesting::UiFixture {
protected:
    // A popup with a canvas group, a close button and, if asked, a scale tween; it starts closed.
    TestPopup* MakePopup(const std::string& name, bool withTween = true) {
        TestPopup* popup = nullptr;
        GameObject* o = engine.Build(name, [&](GameObject& root) {
            root.AddComponent<Platform::Canvas>();
            auto* group = root.AddComponent<CanvasGroup>();
            GameObject* close = root.AddChild("btnClose2");
            close->AddComponent<Platform::RectTransform>();
            close->AddComponent<Platform::Image>();
            auto* button = close->AddComponent<Button>();
            popup = root.AddComponent<TestPopup>();
            popup->canvasGroup = group;
            popup->btnClose2 = button;
            // Without a tween the field stays unset, which is the case where opening and closing
            // take no time.
            if (withTween) popup->tweenScale = root.AddChild("Panel")->AddComponent<TweenScale>();
        });
        o->SetActive(false);
        return popup;
    }

    // These four flags tell closed, opening, open and closing apart. An opening popup, for
    // example, is {true, false, true, false}: visible and on the back list, but closed to touches
    // and with its close button off.
    struct State {
        bool active, touches, backEntry, closeButton;
        bool operator==(const State&) const = default;
    };
    // Touches count only while the object is active; the canvas group's flag by itself says
    // nothing about whether the popup is on screen.
    State StateOf(TestPopup* p) const {
        return {p->gameObject().activeSelf(), p->canvasGroup->blocksRaycasts && p->gameObject().activeSelf(),
                HasBackEntry(p->gameObject()), p->btnClose2->enabled()};
    }
};

TEST_F(PopupBaseTest, OpensInAThirdOfASecondAndClosesInAFifthThroughTheStateTable) {
    TestPopup* p = MakePopup("Popup");
    EXPECT_EQ(StateOf(p), (State{false, false, false, true}));  // closed

    p->Open();
    EXPECT_EQ(StateOf(p), (State{true, false, true, false}));  // opening
    // 0.29 s falls just short of the end of the opening and the 0.05 s run afterwards pass it, so
    // the finish is pinned between 0.29 and 0.34 s.
    engine.RunFor(0.29f);
    EXPECT_EQ(StateOf(p), (State{true, false, true, false}));
    EXPECT_EQ(p->finished, 0);
    engine.RunFor(0.05f);
    EXPECT_EQ(StateOf(p), (State{true, true, true, true}));  // open
    EXPECT_EQ(p->finished, 1);

    p->OnClickClose();
    EXPECT_TRUE(Platform::Log::Contains("OnClickClose Popup"));
    EXPECT_TRUE(p->isTweenPlayingClose);
    // Unlike during the opening, the close button stays enabled here; it is the canvas group that
    // keeps touches away.
    EXPECT_EQ(StateOf(p), (State{true, false, true, true}));  // closing
    // The same bracket for the closing: still visible after 0.18 s, gone by 0.23 s.
    engine.RunFor(0.18f);
    EXPECT_TRUE(p->gameObject().activeSelf());
    engine.RunFor(0.05f);
    EXPECT_EQ(StateOf(p), (State{false, false, false, true}));  // closed again
    EXPECT_FALSE(p->isTweenPlayingClose);
}

TEST_F(PopupBaseTest, ACloseDuringTheOpeningIsTakenAndDropsThatOpenFinish) {
    TestPopup* p = MakePopup("Popup");
    bool closed = false;
    p->Open();
    // 0.1 s lies inside the opening, so its finish is still pending when the close comes. The 0.5
    // s after that outlast both animations, so a finish that had survived would show up in the
    // counter.
    engine.RunFor(0.1f);
    p->OnClickClose([&] { closed = true; });
    engine.RunFor(0.5f);
    EXPECT_TRUE(closed);
    EXPECT_EQ(p->finished, 0);
    EXPECT_FALSE(p->gameObject().activeSelf());
}

TEST_F(PopupBaseTest, ReopeningWithinTheCloseKeepsThePopupAndDropsTheCloseAction) {
    TestPopup* p = MakePopup("Popup");
    p->Open();
    engine.RunFor(0.4f);
    int actions = 0;
    p->OnClickClose([&] { ++actions; });
    // Half of the 0.2 s close has passed, so its action has not run yet. The reopening cancels it
    // for good: a further second brings no action, while finished reaches 2, one for each opening.
    engine.RunFor(0.1f);
    p->Open();
    EXPECT_FALSE(p->isTweenPlayingClose);
    engine.RunFor(1);
    EXPECT_TRUE(p->gameObject().activeSelf());
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(p->finished, 2);
    EXPECT_TRUE(HasBackEntry(p->gameObject()));
}

// The popup is hidden from outside while it shrinks: by itself, or with the lobby root it lies on
// (the lobby goes away and comes back). Its close animation cannot end while hidden; the popup
// must not come back half closed, and the next opening from the screen's button opens it in full
// and lets it close again.
TEST_F(PopupBaseTest, APopupHiddenWhileItClosesOpensAgainFromItsButton) {
    GameObject* lobby = UiTesting::MakeLobbyRoot(engine);
    GameObject* openerObject = lobby->AddChild("btnOpen");
    auto* rect = openerObject->AddComponent<Platform::RectTransform>();
    rect->anchoredPosition = {0, -400};
    rect->sizeDelta = {200, 100};
    openerObject->AddComponent<Platform::Image>();
    auto* opener = openerObject->AddComponent<Button>();
    auto tap = [&](const GameObject& target) {
        engine.TapOn(target);
        engine.Frame();
    };
    for (bool withTheLobby : {false, true}) {
        SCOPED_TRACE(withTheLobby ? "hidden with the lobby" : "hidden by itself");
        TestPopup* p = MakePopup(withTheLobby ? "OnTheLobby" : "Alone");
        p->rectTransform = p->gameObject().GetComponent<Platform::RectTransform>();  // laid over the lobby
        // Each pass makes a new popup but shares the opener button. The listener is removed at the
        // end of the pass, or the second pass's tap would open the first popup as well.
        const int listener = opener->onClick.AddListener([p] { p->Open(); });
        tap(*openerObject);
        engine.RunFor(0.4f);
        ASSERT_EQ(StateOf(p), (State{true, true, true, true}));
        tap(p->btnClose2->gameObject());
        ASSERT_EQ(p->closeRequests, 1);
        // Stops halfway through the 0.2 s close, so the popup is hidden with its animation
        // unfinished.
        engine.RunFor(0.1f);
        GameObject& hidden = withTheLobby ? *lobby : p->gameObject();
        hidden.SetActive(false);
        engine.RunFor(0.5f);
        // Changes nothing in the first pass, where the lobby stayed active; in the second it
        // brings the lobby back with the popup on it.
        lobby->SetActive(true);
        engine.RunFor(0.5f);
        EXPECT_FALSE(p->gameObject().activeInHierarchy()) << "closed, as the player asked";
        EXPECT_FALSE(HasBackEntry(p->gameObject()));

        tap(*openerObject);
        engine.RunFor(0.4f);
        EXPECT_EQ(StateOf(p), (State{true, true, true, true}));
        // One finish for each of the two openings; the interrupted close must not add one.
        EXPECT_EQ(p->finished, 2);
        tap(p->btnClose2->gameObject());
        engine.RunFor(0.4f);
        EXPECT_EQ(p->closeRequests, 2);
        EXPECT_EQ(StateOf(p), (State{false, false, false, true}));
        opener->onClick.RemoveListener(listener);
    }
}

TEST_F(PopupBaseTest, ASecondCloseRequestIsIgnoredAndTheSoundPlaysOnlyInTheGameScene) {
    for (bool inMatch : {false, true}) {
        SCOPED_TRACE(inMatch ? "match controller present" : "no match controller");
        auto* match = inMatch ? MakeMatch() : nullptr;
        // Drops the sounds logged in the previous pass, so that the count below covers this popup
        // alone.
        engine.audioLog().Clear();
        TestPopup* p = MakePopup(inMatch ? "InGame" : "OnTitle");
        p->Open();
        engine.RunFor(0.4f);
        int actions = 0;
        p->OnClickClose([&] { ++actions; });
        engine.RunFor(0.05f);
        // Two more requests arrive 0.05 s into the 0.2 s close, one with an action and one
        // without; neither the action nor the sound may come twice.
        p->OnClickClose([&] { ++actions; });
        p->OnClickClose();
        engine.RunFor(0.5f);
        EXPECT_EQ(actions, 1);
        EXPECT_EQ(CloseSounds(), inMatch ? 1 : 0);
        if (match) Platform::Destroy(&match->gameObject());
        engine.Frame();
    }
}

// No time is run in this test. The states are checked straight after the calls, so the finish and
// the close action have to happen inside the calls themselves.
TEST_F(PopupBaseTest, WithoutATweenThePopupOpensAndClosesAtOnce) {
    TestPopup* p = MakePopup("Plain", false);
    p->Open();
    EXPECT_EQ(StateOf(p), (State{true, true, true, true}));
    EXPECT_EQ(p->finished, 1);

    int actions = 0;
    p->OnClickClose([&] { ++actions; });
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_EQ(actions, 1);
    // The flag stays set until the next Open: a further request is ignored.
    EXPECT_TRUE(p->isTweenPlayingClose);
    p->OnClickClose([&] { ++actions; });
    EXPECT_EQ(actions, 1);
    p->Open();
    EXPECT_FALSE(p->isTweenPlayingClose);
}

TEST_F(PopupBaseTest, TheBackKeyClosesOnlyTheTopmostPopup) {
    TestPopup* first = MakePopup("First");
    TestPopup* second = MakePopup("Second");
    first->Open();
    engine.RunFor(0.1f);
    second->Open();
    engine.RunFor(0.4f);
    first->Open();  // already active: keeps its one entry, below the second's
    engine.RunFor(0.4f);
    EXPECT_EQ(backKey->list.size(), 2u);

    // The back key ends up in OnClickClose, as closeRequests shows. The 0.3 s wait lets the close
    // run out, so that the next press meets the first popup on top.
    engine.PressBack();
    engine.RunFor(0.3f);
    EXPECT_EQ(second->closeRequests, 1);
    EXPECT_FALSE(second->gameObject().activeSelf());
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(first->closeRequests, 0);

    engine.PressBack();
    engine.RunFor(0.3f);
    EXPECT_FALSE(first->gameObject().activeSelf());
}

// MakePopup adds no listener to the button, so a counted press shows that the popup hooked it up
// itself and that the call lands in the override.
TEST_F(PopupBaseTest, TheCloseButtonReachesTheReplacedClose) {
    TestPopup* p = MakePopup("Popup");
    p->Open();
    p->btnClose2->Press();  // disabled while the popup grows
    EXPECT_EQ(p->closeRequests, 0);
    engine.RunFor(0.4f);
    p->btnClose2->Press();
    EXPECT_EQ(p->closeRequests, 1);
}

TEST_F(PopupBaseTest, CreationSharesTheDialogCurveAndRaisesTitleEffects) {
    auto* dialog = engine.Load<UISystemPopup>(UISystemPopup::RESOURCE_PATH);
    ASSERT_NE(dialog, nullptr);
    TestPopup* shared = nullptr;
    TestPopup* own = nullptr;
    Platform::EffectRenderer* fx = nullptr;
    for (bool independent : {false, true}) {
        // The fields are set inside the callback because no frame runs before the checks below:
        // the set-up that reads them has to have seen them by then.
        engine.Build("P", [&](GameObject& root) {
            root.AddComponent<Platform::Canvas>()->sortingOrder = 7;
            auto* popup = root.AddComponent<TestPopup>();
            popup->tweenScale = root.AddComponent<TweenScale>();
            popup->IndependentAnim = independent;
            GameObject* holder = root.AddChild("fxTitle");
            popup->fxTitle = holder;
            fx = holder->AddChild("Sparkle")->AddComponent<Platform::EffectRenderer>();
            (independent ? own : shared) = popup;
        });
    }
    EXPECT_EQ(shared->tweenScale->mAnimCurve, dialog->GetPopupTween()->mAnimCurve);
    EXPECT_NE(own->tweenScale->mAnimCurve, dialog->GetPopupTween()->mAnimCurve);
    // fx holds the effect of the popup built last, the independent one. It must be drawn one step
    // above its canvas: 7 + 1 = 8.
    EXPECT_EQ(fx->sortingOrder, 8);
}

// The popup starts with a size and scale that do not fit the lobby, and Open has to correct both
// at once. The tween sits on the Panel child, so the root's own scale reads 1 without waiting for
// the animation.
TEST_F(PopupBaseTest, OpenLaysThePopupOverTheLobbyRoot) {
    GameObject* lobby = UiTesting::MakeLobbyRoot(engine);
    TestPopup* p = MakePopup("Popup");
    auto* rect = p->gameObject().GetComponent<Platform::RectTransform>();
    p->rectTransform = rect;
    rect->sizeDelta = {300, 300};
    p->gameObject().transform().SetLocalScale({2, 2, 2});
    p->Open();
    EXPECT_EQ(p->gameObject().parent(), lobby);
    EXPECT_EQ(rect->size(), (Platform::Vector2{720, 1280}));
    EXPECT_EQ(p->gameObject().transform().localScale(), (Platform::Vector3{1, 1, 1}));
}

}  // namespace
}  // namespace Brindle

namespace Brindle {
namespace {

// LoadOnce builds from the template when the held reference has no live popup, and otherwise hands
// back the one it holds. The builds counter tells the two cases apart.
TEST_F(PopupBaseTest, PopupsLoadOnFirstUseAndAreKept) {
    int builds = 0;
    Platform::Resources::Get().RegisterTemplate("UIPopup/UITestPopup", [&](GameObject& root) {
        ++builds;
        root.AddComponent<TestPopup>();
    });
    Platform::Ref<TestPopup> held;
    TestPopup* p = UIPopupBase::LoadOnce(held, "UIPopup/UITestPopup");
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_FALSE(HasBackEntry(p->gameObject()));
    EXPECT_EQ(UIPopupBase::LoadOnce(held, "UIPopup/UITestPopup"), p);
    EXPECT_EQ(builds, 1);
    // After the destruction and a frame the held reference counts as empty, so the template runs a
    // second time. The pointer p is dead from here on.
    Platform::Destroy(&p->gameObject());
    engine.Frame();
    EXPECT_NE(UIPopupBase::LoadOnce(held, "UIPopup/UITestPopup"), nullptr);
    EXPECT_EQ(builds, 2);
    // A path with no template registered gives null.
    Platform::Ref<TestPopup> none;
    EXPECT_EQ(UIPopupBase::LoadOnce(none, "UIPopup/NoSuchPopup"), nullptr);
}

}  // namespace
}  // namespace Brindle
