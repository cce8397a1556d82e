#pragma once
// The entries of the mail, ranking, friend, settings and own-details screens, and their templates.
// The side menu's entries do exactly these; until it exists, a strip of entry buttons on the lobby
// screen leads to them.
//
//   RegisterProgressionTemplates();                 // once, with the other templates
//   ProgressionScreens::OpenRanking();              // ToS_TOP_RANKING, then the rankings
//   InstallProgressionLinks(lobbyCanvas);           // the lobby's buttons lead here
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace Brindle {

void RegisterProgressionTemplates(Platform::Resources& resources = Platform::Resources::Get());

struct ProgressionScreens {
    static void OpenMail();
    static void OpenRanking();
    static void OpenFriends();
    static void OpenSetting();
    static void OpenMyDetails();
};

// The entry buttons (mail, rankings, friends, settings, own details) in a panel under the parent,
// with a close button; shown by ShowProgressionEntries.
Platform::GameObject* AddProgressionEntries(Platform::GameObject& parent);

// The lobby's ways into these screens: its player buttons open the own details, the battle page's
// ranking button the rankings; until the side menu exists, the top bar's menu button opens the
// entries panel; the battle page's invitation goes to the share sheet. The lobby's face and shop page
// serve the friends, settings and rankings.
void InstallProgressionLinks(Platform::GameObject& lobbyCanvas);
// The hooks between these screens and the team screens (a part of InstallProgressionLinks).
void InstallTeamLinks();

}  // namespace Brindle
