#include "main/GameScene.h"

#include <ostream>

#include "app/EssentialObject.h"
#include "app/Lobby.h"
#include "app/UIGetMoney.h"
#include "board/BoardGeometry.h"
#include "board/FieldObjects.h"
#include "board/GameBoard.h"
#include "data/BoosterAssetData.h"
#include "data/ResourceManager.h"
#include "data/GameData.h"
#include "data/TextDataManager.h"
#include "lobby/LobbyLinks.h"
#include "lobby/LobbyScreens.h"
#include "lobby/UIBooster.h"
#include "lobby/UILobby.h"
#include "lobby/UIMenu.h"
#include "main/ClientWiring.h"
#include "main/OnlineSession.h"
#include "match/GameBoardPort.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/MatchFlow.h"
#include "match/MatchTutorial.h"
#include "match/SingleGame.h"
#include "match/UIMatchLoading.h"
#include "net/socket/SocketManager.h"
#include "net/web/PublicLog.h"
#include "net/web/WebServer.h"
#include "net/web/WebServerConnector.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Widgets.h"
#include "progression/ProgressScreens.h"
#include "progression/ProgressionScreens.h"
#include "progression/UILeagueUp.h"
#include "progression/UIMilestone.h"
#include "teams/TeamLink.h"
#include "teams/TeamTemplates.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialScene.h"
#include "ui/SystemPopupManager.h"
#include "ui/UISystemLoading.h"
#include "ui/UiLinks.h"
#include "ui/UiTemplates.h"

namespace Brindle::Client {

using Platform::Vector2;

namespace {

// The finder's top bot level.
constexpr int kAutoPlayLevel = 5;

std::string ResultName(GameResult r, const std::string& opponent) {
    switch (r) {
        case GameResult::WIN: return "you win";
        case GameResult::LOSE: return "the " + opponent + " wins";
        case GameResult::DRAW: return "a draw";
        default: return "no result";
    }
}

// The screen position of a world point under the controller's camera.
Vector2 ScreenOf(const GamePlay& play, Vector2 world) {
    const auto& screen = Platform::Screen::Get();
    const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
    const float pixelsPerUnit = h / (2 * play.cam.orthographicSize);
    return {(world.x - play.cam.centre.x) * pixelsPerUnit + w / 2, (world.y - play.cam.centre.y) * pixelsPerUnit + h / 2};
}

Vector2 CellCentre(const MatchBoard& board, int cell) {
    const auto pos = board.position();
    const auto scale = board.scale();
    return {pos.x + scale.x * (board.blockStartX() + board.blockDx() * static_cast<float>(BoardGeometry::Column(cell))),
            pos.y + scale.y * (board.blockStartY() + board.blockDy() * static_cast<float>(BoardGeometry::Row(cell)))};
}

// Offline there is no login: the player goes by the nickname of the account last used on this
// device, or as "you".
void NameTheOfflinePlayer() {
    if (!GameData::myNickname.empty()) return;
    const std::vector<std::string> local = GameData::LoadLocalAccountData();
    GameData::myNickname = local.size() == 4 && !local[3].empty() ? local[3] : TextDataManager::GetText("UI_INGAME_OFFLINE_PLAYER", false);
}

}  // namespace

// ---- MatchReport ----

void MatchReport::Write(const std::string& line) {
    if (out_) *out_ << line << std::endl;
    else Platform::Log::Info(line);
    if (onLine) onLine(line);
}

std::string MatchReport::SideName(int turn) const { return turn == GamePlay::MY_TURN ? "you" : opponent_; }

std::string MatchReport::Scores() const {
    const GamePlay* play = GamePlay::instance;
    if (!play) return {};
    return "you " + std::to_string(play->myScore) + " : " + std::to_string(play->enemyScore) + " " + opponent_;
}

namespace {
std::string Minutes(float seconds) {
    const int s = static_cast<int>(seconds);
    return std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s";
}
}  // namespace

void MatchReport::OnMatchStart() { startTime_ = Platform::Clock::Get().time(); }

void MatchReport::OnTurn(int turn, bool isRefresh) {
    const GamePlay* play = GamePlay::instance;
    if (!play) return;
    // The turn's number from the round and the side on turn: a refresh after a reconnect shows the
    // turn again (or a later one), and counts no turn of its own.
    const int number = (play->GetRound() - 1) * 2 + (play->IsNowFirstTurn() ? 1 : 2);
    if (isRefresh && number == turns_) return;
    turns_ = number;
    Write("round " + std::to_string(play->GetRound()) + "/" + std::to_string(GamePlayData::readyGameTurnCount) +
          ", turn " + std::to_string(turns_) + ": " + SideName(turn) + " to move (" + Scores() + ")");
}

void MatchReport::OnTimeUp() {
    if (const GamePlay* play = GamePlay::instance) Write(std::string("time up for ") + SideName(play->GetNowTurn()));
}

void MatchReport::OnResult(GameResult result) {
    result_ = result;
    finished_ = true;
    Write(std::string("result: ") + ResultName(result, opponent_) + (GamePlay::instance ? " (" + Scores() + ")" : std::string()) +
          " after " + Minutes(Platform::Clock::Get().time() - startTime_));
}

void MatchReport::OnStopped(int frames) {
    std::string line = "played " + std::to_string(frames) + (frames == 1 ? " frame, " : " frames, ") + Minutes(Platform::Clock::Get().time() - startTime_) +
                       " of the match: ";
    const GamePlay* play = GamePlay::instance;
    if (finished_) line += "the whole match";
    else if (!play || turns_ == 0) line += "its opening, before the first turn";
    else line += "up to round " + std::to_string(play->GetRound()) + "/" + std::to_string(GamePlayData::readyGameTurnCount) +
                 ", turn " + std::to_string(turns_) + " (" + Scores() + ")";
    Write(line);
}

void MatchReport::OnNewMatch() {
    finished_ = false;
    result_ = GameResult::NONE;
    turns_ = 0;
    Write("new match against the " + opponent_);
}

// ---- ReportedScreen ----

ReportedScreen::ReportedScreen(Platform::GameObject& canvas, std::shared_ptr<MatchReport> report)
    : InGameWidgets(canvas), report_(std::move(report)) {}

void ReportedScreen::SetTurn(int turn, bool isRefresh) {
    InGameWidgets::SetTurn(turn, isRefresh);
    if (report_) report_->OnTurn(turn, isRefresh);
}

void ReportedScreen::ShowTimeUp() {
    InGameWidgets::ShowTimeUp();
    if (report_) report_->OnTimeUp();
}

void ReportedScreen::ShowGameResult(GameResult result) {
    InGameWidgets::ShowGameResult(result);
    if (report_) report_->OnResult(result);
}

// ---- BoardTouch ----

namespace {
// The loading overlay lies over the whole screen and takes every touch (while the game link
// reconnects, say): a touch on the board under it must not reach the match.
bool LoadingCoversTheBoard() {
    const UISystemLoading* overlay = UISystemLoading::instance;
    return overlay && overlay->IsShowing();
}
}  // namespace

void BoardTouch::Update() {
    GamePlay* play = GamePlay::instance;
    if (!play || !play->gameObject().activeInHierarchy() || LoadingCoversTheBoard()) return;
    const auto& input = Platform::Input::Get();
    if (input.GetPointerDown()) play->TouchDown_MyTurn();
    if (input.GetPointerUp()) play->TouchUp_MyTurn();
}

// ---- AutoConfirmResult ----

void AutoConfirmResult::Update() {
    GamePlay* play = GamePlay::instance;
    auto* screen = play ? dynamic_cast<InGameWidgets*>(&play->screen()) : nullptr;
    UIGameResult* result = screen ? screen->uiGameResult.get() : nullptr;
    if (!result || !result->gameObject().activeInHierarchy() || !result->BtnOk || !result->BtnOk->activeInHierarchy()) {
        shownSince_ = -1;
        return;
    }
    const float now = clock().time();
    if (shownSince_ < 0) shownSince_ = now;
    if (now - shownSince_ >= 1.5f) {
        shownSince_ = -1;
        result->OnClickOk();
    }
}

// ---- LocalAutoPlayer ----

void LocalAutoPlayer::Update() {
    GamePlay* play = GamePlay::instance;
    if (!play || !play->gameBoard) return;
    MatchBoard& board = *play->gameBoard;
    auto& input = Platform::Input::Get();
    const float now = clock().time();
    switch (phase_) {
        case 0: {
            const bool ready = play->IsFirstTurnStarted() && play->GetRound() > 0 && play->IsMyTurn() && play->IsInputTouchPossible() && !play->uiGame->IsPauseTimer() &&
                               board.IsTouchable() && play->GetTurnEnergy(true) > 0;
            if (!ready) {
                nextMoveAt_ = now + 1.0f;  // a short think once the board is ours
                return;
            }
            if (now < nextMoveAt_) return;
            const auto move = board.finder().GetSwappableBlockFromAI(kAutoPlayLevel, play->IsIamBlue(), false);
            if (!move) return;
            from_ = move->movingBlockIndex;
            to_ = move->movingTargetIndex;
            input.QueuePointerDown(ScreenOf(*play, CellCentre(board, from_)));
            phase_ = 1;
            return;
        }
        case 1:
            input.QueuePointerMove(ScreenOf(*play, CellCentre(board, to_)));
            phase_ = 2;
            return;
        default:
            input.QueuePointerUp(ScreenOf(*play, CellCentre(board, to_)));
            phase_ = 0;
            nextMoveAt_ = now + 1.0f;
            return;
    }
}

// ---- the scene ----

namespace {

// The display's canvas is drawn over the board; its background goes behind the board and the board's
// own backdrop (sorting order -10) on canvases of their own.
constexpr int kBehindTheBoard = -100;
// The lobby's canvas lies over the match's display, under the shared dialogs and overlays.
constexpr int kLobbyOrder = 50;

void PutBackgroundBehindTheBoard(InGameWidgets& screen) {
    for (Platform::Image* image : {screen.imgBackground.get(), screen.imgBackgroundThemeCoverTop.get(),
                                   screen.imgBackgroundThemeCoverBottom.get(), screen.imgBackgroundFront_Left.get(),
                                   screen.imgBackgroundFront_Right.get(), screen.imgTheme_TopBarLeft.get(),
                                   screen.imgTheme_TopBarRight.get(), screen.imgTheme_BottomBar.get()}) {
        if (!image || image->gameObject().GetComponent<Platform::Canvas>()) continue;
        auto* canvas = image->gameObject().AddComponent<Platform::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = kBehindTheBoard;
    }
}

// Wires the scene's objects once their own set-up has run (the scene builder's objects wake after
// it returns), then starts the match; starts the next one when asked.
class MatchStarter : public Platform::Behaviour {
public:
    static MatchStarter* instance;
    GameSceneOptions options;
    Platform::Ref<GameBoard> board;
    Platform::Ref<GamePlay> play;
    Platform::Ref<Platform::Canvas> canvas;
    Platform::Ref<UIGetMoney> flyIn;  // the lobby's reward fly-in (none without the lobby)
    bool nextMatchAsked = false;

    void OnDestroy() override {
        if (instance == this) instance = nullptr;
        LobbyLinks::startMatch = nullptr;
    }

    // A frame after the ask, so that the click that asked finishes on the screen it clicked.
    void Update() override {
        if (!nextMatchAsked) return;
        nextMatchAsked = false;
        GamePlay* p = play.get();
        if (!p) return;
        if (options.report) options.report->OnNewMatch();
        p->GameClose();
        StartSingleGame(*p, 4, 5, "BST_001");
    }

    void Awake() override {
        instance = this;
        Assemble();
#if BRINDLE_DEVTOOLS
        // The scene as a player meets it: every link it needs is set.
        CheckWiring(options.withLobby ? Platform::kInLobby : Platform::kInOfflineMatch, GAME_SCENE);
#endif
    }

    // The match's display, board and controller put together, and the way into the match.
    void Assemble() {
        GameBoard* b = board.get();
        GamePlay* p = play.get();
        Platform::Canvas* c = canvas.get();
        if (!b || !p || !c) return;
        auto screen = std::make_shared<ReportedScreen>(c->gameObject(), options.report);
        PutBackgroundBehindTheBoard(*screen);
        if (TutorialManager* director = TutorialManager::instance) AttachGameTutorial(*director, c->gameObject());
        // Back to the lobby root, which refreshes the player state first, through the reward fly-in.
        auto toTheLobby = [fly = flyIn](bool win, int trophies, int gold) {
            if (UIGetMoney* f = fly.get()) f->StartGetting(win, trophies, gold);
            else if (GamePlay* current = GamePlay::instance) current->GameCloseAndInitLobby();
        };
        WireResultScreen(*screen->uiGameResult);
        if (options.withLobby) {
            screen->uiGameResult->services.startGetting = toTheLobby;
        } else if (options.okStartsNewMatch) {
            screen->uiGameResult->services.startGetting = [](bool, int, int) { StartNextMatch(); };
        } else {
            screen->uiGameResult->services.startGetting = [](bool, int, int) {};  // OK only ends the screen
        }
        if (options.online) {
            // The result screen's OK (its exit message and the link's close are under way) leads back
            // to the lobby, or on to the next search, or to the end of the run.
            screen->uiGameResult->services.startGetting = [withLobby = options.withLobby, toTheLobby](bool win, int trophies, int gold) {
                GamePlay* current = GamePlay::instance;
                if (!current) return;
                const GameResult result = current->gameResult;
                if (withLobby) toTheLobby(win, trophies, gold);
                if (auto* session = OnlineSession::instance) session->OnResultConfirmed(result);
            };
        }
        p->uiGame->SetScreen(screen);
        ApplySoundSettings(options.sound);
        if (options.pinnedDraws)
            b->finder.SetRandomFactory([] { return [](int lo, int hi) { return Platform::Random::Range(lo, hi); }; });
        auto port = std::make_shared<GameBoardPort>(*b, *p);
        port->SetScreenCanvas(c);
        p->SetBoard(std::move(port));
        b->Init();
        if (!options.withLobby) {
            if (options.report) options.report->OnMatchStart();
            if (!options.online) {
                NameTheOfflinePlayer();
                StartSingleGame(*p, 4, 5, "BST_001");
            }
            return;
        }
        // The match waits for Play in the lobby's booster choice.
        p->GameClose();
        LobbyLinks::startMatch = [play = Platform::Ref<GamePlay>(p), report = options.report, online = options.online](
                                     const BoosterAssetData& booster, bool isTodayGameMode) {
            GamePlay* current = play.get();
            if (!current) return;
            if (report) report->OnMatchStart();
            // Matchmaking: the game server's game start closes the lobby. In the tutorial the search
            // is the scripted one, which starts the match against the bot.
            if (online || MatchTutorial::Get().IsTutorialing()) {
                UIMatchLoading* search = UIMatchLoading::instance;
                if (!search)  // offline only the tutorial's scripted search runs on it
                    search = UIMatchLoading::Create(*current->engine().CreateObject("UIMatchLoading"));
                search->StartMatch(booster, isTodayGameMode);
                return;
            }
            UiLinks::closeLobby();
            StartSingleGame(*current, 4, 5, booster.id);
        };
    }
};

// The links and the web client of an online match, and the session that logs in and searches.
void BuildOnlineObjects(Platform::Engine& e, const GameSceneOptions& options) {
    if (!options.withLobby) {
        // Without the title the scene brings the web client and the dialogs itself.
        RegisterUiTemplates();
        e.Instantiate(SystemPopupManager::RESOURCE_PATH);
        e.Build("WebServer", [](Platform::GameObject& root) {
            root.AddComponent<WebServerConnector>();
            root.AddComponent<WebServer>();
        });
    }
    if (!PublicLog::instance) e.CreateObject("PublicLog")->AddComponent<PublicLog>();
    auto* manager = e.CreateObject("SocketManager")->AddComponent<SocketManager>();
    manager->matchHost = std::make_shared<SceneMatchHost>();
    manager->gamePacketHandler = std::make_shared<MatchFlow>();
    // The team state hears the community link; a member's link opens once the own team's detail
    // has come at the scene's start (Lobby::StartTeam).
    manager->commPacketHandler = std::make_shared<TeamLink>();
    UIMatchLoading::Create(*e.CreateObject("UIMatchLoading"));
    auto* session = e.CreateObject("OnlineSession")->AddComponent<OnlineSession>();
    session->boosterId = options.onlineBooster;
    session->searchesByItself = !options.withLobby;
    session->onMatchEnded = options.onMatchEnded;
    session->onFailed = options.onOnlineFailed;
}

MatchStarter* MatchStarter::instance = nullptr;

// The title scene downloads the data tables at login; until it exists, the client reads the copies
// it ships in assets/ (boosters, characters, skills, modes and the opponents' names come from them).
void LoadShippedTables(ResourceManager& resources) {
    struct Table {
        const char* file;
        bool (ResourceManager::*load)(std::string_view);
    };
    for (const Table& t : {Table{"data_booster_client", &ResourceManager::LoadBoosterData},
                           Table{"data_character_client", &ResourceManager::LoadCharacterData},
                           Table{"data_costume_client", &ResourceManager::LoadCostumeData},
                           Table{"data_dummyfriend_client", &ResourceManager::LoadDummyFriendData},
                           Table{"data_league_client", &ResourceManager::LoadLeagueData},
                           Table{"data_skill_client", &ResourceManager::LoadSkillData},
                           Table{"data_config_client", &ResourceManager::LoadDataConfig},
                           Table{"data_gamemode_client", &ResourceManager::LoadGameModeData},
                           Table{"data_milestone_client", &ResourceManager::LoadMilestoneData},
                           Table{"data_todaysbooster_client", &ResourceManager::LoadTodaysBoosterData},
                           Table{"data_dailymission_client", &ResourceManager::LoadDailyMissionData}}) {
        const auto text = ResourceManager::LoadTextAsset(t.file);
        if (!text || !(resources.*t.load)(*text)) Platform::Log::Error(std::string("table not loaded: ") + t.file);
    }
}

// The texts in the player's language, from the copies in assets/ until the download at login exists.
void LoadShippedTexts(Platform::Engine& e) {
    e.CreateObject("TextDataManager")->AddComponent<TextDataManager>();
    TextDataManager::ReadText();
    TextDataManager::ReadSystemText();
    TextDataManager::ReadNicknameText();
}

}  // namespace

bool StartNextMatch() {
    if (!MatchStarter::instance) return false;
    MatchStarter::instance->nextMatchAsked = true;
    return true;
}

void RegisterGameScene(Platform::Engine& engine, GameSceneOptions options) {
    engine.RegisterScene(GAME_SCENE, [options](Platform::Engine& e) {
        if (!options.withLobby) {
            // The objects the title scene would have brought: the start-up object (kept from the
            // first load on) and the scene switcher.
            e.CreateObject("EssentialObject")->AddComponent<EssentialObject>();
            e.CreateObject("SceneManager")->AddComponent<Platform::SceneManager>();
        } else {
            // The title brought the tables, the texts and the web client; this scene has its own
            // system dialog and loading overlay.
            RegisterUiTemplates();
            e.Instantiate(SystemPopupManager::RESOURCE_PATH);
        }
        if (!ResourceManager::instance) LoadShippedTables(*e.CreateObject("ResourceManager")->AddComponent<ResourceManager>());
        if (!TextDataManager::instance) LoadShippedTexts(e);
        auto* audio = e.Build("AudioManager", BuildGameAudio);
        e.CreateObject("FieldObjectManager")->AddComponent<FieldObjectManager>();
        auto* board = e.Build("GameBoard", BuildGameBoard)->GetComponent<GameBoard>();
        // The tutorial director first: the match display asks it for its hint counters.
        TutorialManager* director = BuildTutorialDirector(e);
        auto* play = e.CreateObject("GamePlay")->AddComponent<GamePlay>();
        play->voiceAudioDatas = GameVoiceSets(*audio);
        Platform::GameObject* touch = e.CreateObject("BoardTouch");
        touch->AddComponent<BoardTouch>();
        if (options.autoPlayLocalSide) touch->AddComponent<LocalAutoPlayer>();
        if (options.autoPlayLocalSide && options.online) touch->AddComponent<AutoConfirmResult>();
        // The display's canvas, a root after the board's objects: its widgets are drawn over the board.
        auto* canvas = e.CreateObject("UIGameCanvas")->AddComponent<Platform::Canvas>();
        RegisterLobbyTemplates();  // the booster card of the result screen
        UIGetMoney* starterFlyIn = nullptr;
        if (options.withLobby) {
            // The lobby root and the booster choice over the match: their canvas covers the board
            // while the lobby shows.
            auto* lobbyCanvas = e.CreateObject("Lobby")->AddComponent<Platform::Canvas>();
            lobbyCanvas->sortingOrder = kLobbyOrder;
            const LobbyScreens screens = BuildLobbyScreens(lobbyCanvas->gameObject());
            RegisterProgressionTemplates();
            RegisterTeamTemplates();  // the team toast and the team popups
            auto* root = lobbyCanvas->gameObject().AddComponent<Lobby>();
            root->uiLobby = screens.lobby;
            root->uiBooster = &screens.booster->gameObject();
            root->uiMenu = &screens.menu->gameObject();
            root->CreateTopLayer();  // the blur behind the side menu and the reward popups
            const RoadScreens road = BuildRoadScreens(lobbyCanvas->gameObject());
            root->uiMilestone = &road.milestone->gameObject();
            root->uiLeagueUp = &road.leagueUp->gameObject();
            UIGetMoney* flyIn = UIGetMoney::Create(lobbyCanvas->gameObject());
            WireRewardFlyIn(*flyIn);
            root->uiGetMoney = &flyIn->gameObject();
            starterFlyIn = flyIn;
            AttachLobbyTutorial(*director, lobbyCanvas->gameObject());
        }
        if (options.online) BuildOnlineObjects(e, options);
        // The scene's links: the UI framework's; with a web client the services' (the title has set
        // them already); with the lobby those of its screens.
        WireFramework();
        if (options.withLobby || options.online) WireServices();
        if (options.withLobby) WireLobby();
        WireDeveloperTools();
        auto* starter = e.CreateObject("MatchStarter")->AddComponent<MatchStarter>();
        starter->options = options;
        starter->board = board;
        starter->play = play;
        starter->canvas = canvas;
        starter->flyIn = starterFlyIn;
        if (options.addObjects) options.addObjects(e);
    });
}

}  // namespace Brindle::Client
