#include "lobby/LobbyScreens.h"

#include "lobby/UIBonus.h"
#include "lobby/UIBooster.h"
#include "lobby/UIBoosterCard.h"
#include "lobby/UILobby.h"
#include "lobby/UIRewardCharacter.h"

namespace Brindle {

LobbyScreens BuildLobbyScreens(Platform::GameObject& canvas) {
    LobbyScreens screens;
    screens.lobby = UILobby::Create(canvas);
    screens.booster = UIBooster::Create(canvas);
    UIBonus::InstallLinks();
    return screens;
}

void RegisterLobbyTemplates(Platform::Resources& resources) {
    resources.RegisterTemplate(BoosterCardView::RESOURCE_PATH, UIBoosterCard::Build);
    UIRewardCharacter::RegisterTemplate(resources);
    UICharacterInfo::RegisterTemplate(resources);
    UIBonus::RegisterTemplate(resources);
}

}  // namespace Brindle
