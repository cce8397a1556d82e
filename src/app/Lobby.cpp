/*
 * Shows the lobby around matches and starts the requests that follow its first appearance. Start
 * picks the voice set, opens the lobby when the start-up object exists or closes it when it does
 * not, and last asks for the guild details that lead to the community link. InitLobby and
 * CloseLobby put the same shared screens away and differ in what they do with the lobby screen,
 * the music and attribution. Web replies that touch the lobby look it up again, since it may be
 * gone by then.
 */
#include "app/Lobby.h"

#include "app/EssentialObject.h"
#include "app/UIGetMoney.h"
#include "app/services/AppsFlyerManager.h"
#include "data/AudioData.h"
#include "data/AudioManager.h"
#include "data/GameData.h"
#include "data/TextDataManager.h"
#include "lobby/UILobby.h"
#include "match/UIMatchLoading.h"
#include "match/GamePlay.h"
#include "net/socket/SocketManager.h"
#include "net/web/WebServer.h"
#include "platform/engine/Log.h"
#include "ui/UISystemLoading.h"
#include "ui/UiRefs.h"

namespace Brindle {

using Platform::Log;

Lobby* Lobby::instance = nullptr;

namespace {

// The place in the manager's audioDatas that holds the voices; ChooseVoiceSet replaces this entry
// and leaves the others as they are.
constexpr std::size_t kVoiceEntry = 3;

using UiRefs::SetShown;

// The matchmaking screen ends its search when it hides; its object stays for the next one.
void HideMatchLoading(const Platform::Ref<Platform::GameObject>& screen) {
    if (UIMatchLoading* search = UIMatchLoading::instance) search->HideLoading();
    else SetShown(screen, false);
}

// The match's own manager comes first, the shared one only when there is no match object or it has
// no manager. Voices and lobby music both go through here, so they reach the same manager.
AudioManager* MatchSounds() {
    if (GamePlay* play = GamePlay::instance)
        if (AudioManager* manager = play->GetAudioManager()) return manager;
    return AudioManager::instance.get();
}

}  // namespace

void Lobby::Awake() {
    instance = this;
}

void Lobby::OnDestroy() {
    // A newer root may already have taken `instance`, and the old root's end must not clear it.
    if (instance == this) instance = nullptr;
}

void Lobby::Start() {
    if (instance != this) return;
    ChooseVoiceSet();
    if (EssentialObject::instance) {
        InitLobby(true);
        RequestTodayLeague();
    } else {
        CloseLobby();
    }
    StartTeam();
}

void Lobby::ChooseVoiceSet() {
    GamePlay* play = GamePlay::instance;
    AudioManager* manager = MatchSounds();
    if (!play || !manager || play->voiceAudioDatas.empty()) return;
    const std::string language = TextDataManager::GetNowLanguageString();
    // Korean wants set 2, Japanese set 1, any other language set 0. The next line limits this to
    // the sets present: with two sets, "ko" gives min(2, 1) = 1. The empty list has returned
    // above, so size() - 1 cannot wrap.
    const std::size_t wanted = language == "ko" ? 2 : language == "ja" ? 1 : 0;
    const std::size_t pick = std::min(wanted, play->voiceAudioDatas.size() - 1);
    if (manager->audioDatas.size() <= kVoiceEntry) manager->audioDatas.resize(kVoiceEntry + 1);
    manager->audioDatas[kVoiceEntry] = play->voiceAudioDatas[pick];
    manager->Init();
}

void Lobby::RequestTodayLeague() {
    const int day = GameData::GetTodayLeagueRewardDayOfWeek();
    // A negative day means that no reward waits.
    if (day < 0) return;
    Log::Info("--UITodayLeaguePopup-SendRequestTodayLeague(" + std::to_string(day) + ")");
    WebServer* web = WebServer::instance;
    if (!web) return;
    web->SendRequestTodayLeague([day] {
        // The day is compared again when the league data arrives. If 3 was asked for and the value
        // is now another one, the reward request is not sent.
        if (GameData::GetTodayLeagueRewardDayOfWeek() != day) return;
        if (WebServer* w = WebServer::instance) w->SendRequestTodayLeagueReward([] {
            if (Lobby* lobby = Lobby::instance) lobby->RefreshGold();
        });
    });
}

void Lobby::StartTeam() {
    const int guild = GameData::myGuildId;
    // Guild ids start at 1; zero or less is a player without a team.
    if (guild <= 0) return;
    WebServer* web = WebServer::instance;
    if (!web) return;
    web->SendGuildDetailInfo(guild, [] {
        if (SocketManager* sockets = SocketManager::instance) sockets->CommSocketConnect();
        else Log::Info("Lobby : no socket manager for the community link");
    });
}

void Lobby::InitLobby(bool isFirst) {
    UILobby* screen = uiLobby.get();
    if (screen) screen->gameObject().SetActive(true);
    SetShown(uiMenu, false);
    SetShown(uiBooster, false);
    if (auto* loading = uiLoading.get()) loading->HideLoading();
    HideMatchLoading(uiMatchLoading);

    if (isFirst) {
        if (screen) screen->RefreshData(true);
    } else if (WebServer* web = WebServer::instance) {
        // The redraw waits for the reply, so the screen shows the refreshed state. The Ref turns a
        // reply that outlives this lobby into a no-op.
        web->SendRefreshData([self = Platform::Ref<Lobby>(this)] {
            if (Lobby* lobby = self.get())
                if (UILobby* s = lobby->uiLobby.get()) s->RefreshData(true);
        });
    } else if (screen) {
        screen->RefreshData(true);  // no web client (an offline scene): the state as it is
    }

    if (AudioManager* sounds = MatchSounds()) sounds->PlayBgm("bgm_lobby");
    if (AppsFlyerManager* attribution = AppsFlyerManager::instance) {
        attribution->SendInviteFriend(GameData::deeplinkUserId);
        attribution->SendEventTrack("3_Lobby entry complete", {});
    }
}

void Lobby::CloseLobby() {
    if (UILobby* screen = uiLobby.get()) screen->gameObject().SetActive(false);
    SetShown(uiMenu, false);
    SetShown(uiBooster, false);
    if (auto* loading = uiLoading.get()) loading->HideLoading();
    HideMatchLoading(uiMatchLoading);
}

void Lobby::CreateTopLayer() {
    Platform::GameObject& root = gameObject();
    Platform::GameObject* blur = root.AddChild("blurForCam");
    blurForCam = blur->AddComponent<Platform::MobileBlur>();
    blurForCam->SetEnabled(false);
    Platform::GameObject* top = root.AddChild("topUIs");
    top->AddComponent<Platform::RectTransform>()->SetStretch();
    top->SetActive(false);
    topUIs = top;
    // Over the lobby screen, under everything that opens over it.
    if (UILobby* screen = uiLobby.get()) {
        // With the lobby screen at index 2, the blur goes to 3 and the top layer to 4.
        const int above = screen->transform().GetSiblingIndex() + 1;
        blur->transform().SetSiblingIndex(above);
        top->transform().SetSiblingIndex(above + 1);
    }
}

void Lobby::TurnOnTopUILayer() {
    if (Platform::MobileBlur* blur = blurForCam.get()) blur->SetEnabled(true);
    SetShown(topUIs, true);
}

void Lobby::TurnOffTopUILayer() {
    if (Platform::MobileBlur* blur = blurForCam.get()) blur->SetEnabled(false);
    SetShown(topUIs, false);
}

void Lobby::RefreshGold() {
    if (UILobby* screen = uiLobby.get()) screen->RefreshGold();
}

void Lobby::HideGetMoney() {
    Platform::GameObject* object = uiGetMoney.get();
    UIGetMoney* flyIn = object ? object->GetComponent<UIGetMoney>() : nullptr;
    if (flyIn && flyIn->IsShow()) flyIn->Hide();
}

}  // namespace Brindle
