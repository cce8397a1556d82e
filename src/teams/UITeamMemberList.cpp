#include "teams/UITeamMemberList.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/ProgressLayout.h"
#include "teams/TeamLinks.h"
#include "teams/TeamPopups.h"
#include "teams/TeamSounds.h"
#include "ui/RewardPopupLayout.h"

namespace Brindle {

using namespace Platform;
using ProgressLayout::SetShown;

UITeamMemberList* UITeamMemberList::instance = nullptr;

namespace {

constexpr const char* kNoPicture = "C001_C1";

Color Hex(const char* text) { return Util::HexToColor(text).ToColor(); }

void SetLabel(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get()) l->text = text;
}

void Style(const Ref<Label>& label, const std::shared_ptr<Material>& material, Color color) {
    if (Label* l = label.get()) {
        l->material = material;
        l->color = color;
    }
}

}  // namespace

// ---- a row ----

void UITeamMemberItem::Awake() {
    ScrollItem::Awake();
    if (Button* b = _btnDetail.get()) b->onClick.AddListener(Bind([this] { OnClickDetail(); }));
    SetLabel(_txtHelp, TextDataManager::GetText("UI_TEAM_MEMBER_HELP_COUNT", true));
}

void UITeamMemberItem::RefreshData(int index, const P_GuildMemberData& member) { Draw(index, member, true); }

void UITeamMemberItem::RefreshDataEtc(int index, const P_GuildMemberData& member) { Draw(index, member, false); }

void UITeamMemberItem::Draw(int index, const P_GuildMemberData& member, bool myGuild) {
    _memberData = member;
    _isMyGuild = myGuild;
    _rank = index + 1;
    if (UIFace* face = _face.get()) face->SetData(member.picture.empty() ? kNoPicture : member.picture, std::to_string(member.userId), false);
    SetLabel(_txtRank, std::to_string(_rank));
    if (myGuild) Util::ResizeNickName(_txtName.get(), member.nickname, nickNameSize);
    else SetLabel(_txtName, member.nickname);
    SetLabel(_txtTrophyCnt, Util::GetCommaString(member.trophy));
    SetLabel(_txtHelpCnt, std::to_string(member.supportCnt));
    if (Image* flag = _imgCountry.get()) flag->sprite = ResourceManager::GetNationImage(member.country);
    const P_GuildInfoData* own = GameData::myGuildInfo.get();
    SetShown(_imgleader, myGuild && own && member.guildNum == own->masterGuildNum);
    SetShown(_imgOnline, false);

    // Only one background: the own row's, a top-three rank's, or the plain one.
    const bool me = myGuild && member.guildNum == GameData::myGuildNum;
    const bool top = !me && _rank <= 3;
    SetShown(_imgMeBg, me);
    SetShown(_imgTopRankBg, top && _rank == 1);
    SetShown(_imgMidRankBg, top && _rank == 2);
    SetShown(_imgBottomRankBg, top && _rank == 3);
    SetShown(_imgNormalBg, !me && !top);
    auto HelpColor = [this](Color color) {
        if (Label* l = _txtHelpCnt.get()) l->color = color;
    };
    if (me) {
        Style(_txtRank, top3Material[3], Color::white());
        Style(_txtName, defaultMaterial, Color::white());
        Style(_txtTrophyCnt, defaultMaterial, Color::white());
        HelpColor(Hex("cc3873"));
    } else if (top) {
        const auto& material = top3Material[static_cast<std::size_t>(_rank - 1)];
        Style(_txtRank, material, Color::white());
        Style(_txtName, material, Color::white());
        Style(_txtTrophyCnt, material, Color::white());
        HelpColor(Hex("5f371b"));
    } else {
        Style(_txtRank, top3Material[3], Color::white());
        Style(_txtName, defaultMaterial, Hex("4f2c14"));
        Style(_txtTrophyCnt, defaultMaterial, Hex("4f2c14"));
        HelpColor(Hex("5f371b"));
    }

    userId.clear();
    if (!myGuild || !own) return;
    for (const auto& [key, m] : own->guildMembers)
        if (m.guildNum == member.guildNum) {
            userId = key;
            break;
        }
    const auto& online = GameData::guildConnectUserList;
    SetShown(_imgOnline, !userId.empty() && online && std::find(online->begin(), online->end(), userId) != online->end());
}

void UITeamMemberItem::OnClickDetail() {
    PlayTeamSound("Out_btn");
    TeamLinks::openMemberDetail(_memberData, _isMyGuild);
}

// ---- the list ----

UITeamMemberList* UITeamMemberList::Get() { return GetTeamPopup<UITeamMemberList>("member list"); }

void UITeamMemberList::Awake() {
    if (!instance) instance = this;
    UIPopupBase::Awake();
    if (Button* b = _btnClose.get()) b->onClick.AddListener(Bind([this] { OnClickClose(); }));
    SetLabel(_txtTitle, TextDataManager::GetText("UI_TEAM_MEMBER_LIST_TITLE", true));
}

void UITeamMemberList::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UITeamMemberList::Open() {
    UIPopupBase::Open();
    gameObject().SetActive(true);
}

std::vector<P_GuildMemberData> UITeamMemberList::SortedMembers(const P_GuildInfoData* team) {
    std::vector<P_GuildMemberData> members;
    if (!team) return members;
    for (const auto& [key, member] : team->guildMembers) members.push_back(member);
    std::stable_sort(members.begin(), members.end(),
                     [](const P_GuildMemberData& a, const P_GuildMemberData& b) { return a.trophy > b.trophy; });
    return members;
}

void UITeamMemberList::RefreshContents(bool isMy) {
    _isMyTeam = isMy;
    _lstMemberData = SortedMembers(isMy ? GameData::myGuildInfo.get() : GameData::anotherGuildInfo.get());
    if (ScrollDrag* list = _scrollDrag.get()) {
        list->RemoveAll();
        list->SetItems(static_cast<int>(_lstMemberData.size()), [this](int i, ScrollItem* row) { OnUpdateItem(i, row); });
    }
}

void UITeamMemberList::OnUpdateItem(int index, ScrollItem* row) {
    auto* item = dynamic_cast<UITeamMemberItem*>(row);
    if (!item || index < 0 || index >= static_cast<int>(_lstMemberData.size())) return;
    item->SetmIndex(index);
    const P_GuildMemberData& member = _lstMemberData[static_cast<std::size_t>(index)];
    if (_isMyTeam) item->RefreshData(index, member);
    else item->RefreshDataEtc(index, member);
}

void UITeamMemberList::RemoveMemberData(std::int8_t guildNum) {
    for (std::size_t i = _lstMemberData.size(); i-- > 0;) {
        if (_lstMemberData[i].guildNum != guildNum) continue;
        _lstMemberData.erase(_lstMemberData.begin() + static_cast<std::ptrdiff_t>(i));
        if (ScrollDrag* list = _scrollDrag.get()) list->RemoveIndex(static_cast<int>(i));
        return;
    }
}

// ---- layout ----

void UITeamMemberList::RegisterTemplate(Resources& resources) { resources.RegisterTemplate(RESOURCE_PATH, Build); }

void UITeamMemberItem::Build(GameObject& root) {
    using namespace ProgressLayout;
    RowRect(root, {620, ROW_HEIGHT});
    auto* item = root.AddComponent<UITeamMemberItem>();
    auto back = [&root](const char* name, Color color) {
        Image* image = AddPanel(root, name, {0, 0}, {610, ROW_HEIGHT - 10}, color);
        image->raycastTarget = false;
        return image;
    };
    item->_imgNormalBg = back("_imgNormalBg", {0.93f, 0.86f, 0.74f, 1});
    item->_imgMeBg = back("_imgMeBg", {0.55f, 0.3f, 0.62f, 1});
    item->_imgTopRankBg = back("_imgTopRankBg", {0.95f, 0.74f, 0.2f, 1});
    item->_imgMidRankBg = back("_imgMidRankBg", {0.68f, 0.74f, 0.8f, 1});
    item->_imgBottomRankBg = back("_imgBottomRankBg", {0.8f, 0.52f, 0.32f, 1});
    item->_txtRank = AddText(root, "_txtRank", {-270, 0}, {60, 50}, 30);
    GameObject* face = AddPlacedChild(root, "_face", {-190, 0}, {86, 86});
    UIFace::Build(*face);
    item->_face = face->GetComponent<UIFace>();
    item->_imgOnline = AddPanel(root, "_imgOnline", {-155, -32}, {22, 22}, {0.3f, 0.85f, 0.4f, 1});
    item->_imgleader = AddPanel(root, "_imgleader", {-155, 34}, {30, 24}, kTabOnColor);
    item->_imgCountry = AddPanel(root, "_imgCountry", {-105, 22}, {40, 30}, Color::white());
    Label* name = AddText(root, "_txtName", {20, 22}, {210, 40}, 26);
    name->alignment = Label::Alignment::MiddleLeft;
    name->richText = false;  // a nickname is shown as typed
    item->_txtName = name;
    item->_txtTrophyCnt = AddText(root, "_txtTrophyCnt", {0, -22}, {250, 36}, 24);
    item->_txtTrophyCnt->alignment = Label::Alignment::MiddleLeft;
    item->_txtHelp = AddText(root, "_txtHelp", {185, 20}, {110, 34}, 20, {0.37f, 0.22f, 0.1f, 1});
    item->_txtHelpCnt = AddText(root, "_txtHelpCnt", {185, -18}, {110, 40}, 28);
    CaptionButton detail = AddButton(root, "_btnDetail", {272, 0}, {60, 60}, kTabOffColor, 30);
    detail.label->text = "i";
    item->_btnDetail = detail.button;
    for (Image* image : {item->_imgOnline.get(), item->_imgleader.get(), item->_imgCountry.get()}) image->raycastTarget = false;
    item->top3Material = {Material::Make("Top3_1"), Material::Make("Top3_2"), Material::Make("Top3_3"), Material::Make("Rank")};
    item->defaultMaterial = Material::Make("Default");
}

void UITeamMemberList::Build(GameObject& root) {
    using namespace ProgressLayout;
    const ProgressLayout::Frame frame = BuildPopupFrame(root, {680, 1080});
    auto* popup = root.AddComponent<UITeamMemberList>();
    frame.BindTo(*popup);
    popup->_txtTitle = frame.title;
    popup->_btnClose = frame.close;
    popup->_scrollDrag = AddList(*frame.panel, "_scrollDrag", {0, -50}, {640, 900}, UITeamMemberItem::Build);
}

}  // namespace Brindle
