// Today's league against the loopback web stand-in over real HTTP, after a guest login: the battle
// page's button, its request (the popup, or the claim of a waiting reward), the popup's rows and
// own entry, and when the player may close it.
#include "progression/RoadFixture.h"

#include "lobby/UILobby.h"
#include "lobby/UILobbyBattle.h"
#include "net/web/records/MatchRecords.h"
#include "progression/UIMilestone.h"
#include "progression/UITodayLeague.h"
#include "progression/UIPlayerInfo.h"
#include "net/web/records/AccountRecords.h"
#include "ui/ScrollDrag.h"
#include "ui/UIFace.h"
#include "ui/UIRewardPopup.h"
#include "ui/UITimer.h"
#include "data/Util.h"
#include "data/PlatformBridge.h"

#include <cmath>

namespace Brindle::StartUpTesting {
namespace {

// Makes the ranked player for a rank. The id is 300000 plus the rank, which lets a request be
// traced back to its row, and the team "-1" stands for no team.
P_TodayLeagueData Entry(int rank, std::string team = "-1") {
    P_TodayLeagueData e;
    e.userId = 300000 + rank;
    e.nickName = "Player" + std::to_string(rank);
    e.country = "KR";
    e.rank = rank;
    e.leaguePoint = 100 - rank;
    // Rank 1 gives 1000 * (5 - 1) = 4000 and rank 3 gives 2000; from rank 4 on the min holds it at
    // 1000.
    e.rewardGold = 1000 * (5 - std::min(rank, 4));
    e.guildName = std::move(team);
    return e;
}

class TodayLeagueTest : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        ASSERT_NE(Button(), nullptr);
        // The guest login may already have claimed something, so tests compare with this count and
        // not with zero.
        claimsBefore = peer.Requests("ToS_REWARD_TODAYS_LEAGUE").size();
    }
    std::size_t claimsBefore = 0;
    static UITodayLeaguePopup* Popup() { return UITodayLeaguePopup::Get(); }
    static UITodayLeagueBtn* Button() { return UITodayLeagueBtn::instance.get(); }

    // Monday's league (WIN) in play, or ended (states as given), with four ranked entries.
    void League(std::vector<int> states, std::int64_t leftSec, int participants = 120) {
        ToC_TODAYS_LEAGUE_DATA reply;
        // Entries 2 and 3 have no team, 1 and 4 have one, so both row layouts appear. The player's
        // own entry repeats the fourth.
        reply.TLDatas = std::vector<P_TodayLeagueData>{Entry(1, "Team"), Entry(2), Entry(3), Entry(4, "Other")};
        reply.myTLData = Entry(4, "Other");
        // The reply carries the seconds left, while the field of the same name in GameData holds a
        // deadline, which tests that set it directly get from ToDeadline.
        reply.todayLeagueEndTm = leftSec;
        reply.todayLeagueTotCount = participants;
        reply.tlRwdFlag = std::move(states);
        peer.SetReply("ToS_TODAYS_LEAGUE_DATA", reply);
        ToC_REWARD_TODAYS_LEAGUE reward;
        reward.addResult = std::vector<std::string>{"GOLD:1000"};
        reward.gold = 5000;
        // After a claim the server reports all seven days as 1, so nothing is left waiting.
        reward.tlRwdFlag = std::vector<int>{1, 1, 1, 1, 1, 1, 1};
        peer.SetReply("ToS_REWARD_TODAYS_LEAGUE", reward);
    }
    // The button's request as the player taps it, until its popup is open and settled.
    void TapButton() {
        Tap(Button()->button.get());
    }
    // Being shown is not enough: a tap sent before the popup takes touches would be lost. False
    // means it did not get that far in time.
    bool Open() { return RunUntil([] { return Shown(Popup()) && Popup()->IsTakingTouches(); }); }
    static std::vector<UITodayLeagueItem*> Rows() {
        std::vector<UITodayLeagueItem*> rows;
        // The list may hold inactive rows, which are skipped. The cast is unchecked and relies on
        // this popup's list holding league rows alone.
        for (ScrollItem* r : Popup()->scrollDrag->lstItem)
            if (r->gameObject().activeSelf()) rows.push_back(static_cast<UITodayLeagueItem*>(r));
        return rows;
    }
};

TEST_F(TodayLeagueTest, TheButtonShowsTheDaysLeagueAndItsRequestOpensThePopup) {
    // The position in the list is the day's league: index 1 is WIN, and 2 there matches the
    // PLAYING_LEAGUE set below.
    League({-1, 2, -1, -1, -1, -1, -1}, 3600);
    // The button is filled from GameData alone, before any request; the popup later gets its rows
    // from the reply.
    GameData::myTodayLeagueData = std::make_shared<P_TodayLeagueData>(Entry(4));
    GameData::todayLeagueRwdFlag = std::vector<TodayLeagueState>(7, TodayLeagueState::NULL_STATE);
    (*GameData::todayLeagueRwdFlag)[1] = TodayLeagueState::PLAYING_LEAGUE;
    GameData::todayLeagueEndTm = GameData::ToDeadline(3600);
    Button()->RefreshData();
    ASSERT_TRUE(Shown(Button()));
    EXPECT_EQ(GameData::todayLeagueType, TodayLeagueType::WIN);
    EXPECT_EQ(Button()->textRankNum->text, "4");
    EXPECT_TRUE(Button()->arrImage[1]->activeInHierarchy());
    EXPECT_FALSE(Button()->arrImage[0]->activeInHierarchy());
    EXPECT_TRUE(Button()->uITimer->gameObject().activeInHierarchy());

    TapButton();
    ASSERT_TRUE(Open());
    EXPECT_EQ(peer.Requests("ToS_REWARD_TODAYS_LEAGUE").size(), claimsBefore) << "nothing to claim";
    EXPECT_EQ(Popup()->txtCount->text, "120");
    EXPECT_EQ(Popup()->characterShown, "C503_C1");
    EXPECT_EQ(Popup()->txtRanking->text, "4");
    EXPECT_TRUE(Shown(Popup()->txtMyGuild.get())) << "the with-team layout";
    EXPECT_FALSE(Shown(Popup()->txtMyName_NoGuild.get()));
    ASSERT_EQ(Rows().size(), 4u);
    struct Look { int fontSize; bool top; std::string nameColour; bool team; };
    // The first three rows have large white text on the top background, the fourth smaller brown
    // text on the plain one.
    const Look looks[] = {{38, true, "FFFFFF", true}, {38, true, "FFFFFF", false}, {38, true, "FFFFFF", false},
                          {30, false, "4F2C14", true}};
    for (std::size_t i = 0; i < 4; ++i) {
        UITodayLeagueItem* row = Rows()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(row->txtRanking->text, std::to_string(i + 1));
        EXPECT_EQ(row->txtRanking->fontSize, looks[i].fontSize);
        EXPECT_EQ(row->imgTop3Bg->gameObject().activeSelf(), looks[i].top);
        EXPECT_EQ(row->imgBg->gameObject().activeSelf(), !looks[i].top);
        EXPECT_EQ(row->txtName->color, Util::HexToColor(looks[i].nameColour).ToColor());
        EXPECT_EQ(row->txtGuild->gameObject().activeSelf(), looks[i].team) << "a team \"-1\" is none";
        // The rank number takes its own material in all four rows, so the array needs a fourth
        // entry; the name falls back to the default material from row four on.
        EXPECT_EQ(row->txtRanking->material, row->top3Material[i]);
        EXPECT_EQ(row->txtName->material, looks[i].top ? row->top3Material[i] : row->defaultMaterial);
        EXPECT_NE(row->txtName->material, nullptr);
    }
    // Rank 1's 4000, written with a thousands separator.
    EXPECT_EQ(Rows()[0]->txtGold->text, "4,000");
    EXPECT_TRUE(Rows()[0]->uiFace->imgPhotoBG->gameObject().activeSelf()) << "no picture: the default face";
    EXPECT_EQ(Rows()[0]->uiFace->imgPhotoBG->color, UIFace::GetBGColor("C001_C1"));

    // A row's face asks for that player's details and shows them.
    Tap(Rows()[1]->btnFace.get());
    ASSERT_TRUE(RunUntil([] { return UIPlayerInfo::instance && Shown(UIPlayerInfo::instance); }));
    const auto asked = peer.Requests("ToS_USERINFO_DETAIL");
    // Needed before back(), which is undefined on an empty list.
    ASSERT_FALSE(asked.empty());
    // A body that does not parse becomes an empty record and fails the comparison instead of
    // ending the run. 300002 is the id of rank 2, the row tapped.
    EXPECT_EQ(WebJson::Parse<ToS_USERINFO_DETAIL>(asked.back().body).value_or(ToS_USERINFO_DETAIL{}).reqUserId, 300002);
}

TEST_F(TodayLeagueTest, ParticipantsFromAThousandShowAsCapped) {
    struct Case { int count; std::string shown; };
    // The last count shown in full and the first one capped.
    for (const Case& c : {Case{999, "999"}, Case{1000, "999+"}}) {
        GameData::todayLeagueTotCount = c.count;
        GameData::todayLeagueEndTm = GameData::ToDeadline(3600);
        // Opened without a request, so the count comes from GameData; the second pass opens it
        // again and must refresh the text.
        Popup()->Open();
        EXPECT_EQ(Popup()->txtCount->PlainText(), c.shown);
    }
}

TEST_F(TodayLeagueTest, CloseIsRefusedInTheLastSecondOfAPlayingLeague) {
    GameData::todayLeagueRwdFlag = std::vector<TodayLeagueState>(7, TodayLeagueState::NULL_STATE);
    (*GameData::todayLeagueRwdFlag)[1] = TodayLeagueState::PLAYING_LEAGUE;
    struct Case { std::int64_t left; bool closes; bool entryDropped; const char* what; };
    // With one second left the close is refused; with two it is allowed and the own entry stays;
    // once the league is over it closes and the entry is dropped.
    const Case cases[] = {{1, false, false, "0.5 s before the end"}, {2, true, false, "2 s before"},
                          {0, true, true, "after the end"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Put back in each pass, because closing after the end clears it.
        GameData::myTodayLeagueData = std::make_shared<P_TodayLeagueData>(Entry(4));
        Popup()->Open();
        ASSERT_TRUE(Open());
        // Deadlines count whole seconds of the start-up clock: set it early in a second, so that the
        // tap lands in the same one.
        ASSERT_TRUE(RunUntil([] {
            const float t = PlatformBridge::RealtimeSinceStartup();
            return t - std::floor(t) < 0.5f;
        }));
        // Set only now, after the opening and the wait for the clock, since either could use up
        // the single second under test.
        GameData::todayLeagueEndTm = GameData::ToDeadline(c.left);
        Tap(Popup()->btnClose.get());
        engine.RunFor(0.4f);
        EXPECT_EQ(!Shown(Popup()), c.closes);
        EXPECT_EQ(GameData::myTodayLeagueData == nullptr, c.entryDropped);
        // Only the refused case gets here. The league is ended and the base class's close is
        // called by its qualified name, which goes past the league popup's own check, so the next
        // pass starts closed.
        if (Shown(Popup())) {
            GameData::todayLeagueEndTm = 0;
            Popup()->UIPopupBase::OnClickClose();
            engine.RunFor(0.4f);
        }
    }
    EXPECT_FALSE(Shown(Button())) << "without an own entry the button hides";
}

TEST_F(TodayLeagueTest, AWaitingRewardIsClaimedAndShownOverThePopupOnceItHasOpened) {
    // The 0 at index 1 is the server's word for a reward that waits, in line with CAN_REWARD in
    // the client's own flags.
    League({-1, 0, -1, -1, -1, -1, -1}, 0);
    GameData::todayLeagueRwdFlag = std::vector<TodayLeagueState>(7, TodayLeagueState::NULL_STATE);
    (*GameData::todayLeagueRwdFlag)[1] = TodayLeagueState::CAN_REWARD;
    UITodayLeaguePopup::SendRequestTodayLeague();
    ASSERT_TRUE(RunUntil([] { return UIRewardPopup::instance && Shown(UIRewardPopup::instance); }));
    EXPECT_TRUE(Shown(Popup())) << "the reward arrived with the popup closed: it opens first";
    EXPECT_EQ(Popup()->rewards, (std::vector<std::string>{"GOLD:1000"}));
    // The reply's total is taken as it stands; the 1000 of the result is not added on top.
    EXPECT_EQ(GameData::gold, 5000);
    EXPECT_EQ(peer.Requests("ToS_REWARD_TODAYS_LEAGUE").size(), claimsBefore + 1);
}

TEST_F(TodayLeagueTest, ClosingTheRoadWithADayToClaimAsksAndOpensThePopupWhenTheServerHasNothingLeft) {
    // The client still believes the day can be claimed, but the server says 1. The answer decides,
    // so the popup opens without a claim.
    League({1, 1, -1, -1, -1, -1, -1}, 3600);  // the server has already paid the day
    GameData::todayLeagueRwdFlag = std::vector<TodayLeagueState>(7, TodayLeagueState::NULL_STATE);
    (*GameData::todayLeagueRwdFlag)[1] = TodayLeagueState::CAN_REWARD;
    GameData::trophy = GameData::bestTrophy = 0;
    GameData::milestoneRwdIdx = GameData::milestoneComIdx = -1;
    // Counted beforehand, so that closing the road can be shown to ask exactly once.
    const std::size_t asked = peer.Requests("ToS_TODAYS_LEAGUE_DATA").size();
    UIMilestone* road = UIMilestone::instance.get();
    road->Open();
    // The close button is tapped only when the road has finished setting up and is no longer busy.
    ASSERT_TRUE(RunUntil([road] { return road->init && !road->IsBusy(); }));
    Tap(road->btnClose.get());
    ASSERT_TRUE(Open());
    EXPECT_EQ(peer.Requests("ToS_TODAYS_LEAGUE_DATA").size(), asked + 1);
    EXPECT_EQ(peer.Requests("ToS_REWARD_TODAYS_LEAGUE").size(), claimsBefore) << "nothing left to claim";
    EXPECT_FALSE(Shown(road));
}

TEST_F(TodayLeagueTest, TheBattlePagesDeveloperEntriesFillTheButtonThenOpenThePopupOfTheSameType) {
    UILobbyBattle* battle = UILobby::instance->uiBattle.get();
    ASSERT_NE(battle, nullptr);
    for (const auto* b : {&battle->btnTestTodayLeague1, &battle->btnTestTodayLeague2, &battle->btnTestTodayLeague3})
        EXPECT_FALSE(Shown(b->get())) << "hidden";
    GameData::todayLeagueEndTm = GameData::ToDeadline(3600);
    struct Step { TodayLeagueType type; std::size_t picture; bool opens; const char* what; };
    // The same call does two things: a type other than the one shown refills the button and leaves
    // the popup closed, and a repeat of the shown type opens it.
    const Step steps[] = {{TodayLeagueType::WIN, 1, false, "the first use fills the button"},
                          {TodayLeagueType::STREAK, 2, false, "another type fills it again"},
                          {TodayLeagueType::STREAK, 2, true, "the type shown opens the popup"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        battle->OpenTodayLeaguePopup(step.type);
        // Long enough for the popup to appear, which also gives meaning to the steps where it must
        // stay closed.
        engine.RunFor(0.5f);
        EXPECT_EQ(GameData::todayLeagueType, step.type);
        EXPECT_EQ(Shown(Popup()), step.opens);
        ASSERT_TRUE(Shown(Button()));
        EXPECT_EQ(Button()->textRankNum->text, "99");
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Button()->arrImage[i]->activeInHierarchy(), i == step.picture);
        EXPECT_TRUE(Shown(Button()->objFinger.get()));
    }
    EXPECT_EQ(Popup()->characterShown, "C005_C1");
    EXPECT_EQ(Popup()->txtRanking->text, "1");
    EXPECT_EQ(Popup()->txtScore->text, "99");
    // Checked before row 1 is indexed. The data below has 30 entries, but only two active rows are
    // required here.
    ASSERT_GE(Rows().size(), 2u);
    EXPECT_EQ(Rows()[1]->txtScore->text, "2900");
    EXPECT_EQ(Rows()[1]->txtGold->text, "29");
    EXPECT_EQ(GameData::todayLeagueDatas->size(), 30u);
}

}  // namespace
}  // namespace Brindle::StartUpTesting
