/*
 * Forwards the game's calls for stored settings, secrets, clocks, device facts, random numbers and
 * logging to the engine layer. Plain settings go to the key-value store, with a save requested
 * after each change. Secrets go to the credential store, backed by a mutex-guarded map for values
 * it refused; reads look in that map first, so writers must clear an entry once the store has
 * accepted a value. The rest are stateless apart from one random generator.
 */
#include "data/PlatformBridge.h"

#include "platform/engine/Clock.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/services/CredentialStore.h"
#include "platform/services/Device.h"
#include "platform/ui/Widgets.h"

#include "base/Utf8.h"

#include <map>
#include <mutex>
#include <optional>
#include <random>

namespace Brindle::PlatformBridge {

namespace {
Platform::KeyValueStore& Store() { return Platform::KeyValueStore::Get(); }
} // namespace

bool Has(const std::string& key) { return Store().HasKey(key); }
int GetInt(const std::string& key, int fallback) { return Store().GetInt(key, fallback); }
// Every write is made durable soon (the frame never waits on the disk, and a slider's drag steps
// share writes), atomically, as the settings screens expect after a crash.
void SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
    Store().SaveSoon();
}
float GetFloat(const std::string& key, float fallback) { return Store().GetFloat(key, fallback); }
void SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
    Store().SaveSoon();
}
std::string GetString(const std::string& key, std::string_view fallback) { return Store().GetString(key, fallback); }
void SetString(const std::string& key, std::string_view value) {
    Store().SetString(key, value);
    Store().SaveSoon();
}
void Delete(const std::string& key) {
    Store().DeleteKey(key);
    Store().SaveSoon();
}

namespace {
// Secrets whose write the protected store refused, for this run only.
std::mutex unsavedMutex;
// Entries are newer than whatever the credential store holds under the same key, which is why
// GetSecret looks here first.
std::map<std::string, std::string, std::less<>> unsavedSecrets;

void KeepUnsaved(const std::string& key, std::string_view value) {
    std::lock_guard lock(unsavedMutex);
    unsavedSecrets[key] = std::string(value);
}
void DropUnsaved(const std::string& key) {
    std::lock_guard lock(unsavedMutex);
    unsavedSecrets.erase(key);
}
}  // namespace

// The inner block releases the mutex before the credential store is asked, so a slow load does not
// hold up other threads.
std::string GetSecret(const std::string& key) {
    {
        std::lock_guard lock(unsavedMutex);
        if (auto it = unsavedSecrets.find(key); it != unsavedSecrets.end()) return it->second;
    }
    return Platform::CredentialStore::Get().Load(key).value_or("");
}

bool SetSecret(const std::string& key, std::string_view value) {
    if (Platform::CredentialStore::Get().Store(key, value)) {
        // Without this, an older refused value would go on hiding the one just stored.
        DropUnsaved(key);
        return true;
    }
    Platform::Log::Error("credential store refused " + key + "; it is kept for this run only");
    KeepUnsaved(key, value);
    return false;
}

// Safe to repeat on each start: once the plain value is gone, the call has nothing left to move. A
// secret already in the protected store wins over the plain one.
void MoveToSecret(const std::string& key) {
    const std::string plain = GetString(key, "");
    auto& credentials = Platform::CredentialStore::Get();
    const std::optional<std::string> held = credentials.Load(key);
    if (plain.empty() || (held && !held->empty())) {
        Delete(key);  // nothing to move, or the protected store has its own
        return;
    }
    // The value is read back and compared before the plain copy is deleted, so a write that
    // reports success but does not stick cannot lose the only copy.
    if (credentials.Store(key, plain) && credentials.Load(key) == plain) {
        DropUnsaved(key);
        Delete(key);
        return;
    }
    Platform::Log::Error("credential store refused " + key + "; it stays in the old store until it can be moved");
    // Lets GetSecret serve the value in this run although the protected store does not hold it.
    KeepUnsaved(key, plain);
}

void ForgetUnsavedSecrets() {
    std::lock_guard lock(unsavedMutex);
    unsavedSecrets.clear();
}

// Joins the clock's calendar fields into one time point with no zone conversion; 01:02:05 lies
// 3725 seconds after that day's local midnight.
std::chrono::local_seconds LocalNow() {
    using namespace std::chrono;
    const Platform::DateTime now = Platform::Clock::Get().Now();
    const year_month_day date{year(now.year), month(static_cast<unsigned>(now.month)), day(static_cast<unsigned>(now.day))};
    return local_days(date) + hours(now.hour) + minutes(now.minute) + seconds(now.second);
}

float RealtimeSinceStartup() { return Platform::Clock::Get().realtimeSinceStartup(); }
float GameTime() { return Platform::Clock::Get().time(); }

int DeviceLanguageCode() {
    // The engine's system-language numbers of the languages the game knows; -1 for the others.
    const Platform::DeviceInfo& device = Platform::DeviceInfo::Get();
    const std::string& language = device.languageName();
    // Chinese is split by region before the table is consulted: region "HK" gives 41, while any
    // region outside the three listed, even an empty one, gives 40.
    if (language == "zh") {
        const std::string& region = device.region();
        return (region == "TW" || region == "HK" || region == "MO") ? 41 : 40;
    }
    static const std::pair<const char*, int> codes[] = {
        {"ko", 23}, {"ja", 22}, {"en", 10}, {"de", 15}, {"ru", 30}, {"es", 34},
        {"th", 36}, {"pt", 28}, {"fr", 14}, {"it", 21}, {"tr", 37},
    };
    for (const auto& [name, code] : codes) {
        // Compares text, not pointers, because language is a std::string; the match is exact and
        // case-sensitive.
        if (language == name) return code;
    }
    return -1;
}

std::string DeviceTwoLetterLanguage() { return Platform::DeviceInfo::Get().languageName(); }

std::pair<int, int> ScreenSize() {
    const Platform::Screen& screen = Platform::Screen::Get();
    return {screen.width(), screen.height()};
}

void SetScreenResolution(int width, int height, bool /*fullScreen: the desktop window keeps its mode*/) {
    Platform::Screen::Get().SetSize(width, height);
}

// The distribution includes both ends, hence the - 1: (0, 3) yields 0, 1 or 2, and (5, 5) returns
// 5 before the generator is touched. The generator has no lock, so calls must not overlap between
// threads.
int RandomRange(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The layer has no shared random source yet; one generator for the whole process.
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(generator);
}

// Adds up em widths per code point and scales by font size: one Latin letter and one Hangul
// syllable at size 20 give (0.5 + 1.0) * 20 = 30. The index advances by the decoded length, so
// multi-byte characters count once.
float PreferredWidth(const Platform::Label& label) {
    const std::string plain = label.PlainText();
    float ems = 0;
    for (std::size_t i = 0; i < plain.size();) {
        const Base::Utf8Step step = Base::DecodeUtf8At(plain, i);
        ems += step.codePoint >= 0x800 ? 1.0f : 0.5f; // CJK, kana and Hangul lie past U+07FF
        i += step.length;
    }
    return ems * static_cast<float>(label.fontSize);
}

void Log(std::string_view line) { Platform::Log::Info(line); }
void LogWarning(std::string_view line) { Platform::Log::Warning(line); }
void LogError(std::string_view line) { Platform::Log::Error(line); }

} // namespace Brindle::PlatformBridge
