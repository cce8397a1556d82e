/*
 * Fills one row of the team room's list: the row hides its cells, picks the one for the record's
 * kind, lets it draw and takes on the height it returns. Names and faces are looked up in
 * GameData::myGuildInfo at each draw rather than read from the record. The booster cell also keeps
 * the shared record, because its buttons, its reveal and the server's replies use it after the
 * draw. On each draw the row hands that cell its callbacks, one to redraw the row after a help and
 * one to remove a collected request.
 */
#include "teams/UITeamChatItem.h"

#include <vector>

#include "base/Numbers.h"
#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "net/web/WebServer.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "teams/TeamSounds.h"
#include "teams/UILobbyTeam.h"
#include "teams/UILobbyTeamRoom.h"
#include "teams/UITeamNotiMessage.h"

namespace Brindle {

using namespace Platform;

namespace {

constexpr const char* kDefaultFace = "C001_C1";

// Members are keyed by the decimal text of their id, so user 42 is found under "42". The result is
// null without a team or for someone who is not in it. It points into the map of
// GameData::myGuildInfo, so use it within the current draw and do not keep it.
const P_GuildMemberData* Member(std::int64_t userId) {
    if (!GameData::myGuildInfo) return nullptr;
    auto it = GameData::myGuildInfo->guildMembers.find(std::to_string(userId));
    return it == GameData::myGuildInfo->guildMembers.end() ? nullptr : &it->second;
}

// False while there is no player data; a booster request then draws as another member's.
bool IsMe(std::int64_t userId) { return GameData::myData && GameData::myData->userId == userId; }

std::string Text(const char* id, std::vector<std::string> args = {}) {
    return args.empty() ? TextDataManager::GetText(id, true) : TextDataManager::GetText(id, true, args);
}

// For a Ref<GameObject> this overload wins over the template below, which reaches the object
// through its component. Both skip a null reference.
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}
template <class T> void SetShown(const Ref<T>& component, bool shown) {
    if (T* c = component.get()) c->gameObject().SetActive(shown);
}
template <class T> void SetText(const Ref<T>& label, std::string text) {
    if (Label* l = label.get()) l->text = std::move(text);
}

}  // namespace

// ---- every cell ----

void UITeamChatCell::ShowFace(UIFace* face, const std::string& picture) {
    if (face) face->SetData(picture.empty() ? kDefaultFace : picture, "", false);
}

void UITeamChatCell::ShowAge(Label* label, const GuildChatData& data) {
    if (!label) return;
    // The clock's milliseconds become whole seconds before the record's time is taken off, so
    // data.time has to be in seconds: 90,500 ms gives 90, and a record from second 30 is 60
    // seconds old.
    const std::int64_t now = Clock::Get().UnixMillisNow() / 1000;
    label->text = Util::GetGuildChatTimeString(now - data.time);
}

// ---- chat ----

int UITeamChat::RefreshData(const GuildChatData& data) {
    // The row has hidden all its cells by now, so each cell's RefreshData switches itself on
    // again.
    gameObject().SetActive(true);
    // A sender who is no member (any more) leaves the cell as it was drawn last.
    if (const P_GuildMemberData* member = Member(data.bUserId)) {
        ShowFace(_face.get(), member->picture);
        SetText(_textDesc, Util::NoParseText(data.message));
        SetText(_textNickname, Util::NoParseText(member->nickname));
        ShowAge(_textTime.get(), data);
    }
    return _defaultHeight;
}

// ---- member news ----

int UITeamChatMember::RefreshData(const GuildChatData& data) {
    gameObject().SetActive(true);
    const P_GuildMemberData* member = Member(data.bUserId);
    // As with chat, an unknown sender leaves the old drawing, yet the row still gets its height.
    if (!member) return _defaultHeight;
    ShowFace(_face.get(), member->picture);
    const std::string nickname = Util::NoParseText(member->nickname);
    // The flag decides what data.info means: the id of a league for a grade-up, otherwise the text
    // put into the streak message.
    if (data.isGrade) {
        // A league the table does not know shows by its id, with the emblem as it was.
        const auto league = ResourceManager::instance ? ResourceManager::instance->GetLeagueAssetData(data.info) : nullptr;
        // A known league's name goes through the text table. The bare id is text from the record,
        // so it is escaped like a nickname.
        const std::string leagueName =
            league ? TextDataManager::GetText(league->leagueName, false) : Util::NoParseText(data.info);
        SetText(_textDesc, Text("TEAM_SYSTEM_MSG_GRADEUP", {nickname, leagueName}));
        if (league)
            if (Image* mark = _imgMark.get()) mark->sprite = ResourceManager::GetLeagueImage(league->icon);
    } else {
        SetText(_textDesc, Text("TEAM_SYSTEM_MSG_STREAK", {nickname, Util::NoParseText(data.info)}));
    }
    ShowAge(_textTime.get(), data);
    return _defaultHeight;
}

// ---- notice ----

int UITeamChatNotice::RefreshData(const GuildChatData& data) {
    gameObject().SetActive(true);
    SetText(_textDesc, data.message);  // finished by the parser, its argument escaped there
    ShowAge(_textTime.get(), data);
    return _defaultHeight;
}

// ---- booster card ----

void UITeamChatBooster::Awake() {
    SetText(_textTitle, Text("UI_TEAM_LIST_REQUEST_BOOSTER"));
    SetText(_textSub, Text("UI_TEAM_REQUEST_BOOSTER_CONTENT_1"));
    SetText(_textBtnHelp, Text("UI_TEAM_MEMBER_HELP_COUNT"));
    SetText(_textBtnHelpGray, Text("UI_TEAM_MEMBER_HELP_COUNT"));
    SetText(_textBtnReceive, Text("UI_TEAM_REQUEST_BOOSTER_BTN_GET"));
    SetText(_textBtnReceiveGray, Text("UI_TEAM_REQUEST_BOOSTER_BTN_GET"));
    SetText(_textGoldCnt, Util::AddTagText(std::to_string(GameData::team_request_help_reward)));
    // The width the gauge has at this point counts as full. It must be read before the first
    // RefreshData, which writes a share of it back into the same field.
    if (Image* gauge = _imgGauge.get())
        if (RectTransform* rt = gauge->rectTransform()) maxGaugeSize = rt->sizeDelta.x;
    if (Button* b = _btnHelp.get()) b->onClick.AddListener(Bind([this] { OnClickHelp(); }));
    if (Button* b = _btnReceive.get()) b->onClick.AddListener(Bind([this] { OnClickReceive(); }));
    // The animator paces the reveal: entering "Turn" flips the card's face, "Booster" brings in
    // the picture and "Card" puts on the request's own card. The names must match the animator's
    // states, or the step is not called.
    if (Animator* animator = _boosterAnimator.get()) {
        animator->OnStateEnter("Turn", Bind([this] { ChangeBoosterBg(); }));
        animator->OnStateEnter("Booster", Bind([this] { ShowBoosterImg(); }));
        animator->OnStateEnter("Card", Bind([this] { ShowBoosterBg(); }));
        animator->OnStateExit("Card", Bind([this] { EndBoosterEffect(); }));
    }
}

// Draws the request and works out the flags that the buttons test later. The cell is reused for
// other records, so each flag and picture is set anew here. A null record changes nothing.
int UITeamChatBooster::RefreshData(const std::shared_ptr<GuildChatData>& data) {
    if (!data) return _defaultHeight;
    gameObject().SetActive(true);  // first, so that the reveal below can start its wait
    _guildBoosterData = data;
    const int need = GameData::team_request_need_help;
    _isMyRequest = IsMe(data->bUserId);
    if (_isMyRequest) {
        SetText(_textNickName, Text("UI_TEAM_REQUEST_BOOSTER_CONTENT_0"));
    } else {
        const P_GuildMemberData* member = Member(data->bUserId);
        SetText(_textNickName, Util::NoParseText(member ? member->nickname : std::string()));
    }
    SetText(_textCount, Util::AddTagText(std::to_string(data->bHelpCnt) + "/" + std::to_string(need)));
    if (UIEffect* effect = _uiEffect.get()) effect->Init();

    UILobbyTeamRoom* room = gameObject().GetComponentInParent<UILobbyTeamRoom>();
    // A reveal still waiting for an earlier record would otherwise start on this one. The name
    // must be the one given to StartRoutine below.
    StopRoutine("RevealProcess");
    // The room's flag is good for one reveal: the first own request drawn while it is set clears
    // it, and later redraws take the plain branch. A card outside a room has no reveal.
    if (room && room->isMyRequestBooster && _isMyRequest) {
        room->isMyRequestBooster = false;
        // The picture is loaded while hidden, so ShowBoosterImg only has to scale it up and show
        // it.
        if (Image* booster = _imgBooster.get()) booster->sprite = ResourceManager::GetBoosterImage(data->bBoosterInfo);
        SetShown(_imgBooster, false);
        SetShown(_imgCard, false);
        if (UIEffect* effect = _uiEffect.get()) effect->StartEffect();
        StartRoutine("RevealProcess", [this] { return RevealProcess(); });
    } else {
        // A reveal cut short can leave the booster at scale zero or the card turned, so the plain
        // drawing puts scale and rotation back first.
        if (RectTransform* group = _trBoosterReq.get()) group->transform().SetLocalScale({1, 1, 1});
        if (Image* card = _imgCard.get()) {
            card->transform().SetLocalScale({1, 1, 1});
            card->transform().SetLocalEulerAngles({0, 0, 0});
            if (ResourceManager::instance)
                card->sprite = ResourceManager::instance->GetBoosterCardImage(data->bBoosterInfo, false);
        }
        if (Image* booster = _imgBooster.get()) {
            booster->transform().SetLocalScale({1, 1, 1});
            booster->sprite = ResourceManager::GetBoosterImage(data->bBoosterInfo);
        }
        SetShown(_imgBooster, true);
    }

    // No helps hide the gauge; otherwise its width is the helped share of the full width. With a
    // full width of 200 and a threshold of 10, 3 helps give 60.
    if (Image* gauge = _imgGauge.get()) {
        gauge->gameObject().SetActive(data->bHelpCnt != 0);
        if (data->bHelpCnt != 0 && gauge->rectTransform()) {
            // A missing threshold (no config) draws the gauge full rather than dividing by zero.
            const float width = need > 0 && data->bHelpCnt != need
                                    ? maxGaugeSize * static_cast<float>(data->bHelpCnt) / static_cast<float>(need)
                                    : maxGaugeSize;
            gauge->rectTransform()->sizeDelta.x = width;
        }
    }

    _isAlReadyHelp = false;
    if (data->bHelpUserId && GameData::myData) {
        // The helpers' ids come as text, so each is parsed before it is compared with the player's
        // numeric id. Empty entries are skipped.
        for (const std::string& helper : *data->bHelpUserId) {
            if (helper.empty()) continue;
            if (Base::TryParseInt64(helper, Base::kExactNumber) == GameData::myData->userId) _isAlReadyHelp = true;
        }
    }
    _isAlReadyComplete = data->bHelpCnt >= need;
    ShowFaces();
    return _defaultHeight;
}

// Shows the receive button on the player's own request and the help button on others', each with
// its coloured or grey face. With a threshold of 10, 9 helps keep the receive button grey and 10
// colour it. The button object stays on behind a grey face, so the click handlers test the state
// themselves. The record must be stored before this runs.
void UITeamChatBooster::ShowFaces() {
    const int need = GameData::team_request_need_help;
    if (_isMyRequest) {
        SetShown(_btnReceive, true);
        SetShown(_btnHelp, false);
        const bool ready = _guildBoosterData->bHelpCnt >= need;
        SetShown(_imgBtnReceiveBg, ready);
        SetShown(_textBtnReceive, ready);
        SetShown(_imgBtnReceiveBgGray, !ready);
        SetShown(_textBtnReceiveGray, !ready);
        return;
    }
    SetShown(_btnHelp, true);
    SetShown(_btnReceive, false);
    const bool gray = _isAlReadyComplete || _isAlReadyHelp;
    SetShown(_imgBtnHelpBg, !gray);
    SetShown(_textBtnHelp, !gray);
    SetShown(_imgBtnHelpBgGray, gray);
    SetShown(_textBtnHelpGray, gray);
    SetShown(_objBubble, !gray);
}

// The first reason that applies is the one told: a player who has already helped a request that is
// now complete hears about their own help, not about the completion.
void UITeamChatBooster::OnClickHelp() {
    PlayTeamSound("Out_btn");
    if (!_guildBoosterData) return;
    if (_isAlReadyHelp) return UITeamNotiMessage::Toast(Text("UI_TEAM_REQUEST_BOOSTER_MSG_0"));
    if (GameData::guildSupportAbleCnt <= 0) return UITeamNotiMessage::Toast(Text("UI_TEAM_REQUEST_BOOSTER_MSG_1"));
    if (_isAlReadyComplete) return UITeamNotiMessage::Toast(Text("UI_TEAM_REQUEST_BOOSTER_MSG_2"));
    WebServer* web = WebServer::instance;
    if (!web) return Log::Warning("UITeamChatBooster : no web client to send the help");
    // The error reply holds a Ref and does nothing once the card is gone. A failure without a
    // popup arrives as a default P_Popup.
    web->SendGuildBoosterSupport(
        _guildBoosterData->bGuildNum, _guildBoosterData->bUserId, Bind([this] { OnCompleteSupport(); }),
        [self = Ref<UITeamChatBooster>(this)](const std::optional<P_Popup>& popup) {
            if (UITeamChatBooster* card = self.get()) card->OnErrorSupport(popup.value_or(P_Popup{}));
        });
}

// The card does not redraw itself: the callback leads to the row's BoosterHelpCallback, which has
// the list fill the row again.
void UITeamChatBooster::OnCompleteSupport() {
    if (UILobbyTeam* page = UILobbyTeam::instance) page->GuildRoomTextRefresh();
    if (_helpCallback) _helpCallback();
}

void UITeamChatBooster::OnErrorSupport(const P_Popup& data) {
    if (data.errorCode != "TEXT_10948") return;  // only "already complete" is told; others change nothing
    UITeamNotiMessage::Toast(Text("UI_TEAM_REQUEST_BOOSTER_MSG_2"));
    if (!_helpCallback || !_guildBoosterData) return;
    // Someone else's help completed the request first, so the shared record is raised to the
    // threshold before the page and the row draw from it.
    _guildBoosterData->bHelpCnt = GameData::team_request_need_help;
    if (UILobbyTeam* page = UILobbyTeam::instance) page->GuildRoomBoosterRefresh(_guildBoosterData);
    // Tested again because the page's refresh may have redrawn this row, which clears the callback
    // for a full request.
    if (_helpCallback) _helpCallback();
}

void UITeamChatBooster::OnClickReceive() {
    PlayTeamSound("Out_btn");
    if (!_guildBoosterData || _guildBoosterData->bHelpCnt < GameData::team_request_need_help) return;
    WebServer* web = WebServer::instance;
    if (!web) return Log::Warning("UITeamChatBooster : no web client to collect the boosters");
    // The completion outlives the card: the list may recycle or drop its row before the reply.
    web->SendGuildBoosterReceive([remove = _removeCallback, request = _guildBoosterData] {
        if (remove) remove(request);
    });
}

// Waits REVEAL_DELAY, 0.2 seconds, and then opens the card. RefreshData cancels the wait if the
// cell is drawn again in the meantime.
Routine UITeamChatBooster::RevealProcess() {
    co_await WaitForSeconds(REVEAL_DELAY);
    StartBoosterEffect();
}

void UITeamChatBooster::StartBoosterEffect() {
    if (Animator* animator = _boosterAnimator.get()) animator->SetTrigger("Open");
    if (Image* card = _imgCard.get()) {
        card->sprite = ResourceManager::GetCardImage("card_03");
        card->transform().SetLocalEulerAngles({0, 0, 0});
        card->gameObject().SetActive(true);
    }
    // The card starts on card_03, so the first flip in ChangeBoosterBg must lead to card_04. A
    // value left from an earlier reveal would make that flip show card_03 again.
    cardIs04_ = false;
    if (Image* booster = _imgBooster.get()) booster->transform().SetLocalScale({0, 0, 0});
}

void UITeamChatBooster::ChangeBoosterBg() {
    cardIs04_ = !cardIs04_;
    if (Image* card = _imgCard.get()) card->sprite = ResourceManager::GetCardImage(cardIs04_ ? "card_04" : "card_03");
}

void UITeamChatBooster::ShowBoosterImg() {
    if (Image* booster = _imgBooster.get()) {
        booster->transform().SetLocalScale({1, 1, 1});  // the clip's grow, without a clip
        booster->gameObject().SetActive(true);
    }
}

// The reveal ends on the same card picture that a plain redraw uses, so a later refresh does not
// change the card's look.
void UITeamChatBooster::ShowBoosterBg() {
    if (Image* card = _imgCard.get(); card && _guildBoosterData && ResourceManager::instance)
        card->sprite = ResourceManager::instance->GetBoosterCardImage(_guildBoosterData->bBoosterInfo, false);
}

void UITeamChatBooster::EndBoosterEffect() { Log::Info("EndBoosterEffect"); }

// ---- the row ----

void UITeamChatItem::ItemDisable() {
    SetShown(_booster, false);
    for (auto& cell : _chat) SetShown(cell, false);
    for (auto& cell : _member) SetShown(cell, false);
    SetShown(_notice, false);
}

// The height stays 0 for a null record, for the kind none and for a cell that is not set, so such
// a row takes no room in the list.
void UITeamChatItem::RefreshData(const std::shared_ptr<GuildChatData>& data_p) {
    ItemDisable();
    int height = 0;
    if (data_p) {
        const GuildChatData& data = *data_p;
        switch (data.chatType) {
        case GuildChatType::booster:
            if (UITeamChatBooster* card = _booster.get()) {
                // Cleared first, as the card may still hold the callback of an earlier record.
                // With a threshold of 10, a request at 8 gets a new one and a request at 9 does
                // not.
                card->_helpCallback = nullptr;
                // Only a help that leaves the request open redraws the row; the last one removes it.
                if (data.bHelpCnt < GameData::team_request_need_help - 1)
                    card->_helpCallback = Bind([this] { BoosterHelpCallback(); });
                // The room's own removal: the row may show another record or be gone when the reply comes.
                card->_removeCallback = _removeCallback;
                height = card->RefreshData(data_p);
            }
            break;
        case GuildChatType::chat:
            if (UITeamChat* cell = _chat[data.cIsMe ? 0 : 1].get()) height = cell->RefreshData(data);
            break;
        case GuildChatType::member:
            if (UITeamChatMember* cell = _member[data.isGrade ? 1 : 0].get()) height = cell->RefreshData(data);
            break;
        case GuildChatType::notice:
            if (UITeamChatNotice* cell = _notice.get()) height = cell->RefreshData(data);
            break;
        case GuildChatType::none:
            break;
        }
    }
    if (RectTransform* rt = mRectTrm.get()) rt->sizeDelta.y = static_cast<float>(height);
}

// The index is read when the reply comes, not when the help was sent, so the list is asked about
// the place the row has now.
void UITeamChatItem::BoosterHelpCallback() {
    if (mOnUpdateItem) mOnUpdateItem(mIndex(), this);
}


}  // namespace Brindle
