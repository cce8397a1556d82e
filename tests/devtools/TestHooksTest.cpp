// The developer test hooks: the tutorial keys, the Chinese text check, the colour-cube replay, the
// skeleton selection keys and the test fillings of the server-popup queue, driven by key presses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devtools/TestScenes.h"
#include "devtools/TutorialTestKeys.h"
#include "match/UIGame.h"
#include "platform/engine/Log.h"
#include "support/TestEngine.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialScene.h"
#include "tutorial/UIGameTutorial.h"
#include "ui/SystemPopupManager.h"
#include "ui/UISystemPopupData.h"

namespace Brindle {
namespace {

using Testing::TestEngine;

// The tutorial director's Update, for the keys alone.
class KeysHost : public Platform::Behaviour {
public:
    TutorialTestKeys keys;
    void Update() override { keys.Update(); }
};

// One recorded call to a message box callback. The box field tells which of the two was called,
// and the defaulted comparison covers all four fields.
struct Shown {
    std::string box, textId, animation;
    int count;
    bool operator==(const Shown&) const = default;
};

void Release(TestEngine& engine, char key) {
    // Down and up each get a frame of their own, so the keys see a full press whichever edge they
    // react to.
    engine.input().QueueKey(key, true);
    engine.Frame();
    engine.input().QueueKey(key, false);
    engine.Frame();
}

TEST(TutorialTestKeys, OWalksForwardToTheLastTextAndLWalksBackToTheFirst) {
    TestEngine engine;
    auto* host = engine.CreateObject("TutorialManager")->AddComponent<KeysHost>();
    std::vector<Shown> shown;
    int hides = 0;
    host->keys.hideCenterMessageBox = [&] { ++hides; };
    host->keys.showCenterMessageBox = [&](const std::string& id, const std::string& a, int n) { shown.push_back({"centre", id, a, n}); };
    host->keys.showBubbleMessageBox = [&](const std::string& id, const std::string& a, int n) { shown.push_back({"bubble", id, a, n}); };
    auto release = [&](char key) { Release(engine, key); };
    // The walk has eight steps, indexes 0 to 7, and three of the texts occur twice. Each press
    // shows the current step and then moves on. The eighth shows index 7 and can't go further, so
    // the ninth shows it again.
    for (int i = 0; i < 9; ++i) release('o');
    std::vector<std::string> ids;
    for (const Shown& s : shown) ids.push_back(s.textId);
    EXPECT_EQ(ids, (std::vector<std::string>{"TUTORIAL_1001", "TUTORIAL_1002", "TUTORIAL_1003", "TUTORIAL_1005", "TUTORIAL_1002",
                                             "TUTORIAL_1003", "TUTORIAL_1005", "TUTORIAL_1007", "TUTORIAL_1007"}));
    EXPECT_EQ(shown.front(), (Shown{"centre", "TUTORIAL_1001", "idle01", 3}));
    EXPECT_EQ(host->keys.index_test, 7);
    shown.clear();
    // This key shows the current step in the centre box and leaves the index alone, as the walk
    // back below still starts at the same text.
    release('i');
    EXPECT_EQ(shown, (std::vector<Shown>{{"centre", "TUTORIAL_1007", "idle02", 5}}));
    shown.clear();
    // Nine presses from index 7 show steps 7 down to 0, then step 0 once more. The capital works
    // like the small letter used in the director's test.
    for (int i = 0; i < 9; ++i) release('L');
    EXPECT_EQ(shown.front(), (Shown{"bubble", "TUTORIAL_1007", "", 1}));
    EXPECT_EQ(shown.back().textId, "TUTORIAL_1001");
    EXPECT_EQ(host->keys.index_test, 0);
    release('p');
    EXPECT_EQ(hides, 1);
}

// The director runs the keys at every frame once the developer tools have attached them, over its
// in-match overlay; a director without them ignores the keys.
TEST(TutorialTestKeys, TheDirectorRunsThemOverItsInMatchOverlay) {
    TestEngine engine;
    TutorialManager* director = BuildTutorialDirector(engine);
    AttachGameTutorial(*director, *engine.CreateCanvas("UIGameCanvas"));
    UIGameTutorial* overlay = director->uiGameTutorial.get();
    ASSERT_NE(overlay, nullptr);
    Release(engine, 'o');
    EXPECT_FALSE(overlay->gameObject().activeSelf()) << "no keys before they are attached";

    TutorialTestKeys::Attach(*director);
    Release(engine, 'o');
    ASSERT_TRUE(overlay->gameObject().activeSelf());
    EXPECT_TRUE(overlay->centerMsg->activeSelf());
    EXPECT_EQ(overlay->txtDesc->text, UIGame::GetText("TUTORIAL_1001"));
    // The earlier press moved the index on to 1, so walking back first shows the second text and
    // only then steps down.
    Release(engine, 'l');
    EXPECT_TRUE(overlay->bubbleMsg->activeSelf());
    EXPECT_EQ(overlay->txtBubbleMsg->text, UIGame::GetText("TUTORIAL_1002"));
    Release(engine, 'p');
    EXPECT_FALSE(overlay->centerMsg->activeSelf());
}

TEST(ChineseText, TheTableKeepsTheFirstTextOfAnIdAndDropsThePunctuationBeforeReading) {
    // The full-width marks are removed from the raw text before it is parsed, so the removal must
    // leave the ASCII quotes, commas and braces of the JSON alone. The "name" record supplies the
    // column names. Row C repeats UI_A, so its texts are ignored in both languages.
    const auto table = Test_ChineseText::LoadData(Test_ChineseText::RemovePunctuation(
        R"({"name":["ID","cs","en"],"A":["UI_A","你好，世界！","Hello"],"B":["UI_B","再见。","Bye"],"C":["UI_A","重复","Again"]})"));
    using Texts = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(table.at("cs"), (Texts{{"UI_A", "你好世界"}, {"UI_B", "再见"}}));
    EXPECT_EQ(table.at("en"), (Texts{{"UI_A", "Hello"}, {"UI_B", "Bye"}}));
    // The ID column supplies the keys of the rows and is not itself listed as a language.
    EXPECT_EQ(table.count("ID"), 0u);
    EXPECT_TRUE(Test_ChineseText::LoadData("not json").empty());
    EXPECT_TRUE(Test_ChineseText::LoadData(R"({"name":["cs"],"A":["x"]})").empty()) << "no ID column";
    EXPECT_EQ(Test_ChineseText::StripForMeasure("你 好-(世)[界]：\n"), "你好世界");
}

TEST(ChineseText, TextsWithLatinLettersOrDigitsAreNotMeasuredAndTheOthersAreReportedWhenTheirWidthIsOff) {
    TestEngine engine;
    Platform::Log::SetEcho(false);
    // The process id in the name keeps test runs at the same time from writing to one file.
    const auto file = std::filesystem::temp_directory_path() / ("chinese-" + std::to_string(::getpid()) + ".txt");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the component reads it.
    std::ofstream(file) << R"({"name":["ID","cs"],"A":["UI_OK","你好"],"B":["UI_DIGIT","第3关"],"C":["UI_WIDE","再 见"],)"
                           R"("D":["UI_LATIN","VIP会员"]})";
    Test_ChineseText* test = nullptr;
    // The path and labels are set inside the build callback, so they are in place before the
    // component's first frame.
    engine.Build("Test", [&](Platform::GameObject& o) {
        test = o.AddComponent<Test_ChineseText>();
        test->path = file.string();
        test->testText = o.AddChild("Text")->AddComponent<Platform::Label>();
        test->infoKeyText = o.AddChild("Keys")->AddComponent<Platform::Label>();
        test->infoValuetext = o.AddChild("Values")->AddComponent<Platform::Label>();
    });
    std::vector<std::string> measured;
    // This replaces the real text measurement. Both texts have two characters: 你好 gets 30 and
    // passes, while 再见 gets 31.5 and must be reported.
    test->measureWidth = [&](const Platform::Label& label) {
        measured.push_back(label.PlainText());
        return label.PlainText() == "再见" ? 31.5f : 15.0f * 2;
    };
    engine.RunFrames(10);
    // Two of the four records are missing: one holds a digit, the other Latin letters. The blank
    // in the third is removed for measuring and for the value label, while the report below keeps
    // the text as it was in the file.
    EXPECT_EQ(measured, (std::vector<std::string>{"你好", "再见"}));
    EXPECT_EQ(test->infoKeyText->text, "UI_WIDE\n");
    EXPECT_EQ(test->infoValuetext->text, "再见\n");
    EXPECT_EQ(test->report, "再 见\n");
    std::filesystem::remove(file);
    Platform::Log::SetEcho(true);
}

TEST(TestScenes, BReplaysTheCubeAndAAndSSelectTheSkeletons) {
    TestEngine engine;
    Test_Cube* cube = nullptr;
    Test_Spines_Scene* spines = nullptr;
    engine.Build("Scene", [&](Platform::GameObject& o) {
        cube = o.AddComponent<Test_Cube>();
        cube->aniCube = o.AddChild("Cube")->AddComponent<Platform::Animator>();
        for (int i = 0; i < 2; ++i) cube->blocks.push_back(o.AddChild("Block" + std::to_string(i)));
        spines = o.AddComponent<Test_Spines_Scene>();
        for (int i = 0; i < 2; ++i) spines->anis.push_back(o.AddChild("Spine" + std::to_string(i))->AddComponent<Platform::Animator>());
    });
    engine.Frame();
    engine.input().QueueKey('b', true);
    engine.Frame();
    EXPECT_EQ(cube->aniCube->triggerLog, std::vector<std::string>{"ACTIVE"});
    // At 0.4 s the trail has begun but the explosion has not. The next check, at 1.1 s, falls in
    // the half second in which the blocks are hidden, and the last, at 1.7 s, comes after they are
    // back and the routine has ended. Changed timings must keep each check inside its phase.
    engine.RunFor(0.4f);
    EXPECT_FALSE(cube->isExplosed);
    EXPECT_TRUE(cube->isTrailed);
    engine.RunFor(0.7f);  // past the second timers' end (1 s): the blocks hide for 0.5 s
    EXPECT_TRUE(cube->isExplosed);
    EXPECT_FALSE(cube->blocks[0]->activeSelf());
    engine.RunFor(0.6f);
    EXPECT_TRUE(cube->blocks[0]->activeSelf());
    EXPECT_FALSE(cube->IsRoutineRunning("CubeProcess"));

    engine.input().QueueKey('a', true);
    engine.Frame();
    EXPECT_TRUE(spines->anis[0]->GetBool("SELECTED") && spines->anis[1]->GetBool("SELECTED"));
    // No release was queued for the first key, so it still counts as held here, and the second
    // must clear both flags all the same.
    engine.input().QueueKey('s', true);
    engine.Frame();
    EXPECT_FALSE(spines->anis[0]->GetBool("SELECTED") || spines->anis[1]->GetBool("SELECTED"));
}

TEST(TestPopups, EachFillsTheServerPopupQueueWithItsTextRecords) {
    TestEngine engine;
    Platform::Log::SetEcho(false);
    auto* manager = engine.CreateObject("SystemPopupManager")->AddComponent<SystemPopupManager>();
    // Reading the queue also empties it, so each comparison sees only the records of the call just
    // before it. A record is flattened to title, text and type, joined by slashes.
    auto titles = [&] {
        std::vector<std::string> out;
        for (const UISystemPopupData& d : manager->popupDatas) out.push_back(d.title() + "/" + d.text() + "/" + d.type());
        manager->popupDatas.clear();
        return out;
    };
    SystemPopupTests::TestPopup1(*manager);
    EXPECT_EQ(titles(), std::vector<std::string>{"tt111/text111/TXT"});
    SystemPopupTests::TestPopup2(*manager);
    EXPECT_EQ(titles(), std::vector<std::string>{"tt222/text111/TXT"});
    SystemPopupTests::TestPopup3(*manager);
    // The five records must come out in the order in which they were queued, with the Korean and
    // Japanese titles unchanged.
    EXPECT_EQ(titles(), (std::vector<std::string>{"tt111/text111/TXT", "계정 복구 여부를 확인 중입니다. OK/text2222/TXT",
                                                  "アカウントの復旧可否を確認中です。OK/text3333/TXT", "44444/text4444/TXT",
                                                  "55555555/text5555/TXT"}));
    Platform::Log::SetEcho(true);
}

}  // namespace
}  // namespace Brindle
