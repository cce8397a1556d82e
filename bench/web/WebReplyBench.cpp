// Reading a whole ToC_INIT reply (the web stand-in's, of the sample data's size): the client's
// reader (split at "|", parse, every field checked into the record) next to nlohmann::json's bare
// parse of the same JSON text, ordered (as the reader parses) and plain. Throughput is per byte.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "net/web/records/WebRecords.h"
#include "net/web/records/WebText.h"
#include "peer/WebPeer.h"

namespace {

using namespace Brindle;

const std::string& InitReplyText() {
    static const std::string text = [] {
        Testing::WebPeer peer;
        Testing::WebPeerAccount account;
        account.id = 100001;
        account.userId = "100001";
        account.nickName = "Guest100001";
        return Testing::WebPeer::ReplyText(ToC_INIT::className, WebJson::Write(peer.InitReply(account)));
    }();
    return text;
}

std::string_view JsonPart() { return WebText::SplitReply(InitReplyText())->json; }

void ReadInitReply(benchmark::State& state) {
    const std::string& text = InitReplyText();
    for (auto _ : state) {
        const auto reply = WebText::SplitReply(text);
        auto record = WebJson::Parse<ToC_INIT>(reply->json);
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["reply_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(ReadInitReply);

// The reading alone, from the parsed JSON: what the reader adds to the parse.
void ReadParsedInitReply(benchmark::State& state) {
    const std::string_view json = JsonPart();
    const WebJson::Json parsed = WebJson::ParseJson(json);
    for (auto _ : state) {
        auto record = WebJson::Read<ToC_INIT>(parsed);
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}
BENCHMARK(ReadParsedInitReply);

// The ordered form is what the reader parses into; the plain one is nlohmann's default.
template <class Json> void BareParse(benchmark::State& state) {
    const std::string_view json = JsonPart();
    for (auto _ : state) {
        auto value = Json::parse(json.begin(), json.end(), nullptr, false);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}
BENCHMARK_TEMPLATE(BareParse, nlohmann::ordered_json);
BENCHMARK_TEMPLATE(BareParse, nlohmann::json);

}  // namespace
