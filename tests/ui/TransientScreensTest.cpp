/*
 * Steps engine time to check the screens that come and go by themselves: a waiting overlay, a
 * label that counts dots, a sliding notice and a toast. Tests look at a screen shortly before and
 * shortly after the moment it should change, so the run times add up to a timeline within each
 * test. Several tests open a screen again while an earlier wait or movement is still running, and
 * the earlier one must then have no effect. The fixture loads only the overlay; the other screens
 * are made by their own tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "ui/UIPopToast.h"
#include "ui/UISystemLoading.h"
#include "ui/UISystemNotice.h"

namespace Brindle {
namespace {

using Platform::GameObject;

class TransientScreensTest : public UiTesting::UiFixture {
protected:
    UISystemLoading* overlay = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        overlay = engine.Load<UISystemLoading>(UISystemLoading::RESOURCE_PATH);
        ASSERT_NE(overlay, nullptr);
        engine.Frame();
    }
    // True only when the overlay is active, the spinner is active and the background is dark
    // enough. The full dim has an alpha of 0x66 / 255 = 0.4, which passes the limit of 0.3, while
    // a clear background fails it.
    bool Dimmed() const {
        return overlay->gameObject().activeSelf() && overlay->sprBackground->color.a > 0.3f &&
               overlay->objLoading->activeSelf();
    }
    std::string Info() const { return overlay->txtInfo->PlainText(); }
};

TEST_F(TransientScreensTest, TheOverlayHidesAtStartAndAShortWaitNeverDims) {
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    overlay->On(false);
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    EXPECT_EQ(overlay->sprBackground->color, Platform::Color::clear());
    for (int i = 0; i < 170; ++i) {  // 2.83 s
        engine.Frame();
        // Checked in every frame, so a dim that lasts a single frame is caught too, and the first
        // failure stops the loop.
        ASSERT_FALSE(Dimmed()) << "frame " << i;
    }
    overlay->Off();
    // Goes on to about 4.8 s after On, well past the 3 s mark, so a wait that Off failed to cancel
    // would show up here.
    engine.RunFor(2);
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    EXPECT_FALSE(overlay->isOn);
}

TEST_F(TransientScreensTest, AfterThreeSecondsTheOverlayDimsAndTheSpinnerTurnsIn45DegreeSteps) {
    overlay->On(false);
    engine.RunFor(2.9f);
    EXPECT_FALSE(Dimmed());
    // 2.9 + 0.2 = 3.1 s, so the two checks lie on either side of the 3 s limit.
    engine.RunFor(0.2f);
    ASSERT_TRUE(Dimmed());
    EXPECT_NEAR(overlay->sprBackground->color.a, 0x66 / 255.0f, 1e-6f);

    const float before = overlay->loadingAngle.z;
    engine.RunFor(1);
    // The spinner turns towards negative z, so the earlier angle minus the later one is positive.
    const float turned = before - overlay->loadingAngle.z;
    // Multiples of 45 are exact in a float, so the remainder can be compared with zero. The bounds
    // below allow 9 to 12 steps in the second, that is 405 to 540 degrees.
    EXPECT_EQ(std::fmod(turned, 45.0f), 0.0f);
    EXPECT_GE(turned, 9 * 45.0f);
    EXPECT_LE(turned, 12 * 45.0f);
    EXPECT_EQ(overlay->objLoading->transform().localEulerAngles(), overlay->loadingAngle);
}

TEST_F(TransientScreensTest, InfoLinesSurviveTheWaitOfAnEarlierClearOverlay) {
    overlay->On(false);
    engine.RunFor(1);
    // Turning on with true dims at once, without the 3 s wait. It comes 1 s into the wait of the
    // first call, which would otherwise end 2 s later.
    overlay->On(true);
    overlay->SetInfoText(2);
    EXPECT_TRUE(Dimmed());
    EXPECT_EQ(Info(), "Connection lost");
    engine.RunFor(4);  // the earlier 3 s wait must not fire and empty the line
    EXPECT_EQ(Info(), "Connection lost");

    const std::vector<std::pair<int, std::string>> texts = {{1, "Opponent lost"}, {2, "Connection lost"}, {0, ""}, {7, ""}};
    // The types are set one after another on the same overlay, so each has to replace the line
    // left by the one before.
    for (const auto& [type, text] : texts) {
        overlay->SetInfoText(type);
        EXPECT_EQ(Info(), text) << type;
    }
    overlay->SetInfoText(1);
    overlay->ShowLoading(false);
    EXPECT_EQ(Info(), "");
}

TEST_F(TransientScreensTest, TheTitleTransitionRunsItsEffectsThenHides) {
    GameObject* lobby = UiTesting::MakeLobbyRoot(engine, false);
    // Hidden beforehand, so that finding it active later shows that the transition turned it on.
    lobby->SetActive(false);
    auto on = [&](std::size_t i) { return overlay->uiEffects[i]->IsPlaying(); };

    overlay->TitleLoading();
    EXPECT_FALSE(overlay->sprBackground->gameObject().activeSelf());
    EXPECT_TRUE(on(0));
    engine.RunFor(1.5f);
    EXPECT_TRUE(on(0));
    EXPECT_FALSE(on(1));
    // The effects play one at a time: the first gives way between 1.5 and 1.6 s, the third is
    // playing by 2.6 s with the lobby shown, and at 3.6 s the overlay is gone.
    engine.RunFor(0.1f);
    EXPECT_FALSE(on(0));
    EXPECT_TRUE(on(1));
    EXPECT_FALSE(lobby->activeSelf());
    engine.RunFor(1);
    EXPECT_FALSE(on(1));
    EXPECT_TRUE(on(2));
    EXPECT_TRUE(lobby->activeSelf());
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    engine.RunFor(1);
    EXPECT_FALSE(overlay->gameObject().activeSelf());
}

TEST_F(TransientScreensTest, TheLoadingLabelCountsItsDots) {
    GameObject* o = engine.CreateObject("Loading");
    auto* loading = o->AddComponent<UILoading>();
    loading->txtLoading = o->AddComponent<Platform::Label>();
    o->SetActive(false);
    loading->ShowLoading();
    // The first sample is taken right after ShowLoading, followed by one every 0.5 s. Four texts
    // make a cycle, so the fifth sample is without dots again.
    std::vector<std::string> seen{loading->txtLoading->text};
    for (int i = 0; i < 5; ++i) {
        engine.RunFor(0.5f);
        seen.push_back(loading->txtLoading->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"LOADING", "LOADING.", "LOADING..", "LOADING...", "LOADING", "LOADING."}));
    loading->HideLoading();
    EXPECT_FALSE(o->activeSelf());
    // The label was hidden while it showed one dot. Showing it again starts the count afresh
    // instead of going on from there.
    loading->ShowLoading();
    EXPECT_EQ(loading->txtLoading->text, "LOADING");
}

TEST_F(TransientScreensTest, TheNoticeSlidesInStaysTwoSecondsAndSlidesOut) {
    auto* notice = engine.Load<UISystemNotice>(UISystemNotice::RESOURCE_PATH);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->gameObject().activeSelf());
    auto y = [&] { return notice->rectTrans->anchoredPosition.y; };

    int firstDone = 0, secondDone = 0;
    // The checks follow one timeline: sliding in at 0.25 s, at rest at 0.55 and 2.45 s, nearly out
    // at 3.05 s, hidden with the callback run at 3.15 s.
    notice->Open("saved", [&] { ++firstDone; });
    EXPECT_EQ(notice->lblText->text, "saved");
    EXPECT_EQ(y(), -200);
    engine.RunFor(0.25f);
    EXPECT_GT(y(), -200 + 100);  // ease-out: more than half the way at half the time
    EXPECT_LT(y(), 0);
    engine.RunFor(0.3f);
    EXPECT_EQ(y(), 0);
    engine.RunFor(1.9f);
    EXPECT_EQ(y(), 0);
    engine.RunFor(0.6f);
    EXPECT_LT(y(), -150);
    engine.RunFor(0.1f);
    EXPECT_EQ(y(), -200);
    EXPECT_EQ(firstDone, 1);
    EXPECT_FALSE(notice->gameObject().activeSelf());

    // A second notice within 2.5 s takes over: only its callback runs.
    notice->Open("one", [&] { ++firstDone; });
    // By now the first notice rests at 0. The second one puts it back at -200 and slides in again,
    // and 4 s is enough for its whole run.
    engine.RunFor(1.5f);
    notice->Open("two", [&] { ++secondDone; });
    EXPECT_EQ(y(), -200);
    engine.RunFor(4);
    // Still 1 from the first part of the test, so the callback of "one" was dropped.
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(notice->lblText->text, "two");
}

TEST_F(TransientScreensTest, AToastWaitsForALateTapOrClosesItself) {
    auto* toast = engine.Load<UIPopToast>(UIPopToast::RESOURCE_PATH);
    ASSERT_NE(toast, nullptr);
    EXPECT_FALSE(toast->gameObject().activeSelf());
    auto scale = [&] { return toast->tweenScale->transform().localScale().x; };

    toast->Open("Pick a block", false);
    EXPECT_EQ(toast->textMsg->text, "Pick a block");
    engine.RunFor(0.3f);
    toast->btnClick->Press();  // too early: ignored
    EXPECT_TRUE(toast->gameObject().activeSelf());
    // The growing is already over here, so the toast ignores taps for longer than its opening
    // animation lasts.
    EXPECT_FLOAT_EQ(scale(), 1);
    engine.RunFor(5);
    EXPECT_TRUE(toast->gameObject().activeSelf());  // without autoClose it waits
    toast->btnClick->Press();
    // The tap hides the toast at once, with no frame in between.
    EXPECT_FALSE(toast->gameObject().activeSelf());

    toast->Open("Extra move", true);
    // The toast is still shrinking at 1.1 s and gone at 1.4 s, all without a tap.
    engine.RunFor(1.1f);
    EXPECT_TRUE(toast->gameObject().activeSelf());
    EXPECT_LT(scale(), 1);  // scaling out
    engine.RunFor(0.3f);
    EXPECT_FALSE(toast->gameObject().activeSelf());
    EXPECT_TRUE(toast->coOpen.has_value());  // held until the next opening closes it

    toast->Open("First", true);
    engine.RunFor(0.1f);
    const float grown = scale();
    toast->Open("Second", true);  // restarts the opening from the start scale
    EXPECT_LT(scale(), grown);
    engine.RunFor(0.95f);
    EXPECT_TRUE(toast->gameObject().activeSelf());  // the first one's auto close did not carry over
    EXPECT_EQ(toast->textMsg->text, "Second");
}

}  // namespace
}  // namespace Brindle
