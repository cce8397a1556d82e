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

// A tapped text field types through the keyboard: the keyboard's text reaches the field (which may
// refuse it), and the keyboard's done key or a lost focus ends the edit; ending it at the field
// puts the keyboard away.
TEST(TouchScreenKeyboard, ATextFieldTypesThroughItAndEndsItsEditWithIt) {
    Testing::TestEngine engine;
    GameObject* canvas = engine.CreateCanvas();
    GameObject* o = canvas->AddChild("Field");
    o->AddComponent<RectTransform>()->sizeDelta = {300, 80};
    o->AddComponent<Image>();
    auto* field = o->AddComponent<InputField>();
    field->SetText("ab");
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& t) {
        changes.push_back(t);
        if (t.size() > 4) field->SetText("abcd");  // a field that keeps four letters
    });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

    engine.TapOn(*o);
    engine.Frame();
    auto keyboard = TouchScreenKeyboard::Visible();
    ASSERT_TRUE(keyboard);
    EXPECT_EQ(keyboard->text(), "ab");  // it opens with the field's text
    keyboard->TypeText("c");
    engine.Frame();
    EXPECT_EQ(field->text(), "abc");
    keyboard->TypeText("de");
    engine.Frame();
    EXPECT_EQ(field->text(), "abcd");  // refused by the field, not by the keyboard
    EXPECT_EQ(changes, (std::vector<std::string>{"abc", "abcde", "abcd"}));
    keyboard->Submit();
    engine.Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"abcd"}));

    engine.TapOn(*o);
    engine.Frame();
    keyboard = TouchScreenKeyboard::Visible();
    ASSERT_TRUE(keyboard);
    keyboard->LoseFocus();
    engine.Frame();
    EXPECT_EQ(ends.size(), 2u);

    engine.TapOn(*o);
    engine.Frame();
    ASSERT_TRUE(TouchScreenKeyboard::Visible());
    field->Submit();
    EXPECT_FALSE(TouchScreenKeyboard::Visible());
    EXPECT_EQ(ends.size(), 3u);
}

}  // namespace
}  // namespace Brindle::Platform
