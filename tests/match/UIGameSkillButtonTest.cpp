/*
 * Checks a skill button's icons, its active and used looks, its press, and two timed motions: the
 * bounce of an active skill and the hammer hit. The fixture registers a small set of sprites by
 * path and records the slots whose panel the button asks to close. Time moves in 0.05 s frames, so
 * the motion tests sample position, scale and effects at chosen moments and depend on the order of
 * their steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/ResourceManager.h"
#include "match/UIGameSkillButton.h"
#include "platform/engine/Resources.h"
#include "support/TestEngine.h"

namespace Brindle {
namespace {

class SkillButton : public ::testing::Test {
protected:
    Testing::TestEngine engine{0.05f};
    UIGameSkillButton* skill = nullptr;
    std::vector<int> closedPanels;

    void SetUp() override {
        // SK001 is registered without a _2 sprite, unlike SK003 and SK004. That is why the
        // opponent's SK001 is expected to show the plain icon while the other two show their _2
        // variant.
        for (const char* id : {"SK001", "SK001_dis", "SK003", "SK003_2", "SK003_dis", "SK004", "SK004_2", "SK004_dis"})
            Platform::Resources::Get().AddSprite(std::string("UIResources/UISkill/") + id);
        skill = UIGameSkillButton::Create(*engine.CreateCanvas(), "SkillButton");
        skill->hideSkillInfo = [this](int slot) { closedPanels.push_back(slot); };
    }
    std::string OnIcon() const { return skill->imgIcon_On->sprite ? skill->imgIcon_On->sprite->path : ""; }
    std::string OffIcon() const { return skill->imgIcon_Off->sprite ? skill->imgIcon_Off->sprite->path : ""; }
    float Y() const { return skill->transform().localPosition().y; }
    float Scale() const { return skill->transform().localScale().x; }
};

TEST_F(SkillButton, IconsWithAndWithoutTheResourceManager) {
    struct Case {
        std::string skill;
        bool enemy;
        std::string on;
    };
    const std::vector<Case> cases = {
        {"SK004", true, "SK004_2"}, {"SK004", false, "SK004"}, {"SK003", true, "SK003_2"}, {"SK001", true, "SK001"}};
    for (bool withManager : {false, true}) {
        // The manager stays for the rest of the test once it is created, so the pass without it
        // has to run first.
        if (withManager) engine.CreateObject("Resources")->AddComponent<ResourceManager>();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.skill + (c.enemy ? " opponent" : " local") + (withManager ? " manager" : ""));
            skill->SetSkillIcon(c.skill, c.enemy);
            EXPECT_EQ(OnIcon(), "UIResources/UISkill/" + c.on);
            EXPECT_EQ(OffIcon(), "UIResources/UISkill/" + c.skill + "_dis");
        }
    }
}

TEST_F(SkillButton, LooksAndPress) {
    int presses = 0;
    skill->AddListener([&] { ++presses; });
    skill->SetActiveButton(false);
    EXPECT_FALSE(skill->IsActive());
    EXPECT_TRUE(skill->imgBackground_Off->gameObject().activeSelf());
    EXPECT_FALSE(skill->imgBackground_On->gameObject().activeSelf());
    skill->SetActiveButton(true);
    EXPECT_TRUE(skill->IsActive());
    EXPECT_FALSE(skill->imgIcon_Off->gameObject().activeSelf());
    engine.TapOn(skill->gameObject());
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(skill->effIdle->IsPlaying());
    EXPECT_FALSE(skill->effHit->IsPlaying());
}

TEST_F(SkillButton, ActiveMotionGrowsBouncesAndSinksBackThenHides) {
    skill->gameObject().SetActive(false);
    skill->StartActiveMotion();
    EXPECT_TRUE(skill->gameObject().activeSelf());
    engine.Frame();
    EXPECT_TRUE(skill->effIdle->IsPlaying());
    engine.RunFor(0.3f);
    EXPECT_FLOAT_EQ(Scale(), 1.25f);
    float highest = 0;
    for (int i = 0; i < 14; ++i) {  // 0.7 s: a whole bounce
        engine.Frame();
        // The bounce stays between 0 and 10 units; the extra 0.001 allows for float rounding.
        // Tracking the highest sample proves that the button really travels and does not just rest
        // inside the range.
        EXPECT_GE(Y(), 0);
        EXPECT_LE(Y(), 10.001f);
        highest = std::max(highest, Y());
    }
    EXPECT_GT(highest, 9.5f);
    while (Y() < 9) engine.Frame();  // near the top of a bounce
    const float top = Y();
    // Stopping near the top gives the sinking a visible distance to cover. About 0.2 s later the
    // button is still above 0 and partly shrunk; by 0.35 s it rests at exactly 0 and scale 1, and
    // hides itself.
    skill->StopActiveMotion();
    engine.Frame();
    EXPECT_FALSE(skill->effIdle->IsPlaying());
    EXPECT_LE(Y(), top);
    engine.RunFor(0.15f);
    EXPECT_GT(Y(), 0);
    EXPECT_LT(Scale(), 1.25f);
    engine.RunFor(0.15f);
    EXPECT_EQ(Y(), 0);
    EXPECT_EQ(Scale(), 1);
    EXPECT_FALSE(skill->gameObject().activeSelf());
}

TEST_F(SkillButton, HammerHitTakesTheUsedLookThenClosesThePanel) {
    skill->SetActiveButton(true);
    skill->StartIdleEffect();
    skill->StartHammerHitEffect(1);
    EXPECT_TRUE(skill->effHit->IsPlaying());
    engine.RunFor(0.3f);
    // This frame brings the clock to 0.35 s: the hit effect has ended, but the button still has
    // its active look. The next 0.35 s makes 0.70 s, past the change at 0.65 s, and the last 0.1 s
    // makes 0.80 s, by when the panel of slot 1 has been closed exactly once.
    engine.Frame();
    EXPECT_FALSE(skill->effHit->IsPlaying());
    EXPECT_FALSE(skill->effIdle->IsPlaying());
    EXPECT_TRUE(skill->objEffImg->activeSelf());
    EXPECT_GT(Scale(), 1.0f);
    EXPECT_TRUE(skill->IsActive());
    engine.RunFor(0.35f);
    EXPECT_FALSE(skill->IsActive());  // used look from 0.65 s
    EXPECT_EQ(skill->imgEff_On1->color.a, 0);
    EXPECT_TRUE(closedPanels.empty());
    engine.RunFor(0.1f);
    EXPECT_EQ(closedPanels, std::vector<int>{1});
    EXPECT_FALSE(skill->objEffImg->activeSelf());
}

}  // namespace
}  // namespace Brindle
