/*
 * Opens the mailbox from the lobby's entry panel with a scripted mail list and checks tabs,
 * badges, row contents and the taking or deleting of mails. The ids of seen mails live in stored
 * strings, one for notices and one for normal mails, so a test writes them before it opens the
 * popup. Taking and deleting send the same request and differ in one flag, and the reply prepared
 * before the tap decides how the list changes. Expiry times are built from a fixed clock value,
 * which keeps the time texts predictable.
 */
#include "ProgressFixture.h"
#include "data/GameData.h"
#include "data/PlatformBridge.h"
#include "data/Util.h"
#include "progression/UIMailPopup.h"

namespace Brindle::ProgressTesting {
namespace {

using ::testing::ElementsAre;

// The test engine's wall clock: 2027-01-01 00:00 UTC.
constexpr std::int64_t kNow = 1798761600;

// Type 0 puts a mail on the normal tab and type 1 on the notice tab. Despite its name, leftSec is
// a point in time and not a span: the default lies three hours after kNow. A deleteFlag of 1 gives
// the row a delete button and lets the mail leave the list once its reward is taken.
P_Mailbox Mail(std::int64_t id, int type, std::string reward = "", int rewardFlag = 0, int deleteFlag = 0,
               std::int64_t leftSec = kNow + 3 * 3600) {
    P_Mailbox m;
    m.mailboxId = id;
    m.type = static_cast<std::int8_t>(type);
    m.title = "MAIL_TITLE_" + std::to_string(id);
    m.text = "MAIL_TEXT";
    m.reward = std::move(reward);
    m.rewardFlag = static_cast<std::int8_t>(rewardFlag);
    m.deleteFlag = static_cast<std::int8_t>(deleteFlag);
    m.leftSec = leftSec;
    return m;
}

class MailboxTest : public ProgressFixture {
public:
    UIMailPopup* popup = nullptr;

    // Opens the mailbox from the lobby's entry with the stand-in answering these mails.
    void OpenWith(std::vector<P_Mailbox> mails) {
        ToC_MAIL_LIST reply;
        reply.mailboxList = std::move(mails);
        peer.SetReply("ToS_MAIL_LIST", reply);
        Platform::GameObject* entries = AddProgressionEntries(*lobbyRoot);
        engine.Frame();
        Tap(entries->FindChild("btnMail")->GetComponent<Platform::Button>());
        ASSERT_TRUE(WaitFor("ToS_MAIL_LIST"));
        popup = UIMailPopup::instance;
        ASSERT_TRUE(popup);
        Settle();
    }
    // Holds only the rows the list has made, and those are limited to what fits its window. Needs
    // an earlier OpenWith.
    std::vector<UIMailItem*> Rows() const {
        std::vector<UIMailItem*> rows;
        for (ScrollItem* r : popup->scrollDrag->lstItem) rows.push_back(dynamic_cast<UIMailItem*>(r));
        return rows;
    }
    UIMailItem* Row(std::int64_t id) const { return popup->RowOf(id); }
    std::vector<std::int64_t> ShownIds() const {
        std::vector<std::int64_t> ids;
        for (auto* r : Rows()) ids.push_back(r->mailbox.mailboxId);
        return ids;
    }
    // An empty reference counts as not shown. Only the object's own flag is read, so a hidden
    // parent makes no difference.
    bool Shown(const Platform::Ref<Platform::GameObject>& o) const { return o && o->activeSelf(); }
    std::string BadgeCount(const Platform::Ref<Platform::Label>& l) const {
        // The badge is switched through the label's parent, and the label may keep an old number
        // while hidden, so the parent is asked first.
        return l->transform().parent()->gameObject().activeSelf() ? l->text : "hidden";
    }
    // Serves both taking and deleting, so it has to be set before the tap that sends the request.
    // The gold value is the new balance, not an amount to add.
    void ReplyOpen(bool success, std::vector<std::string> rewards = {"GOLD:5"}) {
        ToC_MAIL_OPEN reply;
        reply.successMailRwd = success ? 1 : 0;
        reply.addResult = std::move(rewards);
        reply.gold = 1234;
        peer.SetReply("ToS_MAIL_OPEN", reply);
    }
};

TEST_F(MailboxTest, OpensOnTheNoticeTabOnlyWhileANoticeIsNew) {
    struct Case {
        const char* name;
        const char* seenNotices;
        std::vector<P_Mailbox> mails;
        UIMailPopup::TAB_TYPE tab;
        std::vector<std::int64_t> rows;
    };
    const std::vector<Case> cases = {
        {"no notice", "", {Mail(5, 0), Mail(6, 0)}, UIMailPopup::TAB_TYPE::NORMAL, {5, 6}},
        {"one new notice", "", {Mail(5, 0), Mail(1, 1)}, UIMailPopup::TAB_TYPE::NOTICE, {1}},
        {"the notice seen before", "1,", {Mail(5, 0), Mail(1, 1)}, UIMailPopup::TAB_TYPE::NORMAL, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before opening, since the popup picks its first tab by comparing the notices
        // with these ids.
        PlatformBridge::SetString(UIMailPopup::NOTICE_KEY, c.seenNotices);
        OpenWith(c.mails);
        EXPECT_EQ(popup->tabType, c.tab);
        EXPECT_EQ(ShownIds(), c.rows);
        // The open tab shows its On button and the other tab its Off button, so exactly one button
        // of each pair is active.
        const bool notice = c.tab == UIMailPopup::TAB_TYPE::NOTICE;
        EXPECT_EQ(popup->btnNoticeOn->gameObject().activeSelf(), notice);
        EXPECT_EQ(popup->btnNormalOff->gameObject().activeSelf(), notice);
        EXPECT_EQ(popup->btnNormalOn->gameObject().activeSelf(), !notice);
        EXPECT_EQ(popup->btnNoticeOff->gameObject().activeSelf(), !notice);
        EXPECT_FALSE(Shown(popup->nullMail));
        // Hidden so that the next case opens the popup afresh and chooses its tab again.
        popup->gameObject().SetActive(false);
    }
}

TEST_F(MailboxTest, SeenIdsCountsAndTheRewardNotYetTaken) {
    PlatformBridge::SetString(UIMailPopup::NOTICE_KEY, "12,15,");
    PlatformBridge::SetString(UIMailPopup::NORMAL_KEY, "");
    // Notices 12 and 15 are already seen and 20 carries a reward. Mail 0 is there because the
    // empty stored string yields the id 0 when it is split.
    OpenWith({Mail(12, 1), Mail(15, 1), Mail(20, 1, "GOLD:5"), Mail(0, 0), Mail(30, 0), Mail(31, 0)});
    EXPECT_TRUE(popup->dicOldMainID.count(12) && popup->dicOldMainID.count(15));
    EXPECT_TRUE(popup->dicOldMainID.count(0)) << "an empty piece reads as 0";
    ASSERT_EQ(popup->tabType, UIMailPopup::TAB_TYPE::NOTICE);  // mail 20 is new
    EXPECT_EQ(PlatformBridge::GetString(UIMailPopup::NOTICE_KEY, ""), "12,15,") << "20 waits for its reward";
    EXPECT_EQ(BadgeCount(popup->textMeshNewNoticeCount), "1");
    // Of the normal mails 0, 30 and 31, the first already counts as seen, which leaves 2.
    EXPECT_EQ(BadgeCount(popup->textMeshNewNormalCount), "2");
    // Marks: a mail without reward is new until seen; a reward mail shows its gift while not taken.
    EXPECT_FALSE(Shown(Row(12)->objNew));
    EXPECT_TRUE(Shown(Row(20)->objGift));
    EXPECT_FALSE(Shown(Row(20)->objNew));

    Tap(popup->btnNormalOff.get());
    EXPECT_EQ(ShownIds(), (std::vector<std::int64_t>{0, 30, 31}));
    // Opening the tab marks its mails as seen at once, because none of them carries a reward.
    EXPECT_EQ(PlatformBridge::GetString(UIMailPopup::NORMAL_KEY, ""), "0,30,31,");
    EXPECT_EQ(BadgeCount(popup->textMeshNewNormalCount), "hidden");
    Tap(popup->btnNoticeOff.get());
    EXPECT_EQ(BadgeCount(popup->textMeshNewNoticeCount), "1") << "still new until taken";

    // A notice that may not be deleted stays after its reward is taken, greyed with its check mark.
    ReplyOpen(true);
    Tap(Row(20)->button.get());
    ASSERT_TRUE(WaitFor("ToS_MAIL_OPEN"));
    EXPECT_EQ(Sent("ToS_MAIL_OPEN")["mailboxId"], 20);
    // 0 asks for the reward; a deletion sends 1 in the same field.
    EXPECT_EQ(Sent("ToS_MAIL_OPEN")["noCompensatedFlag"], 0);
    EXPECT_EQ(ShownIds(), (std::vector<std::int64_t>{12, 15, 20}));
    // Looked up again after the reply, so the checks read the row the list now holds for this
    // mail.
    UIMailItem* taken = Row(20);
    EXPECT_EQ(taken->mailbox.rewardFlag, 1);
    EXPECT_FALSE(Shown(taken->objGift));
    EXPECT_TRUE(taken->lstCheck[0]->gameObject().activeSelf());
    EXPECT_TRUE(taken->lstEffectIcon[0]->isGrayScale());
    EXPECT_EQ(BadgeCount(popup->textMeshNewNoticeCount), "hidden");
    // The balance is taken over from the reply. Adding the 5 of the reward here would give a
    // different number.
    EXPECT_EQ(GameData::gold, 1234);
}

TEST_F(MailboxTest, TimeLeftReadsTheSameInEveryTimeZone) {
    // Spans as the mail list arrives; the clock runs on a few seconds while the popup opens.
    struct Case {
        std::int64_t span;
        const char* text;
    };
    // Days are joined by hours and hours by minutes, and a second part of zero is dropped: 2 days
    // and 1800 s read "2d left". The spare seconds, such as the 30 in 5 * 60 + 30, are used up
    // while the popup opens, so the text does not slip to the next lower minute. A mail already
    // expired reads like one with under a minute left.
    const std::vector<Case> cases = {
        {2 * 86400 + 5 * 3600 + 59, "2d 05h left"}, {2 * 86400 + 1800, "2d left"}, {3 * 3600 + 30, "3h left"},
        {3 * 3600 + 5 * 60 + 30, "3h 05m left"},         {5 * 60 + 30, "5m left"},     {40, "Less than a minute"},
        {-100, "Less than a minute"},
    };
    // UTC, nine hours ahead and five hours behind. The texts must not change, as the expiry and
    // the clock are both counted in UTC.
    for (int offsetMinutes : {0, 540, -300}) {
        SCOPED_TRACE("UTC offset " + std::to_string(offsetMinutes) + " min");
        engine.wallClock().SetZone(offsetMinutes, "Test");
        // A few at a time: only the rows that fit the list's window exist.
        for (std::size_t first = 0; first < cases.size(); first += 3) {
            std::vector<P_Mailbox> mails;
            // The seven cases are opened in groups of 3, 3 and 1. Ids are the case index plus one,
            // which is how the row is found again below.
            for (std::size_t i = first; i < cases.size() && i < first + 3; ++i)
                mails.push_back(Mail(static_cast<std::int64_t>(i) + 1, 0, "", 0, 0, kNow + cases[i].span));
            OpenWith(mails);
            for (std::size_t i = first; i < cases.size() && i < first + 3; ++i) {
                UIMailItem* row = Row(static_cast<std::int64_t>(i) + 1);
                ASSERT_TRUE(row) << i;
                // PlainText leaves out the markup, so the wording is compared here and the
                // presence of the tag on the raw text below.
                EXPECT_EQ(row->textTime->PlainText(), cases[i].text) << cases[i].span;
                EXPECT_NE(row->textTime->text.find("<font-weight="), std::string::npos);
            }
            popup->gameObject().SetActive(false);
        }
    }
}

TEST_F(MailboxTest, RowsDrawMessagesRewardsAndOutOfRangeExpiry) {
    P_Mailbox args = Mail(1, 0, "GOLD:5,ENERGY:2");
    args.text = "TEXT_FRIEND_INVITEURL";  // "{0} invites you to a match! Friend code: {1}"
    args.etc = {"Ann", "77"};
    P_Mailbox tooFew = Mail(2, 0, "GOLD:5,ENERGY:2,GOLD:7", 1, 1);
    tooFew.text = "TEXT_FRIEND_INVITEURL";
    tooFew.etc = {"Ann"};
    // This expiry lies far beyond the year 9999. The row then shows the raw number with an error
    // text instead of a time left.
    P_Mailbox farAway = Mail(3, 0, "GOLD:1,GOLD:2,GOLD:3,GOLD:4", 0, 0, 400000000000LL);
    OpenWith({args, tooFew, farAway, Mail(4, 0, "GOLD:9")});

    EXPECT_EQ(Row(1)->textMessage->text, "Ann invites you to a match! Friend code: 77");
    EXPECT_EQ(Row(2)->textMessage->text, "{0} invites you to a match! Friend code: {1}") << "a format that does not fit its arguments shows as it is";
    EXPECT_EQ(Row(3)->textTime->text, "400000000000 the expiry is outside the calendar");
    struct Grid {
        std::int64_t id;
        std::size_t cells;
        float spacing;
    };
    // The spacing follows the number of rewards: 100 for two, 50 for three, and 9 for both one and
    // four.
    for (const Grid& g : {Grid{1, 2, 100}, Grid{2, 3, 50}, Grid{3, 4, 9}, Grid{4, 1, 9}}) {
        SCOPED_TRACE(g.id);
        UIMailItem* row = Row(g.id);
        EXPECT_EQ(row->lstBackground.size(), g.cells);
        EXPECT_EQ(row->gridReward->spacing.x, g.spacing);
    }
    // The third reward is GOLD:7. This mail was made with its reward flag set, hence the grey
    // icons checked next.
    EXPECT_EQ(Row(2)->lstAmount[2]->text, "X7");
    EXPECT_TRUE(Row(2)->lstEffectBackground[1]->isGrayScale()) << "taken";
    EXPECT_FALSE(Row(1)->lstEffectBackground[1]->isGrayScale());
    EXPECT_TRUE(Row(2)->btnDelete->gameObject().activeSelf());
    EXPECT_FALSE(Row(1)->btnDelete->gameObject().activeSelf());
}

TEST_F(MailboxTest, TakingDeletingAndAFailedReplyEachRemoveTheMailOnce) {
    OpenWith({Mail(7, 0, "GOLD:5", 0, 1), Mail(8, 0, "GOLD:6", 0, 1), Mail(9, 0, "GOLD:7", 0, 1)});
    ASSERT_EQ(popup->tabType, UIMailPopup::TAB_TYPE::NORMAL);

    ReplyOpen(true);
    Tap(Row(7)->button.get());
    ASSERT_TRUE(WaitFor("ToS_MAIL_OPEN", 1));
    // Unlike a mail that may not be deleted, this one leaves the list as soon as its reward is
    // taken.
    EXPECT_EQ(ShownIds(), (std::vector<std::int64_t>{8, 9}));
    EXPECT_FALSE(DialogShown());

    // The server did not handle the deletion: the message, and the mail leaves the list on the
    // device; the completion that follows finds nothing more to remove.
    ReplyOpen(false);
    Settle();
    Tap(Row(8)->btnDelete.get());
    ASSERT_TRUE(WaitFor("ToS_MAIL_OPEN", 2));
    EXPECT_EQ(Sent("ToS_MAIL_OPEN", 1)["mailboxId"], 8);
    EXPECT_EQ(Sent("ToS_MAIL_OPEN", 1)["noCompensatedFlag"], 1);
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(DialogText(), Util::AddTagText("The mail could not be opened. Please try again."));
    EXPECT_EQ(ShownIds(), (std::vector<std::int64_t>{9}));
    // The data behind the list shrinks with it: three mails, one taken, one deleted, one left.
    EXPECT_THAT(GameData::lstMailBox.size(), 1u);
}

TEST_F(MailboxTest, AnAdvertMailPaysAfterItsVideo) {
    int goldRedraws = 0;
    UiServiceHooks::refreshGold = [&] { ++goldRedraws; };
    // A mail with the id -2 is drawn as an advert: its own object and a plain amount replace the
    // reward grid.
    OpenWith({Mail(-2, 0, "GOLD:15"), Mail(4, 0)});
    UIMailItem* advert = Row(-2);
    EXPECT_TRUE(Shown(advert->objAD));
    EXPECT_FALSE(advert->gridReward->gameObject().activeSelf());
    EXPECT_EQ(advert->textFreeGold->text, "15");

    ReplyOpen(true, {"GOLD:15"});
    // Kept as a starting value, because opening the popup has already added clicks of its own.
    const int clicks = Clicks();
    Tap(advert->button.get());
    ASSERT_TRUE(WaitFor("ToS_MAIL_OPEN"));
    EXPECT_EQ(videosShown, 1);
    EXPECT_EQ(Sent("ToS_MAIL_OPEN")["mailboxId"], -2);
    EXPECT_EQ(ShownIds(), (std::vector<std::int64_t>{4}));
    EXPECT_EQ(goldRedraws, 1);
    EXPECT_EQ(Clicks(), clicks + 1);

    // A mail without reward takes no tap.
    Tap(Row(4)->button.get());
    // Gives an unwanted request time to go out. The count stays at the one sent for the advert.
    engine.RunFrames(3);
    EXPECT_EQ(peer.Requests("ToS_MAIL_OPEN").size(), 1u);
}

}  // namespace
}  // namespace Brindle::ProgressTesting
