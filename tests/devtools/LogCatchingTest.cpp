// The log catcher: capture from many threads under its bound, the circle gesture, the short log
// with its pause, and the log scene's filters, rows and detail popup, tapped through the event system.
#include <gtest/gtest.h>

#include <cmath>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "base/Numbers.h"
#include "devtools/LogCatching.h"
#include "devtools/UILogScene.h"
#include "platform/engine/Log.h"
#include "support/TestEngine.h"

namespace Brindle {
namespace {

using Platform::Log;
using Platform::Vector2;
using Testing::TestEngine;

constexpr float kPi = 3.14159265f;

// Points of a circle of radius r around c, a step of `degrees` apart, starting at angle `from`.
std::vector<Vector2> Circle(Vector2 c, float r, float degrees = 20, float turns = 1, float from = 0) {
    std::vector<Vector2> points;
    // The small slack keeps the closing point in when the additions round upwards. A step of 20
    // degrees gives 19 points for a full turn, a step of 45 gives 9.
    for (float a = 0; a <= 360 * turns + 0.01f; a += degrees) {
        const float t = (from + a) * kPi / 180;
        points.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
    }
    return points;
}

// The frame after Create matters: the catcher starts in it, and lines logged earlier would not be
// caught. Echo is off so that the many test lines don't fill the console, and TearDown turns it on
// again for the other tests.
class Catcher : public ::testing::Test {
protected:
    TestEngine engine;
    LogCatching* catcher = nullptr;

    void SetUp() override {
        Log::SetEcho(false);
        catcher = LogCatching::Create(engine);
        engine.Frame();  // started: capturing
    }
    void TearDown() override { Log::SetEcho(true); }

    // The pointer held along the points, one frame each, then released.
    void Stroke(const std::vector<Vector2>& points) {
        // At least one point is needed, since the stroke goes down on the first.
        engine.input().QueuePointerDown(points.front());
        engine.Frame();
        // One move per frame lets the gesture see every point. The pointer is still down when this
        // loop ends; a test lifts it with Release, or leaves it held on purpose.
        for (std::size_t i = 1; i < points.size(); ++i) {
            engine.input().QueuePointerMove(points[i]);
            engine.Frame();
        }
    }
    void Release(Vector2 at) {
        engine.input().QueuePointerUp(at);
        engine.Frame();
    }
    UILogScene* Scene() const {
        auto* root = engine.Find(LogCatching::LOG_SCENE);
        // Null means that the log scene is not loaded, so callers check the result before they use
        // it.
        return root ? root->GetComponent<UILogScene>() : nullptr;
    }
};

TEST_F(Catcher, KeepsTheNewestLinesOfManyThreadsEachInItsOrder) {
    constexpr int kThreads = 8, kLines = 400;  // 3200 lines through a list of 1000
    std::latch go(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &go] {
            // The latch holds the threads until all eight have arrived, so their lines really
            // interleave and don't come one thread after another.
            go.arrive_and_wait();
            for (int i = 0; i < kLines; ++i) Log::Info("t" + std::to_string(t) + " " + std::to_string(i));
        });
    // Joining first guarantees that every line has been logged before the list is read.
    for (auto& th : threads) th.join();
    const auto lines = catcher->GetLogList();
    ASSERT_EQ(lines.size(), 1000u);
    EXPECT_TRUE(catcher->isAfterAdd());
    // The oldest lines go first, so what is kept of each thread is an unbroken run up to its last line.
    std::vector<int> last(kThreads, -1);
    for (const LogData& line : lines) {
        const auto blank = line.log.find(' ');
        ASSERT_NE(blank, std::string::npos) << line.log;
        // A line such as "t3 17" has its blank at 2, so the thread is the one character from
        // position 1 and the number is what follows the blank. Text that is no number becomes -1
        // and fails the range check below, before it can be used as an index.
        const int t = Base::TryParseInteger<int>(std::string_view(line.log).substr(1, blank - 1), Base::kExactNumber).value_or(-1);
        const int i = Base::TryParseInteger<int>(std::string_view(line.log).substr(blank + 1), Base::kExactNumber).value_or(-1);
        ASSERT_TRUE(t >= 0 && t < kThreads) << line.log;
        int& previous = last[static_cast<std::size_t>(t)];
        // The first line kept of a thread may have any number, because earlier ones may have been
        // dropped. From then on each must be exactly one higher: a gap or a swap would show lines
        // lost or reordered within a thread.
        if (previous >= 0) {
            EXPECT_EQ(i, previous + 1) << "thread " << t << " out of order or with a gap";
        }
        previous = i;
        EXPECT_EQ(line.logType, LogType::Log);
        EXPECT_EQ(line.time.size(), 8u);
    }
    for (int t = 0; t < kThreads; ++t) {
        // A thread that finished early may have had all its lines pushed out by the others, so
        // only threads with a line left are checked for their last one.
        if (last[static_cast<std::size_t>(t)] >= 0) {
            EXPECT_EQ(last[static_cast<std::size_t>(t)], kLines - 1) << "thread " << t;
        }
    }
    // Whichever thread logged last, its final line is number 399, so the newest entry must carry
    // that number.
    EXPECT_EQ(lines.back().log.substr(lines.back().log.find(' ') + 1), std::to_string(kLines - 1));
}

TEST_F(Catcher, TheLineAfterTheBoundDropsTheOldestAndKindsFollowTheLevel) {
    for (int i = 0; i < 1000; ++i) Log::Info("line " + std::to_string(i));
    // Exactly 1000 lines still fit, so nothing has been dropped and the flag is unset. This count
    // relies on no other line being caught before the loop.
    EXPECT_FALSE(catcher->isAfterAdd());
    EXPECT_EQ(catcher->GetLogList().front().log, "line 0");
    Log::Warning("w");
    Log::Error("e");
    const auto lines = catcher->GetLogList();
    ASSERT_EQ(lines.size(), 1000u);
    EXPECT_EQ(lines.front().log, "line 2");
    EXPECT_TRUE(catcher->isAfterAdd());
    EXPECT_EQ(lines[998].logType, LogType::Warning);
    EXPECT_EQ(lines[999].logType, LogType::Error);
}

TEST_F(Catcher, NothingIsCapturedOnceTheCatcherIsGone) {
    engine.Destroy(&catcher->gameObject());
    engine.Frame();
    EXPECT_EQ(LogCatching::instance, nullptr);
    Log::Info("after");  // the listener is gone with it
    // There is no value left to compare: the test passes if logging without a catcher simply
    // returns.
    SUCCEED();
}

TEST(CircleGestureMaths, ClosedLoopsOfEnoughSizeCountAndOthersDoNot) {
    // The screen 720 x 1280: a loop must be longer than 500 and close within 250.
    struct Case {
        const char* what;
        std::vector<Vector2> points;
        bool counts;
    };
    const Vector2 c{360, 640};
    // Each refused path fails on a different rule. The small circle closes but is too short; the
    // half circle is about 625 long but its ends are 400 apart; the coarse circle is long enough
    // and closes, but has only nine points.
    const std::vector<Case> cases = {
        {"a circle of radius 150 (length 940)", Circle(c, 150), true},
        {"a circle of radius 60 (length 370)", Circle(c, 60), false},
        {"half a circle of radius 200 (ends 400 away)", Circle(c, 200, 20, 0.5f), false},
        {"nine points are too few", Circle(c, 150, 45), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CircleGesture g;
        // With one circle asked for, a single loop finishes the gesture, so each case tests the
        // loop rules and not the counting.
        g.numOfCircleToShow = 1;
        bool done = false;
        for (Vector2 p : k.points) {
            g.Held(p);
            // The question is asked after every point, as it would be in each frame. Once it has
            // been answered with true it is not asked again, so the result can't be lost on later
            // points.
            done = done || g.IsGestureDone(720, 1280);
        }
        EXPECT_EQ(done, k.counts);
    }
}

TEST(CircleGestureMaths, AStrokeThatTurnsBackRestartsTheCount) {
    CircleGesture g;
    const Vector2 c{360, 640};
    for (Vector2 p : Circle(c, 150)) {
        g.Held(p);
        g.IsGestureDone(720, 1280);
    }
    EXPECT_EQ(g.gestureCount, 1);
    // Ten points run right from x = 100 to 280, then ten run back from 300 to 120. The reversal
    // must clear the circle already counted and restart the point list, which therefore ends with
    // fewer than ten points and not all twenty.
    for (float x = 0; x < 200; x += 20) {  // right, then straight back
        g.Held({100 + x, 100});
        g.IsGestureDone(720, 1280);
    }
    for (float x = 200; x > 0; x -= 20) {
        g.Held({100 + x, 100});
        g.IsGestureDone(720, 1280);
    }
    EXPECT_EQ(g.gestureCount, 0);
    EXPECT_TRUE(g.gestureDetector.size() < 10);
}

TEST_F(Catcher, TwoCirclesWithTheHeldPointerOpenTheLogSceneAndAReleaseBetweenThemDoesNot) {
    const Vector2 c{360, 640};
    Stroke(Circle(c, 150));
    Release(c);  // the count ends with the stroke
    Stroke(Circle(c, 150));
    // One more frame gives a late opening the chance to show before the scene is checked for
    // absence.
    engine.Frame();
    EXPECT_FALSE(UILogScene::IsLoaded());
    Release(c);
    // Two turns in one stroke, 37 points without a release, reach the count that the two separate
    // circles could not.
    Stroke(Circle(c, 150, 20, 2));
    EXPECT_TRUE(UILogScene::IsLoaded());
}

TEST_F(Catcher, TheShortLogPausesTheGameUntilItsButtonOpensTheLogScene) {
    // The request set by isOpening is picked up in the next frame, so the pause and the text are
    // set before that frame runs.
    catcher->timeStop = true;
    catcher->openingText = "a crash report is waiting";
    catcher->isOpening = true;
    engine.Frame();
    ASSERT_TRUE(catcher->panel->activeSelf());
    EXPECT_EQ(catcher->uiText->text, "a crash report is waiting");
    EXPECT_EQ(engine.clock().timeScale(), 0);
    engine.RunFor(30);  // the ten seconds do not pass while the game is paused
    EXPECT_TRUE(catcher->panel->activeSelf());
    // The tap undoes the pause as well as opening the scene. If the time scale stayed at 0, the
    // game would remain frozen after the panel has gone.
    engine.TapOn(*catcher->panel);
    EXPECT_EQ(engine.clock().timeScale(), 1);
    EXPECT_FALSE(catcher->panel->activeSelf());
    EXPECT_TRUE(UILogScene::IsLoaded());
    catcher->isOpening = true;  // not over the log scene
    engine.Frame();
    EXPECT_FALSE(catcher->panel->activeSelf());
}

TEST_F(Catcher, WithoutThePauseTheShortLogHidesAfterTenSeconds) {
    catcher->isOpening = true;
    engine.Frame();
    ASSERT_TRUE(catcher->panel->activeSelf());
    // The two runs bracket the limit: at 9.9 seconds the panel is still there, at 10.1 it is gone.
    engine.RunFor(9.9f);
    EXPECT_TRUE(catcher->panel->activeSelf());
    engine.RunFor(0.2f);
    EXPECT_FALSE(catcher->panel->activeSelf());
}

TEST_F(Catcher, TheLogSceneFiltersByKindAndShowsTheTimeColumnByItsToggles) {
    Log::Info("a log");
    Log::Warning("a warning");
    Log::Error("an error");
    // The Log calls used above give only three kinds, so an assert and an exception are handed to
    // the catcher directly with their kind.
    catcher->MessageRecev("an assert", "", LogType::Assert);
    catcher->MessageRecev("an exception", "at Main()", LogType::Exception);
    catcher->LoadLogScene();
    engine.Frame();
    UILogScene* scene = Scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->lstSort.size() >= 5u);  // the whole list at once, filtered after 2 s
    engine.RunFor(2.1f);
    auto shown = [&] {
        std::vector<std::string> texts;
        for (const LogData& d : scene->lstSort) texts.push_back(d.log);
        return texts;
    };
    using Texts = std::vector<std::string>;
    struct Step {
        Platform::Toggle* toggle;
        Texts expected;
    };
    // The taps add up, starting with every kind shown. Log off hides "a log", and Warning off
    // hides the warning too. Error off takes the error, the assert and the exception together,
    // which leaves nothing. Tapping Log again brings back "a log" alone.
    for (const Step& step : {Step{scene->toggleLog.get(), Texts{"a warning", "an error", "an assert", "an exception"}},
                             Step{scene->toggleWarning.get(), Texts{"an error", "an assert", "an exception"}},
                             Step{scene->toggleError.get(), Texts{}}, Step{scene->toggleLog.get(), Texts{"a log"}}}) {
        engine.TapOn(step.toggle->gameObject());
        Texts texts = shown();
        // Only texts that begin with "a" are compared, so a line added to this test must begin
        // with that letter too.
        std::erase_if(texts, [](const std::string& t) { return t.rfind("a", 0) != 0; });  // the scene's own lines
        EXPECT_EQ(texts, step.expected);
    }
    ASSERT_FALSE(scene->scrollDrag->GetListItem().empty());
    auto* row = static_cast<UILogItem*>(scene->scrollDrag->GetListItem().front());
    EXPECT_EQ(row->text->text, "[" + row->mLogData.time + "] " + row->mLogData.log);
    engine.TapOn(scene->toggleTime->gameObject());
    // The row is fetched again after the tap, as the list may have refilled its rows, and the text
    // is compared with the data that this row now holds.
    row = static_cast<UILogItem*>(scene->scrollDrag->GetListItem().front());
    EXPECT_EQ(row->text->text, row->mLogData.log);
}

TEST_F(Catcher, ARowShowsItsKindsColourAndATapOpensItsDetail) {
    catcher->MessageRecev("boom", "at Main()", LogType::Exception);
    catcher->LoadLogScene();
    engine.RunFor(2.1f);
    UILogScene* scene = Scene();
    ASSERT_NE(scene, nullptr);
    // Turning off the Log kind also hides the ordinary lines that the scene logs itself. No
    // warning was caught, so one entry remains and the front row must be the exception.
    engine.TapOn(scene->toggleLog->gameObject());  // the errors alone: the exception is the only row
    ASSERT_EQ(scene->lstSort.size(), 1u);
    auto* row = static_cast<UILogItem*>(scene->scrollDrag->GetListItem().front());
    EXPECT_EQ(row->text->color, row->colorError);
    engine.TapOn(row->gameObject());
    UIPopup* popup = UIPopup::Instance;
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->gameObject().activeSelf());
    EXPECT_EQ(popup->text->text, "[Exception]\n\n[" + row->mLogData.time + "] boom\n\nat Main()");
    engine.TapOn(popup->gameObject().transform().Find("BtnExit")->gameObject());
    EXPECT_FALSE(popup->gameObject().activeSelf());
    // Index 5 is past a list of one entry. The scene must log the index and the size and not read
    // beyond the list.
    scene->OnUpdateItem(5, row);
    EXPECT_TRUE(Log::Contains("초과 idx5 / 1"));
    engine.TapOn(*engine.Find("LogScene/BtnExit"));
    engine.Frame();
    EXPECT_FALSE(UILogScene::IsLoaded());
}

}  // namespace
}  // namespace Brindle
