#pragma once
// The mark picker of the creation popup: the 24 team marks and the 40 country flags in rows of
// four, one of them ticked. The select button hands the ticked mark to the caller once.
//
//   UITeamProfile* picker = UITeamProfile::Get();
//   picker->Open();
//   picker->SetData("TM_01", [](const std::string& mark) { ...take the mark... });
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/Widgets.h"
#include "ui/ScrollDrag.h"
#include "ui/ScrollItem.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

struct TeamMarkData {
    std::string _markName;  // "TM_01" to "TM_24", or a country code
    bool _isNation = false;
};

// One mark of a row.
class UITeamProfileItem : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Image> _imgProfile, _imgCheck;
    Platform::Ref<Platform::Button> _btnSelect;
    std::string _strMarkName;
    std::function<void(const std::string& mark)> _selectMark;

    void Awake() override;
    void SetData(const TeamMarkData& data, bool checked);
    void SetCheck(bool checked);
};

// A row of up to four marks.
class UITeamProfileItemBundle : public ScrollItem {
public:
    static constexpr std::size_t kSlots = 4;
    static constexpr float kHeight = 130;

    std::array<Platform::Ref<UITeamProfileItem>, kSlots> _profileList;
    std::vector<TeamMarkData> _dataList;
    std::function<void(int row, const std::string& mark)> _selectAction;

    void Awake() override;
    void SetData(const std::vector<TeamMarkData>& marks, const std::string& selected);
    // Clears the tick of the mark, when this row shows it.
    void ClearCheck(const std::string& mark);

    static void Build(Platform::GameObject& row);
};

class UITeamProfile : public UIPopupBase {
public:
    using UIPopupBase::OnClickClose;
    using UIPopupBase::Open;
    using Callback = std::function<void(const std::string& mark)>;
    static constexpr const char* RESOURCE_PATH = "UIPopup/UITeamProfile";
    static constexpr std::size_t kPerRow = UITeamProfileItemBundle::kSlots;

    static UITeamProfile* instance;

    static const std::vector<std::string> _lstTeamProfile;
    static const std::vector<std::string> _lstTeamNation;
    std::map<int, std::vector<TeamMarkData>> _dicProfileData;  // built on the first opening
    std::string _PreSelectName;
    int _preSelectindex = -1;
    Callback _callback;

    Platform::Ref<Platform::Label> _txtTitle, _txtBtnSelect;
    Platform::Ref<Platform::Button> _btnSelect, _btnClose;
    Platform::Ref<ScrollDrag> _scrollDrag;

    void Awake() override;
    void OnDestroy() override;

    void Open() override;
    void SetData(const std::string& mark, Callback callback);
    // A slot was pressed: its mark in its row becomes the remembered one.
    void SelectMark(int row, const std::string& mark);
    void OnClickSelect();

    static UITeamProfile* Get();
    static void Build(Platform::GameObject& root);

private:
    void MakeRows();
    UITeamProfileItemBundle* DrawnRow(int row) const;
};

}  // namespace Brindle
