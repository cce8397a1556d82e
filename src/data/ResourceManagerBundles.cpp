// The asset-bundle side of ResourceManager: the version list, the check of saved files, the
// download of the missing bundles and advert movies into the saved root, and loading from the
// saved bundles.

#include "data/GameOptions.h"
#include "data/ResourceManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/io/HttpClient.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace Brindle {

namespace fs = std::filesystem;

namespace {

// A missing file, a folder and a failed query all give 0, the same as an empty file. Callers that
// compare the result with a listed size therefore skip sizes of 0 or less first, or ask FileExists
// as well.
std::int64_t FileSize(const std::string& path) {
    if (path.empty()) return 0;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return 0;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : static_cast<std::int64_t>(size);
}

bool FileExists(const std::string& path) {
    // The error_code overload does not throw; a path that cannot be queried counts as not
    // existing.
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// The result is dropped on purpose of the signature: a file that is already gone is no error, and
// the empty path which the path builders return for a refused name does nothing.
void RemoveFile(const std::string& path) {
    std::error_code ec;
    if (!path.empty()) fs::remove(path, ec);
}

// Outcome of one file download, in the order in which the answer is checked.
struct FileCheck {
    ResourceResult result = ResourceResult::Success;
    // Handed on to the download callback as its isErrorPopup argument.
    bool popup = false;
};

// The first matching test decides, so the order matters. A request with response code 0 that also
// has isNetworkError set is reported as a timeout without a popup, not as AssetDownFailed with
// one.
FileCheck CheckDownload(const Platform::HttpStatus& status, const std::string& body) {
    if (status.responseCode == 0 || status.responseCode == 408) return {ResourceResult::AssetDownTimeOutFailed, false};
    if (status.isNetworkError) return {ResourceResult::AssetDownFailed, true};
    if (status.isHttpError) return {ResourceResult::AssetDownHTTPFailed, false};
    // Catches what the flags above let through: a request that is not done, or an unflagged answer
    // other than 200, whose body must not be saved as the file.
    if (!status.done || status.responseCode != 200) return {ResourceResult::AssetDownFailed, true};
    if (body.empty()) return {ResourceResult::AssetDownResourceError, false};
    return {};
}

} // namespace

// Tells whether a relative path stays below the folder it is appended to. The path is cut at both
// kinds of slash, on every platform, and a part that is exactly ".." refuses it: "video/../x"
// fails, while "a..b/x" passes because its dots are only part of a name. The check works on the
// text alone and does not touch the disk.
bool ResourceManager::IsConfinedPath(std::string_view relativePath) {
    // A NUL inside the name would end the path early in the system's file calls, so that the path
    // opened would differ from the one checked here.
    if (relativePath.empty() || relativePath.find('\0') != std::string_view::npos) return false;
    if (relativePath.front() == '/' || relativePath.front() == '\\') return false;
    if (relativePath.size() >= 2 && relativePath[1] == ':') return false;  // a drive letter
    size_t start = 0;
    // The bound includes size() so that a path ending in a slash is handled: for "a/" start
    // becomes 2, substr(2) is a valid empty part, and the missing separator ends the loop.
    while (start <= relativePath.size()) {
        const size_t end = relativePath.find_first_of("/\\", start);
        const std::string_view part =
            relativePath.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

// An assigned client takes precedence, and the choice is made anew for each request.
Platform::HttpClient& ResourceManager::Http() const {
    return httpClient ? *httpClient : Platform::HttpClient::Shared();
}

std::string ResourceManager::AssetBundleURI() const {
    // The phones add "/Android" or "/iOS"; the desktop has no platform folder, and no empty
    // path segment either, so the list is at <location><version>/AssetVersion.txt.
    return assetBundleURI + assetVersion;
}

std::string ResourceManager::MovieBundleURI() const { return assetBundleURI + assetVersion + "/"; }

// In these lists the movie flag "downloaded" means that the movie has to be fetched, not that it
// is present. Three listed bundles, two flagged movies and a wanted opening movie give 3 + 2 + 1 =
// 6.
int ResourceManager::GetDownloadTotalCount() const {
    int movies = 0;
    for (const auto& m : _currentVersion.movieFileList) movies += m.downloaded ? 1 : 0;
    return movies + static_cast<int>(needDownNameList.size()) + (_isDownloadMovieOpening ? 1 : 0);
}

void ResourceManager::CreateAssetVersion() { _currentVersion = AssetVersion(); }
void ResourceManager::InitResources() { CreateAssetVersion(); }

// Starts a fresh comparison of the server's list with the saved files. The answer comes through
// the callback, with the number of bytes to fetch. The old list and the loaded bundles are dropped
// first, because the new list can name other versions of them.
void ResourceManager::PrepareAssetBundleDownload(PrepareAssetBundleDownloadComplete callback) {
    onPrepareAssetBundleSizeComplete = std::move(callback);
    CreateAssetVersion();
    UnloadAllAssets(false);
    // Level 0 selects the "_lq" bundles, levels 1 and 2 the "_hq" ones; a different level leaves
    // the earlier choice as it is.
    switch (GameOptions::GetGamePerformanceLevel()) {
    case 0: quality = false; break;
    case 1:
    case 2: quality = true; break;
    default: break;
    }
    StartRoutine("PrepareDownload", PrepareDownload());
}

// Works on needDownNameList and _downloadIndex as PrepareDownload left them, so a successful
// prepare has to come first. After a failed download both are kept, and calling this again goes on
// with the file that failed.
void ResourceManager::StartDownloadAssetBundle(DownloadAssetBundleComplete callback) {
    onDownloadAssetBundleComplete = std::move(callback);
    StartRoutine("DownloadAssetBundles", DownloadAssetBundles());
}

// Compares the advert movies with the saved files by size alone and fetches those that differ. It
// reads the list in _currentVersion, which is empty until PrepareDownload has stored one.
void ResourceManager::StartDownloadADMovie(DownloadADMovieComplete callback) {
    onDownloadADMovieComplete = std::move(callback);
    bool any = false;
    for (auto& movie : _currentVersion.adMovieFileList) {
        // Cleared before the checks below, so that an entry skipped by one of them does not keep a
        // flag from an earlier run.
        movie.downloaded = false;
        if (movie.fileName.empty() || movie.fileSize <= 0) continue;
        const std::string path = GetSaveStreamingAssetPath("video/AD/" + movie.fileName);
        if (path.empty()) continue;
        if (FileSize(path) != movie.fileSize) {
            RemoveFile(path);
            // Marks the movie as one to fetch; DownloadADMovie passes over entries without this
            // flag.
            movie.downloaded = true;
            any = true;
        }
    }
    // With nothing to fetch the callback runs inside this call, before it returns, and no routine
    // is started.
    if (!any) {
        if (auto done = std::exchange(onDownloadADMovieComplete, nullptr)) done();
        return;
    }
    StartRoutine("DownloadADMovie", DownloadADMovie());
}

// The member is emptied before the call, so the callback runs at most once and may itself set a
// new one without having it cleared afterwards.
void ResourceManager::ReportPrepare(ResourceResult result, std::int64_t size) {
    if (auto callback = std::exchange(onPrepareAssetBundleSizeComplete, nullptr)) callback(result, size);
}

void ResourceManager::ReportDownload(ResourceResult result, bool isErrorPopup) {
    StopRoutine("CheckAndDownloadAsset");
    StopRoutine("CheckAndDownloadMovieOpening");
    // Emptied before it is called, as in ReportPrepare, so that a retry started from inside the
    // callback keeps the callback it sets.
    if (auto callback = std::exchange(onDownloadAssetBundleComplete, nullptr)) callback(result, isErrorPopup);
}

// Fetches the version list, compares it with the saved files and leaves the work for
// DownloadAssetBundles in needDownNameList. The member list is replaced only once the new one has
// been read; a failure before that reports size 0 and leaves the empty list set by
// PrepareAssetBundleDownload.
Platform::Routine ResourceManager::PrepareDownload() {
    auto request = Http().Get(AssetBundleURI() + "/AssetVersion.txt", requestTimeoutSeconds);
    while (!request->IsDone()) co_await Platform::NextFrame();
    const Platform::HttpStatus status = request->Poll();
    if (status.isNetworkError || status.isHttpError) {
        ReportPrepare(ResourceResult::VersionDownFailed, 0);
        co_return;
    }
    // An answer without an error flag can still have a code other than 200; it has its own result
    // value.
    if (status.responseCode != 200) {
        ReportPrepare(ResourceResult::VersionDownFailedResponsCode, 0);
        co_return;
    }
    const std::string body = request->Body();
    std::optional<AssetVersion> version = body.empty() ? std::nullopt : AssetVersion::FromJson(body);
    if (!version) {
        // An empty list and one that does not read are both unusable.
        if (!body.empty()) Platform::Log::Error("error PrepareDownload : the version list does not read");
        ReportPrepare(ResourceResult::VersionDownFailedIsNull, 0);
        co_return;
    }
    _currentVersion = std::move(*version);

    std::int64_t total = 0;
    needDownNameList.clear();
    for (const auto& [name, data] : _currentVersion.bundle) {
        // Only the variant that was not chosen is skipped. With quality set, "ui_lq" is passed
        // over while "ui_hq" and a plain "ui" are both checked.
        if (quality && name.find("_lq") != std::string::npos) continue;
        if (!quality && name.find("_hq") != std::string::npos) continue;
        if (name.empty()) continue;
        // The name comes from the downloaded list and becomes part of a file path, so one that
        // would leave the saved root is logged and not fetched. The rest of the list still counts.
        if (!IsConfinedPath(name)) {
            Platform::Log::Error("error PrepareDownload : bundle name outside the saved root <" + name + ">");
            continue;
        }
        if (IsSameSavedAssetBundleSize(name, data)) continue;
        // The file that failed the size check is deleted right away, so IsExistSavedAssetBundle
        // does not find it while the new one is still to come.
        RemoveSavedAssetBundle(name, data.version);
        needDownNameList.push_back(name);
        total += data.size;
    }

    _isDownloadMovieOpening = false;
    // A listed size of 0 or less cannot be compared, since FileSize also gives 0 for a missing
    // file; such a movie is left alone.
    if (!_currentVersion.movieOpening.empty() && _currentVersion.movieOpeningSize > 0) {
        const std::string path = GetSaveStreamingAssetPath("video/" + _currentVersion.movieOpening);
        if (!path.empty() && FileSize(path) != _currentVersion.movieOpeningSize) {
            RemoveFile(path);
            _isDownloadMovieOpening = true;
            total += _currentVersion.movieOpeningSize;
        }
    }

    // All flags are reset before the checks, so entries that the next loop skips are not counted
    // by GetDownloadTotalCount.
    for (auto& movie : _currentVersion.movieFileList) movie.downloaded = false;
    for (auto& movie : _currentVersion.movieFileList) {
        if (movie.fileName.empty() || movie.fileSize <= 0) continue;
        const std::string path = GetSaveStreamingAssetPath("video/" + movie.fileName);
        if (path.empty()) continue;
        if (FileSize(path) != movie.fileSize) {
            RemoveFile(path);
            // Set means to be fetched. The flag feeds the count, and the size below feeds the
            // total shown before the download: bundles of 100 and 50 bytes plus a movie of 30
            // report 180.
            movie.downloaded = true;
            total += movie.fileSize;
        }
    }

    // The new list has to be worked from its start, since DownloadAssetBundles does not reset the
    // index itself.
    _downloadIndex = 0;
    ReportPrepare(ResourceResult::Success, total);
}

// Fetches the listed bundles one after another and stops at the first failure. The index is a
// member and is not advanced on failure, so a new start repeats the failed file and does not fetch
// the finished ones again.
Platform::Routine ResourceManager::DownloadAssetBundles() {
    const int total = GetDownloadTotalCount();
    for (; _downloadIndex < static_cast<int>(needDownNameList.size()); ++_downloadIndex) {
        // Progress counts files, not bytes: index 2 with a total of 8 gives 0.25. The test keeps
        // an empty total from dividing by zero.
        _downloadProgress = total > 0 ? static_cast<float>(_downloadIndex) / static_cast<float>(total) : 0.0f;
        // Copied, because the routine is suspended below and a prepare started meanwhile clears
        // the list.
        const std::string name = needDownNameList[static_cast<size_t>(_downloadIndex)];
        const BundleData* data = _currentVersion.GetBundleData(name);
        if (!data) continue;
        // The version is taken out before the first suspension; the data pointer leads into
        // _currentVersion, which a new prepare replaces, so it must not be used after the wait.
        const int version = data->version;
        auto request = Http().Get(AssetBundleURI() + "/" + name, requestTimeoutSeconds);
        while (!request->IsDone()) co_await Platform::NextFrame();
        const std::string body = request->Body();
        FileCheck check = CheckDownload(request->Poll(), body);
        // A body that cannot be saved counts as a failed download. WriteFile also returns false
        // for the empty path of a refused name.
        if (check.result == ResourceResult::Success && !WriteFile(GetSaveAssetBundlePath(name, version), body)) {
            check = {ResourceResult::AssetDownResourceError, false};
        }
        if (check.result != ResourceResult::Success) {
            Platform::Log::Error("error DownloadAssetBundles : " + name + " / " +
                                 std::to_string(static_cast<int>(check.result)));
            ReportDownload(check.result, check.popup);
            co_return;
        }
    }
    _downloadProgress = 1.0f;
    _downloadIndex = total;
    // Cleared only on success; after a failure the list is what makes the retry possible.
    needDownNameList.clear();
    co_await Platform::NextFrame();
    if (Platform::Engine* engine = Platform::Engine::Current()) engine->CollectGarbage();
    ReportDownload(ResourceResult::Success, true);
}

// Fetches the movies flagged by StartDownloadADMovie. Unlike the bundles, one failure does not end
// the run, and the completion callback comes once at the end whether or not a movie failed.
Platform::Routine ResourceManager::DownloadADMovie() {
    const std::string base = assetBundleURI + assetVersion + "/Video/AD/";
    for (size_t i = 0; i < _currentVersion.adMovieFileList.size(); ++i) {
        // A copy, since the list can be replaced while the routine waits for the answer.
        const AssetVersion::MovieFileInfo movie = _currentVersion.adMovieFileList[i];
        if (!movie.downloaded) continue;
        auto request = Http().Get(base + movie.fileName, requestTimeoutSeconds);
        while (!request->IsDone()) co_await Platform::NextFrame();
        const std::string body = request->Body();
        FileCheck check = CheckDownload(request->Poll(), body);
        if (check.result == ResourceResult::Success &&
            !WriteFile(GetSaveStreamingAssetPath("video/AD/" + movie.fileName), body)) {
            check = {ResourceResult::AssetDownResourceError, false};
        }
        if (check.result != ResourceResult::Success) {
            // A failed movie is told through the bundle callback; the next movie still comes.
            if (onDownloadAssetBundleComplete) onDownloadAssetBundleComplete(check.result, check.popup);
        }
    }
    co_await Platform::NextFrame();
    if (Platform::Engine* engine = Platform::Engine::Current()) engine->CollectGarbage();
    if (auto done = std::exchange(onDownloadADMovieComplete, nullptr)) done();
}

// Writes beside the target and renames at the end, so a write that breaks off does not leave a
// partial file under the final name. The caller passes a full path; missing folders are created.
bool ResourceManager::WriteFile(const std::string& path, const std::string& bytes) {
    if (path.empty()) return false;
    std::error_code ec;
    // The error is not read here: without the folder the open below fails and returns false.
    fs::create_directories(fs::path(path).parent_path(), ec);
    const std::string temp = path + ".part";
    {
        // The stream lives in its own block so that it is flushed and closed before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    fs::rename(temp, path, ec);
    if (ec) {
        RemoveFile(temp);
        return false;
    }
    return true;
}

// Finds the bundle through the asset's file name: "logo" with suffix ".png" is looked up as
// "logo.png". A given realname replaces assetName in the lookup and in the load. Null means that
// the name is not listed, the bundle is not saved or does not open, or the asset is not in it.
AssetBundle::Asset ResourceManager::LoadAssetObject(std::string_view assetName, std::string_view suffix,
                                                    bool unloadImmediately, bool isClearScene, std::string_view realname) {
    const std::string name(realname.empty() ? assetName : realname);
    const std::string bundleName = _currentVersion.GetBundleName(name + std::string(suffix));
    const BundleData* data = bundleName.empty() ? nullptr : _currentVersion.GetBundleData(bundleName);
    if (!data) return nullptr;
    LoadDependency(data->dep, isClearScene);
    const std::shared_ptr<AssetBundle> bundle = LoadAssetBundle(bundleName, *data, isClearScene);
    if (!bundle) return nullptr;
    // By its file name when the bundle has one, else by the name alone.
    AssetBundle::Asset asset = bundle->LoadAsset(name + std::string(suffix));
    if (!asset) asset = bundle->LoadAsset(name);
    if (!asset) Platform::Log::Error("error LoadAssetObject : no " + name + std::string(suffix) + " in " + bundleName);
    // The bundle leaves the map even if an earlier call had loaded it, so the next request opens
    // the file again. The local shared_ptr keeps it alive until the return, and Unload(false) is
    // meant for the bundle, not for the asset being returned. Its dependencies stay loaded.
    if (unloadImmediately) {
        BundleMap& map = isClearScene ? _clearSceneLoadedAssetBundleDic : _loadedAssetBundleDic;
        bundle->Unload(false);
        if (auto it = map.find(bundleName); it != map.end()) map.erase(it);
    }
    return asset;
}

std::optional<std::string> ResourceManager::LoadAssetText(std::string_view assetName, bool unloadImmediately) {
    const AssetBundle::Asset asset = LoadAssetObject(assetName, ".txt", unloadImmediately, false, {});
    // No value means that the asset was not found; an empty text asset gives an empty string
    // instead.
    if (!asset) return std::nullopt;
    return asset->text;
}

bool ResourceManager::IsAssetObject(std::string_view assetName, std::string_view suffix) const {
    return _currentVersion.IsAssetBundle(std::string(assetName) + std::string(suffix));
}

// Here the caller names the bundle, so the lookup from file name to bundle is skipped. An empty
// string stands for each kind of failure and for an empty map text alike.
std::string ResourceManager::LoadMapData(std::string_view bundleName, std::string_view assetName) {
    if (bundleName.empty() || assetName.empty()) return {};
    const BundleData* data = _currentVersion.GetBundleData(bundleName);
    if (!data) return {};
    const std::shared_ptr<AssetBundle> bundle = LoadAssetBundle(bundleName, *data, false);
    const AssetBundle::Asset asset = bundle ? bundle->LoadAsset(std::string(assetName) + ".txt") : nullptr;
    return asset ? asset->text : std::string();
}

// Returns the bundle already in the chosen map, or opens the saved file and remembers it. The two
// maps are separate, so a bundle asked for both ways is opened once for each.
std::shared_ptr<AssetBundle> ResourceManager::LoadAssetBundle(std::string_view bundleName, const BundleData& bundleData,
                                                               bool isClearScene) {
    BundleMap& map = isClearScene ? _clearSceneLoadedAssetBundleDic : _loadedAssetBundleDic;
    if (auto it = map.find(bundleName); it != map.end()) return it->second;
    const std::string path = GetSaveAssetBundlePath(bundleName, bundleData.version);
    if (!FileExists(path)) {
        Platform::Log::Error("error LoadAssetBundle : " + std::string(bundleName) + " is not saved");
        return nullptr;
    }
    std::shared_ptr<AssetBundle> bundle = AssetBundle::LoadFromFile(path);
    // A failed load is not remembered, so a later call tries the file again.
    if (bundle) map.emplace(std::string(bundleName), bundle);
    return bundle;
}

// Puts the dependencies into the same map as the bundle that needs them, so both are dropped by
// the same unload call. Names missing from the list are passed over, and a dependency that fails
// to load does not stop the caller.
void ResourceManager::LoadDependency(const std::vector<std::string>& dep, bool isClearScene) {
    for (const std::string& name : dep)
        if (const BundleData* data = _currentVersion.GetBundleData(name)) LoadAssetBundle(name, *data, isClearScene);
}

int ResourceManager::GetBundleDataSize(std::string_view bundleName) const {
    const BundleData* data = _currentVersion.GetBundleData(bundleName);
    return data ? data->size : 0;
}

// The switch has no default label, so a compiler can warn about an enumerator without a case; a
// value outside the enumeration gets the empty list.
std::vector<std::string> ResourceManager::GetDownloadAudioList(DownloadAudio target) const {
    const AssetVersion& v = _currentVersion;
    switch (target) {
    case DownloadAudio::Lobby: return v.lobbyAudioList;
    case DownloadAudio::GamePlay: return v.gamePlayAudioList;
    case DownloadAudio::Story: return v.storyAudioList;
    case DownloadAudio::Champ: return v.champAudioList;
    case DownloadAudio::Guild_1: return v.guild1AudioList;
    case DownloadAudio::BossCommon: return v.bossCommonAudioList;
    case DownloadAudio::BossA: return v.bossAAudioList;
    case DownloadAudio::BossB: return v.bossBAudioList;
    case DownloadAudio::BossC: return v.bossCAudioList;
    case DownloadAudio::BossD: return v.bossDAudioList;
    case DownloadAudio::BossE: return v.bossEAudioList;
    case DownloadAudio::BossF: return v.bossFAudioList;
    case DownloadAudio::Voice: return v.voices;
    }
    return {};
}

// Looks only in the regular map; bundles loaded with isClearScene are released by
// UnloadClearSceneAllAssets.
void ResourceManager::UnloadAsset(std::string_view bundleName) {
    auto it = _loadedAssetBundleDic.find(bundleName);
    if (it == _loadedAssetBundleDic.end()) return;
    it->second->Unload(false);
    _loadedAssetBundleDic.erase(it);
}

namespace {
// The bundles are unloaded while the map still holds them, and the engine is asked to drop unused
// assets only after the map has let go of its references.
void UnloadEvery(ResourceManager::BundleMap& map, bool unloadAllLoadedObjects) {
    for (auto& [name, bundle] : map) bundle->Unload(unloadAllLoadedObjects);
    map.clear();
    if (Platform::Engine* engine = Platform::Engine::Current()) engine->UnloadUnusedAssets();
}
} // namespace

void ResourceManager::UnloadAllAssets(bool unloadAllLoadedObjects) { UnloadEvery(_loadedAssetBundleDic, unloadAllLoadedObjects); }
void ResourceManager::UnloadClearSceneAllAssets(bool unloadAllLoadedObjects) {
    UnloadEvery(_clearSceneLoadedAssetBundleDic, unloadAllLoadedObjects);
}

// Creates the folder on the way, so asking for a path also makes the root exist. Bundles and
// movies share it.
std::string ResourceManager::GetSavedAssetBundleRoot() const {
    const std::string root = persistentDataPath + "/bundle";
    std::error_code ec;
    if (!persistentDataPath.empty()) fs::create_directories(root, ec);
    return root;
}

// The version is part of the file name: bundle "ui" at version 3 is saved as "ui.3" below the
// root, so a new version never matches the old file. A refused name gives an empty path, which the
// file helpers treat as no file.
std::string ResourceManager::GetSaveAssetBundlePath(std::string_view bundleName, int version) const {
    if (!IsConfinedPath(bundleName)) return {};
    return GetSavedAssetBundleRoot() + "/" + std::string(bundleName) + "." + std::to_string(version);
}

bool ResourceManager::IsExistSavedAssetBundle(std::string_view bundleName, int version) const {
    return FileExists(GetSaveAssetBundlePath(bundleName, version));
}

bool ResourceManager::IsSameSavedAssetBundleSize(std::string_view bundleName, const BundleData& data) const {
    const std::string path = GetSaveAssetBundlePath(bundleName, data.version);
    // Size is the only content check. The existence test is needed as well, because a missing file
    // has size 0 and would match a listed size of 0.
    return FileExists(path) && FileSize(path) == data.size;
}

std::int64_t ResourceManager::GetSavedAssetBundleSize(std::string_view bundleName, int version) const {
    return FileSize(GetSaveAssetBundlePath(bundleName, version));
}

std::string ResourceManager::GetSaveStreamingAssetPath(std::string_view relativePath) const {
    if (!IsConfinedPath(relativePath)) return {};
    return (fs::path(GetSavedAssetBundleRoot()) / fs::path(relativePath)).string();
}

bool ResourceManager::IsExistSavedStreamingAsset(std::string_view relativePath) const {
    return FileExists(GetSaveStreamingAssetPath(relativePath));
}

std::int64_t ResourceManager::GetSavedStreamingAssetSize(std::string_view relativePath) const {
    return FileSize(GetSaveStreamingAssetPath(relativePath));
}

void ResourceManager::RemoveSavedStreamingAsset(std::string_view relativePath) {
    RemoveFile(GetSaveStreamingAssetPath(relativePath));
}

void ResourceManager::RemoveSavedAssetBundle(std::string_view bundleName, int version) {
    RemoveFile(GetSaveAssetBundlePath(bundleName, version));
}

void ResourceManager::ForceRemoveAssetBundle(std::string_view bundleName, int version) {
    RemoveFile(GetSaveAssetBundlePath(bundleName, version));
}

void ResourceManager::RemoveAllSavedAssetBundles() {
    // With an empty data path the folder would be "/bundle" at the top of the file system, so
    // nothing is deleted then. The version list is reset in both cases, and bundles are not found
    // again until a prepare succeeds.
    if (!persistentDataPath.empty()) {
        std::error_code ec;
        fs::remove_all(persistentDataPath + "/bundle", ec);
    }
    CreateAssetVersion();
}

// Replaces each occurrence in place; an empty newValue removes it.
void ResourceManager::StringRemove(std::string& source, std::string_view oldValue, std::string_view newValue) {
    // An empty search text is found at each position, so the loop below would not end.
    if (oldValue.empty()) return;
    size_t pos = 0;
    while ((pos = source.find(oldValue, pos)) != std::string::npos) {
        source.replace(pos, oldValue.size(), newValue);
        // Skips the inserted text, so a newValue that contains oldValue is not replaced again.
        pos += newValue.size();
    }
}

// Drops members with default values from JSON text. The comma step has to be last, since it
// repairs what the "dep" steps leave: {"size":5,"dep":null} becomes {"size":5,} and then
// {"size":5}.
void ResourceManager::StringRemoveNull(std::string& source) {
    StringRemove(source, "\"version\":0,", "");
    StringRemove(source, "\"dep\":null", "");
    StringRemove(source, "\"dep\":[]", "");
    StringRemove(source, ",}", "}");
}

} // namespace Brindle
