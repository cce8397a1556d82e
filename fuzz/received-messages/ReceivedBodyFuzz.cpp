// Verify-then-read of every table the client receives: whatever a body holds, a body that the
// verifier accepts must read completely (every field, nested records included) without fault.
// Half the inputs also go through decryption first, as encrypted bodies do.
#include "net/protocol/Crypt.h"
#include "net/protocol/Messages.h"

#include <memory>
#include <vector>

using namespace Brindle;
using namespace Brindle::Protocol;

namespace {

template <class Table>
void ReadAll(std::span<const std::uint8_t> body) {
    const Table* t = ReadVerified<Table>(body);
    if (!t) std::abort(); // the check said valid
    std::unique_ptr<typename Table::NativeTableType> all(t->UnPack());
    (void)all;
}

void CheckAndRead(std::uint16_t id, std::span<const std::uint8_t> body) {
    if (CheckReceivedBody(id, body) != BodyCheck::Valid) return;
    switch (static_cast<MessageId>(id)) {
    case MessageId::GS2C_StartMatch: return ReadAll<GS2C_START_MATCH>(body);
    case MessageId::GS2C_EnterGame: return ReadAll<GS2C_ENTER_GAME>(body);
    case MessageId::GS2C_GameStart: return ReadAll<GS2C_GAME_START>(body);
    case MessageId::GS2C_StartTurn: return ReadAll<GS2C_START_TURN>(body);
    case MessageId::GS2C_RefreshGameData: return ReadAll<GS2C_REFRESH_GAMEDATA>(body);
    case MessageId::GS2C_PlayAction: return ReadAll<GS2C_PLAY_ACTION>(body);
    case MessageId::GS2C_Emotion: return ReadAll<GS2C_EMOTION>(body);
    case MessageId::GS2C_GameResult: return ReadAll<GS2C_GAME_RESULT>(body);
    case MessageId::GS2C_ReconnectGameData: return ReadAll<GS2C_RECONNECT_GAMEDATA>(body);
    case MessageId::GS2C_Error: (void)ResultName(ReadVerified<GS2C_ERROR>(body)->Reason()); return ReadAll<GS2C_ERROR>(body);
    case MessageId::GS2C_Alert: return ReadAll<GS2C_ALERT>(body);
    case MessageId::CS2C_RespLogin: return ReadAll<CS2C_RESP_LOGIN>(body);
    case MessageId::CS2C_StatusUpdated: return ReadAll<CS2C_STATUS_UPDATED>(body);
    case MessageId::CS2C_RespGuildRoom: return ReadAll<CS2C_RESP_GUILD_ROOM>(body);
    case MessageId::CS2C_GuildChat: return ReadAll<CS2C_GUILD_CHAT>(body);
    case MessageId::CS2C_GuildMemberChanged: return ReadAll<CS2C_GUILD_MEMBER_CHANGED>(body);
    case MessageId::CS2C_Notification: return ReadAll<CS2C_NOTIFICATION>(body);
    default: std::abort(); // a verified id without a reader here
    }
}

constexpr std::uint16_t kReceived[] = {5001, 5002, 5003, 5004, 5005, 5009, 5010, 5011, 5012, 5015, 5020, 5021,
                                       5901, 5902, 1101, 1102, 1103, 1104, 1106, 1107, 1109, 1110};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint16_t id = kReceived[(data[0] >> 1) % std::size(kReceived)];
    // An array of its own, as the link delivers each body.
    std::vector<std::uint8_t> body(data + 1, data + size);
    if (data[0] & 1) {
        auto plain = Crypt::DecryptBytes(body, "fuzz-key");
        if (plain) CheckAndRead(id, *plain);
    } else {
        CheckAndRead(id, body);
    }
    return 0;
}
