/*
 * Helps a player without a team to find one, by showing recommended teams or the results of a name
 * search in the same scrolling list. DataSetting resets the view and asks for recommendations; the
 * replies land in GameData, and RecommendGuildList or SearchGuildList copies them into
 * _guidTeamList before the rows are laid out. isSearchGuild tells which kind the list holds, and
 * the rows need it because waiting marks apply to search results only. A tap on a row leads to the
 * team info and not straight to a join. The Build methods fill the widget references, which has to
 * happen before Awake binds the buttons.
 */
#include "teams/UILobbyTeamSearch.h"

#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "net/web/WebServer.h"
#include "teams/TeamLinks.h"
#include "teams/TeamSounds.h"
#include "teams/TeamTemplates.h"
#include "teams/UITeamCreate.h"
#include "teams/UITeamInfo.h"
#include "teams/UITeamNotiMessage.h"
#include "ui/LobbyLayout.h"

namespace Brindle {

using namespace Platform;
using LobbyLayout::SetShown;
using LobbyLayout::SetText;

namespace {

std::string TextOf(const char* id) { return TextDataManager::GetText(id, true); }

// Blank: empty or only white space.
bool IsBlank(const std::string& text) { return Util::GetStringLength(text) == 0; }

// The mark of a team: a team mark for an id holding "TM_", else the flag of a country code.
void DrawMark(const Ref<Image>& image, const std::string& icon, Vector2 markSize, Vector2 flagSize) {
    Image* mark = image.get();
    if (!mark) return;
    const bool teamMark = icon.find("TM_") != std::string::npos;
    mark->sprite = teamMark ? ResourceManager::GetTeamMark(icon) : ResourceManager::GetNationImage(icon);
    if (RectTransform* rt = mark->rectTransform()) rt->sizeDelta = teamMark ? markSize : flagSize;
}

}  // namespace

// ---- a row ----

void UITeamSearchItem::Awake() {
    ScrollItem::Awake();
    // Both buttons share one handler, so the outcome of a tap depends on the team's data and not
    // on which button was shown.
    if (Button* b = _btnJoin.get()) b->onClick.AddListener(Bind([this] { OnClickJoin(); }));
    if (Button* b = _btnDisableJoin.get()) b->onClick.AddListener(Bind([this] { OnClickJoin(); }));
}

// Marks are matched to teams by position: mark 2 belongs to the third search result.
// SearchGuildList therefore has to keep the order of the reply; sorting or filtering there would
// give teams the wrong marks. Null means that no mark applies, as for a recommended team or an
// index past the end of the marks, and differs from a mark of 0.
const std::int8_t* UITeamSearchItem::WaitingMark() const {
    if (!_isSearch || !GameData::guildWaitingList) return nullptr;
    const auto& marks = *GameData::guildWaitingList;
    const int index = mIndex();
    return index >= 0 && static_cast<std::size_t>(index) < marks.size() ? &marks[static_cast<std::size_t>(index)] : nullptr;
}

// The row's index must be set before this call, because WaitingMark reads it. A null team leaves
// the row as it was.
void UITeamSearchItem::RefreshData(std::shared_ptr<const P_GuildInfoData> team, bool isSearch) {
    if (!team) return;
    _joinGuildInfoData = std::move(team);
    _isSearch = isSearch;
    const P_GuildInfoData& t = *_joinGuildInfoData;
    SetText(_textTeamName, Util::AddTagText(Util::NoParseText(t.guildName)));
    SetText(_textTeamCount, std::to_string(t.memberCount));
    SetText(_textTeamMax, "/ " + std::to_string(GameData::team_member_max));
    SetText(_textTrophyCount, std::to_string(t.memberTrophy));
    DrawMark(_imgMark, t.guildIcon, {72, 72}, {60, 40});

    // Meeting the requirement exactly is enough: 500 trophies reach a team that asks for 500.
    const bool reaches = GameData::trophy >= t.requireTrophy;
    SetShown(_btnJoin, reaches);
    SetShown(_btnDisableJoin, !reaches);
    // The caption depends on the team's guildType and not on the trophies, so both buttons get the
    // same one.
    const std::string label = TextOf(t.guildType != 0 ? "UI_TEAM_JOIN_BTN_2" : "UI_TEAM_BTN_JOIN");
    SetText(_textBtnJoin, label);
    SetText(_textBtnDisableJoin, label);
    // A search result's waiting mark decides instead.
    if (const std::int8_t* waiting = WaitingMark()) {
        // A mark of 0 shows the join button even when the trophies fall short. A mark of 1 shows
        // the greyed button and replaces the caption set above, so this step has to come last.
        SetShown(_btnJoin, *waiting == 0);
        SetShown(_btnDisableJoin, *waiting == 1);
        if (*waiting == 1) SetText(_textBtnDisableJoin, TextOf("UI_TEAM_JOIN_BTN_1"));
    }
}

void UITeamSearchItem::OnClickJoin() {
    PlayTeamSound("Out_btn");
    // The mark is read again at the tap, so a change since the row was drawn counts.
    if (const std::int8_t* waiting = WaitingMark(); waiting && *waiting == 1) {
        UITeamNotiMessage::Toast(TextOf("UI_TEAM_JOIN_MSG_2"));
        return;
    }
    if (!_joinGuildInfoData) return;
    // The team info gates the join on the trophies again.
    UITeamInfo::OpenFor(_joinGuildInfoData.get(), true, false);
}

// ---- the view ----

void UILobbyTeamSearch::Awake() {
    if (Button* b = _btnSearch.get())
        b->onClick.AddListener(Bind([this] {
            // A tap with no name says what a search needs; a refresh after a join stays quiet.
            if (IsBlank(strSearchName)) UITeamNotiMessage::Toast(TextOf("UI_TEAM_MSG_TYPE_NAME"));
            // Runs for a blank name too, and then loads the recommended teams.
            OnClickSearch();
        }));
    if (Button* b = _btnDelete.get()) b->onClick.AddListener(Bind([this] { OnClickDelete(); }));
    if (Button* b = _btnCreate.get()) b->onClick.AddListener(Bind([this] { OnClickCreate(); }));
    if (Button* b = _btnDisableCreate.get()) b->onClick.AddListener(Bind([this] { OnClickCreate(); }));
    SetText(_textPlaceHolder, TextOf("UI_TEAM_INPUT_TEAM_NAME"));
    // This listener receives the text, so it holds a Ref and tests it itself, where the button
    // handlers go through Bind.
    if (InputField* field = _inputField.get())
        field->onValueChanged.AddListener([self = Ref<UILobbyTeamSearch>(this)](const std::string& text) {
            if (UILobbyTeamSearch* view = self.get()) view->InputFieldChange(text);
        });
}

// Puts the view back to its starting state: no typed name, the create button chosen by the
// trophies, and a new request for recommendations. Rows of an earlier visit stay until the reply
// arrives.
void UILobbyTeamSearch::DataSetting() {
    SetShown(_textInput, false);
    SetShown(_textInputDesc, false);
    SetShown(_textNoTeamDesc, false);
    SetText(_textBtnCreate, TextOf("UI_TEAM_BTN_CREATE"));
    SetText(_textBtnDisableCreate, TextOf("UI_TEAM_BTN_CREATE"));
    if (InputField* field = _inputField.get()) field->SetText("");
    // Cleared here as well, so the name is empty whether or not the field reports the change made
    // by SetText.
    strSearchName.clear();
    SetShown(_btnDelete, false);
    const bool mayCreate = GameData::trophy >= GameData::team_make_trophy_min;
    SetShown(_btnCreate, mayCreate);
    SetShown(_btnDisableCreate, !mayCreate);
    NetworkRecommendTeam();
}

// The reply handler takes no data; it reads recommendGuildList from GameData. Without a web server
// nothing is sent and the view stays as it is.
void UILobbyTeamSearch::NetworkRecommendTeam() {
    if (WebServer* web = WebServer::instance) web->SendRecommendGuildList(Bind([this] { RecommendGuildList(); }));
}

void UILobbyTeamSearch::RecommendGuildList() {
    _guidTeamList.clear();
    if (GameData::recommendGuildList && !GameData::recommendGuildList->empty()) {
        SetShown(_objNotTeam, false);
        // Each team is copied into a record of its own, so rows keep valid data when a later reply
        // replaces the shared list.
        for (const P_GuildInfoData& team : *GameData::recommendGuildList)
            _guidTeamList.push_back(std::make_shared<const P_GuildInfoData>(team));
        SetShown(_objTeamList, true);
        isSearchGuild = false;
        RefreshContents();
    } else {
        SetText(_textNoTeamDesc, TextOf("UI_TEAM_CONTENT_2"));
        // The rows are not rebuilt in this branch, so old ones may still exist; hiding their group
        // keeps them out of sight.
        SetShown(_objTeamList, false);
        SetShown(_objNotTeam, true);
        SetShown(_textNoTeamDesc, true);
    }
    // Runs after every recommendation reply, with or without teams in it, but not after a search.
    // The flag is dropped when the check is answered, so the message is not repeated with the next
    // list.
    if (GameData::isGuildKickOut) {
        // A failed check keeps the flag for the next list.
        if (WebServer* web = WebServer::instance)
            web->SendGuildKickoutCheck(Bind([] {
                GameData::isGuildKickOut = false;
                UITeamNotiMessage::Toast(TextOf("UI_TEAM_MSG_KICK_2"));
            }));
    }
}

void UILobbyTeamSearch::OnClickSearch() {
    PlayTeamSound("Out_btn");
    if (IsBlank(strSearchName)) return NetworkRecommendTeam();
    // Takes the old rows off the screen while the search runs. SearchGuildList shows the group
    // again only when there are results, so its empty branch has nothing to hide.
    SetShown(_objTeamList, false);
    // Sent as typed: the server does the matching.
    if (WebServer* web = WebServer::instance) web->SendFindGuildList(strSearchName, Bind([this] { SearchGuildList(); }));
}

void UILobbyTeamSearch::SearchGuildList() {
    _guidTeamList.clear();
    if (GameData::searchGuildList && !GameData::searchGuildList->empty()) {
        SetShown(_objNotTeam, false);
        // Has to be set before the rows are laid out, because OnUpdateItem passes it to each row
        // and a row looks for its waiting mark only when it is true.
        isSearchGuild = true;
        for (const P_GuildInfoData& team : *GameData::searchGuildList)
            _guidTeamList.push_back(std::make_shared<const P_GuildInfoData>(team));
        SetShown(_objTeamList, true);
        RefreshContents();
    } else {
        // The same label serves an empty recommendation and an empty search, so its text is
        // written each time it is shown.
        SetText(_textNoTeamDesc, TextOf("UI_TEAM_MSG_SEARCH"));
        SetShown(_objNotTeam, true);
        SetShown(_textNoTeamDesc, true);
    }
}

void UILobbyTeamSearch::OnClickDelete() {
    PlayTeamSound("Out_btn");
    if (IsBlank(strSearchName)) return;
    if (InputField* field = _inputField.get()) field->SetText("");
    strSearchName.clear();
    NetworkRecommendTeam();
}

void UILobbyTeamSearch::OnClickCreate() {
    PlayTeamSound("Out_btn");
    // The trophies are tested at the tap, since both create buttons lead here and the choice
    // between them was made when DataSetting last ran.
    if (GameData::trophy < GameData::team_make_trophy_min) {
        UITeamNotiMessage::Toast(TextOf("UI_TEAM_MAKE_ALERT_TROPHY"));
        return;
    }
    if (UITeamCreate* popup = UITeamCreate::Get()) {
        popup->Open();
        popup->SetData(true, nullptr, false);
    }
}

// Keeps strSearchName in step with the field; the search reads this copy and not the field itself.
void UILobbyTeamSearch::InputFieldChange(const std::string& text) {
    strSearchName = text;
    SetShown(_btnDelete, !text.empty());  // the clear button only while there is something to clear
}

// _guidTeamList and isSearchGuild must both be up to date before this call, since the rows read
// them through OnUpdateItem.
void UILobbyTeamSearch::RefreshContents() {
    Scrolldrag_TeamLobby* list = scrollDrag_TeamLobby.get();
    if (!list) return;
    list->RemoveAll();
    list->SetItems(static_cast<int>(_guidTeamList.size()), [this](int index, ScrollItem* row) { OnUpdateItem(index, row); });
}

void UILobbyTeamSearch::OnUpdateItem(int index, ScrollItem* row) {
    auto* item = dynamic_cast<UITeamSearchItem*>(row);
    if (!item || index < 0 || static_cast<std::size_t>(index) >= _guidTeamList.size()) return;
    // The index goes first, because RefreshData uses it to find the waiting mark.
    item->SetmIndex(index);
    item->RefreshData(_guidTeamList[static_cast<std::size_t>(index)], isSearchGuild);
}

// ---- layout ----

namespace {

constexpr float kTop = 405;  // the search bar's centre
// The top edge of the list. The search bar is 80 high around 405 and so ends at 365, which leaves
// 45 units for the description line between the two.
constexpr float kListTop = 320;
constexpr float kRowWidth = 690;

}  // namespace

void UITeamSearchItem::Build(GameObject& row) {
    auto* rt = row.AddComponent<RectTransform>();
    // The row hangs from the middle of its parent's top edge, so its position is measured
    // downwards from there.
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {kRowWidth, kHeight};
    auto* item = row.AddComponent<UITeamSearchItem>();
    item->mRectTrm = rt;
    // The card is 20 narrower and 14 lower than the row, which leaves 10 units free at each side
    // and 7 above and below and so separates neighbouring cards.
    LobbyLayout::Picture(row, "Back", {0, 0}, {kRowWidth - 20, kHeight - 14}, LobbyLayout::kCard);
    // The size is only a start value; DrawMark sets 72 by 72 or 60 by 40 with each team.
    item->_imgMark = LobbyLayout::Picture(row, "_imgMark", {-275, 0}, {72, 72}, Color::white(), false);
    Label* name = LobbyLayout::Text(row, "_textTeamName", {-20, 28}, {340, 44}, 30);
    name->alignment = Label::Alignment::MiddleLeft;
    item->_textTeamName = name;
    LobbyLayout::Picture(row, "TrophyIcon", {-175, -28}, {28, 28}, LobbyLayout::kAccent);
    Label* trophies = LobbyLayout::Text(row, "_textTrophyCount", {-70, -28}, {180, 36}, 26, LobbyLayout::kAccent);
    trophies->alignment = Label::Alignment::MiddleLeft;
    item->_textTrophyCount = trophies;
    Label* count = LobbyLayout::Text(row, "_textTeamCount", {70, -28}, {70, 36}, 26, LobbyLayout::kSoftText);
    count->alignment = Label::Alignment::MiddleRight;
    item->_textTeamCount = count;
    Label* max = LobbyLayout::Text(row, "_textTeamMax", {140, -28}, {80, 36}, 26, LobbyLayout::kSoftText);
    max->alignment = Label::Alignment::MiddleLeft;
    item->_textTeamMax = max;
    auto join = LobbyLayout::AddButton(row, "_btnJoin", {250, 0}, {170, 80}, LobbyLayout::kGreen, 26);
    item->_btnJoin = join.button;
    item->_textBtnJoin = join.caption;
    // Lies exactly on the join button, so the two must not be visible together; RefreshData
    // chooses between them.
    auto disabled = LobbyLayout::AddButton(row, "_btnDisableJoin", {250, 0}, {170, 80}, LobbyLayout::kDisabled, 26);
    item->_btnDisableJoin = disabled.button;
    item->_textBtnDisableJoin = disabled.caption;
}

// Builds the whole view under the parent. The component is added first and its references are
// filled in afterwards, so Awake may run only once this has finished; otherwise it would find no
// buttons to bind.
UILobbyTeamSearch* UILobbyTeamSearch::Build(GameObject& parent) {
    GameObject* root = LobbyLayout::Stretched(parent, "_teamSearch");
    auto* search = root->AddComponent<UILobbyTeamSearch>();

    GameObject* listGroup = LobbyLayout::Stretched(*root, "_objTeamList");
    search->_objTeamList = listGroup;
    // The position is the centre of the list, so half the view height is taken off to put its top
    // edge at kListTop.
    search->scrollDrag_TeamLobby =
        BuildTeamList(*listGroup, "scrollDrag_TeamLobby", {0, kListTop - Scrolldrag_TeamLobby::kViewHeight / 2},
                      [](GameObject& row) { UITeamSearchItem::Build(row); });
    GameObject* noTeam = LobbyLayout::Stretched(*root, "_objNotTeam");
    search->_objNotTeam = noTeam;
    LobbyLayout::Picture(*noTeam, "Back", {0, 60}, {640, 420}, LobbyLayout::kInset);
    search->_textNoTeamDesc = LobbyLayout::Text(*noTeam, "_textNoTeamDesc", {0, 60}, {580, 200}, 30, LobbyLayout::kSoftText);
    noTeam->SetActive(false);

    // The search bar: the name field with its clear button, search and create.
    search->_textInput = LobbyLayout::Text(*root, "_textInput", {-150, kTop + 60}, {360, 30}, 22, LobbyLayout::kSoftText);
    // The bar is laid out without overlap: the field spans -330 to 30, the search button 40 to 160
    // and the create button 170 to 340, with gaps of 10. Widening one means moving the others.
    TeamInputField field = BuildTeamInputField(*root, "_inputField", {-150, kTop}, {360, 80}, 28);
    search->_inputField = field.field;
    search->_textPlaceHolder = field.placeholder;
    // The clear button is a child of the field and placed relative to its centre: it reaches from
    // 128 to 176 and so stays inside the field's half width of 180.
    auto clear = LobbyLayout::AddButton(field.field->gameObject(), "_btnDelete", {152, 0}, {48, 48}, LobbyLayout::kDisabled, 26);
    clear.caption->text.assign(1, 'x');
    search->_btnDelete = clear.button;
    search->_textInputDesc =
        LobbyLayout::Text(*root, "_textInputDesc", {-150, kTop - 58}, {360, 30}, 20, LobbyLayout::kSoftText);
    auto find = LobbyLayout::AddButton(*root, "_btnSearch", {100, kTop}, {120, 80}, LobbyLayout::kAccent, 34);
    find.caption->text = "\u26B2";  // a magnifier: the screen gives the button no text
    search->_btnSearch = find.button;
    auto create = LobbyLayout::AddButton(*root, "_btnCreate", {255, kTop}, {170, 80}, LobbyLayout::kGreen, 26);
    search->_btnCreate = create.button;
    search->_textBtnCreate = create.caption;
    auto greyed = LobbyLayout::AddButton(*root, "_btnDisableCreate", {255, kTop}, {170, 80}, LobbyLayout::kDisabled, 26);
    search->_btnDisableCreate = greyed.button;
    search->_textBtnDisableCreate = greyed.caption;
    // Shares its place with the create button, so it starts hidden until DataSetting compares the
    // trophies.
    greyed.button->gameObject().SetActive(false);
    return search;
}

}  // namespace Brindle
