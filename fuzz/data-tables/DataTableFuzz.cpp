// Downloaded table, text and version-list files are untrusted: every loader must answer with a
// table or a refusal, never crash, and a refusal must leave the installed table unchanged.

#include "data/AssetVersion.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "platform/engine/Log.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

// Passes the same input to each loader in turn, then runs lookups and formatting over whatever was
// loaded. The tables are static, so they carry over from one input to the next, and a refusal is
// compared with what earlier inputs left, not with an empty table.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Brindle::Platform::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    static Brindle::ResourceManager tables;
    // A copy taken before the load. Only a refusal that changed the member aborts; an accepted
    // text may replace it.
    const auto modesBefore = tables.gameModeAssetDatas;
    if (!tables.LoadGameModeData(text) && tables.gameModeAssetDatas != modesBefore) std::abort();
    tables.LoadLeagueData(text);
    tables.LoadTutorialData(text);
    tables.LoadPaymentData(text);
    tables.LoadCashLimitData(text);
    (void)tables.GetLeagueAssetData(1000);
    (void)tables.GetNextLeagueAssetData(1000);
    (void)tables.GetMilestoneIndex(1000);

    // Fresh for each input, so the formatting below sees only entries from this text.
    Brindle::TextTableSet texts;
    if (Brindle::TextDataManager::LoadData(text, texts)) {
        for (const auto& [language, table] : texts) {
            for (const auto& [id, value] : table->entries()) {
                (void)Brindle::TextDataManager::FormatText(value, std::vector<std::string>{"a"}, true);
            }
        }
    }
    Brindle::TextDataManager::PatchdInvalidWordData(text);
    (void)Brindle::TextDataManager::IsContainsInvalidWords("value");
    (void)Brindle::AssetVersion::FromJson(text);
    return 0;
}
