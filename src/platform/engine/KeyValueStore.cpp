/*
 * Keeps typed values in a map under mutex_ and, for the file-backed store, moves them to and from
 * a JSON file. Setters change memory only; Save and SaveSoon both go through RequestWrite, which
 * numbers the request and starts the writer thread when there is none. WriterLoop then copies the
 * values, encodes them and hands the text to WriteFile, with saveMutex_ released. Where both locks
 * are held, saveMutex_ is taken before mutex_, and that order must stay.
 */
#include "platform/engine/KeyValueStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "base/Numbers.h"
#include "platform/engine/Log.h"

namespace Brindle::Platform {
namespace {

KeyValueStore* g_current = nullptr;

// write may take only part of the data, so the loop goes on where it stopped: with 60 of 100 bytes
// taken, p moves by 60 and left becomes 40.
bool WriteAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

KeyValueStore::~KeyValueStore() { Uninstall(); }

KeyValueStore& KeyValueStore::Get() {
    if (g_current) return *g_current;
    static MemoryKeyValueStore fallback;
    return fallback;
}

void KeyValueStore::Install() {
    // A second Install would otherwise make previous_ point at this store itself, and Uninstall
    // could no longer bring back the earlier one.
    if (installed_) return;
    previous_ = g_current;
    g_current = this;
    installed_ = true;
}

void KeyValueStore::Uninstall() {
    if (!installed_) return;
    if (g_current == this) g_current = previous_;
    installed_ = false;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void KeyValueStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
}

std::vector<std::string> KeyValueStore::Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    for (const auto& [k, v] : values_) keys.push_back(k);
    return keys;
}

std::optional<KeyValueStore::Value> KeyValueStore::Raw(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void KeyValueStore::Set(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) values_.emplace(std::string(key), std::move(value));
    else it->second = std::move(value);
}

// Returns a copy, so that encoding and the disk write need not hold mutex_ and block getters and
// setters.
std::map<std::string, KeyValueStore::Value, std::less<>> KeyValueStore::SnapshotValues() const {
    std::lock_guard lock(mutex_);
    return values_;
}

void KeyValueStore::ReplaceValues(std::map<std::string, Value, std::less<>> values) {
    std::lock_guard lock(mutex_);
    values_ = std::move(values);
}

// Tags each value with its type, because a bare JSON number does not say whether it was an int or
// a float: key "a" with int 3 becomes {"a": {"int": 3}} under "values". The map is sorted and
// ordered_json keeps insertion order, so equal values give equal text.
std::string FileKeyValueStore::Encode(const std::map<std::string, Value, std::less<>>& values) {
    // Made an object explicitly: with no values a default json would be written as null, which
    // Decode refuses.
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) {
        if (auto* i = std::get_if<int>(&value)) entries[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&value)) entries[key] = {{"float", *f}};
        else entries[key] = {{"string", std::get<std::string>(value)}};
    }
    nlohmann::ordered_json root = {{"format", 1}, {"values", entries}};
    return root.dump(1);
}

// All or nothing: one entry with an unknown tag, two tags or a number out of range makes the whole
// text unreadable, so a caller never gets part of the values.
std::optional<std::map<std::string, KeyValueStore::Value, std::less<>>> FileKeyValueStore::Decode(
    std::string_view text) {
    auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    auto values = root.find("values");
    if (values == root.end() || !values->is_object()) return std::nullopt;
    std::map<std::string, Value, std::less<>> out;
    for (auto it = values->begin(); it != values->end(); ++it) {
        const auto& entry = it.value();
        if (!entry.is_object() || entry.size() != 1) return std::nullopt;
        if (auto i = entry.find("int"); i != entry.end() && i->is_number_integer()) {
            // Read in the reader's own type: a large unsigned value read as signed would wrap.
            const bool inRange = i->is_number_unsigned()
                                     ? i->get<std::uint64_t>() <= INT32_MAX
                                     : i->get<std::int64_t>() >= INT32_MIN && i->get<std::int64_t>() <= INT32_MAX;
            // 2147483647 is accepted, while 2147483648 refuses the whole text instead of wrapping
            // to a negative int.
            if (!inRange) return std::nullopt;
            out.emplace(it.key(), static_cast<int>(i->get<std::int64_t>()));
        } else if (auto f = entry.find("float"); f != entry.end() && f->is_number()) {
            // A double past float's range does not convert (undefined); such a file is unreadable.
            const std::optional<float> value = Base::NarrowToFloat(f->get<double>());
            if (!value) return std::nullopt;
            out.emplace(it.key(), *value);
        } else if (auto s = entry.find("string"); s != entry.end() && s->is_string()) {
            out.emplace(it.key(), s->get<std::string>());
        } else {
            return std::nullopt;
        }
    }
    return out;
}

FileKeyValueStore::FileKeyValueStore(std::string path) : path_(std::move(path)) {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;
    std::ifstream in(path_, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    auto decoded = in ? Decode(buffer.str()) : std::nullopt;
    if (decoded) {
        ReplaceValues(std::move(*decoded));
        return;
    }
    // Keep the unreadable file for inspection rather than overwriting it on the next save.
    Log::Error("key-value store: unreadable file " + path_ + ", kept as .corrupt, starting empty");
    std::filesystem::rename(path_, path_ + ".corrupt", ec);
}

FileKeyValueStore::~FileKeyValueStore() {
    {
        std::lock_guard lock(saveMutex_);
        // Set under saveMutex_ so that the writer cannot check its wait condition, miss the flag
        // and then sleep through the notification. The join below must come before the members and
        // the base's values_ go away, as the writer uses both.
        stopping_ = true;
    }
    saveChanged_.notify_all();
    if (writer_.joinable()) writer_.join();  // the writer ends once the last write asked for is done
}

std::uint64_t FileKeyValueStore::RequestWrite() {
    ++requested_;
    if (!writer_.joinable()) {
        try {
            // The new thread first waits for saveMutex_, which the caller holds, so it finds this
            // request already counted.
            writer_ = std::thread([this] { WriterLoop(); });
        } catch (const std::system_error& e) {
            // No thread to spare: this write is made here and now.
            Log::Warning(std::string("key-value store: writing on the caller's thread: ") + e.what());
            lastWriteOk_ = WriteFile(Encode(SnapshotValues()));
            // Counts the request as done, so the wait in Save returns at once. writer_ is still
            // empty, so the next request tries to start a thread again.
            written_ = requested_;
        }
    }
    return requested_;
}

bool FileKeyValueStore::Save() {
    std::unique_lock lock(saveMutex_);
    const std::uint64_t mine = RequestWrite();
    saveChanged_.notify_all();
    // Tests for "at least mine" because one write can answer several requests: callers holding 3,
    // 4 and 5 are all released when written_ jumps from 2 to 5. The result returned is that of the
    // latest finished write.
    saveChanged_.wait(lock, [&] { return written_ >= mine; });
    return lastWriteOk_;
}

void FileKeyValueStore::SaveSoon() {
    {
        std::lock_guard lock(saveMutex_);
        RequestWrite();
    }
    saveChanged_.notify_all();
}

void FileKeyValueStore::WriterLoop() {
    std::unique_lock lock(saveMutex_);
    for (;;) {
        saveChanged_.wait(lock, [&] { return stopping_ || requested_ > written_; });
        if (requested_ == written_) return;  // stopping, nothing left to write
        // One write serves every request made so far: it takes the values as they are now.
        const std::uint64_t upTo = requested_;
        // Released for the slow part, so SaveSoon does not wait on the disk. A request arriving
        // meanwhile is not lost: with upTo at 3 and requested_ raised to 4, written_ becomes 3 and
        // the loop writes once more.
        lock.unlock();
        const bool ok = WriteFile(Encode(SnapshotValues()));
        lock.lock();
        written_ = upTo;
        lastWriteOk_ = ok;
        saveChanged_.notify_all();
    }
}

bool FileKeyValueStore::WriteFile(const std::string& data) {
    const std::filesystem::path target(path_);
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string temp = path_ + ".tmp";
    // The temporary file is in the target's folder because rename replaces a file atomically only
    // within one file system. O_TRUNC drops what an interrupted save may have left there.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("key-value store: cannot write " + temp + ": " + std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on incomplete content.
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    // After a failed write the rename is not tried, so the previous file stays as it was.
    if (!ok || ::rename(temp.c_str(), path_.c_str()) != 0) {
        Log::Error("key-value store: save of " + path_ + " failed: " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself is durable only once the folder is flushed.
    std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace Brindle::Platform
