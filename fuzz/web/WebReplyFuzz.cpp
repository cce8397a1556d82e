// The web client's reply reader over any bytes: the split at the first "|", the JSON parse and the
// reading into every web record, the log form of the text and the address rule. Nothing may crash
// or hang, and a record that reads must write back to JSON that reads as the same record.
#include <cstdint>
#include <cstdlib>
#include <string_view>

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
    const auto reply = WebText::SplitReply(text);
    const WebJson::Json json = WebJson::ParseJson(reply ? reply->json : text);
    ReadAsEach<ToC_AUTH, ToC_INIT, ToC_REFRESH, ToC_REFRESH_TIME, ToC_ERROR, ToC_PACKETBASE, ToS_AUTH, ToS_INIT,
               ToS_REFRESH, ToS_REFRESH_TIME, ToS_PACKETBASE, P_Popup, P_PlayerStatsData, P_TodayLeagueData, P_Mission,
               P_TodayBoosterData, P_Price, P_Mailbox, P_FriendData, P_LegendLeagueData, P_HallOfFameData,
               P_GuildMemberData, P_GuildInfoData, P_GuildBooster, P_LinkPlatform, P_LinkPlatformStatus>(json);
    return 0;
}
