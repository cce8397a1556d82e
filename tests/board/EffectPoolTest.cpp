#include "BoardTestFixture.h"

namespace Brindle::BoardTests {
namespace {

using Platform::Vector3;

class EffectPool : public BoardScene {};

TEST_F(EffectPool, TakesPlacedCopiesAndGrowsWhenAllAreInUse) {
    FieldEffectObject* a = effects->StartEffect(0.6f, -1.2f, EFF::REMOVE_RED, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(a->transform().localPosition().xy(), (Platform::Vector2{0.6f, -1.2f}));  // in place at once
    FieldEffectObject* b = effects->StartEffect(0, 0, EFF::REMOVE_RED, 1);
    EXPECT_NE(a, b);
    EXPECT_EQ(Taken(EFF::REMOVE_RED), 2);

    FieldEffectObject* placed = effects->GetEffect(1, 1, EFF::HAMMER, 1);
    ASSERT_NE(placed, nullptr);
    EXPECT_FALSE(placed->gameObject().activeSelf());  // taking does not show

    EXPECT_EQ(effects->StartEffect(0, 0, static_cast<EFF>(GameEffectManager::EFF_NAME_COUNT), 1), nullptr);
    EXPECT_EQ(effects->StartEffect(0, 0, static_cast<EFF>(-1), 1), nullptr);
}

TEST_F(EffectPool, SweepReturnsHiddenCopiesOnlyAtItsTick) {
    engine.Frame();  // the first sweep runs on the first frame; the next one 3 s later
    FieldEffectObject* e = effects->StartEffect(0, 0, EFF::REMOVE_BLUE, 1);
    engine.RunFor(1.1f);
    EXPECT_FALSE(e->gameObject().activeSelf());
    EXPECT_EQ(InUse(EFF::REMOVE_BLUE), 1);  // hidden but still in use until the sweep
    FieldEffectObject* other = effects->StartEffect(0, 0, EFF::REMOVE_BLUE, 5);
    EXPECT_NE(other, e);
    engine.RunFor(1.85f);  // just before the tick
    EXPECT_EQ(InUse(EFF::REMOVE_BLUE), 2);
    engine.RunFor(0.1f);  // past the 3 s tick; `other` is still showing
    EXPECT_EQ(InUse(EFF::REMOVE_BLUE), 1);
    EXPECT_EQ(effects->StartEffect(0, 0, EFF::REMOVE_BLUE, 1), e);  // back at the queue's head
    EXPECT_EQ(Taken(EFF::REMOVE_BLUE), 2);  // the pool never shrinks
}

TEST_F(EffectPool, ReturningAllHidesCopiesAndStopsFlightsWithoutCompletion) {
    hooks->scoreTarget[0] = Vector3{0, 3, 0};
    effects->StartEffectMotion_ScoreAdd(0, 0, BLOCK_COLOR::BLUE, 3, 0);
    FieldEffectObject* burst = effects->StartEffect(0, 0, EFF::BOMB_RED, 1);
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(Showing(EFF::SCORE_ADD_MY), 3);
    EXPECT_EQ(effects->RunningFlightCount(), 3);
    effects->RemoveAllEffects();
    EXPECT_FALSE(burst->gameObject().activeSelf());
    EXPECT_EQ(Showing(EFF::SCORE_ADD_MY), 0);
    EXPECT_EQ(InUse(EFF::SCORE_ADD_MY), 0);
    EXPECT_EQ(effects->RunningFlightCount(), 0);
    engine.RunFor(2);
    EXPECT_TRUE(hooks->scoreArrivals.empty());
    // A token taken again by a new burst has one owner: it arrives once.
    effects->StartEffectMotion_ScoreAdd(0, 0, BLOCK_COLOR::BLUE, 1, 0);
    engine.RunFor(2);
    EXPECT_EQ(hooks->scoreArrivals.size(), 1u);
}

TEST_F(EffectPool, ScoreBurstSendsOneTokenPerPointWorthTheSidesMultiplier) {
    struct Case {
        const char* name;
        BLOCK_COLOR color;
        bool myTurn;
        int tokens;
        int expectedTokens;
        int expectedValue;
        int panel;
    };
    for (const Case& c : {Case{"blue on my turn", BLOCK_COLOR::BLUE, true, 3, 3, 2, 0},
                          Case{"red on their turn", BLOCK_COLOR::RED, false, 2, 2, 5, 1},
                          Case{"other colour", BLOCK_COLOR::GREEN, true, 4, 0, 0, 0},
                          Case{"no points", BLOCK_COLOR::BLUE, true, 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.name);
        *hooks = RecordingHooks{};
        hooks->scoreTarget[0] = Vector3{-1, 3, 0};
        hooks->scoreTarget[1] = Vector3{1, 3, 0};
        hooks->myMult = 2;
        hooks->enemyMult = 5;
        hooks->myTurn = c.myTurn;
        effects->StartEffectMotion_ScoreAdd(0, 0, c.color, c.tokens, 0.2f);
        hooks->myMult = 9;  // the value is read once, at the start
        engine.RunFor(0.15f);
        EXPECT_TRUE(hooks->effectCounts.empty());  // still waiting its delay
        engine.RunFor(2);
        EXPECT_EQ(static_cast<int>(hooks->effectCounts.size()), c.expectedTokens);
        ASSERT_EQ(static_cast<int>(hooks->scoreArrivals.size()), c.expectedTokens);
        for (auto [isBlue, value] : hooks->scoreArrivals) {
            EXPECT_EQ(isBlue, c.panel == 0);
            EXPECT_EQ(value, c.expectedValue);
        }
        for (int panel : hooks->effectCounts) EXPECT_EQ(panel, c.panel);
        EXPECT_EQ(hooks->PlayedCount("ingame_flyblocktotal"), c.expectedTokens);
    }
}

TEST_F(EffectPool, TokensLandOnTheirTargetInBoardSpace) {
    board->transform().SetLocalPosition({0, -1.2f, 0});
    board->transform().SetLocalScale({2, 2, 2});
    hooks->boosterTarget[0] = Vector3{2, 2.8f, 0};  // board space (1, 2)
    hooks->shortageMine = 1;
    effects->StartEffectMotion_BoosterEnergy(0, 0, BLOCK_COLOR::BLUE);
    EXPECT_EQ(hooks->comingBoosterMine, 1);
    FieldEffectObject* token = effects->pools[EFF::BOOSTER_ENERGY_MY].resources.front().get();
    // Booster tokens first back off, away from the target, for 0.3 s.
    engine.RunFor(0.15f);
    EXPECT_LT(token->y(), 0);
    const float t = RunUntil([&] { return hooks->PlayedCount("ingame_flyblockbooster") == 1; });
    EXPECT_GT(t, 0.3f);
    EXPECT_FLOAT_EQ(token->x(), 1);
    EXPECT_FLOAT_EQ(token->y(), 2);
    EXPECT_TRUE(token->gameObject().activeSelf());
    engine.RunFor(0.3f);
    EXPECT_FALSE(token->gameObject().activeSelf());  // hides itself 0.25 s after arrival

    // Score tokens fly at once: no hover, just the flight of 0.13 s per unit.
    hooks->scoreTarget[0] = Vector3{0, 4.8f, 0};  // board space (0, 3)
    effects->StartEffectMotion_ScoreAdd(0, 0, BLOCK_COLOR::BLUE, 1, 0);
    const float f = RunUntil([&] { return !hooks->scoreArrivals.empty(); });
    EXPECT_NEAR(f, 0.13f * 3, 0.05f);
    ASSERT_EQ(InUse(EFF::SCORE_ADD_MY), 1);
    FieldEffectObject* score = effects->pools[EFF::SCORE_ADD_MY].resources.front().get();
    EXPECT_FLOAT_EQ(score->y(), 3);

    // Other colours and a missing gauge send nothing.
    effects->StartEffectMotion_BoosterEnergy(0, 0, BLOCK_COLOR::PURPLE);
    hooks->boosterTarget[1] = std::nullopt;
    effects->StartEffectMotion_BoosterEnergy(0, 0, BLOCK_COLOR::RED);
    EXPECT_EQ(hooks->comingBoosterMine + hooks->comingBoosterEnemy, 1);
}

TEST_F(EffectPool, LineEffectsGrowToTheTargetsAndTakeEachTargetsColour) {
    Platform::GameObject* first = engine.Build("CubeLine", [](Platform::GameObject& root) {
        auto* line = root.AddComponent<CubeLineEffect>();
        line->effLine = root.AddComponent<Platform::LineRenderer>();
        line->effLine->positions.resize(10);
        for (int c = 1; c <= 6; ++c) line->effMaterials.push_back(Platform::Material::Make("Line" + std::to_string(c)));
    }, &board->transform());
    effects->cubeLineEffects.emplace_back(first->GetComponent<CubeLineEffect>());
    effects->Init();
    EXPECT_FALSE(first->activeSelf());

    std::vector<Platform::GameObject*> targets;
    for (int i = 0; i < 3; ++i) {
        auto* t = board->gameObject().AddChild("Target" + std::to_string(i));
        t->transform().SetLocalPosition({0.6f * static_cast<float>(i + 1), 0.6f, 0});
        targets.push_back(t);
    }
    effects->StartCubeLineEffect(0, 0, targets, {BLOCK_COLOR::RED, BLOCK_COLOR::PURPLE, static_cast<BLOCK_COLOR>(9)},
                                 GameEffectManager::EFF_DELAY_SEC_THUNDERBOLT);
    ASSERT_EQ(effects->cubeLineEffects.size(), 3u);
    EXPECT_EQ(effects->cubeLineEffects[0]->effLine->material->shader, "Line1");
    EXPECT_EQ(effects->cubeLineEffects[1]->effLine->material->shader, "Line5");
    EXPECT_EQ(effects->cubeLineEffects[2]->effLine->material, nullptr);  // no material for a colour past SILVER

    // The line shoots out in 0.2 s: at first only the points near the block have left it.
    auto& line = *effects->cubeLineEffects[0];
    engine.Frame();
    const auto early = line.effLine->positions;
    EXPECT_LT(std::abs(early.back().x - line.startPos.x), 0.1f);
    engine.RunFor(0.25f);
    const auto grown = line.effLine->positions;
    EXPECT_GT(grown.back().x, 0.45f);  // one step short of the target at 0.6
    EXPECT_LT(grown.back().x, 0.6f);
    engine.RunFor(1.2f);
    EXPECT_FALSE(line.gameObject().activeSelf());
}

}  // namespace
}  // namespace Brindle::BoardTests
