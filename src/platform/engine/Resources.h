#pragma once
// Resources by path, as packed with the application: text assets, sprites, skeleton descriptions
// under the asset root (assets/), and object templates registered in code.
//
//   auto text = Resources::Get().LoadText("Data/GameModeData");   // assets/Data/GameModeData.txt|json|...
//   if (!text) ...                                                 // missing: null plus a log line
//   Resources::Get().RegisterTemplate("UIPopup/UIProfile", [](GameObject& root) { ... });
//   engine.Instantiate("UIPopup/UIProfile");
//
// Paths have no extension, use "/" and stay below the root ("..", absolute paths are refused).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <cstdint>
#include <vector>

namespace Brindle::Platform {

class GameObject;

struct TextAsset {
    std::string name;   // last path segment
    std::string text;   // the file's bytes (UTF-8 texts, or binary data)
};

// A picture by path. Drawing backends load the pixels; the model only keeps where it came from.
struct Sprite {
    std::string name;
    std::string path;   // resource path without extension
    std::string file;   // file on disk; empty for generated placeholders
    // A picture held in memory (a downloaded photo): width * height * 4 bytes, R, G, B, A, rows from
    // the top; null for pictures by file or path.
    std::shared_ptr<const std::vector<std::uint8_t>> rgba = nullptr;
    int width = 0, height = 0;
};

class Resources {
public:
    using Builder = std::function<void(GameObject&)>;

    Resources();
    explicit Resources(std::filesystem::path root);
    ~Resources();

    // The process-wide resources (root from BRINDLE_ASSETS, else the source tree's assets/).
    static Resources& Get();
    void Install();
    void Uninstall();

    const std::filesystem::path& root() const { return root_; }
    // Files packed with the application that are read as files (movies): "StreamingAssets" below the root.
    std::string StreamingAssetsPath() const { return (root_ / "StreamingAssets").string(); }
    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

    std::shared_ptr<const TextAsset> LoadText(std::string_view path);
    // Whether LoadText finds a text at the path (without its warning when there is none).
    bool HasText(std::string_view path) const;
    std::shared_ptr<const Sprite> LoadSprite(std::string_view path);
    // A text or sprite provided in memory instead of a file (tests, generated content).
    void AddText(std::string path, std::string text);
    void RemoveText(std::string_view path);
    void AddSprite(std::string path);

    void RegisterTemplate(std::string path, Builder builder);
    bool HasTemplate(std::string_view path) const;
    std::shared_ptr<const Builder> FindTemplate(std::string_view path) const;

    static bool IsSafePath(std::string_view path);
    static std::filesystem::path DefaultRoot();

private:
    std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                  std::initializer_list<const char*> extensions) const;
    std::filesystem::path root_;
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const Builder>, std::less<>> templates_;
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, bool, std::less<>> sprites_;
    Resources* previous_ = nullptr;
    bool installed_ = false;
};

}  // namespace Brindle::Platform
