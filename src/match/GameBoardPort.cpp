/*
 * Connects the match controller and the board in both directions. GameBoardPort hands the
 * controller's orders to the board, while ControllerLinks and ControllerHooks bring the reports
 * and questions of the board and its block views back to the controller, its screen, the tutorial,
 * the input layer and the bot. The constructor installs both adapters and the destructor takes
 * them off again, because they refer to the port. The port looks the board up on each call, so
 * once the board is gone orders do nothing and questions get a fallback answer. Positions on the
 * display are converted to the board's world on their way through.
 */
#include "match/GameBoardPort.h"

#include "board/Block.h"
#include "board/GameBoardLinks.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/MatchStartUp.h"
#include "match/MatchTutorial.h"
#include "net/web/MatchWebLink.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

namespace {

using STEP = MatchBoard::STEP;
using ACTION = MatchBoard::ACTION;
using COLOR = BrindleCore::BoardBlockData::BLOCK_COLOR;

// The board's reports, passed to the controller.
class ControllerLinks : public GameBoardLinks {
public:
    // Keeps plain references, so the controller and the port must outlive the board's use of this
    // object. ~GameBoardPort ends that use by setting the board's links to null.
    ControllerLinks(GamePlay& play, const GameBoardPort& port) : play_(play), port_(port) {}
    std::optional<Platform::Vector3> SkillButtonWorldPosition(int slot) const override { return port_.SkillButtonTarget(slot); }
    BLOCK_COLOR GetNowPlayerColor() const override { return play_.GetNowPlayerColor(); }
    bool IsMultiPlay() const override { return play_.IsMultiPlay(); }
    void AddMultiple(bool isMySide) override { play_.AddMultiple(isMySide); }
    void RefreshStartTurnData() override { play_.RefreshStartTurnData(); }
    void OnInputting(const std::string& snapshot) override { play_.OnInputting(snapshot); }
    void StartCovering(const std::vector<int>* cells) override { play_.StartCovering(cells); }
    void StartUncovering() override { play_.StartUncovering(); }
    void ContinueTimer() override { play_.ContinueTimer(); }
    int GetNowTurn() const override { return play_.GetNowTurn(); }
    int GetFirstTurn() const override { return play_.GetFirstTurn(); }
    bool IsFirstTurnStarted() const override { return play_.IsFirstTurnStarted(); }
    // The controller keeps the opposite flag: the visual counts as closed whenever no turn change
    // is running.
    bool IsTurnChangeVisualClosed() const override { return !play_.isTurnChangeing; }
    std::optional<std::string> FindBoosterAttr(std::string_view boosterId) const override {
        // Uses find rather than the index operator, which would add an empty entry for an unknown
        // booster. The caller can thus tell a booster without an entry (no value) from one whose
        // attribute is an empty string.
        const auto it = play_.dicBoosterAttr.find(std::string(boosterId));
        if (it == play_.dicBoosterAttr.end()) return std::nullopt;
        return it->second;
    }
    bool HasWebServerClient() const override { return MatchWebLink::current() != nullptr; }
    bool HasEssentialObject() const override { return MatchStartUp::HasEssentialObject(); }
    std::string ReadyCharSkill(int slot) const override { return GamePlayData::MySkill(slot); }
    bool GetFirstSkill(int side) const override { return play_.GetFirstSkill(side); }
    bool GetSecondSkill(int side) const override { return play_.GetSecondSkill(side); }
    bool IsSkillInfoShown() const override { return play_.screen().IsSkillInfoShown(); }
    void TutorialScore() override { play_.TutorialScore(); }
    void OnUseOneMove() override { play_.OnUseOneMove(); }
    void OnStartBlockRemove(const EventDataList& entries) override { play_.OnStartBlockRemove(entries); }
    void OnCombo(const std::vector<BrindleCore::Coord2>& positions) override { play_.OnCombo(positions); }
    void PauseTimer() override { play_.PauseTimer(); }
    void StartComplement(int n) override { play_.StartComplement(n); }
    void UpdateScoreMultple(int my, int enemy) override { play_.screen().UpdateScoreMultple(my, enemy); }
    void SyncScore(bool isMyTurn) override { play_.screen().SyncScore(isMyTurn); }
    void ShowFairyEffect(BLOCK_COLOR color) override { play_.screen().ShowFairyEffect(color); }
    void ProfertBoomAnim() override { play_.screen().ProfertBoomAnim(); }
    std::optional<Platform::Vector3> BoosterDropWorldPosition() const override { return port_.BoosterDropTarget(); }
    // The board only asks here: the use of the booster goes through the controller's send path,
    // not straight back into the board.
    void RequestUseBooster(int cell) override { play_.OnSend_UseBooster(cell); }
    std::string GetText(std::string_view id) const override { return UIGame::GetText(std::string(id)); }
    void PlayBgm(std::string_view name) override { play_.screen().PlayBgm(std::string(name)); }
    // The controller's input layer and bot, on the board the controller plays on.
    void InitInput() override { GameInput::GetInstance().Init(play_.gameBoard.get(), &play_); }
    // The controller serves as the bot's host. Its board is read at the moment of the call, so
    // gameBoard has to be set by then; with a null board GameAI returns from its updates without
    // acting.
    void InitBot() override { GameAI::GetInstance().Init(&play_, play_.gameBoard.get()); }
    void ClearTouchDown() override { GameInput::GetInstance().isTouchDown = false; }
    void SetTutorialTouchCell(int x, int y) override {
        GameInput::GetInstance().tutorial_TouchX = x;
        GameInput::GetInstance().tutorial_TouchY = y;
    }
    void SetTutorialDirection(std::string_view d) override { GameInput::GetInstance().tutorial_direction = d; }
    bool IsTutorialing() const override { return MatchTutorial::Get().IsTutorialing(); }
    // The board passes the step as a plain number, so its numbers must agree with the values of
    // TUTORIAL_STEP. Renumbering that enum would silently change which step is tested.
    bool IsTutorialStep(int step) const override { return MatchTutorial::Get().IsTutorialStep(static_cast<TUTORIAL_STEP>(step)); }
    void NextTutorial() override { MatchTutorial::Get().NextTutorial(); }
    std::vector<int> sushivRandem() const override { return MatchTutorial::Get().sushivRandem(); }
    void ShowGameTutorial() override { MatchTutorial::Get().ShowGameTutorial(); }
    void HideGameTutorial() override { MatchTutorial::Get().HideGameTutorial(); }
    void HideGameTutorialObject() override { MatchTutorial::Get().HideGameTutorialObject(); }
    void ShowCoverClicker() override { MatchTutorial::Get().ShowCoverClicker(); }
    void HideCoverClicker() override { MatchTutorial::Get().HideCoverClicker(); }
    void StartGameTutorial() override { MatchTutorial::Get().StartGameTutorial(); }
    bool IsEnableTutorial(int hint) const override { return MatchTutorial::Get().IsEnableTutorial(hint); }
    void SetTutorialCompleteOne(int hint) override { MatchTutorial::Get().SetTutorialCompleteOne(hint); }
    int usedHammer() const override { return MatchTutorial::Get().usedHammer(); }
    void ShowFinger() override { play_.screen().ShowTutorialFinger(); }
    void HideFinger() override { play_.screen().HideTutorialFinger(); }
    void FingerStartAppear(bool touchMode) override { play_.screen().TutorialFingerStartAppear(touchMode); }
    void FingerStartDisappear() override { play_.screen().TutorialFingerStartDisappear(); }
    void SetFingerWorldXY(float x, float y) override { play_.screen().SetTutorialFingerWorldXY(x, y); }

private:
    GamePlay& play_;
    const GameBoardPort& port_;
};

// What the block views ask, answered by the controller.
class ControllerHooks : public BoardViewHooks {
public:
    // Holds references like ControllerLinks and is under the same rule: it must be out of
    // BoardViewHooks before the controller or the port goes away.
    ControllerHooks(GamePlay& play, const GameBoardPort& port) : play_(play), port_(port) {}
    bool IsIamBlue() const override { return play_.IsIamBlue(); }
    bool IsMyTurn() const override { return play_.IsMyTurn(); }
    int GetBoosterShortage(bool isMe) const override { return play_.GetBoosterShortage(isMe); }
    int myMultiple() const override { return play_.myMultiple; }
    int enemyMultiple() const override { return play_.enemyMultiple; }
    long long lastSendedPlayActionTime() const override { return play_.lastSendedPlayActionTime; }
    GameResult gameResult() const override { return play_.gameResult; }
    void OnAdditionalMovement(float x, float y) override { play_.OnAdditionalMovement(x, y); }
    int readyGameColorCount() const override { return GamePlayData::readyGameColorCount; }
    // Null when the controller has no board yet or the board has no engine. The pointer belongs to
    // the engine, so callers should read it and not keep it beyond the engine's life.
    const BrindleCore::GameModeData* gameMode() const override {
        auto* engine = play_.gameBoard ? play_.gameBoard->coreLogic() : nullptr;
        return engine ? engine->gameModeData.get() : nullptr;
    }
    bool isLockBoosterGauge() const override { return MatchTutorial::Get().isLockBoosterGauge; }
    void TutorialConditionTextPopup(TUT_CONDITION_TYPE type) override { MatchTutorial::Get().TutorialConditionTextPopup(type); }
    // The score target is chosen by colour, the booster target below by side (mine or the
    // opponent's). Both travel through the same bool of TokenTarget, so the two meanings must not
    // be mixed: for a red player, his own score is false here while his own booster energy is
    // true.
    std::optional<Platform::Vector3> ScoreTargetWorldPosition(bool isBlue) const override {
        return port_.TokenTarget(GameBoardPort::Token::Score, isBlue);
    }
    std::optional<Platform::Vector3> BoosterTargetWorldPosition(bool isMy) const override {
        return port_.TokenTarget(GameBoardPort::Token::BoosterEnergy, isMy);
    }
    void AddEffectCount(int side, long long time) override { play_.screen().AddEffectCount(side, time); }
    void StartAddScoreAnimation(bool isBlue, int score, long long time) override {
        play_.screen().StartAddScoreAnimation(isBlue, score, time);
    }
    void PlusComingEffectNum(bool isMy) override { play_.screen().PlusComingEffectNum(isMy); }
    // Sounds, the text language and randomness as the board has them.
    void PlaySound(std::string_view name) override { BoardViewHooks::PlaySound(name); }
    // The qualified name runs the base class's own version. A plain call would come back to this
    // override without end.
    void ReadySound(std::string_view name) override { BoardViewHooks::ReadySound(name); }
    std::string CurrentLanguage() const override { return BoardViewHooks::CurrentLanguage(); }
    float RandomRange(float min, float max) override { return BoardViewHooks::RandomRange(min, max); }

private:
    GamePlay& play_;
    const GameBoardPort& port_;
};

}  // namespace

// Goes from the canvas to a screen point and from there through the match camera to the world. The
// screen size is read on each call, so a resized window is taken into account. Depth is dropped:
// the result lies on z = 0.
Platform::Vector3 CanvasToWorld(const Platform::Canvas& canvas, const MatchCamera& cam, Platform::Vector3 canvasPoint) {
    const auto& screen = canvas.gameObject().engine().screen();
    const Platform::Vector2 w = cam.ScreenToWorld(canvas.WorldToScreen(canvasPoint), static_cast<float>(screen.width()),
                                                  static_cast<float>(screen.height()));
    return {w.x, w.y, 0};
}

// The links belong to this one board, but the hooks are set through a static call and serve the
// block views in general, so the port built last is the one that answers them. Both adapters
// receive this port while it is still being built; their constructors only store the reference and
// call nothing on it.
GameBoardPort::GameBoardPort(GameBoard& board, GamePlay& gamePlay) : board_(&board), gamePlay_(&gamePlay) {
    board.SetLinks(std::make_shared<ControllerLinks>(gamePlay, *this));
    BoardViewHooks::Set(std::make_shared<ControllerHooks>(gamePlay, *this));
}

void GameBoardPort::SetScreenCanvas(Platform::Canvas* canvas) {
    screenCanvas_ = canvas;
    // Remembers that a canvas was given. The handle alone reads null both before a canvas is set
    // and after it was destroyed, and InBoardWorld has to treat these cases differently.
    hasScreenCanvas_ = canvas != nullptr;
}

// For Token::Score the flag means the blue side; for Token::BoosterEnergy it means the player's
// own side, as ControllerHooks passes it.
std::optional<Platform::Vector3> GameBoardPort::TokenTarget(Token token, bool blue) const {
    const InGameScreen& screen = gamePlay_->screen();
    return InBoardWorld(token == Token::Score ? screen.ScoreTargetWorldPosition(blue) : screen.BoosterTargetWorldPosition(blue));
}

std::optional<Platform::Vector3> GameBoardPort::BoosterDropTarget() const { return InBoardWorld(gamePlay_->screen().BoosterDropPosition()); }

// Three outcomes: no value when the canvas has been destroyed, the point unchanged when no canvas
// was ever set, and otherwise the point converted to the board's world. A missing point stays
// missing.
std::optional<Platform::Vector3> GameBoardPort::InBoardWorld(std::optional<Platform::Vector3> displayPoint) const {
    const Platform::Canvas* canvas = screenCanvas_.get();
    // Has to come before the next test, which would otherwise return the raw display point for a
    // destroyed canvas, and effects would fly to a place in the wrong coordinates.
    if (hasScreenCanvas_ && !canvas) return std::nullopt;  // the display is gone with its widgets
    if (!displayPoint || !canvas) return displayPoint;
    return CanvasToWorld(*canvas, gamePlay_->cam, *displayPoint);
}

std::optional<Platform::Vector3> GameBoardPort::SkillButtonTarget(int slot) const {
    const Platform::Canvas* canvas = screenCanvas_.get();
    // Stricter than InBoardWorld: without a canvas there is no answer, even if none was ever set,
    // so a raw button position never reaches the board.
    if (!canvas) return std::nullopt;
    const auto at = gamePlay_->screen().SkillButtonPosition(slot);
    if (!at) return std::nullopt;
    return CanvasToWorld(*canvas, gamePlay_->cam, *at);
}

// Order of teardown matters: the adapters refer to this port, so they must be detached while it
// still exists. The board may already be gone, in which case only the hooks are left to clear.
GameBoardPort::~GameBoardPort() {
    if (auto* b = board_.get()) b->SetLinks(nullptr);
    BoardViewHooks::Set(nullptr);
}

// False stands for a missing board as well as for a start the board refused; the caller cannot
// tell them apart.
bool GameBoardPort::StartGame(const BrindleCore::GameModeData& mode, int seed, const std::string& startMap) {
    auto* b = board_.get();
    return b && b->StartGame(mode, seed, startMap);
}
void GameBoardPort::EndGame(GameResult result) { if (auto* b = board_.get()) b->EndGame(result); }
void GameBoardPort::ClearBoard() { if (auto* b = board_.get()) b->ClearBoard(); }
void GameBoardPort::ClearAllBlockEvents() { if (auto* b = board_.get()) b->ClearAllBlockEvents(); }
void GameBoardPort::ResetAllBlockEvents() { if (auto* b = board_.get()) b->ResetAllBlockEvents(); }
void GameBoardPort::StopForBackground() { if (auto* b = board_.get()) b->StopForBackground(); }
// Starts the board's process again without a mode, seed or map, unlike StartGame, so nothing new
// is handed to the board.
void GameBoardPort::RestartBoardPlayback() { if (auto* b = board_.get()) b->StartGameProcess(); }
void GameBoardPort::SetStep_Inputting() { if (auto* b = board_.get()) b->SetStep_Inputting(); }
void GameBoardPort::SetStep_Waiting() { if (auto* b = board_.get()) b->SetStep_Waiting(); }
// The board has its own step enum, converted here by number, so both enums must keep the same
// values in the same order. A missing board reads as WAITING, which also closes the swap methods
// below and makes GameAI::SwapByAI return false.
STEP GameBoardPort::gameStep() const {
    auto* b = board_.get();
    return b ? static_cast<STEP>(static_cast<int>(b->GetGameStep())) : STEP::WAITING;
}
bool GameBoardPort::IsTouchable() const { auto* b = board_.get(); return b && b->IsTouchable(); }
bool GameBoardPort::IsStartedBlockSwap() const { auto* b = board_.get(); return b && b->IsStartedBlockSwap(); }
// The engine stays the board's property and can be null even while the board exists, so callers
// test the result before use.
BrindleCore::GameBoardCoreLogic* GameBoardPort::coreLogic() const {
    auto* b = board_.get();
    return b ? b->coreLogic.get() : nullptr;
}
// A reference cannot be null, so a missing board is answered with the port's own finder. Fetch it
// anew for each use: a reference kept from earlier would dangle once the board is destroyed.
BrindleCore::GameBoardFinder& GameBoardPort::finder() {
    auto* b = board_.get();
    return b ? b->finder : emptyFinder_;
}
// The same approach as finder(): without a board the port's own list is returned, and the
// reference is valid for as long as the port lives.
const std::vector<BrindleCore::SwappableBlockDatas>& GameBoardPort::swappableBlockDatas() const {
    auto* b = board_.get();
    return b ? b->swappableBlockDatas : noMoves_;
}
// A busy board takes no local swap: the board view itself keeps swaps entered during its opening.
bool GameBoardPort::SwapRight(int i, bool hold) { auto* b = board_.get(); return b && gameStep() == STEP::INPUTTING && b->SwapRight(i, hold); }
bool GameBoardPort::SwapLeft(int i, bool hold) { auto* b = board_.get(); return b && gameStep() == STEP::INPUTTING && b->SwapLeft(i, hold); }
bool GameBoardPort::SwapUp(int i, bool hold) { auto* b = board_.get(); return b && gameStep() == STEP::INPUTTING && b->SwapUp(i, hold); }
bool GameBoardPort::SwapDown(int i, bool hold) { auto* b = board_.get(); return b && gameStep() == STEP::INPUTTING && b->SwapDown(i, hold); }
// A swap outside INPUTTING is dropped, and with no return value the caller isn't told. Callers
// that need to know test gameStep first, as SwapByAI does.
void GameBoardPort::SwapBySwappableBlockData(const BrindleCore::SwappableBlockDatas& move) {
    if (auto* b = board_.get(); b && gameStep() == STEP::INPUTTING) b->SwapBySwappableBlockData(move);
}

// One entry for the boosters and skills, with arguments read differently per action: arg is passed
// on as a number for Pico, Proferret and Hammer, and as a flag for Fichy, ProferretReady and
// Shuffle, so Act(ACTION::Fichy, 0, id) calls Fichy(false). The id counts only for actions that
// take one. What an action doesn't use is ignored, and false also covers a missing board.
bool GameBoardPort::Act(ACTION action, int arg, const std::string& id) {
    auto* b = board_.get();
    if (!b) return false;
    // There is no default case, so a compiler with switch warnings on can point out a newly added
    // action that isn't handled here. A value outside the enum falls through to the final false.
    switch (action) {
        case ACTION::BoomPanda: return b->BoomPanda();
        case ACTION::Pico: return b->Pico(arg);
        case ACTION::Puppiker: return b->Puppiker();
        case ACTION::Aroom: return b->Aroom(id);
        case ACTION::Fichy: return b->Fichy(arg != 0);
        case ACTION::Hipporun: return b->Hipporun();
        case ACTION::Drpus: return b->Drpus(id);
        case ACTION::Croooge: return b->Croooge(id);
        case ACTION::Fairy: return b->Fairy(id);
        case ACTION::ProferretReady: return b->ProferretReady(arg != 0);
        case ACTION::Proferret: return b->Proferret(arg);
        case ACTION::Sushiv: return b->Sushiv(id);
        case ACTION::Hammer: return b->Hammer(arg);
        case ACTION::ThreeBoosterEnergies: return b->ThreeBoosterEnergies();
        case ACTION::FiveBlueBlocks: return b->FiveBlueBlocks();
        case ACTION::Boom: return b->Boom();
        case ACTION::Shuffle: return b->Shuffle(arg != 0);
    }
    return false;
}

bool GameBoardPort::IsActivated_Fichy() const { auto* b = board_.get(); return b && b->IsActivated_Fichy(); }
void GameBoardPort::RemoveActivated_Fichy() { if (auto* b = board_.get()) b->isActivated_Fichy = false; }
bool GameBoardPort::IsActivated_Proferret() const {
    auto* b = board_.get();
    return b && (b->IsActivated_Proferret() || b->profertSelectBlockIdx > 0);
}
// Both fields have to be reset, because IsActivated_Proferret reads both: with cell 12 still
// selected it would go on answering true after the flag alone was cleared. -1 means that no cell
// is selected.
void GameBoardPort::RemoveActivated_Proferret() {
    if (auto* b = board_.get()) {
        b->isActivated_Profert = false;
        b->profertSelectBlockIdx = -1;
    }
}
void GameBoardPort::SetProfertBlockSelectIdx(int cell) { if (auto* b = board_.get()) b->profertSelectBlockIdx = cell; }
void GameBoardPort::SetLock_GettingBoosterEnergy() { if (auto* b = board_.get()) b->SetLock_GettingBoosterEnergy(); }
bool GameBoardPort::IsLocked_GettingBoosterEnergy() const { auto* b = board_.get(); return b && b->IsLocked_GettingBoosterEnergy(); }
void GameBoardPort::SetMainBlockColor(bool isBlue) {
    if (auto* b = board_.get()) b->SetMainBlockColor(isBlue ? COLOR::BLUE : COLOR::RED);
}
void GameBoardPort::SetBlockZ(int boardIndex, bool isOnTheCover) { if (auto* b = board_.get()) b->SetBlockZ(boardIndex, isOnTheCover); }
void GameBoardPort::ChangeBackgroundColor(Color32 top, Color32 bottom) {
    if (auto* b = board_.get()) b->ChangeBackgroundColor(top.ToColor(), bottom.ToColor());
}
void GameBoardPort::ChangeBlockSaturation(bool isToMyTurn) { if (auto* b = board_.get()) b->ChangeBlockSaturation(isToMyTurn); }
void GameBoardPort::CheckRestoreInstanceSpecialBlock() { if (auto* b = board_.get()) b->CheckRestoreInstanceSpecialBlock(); }
void GameBoardPort::RefreshMines() { if (auto* b = board_.get()) b->RefreshMines(); }
bool GameBoardPort::RefreshBlocks(const std::string* snapshot) { auto* b = board_.get(); return b && b->RefreshBlocks(snapshot); }
void GameBoardPort::ShowBlockAs(int boardIndex, COLOR color) { if (auto* b = board_.get()) b->ShowBlockAs(boardIndex, color); }
// Position and scale are local, relative to the board's parent. The one factor is used on all
// three axes, so the blocks keep their proportions, and the shift is stored on the board for its
// new blocks.
void GameBoardPort::SetResolutionPlacement(Platform::Vector3 position, float s, int shift) {
    auto* b = board_.get();
    if (!b) return;
    b->transform().SetLocalPosition(position);
    b->transform().SetLocalScale({s, s, s});
    b->newBlockIndexForResolutionScale = shift;
}
// This is the world position, while SetResolutionPlacement sets the local one; the two differ as
// soon as the board's parent is moved or scaled. Without a board it is the default vector.
Platform::Vector3 GameBoardPort::position() const {
    auto* b = board_.get();
    return b ? b->transform().position() : Platform::Vector3{};
}
// Local scale, the value SetResolutionPlacement wrote. The fallback is 1 and not 0, so a caller
// that multiplies or divides by it still gets usable numbers.
Platform::Vector3 GameBoardPort::scale() const {
    auto* b = board_.get();
    return b ? b->transform().localScale() : Platform::Vector3{1, 1, 1};
}
// These four give the grid's origin and cell spacing. Without a board they fall back to
// MatchBoard's own values, so cell positions can still be worked out.
float GameBoardPort::blockStartX() const { auto* b = board_.get(); return b ? b->blockStartX : MatchBoard::blockStartX(); }
float GameBoardPort::blockStartY() const { auto* b = board_.get(); return b ? b->blockStartY : MatchBoard::blockStartY(); }
float GameBoardPort::blockDx() const { auto* b = board_.get(); return b ? b->blockDx : MatchBoard::blockDx(); }
float GameBoardPort::blockDy() const { auto* b = board_.get(); return b ? b->blockDy : MatchBoard::blockDy(); }
void GameBoardPort::SetBlockRemoveStartPos(Platform::Vector2) {}
void GameBoardPort::StartMotionLikeBubble(int boardIndex, float sec, float delaySec) {
    auto* b = board_.get();
    if (!b) return;
    // A cell may have no block view, for which GetGameBlock gives null; the motion is then
    // skipped.
    if (auto* view = b->GetGameBlock(boardIndex)) view->StartMotionLikeBubble(sec, delaySec);
}

}  // namespace Brindle
