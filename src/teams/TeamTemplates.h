#pragma once
// The team screens' templates loaded by resource path (the team toast, the creation popup and its
// mark picker, the team info, the member list, the join requests and the member details); the page,
// its views and the row templates are built in place by their classes' Build.
//
//   RegisterTeamTemplates();   // once, at start-up
#include <functional>

#include "platform/engine/Resources.h"
#include "platform/ui/Widgets.h"
#include "teams/Scrolldrag_TeamLobby.h"

namespace Brindle {

// A team list (the room's, the search's) of the room's view height at a place, with its row template
// made by rowBuilder (none: no template).
Scrolldrag_TeamLobby* BuildTeamList(Platform::GameObject& parent, const char* name, Platform::Vector2 at,
                                    const std::function<void(Platform::GameObject&)>& rowBuilder);

// A one-line text field on a panel that takes its taps, with its shown text and its placeholder.
struct TeamInputField {
    Platform::InputField* field;
    Platform::Label* text;
    Platform::Label* placeholder;
};
TeamInputField BuildTeamInputField(Platform::GameObject& parent, const char* name, Platform::Vector2 at,
                                   Platform::Vector2 size, int fontSize);

void RegisterTeamTemplates(Platform::Resources& resources = Platform::Resources::Get());

}  // namespace Brindle
