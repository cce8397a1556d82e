/*
 * Keeps the player's settings, confirmations and small daily counters in a key-value store reached
 * through PlatformBridge. Setters write to the store at once and getters supply a default when a
 * key is absent; per-item keys are a fixed prefix plus an id. A few values live only in static
 * fields, such as the screen size, the first touch direction and the list of unconfirmed notices,
 * while the performance level is a cached copy of a stored one. InitGameOptions has to run before
 * the resolution is changed or the day-scoped lists are used, because it captures the screen size
 * and drops lists from another day.
 */
#include "data/GameOptions.h"

#include "data/PlatformBridge.h"
#include "data/Util.h"

#include "base/Numbers.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>

namespace Brindle {

// Minus one means not loaded yet; GetGamePerformanceLevel then reads the stored level.
int GameOptions::performanceLevel = -1;
bool GameOptions::alwaysGamePerformancelLevelZero = false;
int GameOptions::firstUserTouchDirection = 0;
std::vector<std::string> GameOptions::unconfrimedNoticeList;
int GameOptions::screenWidth = 0;
int GameOptions::screenHeight = 0;
// Supplied from outside to tell whether a character id is open. While it is unset, GetMyCharacter
// falls back to the default character.
std::function<bool(std::string_view)> GameOptions::isOpenCharacter;

namespace {

using namespace std::chrono;
namespace P = PlatformBridge;

// The two parts are joined without a separator, so a prefix that needs one has to end with it.
// "GAME_OPTION_TODAY_PRODUCT_" and 3 give "GAME_OPTION_TODAY_PRODUCT_3".
std::string Key(std::string_view prefix, std::string_view id) {
    std::string key(prefix);
    key += id;
    return key;
}
std::string Key(std::string_view prefix, int id) { return Key(prefix, std::to_string(id)); }

// An absent key reads as off, and so do zero and negative values.
bool GetFlag(const std::string& key) { return P::GetInt(key, 0) > 0; }
void SetFlag(const std::string& key, bool on) { P::SetInt(key, on ? 1 : 0); }

// "Y"/"N" consents, "Y" when absent.
bool GetYesNo(const std::string& key) { return P::GetString(key, "Y") == "Y"; }
void SetYesNo(const std::string& key, bool yes) { P::SetString(key, yes ? "Y" : "N"); }

// Gives only the day of the month in local time, 1 to 31. Month and year play no part in the
// comparisons made with it.
int Today() { return static_cast<int>(static_cast<unsigned>(year_month_day(floor<days>(P::LocalNow())).day())); }

// Dates are kept as invariant local-time text so that they read back under every device culture.
std::string FormatDate(local_seconds t) {
    // Flooring to whole days splits the time point into a calendar date and a remainder within
    // that day, which is never negative even for dates before 1970.
    const local_days day = floor<days>(t);
    const year_month_day ymd(day);
    const hh_mm_ss<seconds> time(t - day);
    char buffer[40];
    // Zero padding gives years up to 9999 the fixed 19-character layout that ParseDate insists on,
    // for example "2024-03-07 09:05:00".
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return buffer;
}

std::optional<local_seconds> ParseDate(std::string_view text) {
    // Exactly "yyyy-MM-dd HH:mm:ss".
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    // Each field is read as an unsigned number, and -1 stands for one that does not parse. No
    // valid field can be negative, so the checks below can treat -1 as failure.
    auto number = [&text](std::size_t at, std::size_t length) -> int {
        const std::optional<unsigned> value = Base::TryParseInteger<unsigned>(text.substr(at, length), Base::kExactNumber);
        return value ? static_cast<int>(*value) : -1;
    };
    const int y = number(0, 4), mo = number(5, 2), d = number(8, 2), h = number(11, 2), mi = number(14, 2), s = number(17, 2);
    if (y < 0 || mo < 0 || d < 0 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    const year_month_day ymd{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // The calendar check catches what the field checks let through: month 13, day 0, or 30
    // February. 29 February passes only in a leap year.
    if (!ymd.ok()) return std::nullopt;
    return local_days(ymd) + hours(h) + minutes(mi) + seconds(s);
}

// The time is cut to 00:00:00, so calls made at different moments of one local day give the same
// text and can be compared as strings.
std::string TodayMidnightText() { return FormatDate(floor<days>(P::LocalNow())); }

// Due whenever the stored text is not today's midnight, which includes a popup that was never
// stamped. Any other date makes it due, a later one too.
bool IsGuidePopupDue(const std::string& key) { return P::GetString(key, "") != TodayMidnightText(); }

// A list of ids joined by "," that starts over on another day of the month.
void AppendDayScopedId(const std::string& listKey, const std::string& dayKey, std::string_view id) {
    std::string list = P::GetString(listKey, "");
    // Only the first id stamps the day; later ones join the list under that stamp. A list from
    // another day must therefore be dropped by ResetDayScopedList before anything is added, or new
    // ids would be filed under the old day.
    if (list.empty()) {
        P::SetInt(dayKey, Today());
    } else {
        list += ',';
    }
    list += id;
    P::SetString(listKey, list);
}

bool ContainsDayScopedId(const std::string& listKey, std::string_view id) {
    if (!P::Has(listKey)) return false;
    const std::string list = P::GetString(listKey, "");
    std::string_view rest = list;
    while (true) {
        // Whole pieces are compared, so looking for "12" in "112,5" checks "112" and then "5" and
        // finds nothing. In the last piece find gives npos, and substr then takes all that
        // remains.
        const std::size_t comma = rest.find(',');
        if (rest.substr(0, comma) == id) return true;
        if (comma == std::string_view::npos) return false;
        rest.remove_prefix(comma + 1);
    }
}

// List and stamp are deleted together, so the next id added finds an empty list and stamps its own
// day. Without a stamp nothing is touched.
void ResetDayScopedList(const std::string& listKey, const std::string& dayKey) {
    if (P::Has(dayKey) && P::GetInt(dayKey, 0) != Today()) {
        P::Delete(listKey);
        P::Delete(dayKey);
    }
}

// Settings-list rows: index -> language code.
constexpr std::array<int, 11> kLanguageRows = {
    GameOptions::LANGUAGE_KOREAN,   GameOptions::LANGUAGE_JAPANESE,           GameOptions::LANGUAGE_ENGLISH,
    GameOptions::LANGUAGE_CHINESE_TRADITIONAL, GameOptions::LANGUAGE_GERMAN, GameOptions::LANGUAGE_RUSSIAN,
    GameOptions::LANGUAGE_SPANISH,  GameOptions::LANGUAGE_THAI,               GameOptions::LANGUAGE_PORTUGUESE,
    GameOptions::LANGUAGE_FRENCH,   GameOptions::LANGUAGE_CHINESE_SIMPLIFIED};

// Italian and Turkish are accepted although the settings list has no row for them, so a device
// language can select them but SetLanguageOption cannot.
bool IsSupportedLanguage(int code) {
    return std::find(kLanguageRows.begin(), kLanguageRows.end(), code) != kLanguageRows.end() ||
           code == GameOptions::LANGUAGE_ITALIAN || code == GameOptions::LANGUAGE_TURKISH;
}

void CalendarStep(std::string_view wanted) {
    const std::string name = P::DeviceTwoLetterLanguage();
    P::Log("[CurrentCulture.strTwoLetterISOLanguage] " + name);
    // Dates are stored in one invariant form, so no culture calendar needs preparing here.
    (void)wanted;
}

constexpr const char* kLanguageKey = "GAME_OPTION_LANGUE";
constexpr const char* kPerformanceKey = "GAME_PERFORMANCE_LEVEL";
constexpr const char* kSkillDirectionKey = "INGAME_SKILL_BUTTON_DIRECTION";
constexpr const char* kInvalidFriendsKey = "GAME_OPTION_INVALID_FRIENDS";
constexpr const char* kInvalidFriendsDayKey = "GAME_OPTION_INVALID_FRIENDS_DAY";
constexpr const char* kInvitedGuildUserKey = "GAME_OPTION_INVITED_GUILD_USER";
constexpr const char* kInvitedGuildUserDayKey = "GAME_OPTION_INVITED_GUILD_USER_DAY";
constexpr const char* kLoginDayKey = "GAME_OPTION_TODAY_LOGIN_DAY";
constexpr const char* kLoginCountKey = "GAME_OPTION_TODAY_LOGIN_COUNT";
constexpr const char* kEpisodeRestartKey = "GAME_OPTION_EPISODE_RESTART";
constexpr const char* kDefaultCharacter = "C001";

} // namespace

// --- start-up --------------------------------------------------------------------------------

void GameOptions::InitGameOptions() {
    // This captures the screen size that SetResolution later scales from.
    InitResolution();
    InitLanguage();
    CheckInvalidFriendReset();
    InitInvitedGuildUser();
}

void GameOptions::InitResolution() {
    const auto [width, height] = P::ScreenSize();
    screenWidth = width;
    screenHeight = height;
}

void GameOptions::InitLanguage() {
    // On the first start the device language is resolved and stored, so a later change of the
    // device language no longer affects the game. GetLanguageCode runs before the key is written
    // and therefore still sees it as absent.
    if (!P::Has(kLanguageKey)) P::SetInt(kLanguageKey, GetLanguageCode());
    if (GetLanguageCode() == LANGUAGE_THAI) {
        InitThaiCalendarCrashFix();
    } else {
        InitKoreanCalendarCrashFix();
    }
}

void GameOptions::InitThaiCalendarCrashFix() { CalendarStep("th"); }
void GameOptions::InitKoreanCalendarCrashFix() { CalendarStep("ko"); }
void GameOptions::InitArabicCalendarCrashFix() { CalendarStep("ar"); }

// --- performance and screen --------------------------------------------------------------------

void GameOptions::SetGamePerformanceLevel(int level) {
    // The cached and the stored level are updated together, because the getter does not look at
    // the store again once the cache holds zero or more.
    performanceLevel = level;
    P::SetInt(kPerformanceKey, level);
}

int GameOptions::GetGamePerformanceLevel() {
    // The override wins over both cached and stored level and changes neither, so switching it off
    // brings the player's own level back.
    if (alwaysGamePerformancelLevelZero) return 0;
    if (performanceLevel < 0) performanceLevel = P::GetInt(kPerformanceKey, GAME_PERFORMANCE_HIGH);
    return performanceLevel;
}

void GameOptions::SetAlwaysGamePerformancelLevelZero(bool on) { alwaysGamePerformancelLevelZero = on; }
int GameOptions::GetSavedScreenWidth() { return screenWidth; }
int GameOptions::GetSavedScreenHeight() { return screenHeight; }

// Every index other than 0 and 1, negative ones included, gives the third rate.
float GameOptions::GetResolutionRate(int index) {
    switch (index) {
    case 0:
        return GAME_OPTION_RESOLUTION_0;
    case 1:
        return GAME_OPTION_RESOLUTION_1;
    default:
        return GAME_OPTION_RESOLUTION_2;
    }
}

void GameOptions::SetResolution(int index) {
    // The rate applies to the size captured by InitResolution, not to the current resolution, so
    // repeated changes do not compound. Before that call both sizes are 0. The casts drop any
    // fraction of a pixel.
    const float rate = GetResolutionRate(index);
    P::SetScreenResolution(static_cast<int>(rate * static_cast<float>(screenWidth)),
                           static_cast<int>(rate * static_cast<float>(screenHeight)), true);
    P::SetInt("GAME_OPTION_RESOLUTION_INDEX", index);
}

// An absent key gives 2, which GetResolutionRate maps to its default rate.
int GameOptions::GetResolutionIndex() { return P::GetInt("GAME_OPTION_RESOLUTION_INDEX", 2); }
void GameOptions::SetFixedResolutionRate(bool fixed) { SetFlag("GAME_OPTION_FIXED_RESOLUTION_RATE", fixed); }
bool GameOptions::IsFixedResolutionRate() { return GetFlag("GAME_OPTION_FIXED_RESOLUTION_RATE"); }

// --- in-match controls ---------------------------------------------------------------------------

void GameOptions::SetInGameSkillButtonDirection(bool isLeft) { SetFlag(kSkillDirectionKey, isLeft); }
bool GameOptions::IsLeftDirectionInGameSkillButton() { return GetFlag(kSkillDirectionKey); }
// True as long as no direction has been stored. Choosing a side in the settings ends this just as
// CalculateFirstUserTouch does, because both write the same key.
bool GameOptions::IsCheckFirstUserTouchDirection() { return !P::Has(kSkillDirectionKey); }
// Only a positive direction counts as left; zero, the initial value, is stored as not left.
void GameOptions::CalculateFirstUserTouch() { SetFlag(kSkillDirectionKey, firstUserTouchDirection > 0); }
void GameOptions::SetInGameActiveHardLandingButton(bool active) { SetFlag("INGAME_ACTIVE_HARDLANDING_SKILL_BUTTON", active); }
bool GameOptions::IsInGameActiveHardLandingButton() { return GetFlag("INGAME_ACTIVE_HARDLANDING_SKILL_BUTTON"); }
void GameOptions::SetGameChatMute(bool mute) { SetFlag("GAME_CHAT_MUTE", mute); }
bool GameOptions::GetGameChatMute() { return GetFlag("GAME_CHAT_MUTE"); }

// --- stages and modes ------------------------------------------------------------------------------

void GameOptions::SetChampionshipWarpStage(int stage) { P::SetInt("GAME_OPTION_CHAMPIONSHIP_WARP", stage); }
int GameOptions::GetChampionshipWarpStage() { return P::GetInt("GAME_OPTION_CHAMPIONSHIP_WARP", 0); }
void GameOptions::SetThemaWarpStage(int stage) { P::SetInt("GAME_OPTION_THEMA_WARP", stage); }
int GameOptions::GetThemaWarpStage() { return P::GetInt("GAME_OPTION_THEMA_WARP", 0); }
void GameOptions::SetPlayedOpening() { P::SetInt("GAME_OPTION_PLAYED_OPENING", 1); }
bool GameOptions::IsPlayedOpening() { return GetFlag("GAME_OPTION_PLAYED_OPENING"); }

void GameOptions::SetExperienceLevel(std::string_view id, int level) { P::SetInt(Key("GAME_OPTION_EXPERIENCE_LEVEL_", id), level); }
int GameOptions::GetExperienceLevel(std::string_view id) { return P::GetInt(Key("GAME_OPTION_EXPERIENCE_LEVEL_", id), 0); }
void GameOptions::SetExperienceThema(std::string_view id, int thema) { P::SetInt(Key("GAME_OPTION_EXPERIENCE_THEMA_", id), thema); }
int GameOptions::GetExperienceThema(std::string_view id) { return P::GetInt(Key("GAME_OPTION_EXPERIENCE_THEMA_", id), 0); }
void GameOptions::SetExperienceStartStage(std::string_view id, int stage) {
    P::SetInt(Key("GAME_OPTION_EXPERIENCE_START_STAGE_", id), stage);
}
int GameOptions::GetExperienceStartStage(std::string_view id) {
    return P::GetInt(Key("GAME_OPTION_EXPERIENCE_START_STAGE_", id), 0);
}

void GameOptions::SetConfirmSpecialUnlockAnimation(std::string_view mode) {
    P::SetInt(Key("GAME_OPTION_SPECIAL_UNLOCK_ANIMATION_CONFIRM_", mode), 1);
}
bool GameOptions::IsConfirmedSpecialUlockAnimation(std::string_view mode) {
    return GetFlag(Key("GAME_OPTION_SPECIAL_UNLOCK_ANIMATION_CONFIRM_", mode));
}

void GameOptions::SetBeginnerGuideEpisode() { P::SetInt("GAME_OPTION_BEGINNER_GUIDE_EPISODE", 1); }
bool GameOptions::IsShowBeginnerGuideEpisode() { return !GetFlag("GAME_OPTION_BEGINNER_GUIDE_EPISODE"); }

void GameOptions::ResetEpisodeRestartCount() { P::SetInt(kEpisodeRestartKey, 0); }
void GameOptions::AddEpisodeRestartCount() { P::SetInt(kEpisodeRestartKey, GetEpisodeRestartCount() + 1); }
int GameOptions::GetEpisodeRestartCount() { return P::GetInt(kEpisodeRestartKey, 0); }
int GameOptions::GetEpisodeRestartBonusShield() { return GetEpisodeRestartBonusShield(GetEpisodeRestartCount()); }

// The bonus starts at the third restart and stops growing at the fifth: counts 0 to 2 give 0, 3
// gives 1, 4 gives 2, and 5 or more give 3.
int GameOptions::GetEpisodeRestartBonusShield(int restartCount) {
    if (restartCount < 3) return 0;
    if (restartCount < 5) return restartCount - 2;
    return 3;
}

// Answers true once per level: the first call stores the mark, and later calls for that level find
// it. Asking therefore changes state, and a caller that needs the answer twice has to keep it.
bool GameOptions::CheckGetNewPassive(int level) {
    const std::string key = Key("GAME_OPTION_GET_NEW_PASSIVE_", level);
    if (P::GetInt(key, 0) != 0) return false;
    P::SetInt(key, 1);
    return true;
}

// --- today's products, events, notices ---------------------------------------------------------------

void GameOptions::SetTodayProductCheckDay(int day) { SetTodayProductCheckDay({}, day); }
int GameOptions::GetTodayProductCheckDay() { return GetTodayProductCheckDay({}); }
void GameOptions::SetTodayProductCheckDay(std::string_view userId, int day) {
    P::SetInt(Key("GAME_OPTION_TODAY_PRODUCT_CHECK_DAY", userId), day);
    // Storing a check day also withdraws the product confirmations, even if the day is unchanged.
    // Their keys carry no user id, so this applies whichever user the day was stored for.
    ResetTodayProductConfirm();
}
int GameOptions::GetTodayProductCheckDay(std::string_view userId) {
    return P::GetInt(Key("GAME_OPTION_TODAY_PRODUCT_CHECK_DAY", userId), -1);
}
void GameOptions::SetTodayProductConfirm(int index, bool confirmed) { SetFlag(Key("GAME_OPTION_TODAY_PRODUCT_", index), confirmed); }
bool GameOptions::IsConfirmedTodayProduct(int index) { return GetFlag(Key("GAME_OPTION_TODAY_PRODUCT_", index)); }

void GameOptions::ResetTodayProductConfirm() {
    // Clears the indices 0 to 8 and then 100. A product index outside this set would keep its
    // confirmation when the check day is stored.
    for (int i = 0; i <= 8; ++i) SetTodayProductConfirm(i, false);
    SetTodayProductConfirm(100, false);
}

void GameOptions::ResetEventConfirmDate(std::string_view eventID) {
    const std::string dateKey = Key("GAME_OPTION_EVENT_RESET_DATE_", eventID);
    const local_seconds now = P::LocalNow();
    if (P::Has(dateKey)) {
        // Whole elapsed days are counted, so 10 days and 23 hours still count as 10 and keep the
        // confirmation; it is withdrawn from 11 full days on. A stored date that does not parse is
        // treated as not expired.
        if (const auto last = ParseDate(P::GetString(dateKey, "")); last && floor<days>(now - *last).count() > 10) {
            P::SetInt(Key("GAME_OPTION_EVENT_CONFIRM_", eventID), 0);
        }
    }
    // The date is rewritten on every call, so the gap is measured from the previous call and not
    // from the moment the event was confirmed.
    P::SetString(dateKey, FormatDate(now));
}

void GameOptions::ConfirmEvent(std::string_view eventID) { P::SetInt(Key("GAME_OPTION_EVENT_CONFIRM_", eventID), 1); }
bool GameOptions::IsConfirmedEvent(std::string_view eventID) { return GetFlag(Key("GAME_OPTION_EVENT_CONFIRM_", eventID)); }

// Stores the end as an absolute local time, now plus leftSec, so the remaining time runs on while
// the game is closed.
void GameOptions::SetMissionEventCurtainResetDate(std::string_view eventID, std::int64_t leftSec) {
    P::SetString(Key("GAME_OPTION_MISSION_EVENT_CURTAIN_RESET_DATE_", eventID), FormatDate(P::LocalNow() + seconds(leftSec)));
}

void GameOptions::CheckMissionEventCurtain(std::string_view eventID) {
    const std::string key = Key("GAME_OPTION_MISSION_EVENT_CURTAIN_RESET_DATE_", eventID);
    if (!P::Has(key)) return;
    const auto resetAt = ParseDate(P::GetString(key, ""));
    // Acts only once the stored time is strictly past. Passing false marks the curtain as
    // unconfirmed, which makes it show again; a date that does not parse changes nothing.
    if (resetAt && P::LocalNow() - *resetAt > seconds(0)) SetMissionEventCurtainValue(eventID, false);
}

void GameOptions::SetMissionEventCurtainValue(std::string_view eventID, bool isConfirmed) {
    // The stored number means "show", the opposite of the parameter: a confirmed curtain is stored
    // as 0 and an unconfirmed one as 1.
    P::SetInt(Key("GAME_OPTION_MISSION_EVENT_SHOW_CURTAIN_", eventID), isConfirmed ? 0 : 1);
}

bool GameOptions::IsShowMissionEventCurtain(std::string_view eventID) {
    // The default is 1, so a curtain that was never confirmed shows.
    return P::GetInt(Key("GAME_OPTION_MISSION_EVENT_SHOW_CURTAIN_", eventID), 1) > 0;
}

void GameOptions::SetDailyNoticePopupDay(int day) { P::SetInt("GAME_OPTION_DAILY_NOTICE_POPUP_DAY", day); }
int GameOptions::GetDailyNoticePopupDay() { return P::GetInt("GAME_OPTION_DAILY_NOTICE_POPUP_DAY", -1); }

void GameOptions::SetConfirmNotice(std::string_view noticeId) {
    const std::string key = Key("GAME_OPTION_CHECK_EVENT_NOTICE_", noticeId);
    // Readers look only at whether the key exists, so a mark that is already there need not be
    // written again.
    if (!P::Has(key)) P::SetInt(key, 1);
    // The notice also leaves the in-memory list, which lowers the count that
    // GetUnconfrimedNoticeCount gives. An id that is not listed is no error.
    const auto it = std::find(unconfrimedNoticeList.begin(), unconfrimedNoticeList.end(), noticeId);
    if (it != unconfrimedNoticeList.end()) unconfrimedNoticeList.erase(it);
}

bool GameOptions::IsConfirmNotice(std::string_view noticeId) { return P::Has(Key("GAME_OPTION_CHECK_EVENT_NOTICE_", noticeId)); }
void GameOptions::AddUnconfirmedNotice(std::string_view noticeId) { unconfrimedNoticeList.emplace_back(noticeId); }
int GameOptions::GetUnconfrimedNoticeCount() { return static_cast<int>(unconfrimedNoticeList.size()); }

void GameOptions::ConfirmSystemMessage(std::string_view messageId) {
    P::SetInt(Key("GAME_OPTION_SYSTEM_MESSAGE_CONFIRM_", messageId), 1);
}
bool GameOptions::IsConfirmedSystemMessage(std::string_view messageId) {
    return GetFlag(Key("GAME_OPTION_SYSTEM_MESSAGE_CONFIRM_", messageId));
}

void GameOptions::SetChampInfoPopupData(std::string_view championshipId, std::string_view objectCode) {
    // The two ids are joined with "_" after the prefix, so "7" and "A" give
    // "GAME_OPTION_CHAMP_INFO_7_A".
    P::SetString(Key(Key("GAME_OPTION_CHAMP_INFO_", championshipId) + "_", objectCode), "Y");
}
std::string GameOptions::GetChampInfoPopupData(std::string_view championshipId, std::string_view objectCode) {
    return P::GetString(Key(Key("GAME_OPTION_CHAMP_INFO_", championshipId) + "_", objectCode), "");
}

void GameOptions::SetLobbyProfileBadge(bool active) { SetFlag("GAME_OPTION_LOBBY_PROFILE_BADGE", active); }
bool GameOptions::GetLobbyProfileBadge() { return GetFlag("GAME_OPTION_LOBBY_PROFILE_BADGE"); }

// --- guide popups ------------------------------------------------------------------------------------

void GameOptions::SetGuidePopupDate_Practice() { P::SetString("GUIDEPOPUP_DATE", TodayMidnightText()); }
bool GameOptions::IsGuidePopupOpen_Practice() { return IsGuidePopupDue("GUIDEPOPUP_DATE"); }
void GameOptions::SetGuidePopupDate_Awaken() { P::SetString("GUIDEPOPUP_DATE_AWAKE", TodayMidnightText()); }
bool GameOptions::IsGuidePopupOpen_Awaken() { return IsGuidePopupDue("GUIDEPOPUP_DATE_AWAKE"); }
void GameOptions::SetGuidePopupDate_LevelUp() { P::SetString("GUIDEPOPUP_DATE_LEVEL", TodayMidnightText()); }
bool GameOptions::IsGuidePopupOpen_LevelUp() { return IsGuidePopupDue("GUIDEPOPUP_DATE_LEVEL"); }
void GameOptions::SetVideoGuidePopup(bool on) { SetFlag("VIDEOGUIDEPOPUP", on); }
bool GameOptions::IsVideoGuidePopupOn() { return false; }

// --- push consent ---------------------------------------------------------------------------------------

void GameOptions::SetAllowPush(bool allow) { SetYesNo("ALLOW_PUSH", allow); }
bool GameOptions::IsAllowPush() { return GetYesNo("ALLOW_PUSH"); }
void GameOptions::SetAllowPushKrNight(bool allow) { SetYesNo("ALLOW_PUSH_KR_NIGHT", allow); }
bool GameOptions::IsAllowPushKrNight() { return GetYesNo("ALLOW_PUSH_KR_NIGHT"); }

// --- quick settings ------------------------------------------------------------------------------------------

void GameOptions::SetQuickSettingData(std::string_view key, std::string_view value) {
    P::SetString(Key("GAME_OPTION_QUICK_SETTING_", key), value);
}
std::string GameOptions::GetQuickSettingData(std::string_view key) { return P::GetString(Key("GAME_OPTION_QUICK_SETTING_", key), ""); }

// --- language ----------------------------------------------------------------------------------------------------

int GameOptions::GetLanguageCode() {
    // A stored code is returned without a check against the supported languages; only the device
    // language goes through that check, with English as the fallback.
    if (P::Has(kLanguageKey)) return P::GetInt(kLanguageKey, LANGUAGE_ENGLISH);
    const int device = P::DeviceLanguageCode();
    return IsSupportedLanguage(device) ? device : LANGUAGE_ENGLISH;
}

void GameOptions::SetLanguageOption(int index) {
    // The index is checked before it is used on the array, and a row that does not exist stores
    // English instead of leaving the old language.
    const bool hasRow = index >= 0 && index < static_cast<int>(kLanguageRows.size());
    P::SetInt(kLanguageKey, hasRow ? kLanguageRows[static_cast<std::size_t>(index)] : LANGUAGE_ENGLISH);
}

int GameOptions::GetLanguageOptionIndex() {
    const int code = GetLanguageCode();
    const auto it = std::find(kLanguageRows.begin(), kLanguageRows.end(), code);
    // Row 2 is English in kLanguageRows. Languages without a row, such as Italian, are shown on
    // that row while the stored code stays as it is.
    return it == kLanguageRows.end() ? 2 : static_cast<int>(it - kLanguageRows.begin());
}

int GameOptions::GetBannerLanguageOptionIndex() {
    switch (GetLanguageCode()) {
    case LANGUAGE_KOREAN:
        return static_cast<int>(LanguageType::KR);
    case LANGUAGE_JAPANESE:
        return static_cast<int>(LanguageType::JA);
    default:
        return static_cast<int>(LanguageType::EN);
    }
}

// --- account and platform ------------------------------------------------------------------------------------------

void GameOptions::SetCountryCode(std::string_view code) { P::SetString("COUNTRY_CODE", code); }
std::string GameOptions::GetCountryCode() { return P::GetString("COUNTRY_CODE", ""); }

void GameOptions::SetPlatformConnectType(int type, int val) { P::SetString(Key("PLATFORM_CONNECT_TYPE_", type), std::to_string(val)); }

int GameOptions::GetPlatformConnectType(int type) {
    const std::string text = P::GetString(Key("PLATFORM_CONNECT_TYPE_", type), "");
    // The value is stored as text, so an absent entry reads as empty and is reported as -1.
    return text.empty() ? -1 : Util::ParseInt(text);
}

void GameOptions::SetReviewId(std::string_view id) { P::SetString("REVIEW_ID", id); }

std::string GameOptions::GetReviewId() {
    std::string id = P::GetString("REVIEW_ID", "");
    // Callers get "-1" both when no id was stored and when an empty one was.
    return id.empty() ? "-1" : id;
}

bool GameOptions::SetReviewPW(std::string_view password) { return P::SetSecret("REVIEW_PW", password); }
std::string GameOptions::GetReviewPW() { return P::GetSecret("REVIEW_PW"); }

void GameOptions::AddReviewPopupCount(std::string_view id) {
    const std::string key = Key("GAME_OPTION_REVIEW_COUNT_", id);
    P::SetInt(key, P::GetInt(key, 0) + 1);
}
int GameOptions::GetReviewPopupCount(std::string_view id) { return P::GetInt(Key("GAME_OPTION_REVIEW_COUNT_", id), 0); }

// --- day-scoped lists ------------------------------------------------------------------------------------------------

void GameOptions::SetInvalidFriend(std::string_view id) { AppendDayScopedId(kInvalidFriendsKey, kInvalidFriendsDayKey, id); }
bool GameOptions::IsInvalidFriend(std::string_view id) { return ContainsDayScopedId(kInvalidFriendsKey, id); }
// InitGameOptions is the caller here, so in this code the list is renewed at start-up; adding or
// looking up an id does not compare the day.
void GameOptions::CheckInvalidFriendReset() { ResetDayScopedList(kInvalidFriendsKey, kInvalidFriendsDayKey); }
void GameOptions::AddInvitedGuildUser(std::string_view userId) {
    AppendDayScopedId(kInvitedGuildUserKey, kInvitedGuildUserDayKey, userId);
}
bool GameOptions::IsInvitedGuildUser(std::string_view userId) { return ContainsDayScopedId(kInvitedGuildUserKey, userId); }
void GameOptions::InitInvitedGuildUser() { ResetDayScopedList(kInvitedGuildUserKey, kInvitedGuildUserDayKey); }

void GameOptions::CheckLoginCount() {
    const int today = Today();
    // The first login of a day starts again at 1, and later ones add to the count. The stored day
    // is written only in the other branch, as it already matches here.
    if (P::Has(kLoginDayKey) && P::GetInt(kLoginDayKey, 0) == today) {
        P::SetInt(kLoginCountKey, GetTodayLoginCount() + 1);
    } else {
        P::SetInt(kLoginDayKey, today);
        P::SetInt(kLoginCountKey, 1);
    }
}
int GameOptions::GetTodayLoginCount() { return P::GetInt(kLoginCountKey, 0); }

// --- character and costume -----------------------------------------------------------------------------------------------

void GameOptions::SetMyCharacter(std::string_view characterId) { P::SetString("GMAE_OPTION_MY_CHRACTER", characterId); }

std::string GameOptions::GetMyCharacter() {
    std::string id = P::GetString("GMAE_OPTION_MY_CHRACTER", kDefaultCharacter);
    // A stored character that is no longer open is replaced by the default only in the result; the
    // stored choice stays and applies again once the character opens.
    return (isOpenCharacter && isOpenCharacter(id)) ? id : std::string(kDefaultCharacter);
}

int GameOptions::GetMyCharacterIndex() {
    const std::string id = GetMyCharacter();
    // Needed although GetMyCharacter has already checked, because its fallback is returned without
    // asking whether the default itself is open.
    if (!isOpenCharacter || !isOpenCharacter(id)) return 0;
    if (id == "C503") return 3;
    // The three characters after the first are read as a number and made zero-based: "C002" gives
    // 2 - 1 = 1. "C503" is handled above, as this rule would give 502. The min keeps substr from
    // throwing on an empty id.
    return Util::ParseInt(std::string_view(id).substr(std::min<std::size_t>(1, id.size()), 3)) - 1;
}

std::string GameOptions::GetMyCharacterCostume() {
    const std::string character = GetMyCharacter();
    std::string costume = GetSelectedCostume(character);
    // Without a chosen costume the first one is named from the character, so "C001" gives
    // "C001_C1".
    return costume.empty() ? character + "_C1" : costume;
}

void GameOptions::SetSlectedCostume(std::string_view characterID, std::string_view costumeID) {
    // Only the part before the first "_" goes into the key, so "C001_C1" and "C001" share one
    // entry. Without a "_" find gives npos and the whole id is used. GetSelectedCostume must cut
    // the id the same way.
    P::SetString(Key("GMAE_OPTION_MY_COSTUME_", characterID.substr(0, characterID.find('_'))), costumeID);
}

std::string GameOptions::GetSelectedCostume(std::string_view characterID) {
    return P::GetString(Key("GMAE_OPTION_MY_COSTUME_", characterID.substr(0, characterID.find('_'))), "");
}

// Stored settings, the screen size and isOpenCharacter are left alone. With the level back at -1,
// the next GetGamePerformanceLevel reads the store again.
void GameOptions::ResetMemoryState() {
    performanceLevel = -1;
    alwaysGamePerformancelLevelZero = false;
    firstUserTouchDirection = 0;
    unconfrimedNoticeList.clear();
}

} // namespace Brindle
