/*
 * Runs the popup in which a player founds a team or changes the settings of an existing one.
 * SetData picks the mode and loads the working values, the fields, arrows and mark picker change
 * them, and the create or save button checks them and sends them to the server. What is sent are
 * the texts last accepted in strPreTeamNameText and strPreDescText, not the fields' contents. Open
 * has to come before SetData, because it empties both fields and would wipe the description that
 * SetData fills in for an edit.
 */
#include "teams/UITeamCreate.h"

#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "net/socket/SocketManager.h"
#include "net/web/WebServer.h"
#include "teams/TeamLinks.h"
#include "teams/TeamPopups.h"
#include "teams/TeamSounds.h"
#include "teams/TeamTemplates.h"
#include "teams/UILobbyTeam.h"
#include "teams/UITeamInfo.h"
#include "teams/UITeamNotiMessage.h"
#include "teams/UITeamProfile.h"
#include "ui/ProgressLayout.h"
#include "ui/RewardPopupLayout.h"
#include "ui/UiServiceHooks.h"

namespace Brindle {

using namespace Platform;
using ProgressLayout::SetShown;

UITeamCreate* UITeamCreate::instance = nullptr;

namespace {

std::string TextOf(const char* id) { return TextDataManager::GetText(id, true); }

void SetLabel(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get()) l->text = text;
}

// Plays the click sound before the handler runs, so a press that the handler then refuses is heard
// too.
template <class Handler> void OnClick(const Ref<Button>& button, Behaviour& owner, Handler handler) {
    if (Button* b = button.get()) b->onClick.AddListener(owner.Bind([handler] {
        PlayTeamSound("Out_btn");
        handler();
    }));
}

// The display check passes a text that the field shows as it was typed: markup it would interpret
// (and so hide or change) fails it.
bool PassesDisplayCheck(const std::string& typed, const std::string& displayed) { return typed == displayed; }

}  // namespace

void UITeamCreate::Awake() {
    // The first popup to wake keeps the slot; a second one does not replace it.
    if (!instance) instance = this;
    UIPopupBase::Awake();
    SetLabel(_txtTeamName, TextOf("UI_TEAM_CREATE_NAME"));
    SetLabel(_txtTeamIcon, TextOf("UI_TEAM_CREATE_ICON"));
    SetLabel(_txtTeamDesc, TextOf("UI_TEAM_CREATE_DESC"));
    SetLabel(_txtTeamTrophy, TextOf("UI_TEAM_CREATE_NEED_TROPHY"));
    SetLabel(_txtTeamType, TextOf("UI_TEAM_INFO_JOIN_TYPE"));
    SetLabel(_txtBtnCreate, TextOf("UI_TEAM_CREATE_BTN_MAKE"));
    SetLabel(_txtBtnCreateDisable, TextOf("UI_TEAM_CREATE_BTN_MAKE"));
    SetLabel(_txtBtnModify, TextOf("UI_TEAM_INFO_BTN_SAVE"));
    SetLabel(_textNamePlaceHolder, TextOf("UI_TEAM_CREATE_NAME_INPUT"));
    SetLabel(_textDescPlacHolder, TextOf("UI_TEAM_CREATE_DESC_INPUT"));
    // The price labels are written only here, so team_make_price_gold must be loaded before the
    // popup wakes.
    SetLabel(_txtBtnGold, std::to_string(GameData::team_make_price_gold));
    SetLabel(_txtBtnGoldDisable, std::to_string(GameData::team_make_price_gold));

    OnClick(_btnTrophyArrowLeft, *this, [this] { OnClickTrophyLeft(); });
    OnClick(_btnTrophyArrowRight, *this, [this] { OnClickTrophyRight(); });
    OnClick(_btnTypeArrowLeft, *this, [this] { OnClickTypeLeft(); });
    OnClick(_btnTypeArrowRight, *this, [this] { OnClickTypeRight(); });
    OnClick(_btnIconEdit, *this, [this] { OnClickIconEdit(); });
    OnClick(_btnCreate, *this, [this] { OnClickCreate(); });
    OnClick(_btnCreateDisable, *this, [this] { OnClickCreateDisable(); });
    OnClick(_btnModify, *this, [this] { OnClickModify(); });
    // The close button is bound without the helper above, so no click sound is played for it here.
    if (Button* b = _btnClose.get()) b->onClick.AddListener(Bind([this] { OnClickClose(); }));

    // The text listeners hold a Ref instead of this, so an event that arrives after the popup is
    // gone does nothing.
    const Ref<UITeamCreate> self(this);
    if (InputField* name = _inputFieldTeamName.get()) {
        name->onValueChanged.AddListener([self](const std::string& text) {
            if (UITeamCreate* popup = self.get()) popup->OnChangeTeamName(text);
        });
        name->onEndEdit.AddListener([self](const std::string& text) {
            if (UITeamCreate* popup = self.get()) popup->OnEndTeamName(text);
        });
    }
    if (InputField* desc = _inputFieldTeamDesc.get()) {
        desc->onValueChanged.AddListener([self](const std::string& text) {
            if (UITeamCreate* popup = self.get()) popup->OnChangeTeamDesc(text);
        });
        desc->onEndEdit.AddListener([self](const std::string& text) {
            if (UITeamCreate* popup = self.get()) popup->OnEndTeamDesc(text);
        });
    }
}

void UITeamCreate::OnDestroy() {
    // A popup that never held the slot must not clear it for the one that does.
    if (instance != this) return;
    instance = nullptr;
}

UITeamCreate* UITeamCreate::Get() { return GetTeamPopup<UITeamCreate>("creation popup"); }

void UITeamCreate::Open() {
    UIPopupBase::Open();
    gameObject().SetActive(true);
    SetField(_inputFieldTeamName, "");
    SetField(_inputFieldTeamDesc, "");
}

bool UITeamCreate::IsOpen() const { return gameObject().activeSelf(); }

// Only hides the popup: the object, its working values and the instance stay, so the next use has
// to go through Open and SetData again.
void UITeamCreate::Close() { gameObject().SetActive(false); }

// Create mode starts from defaults and ignores the team; edit mode copies the team's values and
// needs one. Each branch sets both button groups and both forms of the name, since the popup may
// have been left in the other mode. The isRanking flag is only kept, to be handed back to the team
// info popup after a save.
void UITeamCreate::SetData(bool isCreate, const P_GuildInfoData* team, bool isRanking) {
    _isCreate = isCreate;
    _isRanking = isRanking;
    if (isCreate) {
        // OnClickModify does nothing without this copy, so a team edited earlier cannot be saved
        // from create mode.
        _guildInfo.reset();
        guildType = 0;
        _requireTrophyCount = GameData::team_join_trophy_min;
        _strIconName = "TM_01";
        SetShown(_objBtnCreate, true);
        SetShown(_objBtnModify, false);
        SetShown(_inputFieldTeamName, true);
        SetShown(_imgModifyname, false);
        SetLabel(_txtTitle, TextOf("UI_TEAM_BTN_CREATE"));
        // The name starts empty, so creation starts with the greyed button until OnChangeTeamName
        // accepts a name.
        _isVisibleBtn = false;
    } else {
        if (!team) return;
        // An own copy keeps the values as they were when the edit began. OnClickModify compares
        // against it, and the caller's team need not outlive the call.
        _guildInfo = std::make_shared<P_GuildInfoData>(*team);
        _requireTrophyCount = team->requireTrophy;
        guildType = team->guildType;
        _strIconName = team->guildIcon;
        _modifyName = team->guildName;
        _teamDesc = team->guildDesc;
        SetShown(_objBtnModify, true);
        SetShown(_objBtnCreate, false);
        SetShown(_imgModifyname, true);
        // The name is escaped before the tags are added; the other way round the added tags would
        // be escaped as well.
        SetLabel(_txtModifyName, Util::AddTagText(Util::NoParseText(_modifyName)));
        SetShown(_inputFieldTeamName, false);
        SetField(_inputFieldTeamDesc, _teamDesc);
        // Set along with the field, so that saving an untouched description compares equal to the
        // team's and is sent unchanged with other edits.
        strPreDescText = _teamDesc;
        SetLabel(_txtTitle, TextOf("UI_TEAM_INFO_CHANGE_TITLE"));
        _isVisibleBtn = true;
    }
    RefreshData();
}

void UITeamCreate::RefreshData() {
    DrawTrophies();
    DrawType();
    DrawCreateButton();
    DrawMark();
}

void UITeamCreate::DrawMark() {
    Image* mark = _imgTeamIcon.get();
    if (!mark) return;
    // The icon name alone tells the two kinds of mark apart: "TM_01" contains "TM_" and is drawn
    // as an 80 by 80 team mark, while a name without it is taken as a nation image and drawn 60 by
    // 40.
    const bool teamMark = _strIconName.find("TM_") != std::string::npos;
    mark->sprite = teamMark ? ResourceManager::GetTeamMark(_strIconName) : ResourceManager::GetNationImage(_strIconName);
    if (RectTransform* rt = mark->rectTransform()) rt->sizeDelta = teamMark ? Vector2{80, 80} : Vector2{60, 40};
}

void UITeamCreate::DrawTrophies() { SetLabel(_txtTrophyLimitCnt, std::to_string(_requireTrophyCount)); }

void UITeamCreate::DrawType() {
    // Only type 1 reads as closed; any other value shows as open.
    SetLabel(_txtType, TextOf(guildType == 1 ? "UI_TEAM_INFO_JOIN_TYPE_CLOSE" : "UI_TEAM_INFO_JOIN_TYPE_OPEN"));
}

// The two buttons lie on the same spot, so exactly one of them is on at a time.
void UITeamCreate::DrawCreateButton() {
    SetShown(_btnCreate, _isVisibleBtn);
    SetShown(_btnCreateDisable, !_isVisibleBtn);
}

// Gives the text as the field draws it, for comparison with the typed one. A field without a text
// component gives its typed text back, so there is then no difference to find.
std::string UITeamCreate::Displayed(const Ref<InputField>& field) {
    InputField* f = field.get();
    if (!f) return {};
    return f->textComponent ? f->textComponent->PlainText() : f->text();
}

void UITeamCreate::SetField(const Ref<InputField>& field, const std::string& text) {
    if (InputField* f = field.get()) f->SetText(text);
}

// ---- the fields ----

void UITeamCreate::OnChangeTeamName(const std::string& text) {
    // The length falls into one of three ranges: up to kNameGreyUnits the create button is grey,
    // from there up to kNameMaxUnits the name is accepted and remembered, and beyond that the
    // field goes back to the remembered name. The length is counted by Util::GetStringLength, not
    // in bytes of the string, so use the same function for any new limit.
    const int units = Util::GetStringLength(text);
    if (units > kNameGreyUnits) {
        _isVisibleBtn = true;
        if (units > kNameMaxUnits) {
            SetField(_inputFieldTeamName, strPreTeamNameText);  // refused: the last accepted name again
        } else {
            strPreTeamNameText = text;
        }
    } else {
        // strPreTeamNameText is left alone here and can differ from the short text in the field.
        // The grey state is what keeps it from being sent.
        _isVisibleBtn = false;
    }
    DrawCreateButton();
}

// The word check reads the last accepted name, the other two the text just entered. The first that
// fails gives the only message and empties the field: "My Team" is refused for its space.
void UITeamCreate::OnEndTeamName(const std::string& text) {
    if (TextDataManager::IsContainsInvalidWords(strPreTeamNameText)) {
        UITeamNotiMessage::Toast(TextOf("UI_TEAM_CREATE_MSG_1"));
        SetField(_inputFieldTeamName, "");
    } else if (text.find(' ') != std::string::npos || !PassesDisplayCheck(text, Displayed(_inputFieldTeamName))) {
        UITeamNotiMessage::Toast(TextOf("UI_NICKNAME_CONTENT_3"));
        SetField(_inputFieldTeamName, "");
    }
}

void UITeamCreate::OnChangeTeamDesc(const std::string& text) {
    // Unlike the name's maximum, this limit is itself refused, so the longest accepted description
    // is one unit shorter than kDescRefusedUnits.
    if (Util::GetStringLength(text) >= kDescRefusedUnits) {
        SetField(_inputFieldTeamDesc, strPreDescText);
    } else {
        strPreDescText = text;
    }
}

void UITeamCreate::OnEndTeamDesc(const std::string& text) {
    // A refused description stays in the field for the player to correct, unlike a refused name.
    // That is why the create and save handlers run the same check again.
    if (TextDataManager::IsContainsInvalidWords(strPreDescText)) {
        UITeamNotiMessage::Toast(TextOf("UI_TEAM_CREATE_MSG_2"));
        return;
    }
    // A description the field would show otherwise becomes what it shows, without a word.
    if (const std::string shown = Displayed(_inputFieldTeamDesc); !PassesDisplayCheck(text, shown))
        SetField(_inputFieldTeamDesc, shown);
}

// ---- the arrows ----

void UITeamCreate::OnClickTrophyLeft() {
    // The configured minimum is the floor, and it is also the value a new team starts with.
    if (_requireTrophyCount <= GameData::team_join_trophy_min) return;
    _requireTrophyCount -= kTrophyStep;
    DrawTrophies();
}

void UITeamCreate::OnClickTrophyRight() {
    // Integer division rounds the player's own trophies down to a whole step, the most they can
    // require. Were the step 100, a player with 1,234 trophies could go up to 1,200.
    const std::int64_t highest = GameData::trophy / kTrophyStep * kTrophyStep;
    if (_requireTrophyCount >= highest) return;
    _requireTrophyCount += kTrophyStep;
    DrawTrophies();
}

void UITeamCreate::OnClickTypeLeft() {
    // The arrows do not wrap around: left leads to type 0 and right to type 1, and a press towards
    // the current type changes nothing.
    if (guildType == 0) return;
    guildType = 0;
    DrawType();
}

void UITeamCreate::OnClickTypeRight() {
    if (guildType == 1) return;
    guildType = 1;
    DrawType();
}

// ---- the buttons ----

void UITeamCreate::OnClickIconEdit() {
    // A field still being edited is closed first, so its end checks and their messages come before
    // the picker opens.
    EndEdits();
    UITeamProfile* picker = UITeamProfile::Get();
    if (!picker) return;
    picker->Open();
    // The picker starts from the current mark and reports the choice through the callback, which
    // is ignored if this popup has gone by then.
    picker->SetData(_strIconName, [self = Ref<UITeamCreate>(this)](const std::string& mark) {
        if (UITeamCreate* popup = self.get()) popup->OnSelectMark(mark);
    });
}

// The choice changes only the working value and the drawing; the server hears of it when the
// player creates or saves.
void UITeamCreate::OnSelectMark(const std::string& mark) {
    _strIconName = mark;
    DrawMark();
}

void UITeamCreate::EndEdits() {
    // Only a focused field is closed, so a field the player is not editing is not checked a second
    // time.
    for (const Ref<InputField>* field : {&_inputFieldTeamName, &_inputFieldTeamDesc})
        if (InputField* f = field->get(); f && f->isFocused()) f->DeactivateInputField();
}

void UITeamCreate::OnClickCreate() {
    // A tap on the button takes the focus from a field first: its checks run, and a name they
    // refused leaves only the greyed button.
    EndEdits();
    if (!_isVisibleBtn) return;
    // The gold first: the dialog leads to the shop, and nothing is sent.
    if (!GameData::IsEnoughGold(GameData::team_make_price_gold)) return;
    if (TextDataManager::IsContainsInvalidWords(strPreTeamNameText)) {
        UITeamNotiMessage::Toast(TextOf("UI_TEAM_CREATE_MSG_1"));
        return;
    }
    if (TextDataManager::IsContainsInvalidWords(strPreDescText)) {
        UITeamNotiMessage::Toast(TextOf("UI_TEAM_CREATE_MSG_2"));
        return;
    }
    WebServer* web = WebServer::instance;
    if (!web) return;
    // The values are matched by position: name, description, mark, join type, required trophies. A
    // change to the order of the struct's members has to be followed here.
    const WebServer::GuildCreateData data{strPreTeamNameText, strPreDescText, _strIconName, guildType,
                                          _requireTrophyCount};
    web->SendGuildCreate(
        data,
        Bind([this] {
            // The room shows once the community link reports the team room.
            if (SocketManager* sockets = SocketManager::instance) sockets->CommSocketConnect();
            UiServiceHooks::RefreshGold();
            OnClickClose();
        }),
        [](const std::optional<P_Popup>& popup) {
            // Only this error code is answered with a message here. After any failure the popup
            // stays open with its values, so the player can change them and try again.
            if (popup && popup->errorCode == "TEXT_10901") UITeamNotiMessage::Toast(TextOf("UI_TEAM_CREATE_MSG_3"));
        });
}

// The grey button still takes presses, to say why there is nothing to create yet.
void UITeamCreate::OnClickCreateDisable() { UITeamNotiMessage::Toast(TextOf("UI_TEAM_CREATE_MSG_0")); }

// Saves the mark, description, join type and required trophies. The name is fixed in edit mode, so
// it is neither checked nor sent.
void UITeamCreate::OnClickModify() {
    EndEdits();
    if (TextDataManager::IsContainsInvalidWords(strPreDescText)) {
        UITeamNotiMessage::Toast(TextOf("UI_TEAM_CREATE_MSG_2"));
        return;
    }
    if (!_guildInfo) return;
    const P_GuildInfoData& team = *_guildInfo;
    // With nothing changed the popup closes as after a save, but without a request. A new setting
    // must be added to this comparison, or an edit of it alone would be dropped.
    if (_strIconName == team.guildIcon && strPreDescText == team.guildDesc && guildType == team.guildType &&
        _requireTrophyCount == team.requireTrophy) {
        OnClickClose();
        return;
    }
    WebServer* web = WebServer::instance;
    if (!web) return;
    web->SendGuildInfoChange(team.guildId, _strIconName, strPreDescText, guildType, _requireTrophyCount, Bind([this] {
        // The info popup is refilled from GameData::myGuildInfo, since _guildInfo still holds the
        // values from before the edit.
        if (UITeamInfo* info = UITeamInfo::Get(); info && GameData::myGuildInfo) info->SetData(GameData::myGuildInfo.get(), false, _isRanking);
        if (UILobbyTeam* page = UILobbyTeam::instance) page->GuildRoomRefresh();
        OnClickClose();
    }));
}

// ---- layout ----

void UITeamCreate::Build(GameObject& root) {
    using namespace ProgressLayout;
    constexpr Vector2 kPanel{660, 980};
    const ProgressLayout::Frame frame = BuildPopupFrame(root, kPanel);
    GameObject& p = *frame.panel;
    // Two columns: captions are centred 215 left of the panel's middle and values 70 right of it.
    // Each row below shares one y between its caption and its control.
    constexpr float kCaptionX = -215, kValueX = 70;
    const Color inset{0.12f, 0.15f, 0.3f, 1};

    auto caption = [&](const char* name, float y) {
        Label* label = AddText(p, name, {kCaptionX, y}, {190, 50}, 26);
        label->alignment = Label::Alignment::MiddleLeft;
        return label;
    };
    auto* popup = root.AddComponent<UITeamCreate>();
    frame.BindTo(*popup);
    popup->_txtTitle = frame.title;
    popup->_btnClose = frame.close;

    // The name: a field when creating, the fixed name when editing.
    popup->_txtTeamName = caption("_txtTeamName", 330);
    TeamInputField name = BuildTeamInputField(p, "_inputFieldTeamName", {kValueX, 330}, {380, 76}, 28);
    popup->_inputFieldTeamName = name.field;
    popup->_textNamePlaceHolder = name.placeholder;
    // The fixed name has the same place and size as the input field above, and SetData shows one
    // of the two.
    Image* fixedName = AddPanel(p, "_imgModifyname", {kValueX, 330}, {380, 76}, inset);
    popup->_imgModifyname = fixedName;
    popup->_txtModifyName = AddText(fixedName->gameObject(), "_txtModifyName", {0, 0}, {360, 66}, 28);
    fixedName->gameObject().SetActive(false);

    // The mark with the picker's button.
    popup->_txtTeamIcon = caption("_txtTeamIcon", 200);
    AddPanel(p, "IconFrame", {kValueX - 100, 200}, {104, 104}, inset);
    Image* icon = AddPanel(p, "_imgTeamIcon", {kValueX - 100, 200}, {80, 80}, Color::white());
    // The mark is only a picture, so it is kept from taking taps.
    icon->raycastTarget = false;
    popup->_imgTeamIcon = icon;
    CaptionButton edit = AddButton(p, "_btnIconEdit", {kValueX + 90, 200}, {170, 70}, kTabOffColor, 26);
    // The caption is a pencil character, so Awake sets no translated text for this button.
    edit.label->text = "\u270E";
    popup->_btnIconEdit = edit.button;

    popup->_txtTeamDesc = caption("_txtTeamDesc", 70);
    TeamInputField desc = BuildTeamInputField(p, "_inputFieldTeamDesc", {kValueX, 70}, {380, 96}, 24);
    popup->_inputFieldTeamDesc = desc.field;
    popup->_textDescPlacHolder = desc.placeholder;

    // The required trophies and the join type, each between two arrows.
    auto stepper = [&](float y, Ref<Button>& left, Ref<Button>& right, Ref<Label>& value, const char* leftName,
                       const char* rightName, const char* valueName) {
        // The arrows sit 150 to either side of the value: at x -80 and 220, 70 wide. The 210 wide
        // back spans -35 to 175, which leaves a gap of 10 on each side. Widening the back by more
        // than 20 would run it under the arrows.
        CaptionButton l = AddButton(p, leftName, {kValueX - 150, y}, {70, 70}, kTabOffColor, 34);
        l.label->text.assign(1, '<');
        left = l.button;
        CaptionButton r = AddButton(p, rightName, {kValueX + 150, y}, {70, 70}, kTabOffColor, 34);
        r.label->text.assign(1, '>');
        right = r.button;
        AddPanel(p, "ValueBack", {kValueX, y}, {210, 70}, inset);
        value = AddText(p, valueName, {kValueX, y}, {200, 60}, 28);
    };
    popup->_txtTeamTrophy = caption("_txtTeamTrophy", -70);
    stepper(-70, popup->_btnTrophyArrowLeft, popup->_btnTrophyArrowRight, popup->_txtTrophyLimitCnt,
            "_btnTrophyArrowLeft", "_btnTrophyArrowRight", "_txtTrophyLimitCnt");
    popup->_txtTeamType = caption("_txtTeamType", -180);
    stepper(-180, popup->_btnTypeArrowLeft, popup->_btnTypeArrowRight, popup->_txtType, "_btnTypeArrowLeft",
            "_btnTypeArrowRight", "_txtType");

    // Create (with its price) or save.
    auto priced = [&](GameObject& group, const char* name, Color color, Ref<Button>& button, Ref<Label>& label,
                      Ref<Label>& price) {
        // Both create buttons are built at this one position, so showing both at once would stack
        // them.
        CaptionButton b = AddButton(group, name, {0, -360}, {300, 100}, color, 30);
        button = b.button;
        label = b.label;
        // The caption moves up by 18 to make room for the price line below it, at -26.
        b.label->rectTransform()->anchoredPosition = {0, 18};
        AddPanel(b.button->gameObject(), "GoldIcon", {-40, -26}, {26, 26}, kTabOnColor)->raycastTarget = false;
        price = AddText(b.button->gameObject(), "Price", {20, -26}, {120, 34}, 24, kTabOnColor);
    };
    // Each group is centred on the panel and has its size, so positions inside a group are the
    // same as in the panel and the create and save buttons share one place.
    GameObject* createGroup = AddPlacedChild(p, "_objBtnCreate", {0, 0}, kPanel);
    popup->_objBtnCreate = createGroup;
    priced(*createGroup, "_btnCreate", kButtonColor, popup->_btnCreate, popup->_txtBtnCreate, popup->_txtBtnGold);
    priced(*createGroup, "_btnCreateDisable", {0.45f, 0.47f, 0.55f, 1}, popup->_btnCreateDisable,
           popup->_txtBtnCreateDisable, popup->_txtBtnGoldDisable);
    GameObject* modifyGroup = AddPlacedChild(p, "_objBtnModify", {0, 0}, kPanel);
    popup->_objBtnModify = modifyGroup;
    CaptionButton save = AddButton(*modifyGroup, "_btnModify", {0, -360}, {300, 100}, kButtonColor, 30);
    popup->_btnModify = save.button;
    popup->_txtBtnModify = save.label;
    // Hidden until SetData asks for edit mode.
    modifyGroup->SetActive(false);
}

}  // namespace Brindle
