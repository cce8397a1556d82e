#pragma once

#include "data/Texture2D.h"
#include "platform/engine/Behaviour.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brindle::Platform {
class HttpClient;
class HttpRequest;
} // namespace Brindle::Platform

namespace Brindle {

class PhotoDownloadManager;

// One queued photo download.
class PhotoDownloadObject {
public:
    using OnCompleteDownload = std::function<void(std::shared_ptr<const Texture2D> photo)>;
    using OnErrorDownload = std::function<void()>;

    std::string url;
    bool isFace = false;
    OnCompleteDownload onCompleteDownload;  // the caller may clear it to drop a late result
    OnErrorDownload onErrorDownload;
};

// Profile photos by address: fetched once, kept in memory for the run and as PNG files in the cache
// folder + "/photo/" for later runs; files unused for more than TOTAL_STORAGE_DAYS are deleted at
// start. Downloads run one at a time from a queue, polled once per frame.
//
//   PhotoDownloadManager::instance->Download(url, true, onPhoto, onError);
//
// A photo in memory or in the cache folder is delivered inside Download. Main thread only.
class PhotoDownloadManager : public Platform::Behaviour {
public:
    using OnCompleteDownload = PhotoDownloadObject::OnCompleteDownload;
    using OnErrorDownload = PhotoDownloadObject::OnErrorDownload;

    static PhotoDownloadManager* instance;
    static constexpr int TOTAL_STORAGE_DAYS = 7;
    static constexpr double kRequestTimeoutSeconds = 5.0;
    // What a fetched photo may be: PNG or JPEG, at most this many bytes and pixels a side.
    static constexpr std::int64_t kMaxPhotoBytes = 2LL * 1024 * 1024;
    static constexpr int kMaxPhotoSide = 2048;

    // The face-shape mask whose alpha cuts face photos; none: faces are kept as they are.
    std::shared_ptr<const Texture2D> userFaceMask;
    // The client that fetches photos; the shared one when null.
    Platform::HttpClient* httpClient = nullptr;
    // Photos come from https addresses only. The loopback stand-ins of the tests speak plain http,
    // so their fixtures allow it; the client never does.
    bool allowPlainHttpForTests = false;

    OnCompleteDownload onCompleteDownload;
    std::vector<std::shared_ptr<PhotoDownloadObject>> downloadObjects;
    std::vector<std::string> localFileList;
    std::map<std::string, std::shared_ptr<const Texture2D>, std::less<>> photoDatabase;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Null when the photo was delivered at once or could not be queued (no network: onError ran).
    std::shared_ptr<PhotoDownloadObject> Download(const std::string& url, bool isFace, OnCompleteDownload onComplete,
                                                  OnErrorDownload onError);
    void RemoveMemory();
    void RemoveAllDownloadedPhoto();
    std::string GetPath();
    static std::string GetFileName(std::string_view url);
    // Only a plain file name is cached: an empty name, "." or ".." or one with a path separator would
    // leave or clobber the cache folder.
    static bool IsCacheableFileName(std::string_view name);
    // Whether an address may be fetched: https, or http once allowed for tests.
    bool IsFetchableAddress(std::string_view url) const;
    // Whether fetched bytes are a photo within the limits: a PNG or JPEG of at most kMaxPhotoBytes.
    static bool IsPhotoBody(std::string_view bytes);

    std::shared_ptr<const Texture2D> GetFaceByMasking(const std::shared_ptr<const Texture2D>& texture);

private:
    void CheckLocalFiles();
    Platform::Routine DownloadProcess();
    bool IsListed(const std::string& path) const;
    void SaveLocalFile(const std::string& name, const std::shared_ptr<const Texture2D>& texture);
    std::shared_ptr<const Texture2D> SavePhotoDatabase(const std::string& name, bool isFace,
                                                       std::shared_ptr<const Texture2D> texture);
    std::shared_ptr<const Texture2D> LoadLocalFile(const std::string& name, const std::string& path, bool isFace);
    Platform::HttpClient& Http() const;

    std::vector<Texture2D::Rgba> userFaceMaskColors;
    bool maskRead_ = false;
};

} // namespace Brindle
