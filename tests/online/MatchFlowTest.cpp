// The game server's messages as the match flow applies them to a match controller over a
// recording board: replays of the opponent's actions and the own echoes, cells that must never be
// played, the rejection, the result texts, the refresh of a running match, emotions, errors and
// the match set-up.
#include <gtest/gtest.h>

#include <optional>

#include "data/GameData.h"
#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "main/ClientWiring.h"
#include "match/FakeBoard.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/MatchFlow.h"
#include "match/RecordingScreen.h"
#include "match/UIMatchLoading.h"
#include "net/protocol/Messages.h"
#include "net/socket/SocketManager.h"
#include "peer/GamePeer.h"
#include "platform/engine/Log.h"
#include "rules/CascadeTestSupport.h"
#include "support/FakeGameServer.h"
#include "support/TestEngine.h"
#include "ui/SystemPopupManager.h"
#include "ui/UISystemPopup.h"
#include "ui/UiTemplates.h"

namespace Brindle {
namespace {

using namespace Brindle::Protocol;
using Testing::FakeBoard;
using ACTION = MatchBoard::ACTION;

// Adds five calls to the recorded log as plain text lines, with side 0 for the local player and 1
// for the opponent. The tests compare these lines literally, so a changed word or space here
// breaks their expectations.
class Screen : public Testing::RecordingScreen {
public:
    // The flag is turned into a side number: SetScore(true, 33) is logged as "Score 0 33".
    void SetScore(bool isMyTurn, int score) override { Note("Score " + N(isMyTurn ? 0 : 1) + " " + N(score)); }
    void ResetMoves_My() override { Note("ResetMoves 0"); }
    void ResetMoves_Enemy() override { Note("ResetMoves 1"); }
    void SetSlowNetworkIcon(int side, bool shown) override { Note("SlowNetwork " + N(side) + (shown ? " on" : " off")); }
};

// A verified-looking root over a packed body the test keeps.
template <class T>
class Message {
public:
    // The object is serialised here, so fields changed on it afterwards do not reach the packed
    // message.
    explicit Message(const T& object) : body_(Testing::GamePeer::Pack(object)) {}
    // The reference points into body_ and is good only while this Message lives. In
    // flow.OnPlayAction(*Message(m)) the temporary lasts until the call returns; a reference kept
    // beyond that statement would dangle. GetRoot itself checks nothing.
    const typename T::TableType& operator*() const { return *flatbuffers::GetRoot<typename T::TableType>(body_.data()); }

private:
    std::vector<std::uint8_t> body_;
};

// Messages name a player by whether he moves first, not as "mine" or "theirs". With a match
// started by StartMatch(true), Player(true) is therefore the local player and Player(false) the
// opponent.
std::unique_ptr<PlayerGameDataT> Player(bool isFirstTurn, int score = 0) {
    auto p = std::make_unique<PlayerGameDataT>();
    p->IsFirstTurn = isFirstTurn;
    p->Score = score;
    return p;
}

// Each test gets a started match in which the local player moves first, with empty records. A test
// feeds one or more packed messages to the flow, then reads the effect from the match controller,
// the board's calls, the screen's log, the popup or the recorder.
class MatchFlowTest : public ::testing::Test {
protected:
    Testing::TestEngine engine;
    std::shared_ptr<FakeBoard> board = std::make_shared<FakeBoard>();
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    // This pointer and the manager below refer to components created on the engine's objects in
    // SetUp. They are null before that, and the tests do not delete them.
    GamePlay* play = nullptr;
    SocketManager* manager = nullptr;
    MatchFlow flow;
    Testing::FakeGameServer recorder;  // the game server as the match flow reaches it for a refresh
    // Optional because the guard can be made only once SetUp has come far enough. It is declared
    // after the recorder, so it is destroyed before it even if TearDown did not run.
    std::optional<Testing::FakeLinkGuard<MatchServerLink>> installed;

    // Much of the state set here is static and shared by all tests of the process, so it is
    // cleared before it is filled. The services and objects come first, then the match, and the
    // recorder last, so that it does not count anything the start may send.
    void SetUp() override {
        // The links of the online game scene: the match finds the socket manager as the client wires it.
        Client::WireFramework();
        Client::WireServices();
        Platform::Log::SetEcho(false);
        TextDataManager::ClearAll();
        // The language is chosen before the texts are read, because the popup tests compare whole
        // English sentences.
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", 10);
        TextDataManager::ReadText();
        TextDataManager::ReadSystemText();
        GamePlayData::ClearForTest();
        GamePlayData::ResetAllDatas();
        // These two agree with the mode the match is started with: its first argument is 4 and its
        // third 30.
        GamePlayData::readyGameTurnCount = 4;
        GamePlayData::readyGameTurnTime = 30;
        // A skill action carries just a slot and a cell, so the skill itself has to be known
        // beforehand. The UseSkill1 replay case expects the Hammer act from this pair.
        GamePlayData::readyEnemyCharSkill = GamePlayData::SkillPair{"SK001", "SK002"};
        // The templates have to be registered before the next line can instantiate the popup
        // manager from its resource path.
        RegisterUiTemplates();
        engine.Instantiate(SystemPopupManager::RESOURCE_PATH);
        manager = engine.CreateObject("SocketManager")->AddComponent<SocketManager>();
        engine.CreateObject("UIMatchLoading")->AddComponent<UIMatchLoading>();
        play = engine.CreateObject("GamePlay")->AddComponent<GamePlay>();
        // The board and the screen are put in before StartMatch, so the match runs on the
        // recording ones from its first call.
        play->SetBoard(board);
        play->uiGame->SetScreen(screen);
        // The recording board gets a real rules engine, which gives the tests a genuine snapshot
        // text to send back as a board that agrees.
        board->engine = BrindleCore::cascade_test::MakeEngine(
            {}, BrindleCore::GameModeData(4, 2, 30, 5, "", "NONE", "NONE", "NONE", "NONE", "", "NONE", "", ""));
        StartMatch(true);
        installed.emplace(recorder.Install());  // in place of the socket manager's own
    }
    // The guard goes first, while the recorder and the engine's objects still exist. The rest puts
    // back static state that the next test in the process would otherwise inherit.
    void TearDown() override {
        installed.reset();
        GamePlayData::ClearForTest();
        TextDataManager::ClearAll();
        GameData::matchPartnerType = 0;
        Platform::Log::SetEcho(true);
    }

    // Both records are emptied after the start, so a test sees just what its messages caused.
    // RefreshTest calls this a second time to let the other side begin, which replaces the match
    // SetUp started.
    void StartMatch(bool localMovesFirst) {
        play->GameStart(BrindleCore::GameModeData(4, 2, 30, 5, "", "NONE", "NONE", "NONE", "NONE", "", "NONE", "", ""), 7,
                        localMovesFirst, true, "");
        board->calls.clear();
        screen->log.clear();
    }
    // The turn is set directly rather than by a turn change, so it leaves no calls in the board's
    // record.
    void OpponentsTurn() { play->nowTurn = GamePlay::ENEMY_TURN; }
    // ResetAllBlockEvents is the trace of a stopped match. It is a different call from
    // ClearAllBlockEvents, which also occurs in an ordinary replay.
    bool Stopped() const { return board->Count("ResetAllBlockEvents") > 0; }
    // True for exactly one request: a doubled refresh fails the tests that expect one.
    bool RefreshAsked() const { return recorder.Count("refresh") == 1; }
    // Empty when there is no popup or it is hidden, so a case with an empty popup text means that
    // nothing is shown.
    std::string PopupText() const {
        auto* popup = UISystemPopup::instance;
        return popup && popup->gameObject().activeSelf() ? popup->txtDesc->PlainText() : std::string();
    }

    // Sends one action with a fixed score of 9, stamp of 1500 and number of 4, which the tests
    // look for afterwards. The default board text is no snapshot of the engine; tests that depend
    // on the comparison pass their own.
    void PlayAction(ActionType action, int value, bool byFirstSide, const std::string& boardData = "BOARD") {
        GS2C_PLAY_ACTIONT m;
        m.Action = action;
        m.Value = value;
        m.PlayerData = Player(byFirstSide, 9);
        m.ActionTime = 1500;
        m.ActionNumber = 4;
        m.BoardData = boardData;
        flow.OnPlayAction(*Message(m));
    }
};

// A swap packs both cells into one number, from * 1000 + to: 48047 is cell 48 to cell 47. For
// other actions the value is a single cell, or -1 where there is no target.
struct ReplayCase {
    const char* name;
    ActionType action;
    int value;
    // Decides how a UseBooster value is read: as a swap for BST_005, as a target cell for BST_011,
    // and as no cell at all for BST_001.
    std::string enemyBooster;
    std::vector<FakeBoard::Call> calls;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of its raw bytes. The other case types have their own for the same reason.
void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }

// TEST_P needs the fixture and the parameter source in one class; the other parameterised suites
// are built the same way.
class ReplayTest : public MatchFlowTest, public ::testing::WithParamInterface<ReplayCase> {};

// The local player moves first; the opponent's records come with IsFirstTurn false.
TEST_P(ReplayTest, TheOpponentsActionIsReplayedOnTheBoard) {
    const ReplayCase& c = GetParam();
    // Set before the message goes in, since the action does not say which booster the opponent
    // brought.
    GamePlayData::readyEnemyBoosterID = c.enemyBooster;
    OpponentsTurn();
    PlayAction(c.action, c.value, false);
    std::vector<FakeBoard::Call> played;
    // ClearAllBlockEvents is housekeeping around a replay and is left out; the remaining calls
    // must match the case in number, order and arguments.
    for (const auto& call : board->calls)
        if (call.what != "ClearAllBlockEvents") played.push_back(call);
    EXPECT_EQ(played, c.calls);
    EXPECT_FALSE(Stopped());
    EXPECT_EQ(play->lastSendedPlayActionTime, 1500);  // the opponent's stamp is adopted
    ASSERT_EQ(play->enemyPlayActionDatas.size(), 1u);
    EXPECT_EQ(play->enemyPlayActionDatas[0].score, 9);
}

// The board is seven cells wide, so the difference of the two cells gives the direction: 47 - 48 =
// -1 is left, 25 - 24 = +1 right, 17 - 10 = +7 up and 10 - 17 = -7 down. Proferret needs three
// calls in this order, the removal first. A ready booster without a target leaves the board alone
// but is still filed as a record.
INSTANTIATE_TEST_SUITE_P(
    Actions, ReplayTest,
    ::testing::Values(
        ReplayCase{"Swap48To47IsALeftSwap", ActionType::SwapBlock, 48047, "BST_001", {{"SwapLeft", 48, {}}}},
        ReplayCase{"Swap24To25IsARightSwap", ActionType::SwapBlock, 24025, "BST_001", {{"SwapRight", 24, {}}}},
        ReplayCase{"Swap10To17IsAnUpSwap", ActionType::SwapBlock, 10017, "BST_001", {{"SwapUp", 10, {}}}},
        ReplayCase{"Swap17To10IsADownSwap", ActionType::SwapBlock, 17010, "BST_001", {{"SwapDown", 17, {}}}},
        ReplayCase{"FichySwap", ActionType::UseBooster, 24025, "BST_005", {{"SwapRight", 24, {}}}},
        ReplayCase{"ProferretTarget", ActionType::UseBooster, 30, "BST_011",
                   {{"RemoveProferret", 0, {}}, {"ProferretCell", 30, {}}, {FakeBoard::ActName(ACTION::Proferret), 30, {}}}},
        ReplayCase{"OtherBooster", ActionType::UseBooster, -1, "BST_001", {{FakeBoard::ActName(ACTION::BoomPanda), 0, "BST_001"}}},
        ReplayCase{"ReadyOfABoosterWithoutTarget", ActionType::ReadyBooster, 0, "BST_003", {}},
        ReplayCase{"FirstSkillHammer", ActionType::UseSkill1, 12, "BST_001", {{FakeBoard::ActName(ACTION::Hammer), 12, {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchFlowTest, TheOwnEchoIsNotReplayedButItsSnapshotsAndRecordAreFiled) {
    // The stamp ties the echo to the snapshot taken at the send; the same value goes into
    // ActionTime below.
    const long long stamp = play->CreateSnapshotActionTime();  // as the send did
    GS2C_PLAY_ACTIONT m;
    m.Action = ActionType::SwapBlock;
    // Cell 30 to 37 is a valid upward swap, so a mistaken replay would show up in the board's
    // calls.
    m.Value = 30037;
    m.PlayerData = Player(true, 5);
    m.ActionTime = stamp;
    m.ActionNumber = 3;
    // The server's board is made equal to the client's snapshot, so the comparison finds no
    // difference and no server snapshot is kept.
    m.BoardData = play->snapshotHistory.back().snapshotClient;
    flow.OnPlayAction(*Message(m));
    // Unlike in the replay test nothing is filtered out: an own echo must not touch the board at
    // all.
    EXPECT_EQ(board->calls, std::vector<FakeBoard::Call>{});
    ASSERT_EQ(play->snapshotHistory.size(), 1u);
    EXPECT_EQ(play->snapshotHistory[0].actionNumClient, 3);
    EXPECT_FALSE(play->snapshotServer);  // compared, equal
    ASSERT_EQ(play->myPlayActionDatas.size(), 1u);
    EXPECT_EQ(play->GetCurrScore(GamePlay::MY_TURN, stamp), 5);
    // Scores are looked up by the exact stamp and side; one unit later, or for the opponent, there
    // is no record and the answer is -1.
    EXPECT_EQ(play->GetCurrScore(GamePlay::MY_TURN, stamp + 1), -1);
    EXPECT_EQ(play->GetCurrScore(GamePlay::ENEMY_TURN, stamp), -1);
}

struct RefusedCase {
    const char* name;
    ActionType action;
    int value;
    std::string enemyBooster;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedCellTest : public MatchFlowTest, public ::testing::WithParamInterface<RefusedCase> {};

// Refusing means three things together: no move reaches the board, the match stops and asks for
// the server's state once, and the action is not filed among the opponent's records.
TEST_P(RefusedCellTest, ACellOffTheBoardOrASwapOfNoNeighboursIsNeverPlayedAndAsksForTheState) {
    GamePlayData::readyEnemyBoosterID = GetParam().enemyBooster;
    OpponentsTurn();
    PlayAction(GetParam().action, GetParam().value, false);
    // rfind with position 0 tests for a prefix, so every kind of swap and act is caught, while
    // calls that belong to the stop are allowed.
    for (const auto& call : board->calls)
        EXPECT_TRUE(call.what.rfind("Swap", 0) != 0 && call.what.rfind("Act", 0) != 0 && call.what != "ProferretCell")
            << call.what;
    EXPECT_TRUE(Stopped());
    EXPECT_TRUE(RefreshAsked());
    EXPECT_TRUE(play->enemyPlayActionDatas.empty());
}

// Valid cells run from 0 to 48, so 49 is the first one off the board. Cells 6 and 7 differ by 1
// but lie at the end of one row and the start of the next; 10 and 12 are two apart, and 3 and 11
// differ by 8, a diagonal.
INSTANTIATE_TEST_SUITE_P(
    Cells, RefusedCellTest,
    ::testing::Values(RefusedCase{"SwapOffTheBoard", ActionType::SwapBlock, 49048, "BST_001"},
                      RefusedCase{"SwapAcrossARowEnd", ActionType::SwapBlock, 6007, "BST_001"},
                      RefusedCase{"SwapTwoApart", ActionType::SwapBlock, 10012, "BST_001"},
                      RefusedCase{"NegativeSwap", ActionType::SwapBlock, -1, "BST_001"},
                      RefusedCase{"SkillTargetOffTheBoard", ActionType::UseSkill2, 49, "BST_001"},
                      RefusedCase{"ProferretTargetOffTheBoard", ActionType::UseBooster, 55, "BST_011"},
                      RefusedCase{"FichySwapOfNoNeighbours", ActionType::UseBooster, 3011, "BST_005"}),
    [](const auto& info) { return std::string(info.param.name); });

// The recorder and the board keep their counts through the three steps, so the one that does ask
// has to come last. It takes both the value -99 and a differing board: -99 with an equal board and
// -98 with a differing one ask for nothing.
TEST_F(MatchFlowTest, ARejectionAsksForTheStateOnlyWhenTheBoardsDiffer) {
    PlayAction(ActionType::Rejected, -99, true, board->engine->GetSnapshot());
    EXPECT_FALSE(Stopped());
    EXPECT_FALSE(RefreshAsked());
    PlayAction(ActionType::Rejected, -98, true, "OTHER");
    EXPECT_FALSE(RefreshAsked());
    PlayAction(ActionType::Rejected, -99, true, "OTHER");
    EXPECT_TRUE(Stopped());
    EXPECT_TRUE(RefreshAsked());
}

struct ResultCase {
    const char* name;
    std::string text;
    GameResult result;  // NONE: the match does not end
    std::string popup;
};
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class ResultTest : public MatchFlowTest, public ::testing::WithParamInterface<ResultCase> {};

// A text that ends the match gives the SCORE type even when the reason is a disconnection or a
// surrender. One that is not understood leaves the result and the type at NONE.
TEST_P(ResultTest, TheResultTextEndsTheMatchOrIsShown) {
    GS2C_GAME_RESULTT m;
    m.Result = GetParam().text;
    flow.OnGameResult(*Message(m));
    EXPECT_EQ(play->isGameEndProcessing, GetParam().result != GameResult::NONE);
    EXPECT_EQ(play->gameResult, GetParam().result);
    EXPECT_EQ(play->gameoverType, GetParam().result != GameResult::NONE ? GameOverType::SCORE : GameOverType::NONE);
    EXPECT_EQ(PopupText(), GetParam().popup);
}

// The part after the colon is a reason. It brings the notice for a win, while a loss by
// disconnection ends the match without one. An unknown text is shown word for word and play
// continues.
INSTANTIATE_TEST_SUITE_P(
    Texts, ResultTest,
    ::testing::Values(ResultCase{"Win", "WIN", GameResult::WIN, ""},
                      ResultCase{"WinByDisconnection", "WIN:DISCONNECTED", GameResult::WIN, "Your opponent has left the match."},
                      ResultCase{"WinBySurrender", "WIN:SURRENDERED", GameResult::WIN, "Your opponent has left the match."},
                      ResultCase{"LossByDisconnection", "LOSE:DISCONNECTED", GameResult::LOSE, ""},
                      ResultCase{"Draw", "DRAW", GameResult::DRAW, ""},
                      ResultCase{"Unknown", "PAUSED:5", GameResult::NONE, "PAUSED:5"}),
    [](const auto& info) { return std::string(info.param.name); });

// gameRound counts single turns from 0 and round counts pairs of them from 1: turn 5 gives 5 / 2 +
// 1 = 3, and so does turn 4. Even turns belong to the side that moves first, odd ones to the
// other.
struct RefreshCase {
    const char* name;
    bool localMovesFirst;
    int gameRound;
    int round;        // -1: none set
    int sideOnTurn;
    int localMoves;   // the record's moves of the local player
    int shownMoves;   // what the local side holds afterwards
};
void PrintTo(const RefreshCase& c, std::ostream* os) { *os << c.name; }

class RefreshTest : public MatchFlowTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(RefreshTest, TheServersStateSetsTheRoundTheTurnAndThePlayers) {
    const RefreshCase& c = GetParam();
    // SetUp started with the local player first; the case may need the other order, and the
    // players' records below must agree with it.
    StartMatch(c.localMovesFirst);
    GS2C_REFRESH_GAMEDATAT m;
    m.GameRound = c.gameRound;
    m.MyData = Player(c.localMovesFirst, 33);
    m.MyData->TurnEnergy = c.localMoves;
    m.OppData = Player(!c.localMovesFirst, 44);
    // Milliseconds: 12500 must leave 12.5 seconds on the screen's clock.
    m.LeftTurnTime = 12500;
    m.BoardData = board->engine->GetSnapshot();
    flow.OnRefreshGameData(*Message(m));
    // A negative turn means the match has not begun: the round stays 0 and no score is drawn,
    // although the message carries both.
    if (c.round < 0) {
        EXPECT_EQ(play->GetRound(), 0);
        EXPECT_EQ(screen->Count("Score"), 0);
        return;
    }
    EXPECT_EQ(play->GetRound(), c.round);
    EXPECT_EQ(play->GetNowTurn(), c.sideOnTurn);
    EXPECT_EQ(play->GetTurnEnergy(true), c.shownMoves);
    EXPECT_EQ(play->myScore, 33);
    EXPECT_EQ(play->enemyScore, 44);
    EXPECT_EQ(screen->Only({"Score"}), (std::vector<std::string>{"Score 0 33", "Score 1 44"}));
    EXPECT_FLOAT_EQ(play->uiGame->totalTime - play->uiGame->elapsedTime, 12.5f);
    EXPECT_TRUE(play->isServerActionDone);
}

// The third case is the exception for moves: a waiting player whose record holds 0 is shown the
// full 2 of the mode. In the first case he also waits, but his record holds 1 and is kept.
INSTANTIATE_TEST_SUITE_P(
    Rounds, RefreshTest,
    ::testing::Values(RefreshCase{"Turn5MovingFirst", true, 5, 3, GamePlay::ENEMY_TURN, 1, 1},
                      RefreshCase{"Turn5MovingSecond", false, 5, 3, GamePlay::MY_TURN, 2, 2},
                      RefreshCase{"WaitingSecondWithNoMovesHasThemAll", false, 4, 3, GamePlay::ENEMY_TURN, 0, 2},
                      RefreshCase{"BeforeTheFirstTurn", true, -1, -1, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct EmotionCase {
    const char* name;
    int emotion;
    bool own;
    std::string shown;  // "" nothing
};
void PrintTo(const EmotionCase& c, std::ostream* os) { *os << c.name; }

class EmotionTest : public MatchFlowTest, public ::testing::WithParamInterface<EmotionCase> {};

TEST_P(EmotionTest, TheOpponentsEmotionOrChatIsShown) {
    GS2C_EMOTIONT m;
    m.PlayerId = GetParam().own ? "" : "200";  // no web client here: the own id reads empty
    m.Emotion = GetParam().emotion;
    flow.OnEmotion(*Message(m));
    const auto shown = screen->Only({"Emotion", "Chat", "SlowNetwork"});
    // Chat lines come as the text tables tag them.
    const std::string expected =
        GetParam().shown == "chat" ? "Chat 1 " + TextDataManager::GetGameChatText(GetParam().emotion) : GetParam().shown;
    EXPECT_EQ(shown, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
}

// The own case uses the same number as Happy, so the sender alone makes the difference. Number 98
// turns on the slow network icon, and 2 is a line of chat rather than an emotion.
INSTANTIATE_TEST_SUITE_P(
    Numbers, EmotionTest,
    ::testing::Values(EmotionCase{"Own", 100, true, ""}, EmotionCase{"SlowNetwork", 98, false, "SlowNetwork 1 on"},
                      EmotionCase{"Happy", 100, false, "Emotion 1 front_emotion_happy"},
                      EmotionCase{"Confusion", 101, false, "Emotion 1 front_emotion_confusion"},
                      EmotionCase{"CuriousIsNotShownByThisGame", 102, false, ""},
                      EmotionCase{"Special", 103, false, "Emotion 1 front_emotion_special"},
                      EmotionCase{"ChatLine", 2, false, "chat"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
    const char* name;
    QZPZL_Result reason;
    std::string popup;
    bool locksReconnect;
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class ErrorTest : public MatchFlowTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorTest, TheServersErrorShowsItsPopup) {
    // The loading window is opened first, so that the check at the end can tell whether the error
    // closed it; among these cases just the cancelled game does.
    UIMatchLoading::instance->StartMatch("BST_001", 10, false);
    GS2C_ERRORT m;
    m.Reason = GetParam().reason;
    flow.OnGameServerError(*Message(m));
    EXPECT_EQ(PopupText(), GetParam().popup);
    EXPECT_EQ(manager->IsGameSocketReconnectLock(), GetParam().locksReconnect);
    EXPECT_EQ(UIMatchLoading::instance->IsOpen(), GetParam().reason != QZPZL_Result::GameCancelled);
}

// The general message ends with the reason's name, or with its bare number if it has none, as 99
// shows. Of these reasons the failed credentials alone lock the reconnect.
INSTANTIATE_TEST_SUITE_P(
    Reasons, ErrorTest,
    ::testing::Values(ErrorCase{"CredentialsFail", QZPZL_Result::CheckCredentialFail, "Disconnected from the game server.", true},
                      ErrorCase{"Cancelled", QZPZL_Result::GameCancelled, "", false},
                      ErrorCase{"NoGameRoom", QZPZL_Result::NoGameRoom, "A problem occurred on the game server.\nNoGameRoom", false},
                      ErrorCase{"NoMember", static_cast<QZPZL_Result>(99), "A problem occurred on the game server.\n99", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchFlowTest, TheEnterGameOptionsBuildTheModeAndTheBoosterAttributes) {
    GS2C_ENTER_GAMET m;
    m.GameMode = "GM_7";
    // The last entries probe how keys are read. The attribute key is recognised even behind a
    // leading x, a key with a second colon is dropped, and an unknown key such as COLOUR is passed
    // over.
    for (auto [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"ROUND", "6"}, {"MOVE", "3"}, {"TURNTIME", "20"}, {"BLOCK", "6"}, {"SCORE_MULTIPLE", "ROUND"},
             {"MODE_INFO", "rules"}, {"BOOSTER_ATTR:BST_004", "FIRST"}, {"xBOOSTER_ATTR:BST_003", "3"},
             {"BOOSTER_ATTR:BST_009:more", "1"}, {"COLOUR", "blue"}}) {
        auto option = std::make_unique<KeyValuePairT>();
        option->Key = key;
        option->Value = value;
        m.Options.push_back(std::move(option));
    }
    m.OpInfo = std::make_unique<GamePlayerT>();
    m.OpInfo->NickName = "Rival";
    m.OpInfo->PlayerSetting_ = std::make_unique<PlayerSettingT>();
    m.OpInfo->PlayerSetting_->Character = "C002";
    m.OpInfo->PlayerSetting_->BoosterId = "BST_003";
    m.OpInfo->PlayerSetting_->BoosterPoint = 640;
    m.OpInfo->Fever = true;
    // Emptied so that the map compared below holds nothing but this message's attributes.
    play->dicBoosterAttr.clear();
    flow.OnEnterGame(*Message(m));

    ASSERT_TRUE(play->gameModeData);
    EXPECT_EQ(play->gameModeData->round, 6);
    EXPECT_EQ(play->gameModeData->move, 3);
    EXPECT_EQ(play->gameModeData->blockCount, 6);
    EXPECT_EQ(play->gameModeData->scoreMultiple, BrindleCore::SCORE_MULTIPLE::ROUND);
    EXPECT_EQ(play->gameModeInfo, "rules");
    EXPECT_EQ(play->dicBoosterAttr, (std::map<std::string, std::string>{{"BST_004", "FIRST"}, {"BST_003", "3"}}));
    EXPECT_EQ(GameData::gameModeID, "GM_7");
    EXPECT_EQ(GamePlayData::readyGameTurnCount, 6);
    EXPECT_EQ(GamePlayData::readyGameTurnTime, 20);
    // No option names a play mode, so this is the value used without one.
    EXPECT_EQ(GamePlayData::readyPlayMode, "NORMAL");
    EXPECT_EQ(GamePlayData::readyEnemyNickName, "Rival");
    EXPECT_EQ(GamePlayData::readyEnemyBoosterID, "BST_003");
    // The message names the character as C002 alone; the ending is added when it is taken in.
    EXPECT_EQ(GamePlayData::readyEnemyCharCode, "C002_C1");
    // The trophy count comes from the setting's BoosterPoint.
    EXPECT_EQ(GamePlayData::readyEnemyTrophyCount, 640);
    // Fever is set for the opponent alone in this message, and must not spill over to the local
    // player's flag.
    EXPECT_TRUE(GameData::enemyfeverEffect);
    EXPECT_FALSE(GameData::feverEffect);
}

}  // namespace
}  // namespace Brindle
