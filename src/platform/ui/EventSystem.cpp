#include "platform/ui/EventSystem.h"

namespace Brindle::Platform {

void EventSystem::Process(Engine&, const std::vector<InputEvent>&) {}

}  // namespace Brindle::Platform
