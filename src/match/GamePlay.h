#pragma once
// The match controller: one object of the game scene that owns the match being played, from its
// start to its result. The board view reports to it, the in-game display and its widgets ask it,
// the swipe input and the bot act through it. `instance` names the latest controller made.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/AudioData.h"
#include "data/SnapshotData.h"
#include "data/Util.h"
#include "match/GameAI.h"
#include "match/GameInput.h"
#include "match/MatchBoard.h"
#include "match/PlayActionData.h"
#include "match/UIGame.h"
#include "platform/engine/Behaviour.h"
#include "rules/GameModeData.h"

namespace Brindle {

class AudioManager;

enum class GameOverType { NONE = 0, SCORE = 1, DISCONNECT = 2, GIVEUP = 3, ABUSING = 4 };

// The scene camera: an orthographic view of `orthographicSize` world units above and below its
// centre over the screen's height.
struct MatchCamera {
    float orthographicSize = 5.0f;
    Platform::Vector2 centre{0, 0};
    Platform::Vector2 ScreenToWorld(Platform::Vector2 screen, float screenWidth, float screenHeight) const;
    Platform::Vector2 WorldToScreen(Platform::Vector2 world, float screenWidth, float screenHeight) const;
};

class GamePlay : public Platform::Behaviour,
                 public MatchBoardEvents,
                 public SwipeReports,
                 public BotHost {
public:
    using BLOCK_COLOR = BrindleCore::BoardBlockData::BLOCK_COLOR;
    static constexpr int MY_TURN = 0;
    static constexpr int ENEMY_TURN = 1;

    static GamePlay* instance;

    // ---- fields ----
    int maxTurnEnergy = 2;
    std::shared_ptr<MatchBoard> gameBoard;
    MatchCamera cam;
    Platform::Ref<UIGame> uiGame;
    bool isGamePlay = false;
    bool isGameEndProcessing = false;
    bool isMultiPlay = false;
    bool isMyFirst = false;
    int randomSeed = 0;
    GameResult gameResult = GameResult::NONE;
    GameOverType gameoverType = GameOverType::NONE;
    int firstTurn = 0;
    int nowTurn = 0;
    std::array<int, 2> turnEnergy{};
    std::array<int, 2> boosterEnergy{};
    std::array<int, 2> boosterEnergyMax{};
    int round = 0;
    int myScore = 0, enemyScore = 0;
    std::array<bool, 2> firstSkill{};
    std::array<bool, 2> secondSkill{};
    int readySkillIndex = -1;
    bool isFirstTurnStarted = false;
    bool isSwapTurnProcessing = false;
    int tutorial_AddedScore = 0;
    float pingTime = 0;
    bool isNetworkError = false;
    bool isServerActionDone = false;
    long long lastSendedPlayActionTime = 0;
    bool isBackground = false;
    bool isExceptionActionDone = false;
    bool isTurnChangeing = false;
    bool editorMouseMoving = false;
    bool isLockTurnCheck = false;
    Color32 coverColor{0, 0, 0, 0};
    std::optional<std::vector<int>> uncoveredBlockIndexes;
    std::string coverBoosterId;
    int aiHammerSkillIndex = -1, aiHammerTargetIndex = -1;
    std::vector<PlayActionData> myPlayActionDatas, enemyPlayActionDatas;
    int myMultiple = 1, enemyMultiple = 1;
    std::optional<BrindleCore::GameModeData> gameModeData;
    std::string gameModeInfo;
    std::map<std::string, std::string> dicBoosterAttr;
    bool isReceiveCompleteFinishGame = false;
    // The end report's failure dialog is up: the loading overlay, drawn above dialogs, stays down.
    bool isFinishGameErrorShown = false;
    Platform::Vector3 boardPos{0, 0, 0};
    float screenWidth = 0, screenHeight = 0;
    std::vector<SnapshotData> snapshotHistory;
    std::optional<std::string> snapshotServer;
    int actionNumServer = 0;
    // Boards that differed from the server's, over every match of this controller.
    int snapshotErrorCount = 0;
    // The voice sets by language (English, Japanese, Korean); the lobby root hands one to the sound
    // manager when the game scene starts.
    std::vector<Platform::Ref<AudioData>> voiceAudioDatas;
    // Cover alpha as last set by the cover routines (the display shows it).
    float coverAlpha = 0;
    bool isCoverShowing = false;

    // ---- engine hooks ----
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused_p) override;

    // ---- set-up ----
    // The board the match plays on; the scene's GameBoard through GameBoardPort in the client.
    void SetBoard(std::shared_ptr<MatchBoard> board);
    void InitGame();
    void GameStart(const BrindleCore::GameModeData& mode, int randomSeed_p, bool isMyFirst_p, bool isMultiPlay_p,
                   const std::string& map);
    void SetResolution();
    void RefreshScreenResolution();
    void ChangeBackground();
    void InitServerSyncDatas();
    // Top and bottom colours and background index of a league.
    struct LeagueBackground {
        Color32 top, bottom;
        int index;
    };
    static LeagueBackground BackgroundOfLeague(int leagueIndex);
    struct Placement {
        float scale, y;
        int newBlockIndexShift;
    };
    static Placement PlacementOfScreen(float width, float height);

    // ---- queries ----
    bool IsMultiPlay() const override { return isMultiPlay; }
    bool IsGamePlay() const { return isGamePlay; }
    bool IsIamBlue() const override { return firstTurn == 0; }
    bool IsNowFirstTurn() const { return nowTurn == firstTurn; }
    bool IsMyTurn() const { return nowTurn == MY_TURN; }
    int GetNowTurn() const { return nowTurn; }
    int GetFirstTurn() const { return firstTurn; }
    bool IsFirstTurnStarted() const { return isFirstTurnStarted; }
    void SetFirstTurnStarted() { isFirstTurnStarted = true; }
    BLOCK_COLOR GetNowPlayerColor() const override { return nowTurn == firstTurn ? BLOCK_COLOR::BLUE : BLOCK_COLOR::RED; }
    int GetScore(int turn_p) const { return turn_p != 0 ? enemyScore : myScore; }
    int GetTurnEnergy(bool isMe_p) const override { return turnEnergy[isMe_p ? 0 : 1]; }
    bool IsFullTurnEnergy(bool isMe_p) const override { return GetTurnEnergy(isMe_p) >= maxTurnEnergy; }
    bool GetFirstSkill(int turn_p) const override { return firstSkill[Side(turn_p)]; }
    bool GetSecondSkill(int turn_p) const override { return secondSkill[Side(turn_p)]; }
    bool IsReadySkill() const { return readySkillIndex >= 0; }
    int GetRound() const { return round; }
    void SetRound(int round_p);
    bool IsLastRound() const override;
    bool IsInputTouchPossible() const;
    void SetActionDone(bool value_p) { isServerActionDone = value_p; }

    // ---- turns, rounds, moves ----
    void ChangeTurn(int turn_p);
    void SwapTurn(int personalRound_p);
    void Tutorial_SwapTurn();
    bool Tutorial_SwapTurnImmediate();
    void UseOneMove();
    void OnUseOneMove() override { UseOneMove(); }
    void PlusOneMove();
    void OnAdditionalMovement(float itemPosX_p, float itemPosY_p) override;
    void OnSend_AddTurnEnrgy(int count_p);
    void OnCombo(const std::vector<BrindleCore::Coord2>& comboBoardBlockIndexData_p) override;
    void StartCovering(const std::vector<int>* uncoveredBlockIndexes_p) override;
    void StartUncovering() override;
    void AddMultiple(bool isMySide) override;
    // The block blind of a refreshed match waiting to resume (restart / stop).
    void StartBlockBlindMotion();
    void StopBlockBlindMotion();
    // The routine that finds the opening over and gives the first turn offline.
    void StartFirstTurnProcess();

    // ---- local actions, boosters, skills ----
    // Presses and releases on the board surface.
    void TouchDown_MyTurn();
    void TouchUp_MyTurn();
    // The scene's sound manager (may be null).
    AudioManager* GetAudioManager();
    void BoardTouchDown();
    void Edit_BoardTouchDown(Platform::Vector3 pos);
    bool BoardTouchUp(int skillType_p);
    bool BoardTouchUp_Hammer() { return BoardTouchUp(1); }
    bool BoardTouchUp_Proferret() { return BoardTouchUp(2); }
    bool UseSKill(const std::string& skill_p, int boardIndex_p);
    bool UseFirstSkill(const std::string& skill_p, int boardIndex_p) override;
    bool UseSecondSkill(const std::string& skill_p, int boardIndex_p) override;
    bool IsFirstSkillUsable() const;
    bool IsSecondSkillUsable() const;
    void SetReadySkillInput(int skillIndex_p, bool isAbsReady_p);
    void OnSend_SkillState(int slotNum_p, bool isActivation_p);
    void OnSend_UseSkill(int skillIndex_p, int boardIndex_p);
    void StartAiHammer(int aiHammerSkillIndex_p, int targetBoardIndex_p) override;
    bool IsBoosterUsable() const;
    bool UseBoosterNotPacket();
    void UseBoosterBtnSendPacket();
    void OnSend_ReadyBooster();
    void OnSend_UseBooster(int boardIndex_p) override;
    // Fires a booster; false when the board refused it (nothing is then marked or paused).
    bool StartBooster(const std::string& boosterID_p) override;
    void SetEmptyNowTurnBooster(bool isMotionSkip_p) override;
    int GetBoosterShortage(bool isMe_p) const override;
    void OnStartBlockRemove(const EventDataList& removedBlockdatas_p) override;
    void OnSend_AddBoosterEnergy(int count_p, int flag_p);
    void TutorialScore() override;
    // The board action of a skill or booster id (boosters read "BTS" as "BST"); nullopt: none.
    struct BoardActionOf {
        MatchBoard::ACTION action;
        int arg;
    };
    static std::optional<BoardActionOf> SkillAction(const std::string& skill);
    static std::optional<BoardActionOf> BoosterAction(const std::string& boosterId, bool isAutoProferret);

    // ---- play with the server ----
    void OnSend_SwapBlockRight(int boardIndex_p, bool isFakeSwap) override;
    void OnSend_SwapBlockLeft(int boardIndex_p, bool isFakeSwap) override;
    void OnSend_SwapBlockUp(int boardIndex_p, bool isFakeSwap) override;
    void OnSend_SwapBlockDown(int boardIndex_p, bool isFakeSwap) override;
    void OnSend_Chat(int txtIndex_p);
    void OnSend_Emotion(const std::string& name_p);
    // The emotion number an emotion name travels as (0 for a name outside the four).
    static int EmotionNumber(const std::string& name_p);
    void StartEventFromIngameQueue();
    void OnInputting(const std::string& snapShot_p) override;
    void OnReceive_SwapBlock(int startIndex_p, int targetIndex_p);
    void OnReceive_SwapBlockRight(int boardIndex_p) { OnReceive_SwapBlock(boardIndex_p, boardIndex_p + 1); }
    void OnReceive_SwapBlockLeft(int boardIndex_p) { OnReceive_SwapBlock(boardIndex_p, boardIndex_p - 1); }
    void OnReceive_SwapBlockUp(int boardIndex_p) { OnReceive_SwapBlock(boardIndex_p, boardIndex_p + 7); }
    void OnReceive_SwapBlockDown(int boardIndex_p) { OnReceive_SwapBlock(boardIndex_p, boardIndex_p - 7); }
    void OnReceive_SkillStatus(int status_p);
    bool OnReceive_UseFirstSkill(const std::string& skill_p, int boardIndex_p) { return UseFirstSkill(skill_p, boardIndex_p); }
    bool OnReceive_UseSecondSkill(const std::string& skill_p, int boardIndex_p) { return UseSecondSkill(skill_p, boardIndex_p); }
    void OnReceive_UseBooster(const std::string& boosterID_p);
    void OnReceive_Chat(int txtIndex_p);
    void OnReceive_Emotion(const std::string& name_p);

    // The server's per-action records and full refreshes.
    void SavePlayActionData(const PlayerGameData& playerGameData_p, const std::string& snapshot_p, long long actionTime_p);
    void RefreshStartTurnData() override;
    void RefreshPlayActionData(const PlayActionData& playActionData_p);
    void RefreshLastestDatas();
    void RefreshPlayerData_My(const PlayerGameData& myData_p);
    void RefreshPlayerData_Enemy(const PlayerGameData& enemyData_p);
    void RefreshBackgroundPlayerDataFromServer(int turn_p, const PlayerGameData& myData_p, const PlayerGameData& enemyData_p);
    // The server's score of a side's newest action when it was sent at that time; -1 otherwise.
    int GetCurrScore(int turn_p, long long lastSendedPlayActionTime_p) const;

    // Snapshots: the client's board after each action against the server's.
    long long CreateSnapshotActionTime();
    void SaveClientSnapshot(int actionNum_p, long long actionTime_p);
    void SaveClientActionNum(int num_p, long long serverTime_p);
    void SaveServerSnapshot(int serverActionNum_p, const std::string& serverSnapshot_p);
    bool CheckSnapshots();
    void SendPublicLog(const std::string& type_p, const std::string& log_p);
    // The desync log record: "ID", "TIME", "LOG", in that order.
    static std::string PublicLogRecord(const std::string& userId, const std::string& time, const std::string& log);

    // Stop, pause and the link watch.
    void AllStopForBackground();
    // The same stop, leaving the game receive queue as it is: what waits there came after the
    // message that brought the stop and is newer than it.
    void AllStopKeepingReceived();
    void ClearAllBlockEvents();
    void SetPingTime();
    float GetPingTime() const { return pingTime; }
    void OnRecive_CommPing();
    void SetNetworkError() { isNetworkError = true; }
    void ReStart();
    void PauseTimer() override;
    void ContinueTimer() override;
    void StartComplement(int removedBlocksNum) override;

    // ---- end ----
    // Seconds of real time an online match waits for its result once the last move is played
    // (longer than a reconnect of the opponent may take).
    static constexpr float RESULT_WAIT_LIMIT = 40;
    void StartGameEnd(GameResult gameResult_p, GameOverType gameoverType_p, float waitingTime_p = 0);
    void RequestFinishGame();
    void OnCompleteFinishGame() { isReceiveCompleteFinishGame = true; }
    void OnErrorFinishGame(const std::string& text);
    void NetworkTroubleGameLose();
    void GameClose();
    void GameCloseAndInitLobby();

    // ---- swipe input and bot hooks ----
    Platform::Vector2 GetMouseWorldPos() const override;
    float TimerLeftSec() const override;
    bool IsPauseTimer() const override;
    float GameTime() const override;

    InGameScreen& screen() const;

private:
    static std::size_t Side(int turn_p) { return turn_p == 0 ? 0 : 1; }
    int R() const;
    void ShowBothGauges();
    void HideBothSkillInfos();
    void DisarmBoostersAndRefill(bool report);
    Platform::Routine FirstTurnProcess();
    Platform::Routine ChangeTurnSoundProcess(bool isNewRound_p);
    Platform::Routine TurnBannerProcess(float seconds);
    Platform::Routine TutorialSwapTurnProcess();
    Platform::Routine PlusMoveProcess();
    Platform::Routine CoverProcess();
    Platform::Routine UncoverProcess();
    Platform::Routine BlockBlindMotionProcess();
    Platform::Routine DelaySkillProcess_SK003();
    Platform::Routine AiHammerProcess();
    Platform::Routine ShowGaugesProcess();
    Platform::Routine GameEndProcess();
    Platform::Routine RetryFinishGameProcess();
    void OnTurnBannerDone();
    void CreditOfflineScore(int tokens);
    bool IsBotGame() const;
    // Online: one item of the in-game queue once the board is idle, or the head that never waits.
    void IngameQueueStep();
    // Online, after the last move of the last round: a result that does not come within
    // RESULT_WAIT_LIMIT ends the match as a link lost for good does.
    void ResultWaitStep();
    float resultWaitSince_ = -1;  // real time the wait began; -1: not waiting
    void RefreshPlayerData(int side, const PlayerGameData& data);
};

}  // namespace Brindle
