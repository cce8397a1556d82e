/*
 * Checks which effects, animation and caption the booster character shows for each booster id and
 * turn. The fixture creates a ResourceManager first and then the character on a canvas. Tests call
 * Show, sometimes followed by a reaction or colour call, and look at the result at once, without
 * running a frame. Playing effects are compared as lists of indexes, so an effect that should be
 * silent fails a test just as a missing one does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ResourceManager.h"
#include "match/UIGameBoosterCharacter.h"
#include "platform/engine/Log.h"
#include "support/TestEngine.h"

namespace Brindle {
namespace {

using BLOCK_COLOR = BrindleCore::BoardBlockData::BLOCK_COLOR;

class BoosterCharacterShow : public ::testing::Test {
protected:
    Testing::TestEngine engine;
    UIGameBoosterCharacter* character = nullptr;

    void SetUp() override {
        Platform::Log::SetEcho(false);
        // The log is shared between tests; clearing it means a line found later was written by
        // this test.
        Platform::Log::Clear();
        engine.CreateObject("Resources")->AddComponent<ResourceManager>();
        character = UIGameBoosterCharacter::Create(*engine.CreateObject("Canvas"));
    }
    // Returns the indexes in rising order, and an empty list when nothing plays.
    static std::vector<int> Playing(const std::vector<Platform::Ref<UIEffect>>& effects) {
        std::vector<int> on;
        for (int i = 0; i < static_cast<int>(effects.size()); ++i)
            if (effects[i]->IsPlaying()) on.push_back(i);
        return on;
    }
};

TEST_F(BoosterCharacterShow, EachBoosterStartsItsEffectAnimationAndCaption) {
    // The turn matters for captions: BST_005 and BST_011 show one on turn 0 and none on turn 1.
    // BST_001 is the one row whose animation does not loop.
    struct Case {
        std::string id;
        int turn;
        std::vector<int> effects, gems;
        std::string animation;
        bool loop;
        std::string caption;  // empty: panel hidden
    };
    const std::vector<Case> cases = {
        {"BST_001", 0, {0}, {}, "idle_reaction", false, ""},
        {"BST_003", 0, {3}, {}, "idle_reaction", true, ""},
        {"BST_004", 1, {2}, {0}, "idle_reaction", true, ""},
        {"BST_005", 0, {4}, {}, "idle_reaction", true, "UI_GAME_BOOSTER_CHARACTER_MAKEAMOVE"},
        {"BST_005", 1, {4}, {}, "idle_reaction", true, ""},
        {"BST_007", 0, {1}, {}, "idle_reaction", true, ""},
        {"BST_008", 0, {0}, {}, "idle_reaction", true, ""},
        {"BST_009", 0, {5}, {}, "idle_reaction", true, ""},
        {"BST_010", 0, {6}, {}, "idle_reaction", true, ""},
        {"BST_011", 0, {0}, {1}, "idle", true, "UI_GAME_SKILL_INFO_PICKAPIECE"},
        {"BST_011", 1, {0}, {1}, "idle", true, ""},
        {"BST_012", 0, {8}, {}, "idle_reaction", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + " turn " + std::to_string(c.turn));
        // Clears what the previous row left running; the exact comparison of the lists below would
        // otherwise depend on the order of the rows.
        character->Hide();
        character->Show(c.id, c.turn);
        EXPECT_TRUE(character->gameObject().activeSelf());
        EXPECT_EQ(character->uiChar->boosterId, c.id);
        EXPECT_EQ(Playing(character->uiEffects), c.effects);
        EXPECT_EQ(Playing(character->jungleGemUIEffects), c.gems);
        EXPECT_EQ(character->uiChar->animation, c.animation);
        EXPECT_EQ(character->uiChar->loop, c.loop);
        EXPECT_EQ(character->objBoosterInfo->activeSelf(), !c.caption.empty());
        // A hidden panel must have empty text too, so the caption of BST_005 on turn 0 may not
        // linger on turn 1. A shown caption just has to contain the key, whatever stands around
        // it.
        if (c.caption.empty()) EXPECT_EQ(character->txtBoosterInfo->text, "");
        else EXPECT_NE(character->txtBoosterInfo->text.find(c.caption), std::string::npos);
    }
}

TEST_F(BoosterCharacterShow, ProferretSparkFollowsTheCharactersBone) {
    character->Show("BST_011", 0);
    // A fatal check, because the lines below go through this reference.
    ASSERT_TRUE(character->boneFollowerGraphic);
    EXPECT_EQ(character->boneFollowerGraphic->gameObject().name(), "Fx_Spark_01");
    EXPECT_EQ(character->boneFollowerGraphic->boneName, "fx_01");
    // Compares the objects themselves: the follower must track this character's own skeleton and
    // not another one.
    EXPECT_EQ(character->boneFollowerGraphic->skeletonGraphic.get(), character->uiChar.get());
}

TEST_F(BoosterCharacterShow, ReactionsHideAndFairyColours) {
    // BST_008 and BST_009 have reactions of their own; BST_002 stands for the ids that fall back
    // to "idle_reaction".
    for (const auto& [id, animation] : {std::pair{"BST_008", "ready_rush"}, std::pair{"BST_009", "coin"},
                                        std::pair{"BST_002", "idle_reaction"}}) {
        character->Show(id, 0);
        character->PlayReaction();
        EXPECT_EQ(character->uiChar->animation, animation) << id;
    }

    character->Show("BST_010", 0);
    // Index 6 is the effect that BST_010 starts. The reference stays bound to its particle list,
    // so shown reads the current state at each call.
    auto& particles = character->uiEffects[6]->arrParticle;
    auto shown = [&] {
        std::vector<int> on;
        for (int i = 0; i < static_cast<int>(particles.size()); ++i)
            if (particles[i]->gameObject().activeSelf()) on.push_back(i);
        return on;
    };
    for (const auto& [colour, particle] : {std::pair{BLOCK_COLOR::GREEN, 0}, std::pair{BLOCK_COLOR::YELLOW, 1},
                                           std::pair{BLOCK_COLOR::PURPLE, 2}, std::pair{BLOCK_COLOR::SILVER, 3}}) {
        character->ShowFairyEffect(colour);
        // Exactly one particle may be active, so each colour has to switch off the one before it.
        EXPECT_EQ(shown(), std::vector<int>{particle});
    }
    // RED has no particle: the SILVER one from the last pass must go out, and an error is logged.
    character->ShowFairyEffect(BLOCK_COLOR::RED);
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(Platform::Log::Contains("error UIGameBoosterCharacter : ShowFairyEffect <"));

    // Starts a gem effect before Hide, so that the empty gem list at the end proves Hide stopped
    // something.
    character->ProfertBoomAnim();
    EXPECT_TRUE(character->jungleGemUIEffects[2]->IsPlaying());
    character->Hide();
    EXPECT_FALSE(character->gameObject().activeSelf());
    EXPECT_TRUE(Playing(character->uiEffects).empty());
    EXPECT_TRUE(Playing(character->jungleGemUIEffects).empty());
}

}  // namespace
}  // namespace Brindle
