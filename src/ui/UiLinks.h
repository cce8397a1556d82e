#pragma once
// What the shared widgets and popups need of screens that live in later layers (the match
// controller, the lobby root). Those screens register themselves here, so this layer depends on
// none of them.
//
//   class GamePlay : public Behaviour, public MatchControllerLink {
//       void Awake() override { MatchControllerLink::instance = this; ... }
//       void OnDestroy() override { if (MatchControllerLink::instance == this) MatchControllerLink::instance = nullptr; }
//   };
//   LobbyRootLink::root = &lobbyObject;   // popups become its children
#include "platform/engine/GameObject.h"

namespace Brindle {

class AudioManager;

// The match controller of the game scene; null elsewhere.
class MatchControllerLink {
public:
    static MatchControllerLink* instance;
    virtual ~MatchControllerLink() = default;
    // Presses and releases on the board surface.
    virtual void TouchDown_MyTurn() = 0;
    virtual void TouchUp_MyTurn() = 0;
    // The scene's sound manager (may be null).
    virtual AudioManager* GetAudioManager() = 0;
};

// The lobby root of the game scene; reads null before the game scene is loaded.
struct LobbyRootLink {
    static Platform::Ref<Platform::GameObject> root;
};

// The lobby root's entries for the match: the lobby comes back after a match (with a refresh from
// the web server unless isFirst) and is put away before one. Null without a lobby root.
class LobbyLink {
public:
    static LobbyLink* instance;
    virtual ~LobbyLink() = default;
    virtual void InitLobby(bool isFirst) = 0;
    virtual void CloseLobby() = 0;
};

}  // namespace Brindle
