#pragma once
// The root of the lobby in the game scene "2_Game": it holds the lobby screens and the popups that
// several of them share, shows the lobby when the scene starts (from the title's start-up data) and
// after every match (after a full refresh from the web server), puts it away before a match, blurs
// the scene behind some popups under a top layer of widgets, and opens the community link for a
// player in a team. `instance` is the latest root made.
//
//   Lobby::instance->InitLobby(false);   // back from a match: ToS_REFRESH, then the redraw
//   Lobby::instance->CloseLobby();       // a match begins
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/render/RenderData.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class AudioData;
class UILoading;
class UILobby;

class Lobby : public Platform::Behaviour {
public:
    static Lobby* instance;

    Platform::Ref<UILobby> uiLobby;
    // Screens of later layers; each stays empty until it exists.
    Platform::Ref<Platform::GameObject> uiMenu, uiBooster, uiMilestone;
    Platform::Ref<Platform::GameObject> uiRewardPopup, uiRewardCharacter, uiRewardBooster, uiLeagueUp, uiGetMoney;
    Platform::Ref<Platform::GameObject> uILobbyFriends, uiPlayerInfoFriend;
    Platform::Ref<UILoading> uiLoading;
    Platform::Ref<Platform::GameObject> uiMatchLoading;
    // The camera blur behind popups: the lobby drawn before it shows dimmed and blurred while it is
    // on; and the widgets shown over it, only together with it.
    Platform::Ref<Platform::MobileBlur> blurForCam;
    Platform::Ref<Platform::GameObject> topUIs;

    // Makes the blur and the top layer (both off) on the lobby root, drawn right after the lobby
    // screen and before the popups that open over it.
    void CreateTopLayer();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitLobby(bool isFirst);
    void CloseLobby();
    void TurnOnTopUILayer();
    void TurnOffTopUILayer();
    // The lobby screen's gold counter, drawn again from the player state.
    void RefreshGold();
    // Hides the reward fly-in when it shows.
    void HideGetMoney();
    // A waiting today's-league reward: the league's data, then the reward while its weekday stays.
    void RequestTodayLeague();

private:
    void ChooseVoiceSet();
    void StartTeam();
};

}  // namespace Brindle
