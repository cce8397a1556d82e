#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BoardViewHooks.h"
#include "match/UIGameMode_InGame.h"
#include "support/TestEngine.h"

namespace Brindle {
namespace {

using BrindleCore::SCORE_MULTIPLE;

struct SoundHooks : BoardViewHooks {
    std::vector<std::string> sounds;
    void ReadySound(std::string_view name) override { sounds.emplace_back(name); }
};

class ModePanel : public ::testing::Test {
protected:
    Testing::TestEngine engine{0.05f};
    std::shared_ptr<SoundHooks> hooks = std::make_shared<SoundHooks>();
    BrindleCore::GameModeData mode{4, 2, 30, 5, "", "", "", "", "", "", "", "", "0,0,0,0"};
    UIGameMode_InGame* panel = nullptr;

    void SetUp() override {
        BoardViewHooks::Set(hooks);
        panel = UIGameMode_InGame::Create(*engine.CreateObject("Canvas"));
        panel->gameMode = [this] { return &mode; };
        for (int i = 0; i < UIGameMode_InGame::LEVEL_COUNT; ++i) panel->sprOneMults.push_back(std::make_shared<Platform::Sprite>());
    }
    void TearDown() override { BoardViewHooks::Set(nullptr); }
    void Start(SCORE_MULTIPLE rule) {
        mode.scoreMultiple = rule;
        panel->Init();
        hooks->sounds.clear();
    }
    static std::vector<int> Shown(const std::vector<Platform::Ref<UIEffect>>& fx) {
        std::vector<int> on;
        for (int i = 0; i < static_cast<int>(fx.size()); ++i)
            if (fx[i]->IsPlaying()) on.push_back(i);
        return on;
    }
};

TEST_F(ModePanel, BandsOfTheIdleEffects) {
    struct Case {
        int n, band;
    };
    for (const Case c : {Case{1, -1}, Case{2, -1}, Case{3, 0}, Case{5, 0}, Case{6, 1}, Case{8, 1}, Case{9, 2}, Case{20, 2}})
        EXPECT_EQ(UIGameMode_InGame::MultBand(c.n), c.band) << c.n;
}

TEST_F(ModePanel, PurpleChangePulsesFlashesAndSetsTheBand) {
    Start(SCORE_MULTIPLE::PURPLE);
    EXPECT_EQ(panel->txtMyMult->text, "x1");
    panel->UpdateScoreMultple(6, 1);  // the opponent's is unchanged
    EXPECT_EQ(hooks->sounds, std::vector<std::string>{"ingame_mode_multiple"});
    engine.RunFor(0.45f);
    EXPECT_FALSE(panel->txtMyMult->gameObject().activeSelf());  // its copy pulses instead
    engine.RunFor(0.3f);
    EXPECT_EQ(panel->txtMyMult->text, "x6");
    EXPECT_TRUE(panel->fxMyAccent->IsPlaying());
    engine.RunFor(0.5f);
    EXPECT_TRUE(panel->txtMyMult->gameObject().activeSelf());
    EXPECT_EQ(Shown(panel->fxMyIdles), std::vector<int>{1});
    EXPECT_EQ(panel->txtMyMult->color, Platform::Color::white());
    EXPECT_TRUE(panel->tweenActionMY->isPlaying());
    EXPECT_TRUE(Shown(panel->fxEnemyIdles).empty());
    EXPECT_EQ(panel->objCommon->FindChild("txtMyMult_copy"), nullptr);

    hooks->sounds.clear();
    panel->UpdateScoreMultple(6, 1);  // nothing changes: nothing plays
    EXPECT_TRUE(hooks->sounds.empty());
}

TEST_F(ModePanel, RoundModeFollowsTheLocalArgumentAndRefreshesSilently) {
    Start(SCORE_MULTIPLE::ROUND);
    EXPECT_EQ(panel->txtOneMult->text, "x1");
    EXPECT_EQ(Shown(panel->fxOneIdles), std::vector<int>{0});
    panel->RefreshRoundMultple(3);
    EXPECT_TRUE(hooks->sounds.empty());
    EXPECT_EQ(panel->txtOneMult->text, "x3");
    EXPECT_EQ(panel->imgOneMult->sprite, panel->sprOneMults[2]);
    EXPECT_EQ(Shown(panel->fxOneIdles), std::vector<int>{2});
    panel->UpdateScoreMultple(4, 9);
    engine.RunFor(1.5f);
    EXPECT_EQ(panel->txtOneMult->text, "x4");
    EXPECT_EQ(Shown(panel->fxOneIdles), std::vector<int>{3});
    EXPECT_EQ(panel->txtMyMult->text, "");
}

TEST_F(ModePanel, OtherModesAndAHiddenOpponentLabelIgnoreUpdates) {
    Start(SCORE_MULTIPLE::COMBO);
    panel->UpdateScoreMultple(5, 5);
    panel->RefreshMyMultple(5);
    engine.RunFor(1.5f);
    EXPECT_TRUE(hooks->sounds.empty());
    EXPECT_EQ(panel->txtMyMult->text, "");

    Start(SCORE_MULTIPLE::PURPLE);
    panel->txtEnemyMult->gameObject().SetActive(false);
    panel->RefreshEmemyMultple(4);
    panel->UpdateScoreMultple(1, 4);
    engine.RunFor(1.5f);
    EXPECT_EQ(panel->txtEnemyMult->text, "x1");
    EXPECT_TRUE(hooks->sounds.empty());
}

}  // namespace
}  // namespace Brindle
