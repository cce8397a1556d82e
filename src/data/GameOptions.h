#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Brindle {

// Every per-device choice and flag of the game, read from and written to the key-value store at
// once (only the performance level is cached). Flags are stored as 1/0, the push consents as "Y"/"N",
// dates as invariant text ("yyyy-MM-dd HH:mm:ss", local time) so that they read back under any
// device culture. The review password lives in the credential store, never in the key-value store.
// Main thread only.
class GameOptions {
public:
    static constexpr int GAME_PERFORMANCE_LOW = 0;
    static constexpr int GAME_PERFORMANCE_MEDIUM = 1;
    static constexpr int GAME_PERFORMANCE_HIGH = 2;
    static constexpr float GAME_OPTION_RESOLUTION_0 = 0.6f;
    static constexpr float GAME_OPTION_RESOLUTION_1 = 0.8f;
    static constexpr float GAME_OPTION_RESOLUTION_2 = 1.0f;

    enum class LanguageType { KR = 0, JA = 1, EN = 2 };

    // Language codes (the engine's system-language numbering) that the game supports.
    static constexpr int LANGUAGE_KOREAN = 23;
    static constexpr int LANGUAGE_JAPANESE = 22;
    static constexpr int LANGUAGE_ENGLISH = 10;
    static constexpr int LANGUAGE_CHINESE_TRADITIONAL = 41;
    static constexpr int LANGUAGE_GERMAN = 15;
    static constexpr int LANGUAGE_RUSSIAN = 30;
    static constexpr int LANGUAGE_SPANISH = 34;
    static constexpr int LANGUAGE_THAI = 36;
    static constexpr int LANGUAGE_PORTUGUESE = 28;
    static constexpr int LANGUAGE_FRENCH = 14;
    static constexpr int LANGUAGE_CHINESE_SIMPLIFIED = 40;
    static constexpr int LANGUAGE_ITALIAN = 21;
    static constexpr int LANGUAGE_TURKISH = 37;

    static int performanceLevel;
    static bool alwaysGamePerformancelLevelZero;
    static int firstUserTouchDirection;
    static std::vector<std::string> unconfrimedNoticeList;
    static int screenWidth;
    static int screenHeight;

    // The player state is not part of this class: whether a character is open comes through this
    // hook (the player state installs it). Without one no character counts as open.
    static std::function<bool(std::string_view characterId)> isOpenCharacter;

    // Start-up
    static void InitGameOptions();
    static void InitResolution();
    static void InitLanguage();
    static void InitThaiCalendarCrashFix();
    static void InitKoreanCalendarCrashFix();
    static void InitArabicCalendarCrashFix();

    // Performance and screen
    static void SetGamePerformanceLevel(int level);
    static int GetGamePerformanceLevel();
    static void SetAlwaysGamePerformancelLevelZero(bool on);
    static int GetSavedScreenWidth();
    static int GetSavedScreenHeight();
    static float GetResolutionRate(int index);
    static void SetResolution(int index);
    static int GetResolutionIndex();
    static void SetFixedResolutionRate(bool fixed);
    static bool IsFixedResolutionRate();

    // In-match controls
    static void SetInGameSkillButtonDirection(bool isLeft);
    static bool IsLeftDirectionInGameSkillButton();
    static bool IsCheckFirstUserTouchDirection();
    static void CalculateFirstUserTouch();
    static void SetInGameActiveHardLandingButton(bool active);
    static bool IsInGameActiveHardLandingButton();
    static void SetGameChatMute(bool mute);
    static bool GetGameChatMute();

    // Stages and modes
    static void SetChampionshipWarpStage(int stage);
    static int GetChampionshipWarpStage();
    static void SetThemaWarpStage(int stage);
    static int GetThemaWarpStage();
    static void SetPlayedOpening();
    static bool IsPlayedOpening();
    static void SetExperienceLevel(std::string_view id, int level);
    static int GetExperienceLevel(std::string_view id);
    static void SetExperienceThema(std::string_view id, int thema);
    static int GetExperienceThema(std::string_view id);
    static void SetExperienceStartStage(std::string_view id, int stage);
    static int GetExperienceStartStage(std::string_view id);
    static void SetConfirmSpecialUnlockAnimation(std::string_view mode);
    static bool IsConfirmedSpecialUlockAnimation(std::string_view mode);
    static void SetBeginnerGuideEpisode();
    static bool IsShowBeginnerGuideEpisode();
    static void ResetEpisodeRestartCount();
    static void AddEpisodeRestartCount();
    static int GetEpisodeRestartCount();
    static int GetEpisodeRestartBonusShield();
    static int GetEpisodeRestartBonusShield(int restartCount);
    static bool CheckGetNewPassive(int level);

    // Today's products, events, notices
    static void SetTodayProductCheckDay(int day);
    static int GetTodayProductCheckDay();
    // The same kept per user (the key followed by the user id); the lobby stores whole dates there.
    static void SetTodayProductCheckDay(std::string_view userId, int day);
    static int GetTodayProductCheckDay(std::string_view userId);
    static void SetTodayProductConfirm(int index, bool confirmed = true);
    static bool IsConfirmedTodayProduct(int index);
    static void ResetTodayProductConfirm();
    static void ResetEventConfirmDate(std::string_view eventID);
    static void ConfirmEvent(std::string_view eventID);
    static bool IsConfirmedEvent(std::string_view eventID);
    static void SetMissionEventCurtainResetDate(std::string_view eventID, std::int64_t leftSec);
    static void CheckMissionEventCurtain(std::string_view eventID);
    static void SetMissionEventCurtainValue(std::string_view eventID, bool isConfirmed);
    static bool IsShowMissionEventCurtain(std::string_view eventID);
    static void SetDailyNoticePopupDay(int day);
    static int GetDailyNoticePopupDay();
    static void SetConfirmNotice(std::string_view noticeId);
    static bool IsConfirmNotice(std::string_view noticeId);
    static void AddUnconfirmedNotice(std::string_view noticeId);
    static int GetUnconfrimedNoticeCount();
    static void ConfirmSystemMessage(std::string_view messageId);
    static bool IsConfirmedSystemMessage(std::string_view messageId);
    static void SetChampInfoPopupData(std::string_view championshipId, std::string_view objectCode);
    static std::string GetChampInfoPopupData(std::string_view championshipId, std::string_view objectCode);
    static void SetLobbyProfileBadge(bool active);
    static bool GetLobbyProfileBadge();

    // Guide popups (due once per day)
    static void SetGuidePopupDate_Practice();
    static bool IsGuidePopupOpen_Practice();
    static void SetGuidePopupDate_Awaken();
    static bool IsGuidePopupOpen_Awaken();
    static void SetGuidePopupDate_LevelUp();
    static bool IsGuidePopupOpen_LevelUp();
    static void SetVideoGuidePopup(bool on);
    static bool IsVideoGuidePopupOn();

    // Push consent
    static void SetAllowPush(bool allow);
    static bool IsAllowPush();
    static void SetAllowPushKrNight(bool allow);
    static bool IsAllowPushKrNight();

    // Quick settings
    static void SetQuickSettingData(std::string_view key, std::string_view value);
    static std::string GetQuickSettingData(std::string_view key);

    // Language
    static int GetLanguageCode();
    static void SetLanguageOption(int index);
    static int GetLanguageOptionIndex();
    static int GetBannerLanguageOptionIndex();

    // Account and platform
    static void SetCountryCode(std::string_view code);
    static std::string GetCountryCode();
    static void SetPlatformConnectType(int type, int val);
    static int GetPlatformConnectType(int type);
    static void SetReviewId(std::string_view id);
    static std::string GetReviewId();
    static bool SetReviewPW(std::string_view password);  // false: kept for this run only
    static std::string GetReviewPW();
    static void AddReviewPopupCount(std::string_view id);
    static int GetReviewPopupCount(std::string_view id);

    // Day-scoped lists
    static void SetInvalidFriend(std::string_view id);
    static bool IsInvalidFriend(std::string_view id);
    static void CheckInvalidFriendReset();
    static void AddInvitedGuildUser(std::string_view userId);
    static bool IsInvitedGuildUser(std::string_view userId);
    static void InitInvitedGuildUser();
    static void CheckLoginCount();
    static int GetTodayLoginCount();

    // Character and costume
    static void SetMyCharacter(std::string_view characterId);
    static std::string GetMyCharacter();
    static int GetMyCharacterIndex();
    static std::string GetMyCharacterCostume();
    static void SetSlectedCostume(std::string_view characterID, std::string_view costumeID);
    static std::string GetSelectedCostume(std::string_view characterID);

    // Forgets the in-memory state (cache, override, notice list); the store is left alone.
    static void ResetMemoryState();
};

} // namespace Brindle
