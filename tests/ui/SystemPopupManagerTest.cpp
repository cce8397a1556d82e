/*
 * Checks how server popups are queued and shown one at a time through a single dialog, and how the
 * same manager fronts the loading overlay. Replies are parsed into a queue; on the title scene
 * they wait for OpenSystemPopups, on the game scene the first shows at once. Closing the dialog
 * advances the queue, and a completion callback given to OpenSystemPopups runs once the queue is
 * empty. The fixture builds the manager by loading a scene, so its pointers are valid only after
 * Enter.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "UiTestSupport.h"

namespace Brindle {
namespace {

P_Popup Popup(std::string text, std::string type = "NOTICE") {
    P_Popup p;
    p.type = std::move(type);
    p.title = "Server";
    p.text = std::move(text);
    p.button = "OK,";
    return p;
}

class SystemPopupManagerTest : public UiTesting::UiFixture {
protected:
    // Both pointers belong to the current scene's manager. Enter reads them again after each load,
    // because the scene's builder instantiates the prefab anew.
    SystemPopupManager* manager = nullptr;
    UISystemPopup* dialog = nullptr;
    int completions = 0;

    void SetUp() override {
        UiFixture::SetUp();
        for (const char* scene : {"1_Title", "2_Game"})
            engine.RegisterScene(scene, [](Platform::Engine& e) { e.Instantiate(SystemPopupManager::RESOURCE_PATH); });
        Enter("1_Title");
    }

    // Must return void, since a fatal assertion needs that; it leaves only this helper, not the
    // calling test.
    void Enter(const std::string& scene) {
        engine.LoadScene(scene);
        engine.Frame();  // the scene is built at the end of this frame
        engine.Frame();  // its objects' first frame
        manager = SystemPopupManager::instance;
        ASSERT_NE(manager, nullptr);
        dialog = manager->systemPopup.get();
        ASSERT_NE(dialog, nullptr);
    }

    // The marker for a closed dialog keeps it distinct from an open dialog with an empty text.
    std::string Shown() const {
        return dialog->gameObject().activeSelf() ? dialog->txtDesc->PlainText() : std::string("(none)");
    }
    // The time after the press lets the dialog close and the next queued popup open, so Shown()
    // can be read straight after this returns.
    void PressOkAndSettle() {
        engine.RunFor(0.4f);
        dialog->btnOK->Press();
        engine.RunFor(0.3f);
    }
};

TEST_F(SystemPopupManagerTest, QueuedPopupsShowOneAfterAnotherThenTheCompletionRunsOnce) {
    manager->ParsePopupData(std::vector<std::optional<P_Popup>>{Popup("first"), std::nullopt, Popup("second"),
                                                                Popup("third")});
    EXPECT_EQ(Shown(), "(none)");  // on the title scene nothing shows yet
    // Four entries went in and three are queued: the empty optional is dropped.
    EXPECT_EQ(manager->popupDatas.size(), 3u);

    manager->OpenSystemPopups([this] { ++completions; });
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        seen.push_back(Shown());
        // Still zero while the third popup is up, so the completion waits for the last one to be
        // closed, not merely taken off the queue.
        EXPECT_EQ(completions, 0);
        PressOkAndSettle();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Shown(), "(none)");
    // The queue is empty here, so a callback that had been kept would run a second time.
    manager->CheckProcess();
    EXPECT_EQ(completions, 1);  // the callback was cleared once it ran
}

TEST_F(SystemPopupManagerTest, AnEmptyQueueCompletesAtOnceAndALocalDialogAlsoAdvancesTheQueue) {
    manager->OpenSystemPopups([this] { ++completions; });
    // With nothing to show, the callback runs inside the call, before any frame.
    EXPECT_EQ(completions, 1);

    dialog->Open("local", nullptr);
    PressOkAndSettle();  // empty queue, no callback: nothing changes
    EXPECT_EQ(Shown(), "(none)");
    EXPECT_EQ(completions, 1);

    // On the title scene this only queues the entry; it is the closing of the unrelated local
    // dialog that brings it up.
    manager->ParsePopupData(std::vector<P_Popup>{Popup("queued")});
    dialog->Open("local", nullptr);
    PressOkAndSettle();
    EXPECT_EQ(Shown(), "queued");
}

TEST_F(SystemPopupManagerTest, OnTheGameSceneALaterReplyShowsAtOnceWithoutCompletion) {
    Enter("2_Game");
    // Set directly rather than through OpenSystemPopups, to show that draining the queue on the
    // game scene leaves it uncalled.
    manager->onComepleteSystemPopup = [this] { ++completions; };
    manager->ParsePopupData(std::vector<P_Popup>{Popup("now"), Popup("then")});
    EXPECT_EQ(Shown(), "now");
    PressOkAndSettle();
    EXPECT_EQ(Shown(), "then");
    PressOkAndSettle();
    EXPECT_EQ(completions, 0);
}

TEST_F(SystemPopupManagerTest, ALowVersionHeadIsAnOptionalUpdateOnlyOnTheTitle) {
    for (const char* scene : {"1_Title", "2_Game"}) {
        SCOPED_TRACE(scene);
        Enter(scene);
        P_Popup low = Popup("new version", "SPC#LOWVERSION");
        low.link = "market://details?id=game";
        // Put straight into the queue, because ParsePopupData would already show it on the game
        // scene, and the explicit CheckProcess should be the one step that does so in both.
        manager->popupDatas.emplace_back(low);
        manager->CheckProcess();
        const bool onTitle = std::string(scene) == "1_Title";
        // The type alone does not decide: on the game scene the same entry opens as an ordinary
        // popup, with an OK button and no market link.
        EXPECT_EQ(dialog->isOptionalUpdatePopup, onTitle);
        EXPECT_EQ(dialog->lblOK->PlainText(), onTitle ? "Update" : "OK");
        EXPECT_EQ(dialog->marketURI, onTitle ? "market://details?id=game" : "");
    }
}

TEST_F(SystemPopupManagerTest, TheLoadingFacadeKeepsItsFlagsAndReachesTheOverlay) {
    auto* overlay = UISystemLoading::instance;
    ASSERT_NE(overlay, nullptr);
    manager->ShowLoadingWithText(2);
    EXPECT_TRUE(manager->IsLoading());
    EXPECT_EQ(manager->GetLoadingTextType(), 2);
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    EXPECT_EQ(overlay->txtInfo->PlainText(), "Connection lost");
    EXPECT_TRUE(overlay->objLoading->activeSelf());  // dimmed with the spinner at once

    manager->ShowLoading(false);
    // Showing the overlay without a text resets the type from 2 to 0, so the earlier message does
    // not linger.
    EXPECT_EQ(manager->GetLoadingTextType(), 0);
    EXPECT_EQ(overlay->txtInfo->PlainText(), "");
    manager->HideLoading();
    EXPECT_FALSE(manager->IsLoading());
    EXPECT_EQ(manager->GetLoadingTextType(), 0);
    EXPECT_FALSE(overlay->gameObject().activeSelf());
}

TEST_F(SystemPopupManagerTest, StateQueriesAndCleanUp) {
    Platform::GameObject* matching = engine.CreateObject("UIMatchLoading");
    manager->matchPopup = matching;
    // An open matching popup is not counted as an opened popup; the two queries answer separately.
    EXPECT_FALSE(manager->IsExistOpenedPopup());
    EXPECT_TRUE(manager->IsOpenMatchingPopup());
    dialog->Open("x", nullptr);
    EXPECT_TRUE(manager->IsExistOpenedPopup());

    manager->CleanUpPopups();
    // Clean-up drops both references, and the matching object itself is destroyed.
    EXPECT_FALSE(manager->systemPopup);
    EXPECT_FALSE(manager->matchPopup);
    EXPECT_TRUE(matching->isDestroyed());
    // The query has to answer false without a dialog to ask.
    EXPECT_FALSE(manager->IsExistOpenedPopup());
    // Without a dialog the queue waits instead of losing its entries.
    engine.Frame();
    manager->popupDatas.emplace_back("kept", false);
    manager->CheckProcess();
    // CheckProcess has to notice the absent dialog before it takes the head off the queue, or the
    // entry would be lost unseen.
    EXPECT_EQ(manager->popupDatas.size(), 1u);
}

}  // namespace
}  // namespace Brindle
