#pragma once
// A saved asset bundle: a zip archive whose entries are the bundle's assets by path
// ("AssetResources/Map/map_01.txt"). An asset is found by its file name ("map_01.txt"), or by that
// name without its suffix ("map_01"); it is read whole, and what was read stays valid after the
// bundle is unloaded. A file that is not a readable archive, and an entry that is damaged or larger
// than MAX_ASSET_BYTES, give null and a log line.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Resources.h"

struct zip;

namespace Brindle {

class AssetBundle {
public:
    using Asset = std::shared_ptr<const Platform::TextAsset>;
    static constexpr std::size_t MAX_ASSET_BYTES = 64u << 20;

    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& path() const { return path_; }
    bool IsLoaded() const { return archive_ != nullptr; }
    std::vector<std::string> GetAllAssetNames() const;  // entry paths, in archive order
    // The same asset object for every load of one name while the bundle is loaded.
    Asset LoadAsset(std::string_view name);
    // Closes the archive and forgets what was read. An asset here is a value shared by its holders,
    // so the assets already handed out stay valid whether or not the loaded objects are unloaded too.
    void Unload(bool unloadAllLoadedObjects);

private:
    AssetBundle(std::string path, zip* archive) : path_(std::move(path)), archive_(archive) {}
    long long FindEntry(std::string_view name) const;  // -1 when absent

    std::string path_;
    zip* archive_ = nullptr;
    std::map<std::string, Asset, std::less<>> loaded_;
};

}  // namespace Brindle
