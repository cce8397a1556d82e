// A match stopped in the middle of a booster's or a skill's show (the application sent to the
// background, a refused action, a slow network) and redrawn from the engine as the game data's
// refresh does: nothing of the show goes on over the redrawn board, and the board's views show the
// engine's cells after every one of the next five swaps. One case per show and step of it.
#include "MatchSceneFixture.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "board/BoardViewCheck.h"

namespace Brindle::MatchSceneTesting {
namespace {

struct Show {
    const char* name;
    // Fires the show on the local side's idle turn.
    std::function<bool(GamePlay&)> fire;
    // Seconds after the fire: one inside each step of the show (its waits as the board plays them)
    // and one or two in the cascade it hands over to.
    std::vector<float> stops;
    // A booster that waits for the player's choice (Fichy's swap, Proferret's cell) gets it this long
    // after the fire.
    enum class Choice { None, Swap, Cell } choice = Choice::None;
    float choiceAt = 0;
};

bool Skill(GamePlay& play, const char* id, int cell = 0) { return play.UseFirstSkill(id, cell); }
bool Booster(GamePlay& play, const char* id) { return play.StartBooster(id); }

const std::vector<float> kPicoSteps{0.1f, 0.35f, 0.7f, 1.05f, 1.35f, 1.65f, 2.1f};

const std::vector<Show>& Shows() {
    static const std::vector<Show> shows = {
        {"Hammer", [](GamePlay& p) { return Skill(p, "SK001", 24); }, {0.1f, 0.3f, 0.45f, 0.7f, 1.2f}},
        {"GoldenPico", [](GamePlay& p) { return Skill(p, "SK002"); }, kPicoSteps},
        {"ThreeBoosterEnergies", [](GamePlay& p) { return Skill(p, "SK003"); }, {0.1f, 0.35f, 0.8f, 1.6f, 2.2f}},
        {"BluePaint", [](GamePlay& p) { return Skill(p, "SK004"); }, {0.4f, 1.0f, 1.6f, 2.3f}},
        // The dynamite sets off the specials that Puppiker has just made.
        {"Boom", [](GamePlay& p) { return Skill(p, "SK005"); }, {0.25f, 0.75f, 1.1f, 1.5f}},
        {"Shuffle", [](GamePlay& p) { return Skill(p, "SK006"); }, {0.2f, 0.5f, 1.0f, 1.8f, 2.3f}},
        {"BoomPanda", [](GamePlay& p) { return Booster(p, "BST_001"); }, {0.25f, 0.6f, 0.85f, 1.2f, 1.6f, 1.9f}},
        {"AngryPico", [](GamePlay& p) { return Booster(p, "BST_002"); }, kPicoSteps},
        {"Puppiker", [](GamePlay& p) { return Booster(p, "BST_003"); }, {0.4f, 1.1f, 1.7f}},
        {"Aroom", [](GamePlay& p) { return Booster(p, "BST_004"); }, {0.1f, 0.35f, 0.75f, 1.3f, 1.9f}},
        {"Fichy", [](GamePlay& p) { return Booster(p, "BST_005"); }, {0.25f, 0.6f, 0.85f, 1.1f, 1.3f, 1.8f},
         Show::Choice::Swap, 1.2f},
        {"Hipporun", [](GamePlay& p) { return Booster(p, "BST_006"); }, {0.1f, 0.35f, 0.6f, 1.1f, 1.6f}},
        {"Drpus", [](GamePlay& p) { return Booster(p, "BST_007"); }, {0.25f, 0.6f, 0.85f, 1.2f, 1.5f, 2.0f}},
        {"Kuppo", [](GamePlay& p) { return Booster(p, "BST_008"); }, kPicoSteps},
        {"Croooge", [](GamePlay& p) { return Booster(p, "BST_009"); }, {0.1f, 0.35f, 0.8f, 1.5f, 2.5f, 4.0f, 5.5f, 6.0f}},
        {"Fairy", [](GamePlay& p) { return Booster(p, "BST_010"); }, {0.05f, 0.4f, 0.85f, 1.05f, 1.3f, 1.6f}},
        {"Proferret", [](GamePlay& p) { return Booster(p, "BST_011"); }, {0.3f, 0.9f, 1.15f, 1.45f, 1.8f, 2.3f},
         Show::Choice::Cell, 1.0f},
        {"Sushiv", [](GamePlay& p) { return Booster(p, "BST_012"); }, {0.15f, 0.5f, 0.9f, 1.4f, 1.8f, 2.3f}},
    };
    return shows;
}

struct Case {
    std::size_t show;
    std::size_t stop;
};

void PrintTo(const Case& c, std::ostream* out) { *out << Shows()[c.show].name << " at " << Shows()[c.show].stops[c.stop] << " s"; }

class ForcedStop : public MatchScene, public ::testing::WithParamInterface<Case> {
protected:
    const Show& show() const { return Shows()[GetParam().show]; }

    // The player's choice for an armed booster: a swap (Fichy), a touch on the board's centre (Proferret).
    void Choose(Show::Choice choice) {
        MatchBoard& b = *play().gameBoard;
        if (choice == Show::Choice::Swap) b.SwapBySwappableBlockData(b.swappableBlockDatas().front());
        else if (choice == Show::Choice::Cell) TapCell(24);
    }

    // What the answer to the game-data request does with the board: redrawn from the board the
    // server holds (the engine's own: it has resolved every action it took), a booster still waiting
    // for its choice armed again, the playback started again and the board idle.
    void ResumeAsTheRefreshDoes(const std::string& readyBooster) {
        MatchBoard& b = *play().gameBoard;
        const std::string snapshot = b.coreLogic()->GetSnapshot();
        b.RefreshBlocks(&snapshot);
        if (!readyBooster.empty()) {
            b.SetStep_Inputting();
            play().StartBooster(readyBooster);
            play().SetEmptyNowTurnBooster(true);
        }
        b.RestartBoardPlayback();
        play().ContinueTimer();
        b.SetStep_Inputting();
    }
};

TEST_P(ForcedStop, NothingOfTheShowPlaysOnAndTheViewsFollowTheEngine) {
    GameAI::GetInstance().isStopAI = true;  // only the player's own swaps from here
    StartAnotherMatch(true);
    ASSERT_TRUE(RunIntoMyTurn()) << lines.str();
    const Show& s = show();
    if (std::string(s.name) == "Boom") {
        ASSERT_TRUE(Booster(play(), "BST_003"));
        ASSERT_TRUE(RunUntil([&] { return BoardIdle(); }, 10));
        engine.RunFor(0.5f);
    }
    ASSERT_TRUE(s.fire(play())) << s.name << " was refused";
    const float firedAt = engine.clock().time();
    const float stopAt = firedAt + s.stops[GetParam().stop];
    bool chosen = false;
    while (engine.clock().time() < stopAt) {
        if (!chosen && s.choice != Show::Choice::None && engine.clock().time() >= firedAt + s.choiceAt) {
            chosen = true;
            Choose(s.choice);
        }
        engine.Frame();
    }

    // A booster armed and still waiting for its choice is the game data's ready action.
    MatchBoard& b = *play().gameBoard;
    const std::string ready = board().isActivated_Fichy ? "BST_005" : board().isActivated_Profert ? "BST_011" : "";
    play().AllStopForBackground();
    ResumeAsTheRefreshDoes(ready);
    engine.Frame();
    EXPECT_TRUE(BoardTests::ViewsShowTheEngine(board())) << "right after the redraw";
    if (ready == "BST_011") {
        engine.RunFor(1);  // the armed booster's pause before the choice
        Choose(Show::Choice::Cell);
        ASSERT_FALSE(board().isActivated_Profert) << "the touch chose the cell";
    }

    for (int swap = 1; swap <= 5; ++swap) {
        SCOPED_TRACE("swap " + std::to_string(swap));
        ASSERT_TRUE(RunUntil([&] { return BoardIdle(); }, 15));
        ASSERT_FALSE(b.swappableBlockDatas().empty());
        b.SwapBySwappableBlockData(b.swappableBlockDatas().front());
        ASSERT_FALSE(BoardIdle()) << "the board took the swap";
        ASSERT_TRUE(RunUntil([&] { return BoardIdle(); }, 15));
        engine.RunFor(0.4f);  // the last landings
        ASSERT_TRUE(BoardIdle());
        EXPECT_TRUE(BoardTests::ViewsShowTheEngine(board()));
        EXPECT_FALSE(play().isCoverShowing) << "nothing covers the board";
        if (HasFailure()) break;
    }
}

// A stop while the opening still builds the board leaves it to finish: the board stands and plays.
TEST_F(MatchScene, AStopDuringTheOpeningLeavesTheBoardToBeBuilt) {
    GameAI::GetInstance().isStopAI = true;
    for (const float at : {0.05f, 0.35f, 0.5f}) {
        SCOPED_TRACE(at);
        StartAnotherMatch(true);
        engine.RunFor(at);
        ASSERT_FALSE(board().IsBoardReady());
        play().AllStopForBackground();
        MatchBoard& b = *play().gameBoard;
        b.RefreshBlocks(nullptr);
        b.RestartBoardPlayback();
        b.SetStep_Inputting();
        // (Online the game server's first turn follows; the board's part is what is looked at here.)
        ASSERT_TRUE(RunUntil([&] { return board().IsBoardReady() && BoardIdle(); }, 5));
        engine.RunFor(1);
        EXPECT_TRUE(BoardTests::ViewsShowTheEngine(board()));
        b.SwapBySwappableBlockData(b.swappableBlockDatas().front());
        ASSERT_FALSE(BoardIdle());
        EXPECT_TRUE(RunUntil([&] { return BoardIdle(); }, 15));
        engine.RunFor(0.4f);
        EXPECT_TRUE(BoardTests::ViewsShowTheEngine(board()));
    }
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (std::size_t show = 0; show < Shows().size(); ++show)
        for (std::size_t stop = 0; stop < Shows()[show].stops.size(); ++stop) cases.push_back({show, stop});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryShowAtEachStep, ForcedStop, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             const Show& s = Shows()[info.param.show];
                             return std::string(s.name) + "_at_" +
                                    std::to_string(static_cast<int>(s.stops[info.param.stop] * 100 + 0.5f)) + "cs";
                         });

}  // namespace
}  // namespace Brindle::MatchSceneTesting
