/*
 * Fills and runs one reusable player popup from a stats, friend, team member or join request
 * record. The SetData overloads pick the team controls, copy the record into the popup's own
 * fields and end in UpdateUI, which draws the header and starts a routine for the stat rows. The
 * trophy history takes the place of those rows once the server has replied. Accept, reject and
 * kick also go through the server, and their outcome closes the popup. The friend variant reuses
 * all of this and adds deletion, and the builders at the end create the object trees that Get
 * loads by path.
 */
#include "progression/UIPlayerInfo.h"

#include <algorithm>

#include "data/AudioManager.h"
#include "data/GameData.h"
#include "data/PlatformBridge.h"
#include "data/LeagueAssetData.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "lobby/UINickName.h"
#include "lobby/UIProfile.h"
#include "net/web/WebServer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "teams/UITeamNotiMessage.h"
#include "ui/ProgressLayout.h"
#include "progression/ProgressLinks.h"
#include "progression/UIFriends.h"
#include "progression/UIRanking.h"
#include "ui/RewardPopupLayout.h"
#include "ui/UISystemPopup.h"

namespace Brindle {

using namespace Platform;
using ProgressLayout::PlayClick;
using ProgressLayout::SetShown;

// Both pointers are set in Awake and cleared in OnDestroy by the object that holds them. The
// friend popup also runs the base Awake, so it has a pointer of its own.
UIPlayerInfo* UIPlayerInfo::instance = nullptr;
UIPlayerInfoFriend* UIPlayerInfoFriend::friendInstance = nullptr;

namespace {

std::string Tagged(std::string_view id) { return TextDataManager::GetText(id, true); }

// The value is put in as the text's only argument first, and AddTagText runs last, on the
// filled-in text.
std::string Formatted(std::string_view id, const std::string& value) {
    const std::string args[] = {value};
    return Util::AddTagText(TextDataManager::GetText(id, false, args));
}


void Toast(const std::string& text) { UITeamNotiMessage::Toast(text); }

// Clones the first row view (or the template) under its parent until there are `count`, each one
// ROW_STEP lower than the one before, scaled 1 and named after its position.
template <class Row>
void GrowRows(std::vector<Ref<Row>>& rows, Row* source, std::size_t count, const std::string& namePrefix) {
    // Rows are added here and not removed, so callers hide the surplus themselves. A null source
    // adds nothing.
    while (source && rows.size() < count) {
        GameObject* copy = Engine::Get().Instantiate(source->gameObject(), source->transform().parent());
        // Without this return a failed clone would loop for ever, as rows would not grow.
        if (!copy) return;
        // The row's index before it is added: the first row stands at y -40, the second at
        // -ROW_STEP - 40. A list that already holds its built row 0 therefore goes on from index
        // 1.
        const float n = static_cast<float>(rows.size());
        copy->transform().SetLocalPosition({0, -UIPlayerInfo::ROW_STEP * n - 40, 0});
        copy->transform().SetLocalScale({1, 1, 1});
        copy->SetName(namePrefix + std::to_string(rows.size()));
        rows.emplace_back(copy->GetComponent<Row>());
    }
}

// The scroll content covers the rows (at least the view) and starts at the view's top; the rows
// start flat, to grow one after another.
template <class Row>
void PrepareRows(std::vector<Ref<Row>>& rows, RectTransform* view, RectTransform* content, std::size_t count) {
    // A missing view counts as height 0, so the content is then just as tall as its rows.
    const float viewHeight = view ? view->size().y : 0;
    if (content) {
        content->sizeDelta.y = std::max(viewHeight, static_cast<float>(count) * UIPlayerInfo::ROW_STEP);
        const Vector3 p = content->transform().localPosition();
        // Half the view's height puts the content at the top, for example y 280 for the 560 high
        // views built below. This also undoes the scrolling of an earlier opening.
        content->transform().SetLocalPosition({p.x, viewHeight / 2, p.z});
    }
    // Just the width is 0, which is the start scale of the rows' tweens. Hidden rows are flattened
    // too, which does no harm as they are not seen.
    for (auto& row : rows)
        if (row) row->transform().SetLocalScale({0, 1, 1});
}

// Each shown row grows ROW_DELAY_STEP after the one before it, the first after ROW_DELAY.
template <class Row> void PlayRowTweens(std::vector<Ref<Row>>& rows) {
    // Counts shown rows rather than list positions, so a hidden row leaves no gap in the sequence.
    // The third shown row, for example, waits ROW_DELAY + 2 x ROW_DELAY_STEP.
    int shownBefore = 0;
    for (auto& row : rows) {
        if (!row || !row->gameObject().activeSelf()) continue;
        if (auto* tween = row->tweenScale.get()) {
            tween->mDelayTime = UIPlayerInfo::ROW_DELAY + UIPlayerInfo::ROW_DELAY_STEP * static_cast<float>(shownBefore);
            tween->Play();
        }
        // A shown row without a tween still takes its turn in the sequence.
        ++shownBefore;
    }
}

// The server object keeps the id as text, while the records carry it as a number, hence the
// parsing. Without a server object the result is 0.
std::int64_t OwnUserId() { return WebServer::instance ? Util::ParseLong(WebServer::instance->userID()) : 0; }

}  // namespace

// ---- rows ----

void UIPlayerInfoContent::RefreshData(int index, int value) {
    // The index picks the caption, so the order of the values in RefreshContentsProcess has to
    // match the numbering of these text ids.
    if (auto* l = txtName.get()) l->text = Tagged("UI_PLAYER_INFO_CONTENT_" + std::to_string(index));
    if (auto* l = txtValue.get()) l->text = Util::GetCommaString(value);
}

// In the legend form the rank comes first and pushes the other values down by one. Index 3
// therefore takes caption 2, the same one the best score has at index 2 in the plain form.
void UIPlayerInfoContent::RefreshLegendLeagueData(int index, int value) {
    if (auto* l = txtName.get())
        l->text = index == 0 ? Tagged("UI_PLAYER_INFO_LEGEND_RANK") : Tagged("UI_PLAYER_INFO_CONTENT_" + std::to_string(index - 1));
    if (auto* l = txtValue.get()) l->text = Util::GetCommaString(value);
}

void UIPlayerInfoLegendHistoryContent::RefreshData(const P_LegendLeagueData& data) {
    if (auto* l = txtSeason.get()) l->text = SeasonLabel(data.season);
    if (auto* l = txtTrophy.get()) l->text = Util::GetCommaString(data.trophy);
    if (auto* l = txtRank.get()) l->text = Formatted("UI_LEGEND_LEAGUE_RANK_A", Util::GetCommaString(data.rank));
}

// ---- UIPlayerInfo ----

UIPlayerInfo* UIPlayerInfo::Get() {
    // The static reference lasts between calls, so LoadOnce is handed the same holder each time
    // and one popup serves every opening.
    static Ref<UIPlayerInfo> held;
    return LoadOnce(held, RESOURCE_PATH);
}

// Opens first and fills afterwards, so the row routine that SetData starts runs on an open popup.
// Null data still opens it, with just the team controls put back to the plain look.
void UIPlayerInfo::OpenFor(const P_PlayerStatsData* data, bool isMine) {
    UIPlayerInfo* info = Get();
    if (!info) return;
    info->Open();
    if (data) info->SetData(*data, isMine);
    else info->SetDataMissing();
}

void UIPlayerInfo::Awake() {
    UIPopupBase::Awake();
    // The friend popup is also a UIPlayerInfo and would otherwise claim this pointer when it wakes
    // first. The cast can tell them apart here because Awake runs on a fully constructed object.
    if (!instance && !dynamic_cast<UIPlayerInfoFriend*>(this)) instance = this;
}

void UIPlayerInfo::OnDestroy() {
    // Another copy being destroyed must not clear the pointer of the one in use.
    if (instance == this) instance = nullptr;
}

void UIPlayerInfo::Start() {
    // The listeners must be added once only, or a single click would run its handler twice.
    if (!setUp_) SetUpScreen();
}

void UIPlayerInfo::SetUpScreen() {
    setUp_ = true;
    if (auto* b = btnFace.get()) b->onClick.AddListener(Bind([this] { OnClickFace(); }));
    // The two close buttons do the same. SetTeamUI hides the common one in the team look, where
    // the one in the review panel takes over.
    for (auto* b : {btnClose.get(), btnReviewClose.get()})
        if (b) b->onClick.AddListener(Bind([this] { OnClickClose(); }));
    if (auto* b = btnName.get()) b->onClick.AddListener(Bind([this] { OnClickNickName(); }));
    if (auto* b = btnLegendHistory.get()) b->onClick.AddListener(Bind([this] { OnClickLegendHistory(); }));
    if (auto* b = btnLegendHistoryBack.get()) b->onClick.AddListener(Bind([this] { OnClickLegendHistoryBack(); }));
    if (auto* b = btnAccept.get()) b->onClick.AddListener(Bind([this] { OnClickAccept(); }));
    if (auto* b = btnReject.get()) b->onClick.AddListener(Bind([this] { OnClickReject(); }));
    if (auto* b = btnKick.get()) b->onClick.AddListener(Bind([this] { OnClickDeport(); }));
    if (auto* l = txtHistoryTitle.get()) l->text = Tagged("UI_PLAYER_INFO_LEGEND_HISTORY");
    if (auto* l = txtNoHistory.get()) l->text = Tagged("UI_PLAYER_INFO_LEGEND_HISTORY_NULL");
    if (auto* l = txtReject.get()) l->text = Tagged("UI_TEAM_INFO_BTN_REFUSE");
    if (auto* l = txtAccept.get()) l->text = Tagged("UI_TEAM_INFO_BTN_ACCEPT");
    if (auto* l = txtKick.get()) l->text = Tagged("UI_TEAM_MEMBER_INFO_BTN_KICK");
}

// The records name the same facts differently, such as crown and trophy, so each SetData unpacks
// its own. Many arguments are plain integers in a row, and two of them swapped would still
// compile: keep the order here and in the four calls the same.
void UIPlayerInfo::CopyStats(std::int64_t id, int rankValue, std::int64_t trophies, int games, int wins, std::int64_t best,
                             int average, int bestStreak, int streak, const std::string& name, const std::string& pic,
                             const std::string& nation) {
    userId = id;
    rank = rankValue;
    crown = trophies;
    gameCnt = games;
    winCnt = wins;
    bestScore = best;
    averageScore = average;
    bestStraightWinCnt = bestStreak;
    StraightWinCnt = streak;
    nickName = name;
    userpic = pic;
    country = nation;
}

void UIPlayerInfo::SetDataMissing() { SetTeamUI(false, false, false); }

// For the player's own data the loaded team record, when there is one, decides the team name
// instead of the name in the stats.
void UIPlayerInfo::SetData(const P_PlayerStatsData& d, bool isMyData) {
    SetTeamUI(false, false, false);
    CopyStats(d.userId, d.rank, d.crown, d.gameCnt, d.winCnt, d.bestScore, d.averageScore, d.bestStraightWinCnt,
              d.StraightWinCnt, d.nickName, d.userpic, d.country);
    guildName = d.guildName;
    if (isMyData && GameData::myGuildId > 0 && GameData::myGuildInfo) guildName = GameData::myGuildInfo->guildName;
    UpdateUI();
}

void UIPlayerInfo::SetData(const P_FriendData& d) {
    SetTeamUI(false, false, false);
    CopyStats(d.userId, d.rank, d.trophy, d.gameCnt, d.winCnt, d.bestScore, d.averageScore, d.bestStraightWinCnt,
              d.StraightWinCnt, d.nickName, d.userPic, d.country);
    guildName = d.guildName;
    UpdateUI();
}

void UIPlayerInfo::SetData(const P_GuildMemberData& d, bool isMyGuild) {
    // False only for a captain looking at their own entry, which keeps the Kick button away from
    // themselves. For any other member SetTeamUI decides by team and captaincy.
    const bool teamInfo = !(d.userId == OwnUserId() && GameData::isGuildCaptain);
    SetTeamUI(teamInfo, isMyGuild, false);
    teamMemberData = d;
    // The key of this member in the own team's table, found by user id: a refresh of the team
    // record since the list was drawn changes the other fields. None when the member is not there,
    // so that a kick never goes to another member.
    memberKey.clear();
    if (isMyGuild && GameData::myGuildInfo)
        for (const auto& [key, member] : GameData::myGuildInfo->guildMembers)
            if (member.userId == d.userId) {
                // The key is kept as text. OnCompleteOk parses it into the number the kick request
                // takes, and refuses to send anything while it is empty.
                memberKey = key;
                break;
            }
    CopyStats(d.userId, d.rank, d.trophy, d.gameCnt, d.winCnt, d.bestScore, d.averageScore, d.bestStraightWinCnt,
              d.StraightWinCnt, d.nickname, d.picture, d.country);
    // A member of another team is listed from that team's record, not the own one.
    const auto& team = isMyGuild ? GameData::myGuildInfo : GameData::anotherGuildInfo;
    // Without a team record the name is empty, which UpdateUI treats as having no team.
    guildName = team ? team->guildName : std::string();
    UpdateUI();
}

// Opens a join request for a decision. The request is copied because Accept and Reject take the
// user id from it later, and the callback is kept until the request is decided, then run at most
// once.
void UIPlayerInfo::SetData(const P_PlayerStatsData& d, ReviewCallback callback) {
    SetTeamUI(true, false, true);
    teamJoinReqData = d;
    _reviewCallback = std::move(callback);
    CopyStats(d.userId, d.rank, d.crown, d.gameCnt, d.winCnt, d.bestScore, d.averageScore, d.bestStraightWinCnt,
              d.StraightWinCnt, d.nickName, d.userpic, d.country);
    guildName = d.guildName;
    UpdateUI();
}

// Picks one of the looks: plain, captain over a team member, or join request. The order of the
// tests matters, as myTeam is looked at before teamReview. Each branch sets everything it depends
// on, since the popup still carries the state of its previous opening.
void UIPlayerInfo::SetTeamUI(bool teamInfo, bool myTeam, bool teamReview) {
    // The team look hides the common close button, so it must go together with a shown
    // panelReview, whose own close button is then the one left.
    auto look = [this](bool team) {
        SetShown(objCommonBg, !team);
        SetShown(btnClose, !team);
        SetShown(objTeamBg, team);
    };
    if (!teamInfo) {
        look(false);
        SetShown(panelReview, false);
        return;
    }
    if (myTeam) {
        // Only the captain may kick. Other members see a teammate in the plain look, without the
        // review panel.
        if (GameData::isGuildCaptain) {
            look(true);
            SetShown(panelReview, true);
            SetShown(btnAccept, false);
            SetShown(btnReject, false);
            SetShown(btnKick, true);
        } else {
            look(false);
            SetShown(panelReview, false);
        }
        return;
    }
    if (teamReview) {
        look(true);
        SetShown(panelReview, true);
        // The three buttons are set each time the panel is shown, because hiding the panel does
        // not reset them.
        SetShown(btnAccept, true);
        SetShown(btnReject, true);
        SetShown(btnKick, false);
        return;
    }
    // A member of another team: the popup is reused, so the previous opening's review buttons (a
    // request's Accept, the captain's Kick) must not stay.
    look(false);
    SetShown(panelReview, false);
}

bool UIPlayerInfo::IsOwn() const { return userId == OwnUserId(); }

void UIPlayerInfo::UpdateUI() {
    if (auto* l = txtTitle.get()) l->text = Tagged("UI_PLAYER_INFO_TITLE");
    Util::ResizeNickName(txtName.get(), nickName, nameWidthLimit);
    // An empty picture name falls back to a default face.
    if (auto* f = uiFace.get()) f->SetData(userpic.empty() ? "C001_C1" : userpic, "", false);
    const bool own = IsOwn();
    SetShown(objEdit, own);
    SetShown(btnName, own);
    // This button sits on the face object itself, so hiding it would hide the face. For other
    // players it is just made not clickable, unlike the edit mark and the name button.
    if (auto* b = btnFace.get()) b->interactable = own;
    if (auto* i = imgNation.get()) i->sprite = ResourceManager::GetNationImage(country);
    ResourceManager* resources = ResourceManager::instance;
    // The league of the trophies read as a 32-bit count.
    const std::int64_t trophies = static_cast<std::int32_t>(crown);
    const auto league = resources ? resources->GetLeagueAssetData(trophies) : nullptr;
    const auto next = resources ? resources->GetNextLeagueAssetData(trophies) : nullptr;
    if (league && next) {
        if (auto* i = imgLeague.get()) i->sprite = ResourceManager::GetLeagueImage(league->icon);
        if (auto* l = txtLeague.get()) l->text = Tagged("TEXT_LEAGUE_NAME_" + league->id);
        if (auto* l = txtTrophy.get()) l->text = Util::GetCommaString(crown);
        // Uses the full trophy count, not the 32-bit one used for the league lookup. Reaching the
        // threshold exactly is enough.
        const bool legend = crown >= GameData::GetLegendLeagueTrophy();
        SetShown(btnLegendHistory, legend);
        if (auto* rt = topInfo.get()) rt->anchoredPosition = legend ? Vector2{0, 0} : Vector2{12, 0};
        // The rows drawn at the end show the stats, so the way back from the history must be
        // hidden even if the last opening ended there.
        SetShown(btnLegendHistoryBack, false);
    }
    // A team name of "-1" means no team, just as an empty one does.
    const bool noTeam = guildName.empty() || guildName == "-1";
    SetShown(txtTeam, !noTeam);
    // With a team line the name block stands 20 higher, at 314 instead of 294, to leave space
    // above the line at y 260.
    if (auto* rt = nickNameBlock.get()) rt->anchoredPosition = noTeam ? Vector2{-111, 294} : Vector2{-111, 314};
    if (auto* l = txtTeam.get()) l->text = guildName;
    RefreshContents();
}

void UIPlayerInfo::RefreshContents() {
    StartRoutine("RefreshContentsProcess", [this] { return RefreshContentsProcess(); });
}

Routine UIPlayerInfo::RefreshContentsProcess() {
    SetShown(panelStats, true);
    SetShown(panelHistory, false);
    SetShown(txtNoHistory, false);
    // The order is that of the caption numbers: the games are caption 0 and the current streak is
    // caption 5.
    std::vector<int> values = {gameCnt, winCnt, static_cast<int>(bestScore), averageScore, bestStraightWinCnt, StraightWinCnt};
    // A rank of -1 means unranked: such a player keeps the plain form even with enough trophies.
    isLegendForm = rank != -1 && crown >= GameData::GetLegendLeagueTrophy();
    // Goes in front, making seven values out of six. RefreshLegendLeagueData expects the rank at
    // index 0.
    if (isLegendForm) values.insert(values.begin(), rank);
    // The first row is the source of the clones, so nothing can grow from an empty list. BuildInto
    // supplies that row.
    GrowRows(lstContents, lstContents.empty() ? nullptr : lstContents.front().get(), values.size(),
             "UIPlayerInfoContent: ");
    for (std::size_t i = 0; i < lstContents.size(); ++i) {
        UIPlayerInfoContent* row = lstContents[i].get();
        if (!row) continue;
        // Rows left from a longer form are hidden, not destroyed: after a legend player with seven
        // rows, a plain one hides the seventh.
        const bool shown = i < values.size();
        row->gameObject().SetActive(shown);
        if (!shown) continue;
        if (isLegendForm) row->RefreshLegendLeagueData(static_cast<int>(i), values[i]);
        else row->RefreshData(static_cast<int>(i), values[i]);
    }
    // Flattens the rows before the wait, so they are not seen at full width before their tweens
    // start.
    PrepareRows(lstContents, statsView.get(), statsContent.get(), values.size());
    co_await WaitForSeconds(0.01f);
    PlayRowTweens(lstContents);
    co_await NextFrame();
}

void UIPlayerInfo::RefreshLegendHistory() {
    StartRoutine("RefreshLegendHistoryContentsProcess", [this] { return RefreshLegendHistoryContentsProcess(); });
}

Routine UIPlayerInfo::RefreshLegendHistoryContentsProcess() {
    SetShown(panelStats, false);
    SetShown(panelHistory, true);
    // No list at all shows the message in place of the panel, and the routine ends before any row
    // is touched.
    if (!GameData::legendLeagueList) {
        SetShown(panelHistory, false);
        SetShown(txtNoHistory, true);
        co_await NextFrame();
        co_return;
    }
    SetShown(txtNoHistory, false);
    // A copy, because the routine pauses several times below and the shared list may be replaced
    // by another reply in the meantime.
    const std::vector<P_LegendLeagueData> list = *GameData::legendLeagueList;
    UIPlayerInfoLegendHistoryContent* templ = historyTemplate.get();
    // Unlike the stats, the history keeps its template outside lstHistory, so the list can have no
    // rows at all. It is active only while it is being cloned and is hidden again before the rows
    // show.
    if (templ) {
        templ->gameObject().SetActive(true);
        GrowRows(lstHistory, templ, list.size(), "UIPlayerInfoLegendHistoryContent: ");
        templ->gameObject().SetActive(false);
    }
    // Settles how many rows show, also when an earlier player had a longer history.
    for (std::size_t i = 0; i < lstHistory.size(); ++i)
        if (auto* row = lstHistory[i].get()) row->gameObject().SetActive(i < list.size());
    co_await WaitForEndOfFrame();
    // Both bounds are needed: the list can be shorter than the rows kept from before, and longer
    // than the rows if a clone failed.
    for (std::size_t i = 0; i < lstHistory.size() && i < list.size(); ++i)
        if (auto* row = lstHistory[i].get()) row->RefreshData(list[i]);
    PrepareRows(lstHistory, historyView.get(), historyContent.get(), list.size());
    co_await WaitForSeconds(0.01f);
    PlayRowTweens(lstHistory);
    co_await NextFrame();
}

void UIPlayerInfo::UpdateNickName() {
    Label* l = txtName.get();
    Util::ResizeNickName(l, GameData::myNickname, 370);
    // Measures again after the resizing, and shortens the name only if it is still wider than 370,
    // the width txtName is built with.
    if (l && PlatformBridge::PreferredWidth(*l) > 370 && !GameData::myNickname.empty()) {
        // Without its last character: its continuation bytes, then its first byte.
        std::string cut = GameData::myNickname;
        while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();
        // Drops the first byte of the last character. For a name ending in the two bytes C3 A9,
        // the loop removes A9 and this removes C3, so no half character is left.
        if (!cut.empty()) cut.pop_back();
        l->text = cut + "...";
    }
}

void UIPlayerInfo::UpdateFace() {
    if (auto* f = uiFace.get()) f->SetData(GameData::myPhotoURL, "", false);
}

void UIPlayerInfo::OnClickFace() {
    // Checked before the click sound, so another player's face stays silent as well as inactive.
    if (!IsOwn()) return;
    PlayClick();
    if (UIProfile* chooser = UIProfile::Get()) chooser->Open();
}

void UIPlayerInfo::OnClickNickName() {
    PlayClick();
    // Only the value 1 opens the name editor. Any other value leads to a notice that the name
    // cannot be changed.
    if (GameData::nickNameChangeFlag == 1) {
        if (UINickName* popup = UINickName::Get()) popup->Open();
    } else if (UISystemPopup* dialog = UISystemPopup::instance) {
        dialog->Open(Tagged("UI_POPUP_TEXT_NOT_CHANGE_NICKNAME"), nullptr);
    }
}

// The buttons and panels change only once the reply is in, so without one the stats stay on
// screen.
void UIPlayerInfo::OnClickLegendHistory() {
    PlayClick();
    if (WebServer* web = WebServer::instance)
        web->SendLegendLeagueData(userId, Bind([this] { OnCompleteLegendLeagueData(); }), nullptr);
}

// The reply brings no arguments: the history routine reads the list from GameData.
void UIPlayerInfo::OnCompleteLegendLeagueData() {
    SetShown(btnLegendHistory, false);
    SetShown(btnLegendHistoryBack, true);
    RefreshLegendHistory();
}

// Needs no request, as the stat rows are redrawn from the fields SetData copied.
void UIPlayerInfo::OnClickLegendHistoryBack() {
    PlayClick();
    SetShown(btnLegendHistory, true);
    SetShown(btnLegendHistoryBack, false);
    RefreshContents();
}

void UIPlayerInfo::OnClickAccept() {
    PlayClick();
    // Both decisions share OnCompleteRequest, which gets no arguments, so the choice has to be
    // remembered here. The request itself carries 1 for accept and 0 for reject.
    isAccept = true;
    if (WebServer* web = WebServer::instance)
        web->SendGuildJoinRequest(teamJoinReqData ? teamJoinReqData->userId : 0, 1, Bind([this] { OnCompleteRequest(); }));
}

void UIPlayerInfo::OnClickReject() {
    PlayClick();
    isAccept = false;
    if (WebServer* web = WebServer::instance)
        web->SendGuildJoinRequest(teamJoinReqData ? teamJoinReqData->userId : 0, 0, Bind([this] { OnCompleteRequest(); }));
}

// Result 0 means done. An accept with 0 leaves the callback for CompleteDetailInfo, a reject with
// 0 runs it here, an accept with 1 or 2 shows a message and runs it, and 3, a full team, keeps it
// and so the request.
void UIPlayerInfo::OnCompleteRequest() {
    const int r = GameData::guildRequestResult;
    if (isAccept) {
        if (r == 0) {
            // The popup closes below without waiting for this reply, so the callback has to stay
            // in its field until CompleteDetailInfo takes it.
            if (WebServer* web = WebServer::instance) web->SendGuildDetailInfo(GameData::myGuildId, Bind([this] { CompleteDetailInfo(); }));
        } else if (r == 1) {
            Toast(Formatted("UI_TEAM_MSG_NOT_EXISTED_USER", teamJoinReqData ? teamJoinReqData->nickName : nickName));
        } else if (r == 2) {
            Toast(Tagged("UI_TEAM_MSG_NOT_EXISTED_USER"));
        } else if (r == 3) {
            Toast(Tagged("UI_TEAM_MSG_MEMBERS_FULL"));
        }
    }
    // A decided request leaves the list: an accepted one once the team record has it (above), a
    // refused one at once, as the list's own buttons do; a full team keeps it for later.
    if (_reviewCallback && (r != 0 || !isAccept) && r != 3) {
        // Taken out of the field before the call, so it cannot run twice and a new callback set
        // during the call is not wiped. The explicit null is needed because a moved-from callback
        // need not be empty.
        ReviewCallback callback = std::move(_reviewCallback);
        _reviewCallback = nullptr;
        callback();
    }
    OnClickClose();
}

// Runs once the team record has been fetched again, so the list is updated when the new member can
// already be found in it. Does nothing if the callback has been used.
void UIPlayerInfo::CompleteDetailInfo() {
    if (!_reviewCallback) return;
    ReviewCallback callback = std::move(_reviewCallback);
    _reviewCallback = nullptr;
    callback();
}

// Asks first: only the OK button leads on to the kick, and Cancel has no handler.
void UIPlayerInfo::OnClickDeport() {
    PlayClick();
    if (UISystemPopup* dialog = UISystemPopup::instance)
        dialog->Open("", Tagged("UI_TEAM_ALERT_KICK"), Tagged("UI_COMMON_BTN_CANCEL"), nullptr, Tagged("UI_COMMON_BTN_OK"),
                     Bind([this] { OnCompleteOk(); }));
}

void UIPlayerInfo::OnCompleteOk() {
    if (memberKey.empty()) {
        // Not in the own team's table: no key, no kick.
        Log::Warning("UIPlayerInfo: the member is not in the team's table");
        OnErrorKickout();
        return;
    }
    // The failure handler takes an argument, so it is written out with its own reference to the
    // popup, and it looks that up when the reply comes, as the popup may be gone by then.
    if (WebServer* web = WebServer::instance)
        web->SendGuildKickout(Util::ParseLong(memberKey), Bind([this] { OnCompleteKickout(); }),
                              [self = Ref<UIPlayerInfo>(this)](const std::optional<P_Popup>&) {
                                  if (UIPlayerInfo* info = self.get()) info->OnErrorKickout();
                              });
}

// The name comes from the member record kept by SetData, with the popup's own name field as the
// fallback.
void UIPlayerInfo::OnCompleteKickout() {
    Toast(Formatted("UI_TEAM_MSG_KICK_1", teamMemberData ? teamMemberData->nickname : nickName));
    OnClickClose();
}

void UIPlayerInfo::OnErrorKickout() {
    Toast(Tagged("UI_TEAM_MSG_KICK_0"));
    OnClickClose();
}

// ---- UIPlayerInfoFriend ----

UIPlayerInfoFriend* UIPlayerInfoFriend::Get() {
    static Ref<UIPlayerInfoFriend> held;
    return LoadOnce(held, FRIEND_RESOURCE_PATH);
}

void UIPlayerInfoFriend::Awake() {
    // The base leaves its own instance pointer alone for this type, so the popup registers only as
    // friendInstance.
    UIPlayerInfo::Awake();
    if (!friendInstance) friendInstance = this;
}

void UIPlayerInfoFriend::OnDestroy() {
    UIPlayerInfo::OnDestroy();
    if (friendInstance == this) friendInstance = nullptr;
}

void UIPlayerInfoFriend::OnDisable() {
    UIPlayerInfo::OnDisable();
    // The popup is reused, so a deletion message left open would otherwise greet the next friend
    // shown.
    SetShown(objMessagePopup, false);
}

void UIPlayerInfoFriend::SetUpScreen() {
    // The base adds the shared listeners and captions and marks the set-up as done. The lines
    // below add only what this variant has on top.
    UIPlayerInfo::SetUpScreen();
    if (auto* b = btnDelete.get()) b->onClick.AddListener(Bind([this] { OnClickDelete(); }));
    if (auto* b = btnMessage.get()) b->onClick.AddListener(Bind([this] { OnClickExitPopup(); }));
    if (auto* l = txtDelete.get()) l->text = Tagged("UI_FRIEND_INFO_BTN_DELETE");
}

void UIPlayerInfoFriend::OnClickDelete() {
    PlayClick();
    UISystemPopup* dialog = UISystemPopup::instance;
    if (!dialog) return;
    // A friend found in this lookup cannot be deleted here: the player gets a notice and no
    // request is sent.
    if (ProgressLinks::Accounts().FindFirendID(std::to_string(userId))) {
        dialog->Open(Tagged("UI_FRIEND_INFO_MSG_DELETE_FB"), nullptr);
        return;
    }
    // The first handler does nothing, and only the second one sends the deletion.
    dialog->Open(Tagged("UI_FRIEND_INFO_ALERT_DELETE"), [] {}, Bind([this] { ReviceOK(); }));
}

// The id goes as text in the second list, and the first stays empty.
void UIPlayerInfoFriend::ReviceOK() {
    if (WebServer* web = WebServer::instance)
        web->SendFriendsRequest({}, {std::to_string(userId)}, Bind([this] { OnCompleteFriendsRequest(); }));
}

// Confirms in a message inside the popup instead of a toast. The popup stays open until that
// message's button is pressed.
void UIPlayerInfoFriend::OnCompleteFriendsRequest() {
    if (auto* l = txtMessage.get()) l->text = Tagged("UI_FRIEND_INFO_MSG_DELETE");
    SetShown(objMessagePopup, true);
}

void UIPlayerInfoFriend::OnClickExitPopup() {
    PlayClick();
    // The friends screen is opened from the close callback rather than beside the call, so it
    // follows the closing of this popup.
    OnClickClose([] {
        if (UIFriends* friends = UIFriends::Get()) friends->Open();
    });
}

// ---- builders ----

namespace {

using namespace ProgressLayout;

// Reuses an image already on the object, which keeps its colour, and adds one only if there is
// none. The button takes that image as its target graphic.
Button* PlainButton(GameObject& o) {
    auto* image = o.GetComponent<Image>();
    if (!image) image = o.AddComponent<Image>();
    auto* button = o.AddComponent<Button>();
    button->targetGraphic = image;
    return button;
}

}  // namespace

void UIPlayerInfoContent::Build(GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->sizeDelta = {560, 72};
    root.AddComponent<Image>()->color = kRowColor;
    auto* row = root.AddComponent<UIPlayerInfoContent>();
    row->txtName = AddText(root, "txtName", {-120, 0}, {300, 50}, 24);
    row->txtValue = AddText(root, "txtValue", {170, 0}, {200, 50}, 26);
    // The tween runs the width from 0 to 1 in 0.2 seconds. Its start has to equal the flat scale
    // PrepareRows sets, or the row would jump when it starts.
    auto* tween = root.AddComponent<TweenScale>();
    tween->mStartScale = {0, 1, 1};
    tween->mEndScale = {1, 1, 1};
    tween->mDuration = 0.2f;
    row->tweenScale = tween;
}

void UIPlayerInfoLegendHistoryContent::Build(GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->sizeDelta = {560, 72};
    root.AddComponent<Image>()->color = kRowColor;
    auto* row = root.AddComponent<UIPlayerInfoLegendHistoryContent>();
    row->txtSeason = AddText(root, "txtSeason", {-180, 0}, {200, 50}, 22);
    row->txtTrophy = AddText(root, "txtTrophy", {20, 0}, {160, 50}, 22);
    row->txtRank = AddText(root, "txtRank", {190, 0}, {180, 50}, 22);
    // Same tween as the stat row, because PrepareRows and PlayRowTweens handle both row types
    // alike.
    auto* tween = root.AddComponent<TweenScale>();
    tween->mStartScale = {0, 1, 1};
    tween->mEndScale = {1, 1, 1};
    tween->mDuration = 0.2f;
    row->tweenScale = tween;
}

// Builds the tree shared by both popups and stores the references the methods use. The parts start
// in the plain look, with the team bar, history, review panel and back button hidden.
void UIPlayerInfo::BuildInto(GameObject& root, UIPlayerInfo& info) {
    Frame frame = BuildPopupFrame(root, {640, 1000});
    GameObject& panel = *frame.panel;
    frame.BindTo(info);
    info.txtTitle = frame.title;
    info.btnClose = frame.close;
    info.objCommonBg = &AddPanel(panel, "objCommonBg", {0, -470}, {600, 8}, kTabOnColor)->gameObject();
    // Lies exactly over the common bar, and SetTeamUI shows one of the two at a time.
    info.objTeamBg = &AddPanel(panel, "objTeamBg", {0, -470}, {600, 8}, kButtonColor)->gameObject();
    info.objTeamBg->SetActive(false);

    GameObject* top = AddPlacedChild(panel, "topInfo", {12, 0}, {640, 1000});
    info.topInfo = top->GetComponent<RectTransform>();
    GameObject* face = Engine::Get().Build("uiFace", UIFace::Build, &top->transform());
    if (auto* rt = face->GetComponent<RectTransform>()) {
        rt->anchoredPosition = {-220, 300};
        rt->sizeDelta = {130, 130};
    }
    info.uiFace = face->GetComponent<UIFace>();
    info.btnFace = PlainButton(*face);
    info.objEdit = &AddPanel(*face, "objEdit", {50, -50}, {36, 36}, kTabOnColor)->gameObject();
    GameObject* nick = AddPlacedChild(*top, "nickNameBlock", {-111, 294}, {10, 10});
    info.nickNameBlock = nick->GetComponent<RectTransform>();
    info.txtName = AddText(*nick, "txtName", {190, 0}, {370, 50}, 30);
    GameObject* nameButton = AddPlacedChild(*nick, "btnName", {400, 0}, {50, 50});
    nameButton->AddComponent<Image>()->color = kTabOnColor;
    info.btnName = PlainButton(*nameButton);
    info.txtTeam = AddText(*top, "txtTeam", {80, 260}, {370, 36}, 22);
    info.imgNation = AddPanel(*top, "imgNation", {-150, 250}, {48, 32}, Color::white());
    info.imgLeague = AddPanel(*top, "imgLeague", {-190, 150}, {90, 90}, Color::white());
    info.txtLeague = AddText(*top, "txtLeague", {20, 170}, {300, 40}, 26);
    info.txtTrophy = AddText(*top, "txtTrophy", {20, 130}, {300, 40}, 26);
    // The history and back buttons share one place, so just one of them may be shown at a time.
    CaptionButton history = AddButton(*top, "btnLegendHistory", {220, 150}, {120, 60}, kButtonColor, 20);
    history.label->text.assign("HISTORY");
    info.btnLegendHistory = history.button;
    CaptionButton back = AddButton(*top, "btnLegendHistoryBack", {220, 150}, {120, 60}, kTabOffColor, 20);
    back.label->text.assign("BACK");
    info.btnLegendHistoryBack = back.button;
    back.button->gameObject().SetActive(false);

    GameObject* stats = AddPlacedChild(panel, "panelStats", {0, -170}, {580, 560});
    info.panelStats = stats;
    info.statsView = stats->GetComponent<RectTransform>();
    GameObject* statsContent = AddPlacedChild(*stats, "Content", {0, 0}, {580, 560});
    info.statsContent = statsContent->GetComponent<RectTransform>();
    GameObject* row0 = Engine::Get().Build("UIPlayerInfoContent: 0", UIPlayerInfoContent::Build, &statsContent->transform());
    // The place GrowRows would give row 0, so the clones line up below it.
    row0->transform().SetLocalPosition({0, -40, 0});
    info.lstContents.emplace_back(row0->GetComponent<UIPlayerInfoContent>());

    GameObject* historyPanel = AddPlacedChild(panel, "panelHistory", {0, -170}, {580, 560});
    info.panelHistory = historyPanel;
    info.historyView = historyPanel->GetComponent<RectTransform>();
    info.txtHistoryTitle = AddText(*historyPanel, "txtHistoryTitle", {0, 300}, {500, 40}, 24);
    GameObject* historyContent = AddPlacedChild(*historyPanel, "Content", {0, 0}, {580, 560});
    info.historyContent = historyContent->GetComponent<RectTransform>();
    GameObject* hrow = Engine::Get().Build("UIPlayerInfoLegendHistoryContent", UIPlayerInfoLegendHistoryContent::Build,
                                           &historyContent->transform());
    // Hidden from the start, as it is only a pattern to clone and not a row of the history.
    hrow->SetActive(false);
    info.historyTemplate = hrow->GetComponent<UIPlayerInfoLegendHistoryContent>();
    historyPanel->SetActive(false);
    // Belongs to the main panel and not to the history panel, because the history routine hides
    // that panel when it shows this text.
    info.txtNoHistory = AddText(panel, "txtNoHistory", {0, -170}, {500, 60}, 26);
    info.txtNoHistory->gameObject().SetActive(false);

    // Positions inside are relative to this panel's y of -430. The close button's 450 + 430 thus
    // ends up at 450 in the popup.
    GameObject* review = AddPlacedChild(panel, "panelReview", {0, -430}, {600, 100});
    info.panelReview = review;
    CaptionButton reject = AddButton(*review, "btnReject", {-150, 0}, {200, 70}, kTabOffColor, 24);
    CaptionButton accept = AddButton(*review, "btnAccept", {150, 0}, {200, 70}, kButtonColor, 24);
    // Stands in the middle, overlapping the inner edges of the other two, which works because
    // SetTeamUI does not show it together with them.
    CaptionButton kick = AddButton(*review, "btnKick", {0, 0}, {220, 70}, kBadgeColor, 24);
    // The review's own close button, over the popup's, shown with the review panel only.
    CaptionButton reviewClose = AddButton(*review, "btnReviewClose", {270, 450 + 430}, {70, 70}, kTabOffColor, 28);
    reviewClose.label->text.assign(1, 'X');
    info.btnReject = reject.button, info.txtReject = reject.label;
    info.btnAccept = accept.button, info.txtAccept = accept.label;
    info.btnKick = kick.button, info.txtKick = kick.label;
    info.btnReviewClose = reviewClose.button;
    review->SetActive(false);
}

void UIPlayerInfo::Build(GameObject& root) {
    auto* info = root.AddComponent<UIPlayerInfo>();
    BuildInto(root, *info);
}

void UIPlayerInfoFriend::Build(GameObject& root) {
    auto* info = root.AddComponent<UIPlayerInfoFriend>();
    BuildInto(root, *info);
    // The panel is created by BuildInto, so this lookup must come after it. The result is used
    // without a check.
    GameObject& panel = *root.FindChild("Panel");
    // Takes the place of the review panel, which stays hidden when the popup is filled from a
    // friend record.
    CaptionButton del = AddButton(panel, "btnDelete", {0, -430}, {240, 70}, kBadgeColor, 24);
    info->btnDelete = del.button;
    info->txtDelete = del.label;
    GameObject& message = AddPanel(panel, "objMessagePopup", {0, 0}, {500, 300}, kPanelColor)->gameObject();
    info->txtMessage = AddText(message, "txtMessage", {0, 50}, {460, 120}, 26);
    CaptionButton ok = AddButton(message, "btnMessage", {0, -90}, {200, 70}, kButtonColor, 26);
    ok.label->text.assign("OK");
    info->btnMessage = ok.button;
    info->objMessagePopup = &message;
    message.SetActive(false);
}

// Get loads by this same path, so the template has to be registered before the popup is first
// asked for.
void UIPlayerInfo::RegisterTemplate(Resources& resources) { resources.RegisterTemplate(RESOURCE_PATH, Build); }
// Build here is the friend class's own function, which hides the base one, so this path yields the
// variant with the delete button.
void UIPlayerInfoFriend::RegisterTemplate(Resources& resources) {
    resources.RegisterTemplate(FRIEND_RESOURCE_PATH, Build);
}

}  // namespace Brindle
