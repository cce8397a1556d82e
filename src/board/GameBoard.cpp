/*
 * Holds a match's frame on the scene board: set-up, start, opening, end and clearing, plus the
 * board clock, the queued sounds and the pool of block views. Init fills the pool that the opening
 * waits on, StartGame swaps in a new rules engine, and GameStartProcess then builds the start
 * board, seats one view for each cell and hands over to StartGameProcess. Rules state is read
 * through Cells(), which switches between the board's own cells and the engine's as a match
 * changes hands. Views move between blocks_ready and blocks, while gameBlocks lists the seated
 * ones by cell index.
 */
#include "board/GameBoard.h"

#include <cstdlib>

#include "board/Block.h"
#include "board/BoardViewHooks.h"
#include "board/FieldObjects.h"
#include "board/GameBoardLinks.h"
#include "board/GameEffectManager.h"
#include "data/AudioManager.h"
#include "data/TextDataManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Brindle {

using BrindleCore::BoardBlockData;
using BrindleCore::GameBoardCoreLogic;
using Platform::Routine;

float GameBoard::time = 0;
float GameBoard::deltaTime = 0;
GameBoard* GameBoard::instance = nullptr;

namespace {

// The engine's questions, answered by the board it belongs to.
class BoardEngineHooks : public BrindleCore::GameBoardHooks {
public:
    explicit BoardEngineHooks(GameBoard* board) : board_(board) {}
    int GetReservationBlock() override { return board_ ? board_->GetReservationBlock() : -1; }
    bool IsTutorialing() const override { return board_ && board_->links().IsTutorialing(); }
    bool IsMyTurn() const override { return BoardViewHooks::Get().IsMyTurn(); }
    std::vector<int> sushivRandem() const override {
        return board_ ? board_->links().sushivRandem() : GameBoardHooks::sushivRandem();
    }
    bool HasEssentialObject() const override { return !board_ || board_->links().HasEssentialObject(); }

private:
    // Tested before use in each answer that needs the board. Without a board there is no
    // reservation (-1), no tutorial, the base class's sushivRandem and an essential object
    // reported as present.
    Platform::Ref<GameBoard> board_;
};

}  // namespace

// ---- links ----

GameBoardLinks::BLOCK_COLOR GameBoardLinks::GetNowPlayerColor() const {
    const auto& hooks = BoardViewHooks::Get();
    return hooks.IsMyTurn() == hooks.IsIamBlue() ? BLOCK_COLOR::BLUE : BLOCK_COLOR::RED;
}

std::string GameBoardLinks::GetText(std::string_view id) const {
    if (!TextDataManager::instance) return "TEXT ID : " + std::string(id);
    return TextDataManager::GetText(id, false);
}

void GameBoardLinks::PlayBgm(std::string_view name) {
    if (auto* audio = AudioManager::instance.get()) audio->PlayBgm(name);
}

void GameBoard::SetLinks(std::shared_ptr<GameBoardLinks> links) { links_ = std::move(links); }

GameBoardLinks& GameBoard::links() const {
    // One default object is shared by all boards without links, so callers can use the reference
    // without a null test.
    static GameBoardLinks defaults;
    return links_ ? *links_ : defaults;
}

// ---- engine-layer hooks, clock and sounds ----

void GameBoard::Awake() {
    if (!instance) instance = this;
}

void GameBoard::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameBoard::Update() {
    deltaTime = clock().deltaTime();
    time += deltaTime;
}

void GameBoard::LateUpdate() {
    // The queue is taken out before playing, so a sound queued while these play waits for the next
    // late step and cannot disturb the loop.
    auto queued = std::move(dicSoundPlay);
    dicSoundPlay.clear();
    for (const auto& [name, play] : queued)
        if (play) BoardViewHooks::Get().PlaySound(name);
}

void GameBoard::ReadySound(std::string_view name) {
    // A name already queued is only marked again, so ten requests in one frame still give one
    // entry, at the place of the first.
    for (auto& [n, play] : dicSoundPlay)
        if (n == name) {
            play = true;
            return;
        }
    dicSoundPlay.emplace_back(std::string(name), true);
}

float GameBoard::GetIndexToPosX(int index) const { return blockStartX + blockDx * static_cast<float>(BoardGeometry::Column(index)); }
float GameBoard::GetIndexToPosY(int index) const { return blockStartY + blockDy * static_cast<float>(BoardGeometry::Row(index)); }

// ---- cells and views ----

GameBoard::BoardCells& GameBoard::Cells() const {
    // Both conditions matter: during a match change coreLogic already points to the new engine
    // while the flag is still false, and readers must keep getting the board's own copy.
    if (cellsFromEngine_ && coreLogic) return coreLogic->boardBlockDatas;
    return ownCells_;
}

BoardBlockData* GameBoard::GetBoardBlockData(int index) const {
    if (index < 0 || index >= CELL_NUM) return nullptr;
    return Cells()[static_cast<std::size_t>(index)].get();
}

Block* GameBoard::GetGameBlock(int index) const {
    if (index < 0 || index >= static_cast<int>(gameBlocks.size())) return nullptr;
    return gameBlocks[static_cast<std::size_t>(index)].get();
}

void GameBoard::UpdateSwappableBlockDatas() {
    const auto& found = finder.GetSwappableBlockDatas(Cells());
    swappableBlockDatas.assign(found.begin(), found.end());
}

Block* GameBoard::GetNewBlockResource(const BoardBlockData& data) {
    while (!blocks_ready.empty() && !blocks_ready.front()) blocks_ready.pop_front();
    // An empty pool gives null, which callers have to accept. Otherwise the view becomes the last
    // entry of blocks; placing it on a cell is left to the caller.
    if (blocks_ready.empty()) return nullptr;
    Platform::Ref<Block> view = blocks_ready.front();
    blocks_ready.pop_front();
    view->SetBlockData(data);
    view->Show();
    blocks.push_back(view);
    return view.get();
}

void GameBoard::RemoveBlockResource(int index) {
    if (index < 0 || index >= static_cast<int>(blocks.size())) return;
    Platform::Ref<Block> view = blocks[static_cast<std::size_t>(index)];
    // Erasing moves every later view down one place, so an index into blocks found earlier is
    // stale after this call. gameBlocks is not touched here.
    blocks.erase(blocks.begin() + index);
    if (!view) return;
    view->Hide();
    blocks_ready.push_back(view);
}

void GameBoard::RemoveAllBlockResources() {
    while (!blocks.empty()) RemoveBlockResource(0);
}

void GameBoard::ClearGimmickObjs() {
    for (auto& slot : gimmickObjs) {
        if (auto* o = slot.get()) o->Hide();
        slot = nullptr;
    }
}

void GameBoard::UpdateBlockMotions() {
    // Walks from the end, so a view that is removed during its own UpdateMoving shifts only
    // entries already visited.
    for (auto i = blocks.size(); i-- > 0;) {
        Block* view = blocks[i].get();
        if (view && view->isActiveAndEnabled()) view->UpdateMoving();
    }
}

// ---- set-up ----

void GameBoard::Init() {
    links().InitInput();
    links().InitBot();

    if (Block* base = blockBase.get()) base->gameObject().SetActive(false);
    for (auto* effect : {effSwap.get(), effHamzzi.get(), effSlotMachine.get(), effSushiv.get()})
        if (effect) effect->Init();
    for (auto& effect : effGameResults)
        if (effect) effect->Init();
    for (auto* o : {objBoomPanda_Bomb.get(), objProfert_Bomb.get()})
        if (o) o->Init();
    for (auto& view : boosterEnergySkillEffectBlocks)
        if (view) {
            view->Init();
            view->Hide();
        }
    HideBoosterCharacters();
    if (auto* effects = effectManager.get()) effects->Init();

    if (Block* base = blockBase.get()) {
        Platform::GameObject& templateObject = base->gameObject();
        Platform::Transform* parent = templateObject.transform().parent();
        // Only ready views are counted, so a repeated Init with a full pool adds none.
        while (static_cast<int>(blocks_ready.size()) < POOL_SIZE) {
            Platform::GameObject* copy = engine().Instantiate(templateObject, parent);
            Block* view = copy ? copy->GetComponent<Block>() : nullptr;
            if (!view) {
                Platform::Log::Error("GameBoard: the block template gives no block view");
                // Without this exit a template that yields no view would keep the loop running
                // forever, as the pool would never grow.
                break;
            }
            copy->transform().SetLocalScale(templateObject.transform().localScale());
            view->board = this;
            // The template was switched off above, so the copy is switched on explicitly before
            // its Init; Hide then puts it away until it is handed out.
            copy->SetActive(true);
            view->Init();
            view->Hide();
            blocks_ready.emplace_back(view);
            copy->SetName("Block_" + std::to_string(blocks_ready.size()));
        }
    }

    for (int i = 0; i < CELL_NUM; ++i) {
        auto& cell = Cells()[static_cast<std::size_t>(i)];
        if (!cell) cell = std::make_shared<BoardBlockData>();
        else cell->SetEmpty();
        cell->SetPosition(i);
    }

    blockStartX = BoardGeometry::ORIGIN_X;
    blockStartY = BoardGeometry::ORIGIN_Y;
    blockDx = blockDy = BoardGeometry::PITCH;

    isStartedBlockSwap = false;
    isLocked_GettingBoosterEnergy = false;
    isActivated_Fichy = false;
    isBlockSwapped_Fichy = false;
    isActivated_Drpus = false;
}

bool GameBoard::StartGame(const BrindleCore::GameModeData& mode, int seed, std::string_view startMap) {
    // The engine is set up in a local first. A refused mode returns before any member has changed,
    // so the running match stays intact.
    auto logic = std::make_shared<GameBoardCoreLogic>();
    try {
        logic->Init(seed, mode);
    } catch (const BrindleCore::GameModeDataError& e) {  // the engine's refusal of the mode
        Platform::Log::Error(std::string("GameBoard: match refused: ") + e.what());
        return false;
    }
    savedRandomSeed = seed;
    // Created once and given to each later engine as well, since the answers depend on the board
    // and not on the match.
    if (!engineHooks_) engineHooks_ = std::make_shared<BoardEngineHooks>(this);
    logic->SetHooks(engineHooks_);
    // Views and running effects may still hold cells of the old engine; it lives until the new
    // opening has seated its own views.
    if (coreLogic) retiredCoreLogic_ = coreLogic;
    // The old engine's cells are copied into the board's own until the new start board exists, so
    // the board never reads a half-made engine.
    if (cellsFromEngine_ && coreLogic) {
        for (int i = 0; i < CELL_NUM; ++i) {
            const auto& cell = coreLogic->boardBlockDatas[static_cast<std::size_t>(i)];
            auto& own = ownCells_[static_cast<std::size_t>(i)];
            if (!own) own = std::make_shared<BoardBlockData>();
            if (cell) own->CopyData(*cell);
            own->SetPosition(i);
        }
    }
    // Cleared only after the copy above and before coreLogic is replaced; in the other order
    // Cells() would expose the new engine without a start board.
    cellsFromEngine_ = false;
    isBoardReady_ = false;
    // Actions kept for the previous match's opening must not be entered into this one.
    pendingActions_.clear();
    coreLogic = std::move(logic);
    nowBlockEvent = nullptr;

    ClearGimmickObjs();
    links().ClearTouchDown();
    gameStep = GAME_STEP::DROPING;
    isLocked_GettingBoosterEnergy = false;
    isActivated_Fichy = false;
    isBlockSwapped_Fichy = false;
    isActivated_Drpus = false;

    if (links().IsTutorialStep(TutorialStep::STEP_1_LOBBY)) {
        links().SetTutorialTouchCell(99, 99);
    } else {
        links().SetTutorialTouchCell(-1, -1);
        links().SetTutorialDirection("");
    }

    coreLogic->SetMapData(startMap);
    isGameStarted = true;

    if (auto* cover = imgCoverMid.get()) cover->SetActive(false);
    for (auto* o : {objBoomPanda_Bomb.get(), objProfert_Bomb.get()})
        if (o) o->Hide();

    // Nothing of the previous match may play on: a late handler would release into this one.
    StopAllRoutines();
    // Has to follow StopAllRoutines, which would otherwise stop the new opening too.
    StartRoutine("GameStartProcess", [this] { return GameStartProcess(); });
    return true;
}

Routine GameBoard::GameStartProcess() {
    // The step is already INPUTTING during the opening, but isBoardReady_ is still false, so
    // IsTouchable refuses touches until the end of this routine.
    SetStep_Inputting();
    StartTutorialInGame();
    co_await Platform::WaitForSeconds(0.1f);

    while (blocks_ready.empty()) co_await Platform::NextFrame();

    // The routine's own share keeps this engine alive across the waits below, whatever happens to
    // coreLogic meanwhile.
    const std::shared_ptr<GameBoardCoreLogic> logic = coreLogic;
    if (!logic) co_return;
    try {
        logic->CreateStartMap(BoardViewHooks::Get().IsIamBlue() ? BLOCK_COLOR::BLUE : BLOCK_COLOR::RED);
    } catch (const BrindleCore::BoardActionRefused& e) {
        Platform::Log::Error(std::string("GameBoard: no start board: ") + e.what());
        co_return;
    }
    // From here Cells() reads the engine. The swappable moves below must be searched after this
    // switch, or they would come from the old copy.
    cellsFromEngine_ = true;
    logic->ClearBlockEvents();
    UpdateSwappableBlockDatas();

    // The views of an earlier match that was never cleared go back to the pool first.
    for (auto& old : gameBlocks) {
        // The view is looked up by pointer because its place in blocks need not match its cell
        // index. The search stops at the hit, since the removal has shifted the list.
        for (std::size_t p = 0; p < blocks.size(); ++p)
            if (blocks[p].get() == old.get()) {
                RemoveBlockResource(static_cast<int>(p));
                break;
            }
    }
    gameBlocks.clear();
    for (int i = 0; i < CELL_NUM; ++i) {
        Block* view = GetNewBlockResource(*logic->boardBlockDatas[static_cast<std::size_t>(i)]);
        if (view) {
            view->SetSeatPosition(i);
            view->x(view->seatPos.x);
            view->y(view->seatPos.y);
            // Seated at once but at scale zero; the opening motion below brings it up.
            view->scale(0);
        }
        // A missing view is stored as null too, so that the place in gameBlocks remains the cell
        // index.
        gameBlocks.emplace_back(view);
    }
    // The old views have been returned and the new ones carry the new engine's cells, so the
    // replaced engine can go.
    retiredCoreLogic_.reset();
    HideBoosterCharacters();
    co_await Platform::WaitForSeconds(0.2f);

    for (int i = 0; i < CELL_NUM; ++i) {
        Block* view = GetGameBlock(i);
        if (!view) continue;
        const int column = BoardGeometry::Column(i);
        const int row = BoardGeometry::Row(i);
        // With a SIDE of 7, column 6 has k = 6 on row 0 and starts after 0.36 s, but k = 0 on row
        // 1 and starts at once. All rows run at the same time, in alternating directions.
        const int k = row % 2 == 0 ? column : BoardGeometry::SIDE - 1 - column;  // a snake, row by row
        const float delay = 0.06f * static_cast<float>(k);
        view->StartMotionOpening(0.3f, delay);
        view->SetBounceMoving(view->seatPos.x, view->seatPos.y, 0);  // a bounce has no waiting phase
    }
    BoardViewHooks::Get().PlaySound("ingame_startblock");
    co_await Platform::WaitForSeconds(0.25f);

    ClearGimmickObjs();
    RefreshBonusSpots();
    // The mines are created in the engine first, then drawn by RefreshMines; the gimmick slots
    // were emptied before either refresh.
    logic->CreateNewMines();
    RefreshMines();
    links().PlayBgm("bgm_ingame");

    // Set before playback starts, because this flag is what admits touches and actions.
    isBoardReady_ = true;
    StartGameProcess();
}

void GameBoard::EndGame(GameResult result) {
    gameStep = GAME_STEP::ENDING;
    // Stops the opening and event routines before the ending motions start, so none of them goes
    // on driving the views.
    StopAllRoutines();
    ChangeBlockSaturation(true);
    ClearGimmickObjs();

    const bool iamBlue = BoardViewHooks::Get().IsIamBlue();
    // The ending takes the winner's colour: a blue player who loses sees red. Any result other
    // than a win or a loss stays purple.
    BLOCK_COLOR color = BLOCK_COLOR::PURPLE;
    if (result == GameResult::LOSE) color = iamBlue ? BLOCK_COLOR::RED : BLOCK_COLOR::BLUE;
    else if (result == GameResult::WIN) color = iamBlue ? BLOCK_COLOR::BLUE : BLOCK_COLOR::RED;
    endGameColor = color;

    for (int i = 0; i < CELL_NUM; ++i) {
        Block* view = GetGameBlock(i);
        if (!view) continue;
        constexpr int side = BoardGeometry::SIDE;
        const int x = BoardGeometry::Column(i);
        const int y = BoardGeometry::Row(i);
        // Steps of delay, 0.075 s each, spreading from the highest row. With a SIDE of 7, a win
        // starts at column 0 (x 0, y 6 gives 1, or 0.075 s), a loss at column 6 (1 + 1 = 2, or
        // 0.15 s) and a draw at the middle column (0 + 1 = 1).
        int d = 0;
        switch (result) {
        case GameResult::DRAW: d = std::abs(x - side / 2) + (side - y); break;
        case GameResult::LOSE: d = (side - x) + (side - y); break;
        case GameResult::WIN: d = x + (side - y); break;
        default: break;
        }
        view->StartEndingMotion(color, 0.075f * static_cast<float>(d));
    }

    // Index into effGameResults; it stays -1 for any other result, and then no effect is started.
    int effect = -1;
    if (result == GameResult::WIN) effect = 0;
    else if (result == GameResult::DRAW) effect = 1;
    else if (result == GameResult::LOSE) effect = 2;
    if (effect >= 0)
        if (auto* e = effGameResults[static_cast<std::size_t>(effect)].get()) e->StartEffect(2);
}

void GameBoard::ClearBoard() {
    for (int i = 0; i < CELL_NUM; ++i) {
        // Cells() may be the engine's array here, in which case the match's own board is emptied,
        // not just the picture of it.
        auto& cell = Cells()[static_cast<std::size_t>(i)];
        if (!cell) cell = std::make_shared<BoardBlockData>();
        cell->SetEmpty();
        cell->SetPosition(i);
    }
    RemoveAllBlockResources();
    // The seated views are back in the pool; nothing may drive them as seated any more.
    gameBlocks.clear();
}

}  // namespace Brindle
