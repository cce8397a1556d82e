#pragma once
// The lobby screen of the game scene. For now it holds what the lobby root and a player need before
// the five pages exist: the player's name, trophies, gold, energy and tickets from the player state,
// and the battle button, which starts the single game against the bot. Its back action asks whether
// to quit.
//
//   auto* lobby = UILobby::Create(canvas);
//   lobby->onPlaySingleGame = [] { ... };   // the scene starts the match
//   lobby->RefreshData(true);
#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class UILobby : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Label> txtNickname, txtTrophy, txtGold, txtEnergy, txtTickets, txtTitle;
    Platform::Ref<Platform::Button> btnBattle;
    Platform::Ref<Platform::Label> txtBattle;
    std::function<void()> onPlaySingleGame;
    int refreshCount = 0;  // how often the screen was redrawn

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Redraws the screen from the player state; isFirst: the first drawing after the title.
    void RefreshData(bool isFirst);
    void OnClickBattle();
    void OnBack();

    // Builds the screen (full size, hidden) under the parent.
    static UILobby* Create(Platform::GameObject& parent);
};

}  // namespace Brindle
