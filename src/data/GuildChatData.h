#pragma once
// One record of the team room: a member's chat line, a booster request, member news or a system
// notice. The community server sends each as one chat line, four fields joined by '|':
//
//   TEAM_USER_CHAT|<time>|<text>|<sender's user id>
//   TEAM_USER_BOOSTER|<time>|<not read>|<booster id>,<member number>,<user id>
//   TEAM_SYSTEM_MSG_JOIN|<time>|<not read>|<argument>        (also _LEAVE, _KICK, _LEADER_CHANGED)
//   TEAM_SYSTEM_MSG_GRADEUP|<time>|<user id>|<league id>     (and _STREAK with the win count)
//
//   GuildChatData record;
//   if (record.ParseChatData(line) && record.chatType == GuildChatType::chat) ... record.message ...
//
// A chat line's sender is its last field and its text everything between the time and the sender,
// so a text holding '|' can never name another sender. Times are seconds since 1970 (UTC), 64-bit.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brindle {

enum class GuildChatType : std::int32_t { none = 0, booster = 1, chat = 2, member = 3, notice = 4 };

class GuildChatData {
public:
    std::int8_t bGuildNum = -1;  // the requester's member number (booster); -1 otherwise
    std::int64_t bUserId = -1;   // sender, requester or the member the news is about; -1 for notices
    std::string message;         // chat text, or the finished notice text (its argument escaped)
    std::int64_t time = 0;
    GuildChatType chatType = GuildChatType::none;
    std::string bBoosterInfo;                             // requested booster id ("BST_003")
    std::optional<std::vector<std::string>> bHelpUserId;  // helpers' user ids in decimal; absent: none named
    int bHelpCnt = 0;
    bool cIsMe = false;    // a chat line the player wrote
    bool isGrade = false;  // member news: a league grade-up (else a win streak)
    std::string info;      // member news: league id or win count

    // Fills the record from one chat line. False, and the kind left none, for a line of fewer than
    // four fields or one of a known kind whose numbers or booster field do not read; a line of
    // another kind is read as none and gives true.
    bool ParseChatData(std::string_view data);

    static constexpr std::string_view TEAM_USER_CHAT = "TEAM_USER_CHAT";
    static constexpr std::string_view TEAM_USER_BOOSTER = "TEAM_USER_BOOSTER";
    static constexpr std::string_view TEAM_SYSTEM_MSG_GRADEUP = "TEAM_SYSTEM_MSG_GRADEUP";
    static constexpr std::string_view TEAM_SYSTEM_MSG_STREAK = "TEAM_SYSTEM_MSG_STREAK";
};

}  // namespace Brindle
