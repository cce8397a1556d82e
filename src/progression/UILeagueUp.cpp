/*
 * Shows the league a player has just reached and closes itself after a delay. Open takes the
 * league id out of the reward string, raises the lobby's top layer, fills in name and emblem and
 * starts the CloseAfter routine. Both the timer and a press end in OnClickClose, which takes the
 * layer down again.
 */
#include "progression/UILeagueUp.h"

#include "app/Lobby.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "lobby/LobbyLinks.h"
#include "match/UIGameLooks.h"
#include "ui/UiServiceHooks.h"

namespace Brindle {

using namespace Platform;

void UILeagueUp::Awake() {
    UIPopupBase::Awake();
    instance = this;
    if (Label* l = textTitle.get()) l->text = TextDataManager::GetText("UI_MILESTONE_GRADE_UP", true);
    // The celebration draws over the lobby's top layer.
    Util::ChangeLayersRecursively(fx.get(), "UI_TOP");
}

void UILeagueUp::OnDestroy() {
    if (instance.get() == this) instance.Reset();
}

void UILeagueUp::Open(const std::string& reward) {
    // The id is what follows the first colon: "LEAGUE:S2" gives "S2". Without a colon the id is
    // empty.
    const auto colon = reward.find(':');
    const std::string id = colon == std::string::npos ? std::string() : reward.substr(colon + 1);
    if (Lobby* lobby = Lobby::instance) lobby->TurnOnTopUILayer();
    UIPopupBase::Open();
    SetLeague(id);
    StartRoutine("CloseAfter", [this] { return CloseAfter(); });
    LobbyLinks::PlaySound("Out_reward");
}

Routine UILeagueUp::CloseAfter() {
    co_await WaitForSeconds(closeTime);
    OnClickClose();
}

void UILeagueUp::SetLeague(const std::string& id) {
    const ResourceManager* tables = ResourceManager::instance;
    const auto league = tables ? tables->GetLeagueAssetData(std::string_view(id)) : nullptr;
    if (!league) return;  // keeps what it showed before
    shownLeague = id;
    if (Label* l = textLeague.get()) l->text = TextDataManager::GetText(league->leagueName, true);
    if (Image* emblem = imgEmblem.get())
        emblem->sprite = UIGameLooks::OrPlaceholder(ResourceManager::GetLeagueImage(league->icon), "UIResources/UIEmblem/" + league->icon);
}

void UILeagueUp::OnClickClose() {
    // Stops the pending timer, so that a popup closed by hand and opened again is not shut by the
    // earlier countdown.
    StopRoutine("CloseAfter");
    UIPopupBase::OnClickClose([] {
        if (Lobby* lobby = Lobby::instance) lobby->TurnOffTopUILayer();
    });
}

}  // namespace Brindle
