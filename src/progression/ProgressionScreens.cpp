#include "progression/ProgressionScreens.h"

#include "data/AudioManager.h"
#include "data/GameData.h"
#include "data/TextDataManager.h"
#include "lobby/LobbyLinks.h"
#include "lobby/UILobby.h"
#include "lobby/UINickName.h"
#include "lobby/UIProfile.h"
#include "progression/ProgressLinks.h"
#include "ui/UiServiceHooks.h"
#include "net/web/WebServer.h"
#include "platform/ui/Widgets.h"
#include "ui/ProgressLayout.h"
#include "progression/UIFriends.h"
#include "progression/UIMailPopup.h"
#include "progression/UIPlayerInfo.h"
#include "progression/UIRanking.h"
#include "progression/UISetting.h"
#include "teams/TeamLinks.h"
#include "teams/UITeamInfo.h"
#include "teams/UITeamNotiMessage.h"

namespace Brindle {

using namespace Platform;
using ProgressLayout::PlayClick;
using ProgressLayout::SetShown;

namespace {

}  // namespace

void RegisterProgressionTemplates(Resources& resources) {
    UIMailPopup::RegisterTemplate(resources);
    UIRanking::RegisterTemplate(resources);
    UIPlayerInfo::RegisterTemplate(resources);
    UIPlayerInfoFriend::RegisterTemplate(resources);
    UIFriends::RegisterTemplate(resources);
    UISetting::RegisterTemplate(resources);
}

void ProgressionScreens::OpenMail() {
    PlayClick();
    if (UIMailPopup* popup = UIMailPopup::Get()) popup->Open();
}

void ProgressionScreens::OpenRanking() {
    PlayClick();
    if (WebServer* web = WebServer::instance)
        web->SendRequestRanking([] {
            PlayClick();
            if (UIRanking* screen = UIRanking::Get()) screen->Open();
        });
}

void ProgressionScreens::OpenFriends() {
    PlayClick();
    if (UIFriends* popup = UIFriends::Get()) popup->Open();
}

void ProgressionScreens::OpenSetting() {
    PlayClick();
    if (UISetting* popup = UISetting::Get()) popup->Open();
}

void ProgressionScreens::OpenMyDetails() {
    PlayClick();
    UIPlayerInfo* info = UIPlayerInfo::Get();
    if (!info) return;
    info->Open();
    if (GameData::myData) info->SetData(*GameData::myData, true);
    else info->SetDataMissing();
}

GameObject* AddProgressionEntries(GameObject& parent) {
    using namespace ProgressLayout;
    GameObject& panel = AddPanel(parent, "ProgressionEntries", {160, 430}, {360, 420}, {0.07f, 0.09f, 0.2f, 0.95f})->gameObject();
    struct Entry {
        const char* name;
        const char* textId;
        void (*open)();
    };
    const Entry entries[] = {{"btnMail", "UI_MENU_MAIL", &ProgressionScreens::OpenMail},
                             {"btnRanking", "UI_MENU_RANKING", &ProgressionScreens::OpenRanking},
                             {"btnFriend", "UI_MENU_FRIEND", &ProgressionScreens::OpenFriends},
                             {"btnSetting", "UI_MENU_SETTING", &ProgressionScreens::OpenSetting},
                             {"btnPlayer", "UI_PLAYER_INFO_TITLE", &ProgressionScreens::OpenMyDetails}};
    float y = 160;
    for (const Entry& e : entries) {
        CaptionButton b = AddButton(panel, e.name, {-20, y}, {280, 66}, kTabOffColor, 24);
        b.label->text = TextDataManager::GetText(e.textId, true);
        // Each entry puts the panel away as it opens its screen.
        b.button->onClick.AddListener([held = Ref<GameObject>(&panel), open = e.open] {
            if (GameObject* p = held.get()) p->SetActive(false);
            UiServiceHooks::TurnOffTopUILayer();
            open();
        });
        y -= 78;
    }
    CaptionButton close = AddButton(panel, "btnClose", {155, 180}, {44, 44}, kBadgeColor, 22);
    close.label->text.assign(1, 'X');
    close.button->onClick.AddListener([held = Ref<GameObject>(&panel)] {
        PlayClick();
        if (GameObject* p = held.get()) p->SetActive(false);
        UiServiceHooks::TurnOffTopUILayer();
    });
    return &panel;
}

void InstallProgressionLinks(GameObject& lobbyCanvas) {
    LobbyLinks::openPlayerInfo = [](const std::shared_ptr<P_PlayerStatsData>& data, bool isMine) {
        UIPlayerInfo* info = UIPlayerInfo::Get();
        if (!info) return;
        info->Open();
        if (data) info->SetData(*data, isMine);
        else info->SetDataMissing();
    };
    LobbyLinks::openRanking = [] {
        if (UIRanking* screen = UIRanking::Get()) screen->Open();
    };
    // The side menu's entries, and the own details' picture and name popups.
    LobbyLinks::openMail = [] {
        if (UIMailPopup* popup = UIMailPopup::Get()) popup->Open();
    };
    LobbyLinks::openFriends = [] {
        if (UIFriends* popup = UIFriends::Get()) popup->Open();
    };
    LobbyLinks::openSetting = [] {
        if (UISetting* popup = UISetting::Get()) popup->Open();
    };
    LobbyLinks::playerInfoUpdateFace = [] {
        if (UIPlayerInfo* info = UIPlayerInfo::instance) info->UpdateFace();
    };
    LobbyLinks::playerInfoUpdateNickName = [] {
        if (UIPlayerInfo* info = UIPlayerInfo::instance) info->UpdateNickName();
    };
    LobbyLinks::platformPictureUrl = [] {
        const auto own = ProgressLinks::Accounts().GetMyPlatformData();
        return own ? own->url : std::string();
    };
    ProgressLinks::openProfileChooser = [] {
        if (UIProfile* chooser = UIProfile::Get()) chooser->Open();
    };
    ProgressLinks::openNickName = [] {
        if (UINickName* popup = UINickName::Get()) popup->Open();
    };
    if (!LobbyLinks::openMenu) {
        GameObject* entries = AddProgressionEntries(lobbyCanvas);
        entries->SetActive(false);
        LobbyLinks::openMenu = [held = Ref<GameObject>(entries)] {
            if (GameObject* p = held.get()) {
                p->transform().SetAsLastSibling();
                p->SetActive(true);
            }
        };
    }
    // The battle page's invitation shares the friends popup's text through the same share sheet.
    if (!LobbyLinks::share) LobbyLinks::share = [](const std::string& text) { ProgressLinks::Accounts().Share(text); };
    ProgressLinks::lobbyRefreshProfile = [] {
        if (UILobby* lobby = UILobby::instance.get()) lobby->RefreshProfile();
    };
    ProgressLinks::lobbyOpenShopGold = [] {
        if (UILobby* lobby = UILobby::instance.get()) lobby->OnClickShop(true);
    };
    InstallTeamLinks();
}

void InstallTeamLinks() {
    // The rankings' team rows open the team info; the team screens lead back to the rankings, the
    // lobby's team page and the player details.
    ProgressLinks::openTeamInfo = [](const P_GuildInfoData& team, bool readOnly, bool joinable) {
        UITeamInfo* info = UITeamInfo::Get();
        if (!info) return;
        info->Open();
        if (readOnly) info->SetData(&team, true);
        else info->SetData(&team, joinable, true);
    };
    ProgressLinks::teamToast = [](const std::string& text) { UITeamNotiMessage::Toast(text); };
    TeamLinks::rankingClose = [] {
        if (UIRanking* screen = UIRanking::instance) screen->Close();
    };
    TeamLinks::rankingTeamTab = [] {
        if (UIRanking* screen = UIRanking::instance)
            if (UIRankingToggle* toggle = screen->uiToggle.get()) toggle->OnClickTeam();
    };
    TeamLinks::lobbyOpenTeamPage = [] {
        if (UILobby* lobby = UILobby::instance.get()) lobby->OnClickMode();
    };
    TeamLinks::openMemberDetail = [](const P_GuildMemberData& member, bool isMyGuild) {
        if (UIPlayerInfo* info = UIPlayerInfo::Get()) {
            info->Open();
            info->SetData(member, isMyGuild);
        }
    };
    TeamLinks::openRequestDetail = [](const P_PlayerStatsData& request, TeamLinks::Action decided) {
        if (UIPlayerInfo* info = UIPlayerInfo::Get()) {
            info->Open();
            info->SetData(request, std::move(decided));
        }
    };
}

}  // namespace Brindle
