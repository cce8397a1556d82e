/*
 * Turns the shared team state in GameData into the room's header and rows, and passes the player's
 * taps on to the web server, the community link or a popup. DataSetting is the full rebuild: it
 * fills _chatDataList, lets RefreshContents lay out the rows and then redraws the header. Single
 * events change _chatDataList in place, and rows fetch their entry by index, so entries and rows
 * must keep the same order. Typing runs apart from this, as a routine that polls the on-screen
 * keyboard and hands the finished text to SendChatting.
 */
#include "teams/UILobbyTeamRoom.h"

#include <algorithm>

#include "base/Text.h"
#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "net/socket/SocketManager.h"
#include "net/web/WebServer.h"
#include "platform/engine/Log.h"
#include "teams/TeamLinks.h"
#include "teams/TeamSounds.h"
#include "teams/UILobbyTeam.h"
#include "teams/UITeamChatItem.h"
#include "teams/UITeamNotiMessage.h"

namespace Brindle {

using namespace Platform;

namespace {

// An empty reference is passed over, so callers can switch optional widgets without testing them
// first.
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}
// Switches the object the component sits on, not the component alone.
template <class T> void SetShown(const Ref<T>& component, bool shown) {
    if (T* c = component.get()) c->gameObject().SetActive(shown);
}

// guildMembers is keyed by the user id written as decimal text, so 42 is looked up as "42". While
// no team is loaded nobody counts as a member.
bool IsMember(std::int64_t userId) {
    return GameData::myGuildInfo && GameData::myGuildInfo->guildMembers.count(std::to_string(userId)) != 0;
}

// A request's wait and the help allowance are deadlines of the real-time clock, in whole seconds.
int Deadline(std::int64_t seconds) { return GameData::ClampToInt(seconds); }

}  // namespace

// Sets the texts that do not depend on the team state and binds the buttons; the changing part is
// left to SetRefreshTextData. The widget references must be filled in before this runs, because an
// empty one is skipped and not bound later.
void UILobbyTeamRoom::Awake() {
    const std::string request = TextDataManager::GetText("UI_TEAM_BTN_REQUEST_BOOSTER", true);
    if (Label* l = _textRequest.get()) l->text = request;
    if (Label* l = _textCoolTimeRequest.get()) l->text = request;
    if (Label* l = _textChat.get()) l->text = TextDataManager::GetText("UI_TEAM_BTN_CHATTING", true);
    if (Label* l = _textNoList.get()) l->text = TextDataManager::GetText("UI_TEAM_CHATTING_CONTENT_0", true);
    auto bind = [this](const Ref<Button>& button, void (UILobbyTeamRoom::*handler)()) {
        if (Button* b = button.get()) b->onClick.AddListener(Bind([this, handler] { (this->*handler)(); }));
    };
    bind(_btnApply, &UILobbyTeamRoom::OnClickApply);
    bind(_btnTeamInfo, &UILobbyTeamRoom::OnClickTeamInfo);
    bind(_btnTeamMark, &UILobbyTeamRoom::OnClickTeamInfo);
    bind(_btnTeamMember, &UILobbyTeamRoom::OnClickTeamMember);
    bind(_btnRequest, &UILobbyTeamRoom::OnClickBoosterRequest);
    bind(_btnChat, &UILobbyTeamRoom::OnClickChat);
    bind(_btnRequestCoolTime, &UILobbyTeamRoom::OnClickBoosterCoolTime);
}

// Every click handler of the room starts here, so a tap is heard and logged even when the rest of
// the handler finds nothing to do.
void UILobbyTeamRoom::ClickLog(const char* handler) {
    PlayTeamSound("Out_btn");
    Log::Info(std::string("UILobbyTeamRoom::") + handler);
}

// ---- header ----

void UILobbyTeamRoom::SetRefreshTextData() {
    // Redraws the header without touching the rows. The team may be null, so each use of it has
    // its own fallback: an empty icon id and name, 0 trophies and no join request button.
    const P_GuildInfoData* team = GameData::myGuildInfo.get();
    const std::string icon = team ? team->guildIcon : std::string();
    if (Image* mark = _imgTeamMark.get()) {
        // The kind of mark also decides the size: 110 by 110 for a team mark, 80 by 60 for a flag.
        // An empty id counts as a flag.
        const bool teamMark = icon.find("TM_") != std::string::npos;
        mark->sprite = teamMark ? ResourceManager::GetTeamMark(icon) : ResourceManager::GetNationImage(icon);
        if (RectTransform* rt = mark->rectTransform()) rt->sizeDelta = teamMark ? Vector2{110, 110} : Vector2{80, 60};
    }
    if (Label* l = _textTeamName.get()) l->text = Util::AddTagText(Util::NoParseText(team ? team->guildName : ""));
    if (Label* l = _textTeamTrophyCnt.get()) l->text = Util::GetCommaString(team ? team->memberTrophy : 0);
    if (Label* l = _textTeamCnt.get()) {
        const std::size_t online = GameData::guildConnectUserList ? GameData::guildConnectUserList->size() : 0;
        l->text = std::to_string(online) + "/" + std::to_string(GameData::team_member_max);
    }
    SetShown(_btnApply, team && team->guildType == 1 && GameData::isGuildCaptain);

    // Chooses between the request button and the cool-time button, which replace each other.
    // States 1 and 3 offer a request, 2, 4 and 6 show the running wait, and 5 shows the caption in
    // place of the timer.
    switch (GameData::boosterCompleteIndex) {
    case 1:
    case 3:
        SetShown(_btnRequest, true);
        SetShown(_btnRequestCoolTime, false);
        break;
    case 2:
    case 4:
    case 6:
        SetShown(_btnRequest, false);
        SetShown(_btnRequestCoolTime, true);
        SetShown(_textCoolTimeRequest, false);
        SetShown(uiLeftTimer, true);
        BoosterTimer();
        break;
    case 5:
        SetShown(_btnRequest, false);
        SetShown(_btnRequestCoolTime, true);
        SetShown(_textCoolTimeRequest, true);
        SetShown(uiLeftTimer, false);
        break;
    default:
        SetShown(_btnRequest, false);
        SetShown(_btnRequestCoolTime, true);
        break;
    }

    // Both are hidden first and then one is brought back: the countdown when no helps are left,
    // otherwise the number of helps. With 3 left, "3" is put into the text.
    SetShown(_textHelpCnt, false);
    SetShown(uiBoosterLeftTimer, false);
    if (GameData::guildSupportAbleCnt <= 0) {
        SetShown(uiBoosterLeftTimer, true);
        if (UITimerTeam* timer = uiBoosterLeftTimer.get())
            timer->Init(CountdownLayout::DIGITAL, Deadline(GameData::guildBoosterHelpResetTime), "", nullptr, nullptr);
    } else if (Label* l = _textHelpCnt.get()) {
        l->gameObject().SetActive(true);
        const std::string count = std::to_string(GameData::guildSupportAbleCnt);
        l->text = TextDataManager::GetText("UI_TEAM_CONTENT_REMAIN_HELP", true, std::span<const std::string>(&count, 1));
    }
    SetShown(imgRedot, GameData::guildNewRequestJoin);
}

// The end of this countdown runs OnCompleteTimer, which asks the server for fresh data, so the
// state after a wait comes from the server and not from the local clock.
void UILobbyTeamRoom::BoosterTimer() {
    if (UITimerTeam* timer = uiLeftTimer.get())
        timer->InitRefreshing(CountdownLayout::DIGITAL, Deadline(GameData::guildBoosterResetTime),
                              Bind([this] { OnCompleteTimer(); }));
}

// ---- the list ----

void UILobbyTeamRoom::DataSetting() {
    // Chat records keep the order of guildChatList, and the booster requests follow them as one
    // block whatever their times.
    SetShown(_editorInputField, false);
    _chatDataList.clear();
    if (GameData::guildChatList) {
        // Notices are shown whoever they name. Any other record needs an author who is still a
        // member, so the lines of a player who left are gone after the next rebuild.
        for (const auto& record : *GameData::guildChatList)
            if (record->chatType == GuildChatType::notice || IsMember(record->bUserId)) _chatDataList.push_back(record);
    }
    if (GameData::guildBoosterDic && !GameData::guildBoosterDic->empty()) {
        const int need = GameData::team_request_need_help;
        const std::int64_t me = GameData::myData ? GameData::myData->userId : -1;
        std::vector<std::shared_ptr<GuildChatData>> requests;
        for (const auto& [key, request] : *GameData::guildBoosterDic) {
            // The dictionary uses the same text ids as guildMembers, so its key can be looked up
            // as it is.
            if (!request || !GameData::myGuildInfo || GameData::myGuildInfo->guildMembers.count(key) == 0) continue;
            // The own request stays until it is collected; another's goes once it is complete.
            const bool open = request->bUserId == me ? request->bHelpCnt <= need : request->bHelpCnt < need;
            // If the need were 5, a request with 4 helps would be listed for everyone, one with 5
            // only for its owner, and one with 6 for nobody.
            if (open) requests.push_back(request);
        }
        // The dictionary does not order its requests by time, so they are sorted oldest first;
        // equal times keep the order in which the dictionary gave them.
        std::stable_sort(requests.begin(), requests.end(),
                         [](const auto& a, const auto& b) { return a->time < b->time; });
        _chatDataList.insert(_chatDataList.end(), requests.begin(), requests.end());
    }
    RefreshContents();
    SetRefreshTextData();
}

// Old rows are removed even when there is nothing new to show, so none outlives its entry. An
// empty list returns before SetItems, which is why ReceiveChatting and RequestBooster rebuild an
// empty room and do not just append.
void UILobbyTeamRoom::RefreshContents() {
    Scrolldrag_TeamLobby* list = scrollDrag_TeamLobby.get();
    if (list) list->RemoveAll();
    SetShown(_textNoList, _chatDataList.empty());
    if (_chatDataList.empty() || !list) return;
    // The list gets only a count and asks for each row through this callback. It holds a Ref and
    // tests it at each call, so a late call after the room is gone does nothing.
    list->SetItems(static_cast<int>(_chatDataList.size()), [self = Ref<UILobbyTeamRoom>(this)](int idx, ScrollItem* row) {
        if (UILobbyTeamRoom* room = self.get()) room->OnUpdateItem(idx, row);
    });
    list->SetForcePosition(false, 0);
}

// The entry is looked up at the time of the call, so a record replaced in _chatDataList is picked
// up by the next update of its row. An index outside the list draws the row with a null record.
void UILobbyTeamRoom::OnUpdateItem(int idx, ScrollItem* scrollItem) {
    auto* row = dynamic_cast<UITeamChatItem*>(scrollItem);
    if (!row) return;
    row->SetmIndex(idx);
    // The row hands back its record and not its index, because indices shift when an earlier row
    // is removed.
    row->_removeCallback = [self = Ref<UILobbyTeamRoom>(this)](const std::shared_ptr<GuildChatData>& request) {
        if (UILobbyTeamRoom* room = self.get()) room->RemoveReceivedBooster(request);
    };
    const bool known = idx >= 0 && static_cast<std::size_t>(idx) < _chatDataList.size();
    row->RefreshData(known ? _chatDataList[static_cast<std::size_t>(idx)] : nullptr);
}

// Entry and row are removed together to keep row i on entry i. Removing index 1 of three moves the
// last entry from 2 to 1. An index past the end is ignored.
void UILobbyTeamRoom::RemoveAt(std::size_t index) {
    if (index >= _chatDataList.size()) return;
    _chatDataList.erase(_chatDataList.begin() + static_cast<std::ptrdiff_t>(index));
    if (Scrolldrag_TeamLobby* list = scrollDrag_TeamLobby.get()) list->RemoveIndex(static_cast<int>(index));
}

void UILobbyTeamRoom::RemoveReceivedBooster(const std::shared_ptr<GuildChatData>& request) {
    if (!request) return;
    // The request's own row; after a rebuild of the list its record is a new one of the same
    // requester (a player holds one request at a time).
    auto it = std::find(_chatDataList.begin(), _chatDataList.end(), request);
    // Only booster entries count in this second search, so the requester's chat lines are not
    // taken for the request.
    if (it == _chatDataList.end())
        it = std::find_if(_chatDataList.begin(), _chatDataList.end(), [&](const std::shared_ptr<GuildChatData>& entry) {
            return entry && entry->chatType == GuildChatType::booster && entry->bUserId == request->bUserId;
        });
    if (it != _chatDataList.end()) RemoveAt(static_cast<std::size_t>(it - _chatDataList.begin()));
    SetRefreshTextData();
}

// A line that cannot be parsed is ignored. With an empty list the room is rebuilt, which also
// hides the text for an empty list; that rebuild reads GameData's lists and not the local record.
void UILobbyTeamRoom::ReceiveChatting(const std::string& strChat) {
    std::shared_ptr<GuildChatData> record = GameData::ParseSocketGuildChat(strChat, true);
    if (!record) return;
    if (_chatDataList.empty()) return DataSetting();
    _chatDataList.push_back(std::move(record));
    if (Scrolldrag_TeamLobby* list = scrollDrag_TeamLobby.get()) list->SetForcePosition(false, 1);
}

// An entry of the same user, of whatever type, leads to a rebuild instead of an append. The
// rebuild reads guildBoosterDic and not chatData, so the request has to be in the dictionary
// before this call if it is to appear.
void UILobbyTeamRoom::RequestBooster(const std::shared_ptr<GuildChatData>& chatData) {
    if (!chatData) return;
    const bool listed = std::any_of(_chatDataList.begin(), _chatDataList.end(),
                                    [&](const auto& entry) { return entry->bUserId == chatData->bUserId; });
    if (_chatDataList.empty() || listed) return DataSetting();
    _chatDataList.push_back(chatData);
    if (Scrolldrag_TeamLobby* list = scrollDrag_TeamLobby.get()) list->SetForcePosition(false, 1);
}

void UILobbyTeamRoom::RefreshBoosterInfo(const std::shared_ptr<GuildChatData>& data) {
    if (!data) return;
    for (std::size_t i = 0; i < _chatDataList.size(); ++i) {
        const auto& entry = _chatDataList[i];
        // Only booster entries are compared, so a chat record is never replaced by a request.
        if (entry->chatType != GuildChatType::booster || entry->bGuildNum != data->bGuildNum) continue;
        if (data->bHelpCnt != GameData::team_request_need_help) {
            _chatDataList[i] = data;  // the card redraws its row itself
        } else {
            RemoveAt(i);
        }
        return;
    }
}

void UILobbyTeamRoom::RemoveChatData(const std::string& userId) {
    // Goes from the back so that a removal does not shift entries still to be visited: with
    // matches at 1 and 2, 2 goes first and 1 keeps its index. The test runs before the decrement,
    // so the unsigned index cannot wrap, even for an empty list.
    for (std::size_t i = _chatDataList.size(); i-- > 0;) {
        const auto& entry = _chatDataList[i];
        if (entry->chatType != GuildChatType::notice && std::to_string(entry->bUserId) == userId) RemoveAt(i);
    }
}

void UILobbyTeamRoom::RemoveChatData(const std::shared_ptr<GuildChatData>& data) {
    // Compares the pointers, not the contents: another record with equal values is not found, and
    // then nothing is removed.
    auto it = std::find(_chatDataList.begin(), _chatDataList.end(), data);
    if (it != _chatDataList.end()) RemoveAt(static_cast<std::size_t>(it - _chatDataList.begin()));
}

// Recognises the own request by the member's guildNum. The result is null without member data or
// without such a request, so callers have to test it.
std::shared_ptr<GuildChatData> UILobbyTeamRoom::FindMybooster() const {
    if (!GameData::myGuildMemberInfo) return nullptr;
    for (const auto& entry : _chatDataList)
        if (entry->chatType == GuildChatType::booster && entry->bGuildNum == GameData::myGuildMemberInfo->guildNum)
            return entry;
    return nullptr;
}

// ---- buttons ----

void UILobbyTeamRoom::OnClickApply() {
    ClickLog("OnClickApply");
    GameData::guildNewRequestJoin = false;
    SetShown(imgRedot, false);
    TeamLinks::Run(TeamLinks::refreshBadge, "UILobby::RefreshBadge");
    TeamLinks::Run(TeamLinks::openTeamRequest, "UITeamRequest");
}

void UILobbyTeamRoom::OnClickTeamInfo() {
    ClickLog("OnClickTeamInfo");
    // Both detail buttons send the same request and share OnCompleteDetailInfo; this flag tells
    // the reply which popup to open, so it is set before sending.
    isClickInfo = true;
    if (WebServer* web = WebServer::instance; web && GameData::myGuildInfo)
        web->SendGuildDetailInfo(GameData::myGuildInfo->guildId, Bind([this] { OnCompleteDetailInfo(); }));
}

void UILobbyTeamRoom::OnClickTeamMember() {
    ClickLog("OnClickTeamMember");
    isClickInfo = false;
    if (WebServer* web = WebServer::instance; web && GameData::myGuildInfo)
        web->SendGuildDetailInfo(GameData::myGuildInfo->guildId, Bind([this] { OnCompleteDetailInfo(); }));
}

void UILobbyTeamRoom::OnCompleteDetailInfo() {
    if (isClickInfo) {
        TeamLinks::Run(TeamLinks::openTeamInfo, "UITeamInfo");
    } else {
        TeamLinks::Run(TeamLinks::openTeamMemberList, "UITeamMemberList");
    }
}

void UILobbyTeamRoom::OnClickBoosterRequest() {
    ClickLog("OnClickBoosterRequest");
    if (WebServer* web = WebServer::instance) web->SendGuildBoosterRequest([] { PlayTeamSound("out_team_req_bst"); });
}

void UILobbyTeamRoom::OnClickBoosterCoolTime() {
    ClickLog("OnClickBoosterCoolTime");
    // In state 5 no countdown is visible, so the tap explains itself with a message. In the other
    // states it gives only the sound and the log entry.
    if (GameData::boosterCompleteIndex == 5)
        UITeamNotiMessage::Toast(TextDataManager::GetText("UI_TEAM_MSG_INCOMPLETE_REQUEST_BOOSTER", true));
}

void UILobbyTeamRoom::OnCompleteTimer() {
    if (WebServer* web = WebServer::instance) web->SendRefreshData(Bind([this] { OnCompleteRefreshData(); }));
}

void UILobbyTeamRoom::OnCompleteRefreshData() {
    if (UILobbyTeam* page = UILobbyTeam::instance) page->NetworkGuildDetailInfo();
}

// ---- chat ----

void UILobbyTeamRoom::OnClickChat() {
    ClickLog("OnClickChat");
    // The keyboard is stored before the routine starts, because ChattingRoutine ends at once when
    // it finds none.
    _keyboard = TouchScreenKeyboard::Open("", TouchScreenKeyboard::Type::Social, false, true, false, false, "", CHAT_LIMIT);
    _chattingRoutine = StartRoutine("ChattingRoutine", [this] { return ChattingRoutine(); });
}

// Looks at the keyboard once a frame. Done sends the text, while losing the focus ends the input
// without sending.
Routine UILobbyTeamRoom::ChattingRoutine() {
    for (;;) {
        if (!_keyboard) co_return;
        switch (_keyboard->status()) {
        case TouchScreenKeyboard::Status::Done:
            SendChatting(_keyboard->text());
            co_return;
        case TouchScreenKeyboard::Status::LostFocus:
            StopChatting();
            co_return;
        default:
            break;  // visible, or cancelled: keep waiting
        }
        co_await NextFrame();
    }
}

void UILobbyTeamRoom::StopChatting() {
    StopRoutine(_chattingRoutine);
    _chattingRoutine = {};
    _keyboard.reset();
}

void UILobbyTeamRoom::SendChatting(const std::string& typed) {
    StopChatting();
    // Trimming serves only this test; blanks around a real text are sent along.
    if (Base::TrimBlanks(typed).empty()) return;
    // A chat line travels as one line: a line break typed on the keyboard goes as a space.
    std::string strChatting;
    strChatting.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        // Skips the first half of a "\r\n" pair so that the pair becomes one space: "a\r\nb" is
        // sent as "a b", not with two spaces.
        if (typed[i] == '\r' && i + 1 < typed.size() && typed[i + 1] == '\n') continue;
        strChatting += typed[i] == '\n' || typed[i] == '\r' ? ' ' : typed[i];
    }
    // The line format's separator could not travel inside the line.
    const bool unsendable = strChatting.find('|') != std::string::npos;
    if (unsendable || TextDataManager::IsContainsInvalidWords(strChatting)) {
        UITeamNotiMessage::Toast(TextDataManager::GetText("UI_TEAM_CHATTING_MSG_0", true));
        return;
    }
    if (SocketManager* sockets = SocketManager::instance) {
        sockets->SendCommChat(strChatting);
    } else {
        Log::Warning("UILobbyTeamRoom : no community link to send the line");
    }
}

}  // namespace Brindle
