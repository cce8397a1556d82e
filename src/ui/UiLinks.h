#pragma once
// What the shared widgets and popups need of screens that live in later layers: the match controller
// (presses on the board surface, its sound manager) and the lobby root (the parent of the popups,
// shown again after the loading show; put away before a match and back after one). The composition
// roots of the executable set them (src/main); each answers for the scene as it is at the call (no
// match controller, no lobby root: nothing, or null).
//
//   UiLinks::lobbyRoot = [] { return Lobby::instance ? &Lobby::instance->gameObject() : nullptr; };
//   if (GameObject* root = UiLinks::lobbyRoot()) popup.SetParent(&root->transform(), false);
#include "platform/engine/GameObject.h"
#include "platform/engine/Link.h"

namespace Brindle {

class AudioManager;

struct UiLinks {
    template <class Signature>
    using Link = Platform::Link<Signature>;

    // GamePlay::TouchDown_MyTurn and TouchUp_MyTurn: presses and releases on the board surface.
    inline static Link<void()> touchDownMyTurn{"UiLinks::touchDownMyTurn", Platform::kInMatch};
    inline static Link<void()> touchUpMyTurn{"UiLinks::touchUpMyTurn", Platform::kInMatch};
    // The match controller's sound manager (null without one).
    inline static Link<AudioManager*()> matchAudioManager{"UiLinks::matchAudioManager", Platform::kEverywhere};

    // The lobby root of the game scene: the popups become its children (null before the game scene).
    inline static Link<Platform::GameObject*()> lobbyRoot{"UiLinks::lobbyRoot", Platform::kEverywhere};
    // Lobby::InitLobby: the lobby comes back after a match (with a refresh from the web server unless
    // isFirst). Lobby::CloseLobby: the lobby is put away before one. Nothing without a lobby root.
    inline static Link<void(bool isFirst)> initLobby{"UiLinks::initLobby", Platform::kInMatch};
    inline static Link<void()> closeLobby{"UiLinks::closeLobby", Platform::kInMatch};
};

}  // namespace Brindle
