#pragma once
// The log catcher: keeps the application's latest log lines (from any thread) and opens the log
// scene when the developer draws closed circles on the screen with the held mouse or one finger.
// The short-log panel shows a text for 10 s when the scene asks for it, pausing the game with
// timeStop until its button opens the log scene.
//
//   auto* catcher = LogCatching::Create(engine);   // persistent; captures from its start
//   catcher->GetLogList();                         // a copy, oldest first
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

// The engine's log kinds.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
const char* LogTypeName(LogType type);
LogType LogTypeOf(Platform::LogLevel level);

struct LogData {
    LogType logType = LogType::Log;
    std::string log;
    std::string callStack;
    std::string time;  // local "HH:mm:ss"
};

// The closed-loop test of a stroke: points at least 10 pixels apart, no segment turning back on the
// one before, a path longer than a quarter of (width + height) that ends within an eighth of it
// from where it began.
class CircleGesture {
public:
    int numOfCircleToShow = 2;
    std::vector<Platform::Vector2> gestureDetector;
    Platform::Vector2 gestureSum{0, 0};
    float gestureLength = 0;
    int gestureCount = 0;

    // The pointer this frame: held (its position added) or released (the stroke and count end).
    void Held(Platform::Vector2 position);
    void Released();
    // True once the circles drawn reach numOfCircleToShow.
    bool IsGestureDone(int screenWidth, int screenHeight);
};

class LogCatching : public Platform::Behaviour {
public:
    static constexpr const char* LOG_SCENE = "LogScene";

    Platform::Ref<Platform::GameObject> panel;
    Platform::Ref<Platform::Label> uiText;
    Platform::Ref<Platform::Button> btnErrorPopup;
    static LogCatching* instance;
    int numOfCircleToShow = 2;
    int maxLine = 1000;
    bool isOpening = false;
    std::string openingText;
    bool timeStop = false;
    // The catcher removes itself right after its creation unless the build keeps it running (the
    // developer builds do).
    bool removeOnCreate = true;
    CircleGesture gesture;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // A copy of the captured lines, oldest first.
    std::vector<LogData> GetLogList() const;
    // The log callback; any thread.
    void MessageRecev(const std::string& condition, const std::string& stackTrace, LogType type);
    bool isAfterAdd() const;
    void LoadLogScene();
    void OnClickErropPopup() { LoadLogScene(); }
    void OpenShortLog();

    // A persistent catcher with its short-log panel on a canvas of its own, kept running.
    static LogCatching* Create(Platform::Engine& engine);

private:
    Platform::Routine HideShortLogProcess();
    // Shared with the log's listener, which may run after this object is gone.
    struct Store {
        mutable std::mutex _lock;
        std::deque<LogData> lstLogData;
        int maxLine = 1000;
        bool isAfterAdd = false;
        const Platform::Clock* clock = nullptr;  // the local time of capture; null once the catcher is gone
        std::int64_t timeOfSecond = 0;  // the Unix second timeText shows
        std::string timeText;
    };
    // Appends, dropping the oldest beyond maxLine (onlyWithClock: not once the catcher is gone).
    static void Capture(Store& store, LogData data, bool onlyWithClock);
    std::shared_ptr<Store> store_ = std::make_shared<Store>();
    int listener_ = 0;
};

}  // namespace Brindle
