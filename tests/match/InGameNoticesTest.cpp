/*
 * Runs the in-match notices on a simulated engine and checks what they show and for how long. A
 * test creates one notice on a fresh canvas, calls its start method and reads its labels, panels
 * and effects directly. The timing tests then advance the clock with RunFor and ask IsShow just
 * before and just after the expected end. The time-up banner and the opponent's-turn notice are
 * also started a second time while still showing, because they treat that call differently.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PlatformBridge.h"
#include "match/GamePlayData.h"
#include "match/UIGameCompliment.h"
#include "match/UIGameNotMyTurn.h"
#include "match/UIGameTimeUp.h"
#include "support/TestEngine.h"
#include "ui/TextMeshInfo.h"

namespace Brindle {
namespace {

using Platform::Vector3;

// Matches the id as a substring, so a label passes even if its text holds more than the id.
bool Shows(const std::string& text, const std::string& id) { return text.find(id) != std::string::npos; }

TEST(TimeUpBanner, LayoutByLanguage) {
    Testing::TestEngine engine;
    auto* banner = UIGameTimeUp::Create(*engine.CreateObject("Canvas"));
    struct Case {
        int language;
        float spacing;
        Vector3 scale;
        float x;
    };
    // One banner serves all three cases, so StartAppear has to write every value again. Language
    // 23 leaves a y scale of 0.95, for example, and language 10 must then bring it back to 1.
    for (const Case c : {Case{22, -20, {1, 1, 1}, -10}, Case{23, -10, {1, 0.95f, 1}, 0}, Case{10, -7, {1, 1, 1}, 0}}) {
        SCOPED_TRACE(c.language);
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", c.language);
        banner->StartAppear();
        for (auto* label : {banner->txtTop.get(), banner->txtBottom.get()}) {
            EXPECT_TRUE(Shows(label->text, "UI_GAME_TIMEUP"));
            EXPECT_EQ(TextMeshStyle::Of(label->gameObject()).characterSpacing, c.spacing);
            EXPECT_EQ(label->transform().localScale(), c.scale);
        }
        EXPECT_EQ(banner->txtTop->transform().localPosition(), Vector3(c.x, -1, 0));
        EXPECT_EQ(banner->txtBottom->transform().localPosition(), Vector3(c.x, -9, 0));
    }
}

TEST(TimeUpBanner, HidesTwoSecondsAfterTheFirstCall) {
    Testing::TestEngine engine{0.05f};
    auto* banner = UIGameTimeUp::Create(*engine.CreateObject("Canvas"));
    banner->StartAppear();
    EXPECT_TRUE(banner->IsShow());
    EXPECT_TRUE(banner->effTimeUp->IsPlaying());
    engine.RunFor(1.0f);
    // This second call comes at 1.0 s and must not restart the time. The banner still shows at
    // 1.95 s and is gone at 2.05 s; a restart would have kept it up until 3 s.
    banner->StartAppear();
    engine.RunFor(0.95f);
    EXPECT_TRUE(banner->IsShow());
    engine.RunFor(0.1f);
    EXPECT_FALSE(banner->IsShow());
    EXPECT_FALSE(banner->effTimeUp->IsPlaying());
}

TEST(NotMyTurnNotice, ShowsForItsTimeCountedFromTheLastStart) {
    Testing::TestEngine engine{0.05f};
    auto* notice = UIGameNotMyTurn::Create(*engine.CreateObject("Canvas"));
    std::vector<std::string> sounds;
    // Set before StartShowing so that the first start's sound is caught.
    notice->playSound = [&](const std::string& name) { sounds.push_back(name); };
    notice->StartShowing();
    EXPECT_TRUE(notice->IsShow());
    EXPECT_TRUE(Shows(notice->txt->text, "UI_GAME_ALERT_THIS_IS_OPPONENTS_TURN"));
    EXPECT_EQ(sounds, std::vector<std::string>{"ingame_notify"});
    engine.RunFor(1.0f);
    // Here a second start does restart the time. It comes at 1.0 s, the notice still shows at 2.2
    // s and is gone at 2.3 s, so it lasts between 1.2 and 1.3 s from the latest start.
    notice->StartShowing();
    engine.RunFor(1.2f);
    EXPECT_TRUE(notice->IsShow());
    engine.RunFor(0.1f);
    EXPECT_FALSE(notice->IsShow());
}

TEST(ComplimentBanner, ActingSidesPanelAtTheLevelsLookForItsTime) {
    Testing::TestEngine engine{0.05f};
    auto* banner = UIGameCompliment::Create(*engine.CreateObject("Canvas"));
    GamePlayData::readyCharCode = "C001";
    GamePlayData::readyEnemyCharCode = "C004";
    // Four different sizes, so a wrong level index can't pass unnoticed: level 3 must give 43.
    banner->fontSizesEnemyText = {41, 42, 43, 44};
    // Going from the opponent to the local side on one banner checks that the earlier side's panel
    // is switched off again.
    for (const auto& [level, my] : {std::pair{3, false}, std::pair{1, true}, std::pair{4, true}}) {
        SCOPED_TRACE(testing::Message() << level << (my ? " local" : " opponent"));
        banner->StartCompliment(level, my);
        EXPECT_TRUE(banner->IsShow());
        EXPECT_EQ(banner->objMyPanel->activeSelf(), my);
        EXPECT_EQ(banner->objEnemyPanel->activeSelf(), !my);
        auto* top = my ? banner->txtMyCompliment.get() : banner->txtEnemyCompliment.get();
        auto* bottom = my ? banner->txtMyComplimentBottom.get() : banner->txtEnemyComplimentBottom.get();
        const std::string id = "UI_GAME_COMPLEMENT_" + std::to_string(level);
        EXPECT_TRUE(Shows(top->text, id));
        EXPECT_TRUE(Shows(bottom->text, id));
        EXPECT_EQ(top->fontSize, (my ? banner->fontSizesMyText : banner->fontSizesEnemyText)[level - 1]);
        EXPECT_EQ(banner->imgMyBg->color, banner->colorsMyBg[level - 1]);
        auto* character = my ? banner->charMy.get() : banner->charEnemy.get();
        EXPECT_EQ(character->charCode, my ? "C001" : "C004");
        EXPECT_EQ(character->animation, "front_emotion_special");
        EXPECT_FALSE(character->loop);
        // Levels count from 1 and the effect arrays from 0. The acting side plays just the effect
        // at level - 1, and those started in earlier passes must have stopped.
        for (int i = 0; i < UIGameCompliment::LEVEL_COUNT; ++i) {
            EXPECT_EQ(banner->effMyBacks[i]->IsPlaying(), my && i == level - 1);
            EXPECT_EQ(banner->effEnemyBacks[i]->IsPlaying(), !my && i == level - 1);
        }
        // The banner lasts between 1.0 and 1.1 s, and the next pass starts with it hidden.
        engine.RunFor(1.0f);
        EXPECT_TRUE(banner->IsShow());
        engine.RunFor(0.1f);
        EXPECT_FALSE(banner->IsShow());
    }
}

}  // namespace
}  // namespace Brindle
