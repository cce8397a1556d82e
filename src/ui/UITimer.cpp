/*
 * Drives labels that count down to a deadline. An Init stores deadline, layout and callbacks and
 * starts a routine that each second takes the difference from the clock, formats it and writes the
 * label, until the deadline has passed and the completion runs. Despite its name, leftSec holds
 * the deadline and not the remaining time. The two label classes share all of this and differ in
 * where their unit texts come from and how the row is picked.
 */
#include "ui/UITimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/TextDataManager.h"
#include "data/Util.h"
#include "platform/engine/Clock.h"

namespace Brindle {

namespace {

std::string N(int v) { return std::to_string(v); }

std::string D2(int v) {
    char buf[16];
    // The sign is written apart so that the digits keep their padding: -5 gives "-05", where
    // "%02d" would give "-5". Widening first keeps the negation of the smallest int from
    // overflowing.
    if (v < 0) std::snprintf(buf, sizeof buf, "-%02lld", -static_cast<long long>(v));
    else std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

CountdownTexts CountdownTexts::Lookup() {
    CountdownTexts t;
    t.onlyDay = TextDataManager::GetSystemText("TEXT_TIMER_ONLY_DAY", false);
    t.onlyHour = TextDataManager::GetSystemText("TEXT_TIMER_ONLY_HOUR", false);
    t.onlyMinute = TextDataManager::GetSystemText("TEXT_TIMER_ONLY_MINUTE", false);
    t.onlySecond = TextDataManager::GetSystemText("TEXT_TIMER_ONLY_SECOND", false);
    t.agoDay = TextDataManager::GetText("TEXT_TIMER_AGO_DAY", true);
    t.agoHour = TextDataManager::GetText("TEXT_TIMER_AGO_HOUR", true);
    t.agoMinute = TextDataManager::GetText("TEXT_TIMER_AGO_MINUTE", true);
    t.agoSecond = TextDataManager::GetText("TEXT_TIMER_AGO_SECOND", true);
    return t;
}

// The largest non-zero unit picks the row, and the layout decides how many units follow. 3725
// seconds split into 1 hour, 2 minutes and 5 seconds, so DIGITAL gives "01:02:05" and SIMPLE just
// the hour. A negative span lands in the SECOND row with its sign kept.
std::string FormatLeftTime(CountdownLayout layout, int sec, const CountdownTexts& t, bool teamRules) {
    const int d = sec / 86400, h = (sec % 86400) / 3600, m = (sec % 3600) / 60, s = sec % 60;
    enum Row { DAY, HOUR, MINUTE, SECOND } row;
    if (teamRules) row = sec > 86399 ? DAY : sec % 86400 >= 3600 ? HOUR : sec % 3600 >= 60 ? MINUTE : SECOND;
    else row = d > 0 ? DAY : h > 0 ? HOUR : m > 0 ? MINUTE : SECOND;
    const std::string& D = t.onlyDay;
    const std::string& H = t.onlyHour;
    const std::string& M = t.onlyMinute;
    const std::string& S = t.onlySecond;
    switch (layout) {
    case CountdownLayout::DEFAULT:
        switch (row) {
        case DAY: return N(d) + D + " " + N(h) + H;
        case HOUR: return N(h) + H + " " + N(m) + M;
        case MINUTE: return N(m) + M + " " + N(s) + S;
        case SECOND: return N(s) + S;
        }
        break;
    case CountdownLayout::SIMPLE:
        switch (row) {
        case DAY: return N(d) + D;
        case HOUR: return N(h) + H;
        case MINUTE: return N(m) + M;
        case SECOND: return N(s) + S;
        }
        break;
    case CountdownLayout::DIGITAL:
        switch (row) {
        // From one day up the digits mean days and hours: 90000 seconds read "01:01".
        case DAY: return D2(d) + ":" + D2(h);
        case HOUR: return D2(h) + ":" + D2(m) + ":" + D2(s);
        case MINUTE:
        // Shares the minute form, so 5 seconds read "00:05".
        case SECOND: return D2(m) + ":" + D2(s);
        }
        break;
    case CountdownLayout::ALL:
        switch (row) {
        case DAY: return N(d) + D + " " + N(h) + H + " " + N(m) + M + " " + N(s) + S;
        case HOUR: return N(h) + H + " " + N(m) + M + " " + N(s) + S;
        case MINUTE: return N(m) + M + " " + N(s) + S;
        case SECOND: return N(s) + S;
        }
        break;
    }
    return {};
}

// Days come with hours and hours with minutes, but minutes stand alone, and under a minute the
// text carries no number. 90000 seconds fill agoDay with 1 and 1.
std::string FormatAgoTime(int ago, const CountdownTexts& t) {
    const int d = ago / 86400, h = (ago % 86400) / 3600, m = (ago % 3600) / 60;
    if (ago > 86399) return Util::FormatText(t.agoDay, {N(d), N(h)});
    if (ago % 86400 >= 3600) return Util::FormatText(t.agoHour, {N(h), N(m)});
    if (ago % 3600 >= 60) return Util::FormatText(t.agoMinute, {N(m)});
    return t.agoSecond;
}

// ---- the shared label ----

void CountdownLabelBase::InitCommon(CountdownLayout type, int deadline, std::string outer, OnCompleteTimer onComplete,
                                    OnUpdateTimer onUpdate) {
    layout = type;
    leftSec = deadline;
    format = std::move(outer);
    onCompleteTimer = std::move(onComplete);
    onUpdateTimer = std::move(onUpdate);
    // A new arming counts normally; InitRefreshing sets the flag again afterwards when it needs
    // it.
    holdAtZero_ = false;
}

void CountdownLabelBase::InitRefreshing(CountdownLayout type, int deadline, OnCompleteTimer onEnd) {
    const int now = NowSec();
    if (deadline > now) {
        // A deadline ahead ends the run of failed refreshes, so the next passed one starts again
        // from the first wait.
        refreshWaitSec_ = 0;
        InitCommon(type, deadline, std::string(), std::move(onEnd), nullptr);
    } else if (holdAtZero_ && leftSec >= now && IsRoutineRunning(ROUTINE)) {
        // leftSec is the end of the running wait, so it and the routine are left alone; restarting
        // here would let repeated replies push the end back for ever.
        layout = type;
        onCompleteTimer = std::move(onEnd);
        return;
    } else {
        // Successive waits are 30, 60, 120, 240, 480 and then 600 seconds, as 960 is capped.
        refreshWaitSec_ = refreshWaitSec_ == 0 ? REFRESH_FIRST_WAIT_SEC : std::min(refreshWaitSec_ * 2, REFRESH_MAX_WAIT_SEC);
        InitCommon(type, now + refreshWaitSec_, std::string(), std::move(onEnd), nullptr);
        // Must follow InitCommon, which clears the flag.
        holdAtZero_ = true;
    }
    TakeTexts();
    StartUpdateTime();
}

int CountdownLabelBase::NowSec() const { return static_cast<int>(std::floor(clock().realtimeSinceStartupAsDouble())); }

void CountdownLabelBase::StartUpdateTime() {
    // Stopping first keeps a single routine per label, even when an Init follows an OnEnable.
    StopRoutine(ROUTINE);
    StartRoutine(ROUTINE, [this] { return UpdateTimeProcess(); });
}

void CountdownLabelBase::StopTimer() { StopRoutine(ROUTINE); }

Platform::Routine CountdownLabelBase::UpdateTimeProcess() {
    for (;;) {
        const int now = NowSec();
        // The comparison is strict, so with deadline 100 the label shows 1 at second 99 and 0 at
        // 100, and completes at 101.
        if (leftSec < now) {
            RefreshLeftTime(0);
            // The completion may start the label again or destroy it: nothing of this routine runs after.
            if (OnCompleteTimer done = onCompleteTimer) done();
            co_return;
        }
        RefreshLeftTime(holdAtZero_ ? 0 : leftSec - now);
        // Runs a copy, so a callback that replaces or clears onUpdateTimer does not destroy the
        // function being executed.
        if (OnUpdateTimer update = onUpdateTimer) update();
        co_await Platform::WaitForSeconds(1);
    }
}

// Takes a deadline, not a span. The routine is stopped first, or its next tick would overwrite the
// text.
void CountdownLabelBase::RefreshTimeOnce(int deadline) {
    StopTimer();
    RefreshLeftTime(deadline - NowSec());
}

void CountdownLabelBase::RefreshLeftTime(int sec) {
    day = sec / 86400;
    hour = (sec % 86400) / 3600;
    minute = (sec % 3600) / 60;
    second = sec % 60;
    // Digits need no unit texts, so this path works without them; it also skips the outer format,
    // the tag and the font corrector.
    if (layout == CountdownLayout::DIGITAL) {
        if (txtTime) txtTime->text = FormatLeftTime(layout, sec, {}, teamRules_);
        return;
    }
    // Without texts the inner part is empty, but an outer format is still filled and shown.
    std::string text = TextsAvailable() ? FormatLeftTime(layout, sec, Texts(), teamRules_) : std::string();
    if (!format.empty()) text = Util::FormatText(format, {text});
    Show(text);
    if (uiGlobalFontCorrectorTime) uiGlobalFontCorrectorTime->StartRefresh();
}

// Unlike RefreshTimeOnce this takes elapsed seconds, so the clock is not consulted.
void CountdownLabelBase::RefreshAgoTimeOnce(int agoSec) {
    StopTimer();
    RefreshAgoTime(agoSec);
}

void CountdownLabelBase::RefreshAgoTime(int agoSec) { Show(FormatAgoTime(agoSec, Texts())); }

void CountdownLabelBase::Show(const std::string& text) {
    if (txtTime) txtTime->text = Util::AddTagText(text);
}

// ---- UITimer ----

void UITimer::Init(int deadline, OnCompleteTimer onComplete, OnUpdateTimer onUpdate) {
    Init(TimerType::DEFAULT, deadline, std::string(), std::move(onComplete), std::move(onUpdate));
}

void UITimer::Init(TimerType type, int deadline, std::string outer, OnCompleteTimer onComplete, OnUpdateTimer onUpdate) {
    InitCommon(type, deadline, std::move(outer), std::move(onComplete), std::move(onUpdate));
    SetTextData();
    StartUpdateTime();
}

// The routine is not stopped here; it finds the deadline passed at its next tick and ends itself.
// Layout and format are kept.
void UITimer::ClearTimer() {
    leftSec = 0;
    onCompleteTimer = nullptr;
    onUpdateTimer = nullptr;
}

void UITimer::SetTextData() {
    const CountdownTexts t = CountdownTexts::Lookup();
    textTimerOnlyDay = t.onlyDay;
    textTimerOnlyHour = t.onlyHour;
    textTimerOnlyMinute = t.onlyMinute;
    textTimerOnlySecond = t.onlySecond;
    textTimerAgoDay = t.agoDay;
    textTimerAgoHour = t.agoHour;
    textTimerAgoMinute = t.agoMinute;
    textTimerAgoSecond = t.agoSecond;
}

CountdownTexts UITimer::Texts() const {
    // The values are matched by position, so their order must follow the fields of CountdownTexts.
    return {textTimerOnlyDay, textTimerOnlyHour, textTimerOnlyMinute, textTimerOnlySecond,
            textTimerAgoDay,  textTimerAgoHour,  textTimerAgoMinute,  textTimerAgoSecond};
}

bool UITimer::TextsAvailable() const { return TextDataManager::instance != nullptr; }

// ---- UITimerTeam ----

void UITimerTeam::Init(int deadline, OnCompleteTimer onComplete, OnUpdateTimer onUpdate) {
    Init(TimerTypeTeam::DEFAULT, deadline, std::string(), std::move(onComplete), std::move(onUpdate));
}

void UITimerTeam::Init(TimerTypeTeam type, int deadline, std::string outer, OnCompleteTimer onComplete,
                       OnUpdateTimer onUpdate) {
    InitCommon(type, deadline, std::move(outer), std::move(onComplete), std::move(onUpdate));
    StartUpdateTime();
}

}  // namespace Brindle
