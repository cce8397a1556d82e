#pragma once

#include "net/protocol/Schema.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brindle {

using Body = std::vector<std::uint8_t>;

// Swap values: start cell x 1000 + target cell.
constexpr std::int32_t SwapValue(int startCell, int targetCell) { return startCell * 1000 + targetCell; }
constexpr int SwapStartCell(std::int32_t value) { return value / 1000; }
constexpr int SwapTargetCell(std::int32_t value) { return value % 1000; }

// A result code as the player sees it: its member name, or its decimal number when it has none.
std::string ResultName(Protocol::QZPZL_Result reason);

// Builders of the tables the client sends. Each builds in a fresh builder, finishes without
// file identifier, and returns the plain (not yet encrypted) body.
namespace Build {
Body C2GS_Heartbeat(std::int64_t time);
Body C2GS_Login(std::string_view playerId);
Body C2GS_StopMatch(std::int64_t time);
Body C2GS_LoadCompleted(std::int64_t time);
Body C2GS_RefreshGameData(std::int64_t time);
Body C2GS_PlayAction(std::int64_t time, Protocol::ActionType action, std::int32_t value);
Body C2GS_ActionDone(std::int64_t time, std::string_view boardData);
Body C2GS_SurrenderGame(std::int64_t time);
Body C2GS_ExitGame(std::int64_t time);
Body C2GS_Emotion(std::int32_t emotion);
Body C2GS_Reconnect(std::string_view playerId);
Body C2CS_ReqLogin(std::string_view playerId);
Body C2CS_ReqGuildRoom();
Body C2CS_GuildChat(std::string_view msg);
Body C2CS_Ping();
} // namespace Build

// Received bodies are untrusted. A body is read only after the verifier has accepted it as the
// table its identifier names.
enum class BodyCheck {
    Valid,   // the table its identifier names
    Invalid, // must be dropped unread
    Unread,  // a message whose fields are never read (its arrival alone counts): not verified
};
BodyCheck CheckReceivedBody(std::uint16_t messageId, std::span<const std::uint8_t> body);

// The root table of a body, or null when the verifier refuses it.
// The body must start on an 8-byte boundary (its own array, as the link delivers it).
template <class Table>
const Table* ReadVerified(std::span<const std::uint8_t> body) {
    if (body.size() < sizeof(flatbuffers::uoffset_t) || reinterpret_cast<std::uintptr_t>(body.data()) % 8 != 0)
        return nullptr;
    flatbuffers::Verifier verifier(body.data(), body.size());
    if (!verifier.VerifyBuffer<Table>(nullptr)) return nullptr;
    return flatbuffers::GetRoot<Table>(body.data());
}

} // namespace Brindle
