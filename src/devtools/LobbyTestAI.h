#pragma once
// The automatic test player: plays online matches by itself, one after another, through the lobby's
// own booster choice and Play, the match controller and the board, with the finder's moves; closes
// the result screen and starts over. Before each match it tells the developer tool server which game
// mode this account plays next. Game modes, characters and owned boosters cycle, boosters fastest.
//
//   GameData::testAI = true;
//   lobbyTestAI->StartAI();          // the settings screen's hidden button
//   GameData::testAI = false;
//   lobbyTestAI->StopAI();           // ends the run wherever it stands
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace Brindle {

class BoosterAssetData;
class UIGame;

class LobbyTestAI : public Platform::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "LobbyTestAI";
    static constexpr const char* TOOL_PATH = "Tools/DoAction";
    static LobbyTestAI* instance;

    Platform::Ref<UIGame> uiGame;
    float AIDelay = 5;
    bool isUseHammer = false;
    int loopGameModeIndex = 0, loopCharacterIndex = 0, loopBoosterIndex = 0;
    int loopPlayingCount = 0;
    int gamePlayCount = 1;
    std::string gameModeIDs, boosterIDs, characterIDs;
    std::vector<std::string> lstGameModeID, lstBoosterID, lstCharacterID;

    // The lobby screens it drives; the scene sets them (an unset one answers false and does nothing).
    struct Screens {
        std::function<bool()> isBoosterOpen;                          // UIBooster shown
        std::function<void(bool isTodayGameMode)> openBooster;        // UIBooster::Open
        std::function<void(const BoosterAssetData&)> selectBooster;   // UIBooster::OnSelectBooster
        std::function<void()> playGame;                               // UIBooster::OnClickPlayGame
        std::function<bool()> isLobbyShown;                           // the lobby root shown
        std::function<bool()> isGetMoneyShown;                        // the trophy and gold fly-in
        std::function<bool()> isMilestoneShown;
        std::function<void()> hideMilestone;
    };
    Screens screens;

    void Awake() override;
    void OnDestroy() override;

    void StartAI();
    void StopAI();
    void TestSend();
    void LoopGameTestModeAndChar();
    void SendTestGameMode();
    void ChangeCharacter();
    void PlayAI();

    // The owned entries of lstBoosterID, in its order: what the booster index walks.
    std::vector<std::string> OwnedBoosters() const;
    // The developer tool request's form body and address (the setting, else the web start address).
    static std::string ToolFormBody(const std::string& userID, const std::string& modeID);
    static std::string ToolURL();

private:
    Platform::Routine CoTestAI();
    void StartPost(const std::string& userID, const std::string& modeID);
    Platform::Routine PostProcess(std::string userID, std::string modeID);
    int posts_ = 0;
    bool IsResultShown() const;
    void PressResultOk() const;
    bool IsTimeUpShown() const;
};

}  // namespace Brindle
