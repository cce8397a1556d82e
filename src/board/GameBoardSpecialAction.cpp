// The action entries through which every booster and skill reaches the engine, the dispatch of a
// special-action event to the show that plays it, the routine starters and the scene objects of
// the shows.
#include "board/Block.h"
#include "board/BoosterCharacter.h"
#include "board/GameBoard.h"
#include "board/GameBoardLinks.h"
#include "board/BoardResourceLookup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Brindle {

using BrindleCore::BlockEvent;
using Platform::Log;
using Platform::Routine;

namespace {
// Logged in two cases: the engine refuses a booster in RunAction, or the local table in
// GetBoosterAttr has no entry for its id.
constexpr const char* kNoBoosterData = "부스터를 실행하기 위한 데이터가 없음.";
}  // namespace

// ---- hand-back and engine calls ----

void GameBoard::HandBack(const std::shared_ptr<BlockEvent>& ownEvent) {
    // A show may release just the event it was started for. If the log was cleared during a wait
    // and another event is now current, releasing here would cut that one short and let the next
    // start on top of it. The shows hold their event by shared pointer, so its address cannot have
    // been reused for a newer one.
    if (nowBlockEvent != ownEvent) {
        Log::Warning("GameBoard: a show ended after its event was dropped");
        return;
    }
    NextBlockEvent();
}

// Puts an entry off while the board is not ready and returns true, which the entries pass on as
// accepted. A ready board still queues a new entry while older ones wait, which keeps the actions
// in order. GameProcess takes out one entry per frame in the input step, and
// isReplayingPendingAction_ lets that call through instead of queueing it again.
bool GameBoard::KeptUntilBoardReady(std::function<void()> entry) {
    if (isReplayingPendingAction_ || (isBoardReady_ && pendingActions_.empty())) return false;
    const bool locked = isLocked_GettingBoosterEnergy;
    pendingActions_.push_back([this, locked, entry = std::move(entry)] {
        // GameProcess runs ResetActionState just before a replay, and that can clear the booster
        // energy lock. The lock as it stood at the time of the call is therefore stored with the
        // entry and set again before it runs.
        if (locked) SetLock_GettingBoosterEnergy();
        entry();
    });
    return true;
}

// Calls the engine and moves the board to the event step, where GameProcess plays what was logged.
// An empty action or a missing engine counts as not run, just like a refusal. On the local turn
// that gives false and leaves the step as it was; on the opponent's turn the result is still true,
// and with an empty log GameProcess goes on to EndOfAction.
bool GameBoard::RunAction(const char* name, bool isBooster, const std::function<void()>& action) {
    bool ran = false;
    if (action && coreLogic) {
        try {
            action();
            ran = true;
        } catch (const BrindleCore::BoardActionRefused& e) {
            // Only the engine's refusal: any other exception is a fault and must not pass for one.
            Log::Warning(std::string("GameBoard: ") + name + " refused: " + e.what());
            if (isBooster) Log::Error(kNoBoosterData);
        }
    }
    // The local side keeps its gauge and sends nothing; an opponent's action replayed from the
    // server still ends as played, so this client reports its end as the server expects.
    if (!ran && BoardViewHooks::Get().IsMyTurn()) return false;
    SetStep_Eventing();
    return true;
}

// Looks for the booster's attribute in a fixed order: what the links hold for the id, then the
// local table when there is no web server client, then the tutorial's fixed value for Sushiv. The
// table is not consulted while a client exists, so a missing attribute then ends in nullopt, which
// the entries turn into an action that did not run.
std::optional<std::string> GameBoard::GetBoosterAttr(std::string_view boosterId, bool isSushiv, bool logMissing) const {
    if (auto attr = links().FindBoosterAttr(boosterId)) return attr;
    if (!links().HasWebServerClient()) {
        // The table is asked by colour count: that of the running game mode if the engine has one,
        // otherwise the count the hooks give for the game being readied.
        const int colors = coreLogic && coreLogic->gameModeData ? coreLogic->gameModeData->blockCount
                                                                : BoardViewHooks::Get().readyGameColorCount();
        auto attr = BoosterAttrFromTable(boosterId, colors);
        if (!attr) Log::Error(kNoBoosterData);
        return attr;
    }
    if (isSushiv && links().IsTutorialing()) return std::string("3,3,2");
    // Drpus passes false for logMissing, so its missing attribute is not reported here.
    if (logMissing) Log::Error("부스터 옵션이 없다");
    return std::nullopt;
}

// ---- entries ----

bool GameBoard::Hammer(int boardIndex) {
    // The entries share this shape. Outside the input step the call is turned down; on a board not
    // yet ready it is queued and reported as accepted; otherwise it runs now. The player's colour
    // is read after the queue check, so a replayed action uses the colour at the time it runs, not
    // at the time it was asked for.
    if (gameStep != GAME_STEP::INPUTTING) return false;
    if (KeptUntilBoardReady([this, boardIndex] { Hammer(boardIndex); })) return true;
    const auto color = links().GetNowPlayerColor();
    // Capturing by reference is enough here, because RunAction calls the function before it
    // returns. The queued lambda above captures by value, as it runs in a later frame.
    return RunAction("Hammer", false, [&] { coreLogic->Hammer(color, boardIndex); });
}

// The numbers match those the dispatch hands to StartPicoProcess: 0 for the skill, 1 and 2 for the
// two boosters. That is also why 0 is not flagged as a booster and a refusal of it leaves out the
// booster error.
bool GameBoard::Pico(int actNum) {
    if (gameStep != GAME_STEP::INPUTTING) return false;
    if (KeptUntilBoardReady([this, actNum] { Pico(actNum); })) return true;
    const auto color = links().GetNowPlayerColor();
    switch (actNum) {
    case 0: return RunAction("GoldenPico", false, [&] { coreLogic->GoldenPico(color); });
    case 1: return RunAction("AngryPico", true, [&] { coreLogic->AngryPico(color); });
    case 2: return RunAction("Kuppo", true, [&] { coreLogic->Kuppo(color); });
    default:
        // No run of that number: nothing is logged and the event player ends the action.
        SetStep_Eventing();
        return true;
    }
}

bool GameBoard::ThreeBoosterEnergies() {
    if (gameStep != GAME_STEP::INPUTTING) return false;
    if (KeptUntilBoardReady([this] { ThreeBoosterEnergies(); })) return true;
    // The engine is not called and no event is logged. The step leaves INPUTTING before the show
    // starts, so further entries are turned down and queued ones wait until the show sets the
    // input step again.
    SetStep_Skilling();
    StartThreeBoosterEnergiesProcess();
    return true;
}

bool GameBoard::FiveBlueBlocks() {
    if (gameStep != GAME_STEP::INPUTTING) return false;
    if (KeptUntilBoardReady([this] { FiveBlueBlocks(); })) return true;
    const auto color = links().GetNowPlayerColor();
    // The player's colour is passed twice, so nothing here fixes the colour to blue: when the red
    // side plays, red is sent.
    return RunAction("FiveBlueBlocks", false, [&] { coreLogic->ChangeBlocks(color, 5, static_cast<int>(color), false, ""); });
}

bool GameBoard::Boom() {
    if (gameStep != GAME_STEP::INPUTTING) return false;
    if (KeptUntilBoardReady([this] { Boom(); })) return true;
    const auto color = links().GetNowPlayerColor();
    return RunAction("Boom", false, [&] { coreLogic->Boom(color); });
}

bool GameBoard::Shuffle(bool isAutoShuffle) {
    // The engine's own shuffle comes in the middle of an action.
    if (!isAutoShuffle && gameStep != GAME_STEP::INPUTTING) return false;
    if (!isAutoShuffle && KeptUntilBoardReady([this] { Shuffle(false); })) return true;
    const auto color = links().GetNowPlayerColor();
    // The flag goes to the engine as well. The dispatch later tells the two kinds apart by the
    // event's own action id and sets isAutoShuffling from that.
    return RunAction("Shuffle", false, [&] { coreLogic->Shuffle(color, isAutoShuffle); });
}

bool GameBoard::BoomPanda() {
    if (gameStep != GAME_STEP::INPUTTING) return false;
    if (KeptUntilBoardReady([this] { BoomPanda(); })) return true;
    const auto color = links().GetNowPlayerColor();
    return RunAction("BoomPanda", true, [&] { coreLogic->BoomPanda(color); });
}

bool GameBoard::Puppiker() {
    if (gameStep != GAME_STEP::INPUTTING) return false;
    if (KeptUntilBoardReady([this] { Puppiker(); })) return true;
    const auto color = links().GetNowPlayerColor();
    // Worked out when the action runs, so a queued call reports the turn on which it is really
    // played: "F" if the current turn is the first turn's side, "S" if not.
    const bool isNowFirstTurn = links().GetNowTurn() == links().GetFirstTurn();
    return RunAction("Puppiker", true, [&] { coreLogic->ChangeBlocks(color, 3, -1, true, isNowFirstTurn ? "F" : "S"); });
}

bool GameBoard::Aroom(const std::string& boosterId) {
    if (gameStep != GAME_STEP::INPUTTING) return false;
    // The id is copied into the queued lambda; the reference parameter may no longer be valid when
    // the entry is replayed.
    if (KeptUntilBoardReady([this, boosterId] { Aroom(boosterId); })) return true;
    const auto color = links().GetNowPlayerColor();
    const auto attr = GetBoosterAttr(boosterId, false, true);
    // A missing attribute still goes through RunAction, with no action to run. That keeps one rule
    // for failures: the local side gets false, while an opponent's booster ends as played.
    // Returning false directly would leave the opponent's action without its end.
    if (!attr) return RunAction("Aroom", true, nullptr);
    return RunAction("Aroom", true, [&] { coreLogic->Aroom(color, *attr); });
}

bool GameBoard::Fichy(bool isAutoSwap) {
    if (gameStep != GAME_STEP::INPUTTING) return false;
    if (KeptUntilBoardReady([this, isAutoSwap] { Fichy(isAutoSwap); })) return true;
    // Starts the ready routine and does not call the engine or change the step here, so the board
    // is still in the input step when this returns. The same holds for ProferretReady.
    StartFichyReadyProcess(isAutoSwap);
    return true;
}

bool GameBoard::Hipporun() {
    if (gameStep != GAME_STEP::INPUTTING) return false;
    if (KeptUntilBoardReady([this] { Hipporun(); })) return true;
    const auto color = links().GetNowPlayerColor();
    return RunAction("Hipporun", true, [&] { coreLogic->Hipporun(color); });
}

bool GameBoard::Drpus(const std::string& boosterId) {
    if (gameStep != GAME_STEP::INPUTTING) return false;
    if (KeptUntilBoardReady([this, boosterId] { Drpus(boosterId); })) return true;
    const auto color = links().GetNowPlayerColor();
    // Unlike the other boosters with an attribute, this one asks for no log line when the
    // attribute is missing.
    const auto attr = GetBoosterAttr(boosterId, false, false);
    if (!attr) return RunAction("Drpus", true, nullptr);
    return RunAction("Drpus", true, [&] { coreLogic->Drpus(color, *attr); });
}

bool GameBoard::Croooge(const std::string& boosterId) {
    if (gameStep != GAME_STEP::INPUTTING) return false;
    if (KeptUntilBoardReady([this, boosterId] { Croooge(boosterId); })) return true;
    const auto color = links().GetNowPlayerColor();
    const auto attr = GetBoosterAttr(boosterId, false, true);
    if (!attr) return RunAction("Croooge", true, nullptr);
    return RunAction("Croooge", true, [&] { coreLogic->Croooge(color, *attr); });
}

bool GameBoard::Fairy(const std::string& boosterId) {
    if (gameStep != GAME_STEP::INPUTTING) return false;
    if (KeptUntilBoardReady([this, boosterId] { Fairy(boosterId); })) return true;
    const auto color = links().GetNowPlayerColor();
    const auto attr = GetBoosterAttr(boosterId, false, true);
    if (!attr) return RunAction("Fairita", true, nullptr);
    return RunAction("Fairita", true, [&] { coreLogic->Fairita(color, *attr); });
}

bool GameBoard::ProferretReady(bool isAutoClick) {
    if (gameStep != GAME_STEP::INPUTTING) return false;
    if (KeptUntilBoardReady([this, isAutoClick] { ProferretReady(isAutoClick); })) return true;
    StartProferretReadyProcess(isAutoClick);
    return true;
}

bool GameBoard::Proferret(int touchIndex) {
    if (gameStep != GAME_STEP::INPUTTING) return false;
    if (KeptUntilBoardReady([this, touchIndex] { Proferret(touchIndex); })) return true;
    const auto color = links().GetNowPlayerColor();
    return RunAction("Proferret", true, [&] { coreLogic->Proferret(color, touchIndex); });
}

bool GameBoard::Sushiv(const std::string& boosterId) {
    if (gameStep != GAME_STEP::INPUTTING) return false;
    if (KeptUntilBoardReady([this, boosterId] { Sushiv(boosterId); })) return true;
    const auto color = links().GetNowPlayerColor();
    // The first flag marks this booster as the one with a fixed attribute during the tutorial, so
    // a tutorial game can play it without server data.
    const auto attr = GetBoosterAttr(boosterId, true, true);
    if (!attr) return RunAction("Sushiv", true, nullptr);
    return RunAction("Sushiv", true, [&] { coreLogic->Sushiv(color, *attr); });
}

// ---- dispatch ----

void GameBoard::StartSpecialActionProcess() {
    // Each branch either starts a routine, which is then in charge of releasing the event, or
    // releases it at once. A branch that did neither would hold the board, because GameProcess
    // takes no further event while nowBlockEvent is set.
    const std::shared_ptr<BlockEvent> event = nowBlockEvent;
    if (!event) {
        NextBlockEvent();
        return;
    }
    const auto& cells = event->blockEventDatas;
    // The cell of an action on exactly one cell, or -1.
    const int single = cells.size() == 1 && cells.front() ? cells.front()->boardIndex : -1;
    using SA = BlockEvent::SPECIAL_ACTION;
    switch (event->specialAction) {
    case SA::SKL01_HAMMER:
        // The hammer's show needs one target. An event with no cell, or with two, gives -1 and is
        // passed over without a show.
        if (single < 0) NextBlockEvent();
        else StartHammerProcess(single);
        break;
    case SA::SKL02_PICO: StartPicoProcess(0, cells); break;
    // The paint skill and Puppiker share one show; they differ in what the engine was asked to
    // change, not in how it is played.
    case SA::SKL04_BLUE_PAINT: StartChangeBlocksProcess(cells); break;
    case SA::SKL05_BOOM: StartBoomProcess(cells); break;
    case SA::SKL06_SHUFFLE: StartShuffleProcess(false); break;
    case SA::SKL06_SHUFFLE_AUTO: StartShuffleProcess(true); break;
    case SA::BST01_PANDA:
        if (single < 0) NextBlockEvent();
        else StartBoomPandaProcess(single);
        break;
    case SA::BST02_PICO: StartPicoProcess(1, cells); break;
    case SA::BST03_PUPPIKER: StartChangeBlocksProcess(cells); break;
    case SA::BST04_AROOM: StartAroomProcess(*event); break;
    case SA::BST05_FICHY: StartFichyProcess(); break;
    case SA::BST06_HIPPORUN: StartHipporunProcess(); break;
    case SA::BST07_DRPUS: StartDrpusProcess(); break;
    case SA::BST08_KUPPO: StartPicoProcess(2, cells); break;
    case SA::BST09_KROOOGE: StartCrooogeProcess(); break;
    case SA::BST10_FAIRITA: StartFairyProcess(); break;
    // Started from the routine itself, without a name, whereas most of the other shows are started
    // by name.
    case SA::BST11_PROFERRET: StartRoutine(ProferretProcess()); break;
    case SA::BST12_SUSHIV: StartSushivProcess(); break;
    case SA::MODE_SPECIAL_INSTANT: StartSpecialInstantProcess(); break;
    default: NextBlockEvent(); break;  // NOTHING, the booster-add skill and unknown ids
    }
}

// ---- starters ----

void GameBoard::StartHammerProcess(int boardIndex) {
    // The idle guide is stopped before the show begins. The index travels as an argument and lives
    // in the routine, so no member is needed for it.
    StopGuideTimer();
    StartRoutine(HammerProcess(boardIndex));
}

void GameBoard::StartPicoProcess(int actNum, const BlockEventDataList& cells) {
    StopGuideTimer();
    // The members are filled before the routine starts, since PicoProcess takes no arguments and
    // has to find its number and cells there. The starters for changed blocks, boom, shuffle and
    // Aroom follow the same order.
    picoActNum = actNum;
    picoBlocks = cells;
    StartRoutine("PicoProcess", [this] { return PicoProcess(); });
}

void GameBoard::StartChangeBlocksProcess(const BlockEventDataList& cells) {
    StopGuideTimer();
    changeBlocks = cells;
    StartRoutine("ChangeBlocksProcess", [this] { return ChangeBlocksProcess(); });
}

void GameBoard::StartBoomProcess(const BlockEventDataList& cells) {
    StopGuideTimer();
    boomBlocks = cells;
    StartRoutine("BoomProcess", [this] { return BoomProcess(); });
}

void GameBoard::StartShuffleProcess(bool isAutoShuffle) {
    StopGuideTimer();
    isAutoShuffling = isAutoShuffle;
    StartRoutine("ShuffleProcess", [this] { return ShuffleProcess(); });
}

void GameBoard::StartThreeBoosterEnergiesProcess() {
    StopGuideTimer();
    StartRoutine("ThreeBoosterEnergiesProcess", [this] { return ThreeBoosterEnergiesProcess(); });
}

void GameBoard::StartCrooogeProcess() {
    StopGuideTimer();
    StartRoutine("CrooogeProcess", [this] { return CrooogeProcess(); });
}

void GameBoard::StartFairyProcess() {
    StopGuideTimer();
    // A run still going is stopped by its handle before the new one takes its place, so two runs
    // started here do not overlap. Sushiv and the Proferret ready step do the same with handles of
    // their own.
    StopRoutine(coFairyProcess);
    coFairyProcess = StartRoutine(FairyProcess());
}

void GameBoard::StartSushivProcess() {
    StopGuideTimer();
    StopRoutine(coSubusuProcess);
    coSubusuProcess = StartRoutine(sushivProcess());
}

void GameBoard::StartProferretReadyProcess(bool isAutoClick) {
    StopGuideTimer();
    StopRoutine(coProferretReadyProcess);
    coProferretReadyProcess = StartRoutine(ProferretReadyProcess(isAutoClick));
}

void GameBoard::StartAroomProcess(const BlockEvent& event) {
    // Cells and target colour are taken from the event now, so the members hold this action's data
    // when the routine starts.
    aroomBlocks = event.blockEventDatas;
    aroomTargetColor = event.aroomTargetColor;
    StartRoutine("AroomProcess", [this] { return AroomProcess(); });
}

void GameBoard::StartBoomPandaProcess(int targetBoardIndex) {
    boomTargetBoardIndex = targetBoardIndex;
    StartRoutine("BoomPandaProcess", [this] { return BoomPandaProcess(); });
}

void GameBoard::StartDrpusProcess() {
    // Stays set after the show: ResetActionState clears it when the board is back in the input
    // step.
    isActivated_Drpus = true;
    StartRoutine("DrpusProcess", [this] { return DrpusProcess(); });
}

void GameBoard::StartFichyReadyProcess(bool isAutoSwap) {
    // The result of an earlier swap is cleared along with setting the mode, so that the ready
    // routine does not start with a stale success.
    isFichyAutoSwap = isAutoSwap;
    isFichyCorrect = false;
    StartRoutine("FichyReadyProcess", [this] { return FichyReadyProcess(); });
}

void GameBoard::StartFichyProcess() { StartRoutine("FichyProcess", [this] { return FichyProcess(); }); }

void GameBoard::StartHipporunProcess() { StartRoutine("HipporunProcess", [this] { return HipporunProcess(); }); }

void GameBoard::StartSpecialInstantProcess() {
    Log::Warning("StartSpecialInstantProcess");
    StartRoutine("SpecialInstantProcess", [this] { return SpecialInstantProcess(); });
}

void GameBoard::StartProferretProcess() { StartRoutine(ProferretProcess()); }

// Shows nothing on the board: it waits 0.1 seconds and hands the event back, so the events logged
// after it follow almost at once.
Routine GameBoard::SpecialInstantProcess() {
    const std::shared_ptr<BlockEvent> own = nowBlockEvent;
    co_await Platform::WaitForSeconds(0.1f);
    HandBack(own);
    Log::Info("다음 이벤트 시작");
}

// ---- characters and scene objects ----

void GameBoard::HideBoosterCharacters() {
    for (auto& character : boosterCharacter)
        if (character) character->Hide();
}

// StopForBackground calls this after stopping the routines, since a stopped show no longer reaches
// its own hiding steps. These objects are fixed parts of the board and not taken from the effect
// pool, so they are hidden one by one.
void GameBoard::HideSpecialActionObjects() {
    HideBoosterCharacters();
    for (auto& view : boosterEnergySkillEffectBlocks)
        if (view) view->Hide();
    for (auto* effect : {effHamzzi.get(), effSlotMachine.get(), effSushiv.get()})
        if (effect) effect->Hide();
}

// Has to run after effHamzzi is set, as BuildGameBoard does by calling it last; otherwise the
// Hamzzi skeleton below is skipped and the shuffle plays without it.
void BuildSpecialActionObjects(Platform::GameObject& root, GameBoard& board) {
    Platform::Engine& engine = root.engine();
    for (int k = 0; k < 2; ++k) {
        Platform::GameObject* o = engine.Build("BoosterCharacter_" + std::to_string(k), BuildBoosterCharacter, &root.transform());
        auto* character = o->GetComponent<BoosterCharacter>();
        // Init comes before Hide, so a character is set up once and then waits hidden until a show
        // needs it.
        character->Init();
        character->Hide();
        board.boosterCharacter.emplace_back(character);
    }

    if (FieldEffectObject* hamzzi = board.effHamzzi.get()) {
        Platform::GameObject* skel = hamzzi->gameObject().AddChild("SkelHamzzi");
        auto* animation = skel->AddComponent<Platform::SkeletonAnimation>();
        // The animation names must stay the same as those ShuffleProcess plays, idle and
        // interaction.
        animation->skeletonDataAsset =
            Platform::SkeletonData::Parse("Hamzzi", R"({"animations": {"idle": 0.5, "interaction": 1.0}})");
        board.skelAniHamzzi = animation;
    }
    Platform::GameObject* panda = root.AddChild("SkelBoomPanda");
    board.skelAniBoomPanda = panda->AddComponent<Platform::SkeletonAnimation>();
    panda->SetActive(false);

    for (int k = 0; k < 3; ++k) {
        // k of 0, 1 and 2 gives -PITCH, 0 and +PITCH.
        const float x = BoardGeometry::PITCH * static_cast<float>(k - 1);  // three cells round the middle
        Platform::GameObject* o = engine.Build("BoosterEnergySkillEffectBlock_" + std::to_string(k), BuildBlockView, &root.transform());
        o->transform().SetLocalPosition({x, 0, 0});
        auto* view = o->GetComponent<Block>();
        view->board = &board;
        // Appended in the order of k, so block k and the effects stored under index k below share
        // one x. ThreeBoosterEnergiesProcess relies on this when it pairs them by index.
        board.boosterEnergySkillEffectBlocks.emplace_back(view);
        auto effect = [&](const std::string& name) {
            Platform::GameObject* e = root.AddChild(name + "_" + std::to_string(k));
            e->AddComponent<Platform::EffectRenderer>();
            // Depth -2 is also what On360Spin gives the spinning block. The object starts inactive
            // and is switched on by the show.
            e->transform().SetLocalPosition({x, 0, -2});
            e->SetActive(false);
            return Platform::Ref<Platform::GameObject>(e);
        };
        board.effStartThreeBoosterEnergies_Blue[static_cast<std::size_t>(k)] = effect("EffStartThreeBoosterEnergies_Blue");
        board.effStartThreeBoosterEnergies_Red[static_cast<std::size_t>(k)] = effect("EffStartThreeBoosterEnergies_Red");
        board.effFinishThreeBoosterEnergies[static_cast<std::size_t>(k)] = effect("EffFinishThreeBoosterEnergies");
    }

    // Depth 1 and sorting order -10 keep these pictures behind the blocks.
    auto sprite = [&](const char* name, float y, Platform::Vector2 size) {
        Platform::GameObject* o = root.AddChild(name);
        o->transform().SetLocalPosition({0, y, 1});
        auto* renderer = o->AddComponent<Platform::SpriteRenderer>();
        renderer->size = size;
        renderer->sortingOrder = -10;
        return renderer;
    };
    // The three pieces meet edge to edge: the middle one reaches 4.4 / 2 = 2.2 up and down, and
    // the outer ones begin at 2.6 - 0.8 / 2 = 2.2.
    board.bgObj_TopSpriteRenderer = sprite("BgTop", 2.6f, {4.4f, 0.8f});
    board.bgObj_MiddleSpriteRenderer = sprite("BgMiddle", 0, {4.4f, 4.4f});
    board.bgObj_MiddleSpriteRenderer->material = Platform::Material::Make("Gradient");
    board.bgObj_BottomSpriteRenderer = sprite("BgBottom", -2.6f, {4.4f, 0.8f});

    auto material = Platform::Material::Make("Block");
    // Starts at 1, the same value ChangeBlockSaturation uses as the end of the fade for the local
    // turn.
    material->SetFloat("_Saturation", 1);
    board.blockMaterials.push_back(std::move(material));
}

}  // namespace Brindle
