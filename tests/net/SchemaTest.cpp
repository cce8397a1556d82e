/*
 * Pins the message identifiers, field slots and helper functions, and checks that message bodies
 * survive building, verification and reading. Bodies come from the client's Build functions, or
 * from a FlatBufferBuilder ended by Finish where a server would be the sender. ReadVerified gives
 * typed access to a body, while CheckReceivedBody chooses its check by message id and answers
 * Valid, Invalid or Unread. Tables are read in place, so a body must outlive the table pointer
 * taken from it.
 */
#include "net/protocol/Messages.h"

#include <gtest/gtest.h>

#include <functional>

namespace Brindle {
namespace {

using namespace Brindle::Protocol;
using flatbuffers::FlatBufferBuilder;

// Whether a field is on the wire at all (defaults are not written).
template <class T>
bool OnWire(const T* table, flatbuffers::voffset_t field) {
    // The field argument is a vtable offset such as VT_TIME, not a slot number. An accessor cannot
    // answer this question, since it returns the default for an absent field just as for a written
    // one.
    return reinterpret_cast<const flatbuffers::Table*>(table)->CheckField(field);
}

// Takes the bare offset, which callers pass as .o, so one helper serves different table types. The
// bytes are copied out, so the result stays valid after the builder is gone. Strings and nested
// tables must already be in the builder, because finishing closes the buffer.
Body Finish(FlatBufferBuilder& fbb, flatbuffers::uoffset_t root) {
    fbb.Finish(flatbuffers::Offset<void>(root));
    return Body(fbb.GetBufferPointer(), fbb.GetBufferPointer() + fbb.GetSize());
}

TEST(Schema, IdentifiersAndHelpers) {
    EXPECT_EQ(static_cast<int>(MessageId::C2GS_Heartbeat), 3001);
    EXPECT_EQ(static_cast<int>(MessageId::GS2C_Error), 5901);
    EXPECT_EQ(static_cast<int>(MessageId::C2CS_HeartBeat), 1009);
    EXPECT_EQ(static_cast<int>(MessageId::CS2WS_RespServerStatus), 1409);
    EXPECT_EQ(static_cast<int>(ActionType::Rejected), 99);
    // The expected numbers follow start * 1000 + target: 41 and 48 give 41048, and a start of 0
    // leaves just the target. Direction matters, as 48 to 47 gives 48047.
    EXPECT_EQ(SwapValue(0, 1), 1);
    EXPECT_EQ(SwapValue(41, 48), 41048);
    EXPECT_EQ(SwapValue(48, 47), 48047);
    EXPECT_EQ(SwapStartCell(41048), 41);
    EXPECT_EQ(SwapTargetCell(41048), 48);
    EXPECT_EQ(ResultName(QZPZL_Result::GameCancelled), "GameCancelled");
    EXPECT_EQ(ResultName(QZPZL_Result::Ok), "Ok");
    // A code without a name comes out as its decimal number, so an unknown reason from a server
    // can still be shown.
    EXPECT_EQ(ResultName(static_cast<QZPZL_Result>(5)), "5");
    EXPECT_EQ(ResultName(static_cast<QZPZL_Result>(500)), "500");
}

// The field in slot n sits at vtable offset 4 + 2n; the servers read by slot, not by name.
TEST(Schema, FieldsSitInTheirSlots) {
    struct Case { const char* field; int vtableOffset; int slot; };
    // Adding or dropping a field ahead of a listed one shifts its slot, so checking a late field
    // also guards the count of those before it. It does not notice two earlier fields trading
    // places.
    const Case cases[] = {
        {"C2GS_PLAY_ACTION.Value", C2GS_PLAY_ACTION::VT_VALUE, 2},
        {"C2GS_ACTION_DONE.BoardData", C2GS_ACTION_DONE::VT_BOARDDATA, 1},
        {"C2GS_EMOTION.Emotion", C2GS_EMOTION::VT_EMOTION, 1},
        {"GS2C_ENTER_GAME.ReconnectKey", GS2C_ENTER_GAME::VT_RECONNECTKEY, 5},
        {"GS2C_START_TURN.ResumeTurnTime", GS2C_START_TURN::VT_RESUMETURNTIME, 4},
        {"GS2C_PLAY_ACTION.ActionTime", GS2C_PLAY_ACTION::VT_ACTIONTIME, 6},
        {"GS2C_PLAY_ACTION.BoardData", GS2C_PLAY_ACTION::VT_BOARDDATA, 8},
        {"GS2C_ACTION_DONE.ActionNumber", GS2C_ACTION_DONE::VT_ACTIONNUMBER, 5},
        {"GS2C_REFRESH_GAMEDATA.BoardData", GS2C_REFRESH_GAMEDATA::VT_BOARDDATA, 8},
        {"GS2C_RECONNECT_GAMEDATA.ReconnectKey", GS2C_RECONNECT_GAMEDATA::VT_RECONNECTKEY, 9},
        {"GS2C_GAME_RESULT.GameId", GS2C_GAME_RESULT::VT_GAMEID, 1},
        {"GamePlayer.PlayerSetting", GamePlayer::VT_PLAYERSETTING_, 3},
        {"GamePlayer.Fever", GamePlayer::VT_FEVER, 4},
        {"PlayerSetting.Skill2", PlayerSetting::VT_SKILL2, 5},
        {"PlayerGameData.Skill2Status", PlayerGameData::VT_SKILL2STATUS, 6},
        {"C2CS_REQ_LOGIN.Status", C2CS_REQ_LOGIN::VT_STATUS, 1},
        {"CS2C_RESP_LOGIN.ServerTimeMS", CS2C_RESP_LOGIN::VT_SERVERTIMEMS, 1},
        {"CS2C_GUILD_MEMBER_CHANGED.MemberIds", CS2C_GUILD_MEMBER_CHANGED::VT_MEMBERIDS, 4},
        {"CS2C_ERROR.ErrData", CS2C_ERROR::VT_ERRDATA, 2},
        {"CS2CS_GUILD_MEMBER_CHANGED.ConnectedMemberCount", CS2CS_GUILD_MEMBER_CHANGED::VT_CONNECTEDMEMBERCOUNT, 4},
        {"CS2WS_RESP_SERVER_STATUS.GuildRoomCount", CS2WS_RESP_SERVER_STATUS::VT_GUILDROOMCOUNT, 2},
    };
    // A vtable starts with two 16-bit sizes, hence the 4, and then has one 16-bit entry per slot.
    // Slot 2 therefore sits at offset 4 + 2 * 2 = 8.
    for (const auto& c : cases) EXPECT_EQ(c.vtableOffset, 4 + 2 * c.slot) << c.field;
}

// Every table the client builds reads back with the values given, and leaves zero fields off.
TEST(Schema, ClientBuiltTablesRoundTrip) {
    {
        auto b = Build::C2GS_PlayAction(1234, ActionType::SwapBlock, SwapValue(41, 48));
        auto* t = ReadVerified<C2GS_PLAY_ACTION>(b);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->Time(), 1234);
        EXPECT_EQ(t->Action(), ActionType::SwapBlock);
        EXPECT_EQ(t->Value(), 41048);
    }
    // With time and value both 0, only the action should reach the wire, and the reader still sees
    // 0 for the missing value.
    for (auto action : {ActionType::ReadyBooster, ActionType::TurnTimeOut, ActionType::SelectSkill}) {
        auto b = Build::C2GS_PlayAction(0, action, 0);
        auto* t = ReadVerified<C2GS_PLAY_ACTION>(b);
        ASSERT_TRUE(t);
        EXPECT_FALSE(OnWire(t, C2GS_PLAY_ACTION::VT_VALUE));
        EXPECT_FALSE(OnWire(t, C2GS_PLAY_ACTION::VT_TIME));
        EXPECT_EQ(t->Value(), 0);
        EXPECT_EQ(t->Action(), action);
    }
    {
        // -1 is not the default, so it must be written and come back with its sign.
        auto b = Build::C2GS_PlayAction(5, ActionType::UseBooster, -1);
        EXPECT_EQ(ReadVerified<C2GS_PLAY_ACTION>(b)->Value(), -1);
    }

    using TimeBuilder = std::function<Body(std::int64_t)>;
    // Pairs a builder with a reader for its own table type, so one loop can test builders whose
    // tables differ only by type or by an extra field.
    struct TimeCase { const char* name; TimeBuilder build; std::function<std::int64_t(const Body&)> read; };
    const TimeCase timeCases[] = {
        {"heartbeat", Build::C2GS_Heartbeat, [](const Body& b) { return ReadVerified<C2GS_HEARTBEAT>(b)->Time(); }},
        {"stop match", Build::C2GS_StopMatch, [](const Body& b) { return ReadVerified<C2GS_STOP_MATCH>(b)->Time(); }},
        {"load completed", Build::C2GS_LoadCompleted,
         [](const Body& b) {
             auto* t = ReadVerified<C2GS_LOAD_COMPLETED>(b);
             // The builder is given nothing but a time, so LoadingTime stays absent for both times
             // tried.
             EXPECT_FALSE(OnWire(t, C2GS_LOAD_COMPLETED::VT_LOADINGTIME));
             return t->Time();
         }},
        {"refresh", Build::C2GS_RefreshGameData, [](const Body& b) { return ReadVerified<C2GS_REFRESH_GAMEDATA>(b)->Time(); }},
        {"surrender", Build::C2GS_SurrenderGame, [](const Body& b) { return ReadVerified<C2GS_SURRENDER_GAME>(b)->Time(); }},
        {"exit", Build::C2GS_ExitGame, [](const Body& b) { return ReadVerified<C2GS_EXIT_GAME>(b)->Time(); }},
        {"action done", [](std::int64_t t) { return Build::C2GS_ActionDone(t, "AAEC"); },
         [](const Body& b) {
             auto* t = ReadVerified<C2GS_ACTION_DONE>(b);
             // The case's builder fixes this text, so it has to arrive even when the time is 0 and
             // left out.
             EXPECT_EQ(t->BoardData()->str(), "AAEC");
             return t->Time();
         }},
    };
    for (const auto& c : timeCases) {
        SCOPED_TRACE(c.name);
        // 9,000,000,123 needs more than 32 bits, so a time narrowed on the way would not compare
        // equal.
        EXPECT_EQ(c.read(c.build(9'000'000'123LL)), 9'000'000'123LL);
        // Within the first second after start-up the time is 0 and not written: an empty table.
        EXPECT_EQ(c.read(c.build(0)), 0);
    }
    EXPECT_EQ(Build::C2GS_Heartbeat(0), Build::C2GS_StopMatch(0)); // both the empty table

    // The bytes do not name their table type; reading depends on slots alone, so a reconnect body
    // can be read as a login.
    for (auto build : {Build::C2GS_Login, Build::C2GS_Reconnect}) {
        auto b = build("8801234");
        auto* t = ReadVerified<C2GS_LOGIN>(b); // same layout for both
        ASSERT_TRUE(t);
        EXPECT_EQ(t->PlayerId()->str(), "8801234");
    }
    {
        auto b = Build::C2GS_Emotion(103);
        auto* t = ReadVerified<C2GS_EMOTION>(b);
        EXPECT_EQ(t->Emotion(), 103);
        // The builder takes no time, so that field is absent. An emotion of 0 is left off in the
        // same way and reads back as 0.
        EXPECT_FALSE(OnWire(t, C2GS_EMOTION::VT_TIME));
        EXPECT_FALSE(OnWire(ReadVerified<C2GS_EMOTION>(Build::C2GS_Emotion(0)), C2GS_EMOTION::VT_EMOTION));
    }
    {
        auto b = Build::C2CS_ReqLogin("42");
        auto* t = ReadVerified<C2CS_REQ_LOGIN>(b);
        EXPECT_EQ(t->PlayerId()->str(), "42");
        // The status text comes from the builder, not from the caller, who passes only the player
        // id.
        EXPECT_EQ(t->Status()->str(), "GR");
        // Text outside ASCII must come back byte for byte.
        EXPECT_EQ(ReadVerified<C2CS_GUILD_CHAT>(Build::C2CS_GuildChat("\xec\x95\x88\xeb\x85\x95"))->Msg()->str(),
                  "\xec\x95\x88\xeb\x85\x95");
        auto ping = Build::C2CS_Ping();
        EXPECT_FALSE(OnWire(ReadVerified<C2CS_PING>(ping), C2CS_PING::VT_PINGSENDTIME));
        // Tables without fields are still complete buffers: a root offset and an empty table.
        EXPECT_EQ(ping, Build::C2CS_ReqGuildRoom());
        EXPECT_TRUE(ReadVerified<C2CS_REQ_GUILD_ROOM>(Build::C2CS_ReqGuildRoom()));
        // The 4-byte root offset and the table's own 4-byte offset to its vtable already make 8;
        // the vtable comes on top.
        EXPECT_GE(ping.size(), 8u);
    }
}

// Tables the servers send, built as a server would, read back after verification.
TEST(Schema, ReceivedTablesRoundTrip) {
    {
        FlatBufferBuilder fbb;
        // FlatBuffers cannot build one table inside another, so nested records come first: setting
        // before op, and both players and the options before the root. A nullptr string leaves its
        // field out.
        auto setting = CreatePlayerSettingDirect(fbb, "C004", "BST_005", 30, 1250, "SK001", nullptr);
        auto op = CreateGamePlayerDirect(fbb, "rival", "http://p/1.png", "KR", setting, true);
        auto me = CreateGamePlayerDirect(fbb, nullptr, nullptr, nullptr, 0, false); // no set-up record
        std::vector<flatbuffers::Offset<KeyValuePair>> options{CreateKeyValuePairDirect(fbb, "ROUND", "3"),
                                                               CreateKeyValuePairDirect(fbb, "BOOSTER_ATTR:BST_003", "2")};
        auto body = Finish(fbb, CreateGS2C_ENTER_GAMEDirect(fbb, me, op, -77, "MODE_01", &options, "rk").o);
        // The id selects which table type the body is checked against; 5003 goes with
        // GS2C_ENTER_GAME.
        ASSERT_EQ(CheckReceivedBody(5003, body), BodyCheck::Valid);
        auto* t = ReadVerified<GS2C_ENTER_GAME>(body);
        EXPECT_EQ(t->GameSeed(), -77);
        EXPECT_EQ(t->GameMode()->str(), "MODE_01");
        EXPECT_EQ(t->ReconnectKey()->str(), "rk");
        ASSERT_EQ(t->Options()->size(), 2u);
        // Index 1 shows that the vector keeps its order, and the colon in the key is plain text to
        // the schema.
        EXPECT_EQ(t->Options()->Get(1)->Key()->str(), "BOOSTER_ATTR:BST_003");
        EXPECT_EQ(t->Options()->Get(1)->Value()->str(), "2");
        EXPECT_FALSE(t->MyInfo()->Fever());
        // An absent record or string reads as nullptr, not as an empty one, so readers must test
        // the pointer before following it. Absent scalars such as Fever read as their default
        // instead.
        EXPECT_EQ(t->MyInfo()->PlayerSetting_(), nullptr);
        EXPECT_EQ(t->MyInfo()->NickName(), nullptr);
        auto* s = t->OpInfo()->PlayerSetting_();
        ASSERT_TRUE(s);
        EXPECT_EQ(t->OpInfo()->NickName()->str(), "rival");
        EXPECT_TRUE(t->OpInfo()->Fever());
        EXPECT_EQ(s->Character()->str(), "C004");
        EXPECT_EQ(s->BoosterId()->str(), "BST_005");
        EXPECT_EQ(s->BoosterPoint(), 1250);
        EXPECT_EQ(s->Skill2(), nullptr);
    }
    {
        FlatBufferBuilder fbb; // no nested records, no options: all absent
        // The defaults for nested parts are zero offsets, which mean "not given", so the root
        // table is valid but has no records to follow.
        auto body = Finish(fbb, CreateGS2C_ENTER_GAME(fbb).o);
        auto* t = ReadVerified<GS2C_ENTER_GAME>(body);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->MyInfo(), nullptr);
        EXPECT_EQ(t->OpInfo(), nullptr);
        EXPECT_EQ(t->Options(), nullptr);
        EXPECT_EQ(t->GameSeed(), 0);
    }
    {
        FlatBufferBuilder fbb;
        // The arguments are positional and mostly plain integers. Neighbouring values differ, so
        // two adjacent ones in the wrong order would fail the checks below.
        auto data = CreatePlayerGameData(fbb, true, 1500, 2, 40, 1, 0, 2);
        auto body = Finish(fbb, CreateGS2C_PLAY_ACTIONDirect(fbb, ActionType::Rejected, -99, data, 12500, true, 3,
                                                             987654321012LL, 17, "BOARD==").o);
        ASSERT_EQ(CheckReceivedBody(5011, body), BodyCheck::Valid);
        auto* t = ReadVerified<GS2C_PLAY_ACTION>(body);
        EXPECT_EQ(t->Action(), ActionType::Rejected);
        EXPECT_EQ(t->Value(), -99);
        // This time does not fit in 32 bits, so it also shows that the field keeps its full width.
        EXPECT_EQ(t->ActionTime(), 987654321012LL);
        EXPECT_EQ(t->ActionNumber(), 17);
        EXPECT_EQ(t->BoardData()->str(), "BOARD==");
        auto* p = t->PlayerData();
        EXPECT_TRUE(p->IsFirstTurn());
        EXPECT_EQ(p->Score(), 1500);
        EXPECT_EQ(p->Multiple(), 2);
        EXPECT_EQ(p->BoosterPoint(), 40);
        EXPECT_EQ(p->TurnEnergy(), 1);
        EXPECT_EQ(p->Skill1Status(), 0);
        EXPECT_EQ(p->Skill2Status(), 2);
    }
    {
        FlatBufferBuilder fbb; // an all-zero record is an empty table on the wire
        auto zero = CreatePlayerGameData(fbb);
        auto body = Finish(fbb, CreateGS2C_RECONNECT_GAMEDATADirect(fbb, zero, 0, -1, 30000, true, 2500, false,
                                                                   "BST_011", "B", "next-key").o);
        auto* t = ReadVerified<GS2C_RECONNECT_GAMEDATA>(body);
        ASSERT_TRUE(t);
        // A record of zeros is still a record: its offset is set, so the pointer is not null and
        // its fields read as 0. OppData was given offset 0 and is null. Only the pointer tells
        // "all zero" from "absent".
        EXPECT_TRUE(t->MyData());
        EXPECT_FALSE(t->MyData()->IsFirstTurn());
        EXPECT_EQ(t->MyData()->Score(), 0);
        EXPECT_EQ(t->OppData(), nullptr);
        EXPECT_EQ(t->GameRound(), -1);
        EXPECT_EQ(t->LeftTurnTime(), 30000);
        EXPECT_TRUE(t->IsPausing());
        EXPECT_EQ(t->ResumeTime(), 2500);
        EXPECT_EQ(t->ReadyAction()->str(), "BST_011");
        EXPECT_EQ(t->ReconnectKey()->str(), "next-key");
    }
    {
        FlatBufferBuilder fbb;
        // The two zero offsets leave out both player records, and the arguments not passed fall
        // back to their defaults, which leaves BoardData absent.
        auto body = Finish(fbb, CreateGS2C_REFRESH_GAMEDATADirect(fbb, 0, 0, 5, 12500).o);
        auto* t = ReadVerified<GS2C_REFRESH_GAMEDATA>(body);
        EXPECT_EQ(t->GameRound(), 5);
        EXPECT_EQ(t->LeftTurnTime(), 12500);
        EXPECT_EQ(t->BoardData(), nullptr);
    }
    {
        FlatBufferBuilder fbb;
        // The bars inside a line mean nothing to the schema; a line travels as one string.
        std::vector<std::string> lines{"1|a|hello", "2|b|bye"};
        auto body = Finish(fbb, CreateCS2C_RESP_GUILD_ROOM(fbb, fbb.CreateVectorOfStrings(lines), 4).o);
        auto* t = ReadVerified<CS2C_RESP_GUILD_ROOM>(body);
        ASSERT_EQ(t->ChatList()->size(), 2u);
        EXPECT_EQ(t->ChatList()->Get(1)->str(), "2|b|bye");
        // The first builder's buffer is already finished, so the second body gets a builder of its
        // own.
        FlatBufferBuilder empty;
        auto none = Finish(empty, CreateCS2C_RESP_GUILD_ROOM(empty).o);
        // A list never given reads as nullptr rather than as a vector of size 0, so calling size()
        // without a test would be an error.
        EXPECT_EQ(ReadVerified<CS2C_RESP_GUILD_ROOM>(none)->ChatList(), nullptr);
    }
    {
        FlatBufferBuilder fbb;
        // The player id holds bars and commas on purpose: the schema must hand the text back whole
        // and leave splitting to its reader.
        auto body = Finish(fbb, CreateCS2C_GUILD_MEMBER_CHANGEDDirect(fbb, "JOIN", "x|3,77,nick,pic", 10, 4, "1,77").o);
        auto* t = ReadVerified<CS2C_GUILD_MEMBER_CHANGED>(body);
        EXPECT_EQ(t->EventType()->str(), "JOIN");
        EXPECT_EQ(t->PlayerId()->str(), "x|3,77,nick,pic");
        EXPECT_EQ(t->MemberIds()->str(), "1,77");
    }
    {
        FlatBufferBuilder fbb;
        // Offsets are positions within one builder, so the list must be made with the same fbb as
        // the table that holds it.
        std::vector<flatbuffers::Offset<PlayerStatus>> list{CreatePlayerStatusDirect(fbb, "7", "GR")};
        auto body = Finish(fbb, CreateCS2C_RESP_LOGINDirect(fbb, &list, 1700000000000LL).o);
        auto* t = ReadVerified<CS2C_RESP_LOGIN>(body);
        EXPECT_EQ(t->StatusList()->Get(0)->Status()->str(), "GR");
        EXPECT_EQ(t->ServerTimeMS(), 1700000000000LL);
    }
    {
        FlatBufferBuilder fbb;
        // Verification does not limit an enum to its named values: 5 passes through and reaches
        // ResultName as a number.
        auto body = Finish(fbb, CreateGS2C_ERROR(fbb, static_cast<QZPZL_Result>(5)).o);
        EXPECT_EQ(ResultName(ReadVerified<GS2C_ERROR>(body)->Reason()), "5");
        FlatBufferBuilder r;
        auto res = Finish(r, CreateGS2C_GAME_RESULTDirect(r, "WIN:SURRENDERED").o);
        EXPECT_EQ(ReadVerified<GS2C_GAME_RESULT>(res)->Result()->str(), "WIN:SURRENDERED");
        // The result was built without a game id, so a reader must expect null here even in a
        // verified body.
        EXPECT_EQ(ReadVerified<GS2C_GAME_RESULT>(res)->GameId(), nullptr);
        FlatBufferBuilder e;
        auto em = Finish(e, CreateGS2C_EMOTIONDirect(e, "77", 98).o);
        EXPECT_EQ(ReadVerified<GS2C_EMOTION>(em)->Emotion(), 98);
        FlatBufferBuilder g;
        auto gs = Finish(g, CreateGS2C_GAME_START(g, true).o);
        EXPECT_TRUE(ReadVerified<GS2C_GAME_START>(gs)->IsFirstTurn());
        FlatBufferBuilder s;
        auto st = Finish(s, CreateGS2C_START_TURN(s, 0).o);
        // Round 0 reads as 0 whether or not it was written, so it cannot be told from a missing
        // round.
        EXPECT_EQ(ReadVerified<GS2C_START_TURN>(st)->GameRound(), 0);
        EXPECT_EQ(ReadVerified<GS2C_START_TURN>(st)->PlayerData(), nullptr);
    }
}

// Received bodies pass the verifier before a field is read; bodies never read are not verified.
TEST(Schema, ReceivedBodiesAreVerifiedBeforeReading) {
    FlatBufferBuilder fbb;
    auto good = Finish(fbb, CreateGS2C_GAME_RESULTDirect(fbb, "LOSE").o);
    auto lying = good;
    // The buffer begins with its root offset, low byte first; 0xF0 makes that at least 240, while
    // this small buffer is far shorter.
    lying[0] = 0xF0; // root offset past the end
    // Read as a root offset, the first four bytes give 0x04030201, far beyond nine bytes.
    const Body garbage{1, 2, 3, 4, 5, 6, 7, 8, 9};
    const Body empty;
    // A bad root offset fails before the table's own fields matter, so the same bodies serve for
    // these different message types.
    for (std::uint16_t id : {5002, 5003, 5004, 5005, 5010, 5011, 5015, 5020, 5021, 5901, 5902, 1101, 1102, 1103, 1104,
                             1106, 1107}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(CheckReceivedBody(id, lying), BodyCheck::Invalid);
        EXPECT_EQ(CheckReceivedBody(id, garbage), BodyCheck::Invalid);
        // An empty body has no root offset and is invalid, unlike a table without fields, which is
        // a complete buffer.
        EXPECT_EQ(CheckReceivedBody(id, empty), BodyCheck::Invalid);
    }
    // The same id accepts the intact body, so the refusals above come from the bytes and not from
    // the id.
    EXPECT_EQ(CheckReceivedBody(5020, good), BodyCheck::Valid);
    // A table whose string field points outside the buffer is refused.
    auto cut = Body(good.begin(), good.end() - 4);
    // The builder fills its buffer from the back, so the string, made first, lies at the end:
    // "LOSE", a zero byte and three bytes of padding. Cutting four bytes keeps the letters but
    // drops the terminator, which the verifier requires.
    EXPECT_EQ(CheckReceivedBody(5020, cut), BodyCheck::Invalid);
    // Unread is a separate answer from Valid: the garbage was not examined, so no field may be
    // read from such a body.
    for (std::uint16_t id : {5001, 5009, 5012, 1109, 1110}) EXPECT_EQ(CheckReceivedBody(id, garbage), BodyCheck::Unread) << id;
}

} // namespace
} // namespace Brindle
