#pragma once
// The member list of a team: the own team (with the own row, the captain's mark and who is online)
// or another team, ordered by trophies (equal trophies keep the team record's order). Rows open
// the player details. While open, members who leave are taken out by their member number.
//
//   UITeamMemberList* list = UITeamMemberList::Get();
//   list->Open();
//   list->RefreshContents(true);          // GameData::myGuildInfo; false: anotherGuildInfo
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/web/records/WebRecords.h"
#include "platform/engine/Resources.h"
#include "platform/render/RenderData.h"
#include "platform/ui/Widgets.h"
#include "ui/ScrollDrag.h"
#include "ui/ScrollItem.h"
#include "ui/UIFace.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

class UITeamMemberItem : public ScrollItem {
public:
    static constexpr float ROW_HEIGHT = 120;

    Platform::Ref<UIFace> _face;
    Platform::Ref<Platform::Image> _imgNormalBg, _imgMeBg, _imgTopRankBg, _imgMidRankBg, _imgBottomRankBg;
    Platform::Ref<Platform::Image> _imgleader, _imgOnline, _imgCountry;
    Platform::Ref<Platform::Label> _txtRank, _txtName, _txtTrophyCnt, _txtHelp, _txtHelpCnt;
    Platform::Ref<Platform::Button> _btnDetail;
    P_GuildMemberData _memberData;
    int _rank = 0;
    std::string userId;  // the member's key in the own team's member table
    bool _isMyGuild = false;
    // Entries 0 to 2 for ranks 1 to 3, entry 3 for the rank label of the other rows and the own row.
    std::array<std::shared_ptr<Platform::Material>, 4> top3Material;
    std::shared_ptr<Platform::Material> defaultMaterial;
    float nickNameSize = 209;

    void Awake() override;
    // A row of the own team; RefreshDataEtc: a row of another team.
    void RefreshData(int index, const P_GuildMemberData& member);
    void RefreshDataEtc(int index, const P_GuildMemberData& member);
    void OnClickDetail();

    static void Build(Platform::GameObject& root);

private:
    void Draw(int index, const P_GuildMemberData& member, bool myGuild);
};

class UITeamMemberList : public UIPopupBase {
public:
    using UIPopupBase::OnClickClose;
    using UIPopupBase::Open;
    static constexpr const char* RESOURCE_PATH = "UIPopup/UITeamMemberList";

    static UITeamMemberList* instance;
    static UITeamMemberList* Get();

    Platform::Ref<Platform::Label> _txtTitle;
    Platform::Ref<Platform::Button> _btnClose;
    Platform::Ref<ScrollDrag> _scrollDrag;
    std::vector<P_GuildMemberData> _lstMemberData;  // in display order
    bool _isMyTeam = false;

    void Awake() override;
    void OnDestroy() override;
    void Open() override;
    void RefreshContents(bool isMy);
    // Takes the member with that number out of the list, searching from its end; nothing when absent.
    void RemoveMemberData(std::int8_t guildNum);
    void OnUpdateItem(int index, ScrollItem* row);

    // The members by trophies, highest first; equal trophies keep the table's order.
    static std::vector<P_GuildMemberData> SortedMembers(const P_GuildInfoData* team);

    static void Build(Platform::GameObject& root);
    static void RegisterTemplate(Platform::Resources& resources = Platform::Resources::Get());
};

}  // namespace Brindle
