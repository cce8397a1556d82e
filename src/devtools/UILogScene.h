#pragma once
// The log scene: the catcher's lines in a recycled list with kind filters (log, warning, error) and
// an optional time column, a detail popup for a tapped row, a refresh, the mail of the last lines
// and an exit. It is an overlay over the running scene (root "LogScene"), loaded on top of it and
// unloaded by its exit.
//
//   UILogScene::Load(engine);     // LogCatching::LoadLogScene does this
//   UILogScene::IsLoaded();
#include <string>
#include <vector>

#include "devtools/LogCatching.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"
#include "ui/ScrollDrag.h"
#include "ui/ScrollItem.h"

namespace Brindle {

class UILogItem : public ScrollItem {
public:
    Platform::Ref<Platform::Label> text;
    Platform::Color colorError{1, 0, 0, 1};
    Platform::Color colorAssert{1, 0, 0, 1};
    Platform::Color colorWarning{1, 1, 0, 1};
    Platform::Color colorLog{0, 0, 0, 1};
    LogData mLogData;

    void Awake() override;
    void SetTest(int idx, const LogData& logData, bool isTime);
    void OnClick();
};

// The detail popup of one line.
class UIPopup : public Platform::Behaviour {
public:
    static UIPopup* Instance;
    Platform::Ref<Platform::Label> text;

    void Awake() override;
    void OnDestroy() override;
    void SetData(const LogData& logData);
    void OnClickExit();
};

class UILogScene : public Platform::Behaviour {
public:
    static constexpr int SORTING_ORDER = 900;
    static constexpr int MAIL_LINES = 50;
    enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

    Platform::Ref<ScrollDrag> scrollDrag;
    Platform::Ref<UILogItem> logItem;
    Platform::Ref<Platform::RectTransform> content;
    Platform::Ref<Platform::Toggle> toggleLog, toggleWarning, toggleError, toggleTime;
    bool isLog = true, isWarning = true, isError = true, isTime = true;
    std::vector<LogData> lstSort;
    // Where the screen turns back to from landscape; the desktop window itself never turns.
    Orientation saveScreenOrientation = Orientation::Portrait;
    Orientation screenOrientation = Orientation::Portrait;
    bool autorotateToLandscapeLeft = false, autorotateToLandscapeRight = false, autorotateToPortrait = true,
         autorotateToPortraitUpsideDown = false;

    void Start() override;

    void Refresh();
    void OnClickLog();
    void OnClickWarning();
    void OnClickError();
    void OnClickTime();
    void OnClickRefresh() { Refresh(); }
    void OnCliclShare();
    void OnClickExit();
    void ChangeOrientation();
    void OnUpdateItem(int idx, ScrollItem* scrollItem);

    // The kinds the filters keep, in the catcher's order.
    static std::vector<LogData> Filter(const std::vector<LogData>& lines, bool isLog, bool isWarning, bool isError);
    // The mail's subject and body: the last MAIL_LINES lines, oldest first, redacted.
    static std::string MailTitle(const std::string& productName, const std::string& clientVersion);
    static std::string MailBody(const std::vector<LogData>& lines);

    // Builds the overlay on top of the current scene (nothing when it is loaded already).
    static UILogScene* Load(Platform::Engine& engine);
    static bool IsLoaded();

private:
    Platform::Routine StartProcess();
};

}  // namespace Brindle
