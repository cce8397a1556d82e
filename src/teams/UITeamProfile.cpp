/*
 * Shows marks in a scrolling list, keeps one of them ticked and hands it to the caller's callback
 * when the select button is pressed. A press goes from the slot through its row's _selectAction to
 * SelectMark, which moves the remembered mark and row. The slot has ticked itself by then, so only
 * the old tick is left to clear. The chosen mark lives in the popup and not in the row objects, so
 * a row can be refilled from _dicProfileData and _PreSelectName at any draw. SetData has to be
 * called to fill the list, as Open only prepares the data.
 */
#include "teams/UITeamProfile.h"

#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "teams/TeamPopups.h"
#include "teams/TeamSounds.h"
#include "ui/ProgressLayout.h"

namespace Brindle {

using namespace Platform;

UITeamProfile* UITeamProfile::instance = nullptr;

const std::vector<std::string> UITeamProfile::_lstTeamProfile = [] {
    std::vector<std::string> marks;
    // Pads to two digits: i = 9 gives TM_09 and i = 10 gives TM_10.
    for (int i = 1; i <= 24; ++i) marks.push_back((i < 10 ? "TM_0" : "TM_") + std::to_string(i));
    return marks;
}();

const std::vector<std::string> UITeamProfile::_lstTeamNation = {
    "US", "CN", "JP", "DE", "GB", "FR", "IN", "IT", "BR", "CA", "RU", "KR", "AU", "ES", "MX", "ID", "NL", "SA", "TR", "CH",
    "TW", "PL", "SE", "BE", "AR", "TH", "VE", "AT", "IR", "NO", "AE", "NG", "IE", "IL", "ZA", "SG", "HK", "LR", "DK", "PH"};

// ---- one mark ----

void UITeamProfileItem::Awake() {
    // A slot made without its references finds them by name, the button on itself.
    if (!_imgProfile)
        if (GameObject* o = gameObject().FindChild("imgProfile")) _imgProfile = o->GetComponent<Image>();
    if (!_imgCheck)
        if (GameObject* o = gameObject().FindChild("imgCheck")) _imgCheck = o->GetComponent<Image>();
    if (!_btnSelect) _btnSelect = gameObject().GetComponent<Button>();
    // The handler reads _selectMark and _strMarkName at the press, so a slot refilled by SetData
    // reports the mark it shows now.
    if (Button* b = _btnSelect.get()) b->onClick.AddListener(Bind([this] {
        if (_selectMark) _selectMark(_strMarkName);
    }));
}

void UITeamProfileItem::SetData(const TeamMarkData& data, bool checked) {
    _strMarkName = data._markName;
    if (Image* image = _imgProfile.get()) {
        image->sprite = data._isNation ? ResourceManager::GetNationImage(data._markName)
                                       : ResourceManager::GetTeamMark(data._markName);
        // Flags are 60 by 40 and team marks square, so the size is set on each fill: the same slot
        // may have shown the other kind before.
        if (RectTransform* rt = image->rectTransform()) rt->sizeDelta = data._isNation ? Vector2{60, 40} : Vector2{90, 90};
    }
    SetCheck(checked);
}

void UITeamProfileItem::SetCheck(bool checked) {
    if (Image* check = _imgCheck.get()) check->gameObject().SetActive(checked);
}

// ---- a row ----

void UITeamProfileItemBundle::Awake() {
    ScrollItem::Awake();
    for (const Ref<UITeamProfileItem>& slot : _profileList) {
        UITeamProfileItem* item = slot.get();
        if (!item) continue;
        // The slot ticks itself before it reports, and mIndex() is read at the press, so the row
        // number is the one given at the last fill. Pressing the mark that is already chosen just
        // sets its tick again.
        item->_selectMark = [this, s = slot](const std::string& mark) {
            PlayTeamSound("Out_btn");
            if (UITeamProfileItem* pressed = s.get()) pressed->SetCheck(true);
            if (_selectAction) _selectAction(mIndex(), mark);
        };
    }
}

void UITeamProfileItemBundle::SetData(const std::vector<TeamMarkData>& marks, const std::string& selected) {
    _dataList = marks;
    for (std::size_t i = 0; i < kSlots; ++i) {
        UITeamProfileItem* slot = _profileList[i].get();
        if (!slot) continue;
        // Slots past the end of the marks are hidden, so an empty vector hides the whole row. A
        // hidden slot keeps its old _strMarkName until it is filled again.
        slot->gameObject().SetActive(i < marks.size());
        if (i < marks.size()) slot->SetData(marks[i], marks[i]._markName == selected);
    }
}

void UITeamProfileItemBundle::ClearCheck(const std::string& mark) {
    for (const Ref<UITeamProfileItem>& slot : _profileList)
        if (UITeamProfileItem* item = slot.get(); item && item->_strMarkName == mark) item->SetCheck(false);
}

// ---- the picker ----

void UITeamProfile::Awake() {
    // The first picker to wake keeps the place. OnDestroy clears it only for that one, so a second
    // picker going away leaves the pointer intact.
    if (!instance) instance = this;
    UIPopupBase::Awake();
    if (Label* l = _txtTitle.get()) l->text = TextDataManager::GetText("UI_TEAM_ICON_CHANGE_TITLE", true);
    if (Label* l = _txtBtnSelect.get()) l->text = TextDataManager::GetText("UI_TEAM_CREATE_ICON_BTN_CHANGE", true);
    if (Button* b = _btnSelect.get()) b->onClick.AddListener(Bind([this] {
        PlayTeamSound("Out_btn");
        OnClickSelect();
    }));
    if (Button* b = _btnClose.get()) b->onClick.AddListener(Bind([this] { OnClickClose(); }));
}

void UITeamProfile::OnDestroy() {
    if (instance == this) instance = nullptr;
}

UITeamProfile* UITeamProfile::Get() { return GetTeamPopup<UITeamProfile>("mark picker"); }

void UITeamProfile::Open() {
    UIPopupBase::Open();
    gameObject().SetActive(true);
    // The rows are made once and kept. SetData makes the same check, so it may come before or
    // after Open.
    if (_dicProfileData.empty()) MakeRows();
}

void UITeamProfile::MakeRows() {
    // Mark i lands in row i / 4: index 5, TM_06, is the second mark of row 1.
    for (std::size_t i = 0; i < _lstTeamProfile.size(); ++i)
        _dicProfileData[static_cast<int>(i / kPerRow)].push_back({_lstTeamProfile[i], false});
    // Rounded up so that the flags start on a row of their own. 24 marks give (24 + 3) / 4 = 6, so
    // the 40 flags fill rows 6 to 15; a 25th mark would move them to start at row 7.
    const int firstFlagRow = static_cast<int>((_lstTeamProfile.size() + kPerRow - 1) / kPerRow);
    for (std::size_t i = 0; i < _lstTeamNation.size(); ++i)
        _dicProfileData[firstFlagRow + static_cast<int>(i / kPerRow)].push_back({_lstTeamNation[i], true});
}

void UITeamProfile::SetData(const std::string& mark, Callback callback) {
    if (_dicProfileData.empty()) MakeRows();
    _PreSelectName = mark;
    // Stays -1 when the mark is in no row. "TM_05" gives row 1 and "US" gives row 6.
    _preSelectindex = -1;
    for (const auto& [row, marks] : _dicProfileData)
        for (const TeamMarkData& m : marks)
            if (m._markName == mark) _preSelectindex = row;
    _callback = std::move(callback);
    ScrollDrag* list = _scrollDrag.get();
    // The mark and the callback are stored by now, so the select button can still hand over the
    // mark without a list.
    if (!list) return;
    list->SetItems(static_cast<int>(_dicProfileData.size()), [this](int index, ScrollItem* row) {
        auto* bundle = dynamic_cast<UITeamProfileItemBundle*>(row);
        if (!bundle) return;
        bundle->SetmIndex(index);
        // The action stays behind in the row, so it holds the picker by Ref and does nothing once
        // the picker is gone.
        bundle->_selectAction = [self = Ref<UITeamProfile>(this)](int r, const std::string& m) {
            if (UITeamProfile* picker = self.get()) picker->SelectMark(r, m);
        };
        // Looked up with find, because operator[] would add an empty row to the map for an index
        // outside it.
        auto marks = _dicProfileData.find(index);
        bundle->SetData(marks == _dicProfileData.end() ? std::vector<TeamMarkData>{} : marks->second, _PreSelectName);
    });
}

// Gives nullptr when no drawn item carries that row number, as when the row is scrolled out of
// view. Its tick needs no clearing then: the next fill compares each mark with _PreSelectName.
UITeamProfileItemBundle* UITeamProfile::DrawnRow(int row) const {
    if (ScrollDrag* list = _scrollDrag.get())
        for (ScrollItem* item : list->lstItem)
            if (item->mIndex() == row) return dynamic_cast<UITeamProfileItemBundle*>(item);
    return nullptr;
}

void UITeamProfile::SelectMark(int row, const std::string& mark) {
    // Without this, a second press on the chosen mark would clear the tick its slot has just set.
    if (mark == _PreSelectName && row == _preSelectindex) return;
    // The old tick is cleared first, as both remembered values still name it here.
    if (UITeamProfileItemBundle* drawn = DrawnRow(_preSelectindex)) drawn->ClearCheck(_PreSelectName);
    _PreSelectName = mark;
    _preSelectindex = row;
}

void UITeamProfile::OnClickSelect() {
    // Handed over once; closing the picker any other way changes nothing.
    if (Callback callback = std::move(_callback)) {
        // A moved-from std::function has no guaranteed state, so the field is emptied explicitly.
        // This happens before the call, so a callback that calls SetData on this picker keeps the
        // new callback it sets.
        _callback = nullptr;
        callback(_PreSelectName);
    }
    OnClickClose();
}

// ---- layout ----

void UITeamProfileItemBundle::Build(GameObject& row) {
    using namespace ProgressLayout;
    constexpr float kWidth = 560;
    RowRect(row, {kWidth, kHeight});
    auto* bundle = row.AddComponent<UITeamProfileItemBundle>();
    for (std::size_t i = 0; i < kSlots; ++i) {
        // Centres the four slots on the row: x is -202.5, -67.5, 67.5 and 202.5, which leaves 17
        // between slots 118 wide.
        const float x = (static_cast<float>(i) - 1.5f) * 135;
        Image* back = AddPanel(row, "Slot", {x, 0}, {118, 118}, kRowColor);
        back->gameObject().AddComponent<Button>()->targetGraphic = back;
        // The child names here and below are the ones UITeamProfileItem::Awake searches for, and
        // the button sits on the slot itself for the same reason. Renaming one side alone breaks
        // the link.
        Image* mark = AddPanel(back->gameObject(), "imgProfile", {0, 0}, {90, 90}, Color::white());
        // The picture takes no touches, so a tap on it reaches the slot's button.
        mark->raycastTarget = false;
        Image* check = AddPanel(back->gameObject(), "imgCheck", {38, -38}, {34, 34}, kTabOnColor);
        check->raycastTarget = false;
        check->gameObject().SetActive(false);
        bundle->_profileList[i] = back->gameObject().AddComponent<UITeamProfileItem>();
    }
}

void UITeamProfile::Build(GameObject& root) {
    using namespace ProgressLayout;
    constexpr Vector2 kPanel{620, 900};
    const ProgressLayout::Frame frame = BuildPopupFrame(root, kPanel, kPopupOrder + 5);  // over the creation popup
    auto* picker = root.AddComponent<UITeamProfile>();
    frame.BindTo(*picker);
    picker->_txtTitle = frame.title;
    picker->_btnClose = frame.close;
    picker->_scrollDrag = AddList(*frame.panel, "_scrollDrag", {0, 20}, {580, 650},
                                  [](GameObject& row) { UITeamProfileItemBundle::Build(row); });
    CaptionButton select = AddButton(*frame.panel, "_btnSelect", {0, -375}, {300, 90}, kButtonColor, 30);
    picker->_btnSelect = select.button;
    picker->_txtBtnSelect = select.label;
}

}  // namespace Brindle
