#pragma once
// The popup that creates a team (from the search view) or edits the player's own (from its team
// info): name and description kept within their units, banned words and texts the fields would
// show otherwise refused, the mark from the picker, the required trophies and the join type.
// Creating costs TEAM_MAKE_PRICE_GOLD gold.
//
//   UITeamCreate* popup = UITeamCreate::Get();
//   popup->Open();
//   popup->SetData(true, nullptr, false);          // create
//   popup->SetData(false, &team, isRanking);       // edit the own team
#include <memory>
#include <string>

#include "net/web/records/WebRecords.h"
#include "platform/ui/Widgets.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

class UITeamCreate : public UIPopupBase {
public:
    using UIPopupBase::OnClickClose;
    using UIPopupBase::Open;
    static constexpr const char* RESOURCE_PATH = "UIPopup/UITeamCreate";
    static constexpr int kNameGreyUnits = 2;    // up to this the create button stays greyed
    static constexpr int kNameMaxUnits = 12;
    static constexpr int kDescRefusedUnits = 256;  // from this a description is refused
    static constexpr int kTrophyStep = 100;

    static UITeamCreate* instance;

    Platform::Ref<Platform::Label> _txtTitle, _txtTeamName, _txtTeamIcon, _txtTeamDesc, _txtTeamTrophy, _txtTeamType;
    Platform::Ref<Platform::Label> _txtModifyName;
    Platform::Ref<Platform::Image> _imgModifyname, _imgTeamIcon;
    Platform::Ref<Platform::Label> _txtTrophyLimitCnt, _txtType;
    Platform::Ref<Platform::GameObject> _objBtnCreate, _objBtnModify;
    Platform::Ref<Platform::Button> _btnCreate, _btnCreateDisable, _btnModify, _btnIconEdit, _btnClose;
    Platform::Ref<Platform::Label> _txtBtnCreate, _txtBtnGold, _txtBtnCreateDisable, _txtBtnGoldDisable, _txtBtnModify;
    Platform::Ref<Platform::InputField> _inputFieldTeamName, _inputFieldTeamDesc;
    Platform::Ref<Platform::Label> _textNamePlaceHolder, _textDescPlacHolder;
    Platform::Ref<Platform::Button> _btnTrophyArrowLeft, _btnTrophyArrowRight, _btnTypeArrowLeft, _btnTypeArrowRight;

    std::shared_ptr<P_GuildInfoData> _guildInfo;
    int _requireTrophyCount = 0;
    int guildType = 0;
    std::string _strIconName = "TM_01";
    std::string _modifyName, _teamDesc;
    bool _isCreate = true;
    bool _isRanking = false;
    bool _isVisibleBtn = false;
    std::string strPreTeamNameText, strPreDescText;

    void Awake() override;
    void OnDestroy() override;

    void Open() override;
    bool IsOpen() const;
    void Close();
    // Nothing more in edit mode without a team.
    void SetData(bool isCreate, const P_GuildInfoData* team, bool isRanking);
    void RefreshData();

    // ---- the fields ----
    void OnChangeTeamName(const std::string& text);
    void OnEndTeamName(const std::string& text);
    void OnChangeTeamDesc(const std::string& text);
    void OnEndTeamDesc(const std::string& text);

    // ---- the buttons ----
    void OnClickTrophyLeft();
    void OnClickTrophyRight();
    void OnClickTypeLeft();
    void OnClickTypeRight();
    void OnClickIconEdit();
    void OnClickCreate();
    void OnClickCreateDisable();
    void OnClickModify();
    // The mark the picker hands back; only the mark image is drawn again.
    void OnSelectMark(const std::string& mark);

    // The one popup, made on first use; null (and a log line) when its template is missing.
    static UITeamCreate* Get();
    static void Build(Platform::GameObject& root);

private:
    // Ends a field's edit that is under way, as the focus leaving it would.
    void EndEdits();
    void DrawMark();
    void DrawTrophies();
    void DrawType();
    void DrawCreateButton();
    // The text the field shows, its markup interpreted.
    static std::string Displayed(const Platform::Ref<Platform::InputField>& field);
    static void SetField(const Platform::Ref<Platform::InputField>& field, const std::string& text);
};

}  // namespace Brindle
