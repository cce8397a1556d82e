#pragma once
// The team info popup: one team's mark, name, trophies, description, members, weekly helps,
// required trophies and join type. Opened to join another team (the join button, greyed below the
// team's required trophies), on the own team (editing for the captain, leaving with the captain's
// hand-over check, the member list), or read-only.
//
//   UITeamInfo* info = UITeamInfo::Get();
//   info->Open();
//   info->SetData(&team, true, false);                 // a search row: join this team
//   info->SetData(GameData::myGuildInfo.get(), false, false);   // the team room: the own team
//   info->SetData(&team, true);                        // the rankings, read-only
#include <memory>
#include <optional>
#include <string>

#include "net/web/records/WebRecords.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Widgets.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

class UITeamInfo : public UIPopupBase {
public:
    using UIPopupBase::OnClickClose;
    using UIPopupBase::Open;
    static constexpr const char* RESOURCE_PATH = "UIPopup/UITeamInfo";
    static constexpr float MARK_SIZE = 110;
    static constexpr Platform::Vector2 FLAG_SIZE{80, 60};
    static constexpr float DESC_HEIGHT_LIMIT = 130, DESC_MARGIN = 20;
    static constexpr float CAPTAIN_BUTTON_X = 120;  // modify at +x, leave at -x

    static UITeamInfo* instance;
    // The one popup, made on first use; null (and a log line) when its template is missing.
    static UITeamInfo* Get();

    Platform::Ref<Platform::Label> _txtTitle;
    Platform::Ref<Platform::Button> _btnTeamMark;
    Platform::Ref<Platform::Image> _imgTeamMark;
    Platform::Ref<Platform::Label> _txtTeamName, _txtTeamTrophy, _txtTeamDesc;
    Platform::Ref<Platform::RectTransform> _rectTeamDescBg, _rectTeamContent;
    Platform::Ref<Platform::Button> _btnTeamNameEdit;
    Platform::Ref<Platform::Label> _txtTeamMember, _txtTeamMemberCnt, _txtTeamBoosterHelp, _txtTeamBoosterHelpCnt,
        _txtTeamTrophyLimit, _txtTeamTrophyLimitCnt, _txtTeamType, _txtTeamTypeKind;
    Platform::Ref<Platform::GameObject> _objBtn1, _objBtn2, _objBtnJoin, _objBtnMember;
    Platform::Ref<Platform::Button> _btnJoin, _btnJoinDisable, _btnModify, _btnLeave, _btnMember, _btnClose;
    Platform::Ref<Platform::Label> _txtBtnJoin, _txtBtnJoinDisable, _txtBtnModify, _txtBtnLeave;

    std::shared_ptr<P_GuildInfoData> _guildInfoData;
    bool _isJoin = false;
    bool _isRanking = false;
    bool _isDisableBtn = false;

    void Awake() override;
    void OnDestroy() override;
    void Open() override;

    // Read-only: only the greyed join button, silent. Nothing for a missing team.
    void SetData(const P_GuildInfoData* team, bool isRanking);
    // Joining (isJoin), or the own team, or another team seen without joining. The own team is
    // always drawn from GameData::myGuildInfo. Nothing for a missing team.
    void SetData(const P_GuildInfoData* team, bool isJoin, bool isRanking);
    void JoinCheck();
    void RefreshData();

    void OnClickJoin();
    void OnClickJoinDisable();
    void OnClickModify();
    void OnClickLeave();
    void OnClickMember();
    void OnCompleteJoin();
    void OnErrorJoin(const std::optional<P_Popup>& popup);
    void OnCompleteNextMaster();
    void OnClickLeaveOk();
    void OnCompleteLeave();
    void OnCompleteMemberDetail();

    // The join error codes the popup knows: the toast's text id, and whether the search view is
    // refreshed and the popup closes (the team is gone or changed). Null for any other code.
    struct JoinError {
        const char* code;
        const char* toast;
        bool closes;
    };
    static const JoinError* FindJoinError(const std::string& code);

    static void Build(Platform::GameObject& root);
    static void RegisterTemplate(Platform::Resources& resources = Platform::Resources::Get());
    // Opens the popup and shows the team (null: the missing-data view); isJoin with the join button,
    // isRanking from a ranking row.
    static void OpenFor(const P_GuildInfoData* team, bool isJoin, bool isRanking);

private:
    bool IsOwnTeam() const;
    void LabelJoinButtons();
    void ShowLeaveConfirm(const std::string& text);
};

}  // namespace Brindle
