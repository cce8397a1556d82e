// The roulette's light sets and the three-reel slot as views: the lights follow their patterns on
// the glow and flash effects, and the slot's figures end as the grade's combination on the panel.
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "lobby/UIBonusBulb.h"
#include "lobby/UIBonusPIg.h"
#include "lobby/UIBonusTrek.h"

namespace Brindle::LobbyTesting {
namespace {

class BonusViewsTest : public LobbyFixture {
protected:
    // A set of n lights, each with its glow and flash.
    template <class Set> Set* Lights(int n) {
        Platform::GameObject* set = Lobby()->gameObject().AddChild("lights");
        for (int k = 0; k < n; ++k) {
            Platform::GameObject* light = set->AddChild("bulb" + std::to_string(k));
            auto* bulb = light->AddComponent<UIBonusBulb>();
            bulb->fx1 = light->AddChild("fx1");
            bulb->fx2 = light->AddChild("fx2");
        }
        return set->AddComponent<Set>();
    }
    static std::vector<int> Glowing(const UIBonusBulbLights& set) {
        std::vector<int> on;
        for (std::size_t k = 0; k < set.lstBulb.size(); ++k)
            if (set.lstBulb[k]->fx1->activeSelf()) on.push_back(static_cast<int>(k));
        return on;
    }
    static std::vector<int> Flashes(const UIBonusBulbLights& set) {
        std::vector<int> restarts;
        for (const auto& bulb : set.lstBulb) restarts.push_back(bulb->flashRestarts);
        return restarts;
    }
};

TEST_F(BonusViewsTest, LightSetsRunTheirPatternsOnTheirEffectsAndRestartCleanly) {
    auto* title = Lights<UIBonusTitleBulbs>(8);
    title->OpenBulb();
    EXPECT_EQ(Glowing(*title), (std::vector<int>{0, 4, 5, 6, 7}));
    engine.RunFor(0.51f);  // one chase tick
    EXPECT_EQ(Glowing(*title), (std::vector<int>{0, 1, 5, 6, 7}));
    title->OpenBulb();  // again: from step 0 with every light off first
    EXPECT_EQ(Glowing(*title), (std::vector<int>{0, 4, 5, 6, 7}));
    title->SpinBulb();
    EXPECT_EQ(Glowing(*title), (std::vector<int>{0, 1, 7}));
    EXPECT_FALSE(title->coIdelBulb.running());

    auto* ring = Lights<UIBonusBulbBox>(8);
    ring->OpenBulb();
    EXPECT_TRUE(Glowing(*ring).empty()) << "the ring's opening only flashes";
    EXPECT_EQ(Flashes(*ring), (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0}));
    engine.RunFor(1.51f);
    EXPECT_EQ(Flashes(*ring), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1}));
    ring->RewardBulb();
    EXPECT_EQ(Glowing(*ring), (std::vector<int>{0, 2, 4, 6}));
    EXPECT_FALSE(ring->lstBulb[0]->fx2->activeSelf()) << "a new pattern clears the flashes";
    ring->BulbOnOff(-1, true);  // wraps to the last light
    EXPECT_TRUE(ring->lstBulb[7]->fx1->activeSelf());
}

TEST_F(BonusViewsTest, TheSlotEndsOnTheGradesFiguresAndShowsTheReward) {
    UIBonusTrek* trek = UIBonusTrek::Create(Lobby()->gameObject(), "uiBonusTrek", {0, 0});
    auto carrierX = [trek](int k) { return trek->arrTran[k]->transform().localPosition().x; };
    trek->Init(BonusMode::DAILY_BONUS);
    EXPECT_TRUE(trek->coOpenPlg.running());
    EXPECT_FLOAT_EQ(carrierX(2), -360) << "the middle three walk in from the left";
    // The steps are world units per frame: the walk-in takes well under a second at 60 frames.
    for (int i = 0; i < 60 && trek->coOpenPlg.running(); ++i) engine.Frame();
    EXPECT_FALSE(trek->coOpenPlg.running());
    EXPECT_EQ((std::vector<float>{carrierX(1), carrierX(2), carrierX(3)}), (std::vector<float>{-180, 0, 180}));

    struct Case {
        int grade;
        PLG_GRADE figures;
        const char* sound;
    };
    for (const Case& c : {Case{1, {0, 0, 0}, "Out_slot_reward_1"}, Case{4, {1, 1, 1}, "Out_slot_reward_45"},
                          Case{5, {2, 2, 2}, "Out_slot_reward_45"}}) {
        SCOPED_TRACE(c.grade);
        trek->Init(BonusMode::DAILY_BONUS);
        bool finished = false;
        trek->Run(c.grade, "GOLD:300", [&finished] { finished = true; });
        EXPECT_FALSE(trek->coOpenPlg.running()) << "the run stops the opening";
        EXPECT_TRUE(trek->fxSpin->activeSelf());
        // The run with its defaults: three seconds of fast run, the run-out, the walk-in and the panel.
        for (int i = 0; i < 10 * 60 && !finished; ++i) engine.Frame();
        ASSERT_TRUE(finished) << "a run ends within ten seconds";
        const int kinds[] = {c.figures.plg1, c.figures.plg2, c.figures.plg3};
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(trek->reels().figures()[k].kind, kinds[k - 1]);
            EXPECT_EQ(trek->arrPlg[k]->skeleton->skeletonDataAsset, trek->GetPigAsset(kinds[k - 1])) << k;
            EXPECT_FLOAT_EQ(carrierX(k), trek->arrPlgRewardPos[k - 1].x) << "moved onto the panel";
        }
        EXPECT_TRUE(trek->rewardPanel->activeSelf());
        EXPECT_EQ(trek->textAmount->text, "300");
        EXPECT_GE(engine.audioLog().Played(c.sound), 1);
    }
    EXPECT_EQ(trek->GetPigAsset(3), nullptr);
}

}  // namespace
}  // namespace Brindle::LobbyTesting
