// The team member details against the stand-ins, with the package's English texts and league table:
// what shows by who looks at whom, each result of a join decision, and the kick with its failures.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "TeamPopupFixture.h"
#include "teams/UITeamPlayerInfo.h"

namespace Brindle::TeamTesting {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Ids for the players who ask to join. Ann to Dee fill the decision table, and Eve is kept back
// until the team is full.
constexpr std::int64_t kAnn = 201, kBob = 202, kCid = 203, kDee = 204, kEve = 205;

class TeamPlayerInfoTest : public TeamPopupWebFixture {
protected:
    void SetUp() override {
        TeamPopupWebFixture::SetUp();
        auto text = Platform::Resources::Get().LoadText("Data/Text/data_text_en_VX");
        // The toasts, the dialog and the row labels are compared as English text, so the texts
        // must be loaded before any window opens.
        ASSERT_TRUE(text && TextDataManager::PatchText(text->text));
        auto* resources = engine.CreateObject("Resources")->AddComponent<ResourceManager>();
        const auto leagues = ResourceManager::LoadResourceTextAsset("Data/data_league_client");
        // The emblem follows from the trophies through this league table: 450 gives the silver one
        // and 1201 the gold one.
        ASSERT_TRUE(leagues && resources->LoadLeagueData(*leagues));
        // The package has no emblem art: the names resolve as the window's drawn pictures do.
        for (const char* emblem : {"Emblem_Silver", "Emblem_Gold"})
            Platform::Resources::Get().AddSprite(std::string("UIResources/UIEmblem/") + emblem);
    }

    // An approval team with room for three, the player and the mate in it; the mate leads when he
    // was there before the player's login. Then the team record as the client holds it.
    void StartTeam(bool mateLeads) {
        team = std::make_unique<Testing::TeamPeer>(webPeer, community,
                                                   Testing::TeamPeer::Options{.guildType = 1, .memberMax = 3});
        // Whoever is in the team first leads it, so the mate is added before the login here and
        // after it below.
        if (mateLeads) team->AddMember(kMate, "Mate");
        ASSERT_TRUE(Login());
        me = GameData::myData->userId;
        if (!mateLeads) team->AddMember(kMate, "Mate");
        // The login cannot have brought a mate who was added after it. Fetching again puts him
        // into the client's record, where MemberOf looks him up.
        FetchTeam();
        ASSERT_EQ(GameData::isGuildCaptain, !mateLeads);
    }
    // Waits for the reply's callback, so the client's record is up to date when this returns.
    void FetchTeam() {
        bool done = false;
        web->SendGuildDetailInfo(GameData::myGuildId, [&] { done = true; });
        ASSERT_TRUE(RunUntil([&] { return done; }));
    }
    // The member's record as the team record holds it, with the statistics a fresh record brings.
    P_GuildMemberData MemberOf(std::int64_t userId) const {
        P_GuildMemberData m = GameData::myGuildInfo->guildMembers.at(std::to_string(userId));
        m.trophy = 450;
        // Every statistic has its own value, so two swapped rows would show. The best score lies
        // beyond 32 bits and must still be printed in full.
        m.gameCnt = 11, m.winCnt = 12, m.bestScore = 5000000000, m.averageScore = 14;
        m.bestStraightWinCnt = 15, m.StraightWinCnt = 16;
        return m;
    }
    // Adds the request on the server side only, so the client learns of it with the next
    // RequestOf. The values 21 to 26 differ from the member's 11 to 16, so a window still showing
    // the previous record would be noticed.
    void AddRequest(std::int64_t userId, const char* name) {
        P_PlayerStatsData r;
        r.userId = userId;
        r.nickName = name;
        r.crown = 1201;
        r.gameCnt = 21, r.winCnt = 22, r.bestScore = 23, r.averageScore = 24;
        r.bestStraightWinCnt = 25, r.StraightWinCnt = 26;
        team->AddJoinRequest(r);
    }
    // The request as the join-request list's reply brings it.
    P_PlayerStatsData RequestOf(std::int64_t userId) {
        bool done = false;
        web->SendGuildJoinRequestList([&] { done = true; });
        // Uses EXPECT because an ASSERT returns without a value and does not compile in a function
        // that returns one. A failed lookup is therefore recorded, and the test goes on with an
        // empty record.
        EXPECT_TRUE(RunUntil([&] { return done; }));
        for (const P_PlayerStatsData& r : GameData::guildJoinRequestList)
            if (r.userId == userId) return r;
        ADD_FAILURE() << "no request of " << userId;
        return {};
    }
    // Callers often pass a temporary such as MemberOf(me), which is gone once the statement ends.
    // The window therefore has to take what it needs from the record before this returns.
    UITeamPlayerInfo& Opened(const P_GuildMemberData& member) {
        UITeamPlayerInfo* info = UITeamPlayerInfo::Get();
        info->Open(&member);
        engine.Frame();
        return *info;
    }
    UITeamPlayerInfo& Reviewing(const P_PlayerStatsData& request) {
        UITeamPlayerInfo* info = UITeamPlayerInfo::Get();
        // Counts into the fixture's callbacks, so a test resets that counter before the step it
        // wants to measure.
        info->OpenReview(&request, [this] { ++callbacks; });
        engine.Frame();
        return *info;
    }

    // The backgrounds and buttons shown: "long"/"short", then "review", "kick", "close", "closeReview".
    static std::string Look(const UITeamPlayerInfo& info) {
        std::string shown;
        auto add = [&shown](const char* name, bool on) {
            if (!on) return;
            if (!shown.empty()) shown += " ";
            shown += name;
        };
        add("long", Shown(info._objLongBg));
        add("short", Shown(info._objShortBg));
        add("review", Shown(info._objReviewBtn));
        add("kick", Shown(info._btnDeport));
        add("close", Shown(info._btnClose));
        add("closeReview", Shown(info._btnCloseRewive));
        return shown;
    }
    // The statistics rows as shown, top to bottom: "label=value".
    static std::vector<std::string> StatRows(const UITeamPlayerInfo& info) {
        std::vector<std::pair<int, std::string>> rows;
        for (ScrollItem* item : info._scrollDrag->lstItem) {
            if (!item->gameObject().activeSelf()) continue;
            auto* row = static_cast<UITeamPlayerInfoItem*>(item);
            rows.emplace_back(row->mIndex(), PlainOf(row->_txtTitle) + "=" + PlainOf(row->_txtInfo));
        }
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> shown;
        for (auto& [index, text] : rows) shown.push_back(text);
        return shown;
    }
    static std::string Emblem(const UITeamPlayerInfo& info) {
        return info._imgEmblem->sprite ? info._imgEmblem->sprite->name : std::string();
    }
    // Picks the kick request at position i, counted over the whole test. The result is -1 when
    // there is no such request or when its body has no memberId.
    int KickedId(std::size_t i = 0) const {
        const auto requests = webPeer.Requests("ToS_KICKOUT_GUILD_MEMBER");
        if (i >= requests.size()) return -1;
        return nlohmann::json::parse(requests[i].body, nullptr, false).value("memberId", -1);
    }

    // Stays 0 until StartTeam has logged in, so it is of use only after that call.
    std::int64_t me = 0;
    int callbacks = 0;  // runs of the review's callback
};

TEST_F(TeamPlayerInfoTest, TheCaptainMayKickAnotherMemberAndDecideARequest) {
    StartTeam(false);
    AddRequest(kAnn, "Ann");
    struct Case {
        const char* name;
        // A function and not a window, because all cases share one window: it must be opened when
        // the case's turn comes, not when the table is built.
        std::function<UITeamPlayerInfo&()> open;
        const char* look;
        std::string nickname;
        const char* team;
        const char* trophy;
        const char* emblem;
        std::vector<std::string> rows;
    };
    const std::vector<std::string> mateRows = {"Games=11", "Wins=12", "Best score=5000000000", "Average score=14",
                                               "Best winning streak=15", "Winning streak=16"};
    // The captain sees the kick button for another member but not for himself. A request brings
    // the review buttons instead and has no team name.
    const Case cases[] = {
        {"another member", [&]() -> UITeamPlayerInfo& { return Opened(MemberOf(kMate)); }, "long kick closeReview",
         "Mate", "Night Owls", "450", "Emblem_Silver", mateRows},
        {"the captain", [&]() -> UITeamPlayerInfo& { return Opened(MemberOf(me)); }, "short close", GameData::myData->nickName, "Night Owls",
         "450", "Emblem_Silver", mateRows},
        {"a request", [&]() -> UITeamPlayerInfo& { return Reviewing(RequestOf(kAnn)); }, "long review closeReview", "Ann",
         "", "1201", "Emblem_Gold",
         {"Games=21", "Wins=22", "Best score=23", "Average score=24", "Best winning streak=25", "Winning streak=26"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UITeamPlayerInfo& info = c.open();
        EXPECT_TRUE(Open(&info));
        EXPECT_EQ(Look(info), c.look);
        EXPECT_EQ(PlainOf(info._txtNickname), c.nickname);
        EXPECT_EQ(PlainOf(info._txtGuildName), c.team);
        EXPECT_EQ(PlainOf(info._txtTrophy), c.trophy);
        EXPECT_EQ(Emblem(info), c.emblem);
        EXPECT_EQ(StatRows(info), c.rows);
        EXPECT_EQ(PlainOf(info._txtTitle), "Player");
        // The short and the long look have different close buttons, so the test presses whichever
        // one this case shows.
        Press(Shown(info._btnClose) ? info._btnClose : info._btnCloseRewive);
        // The window counts as open until its closing has run, hence the wait a little beyond
        // CLOSE_SEC.
        engine.RunFor(UIPopupBase::CLOSE_SEC + 0.1f);
        EXPECT_FALSE(Open(&info));
    }
    // Checked after all three cases: showing and closing the details must not send a decision or a
    // kick.
    EXPECT_EQ(Sent("ToS_GUILD_REQ_PROCESS"), 0u);
    EXPECT_EQ(Sent("ToS_KICKOUT_GUILD_MEMBER"), 0u);

    // Nothing at all for a missing record.
    UITeamPlayerInfo::Get()->Open(nullptr);
    UITeamPlayerInfo::Get()->OpenReview(nullptr, [this] { ++callbacks; });
    EXPECT_FALSE(Open(UITeamPlayerInfo::instance));
}

TEST_F(TeamPlayerInfoTest, AMemberWhoDoesNotLeadHasNoTeamAction) {
    StartTeam(true);
    // The mate is the captain here. Neither his details nor the player's own may offer a team
    // action.
    for (std::int64_t who : {kMate, me}) {
        SCOPED_TRACE(who);
        UITeamPlayerInfo& info = Opened(MemberOf(who));
        EXPECT_EQ(Look(info), "short close");
        info.OnClickClose();
        engine.RunFor(UIPopupBase::CLOSE_SEC + 0.1f);
    }
}

TEST_F(TeamPlayerInfoTest, EachResultOfADecisionHasItsToastAndCallback) {
    StartTeam(false);
    for (auto [id, name] : {std::pair{kAnn, "Ann"}, {kBob, "Bob"}, {kCid, "Cid"}, {kDee, "Dee"}}) AddRequest(id, name);
    // Makes the server answer Bob's acceptance with result 1 instead of taking him in.
    team->SetJoinedElsewhere(kBob);
    // Dee's request is decided elsewhere meanwhile: the server no longer has it.
    const P_PlayerStatsData dee = RequestOf(kDee);
    bool done = false;
    // Dee's record was fetched just before, since this decision removes the request and RequestOf
    // could no longer find it. The window is later opened on that outdated copy.
    web->SendGuildJoinRequest(kDee, 0, [&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }));

    struct Case {
        const char* name;
        std::int64_t who;
        bool accept;
        int result;
        const char* toast;
        int callbacks;
    };
    // Ann comes first because she takes the last of the three places. Bob and Dee are then
    // accepted into a full team, yet their own results 1 and 2 are expected, not the 3 for a full
    // team.
    const Case cases[] = {
        {"accepted", kAnn, true, 0, "", 1},
        {"joined another team", kBob, true, 1, "This player can no longer join.", 1},
        {"no such request", kDee, true, 2, "This player can no longer join.", 1},
        {"refused", kCid, false, 0, "", 1},
    };
    // Set inside the callback, because a check after the case could not tell whether the team
    // record arrived before or after it.
    bool annInTeamAtCallback = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        callbacks = 0;
        // Counts from here, so the fetch in StartTeam and those of earlier cases do not enter into
        // this case's difference.
        const std::size_t details = Sent("ToS_GUILD_INFO_DETAIL");
        const P_PlayerStatsData request = c.who == kDee ? dee : RequestOf(c.who);
        UITeamPlayerInfo* info = UITeamPlayerInfo::Get();
        info->OpenReview(&request, [&] {
            ++callbacks;
            annInTeamAtCallback = GameData::myGuildInfo->guildMembers.count(std::to_string(kAnn)) > 0;
        });
        Press(c.accept ? info->_btnAccept : info->_btnReject);
        ASSERT_TRUE(Idle());
        engine.Frame();
        EXPECT_EQ(GameData::guildRequestResult, c.result);
        EXPECT_EQ(ToastText(), c.toast);
        EXPECT_EQ(callbacks, c.callbacks);
        // Only a successful acceptance brings the team record again, before the callback.
        EXPECT_EQ(Sent("ToS_GUILD_INFO_DETAIL") - details, c.accept && c.result == 0 ? 1u : 0u);
        if (c.who == kAnn) {
            EXPECT_TRUE(annInTeamAtCallback);
        }
        engine.RunFor(UIPopupBase::CLOSE_SEC + 0.1f);
        EXPECT_FALSE(Open(info));
        // Without this wait Dee's toast could still be showing when Cid's refusal is checked,
        // where no toast is expected.
        engine.RunFor(1.2f);  // the toast goes
    }
    // The player, the mate and Ann reach the maximum of three that StartTeam set, which is what
    // makes Eve's acceptance below fail.
    EXPECT_THAT(team->Members(), UnorderedElementsAre(me, kMate, kAnn));
    EXPECT_TRUE(team->JoinRequests().empty());

    // The team is full now: accepting says so, keeps the request and runs no callback.
    AddRequest(kEve, "Eve");
    // The loop left this at 1 after its last case, and Reviewing counts on the same field.
    callbacks = 0;
    UITeamPlayerInfo& info = Reviewing(RequestOf(kEve));
    Press(info._btnAccept);
    ASSERT_TRUE(Idle());
    engine.Frame();
    EXPECT_EQ(GameData::guildRequestResult, 3);
    EXPECT_EQ(ToastText(), "The team is full.");
    EXPECT_EQ(callbacks, 0);
    // Eve's request is still there, unlike those of the refused or no longer available players,
    // whose requests are all gone by the end of the loop.
    EXPECT_EQ(team->JoinRequests().size(), 1u);
    engine.RunFor(UIPopupBase::CLOSE_SEC + 0.1f);
    EXPECT_FALSE(Open(&info));
}

TEST_F(TeamPlayerInfoTest, TheKickAsksFirstAndToastsItsOutcome) {
    StartTeam(false);
    // The server's record names the mate under a key that is no user id ("7x" reads as 7 to a
    // lenient reader).
    const P_GuildMemberData mate = MemberOf(kMate);
    // Taken before any kick, while the server's team still has the mate, so his entry can be moved
    // to the other key.
    P_GuildInfoData badKey = team->Team();
    badKey.guildMembers["7x"] = badKey.guildMembers.at(std::to_string(kMate));
    badKey.guildMembers.erase(std::to_string(kMate));

    struct Case {
        const char* name;
        std::function<void()> before;
        bool confirm;
        int memberId;  // sent; -1 none
        const char* toast;
        bool stays;
    };
    // The order matters: the last case replaces the client's team record with the one holding the
    // bad key, so no other case may follow it. Only cancelling leaves the details open, while a
    // failed kick closes them just as a successful one does.
    const Case cases[] = {
        {"cancelled", [] {}, false, -1, "", true},
        {"kicked", [] {}, true, static_cast<int>(kMate), "Mate has left the team.", false},
        {"refused by the server",
         [&] { webPeer.ScheduleFault(Testing::WebFault::ServerErrorPopup, "ToS_KICKOUT_GUILD_MEMBER"); }, true,
         static_cast<int>(kMate), "The member could not be removed.", false},
        {"a key that is no id",
         [&] {
             ToC_GUILD_INFO_DETAIL reply;
             reply.guildInfo = badKey;
             webPeer.SetReply("ToS_GUILD_INFO_DETAIL", reply);
             // Brings the prepared reply into the client's record, where the kick then finds no
             // usable id and sends nothing.
             FetchTeam();
         },
         true, -1, "The member could not be removed.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        // Serves as the base for the count and as the position of this case's own request. In the
        // refused case it is 1, so KickedId(1) reads the second kick and not the first.
        const std::size_t kicks = Sent("ToS_KICKOUT_GUILD_MEMBER");
        // Uses the copy made at the start, since the mate may no longer be found under his id once
        // he was kicked or his key replaced.
        UITeamPlayerInfo& info = Opened(mate);
        Press(info._btnDeport);
        EXPECT_EQ(DialogText(), "Remove this member from the team?");
        Press(c.confirm ? UISystemPopup::instance->btnOK : UISystemPopup::instance->btnCancel);
        ASSERT_TRUE(Idle());
        engine.Frame();
        EXPECT_EQ(Sent("ToS_KICKOUT_GUILD_MEMBER") - kicks, c.memberId < 0 ? 0u : 1u);
        if (c.memberId >= 0) {
            EXPECT_EQ(KickedId(kicks), c.memberId);
        }
        EXPECT_EQ(ToastText(), c.toast);
        engine.RunFor(UIPopupBase::CLOSE_SEC + 0.1f);
        EXPECT_FALSE(SystemPopupShowing());  // a failure is told by the toast alone
        EXPECT_EQ(Open(&info), c.stays);
        // The cancelled case alone leaves the window open, so it is closed by hand before the next
        // case opens it again.
        if (c.stays) info.OnClickClose();
        // Lets this case's toast go, so the next comparison cannot read an old text.
        engine.RunFor(1.2f);
    }
}

}  // namespace
}  // namespace Brindle::TeamTesting
