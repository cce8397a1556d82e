/*
 * Looks up booster attributes and skeletons through the shared resource manager, turning a missing
 * manager, record or asset into an empty result that callers must check.
 */
#include "board/BoardResourceLookup.h"

#include "data/BoosterAssetData.h"
#include "data/ResourceManager.h"

namespace Brindle {

std::optional<std::string> BoosterAttrFromTable(std::string_view boosterId, int colorCount) {
    const ResourceManager* resources = ResourceManager::instance;
    const auto record = resources ? resources->GetBoosterAssetData(boosterId) : nullptr;
    if (!record) return std::nullopt;
    return colorCount == 5 ? record->attr_5 : record->attr_6;
}

std::shared_ptr<const Platform::SkeletonData> BoosterSkeletonFromResources(std::string_view boosterId) {
    const ResourceManager* resources = ResourceManager::instance;
    const auto asset = resources ? resources->GetSkeletonDataAsset(boosterId) : nullptr;
    if (!asset) return nullptr;
    // Parsed anew on each call, so a caller that needs the skeleton repeatedly should keep the
    // result.
    return Platform::SkeletonData::Parse(std::string(boosterId), asset->text);
}

}  // namespace Brindle
