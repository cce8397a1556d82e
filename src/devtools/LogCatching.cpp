/*
 * Gathers log lines from whichever thread writes them into a bounded list, and opens the log scene
 * when circles are drawn with the pointer. Start registers a listener that shares ownership of the
 * store, so a late callback still finds valid memory. The store's mutex covers the list, the clock
 * pointer and the cached time text. Update feeds the pointer to the gesture, then asks it whether
 * the circles are complete, and serves a pending request for the short-log panel.
 */
#include "devtools/LogCatching.h"

#include <cstdio>

#include "devtools/UILogScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Routine.h"
#include "ui/RewardPopupLayout.h"

namespace Brindle {

using namespace Platform;

LogCatching* LogCatching::instance = nullptr;

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Exception: return "Exception";
        default: return "Log";
    }
}

// This mapping does not yield Assert or Exception; those kinds can come in through MessageRecev,
// whose caller names the type.
LogType LogTypeOf(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return LogType::Error;
        case LogLevel::Warning: return LogType::Warning;
        default: return LogType::Log;
    }
}

// ---- CircleGesture ----

void CircleGesture::Held(Vector2 position) {
    // A move of 10 pixels or less is dropped, so jitter of a resting finger does not add tiny
    // segments that seem to turn back.
    if (gestureDetector.empty() || (position - gestureDetector.back()).magnitude() > 10) gestureDetector.push_back(position);
}

void CircleGesture::Released() {
    gestureDetector.clear();
    gestureCount = 0;
}

bool CircleGesture::IsGestureDone(int screenWidth, int screenHeight) {
    // Too few points is not a failure: the stroke is kept and can grow in later frames.
    if (gestureDetector.size() < 10) return false;
    gestureSum = Vector2::zero();
    gestureLength = 0;
    Vector2 prevDelta = Vector2::zero();
    for (std::size_t i = 0; i + 2 < gestureDetector.size(); ++i) {
        const Vector2 delta = gestureDetector[i + 1] - gestureDetector[i];
        const float deltaLength = delta.magnitude();
        gestureSum += delta;
        gestureLength += deltaLength;
        const float dot = prevDelta.x * delta.x + prevDelta.y * delta.y;
        // A negative dot product means a turn of more than 90 degrees. It also discards circles
        // already counted in this hold. The first segment passes because prevDelta is still zero.
        if (dot < 0) {
            gestureDetector.clear();
            gestureCount = 0;
            return false;
        }
        prevDelta = delta;
    }
    // On a 1080 x 1920 screen the base is 750: the path must exceed 750 pixels while start and end
    // lie less than 375 apart. The loop leaves out the newest segment, so both sums stop at the
    // last point but one.
    const int gestureBase = (screenWidth + screenHeight) / 4;
    if (gestureLength > static_cast<float>(gestureBase) && gestureSum.magnitude() < static_cast<float>(gestureBase / 2)) {
        gestureDetector.clear();
        ++gestureCount;
        // Equality makes this true for one circle per count: with 2 wanted, the third in the same
        // hold gives false. Clearing the points above makes the next circle start afresh.
        return gestureCount == numOfCircleToShow;
    }
    return false;
}

// ---- LogCatching ----

void LogCatching::Awake() {
    if (!instance) {
        if (auto* b = btnErrorPopup.get()) b->onClick.AddListener(Bind([this] { OnClickErropPopup(); }));
        if (auto* p = panel.get()) p->SetActive(false);
        instance = this;
    }
    if (removeOnCreate) Destroy(&gameObject());
}

void LogCatching::Start() {
    store_->maxLine = maxLine;
    {
        std::lock_guard lock(store_->_lock);
        store_->clock = &clock();
    }
    gesture.numOfCircleToShow = numOfCircleToShow;
    // Dropping an earlier listener first keeps a repeated Start from recording lines twice.
    if (listener_) Log::RemoveListener(listener_);
    listener_ = Log::AddListener([store = store_](LogLevel level, std::string_view text) {
        Capture(*store, LogData{LogTypeOf(level), std::string(text), std::string(), {}}, true);
    });
}

void LogCatching::OnDestroy() {
    if (listener_) Log::RemoveListener(listener_);
    listener_ = 0;
    {
        // A callback already under way when the listener is removed finds the null clock under
        // this lock and adds nothing.
        std::lock_guard lock(store_->_lock);
        store_->clock = nullptr;
    }
    if (instance == this) instance = nullptr;
}

std::vector<LogData> LogCatching::GetLogList() const {
    std::lock_guard lock(store_->_lock);
    return {store_->lstLogData.begin(), store_->lstLogData.end()};
}

bool LogCatching::isAfterAdd() const {
    std::lock_guard lock(store_->_lock);
    return store_->isAfterAdd;
}

void LogCatching::MessageRecev(const std::string& condition, const std::string& stackTrace, LogType type) {
    Capture(*store_, LogData{type, condition, stackTrace, {}}, false);
}

void LogCatching::Capture(Store& store, LogData data, bool onlyWithClock) {
    // The line is made before the lock and the oldest freed after it; under the lock only the
    // time (formatted once a second) and the list's two ends.
    LogData dropped;
    // Declared after dropped, because locals are destroyed in reverse order: the mutex is released
    // before the old line's strings are freed.
    std::lock_guard lock(store._lock);
    if (onlyWithClock && !store.clock) return;
    if (store.clock) {
        const std::int64_t millis = store.clock->UnixMillisNow();
        // Rounds down for times before 1970 too: -1 ms gives second -1, where plain division would
        // give 0 and merge it with the second after.
        const std::int64_t second = millis >= 0 ? millis / 1000 : (millis - 999) / 1000;
        // The empty test covers a first line in second 0, which equals the initial timeOfSecond.
        if (second != store.timeOfSecond || store.timeText.empty()) {
            const DateTime now = store.clock->Now();
            char time[16];
            std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.hour, now.minute, now.second);
            store.timeText = time;
            store.timeOfSecond = second;
        }
        data.time = store.timeText;
    } else {
        data.time = "00:00:00";
    }
    store.lstLogData.push_back(std::move(data));
    // One removal is enough for a steady maxLine, since a call adds one line. isAfterAdd stays
    // true from the first removal on.
    if (static_cast<int>(store.lstLogData.size()) > store.maxLine) {
        dropped = std::move(store.lstLogData.front());
        store.lstLogData.pop_front();
        store.isAfterAdd = true;
    }
}

void LogCatching::Update() {
    const Input& input = Input::Get();
    // Release is tested first, so a circle has to be completed while the pointer is still down.
    if (input.GetPointerUp()) gesture.Released();
    else if (input.GetPointer()) gesture.Held(input.pointerPosition());
    const Screen& screen = Screen::Get();
    if (gesture.IsGestureDone(screen.width(), screen.height())) LoadLogScene();
    if (isOpening) OpenShortLog();
}

void LogCatching::LoadLogScene() {
    if (timeStop) clock().SetTimeScale(1);
    if (auto* p = panel.get()) p->SetActive(false);
    UILogScene::Load(engine());
}

void LogCatching::OpenShortLog() {
    // Cleared before the checks, so a request made while the panel or the log scene is up is
    // dropped, not postponed.
    isOpening = false;
    GameObject* p = panel.get();
    if (!p || p->activeSelf() || UILogScene::IsLoaded()) return;
    p->SetActive(true);
    if (auto* text = uiText.get()) text->text = openingText;
    StartRoutine("HideShortLogProcess", [this] { return HideShortLogProcess(); });
    if (timeStop) clock().SetTimeScale(0);
}

Routine LogCatching::HideShortLogProcess() {
    co_await WaitForSeconds(10);
    if (auto* p = panel.get()) p->SetActive(false);
}

LogCatching* LogCatching::Create(Engine& engine) {
    LogCatching* catcher = nullptr;
    GameObject* root = engine.Build("LogCatching", [&catcher](GameObject& o) {
        auto* rect = o.AddComponent<RectTransform>();
        rect->SetStretch();
        auto* canvas = o.AddComponent<Canvas>();
        canvas->overrideSorting = true;
        // One below the log scene, so that the scene covers the short-log panel.
        canvas->sortingOrder = UILogScene::SORTING_ORDER - 1;
        GameObject* panel = AddPlacedChild(o, "Panel", {0, 520}, {680, 160});
        panel->AddComponent<Image>()->color = Color{0, 0, 0, 0.8f};
        auto* button = panel->AddComponent<Button>();
        auto* label = AddPlacedLabel(*panel, "Text", {0, 0}, {660, 140}, 24);
        catcher = o.AddComponent<LogCatching>();
        // Awake reads these fields: it removes the object unless removeOnCreate is false, hides
        // the panel and hooks the button, so they are set within the build callback.
        catcher->removeOnCreate = false;
        catcher->panel = panel;
        catcher->uiText = label;
        catcher->btnErrorPopup = button;
    });
    engine.DontDestroyOnLoad(root);
    return catcher;
}

}  // namespace Brindle
