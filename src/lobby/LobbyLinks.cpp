#include "lobby/LobbyLinks.h"

#include "data/AudioManager.h"
#include "platform/engine/Log.h"

namespace Brindle {

void LobbyLinks::Run(const Action& action, const char* what) {
    if (action) {
        action();
        return;
    }
    Platform::Log::Info(std::string("Lobby : ") + what + " is not available yet");
}

void LobbyLinks::PlaySound(std::string_view name) {
    if (AudioManager* sounds = AudioManager::instance.get()) sounds->PlaySound(name);
}

void LobbyLinks::StartMatch(const BoosterAssetData& booster, bool isTodayGameMode) {
    if (startMatch) startMatch(booster, isTodayGameMode);
    else Platform::Log::Error("Lobby : no matchmaking to start");
}

void LobbyLinks::Reset() {
    openPlayerInfo = nullptr;
    openMenu = refreshMenuBadge = openMilestone = openRanking = sendRequestTodayLeague = openFreeGold = nullptr;
    refreshTodayLeagueButton = nullptr;
    share = nullptr;
    hideGetMoney = nullptr;
    isStartedFromTitle = nullptr;
    openMail = openFriends = openSetting = playerInfoUpdateFace = playerInfoUpdateNickName = nullptr;
    platformPictureUrl = nullptr;
    loadFacebookPicture = nullptr;
    tutorialInit = startLobbyTutorial = startBoosterTutorial = nullptr;
    setNextTutorial = nullptr;
    lobbyToIngame = nullptr;
    startMatch = nullptr;
}

}  // namespace Brindle
