#pragma once
// The templates of the mail, ranking, friend, settings and player-details screens.
//
//   RegisterProgressionTemplates();   // once, with the other templates
#include "platform/engine/Resources.h"

namespace Brindle {

void RegisterProgressionTemplates(Platform::Resources& resources = Platform::Resources::Get());

}  // namespace Brindle
