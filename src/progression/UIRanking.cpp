/*
 * Runs a full-screen ranking with three tabs: players, teams and a hall of fame of past seasons.
 * Open copies the player ranking, shows the first tab and hides the lobby view; Close reverses
 * that. A tap on the team or hall of fame tab first requests data, and the reply leads to
 * OnToggleRanking, which switches the panels and refills the matching list. The lists then call
 * the OnUpdate methods to fill rows by index, mostly from GameData. Hall of fame seasons arrive in
 * pages, guarded by a busy flag and a page number that makes late replies harmless to the paging
 * state. The builders at the end create the widgets.
 */
#include "progression/UIRanking.h"

#include <cmath>

#include "app/Lobby.h"
#include "data/AudioManager.h"
#include "data/GameData.h"
#include "data/MathDatas.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "lobby/UILobby.h"
#include "net/web/WebServer.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "teams/UITeamInfo.h"
#include "ui/ProgressLayout.h"
#include "progression/ProgressLinks.h"
#include "progression/UIPlayerInfo.h"
#include "ui/RewardPopupLayout.h"
#include "ui/UiLinks.h"
#include "ui/UiServiceHooks.h"

namespace Brindle {

using namespace Platform;
using ProgressLayout::PlayClick;
using ProgressLayout::SetShown;

// Set by the first screen to run Awake and cleared when that screen is destroyed. The toggle and
// the season cards reach the screen through it, while Get keeps a reference of its own.
UIRanking* UIRanking::instance = nullptr;

namespace {

std::string Text(std::string_view id) { return TextDataManager::GetText(id, false); }

Color Hex(std::string_view hex) { return Util::HexToColor(hex).ToColor(); }


// Opens the player details of another player.
void OpenDetails(const P_PlayerStatsData& record) {
    // Without a popup the tap has no further effect. Open comes before SetData, the same order as
    // in the header's example; keep it.
    if (UIPlayerInfo* info = UIPlayerInfo::Get()) {
        info->Open();
        info->SetData(record, false);
    }
}

// ToS_USERINFO_DETAIL, then the details of the record it brought.
void RequestDetails(std::int64_t userId) {
    // The reply leaves its record in GameData::playerStatsData, which is read when the callback
    // runs and may be empty. The callback captures nothing, so it does not matter whether the
    // tapped row has since been refilled or destroyed.
    if (WebServer* web = WebServer::instance)
        web->SendRequestUserDetail(userId, [] {
            if (GameData::playerStatsData) OpenDetails(*GameData::playerStatsData);
        });
}

// Null when there is no lobby or its view is gone, so callers test the result before using it.
UILobby* LobbyView() { return Lobby::instance ? Lobby::instance->uiLobby.get() : nullptr; }

}  // namespace

// Season 0 has a name of its own; any other number is appended to the translated word, so 7 ends
// in a space and 7. A season card without entries also passes 0 and gets the preseason label.
std::string SeasonLabel(int season) {
    if (season == 0) return Util::AddTagText(Text("UI_RANKING_PRESEASON"));
    return Util::AddTagText(Text("UI_LEGEND_LEAGUE_SEASON") + " " + std::to_string(season));
}

// Three colour pairs repeat by season: 7 % 3 is 1 and picks c036f3 to ea3671, while 6 and 0 pick
// the first pair. In C++ the remainder keeps the sign, so -1 yields -1 and returns before the
// table is indexed, leaving the gradient as it was.
void SetSeasonColors(UIGradient& gradient, int season) {
    static const char* const kColors[3][2] = {{"ea3671", "ea4242"}, {"c036f3", "ea3671"}, {"505bed", "bb27f2"}};
    const int r = season % 3;
    if (r < 0) return;
    // The gradient is off while its two colours change, so it is not enabled with one old and one
    // new colour. UpdateColor comes last, once both are in place.
    gradient.SetEnabled(false);
    gradient.m_color1 = Hex(kColors[r][0]);
    gradient.m_color2 = Hex(kColors[r][1]);
    gradient.SetEnabled(true);
    gradient.UpdateColor();
}

// ---- UIRankingToggle ----

void UIRankingToggle::Awake() {
    if (auto* b = btnTabs[0].get()) b->onClick.AddListener(Bind([this] { OnClickPlayer(); }));
    if (auto* b = btnTabs[1].get()) b->onClick.AddListener(Bind([this] { OnClickTeam(); }));
    if (auto* b = btnTabs[2].get()) b->onClick.AddListener(Bind([this] { OnClickHallofFame(); }));
}

// Runs at each Open. The callback is replaced, not added, so reopening the screen does not make
// one tap report twice, and the captions are looked up again. It marks the tab without invoking
// the callback; the caller has to switch the panel itself.
void UIRankingToggle::Init(int index, OnClickToggle callback) {
    onClickToggle = std::move(callback);
    static const char* const kTexts[3] = {"UI_RANKING_PLAYER", "UI_RANKING_TEAM", "UI_RANKING_HOF"};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string text = Util::AddTagText(Text(kTexts[i]));
        if (auto* l = txtActive[i].get()) l->text = text;
        if (auto* l = txtInactive[i].get()) l->text = text;
    }
    SetToggle(index, true);
}

// Changes the look of the tabs and nothing else. Because it does not call onClickToggle,
// OnToggleRanking can call it without starting a loop. An index outside 0 to 2 leaves the marker
// where it is and shows the inactive caption on all three tabs.
void UIRankingToggle::SetToggle(int index, bool isImmediate) {
    toggleIndex = index;
    if (Button* tab = index >= 0 && index < 3 ? btnTabs[static_cast<std::size_t>(index)].get() : nullptr)
        MoveMarker(*this, marker.get(), tab->transform().localPosition(), isImmediate, MARKER_Y);
    RefreshWidgetColor();
}

void UIRankingToggle::RefreshWidgetColor() {
    for (std::size_t i = 0; i < 3; ++i) {
        const bool chosen = static_cast<int>(i) == toggleIndex;
        if (auto* l = txtActive[i].get()) l->gameObject().SetActive(chosen);
        if (auto* l = txtInactive[i].get()) l->gameObject().SetActive(!chosen);
    }
}

// Reports at once, with no request, because the screen copied the player ranking when it opened.
void UIRankingToggle::OnClickPlayer() {
    PlayClick();
    if (onClickToggle) onClickToggle(0);
}

// The tab is reported from the reply, not from the tap, so the marker and panel stay on the old
// tab until the server answers. With no web server nothing changes.
void UIRankingToggle::OnClickTeam() {
    PlayClick();
    if (WebServer* web = WebServer::instance) web->SendGuildRanking(Bind([this] { OnCompleteGuildRanking(); }));
}

void UIRankingToggle::OnCompleteGuildRanking() {
    if (onClickToggle) onClickToggle(1);
}

void UIRankingToggle::OnClickHallofFame() {
    PlayClick();
    // Comes before the new request so that a reply still on its way for an older page carries an
    // outdated page number and is ignored by the paging handlers.
    if (UIRanking* screen = UIRanking::instance) screen->ResetHallofFamePaging();
    // Starts the season list afresh; later pages are requested without emptying it. A card asked
    // for in the meantime finds no entry at its index and is left unfilled by OnUpdateHallofFame.
    GameData::hofTopRankList = std::vector<std::vector<P_HallOfFameData>>{};
    // Starts one season before GameData::seasonNumber: with 18 there, the first request is for 17,
    // and scrolling on asks for 11 and then 5.
    GameData::curHofSeasonNumber = GameData::seasonNumber - 1;
    if (WebServer* web = WebServer::instance)
        web->SendHallOfFameTopRankData(GameData::curHofSeasonNumber,
                                       Bind([this] { OnCompleteRequestHallOfFameTopRankData(); }), nullptr);
}

void UIRankingToggle::OnCompleteRequestHallOfFameTopRankData() {
    if (onClickToggle) onClickToggle(2);
}

// ---- UIRankingContent ----

void UIRankingContent::Awake() {
    ScrollItem::Awake();
    if (auto* b = btnFace.get()) b->onClick.AddListener(Bind([this] { OnClickFace(); }));
    if (auto* b = btnGuildIcon.get()) b->onClick.AddListener(Bind([this] { OnClickGuildIcon(); }));
}

// Styles a row by rank. Rank 2 gives k = 1, the second sprite, material and team colour; rank 4 or
// 0 gives k = 3, the fourth material, for ordinary ranks. Both cases set the same label properties
// because a row may be reused, and a former top row must not keep its look.
void UIRankingContent::SetTop3(int ranking, Label* teamLabel, const char* normalTeamColor) {
    static const char* const kTeamColors[3] = {"FFFDB8", "E0F9FE", "F6D1BA"};
    const bool top = ranking >= 1 && ranking <= 3;
    const std::size_t k = top ? static_cast<std::size_t>(ranking - 1) : 3;
    if (auto* i = imgTop3.get()) {
        i->gameObject().SetActive(top);
        // The index 3 used for ordinary ranks has a material but no sprite in the set the builder
        // fills, so the sprite may be read only for the top three.
        if (top) i->sprite = top3Sprites[k];
    }
    if (auto* i = imgNormal.get()) i->gameObject().SetActive(!top);
    if (auto* l = txtRank.get()) {
        l->fontSize = top ? 38 : 30;
        l->material = top3Material[k];
    }
    if (auto* l = txtName.get()) {
        l->material = top ? top3Material[k] : defaultMaterial;
        l->color = top ? Color::white() : Hex("4f2c14");
    }
    if (teamLabel) {
        teamLabel->material = top ? top3Material[k] : defaultMaterial;
        teamLabel->color = Hex(top ? kTeamColors[k] : normalTeamColor);
    }
}

// Shared by player rows, hall of fame rows and the player's own row. It switches back on what the
// team version hides, since one row can show either kind in turn. With styled false, SetTop3 is
// skipped and the look from the builder stays.
void UIRankingContent::ShowPlayer(int ranking, const std::string& pic, const std::string& name, const std::string& team,
                                  std::int64_t trophies, const std::string& country, bool styled) {
    SetShown(objTeam, false);
    for (auto* o : {uiFace ? &uiFace->gameObject() : nullptr, txtName ? &txtName->gameObject() : nullptr,
                    imgNation ? &imgNation->gameObject() : nullptr})
        if (o) o->SetActive(true);
    if (auto* l = txtRank.get()) l->text = std::to_string(ranking);
    // A player without a picture gets C001_C1, so the face is not asked to show an empty name.
    if (auto* f = uiFace.get()) f->SetData(pic.empty() ? "C001_C1" : pic, "", false);
    if (styled) SetTop3(ranking, txtTeam.get(), "834d26");
    Util::ResizeNickName(txtName.get(), name, nameWidthLimit);
    if (auto* l = txtTeam.get()) {
        // A team name of "-1" stands for no team and hides the label. An empty name leaves the
        // label on but blank, which RefreshMyData corrects for its own case.
        l->gameObject().SetActive(team != "-1");
        l->text = team;
    }
    if (auto* l = txtTrophy.get()) l->text = Util::GetCommaString(trophies);
    if (auto* i = imgNation.get()) i->sprite = ResourceManager::GetNationImage(country);
}

// The three RefreshData versions keep one rule: one of mData, hofData and mGuildData is set and
// the other two are empty. The click handlers tell from this what the row shows, so a new kind of
// row must clear the others as well.
void UIRankingContent::RefreshData(int ranking, const P_PlayerStatsData& data) {
    mData = data;
    hofData.reset();
    mGuildData.reset();
    ShowPlayer(ranking, data.userpic, data.nickName, data.guildName, data.crown, data.country, true);
}

void UIRankingContent::RefreshData(int ranking, const P_HallOfFameData& data) {
    hofData = data;
    mData.reset();
    mGuildData.reset();
    ShowPlayer(ranking, data.userPic, data.nickName, data.guildName, data.trophy, data.country, true);
}

// Turns the shared row into a team row: the team group comes on and the player's widgets go off.
// The rank is passed in, not derived from the row index, because teams with equal trophies share
// one.
void UIRankingContent::RefreshData(int ranking, const P_GuildInfoData& data) {
    mGuildData = data;
    mData.reset();
    hofData.reset();
    if (auto* l = txtRank.get()) l->text = std::to_string(ranking);
    SetShown(objTeam, true);
    for (auto* o : {uiFace ? &uiFace->gameObject() : nullptr, imgNation ? &imgNation->gameObject() : nullptr,
                    txtName ? &txtName->gameObject() : nullptr, txtTeam ? &txtTeam->gameObject() : nullptr})
        if (o) o->SetActive(false);
    SetTop3(ranking, txtGuildName.get(), "4f2c14");
    if (auto* l = txtGuildName.get()) l->text = data.guildName;
    if (auto* l = txtTrophy.get()) l->text = Util::GetCommaString(data.memberTrophy);
    if (auto* i = imgGuildIcon.get()) {
        // An icon name containing TM_ is looked up as a team mark and drawn 65 by 65. Any other
        // name is treated as a country and drawn 60 by 40, the size the builder gives the flag.
        const bool mark = data.guildIcon.find("TM_") != std::string::npos;
        i->sprite = mark ? ResourceManager::GetTeamMark(data.guildIcon) : ResourceManager::GetNationImage(data.guildIcon);
        if (auto* rt = i->rectTransform()) rt->sizeDelta = mark ? Vector2{65, 65} : Vector2{60, 40};
    }
}

void UIRankingContent::RefreshMyData(const P_PlayerStatsData& data) {
    // All three records are cleared, so a tap on the player's own face plays the click and opens
    // nothing.
    mData.reset();
    hofData.reset();
    mGuildData.reset();
    const std::string team = GameData::myGuildId > 0 && GameData::myGuildInfo ? GameData::myGuildInfo->guildName : "";
    // The rank 0 is a placeholder that the next line overwrites. It has no effect on the style
    // either, because styled is false.
    ShowPlayer(0, data.userpic, data.nickName, team, data.crown, data.country, false);
    // A rank of 999 is printed as it is; 1000 and above, and -1, become 999+.
    if (auto* l = txtRank.get()) l->text = data.rank >= 1000 || data.rank == -1 ? "999+" : std::to_string(data.rank);
    // Needed after ShowPlayer, which hides the label for "-1" and not for the empty name passed
    // above for a player without a team.
    if (auto* l = txtTeam.get()) l->gameObject().SetActive(GameData::myGuildId > 0);
}

void UIRankingContent::OnClickFace() {
    PlayClick();
    // A player row already holds full statistics and can open the popup at once. A hall of fame
    // record goes through a request by user id instead, so its popup appears after the reply.
    if (mData) OpenDetails(*mData);
    else if (hofData) RequestDetails(hofData->userId);
}

void UIRankingContent::OnClickGuildIcon() {
    if (!mGuildData) return;
    UITeamInfo* info = UITeamInfo::Get();
    if (!info) return;
    info->Open();
    // Read-only for a player still short of the trophies a team asks; else joinable without a team.
    if (GameData::trophy < GameData::team_join_trophy_min) info->SetData(&*mGuildData, true);
    else info->SetData(&*mGuildData, GameData::myGuildId <= 0, true);
}

// ---- UIRankingHallofFameDrag ----

void UIRankingHallofFameDrag::Init(int season, OnRefreshDragScroll callback) {
    // Called again each time the season list is refilled, so seasonNum follows the last season
    // number that was loaded.
    seasonNum = season;
    onRefreshDragScroll = std::move(callback);
}

void UIRankingHallofFameDrag::OnReachEnd(float x, float y, float z) {
    // A page step subtracts 6, so the limit keeps the next number from falling below zero: 6 leads
    // to 0, the preseason, and is still requested, while 5 would lead to -1 and stops the paging.
    if (seasonNum > 5 && onRefreshDragScroll) onRefreshDragScroll({x, y, z});
}

// ---- UIRankingHallofFameContent ----

void UIRankingHallofFameContent::Awake() {
    ScrollItem::Awake();
    // The slot number is captured by value, so each button keeps its own number after the loop has
    // moved on.
    for (int k = 0; k < SLOTS; ++k)
        if (auto* b = btnFace[static_cast<std::size_t>(k)].get()) b->onClick.AddListener(Bind([this, k] { OnClickFace(k); }));
    if (auto* b = btnInfo.get()) b->onClick.AddListener(Bind([this] { OnClickInfo(); }));
}

void UIRankingHallofFameContent::RefreshData(const std::vector<P_HallOfFameData>& entries) {
    // Keeps a copy of the entries, because OnClickFace later looks up the user id by slot, and the
    // global list may have been emptied by then.
    mDatas = entries;
    // The season is read from the first entry and taken to hold for the whole card. Without
    // entries it becomes 0.
    seasonNumber = entries.empty() ? 0 : entries.front().season;
    if (auto* l = txtSeasonNumber.get()) l->text = SeasonLabel(seasonNumber);
    if (auto* g = uiGradientBakcGround.get()) SetSeasonColors(*g, seasonNumber);
    // Only the slots with an entry are filled; a card keeps three slots.
    for (std::size_t i = 0; i < entries.size() && i < SLOTS; ++i) {
        const P_HallOfFameData& e = entries[i];
        if (auto* f = uiFace[i].get()) f->SetData(e.userPic.empty() ? "C001_C1" : e.userPic, "", false);
        Util::ResizeNickName(txtName[i].get(), e.nickName, nameWidthLimit);
        // Here "-1" blanks the text instead of hiding the label as the ranking rows do; the label
        // itself stays on.
        if (auto* l = txtTeam[i].get()) l->text = e.guildName == "-1" ? std::string() : e.guildName;
        if (auto* l = txtTrophy[i].get()) l->text = Util::GetCommaString(e.trophy);
        if (auto* n = imgNation[i].get()) n->sprite = ResourceManager::GetNationImage(e.country);
    }
    RefreshAlign();
}

void UIRankingHallofFameContent::RefreshAlign() {
    StartRoutine("AlignProcess", [this] { return AlignProcess(); });
}

// Switches the background gradient off for one frame, then on again with its colours reapplied.
// The pointer is fetched anew after the wait because the card may have lost its gradient in the
// meantime.
Routine UIRankingHallofFameContent::AlignProcess() {
    if (auto* g = uiGradientBakcGround.get()) g->SetEnabled(false);
    co_await NextFrame();
    if (auto* g = uiGradientBakcGround.get()) {
        g->SetEnabled(true);
        g->UpdateColor();
    }
}

void UIRankingHallofFameContent::OnClickFace(int slot) {
    PlayClick();
    // A card can have fewer entries than slots: with two entries, a tap on slot 2 ends here,
    // before the vector is indexed.
    if (slot < 0 || slot >= static_cast<int>(mDatas.size())) return;  // an empty slot
    RequestDetails(mDatas[static_cast<std::size_t>(slot)].userId);
}

void UIRankingHallofFameContent::OnClickInfo() {
    PlayClick();
    if (UIRanking* screen = UIRanking::instance) screen->OpenHallofFameInfo(seasonNumber);
}

// ---- UIRanking ----

UIRanking* UIRanking::Get() {
    // Holds the one shared screen. The first call loads and places it, and later calls return it.
    // If the screen has been destroyed, the reference yields null and the next call loads a new
    // one. Null comes back without an engine or when loading fails, so callers must test for it.
    static Ref<UIRanking> held;
    if (UIRanking* screen = held.get()) return screen;
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    UIRanking* screen = engine->Load<UIRanking>(RESOURCE_PATH);
    if (!screen) return nullptr;
    // Moves the screen under the lobby object when there is one. The stretch, zero position and
    // unit scale that follow are set after the move, so they apply under the new parent.
    if (Lobby* lobby = Lobby::instance) engine->Reparent(screen->gameObject(), &lobby->gameObject());
    if (auto* rt = screen->gameObject().GetComponent<RectTransform>()) {
        rt->SetStretch();
        rt->anchoredPosition = {0, 0};
    }
    screen->transform().SetLocalScale({1, 1, 1});
    // Handed out hidden; Open is what makes it visible and loads its lists.
    screen->gameObject().SetActive(false);
    held = screen;
    return screen;
}

void UIRanking::Awake() {
    // The first screen wins. OnDestroy clears the pointer only when it is its own, so the end of a
    // second copy does not cut off the first.
    if (!instance) instance = this;
    if (auto* b = btnGold.get()) b->onClick.AddListener(Bind([this] { OnClickGold(); }));
    if (auto* b = btnClose.get()) b->onClick.AddListener(Bind([this] { OnClickClose(); }));
    if (auto* b = btnHallofFameInfoBack.get()) b->onClick.AddListener(Bind([this] { OnClickHallofFameInfoBack(); }));
}

void UIRanking::Start() {
    if (auto* l = txtComingSoon.get()) l->text = Util::AddTagText(Text("TEXT_LOOBY_COMING_SOON"));
    if (auto* l = txtPreparing.get()) l->text = Util::AddTagText(Text("TEXT_LOOBY_PERPARING_TO_UPDATE"));
}

void UIRanking::OnEnable() {
    // The back key entry follows the active state: Open and Close switch the object on and off,
    // which adds and removes it. The key calls Close directly, without the click sound of the
    // close button.
    if (auto* keys = AndroidBackKey::instance) keys->AddEvent(&gameObject(), Bind([this] { Close(); }), "Close");
}

void UIRanking::OnDisable() {
    if (auto* keys = AndroidBackKey::instance) keys->RemoveEvent(&gameObject());
}

void UIRanking::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIRanking::Open() {
    if (UILobby* view = LobbyView()) view->gameObject().SetActive(false);
    gameObject().SetActive(true);
    isHallofFameInfo = false;
    // Also drops a page request left over from an earlier visit: its reply no longer matches the
    // page number.
    ResetHallofFamePaging();
    // Must be filled before OnToggleRanking(0), which sizes the player list from it and searches
    // it for the player's own record. A missing ranking becomes an empty list. As a copy, it keeps
    // the rows steady if GameData changes while the screen is open.
    globalUserData = GameData::globalRanker.value_or(std::vector<P_PlayerStatsData>{});
    if (auto* t = uiToggle.get())
        t->Init(0, [self = Ref<UIRanking>(this)](int i) {
            if (UIRanking* s = self.get()) s->OnToggleRanking(i);
        });
    // Init marks the first tab but does not report it, so the panel and list are switched here.
    OnToggleRanking(0);
    if (auto* l = txtTitle.get()) l->text = Util::AddTagText(Text("UI_RANKING_TITLE"));
    RefreshAll();
}

// Hides the screen and keeps it for the next Open. The lobby view is switched on before its
// RefreshData runs.
void UIRanking::Close() {
    gameObject().SetActive(false);
    if (UILobby* view = LobbyView()) {
        view->gameObject().SetActive(true);
        view->RefreshData(false);
    }
}

void UIRanking::OnClickClose() {
    PlayClick();
    Close();
}

void UIRanking::OnClickGold() {
    PlayClick();
    // Closing first brings the lobby view back, and the shop is then opened from there.
    Close();
    if (UILobby* lobby = UILobby::instance.get()) lobby->OnClickShop(true);
}

void UIRanking::RefreshAll() {
    RefreshGold();
    RefreshEnergy();
    RefreshSeasonInfoData();
}

void UIRanking::RefreshGold() {
    if (auto* l = txtGold.get()) l->text = Util::GetCommaString(static_cast<std::int64_t>(GameData::gold));
    // Updates the lobby's gold display along with this one, so both agree.
    if (Lobby* lobby = Lobby::instance) lobby->RefreshGold();
}

void UIRanking::RefreshEnergy() {
    if (auto* l = txtEnergy.get()) l->text = Util::GetCommaString(static_cast<std::int64_t>(GameData::energy));
}

void UIRanking::RefreshSeasonInfoData() {
    if (WebServer* web = WebServer::instance) web->SendRefreshData(Bind([this] { OnCompleteRefreshData(); }));
}

// Gives equal trophies an equal rank and skips the places used up: 900, 900, 850 gives 1, 1, 3. It
// compares neighbours only, so the teams must come in sorted by trophies. The i > 0 test also
// guarantees that ranks.back() has an element to read.
std::vector<int> UIRanking::TeamRanks(const std::vector<P_GuildInfoData>& teams) {
    std::vector<int> ranks;
    ranks.reserve(teams.size());
    for (std::size_t i = 0; i < teams.size(); ++i) {
        if (i > 0 && teams[i].memberTrophy == teams[i - 1].memberTrophy) ranks.push_back(ranks.back());
        else ranks.push_back(static_cast<int>(i) + 1);
    }
    return ranks;
}

// The single place where panels change, used for the first showing, tab reports, page replies and
// the info view. It makes no request for ranking data, so what a tab shows must already be in
// place. Each branch empties its list before setting the new count and row callback.
void UIRanking::OnToggleRanking(int i) {
    if (auto* t = uiToggle.get()) t->SetToggle(i);
    RefreshMyRankData(i);
    SetShown(panelPlayer, i == 0);
    SetShown(panelTeam, i == 1);
    SetShown(panelHallofFame, i == 2);
    if (i == 0) {
        if (auto* list = playerList.get()) {
            list->RemoveAll();
            list->SetItems(static_cast<int>(globalUserData.size()), [this](int k, ScrollItem* row) { OnUpdatePlayer(k, row); });
        }
    } else if (i == 1) {
        // Entry k here belongs to entry k of GameData::guildRankingList. The ranks are computed
        // when the tab is shown, not while scrolling, because a tie depends on the rows before it.
        guildRanking = TeamRanks(GameData::guildRankingList.value_or(std::vector<P_GuildInfoData>{}));
        if (auto* list = teamList.get()) {
            list->RemoveAll();
            list->SetItems(static_cast<int>(guildRanking.size()), [this](int k, ScrollItem* row) { OnUpdateTeam(k, row); });
        }
    } else if (i == 2) {
        // The hall of fame panel has two views: season cards, or the ranking of one season. This
        // flag picks one; a reply with a season's ranking sets it, and the back button and Open
        // clear it.
        if (isHallofFameInfo) {
            if (auto* drag = hallofFameDrag.get()) drag->gameObject().SetActive(false);
            SetShown(panelHallofFameInfo, true);
            const int count = GameData::hofInfoRankingList ? static_cast<int>(GameData::hofInfoRankingList->size()) : 0;
            if (auto* list = hallofFameInfoList.get()) {
                list->RemoveAll();
                list->SetItems(count, [this](int k, ScrollItem* row) { OnUpdateHallofFameInfo(k, row); });
            }
            // Uses the season that was asked for in OpenHallofFameInfo, so the header is right
            // even when the list comes back empty.
            if (auto* l = txtHallofFameInfoHeader.get()) l->text = SeasonLabel(selectSeasonNumber);
            if (auto* g = hallofFameInfoGradient.get()) SetSeasonColors(*g, selectSeasonNumber);
        } else {
            SetShown(panelHallofFameInfo, false);
            if (auto* drag = hallofFameDrag.get()) {
                drag->gameObject().SetActive(true);
                // Passes the season number anew at each refill, because a page reply has just
                // moved it and OnReachEnd decides from it whether to ask for more.
                drag->Init(GameData::curHofSeasonNumber, [self = Ref<UIRanking>(this)](Vector3 p) {
                    if (UIRanking* s = self.get()) s->OnRefreshDragScroll(p);
                });
                drag->RemoveAll();
                // One item per season, not per player: each inner vector fills one card.
                const int count = GameData::hofTopRankList ? static_cast<int>(GameData::hofTopRankList->size()) : 0;
                drag->SetItems(count, [this](int k, ScrollItem* row) { OnUpdateHallofFame(k, row); });
            }
        }
    }
}

// The player's own row belongs to the player tab and is hidden on the others. The record in the
// loaded ranking is preferred; a player who is not in it is shown from GameData::myData, and with
// neither the row is left as it was.
void UIRanking::RefreshMyRankData(int i) {
    SetShown(panelMyRank, i == 0);
    if (i != 0) return;
    const std::string me = WebServer::instance ? WebServer::instance->userID() : std::string();
    const P_PlayerStatsData* record = nullptr;
    for (const auto& r : globalUserData)
        if (std::to_string(r.userId) == me) {
            record = &r;
            break;
        }
    if (!record) record = GameData::myData.get();
    if (record)
        if (auto* row = myRankContent.get()) row->RefreshMyData(*record);
}

void UIRanking::OnUpdatePlayer(int k, ScrollItem* row) {
    row->SetmIndex(k);
    auto* content = dynamic_cast<UIRankingContent*>(row);
    // The row's type and the index are both checked before the ranking is read. Ranks here are
    // simply the index plus one, so players with equal trophies do not share a place.
    if (content && k >= 0 && k < static_cast<int>(globalUserData.size()))
        content->RefreshData(k + 1, globalUserData[static_cast<std::size_t>(k)]);
}

void UIRanking::OnUpdateTeam(int k, ScrollItem* row) {
    row->SetmIndex(k);
    auto* content = dynamic_cast<UIRankingContent*>(row);
    const auto& teams = GameData::guildRankingList;
    // The team list is global and can be replaced by a later reply, while guildRanking dates from
    // the last time the tab was shown. Their sizes can differ for a while, so the index is tested
    // against both.
    if (content && teams && k >= 0 && k < static_cast<int>(teams->size()) && k < static_cast<int>(guildRanking.size()))
        content->RefreshData(guildRanking[static_cast<std::size_t>(k)], (*teams)[static_cast<std::size_t>(k)]);
}

void UIRanking::OnUpdateHallofFame(int k, ScrollItem* row) {
    row->SetmIndex(k);
    auto* card = dynamic_cast<UIRankingHallofFameContent*>(row);
    const auto& seasons = GameData::hofTopRankList;
    if (card && seasons && k >= 0 && k < static_cast<int>(seasons->size()))
        card->RefreshData((*seasons)[static_cast<std::size_t>(k)]);
}

void UIRanking::OnUpdateHallofFameInfo(int k, ScrollItem* row) {
    row->SetmIndex(k);
    auto* content = dynamic_cast<UIRankingContent*>(row);
    const auto& list = GameData::hofInfoRankingList;
    // The rank is the position in the list, so the order in which the entries arrived decides it.
    if (content && list && k >= 0 && k < static_cast<int>(list->size()))
        content->RefreshData(k + 1, (*list)[static_cast<std::size_t>(k)]);
}

// Cancels paging without stopping the request itself. If a request went out with page 4, the
// number is now 5, and its reply fails the comparison. Clearing the flag as well lets a new
// request start at once.
void UIRanking::ResetHallofFamePaging() {
    isHallofFamePaging = false;
    ++hallofFamePage_;
}

void UIRanking::OnRefreshDragScroll(Vector3 position) {
    // One page at a time, and the season number moves on only with its page: a failed request
    // leaves the list and the number as they were, so the next end of the list asks again.
    if (isHallofFamePaging) return;
    WebServer* web = WebServer::instance;
    // Tested before the flag is raised: with no server there would be no reply to lower it again,
    // and paging would stop until the next reset.
    if (!web) return;
    isHallofFamePaging = true;
    scrollPos = position;
    // Each page moves six seasons back, for example from 17 to 11. OnReachEnd has already made
    // sure that the result is not negative.
    const int season = GameData::curHofSeasonNumber - 6;
    const int page = hallofFamePage_;
    web->SendHallOfFameTopRankData(
        season,
        [self = Ref<UIRanking>(this), season, page] {
            UIRanking* screen = self.get();
            // Drops the reply if the screen is gone or paging was reset since the request, so an
            // old page cannot move the season number of a new visit.
            if (!screen || page != screen->hallofFamePage_) return;
            screen->isHallofFamePaging = false;
            // Set before the refill below, which hands this number to the drag list as the
            // starting point for the next page.
            GameData::curHofSeasonNumber = season;
            screen->OnCompleteRequestHallOfFameTopRankData();
        },
        [self = Ref<UIRanking>(this), page](const std::optional<P_Popup>&) {
            if (UIRanking* screen = self.get())
                if (page == screen->hallofFamePage_) screen->isHallofFamePaging = false;
        });
}

void UIRanking::OnCompleteRequestHallOfFameTopRankData() {
    OnToggleRanking(2);
    // The refill above rebuilds the whole list, so the position saved when the end was reached is
    // put back, and the player continues from there.
    if (auto* drag = hallofFameDrag.get()) drag->SetPosition(scrollPos.x, scrollPos.y, scrollPos.z, false);
}

void UIRanking::OpenHallofFameInfo(int season) {
    // Stored before the request because the reply handler takes no season; OnToggleRanking reads
    // it for the header.
    selectSeasonNumber = season;
    if (WebServer* web = WebServer::instance)
        web->SendHallOfFameData(season, Bind([this] { OnCompletRequestHallofFameData(); }), nullptr);
}

void UIRanking::OnCompletRequestHallofFameData() {
    // The flag has to be set first, since OnToggleRanking reads it to choose the view.
    isHallofFameInfo = true;
    OnToggleRanking(2);
}

void UIRanking::OnClickHallofFameInfoBack() {
    PlayClick();
    // Returns to the cards from the seasons already loaded, with no new request.
    isHallofFameInfo = false;
    OnToggleRanking(2);
}

// ---- builders ----

namespace {

using namespace ProgressLayout;

std::shared_ptr<Material> NamedMaterial(const char* name) { return Material::Make(name); }

}  // namespace

// One layout for players, teams and the player's own rank. The widgets for both kinds lie in the
// same area, and the RefreshData versions switch between them; the row starts out as a player row.
void UIRankingContent::Build(GameObject& root) {
    RowRect(root, {640, 100});
    auto* row = root.AddComponent<UIRankingContent>();
    row->imgNormal = AddPanel(root, "imgNormal", {0, 0}, {630, 92}, kRowColor);
    row->imgTop3 = AddPanel(root, "imgTop3", {0, 0}, {630, 92}, kTabOnColor);
    row->imgTop3->gameObject().SetActive(false);
    GameObject& bg = root;
    row->txtRank = AddText(bg, "txtRank", {-280, 0}, {70, 60}, 30);
    GameObject* face = Engine::Get().Build("uiFace", UIFace::Build, &bg.transform());
    if (auto* rt = face->GetComponent<RectTransform>()) {
        rt->anchoredPosition = {-205, 0};
        rt->sizeDelta = {70, 70};
    }
    row->uiFace = face->GetComponent<UIFace>();
    // Added when the face has no Image of its own, and fully transparent so that it does not cover
    // the picture.
    if (!face->GetComponent<Image>()) face->AddComponent<Image>()->color = Color::clear();
    row->btnFace = face->AddComponent<Button>();
    row->txtName = AddText(bg, "txtName", {-60, 14}, {200, 36}, 24);
    row->txtTeam = AddText(bg, "txtTeam", {-60, -20}, {200, 28}, 18);
    row->txtTrophy = AddText(bg, "txtTrophy", {150, 0}, {150, 40}, 26);
    row->imgNation = AddPanel(bg, "imgNation", {270, 0}, {60, 40}, Color::white());
    GameObject* team = AddPlacedChild(bg, "objTeam", {-100, 0}, {300, 90});
    CaptionButton mark = AddButton(*team, "btnGuildIcon", {-90, 0}, {70, 70}, Color::white());
    row->btnGuildIcon = mark.button;
    row->imgGuildIcon = mark.button->gameObject().GetComponent<Image>();
    row->txtGuildName = AddText(*team, "txtGuildName", {50, 0}, {200, 40}, 24);
    row->objTeam = team;
    team->SetActive(false);
    for (std::size_t i = 0; i < 3; ++i) row->top3Sprites[i] = nullptr;
    // The order matters to SetTop3: the first three belong to ranks 1 to 3, and index 3 is the one
    // for the remaining ranks.
    row->top3Material = {NamedMaterial("Top3_1"), NamedMaterial("Top3_2"), NamedMaterial("Top3_3"), NamedMaterial("Rank")};
    row->defaultMaterial = NamedMaterial("Default");
}

void UIRankingHallofFameContent::Build(GameObject& root) {
    RowRect(root, {640, 300});
    auto* card = root.AddComponent<UIRankingHallofFameContent>();
    Image* bg = AddPanel(root, "Background", {0, 0}, {630, 290}, Color::white());
    card->uiGradientBakcGround = bg->gameObject().AddComponent<UIGradient>();
    card->txtSeasonNumber = AddText(bg->gameObject(), "txtSeasonNumber", {-120, 115}, {360, 50}, 30);
    CaptionButton info = AddButton(bg->gameObject(), "btnInfo", {250, 115}, {90, 50}, kButtonColor, 22);
    info.label->text.assign("INFO");
    card->btnInfo = info.button;
    for (std::size_t i = 0; i < SLOTS; ++i) {
        // Spreads the three slots around the middle: i = 0, 1, 2 gives -205, 0 and 205.
        const float x = -205.0f + 205.0f * static_cast<float>(i);
        const std::string n = std::to_string(i);
        GameObject* face = Engine::Get().Build("uiFace" + n, UIFace::Build, &bg->transform());
        if (auto* rt = face->GetComponent<RectTransform>()) {
            rt->anchoredPosition = {x, 30};
            rt->sizeDelta = {90, 90};
        }
        card->uiFace[i] = face->GetComponent<UIFace>();
        if (!face->GetComponent<Image>()) face->AddComponent<Image>()->color = Color::clear();
        card->btnFace[i] = face->AddComponent<Button>();
        card->txtName[i] = AddText(bg->gameObject(), ("txtName" + n).c_str(), {x, -40}, {190, 32}, 22);
        card->txtTeam[i] = AddText(bg->gameObject(), ("txtTeam" + n).c_str(), {x, -72}, {190, 26}, 18);
        card->txtTrophy[i] = AddText(bg->gameObject(), ("txtTrophy" + n).c_str(), {x, -102}, {190, 28}, 20);
        card->imgNation[i] = AddPanel(bg->gameObject(), ("imgNation" + n).c_str(), {x + 60, 70}, {45, 30}, Color::white());
    }
}

void UIRanking::Build(GameObject& root) {
    auto* rect = root.AddComponent<RectTransform>();
    rect->SetStretch();
    auto* canvas = root.AddComponent<Canvas>();
    canvas->sortingOrder = kScreenOrder;
    canvas->overrideSorting = true;
    AddPanel(root, "Background", {0, 0}, {0, 0}, {0.12f, 0.15f, 0.3f, 1})->rectTransform()->SetStretch();
    auto* screen = root.AddComponent<UIRanking>();
    GameObject& top = AddPanel(root, "TopBar", {0, 580}, {720, 120}, kPanelColor)->gameObject();
    screen->txtTitle = AddText(top, "txtTitle", {-170, 0}, {300, 60}, 36);
    CaptionButton gold = AddButton(top, "btnGold", {130, 0}, {170, 56}, kButtonColor, 24);
    screen->btnGold = gold.button;
    screen->txtGold = gold.label;
    screen->txtEnergy = AddText(top, "txtEnergy", {130, -42}, {170, 28}, 20);
    CaptionButton close = AddButton(top, "btnClose", {305, 0}, {80, 80}, kBadgeColor, 30);
    close.label->text.assign(1, 'X');
    screen->btnClose = close.button;

    GameObject* toggleObject = AddPlacedChild(root, "UIRankingToggle", {0, 460}, {660, 90});
    auto* toggle = toggleObject->AddComponent<UIRankingToggle>();
    // Starts at x = -220, the place of the first tab, which is also the tab Open selects.
    GameObject* marker = AddPlacedChild(*toggleObject, "Marker", {-220, 2.4f}, {210, 84});
    marker->AddComponent<Image>()->color = kTabOnColor;
    toggle->marker = marker->GetComponent<RectTransform>();
    for (std::size_t i = 0; i < 3; ++i) {
        const float x = -220.0f + 220.0f * static_cast<float>(i);
        const std::string n = std::to_string(i);
        GameObject* tab = AddPlacedChild(*toggleObject, ("btnTab" + n).c_str(), {x, 0}, {210, 80});
        auto* image = tab->AddComponent<Image>();
        image->color = Color::clear();
        auto* button = tab->AddComponent<Button>();
        button->targetGraphic = image;
        toggle->btnTabs[i] = button;
        // Both captions sit on the same spot in different colours and sizes; RefreshWidgetColor
        // shows one of the two.
        toggle->txtActive[i] = AddText(*tab, "txtActive", {0, 0}, {200, 60}, 28, {0.2f, 0.1f, 0.05f, 1});
        toggle->txtInactive[i] = AddText(*tab, "txtInactive", {0, 0}, {200, 60}, 26, {0.8f, 0.82f, 0.95f, 1});
    }
    screen->uiToggle = toggle;

    // Shared by the player and team lists, so the rows stay in the same area when the tab changes.
    const Vector2 listAt{0, -30}, listSize{660, 760};
    GameObject* player = AddPlacedChild(root, "panelPlayer", {0, 0}, {720, 1280});
    screen->playerList = AddList(*player, "playerList", listAt, listSize, UIRankingContent::Build);
    screen->panelPlayer = player;
    GameObject* team = AddPlacedChild(root, "panelTeam", {0, 0}, {720, 1280});
    screen->teamList = AddList(*team, "teamList", listAt, listSize, UIRankingContent::Build);
    screen->panelTeam = team;
    GameObject* hof = AddPlacedChild(root, "panelHallofFame", {0, 0}, {720, 1280});
    {
        GameObject* listObject = AddPlacedChild(*hof, "hallofFameDrag", {0, -90}, {660, 880});
        listObject->AddComponent<Image>()->color = {0, 0, 0, 0.15f};
        // The clip rectangle is centred on the list: half of 660 by 880 gives the corner -330,
        // -440. Change it together with the size of the list object.
        listObject->AddComponent<RenderClip>()->rect = {-330, -440, 660, 880};
        GameObject* contentObject = AddPlacedChild(*listObject, "Content", {0, 0}, {660, 880});
        auto* content = contentObject->GetComponent<RectTransform>();
        // Anchor and pivot lie at the top centre, so the content hangs from the upper edge of the
        // list and extra height goes downwards.
        content->anchorMin = content->anchorMax = {0.5f, 1};
        content->pivot = {0.5f, 1};
        // A pattern card for the list, kept inactive so that it does not appear as a season
        // itself.
        GameObject* cardTemplate = Engine::Get().Build("Item", UIRankingHallofFameContent::Build, &listObject->transform());
        cardTemplate->SetActive(false);
        auto* drag = listObject->AddComponent<UIRankingHallofFameDrag>();
        drag->rectTrm = listObject->GetComponent<RectTransform>();
        drag->content = content;
        drag->scrollItem = cardTemplate->GetComponent<ScrollItem>();
        drag->firstFillMargin = 100;
        screen->hallofFameDrag = drag;
    }
    // Placed inside the hall of fame panel, so it disappears with that panel on a tab change.
    GameObject* info = AddPlacedChild(*hof, "panelHallofFameInfo", {0, 0}, {720, 1280});
    Image* header = AddPanel(*info, "Header", {0, 370}, {660, 90}, Color::white());
    screen->hallofFameInfoGradient = header->gameObject().AddComponent<UIGradient>();
    screen->txtHallofFameInfoHeader = AddText(header->gameObject(), "txtHeader", {0, 0}, {420, 60}, 32);
    CaptionButton back = AddButton(header->gameObject(), "btnHallofFameInfoBack", {-270, 0}, {100, 60}, kButtonColor, 22);
    back.label->text.assign("BACK");
    screen->btnHallofFameInfoBack = back.button;
    screen->hallofFameInfoList = AddList(*info, "hallofFameInfoList", {0, -110}, {660, 840}, UIRankingContent::Build);
    screen->panelHallofFameInfo = info;
    info->SetActive(false);
    screen->panelHallofFame = hof;
    screen->txtComingSoon = AddText(*hof, "txtComingSoon", {0, -560}, {600, 30}, 18);
    screen->txtPreparing = AddText(*hof, "txtPreparing", {0, -590}, {600, 30}, 18);

    GameObject* mine = AddPlacedChild(root, "panelMyRank", {0, -505}, {660, 110});
    AddPanel(*mine, "Background", {0, 0}, {660, 110}, kPanelColor);
    // The same row type as in the lists, but outside any of them: it is filled by
    // RefreshMyRankData instead of by index.
    GameObject* row = Engine::Get().Build("myRankContent", UIRankingContent::Build, &mine->transform());
    if (auto* rt = row->GetComponent<RectTransform>()) rt->anchoredPosition = {0, 0};
    screen->myRankContent = row->GetComponent<UIRankingContent>();
    screen->panelMyRank = mine;
    // Leaves the player panel as the active one, in line with the first tab.
    team->SetActive(false);
    hof->SetActive(false);
}

// Uses the same path that Get loads from, so register the template before the first call to Get.
void UIRanking::RegisterTemplate(Resources& resources) { resources.RegisterTemplate(RESOURCE_PATH, Build); }

}  // namespace Brindle
