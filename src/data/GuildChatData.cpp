/*
 * Turns one '|'-joined line of the team room into a typed record. The first field picks the
 * branch, and the time is parsed up front because the known kinds share it. Each branch reads its
 * numbers into optionals before it assigns a member, so a false return leaves the record as it
 * was. Members that a branch does not use are not reset, so give ParseChatData a fresh record for
 * each line.
 */
#include "data/GuildChatData.h"

#include <array>

#include "base/Numbers.h"
#include "base/Text.h"
#include "data/GameData.h"
#include "data/TextDataManager.h"
#include "data/Util.h"

namespace Brindle {

namespace {

constexpr std::array<std::string_view, 4> kNotices = {"TEAM_SYSTEM_MSG_JOIN", "TEAM_SYSTEM_MSG_LEAVE",
                                                      "TEAM_SYSTEM_MSG_KICK", "TEAM_SYSTEM_MSG_LEADER_CHANGED"};

std::optional<std::int64_t> Id(std::string_view text) { return Base::TryParseInt64(text, Base::kExactNumber); }

std::optional<std::int8_t> MemberNumber(std::string_view text) {
    // Bounds the value to the int8 range before the cast, so 200 is refused instead of wrapping to
    // -56.
    const auto n = Base::TryParseIntegerIn<int>(text, -128, 127, Base::kExactNumber);
    if (!n) return std::nullopt;
    return static_cast<std::int8_t>(*n);
}

bool IsNotice(std::string_view kind) {
    for (std::string_view notice : kNotices)
        if (kind == notice) return true;
    return false;
}

}  // namespace

bool GuildChatData::ParseChatData(std::string_view data) {
    const std::vector<std::string_view> fields = Base::SplitText(data, '|');
    if (fields.size() < 4) return false;
    const std::string_view kind = fields[0];
    const bool known = kind == TEAM_USER_CHAT || kind == TEAM_USER_BOOSTER || IsNotice(kind) ||
                       kind == TEAM_SYSTEM_MSG_GRADEUP || kind == TEAM_SYSTEM_MSG_STREAK;
    if (!known) return true;  // a kind of a newer server: shown as nothing
    const std::optional<std::int64_t> at = Id(fields[1]);
    if (!at) return false;

    if (kind == TEAM_USER_CHAT) {
        const std::optional<std::int64_t> sender = Id(fields.back());
        if (!sender) return false;
        std::string text(fields[2]);
        // Puts back the bars that the split removed: a text "a|b" makes five fields, so i takes
        // only the value 3 and appends "|b", while the sender in the last field stays out.
        for (std::size_t i = 3; i + 1 < fields.size(); ++i) (text += '|') += fields[i];
        message = std::move(text);
        bUserId = *sender;
        bGuildNum = -1;
        // Without player data no line counts as the player's own.
        cIsMe = GameData::myData && GameData::myData->userId == *sender;
        chatType = GuildChatType::chat;
    } else if (kind == TEAM_USER_BOOSTER) {
        const std::vector<std::string_view> pieces = Base::SplitText(fields[3], ',');
        if (pieces.size() < 3) return false;
        const std::optional<std::int8_t> number = MemberNumber(pieces[1]);
        const std::optional<std::int64_t> requester = Id(pieces[2]);
        if (!number || !requester) return false;
        bBoosterInfo = std::string(pieces[0]);
        bGuildNum = *number;
        bUserId = *requester;
        chatType = GuildChatType::booster;
    } else if (IsNotice(kind)) {
        const std::string argument = Util::NoParseText(fields[3]);
        message = TextDataManager::GetText(kind, false, std::span<const std::string>(&argument, 1));
        bGuildNum = -1;
        bUserId = -1;
        chatType = GuildChatType::notice;
    } else {
        // Grade-up and streak news share one layout; isGrade tells them apart and info stays
        // unparsed text.
        const std::optional<std::int64_t> subject = Id(fields[2]);
        if (!subject) return false;
        bUserId = *subject;
        isGrade = kind == TEAM_SYSTEM_MSG_GRADEUP;
        info = std::string(fields[3]);
        bGuildNum = -1;
        chatType = GuildChatType::member;
    }
    time = *at;
    return true;
}

}  // namespace Brindle
