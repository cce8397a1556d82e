// The first scripted match, played by a fresh player from the lobby's Play through every row of the
// script: each board after a scripted move (the player's swipes, the bot's moves, the booster) must
// equal the checked-in reference. BRINDLE_UPDATE_GOLDEN=1 rewrites the reference instead.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "TutorialFixture.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "match/UIGameUseBooster.h"
#include "ui/UIEffect.h"

namespace Brindle {
namespace {

using Testing::TutorialScene;

constexpr const char* kReference = BRINDLE_TUTORIAL_GOLDEN;

// The colours of the engine's board, top row first, one line per row.
std::string Grid(const BrindleCore::GameBoardCoreLogic& engine) {
    std::string text;
    for (int row = 6; row >= 0; --row) {
        for (int column = 0; column < 7; ++column) {
            const auto& cell = engine.boardBlockDatas[static_cast<std::size_t>(row * 7 + column)];
            text += cell ? static_cast<char>('0' + static_cast<int>(cell->blockColor)) : '.';
            text += cell && static_cast<int>(cell->blockType) != 0 ? static_cast<char>('a' + static_cast<int>(cell->blockType) - 1) : ' ';
        }
        text += '\n';
    }
    return text;
}

// The whole snapshot (board, sequence position, devices) in 16 hex digits.
std::string Fnv1a(const std::string& text) {
    std::uint64_t h = 14695981039346656037ull;
    for (const unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class FirstMatch : public TutorialScene {
protected:
    std::string record;  // "row <id>", the board, the snapshot, per scripted move
    std::vector<int> movedRows;
    int gaugeAtBooster = -1;
    bool boosterFired = false;  // the booster button's launch effect was seen

    void Record(const TutorialData& row) {
        auto* engineBoard = board->coreLogic.get();
        ASSERT_NE(engineBoard, nullptr);
        record += "row " + std::to_string(row.id) + " " + row.blockMove + " snapshot " + Fnv1a(engineBoard->GetSnapshot()) + "\n" +
                  Grid(*engineBoard);
        movedRows.push_back(row.id);
    }

    static bool IsScriptedMove(const TutorialData& row) {
        return row.pauseType == TUT_PAUSETYPE::MOVE ||
               (row.processType == TUT_PROCESS_TYPE::TOUCH_BUTTON && row.processValue == TUT_PROCESS_VALUE::BOOSTER_READY);
    }

    // Plays the rows as a player does: a tap where the overlay asks for one, the swipe the finger
    // shows, the booster button when it is pointed at.
    void PlayScript() {
        int lastId = director->nowID;
        int swipedRow = -1;
        const auto played = engine.FramesUntil([&] {
            if (director->tutorial_Step != TUTORIAL_STEP::STEP_2_GAME) return true;
            if (director->nowID != lastId) {
                if (auto previous = tables->FindTutorialData(lastId); previous && previous->step == 2 && IsScriptedMove(*previous))
                    Record(*previous);
                lastId = director->nowID;
            }
            const auto row = tables->FindTutorialData(director->nowID);
            if (!row || row->step != 2) return false;
            auto* catcher = overlay->coverClicker.get();
            if (catcher && catcher->gameObject().activeInHierarchy()) engine.TapOn(catcher->gameObject());
            auto& input = GameInput::GetInstance();
            if (row->pauseType == TUT_PAUSETYPE::MOVE && row->turn == TUT_TURN::USER && swipedRow != row->id &&
                !input.tutorial_direction.empty() && input.tutorial_TouchX >= 0 && input.tutorial_TouchX < 7 &&
                board->IsTouchable() && play->IsInputTouchPossible()) {
                const int from = input.tutorial_TouchX + 7 * input.tutorial_TouchY;
                const char d = input.tutorial_direction[0];
                Swipe(from, from + (d == 'U' ? 7 : d == 'D' ? -7 : d == 'L' ? -1 : 1));
                swipedRow = row->id;
            }
            auto* button = screen->useBooster ? screen->useBooster->btnUseBooster.get() : nullptr;
            if (row->processValue == TUT_PROCESS_VALUE::BOOSTER_READY && button && button->gameObject().activeInHierarchy() &&
                screen->uiTutorialFinger->gameObject().activeSelf() && play->IsInputTouchPossible()) {
                gaugeAtBooster = play->boosterEnergy[0];
                engine.TapOn(button->gameObject());
            }
            if (const UIEffect* out = screen->useBooster ? screen->useBooster->effBoosterButtonOut.get() : nullptr; out && out->IsPlaying())
                boosterFired = true;
            return false;
        }, {400, "the end of the first match's script"});
        EXPECT_TRUE(played);
        if (auto last = tables->FindTutorialData(lastId); last && IsScriptedMove(*last)) Record(*last);
    }
};

TEST_F(FirstMatch, AFreshPlayerIsLedThroughTheScriptedMatch) {
    // A player without stored progress: the lobby's battle page starts the first lesson by itself.
    ASSERT_NO_FATAL_FAILURE(LoadScene(nullptr));
    ASSERT_TRUE(RunUntil([&] { return lobbyOverlay->gameObject().activeSelf(); }, {5, "the first lesson's guide"}));
    EXPECT_EQ(director->tutorial_Step, TUTORIAL_STEP::STEP_1_LOBBY);

    // Row 1 waits for a tap on the panel, row 2 for the Play copy (the panel is locked meanwhile).
    engine.TapOn(lobbyOverlay->btnNext->gameObject());
    ASSERT_TRUE(RunUntil([&] { return lobbyOverlay->btnPlay.get() != nullptr; }, {5, "the Play copy"}));
    engine.TapOn(lobbyOverlay->btnNext->gameObject());
    engine.RunFrames(3);
    EXPECT_EQ(director->nowID, 2);
    EXPECT_TRUE(LobbyShown()) << "a tap on the locked panel starts no match";
    EXPECT_FALSE(InMatch());
    EXPECT_TRUE(lobbyOverlay->uiTutLobbyBattlePlayFinger->gameObject().activeSelf());
    engine.TapOn(lobbyOverlay->btnPlay->gameObject());
    engine.Frame();
    EXPECT_TRUE(InMatch()) << "the Play copy starts the match";
    EXPECT_FALSE(BoosterChoiceShown()) << "the first match is played without the booster choice";
    EXPECT_FALSE(LobbyShown()) << "the lobby is put away for the match";
    EXPECT_FALSE(lobbyOverlay->uiTutLobbyBattlePlayFinger->gameObject().activeSelf());

    // The match: offline against dummy friend 1 with "BST_001", seed 0, the tutorial mode, the map.
    EXPECT_EQ(GameData::matchPartnerType, 3);
    EXPECT_EQ(play->randomSeed, 0);
    EXPECT_TRUE(play->IsIamBlue());
    EXPECT_FALSE(play->IsMultiPlay());
    EXPECT_EQ(GamePlayData::readyEnemyBoosterID, "BST_001");
    EXPECT_EQ(GamePlayData::readyBoosterID, "BST_012");
    ASSERT_TRUE(RunUntil([&] { return director->tutorial_Step == TUTORIAL_STEP::STEP_2_GAME; }, {2, "the match's script"}));
    EXPECT_FALSE(lobbyOverlay->gameObject().activeSelf());
    EXPECT_EQ(StoredLevel(), "<none>") << "the end of step 1 is not stored";
    ASSERT_TRUE(RunUntil([&] { return board->IsTouchable(); }, {10, "the board taking touches"}));
    const auto map = Base::SplitText(director->tutorialMap, ',');
    ASSERT_EQ(map.size(), 49u);
    for (int cell = 0; cell < 49; ++cell)
        EXPECT_EQ(static_cast<int>(board->coreLogic->boardBlockDatas[static_cast<std::size_t>(cell)]->blockColor),
                  Base::TryParseInt(map[static_cast<std::size_t>(cell)]).value_or(-1))
            << "cell " << cell;
    EXPECT_EQ(GameInput::GetInstance().tutorial_TouchX, 99) << "no cell takes a touch before the script asks";

    ASSERT_TRUE(RunUntil([&] { return director->nowID >= 3; }, {15, "the script's third row"}));
    PlayScript();
    ASSERT_EQ(director->tutorial_Step, TUTORIAL_STEP::STEP_3_LOBBY) << "stuck at row " << director->nowID;
    EXPECT_EQ(StoredLevel(), ",3");
    EXPECT_EQ(movedRows, (std::vector<int>{5, 6, 7, 8, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23}));
    EXPECT_EQ(gaugeAtBooster, 18) << "the scripted moves fill the Sushiv gauge before its row";
    EXPECT_TRUE(boosterFired) << "the booster button's launch was seen";
    EXPECT_FALSE(director->isLockBoosterGauge);

    if (std::getenv("BRINDLE_UPDATE_GOLDEN")) {
        std::ofstream(kReference, std::ios::binary) << record;
        GTEST_SKIP() << "reference written to " << kReference;
    }
    EXPECT_EQ(record, ReadFile(kReference));

    // The match runs to its end and closes into the lobby, without a result screen.
    bool resultSeen = false;
    ASSERT_TRUE(RunUntil([&] {
        resultSeen = resultSeen || ResultShown();
        return LobbyEntries() > 0;
    }, {300, "the lobby after the first match"}));
    EXPECT_TRUE(LobbyShown());
    EXPECT_FALSE(InMatch());
    EXPECT_FALSE(resultSeen);
    EXPECT_EQ(StoredLevel(), ",3");
}

}  // namespace
}  // namespace Brindle
