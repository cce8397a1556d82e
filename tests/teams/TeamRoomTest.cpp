// The team room: the rebuild from the team state against the one-row changes, the header's request
// table and counts, and the chat input, played through taps and the on-screen keyboard.
#include "TeamFixture.h"

#include "platform/ui/TouchScreenKeyboard.h"
#include "platform/ui/EventSystem.h"
#include "teams/UITeamRequest.h"

namespace Brindle::TeamTesting {
namespace {

using ::testing::ElementsAre;
using Platform::TouchScreenKeyboard;

// Drives the room two ways: lines and requests put into the team state and drawn by ShowRoom, and
// changes handed to the live room or page. Comparing the two shows which changes touch one row and
// which rebuild the whole list.
class TeamRoomTest : public TeamMemberFixture {
protected:
    // Each list entry as "kind:user", in list order. The kind's number indexes the names, so their
    // order must match the enum's values and a new kind needs a name here. Entries without a user
    // of their own, such as notices, read -1.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const auto& r : room->_chatDataList) {
            const char* names[] = {"none", "booster", "chat", "member", "notice"};
            kinds.push_back(names[static_cast<int>(r->chatType)] + std::string(":") + std::to_string(r->bUserId));
        }
        return kinds;
    }
    // Puts a line into the team state only. It has no row until a rebuild reads the state, so
    // tests call this before ShowRoom.
    void Backlog(const std::string& line) { GameData::ParseSocketGuildChat(line, false); }
};

TEST_F(TeamRoomTest, AnEmptyRoomShowsItsTextAndTheFirstLineRebuildsIt) {
    ShowRoom();
    EXPECT_TRUE(Shown(room->_textNoList));
    EXPECT_TRUE(Rows().empty());
    // This line goes to the room itself, with no ShowRoom after it, so the row and the hidden
    // empty text must come from the arrival alone.
    room->ReceiveChatting(ChatLine(10, "first", kMate));
    EXPECT_FALSE(Shown(room->_textNoList));
    ASSERT_THAT(Kinds(), ElementsAre("chat:7"));
    EXPECT_EQ(CellOf(0), "chat");
    EXPECT_EQ(PlainOf(RowOf(0)->_chat[1]->_textDesc), "first");
    EXPECT_EQ(PlainOf(RowOf(0)->_chat[1]->_textNickname), "Mate");
}

TEST_F(TeamRoomTest, ArrivingLinesAreAppendedAtTheEndWhateverTheirKind) {
    // Even numbers come from the player (100) and odd ones from the mate (7), so the seven lines
    // begin and end with the player's.
    for (int i = 0; i < 7; ++i) Backlog(ChatLine(100 + i, "line " + std::to_string(i), i % 2 ? kMate : kMe));
    ShowRoom();
    ASSERT_EQ(room->_chatDataList.size(), 7u);
    // Seven rows of 152 make 1064; less the visible 676.4, the offset is 387.6.
    EXPECT_NEAR(Offset(), 7 * 152 - 676.4f, 1e-2);  // the end of the list shows

    room->ReceiveChatting(ChatLine(5, "older but last", kThird));  // not sorted by time
    room->ReceiveChatting("TEAM_SYSTEM_MSG_PARTY|200|7|x");        // a kind of a newer server
    room->ReceiveChatting("TEAM_SYSTEM_MSG_JOIN|201|x|Newbie");
    room->ReceiveChatting("");                                    // the parser drops it
    room->ReceiveChatting(BoosterLine(202, "BST_004", 2, kMate));
    // The empty line leaves no entry, while the unknown kind does: seven old lines and four new
    // ones make eleven. The line with time 5 stays at index 7, behind times 100 to 106.
    EXPECT_THAT(Kinds(), ElementsAre("chat:100", "chat:7", "chat:100", "chat:7", "chat:100", "chat:7", "chat:100",
                                     "chat:9", "none:-1", "notice:-1", "booster:7"));
    EXPECT_NEAR(Offset(), 10 * 152 - 676.4f, 1e-2);  // the end: the unknown row takes no space
    EXPECT_EQ(CellOf(7), "chat");
    // The unknown entry keeps its index but gets no cell and no height, so the notice after it is
    // row 9, not row 8.
    EXPECT_EQ(CellOf(8), "");
    EXPECT_EQ(RowHeight(8), 0);
    EXPECT_EQ(CellOf(9), "notice");
    EXPECT_EQ(CellOf(10), "booster");
    EXPECT_EQ(CellOf(6), "own");
}

TEST_F(TeamRoomTest, TheOwnRequestRebuildsWhenThePlayerIsListedElseItIsAppended) {
    // Stores the request in the team state before handing it over, as a rebuild reads the state
    // and would otherwise lose the request.
    auto ownRequest = [] {
        auto request = Request(kMe, 1, 0, 50);
        (*GameData::guildBoosterDic)["100"] = request;
        return request;
    };
    // Listed (the player's own line): the whole list is rebuilt from the team state, so a row the
    // state does not hold (the unknown line) goes.
    Backlog(ChatLine(10, "mine", kMe));
    ShowRoom();
    // The unknown line marks which path was taken: it lives only in the room's list, so a rebuild
    // drops it and an append leaves it.
    room->ReceiveChatting("TEAM_SYSTEM_MSG_PARTY|20|7|x");
    ASSERT_EQ(room->_chatDataList.size(), 2u);
    page->GuildReqBooster(ownRequest());
    EXPECT_THAT(Kinds(), ElementsAre("chat:100", "booster:100"));

    // Not listed: appended, the unknown row stays.
    GameData::guildChatList.emplace();
    // The request of the first part must go as well, or the next ShowRoom would list the player
    // again and the append would not be reached.
    GameData::guildBoosterDic.emplace();
    Backlog(ChatLine(10, "theirs", kMate));
    ShowRoom();
    room->ReceiveChatting("TEAM_SYSTEM_MSG_PARTY|20|7|x");
    page->GuildReqBooster(ownRequest());
    EXPECT_THAT(Kinds(), ElementsAre("chat:7", "none:-1", "booster:100"));

    // Into an empty list: rebuilt.
    GameData::guildChatList.emplace();
    ShowRoom();
    page->GuildReqBooster(ownRequest());
    EXPECT_THAT(Kinds(), ElementsAre("booster:100"));
}

TEST_F(TeamRoomTest, TheRebuildKeepsMembersNoticesAndOpenRequestsInTimeOrder) {
    Backlog(ChatLine(1, "stranger", 55));
    Backlog("TEAM_SYSTEM_MSG_LEAVE|2|x|Gone");
    Backlog("TEAM_SYSTEM_MSG_STREAK|3|7|5");
    Backlog(ChatLine(4, "mine", kMe));
    // The third argument is the help received so far and the last is the time that sorts the row:
    // 6 puts the own request before the one at 9.
    auto& requests = *GameData::guildBoosterDic;
    requests["7"] = Request(kMate, 2, kNeed, 1);      // complete: not listed for the helpers
    requests["9"] = Request(kThird, 3, kNeed - 1, 9);
    requests["100"] = Request(kMe, 1, kNeed, 6);      // the own one stays until it is collected
    requests["55"] = Request(55, 4, 0, 2);            // no member
    ShowRoom();
    // By time: the leave notice at 2, the streak at 3, the own line at 4, then the requests at 6
    // and 9. The lines of user 55 and the mate's complete request are left out, though they are
    // the earliest or among them.
    EXPECT_THAT(Kinds(), ElementsAre("notice:-1", "member:7", "chat:100", "booster:100", "booster:9"));
    EXPECT_EQ(CellOf(1), "streak");
}

// Covers the removals by user id and by entry. Both must shorten the list and its rows together.
TEST_F(TeamRoomTest, MembersWhoLeaveAndOverflowingLinesTakeTheirRowsWithThem) {
    Backlog(ChatLine(1, "a", kMate));
    Backlog("TEAM_SYSTEM_MSG_JOIN|2|x|Mate");
    Backlog(ChatLine(3, "b", kThird));
    Backlog(ChatLine(4, "c", kMate));
    (*GameData::guildBoosterDic)["7"] = Request(kMate, 2, 1, 5);
    ShowRoom();
    ASSERT_EQ(room->_chatDataList.size(), 5u);
    // Three of the five entries belong to user 7: two chat lines and the request. The join notice
    // names Mate but carries user -1, so it stays.
    page->GuildRoomChatListRemove(std::string("7"));
    EXPECT_THAT(Kinds(), ElementsAre("notice:-1", "chat:9"));
    // The scroll view's count has to follow the list, or it would still ask for rows that have no
    // entry.
    EXPECT_EQ(room->scrollDrag_TeamLobby->maxCount, 2);
    page->GuildRoomChatListRemove(room->_chatDataList[1]);
    EXPECT_THAT(Kinds(), ElementsAre("notice:-1"));
    page->GuildRoomChatListRemove(Request(kThird, 3, 0));  // not listed: nothing
    EXPECT_EQ(room->_chatDataList.size(), 1u);
}

TEST_F(TeamRoomTest, AHelpedRequestIsReplacedOrRemovedOnceComplete) {
    (*GameData::guildBoosterDic)["7"] = Request(kMate, 2, 1, 5);
    (*GameData::guildBoosterDic)["9"] = Request(kThird, 3, 1, 6);
    ShowRoom();
    // A new object for the same request, now with two helps. The check below compares it with the
    // entry itself, so the old object must have been replaced.
    auto helped = Request(kMate, 2, 2, 5);
    page->GuildRoomBoosterRefresh(helped);
    EXPECT_EQ(room->_chatDataList[0], helped);
    // The help has reached kNeed, so the row goes instead of being replaced.
    page->GuildRoomBoosterRefresh(Request(kThird, 3, kNeed, 6));
    EXPECT_THAT(Kinds(), ElementsAre("booster:7"));
    page->GuildRoomBoosterRefresh(Request(55, 8, 1));  // no such entry
    EXPECT_EQ(room->_chatDataList.size(), 1u);
}

TEST_F(TeamRoomTest, TheRequestButtonFollowsTheRequestFlag) {
    struct Case {
        int flag;
        bool request, coolTime, coolText, timer;
    };
    // Each case is drawn after a 5 (text shown, timer hidden): "kept" elements keep those states.
    const Case cases[] = {{1, true, false, true, false},  {3, true, false, true, false},  {2, false, true, false, true},
                          {4, false, true, false, true},  {6, false, true, false, true},  {5, false, true, true, false},
                          {0, false, true, true, false},  {-1, false, true, true, false}, {7, false, true, true, false}};
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, hence the "01:02:05" below. The loop runs
    // only one frame per case; longer waits would move the countdown on.
    GameData::guildBoosterResetTime = GameData::WholeSecondsSinceStartup() + 3725;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        // Without this step a case would inherit the previous one's elements: a 1 drawn straight
        // after a 2 would find the text hidden and the timer on.
        GameData::boosterCompleteIndex = 5;
        room->SetRefreshTextData();
        GameData::boosterCompleteIndex = c.flag;
        room->SetRefreshTextData();
        engine.Frame();
        EXPECT_EQ(Shown(room->_btnRequest), c.request);
        EXPECT_EQ(Shown(room->_btnRequestCoolTime), c.coolTime);
        // The element's own switch is read here, because with flags 1 and 3 the text stays
        // switched on although the cool-time button is hidden.
        EXPECT_EQ(room->_textCoolTimeRequest->gameObject().activeSelf(), c.coolText);
        EXPECT_EQ(room->uiLeftTimer->gameObject().activeSelf(), c.timer);
        if (c.timer) {
            EXPECT_EQ(room->uiLeftTimer->txtTime->PlainText(), "01:02:05");
        }
    }
}

TEST_F(TeamRoomTest, TheWaitingFaceOnlyExplainsAnIncompleteRequest) {
    ShowRoom();
    for (int flag : {4, 5}) {
        GameData::boosterCompleteIndex = flag;
        room->SetRefreshTextData();
        engine.RunFor(1.5f);  // the last toast has closed
        // The click count proves that the tap reached the button, which the missing toast of flag
        // 4 could not tell from a tap that missed.
        const int clicks = Sounds("Out_btn");
        engine.TapOn(room->_btnRequestCoolTime->gameObject());
        engine.Frame();
        EXPECT_EQ(Sounds("Out_btn"), clicks + 1);
        EXPECT_EQ(ToastText(), flag == 5 ? "UI_TEAM_MSG_INCOMPLETE_REQUEST_BOOSTER" : "") << flag;
    }
}

TEST_F(TeamRoomTest, TheHeaderShowsTheTeamAndWhoIsOnline) {
    room->SetRefreshTextData();
    EXPECT_EQ(PlainOf(room->_textTeamName), "Night Owls");
    EXPECT_EQ(PlainOf(room->_textTeamTrophyCnt), "12,345");
    EXPECT_EQ(PlainOf(room->_textTeamCnt), "0/30");  // no online list yet
    EXPECT_EQ(room->_imgTeamMark->rectTransform()->sizeDelta, (Platform::Vector2{110, 110}));
    EXPECT_FALSE(Shown(room->_btnApply));
    EXPECT_FALSE(Shown(room->imgRedot));

    // Three ids online turn the count from 0/30 into 3/30; the 30 does not depend on this list.
    GameData::guildConnectUserList.emplace(std::vector<std::string>{"100", "7", "9"});
    GameData::myGuildInfo->guildIcon = "KR";
    GameData::myGuildInfo->guildName = "<color=red>Owls</color>";
    GameData::myGuildInfo->guildType = 1;
    GameData::isGuildCaptain = true;
    GameData::guildNewRequestJoin = true;
    // The lobby's dot and the room's header read the same flag but are drawn separately, so each
    // needs its own refresh.
    lobby->RefreshBadge();
    EXPECT_TRUE(TeamDot());
    room->SetRefreshTextData();
    EXPECT_EQ(PlainOf(room->_textTeamCnt), "3/30");
    EXPECT_EQ(room->_imgTeamMark->rectTransform()->sizeDelta, (Platform::Vector2{80, 60}));  // a country flag
    EXPECT_EQ(PlainOf(room->_textTeamName), "<color=red>Owls</color>");  // the team's text, not markup
    EXPECT_TRUE(Shown(room->_btnApply));
    EXPECT_TRUE(Shown(room->imgRedot));

    // The captain opens the join requests: the dot goes and the badges are redrawn.
    engine.TapOn(room->_btnApply->gameObject());
    // No refresh is called after the tap: its handling must clear the flag and redraw both the
    // room's dot and the lobby's.
    engine.Frame();
    EXPECT_FALSE(GameData::guildNewRequestJoin);
    EXPECT_FALSE(Shown(room->imgRedot));
    EXPECT_FALSE(TeamDot());
    ASSERT_TRUE(UITeamRequest::instance);
    EXPECT_TRUE(UITeamRequest::instance->gameObject().activeSelf()) << "the join requests open";
}

TEST_F(TeamRoomTest, HelpsLeftOrTheirCountdown) {
    GameData::guildSupportAbleCnt = 2;
    room->SetRefreshTextData();
    EXPECT_TRUE(Shown(room->_textHelpCnt));
    EXPECT_FALSE(room->uiBoosterLeftTimer->gameObject().activeSelf());
    EXPECT_EQ(PlainOf(room->_textHelpCnt), "UI_TEAM_CONTENT_REMAIN_HELP");
    GameData::guildSupportAbleCnt = 0;
    // 65 seconds show as "01:05": below an hour the timer leaves the hours out.
    GameData::guildBoosterHelpResetTime = GameData::WholeSecondsSinceStartup() + 65;
    room->SetRefreshTextData();
    engine.Frame();
    EXPECT_FALSE(room->_textHelpCnt->gameObject().activeSelf());
    EXPECT_TRUE(room->uiBoosterLeftTimer->gameObject().activeSelf());
    EXPECT_EQ(room->uiBoosterLeftTimer->txtTime->PlainText(), "01:05");
}

class TeamChatInputTest : public TeamRoomTest {
protected:
    // Taps the chat button and returns the keyboard on screen, or null if none opened, so callers
    // assert it before typing.
    std::shared_ptr<TouchScreenKeyboard> OpenKeyboard() {
        engine.RunFor(1.5f);  // any toast has closed
        engine.TapOn(room->_btnChat->gameObject());
        engine.Frame();
        return TouchScreenKeyboard::Visible();
    }
};

TEST_F(TeamChatInputTest, TheChatButtonOpensTheKeyboardAndRefusedTextsNeverLeave) {
    // Two banned words, one per line. The case below hits the first in other capitals and inside a
    // longer sentence.
    TextDataManager::PatchdInvalidWordData("badword\nworse");
    ShowRoom();
    struct Case {
        const char* typed;
        const char* toast;
    };
    const Case cases[] = {
        {"   \n  ", ""},                         // nothing to say: dropped without a word
        {"a BadWord here", "UI_TEAM_CHATTING_MSG_0"},  // capitals hide no banned word
        {"a|b", "UI_TEAM_CHATTING_MSG_0"},       // the line separator
        {"two\nlines", ""},                     // sent, the line break as a space
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto keyboard = OpenKeyboard();
        ASSERT_TRUE(keyboard);
        EXPECT_TRUE(keyboard->multiline());
        EXPECT_EQ(keyboard->characterLimit(), 300);
        keyboard->TypeText(c.typed);
        keyboard->Submit();
        engine.Frame();
        EXPECT_EQ(ToastText(), c.toast);
        // Whatever becomes of the text, submitting must release the keyboard and end the routine
        // within this frame, so that the next pass opens a fresh one.
        EXPECT_FALSE(room->_keyboard);
        EXPECT_FALSE(room->IsRoutineRunning("ChattingRoutine"));
    }
    // A keyboard that loses its focus ends the wait with nothing sent.
    auto keyboard = OpenKeyboard();
    // This text is neither blank nor banned, so only the lost focus can be what ends the wait.
    keyboard->TypeText("never sent");
    keyboard->LoseFocus();
    engine.Frame();
    EXPECT_FALSE(room->_keyboard);
    EXPECT_EQ(ToastText(), "");
}

}  // namespace
}  // namespace Brindle::TeamTesting
