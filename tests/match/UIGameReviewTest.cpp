// The review prompt through its buttons: each closes it and gives the result screen its buttons
// back; the review button opens the store page as well.
#include <gtest/gtest.h>

#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "match/UIGameReview.h"
#include "platform/engine/Log.h"
#include "support/TestEngine.h"

namespace Brindle {
namespace {

TEST(UIGameReview, EveryButtonClosesAndOnlyTheReviewButtonOpensTheStorePage) {
    Platform::Log::SetEcho(false);
    Testing::TestEngine engine;
    PlatformBridge::SetInt("GAME_OPTION_LANGUE", 10);  // English: the shipped texts
    engine.CreateObject("TextDataManager")->AddComponent<TextDataManager>();
    TextDataManager::ReadSystemText();
    UIGameReview* review = UIGameReview::Create(*engine.CreateCanvas());
    engine.Frame();
    struct Case {
        const char* name;
        Platform::Ref<Platform::Button> UIGameReview::*button;
        bool opensStore;
    };
    for (const Case c : {Case{"review", &UIGameReview::btnReview, true}, Case{"cancel", &UIGameReview::btnCancel, false},
                         Case{"close", &UIGameReview::btnClose, false}}) {
        SCOPED_TRACE(c.name);
        int closed = 0;
        const std::size_t opened = engine.device().openedAddresses().size();
        review->Open([&] { ++closed; });
        ASSERT_TRUE(review->IsOpen());
        engine.TapOn((review->*c.button)->gameObject());
        engine.Frame();
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(review->IsOpen());
        EXPECT_EQ(engine.device().openedAddresses().size(), opened + (c.opensStore ? 1 : 0));
        if (c.opensStore) {
            EXPECT_EQ(engine.device().openedAddresses().back(), "https://brindle.example/review");
        }
    }
    TextDataManager::ClearAll();
}

}  // namespace
}  // namespace Brindle
