// The team chat line: its fields by kind, refused and unknown lines, and outside text that must
// not turn into markup or another sender.
#include "data/GuildChatData.h"

#include "data/GameData.h"
#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Brindle {
namespace {


// Larger than 32 bits can hold (4294967295), so an id cut short anywhere on the way would no
// longer match. The table's lines spell the same number out as text.
constexpr std::int64_t kMe = 5'000'000'001LL;

// The defaults are what a record must hold when its kind leaves a field unset, so a row lists
// values only as far as the last one that matters.
struct LineCase {
    const char* name;
    const char* line;
    bool parsed;
    GuildChatType type;
    std::int64_t time = 0;
    std::int64_t userId = -1;
    int guildNum = -1;
    const char* message = "";
    const char* booster = "";
    const char* info = "";
    bool isMe = false;
    bool isGrade = false;
};

// GoogleTest prints a failing parameter through this; it is found by argument lookup, so it has to
// stay in the namespace of LineCase.
std::ostream& operator<<(std::ostream& os, const LineCase& c) { return os << c.name; }

// Some rows sit just past a limit: 4294967396 is 2^32 + 100 and would read as 100 if cut to 32
// bits, and member number 300 does not fit a byte. In notices the argument is wrapped in noparse
// tags, and a closing tag inside it is broken after its '<' so that it cannot end the wrapping.
// UnknownKind differs from a refused line: the parse succeeds, but the type stays none.
const LineCase kLines[] = {
    {"Chat", "TEAM_USER_CHAT|1767225600|hello team|7", true, GuildChatType::chat, 1767225600, 7, -1, "hello team"},
    {"OwnChat", "TEAM_USER_CHAT|5|mine|5000000001", true, GuildChatType::chat, 5, kMe, -1, "mine", "", "", true},
    // The sender is the last field: a text holding '|' cannot name another sender.
    {"ChatTextWithBar", "TEAM_USER_CHAT|5|a|7|5000000001", true, GuildChatType::chat, 5, kMe, -1, "a|7", "", "", true},
    {"ChatOfThreeFields", "TEAM_USER_CHAT|5|hello", false, GuildChatType::none},
    {"ChatTimeBeyond32Bits", "TEAM_USER_CHAT|4294967396|late|7", true, GuildChatType::chat, 4294967396LL, 7, -1, "late"},
    {"ChatWithBadSender", "TEAM_USER_CHAT|5|hi|seven", false, GuildChatType::none},
    {"ChatWithBadTime", "TEAM_USER_CHAT|noon|hi|7", false, GuildChatType::none},
    {"Booster", "TEAM_USER_BOOSTER|9|x|BST_003,2,7", true, GuildChatType::booster, 9, 7, 2, "", "BST_003"},
    {"BoosterFifthFieldIgnored", "TEAM_USER_BOOSTER|9|x|BST_003,2,7|extra", true, GuildChatType::booster, 9, 7, 2, "",
     "BST_003"},
    {"BoosterOfTwoPieces", "TEAM_USER_BOOSTER|9|x|BST_003,2", false, GuildChatType::none},
    {"BoosterMemberNumberBeyondByte", "TEAM_USER_BOOSTER|9|x|BST_003,300,7", false, GuildChatType::none},
    {"Join", "TEAM_SYSTEM_MSG_JOIN|3|x|Kim", true, GuildChatType::notice, 3, -1, -1,
     "<noparse>Kim</noparse> joined the team"},
    {"NoticeArgumentWithMarkup", "TEAM_SYSTEM_MSG_KICK|3|x|<color=red>Kim</noparse>", true, GuildChatType::notice, 3, -1,
     -1, "<noparse><color=red>Kim<</noparse><noparse>/noparse></noparse> was removed"},
    {"LeaderChangedWithoutText", "TEAM_SYSTEM_MSG_LEADER_CHANGED|3|x|Lee", true, GuildChatType::notice, 3, -1, -1,
     "TEAM_SYSTEM_MSG_LEADER_CHANGED"},
    {"GradeUp", "TEAM_SYSTEM_MSG_GRADEUP|4|7|S2", true, GuildChatType::member, 4, 7, -1, "", "", "S2", false, true},
    {"Streak", "TEAM_SYSTEM_MSG_STREAK|4|7|10", true, GuildChatType::member, 4, 7, -1, "", "", "10"},
    {"StreakOfNoMember", "TEAM_SYSTEM_MSG_STREAK|4||10", false, GuildChatType::none},
    {"UnknownKind", "TEAM_SYSTEM_MSG_PARTY|4|7|10", true, GuildChatType::none},
    {"UnknownKindOfThreeFields", "TEAM_SYSTEM_MSG_PARTY|4|7", false, GuildChatType::none},
    {"Empty", "", false, GuildChatType::none},
};

class GuildChatLineTest : public ::testing::TestWithParam<LineCase> {
protected:
    // The engine member is built before this body runs and destroyed after the destructor's body,
    // so the global state is set and cleared while an engine exists.
    GuildChatLineTest() {
        GameData::ResetMemoryState();
        GameData::myData = std::make_shared<P_PlayerStatsData>();
        // Chat lines from this id are the ones expected to come out with cIsMe set.
        GameData::myData->userId = kMe;
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", 10);
        TextDataManager::ClearAll();
        // There is no entry for TEAM_SYSTEM_MSG_LEADER_CHANGED; the LeaderChangedWithoutText row
        // depends on that, since its message is then the key itself.
        TextDataManager::PatchText(R"({"name": ["ID", "en"],
            "TEAM_SYSTEM_MSG_JOIN": ["TEAM_SYSTEM_MSG_JOIN", "{0} joined the team"],
            "TEAM_SYSTEM_MSG_KICK": ["TEAM_SYSTEM_MSG_KICK", "{0} was removed"]})");
    }
    ~GuildChatLineTest() override {
        TextDataManager::ClearAll();
        GameData::ResetMemoryState();
    }
    Testing::TestEngine engine;
};

TEST_P(GuildChatLineTest, ReadsTheFieldsOfItsKind) {
    const LineCase& c = GetParam();
    GuildChatData record;
    EXPECT_EQ(record.ParseChatData(c.line), c.parsed);
    EXPECT_EQ(record.chatType, c.type);
    // With type none only the result and the type are compared, which covers both the refused
    // lines and the accepted line of unknown kind.
    if (c.type == GuildChatType::none) return;
    EXPECT_EQ(record.time, c.time);
    EXPECT_EQ(record.bUserId, c.userId);
    EXPECT_EQ(record.bGuildNum, c.guildNum);
    EXPECT_EQ(record.message, c.message);
    EXPECT_EQ(record.bBoosterInfo, c.booster);
    EXPECT_EQ(record.info, c.info);
    EXPECT_EQ(record.cIsMe, c.isMe);
    EXPECT_EQ(record.isGrade, c.isGrade);
    EXPECT_FALSE(record.bHelpUserId);
}

// The row's name becomes part of the test name, so a new row needs a unique name made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Lines, GuildChatLineTest, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Brindle
