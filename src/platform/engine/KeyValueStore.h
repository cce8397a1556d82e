#pragma once
// Typed key-value store for stored settings.
//
//   auto& store = KeyValueStore::Get();
//   store.SetInt("BGM_MUTE", 1);
//   float v = store.GetFloat("volume_bgm", 0.7f);  // default when absent or of another type
//   store.SaveSoon();                              // durable shortly, without waiting on the disk
//   store.Save();                                  // durable now; the file-backed store writes atomically
//
// Secrets never go here: use CredentialStore (services/CredentialStore.h).
// A key holds one type; reading it as another type answers the default.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace Brindle::Platform {

class KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;

    virtual ~KeyValueStore();

    // The store of the running engine (a process-wide in-memory store when none is installed).
    static KeyValueStore& Get();
    void Install();
    void Uninstall();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::vector<std::string> Keys() const;
    std::optional<Value> Raw(std::string_view key) const;

    // Makes the current values durable. True on success; the in-memory store always succeeds.
    virtual bool Save() = 0;
    // Makes them durable without waiting: the caller (a frame) goes on at once, and saves asked for
    // while a write runs are made by one write of the latest values. By default the same as Save.
    virtual void SaveSoon() { Save(); }

protected:
    void Set(std::string_view key, Value value);
    std::map<std::string, Value, std::less<>> SnapshotValues() const;
    void ReplaceValues(std::map<std::string, Value, std::less<>> values);

private:
    mutable std::mutex mutex_;
    std::map<std::string, Value, std::less<>> values_;
    KeyValueStore* previous_ = nullptr;
    bool installed_ = false;
};

class MemoryKeyValueStore final : public KeyValueStore {
public:
    bool Save() override { ++saves_; return true; }
    int saveCount() const { return saves_; }
private:
    int saves_ = 0;
};

// Values kept in one JSON file. A write goes to a temporary file beside it, flushes it to disk and
// renames it over the old one, so a crash leaves either the old or the new content. Writes run on a
// thread of the store's own, one at a time: SaveSoon only asks for one, Save waits for it, and the
// destructor waits for the last one asked for.
// A file that cannot be read is kept aside as "<path>.corrupt" and the store starts empty.
class FileKeyValueStore final : public KeyValueStore {
public:
    explicit FileKeyValueStore(std::string path);
    ~FileKeyValueStore() override;
    bool Save() override;
    void SaveSoon() override;
    const std::string& path() const { return path_; }

    // Serialised form of a set of values (also used by tools and tests).
    static std::string Encode(const std::map<std::string, Value, std::less<>>& values);
    static std::optional<std::map<std::string, Value, std::less<>>> Decode(std::string_view text);

private:
    // Asks the writer for a write of the values as they are then; its number. Under saveMutex_.
    std::uint64_t RequestWrite();
    void WriterLoop();
    bool WriteFile(const std::string& data);

    std::string path_;
    std::mutex saveMutex_;
    std::condition_variable saveChanged_;
    std::uint64_t requested_ = 0, written_ = 0;  // writes asked for and done, counted
    bool lastWriteOk_ = true;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace Brindle::Platform
