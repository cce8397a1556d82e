#pragma once
// The title scene "1_Title": its objects on the 720 x 1280 canvas (background, title characters and
// logo with its effects, the login buttons, the tap-to-start label, the bottom panel with the gauge,
// the hopping mascot, the state and version labels and the legal notice), the terms consent screen,
// the system dialog and loading overlay, the table downloader, the title music and the Title
// controller; the objects that serve both scenes are made on its first load.
//
//   engine.RegisterScene(TITLE_SCENE, [](Engine& e) { BuildTitleScene(e, {}); });   // with the links set
//   engine.LoadScene(TITLE_SCENE);
#include <functional>
#include <string>

#include "app/Title.h"

namespace Brindle::Platform {
class Engine;
}

namespace Brindle {

inline constexpr const char* TITLE_SCENE = "1_Title";

struct TitleSceneOptions {
    // Each state the title enters and the text id it shows.
    std::function<void(Title::LoginState state, const std::string& textId)> onStateShown;
};

// Builds the scene's objects into the engine (a scene builder's body).
void BuildTitleScene(Platform::Engine& engine, const TitleSceneOptions& options);

// The generated pictures the title uses where the package has no art (mascot frames, logo, login
// buttons); registered so that they load without a missing-file line.
void RegisterTitleArt();

}  // namespace Brindle
