#pragma once
// The entries of the mail, ranking, friend, settings and own-details screens, and their templates.
// The side menu's entries do exactly these; until it exists, a strip of entry buttons on the lobby
// screen leads to them.
//
//   RegisterProgressionTemplates();                 // once, with the other templates
//   ProgressionScreens::OpenRanking();              // ToS_TOP_RANKING, then the rankings
//   AddProgressionEntries(lobbyScreen);             // the strip on the lobby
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

// The strip of entry buttons (mail, rankings, friends, settings, own details) under the parent.
Platform::GameObject* AddProgressionEntries(Platform::GameObject& parent);

}  // namespace Brindle
