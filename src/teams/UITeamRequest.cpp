/*
 * Lists the players who asked to join the team and sends the decision on each to the server. Open
 * asks for the list, and the reply runs RefreshContents, which copies
 * GameData::guildJoinRequestList into _lstRequestData and fills the rows through OnUpdateItem. A
 * press goes through Decide to the server, and the reply to OnDecided, which reaches
 * RemoveRequestData through the row's callback when the request is to go. The shared list and the
 * popup's copy have to lose a request together, or the next RefreshContents would bring it back.
 */
#include "teams/UITeamRequest.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "net/web/WebServer.h"
#include "net/web/records/TeamRecords.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "ui/ProgressLayout.h"
#include "teams/TeamLinks.h"
#include "teams/TeamPopups.h"
#include "teams/TeamSounds.h"
#include "teams/UITeamNotiMessage.h"
#include "ui/RewardPopupLayout.h"

namespace Brindle {

using namespace Platform;
using ProgressLayout::SetShown;

UITeamRequest* UITeamRequest::instance = nullptr;

namespace {

using namespace GuildRequestResult;

std::string Tagged(const char* id) { return TextDataManager::GetText(id, true); }

void SetLabel(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get()) l->text = text;
}

}  // namespace

// ---- a row ----

void UITeamRequestContent::Awake() {
    ScrollItem::Awake();
    if (Button* b = _btnAccept.get()) b->onClick.AddListener(Bind([this] { OnClickAccept(); }));
    if (Button* b = _btnReject.get()) b->onClick.AddListener(Bind([this] { OnClickReject(); }));
    if (Button* b = _btnDetail.get()) b->onClick.AddListener(Bind([this] { OnClickDetail(); }));
    SetLabel(_txtReject, Tagged("UI_TEAM_INFO_BTN_REFUSE"));
    SetLabel(_txtAccept, Tagged("UI_TEAM_INFO_BTN_ACCEPT"));
}

void UITeamRequestContent::RefreshData(const P_PlayerStatsData& data, RemoveCallback removeCallback) {
    _data = data;
    _removeCallback = std::move(removeCallback);
    // A player without a picture gets the face "C001_C1".
    if (UIFace* face = _proFile.get()) face->SetData(data.userpic.empty() ? "C001_C1" : data.userpic, std::to_string(data.userId), false);
    SetLabel(_txtName, Util::AddTagText(Util::NoParseText(data.nickName)));
    SetLabel(_txtTrophyCnt, std::to_string(data.crown));
    // The clock gives milliseconds and gameTm is subtracted in seconds, hence the division. With
    // now at 5000 and gameTm at 4400 the row shows the text for 600 seconds.
    const std::int64_t now = Clock::Get().UnixMillisNow() / 1000;
    SetLabel(_txtTime, Util::GetGuildChatTimeString(now - data.gameTm));
    // A recycled row may still carry the flag from the request it showed before, which would leave
    // the new request's buttons dead.
    isButtonTouch = false;
}

void UITeamRequestContent::OnClickAccept() { Decide(true); }

void UITeamRequestContent::OnClickReject() { Decide(false); }

void UITeamRequestContent::Decide(bool accept) {
    PlayTeamSound("Out_btn");
    // One decision at a time: a second press on either button is ignored until the reply clears
    // the flag or the row is refilled.
    if (isButtonTouch) return;
    WebServer* web = WebServer::instance;
    // Leaves before the flag is set; otherwise no reply would come to clear it and the row would
    // stay locked.
    if (!web) return;
    isAccept = accept;
    isButtonTouch = true;
    // The reply acts on this request, whichever request the row shows by then.
    web->SendGuildJoinRequest(_data.userId, accept ? 1 : 0,
                              [self = Ref<UITeamRequestContent>(this), request = _data, accept, remove = _removeCallback] {
                                  // OnDecided is static and gets captured copies, so the decision
                                  // is carried through even if the row object is gone. Only the
                                  // flag needs the row, which is why that goes through the Ref.
                                  OnDecided(request, accept, GameData::guildRequestResult, remove);
                                  if (UITeamRequestContent* row = self.get()) row->isButtonTouch = false;
                              });
}

void UITeamRequestContent::OnDecided(const P_PlayerStatsData& request, bool accepted, int result,
                                     const RemoveCallback& remove) {
    // Captures by value because on an accepted request it runs later, from the reply to
    // SendGuildDetailInfo, when this call has returned.
    auto removeRow = [remove, userId = request.userId] {
        if (remove) remove(userId);
    };
    // Only accepting shows a toast. For example, kNoSuchUser shows its message and the row goes,
    // while kTeamFull shows its message and the row stays.
    if (accepted) {
        switch (result) {
        case kDone:
            // The new member is in the team record before the row goes.
            if (WebServer* web = WebServer::instance) web->SendGuildDetailInfo(GameData::myGuildId, removeRow);
            // Returns rather than breaks, so the row is not removed below before the team record
            // has arrived.
            return;
        case kJoinedOthers: {
            const std::string args[] = {Util::NoParseText(request.nickName)};
            UITeamNotiMessage::Toast(Util::AddTagText(TextDataManager::GetText("UI_TEAM_MSG_HAVE_JOINED_OTHERS", false, args)));
            break;
        }
        case kNoSuchUser: UITeamNotiMessage::Toast(Tagged("UI_TEAM_MSG_NOT_EXISTED_USER")); break;
        case kTeamFull: UITeamNotiMessage::Toast(Tagged("UI_TEAM_MSG_MEMBERS_FULL")); break;
        default: break;
        }
    }
    // A full team keeps the request for later; a request refused is gone like any other decided one.
    if (result != kTeamFull) removeRow();
}

void UITeamRequestContent::OnClickDetail() {
    PlayTeamSound("Out_btn");
    // The player and the callback are captured at the press, so the details can remove the right
    // request even after this row has been refilled with another.
    TeamLinks::openRequestDetail(_data, [remove = _removeCallback, userId = _data.userId] {
        if (remove) remove(userId);
    });
}

// ---- the list ----

UITeamRequest* UITeamRequest::Get() { return GetTeamPopup<UITeamRequest>("join requests"); }

void UITeamRequest::Awake() {
    if (!instance) instance = this;
    UIPopupBase::Awake();
    if (Button* b = _btnClose.get()) b->onClick.AddListener(Bind([this] { OnClickClose(); }));
    SetLabel(_txtTitle, Tagged("UI_TEAM_JOIN_REQUEST_TITLE"));
    SetLabel(_txtNoList, Tagged("UI_TEAM_JOIN_REQUEST_EMPTY"));
}

void UITeamRequest::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UITeamRequest::Open() {
    UIPopupBase::Open();
    gameObject().SetActive(true);
    RequestJoinList();
}

void UITeamRequest::RequestJoinList() {
    // The rows come with the reply; until then the popup shows what it held before. Without a
    // WebServer nothing is asked and nothing changes.
    if (WebServer* web = WebServer::instance) web->SendGuildJoinRequestList(Bind([this] { RefreshContents(); }));
}

void UITeamRequest::RefreshContents() {
    ScrollDrag* list = _scrollDrag.get();
    if (GameData::guildJoinRequestList.empty()) {
        // The copy is emptied together with the drawn rows, so a late removal finds no entry and
        // stops there.
        _lstRequestData.clear();
        if (list) list->RemoveAll();
        SetShown(_txtNoList, true);
        return;
    }
    _lstRequestData = GameData::guildJoinRequestList;
    SetShown(_txtNoList, false);
    if (list)
        list->SetItems(static_cast<int>(_lstRequestData.size()), [this](int i, ScrollItem* row) { OnUpdateItem(i, row); });
}

void UITeamRequest::OnUpdateItem(int index, ScrollItem* row) {
    auto* item = dynamic_cast<UITeamRequestContent*>(row);
    // The list may ask for an index the data no longer has: with three requests left, index 3 is
    // ignored and the row is not filled.
    if (!item || index < 0 || index >= static_cast<int>(_lstRequestData.size())) return;
    item->SetmIndex(index);
    item->RefreshData(_lstRequestData[static_cast<std::size_t>(index)],
                      [self = Ref<UITeamRequest>(this)](std::int64_t userId) {
                          if (UITeamRequest* popup = self.get()) popup->RemoveRequestData(userId);
                      });
}

// The two lists are searched separately, because a request may be in only one of them. A second
// call for the same player finds nothing in either and changes nothing.
void UITeamRequest::RemoveRequestData(std::int64_t userId) {
    auto same = [userId](const P_PlayerStatsData& r) { return r.userId == userId; };
    auto& held = GameData::guildJoinRequestList;
    if (auto it = std::find_if(held.begin(), held.end(), same); it != held.end()) held.erase(it);
    auto it = std::find_if(_lstRequestData.begin(), _lstRequestData.end(), same);
    if (it == _lstRequestData.end()) return;
    // The position is worked out before the erase, which invalidates the iterator. With players
    // 11, 12 and 13 held, removing 12 gives index 1.
    const auto index = static_cast<int>(it - _lstRequestData.begin());
    _lstRequestData.erase(it);
    // The data shrinks first, so a row filled from here on reads the shorter vector and its
    // positions match the list's.
    if (ScrollDrag* list = _scrollDrag.get()) list->RemoveIndex(index);
    // Brings up the empty message when the last request goes.
    SetShown(_txtNoList, _lstRequestData.empty());
}

// ---- layout ----

void UITeamRequest::RegisterTemplate(Resources& resources) { resources.RegisterTemplate(RESOURCE_PATH, Build); }

void UITeamRequestContent::Build(GameObject& root) {
    using namespace ProgressLayout;
    RowRect(root, {620, ROW_HEIGHT});
    AddPanel(root, "Back", {0, 0}, {610, ROW_HEIGHT - 10}, kRowColor)->raycastTarget = false;
    auto* row = root.AddComponent<UITeamRequestContent>();
    GameObject* face = AddPlacedChild(root, "_proFile", {-250, 0}, {90, 90});
    UIFace::Build(*face);
    row->_proFile = face->GetComponent<UIFace>();
    row->_txtName = AddText(root, "_txtName", {-60, 30}, {260, 40}, 26);
    row->_txtName->alignment = Label::Alignment::MiddleLeft;
    AddPanel(root, "TrophyIcon", {-175, -12}, {26, 26}, kTabOnColor)->raycastTarget = false;
    row->_txtTrophyCnt = AddText(root, "_txtTrophyCnt", {-70, -12}, {180, 34}, 24, kTabOnColor);
    row->_txtTrophyCnt->alignment = Label::Alignment::MiddleLeft;
    row->_txtTime = AddText(root, "_txtTime", {-60, -44}, {260, 28}, 18, {0.8f, 0.84f, 1, 1});
    row->_txtTime->alignment = Label::Alignment::MiddleLeft;
    CaptionButton reject = AddButton(root, "_btnReject", {130, 0}, {110, 64}, kBadgeColor, 22);
    row->_btnReject = reject.button;
    row->_txtReject = reject.label;
    CaptionButton accept = AddButton(root, "_btnAccept", {250, 0}, {110, 64}, {0.3f, 0.72f, 0.4f, 1}, 22);
    row->_btnAccept = accept.button;
    row->_txtAccept = accept.label;
    // An invisible button, with alpha 0, at the same place and size as the face.
    CaptionButton detail = AddButton(root, "_btnDetail", {-250, 0}, {90, 90}, {0, 0, 0, 0}, 20);
    row->_btnDetail = detail.button;
    detail.button->transform().SetAsLastSibling();  // over the face: a tap on it opens the details
}

void UITeamRequest::Build(GameObject& root) {
    using namespace ProgressLayout;
    const ProgressLayout::Frame frame = BuildPopupFrame(root, {680, 1000});
    auto* popup = root.AddComponent<UITeamRequest>();
    frame.BindTo(*popup);
    popup->_txtTitle = frame.title;
    popup->_btnClose = frame.close;
    popup->_scrollDrag = AddList(*frame.panel, "_scrollDrag", {0, -50}, {640, 820}, UITeamRequestContent::Build);
    popup->_txtNoList = AddText(*frame.panel, "_txtNoList", {0, 0}, {560, 80}, 28);
    // Hidden at first, so the empty message does not show before RefreshContents knows whether
    // there are requests.
    popup->_txtNoList->gameObject().SetActive(false);
}

}  // namespace Brindle
