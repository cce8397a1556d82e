/*
 * Runs a match from GameStart to the result screen. ChangeTurn hands the turn over, counts rounds
 * and ends the match after the last one; Update watches the clock, the moves, the finger, the bot
 * and the link. Touches go through GameInput to the board, while skills and boosters are mapped
 * from ids to board actions. The board reports removals and combos back, which feed the energy
 * gauges and the offline score. Longer sequences run as named routines that meet through shared
 * flags, above all isTurnChangeing, isSwapTurnProcessing and isGameEndProcessing. Per-side arrays
 * hold the local side at index 0.
 */
#include "match/GamePlay.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "data/AudioManager.h"
#include "data/GameData.h"
#include "data/GameOptions.h"
#include "match/GameBoardPort.h"
#include "match/GamePlayData.h"
#include "match/MatchStartUp.h"
#include "match/MatchTutorial.h"
#include "match/UIGameResult.h"
#include "net/socket/MatchServerLink.h"
#include "net/web/MatchWebLink.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "ui/SystemPopupManager.h"
#include "ui/UISystemPopup.h"
#include "ui/UiLinks.h"
#include "ui/UiServiceHooks.h"

namespace Brindle {

using BrindleCore::BoardBlockData;
using Platform::NextFrame;
using Platform::Routine;
using Platform::WaitForSeconds;
using STEP = MatchBoard::STEP;
using ACTION = MatchBoard::ACTION;

GamePlay* GamePlay::instance = nullptr;

// orthographicSize is half the visible height in world units. With size 5 and a screen 1000 pixels
// high, one pixel is 0.01 units, so a point 100 pixels above the middle lies 1 unit above centre.
// A screen without height gives the centre instead of a division by zero.
Platform::Vector2 MatchCamera::ScreenToWorld(Platform::Vector2 screen, float screenWidth, float screenHeight) const {
    if (screenHeight <= 0) return centre;
    const float unitsPerPixel = 2 * orthographicSize / screenHeight;
    return {centre.x + (screen.x - screenWidth / 2) * unitsPerPixel, centre.y + (screen.y - screenHeight / 2) * unitsPerPixel};
}

// The inverse of ScreenToWorld; a camera without size maps every point to the middle of the
// screen.
Platform::Vector2 MatchCamera::WorldToScreen(Platform::Vector2 world, float screenWidth, float screenHeight) const {
    if (orthographicSize <= 0) return {screenWidth / 2, screenHeight / 2};
    const float pixelsPerUnit = screenHeight / (2 * orthographicSize);
    return {(world.x - centre.x) * pixelsPerUnit + screenWidth / 2, (world.y - centre.y) * pixelsPerUnit + screenHeight / 2};
}

// ---------------------------------------------------------------------------------------------
// Life and set-up

void GamePlay::Awake() {
    // The latest controller to wake becomes the instance.
    instance = this;
    screenWidth = static_cast<float>(Platform::Screen::Get().width());
    screenHeight = static_cast<float>(Platform::Screen::Get().height());
    if (!uiGame) {
        auto* object = gameObject().AddChild("UIGame");
        uiGame = object->AddComponent<UIGame>();
    }
    uiGame->SetController(this);
}

void GamePlay::OnDestroy() {
    // A newer controller may have taken over the instance, and its entry must survive the end of
    // this one.
    if (instance == this) instance = nullptr;
}

// The board has to be set before SetResolution and InitGame, since both act on gameBoard and skip
// their board work when it is null.
void GamePlay::Start() {
    // The scene's board, unless one was given.
    if (!gameBoard && GameBoard::instance) SetBoard(std::make_shared<GameBoardPort>(*GameBoard::instance, *this));
    Platform::Input::Get().SetMultiTouchEnabled(false);
    Platform::Screen::Get().SetTargetFrameRate(60);
    SetResolution();
    InitGame();
}

// GameInput and GameAI receive raw pointers to the board held here. Replace the board through this
// method, so that neither keeps a pointer to one that has been released.
void GamePlay::SetBoard(std::shared_ptr<MatchBoard> board) {
    gameBoard = std::move(board);
    GameInput::GetInstance().Init(gameBoard.get(), this);
    GameAI::GetInstance().Init(this, gameBoard.get());
}

void GamePlay::InitGame() {
    // Only a GameBoardPort wraps a scene board that needs Init; other MatchBoard implementations
    // are left as they are.
    if (auto* port = dynamic_cast<GameBoardPort*>(gameBoard.get()); port && port->board()) port->board()->Init();
    // Between matches the controller and its display are hidden; a match already started stays.
    if (!isGamePlay && !isGameEndProcessing) gameObject().SetActive(false);
}

InGameScreen& GamePlay::screen() const { return uiGame->screen(); }

GamePlay::Placement GamePlay::PlacementOfScreen(float w, float h) {
    float s = h > 0 ? (w / h) / 0.5625f : 1.0f;
    // Screens wider than 9:16 keep the full-size board instead of growing it.
    s = std::min(s, 1.0f);
    Placement p{s * 1.25821f, 0, 0};
    if (s < 0.89f) {
        const float t = (s - 0.8888888f) / 0.4444444f;
        p.y = t * 0.756f - 1.084f;
        p.newBlockIndexShift = static_cast<int>(t * -5) * BoardGeometry::SIDE;  // whole rows
    } else {
        p.y = s * -1.22f;
    }
    return p;
}

void GamePlay::SetResolution() {
    const auto p = PlacementOfScreen(static_cast<float>(Platform::Screen::Get().width()),
                                     static_cast<float>(Platform::Screen::Get().height()));
    boardPos.y = p.y;
    if (gameBoard) gameBoard->SetResolutionPlacement({boardPos.x, p.y, boardPos.z}, p.scale, p.newBlockIndexShift);
}

// Compares with the size remembered in Awake or at the last accepted change. The new size is
// stored at the end, so the layout is redone once per change and not on every call.
void GamePlay::RefreshScreenResolution() {
    const float w = static_cast<float>(Platform::Screen::Get().width());
    const float h = static_cast<float>(Platform::Screen::Get().height());
    if (w == screenWidth || h == screenHeight) return;  // one dimension alone is not a new screen
    if (w > 0) MatchStartUp::StoreScreenAspectRatio(h / w);
    SetResolution();
    screen().SetResolution();
    screenWidth = w;
    screenHeight = h;
}

GamePlay::LeagueBackground GamePlay::BackgroundOfLeague(int league) {
    auto c = [](const char* hex) { return Util::HexToColor(hex); };
    switch (league) {
        case 0: case 3: return {c("174611"), c("091d26"), 1};
        case 1: return {c("292C11"), c("1B2507"), 0};
        case 2: return {c("0c3842"), c("141838"), 2};
        case 4: case 7: return {c("5c280f"), c("2e0c1a"), 4};
        case 5: case 6: return {c("202555"), c("201634"), 3};
        case 8: return {c("292c11"), c("1b2507"), 0};
        // A league outside 0 to 8 falls back to black with background 0.
        default: return {Color32{0, 0, 0, 255}, Color32{0, 0, 0, 255}, 0};
    }
}

void GamePlay::ChangeBackground() {
    const int league = GamePlayData::readyPlayerLeagueIndex;
    const auto bg = BackgroundOfLeague(league);
    if (gameBoard) gameBoard->ChangeBackgroundColor(bg.top, bg.bottom);
    screen().ChangeBackground(league, bg.index, bg.top, bg.bottom);
}

void GamePlay::InitServerSyncDatas() {
    snapshotHistory.clear();
    snapshotServer.reset();
    actionNumServer = 0;
}

void GamePlay::GameStart(const BrindleCore::GameModeData& mode, int randomSeed_p, bool isMyFirst_p,
                         bool isMultiPlay_p, const std::string& map) {
    if (!gameBoard || !gameBoard->StartGame(mode, randomSeed_p, map)) {
        Platform::Log::Error("GameStart: the board refused the match");
        // A refused match returns before any state of the controller is changed, so its flags
        // still describe the situation before the call.
        return;
    }
    isFirstTurnStarted = false;
    isSwapTurnProcessing = false;
    resultWaitSince_ = -1;
    // InitGame and GameClose hide the object between matches, so it has to be shown again here.
    gameObject().SetActive(true);
    MatchTutorial::Get().isTurnInit = false;  // set again by the first turn (no lobby entry may have cleared it)
    UIGameResult::ResetMatchFigures();  // no figures or video offer of an earlier match on this one's result
    uiGame->Init();
    isGamePlay = true;
    isGameEndProcessing = false;
    isReceiveCompleteFinishGame = false;
    isFinishGameErrorShown = false;
    gameResult = GameResult::NONE;
    gameoverType = GameOverType::NONE;
    isMyFirst = isMyFirst_p;
    isMultiPlay = isMultiPlay_p;
    randomSeed = randomSeed_p;
    myMultiple = enemyMultiple = 1;
    // The mode data held by the board's engine takes precedence; the mode passed in serves only
    // when the engine has none.
    const auto* engine = gameBoard->coreLogic();
    maxTurnEnergy = engine && engine->gameModeData ? engine->gameModeData->move : mode.move;
    round = myScore = enemyScore = tutorial_AddedScore = 0;
    readySkillIndex = -1;
    pingTime = 0;
    isNetworkError = false;
    GameOptions::SetGameChatMute(false);
    lastSendedPlayActionTime = 0;
    boosterEnergy = {0, 0};
    boosterEnergyMax = {GamePlayData::readyBoosterCost, GamePlayData::readyEnemyBoosterCost};
    const auto charge = engine && engine->gameModeData ? engine->gameModeData->boosterCharge : mode.boosterCharge;
    // These modes shift both sides' booster cost by one: a cost of 10 becomes 9 with DECREASE_1,
    // and the screen receives both numbers. The result is written back to GamePlayData, so the
    // costs must be set afresh before each start or the shift adds up.
    if (charge == BrindleCore::BOOSTER_CHARGE::DECREASE_1 || charge == BrindleCore::BOOSTER_CHARGE::INCREASE_1) {
        const int change = charge == BrindleCore::BOOSTER_CHARGE::DECREASE_1 ? -1 : 1;
        for (int side = 0; side < 2; ++side) {
            screen().SetBoosterMaxIncDec(side, boosterEnergyMax[Side(side)], boosterEnergyMax[Side(side)] + change);
            boosterEnergyMax[Side(side)] += change;
        }
        GamePlayData::readyBoosterCost = boosterEnergyMax[0];
        GamePlayData::readyEnemyBoosterCost = boosterEnergyMax[1];
    } else {
        for (int side = 0; side < 2; ++side) screen().SetBoosterMax(side, boosterEnergyMax[Side(side)]);
    }
    firstSkill = {false, false};
    secondSkill = {false, false};
    isLockTurnCheck = false;
    snapshotHistory.clear();
    actionNumServer = 0;
    myPlayActionDatas.clear();
    enemyPlayActionDatas.clear();
    for (int side = 0; side < 2; ++side) screen().SetBooster(side, 0, false, false);
    InitServerSyncDatas();
    ChangeBackground();
    // firstTurn stays fixed for the match. ChangeTurn recognises a new round by it, and
    // OnStartBlockRemove uses it to tell which side charges from blue.
    firstTurn = isMyFirst_p ? MY_TURN : ENEMY_TURN;
    gameBoard->SetMainBlockColor(isMyFirst_p);
    GameAI::GetInstance().SetAiLevel(GamePlayData::readyEnemyAiLevel);
    // Must be false before the routine below starts, since that routine waits for the flag before
    // it lets the first turn begin.
    isFirstTurnStarted = false;
    StartFirstTurnProcess();
    uiGame->StartGameOpening();
}

void GamePlay::StartFirstTurnProcess() {
    StartRoutine("StartFirstTurnProcess", [this] { return FirstTurnProcess(); });
}

Routine GamePlay::FirstTurnProcess() {
    while (!isFirstTurnStarted) co_await NextFrame();
    // In multiplayer only the top layer is removed here; the first ChangeTurn has to come from
    // elsewhere.
    screen().TurnOffTopUILayer();
    if (!isMultiPlay) ChangeTurn(firstTurn);
}

// ---------------------------------------------------------------------------------------------
// Queries

int GamePlay::R() const { return GamePlayData::readyGameTurnCount; }

void GamePlay::SetRound(int round_p) {
    round = round_p;
    screen().SetRound(round_p);
}

bool GamePlay::IsLastRound() const { return round == R(); }

// In multiplayer the last action must also be marked done by isServerActionDone before the finger
// counts again.
bool GamePlay::IsInputTouchPossible() const {
    return !isGameEndProcessing && !isTurnChangeing && !screen().IsTurnBannerShowing() && IsMyTurn() &&
           (!isMultiPlay || isServerActionDone);
}

// ---------------------------------------------------------------------------------------------
// Turns, rounds, moves

void GamePlay::ChangeTurn(int turn_p) {
    // Closes the board to touches until OnTurnBannerDone clears it.
    isTurnChangeing = true;
    nowTurn = turn_p == 0 ? 0 : 1;
    GameAI::GetInstance().SetNextAiTime();
    if (gameBoard) gameBoard->ChangeBlockSaturation(nowTurn == MY_TURN);
    // A round begins whenever the turn returns to the side that opened the match. If the local
    // side opens, the turns 0, 1, 0, 1 belong to rounds 1, 1, 2, 2.
    const bool newRound = nowTurn == firstTurn;
    if (newRound) {
        if (round < R()) {
            // Both sides are refilled at the start of the round, so the second side's moves are
            // already in place when its turn comes.
            turnEnergy = {maxTurnEnergy, maxTurnEnergy};
            screen().ResetMoves();
            ++round;
            const auto* engine = gameBoard ? gameBoard->coreLogic() : nullptr;
            if (engine && engine->gameModeData && engine->gameModeData->scoreMultiple == BrindleCore::SCORE_MULTIPLE::ROUND) {
                // In this mode the multiple follows the round for both sides: a token in round 3
                // is worth 3 points.
                myMultiple = enemyMultiple = round;
                screen().UpdateScoreMultple(myMultiple, enemyMultiple);
            }
            if (round == 1) {
                screen().SetRound(1);
            } else {
                const auto shown = screen().NextRound();
                // NextRound reports the number it ended on. If that is missing or differs from
                // round, the display is set outright.
                if (!shown || *shown != round) screen().SetRound(round);
            }
        } else {
            // The turn came back to the opening side after the last round, so the score decides.
            // No banner will follow to clear the flag, hence the reset here.
            isTurnChangeing = false;
            StartGameEnd(GameResult::NONE, GameOverType::SCORE);
        }
    }
    // StartGameEnd raises this flag before it returns, so a finished match does not go on to set
    // up another turn.
    if (isGameEndProcessing) return;
    if (readySkillIndex >= 0) {
        screen().HideSkillInfo(readySkillIndex);
        readySkillIndex = -1;
    }
    if (gameBoard) {
        gameBoard->CheckRestoreInstanceSpecialBlock();
        // New mines go into the engine first, and only then does RefreshMines bring the board in
        // line with it.
        if (auto* engine = gameBoard->coreLogic()) engine->CreateNewMines();
        gameBoard->RefreshMines();
    }
    uiGame->SetTurn(nowTurn, GetScore(nowTurn), false);
    // The clock is started and held at once, so that the banner costs the player no time.
    // OnTurnBannerDone lets it run.
    uiGame->StartTurnTime();
    uiGame->PauseTimer();
    // When the screen cannot play the banner, a timed routine stands in for it. One of the two has
    // to reach OnTurnBannerDone, or input stays shut and the clock stays held.
    if (!screen().StartTurnBanner(round, nowTurn, Bind([this] { OnTurnBannerDone(); }))) {
        const float seconds = newRound ? 3.2f : 1.6f;
        StartRoutine("TurnBannerProcess", [this, seconds] { return TurnBannerProcess(seconds); });
    }
    StartRoutine("ChangeTurnSoundProcess", [this, newRound] { return ChangeTurnSoundProcess(newRound); });
}

Routine GamePlay::TurnBannerProcess(float seconds) {
    co_await WaitForSeconds(seconds);
    OnTurnBannerDone();
}

void GamePlay::OnTurnBannerDone() {
    isTurnChangeing = false;
    uiGame->ContinueTimer();
}

// The waits line the voices up one after another. In a new round the turn voice comes after 0.75 +
// 0.4 + 1.05 = 2.2 seconds, otherwise after 0.75.
Routine GamePlay::ChangeTurnSoundProcess(bool isNewRound_p) {
    screen().PlaySound("ingame_turneffect");
    co_await WaitForSeconds(0.75f);
    if (isNewRound_p) {
        if (round == R()) {
            // In the last round the music depends on whether the local side leads; a tie gets the
            // same track as being behind.
            screen().PlayBgm(myScore > enemyScore ? "bgm_ingame3_1" : "bgm_ingame3_2");
        } else if (round >= R() / 2 && screen().LastPlayedBgm() == "bgm_ingame") {
            // The halfway point is a whole-number division, so with 5 rounds it is round 2.
            // Checking for the opening track makes the change happen once.
            screen().PlayBgm("bgm_ingame2");
        }
        co_await WaitForSeconds(0.4f);
        if (round == R()) screen().PlaySound("voc_round_final");
        else if (round >= 1 && round <= 4) screen().PlaySound("voc_round_" + std::to_string(round));
        co_await WaitForSeconds(1.05f);
    }
    screen().PlaySound(IsMyTurn() ? "voc_turn_my" : "voc_turn_opp");
}

// p counts single turns from 1 and names the turn that is ending. If the local side opened, p = 2
// is the other side's turn in round 1; ChangeTurn then passes to the local side and starts round
// 2.
void GamePlay::SwapTurn(int p) {
    const bool localOdd = isMyFirst;  // the first side plays the odd personal rounds
    nowTurn = ((p % 2 == 1) == localOdd) ? MY_TURN : ENEMY_TURN;
    round = (p - 1) / 2 + 1;
    // A booster that was armed but never fired is refunded before the turn passes. No report is
    // sent from here.
    if (gameBoard && (gameBoard->IsActivated_Fichy() || gameBoard->IsActivated_Proferret())) DisarmBoostersAndRefill(false);
    HideBothSkillInfos();
    // The moves left over are then used up one at a time, so the display is told of each.
    uiGame->StopTimer();
    while (turnEnergy[Side(nowTurn)] > 0) UseOneMove();
    ChangeTurn(1 - nowTurn);
}

// Takes back an armed booster and fills the gauge again, since arming it had no effect on the
// board. It works on nowTurn, so call it before the turn changes, and only with a board set.
void GamePlay::DisarmBoostersAndRefill(bool report) {
    gameBoard->RemoveActivated_Fichy();
    gameBoard->RemoveActivated_Proferret();
    StartUncovering();
    const auto side = Side(nowTurn);
    boosterEnergy[side] = boosterEnergyMax[side];
    screen().SetBooster(nowTurn, boosterEnergy[side], false, false);
    if (report) OnSend_AddBoosterEnergy(boosterEnergy[side], 2);
}

void GamePlay::HideBothSkillInfos() {
    screen().HideSkillInfo(0);
    screen().HideSkillInfo(1);
}

void GamePlay::Tutorial_SwapTurn() {
    // Keeps Update from asking for the same hand-over again on every frame while the routine
    // waits.
    isSwapTurnProcessing = true;
    StartRoutine("TutorialSwapTurnProcess", [this] { return TutorialSwapTurnProcess(); });
}

Routine GamePlay::TutorialSwapTurnProcess() {
    while (!Tutorial_SwapTurnImmediate()) co_await NextFrame();
}

bool GamePlay::Tutorial_SwapTurnImmediate() {
    // The turn passes only once the board has settled and takes input; until then the routine
    // tries again each frame.
    if (!gameBoard || gameBoard->gameStep() != STEP::INPUTTING) return false;
    isSwapTurnProcessing = false;
    ChangeTurn(1 - nowTurn);
    return true;
}

void GamePlay::UseOneMove() {
    auto& moves = turnEnergy[Side(nowTurn)];
    moves = std::max(0, moves - 1);
    screen().SetUseMove(nowTurn, moves, false);
}

// Nothing is reported or animated when the side already has its full number of moves. At 4 of 5
// the move is added and sent; at 5 of 5 the call changes nothing.
void GamePlay::PlusOneMove() {
    auto& moves = turnEnergy[Side(nowTurn)];
    ++moves;
    if (moves > maxTurnEnergy) {
        moves = maxTurnEnergy;
        return;
    }
    OnSend_AddTurnEnrgy(1);
    StartRoutine(PlusMoveProcess());
}

Routine GamePlay::PlusMoveProcess() {
    co_await NextFrame();
    co_await WaitForSeconds(0.5f);
    // The side and the count are read after the delay. The screen receives the count less one, so
    // two moves give 1.
    screen().SetPlusMove(nowTurn, turnEnergy[Side(nowTurn)] - 1);
}

void GamePlay::OnAdditionalMovement(float, float) {
    PlusOneMove();
    screen().PlaySound("voc_extramove");
}

void GamePlay::OnSend_AddTurnEnrgy(int count_p) {
    if (auto* link = MatchServerLink::current(); IsMyTurn() && link) link->SendAddTurnEnergy(count_p);
}

// A combo adds one to the tutorial's tally however long it is, while a bot game is credited one
// token per position.
void GamePlay::OnCombo(const std::vector<BrindleCore::Coord2>& positions) {
    ++tutorial_AddedScore;
    MatchTutorial::Get().TutorialConditionTextPopup(TUT_CONDITION_TYPE::COMBO);
    CreditOfflineScore(static_cast<int>(positions.size()));
}

// The board shows the new counts itself (UpdateScoreMultple), once per event.
void GamePlay::AddMultiple(bool isMySide) { ++(isMySide ? myMultiple : enemyMultiple); }

// A null list means the whole board. The cells are copied because the routine reads them from the
// member, independently of the caller's vector. The fade-out is stopped first, since both routines
// write coverAlpha.
void GamePlay::StartCovering(const std::vector<int>* cells) {
    uncoveredBlockIndexes = cells ? std::optional<std::vector<int>>(*cells) : std::nullopt;
    StopRoutine("UncoverProcess");
    StartRoutine("CoverProcess", [this] { return CoverProcess(); });
}

void GamePlay::StartUncovering() {
    // isCoverShowing is raised inside CoverProcess, so without a cover there is nothing to fade
    // and no need to touch the buttons.
    if (!isCoverShowing) return;
    StopRoutine("CoverProcess");
    StartRoutine("UncoverProcess", [this] { return UncoverProcess(); });
}

Routine GamePlay::CoverProcess() {
    if (gameBoard) {
        if (uncoveredBlockIndexes) {
            for (int cell : *uncoveredBlockIndexes) gameBoard->SetBlockZ(cell, true);
        } else {
            gameBoard->SetBlockZ(-1, true);
        }
    }
    // StartBooster leaves its id here. It is used once and cleared, so a later cover raised for a
    // skill shows no booster character.
    const bool reactionDue = !coverBoosterId.empty();
    if (!reactionDue) {
        screen().HideBoosterCharacter();
    } else {
        screen().ShowBoosterCharacter(coverBoosterId, nowTurn);
        coverBoosterId.clear();
    }
    screen().SetBoosterBtnActivation(false);
    isCoverShowing = true;
    const float start = clock().time();
    for (;;) {
        // The cover fades from 0 to 0.5 in 0.35 seconds, so halfway through it stands at 0.25.
        // After the loop it is set straight to 0.8.
        const float rate = std::min(1.0f, (clock().time() - start) / 0.35f);
        coverAlpha = 0.5f * rate;
        screen().SetCoverAlpha(coverAlpha, true);
        if (rate >= 1) break;
        co_await NextFrame();
    }
    coverAlpha = 0.8f;
    screen().SetCoverAlpha(coverAlpha, true);
    // The character reacts only once the cover has reached its final strength.
    if (reactionDue) screen().PlayBoosterCharacterReaction();
}

Routine GamePlay::UncoverProcess() {
    screen().HideBoosterCharacter();
    screen().StopAllSkillBtnsActiveMotion();
    const float start = clock().time();
    for (;;) {
        const float rate = std::min(1.0f, (clock().time() - start) / 0.215f);
        // The way back starts from 0.5, not from the resting 0.8, and reaches 0 in 0.215 seconds.
        coverAlpha = 0.5f * (1 - rate);
        screen().SetCoverAlpha(coverAlpha, true);
        if (rate >= 1) break;
        co_await NextFrame();
    }
    coverAlpha = 0;
    isCoverShowing = false;
    screen().SetCoverAlpha(0, false);
    // The blocks go back only after the fade. Index -1 addresses the whole board, whichever cells
    // were raised before.
    if (gameBoard) gameBoard->SetBlockZ(-1, false);
    // The booster button comes back only for the local side's own turn.
    if (IsMyTurn()) screen().SetBoosterBtnActivation(true);
}

// ---------------------------------------------------------------------------------------------
// Block blind: while a refreshed match waits to resume, the board shows silver blocks with a ring
// of colour running round the square one cell inside its edge.

void GamePlay::StartBlockBlindMotion() {
    StartRoutine("BlockBlindMotionProcess", [this] { return BlockBlindMotionProcess(); });
}

void GamePlay::StopBlockBlindMotion() { StopRoutine("BlockBlindMotionProcess"); }

// Each lap paints the 16 ring cells one after another in the next colour, while the cells not yet
// reached keep the previous one. On the first step cell 8 is red and the rest are purple; at
// 0.0625 seconds a step, a lap takes one second. The loop has no end of its own and runs until
// StopBlockBlindMotion.
Routine GamePlay::BlockBlindMotionProcess() {
    using C = BLOCK_COLOR;
    static constexpr int kRing[] = {8, 9, 10, 11, 12, 19, 26, 33, 40, 39, 38, 37, 36, 29, 22, 15};
    // Purple stands at both ends so that the wrap does not show: after index 5 the colour returns
    // to 1, and the cells then take index 0, the same purple.
    static constexpr C kColors[] = {C::PURPLE, C::RED, C::YELLOW, C::GREEN, C::BLUE, C::PURPLE};
    constexpr int kRingSize = static_cast<int>(std::size(kRing));
    constexpr int kColorCount = static_cast<int>(std::size(kColors));
    GamePlayData::readyGameColorCount = 6;
    if (gameBoard)
        for (int cell = 0; cell < BrindleCore::GameBoardCoreLogic::BOARD_CELL_NUM; ++cell) gameBoard->ShowBlockAs(cell, C::SILVER);
    int colour = 1, step = 0;
    for (;;) {
        if (++step == kRingSize) {
            step = 0;
            if (++colour == kColorCount) colour = 1;
        }
        if (gameBoard)
            for (int k = 0; k < kRingSize; ++k) gameBoard->ShowBlockAs(kRing[k], kColors[k < step ? colour : colour - 1]);
        co_await WaitForSeconds(0.0625f);
    }
}

// ---------------------------------------------------------------------------------------------
// Touches

void GamePlay::TouchDown_MyTurn() {
    // A press that cannot be played brings up the notice only during the other side's turn, and
    // not while the notice is already showing, the turn is changing or the match is ending.
    if (IsInputTouchPossible()) {
        BoardTouchDown();
        return;
    }
    if (!IsMyTurn() && !screen().IsNotMyTurnShowing() && !isTurnChangeing && !isGameEndProcessing) screen().ShowNotMyTurn();
}

void GamePlay::BoardTouchDown() {
    if (!isFirstTurnStarted) return;
    // Update passes the pointer to TouchMoving only while this is set.
    editorMouseMoving = true;
    const auto p = GetMouseWorldPos();
    GameInput::GetInstance().TouchDown(p.x, p.y);
}

void GamePlay::Edit_BoardTouchDown(Platform::Vector3 pos) {
    if (!isFirstTurnStarted) return;
    editorMouseMoving = true;
    GameInput::GetInstance().TouchDown(pos.x, pos.y);
}

bool GamePlay::BoardTouchUp(int skillType_p) {
    editorMouseMoving = false;
    return GameInput::GetInstance().TouchUp(skillType_p);
}

void GamePlay::TouchUp_MyTurn() {
    // A lift has three meanings. With no skill readied it is a plain tap, or it picks the cell for
    // an armed Proferret; with a skill readied it picks the cell for the hammer.
    if (IsInputTouchPossible() && gameBoard) {
        if (readySkillIndex < 0) {
            if (!gameBoard->IsActivated_Proferret()) {
                BoardTouchUp(0);
            } else if (BoardTouchUp(2)) {
                const int cell = GameInput::GetInstance().GetTouchedBlockTotalIndex();
                // The arming is removed before the action runs, so one arming gives one use.
                gameBoard->RemoveActivated_Proferret();
                gameBoard->SetProfertBlockSelectIdx(cell);
                gameBoard->Act(ACTION::Proferret, cell, {});
                if (auto* link = MatchServerLink::current(); isMultiPlay && link) link->RequestUseBooster(cell);
            }
        } else {
            const int slot = readySkillIndex;
            const std::string skill = GamePlayData::MySkill(slot);
            // Only SK001 needs a cell. Any other readied skill is left alone by the lift.
            if (skill == "SK001" && BoardTouchUp(1)) {
                const int cell = GameInput::GetInstance().GetTouchedBlockTotalIndex();
                const bool applied = slot == 1 ? UseSecondSkill(skill, cell) : UseFirstSkill(skill, cell);
                if (applied) {
                    if (isMultiPlay) OnSend_UseSkill(slot, cell);
                    // Cleared only on success, so a hammer refused on a wrong cell stays readied
                    // for another try.
                    readySkillIndex = -1;
                }
            }
        }
    }
    // Also reached when input is shut, so a drag cannot carry on after the finger has left the
    // screen.
    editorMouseMoving = false;
}

AudioManager* GamePlay::GetAudioManager() { return AudioManager::instance.get(); }

Platform::Vector2 GamePlay::GetMouseWorldPos() const {
    const auto& screenInfo = Platform::Screen::Get();
    return cam.ScreenToWorld(Platform::Input::Get().pointerPosition(), static_cast<float>(screenInfo.width()),
                             static_cast<float>(screenInfo.height()));
}

// ---------------------------------------------------------------------------------------------
// Skills

std::optional<GamePlay::BoardActionOf> GamePlay::SkillAction(const std::string& skill) {
    // The hammer's -1 is never played: UseSKill puts the chosen cell in its place.
    if (skill == "SK001") return BoardActionOf{ACTION::Hammer, -1};
    if (skill == "SK002") return BoardActionOf{ACTION::Pico, 0};
    if (skill == "SK003") return BoardActionOf{ACTION::ThreeBoosterEnergies, 0};
    if (skill == "SK004") return BoardActionOf{ACTION::FiveBlueBlocks, 0};
    if (skill == "SK005") return BoardActionOf{ACTION::Boom, 0};
    if (skill == "SK006") return BoardActionOf{ACTION::Shuffle, 0};
    return std::nullopt;
}

// The clock is held while a skill plays. The refusals below let it run again; after an accepted
// skill it stays held when this returns.
bool GamePlay::UseSKill(const std::string& skill_p, int boardIndex_p) {
    uiGame->PauseTimer();
    const auto action = SkillAction(skill_p);
    if (!action) return true;  // an unknown id does nothing and counts as done
    if (action->action == ACTION::Hammer) {
        auto* engine = gameBoard ? gameBoard->coreLogic() : nullptr;
        const bool onBoard = boardIndex_p >= 0 && boardIndex_p < BrindleCore::GameBoardCoreLogic::BOARD_CELL_NUM;
        const auto* cell = engine && onBoard ? engine->boardBlockDatas[static_cast<std::size_t>(boardIndex_p)].get() : nullptr;
        // Before the opening has built the board there is no cell yet: the board keeps the hammer.
        if (!onBoard || (cell && cell->blockType == BoardBlockData::SPECIAL_TYPE::TREASUREBOX)) {
            // The hammer needs a cell on the board that is not a treasure box. The toast tells the
            // player to choose another, and false keeps the skill unspent.
            uiGame->ContinueTimer();
            screen().ShowToast(UIGame::GetText("MSG_SELECT_BLOCK_ERROR"));
            return false;
        }
    }
    const int arg = action->action == ACTION::Hammer ? boardIndex_p : action->arg;
    if (!gameBoard || !gameBoard->Act(action->action, arg, {})) {
        uiGame->ContinueTimer();  // a refused skill holds nothing
        return false;
    }
    if (action->action == ACTION::Hammer && IsMyTurn()) MatchTutorial::Get().SaveHammerUsed();
    if (action->action == ACTION::ThreeBoosterEnergies) StartRoutine("DelaySkillProcess_SK003", [this] { return DelaySkillProcess_SK003(); });
    return true;
}

bool GamePlay::UseFirstSkill(const std::string& skill_p, int boardIndex_p) {
    if (!UseSKill(skill_p, boardIndex_p)) return false;
    // The screen numbers the skills 1 and 2, while readySkillIndex and the skill slots count from
    // 0.
    screen().SetUseSkill(1, nowTurn);
    // Set only after the board has accepted the skill. IsFirstSkillUsable reads it, which limits
    // the skill to one use per side and match, as GameStart alone resets it here.
    firstSkill[Side(nowTurn)] = true;
    MatchTutorial::Get().TutorialConditionTextPopup(TUT_CONDITION_TYPE::USE_SKILL);
    return true;
}

bool GamePlay::UseSecondSkill(const std::string& skill_p, int boardIndex_p) {
    if (!UseSKill(skill_p, boardIndex_p)) return false;
    screen().SetUseSkill(2, nowTurn);
    secondSkill[Side(nowTurn)] = true;
    MatchTutorial::Get().TutorialConditionTextPopup(TUT_CONDITION_TYPE::USE_SKILL);
    return true;
}

// Looks at the side on turn, so it answers for the local player and the bot alike.
bool GamePlay::IsFirstSkillUsable() const {
    return turnEnergy[Side(nowTurn)] > 0 && gameBoard && gameBoard->gameStep() == STEP::INPUTTING && !firstSkill[Side(nowTurn)];
}

bool GamePlay::IsSecondSkillUsable() const {
    return turnEnergy[Side(nowTurn)] > 0 && gameBoard && gameBoard->gameStep() == STEP::INPUTTING && !secondSkill[Side(nowTurn)];
}

Routine GamePlay::DelaySkillProcess_SK003() {
    // The energy is held back for 2.5 seconds after the board accepts the action, and the side is
    // read after that wait.
    co_await WaitForSeconds(2.5f);
    const auto side = Side(nowTurn);
    // Capped at the cost: with 8 of 10, the gauge goes to 10.
    boosterEnergy[side] = std::min(boosterEnergy[side] + 3, boosterEnergyMax[side]);
    screen().SetBooster(nowTurn, boosterEnergy[side], true, false);
    OnSend_AddBoosterEnergy(3, 1);
    // In multiplayer the action is reported done only here, after the energy has been added,
    // together with the engine's snapshot.
    if (auto* link = MatchServerLink::current(); isMultiPlay && link && gameBoard && gameBoard->coreLogic())
        link->RequestActionDone(gameBoard->coreLogic()->GetSnapshot());
}

void GamePlay::SetReadySkillInput(int skillIndex_p, bool isAbsReady_p) {
    // Works as a switch: if a skill is readied, a call without isAbsReady_p cancels it, and with
    // none readied it readies the given slot. isAbsReady_p always readies the slot.
    readySkillIndex = (readySkillIndex < 0 || isAbsReady_p) ? skillIndex_p : -1;
    if (readySkillIndex < 0) screen().HideSkillInfo(skillIndex_p);
    else screen().ShowSkillInfo(skillIndex_p, nowTurn);
}

// Only the side on turn reports, so skills shown for the other player are not sent back to the
// server.
void GamePlay::OnSend_SkillState(int slotNum_p, bool isActivation_p) {
    auto* link = MatchServerLink::current();
    if (!IsMyTurn() || !link) return;
    if (isActivation_p) link->RequestSelectSkill(slotNum_p);
    else link->RequestCancelSkill(slotNum_p);
}

void GamePlay::OnSend_UseSkill(int skillIndex_p, int boardIndex_p) {
    if (auto* link = MatchServerLink::current(); IsMyTurn() && link) link->RequestUseSkill(skillIndex_p, boardIndex_p);
}

// The slot and target wait in members, which the routine reads again after its 0.85 second pause
// between announcing the hammer and striking.
void GamePlay::StartAiHammer(int slot, int target) {
    aiHammerSkillIndex = slot;
    aiHammerTargetIndex = target;
    StartRoutine("AiHammerProcess", [this] { return AiHammerProcess(); });
}

Routine GamePlay::AiHammerProcess() {
    OnReceive_SkillStatus(aiHammerSkillIndex == 1 ? 1 : 11);
    co_await WaitForSeconds(0.85f);
    if (aiHammerSkillIndex == 0) UseFirstSkill(GamePlayData::EnemySkill(0), aiHammerTargetIndex);
    else if (aiHammerSkillIndex == 1) UseSecondSkill(GamePlayData::EnemySkill(1), aiHammerTargetIndex);
}

// ---------------------------------------------------------------------------------------------
// Boosters

std::optional<GamePlay::BoardActionOf> GamePlay::BoosterAction(const std::string& boosterId, bool isAutoProferret) {
    // Pico serves two boosters and one skill, told apart by the argument: 1 for BST_002, 2 for
    // BST_008 and 0 for skill SK002.
    static const std::pair<const char*, BoardActionOf> table[] = {
        {"BST_001", {ACTION::BoomPanda, 0}}, {"BST_002", {ACTION::Pico, 1}},     {"BST_003", {ACTION::Puppiker, 0}},
        {"BST_004", {ACTION::Aroom, 0}},     {"BST_005", {ACTION::Fichy, 0}},    {"BST_006", {ACTION::Hipporun, 0}},
        {"BST_007", {ACTION::Drpus, 0}},     {"BST_008", {ACTION::Pico, 2}},     {"BST_009", {ACTION::Croooge, 0}},
        {"BST_010", {ACTION::Fairy, 0}},     {"BST_011", {ACTION::ProferretReady, 0}}, {"BST_012", {ACTION::Sushiv, 0}},
    };
    for (const auto& [id, action] : table) {
        if (boosterId != id) continue;
        auto result = action;
        // The argument 1 tells the board that no player will pick the cell. StartBooster asks for
        // it on the other side's turn in an offline match.
        if (result.action == ACTION::ProferretReady) result.arg = isAutoProferret ? 1 : 0;
        return result;
    }
    return std::nullopt;
}

// Index 0 is the local side, so this answers for the player's own button and not for the bot.
bool GamePlay::IsBoosterUsable() const {
    return IsMyTurn() && turnEnergy[0] > 0 && gameBoard && gameBoard->gameStep() == STEP::INPUTTING &&
           boosterEnergy[0] >= boosterEnergyMax[0];
}

bool GamePlay::UseBoosterNotPacket() {
    if (!IsBoosterUsable()) return false;
    return StartBooster(GamePlayData::readyBoosterID);
}

// These two boosters are armed first and fire later, when a swipe in GameInput or the lift in
// TouchUp_MyTurn sends its cells. The others fire at once and send -1, as they have no cell to
// name.
void GamePlay::UseBoosterBtnSendPacket() {
    if (GamePlayData::readyBoosterID == "BST_005" || GamePlayData::readyBoosterID == "BST_011") OnSend_ReadyBooster();
    else OnSend_UseBooster(-1);
}

void GamePlay::OnSend_ReadyBooster() {
    if (auto* link = MatchServerLink::current(); IsMyTurn() && link) link->RequestReadyBooster();
}

void GamePlay::OnSend_UseBooster(int value) {
    if (auto* link = MatchServerLink::current(); IsMyTurn() && link) link->RequestUseBooster(value);
}

bool GamePlay::StartBooster(const std::string& boosterID_p) {
    // An empty id stands for the booster that the side on turn brought to the match.
    std::string id = boosterID_p.empty() ? (IsMyTurn() ? GamePlayData::readyBoosterID : GamePlayData::readyEnemyBoosterID)
                                         : boosterID_p;
    // Accepts the prefix with two letters swapped: BTS_005 is played as BST_005.
    if (const auto at = id.find("BTS"); at != std::string::npos) id.replace(at, 3, "BST");
    coverBoosterId = id;
    const auto action = BoosterAction(id, !IsMyTurn() && !isMultiPlay);
    if (!action) {
        // An unknown id fires nothing but still keeps its own removals from charging.
        if (gameBoard) gameBoard->SetLock_GettingBoosterEnergy();
        return true;
    }
    if (!gameBoard || !gameBoard->Act(action->action, action->arg, id)) {
        // CoverProcess takes a waiting id as a booster to show, so a refused one must not stay
        // behind for the next cover.
        coverBoosterId.clear();
        return false;
    }
    // While this lock holds, OnStartBlockRemove adds no energy, so the blocks a booster clears do
    // not help to pay for the next one.
    gameBoard->SetLock_GettingBoosterEnergy();
    return true;
}

// The gauge is emptied for whichever side is on turn, but the button belongs to the local player
// and is touched only on their turn.
void GamePlay::SetEmptyNowTurnBooster(bool isMotionSkip_p) {
    boosterEnergy[Side(nowTurn)] = 0;
    screen().SetBooster(nowTurn, 0, false, false);
    if (!IsMyTurn()) return;
    if (isMotionSkip_p) screen().HideMyBoosterButton();
    else screen().UseMyBooster_Motion();
}

int GamePlay::GetBoosterShortage(bool isMe_p) const {
    const auto side = isMe_p ? 0u : 1u;
    return boosterEnergyMax[side] - boosterEnergy[side];
}

bool GamePlay::IsBotGame() const {
    return !isMultiPlay && GameData::matchPartnerType == 2 && !MatchTutorial::Get().IsTutorialing();
}

// Scores only bot games, where the tokens of the side on turn are multiplied by that side's own
// multiple. Other matches are left unchanged.
void GamePlay::CreditOfflineScore(int tokens) {
    if (!IsBotGame() || tokens <= 0) return;
    if (IsMyTurn()) myScore += tokens * myMultiple;
    else enemyScore += tokens * enemyMultiple;
}

// Counts score tokens and booster energy for one batch of removals. Entries that only lost a
// shield count for neither. A plain block gives one token plus its bonus, a treasure box its bonus
// alone: two plain blocks, one with a bonus of 2, and a box worth 5 make 1 + 3 + 5 = 9 tokens.
void GamePlay::OnStartBlockRemove(const EventDataList& removed) {
    int tokens = 0;
    for (const auto& entry : removed) {
        if (!entry || entry->shieldBreak > 0) continue;
        const bool treasure = entry->blockType == BoardBlockData::SPECIAL_TYPE::TREASUREBOX;
        tokens += entry->bonusPoint + (treasure ? 0 : 1);
    }
    CreditOfflineScore(tokens);

    if (gameBoard && !gameBoard->IsLocked_GettingBoosterEnergy()) {
        int r = 0, b = 0;
        for (const auto& entry : removed) {
            if (!entry || entry->shieldBreak > 0 || entry->blockType == BoardBlockData::SPECIAL_TYPE::TREASUREBOX) continue;
            r += entry->blockColor == BLOCK_COLOR::RED;
            b += entry->blockColor == BLOCK_COLOR::BLUE;
        }
        if (!MatchTutorial::Get().isLockBoosterGauge) {
            const auto* engine = gameBoard->coreLogic();
            const bool redCharge = engine && engine->gameModeData &&
                                   engine->gameModeData->boosterCharge == BrindleCore::BOOSTER_CHARGE::RED_CHARGE;
            // Blue belongs to the side that opened the match and red to the other, whoever is the
            // local player.
            const auto blueSide = Side(firstTurn), redSide = Side(1 - firstTurn);
            // With red charge both sides gain from one removal; otherwise only the side on turn
            // gains, from its own colour. If the opening side clears 3 blue and 2 red, it gets 3
            // either way, and the other side gets 2 only with red charge.
            if (redCharge) {
                boosterEnergy[blueSide] += b;
                boosterEnergy[redSide] += r;
            } else {
                boosterEnergy[Side(nowTurn)] += IsNowFirstTurn() ? b : r;
            }
        }
        // The cap comes after the sums, so energy beyond the cost is lost and not carried over.
        for (std::size_t side = 0; side < 2; ++side) boosterEnergy[side] = std::min(boosterEnergy[side], boosterEnergyMax[side]);
        if (r > 0 || b > 0) StartRoutine(ShowGaugesProcess());
        if (IsMyTurn()) {
            // The counts are sent as they were removed, before the cap, in one message per colour.
            if (b > 0) OnSend_AddBoosterEnergy(b, 0);
            if (r > 0) OnSend_AddBoosterEnergy(r, 0);
        }
    }
    // The tutorial's tally counts every entry of the batch, including those that gave no token.
    tutorial_AddedScore += static_cast<int>(removed.size());
}

Routine GamePlay::ShowGaugesProcess() {
    // The gauges follow 0.45 seconds after the removal and show the values of that moment, so
    // batches in quick succession may appear together.
    co_await WaitForSeconds(0.45f);
    ShowBothGauges();
}

void GamePlay::ShowBothGauges() {
    for (int side = 0; side < 2; ++side) {
        screen().SetBooster(side, boosterEnergy[Side(side)], true, false);
        screen().SetBoosterMax(side, boosterEnergyMax[Side(side)]);
    }
}

void GamePlay::OnSend_AddBoosterEnergy(int count_p, int flag_p) {
    if (auto* link = MatchServerLink::current(); IsMyTurn() && link) link->SendAddBoosterEnergy(count_p, flag_p);
}

void GamePlay::TutorialScore() {
    // Moves the tally to the side on turn and clears it, so that no point is paid out twice.
    // Outside the tutorial the tally is left alone.
    if (!MatchTutorial::Get().IsTutorialing()) return;
    (IsMyTurn() ? myScore : enemyScore) += tutorial_AddedScore;
    tutorial_AddedScore = 0;
}

// ---------------------------------------------------------------------------------------------
// Timer and swipe hooks

void GamePlay::PauseTimer() { uiGame->PauseTimer(); }
void GamePlay::ContinueTimer() { uiGame->ContinueTimer(); }
void GamePlay::StartComplement(int n) { uiGame->StartComplement(n); }

float GamePlay::TimerLeftSec() const { return uiGame->GetTimerLeftSec(); }
bool GamePlay::IsPauseTimer() const { return uiGame->IsPauseTimer(); }
float GamePlay::GameTime() const { return clock().time(); }

void GamePlay::Update() {
    // Runs ahead of the guard below, so the queue is served before the first turn and during the
    // end of the match as well.
    IngameQueueStep();
    if (!isFirstTurnStarted || isGameEndProcessing || isSwapTurnProcessing || !gameBoard) return;
    ResultWaitStep();

    auto& tutorial = MatchTutorial::Get();
    // Offline and tutorial turns are ended here; other multiplayer matches skip this test.
    // isTurnInit is false from GameStart on, so the turn cannot end before it has been set up.
    if ((!isMultiPlay || tutorial.IsTutorialing()) && tutorial.isTurnInit && !isLockTurnCheck) {
        // A swap begun before time ran out may still finish. Running out of moves counts only once
        // the board has settled, so the last move plays to its end.
        const bool clockOut = uiGame->GetTimerValue() <= 0 && !gameBoard->IsStartedBlockSwap();
        const bool movesOut = gameBoard->gameStep() == STEP::INPUTTING && turnEnergy[Side(nowTurn)] <= 0;
        if (clockOut || movesOut) {
            if (gameBoard->IsActivated_Fichy() || gameBoard->IsActivated_Proferret()) DisarmBoostersAndRefill(true);
            HideBothSkillInfos();
            // While the link is in trouble the turn is not passed. isSwapTurnProcessing is still
            // false, so the test comes round again on the next frame.
            if (isNetworkError) return;
            Tutorial_SwapTurn();
            return;
        }
    }

    if (!IsMyTurn()) {
        if (!isMultiPlay && !isNetworkError && !tutorial.IsLockAIPlay()) GameAI::GetInstance().AIUpdate();
    } else if (editorMouseMoving && turnEnergy[0] > 0 && IsInputTouchPossible() && readySkillIndex == -1 &&
               !uiGame->IsTimeOver() && (tutorial.IsTutorialing() || !uiGame->IsPauseTimer())) {
        // The finger is followed only with moves left, no skill readied and time on the clock. A
        // held clock also blocks it, except in the tutorial.
        const auto p = GetMouseWorldPos();
        GameInput::GetInstance().TouchMoving(p.x, p.y);
    }

    // Zero means that no reply is awaited. After 1.5 seconds the link counts as troubled and the
    // loading text appears; after 10 seconds the restart dialog opens.
    if (!isMultiPlay && pingTime != 0) {
        const float since = clock().realtimeSinceStartup() - pingTime;
        auto* popups = SystemPopupManager::instance;
        if (since >= 10) {
            // The lost-network dialog offers only a restart.
            if (auto* dialog = UISystemPopup::instance)
                dialog->Open(UIGame::GetSystemText("TEXT_LOSE_NETWORK_DISCONNECT"), Bind([this] { ReStart(); }));
            if (popups) popups->HideLoading();
            // Stops the count, so the dialog opens once and not on every frame.
            pingTime = 0;
        } else if (since >= 1.5f && !isNetworkError && (!popups || popups->GetLoadingTextType() <= 1)) {
            // The bot and the hand-over wait for the link even where no overlay can show.
            isNetworkError = true;
            if (popups) popups->ShowLoadingWithText(2);
        }
    }
    RefreshScreenResolution();
}

// ---------------------------------------------------------------------------------------------
// End of match

void GamePlay::StartGameEnd(GameResult gameResult_p, GameOverType gameoverType_p, float) {
    // The tutorial steps listed here end in a win whatever result was passed in. The choice is
    // made before the guard, but it is stored only by the first call.
    auto& tutorial = MatchTutorial::Get();
    if (tutorial.IsTutorialStep(TUTORIAL_STEP::STEP_1_LOBBY) || tutorial.IsTutorialStep(TUTORIAL_STEP::STEP_2_GAME)) {
        gameResult_p = GameResult::WIN;
    } else if (tutorial.IsTutorialStep(TUTORIAL_STEP::STEP_6_USER_GAME_CONDITION) ||
               tutorial.IsTutorialStep(TUTORIAL_STEP::STEP_4_GAME) || tutorial.IsTutorialStep(TUTORIAL_STEP::STEP_3_LOBBY)) {
        // The flag is still false on the first call only, so the event is sent once.
        if (!isGameEndProcessing) UiServiceHooks::SendEventTrack("14_2nd tutorial battle complete", {});
        gameResult_p = GameResult::WIN;
    }
    if (isGameEndProcessing) return;
    isGameEndProcessing = true;
    gameResult = gameResult_p;
    gameoverType = gameoverType_p;
    isLockTurnCheck = true;
    isGamePlay = false;
    coverBoosterId.clear();
    // A full gauge is emptied and its button played out, so no ready booster stays on show while
    // the match ends.
    if (boosterEnergy[0] >= boosterEnergyMax[0]) {
        boosterEnergy[0] = 0;
        screen().SetBooster(0, 0, false, false);
        screen().UseMyBooster_Motion();
    }
    HideBothSkillInfos();
    ClearAllBlockEvents();
    StartRoutine("StartGameEndProcess", [this] { return GameEndProcess(); });
    if (auto* link = MatchServerLink::current()) link->SetEndGameStatus();
}

// Lets the board settle and the display finish before anything is announced, so removals still
// running can add to the score. The wait has no time limit.
Routine GamePlay::GameEndProcess() {
    while (!gameBoard || gameBoard->gameStep() != STEP::INPUTTING) co_await NextFrame();
    co_await WaitForSeconds(0.2f);
    while (screen().IsWaitForDisplay()) co_await NextFrame();
    auto& tutorial = MatchTutorial::Get();
    const bool tutorialQuick = tutorial.IsTutorialing() && (tutorial.IsTutorialStep(TUTORIAL_STEP::STEP_3_LOBBY) ||
                                                            tutorial.IsTutorialStep(TUTORIAL_STEP::STEP_2_GAME));
    // The report goes out before the closing scene, which gives the reply time to arrive
    // meanwhile. The two quick tutorial steps send none, and must leave below before the wait for
    // that reply.
    if (!tutorialQuick) RequestFinishGame();
    uiGame->StopAllUIs_BeforeEndGame();
    co_await WaitForSeconds(1);
    // NONE leaves the decision to the score: 120 against 90 is a win, equal scores are a draw. A
    // result fixed beforehand is kept and shows no emotion.
    if (gameResult == GameResult::NONE) {
        if (myScore > enemyScore) {
            gameResult = GameResult::WIN;
            screen().StartEmotion(0, "front_emotion_happy");
        } else if (myScore < enemyScore) {
            gameResult = GameResult::LOSE;
            screen().StartEmotion(0, "front_emotion_confusion");
        } else {
            gameResult = GameResult::DRAW;
            screen().StartEmotion(0, "front_emotion_special");
        }
    }
    screen().PlaySound("Ingame_ending");
    gameBoard->EndGame(gameResult);
    co_await WaitForSeconds(1.5f);
    if (tutorial.IsTutorialing()) {
        if (tutorialQuick) {
            // A tutorial match cut off by a disconnect goes back to the first step, so it has to
            // be played again.
            if (gameoverType == GameOverType::DISCONNECT) tutorial.SaveTutorialStep(TUTORIAL_STEP::STEP_1_LOBBY);
            GameCloseAndInitLobby();
            co_return;
        }
        if (tutorial.IsTutorialStep(TUTORIAL_STEP::STEP_6_USER_GAME_CONDITION)) {
            gameResult = GameResult::WIN;
            tutorial.SaveTutorialStep(TUTORIAL_STEP::STEP_7_LOBBY);
        }
    }
    if (!isReceiveCompleteFinishGame) {
        // The overlay appears only if the reply is still out, and not over the error dialog, which
        // needs the player's answer.
        if (auto* popups = SystemPopupManager::instance; popups && !isFinishGameErrorShown) popups->ShowLoading(true);
        while (!isReceiveCompleteFinishGame) co_await NextFrame();
    }
    screen().StopBgm(false);
    if (tutorial.IsTutorialing()) {
        screen().HideTutorialFinger();
        tutorial.HideGameTutorial();
    }
    screen().ShowGameResult(gameResult);
    uiGame->StopTimer();
}

void GamePlay::RequestFinishGame() {
    auto* web = MatchWebLink::current();
    // With partner type 2 or no web link there is nothing to report, so the wait in GameEndProcess
    // is released at once.
    if (GameData::matchPartnerType == 2 || !web) {
        isReceiveCompleteFinishGame = true;
        return;
    }
    web->SendEndGame(GamePlayData::readyEnemyNickName, GamePlayData::readyEnemyCharCode, MatchTutorial::Get().IsTutorialing(),
                     myScore, Bind([this] { OnCompleteFinishGame(); }), [this](const std::string& text) {
                         // The reply can come after this controller is gone. The pointer is
                         // compared with instance, which OnDestroy clears, before any member is
                         // used.
                         if (!GamePlay::instance || GamePlay::instance != this) return;
                         OnErrorFinishGame(text);
                     });
}

void GamePlay::OnErrorFinishGame(const std::string& text) {
    // The report is offered again until it goes through (the dialog's OK, or a second later where
    // no dialog can show), or the player goes back to the lobby (its cancel) without the result.
    Platform::Log::Warning("RequestFinishGame: " + text);
    if (auto* dialog = UISystemPopup::instance) {
        const std::string shown = text.empty() ? UIGame::GetText("TEXT_LOADING_NETWORK_DISCONNECT") : text;
        // Tells GameEndProcess that a dialog is already up, so it does not cover it with the
        // loading overlay.
        isFinishGameErrorShown = true;
        if (auto* popups = SystemPopupManager::instance) popups->HideLoading();
        dialog->Open(shown, Bind([this] {
                         isFinishGameErrorShown = false;
                         // The end routine is still waiting for the report and would otherwise go
                         // on to the result screen after the player has left.
                         StopRoutine("StartGameEndProcess");
                         // Leaving without the result leaves the game as the result screen's OK does.
                         if (auto* link = MatchServerLink::current()) {
                             link->RequestExitGame();
                             // The socket is closed only after the exit request has gone out;
                             // closing it at once could lose that request.
                             link->GameSocketDestroyAfterSending();
                         }
                         GameCloseAndInitLobby();
                     }),
                     Bind([this] {
                         isFinishGameErrorShown = false;
                         // A failure of this attempt comes back to OnErrorFinishGame, so the
                         // dialog returns until the report succeeds or the player leaves.
                         RequestFinishGame();
                     }));
        return;
    }
    StartRoutine("RetryFinishGame", [this] { return RetryFinishGameProcess(); });
}

Routine GamePlay::RetryFinishGameProcess() {
    co_await WaitForSeconds(1);
    RequestFinishGame();
}

void GamePlay::NetworkTroubleGameLose() {
    // If the link fails during the opening, the opening has to be stopped by hand, because
    // FirstTurnProcess has not yet removed the top layer.
    if (!isFirstTurnStarted) {
        uiGame->StopGameOpening();
        screen().TurnOffTopUILayer();
    }
    if (auto* popups = SystemPopupManager::instance) popups->HideLoading();
    StartGameEnd(GameResult::LOSE, GameOverType::DISCONNECT);
}

// Lowering isFirstTurnStarted first makes Update and the board touches idle before the board is
// cleared.
void GamePlay::GameClose() {
    isFirstTurnStarted = false;
    if (gameBoard) gameBoard->ClearBoard();
    screen().StopBgm(true);
    screen().CloseAll();
    gameObject().SetActive(false);
}

void GamePlay::GameCloseAndInitLobby() {
    // Works through the instance and not this object; without a controller it still opens the
    // lobby.
    if (instance) instance->GameClose();
    UiLinks::initLobby(false);
}

}  // namespace Brindle
