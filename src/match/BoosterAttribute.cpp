// Kept apart from the board's headers: the data tables and the board name their tutorial
// condition enums alike.
#include "data/ResourceManager.h"

namespace Brindle {

std::string BoosterAttributeFromTables(const std::string& boosterId, int colourCount) {
    auto* resources = ResourceManager::instance;
    if (!resources) return {};
    auto row = resources->GetBoosterAssetData(boosterId);
    if (!row) return {};
    return colourCount >= 6 ? row->attr_6 : row->attr_5;
}

}  // namespace Brindle
