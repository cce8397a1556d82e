// Loading the downloaded tables happens on the main thread during the login, one file per frame;
// these measure the largest sample tables and the text lookups that every screen makes.

#include "data/AssetBundle.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "platform/engine/Log.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

namespace {

std::string ReadAsset(const std::string& path) {
    std::ifstream in(std::string(BRINDLE_ASSETS_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_LoadDummyFriendTable(benchmark::State& state) {
    const std::string text = ReadAsset("Data/data_dummyfriend_client.txt");
    Brindle::ResourceManager tables;
    for (auto _ : state) benchmark::DoNotOptimize(tables.LoadDummyFriendData(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadDummyFriendTable);

void BM_LoadTextTable(benchmark::State& state) {
    const std::string text = ReadAsset("Data/Text/data_text_ko_VX.txt");
    Brindle::TextTableSet set;
    for (auto _ : state) benchmark::DoNotOptimize(Brindle::TextDataManager::LoadData(text, set));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadTextTable);

void BM_FindDummyFriendById(benchmark::State& state) {
    Brindle::ResourceManager tables;
    tables.LoadDummyFriendData(ReadAsset("Data/data_dummyfriend_client.txt"));
    int id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tables.GetDummyFrindData(id % 514 + 1));
        ++id;
    }
}
BENCHMARK(BM_FindDummyFriendById);

void BM_FormatText(benchmark::State& state) {
    const std::vector<std::string> args{"1200", "Nori"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Brindle::TextDataManager::FormatText("{1} earned {0} gold.\\nWell played, {1}!", args, true));
    }
}
BENCHMARK(BM_FormatText);

// A map from a saved bundle as LoadMapData reads it the first time: open the archive, find and
// inflate the entry, close it again.
void BM_LoadMapFromSavedBundle(benchmark::State& state) {
    Brindle::Platform::Log::SetEcho(false);
    const std::string file = std::string(BRINDLE_ASSETS_DIR) + "/Bundles/sample";
    for (auto _ : state) {
        auto bundle = Brindle::AssetBundle::LoadFromFile(file);
        benchmark::DoNotOptimize(bundle ? bundle->LoadAsset("map_sample.txt") : nullptr);
    }
}
BENCHMARK(BM_LoadMapFromSavedBundle);

} // namespace
