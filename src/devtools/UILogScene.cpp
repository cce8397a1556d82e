/*
 * Builds a log viewer as a tree of objects in code and runs it. Load creates the tree and connects
 * the widgets; Start then schedules a first Refresh, and each toggle or the refresh button runs
 * another. Refresh filters the catcher's lines into lstSort, and the list asks OnUpdateItem to
 * fill a row by its index in that vector. A tapped row passes its own copy of the line to the
 * popup through UIPopup::Instance.
 */
#include "devtools/UILogScene.h"

#include "base/Redaction.h"
#include "devtools/DevToolSettings.h"
#include "devtools/MailSender.h"
#include "net/web/WebServer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "ui/RewardPopupLayout.h"

namespace Brindle {

using namespace Platform;

namespace {

constexpr float kRowHeight = 44;
constexpr float kListWidth = 700;
constexpr float kListHeight = 1040;

// A toggle with its caption, on when built.
Toggle* AddToggle(GameObject& parent, const char* name, const char* caption, Vector2 at) {
    GameObject* o = AddPlacedChild(parent, name, at, {150, 70});
    o->AddComponent<Image>();
    auto* toggle = o->AddComponent<Toggle>();
    // Agrees with the scene's filter and time flags, which also start as true; a caption shown off
    // would contradict the first list.
    toggle->SetIsOnWithoutNotify(true);
    AddPlacedLabel(*o, "Label", {0, 0}, {140, 60}, 24, Color{0, 0, 0, 1})->text = caption;
    return toggle;
}

Button* AddButton(GameObject& parent, const char* name, const char* caption, Vector2 at) {
    auto [button, label] = AddCaptionButton(parent, name, "Label", at);
    label->text = caption;
    label->color = Color{0, 0, 0, 1};
    // The caption lies over the button and must not take the touches meant for it.
    label->raycastTarget = false;
    return button;
}

}  // namespace

// ---- UILogItem ----

void UILogItem::Awake() {
    ScrollItem::Awake();
    if (auto* b = gameObject().GetComponent<Button>()) b->onClick.AddListener(Bind([this] { OnClick(); }));
}

// Fills a row that may have shown another line before, so text and colour are both set again each
// time. The line is copied before the label check, because OnClick needs it even when there is no
// label. With time "12:00:01" and log "Ready" the row reads "[12:00:01] Ready", or just "Ready"
// when isTime is false.
void UILogItem::SetTest(int idx, const LogData& logData, bool isTime) {
    SetmIndex(idx);
    mLogData = logData;
    Label* label = text.get();
    if (!label) return;
    label->text = isTime ? "[" + logData.time + "] " + logData.log : logData.log;
    switch (logData.logType) {
        case LogType::Error:
        case LogType::Exception: label->color = colorError; break;
        case LogType::Assert: label->color = colorAssert; break;
        case LogType::Warning: label->color = colorWarning; break;
        // Plain lines need the colour set too, or a reused row would keep the red or yellow of its
        // previous line.
        default: label->color = colorLog; break;
    }
}

void UILogItem::OnClick() {
    UIPopup* popup = UIPopup::Instance;
    if (!popup) return;
    // The text is set while the popup may still be hidden, so it never appears with the line of an
    // earlier tap.
    popup->SetData(mLogData);
    popup->gameObject().SetActive(true);
}

// ---- UIPopup ----

UIPopup* UIPopup::Instance = nullptr;

// Registers before hiding, so rows can reach the popup through Instance while it is inactive.
void UIPopup::Awake() {
    Instance = this;
    gameObject().SetActive(false);
}

void UIPopup::OnDestroy() {
    // Only the registered popup clears the pointer; if a newer one has taken its place, that one
    // stays reachable.
    if (Instance == this) Instance = nullptr;
}

void UIPopup::SetData(const LogData& logData) {
    if (Label* label = text.get())
        label->text = std::string("[") + LogTypeName(logData.logType) + "]" + "\n\n" + "[" + logData.time + "] " + logData.log +
                      "\n\n" + logData.callStack;
}

void UIPopup::OnClickExit() { gameObject().SetActive(false); }

// ---- UILogScene ----

void UILogScene::Start() {
    // An unfiltered first copy; the Refresh that follows two seconds later replaces it.
    if (LogCatching* catcher = LogCatching::instance) lstSort = catcher->GetLogList();
    StartRoutine("StartProcess", [this] { return StartProcess(); });
}

Routine UILogScene::StartProcess() {
    co_await WaitForSeconds(2);
    Refresh();
}

// Copies the kept lines and leaves the input as it is. Errors, asserts and exceptions share the
// isError switch: for Log, Warning and Assert lines with only isWarning off, the result is Log and
// Assert.
std::vector<LogData> UILogScene::Filter(const std::vector<LogData>& lines, bool isLog, bool isWarning, bool isError) {
    std::vector<LogData> kept;
    for (const LogData& line : lines) {
        const bool keep = line.logType == LogType::Log ? isLog : line.logType == LogType::Warning ? isWarning : isError;
        if (keep) kept.push_back(line);
    }
    return kept;
}

void UILogScene::Refresh() {
    // Starts from the catcher's full list and not from lstSort, since lines dropped by an earlier
    // filter must come back when their toggle is turned on again. Without a catcher the list
    // becomes empty.
    lstSort = Filter(LogCatching::instance ? LogCatching::instance->GetLogList() : std::vector<LogData>{}, isLog, isWarning, isError);
    ScrollDrag* list = scrollDrag.get();
    if (!list) return;
    // The count and lstSort must change together, because the callback reads lstSort by the row
    // index it is given.
    list->SetItems(static_cast<int>(lstSort.size()), [this](int idx, ScrollItem* row) { OnUpdateItem(idx, row); });
    list->SetScrollbarValue(1);
}

void UILogScene::OnClickLog() {
    // The toggle is the source of the flag. Without a toggle the flag keeps its value and the list
    // is only refreshed.
    if (toggleLog) isLog = toggleLog->isOn();
    Refresh();
}

void UILogScene::OnClickWarning() {
    if (toggleWarning) isWarning = toggleWarning->isOn();
    Refresh();
}

void UILogScene::OnClickError() {
    if (toggleError) isError = toggleError->isOn();
    Refresh();
}

void UILogScene::OnClickTime() {
    // Does not change which lines are kept; the refresh is needed so that the rows write their
    // text again with or without the time.
    if (toggleTime) isTime = toggleTime->isOn();
    Refresh();
}

void UILogScene::OnUpdateItem(int idx, ScrollItem* scrollItem) {
    // An index that no longer fits lstSort is logged and the row keeps its old content, instead of
    // reading past the end of the vector.
    if (idx < 0 || idx >= static_cast<int>(lstSort.size())) {
        Log::Error("초과 idx" + std::to_string(idx) + " / " + std::to_string(lstSort.size()));
        return;
    }
    if (auto* row = dynamic_cast<UILogItem*>(scrollItem)) row->SetTest(idx, lstSort[static_cast<std::size_t>(idx)], isTime);
}

std::string UILogScene::MailTitle(const std::string& productName, const std::string& clientVersion) {
    return productName + " error " + clientVersion;
}

std::string UILogScene::MailBody(const std::vector<LogData>& lines) {
    // The size is compared first because the subtraction is unsigned and would wrap for a short
    // list. With 120 lines the body starts at index 70 and ends at 119; with 50 or fewer it starts
    // at 0.
    const std::size_t from = lines.size() > MAIL_LINES ? lines.size() - MAIL_LINES : 0;
    std::string body;
    for (std::size_t i = from; i < lines.size(); ++i) {
        const LogData& line = lines[i];
        // The message and the call stack both pass through RedactSecrets, since this text leaves
        // the program by mail. A new field with free text needs the same step.
        body += "<" + line.time + "> <" + LogTypeName(line.logType) + "> : " + Base::RedactSecrets(line.log) + " \n" +
                Base::RedactSecrets(line.callStack) + "\n\n";
    }
    return body;
}

// Mails from the catcher's full list, so the filters on screen do not affect what is sent. Without
// a server object the version is empty and the title ends after "error ".
void UILogScene::OnCliclShare() {
    const std::string version = WebServer::instance ? WebServer::instance->GetClientVersionWithBuildVersion() : std::string();
    const std::vector<LogData> lines = LogCatching::instance ? LogCatching::instance->GetLogList() : std::vector<LogData>{};
    MailSender::ShareMail(MailTitle(DevToolSettings::Get().productName, version), MailBody(lines));
}

// Rows, list and popup are children of this object and go with it; a later Load builds everything
// again.
void UILogScene::OnClickExit() { engine().Destroy(&gameObject()); }

// Each call flips the four autorotate flags and swaps the orientation, so two calls restore the
// start. From Portrait, the first call saves Portrait and sets LandscapeLeft, and the second goes
// back to the saved Portrait.
void UILogScene::ChangeOrientation() {
    autorotateToLandscapeLeft = !autorotateToLandscapeLeft;
    autorotateToLandscapeRight = !autorotateToLandscapeRight;
    autorotateToPortrait = !autorotateToPortrait;
    autorotateToPortraitUpsideDown = !autorotateToPortraitUpsideDown;
    if (screenOrientation == Orientation::LandscapeLeft) {
        screenOrientation = saveScreenOrientation;
    } else {
        saveScreenOrientation = screenOrientation;
        screenOrientation = Orientation::LandscapeLeft;
    }
}

bool UILogScene::IsLoaded() {
    Engine* engine = Engine::Current();
    GameObject* root = engine ? engine->Find(LogCatching::LOG_SCENE) : nullptr;
    // A root already marked as destroyed counts as not loaded, so the scene can be opened again
    // after its exit.
    return root && !root->isDestroyed();
}

UILogScene* UILogScene::Load(Engine& engine) {
    if (IsLoaded()) return engine.Find(LogCatching::LOG_SCENE)->GetComponent<UILogScene>();
    UILogScene* scene = nullptr;
    // The builder stores the new component in the captured scene pointer, which Load returns once
    // Build is done.
    GameObject* root = engine.Build(LogCatching::LOG_SCENE, [&scene, &engine](GameObject& o) {
        auto* rect = o.AddComponent<RectTransform>();
        rect->SetStretch();
        auto* canvas = o.AddComponent<Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = SORTING_ORDER;
        o.AddComponent<Image>()->color = Color{1, 1, 1, 1};  // takes every touch under the scene
        scene = o.AddComponent<UILogScene>();

        // The row template, kept hidden; the list clones it (a copy runs the same builder).
        GameObject* row = engine.Build("LogItem", [](GameObject& r) {
            auto* rt = r.AddComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax = {0.5f, 1};
            rt->pivot = {0.5f, 1};
            rt->sizeDelta = {kListWidth, kRowHeight};
            // Fully transparent, so the row shows only its text while the image still gives it an
            // area to tap.
            r.AddComponent<Image>()->color = Color{1, 1, 1, 0};
            r.AddComponent<Button>();
            auto* rowItem = r.AddComponent<UILogItem>();
            rowItem->text = AddPlacedLabel(r, "Text", {0, 0}, {kListWidth - 10, kRowHeight}, 20);
            rowItem->text->alignment = Label::Alignment::MiddleLeft;
        }, &o.transform());
        auto* item = row->GetComponent<UILogItem>();
        row->SetActive(false);
        scene->logItem = item;

        GameObject* listObj = AddPlacedChild(o, "List", {0, -80}, {kListWidth, kListHeight});
        GameObject* contentObj = AddPlacedChild(*listObj, "Content", {0, 0}, {kListWidth, kListHeight});
        auto* crt = contentObj->transform().rectTransform();
        // Anchor and pivot sit on the top edge, so a change of height extends the content downward
        // and leaves its top in place.
        crt->anchorMin = crt->anchorMax = {0.5f, 1};
        crt->pivot = {0.5f, 1};
        auto* list = listObj->AddComponent<ScrollDrag>();
        list->content = crt;
        list->scrollItem = item;
        scene->scrollDrag = list;
        scene->content = crt;

        scene->toggleLog = AddToggle(o, "ToggleLog", "Log", {-270, 580});
        scene->toggleWarning = AddToggle(o, "ToggleWarning", "Warning", {-100, 580});
        scene->toggleError = AddToggle(o, "ToggleError", "Error", {70, 580});
        scene->toggleTime = AddToggle(o, "ToggleTime", "Time", {240, 580});
        // The event passes the new value, but the bound handler takes no argument and reads the
        // toggle itself, so the lambda drops the bool.
        scene->toggleLog->onValueChanged.AddListener([f = scene->Bind([scene] { scene->OnClickLog(); })](bool) { f(); });
        scene->toggleWarning->onValueChanged.AddListener([f = scene->Bind([scene] { scene->OnClickWarning(); })](bool) { f(); });
        scene->toggleError->onValueChanged.AddListener([f = scene->Bind([scene] { scene->OnClickError(); })](bool) { f(); });
        scene->toggleTime->onValueChanged.AddListener([f = scene->Bind([scene] { scene->OnClickTime(); })](bool) { f(); });
        AddButton(o, "BtnRefresh", "Refresh", {-240, 490})->onClick.AddListener(scene->Bind([scene] { scene->OnClickRefresh(); }));
        AddButton(o, "BtnShare", "Mail", {0, 490})->onClick.AddListener(scene->Bind([scene] { scene->OnCliclShare(); }));
        AddButton(o, "BtnExit", "Exit", {240, 490})->onClick.AddListener(scene->Bind([scene] { scene->OnClickExit(); }));
        AddButton(o, "BtnOrientation", "Turn", {240, -590})->onClick.AddListener(scene->Bind([scene] { scene->ChangeOrientation(); }));

        // The detail popup over the list.
        GameObject* popupObj = AddPlacedChild(o, "UIPopup", {0, 0}, {680, 900});
        popupObj->AddComponent<Image>()->color = Color{0.9f, 0.9f, 0.9f, 1};
        // The popup needs no hiding here, as its Awake does that after registering itself.
        auto* popup = popupObj->AddComponent<UIPopup>();
        popup->text = AddPlacedLabel(*popupObj, "Text", {0, 40}, {640, 780}, 22, Color{0, 0, 0, 1});
        popup->text->alignment = Label::Alignment::UpperLeft;
        AddButton(*popupObj, "BtnExit", "Close", {0, -390})->onClick.AddListener(popup->Bind([popup] { popup->OnClickExit(); }));
    });
    // Keeps the overlay when the scene beneath it changes; its exit button is what removes it.
    engine.DontDestroyOnLoad(root);
    return scene;
}

}  // namespace Brindle
