// The on-screen keyboard: what it takes, its limit, its statuses and its text bar.
#include "platform/ui/TouchScreenKeyboard.h"

#include <gtest/gtest.h>

#include "platform/ui/Widgets.h"
#include "support/TestEngine.h"

namespace Brindle::Platform {
namespace {

using Status = TouchScreenKeyboard::Status;

std::shared_ptr<TouchScreenKeyboard> Open(bool multiline, int limit, std::string placeholder = "") {
    return TouchScreenKeyboard::Open("", TouchScreenKeyboard::Type::Social, false, multiline, false, false,
                                     std::move(placeholder), limit);
}

Label* BarText(Engine& engine) {
    GameObject* bar = engine.Find("TouchScreenKeyboard/Bar/Text");
    return bar && bar->activeInHierarchy() ? bar->GetComponent<Label>() : nullptr;
}

TEST(TouchScreenKeyboard, TakesTextUpToItsLimitAndLineBreaksOnlyWhenMultiLine) {
    Testing::TestEngine engine;
    auto single = Open(false, 5);
    single->TypeText("a\nb\tc");
    EXPECT_EQ(single->text(), "abc");
    single->TypeText("\xed\x95\x9c\xea\xb8\x80z");  // five code points at most
    EXPECT_EQ(single->text(), "abc\xed\x95\x9c\xea\xb8\x80");
    single->Backspace();
    EXPECT_EQ(single->text(), "abc\xed\x95\x9c");

    auto multi = Open(true, 0);
    EXPECT_EQ(single->status(), Status::LostFocus);  // one keyboard at a time
    multi->TypeText("one\ntwo");
    EXPECT_EQ(multi->text(), "one\ntwo");
    EXPECT_EQ(TouchScreenKeyboard::Visible(), multi);
}

TEST(TouchScreenKeyboard, ShowsItsTextInABarWhileVisible) {
    Testing::TestEngine engine;
    auto keyboard = Open(false, 0, "Say something");
    engine.Frame();
    ASSERT_TRUE(BarText(engine));
    EXPECT_EQ(BarText(engine)->text, "Say something");
    keyboard->TypeText("<b>hi</b>");
    EXPECT_EQ(BarText(engine)->PlainText(), "<b>hi</b>|");  // typed text is never markup
    keyboard->Submit();
    EXPECT_EQ(keyboard->status(), Status::Done);
    keyboard->TypeText("more");  // a closed keyboard takes nothing
    EXPECT_EQ(keyboard->text(), "<b>hi</b>");
    engine.Frame();
    EXPECT_FALSE(BarText(engine));
    EXPECT_FALSE(TouchScreenKeyboard::Visible());
}

}  // namespace
}  // namespace Brindle::Platform
