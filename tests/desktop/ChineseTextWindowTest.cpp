// The developer check of the Chinese texts in a real window: it measures each text with the fonts the
// window draws with (as the window client sets it up), not with an assumed 15 units a character.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/WindowTestSupport.h"
#include "devtools/TestScenes.h"
#include "platform/engine/Log.h"
#include "support/TestEngine.h"

namespace Brindle::Testing {
namespace {

TEST(ChineseTextWindow, TheCheckMeasuresWithTheWindowsFonts) {
    std::string why;
    auto backend = OpenPhoneWindow(why);
    BRINDLE_REQUIRE_WINDOW(backend, why);
    Platform::Sdl::SdlBackend* window = backend.get();
    TestEngine engine(std::move(backend));
    Platform::Log::SetEcho(false);
    Test_ChineseText::windowWidth = [window](const Platform::Label& label) { return window->LabelWidth(label); };
    const auto file = std::filesystem::temp_directory_path() / ("chinese-window-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(file) << R"({"name":["ID","cs"],"A":["UI_OK","你好"],"B":["UI_LONG","欢迎回来"]})";
    Test_ChineseText* test = nullptr;
    engine.Build("Test", [&](Platform::GameObject& o) {
        o.AddComponent<Platform::Canvas>();
        test = o.AddComponent<Test_ChineseText>();
        test->path = file.string();
        test->testText = o.AddChild("Text")->AddComponent<Platform::Label>();
        test->testText->fontSize = 40;  // far from 15 units a character in any font
        test->infoKeyText = o.AddChild("Keys")->AddComponent<Platform::Label>();
        test->infoValuetext = o.AddChild("Values")->AddComponent<Platform::Label>();
    });
    engine.RunFrames(10);
    EXPECT_EQ(test->testText->PlainText(), "欢迎回来");
    EXPECT_GT(window->LabelWidth(*test->testText), 60.0f) << "the window lays the text out";
    EXPECT_EQ(test->infoKeyText->text, "UI_OK\nUI_LONG\n") << "both come out wider than 15 units a character";
    Test_ChineseText::windowWidth = nullptr;
    std::filesystem::remove(file);
    Platform::Log::SetEcho(true);
}

}  // namespace
}  // namespace Brindle::Testing
