/*
 * Delivers profile photos from memory, then from the cache folder, then over the network, masking
 * face photos on the way. Start scans the folder into localFileList and launches one routine;
 * Download answers from the two caches at once or appends to downloadObjects, which the routine
 * works through from the front. GetFileName gives the key both caches share, so a photo has the
 * same name in the folder and in photoDatabase. Files hold the picture unmasked, while
 * photoDatabase holds what callers receive, already masked for faces.
 */
#include "data/PhotoDownloadManager.h"

#include "data/Util.h"
#include "platform/io/HttpClient.h"
#include "platform/services/Device.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Brindle {

PhotoDownloadManager* PhotoDownloadManager::instance = nullptr;

namespace {

// Writes beside the target under a .tmp name and renames afterwards, so the final name is not
// given to a half-written file. The inner block closes the stream before the rename, because some
// platforms refuse to rename an open file.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings a late write error, such as a full disk, into the stream state tested
        // next.
        out.flush();
        if (!out) {
            std::error_code ec;
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

// Gives nullopt when the file cannot be opened or the read breaks; an empty file gives an empty
// string, which the decoder then judges.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

} // namespace

void PhotoDownloadManager::Awake() {
    // The first object to wake stays the instance; a later one removes its own game object.
    if (instance && instance != this) {
        Destroy(&gameObject());
        return;
    }
    instance = this;
}

void PhotoDownloadManager::Start() {
    // A duplicate turned away by Awake must not scan the folder or start a second download loop.
    if (instance != this) return;
    CheckLocalFiles();
    StartRoutine("DownloadProcess", [this] { return DownloadProcess(); });
}

void PhotoDownloadManager::OnDestroy() {
    // The check keeps a dying duplicate from clearing the pointer to the surviving instance.
    if (instance == this) instance = nullptr;
}

Platform::HttpClient& PhotoDownloadManager::Http() const {
    return httpClient ? *httpClient : Platform::HttpClient::Shared();
}

// Creates the folder on each call, so it comes back after RemoveAllDownloadedPhoto. The trailing
// slash lets callers append a bare file name.
std::string PhotoDownloadManager::GetPath() {
    const std::string path = Platform::DeviceInfo::Get().cacheFolder().string() + "/photo/";
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return path;
}

// Joins the last two path pieces with "_" and drops the query, so equal file names in different
// folders stay apart: "img/42/face.png?s=64" splits into "img", "42" and "face.png?s=64" and gives
// "42_face.png". An address without a slash gives just its own text up to the "?".
std::string PhotoDownloadManager::GetFileName(std::string_view url) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = url.find('/', start);
        pieces.push_back(url.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    std::string_view last = pieces.back();
    if (const std::size_t q = last.find('?'); q != std::string_view::npos) last = last.substr(0, q);
    if (pieces.size() >= 2) return std::string(pieces[pieces.size() - 2]) + "_" + std::string(last);
    return std::string(last);
}

bool PhotoDownloadManager::IsCacheableFileName(std::string_view name) {
    // The explicit length 3 is needed because the set contains a NUL character, which would
    // otherwise end the literal early.
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool PhotoDownloadManager::IsFetchableAddress(std::string_view url) const {
    // The prefix must be passed in lower case, since only the address side is lowered. The cast to
    // unsigned char matters because std::tolower is undefined for negative values.
    auto startsWithNoCase = [url](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWithNoCase("https://") || (allowPlainHttpForTests && startsWithNoCase("http://"));
}

// Looks only at size and leading bytes, which turns other formats away before Texture2D::Decode
// spends work on them; DownloadProcess checks the pixel limits after decoding.
bool PhotoDownloadManager::IsPhotoBody(std::string_view bytes) {
    if (bytes.empty() || static_cast<std::int64_t>(bytes.size()) > kMaxPhotoBytes) return false;
    static constexpr std::string_view kPng("\x89PNG\r\n\x1a\n", 8), kJpeg("\xff\xd8\xff", 3);
    return bytes.starts_with(kPng) || bytes.starts_with(kJpeg);
}

void PhotoDownloadManager::CheckLocalFiles() {
    localFileList.clear();
    const std::string folder = GetPath();
    // File ages are measured on the file system's own clock, the one its timestamps are written in.
    const auto now = std::filesystem::file_time_type::clock::now();
    // 24 * 7 gives 168 hours; a file exactly that old is still kept, as the test below is strictly
    // greater.
    const auto limit = std::chrono::hours(24 * TOTAL_STORAGE_DAYS);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        const std::string name = it->path().filename().string();
        // A file's use is recorded as its modification time (access times are often not kept).
        const auto used = std::filesystem::last_write_time(it->path(), fileEc);
        if (!fileEc && now - used > limit) {
            std::filesystem::remove(it->path(), fileEc);
            continue;
        }
        if (name.find(".DS_Store") != std::string::npos) continue;
        // Stored as folder + name, the same string Download and SaveLocalFile build, because
        // IsListed compares whole paths as text.
        localFileList.push_back(folder + name);
    }
}

bool PhotoDownloadManager::IsListed(const std::string& path) const {
    return std::find(localFileList.begin(), localFileList.end(), path) != localFileList.end();
}

std::shared_ptr<PhotoDownloadObject> PhotoDownloadManager::Download(const std::string& url, bool isFace,
                                                                    OnCompleteDownload onComplete,
                                                                    OnErrorDownload onError) {
    onCompleteDownload = onComplete;
    if (!IsFetchableAddress(url)) {
        // Faces come from other players: a plain-http or local address is never fetched.
        Util::LogWarning("PhotoDownloadManager: not an https address " + url);
        if (onError) onError();
        return nullptr;
    }
    const std::string name = GetFileName(url);
    if (IsCacheableFileName(name)) {
        // Memory comes first: a hit costs no disk access and is already masked if it was first
        // stored as a face.
        if (auto it = photoDatabase.find(name); it != photoDatabase.end() && it->second) {
            if (onComplete) onComplete(it->second);
            return nullptr;
        }
        const std::string path = GetPath() + name;
        if (IsListed(path)) {
            // A null result means the file was unusable and has been removed, so control falls
            // through to the network.
            if (auto photo = LoadLocalFile(name, path, isFace)) {
                if (onComplete) onComplete(photo);
                return nullptr;
            }
        }
    }
    // Checked only after both caches, so known photos still appear while offline.
    if (Platform::DeviceInfo::Get().reachability() == Platform::Reachability::NotReachable) {
        if (onError) onError();
        return nullptr;
    }
    // From here neither callback has run; DownloadProcess calls one of them in a later frame. The
    // caller shares the returned object with the queue and can still change its callbacks.
    auto download = std::make_shared<PhotoDownloadObject>();
    download->url = url;
    download->isFace = isFace;
    download->onCompleteDownload = std::move(onComplete);
    download->onErrorDownload = std::move(onError);
    downloadObjects.push_back(download);
    return download;
}

std::shared_ptr<const Texture2D> PhotoDownloadManager::LoadLocalFile(const std::string& name, const std::string& path,
                                                                     bool isFace) {
    auto bytes = ReadFile(path);
    std::optional<Texture2D> decoded = bytes ? Texture2D::Decode(*bytes) : std::nullopt;
    std::error_code ec;
    if (!decoded) {
        // A damaged or vanished file is dropped and the photo fetched again.
        Util::LogWarning("PhotoDownloadManager: unreadable cache file " + name);
        std::filesystem::remove(path, ec);
        localFileList.erase(std::remove(localFileList.begin(), localFileList.end(), path), localFileList.end());
        return nullptr;
    }
    // Renews the modification time that CheckLocalFiles reads as last use, so a photo in use does
    // not age out.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
    return SavePhotoDatabase(name, isFace, std::make_shared<const Texture2D>(std::move(*decoded)));
}

// Endless loop that handles one request at a time and hands control back to the engine each frame
// while it waits, so a slow server delays later photos but does not block the frame.
Platform::Routine PhotoDownloadManager::DownloadProcess() {
    co_await Platform::NextFrame();
    for (;;) {
        while (downloadObjects.empty()) co_await Platform::NextFrame();
        // An own reference keeps the entry alive even if a callback changes or clears
        // downloadObjects.
        const std::shared_ptr<PhotoDownloadObject> head = downloadObjects.front();

        Platform::HttpRequestOptions options;
        options.method = Platform::HttpMethod::Get;
        options.url = head->url;
        options.headers = {"Accept: image/*"};
        options.timeoutSeconds = kRequestTimeoutSeconds;
        options.maxBodyBytes = kMaxPhotoBytes;
        std::shared_ptr<Platform::HttpRequest> request = Http().Send(std::move(options));
        while (!request->IsDone()) co_await Platform::NextFrame();

        const Platform::HttpStatus status = request->Poll();
        std::shared_ptr<const Texture2D> photo;
        // Each test narrows the last: a clean 200 answer, then an acceptable size and signature,
        // then a successful decode with both sides at most 2048. Failing any of them leaves photo
        // null and leads to the error callback.
        if (!status.isNetworkError && !status.isHttpError && status.responseCode == 200) {
            const std::string body = request->Body();
            if (IsPhotoBody(body))
                if (auto decoded = Texture2D::Decode(body);
                    decoded && decoded->width <= kMaxPhotoSide && decoded->height <= kMaxPhotoSide)
                    photo = std::make_shared<const Texture2D>(std::move(*decoded));
        }
        request.reset();
        // Whatever did not bring a picture is a failure the caller hears of: a non-200 answer would
        // otherwise leave the face waiting for ever.
        if (photo) {
            const std::string name = GetFileName(head->url);
            std::shared_ptr<const Texture2D> kept = photo;
            if (IsCacheableFileName(name)) {
                // The file is written from the unmasked photo before SavePhotoDatabase masks it,
                // so a later run can apply the mask afresh in LoadLocalFile.
                SaveLocalFile(name, photo);
                kept = SavePhotoDatabase(name, head->isFace, photo);
            } else if (head->isFace) {
                kept = GetFaceByMasking(photo);
            }
            if (head->onCompleteDownload) head->onCompleteDownload(kept);
        } else {
            Util::LogWarning("PhotoDownloadManager: download failed " + std::to_string(status.responseCode) + " " +
                             status.error);
            if (head->onErrorDownload) head->onErrorDownload();
        }

        // Searched for rather than popped from the front, because the callbacks above may have
        // altered the queue.
        auto it = std::find(downloadObjects.begin(), downloadObjects.end(), head);
        if (it != downloadObjects.end()) downloadObjects.erase(it);
        co_await Platform::NextFrame();
    }
}

void PhotoDownloadManager::SaveLocalFile(const std::string& name, const std::shared_ptr<const Texture2D>& texture) {
    if (!texture) return;
    const std::string path = GetPath() + name;
    std::error_code ec;
    // A file that already exists under this name is left as it is.
    if (IsListed(path) || std::filesystem::exists(path, ec)) return;
    // Re-encoded whatever the download was, so a JPEG ends up as PNG data under its original name;
    // the decoder must go by content, not by extension.
    const std::string png = texture->EncodeToPNG();
    if (png.empty() || !WriteFileAtomically(path, png)) return;  // the photo is still kept in memory
    localFileList.push_back(path);
}

std::shared_ptr<const Texture2D> PhotoDownloadManager::SavePhotoDatabase(const std::string& name, bool isFace,
                                                                         std::shared_ptr<const Texture2D> texture) {
    if (!texture) return nullptr;
    // The first photo stored under a name wins. If the same address was queued twice, the second
    // caller receives the first one's texture and the mask is not applied again.
    if (auto it = photoDatabase.find(name); it != photoDatabase.end()) return it->second;
    if (isFace) texture = GetFaceByMasking(texture);
    photoDatabase.emplace(name, texture);
    return texture;
}

// Returns the input itself when there is no mask or the texture has no width, which also avoids a
// division by zero below.
std::shared_ptr<const Texture2D> PhotoDownloadManager::GetFaceByMasking(const std::shared_ptr<const Texture2D>& texture) {
    if (!userFaceMask || !texture || texture->width <= 0) return texture;
    if (!maskRead_) {
        // Colours are read once, row by row, so pixel (x, y) sits at y * width + x.
        userFaceMaskColors.clear();
        for (int y = 0; y < userFaceMask->height; ++y)
            for (int x = 0; x < userFaceMask->width; ++x) userFaceMaskColors.push_back(userFaceMask->GetPixel(x, y));
        maskRead_ = true;
    }
    // Works on a copy, as the source texture is shared and const.
    auto masked = std::make_shared<Texture2D>(*texture);
    // The width ratio serves both axes.
    const double r = static_cast<double>(userFaceMask->width) / static_cast<double>(texture->width);
    for (int y = 0; y < masked->height; ++y) {
        for (int x = 0; x < masked->width; ++x) {
            const int mx = static_cast<int>(r * x);
            const int my = static_cast<int>(r * y);
            // Happens when the photo is proportionally taller than the mask; those pixels keep
            // their own alpha.
            if (mx >= userFaceMask->width || my >= userFaceMask->height) continue;
            Texture2D::Rgba pixel = masked->GetPixel(x, y);
            pixel.a = userFaceMaskColors[static_cast<std::size_t>(my) * static_cast<std::size_t>(userFaceMask->width) +
                                         static_cast<std::size_t>(mx)]
                          .a;
            masked->SetPixel(x, y, pixel);
        }
    }
    return masked;
}

// Drops only the map's references; a texture still held elsewhere lives on.
void PhotoDownloadManager::RemoveMemory() { photoDatabase.clear(); }

// Memory is untouched, so photos already in photoDatabase are still delivered. The list must be
// cleared along with the folder, or IsListed would point at deleted files.
void PhotoDownloadManager::RemoveAllDownloadedPhoto() {
    std::error_code ec;
    std::filesystem::remove_all(Platform::DeviceInfo::Get().cacheFolder() / "photo", ec);
    localFileList.clear();
}

} // namespace Brindle
