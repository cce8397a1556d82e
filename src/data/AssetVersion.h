#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brindle {

// One downloadable asset bundle of the version list.
struct BundleData {
    int version = 0;  // part of the saved file name
    int size = 0;     // bytes
    std::vector<std::string> dep;
};

// The version list "AssetVersion.txt" of the asset bundles and movies.
class AssetVersion {
public:
    struct MovieFileInfo {
        std::string fileName;
        std::int64_t fileSize = 0;
        bool downloaded = false;  // set by the check: the file must be downloaded
    };

    std::vector<std::pair<std::string, BundleData>> bundle;  // in the order of the list
    std::map<std::string, std::string, std::less<>> bundleLink;
    std::vector<std::string> lobbyAudioList, gamePlayAudioList, storyAudioList, champAudioList, guild1AudioList,
        bossCommonAudioList, bossAAudioList, bossBAudioList, bossCAudioList, bossDAudioList, bossEAudioList,
        bossFAudioList, voices;
    std::vector<MovieFileInfo> movieFileList;
    std::vector<MovieFileInfo> adMovieFileList;
    std::vector<std::string> nationUrlList;
    std::string movieOpening;
    int movieOpeningSize = 0;

    // Reads the list; null when the text is not a JSON object or a member has the wrong type.
    static std::optional<AssetVersion> FromJson(std::string_view text);

    bool IsAssetBundle(std::string_view assetName) const;
    std::string GetBundleName(std::string_view assetName) const;
    const BundleData* GetBundleData(std::string_view bundleName) const;
};

} // namespace Brindle
