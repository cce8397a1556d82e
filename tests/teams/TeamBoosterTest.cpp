// The room's rows and the booster card: the faces by requester, count and helpers, the gauge, the
// texts of a sender who left, and booster help played through taps against the team stand-in:
// ask (with the reveal), help (redrawn, removed, refused as complete, refused otherwise), collect.
#include "TeamFixture.h"

#include "platform/render/Animator.h"
#include "ui/UIEffect.h"

namespace Brindle::TeamTesting {
namespace {

using ::testing::ElementsAre;

// Which faces of a card show, read off its widgets.
struct Faces {
    // normal is read from the two backgrounds of whichever face shows. bubble can be true only
    // while help is, so a case for the player's own request has to expect false there.
    bool help, receive, normal, bubble;
    bool operator==(const Faces&) const = default;
};
// With this the test framework prints a failed comparison of faces as named flags.
std::ostream& operator<<(std::ostream& os, const Faces& f) {
    return os << "{help " << f.help << ", receive " << f.receive << ", normal " << f.normal << ", bubble " << f.bubble
              << "}";
}

class TeamCellTest : public TeamMemberFixture {
protected:
    // A widget reference that is unset counts as hidden, so the cases need not tell a missing
    // widget from one switched off.
    static Faces FacesOf(const UITeamChatBooster& card) {
        auto on = [](const auto& ref) { return ref && ref->gameObject().activeSelf(); };
        // Normal takes both halves: the plain background on and the gray one off. A card showing
        // both at once, or neither, reads as not normal.
        const bool help = on(card._btnHelp), receive = on(card._btnReceive);
        const bool normal = help ? on(card._imgBtnHelpBg) && !on(card._imgBtnHelpBgGray)
                                 : on(card._imgBtnReceiveBg) && !on(card._imgBtnReceiveBgGray);
        // The requester's card leaves the bubble as it was: read only on the help face.
        return {help, receive, normal, help && card._objBubble && card._objBubble->activeSelf()};
    }
};

TEST_F(TeamCellTest, TheCardShowsWhoMayHelpAndWhoMayCollect) {
    struct Case {
        const char* what;
        std::int64_t requester;
        // The count and the gauge are expected from this number, not from the length of helpers:
        // the case at 3 lists two entries, one of them empty, and still reads 3/5.
        int helps;
        std::vector<std::string> helpers;
        Faces faces;
        const char* count;
        float gauge;  // width; 0: hidden
        bool redrawnOnHelp;
    };
    // The expected widths follow from it: 2 of 5 helps give 104, 3 give 156, 4 give 208 and 5 the
    // whole 260.
    const float full = 260;  // the template's gauge
    const Case cases[] = {
        {"another's, open", kMate, 0, {}, {true, false, true, true}, "0/5", 0, true},
        {"another's at 3", kMate, 3, {"", "9"}, {true, false, true, true}, "3/5", full * 3 / 5, true},
        {"another's at 4: the next help completes it", kMate, 4, {}, {true, false, true, true}, "4/5", full * 4 / 5, false},
        {"helped by the player", kMate, 2, {"9", "100"}, {true, false, false, false}, "2/5", full * 2 / 5, true},
        {"the player's, short", kMe, 4, {}, {false, true, false, false}, "4/5", full * 4 / 5, false},
        {"the player's, complete", kMe, 5, {"7", "9", "1", "2", "3"}, {false, true, true, false}, "5/5", full, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty map. Otherwise the mate's request would still be there
        // when the cases turn to the player's own, and row 0 might not be the card under test.
        GameData::guildBoosterDic.emplace();
        (*GameData::guildBoosterDic)[std::to_string(c.requester)] =
            Request(c.requester, c.requester == kMe ? 1 : 2, c.helps, 5, c.helpers);
        ShowRoom();
        ASSERT_EQ(CellOf(0), "booster");
        UITeamChatBooster& card = *CardOf(0);
        EXPECT_EQ(FacesOf(card), c.faces);
        EXPECT_EQ(PlainOf(card._textCount), c.count);
        // The player's own card carries a text key where another member's has the nickname. The
        // comparison is with the key itself, so it does not depend on a translation.
        EXPECT_EQ(PlainOf(card._textNickName), c.requester == kMe ? "UI_TEAM_REQUEST_BOOSTER_CONTENT_0" : "Mate");
        EXPECT_EQ(card._imgGauge->gameObject().activeSelf(), c.gauge > 0);
        if (c.gauge > 0) {
            EXPECT_FLOAT_EQ(card._imgGauge->rectTransform()->sizeDelta.x, c.gauge);
        }
        // The callback is expected just where someone else's request would stay open after one
        // more help: at 3 of 5 the next makes 4, so it is set; at 4 the next makes 5 and there is
        // no row left to redraw. The player's own requests have none.
        EXPECT_EQ(static_cast<bool>(card._helpCallback), c.redrawnOnHelp);
        EXPECT_EQ(RowHeight(0), 152);
    }
}

TEST_F(TeamCellTest, TapsOnACardThatMayNotBeHelpedOnlyExplain) {
    struct Case {
        const char* what;
        std::vector<std::string> helpers;
        int helpsLeft;
        const char* toast;
    };
    // In the second case both reasons hold, which pins their order: having helped before is told
    // ahead of having no helps left.
    const Case cases[] = {
        {"helped before", {"100"}, 3, "UI_TEAM_REQUEST_BOOSTER_MSG_0"},
        {"helped before, none left", {"100"}, 0, "UI_TEAM_REQUEST_BOOSTER_MSG_0"},
        {"no helps left", {}, 0, "UI_TEAM_REQUEST_BOOSTER_MSG_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameData::guildSupportAbleCnt = c.helpsLeft;
        GameData::guildBoosterDic.emplace();
        (*GameData::guildBoosterDic)["7"] = Request(kMate, 2, 1, 5, c.helpers);
        ShowRoom();
        engine.RunFor(1.5f);  // the last toast has gone
        // The sound log runs on through all the cases, so the click is measured against the count
        // just before the tap.
        const int clicks = Sounds("Out_btn");
        engine.TapOn(CardOf(0)->_btnHelp->gameObject());
        engine.Frame();
        EXPECT_EQ(Sounds("Out_btn"), clicks + 1);
        EXPECT_EQ(ToastText(), c.toast);
        engine.RunFor(1.5f);
        EXPECT_EQ(ToastText(), "");  // the toast closes itself a second after opening
    }
}

TEST_F(TeamCellTest, AChatFromSomeoneWhoLeftKeepsTheReusedRowsOldTexts) {
    GameData::ParseSocketGuildChat(ChatLine(10, "hello", kMate), false);
    ShowRoom();
    UITeamChatItem* row = RowOf(0);
    ASSERT_EQ(PlainOf(row->_chat[1]->_textDesc), "hello");
    auto stranger = std::make_shared<GuildChatData>();
    // Parsing has to succeed for a sender who is not a member. Only then do the unchanged texts
    // below come from the row's refresh and not from a line that was never read.
    ASSERT_TRUE(stranger->ParseChatData(ChatLine(11, "from outside", 55)));
    // The line goes straight to the row that already shows the mate's chat, so the old texts are
    // certain to be in the widgets being reused.
    row->RefreshData(stranger);
    EXPECT_EQ(CellOf(0), "chat");
    EXPECT_EQ(PlainOf(row->_chat[1]->_textDesc), "hello");
    EXPECT_EQ(PlainOf(row->_chat[1]->_textNickname), "Mate");
}

TEST_F(TeamCellTest, RowsTellTheAgeAndShowServerTextsAsWritten) {
    // The engine's wall clock gives milliseconds and the chat lines carry seconds. Ages are taken
    // back from this one value: 30 s, 10805 s (three hours and a little) and 172800 s (two days).
    const std::int64_t now = engine.wallClock().UnixMillis() / 1000;
    GameData::myGuildInfo->guildMembers["7"].nickname = "<b>Mate</b>";
    GameData::ParseSocketGuildChat(ChatLine(now - 30, "<color=red>hi</color>", kMate), false);
    GameData::ParseSocketGuildChat(ChatLine(now - 3 * 3600 - 5, "later", kMe), false);
    // The oldest line is handed over last and is still expected as row 2 below, after the two
    // newer ones.
    GameData::ParseSocketGuildChat("TEAM_SYSTEM_MSG_STREAK|" + std::to_string(now - 2 * 86400) + "|7|6", false);
    ShowRoom();
    EXPECT_EQ(PlainOf(RowOf(0)->_chat[1]->_textDesc), "<color=red>hi</color>");
    EXPECT_EQ(PlainOf(RowOf(0)->_chat[1]->_textNickname), "<b>Mate</b>");
    EXPECT_EQ(PlainOf(RowOf(0)->_chat[1]->_textTime), "UI_TEAM_CHAT_WITHIN_A_MINUTE");
    EXPECT_EQ(CellOf(1), "own");
    // The player's own line is read from the first chat widget set, another member's from the
    // second.
    EXPECT_EQ(PlainOf(RowOf(1)->_chat[0]->_textTime), "UI_COMMON_HOUR_AGO");
    EXPECT_EQ(CellOf(2), "streak");
    EXPECT_EQ(PlainOf(RowOf(2)->_member[0]->_textTime), "UI_COMMON_DAY_AGO");
}

// ---- booster help against the team stand-in ----

class TeamHelpTest : public TeamWebFixture {
protected:
    static constexpr std::int64_t kMateId = 7;

    void SetUp() override {
        TeamWebFixture::SetUp();
        team = std::make_unique<Testing::TeamPeer>(webPeer, community, Testing::TeamPeer::Options{.needHelp = kNeed});
        ASSERT_TRUE(Login());
        team->AddMember(kMateId, "Mate");
        me = GameData::myData->userId;
    }
    // Puts the request on the server side only. A second call replaces the mate's record there,
    // while the client keeps what it last loaded until it asks again, which lets a test set the
    // two apart.
    void MateAsks(int helps, const std::string& helpers = "") {
        P_GuildBooster request;
        request.guildNum = 2;
        request.userId = kMateId;
        request.nickName = "Mate";
        request.boosterInfo = "BOOSTER:BST_004*1";
        request.helpCnt = helps;
        request.helpGuildNum = helpers;
        request.boosterReqTm = 1000;
        team->SetRequest(request);
    }
    // The page opened: the team's detail, its booster state, the room.
    void OpenRoom() {
        // Also used to reload a room that is already open. The condition below could then hold
        // from the outset, so a quarter of a second of frames runs first, for the page to begin
        // its requests.
        page->SelectPage();
        engine.RunFor(0.25f);
        ASSERT_TRUE(RunUntil([&] { return Shown(page->_teamRoom) && Idle(); }));
    }
    // For taps whose answer should be in before the test goes on. A test that has to act between
    // the tap and the reply calls engine.TapOn itself.
    void Tap(const Platform::Ref<Platform::Button>& button) {
        engine.TapOn(button->gameObject());
        ASSERT_TRUE(Idle());
        engine.Frame();
    }
    std::int64_t me = 0;
};

TEST_F(TeamHelpTest, AHelpThatLeavesTheRequestOpenRedrawsTheRowAsHelped) {
    MateAsks(3, ",9,11");
    OpenRoom();
    ASSERT_EQ(CellOf(0), "booster");
    // Read after the room has opened, as opening loads the booster state; a value taken earlier
    // might not be the one the help counts down from.
    const int helpsLeft = GameData::guildSupportAbleCnt;
    Tap(CardOf(0)->_btnHelp);
    EXPECT_EQ(Sent("ToS_SUPPORT_BOOSTER"), 1u);
    EXPECT_EQ(team->RequestOf(kMateId)->helpCnt, 4);
    EXPECT_EQ(GameData::guildSupportAbleCnt, helpsLeft - 1);
    ASSERT_EQ(CellOf(0), "booster");
    UITeamChatBooster& card = *CardOf(0);
    EXPECT_EQ(PlainOf(card._textCount), "4/5");
    EXPECT_TRUE(card._isAlReadyHelp);
    EXPECT_FALSE(card._imgBtnHelpBg->gameObject().activeSelf());  // the gray face now
    EXPECT_FALSE(card._objBubble->activeSelf());
    EXPECT_EQ((*GameData::guildBoosterDic)["7"]->bHelpCnt, 4);

    // A tap lands on a screen position, so an open reward could take the one meant for the card.
    WaitRewardsClosed();
    Tap(card._btnHelp);  // once per request
    EXPECT_EQ(ToastText(), "UI_TEAM_REQUEST_BOOSTER_MSG_0");
    // Still one message in all: the second tap was answered by the client alone.
    EXPECT_EQ(Sent("ToS_SUPPORT_BOOSTER"), 1u);
}

TEST_F(TeamHelpTest, TheHelpThatCompletesARequestRemovesItsRow) {
    MateAsks(4);
    OpenRoom();
    ASSERT_EQ(room->_chatDataList.size(), 1u);
    Tap(CardOf(0)->_btnHelp);
    EXPECT_EQ(team->RequestOf(kMateId)->helpCnt, kNeed);
    EXPECT_TRUE(room->_chatDataList.empty());
    // The scroll list keeps its own count beside the room's data, and both have to drop the row.
    EXPECT_EQ(room->scrollDrag_TeamLobby->maxCount, 0);
}

TEST_F(TeamHelpTest, ARefusalAsCompleteDropsTheRowAndOtherRefusalsChangeNothing) {
    MateAsks(2);
    OpenRoom();
    // Others helped meanwhile: the server has the request complete.
    MateAsks(kNeed, ",1,2,3,4,5");
    // The client still has the request at 2 of 5, so it sends the help and learns of the
    // completion only from the refusal.
    Tap(CardOf(0)->_btnHelp);
    EXPECT_EQ(ToastText(), "UI_TEAM_REQUEST_BOOSTER_MSG_2");
    EXPECT_TRUE(room->_chatDataList.empty());
    EXPECT_FALSE(SystemPopupShowing());

    MateAsks(2);
    OpenRoom();
    team->SetSupportable(me, 0);  // the server counts no helps left; the client still does
    // Lets the toast of the first refusal close; otherwise the empty text expected below would
    // prove nothing.
    engine.RunFor(1.5f);
    Tap(CardOf(0)->_btnHelp);
    // The count covers the whole test: one message for the refusal as complete, one for this tap.
    EXPECT_EQ(Sent("ToS_SUPPORT_BOOSTER"), 2u);
    EXPECT_EQ(ToastText(), "");
    ASSERT_EQ(room->_chatDataList.size(), 1u);
    EXPECT_EQ(PlainOf(CardOf(0)->_textCount), "2/5");
    EXPECT_FALSE(SystemPopupShowing());
}

TEST_F(TeamHelpTest, TheRequesterAsksSeesTheRevealAndCollectsOnceTheHelpsAreIn) {
    OpenRoom();
    ASSERT_TRUE(Shown(room->_btnRequest));
    Tap(room->_btnRequest);
    EXPECT_EQ(Sounds("out_team_req_bst"), 1);
    ASSERT_TRUE(team->RequestOf(me));
    EXPECT_EQ(GameData::boosterCompleteIndex, 4);
    EXPECT_FALSE(Shown(room->_btnRequest));
    EXPECT_TRUE(Shown(room->_btnRequestCoolTime));
    ASSERT_EQ(CellOf(0), "booster");
    UITeamChatBooster& card = *CardOf(0);
    EXPECT_FALSE(room->isMyRequestBooster);  // the reveal took it
    EXPECT_FALSE(card._imgCard->gameObject().activeSelf());
    EXPECT_TRUE(card._uiEffect->gameObject().activeSelf());
    // The reveal is checked in stages: at first only the effect shows, a quarter of a second later
    // the card opens with its picture still hidden, and after another second the picture is there.
    engine.RunFor(0.25f);
    EXPECT_TRUE(card._imgCard->gameObject().activeSelf());
    EXPECT_EQ(card._boosterAnimator->currentState(), "Open");
    EXPECT_FALSE(card._imgBooster->gameObject().activeSelf());
    engine.RunFor(1.0f);  // the reveal's states call their steps
    EXPECT_TRUE(card._imgBooster->gameObject().activeSelf());
    EXPECT_TRUE(Platform::Log::Contains("EndBoosterEffect"));
    WaitRewardsClosed();

    // Short of the helps: the gray face only sounds.
    const int clicks = Sounds("Out_btn");
    Tap(card._btnReceive);
    EXPECT_EQ(Sounds("Out_btn"), clicks + 1);
    EXPECT_EQ(Sent("ToS_REWARD_REQBOOSTER"), 0u);

    // A copy of the server's record with only the helps raised, so it stays the same request. The
    // client sees the change once the room is opened again.
    P_GuildBooster helped = *team->RequestOf(me);
    helped.helpCnt = kNeed;
    team->SetRequest(helped);
    OpenRoom();
    // The card is looked up again from here on, since reopening may have put the request in
    // another row object.
    ASSERT_EQ(CellOf(0), "booster");
    EXPECT_TRUE(CardOf(0)->_imgBtnReceiveBg->gameObject().activeSelf());
    Tap(CardOf(0)->_btnReceive);
    EXPECT_EQ(Sent("ToS_REWARD_REQBOOSTER"), 1u);
    EXPECT_FALSE(team->RequestOf(me));
    EXPECT_TRUE(room->_chatDataList.empty());
    EXPECT_EQ(GameData::boosterCompleteIndex, 1);
    EXPECT_TRUE(Shown(room->_btnRequest));  // free to ask again
}

TEST_F(TeamHelpTest, CollectingRemovesTheRowOfThatRequestEvenWhenRowsShiftedMeanwhile) {
    constexpr std::int64_t kPalId = 8;
    team->AddMember(kPalId, "Pal");
    OpenRoom();
    Tap(room->_btnRequest);
    P_GuildBooster mine = *team->RequestOf(me);
    mine.helpCnt = kNeed;
    // The three times, 1000 for the chat, 2000 for the own request and 3000 for the pal's, run in
    // the order in which the rows are asserted below.
    mine.boosterReqTm = 2000;
    team->SetRequest(mine);
    P_GuildBooster pals = mine;  // a later request: the row below the own one
    pals.userId = kPalId, pals.nickName = "Pal", pals.helpCnt = 1, pals.boosterReqTm = 3000;
    // The pal needs a number different from the player's. Adding 1 turns the small type into an
    // int, hence the cast back.
    pals.guildNum = static_cast<std::int8_t>(mine.guildNum + 1);
    team->SetRequest(pals);
    GameData::ParseSocketGuildChat(ChatLine(1000, "hi all", kMateId), false);  // the top row
    OpenRoom();
    ASSERT_EQ(room->_chatDataList.size(), 3u);
    ASSERT_EQ(room->_chatDataList[0]->bUserId, kMateId);
    ASSERT_EQ(room->_chatDataList[1]->bUserId, me);
    ASSERT_EQ(room->_chatDataList[2]->bUserId, kPalId);
    UITeamChatBooster* card = CardOf(1);
    ASSERT_TRUE(card && card->_imgBtnReceiveBg->gameObject().activeSelf());
    WaitRewardsClosed();
    // Not the fixture's Tap, which would let the reply arrive before the rows can shift.
    engine.TapOn(card->_btnReceive->gameObject());
    engine.Frame();
    // Before the reply: the mate leaves the team, taking the top row; the rows below move up one.
    UILobbyTeam::instance->GuildRoomChatListRemove(std::to_string(kMateId));
    ASSERT_TRUE(Idle());
    engine.Frame();
    EXPECT_EQ(Sent("ToS_REWARD_REQBOOSTER"), 1u);
    // Of three rows the mate's and the collected one are gone. The own request stood at index 1
    // when tapped and moved to 0, while the pal's moved from 2 to 1: removing by the remembered
    // index would have taken the pal's.
    ASSERT_EQ(room->_chatDataList.size(), 1u);
    EXPECT_EQ(room->_chatDataList[0]->bUserId, kPalId) << "the collected request goes, the pal's stays";
}

TEST_F(TeamHelpTest, TheEndOfTheRequestWaitRefreshesThePlayerAndThenTheRoom) {
    OpenRoom();
    Tap(room->_btnRequest);
    // Opening the room has already sent both of these, so later counts are compared with them; the
    // refresh has not been sent yet and is counted from zero.
    const std::size_t details = Sent("ToS_GUILD_INFO_DETAIL"), boosters = Sent("ToS_GUILD_REQBOOSTER_INFO");
    GameData::guildBoosterResetTime = GameData::WholeSecondsSinceStartup() + 2;
    room->SetRefreshTextData();  // the countdown, now two seconds long
    // Short of the two seconds, so nothing may be sent yet; the next 1.5 s carries the clock past
    // the end.
    engine.RunFor(1.5f);
    EXPECT_EQ(Sent("ToS_REFRESH"), 0u);
    engine.RunFor(1.5f);
    // The booster state is the later of the page's two requests, so once it has gone out and the
    // traffic has settled, the exact counts below can be checked.
    ASSERT_TRUE(RunUntil([&] { return Sent("ToS_GUILD_REQBOOSTER_INFO") == boosters + 1 && Idle(); }));
    EXPECT_EQ(Sent("ToS_REFRESH"), 1u);
    EXPECT_EQ(Sent("ToS_GUILD_INFO_DETAIL"), details + 1);
    EXPECT_TRUE(Shown(page->_teamRoom));
}

}  // namespace
}  // namespace Brindle::TeamTesting
