// The web client's reply reader over any bytes: the split at the first "|", the JSON parse and the
// reading into every web record (those of every command included), the log form of the text, the
// address rule and the host-and-port split. Nothing may crash or hang, a record that reads must
// write back to JSON that reads as the same record, and a split address has a host and a port.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/web/records/ServerAddress.h"
#include "net/web/records/WebCommands.h"
#include "net/web/records/WebRecords.h"
#include "net/web/records/WebText.h"

using namespace Brindle;

namespace {

template <class R> void ReadAs(const WebJson::Json& json) {
    const auto record = WebJson::Read<R>(json);
    if (!record) return;
    const auto back = WebJson::Parse<R>(WebJson::Dump(*record));
    if (!back || !(*back == *record)) std::abort();
}

template <class... R> void ReadAsEach(const WebJson::Json& json) { (ReadAs<R>(json), ...); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)WebText::ForLog(text, 256);
    (void)WebText::IsAllowedAddress(text);
    if (const auto address = WebText::SplitHostPort(text)) {
        if (address->host.empty() || address->port < 1 || address->port > 65535) std::abort();
    }
    const auto reply = WebText::SplitReply(text);
    const WebJson::Json json = WebJson::ParseJson(reply ? reply->json : text);
    ReadAsEach<ToC_AUTH, ToC_INIT, ToC_REFRESH, ToC_REFRESH_TIME, ToC_ERROR, ToC_PACKETBASE, ToS_AUTH, ToS_INIT,
               ToS_REFRESH, ToS_REFRESH_TIME, ToS_PACKETBASE, P_Popup, P_PlayerStatsData, P_TodayLeagueData, P_Mission,
               P_TodayBoosterData, P_Price, P_Mailbox, P_FriendData, P_LegendLeagueData, P_HallOfFameData,
               P_GuildMemberData, P_GuildInfoData, P_GuildBooster, P_LinkPlatform, P_LinkPlatformStatus>(json);
    ForEachWebCommand([&json]<class Request, class Reply>() {
        ReadAs<Request>(json);
        ReadAs<Reply>(json);
    });
    return 0;
}
