/*
 * Builds the FlatBuffers bodies the client sends and checks those it receives. Each builder fills
 * its own FlatBufferBuilder and ends in Finish, which copies the result into a plain byte vector
 * ready for encryption. In the other direction CheckReceivedBody picks the table type by message
 * identifier and lets ReadVerified judge the bytes.
 */
#include "net/protocol/Messages.h"

namespace Brindle {
namespace {

using namespace Brindle::Protocol;
using flatbuffers::FlatBufferBuilder;

// Takes the raw offset, so one function serves every table type. The bytes are copied out because
// the builder's buffer goes away with the builder when the caller returns.
Body Finish(FlatBufferBuilder& fbb, flatbuffers::uoffset_t root) {
    fbb.Finish(flatbuffers::Offset<void>(root));
    return Body(fbb.GetBufferPointer(), fbb.GetBufferPointer() + fbb.GetSize());
}

// Shared by messages whose one field set is Time. The generated builder type selects the table,
// and its name must offer add_Time or the template does not compile.
template <class TableBuilder>
Body TimeOnly(std::int64_t time) {
    FlatBufferBuilder fbb;
    TableBuilder b(fbb);
    b.add_Time(time);
    return Finish(fbb, b.Finish().o);
}

// The same for messages that set PlayerId alone.
template <class TableBuilder>
Body PlayerIdOnly(std::string_view playerId) {
    FlatBufferBuilder fbb;
    // FlatBuffers cannot create a string while a table is under construction, so the string comes
    // before the table builder. The explicit size is needed because a string_view need not end in
    // a zero byte.
    auto id = fbb.CreateString(playerId.data(), playerId.size());
    TableBuilder b(fbb);
    b.add_PlayerId(id);
    return Finish(fbb, b.Finish().o);
}

} // namespace

std::string ResultName(QZPZL_Result reason) {
    const char* name = EnumNameQZPZL_Result(reason);
    // The generated lookup yields an empty string for a value without a name, so both null and
    // empty lead to the number.
    if (name && *name) return name;
    return std::to_string(static_cast<unsigned>(reason));
}

namespace Build {
Body C2GS_Heartbeat(std::int64_t time) { return TimeOnly<C2GS_HEARTBEATBuilder>(time); }
Body C2GS_Login(std::string_view playerId) { return PlayerIdOnly<C2GS_LOGINBuilder>(playerId); }
Body C2GS_StopMatch(std::int64_t time) { return TimeOnly<C2GS_STOP_MATCHBuilder>(time); }
Body C2GS_LoadCompleted(std::int64_t time) { return TimeOnly<C2GS_LOAD_COMPLETEDBuilder>(time); }
Body C2GS_RefreshGameData(std::int64_t time) { return TimeOnly<C2GS_REFRESH_GAMEDATABuilder>(time); }
Body C2GS_SurrenderGame(std::int64_t time) { return TimeOnly<C2GS_SURRENDER_GAMEBuilder>(time); }
Body C2GS_ExitGame(std::int64_t time) { return TimeOnly<C2GS_EXIT_GAMEBuilder>(time); }
Body C2GS_Reconnect(std::string_view playerId) { return PlayerIdOnly<C2GS_RECONNECTBuilder>(playerId); }

Body C2GS_PlayAction(std::int64_t time, ActionType action, std::int32_t value) {
    FlatBufferBuilder fbb;
    C2GS_PLAY_ACTIONBuilder b(fbb);
    b.add_Time(time);
    b.add_Action(action);
    b.add_Value(value);
    return Finish(fbb, b.Finish().o);
}

Body C2GS_ActionDone(std::int64_t time, std::string_view boardData) {
    FlatBufferBuilder fbb;
    // Created before the table builder starts, for the reason given in PlayerIdOnly; only its
    // offset goes into the table.
    auto board = fbb.CreateString(boardData.data(), boardData.size());
    C2GS_ACTION_DONEBuilder b(fbb);
    b.add_Time(time);
    b.add_BoardData(board);
    return Finish(fbb, b.Finish().o);
}

Body C2GS_Emotion(std::int32_t emotion) {
    FlatBufferBuilder fbb;
    C2GS_EMOTIONBuilder b(fbb);
    b.add_Emotion(emotion);
    return Finish(fbb, b.Finish().o);
}

Body C2CS_ReqLogin(std::string_view playerId) {
    FlatBufferBuilder fbb;
    auto id = fbb.CreateString(playerId.data(), playerId.size());
    // The status is the same for every login. Both strings exist before CreateC2CS_REQ_LOGIN opens
    // its table.
    auto status = fbb.CreateString("GR");
    return Finish(fbb, CreateC2CS_REQ_LOGIN(fbb, id, status).o);
}

Body C2CS_ReqGuildRoom() {
    FlatBufferBuilder fbb;
    // No field is set, but the finished body still holds a root table, so it is not zero bytes
    // long.
    C2CS_REQ_GUILD_ROOMBuilder b(fbb);
    return Finish(fbb, b.Finish().o);
}

Body C2CS_GuildChat(std::string_view msg) {
    FlatBufferBuilder fbb;
    auto text = fbb.CreateString(msg.data(), msg.size());
    return Finish(fbb, CreateC2CS_GUILD_CHAT(fbb, text).o);
}

Body C2CS_Ping() {
    FlatBufferBuilder fbb;
    C2CS_PINGBuilder b(fbb);
    b.add_PingSendTime(0);
    return Finish(fbb, b.Finish().o);
}
} // namespace Build

// Gives a verdict without handing out the table: the pointer from ReadVerified is only tested for
// null. A case must name the same table type that the reader of that message uses, or the verdict
// says nothing about what is read later.
BodyCheck CheckReceivedBody(std::uint16_t messageId, std::span<const std::uint8_t> body) {
    // A generic lambda, since each case passes a pointer to a different table type.
    auto verdict = [&](auto* table) { return table ? BodyCheck::Valid : BodyCheck::Invalid; };
    // The cast accepts any 16-bit value; identifiers without a case fall to the default.
    switch (static_cast<MessageId>(messageId)) {
    // Their arrival alone counts; the client reads none of their fields.
    case MessageId::GS2C_Heartbeat:
    case MessageId::GS2C_TimeOut:
    case MessageId::GS2C_ActionDone:
    case MessageId::CS2C_Error:
    case MessageId::CS2C_Ping:
        return BodyCheck::Unread;
    case MessageId::GS2C_StartMatch: return verdict(ReadVerified<GS2C_START_MATCH>(body));
    case MessageId::GS2C_EnterGame: return verdict(ReadVerified<GS2C_ENTER_GAME>(body));
    case MessageId::GS2C_GameStart: return verdict(ReadVerified<GS2C_GAME_START>(body));
    case MessageId::GS2C_StartTurn: return verdict(ReadVerified<GS2C_START_TURN>(body));
    case MessageId::GS2C_RefreshGameData: return verdict(ReadVerified<GS2C_REFRESH_GAMEDATA>(body));
    case MessageId::GS2C_PlayAction: return verdict(ReadVerified<GS2C_PLAY_ACTION>(body));
    case MessageId::GS2C_Emotion: return verdict(ReadVerified<GS2C_EMOTION>(body));
    case MessageId::GS2C_GameResult: return verdict(ReadVerified<GS2C_GAME_RESULT>(body));
    case MessageId::GS2C_ReconnectGameData: return verdict(ReadVerified<GS2C_RECONNECT_GAMEDATA>(body));
    case MessageId::GS2C_Error: return verdict(ReadVerified<GS2C_ERROR>(body));
    case MessageId::GS2C_Alert: return verdict(ReadVerified<GS2C_ALERT>(body));
    case MessageId::CS2C_RespLogin: return verdict(ReadVerified<CS2C_RESP_LOGIN>(body));
    case MessageId::CS2C_StatusUpdated: return verdict(ReadVerified<CS2C_STATUS_UPDATED>(body));
    case MessageId::CS2C_RespGuildRoom: return verdict(ReadVerified<CS2C_RESP_GUILD_ROOM>(body));
    case MessageId::CS2C_GuildChat: return verdict(ReadVerified<CS2C_GUILD_CHAT>(body));
    case MessageId::CS2C_GuildMemberChanged: return verdict(ReadVerified<CS2C_GUILD_MEMBER_CHANGED>(body));
    case MessageId::CS2C_Notification: return verdict(ReadVerified<CS2C_NOTIFICATION>(body));
    default:
        // Not a message the client receives: nothing reads it, so nothing is verified.
        return BodyCheck::Unread;
    }
}

} // namespace Brindle
