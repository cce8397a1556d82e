// Feeds arbitrary text to SetSnapshot. Whatever it accepts must read back as the same record, and
// a refused text must leave the engine exactly as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "base/Base64.h"
#include "rules/GameBoardCoreLogic.h"

namespace {

using BrindleCore::BoardBlockData;
using BrindleCore::GameBoardCoreLogic;
using BrindleCore::GameModeData;

std::unique_ptr<GameBoardCoreLogic> MakeEngine() {
    auto engine = std::make_unique<GameBoardCoreLogic>();
    engine->Init(12345, GameModeData(GameModeData::OptionTable{{"BLOCK", "5"}}));
    for (int i = 0; i < GameBoardCoreLogic::BOARD_CELL_NUM; ++i) {
        auto cell = std::make_shared<BoardBlockData>();
        cell->SetData(1 + i % 5, 0, 0);
        cell->SetPosition(i);
        engine->boardBlockDatas[i] = cell;
    }
    return engine;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

void Run(GameBoardCoreLogic& engine, std::string_view text) {
    const std::string before = engine.GetSnapshot();
    if (!engine.SetSnapshot(text)) {
        Check(engine.GetSnapshot() == before);
        return;
    }
    // Accepted: writing and reading again is stable.
    const std::string written = engine.GetSnapshot();
    auto other = MakeEngine();
    Check(other->SetSnapshot(written));
    Check(other->GetSnapshot() == written);
    (void)engine.GetSnapshotBase64ToString(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<GameBoardCoreLogic> engine = MakeEngine();
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    Run(*engine, raw);
    // Most raw texts are not Base64; the same bytes encoded reach the record reader.
    Run(*engine, Brindle::Base::Base64Encode(data, size));
    (void)engine->GetSnapshotBase64ToString(raw);
    return 0;
}
