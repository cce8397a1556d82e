#pragma once
// The title scene "1_Title" as the client builds it: the scene's objects, then its links.
#include "app/TitleScene.h"

namespace Brindle::Platform {
class Engine;
}

namespace Brindle::Client {

void RegisterTitleScene(Platform::Engine& engine, TitleSceneOptions options);

}  // namespace Brindle::Client
