#pragma once
// The team screens' templates loaded by resource path (the team toast, the team info, the member
// list and the join requests); the page, the room and
// the row template are built in place by their classes' Build.
//
//   RegisterTeamTemplates();   // once, at start-up
#include "platform/engine/Resources.h"

namespace Brindle {

void RegisterTeamTemplates(Platform::Resources& resources = Platform::Resources::Get());

}  // namespace Brindle
