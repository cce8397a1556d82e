#pragma once
// Countdown labels: count down once a second to a deadline (whole seconds of real time since
// start-up, as the player state stores server deadlines) and call back when it has passed.
//
//   timer->Init(UITimer::TimerType::DIGITAL, GameData::freeGoldLeftSec, "", [this] { Refresh(); }, nullptr);
//
// The first tick runs at once, then one per second of game time. A label shows 0 at the tick where
// the deadline is reached; the completion runs one tick later (at once for a deadline already past).
// UITimer resumes counting whenever its object becomes active again and caches its unit texts at
// Init; UITimerTeam (the team room's label) stays stopped after a deactivation until its next Init
// and looks its texts up at every refresh.
#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"
#include "ui/UIGlobalFontCorrector.h"

namespace Brindle {

enum class CountdownLayout { DEFAULT = 0, SIMPLE = 1, DIGITAL = 2, ALL = 3 };

// The unit texts (D, H, M, S) and the ago formats a countdown label shows.
struct CountdownTexts {
    std::string onlyDay, onlyHour, onlyMinute, onlySecond;
    std::string agoDay, agoHour, agoMinute, agoSecond;
    static CountdownTexts Lookup();
};

class CountdownLabelBase : public Platform::Behaviour {
public:
    using OnCompleteTimer = std::function<void()>;
    using OnUpdateTimer = std::function<void()>;

    Platform::Ref<Platform::Label> txtTime;
    Platform::Ref<UIGlobalFontCorrector> uiGlobalFontCorrectorTime;
    OnCompleteTimer onCompleteTimer;
    OnUpdateTimer onUpdateTimer;
    CountdownLayout layout = CountdownLayout::DEFAULT;
    int leftSec = 0;
    std::string format;
    int day = 0, hour = 0, minute = 0, second = 0;

    // A countdown whose end asks the server again, the reply arming it anew. A deadline ahead of now
    // is counted down to; one that is not (a reply that still names an end already passed) shows 0
    // and runs onEnd after a wait of REFRESH_FIRST_WAIT_SEC, doubled with every such arming after
    // the last wait ended, up to REFRESH_MAX_WAIT_SEC. Arming again while a wait runs keeps that wait.
    void InitRefreshing(CountdownLayout type, int deadline, OnCompleteTimer onEnd);
    static constexpr int REFRESH_FIRST_WAIT_SEC = 30;
    static constexpr int REFRESH_MAX_WAIT_SEC = 600;
    int refreshWaitSec() const { return refreshWaitSec_; }

    void StartUpdateTime();
    void StopTimer();
    void RefreshTimeOnce(int leftSec);
    void RefreshLeftTime(int sec);
    void RefreshAgoTimeOnce(int agoSec);
    void RefreshAgoTime(int agoSec);

    static constexpr const char* ROUTINE = "UpdateTimeProcess";

protected:
    explicit CountdownLabelBase(bool teamRules) : teamRules_(teamRules) {}
    void InitCommon(CountdownLayout type, int leftSec, std::string format, OnCompleteTimer onComplete,
                    OnUpdateTimer onUpdate);
    virtual CountdownTexts Texts() const = 0;
    virtual bool TextsAvailable() const { return true; }
    virtual void TakeTexts() {}

private:
    Platform::Routine UpdateTimeProcess();
    int NowSec() const;
    void Show(const std::string& text);
    bool teamRules_;
    int refreshWaitSec_ = 0;   // the wait of the last arming for a passed end; 0 after one ahead
    bool holdAtZero_ = false;  // waiting out refreshWaitSec_: the label shows 0
};

class UITimer : public CountdownLabelBase {
public:
    using TimerType = CountdownLayout;
    UITimer() : CountdownLabelBase(false) {}

    std::string textTimerOnlyDay, textTimerOnlyHour, textTimerOnlyMinute, textTimerOnlySecond;
    std::string textTimerAgoDay, textTimerAgoHour, textTimerAgoMinute, textTimerAgoSecond;

    TimerType timerType() const { return layout; }
    void Init(int leftSec, OnCompleteTimer onComplete, OnUpdateTimer onUpdate);
    void Init(TimerType type, int leftSec, std::string format, OnCompleteTimer onComplete, OnUpdateTimer onUpdate);
    // Deadline 0 and no callbacks: a running label shows 0 at its next tick and stops silently.
    void ClearTimer();
    void SetTextData();

    void OnEnable() override { StartUpdateTime(); }

protected:
    CountdownTexts Texts() const override;
    bool TextsAvailable() const override;
    void TakeTexts() override { SetTextData(); }
};

class UITimerTeam : public CountdownLabelBase {
public:
    using TimerTypeTeam = CountdownLayout;
    UITimerTeam() : CountdownLabelBase(true) {}

    TimerTypeTeam timerType() const { return layout; }
    void Init(int leftSec, OnCompleteTimer onComplete, OnUpdateTimer onUpdate);
    void Init(TimerTypeTeam type, int leftSec, std::string format, OnCompleteTimer onComplete, OnUpdateTimer onUpdate);

protected:
    CountdownTexts Texts() const override { return CountdownTexts::Lookup(); }
};

// The time text of a remaining span in a layout (no outer format, no tag); empty for an unknown
// layout. teamRules picks the row by the seconds instead of the split values (same rows for spans
// of zero or more).
std::string FormatLeftTime(CountdownLayout layout, int sec, const CountdownTexts& texts, bool teamRules);
// The ago text of an elapsed span (no tag).
std::string FormatAgoTime(int agoSec, const CountdownTexts& texts);

}  // namespace Brindle
