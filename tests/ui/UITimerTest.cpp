/*
 * Checks the countdown and elapsed-time texts, first as plain formatting functions and then on
 * live timer labels. The formatting tests pass the unit texts in directly and need no engine. The
 * label tests patch small text tables, put a timer beside a label and move the engine's clock
 * forward, reading the text and counting callbacks after each step. Deadlines are whole seconds on
 * the engine's own clock, so nothing waits for real time. UITimer and UITimerTeam share most
 * behaviour, and the later tests pin down where they differ.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "platform/engine/Log.h"
#include "support/TestEngine.h"
#include "ui/UITimer.h"

namespace Brindle {
namespace {

using Platform::GameObject;
using Platform::Label;
using Testing::TestEngine;

// The name row gives the columns and the other rows follow it: the key, then the English text.
constexpr const char* kSystemTexts = R"({
  "name": ["ID", "en"],
  "TEXT_TIMER_ONLY_DAY": ["TEXT_TIMER_ONLY_DAY", "d"],
  "TEXT_TIMER_ONLY_HOUR": ["TEXT_TIMER_ONLY_HOUR", "h"],
  "TEXT_TIMER_ONLY_MINUTE": ["TEXT_TIMER_ONLY_MINUTE", "m"],
  "TEXT_TIMER_ONLY_SECOND": ["TEXT_TIMER_ONLY_SECOND", "s"]
})";
constexpr const char* kGameTexts = R"({
  "name": ["ID", "en"],
  "TEXT_TIMER_AGO_DAY": ["TEXT_TIMER_AGO_DAY", "{0}d {1}h ago"],
  "TEXT_TIMER_AGO_HOUR": ["TEXT_TIMER_AGO_HOUR", "{0}h {1}m ago"],
  "TEXT_TIMER_AGO_MINUTE": ["TEXT_TIMER_AGO_MINUTE", "{0}m ago"],
  "TEXT_TIMER_AGO_SECOND": ["TEXT_TIMER_AGO_SECOND", "just now"]
})";

// Expected text of the non-digital layouts, which the labels wrap in a font weight; the digital
// layout is compared without it.
std::string Tagged(const std::string& s) { return "<font-weight=300>" + s + "</font-weight>"; }

struct TimerFixture : ::testing::Test {
    TestEngine engine{0.25f};
    void SetUp() override {
        Platform::Log::SetEcho(false);
        // The tables are static and outlive a test, so they are cleared before patching and again
        // in TearDown.
        TextDataManager::ClearAll();
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", 10);
        ASSERT_TRUE(TextDataManager::PatchSystemText(kSystemTexts));
        ASSERT_TRUE(TextDataManager::PatchText(kGameTexts));
        engine.CreateObject("Texts")->AddComponent<TextDataManager>();
    }
    void TearDown() override { TextDataManager::ClearAll(); }

    template <class T>
    T* Make() {
        GameObject* o = engine.CreateObject("Timer");
        auto* label = o->AddComponent<Label>();
        auto* timer = o->AddComponent<T>();
        timer->txtTime = label;
        return timer;
    }
    // Cuts the clock to whole seconds, the unit in which the timers take their deadlines.
    int Now() { return static_cast<int>(engine.clock().realtimeSinceStartupAsDouble()); }
};

TEST(CountdownFormat, LayoutsByLargestUnit) {
    const CountdownTexts t{"d", "h", "m", "s", "", "", "", ""};
    struct Case { CountdownLayout layout; int sec; const char* text; };
    // 3725 s is 1 h 2 min 5 s and 90061 s is 1 d 1 h 1 min 1 s. DIGITAL shows hours, minutes and
    // seconds from an hour up, but days and hours from a day up, so 90000 s (25 h) gives 01:01.
    // DEFAULT shows the two largest units, SIMPLE the largest alone, and ALL everything from the
    // largest down, zeros included: 3600 s gives 1h 0m 0s. A value outside the enum gives an empty
    // text.
    const Case cases[] = {
        {CountdownLayout::DIGITAL, 3725, "01:02:05"},
        {CountdownLayout::DIGITAL, 59, "00:59"},
        {CountdownLayout::DIGITAL, 90000, "01:01"},
        {CountdownLayout::DIGITAL, 0, "00:00"},
        {CountdownLayout::DIGITAL, 600, "10:00"},
        {CountdownLayout::DEFAULT, 3725, "1h 2m"},
        {CountdownLayout::DEFAULT, 90061, "1d 1h"},
        {CountdownLayout::DEFAULT, 125, "2m 5s"},
        {CountdownLayout::DEFAULT, 7, "7s"},
        {CountdownLayout::SIMPLE, 90061, "1d"},
        {CountdownLayout::SIMPLE, 3725, "1h"},
        {CountdownLayout::SIMPLE, 60, "1m"},
        {CountdownLayout::SIMPLE, 0, "0s"},
        {CountdownLayout::ALL, 90061, "1d 1h 1m 1s"},
        {CountdownLayout::ALL, 3600, "1h 0m 0s"},
        {CountdownLayout::ALL, 61, "1m 1s"},
        {CountdownLayout::ALL, 9, "9s"},
        {static_cast<CountdownLayout>(7), 100, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatLeftTime(c.layout, c.sec, t, false), c.text) << c.sec;
        // The team flag must not change any of these results.
        EXPECT_EQ(FormatLeftTime(c.layout, c.sec, t, true), c.text) << c.sec << " (team)";
    }
}

TEST(CountdownFormat, AgoTexts) {
    const CountdownTexts t{"", "", "", "", "{0}d{1}h", "{0}h{1}m", "{0}m", "now"};
    struct Case { int ago; const char* text; };
    // The values sit on both sides of each unit's limit. Division rounds down: 3599 s is 59 whole
    // minutes, and 86399 s is still 23h59m, one second short of a day.
    for (Case c : {Case{59, "now"}, Case{60, "1m"}, Case{3599, "59m"}, Case{3600, "1h0m"}, Case{86399, "23h59m"},
                   Case{86400, "1d0h"}, Case{90000, "1d1h"}})
        EXPECT_EQ(FormatAgoTime(c.ago, t), c.text) << c.ago;
}

TEST_F(TimerFixture, CountsDownShowsZeroAtTheDeadlineAndCompletesOneTickLater) {
    auto* timer = Make<UITimer>();
    int completed = 0, updates = 0;
    const int deadline = Now() + 2;
    // Init draws the first text and runs the update callback before any frame passes.
    timer->Init(UITimer::TimerType::SIMPLE, deadline, "", [&] { ++completed; }, [&] { ++updates; });
    EXPECT_EQ(timer->txtTime->text, Tagged("2s"));
    EXPECT_EQ(updates, 1);
    engine.RunFor(1);
    EXPECT_EQ(timer->txtTime->text, Tagged("1s"));
    engine.RunFor(1);
    EXPECT_EQ(timer->txtTime->text, Tagged("0s"));
    EXPECT_EQ(completed, 0);
    engine.RunFor(1);
    EXPECT_EQ(completed, 1);
    // One update each for 2s, 1s and 0s; the tick that completes adds none.
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(timer->IsRoutineRunning(UITimer::ROUTINE));
    engine.RunFor(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(TimerFixture, PastDeadlineCompletesAtOnceWithZero) {
    // Moves the clock on first, so that a deadline three seconds back is not a negative time.
    engine.RunFor(10);
    for (auto layout : {CountdownLayout::DIGITAL, CountdownLayout::DEFAULT}) {
        auto* timer = Make<UITimerTeam>();
        int completed = 0;
        // Completion runs inside Init, before any frame, and a null update callback is accepted.
        timer->Init(layout, Now() - 3, "", [&] { ++completed; }, nullptr);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(timer->txtTime->text, layout == CountdownLayout::DIGITAL ? "00:00" : Tagged("0s"));
    }
}

TEST_F(TimerFixture, OuterFormatWrapsTheTimeExceptDigital) {
    auto* timer = Make<UITimer>();
    timer->Init(UITimer::TimerType::DEFAULT, Now() + 3725, "Ends in {0}!", nullptr, nullptr);
    // The weight tag goes around the whole sentence, not just around the time put in for {0}.
    EXPECT_EQ(timer->txtTime->text, Tagged("Ends in 1h 2m!"));
    timer->Init(UITimer::TimerType::DIGITAL, Now() + 3725, "Ends in {0}!", nullptr, nullptr);
    EXPECT_EQ(timer->txtTime->text, "01:02:05");
}

TEST_F(TimerFixture, CompletionMayRestartTheLabel) {
    auto* timer = Make<UITimer>();
    int rounds = 0;
    // The callback refers to itself by reference, so it has to stay in scope until the engine has
    // finished running.
    std::function<void()> again = [&] {
        if (++rounds < 3) timer->Init(UITimer::TimerType::SIMPLE, Now() + 1, "", again, nullptr);
    };
    timer->Init(UITimer::TimerType::SIMPLE, Now() + 1, "", again, nullptr);
    // A round takes two seconds, one to reach zero and one more tick to complete, so three rounds
    // end after six seconds, inside these seven.
    engine.RunFor(7);
    EXPECT_EQ(rounds, 3);
    // Zero here shows that a restart from inside the completion leaves no earlier routine behind.
    EXPECT_EQ(timer->runningRoutineCount(), 0);
}

TEST_F(TimerFixture, ClearTimerStopsSilentlyAndOnlyUITimerResumesAfterReactivation) {
    auto* timer = Make<UITimer>();
    auto* team = Make<UITimerTeam>();
    int completed = 0;
    timer->Init(UITimer::TimerType::SIMPLE, Now() + 100, "", [&] { ++completed; }, nullptr);
    team->Init(UITimerTeam::TimerTypeTeam::SIMPLE, Now() + 100, "", [&] { ++completed; }, nullptr);
    for (GameObject* o : {&timer->gameObject(), &team->gameObject()}) {
        // Deactivating an object stops its routines; the two checks below show which timer starts
        // its own again.
        o->SetActive(false);
        o->SetActive(true);
    }
    EXPECT_TRUE(timer->IsRoutineRunning(UITimer::ROUTINE));
    EXPECT_FALSE(team->IsRoutineRunning(UITimer::ROUTINE));

    timer->ClearTimer();
    // Waits past a one-second tick, since the cleared timer is only expected to show zero by its
    // next refresh.
    engine.RunFor(1.5f);
    EXPECT_EQ(timer->txtTime->text, Tagged("0s"));
    engine.RunFor(2);
    EXPECT_FALSE(timer->IsRoutineRunning(UITimer::ROUTINE));
    // Neither the cleared timer nor the stopped team timer may report completion; both share this
    // counter.
    EXPECT_EQ(completed, 0);
}

TEST_F(TimerFixture, OnceRefreshesStopTheCountAndTextsComeFromTheTables) {
    auto* timer = Make<UITimer>();
    timer->Init(UITimer::TimerType::ALL, Now() + 100, "", nullptr, nullptr);
    // Takes a deadline, while RefreshAgoTimeOnce takes the seconds already elapsed and
    // RefreshLeftTime the seconds remaining.
    timer->RefreshTimeOnce(Now() + 61);
    EXPECT_FALSE(timer->IsRoutineRunning(UITimer::ROUTINE));
    EXPECT_EQ(timer->txtTime->text, Tagged("1m 1s"));
    timer->RefreshAgoTimeOnce(59);
    EXPECT_EQ(timer->txtTime->text, Tagged(Tagged("just now")));
    auto* team = Make<UITimerTeam>();
    team->RefreshAgoTime(60);
    EXPECT_EQ(team->txtTime->text, Tagged(Tagged("1m ago")));

    // Without a text manager, UITimer's unit layouts show nothing; the team label still looks up.
    Destroy(&TextDataManager::instance->gameObject());
    // Gives the destruction a frame to take effect before the labels are refreshed.
    engine.Frame();
    timer->RefreshLeftTime(5);
    EXPECT_EQ(timer->txtTime->text, Tagged(""));
    team->RefreshLeftTime(5);
    // The patched tables are static and survive the destroyed component, so this lookup still
    // finds the unit text.
    EXPECT_EQ(team->txtTime->text, Tagged("5s"));
}

}  // namespace
}  // namespace Brindle
