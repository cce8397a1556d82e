// The links of the game scene with the lobby: the lobby, progression, team and tutorial screens, the
// web client's replies to them and the team state's ways to the team page.
#include "main/ClientWiring.h"

#include "app/Lobby.h"
#include "app/UIGetMoney.h"
#include "data/GameData.h"
#include "lobby/LobbyLinks.h"
#include "lobby/LobbyPageLinks.h"
#include "lobby/UIBonus.h"
#include "lobby/UIBooster.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyMission.h"
#include "net/socket/SocketManager.h"
#include "net/web/WebCommandLinks.h"
#include "net/web/WebReplyPopups.h"
#include "progression/ProgressLinks.h"
#include "progression/UIFriends.h"
#include "progression/UIMailPopup.h"
#include "progression/UIMilestone.h"
#include "progression/UIPlayerInfo.h"
#include "progression/UIRanking.h"
#include "progression/UISetting.h"
#include "progression/UITodayLeague.h"
#include "teams/TeamLinks.h"
#include "teams/UILobbyTeam.h"
#include "teams/UILobbyTeamRoom.h"
#include "teams/UITeamCreate.h"
#include "teams/UITeamMemberList.h"
#include "tutorial/TutorialManager.h"
#include "ui/UISystemPopup.h"
#include "ui/UiServiceHooks.h"

namespace Brindle::Client {

namespace {

// These three look the screen up on each call instead of keeping a pointer, so a link set before
// the screen exists still finds it later. Any of them can return null, and the callers test for
// that.
UILobby* LobbyScreen() { return UILobby::instance.get(); }
UILobbyTeam* TeamPage() { return UILobbyTeam::instance; }
TutorialManager* Director() { return TutorialManager::instance; }

// The player details popup, opened.
UIPlayerInfo* OpenPlayerInfo() {
    // Null when there is no popup to open. Otherwise the popup is already open when the caller
    // gets it, so the team links below open first and fill in the data second.
    UIPlayerInfo* info = UIPlayerInfo::Get();
    if (info) info->Open();
    return info;
}

// The settings screen's replay of a lesson: the step saved, the director re-initialised and the
// lesson's lobby step started; false without a director.
Platform::Link<bool()>::Function Replay(TutorialManager::TUTORIAL_STEP step, void (TutorialManager::*start)()) {
    // Only the step and the method pointer are captured. The director is looked up when the link
    // is called, so the closure can be built while no director exists.
    return [step, start] {
        TutorialManager* d = Director();
        if (!d) return false;
        // The order matters: the step is stored before Init and the start method run, so both find
        // the requested step already saved.
        d->SaveTutorialStep(step);
        d->Init();
        (d->*start)();
        // True says that the lesson was started, not that it has finished.
        return true;
    };
}

// Each lambda here finds its screen at the moment of the call. With the screen missing, an action
// does nothing and a query gives a neutral answer (false, zero or an empty list), so callers need
// no check of their own.
void WireLobbyScreens() {
    // ---- the lobby root: its top layer over the blur, its gold counter ----
    UiServiceHooks::turnOnTopUILayer = [] {
        if (Lobby* lobby = Lobby::instance) lobby->TurnOnTopUILayer();
    };
    UiServiceHooks::turnOffTopUILayer = [] {
        if (Lobby* lobby = Lobby::instance) lobby->TurnOffTopUILayer();
    };
    UiServiceHooks::refreshGold = [] {
        if (Lobby* lobby = Lobby::instance) lobby->RefreshGold();
    };
    UiServiceHooks::bonusPlayADSuccess = [] {
        if (UIBonus* page = UIBonus::instance) page->PlayADSuccess();
    };
    LobbyLinks::hideGetMoney = [] {
        if (Lobby* lobby = Lobby::instance) lobby->HideGetMoney();
    };

    // ---- the player state's ways to the lobby: not enough gold leads to the shop ----
    GameData::ui.openConfirmDialog = [](const std::string& title, const std::string& text, std::function<void()> onOk) {
        // The callback is moved into the dialog. Without a dialog it is dropped and never runs, so
        // the caller cannot count on an answer.
        if (UISystemPopup* dialog = UISystemPopup::instance) dialog->Open(title, text, nullptr, std::move(onOk));
    };
    // A missing panel counts as closed, so the query can be asked in a scene without one.
    GameData::ui.isBoosterPopupOpen = [] { return UIBooster::instance.get() && UIBooster::instance.get()->IsOpen(); };
    GameData::ui.closeBoosterPopup = [] {
        if (UIBooster* panel = UIBooster::instance.get()) panel->Close();
    };
    GameData::ui.isTeamCreateOpen = [] { return UITeamCreate::instance && UITeamCreate::instance->IsOpen(); };
    GameData::ui.closeTeamCreate = [] {
        if (UITeamCreate* popup = UITeamCreate::instance) popup->Close();
    };
    GameData::ui.showShopGold = [] {
        if (UILobby* lobby = LobbyScreen()) lobby->OnClickShop(true);
    };

    // ---- the web client's replies to the lobby's pages and the bonus roulette ----
    WebCommandLinks::refreshBadge = [] {
        if (UILobby* lobby = LobbyScreen()) lobby->RefreshBadge();
    };
    WebCommandLinks::missionExpectedRewards = [] {
        UILobby* lobby = LobbyScreen();
        // Two things can be missing, the lobby and its mission page, and either one gives an empty
        // list. The caller receives a copy, so later changes to the page's list do not reach it.
        const UILobbyMission* page = lobby ? lobby->uiMission.get() : nullptr;
        return page ? page->lstSendGetReward : std::vector<std::string>{};
    };
    WebCommandLinks::rouletteRun = [](const std::string& spin, const std::vector<std::string>& rewards) {
        if (UIBonus* page = UIBonus::instance) page->RouletteRun(spin, rewards);
    };
    // Zero also stands for a missing bonus page; the caller cannot tell the two cases apart.
    WebCommandLinks::dailyBonusAdCount = [] { return UIBonus::instance ? UIBonus::instance->GetDailyBonusADCount() : 0; };
}

void WireProgressionScreens() {
    // ---- the lobby's ways to the player details, the side menu's entries, the road, the rankings ----
    LobbyLinks::openPlayerInfo = [](const std::shared_ptr<P_PlayerStatsData>& data, bool isMine) {
        // Only the raw pointer is handed on, so OpenFor gets no share in the ownership, and an
        // empty shared_ptr arrives there as null.
        UIPlayerInfo::OpenFor(data.get(), isMine);
    };
    LobbyLinks::openMail = [] {
        if (UIMailPopup* popup = UIMailPopup::Get()) popup->Open();
    };
    LobbyLinks::openFriends = [] {
        if (UIFriends* popup = UIFriends::Get()) popup->Open();
    };
    LobbyLinks::openSetting = [] {
        if (UISetting* popup = UISetting::Get()) popup->Open();
    };
    // This link and the next read the instance directly and do not open anything: they refresh
    // player details that already exist and otherwise do nothing.
    LobbyLinks::playerInfoUpdateFace = [] {
        if (UIPlayerInfo* info = UIPlayerInfo::instance) info->UpdateFace();
    };
    LobbyLinks::playerInfoUpdateNickName = [] {
        if (UIPlayerInfo* info = UIPlayerInfo::instance) info->UpdateNickName();
    };
    LobbyLinks::openRanking = [] {
        if (UIRanking* screen = UIRanking::Get()) screen->Open();
    };
    LobbyLinks::openMilestone = [] {
        if (UIMilestone* road = UIMilestone::instance.get()) road->Open();
    };

    // ---- today's league: the battle page's button, the popup, the web client's replies ----
    LobbyLinks::sendRequestTodayLeague = [] { UITodayLeaguePopup::SendRequestTodayLeague(); };
    LobbyLinks::openTodayLeaguePopup = [] {
        if (UITodayLeaguePopup* popup = UITodayLeaguePopup::Get()) popup->Open();
    };
    LobbyLinks::refreshTodayLeagueButton = [] {
        if (UITodayLeagueBtn* button = UITodayLeagueBtn::instance.get()) button->RefreshData();
    };
    LobbyLinks::testRefreshTodayLeagueButton = [](TodayLeagueType type) {
        if (UITodayLeagueBtn* button = UITodayLeagueBtn::instance.get()) button->TestRefreshData(type);
    };
    WebCommandLinks::markFirstInTodayLeague = [] {
        if (UITodayLeagueBtn* button = UITodayLeagueBtn::instance.get()) button->SetFirstInTodayLeague();
    };
    // Both conditions must hold: a popup that exists but is not shown answers false.
    WebCommandLinks::isTodayLeaguePopupShowing = [] {
        UITodayLeaguePopup* popup = UITodayLeaguePopup::Get();
        return popup && popup->IsShown();
    };
    WebCommandLinks::openTodayLeaguePopup = [](const std::vector<std::string>& addResult) {
        // Without the popup the reply's rewards still show, on their own.
        if (UITodayLeaguePopup* popup = UITodayLeaguePopup::Get()) popup->Open(addResult);
        else WebReplyPopups::OpenRewards(addResult);
    };
}

void WireTeamScreens() {
    // ---- the team page's ways to the lobby root, the rankings and the player details ----
    TeamLinks::lobbyPage = [] {
        UILobby* lobby = LobbyScreen();
        // The value -1 means that no lobby page is on screen. It covers a missing lobby and also
        // one that is hidden through a parent: if the lobby's own object is active but its parent
        // is switched off, activeInHierarchy is false and the answer is still -1.
        return lobby && lobby->gameObject().activeInHierarchy() ? lobby->CurrentPage() : -1;
    };
    TeamLinks::refreshBadge = [] {
        if (UILobby* lobby = LobbyScreen()) lobby->RefreshBadge();
    };
    TeamLinks::lobbyOpenTeamPage = [] {
        if (UILobby* lobby = LobbyScreen()) lobby->OnClickMode();
    };
    TeamLinks::rankingClose = [] {
        if (UIRanking* screen = UIRanking::instance) screen->Close();
    };
    // Switches the tab of a ranking screen that already exists and does not open one. The screen
    // and its toggle are checked separately, since either may be absent.
    TeamLinks::rankingTeamTab = [] {
        if (UIRanking* screen = UIRanking::instance)
            if (UIRankingToggle* toggle = screen->uiToggle.get()) toggle->OnClickTeam();
    };
    TeamLinks::openMemberDetail = [](const P_GuildMemberData& member, bool isMyGuild) {
        if (UIPlayerInfo* info = OpenPlayerInfo()) info->SetData(member, isMyGuild);
    };
    // Unlike the member link above, this one carries a callback for the decision. It is moved into
    // the popup, and is dropped unused when there is no popup.
    TeamLinks::openRequestDetail = [](const P_PlayerStatsData& request, TeamLinks::Action decided) {
        if (UIPlayerInfo* info = OpenPlayerInfo()) info->SetData(request, std::move(decided));
    };

    // ---- the team state's ways to the team page and the community link ----
    auto& team = GameData::teamUi;
    team.isTeamPageShowing = [] { return TeamPage() && TeamPage()->IsShowing(); };
    // Goes through the TeamLinks link at call time instead of repeating its body, so both badge
    // refreshes stay the same if that link is ever set to something else.
    team.refreshBadge = [] { TeamLinks::refreshBadge(); };
    team.guildRoomTextRefresh = [] {
        if (UILobbyTeam* page = TeamPage()) page->GuildRoomTextRefresh();
    };
    team.guildRoomChatListRemoveUser = [](const std::string& userId) {
        if (UILobbyTeam* page = TeamPage()) page->GuildRoomChatListRemove(userId);
    };
    // Removes by chat entry, where the link above removes by user id; the argument's type picks
    // the overload on the page.
    team.guildRoomChatListRemoveData = [](const std::shared_ptr<GuildChatData>& data) {
        if (UILobbyTeam* page = TeamPage()) page->GuildRoomChatListRemove(data);
    };
    team.removeMemberData = [](std::int8_t guildNum) {
        // Tests only the list's own active flag, not its parents', so a list under a hidden parent
        // is still updated while one that is itself switched off is skipped.
        if (UITeamMemberList* list = UITeamMemberList::instance; list && list->gameObject().activeSelf())
            list->RemoveMemberData(guildNum);
    };
    team.selectTeamPage = [] {
        if (UILobbyTeam* page = TeamPage()) page->SelectPage();
    };
    team.commSocketDestory = [] {
        if (SocketManager* sockets = SocketManager::instance) sockets->CommSocketDestory();
    };

    // ---- the web client's replies to the team room ----
    WebCommandLinks::setMyRequestBooster = [] {
        // The flag lives on the room inside the team page, so both must exist; otherwise the reply
        // leaves no mark.
        if (UILobbyTeam* page = TeamPage())
            if (UILobbyTeamRoom* room = page->_teamRoom.get()) room->isMyRequestBooster = true;
    };
    WebCommandLinks::guildReqBooster = [](const std::shared_ptr<GuildChatData>& data) {
        if (UILobbyTeam* page = TeamPage()) page->GuildReqBooster(data);
    };
    // Ends in the same page method as the team state's link of this name. The two tables are
    // separate, so a change to one has to be made in the other as well.
    WebCommandLinks::guildRoomTextRefresh = [] {
        if (UILobbyTeam* page = TeamPage()) page->GuildRoomTextRefresh();
    };
    WebCommandLinks::guildRoomBoosterRefresh = [](const std::shared_ptr<GuildChatData>& data) {
        if (UILobbyTeam* page = TeamPage()) page->GuildRoomBoosterRefresh(data);
    };
}

void WireTutorialDirector() {
    LobbyLinks::tutorialInit = [] {
        if (TutorialManager* d = Director()) d->Init();
    };
    LobbyLinks::startLobbyTutorial = [] {
        if (TutorialManager* d = Director()) d->StartLobbyTutorial();
    };
    LobbyLinks::setNextTutorial = [](bool value) {
        if (TutorialManager* d = Director()) d->nextTutorial = value;
    };
    LobbyLinks::startBoosterTutorial = [] {
        // The routine runs on the director, and its handle is kept in that same director's
        // coStep9. The lambda captures this director, so the step stays with the object that
        // started it even if the instance changes.
        if (TutorialManager* d = Director()) d->coStep9 = d->StartRoutine("CoTutorialUpdateStep9", [d] { return d->CoTutorialUpdateStep9(); });
    };
    LobbyLinks::lobbyToIngame = [](bool isMyFirst) {
        if (TutorialManager* d = Director()) d->LobbyToIngame(isMyFirst);
    };
    LobbyPageLinks::startTutorialStep8 = [] {
        if (TutorialManager* d = Director()) d->StartTutorialStep8();
    };
    // Replay runs now and only builds the closure; nothing is restarted until the link is called.
    // The step and the start method must belong together: the step 3 link saves STEP_3_LOBBY,
    // calls Init, then StartTutorialStep3, and returns true.
    ProgressLinks::restartTutorialStep1 = Replay(TutorialManager::TUTORIAL_STEP::STEP_1_LOBBY, &TutorialManager::StartTutorialStep1);
    ProgressLinks::restartTutorialStep3 = Replay(TutorialManager::TUTORIAL_STEP::STEP_3_LOBBY, &TutorialManager::StartTutorialStep3);
}

}  // namespace

// The four groups set different links and call none of them, so their order is free.
void WireLobby() {
    WireLobbyScreens();
    WireProgressionScreens();
    WireTeamScreens();
    WireTutorialDirector();
}

// These services belong to the one fly-in passed in, unlike the shared links above, so each fly-in
// object has to be wired itself.
void WireRewardFlyIn(UIGetMoney& flyIn) {
    // A win that completes a milestone step leads to the road after the fly-in.
    flyIn.services.checkGradeUp = [] { return UIMilestone::CheckGradeUP(); };
    // Calls through the lobby link, so WireLobby must have set that link before the fly-in uses
    // this service.
    flyIn.services.openMilestone = [] { LobbyLinks::openMilestone(); };
    flyIn.services.requestTodayLeague = [] { UITodayLeaguePopup::SendRequestTodayLeague(); };
}

}  // namespace Brindle::Client
