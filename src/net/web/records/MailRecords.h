/*
 * Models the mailbox, reward, invitation and friend-list messages as comparable value structs that
 * a visitor can walk by field name. Three replies build on ToC_REWARD_COUNTS, so their walk has
 * three levels: the packet base, the shared reward and counts, then the reply's own fields. The
 * other records go straight from the packet base to their own members. Nothing is validated here,
 * so ranges and missing lists are the caller's concern.
 */
#pragma once
// Request and reply records of the mailbox, the mission and milestone rewards, the friend
// invitation, the friend list and the review-prompt question.
#include "net/web/records/WebRecords.h"

namespace Brindle {

BRINDLE_WEB_BASE_ONLY_RECORD(ToS_MAIL_LIST, ToS_PACKETBASE)

struct ToC_MAIL_LIST : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_MAIL_LIST";
    // The type allows both an empty list and no list at all, so code that shows the mails must
    // cope with either.
    std::optional<std::vector<P_Mailbox>> mailboxList;
    bool operator==(const ToC_MAIL_LIST&) const = default;
};
void Fields(auto& v, ToC_MAIL_LIST& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("mailboxList", r.mailboxList);
}

// The reward a reply grants and the counts it leaves, at the head of the mail, milestone and
// mission replies.
struct ToC_REWARD_COUNTS : ToC_PACKETBASE {
    // This struct declares no className because it serves as a base; each reply built on it names
    // itself.
    std::optional<std::vector<std::string>> addResult;
    std::int64_t gold = 0;
    std::int64_t energy = 0;
    int dailyBonusTicket = 0;
    int superBonusTicket = 0;
    bool operator==(const ToC_REWARD_COUNTS&) const = default;
};
// This overload also accepts a derived reply through the implicit conversion to its base. A new
// reply built on ToC_REWARD_COUNTS without its own Fields would therefore still compile, and its
// own members would silently be left out.
void Fields(auto& v, ToC_REWARD_COUNTS& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("addResult", r.addResult);
    v("gold", r.gold);
    v("energy", r.energy);
    v("dailyBonusTicket", r.dailyBonusTicket);
    v("superBonusTicket", r.superBonusTicket);
}

struct ToS_MAIL_OPEN : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_MAIL_OPEN";
    std::int64_t mailboxId = 0;
    // The default 0 opens the mail with its reward, so deleting without it must be asked for by
    // setting 1.
    std::int8_t noCompensatedFlag = 0;  // 1: delete without taking the reward
    bool operator==(const ToS_MAIL_OPEN&) const = default;
};
void Fields(auto& v, ToS_MAIL_OPEN& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("mailboxId", r.mailboxId);
    v("noCompensatedFlag", r.noCompensatedFlag);
}

// The defaulted operator== compares the inherited reward and counts as well as the flag. Without
// its own operator==, two of these would be compared by the base's and a differing successMailRwd
// would go unnoticed.
struct ToC_MAIL_OPEN : ToC_REWARD_COUNTS {
    static constexpr std::string_view className = "ToC_MAIL_OPEN";
    // Zero, also the default, says that the mail was not handled, so look here before using the
    // inherited counts.
    std::int8_t successMailRwd = 0;  // non-zero when the mail was handled
    bool operator==(const ToC_MAIL_OPEN&) const = default;
};
void Fields(auto& v, ToC_MAIL_OPEN& r) {
    // The cast stops at the nearest base on purpose: a cast straight to ToC_PACKETBASE would also
    // compile, but would skip the five reward fields.
    Fields(v, static_cast<ToC_REWARD_COUNTS&>(r));
    v("successMailRwd", r.successMailRwd);
}

struct ToS_REWARD_MILESTONE : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_REWARD_MILESTONE";
    std::int64_t milestoneRwdIdx = 0;
    bool operator==(const ToS_REWARD_MILESTONE&) const = default;
};
void Fields(auto& v, ToS_REWARD_MILESTONE& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("milestoneRwdIdx", r.milestoneRwdIdx);
}

struct ToC_REWARD_MILESTONE : ToC_REWARD_COUNTS {
    static constexpr std::string_view className = "ToC_REWARD_MILESTONE";
    int milestoneComIdx = 0;
    // A plain int here but 64-bit in ToS_REWARD_MILESTONE, so compare the two in 64 bits and do
    // not narrow the request's value.
    int milestoneRwdIdx = 0;
    bool operator==(const ToC_REWARD_MILESTONE&) const = default;
};
void Fields(auto& v, ToC_REWARD_MILESTONE& r) {
    Fields(v, static_cast<ToC_REWARD_COUNTS&>(r));
    v("milestoneComIdx", r.milestoneComIdx);
    v("milestoneRwdIdx", r.milestoneRwdIdx);
}

struct ToS_REWARD_MISSION : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_REWARD_MISSION";
    std::int8_t missionType = 0;  // 0 = daily
    std::string missionId;
    // Holds at most 127. A larger count wraps when assigned: 200 would be stored as -56.
    std::int8_t rewardCount = 0;
    bool operator==(const ToS_REWARD_MISSION&) const = default;
};
void Fields(auto& v, ToS_REWARD_MISSION& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("missionType", r.missionType);
    v("missionId", r.missionId);
    v("rewardCount", r.rewardCount);
}

struct ToC_REWARD_MISSION : ToC_REWARD_COUNTS {
    static constexpr std::string_view className = "ToC_REWARD_MISSION";
    // Only daily missions have a list here, although missionType in the request leaves room for
    // other types.
    std::optional<std::vector<P_Mission>> dailyMissionDatas;
    bool operator==(const ToC_REWARD_MISSION&) const = default;
};
void Fields(auto& v, ToC_REWARD_MISSION& r) {
    Fields(v, static_cast<ToC_REWARD_COUNTS&>(r));
    v("dailyMissionDatas", r.dailyMissionDatas);
}

struct ToS_INVITE_FRIEND : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_INVITE_FRIEND";
    // Text, unlike the 64-bit reqUserId of the legend and team requests, so nothing here ensures
    // that it is a number.
    std::string inviteUserId;  // the inviter's id from the deep link
    bool operator==(const ToS_INVITE_FRIEND&) const = default;
};
void Fields(auto& v, ToS_INVITE_FRIEND& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("inviteUserId", r.inviteUserId);
}

struct ToC_INVITE_FRIEND : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_INVITE_FRIEND";
    std::optional<std::vector<P_Mailbox>> mailboxList;
    std::int8_t newMail = 0;  // not read
    bool operator==(const ToC_INVITE_FRIEND&) const = default;
};
void Fields(auto& v, ToC_INVITE_FRIEND& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("mailboxList", r.mailboxList);
    v("newMail", r.newMail);
}

struct ToS_FRIEND_DATA : ToS_PACKETBASE {
    static constexpr std::string_view className = "ToS_FRIEND_DATA";
    // Both lists are plain vectors, so an empty one is how to say that nobody is added or removed.
    // One request can carry both, and nothing here removes duplicates or stops an id from standing
    // in both lists.
    std::vector<std::string> addFriendIds;
    std::vector<std::string> delFriendIds;
    bool operator==(const ToS_FRIEND_DATA&) const = default;
};
void Fields(auto& v, ToS_FRIEND_DATA& r) {
    Fields(v, static_cast<ToS_PACKETBASE&>(r));
    v("addFriendIds", r.addFriendIds);
    v("delFriendIds", r.delFriendIds);
}

struct ToC_FRIEND_DATA : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_FRIEND_DATA";
    std::optional<std::vector<P_FriendData>> friendDatas;
    bool operator==(const ToC_FRIEND_DATA&) const = default;
};
void Fields(auto& v, ToC_FRIEND_DATA& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("friendDatas", r.friendDatas);
}

BRINDLE_WEB_BASE_ONLY_RECORD(ToS_REVIEW_POPUP, ToS_PACKETBASE)

struct ToC_REVIEW_POPUP : ToC_PACKETBASE {
    static constexpr std::string_view className = "ToC_REVIEW_POPUP";
    // A record left at 0 does not permit the prompt, so an unfilled reply keeps it hidden.
    std::int8_t reviewPopup = 0;  // 1 = the prompt may be shown
    bool operator==(const ToC_REVIEW_POPUP&) const = default;
};
void Fields(auto& v, ToC_REVIEW_POPUP& r) {
    Fields(v, static_cast<ToC_PACKETBASE&>(r));
    v("reviewPopup", r.reviewPopup);
}

} // namespace Brindle
