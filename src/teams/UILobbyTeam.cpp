/*
 * Runs the lobby's team page, which shows a locked view, the team search or the team room
 * depending on the player's team and trophies. Opening the page waits briefly, picks the view and
 * sends a web request, and the replies carry on from there: team details, then booster info, then
 * the room. A player without a team gets a join check first, which ends in the search or, if a
 * team has accepted them, in connecting the community link. Live chat goes to the room while the
 * page shows and to GameData otherwise. The badge shares its flags with the opening, which clears
 * them.
 */
#include "teams/UILobbyTeam.h"

#include <chrono>
#include <vector>

#include "base/Numbers.h"
#include "base/Text.h"
#include "data/GameData.h"
#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "net/socket/SocketManager.h"
#include "net/web/WebServer.h"
#include "platform/engine/Log.h"
#include "teams/TeamLinks.h"
#include "teams/UILobbyTeamRoom.h"

namespace Brindle {

using namespace Platform;

UILobbyTeam* UILobbyTeam::instance = nullptr;

namespace {

// An unset or missing view is skipped silently, so callers need no check of their own.
template <class T> void SetShown(const Ref<T>& component, bool shown) {
    if (T* c = component.get()) c->gameObject().SetActive(shown);
}
// Asks for the whole hierarchy, so a view that is switched on inside a hidden page does not count
// as shown.
template <class T> bool Shown(const Ref<T>& component) {
    T* c = component.get();
    return c && c->gameObject().activeInHierarchy();
}

std::string TextOf(const char* id) { return TextDataManager::GetText(id, true); }

// The device's local date as year, month and day.
std::chrono::year_month_day LocalDate() {
    return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(PlatformBridge::LocalNow())};
}

// Month and day are written without leading zeros, for example 2024|3|7. HoldsDate reads this form
// back, so change the two together.
std::string DateText(const std::chrono::year_month_day& date) {
    return std::to_string(static_cast<int>(date.year())) + "|" + std::to_string(static_cast<unsigned>(date.month())) +
           "|" + std::to_string(static_cast<unsigned>(date.day()));
}

// Compares numbers, not text. Anything without exactly three numeric parts counts as a different
// day, which makes the caller store a fresh date.
bool HoldsDate(const std::string& stored, const std::chrono::year_month_day& date) {
    const std::vector<std::string_view> parts = Base::SplitText(stored, '|');
    if (parts.size() != 3) return false;
    const auto year = Base::TryParseInt(parts[0]), month = Base::TryParseInt(parts[1]), day = Base::TryParseInt(parts[2]);
    return year && month && day && *year == static_cast<int>(date.year()) &&
           *month == static_cast<int>(static_cast<unsigned>(date.month())) &&
           *day == static_cast<int>(static_cast<unsigned>(date.day()));
}

}  // namespace

// ---- the locked view ----

void UILobbyTeamUnlock::Awake() {
    if (Label* l = _textTeamBack.get()) l->text = TextOf("UI_TEAM_INTRODUCTION_0");
    if (Label* l = _textTeamFront.get()) l->text = TextOf("UI_TEAM_INTRODUCTION_0");
    if (Label* l = _textTeamDesc1.get()) l->text = TextOf("UI_TEAM_INTRODUCTION_1");
    if (Label* l = _textTeamDesc2.get()) l->text = TextOf("UI_TEAM_INTRODUCTION_2");
    if (Label* l = _textTeamTrophyCount.get()) l->text = std::to_string(GameData::team_join_trophy_min);
    if (Label* l = _textTeamUnlock.get()) l->text = TextOf("UI_CHARACTER_UNLOCK");
}

// ---- the page ----

void UILobbyTeam::Awake() {
    // The first page to wake keeps the slot, and OnDestroy empties it only for that same page, so
    // a second copy going away cannot clear it.
    if (!instance) instance = this;
}

void UILobbyTeam::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// An active page may still be off screen beside the strip's current one, so the strip's page is
// asked too whenever that link is set.
bool UILobbyTeam::IsShowing() const {
    if (!gameObject().activeInHierarchy()) return false;
    return !TeamLinks::lobbyPage || TeamLinks::lobbyPage() == PAGE_INDEX;
}

void UILobbyTeam::SelectPage() {
    if (!gameObject().activeInHierarchy()) {
        Log::Warning("UILobbyTeam : SelectPage on an inactive page");
        return;
    }
    StartRoutine("OpenProcess", [this] { return OpenProcess(); });
}

// The team id and trophies are read after the wait, so a change that arrives during it still
// decides the view.
Routine UILobbyTeam::OpenProcess() {
    if (isFirstOpen) {
        SetShown(_teamSearch, false);
        SetShown(_teamRoom, false);
        SetShown(_teamUnlock, false);
        isFirstOpen = false;
    }
    co_await WaitForSeconds(OPEN_WAIT);

    if (GameData::myGuildId <= 0) {
        // Opening the page counts as having seen the dot. The stored date remains, so the daily
        // dot does not return until tomorrow.
        isNoteamUserRedot = false;
        if (GameData::trophy < GameData::team_join_trophy_min) {
            SetShown(_teamSearch, false);
            SetShown(_teamRoom, false);
            SetShown(_teamUnlock, true);
            if (!isPlayUnLockAni) {
                // Set before the animation and its wait, so reopening the page shows the locked
                // view without playing it again.
                isPlayUnLockAni = true;
                UILobbyTeamUnlock* unlock = _teamUnlock.get();
                if (SkeletonAnimation* skel = unlock ? unlock->skelTeam.get() : nullptr) {
                    skel->state.ClearTracks();
                    skel->state.SetAnimation(0, "start", false);
                    // Queued behind "start", which plays once; "idle" then loops.
                    skel->state.AddAnimation(0, "idle", true, 0);
                    if (unlock->effUnlockTeam) {
                        co_await WaitForSeconds(UNLOCK_EFFECT_WAIT);
                        // The effect is fetched again because it may have gone away during the
                        // wait.
                        if (GameObject* effect = unlock->effUnlockTeam.get()) effect->SetActive(true);
                    }
                }
            }
        } else {
            SetShown(_teamRoom, false);
            SetShown(_teamUnlock, false);
            SetShown(_teamSearch, true);
            // The search view is already visible while this check runs; its reply either fills the
            // search or leads on to the room.
            NetworkGuildJoinCheck();
        }
    } else {
        GameData::guildNewChat = false;
        SetShown(_teamUnlock, false);
        SetShown(_teamSearch, false);
        // Must be cleared before the details are requested, because their reply reads it to decide
        // whether to go on to the booster info and the room.
        isGuildJoinCheck = false;
        NetworkGuildDetailInfo();
    }
    // Comes last so that the badge is counted from the flags changed above.
    TeamLinks::refreshBadge();
}

// Returns 0 for a dot and -1 for none. Without a team, isNoteamUserRedot holds the dot until the
// page is opened, so repeated refreshes do not use up the stored keys.
int UILobbyTeam::GetTeamBadgeCount() {
    if (GameData::myGuildId > 0) return GameData::guildNewChat || GameData::guildNewRequestJoin ? 0 : -1;
    if (isNoteamUserRedot) return 0;
    // The dot comes back on the first badge refresh of each calendar day, and once more, a single
    // time for good, on a day the trophies have reached the join threshold.
    const auto today = LocalDate();
    // Say the trophies are over the threshold: the day's first refresh stores the date and gives
    // 0. After the page was opened, the next refresh finds today's date but no trophy key, writes
    // it and gives 0 once more. From then on that day it gives -1.
    if (HoldsDate(PlatformBridge::GetString(kNoTeamDotKey, ""), today)) {
        if (PlatformBridge::Has(kTrophyDotKey) || GameData::trophy < GameData::team_join_trophy_min) return -1;
        PlatformBridge::SetString(kTrophyDotKey, "YES");
    } else {
        PlatformBridge::SetString(kNoTeamDotKey, DateText(today));
    }
    isNoteamUserRedot = true;
    return 0;
}

// The page passes vertical drags on to the list of whichever view is shown; a hidden view's list
// must not scroll along.
void UILobbyTeam::VerticalDrag(PointerEventData& eventData) {
    if (UILobbyTeamRoom* room = _teamRoom.get(); room && Shown(_teamRoom))
        if (Scrolldrag_TeamLobby* list = room->scrollDrag_TeamLobby.get()) list->OnDrag(eventData);
    if (UILobbyTeamSearch* search = _teamSearch.get(); search && Shown(_teamSearch))
        if (Scrolldrag_TeamLobby* list = search->scrollDrag_TeamLobby.get()) list->OnDrag(eventData);
}

void UILobbyTeam::VerticalDragEnd(PointerEventData& eventData) {
    if (UILobbyTeamRoom* room = _teamRoom.get(); room && Shown(_teamRoom))
        if (Scrolldrag_TeamLobby* list = room->scrollDrag_TeamLobby.get()) list->OnEndDrag(eventData);
    if (UILobbyTeamSearch* search = _teamSearch.get(); search && Shown(_teamSearch))
        if (Scrolldrag_TeamLobby* list = search->scrollDrag_TeamLobby.get()) list->OnEndDrag(eventData);
}

// ---- the community link and the web replies ----

void UILobbyTeam::GuildStartPlay() {
    // The room is not shown here but when the booster reply arrives, so its cards are set up with
    // current data.
    SetShown(_teamUnlock, false);
    SetShown(_teamSearch, false);
    NetworkBoosterInfo();
}

void UILobbyTeam::NetworkBoosterInfo() {
    if (WebServer* web = WebServer::instance) web->SendGuildBoosterInfo(Bind([this] { GuildRoomRefresh(); }));
}

void UILobbyTeam::GuildRoomRefresh() {
    SetShown(_teamRoom, true);
    if (UILobbyTeamRoom* room = _teamRoom.get()) room->DataSetting();
}

void UILobbyTeam::NetworkGuildDetailInfo() {
    if (WebServer* web = WebServer::instance)
        web->SendGuildDetailInfo(GameData::myGuildId, Bind([this] { OnCompleteGuildDetailInfo(); }));
}

void UILobbyTeam::OnCompleteGuildDetailInfo() {
    // After a join check the chain stops here on purpose: GuildStartPlay asks for the booster info
    // once the community link is ready, and going on now would show the room too early.
    if (!isGuildJoinCheck) NetworkBoosterInfo();
}

void UILobbyTeam::NetworkGuildJoinCheck() {
    if (WebServer* web = WebServer::instance) web->SendGuildJoinCheck(Bind([this] { OnCompleteGuildJoinCheck(); }));
}

void UILobbyTeam::OnCompleteGuildJoinCheck() {
    if (GameData::myGuildId <= 0) return GuildSearchRefresh();
    // Accepted into a team meanwhile: the room shows once the community link has the team room.
    isGuildJoinCheck = true;
    SetShown(_teamUnlock, false);
    SetShown(_teamSearch, false);
    // The link is started before the details are requested; the room needs both, and its display
    // waits for GuildStartPlay.
    if (SocketManager* sockets = SocketManager::instance) sockets->CommSocketConnect();
    NetworkGuildDetailInfo();
}

void UILobbyTeam::GuildSearchRefresh() {
    SetShown(_teamSearch, true);
    if (UILobbyTeamSearch* search = _teamSearch.get()) search->DataSetting();
}

void UILobbyTeam::GuildSearchTeamRefresh() {
    if (UILobbyTeamSearch* search = _teamSearch.get()) search->OnClickSearch();
}

void UILobbyTeam::GuildChatReceive(const std::string& line) {
    if (IsShowing()) {
        if (UILobbyTeamRoom* room = _teamRoom.get()) room->ReceiveChatting(line);
        return;
    }
    // Off screen the line is still parsed into the team data as an online one, so it is not lost
    // while the room is not being updated.
    GameData::ParseSocketGuildChat(line, true);
}

// Unlike chat lines, this and the calls below reach the room whether or not the page shows, and do
// nothing when there is no room.
void UILobbyTeam::GuildReqBooster(const std::shared_ptr<GuildChatData>& data) {
    if (UILobbyTeamRoom* room = _teamRoom.get()) room->RequestBooster(data);
}

void UILobbyTeam::GuildRoomTextRefresh() {
    if (UILobbyTeamRoom* room = _teamRoom.get()) room->SetRefreshTextData();
}

void UILobbyTeam::GuildRoomBoosterRefresh(const std::shared_ptr<GuildChatData>& data) {
    if (UILobbyTeamRoom* room = _teamRoom.get()) room->RefreshBoosterInfo(data);
}

void UILobbyTeam::GuildRoomChatListRemove(const std::string& userId) {
    if (UILobbyTeamRoom* room = _teamRoom.get()) room->RemoveChatData(userId);
}

void UILobbyTeam::GuildRoomChatListRemove(const std::shared_ptr<GuildChatData>& data) {
    if (UILobbyTeamRoom* room = _teamRoom.get()) room->RemoveChatData(data);
}

}  // namespace Brindle
