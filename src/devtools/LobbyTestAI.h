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
#include "platform/engine/GameObject.h"

namespace Brindle {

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

    void Awake() override;
    void OnDestroy() override;

    void StartAI();
    void StopAI();
    void TestSend();
    void LoopGameTestModeAndChar();
    void SendTestGameMode();
    void ChangeCharacter();
    void PlayAI();

    static bool IsBoosterOpen();  // the booster choice shown
    static bool IsLobbyShown();   // the lobby root shown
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
    static bool IsShown(const Platform::Ref<Platform::GameObject>& object);
    bool IsResultShown() const;
    void PressResultOk() const;
    bool IsTimeUpShown() const;
};

}  // namespace Brindle
