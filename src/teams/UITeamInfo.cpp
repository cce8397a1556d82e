/*
 * Shows one team in a popup and carries out what the player may do with it: join, edit, leave or
 * see the members. Get gives the one instance, Open shows it and clears the flag that silences the
 * greyed join button, and SetData then stores the team, picks the buttons and draws the texts, so
 * Open has to come before SetData. Joining, leaving and the member list go through WebServer, and
 * the OnComplete methods carry on when the answer arrives. The _isRanking flag kept from SetData
 * decides which screen behind the popup is changed after a join or a leave.
 */
#include "teams/UITeamInfo.h"

#include <array>

#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "net/socket/SocketManager.h"
#include "net/web/WebServer.h"
#include "platform/engine/Log.h"
#include "ui/ProgressLayout.h"
#include "teams/TeamLinks.h"
#include "teams/TeamPopups.h"
#include "teams/TeamSounds.h"
#include "teams/UILobbyTeam.h"
#include "teams/UITeamCreate.h"
#include "teams/UITeamMemberList.h"
#include "teams/UITeamNotiMessage.h"
#include "teams/UITeamRequest.h"
#include "ui/RewardPopupLayout.h"
#include "match/UIGameModeItem.h"
#include "ui/UISystemPopup.h"

namespace Brindle {

using namespace Platform;
using ProgressLayout::SetShown;

UITeamInfo* UITeamInfo::instance = nullptr;

namespace {

std::string Tagged(const char* id) { return TextDataManager::GetText(id, true); }

void SetLabel(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get()) l->text = text;
}

// The position is relative to the button's parent and y is forced to 0, which suits the two
// buttons on the middle line of _objBtn2.
void PlaceAt(const Ref<Button>& button, float x) {
    if (Button* b = button.get())
        if (RectTransform* rt = b->transform().rectTransform()) rt->anchoredPosition = {x, 0};
}

// The join error codes the popup answers with its own toast; the last two make the shown team stale.
constexpr std::array<UITeamInfo::JoinError, 7> kJoinErrors{{
    {"TEXT_10945", "UI_TEAM_JOIN_MSG_2", false},
    {"TEXT_10946", "UI_TEAM_JOIN_MSG_3", false},
    {"TEXT_10947", "UI_TEAM_JOIN_MSG_1", false},
    {"TEXT_10903", "UI_TEAM_JOIN_MSG_0", false},
    {"TEXT_10949", "UI_TEAM_JOIN_MSG_4", false},
    {"TEXT_10913", "UI_TEAM_JOIN_ALERT_DISBAND", true},
    {"TEXT_10916", "UI_TEAM_JOIN_ALERT_CHANGED", true},
}};

}  // namespace

// Codes are compared whole. The result points into a constant table, so callers may keep it and
// never free it.
const UITeamInfo::JoinError* UITeamInfo::FindJoinError(const std::string& code) {
    for (const JoinError& e : kJoinErrors)
        if (code == e.code) return &e;
    return nullptr;
}

UITeamInfo* UITeamInfo::Get() { return GetTeamPopup<UITeamInfo>("team info"); }

// The first instance to wake takes the static slot. Listeners and fixed captions are set once
// here, while texts that depend on the team are left to SetData and the methods it calls. A button
// Ref that is still empty now is passed over and gets no listener.
void UITeamInfo::Awake() {
    if (!instance) instance = this;
    UIPopupBase::Awake();
    auto bind = [this](const Ref<Button>& button, void (UITeamInfo::*handler)()) {
        if (Button* b = button.get()) b->onClick.AddListener(Bind([this, handler] { (this->*handler)(); }));
    };
    bind(_btnJoin, &UITeamInfo::OnClickJoin);
    bind(_btnJoinDisable, &UITeamInfo::OnClickJoinDisable);
    bind(_btnModify, &UITeamInfo::OnClickModify);
    bind(_btnLeave, &UITeamInfo::OnClickLeave);
    bind(_btnMember, &UITeamInfo::OnClickMember);
    auto soundOnly = [this](const Ref<Button>& button) {
        if (Button* b = button.get()) b->onClick.AddListener(Bind([] { PlayTeamSound("Out_btn"); }));
    };
    soundOnly(_btnTeamMark);
    soundOnly(_btnTeamNameEdit);
    if (Button* b = _btnClose.get()) b->onClick.AddListener(Bind([this] { OnClickClose(); }));
    SetLabel(_txtTeamMember, Tagged("UI_TEAM_MEMBER_COUNT"));
    SetLabel(_txtTeamBoosterHelp, Tagged("UI_TEAM_INFO_SEND_REQUEST"));
    SetLabel(_txtTeamTrophyLimit, Tagged("UI_TEAM_INFO_NEED_TROPHY"));
    SetLabel(_txtTeamType, Tagged("UI_TEAM_INFO_JOIN_TYPE"));
    SetLabel(_txtBtnModify, Tagged("UI_TEAM_INFO_BTN_CHANGE"));
    SetLabel(_txtBtnLeave, Tagged("UI_TEAM_INFO_BTN_LEAVE"));
}

void UITeamInfo::OnDestroy() {
    // Another copy being destroyed must not clear the slot of the one in use.
    if (instance == this) instance = nullptr;
}

void UITeamInfo::Open() {
    UIPopupBase::Open();
    // SetData raises this flag for the views without joining but does not lower it for the join
    // view, so a reused popup needs this reset to get its trophy toast back.
    _isDisableBtn = false;
    gameObject().SetActive(true);
}

// Goes by the id alone, so it can be true while GameData::myGuildInfo is null.
bool UITeamInfo::IsOwnTeam() const { return _guildInfoData && _guildInfoData->guildId == GameData::myGuildId; }

// Both buttons get the same caption because either may be the one shown. Type 1 takes
// UI_TEAM_JOIN_BTN_2; another type, or no team, takes UI_TEAM_JOIN_BTN_0.
void UITeamInfo::LabelJoinButtons() {
    const std::string label = Tagged(_guildInfoData && _guildInfoData->guildType == 1 ? "UI_TEAM_JOIN_BTN_2" : "UI_TEAM_JOIN_BTN_0");
    SetLabel(_txtBtnJoin, label);
    SetLabel(_txtBtnJoinDisable, label);
}

// The second argument here is isRanking, not isJoin: adding a third argument to a call changes
// both the overload and the meaning of the second. The team is copied, so the caller's record may
// go away afterwards. Even the own team gets no edit or leave button in this view.
void UITeamInfo::SetData(const P_GuildInfoData* team, bool isRanking) {
    if (!team) return;
    _guildInfoData = std::make_shared<P_GuildInfoData>(*team);
    _isJoin = false;
    _isRanking = isRanking;
    _isDisableBtn = true;
    SetShown(_objBtn1, true);
    SetShown(_btnJoin, false);
    SetShown(_btnJoinDisable, true);
    LabelJoinButtons();
    SetShown(_objBtn2, false);
    SetShown(_objBtnMember, false);
    SetLabel(_txtTitle, Tagged("UI_TEAM_INFO_POPUP_TITLE"));
    RefreshData();
}

void UITeamInfo::SetData(const P_GuildInfoData* team, bool isJoin, bool isRanking) {
    if (!team) return;
    _isJoin = isJoin;
    _isRanking = isRanking;
    const bool own = team->guildId == GameData::myGuildId && GameData::myGuildInfo;
    // The own team shares GameData's record, so changes made in that object show at the next
    // RefreshData, and the pointer keeps it alive if GameData lets go of it. Another team, or the
    // own one while its record is not loaded, is a private copy.
    _guildInfoData = own ? GameData::myGuildInfo : std::make_shared<P_GuildInfoData>(*team);
    JoinCheck();
    RefreshData();
}

// Chooses between joining, the own team and another team that is just looked at. The groups are
// switched on first because an earlier view may have hidden them, then each branch hides what it
// does not want. _objBtn1 and _objBtn2 lie on the same spot, so every branch has to leave one of
// them hidden. _isJoin is tested first, so ownership does not count when it is set.
void UITeamInfo::JoinCheck() {
    SetShown(_objBtn1, true);
    SetShown(_objBtn2, true);
    SetShown(_objBtnMember, true);
    SetShown(_objBtnJoin, _isJoin);
    SetShown(_objBtnMember, !_isJoin);
    if (_isJoin) {
        SetLabel(_txtTitle, Tagged("UI_TEAM_JOIN_POPUP_TITLE"));
        LabelJoinButtons();
        // The limit is inclusive: with 1000 required, a player with 1000 trophies gets the join
        // button and one with 999 the grey one.
        const bool enough = _guildInfoData && GameData::trophy >= _guildInfoData->requireTrophy;
        SetShown(_btnJoin, enough);
        SetShown(_btnJoinDisable, !enough);
        // Modify and leave belong to the own team: a team to join never shows them.
        SetShown(_objBtn2, false);
    } else if (IsOwnTeam()) {
        SetLabel(_txtTitle, Tagged("UI_TEAM_INFO_POPUP_TITLE"));
        SetShown(_objBtn1, false);  // nor does the own team show the join buttons
        SetShown(_btnModify, GameData::isGuildCaptain);
        SetShown(_btnLeave, true);
        PlaceAt(_btnModify, CAPTAIN_BUTTON_X);
        // Two buttons 220 wide at 120 and -120 leave a gap of 20. A plain member has no modify
        // button, so leave moves to the middle.
        PlaceAt(_btnLeave, GameData::isGuildCaptain ? -CAPTAIN_BUTTON_X : 0);
    } else {
        SetLabel(_txtTitle, Tagged("UI_TEAM_INFO_POPUP_TITLE"));
        // Trophies are not the reason for the grey button here, so its toast is silenced.
        _isDisableBtn = true;
        SetShown(_btnJoin, false);
        SetShown(_btnJoinDisable, true);
        LabelJoinButtons();
        SetShown(_objBtn2, false);
        SetShown(_objBtnMember, false);
    }
}

void UITeamInfo::RefreshData() {
    const P_GuildInfoData* team = _guildInfoData.get();
    if (!team) return;
    if (Image* mark = _imgTeamMark.get()) {
        // An icon such as TM_01 is a team mark, drawn as a 110 by 110 square. A name without TM_
        // is looked up as a nation image and gets the 80 by 60 flag size.
        const bool teamMark = team->guildIcon.find("TM_") != std::string::npos;
        mark->sprite = teamMark ? ResourceManager::GetTeamMark(team->guildIcon) : ResourceManager::GetNationImage(team->guildIcon);
        if (RectTransform* rt = mark->rectTransform()) rt->sizeDelta = teamMark ? Vector2{MARK_SIZE, MARK_SIZE} : FLAG_SIZE;
    }
    SetLabel(_txtTeamName, Util::AddTagText(Util::NoParseText(team->guildName)));
    SetLabel(_txtTeamTrophy, Util::GetCommaString(team->memberTrophy));
    SetLabel(_txtTeamDesc, Util::NoParseText(team->guildDesc));
    SetLabel(_txtTeamMemberCnt, std::to_string(team->memberCount) + "/" + std::to_string(GameData::team_member_max));
    SetLabel(_txtTeamBoosterHelpCnt, std::to_string(team->weeklySupportBooster));
    SetLabel(_txtTeamTrophyLimitCnt, Util::GetCommaString(team->requireTrophy));
    SetLabel(_txtTeamTypeKind, Tagged(team->guildType == 1 ? "UI_TEAM_INFO_JOIN_TYPE_CLOSE" : "UI_TEAM_INFO_JOIN_TYPE_OPEN"));
    if (Label* desc = _txtTeamDesc.get())
        if (RectTransform* back = _rectTeamDescBg.get()) {
            // Measured after the label got its text above, since the height depends on it. A text
            // 200 high gives a background of 220.
            const float preferred = UIGameModeItem::PreferredHeight(*desc);
            if (preferred > DESC_HEIGHT_LIMIT) back->sizeDelta.y = preferred + DESC_MARGIN;
        }
    // Puts the content back to its start, so a scroll position left from the last team does not
    // carry over.
    if (RectTransform* content = _rectTeamContent.get()) content->anchoredPosition = {0, 0};
}

// ---- joining ----

void UITeamInfo::OnClickJoin() {
    PlayTeamSound("Out_btn");
    WebServer* web = WebServer::instance;
    if (!web || !_guildInfoData) return;
    web->SendGuildJoin(_guildInfoData->guildId, Bind([this] { OnCompleteJoin(); }),
                       [self = Ref<UITeamInfo>(this)](const std::optional<P_Popup>& popup) {
                           // The callback holds a Ref instead of the bare pointer and resolves it
                           // when the answer comes, so a late answer is dropped if the popup is
                           // gone.
                           if (UITeamInfo* info = self.get()) info->OnErrorJoin(popup);
                       });
}

// A filed request and a real join both arrive here as success, and GameData::myGuildInfo tells
// them apart. It must therefore be up to date before this runs: null means the player is still
// waiting.
void UITeamInfo::OnCompleteJoin() {
    if (!GameData::myGuildInfo) {
        // The team takes members by approval: a request was filed, the player is still without a team.
        UITeamNotiMessage::Toast(Tagged("UI_TEAM_MSG_JOIN_REQUEST"));
        if (!_isRanking)
            if (UILobbyTeam* page = UILobbyTeam::instance) page->GuildSearchTeamRefresh();
        OnClickClose();
        return;
    }
    // Joined: the room shows once the community link has the team room.
    if (SocketManager* sockets = SocketManager::instance) sockets->CommSocketConnect();
    OnClickClose();
    if (_isRanking) {
        // A player who joined from the rankings is taken on to the team page; otherwise closing
        // the popup would leave the rankings on screen.
        TeamLinks::rankingClose();
        TeamLinks::lobbyOpenTeamPage();
    }
}

// No popup data, or a code outside kJoinErrors, gets no reaction here. TEXT_10945 shows its toast
// and leaves the popup open, while TEXT_10913 also refreshes the search page and closes the popup.
void UITeamInfo::OnErrorJoin(const std::optional<P_Popup>& popup) {
    const JoinError* error = popup ? FindJoinError(popup->errorCode) : nullptr;
    if (!error) return;
    UITeamNotiMessage::Toast(Tagged(error->toast));
    if (!error->closes) return;
    if (UILobbyTeam* page = UILobbyTeam::instance) page->GuildSearchTeamRefresh();
    OnClickClose();
}

// The toast explains missing trophies, which is the reason for the grey button in the join view
// alone.
void UITeamInfo::OnClickJoinDisable() {
    if (!_isDisableBtn) UITeamNotiMessage::Toast(Tagged("UI_TEAM_JOIN_ALERT_TROPHY"));
}

void UITeamInfo::OnClickModify() {
    PlayTeamSound("Out_btn");
    if (UITeamCreate* edit = UITeamCreate::Get()) {
        edit->Open();
        edit->SetData(false, _guildInfoData.get(), _isRanking);
    }
}

// ---- leaving ----

void UITeamInfo::OnClickLeave() {
    PlayTeamSound("Out_btn");
    // A plain member is asked to confirm at once. A captain takes one of the two paths below,
    // depending on whether somebody is there to take over.
    if (!GameData::isGuildCaptain) return ShowLeaveConfirm(Tagged("UI_TEAM_INFO_ALERT_LEAVE_0"));
    const std::size_t members = GameData::myGuildInfo ? GameData::myGuildInfo->guildMembers.size() : 0;
    // A missing myGuildInfo counts as 0 members and lands here with the captain who is alone. With
    // 2 or more the server is asked first.
    if (members < 2) return ShowLeaveConfirm(Tagged("UI_TEAM_INFO_ALERT_LEAVE_2"));
    // The captain hands the team over: the dialog names the next captain, so it waits for the server.
    if (WebServer* web = WebServer::instance) web->SendNextGuildMasterCheck(Bind([this] { OnCompleteNextMaster(); }));
}

// Needs GameData::guildNextMasterNum to be set by the time the answer is handled. If no member has
// that number, no dialog opens and the leave stops there.
void UITeamInfo::OnCompleteNextMaster() {
    if (!GameData::myGuildInfo) return;
    for (const auto& [key, member] : GameData::myGuildInfo->guildMembers) {
        if (member.guildNum != GameData::guildNextMasterNum) continue;
        // The nickname goes through NoParseText alone, before it joins the template; doing this on
        // the finished text would treat the template's own text the same way.
        const std::string args[] = {Util::NoParseText(member.nickname)};
        return ShowLeaveConfirm(Util::AddTagText(TextDataManager::GetText("UI_TEAM_INFO_ALERT_LEAVE_1", false, args)));
    }
    Log::Warning("UITeamInfo : the next captain is not among the members");
}

// The leave request is sent from the OK button alone; cancel has no handler.
void UITeamInfo::ShowLeaveConfirm(const std::string& text) {
    if (UISystemPopup* dialog = UISystemPopup::instance)
        dialog->Open("", text, Tagged("UI_COMMON_BTN_CANCEL"), nullptr, Tagged("UI_COMMON_BTN_OK"),
                     Bind([this] { OnClickLeaveOk(); }));
}

void UITeamInfo::OnClickLeaveOk() {
    if (WebServer* web = WebServer::instance) web->SendGuildLeave(Bind([this] { OnCompleteLeave(); }));
}

// The link and the team data go before the screen behind is redrawn, so what it reads from
// GameData is the state without a team. _guildInfoData still holds the old record until the next
// SetData.
void UITeamInfo::OnCompleteLeave() {
    if (SocketManager* sockets = SocketManager::instance) sockets->CommSocketDestory();
    GameData::GuildDataReset();
    if (_isRanking) {
        TeamLinks::rankingTeamTab();
    } else if (UILobbyTeam* page = UILobbyTeam::instance) {
        page->SelectPage();
    }
    OnClickClose();
}

// ---- members ----

void UITeamInfo::OnClickMember() {
    PlayTeamSound("Out_btn");
    if (WebServer* web = WebServer::instance; web && _guildInfoData)
        web->SendAnotherGuildDetailInfo(_guildInfoData->guildId, Bind([this] { OnCompleteMemberDetail(); }));
}

// RefreshContents is told just whether the team is the player's own, so the member details must
// already be stored when this runs.
void UITeamInfo::OnCompleteMemberDetail() {
    UITeamMemberList* list = UITeamMemberList::Get();
    if (!list || !_guildInfoData) return;
    list->Open();
    list->RefreshContents(_guildInfoData->guildId == GameData::myGuildId);
}

// ---- hooks ----

void UITeamInfo::OpenFor(const P_GuildInfoData* team, bool isJoin, bool isRanking) {
    if (UITeamInfo* info = Get()) {
        // Open clears _isDisableBtn and SetData may raise it; in the reverse order the read-only
        // view would show the trophy toast.
        info->Open();
        info->SetData(team, isJoin, isRanking);
    }
}

// ---- layout ----

void UITeamInfo::RegisterTemplate(Resources& resources) { resources.RegisterTemplate(RESOURCE_PATH, Build); }

// Makes the layout and fills the Refs the other methods use; they skip an empty Ref silently, so a
// forgotten one shows up as a dead button or a blank label. Positions are relative to the parent,
// with y growing upwards.
void UITeamInfo::Build(GameObject& root) {
    using namespace ProgressLayout;
    const ProgressLayout::Frame frame = BuildPopupFrame(root, {660, 1000});
    GameObject& panel = *frame.panel;
    auto* info = root.AddComponent<UITeamInfo>();
    frame.BindTo(*info);
    info->_txtTitle = frame.title;
    info->_btnClose = frame.close;

    CaptionButton mark = AddButton(panel, "_btnTeamMark", {-220, 320}, {130, 130}, kRowColor);
    info->_btnTeamMark = mark.button;
    Image* markImage = AddPanel(mark.button->gameObject(), "_imgTeamMark", {0, 0}, {MARK_SIZE, MARK_SIZE}, Color::white());
    // Lets a click on the picture reach the button under it.
    markImage->raycastTarget = false;
    info->_imgTeamMark = markImage;
    info->_txtTeamName = AddText(panel, "_txtTeamName", {60, 345}, {380, 50}, 34);
    info->_txtTeamName->alignment = Label::Alignment::MiddleLeft;
    CaptionButton edit = AddButton(panel, "_btnTeamNameEdit", {270, 345}, {50, 50}, kTabOffColor, 22);
    info->_btnTeamNameEdit = edit.button;
    edit.button->gameObject().SetActive(false);  // the name is fixed once the team exists
    AddPanel(panel, "TrophyIcon", {-110, 290}, {30, 30}, kTabOnColor)->raycastTarget = false;
    info->_txtTeamTrophy = AddText(panel, "_txtTeamTrophy", {60, 290}, {300, 40}, 28, kTabOnColor);
    info->_txtTeamTrophy->alignment = Label::Alignment::MiddleLeft;

    // The description scrolls inside its background, which grows for a long text.
    Image* descBack = AddPanel(panel, "_rectTeamDescBg", {0, 150}, {600, 150}, kRowColor);
    info->_rectTeamDescBg = descBack->rectTransform();
    GameObject* content = AddPlacedChild(descBack->gameObject(), "_rectTeamContent", {0, 0}, {580, 140});
    info->_rectTeamContent = content->GetComponent<RectTransform>();
    info->_txtTeamDesc = AddText(*content, "_txtTeamDesc", {0, 0}, {560, 130}, 24);

    // Pointers to the Ref fields let one loop build a row and store both of its labels in the
    // popup.
    struct Pair {
        const char* caption;
        const char* value;
        Ref<Label>* captionRef;
        Ref<Label>* valueRef;
    };
    const Pair pairs[] = {
        {"_txtTeamMember", "_txtTeamMemberCnt", &info->_txtTeamMember, &info->_txtTeamMemberCnt},
        {"_txtTeamBoosterHelp", "_txtTeamBoosterHelpCnt", &info->_txtTeamBoosterHelp, &info->_txtTeamBoosterHelpCnt},
        {"_txtTeamTrophyLimit", "_txtTeamTrophyLimitCnt", &info->_txtTeamTrophyLimit, &info->_txtTeamTrophyLimitCnt},
        {"_txtTeamType", "_txtTeamTypeKind", &info->_txtTeamType, &info->_txtTeamTypeKind},
    };
    // The rows land at 20, -56, -132 and -208; being 64 high with a step of 76, they stand 12
    // apart.
    float y = 20;
    for (const Pair& p : pairs) {
        AddPanel(panel, "Line", {0, y}, {600, 64}, kRowColor)->raycastTarget = false;
        Label* caption = AddText(panel, p.caption, {-130, y}, {320, 56}, 26);
        caption->alignment = Label::Alignment::MiddleLeft;
        Label* value = AddText(panel, p.value, {170, y}, {240, 56}, 26, kTabOnColor);
        value->alignment = Label::Alignment::MiddleRight;
        *p.captionRef = caption;
        *p.valueRef = value;
        y -= 76;
    }

    // The member button above the buttons; a frame marks the join buttons.
    GameObject* member = AddPlacedChild(panel, "_objBtnMember", {0, -300}, {600, 80});
    info->_objBtnMember = member;
    CaptionButton members = AddButton(*member, "_btnMember", {0, 0}, {300, 70}, kTabOffColor, 26);
    // Set here because no field keeps this label, so Awake has no way to fill it.
    members.label->text = Tagged("UI_TEAM_MEMBER_LIST_TITLE");
    info->_btnMember = members.button;
    // At 380 by 104 around a button of 360 by 84 with the same centre, it leaves a rim of 10 on
    // each side. It is not a child of _objBtn1, so it has to be switched separately.
    GameObject* joinFrame = AddPlacedChild(panel, "_objBtnJoin", {0, -405}, {380, 104});
    joinFrame->AddComponent<Image>()->color = kTabOnColor;
    joinFrame->GetComponent<Image>()->raycastTarget = false;
    info->_objBtnJoin = joinFrame;
    GameObject* btn1 = AddPlacedChild(panel, "_objBtn1", {0, -405}, {600, 90});
    info->_objBtn1 = btn1;
    CaptionButton join = AddButton(*btn1, "_btnJoin", {0, 0}, {360, 84}, kButtonColor, 30);
    info->_btnJoin = join.button;
    info->_txtBtnJoin = join.label;
    // Lies exactly on _btnJoin, so one of the two has to be hidden whenever the group is shown.
    CaptionButton joinGrey = AddButton(*btn1, "_btnJoinDisable", {0, 0}, {360, 84}, kTabOffColor, 30);
    info->_btnJoinDisable = joinGrey.button;
    info->_txtBtnJoinDisable = joinGrey.label;
    GameObject* btn2 = AddPlacedChild(panel, "_objBtn2", {0, -405}, {600, 90});
    info->_objBtn2 = btn2;
    CaptionButton modify = AddButton(*btn2, "_btnModify", {CAPTAIN_BUTTON_X, 0}, {220, 84}, kButtonColor, 28);
    info->_btnModify = modify.button;
    info->_txtBtnModify = modify.label;
    CaptionButton leave = AddButton(*btn2, "_btnLeave", {-CAPTAIN_BUTTON_X, 0}, {220, 84}, kBadgeColor, 28);
    info->_btnLeave = leave.button;
    info->_txtBtnLeave = leave.label;
}

}  // namespace Brindle
