/*
 * Serves assets by name from a zip archive through libzip. LoadAsset looks first among what it has
 * already read, then finds the entry, checks its size, reads it whole and keeps the result. A
 * failed load keeps nothing, so the next request tries again. The bundle owns the archive handle;
 * after Unload it is null, and further loads return null.
 */
#include "data/AssetBundle.h"

#include <zip.h>

#include "platform/engine/Log.h"

namespace Brindle {

namespace {

std::string_view FileName(std::string_view entry) {
    const auto slash = entry.rfind('/');
    return slash == std::string_view::npos ? entry : entry.substr(slash + 1);
}

// Cuts at the last dot only, so "map.tar.gz" becomes "map.tar". A name whose only dot comes first,
// such as ".txt", stays whole.
std::string_view WithoutSuffix(std::string_view file) {
    const auto dot = file.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot);
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    int error = 0;
    // ZIP_CHECKCONS adds stricter consistency checks, so a malformed archive is refused here and
    // not at a later load. On failure there is no handle to ask, which is why the message is built
    // from the error code.
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        zip_error_t why;
        zip_error_init_with_code(&why, error);
        Platform::Log::Error("asset bundle " + path + " not read: " + zip_error_strerror(&why));
        zip_error_fini(&why);
        return nullptr;
    }
    // The constructor is private, so make_shared could not call it.
    return std::shared_ptr<AssetBundle>(new AssetBundle(path, archive));
}

AssetBundle::~AssetBundle() { Unload(false); }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (!archive_) return names;
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS)) names.emplace_back(name);
    return names;
}

// Folders are ignored: if "a/map.txt" and "b/map.txt" both exist, the one earlier in the archive
// wins.
long long AssetBundle::FindEntry(std::string_view name) const {
    // The file name itself first, so that "map.txt" and "map.png" stay apart; then the name
    // without its suffix, as assets are asked for by name alone.
    const std::vector<std::string> names = GetAllAssetNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (FileName(names[i]) == name) return static_cast<long long>(i);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (WithoutSuffix(FileName(names[i])) == name) return static_cast<long long>(i);
    return -1;
}

AssetBundle::Asset AssetBundle::LoadAsset(std::string_view name) {
    if (!archive_ || name.empty()) return nullptr;
    // The key is the name as requested, so "map_01" and "map_01.txt" are read and kept separately
    // even when they lead to one entry.
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    const long long index = FindEntry(name);
    if (index < 0) return nullptr;
    const auto entry = static_cast<zip_uint64_t>(index);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, entry, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        Platform::Log::Error("asset bundle " + path_ + ": no size for " + std::string(name));
        return nullptr;
    }
    // Tested before the buffer is allocated, so an oversized entry costs no memory.
    if (stat.size > MAX_ASSET_BYTES) {
        Platform::Log::Error("asset bundle " + path_ + ": " + std::string(name) + " is too large");
        return nullptr;
    }
    zip_file_t* file = zip_fopen_index(archive_, entry, 0);
    if (!file) {
        Platform::Log::Error("asset bundle " + path_ + ": " + std::string(name) + " not opened: " + zip_strerror(archive_));
        return nullptr;
    }
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    // Reading past the stated size checks that the entry ends there; the checksum is tested at its end.
    char past = 0;
    const zip_int64_t read = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
    // For a stated size of 10, the load succeeds only if 10 bytes arrive and the extra read
    // returns 0. A short read sets this to -1, and an eleventh byte makes it 1; both are rejected.
    const zip_int64_t more = read == static_cast<zip_int64_t>(bytes.size()) ? zip_fread(file, &past, 1) : -1;
    zip_fclose(file);
    if (read != static_cast<zip_int64_t>(bytes.size()) || more != 0) {
        Platform::Log::Error("asset bundle " + path_ + ": " + std::string(name) + " is damaged");
        return nullptr;
    }
    // The asset is named after its entry, not the request: asking for "map_01.txt" gives an asset
    // called "map_01".
    const std::string assetName(WithoutSuffix(FileName(stat.name ? stat.name : "")));
    Asset asset = std::make_shared<const Platform::TextAsset>(Platform::TextAsset{assetName, std::move(bytes)});
    loaded_.emplace(std::string(name), asset);
    return asset;
}

void AssetBundle::Unload(bool) {
    // zip_discard closes without writing anything back. Clearing the handle lets the destructor
    // call Unload again without closing twice.
    if (archive_) zip_discard(archive_);
    archive_ = nullptr;
    loaded_.clear();
}

}  // namespace Brindle
