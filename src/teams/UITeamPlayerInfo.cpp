#include "teams/UITeamPlayerInfo.h"

#include "base/Numbers.h"
#include "data/GameData.h"
#include "data/LeagueAssetData.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "net/web/WebServer.h"
#include "net/web/records/TeamRecords.h"
#include "platform/engine/Log.h"
#include "teams/TeamPopups.h"
#include "teams/TeamSounds.h"
#include "teams/UITeamNotiMessage.h"
#include "ui/ProgressLayout.h"
#include "ui/RewardPopupLayout.h"
#include "ui/UISystemPopup.h"

namespace Brindle {

using namespace Platform;
using ProgressLayout::SetShown;

UITeamPlayerInfo* UITeamPlayerInfo::instance = nullptr;

namespace {

using namespace GuildRequestResult;

constexpr const char* kNoPicture = "C001_C1";

std::string Tagged(const char* id) { return TextDataManager::GetText(id, true); }

// The text with the player's name in its {0}, the whole in the font-weight tag.
std::string WithName(const char* id, const std::string& nickname) {
    const std::string args[] = {Util::NoParseText(nickname)};
    return Util::AddTagText(TextDataManager::GetText(id, false, args));
}

void SetLabel(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get()) l->text = text;
}

}  // namespace

// ---- a row ----

void UITeamPlayerInfoItem::RefreshData(const TeamMemberInfoData& data) {
    SetLabel(_txtTitle, data.text);
    SetLabel(_txtInfo, data.value);
}

// ---- the popup ----

UITeamPlayerInfo* UITeamPlayerInfo::Get() { return GetTeamPopup<UITeamPlayerInfo>("team member details"); }

void UITeamPlayerInfo::Awake() {
    if (!instance) instance = this;
    UIPopupBase::Awake();
    for (const Ref<Button>* close : {&_btnClose, &_btnCloseRewive})
        if (Button* b = close->get()) b->onClick.AddListener(Bind([this] { OnClickClose(); }));
    if (Button* b = _btnAccept.get()) b->onClick.AddListener(Bind([this] { OnClickAccept(); }));
    if (Button* b = _btnReject.get()) b->onClick.AddListener(Bind([this] { OnClickReject(); }));
    if (Button* b = _btnDeport.get()) b->onClick.AddListener(Bind([this] { OnClickDeport(); }));
    SetLabel(_txtTitle, Tagged("UI_PLAYER_INFO_TITLE"));
    SetLabel(_txtReject, Tagged("UI_TEAM_INFO_BTN_REFUSE"));
    SetLabel(_txtAccept, Tagged("UI_TEAM_INFO_BTN_ACCEPT"));
    SetLabel(_txtDeport, Tagged("UI_TEAM_MEMBER_INFO_BTN_KICK"));
}

void UITeamPlayerInfo::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UITeamPlayerInfo::Open(const P_GuildMemberData* member) {
    if (!member) return;
    UIPopupBase::Open();
    gameObject().SetActive(true);
    _isReview = false;
    _memberData = *member;
    const P_GuildInfoData* team = GameData::myGuildInfo.get();
    // Found by user id: a refresh of the team record since the member's row was drawn changes its
    // other fields. None when the member is not there, so that a kick never reaches another member.
    memberKey.clear();
    if (team)
        for (const auto& [key, m] : team->guildMembers)
            if (m.userId == member->userId) {
                memberKey = key;
                break;
            }
    ShowPlayer(member->userId, member->picture, member->nickname, member->trophy);
    SetLabel(_txtGuildName, team ? team->guildName : std::string());

    const bool self = GameData::myData && GameData::myData->userId == member->userId;
    const bool captainSeesOther = GameData::isGuildCaptain && !self;
    SetShown(_objLongBg, captainSeesOther);
    SetShown(_btnDeport, captainSeesOther);
    SetShown(_btnCloseRewive, captainSeesOther);
    SetShown(_objShortBg, !captainSeesOther);
    SetShown(_btnClose, !captainSeesOther);
    SetShown(_objReviewBtn, false);
    ShowStats({member->gameCnt, member->winCnt, member->bestScore, member->averageScore, member->bestStraightWinCnt,
               member->StraightWinCnt});
}

void UITeamPlayerInfo::OpenReview(const P_PlayerStatsData* request, ReviewCallback callback) {
    if (!request) return;
    UIPopupBase::Open();
    gameObject().SetActive(true);
    _isReview = true;
    isAccept = false;
    _reviewCallback = std::move(callback);
    _requestData = *request;
    memberKey.clear();  // no member shown: no kick
    ShowPlayer(request->userId, request->userpic, request->nickName, request->crown);
    // The requester's own team, not the one shown before.
    SetLabel(_txtGuildName, request->guildName == "-1" ? std::string() : request->guildName);
    SetShown(_objLongBg, true);
    SetShown(_objReviewBtn, true);
    SetShown(_btnCloseRewive, true);
    SetShown(_objShortBg, false);
    SetShown(_btnClose, false);
    SetShown(_btnDeport, false);
    ShowStats({request->gameCnt, request->winCnt, request->bestScore, request->averageScore,
               request->bestStraightWinCnt, request->StraightWinCnt});
}

void UITeamPlayerInfo::ShowPlayer(std::int64_t userId, const std::string& picture, const std::string& nickname,
                                  std::int64_t trophy) {
    if (UIFace* face = _face.get()) face->SetData(picture.empty() ? kNoPicture : picture, std::to_string(userId), false);
    Util::ResizeNickName(_txtNickname.get(), nickname, _nameWidthLimit);
    // Without a league row for the trophies the emblem stays as it was.
    if (const ResourceManager* resources = ResourceManager::instance)
        if (const auto league = resources->GetLeagueAssetData(trophy))
            if (Image* emblem = _imgEmblem.get()) emblem->sprite = ResourceManager::GetLeagueImage(league->icon);
    SetLabel(_txtTrophy, Util::AddTagText(std::to_string(trophy)));
}

void UITeamPlayerInfo::ShowStats(const std::vector<std::int64_t>& values) {
    _lstMemberInfo.clear();
    for (std::size_t i = 0; i < values.size(); ++i)
        _lstMemberInfo.push_back({Tagged(("UI_PLAYER_INFO_CONTENT_" + std::to_string(i)).c_str()), std::to_string(values[i])});
    if (ScrollDrag* list = _scrollDrag.get()) {
        list->RemoveAll();
        list->SetItems(static_cast<int>(_lstMemberInfo.size()), [this](int i, ScrollItem* row) { OnUpdateItem(i, row); });
    }
}

void UITeamPlayerInfo::OnUpdateItem(int index, ScrollItem* row) {
    auto* item = dynamic_cast<UITeamPlayerInfoItem*>(row);
    if (!item || index < 0 || index >= static_cast<int>(_lstMemberInfo.size())) return;
    item->SetmIndex(index);
    item->RefreshData(_lstMemberInfo[static_cast<std::size_t>(index)]);
}

// ---- the captain's decisions ----

void UITeamPlayerInfo::OnClickAccept() { Decide(true); }

void UITeamPlayerInfo::OnClickReject() { Decide(false); }

void UITeamPlayerInfo::Decide(bool accept) {
    PlayTeamSound("Out_btn");
    isAccept = accept;
    // The reply is told with the request decided, whatever the popup shows by then.
    if (WebServer* web = WebServer::instance)
        web->SendGuildJoinRequest(_requestData.userId, accept ? 1 : 0,
                                  Bind([this, accept, nickname = _requestData.nickName] { OnCompleteRequest(accept, nickname); }));
}

void UITeamPlayerInfo::OnCompleteRequest(bool accepted, const std::string& nickname) {
    const int result = GameData::guildRequestResult;
    auto runCallback = [self = Ref<UITeamPlayerInfo>(this)] {
        UITeamPlayerInfo* popup = self.get();
        if (!popup || !popup->_reviewCallback) return;
        ReviewCallback callback = std::move(popup->_reviewCallback);
        popup->_reviewCallback = nullptr;
        callback();
    };
    if (accepted) {
        switch (result) {
        case kDone:
            // The new member is in the team record before the list hears of it.
            if (WebServer* web = WebServer::instance) web->SendGuildDetailInfo(GameData::myGuildId, runCallback);
            break;
        case kJoinedOthers: UITeamNotiMessage::Toast(WithName("UI_TEAM_MSG_NOT_EXISTED_USER", nickname)); break;
        case kNoSuchUser: UITeamNotiMessage::Toast(Tagged("UI_TEAM_MSG_NOT_EXISTED_USER")); break;
        case kTeamFull: UITeamNotiMessage::Toast(Tagged("UI_TEAM_MSG_MEMBERS_FULL")); break;
        default: break;
        }
    }
    // A full team keeps the request for later; a request refused is gone like any other decided
    // one, so its list hears of it.
    if (result != kTeamFull && !(accepted && result == kDone)) runCallback();
    OnClickClose();
}

// ---- the kick ----

void UITeamPlayerInfo::OnClickDeport() {
    PlayTeamSound("Out_btn");
    if (UISystemPopup* dialog = UISystemPopup::instance)
        dialog->Open("", Tagged("UI_TEAM_ALERT_KICK"), Tagged("UI_COMMON_BTN_CANCEL"), nullptr, Tagged("UI_COMMON_BTN_OK"),
                     Bind([this] { OnCompleteOk(); }));
    else Log::Error("Team : no system dialog for the kick");
}

void UITeamPlayerInfo::OnCompleteOk() {
    const std::string nickname = _memberData.nickname;
    const std::optional<std::int64_t> memberId = Base::TryParseInt64(memberKey, Base::kExactNumber);
    if (!memberId) {
        Log::Warning("Team : no kick, the member's key \"" + memberKey + "\" is no user id");
        return OnKickDone(false, nickname);
    }
    WebServer* web = WebServer::instance;
    if (!web) return OnKickDone(false, nickname);
    web->SendGuildKickout(*memberId, Bind([this, nickname] { OnKickDone(true, nickname); }),
                          [self = Ref<UITeamPlayerInfo>(this), nickname](const std::optional<P_Popup>&) {
                              if (UITeamPlayerInfo* popup = self.get()) popup->OnKickDone(false, nickname);
                          });
}

void UITeamPlayerInfo::OnKickDone(bool kicked, const std::string& nickname) {
    UITeamNotiMessage::Toast(kicked ? WithName("UI_TEAM_MSG_KICK_1", nickname) : Tagged("UI_TEAM_MSG_KICK_0"));
    OnClickClose();
}

// ---- layout ----

void UITeamPlayerInfo::RegisterTemplate(Resources& resources) { resources.RegisterTemplate(RESOURCE_PATH, Build); }

void UITeamPlayerInfoItem::Build(GameObject& root) {
    using namespace ProgressLayout;
    RowRect(root, {560, ROW_HEIGHT});
    AddPanel(root, "Back", {0, 0}, {550, ROW_HEIGHT - 8}, kRowColor)->raycastTarget = false;
    auto* item = root.AddComponent<UITeamPlayerInfoItem>();
    item->_txtTitle = AddText(root, "_txtTitle", {-120, 0}, {280, 50}, 24);
    item->_txtTitle->alignment = Label::Alignment::MiddleLeft;
    item->_txtInfo = AddText(root, "_txtInfo", {150, 0}, {220, 50}, 26, kTabOnColor);
    item->_txtInfo->alignment = Label::Alignment::MiddleRight;
}

void UITeamPlayerInfo::Build(GameObject& root) {
    using namespace ProgressLayout;
    const ProgressLayout::Frame frame = BuildPopupFrame(root, {640, 1000});
    GameObject& panel = *frame.panel;
    auto* popup = root.AddComponent<UITeamPlayerInfo>();
    frame.BindTo(*popup);
    popup->_txtTitle = frame.title;
    popup->_btnClose = frame.close;
    // The long back reaches down to the buttons under the list.
    popup->_objShortBg = &AddPanel(panel, "_objShortBg", {0, -80}, {600, 700}, kPanelColor)->gameObject();
    popup->_objLongBg = &AddPanel(panel, "_objLongBg", {0, -130}, {600, 800}, kPanelColor)->gameObject();
    for (GameObject* back : {popup->_objShortBg.get(), popup->_objLongBg.get()}) {
        back->GetComponent<Image>()->raycastTarget = false;
        back->transform().SetAsFirstSibling();  // under everything the panel shows
    }
    popup->_objLongBg->SetActive(false);

    GameObject* face = AddPlacedChild(panel, "_face", {-200, 350}, {130, 130});
    UIFace::Build(*face);
    popup->_face = face->GetComponent<UIFace>();
    Label* name = AddText(panel, "_txtNickname", {70, 385}, {250, 50}, 30);
    name->alignment = Label::Alignment::MiddleLeft;
    name->richText = false;  // a nickname is shown as typed
    popup->_txtNickname = name;
    popup->_txtGuildName = AddText(panel, "_txtGuildName", {70, 340}, {300, 36}, 22, {0.78f, 0.82f, 1, 1});
    popup->_txtGuildName->alignment = Label::Alignment::MiddleLeft;
    popup->_imgEmblem = AddPanel(panel, "_imgEmblem", {20, 280}, {70, 70}, Color::white());
    popup->_imgEmblem->raycastTarget = false;
    popup->_txtTrophy = AddText(panel, "_txtTrophy", {150, 280}, {180, 40}, 26, kTabOnColor);
    popup->_txtTrophy->alignment = Label::Alignment::MiddleLeft;

    popup->_scrollDrag = AddList(panel, "_scrollDrag", {0, -50}, {560, 480}, UITeamPlayerInfoItem::Build);

    GameObject* review = AddPlacedChild(panel, "_objReviewBtn", {0, -400}, {600, 100});
    CaptionButton reject = AddButton(*review, "_btnReject", {-140, 0}, {220, 76}, kTabOffColor, 24);
    popup->_btnReject = reject.button, popup->_txtReject = reject.label;
    CaptionButton accept = AddButton(*review, "_btnAccept", {140, 0}, {220, 76}, {0.3f, 0.72f, 0.4f, 1}, 24);
    popup->_btnAccept = accept.button, popup->_txtAccept = accept.label;
    review->SetActive(false);
    popup->_objReviewBtn = review;
    CaptionButton kick = AddButton(panel, "_btnDeport", {0, -400}, {240, 76}, kBadgeColor, 24);
    popup->_btnDeport = kick.button, popup->_txtDeport = kick.label;
    kick.button->gameObject().SetActive(false);
    CaptionButton closeReview = AddButton(panel, "_btnCloseRewive", {270, 450}, {70, 70}, kTabOffColor, 28);
    closeReview.label->text.assign(1, 'X');
    popup->_btnCloseRewive = closeReview.button;
    closeReview.button->gameObject().SetActive(false);
}

}  // namespace Brindle
