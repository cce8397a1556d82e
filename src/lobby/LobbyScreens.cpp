/*
 * Creates the lobby, booster and menu screens on a canvas, and registers templates for the other
 * lobby views. The two functions are independent: one returns the screens it made, the other only
 * adds entries to the given resources.
 */
#include "lobby/LobbyScreens.h"

#include "lobby/UIBonus.h"
#include "lobby/UIBooster.h"
#include "lobby/UIBoosterCard.h"
#include "lobby/UIFreeGold.h"
#include "lobby/UILobby.h"
#include "lobby/UIMenu.h"
#include "lobby/UINickName.h"
#include "lobby/UIProfile.h"
#include "lobby/UIRewardCharacter.h"

namespace Brindle {

LobbyScreens BuildLobbyScreens(Platform::GameObject& canvas) {
    LobbyScreens screens;
    screens.lobby = UILobby::Create(canvas);
    screens.booster = UIBooster::Create(canvas);
    screens.menu = UIMenu::Create(canvas);
    return screens;
}

void RegisterLobbyTemplates(Platform::Resources& resources) {
    // The card's path and build function come from two different types, so they are paired here;
    // the other views register themselves.
    resources.RegisterTemplate(BoosterCardView::RESOURCE_PATH, UIBoosterCard::Build);
    UIRewardCharacter::RegisterTemplate(resources);
    UICharacterInfo::RegisterTemplate(resources);
    UIFreeGold::RegisterTemplate(resources);
    UIProfile::RegisterTemplate(resources);
    UINickName::RegisterTemplate(resources);
    UIBonus::RegisterTemplate(resources);
}

}  // namespace Brindle
