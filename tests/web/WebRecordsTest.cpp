/*
 * Checks how web records turn into JSON and back, and the text rules around them: splitting a
 * reply into name and JSON, which addresses a request may go to, and what a log line keeps. The
 * round-trip tests let Filler walk a record through Fields, write it with Dump, read it back with
 * Parse and compare; FieldCounter then walks the same record to count its keys. AllRecords names
 * its records by hand, while ForEachWebCommand supplies the request and reply of each command.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "net/web/records/WebCommands.h"
#include "net/web/records/WebRecords.h"
#include "net/web/records/WebText.h"
#include "peer/WebPeer.h"

namespace Brindle {
namespace {

using ::testing::HasSubstr;

// Gives every field of a record a value unlike a new record's: 64-bit fields beyond 32 bits,
// texts outside ASCII, two entries in each list and map, every optional present.
struct Filler {
    // Counts Fill calls, those for containers and optionals included, so neighbouring fields get
    // different numbers. The record itself takes 1, so a plain int as its first field sees n = 2
    // and gets the value 3.
    std::int64_t n = 0;
    template <class F> void operator()(const char*, F& field) { Fill(field); }

    template <class T> void Fill(T& v) {
        ++n;
        if constexpr (std::is_same_v<T, bool>) {
            v = true;
        } else if constexpr (std::is_integral_v<T>) {
            // n % 100 + 1 stays within 1 to 100, which fits a signed 8-bit field and is never 0;
            // it repeats after 100 steps. A 64-bit field gets 5,000,000,000 plus n, which a reader
            // that narrows to 32 bits would change.
            v = sizeof(T) == 8 ? static_cast<T>(5'000'000'000LL + n) : static_cast<T>(n % 100 + 1);
        } else if constexpr (std::is_same_v<T, std::string>) {
            v = "t" + std::to_string(n) + "\xED\x95\x9C";  // Hangul
        } else if constexpr (WebJson::detail::IsOptional<T>::value) {
            v.emplace();
            Fill(*v);
        } else if constexpr (WebJson::detail::IsVector<T>::value) {
            v.resize(2);
            for (auto& item : v) Fill(item);
        } else if constexpr (WebJson::detail::IsTextMap<T>::value) {
            for (const char* key : {"k1", "k2"}) {
                typename T::mapped_type item{};
                Fill(item);
                v.emplace(key, std::move(item));
            }
        } else {
            // Whatever is none of the kinds above is taken as a nested record: Fields calls
            // operator() for its members, which leads back to Fill.
            Fields(*this, v);
        }
    }
};

struct FieldCounter {
    std::size_t count = 0;
    template <class F> void operator()(const char*, F&) { ++count; }
};

template <class R> class WebRecordRoundTrip : public ::testing::Test {};
using AllRecords =
    ::testing::Types<P_Popup, P_PlayerStatsData, P_TodayLeagueData, P_Mission, P_TodayBoosterData, P_Price, P_Mailbox,
                     P_FriendData, P_LegendLeagueData, P_HallOfFameData, P_GuildMemberData, P_GuildInfoData,
                     P_GuildBooster, P_LinkPlatform, P_LinkPlatformStatus, ToS_PACKETBASE, ToC_PACKETBASE, ToS_AUTH,
                     ToC_AUTH, ToS_INIT, ToC_INIT, ToS_REFRESH, ToS_REFRESH_TIME, ToC_REFRESH, ToC_REFRESH_TIME,
                     ToC_ERROR>;
TYPED_TEST_SUITE(WebRecordRoundTrip, AllRecords);

// A record with every field set survives writing and reading, and every field has a key of its own.
template <class R> void ExpectRoundTrip() {
    R original{};
    Filler filler;
    filler.Fill(original);
    const std::string text = WebJson::Dump(original);
    std::string why;
    const auto back = WebJson::Parse<R>(text, &why);
    ASSERT_TRUE(back) << why << "\n" << text;
    EXPECT_EQ(*back, original) << text;
    EXPECT_EQ(WebJson::Dump(*back), text);
    FieldCounter fields;
    Fields(fields, original);
    // A JSON object holds a key once. If two of five fields wrote the same key, the object would
    // have 4 entries against a count of 5.
    EXPECT_EQ(WebJson::ParseJson(text).size(), fields.count) << "a field without its own key";
}

TYPED_TEST(WebRecordRoundTrip, KeepsEveryKeyAndValue) { ExpectRoundTrip<TypeParam>(); }

template <class R> std::string FilledJson() {
    R record{};
    Filler filler;
    filler.Fill(record);
    return WebJson::Dump(record);
}

TEST(WebRecords, EveryCommandsRequestAndReplyKeepEveryKeyAndValue) {
    // The count keeps the test from passing when the loop visits nothing, and makes an added or
    // dropped command show up here.
    std::size_t commands = 0;
    ForEachWebCommand([&]<class Request, class Reply>() {
        SCOPED_TRACE(std::string(Request::className));
        ExpectRoundTrip<Request>();
        ExpectRoundTrip<Reply>();
        // Cutting the four characters of ToS_ or ToC_ leaves the shared part, so ToS_MAIL_OPEN has
        // to be paired with ToC_MAIL_OPEN.
        EXPECT_EQ(Request::className.substr(4), Reply::className.substr(4));
        ++commands;
    });
    EXPECT_EQ(commands, 50u);  // the commands beyond login, start-up data and refresh
}

// The stand-in's canned replies are files people edit: each command has one, and each reads as
// its command's reply record.
TEST(WebRecords, TheStandInHasACannedReplyOfEveryCommandThatReadsAsItsRecord) {
    const Testing::WebPeer peer;
    ForEachWebCommand([&]<class Request, class Reply>() {
        const std::string cmd(Request::className);
        std::string why;
        const std::string body = peer.CannedReply(cmd, &why);
        // An ASSERT in the lambda returns from that call alone, so one bad reply does not hide
        // those of later commands.
        ASSERT_FALSE(body.empty()) << cmd << ": " << why;
        const auto reply = WebText::SplitReply(body);
        ASSERT_TRUE(reply) << cmd;
        EXPECT_EQ(reply->name, Reply::className);
        EXPECT_TRUE(WebJson::Parse<Reply>(reply->json, &why)) << cmd << ": " << why;
    });
    std::string why;
    EXPECT_TRUE(peer.CannedReply("ToS_NO_SUCH_COMMAND", &why).empty());
    EXPECT_THAT(why, HasSubstr("no canned reply"));
}

TEST(WebRecords, KeysAreSpeltAsTheServerSpellsThem) {
    struct Case {
        std::string json;
        std::string key;
    };
    const Case cases[] = {
        {WebJson::Dump(ToC_INIT{}), "todayBoosterResetTm"},
        {WebJson::Dump(ToC_REFRESH{}), "todayBossterResetTm"},
        {WebJson::Dump(ToC_REFRESH{}), "legendLegueResetTm"},
        {WebJson::Dump(ToC_INIT{}), "adFreeGoldresetTm"},
        {WebJson::Dump(P_PlayerStatsData{}), "StraightWinCnt"},
        {WebJson::Dump(P_TodayBoosterData{}), "TBId"},
        {WebJson::Dump(ToS_AUTH{}), "platformUserId02"},
        {WebJson::Dump(ToC_USE_DAILYBONUS_TICKET{}), "rewradSpin"},
        {FilledJson<ToC_LEGEND_DATA>(), "LLDatas"},
        {FilledJson<ToC_HOF_TOP_RANK>(), "HOFDatas"},
        {FilledJson<ToC_TODAYS_LEAGUE_DATA>(), "TLDatas"},
        {FilledJson<ToC_GUILD_RANKING>(), "guildRankLst"},
        {WebJson::Dump(ToS_MAIL_OPEN{}), "noCompensatedFlag"},
    };
    // The quotes and colon make the match cover the whole key in its exact case, so a longer key
    // that contains it does not count.
    for (const auto& c : cases) EXPECT_THAT(c.json, HasSubstr("\"" + c.key + "\":")) << c.key;
    // ToC_INIT writes todayBooster where ToC_REFRESH writes todayBosster, so evening out the two
    // spellings would change a key of the exchange.
    EXPECT_THAT(WebJson::Dump(ToC_REFRESH{}), ::testing::Not(HasSubstr("todayBoosterResetTm")));
}

// What a reply may hold, and which values fail the whole record (and where).
TEST(WebRecords, ValuesOfAnotherKindOrWidthFailTheRecord) {
    struct Case {
        const char* json;
        bool reads;
        const char* where = "";
    };
    // gold takes the full 64-bit range, chgCrown 32 bits and feverEffect 8 bits, and one past the
    // limit fails instead of wrapping. 1e3 is refused though its value is whole, since it is
    // written as a floating-point number. A null field is accepted but a null list entry is not.
    // The path joins nested records with dots, counts list entries from 0 and quotes map keys.
    const Case cases[] = {
        {R"({"gold":null,"unknown":[1,{"a":2}]})", true},
        {R"({"gold":9223372036854775807,"feverEffect":-128,"chgCrown":2147483647})", true},
        {R"({"gold":9223372036854775808})", false, "gold"},
        {R"({"gold":"5"})", false, "gold"},
        {R"({"gold":1.5})", false, "gold"},
        {R"({"gold":1e3})", false, "gold"},
        {R"({"feverEffect":128})", false, "feverEffect"},
        {R"({"feverEffect":-129})", false, "feverEffect"},
        {R"({"chgCrown":2147483648})", false, "chgCrown"},
        {R"({"adViewCountMsn":1})", false, "adViewCountMsn"},
        {R"({"nickName":7})", false, "nickName"},
        {R"({"myData":{"crown":"x"}})", false, "myData.crown"},
        {R"({"tbDatas":[{"price":1},{"price":true}]})", false, "tbDatas[1].price"},
        {R"({"tbDatas":[null]})", false, "tbDatas[0]"},
        {R"({"tbDatas":{}})", false, "tbDatas"},
        {R"({"boosterList":{"BST_001":"2"}})", false, R"(boosterList["BST_001"])"},
        {R"({"myData":[]})", false, "myData"},
        {R"([])", false},
        {R"("text")", false},
        {R"({"gold":)", false},
        {"", false},
    };
    for (const auto& c : cases) {
        std::string why;
        const auto record = WebJson::Parse<ToC_INIT>(c.json, &why);
        EXPECT_EQ(record.has_value(), c.reads) << c.json << " " << why;
        // Rows without a path still have to fail, but their message is left open, as for broken
        // JSON or a top level that is no object.
        if (!c.reads && *c.where) {
            EXPECT_EQ(why, std::string("bad value at ") + c.where) << c.json;
        }
    }
}

TEST(WebRecords, AnAbsentListOrRecordReadsApartFromAnEmptyOne) {
    const auto absent = WebJson::Parse<ToC_INIT>("{}");
    ASSERT_TRUE(absent);
    EXPECT_FALSE(absent->boosterList);
    EXPECT_FALSE(absent->characterList);
    EXPECT_FALSE(absent->myData);
    EXPECT_FALSE(absent->tlRwdFlag);
    const auto empty = WebJson::Parse<ToC_INIT>(R"({"boosterList":{},"characterList":[],"myData":{}})");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->boosterList, (std::map<std::string, int>{}));
    EXPECT_EQ(empty->characterList, std::vector<std::string>{});
    EXPECT_EQ(empty->myData, P_PlayerStatsData{});
    const auto error = WebJson::Parse<ToC_ERROR>("{}");
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->errorPopup);
    // Maps the client shows in the server's order keep it.
    const auto prices = WebJson::Parse<ToC_INIT>(R"({"cashProductDatas":{"z":{},"a":{},"m":{}}})");
    ASSERT_TRUE(prices && prices->cashProductDatas);
    // A map sorted by key would give amz here, so the container has to keep the order of arrival.
    std::string order;
    for (const auto& [id, price] : *prices->cashProductDatas) order += id;
    EXPECT_EQ(order, "zam");
}

TEST(WebText, TheReplySplitsAtItsFirstBar) {
    const auto reply = WebText::SplitReply(R"(ToC_REFRESH|{"nickName":"a|b"})");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->name, "ToC_REFRESH");
    EXPECT_EQ(reply->json, R"({"nickName":"a|b"})");
    EXPECT_FALSE(WebText::SplitReply("no bar at all"));
    EXPECT_EQ(WebText::SplitReply("|")->name, "");
}

TEST(WebText, OnlyHttpsLeavesThisMachine) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // Plain http is for loopback hosts: localhost, the IPv6 form, and IPv4 numbers starting with
    // 127. A part of 256 or one with a leading zero is refused, and a host name that merely begins
    // like such a number is no match. The scheme must be given, in capitals or not, and https
    // without a host fails.
    const Case cases[] = {
        {"https://web.example.com/api/", true},
        {"HTTPS://web.example.com", true},
        {"http://127.0.0.1:8080/", true},
        {"http://127.3.4.5/", true},
        {"http://localhost:9000/web/", true},
        {"http://[::1]:9000/", true},
        {"http://evil.example@127.0.0.1/", true},  // the host is the part after the user
        {"http://web.example.com/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://127.0.0.1@evil.example/", false},
        {"http://128.0.0.1/", false},
        {"http://127.0.0.256/", false},
        {"http://0127.0.0.1/", false},  // octal to some readers: 87.0.0.1
        {"http://0177.0.0.1/", false},
        {"http://[::2]/", false},
        {"ftp://127.0.0.1/", false},
        {"127.0.0.1/ToS_AUTH", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(WebText::IsAllowedAddress(c.url), c.allowed) << c.url;
}

TEST(WebText, ALogLineOfAnOutsideTextIsRedactedAndCut) {
    const std::string longText = R"({"password":"p","x":")" + std::string(2000, 'x') + "\xED\x95\x9C\"}";
    const std::string line = WebText::ForLog(longText, 100);
    EXPECT_EQ(line.find("\"p\""), std::string::npos);
    EXPECT_LT(line.size(), 130u);
    // The size is that of the redacted text: 2026 bytes go in, and the one-letter password gives
    // way to something two bytes longer, so the line says 2028.
    EXPECT_THAT(line, HasSubstr("(" + std::to_string(longText.size() + 2) + " bytes)"));
    // The limit of 101 falls inside the three-byte character after the 100 letters, so the cut
    // moves back to 100 and the next byte is the dot that follows the kept text.
    EXPECT_EQ(WebText::ForLog(std::string(100, 'a') + "\xED\x95\x9C", 101).substr(0, 101), std::string(100, 'a') + ".");
}

}  // namespace
}  // namespace Brindle
