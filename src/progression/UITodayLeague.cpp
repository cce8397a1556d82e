/*
 * Draws the day's league as ranking rows, a popup and a lobby button, all from the league fields
 * of GameData. A click on the button asks the server, and the reply leads either to claiming a
 * waiting reward or to opening the popup, which then fills its rows through the scroll list's
 * callback. The button's RefreshData writes GameData::todayLeagueType, and the popup's Draw reads
 * it to choose its look. Button and popup measure the deadline with the same helper, so they agree
 * on when the league is over.
 */
#include "progression/UITodayLeague.h"

#include <algorithm>

#include "app/Lobby.h"
#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "progression/UIPlayerInfo.h"
#include "ui/LobbyLayout.h"
#include "lobby/LobbyLinks.h"
#include "lobby/UICharacter.h"
#include "net/web/WebCommandLinks.h"
#include "net/web/WebReplyPopups.h"
#include "net/web/WebServer.h"
#include "platform/engine/Log.h"
#include "ui/ScrollDrag.h"
#include "ui/UIFace.h"
#include "ui/UIPopupColor.h"
#include "ui/UIRewardPopup.h"
#include "ui/UITimer.h"
#include "ui/UITutorialFinger.h"
#include "ui/UiServiceHooks.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyBattle.h"

namespace Brindle {

using namespace Platform;
using LobbyLayout::SetShown;
using LobbyLayout::SetText;

namespace {

std::string Tagged(const char* id) { return TextDataManager::GetText(id, true); }

// The end time is on the same scale as the seconds since startup, not a wall-clock time, so a
// plain subtraction works: an end of 500 at second 440 leaves 60. The result goes negative once
// the end has passed.
std::int64_t LeftSeconds() { return GameData::todayLeagueEndTm - GameData::WholeSecondsSinceStartup(); }

// Zero seconds left already counts as ended; one second left does not.
bool DeadlinePassed() { return LeftSeconds() <= 0; }

// The day's league type from the table; a name that does not read is SCORE.
TodayLeagueType ReadType(const std::string& name) {
    // The comparison is exact and case-sensitive, so "win" would be logged and read as SCORE.
    if (name == "SCORE") return TodayLeagueType::SCORE;
    if (name == "WIN") return TodayLeagueType::WIN;
    if (name == "STREAK") return TodayLeagueType::STREAK;
    Log::Info("--UITodayLeaguePopup-SetType() / " + name);
    return TodayLeagueType::SCORE;
}

Color Hex(const char* hex) { return Util::HexToColor(hex).ToColor(); }

}  // namespace

// ---- ranking row ----

void UITodayLeagueItem::Awake() {
    ScrollItem::Awake();
    if (Button* b = btnFace.get()) b->onClick.AddListener([this] { OnClickFace(); });
}

// Sets both the top-three and the plain look on each call, so a row that showed rank 2 before can
// be filled with rank 7 without keeping the old font size, colours or background.
void UITodayLeagueItem::RefreshData(int rank, const P_TodayLeagueData& entry) {
    // A copy, because OnClickFace needs the user id later, when the list this entry came from may
    // have been replaced.
    mData = entry;
    SetShown(objGuild, false);
    SetText(txtRanking, std::to_string(rank));
    SetText(txtScore, std::to_string(entry.leaguePoint));
    if (UIFace* face = uiFace.get()) face->SetData(entry.userPic.empty() ? "C001_C1" : entry.userPic, "", false);
    // The lower bound matters as well: rank 0 takes the plain look instead of turning rank - 1
    // into a huge unsigned index.
    const bool top = rank >= 1 && rank <= 3;
    SetShown(imgTop3Bg, top);
    SetShown(imgBg, !top);
    static constexpr const char* kTeamColours[] = {"FFFDB8", "E0F9FE", "F6D1BA"};
    // Rank 1 gives 0 and rank 3 gives 2; other ranks give 3. Slot 3 exists only in top3Material,
    // which has four entries. The background and team colour arrays have three, so they are read
    // only when top is true.
    const std::size_t i = top ? static_cast<std::size_t>(rank - 1) : 3;
    if (top)
        if (Image* bg = imgTop3Bg.get()) bg->color = top3Sprites[i];
    if (Label* l = txtRanking.get()) {
        l->fontSize = top ? 38 : 30;
        l->material = top3Material[i];
    }
    // Outside the top three these labels use defaultMaterial, while the rank number above takes
    // the fourth top3Material entry.
    for (const Ref<Label>& l : {txtName, txtGuild})
        if (Label* label = l.get()) label->material = top ? top3Material[i] : defaultMaterial;
    if (Label* l = txtName.get()) l->color = top ? Color::white() : Hex("4f2c14");
    if (Label* l = txtGuild.get()) l->color = Hex(top ? kTeamColours[i] : "834d26");
    Util::ResizeNickName(txtName.get(), entry.nickName, nameWidthLimit);
    SetText(txtGuild, entry.guildName);
    // "-1" is the guild name that stands for no guild, so the label is hidden rather than showing
    // it.
    SetShown(txtGuild, entry.guildName != "-1");
    SetText(txtGold, Util::GetCommaString(entry.rewardGold));
    if (Image* flag = imgMyNation.get()) flag->sprite = ResourceManager::GetNationImage(entry.country);
}

void UITodayLeagueItem::OnClickFace() {
    LobbyLinks::PlaySound("Out_btn");
    WebServer* web = WebServer::instance;
    if (!web) return;
    // The callback captures nothing from the row, so the reply can arrive after the row has been
    // refilled or destroyed. It reads the player's details from GameData at that moment.
    web->SendRequestUserDetail(mData.userId, [] {
        UIPlayerInfo::OpenFor(GameData::playerStatsData.get(), false);
    });
}

// ---- popup ----

void UITodayLeaguePopup::Awake() {
    UIPopupBase::Awake();
    instance = this;
    if (Button* b = btnClose.get()) b->onClick.AddListener([this] { OnClickClose(); });
    if (Button* b = btnFace.get()) b->onClick.AddListener([this] { OnClickFace(); });
}

void UITodayLeaguePopup::OnDestroy() {
    // Clears the reference only while it still points here, so destroying an old popup does not
    // drop a newer one that registered itself in Awake.
    if (instance.get() == this) instance.Reset();
}

// Asks for the league data first and decides on the reply. With a reward waiting, it sends the
// claim and then refreshes the lobby's gold, without opening the popup itself; otherwise it opens
// the registered popup, if there is one. Server, lobby and popup are looked up again in each
// callback, because they may have gone while the request was under way.
void UITodayLeaguePopup::SendRequestTodayLeague() {
    Log::Info("--UITodayLeaguePopup-SendRequestTodayLeague()");
    WebServer* web = WebServer::instance;
    if (!web) return;
    web->SendRequestTodayLeague([] {
        // A weekday of 0 is a real day with a reward; only a negative value means there is none.
        if (GameData::GetTodayLeagueRewardDayOfWeek() >= 0) {
            if (WebServer* w = WebServer::instance) w->SendRequestTodayLeagueReward([] {
                if (Lobby* lobby = Lobby::instance) lobby->RefreshGold();
            });
        } else if (UITodayLeaguePopup* popup = Get()) {
            popup->Open();
        }
    });
}

void UITodayLeaguePopup::Open() {
    Log::Info("--UITodayLeaguePopup-Open()");
    // OpenFinish shows whatever is in rewards, so results of an earlier opening must be gone
    // before the base class starts this one.
    rewards.clear();
    UIPopupBase::Open();
    Draw();
}

void UITodayLeaguePopup::Open(const std::vector<std::string>& addResult) {
    std::string joined;
    // The comma goes in only once something has been joined: "a" and "b" become "a,b", with none
    // in front.
    for (const auto& r : addResult) joined += (joined.empty() ? "" : ",") + r;
    Log::Info("--UITodayLeaguePopup-Open(" + joined + ")");
    // Kept before the opening: a popup without an opening animation finishes it at once.
    rewards = addResult;
    if (!IsShown()) UIPopupBase::Open();
    Draw();
}

// Holds the rewards back until the opening has ended, so the reward popup does not start in the
// middle of it. The list is not emptied here; the plain Open() does that.
void UITodayLeaguePopup::OpenFinish() {
    UIPopupBase::OpenFinish();
    if (rewards.empty()) return;
    if (UIRewardPopup* popup = WebReplyPopups::RewardPopup()) popup->Open(rewards, nullptr, 0);
}

void UITodayLeaguePopup::Draw() {
    UpdateMyData();
    SetType(GameData::todayLeagueType);
    SetText(txtTitle, Tagged("UI_TODAYS_LEAGUE_TITLE"));
    SetText(txtEnd, Tagged("UI_TODAYS_LEAGUE_END"));
    SetText(txtReward, Tagged("UI_TODAYS_LEAGUE_RANK_REWARD"));
    SetText(txtScoreHead, Tagged("UI_TODAYS_LEAGUE_RANK_SCORE"));
    // The cap starts at 1000: a count of 999 is shown as it is, 1000 as "999+".
    SetText(txtCount, GameData::todayLeagueTotCount >= 1000 ? Util::AddTagText("999+")
                                                            : std::to_string(GameData::todayLeagueTotCount));
    UpdatetRankingScroll();
}

// Works without an entry of the player's own: the name then comes from the account and gold, score
// and rank show "0". Two sets of labels exist, with and without a guild, and exactly one set is
// switched on.
void UITodayLeaguePopup::UpdateMyData() {
    const auto& mine = GameData::myTodayLeagueData;
    if (UIFace* face = uiFace.get()) face->SetData(GameData::myPhotoURL.empty() ? "C001_C1" : GameData::myPhotoURL, "", false);
    // True only when an entry exists, which is what lets the branch below read mine->guildName.
    // Both "-1" and an empty name count as no guild.
    const bool team = mine && mine->guildName != "-1" && !mine->guildName.empty();
    SetShown(txtMyName, team);
    SetShown(txtMyGuild, team);
    SetShown(imgMyNation, team);
    SetShown(txtMyName_NoGuild, !team);
    SetShown(imgMyNation_NoGuild, !team);
    const std::string name = mine ? mine->nickName : GameData::myNickname;
    if (team) {
        Util::ResizeNickName(txtMyName.get(), name, playerNameSize);
        Util::ResizeNickName(txtMyGuild.get(), mine->guildName, playerNameSize);
    } else {
        Util::ResizeNickName(txtMyName_NoGuild.get(), name, playerNameSize);
    }
    const auto flag = ResourceManager::GetNationImage(GameData::myCountryCode);
    for (const Ref<Image>& f : {imgMyNation, imgMyNation_NoGuild})
        if (Image* image = f.get()) image->sprite = flag;
    SetText(txtGold, mine ? std::to_string(mine->rewardGold) : "0");
    SetText(txtScore, mine ? std::to_string(mine->leaguePoint) : "0");
    SetText(txtRanking, mine ? std::to_string(mine->rank) : "0");
}

void UITodayLeaguePopup::SetType(TodayLeagueType type) {
    struct Look { const char* title; const char* desc; UIPopupColor::PopupColorType colour; std::size_t bg; const char* character; };
    // Rows are picked by the numeric value of the type, so their order has to follow the enum. The
    // background index is separate: the second row uses background 2 and the third background 1.
    static constexpr Look kLooks[] = {
        {"UI_TODAYS_LEAGUE_SCORE_TITLE", "UI_TODAYS_LEAGUE_SCORE_DESC", UIPopupColor::PopupColorType::Blue, 0, "C003_C1"},
        {"UI_TODAYS_LEAGUE_WIN_TITLE", "UI_TODAYS_LEAGUE_WIN_DESC", UIPopupColor::PopupColorType::Gray, 2, "C503_C1"},
        {"UI_TODAYS_LEAGUE_STREAK_TITLE", "UI_TODAYS_LEAGUE_STREAK_DESC", UIPopupColor::PopupColorType::Purple, 1, "C005_C1"},
    };
    const int t = static_cast<int>(type);
    UICharacter* character = uiCharacter.get();
    // A value outside the table would read past kLooks. Texts, colours and costume stay as they
    // were, and only the character's animation is started.
    if (t < 0 || t > 2) {
        if (character) character->StartAnimation("front_league", true, 1);
        return;
    }
    const Look& look = kLooks[t];
    SetText(txtType, Tagged(look.title));
    SetText(txtDesc, Tagged(look.desc));
    if (UIPopupColor* colour = uiPopupColor.get()) {
        colour->SetpopupColorType(look.colour);
        colour->UpdateColor();
    }
    if (Image* bg = imgBg.get()) bg->color = sprBgList[look.bg];
    characterShown = look.character;
    if (character) {
        character->LoadCharacter(look.character, 1);
        character->StartAnimation("front_league", true, 1);
    }
}

// Chooses between countdown and end text, then hands the list its row count. Rows are not built
// here: the list calls OnUpdateItem for them.
void UITodayLeaguePopup::UpdatetRankingScroll() {
    UITimer* timer = uiTimer.get();
    if (DeadlinePassed()) {
        SetShown(uiTimer, false);
        SetShown(txtEnd, true);
        if (timer && timer->txtTime) timer->txtTime->text = Tagged("UI_TODAYS_LEAGUE_END");
    } else {
        SetShown(uiTimer, true);
        SetShown(txtEnd, false);
        // The timer is given the end moment itself, not the seconds left.
        if (timer)
            timer->Init(UITimer::TimerType::DIGITAL, GameData::ClampToInt(GameData::todayLeagueEndTm),
                        "", [this] { OnCompleteTimer(); }, nullptr);
    }
    // A missing list counts as zero rows, so SetItems still runs and replaces the previous count.
    const int count = GameData::todayLeagueDatas ? static_cast<int>(GameData::todayLeagueDatas->size()) : 0;
    if (ScrollDrag* list = scrollDrag.get()) list->SetItems(count, [this](int index, ScrollItem* row) { OnUpdateItem(index, row); });
}

void UITodayLeaguePopup::OnUpdateItem(int index, ScrollItem* row) {
    const auto& entries = GameData::todayLeagueDatas;
    const int count = entries ? static_cast<int>(entries->size()) : 0;
    // The count is read afresh because the data may have been replaced by a shorter list since
    // SetItems; an index beyond it leaves the row untouched.
    if (index < 0 || index >= count) {
        Log::Info("초과 idx" + std::to_string(index) + " / " + std::to_string(count));
        return;
    }
    row->SetmIndex(index);
    const P_TodayLeagueData& entry = (*entries)[static_cast<std::size_t>(index)];
    // The number shown is the rank stored in the entry, not the position in the list, so tied or
    // skipped ranks appear as delivered.
    if (auto* item = dynamic_cast<UITodayLeagueItem*>(row)) item->RefreshData(entry.rank, entry);
}

// Runs when the countdown started in UpdatetRankingScroll ends. It sends the claim with an empty
// callback, so nothing in this popup is redrawn by that callback.
void UITodayLeaguePopup::OnCompleteTimer() {
    if (UITimer* timer = uiTimer.get())
        if (timer->txtTime) timer->txtTime->text = Tagged("UI_TODAYS_LEAGUE_END");
    if (WebServer* web = WebServer::instance) web->SendRequestTodayLeagueReward([] {});
}

void UITodayLeaguePopup::OnClickFace() {
    LobbyLinks::PlaySound("Out_btn");
    UIPlayerInfo::OpenFor(GameData::myData.get(), true);
}

// With 5 seconds left the popup closes normally, with 1 left during a running league the click is
// ignored, and with 0 or less it closes and forgets the player's entry.
void UITodayLeaguePopup::OnClickClose() {
    const std::int64_t left = LeftSeconds();
    // The league is about to end and claim: the player stays for it.
    if (GameData::IsPlayingTodayLeagueState() && left > 0 && left <= 1) return;
    // Dropped before the base class closes, because hiding the popup leads to OnDisable, which
    // refreshes the battle page. Without an entry, the lobby button's RefreshData hides the
    // button.
    if (left <= 0) GameData::myTodayLeagueData = nullptr;
    UIPopupBase::OnClickClose();
}

void UITodayLeaguePopup::OnDisable() {
    UIPopupBase::OnDisable();
    if (UILobby* lobby = UILobby::instance.get())
        if (UILobbyBattle* battle = lobby->uiBattle.get()) battle->RefreshData();
    // The timer holds a callback that captures this popup and sends a claim, so it is cleared once
    // the popup is off.
    if (UITimer* timer = uiTimer.get()) timer->ClearTimer();
}

// ---- lobby button ----

void UITodayLeagueBtn::Awake() {
    instance = this;
    if (UITutorialFinger* f = objFinger.get()) f->Hide();
}

void UITodayLeagueBtn::OnDestroy() {
    if (instance.get() == this) instance.Reset();
}

void UITodayLeagueBtn::OnEnable() {
    if (UITutorialFinger* f = objFinger.get())
        if (f->gameObject().activeSelf()) f->StartAppear(f->isTouchMode);
}

void UITodayLeagueBtn::RefreshData() {
    const auto& mine = GameData::myTodayLeagueData;
    // Rank 0 is treated like having no entry: the button disappears.
    if (!mine || mine->rank == 0) {
        gameObject().SetActive(false);
        return;
    }
    nowDayOfWeek = GameData::GetTodayLeagueDayOfWeek();
    if (nowDayOfWeek == -1) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    const ResourceManager* tables = ResourceManager::instance;
    const auto row = tables ? tables->FindTodayLeagueData(nowDayOfWeek) : nullptr;
    // Without a table row for the day the button stays visible with its earlier contents, and
    // todayLeagueType keeps its last value.
    if (!row) {
        Log::Info("--UITodayLeaguePopup-SetType() / " + std::to_string(nowDayOfWeek));
        return;
    }
    GameData::todayLeagueType = ReadType(row->RANKING_TYPE);
    ShowRank(std::to_string(mine->rank), GameData::todayLeagueType);
    // A one-time hint. The early returns above leave the flag set, so the finger still appears at
    // the first refresh that gets this far.
    if (firstInTodayLeague) {
        firstInTodayLeague = false;
        ShowFinger();
    }
}

// Leaves GameData::todayLeagueType alone, so a popup opened afterwards still draws the stored
// type, not the tested one.
void UITodayLeagueBtn::TestRefreshData(TodayLeagueType type) {
    gameObject().SetActive(true);
    ShowRank("99", type);
    ShowFinger();
}

void UITodayLeagueBtn::ShowRank(const std::string& rank, TodayLeagueType type) {
    SetText(textRankNum, rank);
    SetText(textRank, Tagged("UI_TODAYS_LEAGUE_RANK"));
    if (DeadlinePassed()) {
        SetShown(textRankComplete, true);
        SetText(textRankComplete, Tagged("UI_TODAYS_LEAGUE_END"));
        SetShown(uITimer, false);
    } else {
        SetShown(textRankComplete, false);
        SetShown(uITimer, true);
        if (UITimer* timer = uITimer.get())
            timer->Init(UITimer::TimerType::DIGITAL, GameData::ClampToInt(GameData::todayLeagueEndTm), "",
                        [this] { OnCompleteTimer(); }, nullptr);
    }
    // The type's number is the position of its picture. A value outside the array matches no
    // position and hides them all; a negative one becomes a huge unsigned number.
    const auto shown = static_cast<std::size_t>(type);
    for (std::size_t i = 0; i < arrImage.size(); ++i) SetShown(arrImage[i], i == shown);
}

void UITodayLeagueBtn::ShowFinger() {
    if (UITutorialFinger* f = objFinger.get()) {
        f->Show();
        f->StartAppear(true);
    }
}

void UITodayLeagueBtn::OnClickBtn() {
    if (UITutorialFinger* f = objFinger.get())
        if (f->gameObject().activeSelf()) f->Hide();
    UITodayLeaguePopup::SendRequestTodayLeague();
}

// Shows the finger because the next step is the player's: a click on the button asks the server
// again and claims a reward if one is waiting.
void UITodayLeagueBtn::OnCompleteTimer() {
    if (UITimer* timer = uITimer.get())
        if (timer->txtTime) timer->txtTime->text = Tagged("UI_TODAYS_LEAGUE_END");
    ShowFinger();
}

}  // namespace Brindle
