/*
 * Resolves resource paths to texts, sprites and templates. A load first checks the path's form,
 * then the entries added in memory, then the files below the root, trying one extension after
 * another; failures are logged and give null. Loaded assets are new objects on each call and are
 * not cached. The in-memory maps share one mutex, which is released before the disk is touched.
 * Installed instances form a chain through previous_, and Get() returns the current one or a
 * lazily built fallback.
 */
#include "platform/engine/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"

#ifndef BRINDLE_SOURCE_ASSETS
#define BRINDLE_SOURCE_ASSETS "assets"
#endif

namespace Brindle::Platform {
namespace {
Resources* g_current = nullptr;
// Tried in this order, so a .txt wins over a .json of the same name; the empty last entry accepts
// a path that already carries its extension.
const std::initializer_list<const char*> kTextExtensions = {".txt", ".json", ".bytes", ".csv", ".tsv", ".xml", ".atlas", ""};

// "UI/Icons/star" gives "star"; a path without a slash is returned whole.
std::string LastSegment(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
}  // namespace

Resources::Resources() : root_(DefaultRoot()) {}
Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}
// Keeps g_current from pointing at this object once it is destroyed.
Resources::~Resources() { Uninstall(); }

// The fallback picks its root once, at the first call made with nothing installed; later changes
// to the environment do not move it.
Resources& Resources::Get() {
    if (g_current) return *g_current;
    static Resources fallback;
    return fallback;
}

void Resources::Install() {
    // A second Install would otherwise store this object as its own predecessor, and Uninstall
    // could then never restore the earlier one.
    if (installed_) return;
    previous_ = g_current;
    g_current = this;
    installed_ = true;
}

void Resources::Uninstall() {
    if (!installed_) return;
    // When another instance was installed later, that one stays current.
    if (g_current == this) g_current = previous_;
    installed_ = false;
}

std::filesystem::path Resources::DefaultRoot() {
    // BRINDLE_ASSETS, else assets/ beside the program (an installed client), else the source tree's.
    if (const char* env = std::getenv("BRINDLE_ASSETS"); env && *env) return env;
    std::error_code ec;
    // On Linux this link names the running program; where it cannot be read, ec is set and the
    // built-in path is used.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto beside = exe.parent_path() / "assets";
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
    return BRINDLE_SOURCE_ASSETS;
}

// Judges the text alone and never looks at the disk. Each segment between slashes must be a real
// name, so "a//b", "a/" and "a/../b" are all refused.
bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The bound is inclusive so that a trailing slash yields one last, empty segment, which is
    // refused: for "a/", start becomes 2, equal to the size.
    while (start <= path.size()) {
        auto end = path.find('/', start);
        std::string_view part = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::FindFile(std::string_view path,
                                                         std::initializer_list<const char*> extensions) const {
    for (const char* ext : extensions) {
        // The extension is appended, not substituted, so a dot in the name survives: "v1.2" is
        // tried as "v1.2.txt".
        std::filesystem::path candidate = root_ / (std::string(path) + ext);
        // With an error code, a candidate that cannot be examined counts as absent instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view path) {
    if (!IsSafePath(path)) {
        Log::Error("resource path refused: " + std::string(path));
        return nullptr;
    }
    {
        std::lock_guard lock(mutex_);
        // Text added in memory hides a file of the same path, and is copied while the lock is
        // held.
        if (auto it = texts_.find(path); it != texts_.end())
            return std::make_shared<const TextAsset>(TextAsset{LastSegment(path), it->second});
    }
    auto file = FindFile(path, kTextExtensions);
    if (!file) {
        Log::Warning("text resource not found: " + std::string(path));
        return nullptr;
    }
    std::ifstream in(*file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    // Checks the file stream, which a failed open leaves in a failed state. An empty file sets the
    // fail bit on buffer only, so it loads as an empty text.
    if (!in && !in.eof()) {
        Log::Error("text resource unreadable: " + std::string(path));
        return nullptr;
    }
    return std::make_shared<const TextAsset>(TextAsset{LastSegment(path), buffer.str()});
}

bool Resources::HasText(std::string_view path) const {
    if (!IsSafePath(path)) return false;
    {
        std::lock_guard lock(mutex_);
        if (texts_.find(path) != texts_.end()) return true;
    }
    return FindFile(path, kTextExtensions).has_value();
}

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view path) {
    if (!IsSafePath(path)) {
        Log::Error("resource path refused: " + std::string(path));
        return nullptr;
    }
    {
        std::lock_guard lock(mutex_);
        // Only the key's presence counts; such a sprite gets an empty file name.
        if (sprites_.count(path))
            return std::make_shared<const Sprite>(Sprite{LastSegment(path), std::string(path), {}});
    }
    auto file = FindFile(path, {".png", ".jpg", ".jpeg"});
    if (!file) {
        // The client ships no art: its pictures are generated, so a missing one is the usual case.
        Log::Info("sprite not found: " + std::string(path));
        return nullptr;
    }
    return std::make_shared<const Sprite>(Sprite{LastSegment(path), std::string(path), file->string()});
}

void Resources::AddText(std::string path, std::string text) {
    std::lock_guard lock(mutex_);
    texts_[std::move(path)] = std::move(text);
}

void Resources::RemoveText(std::string_view path) {
    std::lock_guard lock(mutex_);
    if (auto it = texts_.find(path); it != texts_.end()) texts_.erase(it);
}

void Resources::AddSprite(std::string path) {
    std::lock_guard lock(mutex_);
    sprites_[std::move(path)] = true;
}

void Resources::RegisterTemplate(std::string path, Builder builder) {
    std::lock_guard lock(mutex_);
    // Registering a path again replaces its builder; callers still holding the old one keep it
    // alive through their shared pointer.
    templates_[std::move(path)] = std::make_shared<const Builder>(std::move(builder));
}

bool Resources::HasTemplate(std::string_view path) const {
    std::lock_guard lock(mutex_);
    return templates_.find(path) != templates_.end();
}

// Returns shared ownership, so the builder can be run after the lock is released, even if it is
// replaced meanwhile.
std::shared_ptr<const Resources::Builder> Resources::FindTemplate(std::string_view path) const {
    std::lock_guard lock(mutex_);
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : it->second;
}

}  // namespace Brindle::Platform
