/*
 * Describes the device to the game: culture, model, device id and folders, read from the Linux
 * system by FromSystem or set by hand. The culture picks a CultureFormat that FormatDateTime and
 * ParseDateTime share, so text written under one culture is read back under the same one.
 * Addresses pass a check of their scheme and characters before Launch records them and, if
 * enabled, starts xdg-open. Install and Uninstall decide which object Get returns, with a plain
 * default behind them.
 */
#include "platform/services/Device.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

extern char** environ;

namespace Brindle::Platform {
namespace {

DeviceInfo* g_current = nullptr;

// The cast matters because tolower is undefined for negative values, which bytes above 127 are
// where char is signed.
std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Culture patterns of the general date-time form (short date, long time).
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };
// The am and pm texts are UTF-8 and stay empty for 24-hour cultures, where neither formatting nor
// parsing uses them.
struct CultureFormat {
    DateOrder order;
    char separator;
    bool twelveHour;
    const char* am;
    const char* pm;
    bool meridiemFirst;  // "오후 3:04:05"
    int yearOffset;      // Buddhist calendar: +543
    bool padDayMonth;
};

// The first match wins, and comparison is exact: SetCulture has already made the language
// lower-case and the region upper-case. English with region US or none is month first; "en" with
// "GB" falls through to the day-first line.
CultureFormat FormatFor(const std::string& language, const std::string& region) {
    if (language == "ko") return {DateOrder::YearMonthDay, '-', true, "\xec\x98\xa4\xec\xa0\x84", "\xec\x98\xa4\xed\x9b\x84", true, 0, true};
    if (language == "ja") return {DateOrder::YearMonthDay, '/', false, "", "", false, 0, true};
    if (language == "zh") return {DateOrder::YearMonthDay, '/', false, "", "", false, 0, false};
    if (language == "th") return {DateOrder::DayMonthYear, '/', false, "", "", false, 543, false};
    if (language == "de" || language == "ru" || language == "tr") return {DateOrder::DayMonthYear, '.', false, "", "", false, 0, true};
    if (language == "en" && (region == "US" || region.empty())) return {DateOrder::MonthDayYear, '/', true, "AM", "PM", false, 0, false};
    if (language == "en" || language == "fr" || language == "es" || language == "it" || language == "pt" ||
        language == "vi" || language == "id")
        return {DateOrder::DayMonthYear, '/', false, "", "", false, 0, true};
    return {DateOrder::YearMonthDay, '-', false, "", "", false, 0, true};  // invariant-like
}

// Reads at most six digits, so the value stays within 999999 and cannot overflow. A seventh digit
// remains unread and makes the caller's next separator check fail. With no digit, i and out stay
// unchanged.
bool ReadInt(std::string_view s, std::size_t& i, int& out) {
    std::size_t start = i;
    long v = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && i - start < 6) v = v * 10 + (s[i++] - '0');
    if (i == start) return false;
    out = static_cast<int>(v);
    return true;
}

bool Expect(std::string_view s, std::size_t& i, char c) {
    if (i < s.size() && s[i] == c) {
        ++i;
        return true;
    }
    return false;
}

bool ExpectText(std::string_view s, std::size_t& i, std::string_view t) {
    if (!t.empty() && s.substr(i, t.size()) == t) {
        i += t.size();
        return true;
    }
    return false;
}

// Expects m from 1 to 12, as it indexes the table. February has 29 days in 2000 and 2024 but 28 in
// 1900.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return days[m - 1];
}

}  // namespace

DeviceInfo::DeviceInfo() {
    std::error_code ec;
    auto tmp = std::filesystem::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    dataFolder_ = tmp / "brindle-data";
    cacheFolder_ = tmp / "brindle-cache";
}

DeviceInfo::~DeviceInfo() { Uninstall(); }

DeviceInfo& DeviceInfo::Get() {
    if (g_current) return *g_current;
    static DeviceInfo fallback;
    return fallback;
}

void DeviceInfo::Install() {
    if (installed_) return;
    previous_ = g_current;
    g_current = this;
    installed_ = true;
}

// Restores the earlier object only while this one is current, so removing it does not displace one
// installed later.
void DeviceInfo::Uninstall() {
    if (!installed_) return;
    if (g_current == this) g_current = previous_;
    installed_ = false;
}

std::unique_ptr<DeviceInfo> DeviceInfo::FromSystem(std::string applicationName) {
    auto d = std::make_unique<DeviceInfo>();
    d->launchBrowser_ = true;
    // LANG=ko_KR.UTF-8 -> "ko", "KR"
    const char* lang = std::getenv("LC_ALL");
    // LC_ALL overrides LANG, as in the C library; an empty variable counts as unset.
    if (!lang || !*lang) lang = std::getenv("LANG");
    if (lang && *lang && std::string_view(lang) != "C" && std::string_view(lang) != "POSIX") {
        std::string l(lang);
        // Drops the encoding and modifier: "de_DE@euro" becomes "de_DE". Without an underscore the
        // whole text is the language and the region stays empty.
        l = l.substr(0, l.find_first_of(".@"));
        auto sep = l.find('_');
        std::string language = Lower(l.substr(0, sep));
        std::string region = sep == std::string::npos ? "" : Upper(l.substr(sep + 1));
        // The length test also discards forms such as "C.UTF-8", which reach here as "c"; the
        // default culture then stays.
        if (language.size() == 2) d->SetCulture(language, region);
    }
    utsname u{};
    if (uname(&u) == 0) d->SetModel(std::string(u.machine), std::string(u.sysname) + " " + u.release);
    if (std::ifstream id("/etc/machine-id"); id) {
        std::string machine;
        std::getline(id, machine);
        if (!machine.empty()) d->SetDeviceId(machine);
    }
    d->SetFolders(SystemDataFolder(applicationName), SystemCacheFolder(applicationName));
    return d;
}

namespace {
// An XDG base folder: the variable when it holds an absolute path (XDG ignores relative ones), else
// the fallback below the home folder.
std::filesystem::path XdgFolder(const char* variable, const char* belowHome) {
    if (const char* v = std::getenv(variable); v && *v == '/') return v;
    const char* h = std::getenv("HOME");
    return std::filesystem::path(h && *h ? h : "/tmp") / belowHome;
}
}  // namespace

std::filesystem::path DeviceInfo::SystemDataFolder(std::string_view applicationName) {
    // The name should be relative, because the path's / operator drops the left side when the
    // right side is absolute. With HOME=/home/u and no variable set, "game" gives
    // /home/u/.local/share/game.
    return XdgFolder("XDG_DATA_HOME", ".local/share") / applicationName;
}

std::filesystem::path DeviceInfo::SystemCacheFolder(std::string_view applicationName) {
    return XdgFolder("XDG_CACHE_HOME", ".cache") / applicationName;
}

void DeviceInfo::SetCulture(std::string language, std::string region) {
    language_ = Lower(std::move(language));
    region_ = Upper(std::move(region));
}

void DeviceInfo::SetFolders(std::filesystem::path data, std::filesystem::path cache) {
    dataFolder_ = std::move(data);
    cacheFolder_ = std::move(cache);
}

// For 5 March 2024, 15:04:09, US English gives "3/5/2024 3:04:09 PM", German "05.03.2024 15:04:09"
// and Thai "5/3/2567 15:04:09". The fields are written as given, without a range check.
std::string DeviceInfo::FormatDateTime(const DateTime& t) const {
    CultureFormat f = FormatFor(language_, region_);
    char date[32];
    int y = t.year + f.yearOffset;
    const char* dm = f.padDayMonth ? "%02d" : "%d";
    char d[8], m[8];
    std::snprintf(d, sizeof d, dm, t.day);
    std::snprintf(m, sizeof m, dm, t.month);
    switch (f.order) {
        case DateOrder::MonthDayYear: std::snprintf(date, sizeof date, "%s%c%s%c%04d", m, f.separator, d, f.separator, y); break;
        case DateOrder::DayMonthYear: std::snprintf(date, sizeof date, "%s%c%s%c%04d", d, f.separator, m, f.separator, y); break;
        case DateOrder::YearMonthDay: std::snprintf(date, sizeof date, "%04d%c%s%c%s", y, f.separator, m, f.separator, d); break;
    }
    char time[48];
    if (f.twelveHour) {
        // A 12-hour clock has no zero: hours 0 and 12 both show as 12, and 13 shows as 1.
        int h12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
        const char* mer = t.hour < 12 ? f.am : f.pm;
        if (f.meridiemFirst) std::snprintf(time, sizeof time, "%s %d:%02d:%02d", mer, h12, t.minute, t.second);
        else std::snprintf(time, sizeof time, "%d:%02d:%02d %s", h12, t.minute, t.second, mer);
    } else {
        std::snprintf(time, sizeof time, "%d:%02d:%02d", t.hour, t.minute, t.second);
    }
    return std::string(date) + " " + time;
}

// Accepts the current culture's layout only, with single separators and blanks, and returns
// nullopt at the first mismatch. Padding is not required: German "5.3.2024 15:04:09" parses as
// well as "05.03.2024 15:04:09".
std::optional<DateTime> DeviceInfo::ParseDateTime(std::string_view s) const {
    CultureFormat f = FormatFor(language_, region_);
    std::size_t i = 0;
    int a = 0, b = 0, c = 0;
    if (!ReadInt(s, i, a) || !Expect(s, i, f.separator) || !ReadInt(s, i, b) || !Expect(s, i, f.separator) ||
        !ReadInt(s, i, c))
        return std::nullopt;
    DateTime t;
    switch (f.order) {
        case DateOrder::MonthDayYear: t.month = a; t.day = b; t.year = c; break;
        case DateOrder::DayMonthYear: t.day = a; t.month = b; t.year = c; break;
        case DateOrder::YearMonthDay: t.year = a; t.month = b; t.day = c; break;
    }
    // Must come before the day check, since leap years follow the Gregorian year: Thai 2567
    // becomes 2024, which has a 29 February, while 2567 itself would not.
    t.year -= f.yearOffset;
    if (!Expect(s, i, ' ')) return std::nullopt;
    bool pm = false, hasMeridiem = false;
    if (f.twelveHour && f.meridiemFirst) {
        if (ExpectText(s, i, f.am)) hasMeridiem = true;
        else if (ExpectText(s, i, f.pm)) hasMeridiem = pm = true;
        if (!hasMeridiem || !Expect(s, i, ' ')) return std::nullopt;
    }
    if (!ReadInt(s, i, t.hour) || !Expect(s, i, ':') || !ReadInt(s, i, t.minute) || !Expect(s, i, ':') ||
        !ReadInt(s, i, t.second))
        return std::nullopt;
    if (f.twelveHour && !f.meridiemFirst) {
        if (!Expect(s, i, ' ')) return std::nullopt;
        if (ExpectText(s, i, f.am)) hasMeridiem = true;
        else if (ExpectText(s, i, f.pm)) hasMeridiem = pm = true;
        if (!hasMeridiem) return std::nullopt;
    }
    // Text left over after the time makes the whole input invalid.
    if (i != s.size()) return std::nullopt;
    if (f.twelveHour) {
        if (t.hour < 1 || t.hour > 12) return std::nullopt;
        // The remainder turns 12 into 0 before the afternoon is added: 12 AM gives 0, 12 PM gives
        // 12 and 3 PM gives 15.
        t.hour = t.hour % 12 + (pm ? 12 : 0);
    }
    // The month range is tested before DaysInMonth uses it as an index. The time needs no lower
    // bounds because ReadInt accepts no sign.
    if (t.month < 1 || t.month > 12 || t.year < 1 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

namespace {

// Refuses bytes up to and including the blank, plus DEL. The unsigned cast lets UTF-8 bytes from
// 0x80 up pass where char is signed.
bool HasNoBlanksOrControls(std::string_view address) {
    for (char c : address)
        if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return false;
    return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

bool DeviceInfo::IsOpenableAddress(std::string_view address) {
    if (!(StartsWith(address, "https://") || StartsWith(address, "http://") || StartsWith(address, "market://")))
        return false;
    return HasNoBlanksOrControls(address);
}

bool DeviceInfo::IsOpenablePage(std::string_view address) {
    if (StartsWith(address, "https://")) return address.size() > 8 && HasNoBlanksOrControls(address);
    // file:// and an absolute path with no way up.
    if (!StartsWith(address, "file:///") || address.find("/../") != std::string_view::npos ||
        address.ends_with("/.."))
        return false;
    return HasNoBlanksOrControls(address);
}

bool DeviceInfo::OpenAddress(std::string_view address) {
    if (!IsOpenableAddress(address)) {
        Log::Warning("open address refused");
        return false;
    }
    return Launch(address);
}

bool DeviceInfo::OpenPage(std::string_view address) {
    if (!IsOpenablePage(address)) {
        Log::Warning("open page refused");
        return false;
    }
    return Launch(address);
}

// Expects an address its callers have already checked. It is recorded before anything starts, so
// opened_ also holds addresses whose opener failed. Unless launchBrowser_ is set, as FromSystem
// does, recording is all that happens and the call succeeds.
bool DeviceInfo::Launch(std::string_view address) {
    opened_.emplace_back(address);
    if (!launchBrowser_) return true;
    // The address is one argument of the opener; no shell sees it.
    std::string arg(address);
    char opener[] = "xdg-open";
    char* argv[] = {opener, arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns its error number instead of setting errno. Zero means the opener was
    // started, not that it managed to show the address.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("no browser opener available");
        return false;
    }
    // The opener ends once it has handed the address on; reaped so that it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, so it is repeated until the child is reaped or another
        // error ends it.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

void DeviceInfo::Quit() {
    // Set even when no engine is running, so the request is still recorded.
    quit_ = true;
    if (Engine* e = Engine::Current()) e->Quit();
}

}  // namespace Brindle::Platform
