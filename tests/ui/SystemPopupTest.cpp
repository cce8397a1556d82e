/*
 * Opens a system dialog in a simulated engine, presses its buttons and checks what is shown and
 * what each press causes. The fixture loads one dialog, keeps it across scene loads and reads its
 * state through small helpers. Most tests follow the same path: open, let time pass with Settle,
 * press, then run frames until the close and its action are over. Side effects are observed from
 * outside the dialog, through the device's opened addresses and quit flag and a count of title
 * scene loads. The last test needs no engine and checks how a popup record is read and split.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/services/Device.h"

#include <nlohmann/json.hpp>

namespace Brindle {
namespace {

using Platform::GameObject;
using Platform::Vector3;

class SystemPopupTest : public UiTesting::UiFixture {
protected:
    // Borrowed from the engine, not owned. A test that destroys this object must not call the
    // helpers below afterwards, because they all read through this pointer.
    UISystemPopup* dialog = nullptr;
    // A restart is observed only here: the scene registered as 1_Title does nothing but add one.
    // It starts at zero for each test, since gtest builds a new fixture every time.
    int titleLoads = 0;

    void SetUp() override {
        UiFixture::SetUp();
        engine.RegisterScene("1_Title", [this](Platform::Engine&) { ++titleLoads; });
        dialog = engine.Load<UISystemPopup>(UISystemPopup::RESOURCE_PATH);
        // A fatal failure here keeps gtest from running the test body, so the tests can use the
        // dialog without checking it for null.
        ASSERT_NE(dialog, nullptr);
        engine.DontDestroyOnLoad(&dialog->gameObject());  // outlives the restarts below
        engine.Frame();  // its first frame: the dialog waits hidden
    }

    std::string Title() const { return dialog->txtTitle->PlainText(); }
    std::string Desc() const { return dialog->txtDesc->PlainText(); }
    std::string OkLabel() const { return dialog->lblOK->PlainText(); }
    std::string CancelLabel() const { return dialog->lblCancel->PlainText(); }
    bool CancelShown() const { return dialog->btnCancel->gameObject().activeSelf(); }
    bool CloseShown() const { return dialog->btnClose->gameObject().activeSelf(); }
    // Shows the button layout: the table test expects 0 when OK stands alone and 130 when it
    // shares the row with Cancel.
    float OkX() const { return dialog->btnOK->transform().localPosition().x; }
    bool Shown() const { return dialog->gameObject().activeSelf(); }
    // Returns the device's own list, which grows during a test. A caller that wants only the new
    // entries must note the size first, as the table test does.
    const std::vector<std::string>& Opened() { return engine.device().openedAddresses(); }
    // Long enough for an opening to end: the first test finds touches still blocked at 0.29 s and
    // accepted at 0.34 s.
    void Settle() { engine.RunFor(0.4f); }
};

// Builds a server record in which only the button text must be given. A button text holds a label
// and, after a comma, an action with an optional argument: "Retry,RESTART:login" gives the label
// Retry and the action RESTART:login.
P_Popup Record(std::string button, std::string close = "", std::string link = "", std::string text = "Server says") {
    P_Popup p;
    p.type = "NOTICE";
    p.title = "Notice";
    p.text = std::move(text);
    p.button = std::move(button);
    p.close = std::move(close);
    p.link = std::move(link);
    return p;
}

TEST_F(SystemPopupTest, WaitsHiddenAndTakesNoTouchWhileOpening) {
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(HasBackEntry(dialog->gameObject()));
    dialog->Open("Hello", nullptr);
    EXPECT_TRUE(Shown());
    // The two checks bracket the end of the opening: 0.29 s is still too early for a touch, and
    // 0.29 + 0.05 = 0.34 s is late enough.
    engine.RunFor(0.29f);
    EXPECT_FALSE(dialog->canvasGroup->blocksRaycasts);
    engine.RunFor(0.05f);
    EXPECT_TRUE(dialog->canvasGroup->blocksRaycasts);
    EXPECT_TRUE(Platform::Log::Contains("UISystemPopup : Open <Hello>"));
}

TEST_F(SystemPopupTest, ADialogOpenedInItsFirstFrameStaysOpenAndAnswersATap) {
    auto* other = engine.Load<UISystemPopup>(UISystemPopup::RESOURCE_PATH);
    EXPECT_TRUE(other->gameObject().isDestroyed());  // a second dialog destroys itself
    EXPECT_EQ(UISystemPopup::instance, dialog);
    Platform::Destroy(&dialog->gameObject());
    engine.Frame();
    // Unlike the fixture's dialog, this one has not had its first frame yet. That frame normally
    // hides a waiting dialog, so it must not undo an opening made before it.
    auto* fresh = engine.Load<UISystemPopup>(UISystemPopup::RESOURCE_PATH);
    ASSERT_EQ(fresh, UISystemPopup::instance);
    fresh->Open();  // the base opening alone also keeps it through its first frame
    engine.RunFor(0.1f);
    EXPECT_TRUE(fresh->gameObject().activeSelf());
    bool ok = false;
    fresh->Open("Now", [&] { ok = true; });
    // The tap below needs the opening to be over, because the dialog takes no touches until then.
    engine.RunFor(0.4f);
    ASSERT_TRUE(fresh->gameObject().activeSelf());
    auto* canvas = fresh->gameObject().GetComponent<Platform::Canvas>();
    // Taps a screen point worked out from the button's world position, so the touch has to find
    // the button. Press, used in the other tests, calls on the button directly.
    engine.Tap(canvas->WorldToScreen(fresh->btnOK->transform().position()));
    EXPECT_TRUE(ok);
}

// One row per form of a server popup record: what the dialog shows and what its button does.
struct FormCase {
    const char* name;
    P_Popup record;
    std::string okLabel;
    // Also decides the expected close button and the x position of OK.
    bool cancel;
    // Compared only when cancel is true.
    std::string cancelLabel;
    bool pressOk;  // else Cancel
    // Only the addresses this row adds, not the whole list of the device.
    std::vector<std::string> opened;
    int restarts;
    // Compared with the device's flag itself, not with a change. Once a row has quit, a later row
    // could not expect false.
    bool quits;
};

TEST_F(SystemPopupTest, EachServerPopupFormShowsItsLabelsAndRunsItsAction) {
    // In the cancel link row the record carries an address and Cancel has the LINK action, yet
    // nothing may open: the address serves OK only. The RESTART on OK must not run either, because
    // Cancel is the button pressed.
    const std::vector<FormCase> cases = {
        {"link on OK", Record("Go,LINK", "", "https://example.com/news"), "Go", false, "", true,
         {"https://example.com/news"}, 0, false},
        {"label only: OK just closes", Record("TEXT_COMMON_OK", "", "https://example.com"), "OK", false, "", true, {}, 0,
         false},
        {"no button text: default label", Record(""), "OK", false, "", true, {}, 0, false},
        {"cancel link has no address", Record("Go,RESTART", "TEXT_LATER,LINK", "https://example.com"), "Go", true,
         "Later", false, {}, 0, false},
        {"cancel without action", Record("Go,RESTART", "No"), "Go", true, "No", false, {}, 0, false},
        {"restart with option", Record("Retry,RESTART:login"), "Retry", false, "", true, {}, 1, false},
        {"link to a local file refused", Record("Go,LINK", "", "file:///etc/passwd"), "Go", false, "", true, {}, 0,
         false},
        {"script link refused", Record("Go,LINK", "", "javascript:alert(1)"), "Go", false, "", true, {}, 0, false},
        {"unknown keyword", Record("Go,DANCE:now"), "Go", false, "", true, {}, 0, false},
        {"quit", Record("Bye,QUIT", "Stay,"), "Bye", true, "Stay", true, {}, 0, true},  // last: quitting sticks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one dialog, one device and one counter, so each row measures its effects
        // as a difference from these two values.
        const auto openedBefore = Opened().size();
        const int restartsBefore = titleLoads;
        dialog->Open(c.record);
        Settle();
        EXPECT_EQ(Title(), "Notice");
        EXPECT_EQ(Desc(), "Server says");
        EXPECT_EQ(OkLabel(), c.okLabel);
        EXPECT_EQ(CancelShown(), c.cancel);
        EXPECT_EQ(CloseShown(), c.cancel);
        if (c.cancel) {
            EXPECT_EQ(CancelLabel(), c.cancelLabel);
        }
        EXPECT_EQ(OkX(), c.cancel ? 130 : 0);
        EXPECT_EQ(dialog->btnOK->transform().localPosition().y, -110);

        (c.pressOk ? dialog->btnOK : dialog->btnCancel)->Press();
        EXPECT_TRUE(dialog->isTweenPlayingClose);  // the action runs once the close has started
        engine.Frame();
        Settle();
        EXPECT_FALSE(Shown());
        // Copies the entries added since openedBefore into a vector of their own to compare them
        // with the row. The cast gives the iterator a signed offset.
        EXPECT_EQ(std::vector<std::string>(Opened().begin() + static_cast<long>(openedBefore), Opened().end()),
                  c.opened);
        EXPECT_EQ(titleLoads - restartsBefore, c.restarts);
        EXPECT_EQ(engine.device().quitRequested(), c.quits);
    }
}

// Compares two records that differ only in the action's argument. RESTART:login leaves the back
// key working, while plain RESTART removes the entry, so back does nothing and OK is the way out.
TEST_F(SystemPopupTest, OnlyAnExactRestartTakesTheBackKeyAway) {
    dialog->Open(UISystemPopupData(Record("Retry,RESTART:login")));
    Settle();
    EXPECT_TRUE(HasBackEntry(dialog->gameObject()));
    engine.PressBack();  // closes without running the action
    Settle();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(titleLoads, 0);

    dialog->Open(UISystemPopupData(Record("Retry,RESTART")));
    Settle();
    // The whole list must be empty, not just free of this dialog, so that no other entry can
    // answer the key press below.
    EXPECT_TRUE(backKey->list.empty());
    engine.PressBack();
    Settle();
    EXPECT_TRUE(Shown());
    dialog->btnOK->Press();
    engine.Frame();
    EXPECT_EQ(titleLoads, 1);
}

TEST_F(SystemPopupTest, MessagesAreSystemTextsOnlyWithTheirPrefix) {
    // The first part of a prefixed text is the format and the others fill its places, so TEXT_A
    // reads Red and TEXT_B reads Blue. In the second row NOPE is an unknown id and is shown as
    // such, and {1} stays because no second argument fills it. The last row does not begin with
    // the prefix, so its commas and its TEXT_A are plain text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"TEXT_FMT,TEXT_A,TEXT_B", "Red beats Blue"},
        {"TEXT_FMT,NOPE", "SYSTEM ID : NOPE beats {1}"},
        {"TEXT_QUIT_APPLICATION", "Quit?"},
        {"TEXT_MISSING", "SYSTEM ID : TEXT_MISSING"},
        {"Hello, TEXT_A, world", "Hello, TEXT_A, world"},
    };
    for (const auto& [text, shown] : cases) {
        // Each text opens over the one before without a close, and the message must be readable at
        // once, before any frame.
        dialog->Open(text, nullptr);
        EXPECT_EQ(Desc(), shown) << text;
    }
}

TEST_F(SystemPopupTest, ButtonCallbacksRunAfterTheCloseStartsAndMayReopenAtOnce) {
    auto* manager = engine.CreateObject("Manager")->AddComponent<SystemPopupManager>();
    manager->systemPopup = dialog;
    int cancels = 0;
    // The Cancel label and action come before those of OK. The OK action opens the same dialog
    // again while its close is still running, and the new opening has to win.
    dialog->Open("Twice?", "TEXT_LATER", [&] { ++cancels; }, "Sure", [&] {
        EXPECT_TRUE(dialog->isTweenPlayingClose);
        dialog->Open("Again", nullptr, nullptr);
    });
    EXPECT_EQ(CancelLabel(), "Later");
    EXPECT_EQ(OkLabel(), "Sure");
    Settle();
    // Added while the dialog is showing, so it waits. A close that runs to its end would take it
    // from the queue, which makes the queue size tell whether the close finished.
    manager->popupDatas.emplace_back("Queued", false);
    dialog->btnOK->Press();
    Settle();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Desc(), "Again");
    EXPECT_EQ(manager->popupDatas.size(), 1u);  // that close's queue step never ran
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(OkLabel(), "OK");  // the earlier label overrides are gone

    dialog->btnClose->Press();  // the close button acts as Cancel and advances the queue
    Settle();
    EXPECT_EQ(Desc(), "Queued");
    EXPECT_TRUE(manager->popupDatas.empty());
}

TEST_F(SystemPopupTest, APictureMovesTheMessageUntilTheNextOpening) {
    auto sprite = std::make_shared<Platform::Sprite>(Platform::Sprite{"Gift", "UIResources/Gift", ""});
    dialog->Open(sprite, "Gift", "For you", "", nullptr, "", nullptr);
    EXPECT_EQ(dialog->txtDesc->transform().localPosition(), (Vector3{0, 20, 0}));
    EXPECT_TRUE(dialog->imgDesc->gameObject().activeSelf());
    EXPECT_EQ(dialog->imgDesc->sprite, sprite);
    EXPECT_EQ(CancelLabel(), "Cancel");
    // Opens over the picture without closing it, which shows that the opening itself restores the
    // layout: the message goes from y = 20 back to 86.
    dialog->Open("Plain", nullptr);
    EXPECT_EQ(dialog->txtDesc->transform().localPosition(), (Vector3{0, 86, 0}));
    EXPECT_FALSE(dialog->imgDesc->gameObject().activeSelf());
}

// Walks one dialog through three modes: an optional update, whose OK opens the store and leaves
// the dialog up, a maintenance notice, whose OK restarts here, and an update that is replaced by a
// plain message.
TEST_F(SystemPopupTest, UpdateModesOpenTheStoreOrRestartWithoutOne) {
    auto* manager = engine.CreateObject("Manager")->AddComponent<SystemPopupManager>();
    manager->systemPopup = dialog;
    UISystemPopupData update(Record("Update,LINK", "", "market://details?id=game"));

    dialog->OpenPopupOptionalUpdate(update);
    Settle();
    EXPECT_EQ(OkLabel(), "Update");
    EXPECT_TRUE(CancelShown());
    EXPECT_TRUE(dialog->popupData.link().empty());  // a fresh record: title and text only
    dialog->btnOK->Press();
    Settle();
    EXPECT_TRUE(Shown());  // the store opens, the dialog stays
    // The address still comes from the record passed in, although the record now shown has no link
    // of its own.
    EXPECT_EQ(Opened(), (std::vector<std::string>{"market://details?id=game"}));
    manager->popupDatas.emplace_back("Next", false);
    dialog->btnCancel->Press();
    Settle();
    EXPECT_EQ(Desc(), "Next");  // Cancel lets the queue go on

    dialog->OpenPopupMaintenance(UISystemPopupData(Record("OK")), "");
    Settle();
    EXPECT_TRUE(dialog->isMaintenancePopup);
    dialog->btnOK->Press();
    engine.Frame();
    EXPECT_EQ(titleLoads, 1);

    dialog->OpenPopupUpdate(update);
    EXPECT_TRUE(dialog->isUpdatePopup);
    EXPECT_EQ(dialog->marketURI, "market://details?id=game");
    dialog->Open("Plain", nullptr);
    EXPECT_FALSE(dialog->isUpdatePopup);  // modes live until the next opening
}

// Covers both ways out of a restart dialog while another waits behind it: Cancel lets the held one
// show, and a restart throws it away.
TEST_F(SystemPopupTest, ARestartDialogIsNeverReplacedByALaterOne) {
    dialog->Open(UISystemPopupData(Record("Retry,RESTART:net", "Wait,")));
    Settle();
    bool laterOk = false;
    dialog->Open("Later one", [&] { laterOk = true; });
    EXPECT_EQ(Desc(), "Server says");
    EXPECT_TRUE(Platform::Log::Contains("holding <Later one>"));
    dialog->btnCancel->Press();  // closed without restarting: the held dialog shows
    Settle();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Desc(), "Later one");
    dialog->btnOK->Press();
    EXPECT_TRUE(laterOk);

    // Lets the close of "Later one" finish before the next restart dialog opens.
    Settle();
    dialog->Open(UISystemPopupData(Record("Retry,RESTART")));
    dialog->Open("Dropped by the restart", nullptr);
    dialog->btnOK->Press();
    engine.Frame();
    // This is the total for the test, so it also proves that the Cancel press in the first half
    // did not restart.
    EXPECT_EQ(titleLoads, 1);
    EXPECT_TRUE(Platform::Log::Contains("restart drops 1 held dialogs"));
}

TEST_F(SystemPopupTest, TheQuitDialogQuitsOnlyOnOk) {
    dialog->ShowQuit();
    EXPECT_EQ(Desc(), "Quit?");
    EXPECT_TRUE(CancelShown());
    // No Settle is needed before this: Press works while the opening still blocks touches.
    dialog->btnCancel->Press();
    Settle();
    EXPECT_FALSE(engine.device().quitRequested());
    EXPECT_FALSE(Shown());
    // The OK half has to come second, because the quit flag stays set once it has been requested.
    dialog->ShowQuit();
    dialog->btnOK->Press();
    EXPECT_TRUE(engine.device().quitRequested());
}

TEST(SystemPopupData, RecordsSplitTheirButtonsAndReadFromJson) {
    // The button text has three parts: Go is the label, LINK:store the action with its argument,
    // and extra is ignored. The close text has a label and no action, and still counts as a Cancel
    // button.
    const auto record = WebJson::Parse<P_Popup>(
        R"({"type":"SPC#LOWVERSION","title":"T","text":"X","button":"Go,LINK:store,extra","close":"No","link":"https://a.b"})");
    ASSERT_TRUE(record);
    UISystemPopupData data(*record);
    EXPECT_EQ(data.type(), "SPC#LOWVERSION");
    EXPECT_EQ(data.textOK(), "Go");
    EXPECT_EQ(data.actionOK(), "LINK:store");
    EXPECT_TRUE(data.isUseCancelButton());
    EXPECT_EQ(data.textCancel(), "No");
    EXPECT_EQ(data.actionCancel(), "");
    EXPECT_EQ(data.link(), "https://a.b");
    EXPECT_FALSE(UISystemPopupData(Record("OK")).isUseCancelButton());

    EXPECT_TRUE(WebJson::Parse<P_Popup>(R"({})"));  // missing keys read empty
    // Covers a root that is not an object as well as fields of the wrong type, such as a number
    // for text or a list for close. One bad field fails the whole record.
    for (const char* bad : {"[]", "3", R"({"text":5})", R"({"options":{"a":1}})", R"({"close":[]})"})
        EXPECT_FALSE(WebJson::Parse<P_Popup>(bad)) << bad;
    const auto back = WebJson::Read<P_Popup>(WebJson::Write(*record));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->button, record->button);
}

}  // namespace
}  // namespace Brindle
