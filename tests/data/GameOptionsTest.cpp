/*
 * Checks how GameOptions turns player settings into stored values and back, including defaults,
 * key names, expiry dates and daily resets. Tests call a setter, then either read through the
 * matching getter or look directly into the store through the fixture's helpers. Passwords go to a
 * separate secret store, and some values, such as the performance level, are also cached in
 * memory. Clock, screen and device language are set by each test that depends on them, often
 * before InitGameOptions, which settles the language and clears outdated daily lists.
 */
#include "data/GameOptions.h"

#include "data/StoreFixture.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Brindle {
namespace {

using namespace std::chrono;

class GameOptionsTest : public StoreFixture {
protected:
    // Builds a local time, noon unless an hour is given, so moving by whole days stays far from
    // midnight.
    static local_seconds Date(int y, unsigned m, unsigned d, int h = 12) {
        return local_days(year(y) / month(m) / day(d)) + hours(h);
    }
};

// Pins what the getters answer while no key is stored. Flags that show or allow something start as
// true, so a missing key means the player has not turned it off or seen it yet. The numeric
// settings for "never set" read -1, and the review id is the text "-1", not an empty string.
TEST_F(GameOptionsTest, FreshInstallDefaults) {
    EXPECT_EQ(GameOptions::GetGamePerformanceLevel(), 2);
    EXPECT_EQ(GameOptions::GetResolutionIndex(), 2);
    EXPECT_EQ(GameOptions::GetTodayProductCheckDay(), -1);
    EXPECT_EQ(GameOptions::GetDailyNoticePopupDay(), -1);
    EXPECT_EQ(GameOptions::GetPlatformConnectType(1), -1);
    EXPECT_EQ(GameOptions::GetReviewId(), "-1");
    EXPECT_EQ(GameOptions::GetReviewPW(), "");
    EXPECT_EQ(GameOptions::GetMyCharacter(), "C001");
    EXPECT_EQ(GameOptions::GetSelectedCostume("C001"), "");
    EXPECT_EQ(GameOptions::GetCountryCode(), "");
    EXPECT_EQ(GameOptions::GetQuickSettingData("x"), "");
    EXPECT_EQ(GameOptions::GetChampInfoPopupData("1", "A"), "");
    EXPECT_TRUE(GameOptions::IsAllowPush());
    EXPECT_TRUE(GameOptions::IsAllowPushKrNight());
    EXPECT_TRUE(GameOptions::IsShowMissionEventCurtain("E1"));
    EXPECT_TRUE(GameOptions::IsShowBeginnerGuideEpisode());
    EXPECT_TRUE(GameOptions::IsCheckFirstUserTouchDirection());
    EXPECT_TRUE(GameOptions::IsGuidePopupOpen_Practice());
    EXPECT_FALSE(GameOptions::IsLeftDirectionInGameSkillButton());
    EXPECT_FALSE(GameOptions::IsPlayedOpening());
    EXPECT_FALSE(GameOptions::GetGameChatMute());
    EXPECT_FALSE(GameOptions::IsConfirmNotice("N1"));
    EXPECT_FALSE(GameOptions::IsInvalidFriend("12"));
    EXPECT_FALSE(GameOptions::IsVideoGuidePopupOn());
    EXPECT_EQ(GameOptions::GetEpisodeRestartCount(), 0);
    EXPECT_EQ(GameOptions::GetTodayLoginCount(), 0);
}

// The exact keys and stored forms matter: other code and earlier installs read the same store.
TEST_F(GameOptionsTest, SettersWriteTheirKeysInTheirForms) {
    // The calls and the raw checks below run in the same order. Flags have two stored forms: the
    // push and champion info settings use "Y" and "N" text, while the others here use 0 and 1.
    GameOptions::SetAllowPush(false);
    GameOptions::SetAllowPushKrNight(true);
    GameOptions::SetGameChatMute(true);
    GameOptions::SetFixedResolutionRate(false);
    GameOptions::SetPlayedOpening();
    GameOptions::SetTodayProductConfirm(4);
    GameOptions::ConfirmEvent("EV");
    // The value is inverted on the way in: true marks the curtain as dealt with and stores 0,
    // which makes IsShowMissionEventCurtain answer false.
    GameOptions::SetMissionEventCurtainValue("M", true);
    GameOptions::SetConfirmNotice("N7");
    GameOptions::SetQuickSettingData("SPEED", "fast");
    GameOptions::SetChampInfoPopupData("3", "OBJ");
    GameOptions::ConfirmSystemMessage("S1");
    GameOptions::SetExperienceLevel("9", 4);
    GameOptions::SetConfirmSpecialUnlockAnimation("ROUND");
    GameOptions::SetCountryCode("KR");
    GameOptions::SetPlatformConnectType(2, 7);
    GameOptions::SetMyCharacter("C004");
    // The first argument may be a costume id. Just its character part goes into the key, so the
    // choice lands under C004.
    GameOptions::SetSlectedCostume("C004_C1", "C004_C3");
    GameOptions::AddReviewPopupCount("R");
    GameOptions::SetLobbyProfileBadge(true);
    GameOptions::SetVideoGuidePopup(true);
    GameOptions::SetChampionshipWarpStage(5);
    GameOptions::SetBeginnerGuideEpisode();

    EXPECT_EQ(StoredString("ALLOW_PUSH"), "N");
    EXPECT_EQ(StoredString("ALLOW_PUSH_KR_NIGHT"), "Y");
    EXPECT_EQ(StoredInt("GAME_CHAT_MUTE"), 1);
    EXPECT_EQ(StoredInt("GAME_OPTION_FIXED_RESOLUTION_RATE"), 0);
    EXPECT_EQ(StoredInt("GAME_OPTION_PLAYED_OPENING"), 1);
    EXPECT_EQ(StoredInt("GAME_OPTION_TODAY_PRODUCT_4"), 1);
    EXPECT_EQ(StoredInt("GAME_OPTION_EVENT_CONFIRM_EV"), 1);
    EXPECT_EQ(StoredInt("GAME_OPTION_MISSION_EVENT_SHOW_CURTAIN_M"), 0);
    EXPECT_EQ(StoredInt("GAME_OPTION_CHECK_EVENT_NOTICE_N7"), 1);
    EXPECT_EQ(StoredString("GAME_OPTION_QUICK_SETTING_SPEED"), "fast");
    EXPECT_EQ(StoredString("GAME_OPTION_CHAMP_INFO_3_OBJ"), "Y");
    EXPECT_EQ(StoredInt("GAME_OPTION_SYSTEM_MESSAGE_CONFIRM_S1"), 1);
    EXPECT_EQ(StoredInt("GAME_OPTION_EXPERIENCE_LEVEL_9"), 4);
    EXPECT_EQ(StoredInt("GAME_OPTION_SPECIAL_UNLOCK_ANIMATION_CONFIRM_ROUND"), 1);
    EXPECT_EQ(StoredString("COUNTRY_CODE"), "KR");
    // Kept as text although the setter takes a number, so reading this key as an integer would not
    // match its stored form.
    EXPECT_EQ(StoredString("PLATFORM_CONNECT_TYPE_2"), "7");
    // The spelling of this key and the next is part of the stored format. Changing it would cut
    // players off from the character and costume they have already saved.
    EXPECT_EQ(StoredString("GMAE_OPTION_MY_CHRACTER"), "C004");
    EXPECT_EQ(StoredString("GMAE_OPTION_MY_COSTUME_C004"), "C004_C3");
    EXPECT_EQ(StoredInt("GAME_OPTION_REVIEW_COUNT_R"), 1);
    EXPECT_EQ(StoredInt("GAME_OPTION_LOBBY_PROFILE_BADGE"), 1);
    EXPECT_EQ(StoredInt("VIDEOGUIDEPOPUP"), 1);
    EXPECT_EQ(StoredInt("GAME_OPTION_CHAMPIONSHIP_WARP"), 5);
    EXPECT_EQ(StoredInt("GAME_OPTION_BEGINNER_GUIDE_EPISODE"), 1);

    EXPECT_FALSE(GameOptions::IsAllowPush());
    EXPECT_FALSE(GameOptions::IsShowMissionEventCurtain("M"));
    EXPECT_FALSE(GameOptions::IsShowBeginnerGuideEpisode());
    EXPECT_TRUE(GameOptions::IsConfirmNotice("N7"));
    EXPECT_EQ(GameOptions::GetPlatformConnectType(2), 7);
    EXPECT_EQ(GameOptions::GetSelectedCostume("C004"), "C004_C3");
    EXPECT_FALSE(GameOptions::IsVideoGuidePopupOn());
}

TEST_F(GameOptionsTest, ReviewPasswordStaysOutOfTheSettings) {
    // Noted before the call, because the test cares that SetReviewId triggers a save, not how many
    // there were.
    const int saves = engine->memoryStore().saveCount();
    GameOptions::SetReviewId("777");
    EXPECT_GT(engine->memoryStore().saveCount(), saves); // written through at once
    GameOptions::SetReviewPW("s3cret");
    EXPECT_EQ(GameOptions::GetReviewId(), "777");
    EXPECT_EQ(GameOptions::GetReviewPW(), "s3cret");
    // Looks in both places: the ordinary settings must not hold the key at all, and the secret
    // store must.
    EXPECT_FALSE(StoreHas("REVIEW_PW"));
    EXPECT_EQ(StoredSecret("REVIEW_PW"), "s3cret");
    // An empty id reads back like one that was never set.
    GameOptions::SetReviewId("");
    EXPECT_EQ(GameOptions::GetReviewId(), "-1");
}

TEST_F(GameOptionsTest, FirstStartResolvesTheDeviceLanguage) {
    // stored is the language code written on first start, and listIndex is the row shown in the
    // settings. A code without a row, such as 21 or 37, shows row 2, the English one, while the
    // stored code stays as it is.
    struct Case { const char* language; const char* region; int stored; int listIndex; };
    const Case cases[] = {
        {"it", "IT", 21, 2},  // Italian: accepted, no row in the settings list
        {"tr", "TR", 37, 2},  // Turkish
        {"nl", "NL", 10, 2},  // a language the game does not support: English
        {"ko", "KR", 23, 0}, {"ja", "JP", 22, 1}, {"zh", "CN", 40, 10}, {"zh", "TW", 41, 3}, {"fr", "FR", 14, 9},
    };
    for (const auto& c : cases) {
        // The language is resolved just while none is stored, so without a reset the second case
        // would still read the code of the first.
        ResetStores();
        SetDeviceLanguage(c.language, c.region);
        GameOptions::InitGameOptions();
        EXPECT_EQ(StoredInt("GAME_OPTION_LANGUE"), c.stored) << c.language;
        EXPECT_EQ(GameOptions::GetLanguageOptionIndex(), c.listIndex) << c.language;
    }
    EXPECT_TRUE(Platform::Log::Contains("[CurrentCulture.strTwoLetterISOLanguage] fr"));
    // Once stored, the device language no longer matters.
    SetDeviceLanguage("ja", "JP");
    // 14 is the code left by the last case, French, and switching the device to Japanese does not
    // replace it.
    EXPECT_EQ(GameOptions::GetLanguageCode(), 14);
}

TEST_F(GameOptionsTest, LanguageOptionsAndBannerIndex) {
    struct Case { int index; int code; int banner; };
    // Rows 0 to 10 each map to a code, and anything outside, such as 11 or -1, falls back to 10.
    // Banners exist for codes 23 and 22 at 0 and 1, and the other codes share 2.
    const Case cases[] = {
        {0, 23, 0}, {1, 22, 1}, {2, 10, 2}, {3, 41, 2}, {4, 15, 2}, {5, 30, 2}, {6, 34, 2},
        {7, 36, 2}, {8, 28, 2}, {9, 14, 2}, {10, 40, 2}, {11, 10, 2}, {-1, 10, 2},
    };
    for (const auto& c : cases) {
        GameOptions::SetLanguageOption(c.index);
        EXPECT_EQ(GameOptions::GetLanguageCode(), c.code) << c.index;
        EXPECT_EQ(GameOptions::GetBannerLanguageOptionIndex(), c.banner) << c.index;
    }
}

TEST_F(GameOptionsTest, PerformanceLevelIsCachedAndCanBeForcedToZero) {
    GameOptions::SetGamePerformanceLevel(1);
    // The level was cached by the setter, so the getter does not see this direct write.
    SetStoredInt("GAME_PERFORMANCE_LEVEL", 0); // written behind the cache's back
    EXPECT_EQ(GameOptions::GetGamePerformanceLevel(), 1);

    GameOptions::SetAlwaysGamePerformancelLevelZero(true);
    // The level set while zero is forced is not lost: the getter answers 0 until the force is
    // lifted and then gives 2.
    GameOptions::SetGamePerformanceLevel(2);
    EXPECT_EQ(GameOptions::GetGamePerformanceLevel(), 0);
    GameOptions::SetAlwaysGamePerformancelLevelZero(false);
    EXPECT_EQ(GameOptions::GetGamePerformanceLevel(), 2);
}

TEST_F(GameOptionsTest, ResolutionScalesTheNotedScreen) {
    SetScreen(1000, 2000);
    // Notes the full screen size that later changes are scaled from, so it has to run before the
    // first SetResolution.
    GameOptions::InitResolution();
    struct Case { int index; float rate; int width; int height; };
    const Case cases[] = {{0, 0.6f, 600, 1200}, {1, 0.8f, 800, 1600}, {2, 1.0f, 1000, 2000}, {3, 1.0f, 1000, 2000}, {-1, 1.0f, 1000, 2000}};
    // The cases run without restoring the screen. After index 0 it is 600 wide, yet index 1 gives
    // 800, which is 0.8 of the noted 1000 and not 480. Indexes outside the table use the full size
    // but are stored as given.
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(GameOptions::GetResolutionRate(c.index), c.rate);
        GameOptions::SetResolution(c.index);
        EXPECT_EQ(ScreenNow(), std::make_pair(c.width, c.height)) << c.index;
        EXPECT_EQ(GameOptions::GetResolutionIndex(), c.index);
    }
    EXPECT_EQ(GameOptions::GetSavedScreenWidth(), 1000); // noted size, not the changed one
}

TEST_F(GameOptionsTest, SkillButtonSideIsDecidedOnce) {
    GameOptions::firstUserTouchDirection = 1;
    ASSERT_TRUE(GameOptions::IsCheckFirstUserTouchDirection());
    // Turns the touch direction into the button side, 1 meaning left, and marks the question as
    // settled.
    GameOptions::CalculateFirstUserTouch();
    EXPECT_FALSE(GameOptions::IsCheckFirstUserTouchDirection());
    EXPECT_TRUE(GameOptions::IsLeftDirectionInGameSkillButton());
    GameOptions::firstUserTouchDirection = -1;
    // A direct second call still recalculates. What keeps the side fixed in play is the caller
    // asking IsCheckFirstUserTouchDirection first.
    GameOptions::CalculateFirstUserTouch();
    EXPECT_FALSE(GameOptions::IsLeftDirectionInGameSkillButton());
}

TEST_F(GameOptionsTest, TodayProductsResetAllTenKeys) {
    for (int i : {0, 3, 8, 100}) GameOptions::SetTodayProductConfirm(i);
    // Storing the check day also clears the confirmations. The ten keys, 0 to 8 and 100, are
    // written as unconfirmed rather than deleted, including those never set before. That is why
    // the loop expects them to exist, and why key 9 must not.
    GameOptions::SetTodayProductCheckDay(17);
    EXPECT_EQ(GameOptions::GetTodayProductCheckDay(), 17);
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 100}) {
        EXPECT_TRUE(StoreHas("GAME_OPTION_TODAY_PRODUCT_" + std::to_string(i))) << i;
        EXPECT_FALSE(GameOptions::IsConfirmedTodayProduct(i)) << i;
    }
    EXPECT_FALSE(StoreHas("GAME_OPTION_TODAY_PRODUCT_9"));
}

TEST_F(GameOptionsTest, EventConfirmationExpiresElevenDaysAfterTheLastCheck) {
    struct Case { int daysLater; bool stillConfirmed; };
    const Case cases[] = {{1, true}, {10, true}, {11, false}, {40, false}};
    for (const auto& c : cases) {
        ResetStores();
        SetNow(Date(2026, 1, 1));
        GameOptions::ConfirmEvent("E");
        // The first check has no date to compare with and records the current one. The second
        // check, after the clock has moved, measures the gap: 10 days keep the confirmation and 11
        // remove it.
        GameOptions::ResetEventConfirmDate("E");
        SetNow(Date(2026, 1, 1) + days(c.daysLater));
        GameOptions::ResetEventConfirmDate("E");
        EXPECT_EQ(GameOptions::IsConfirmedEvent("E"), c.stillConfirmed) << c.daysLater;
    }
    // Checked every day it never expires: the count starts again at each check.
    ResetStores();
    GameOptions::ConfirmEvent("E");
    // Thirty days pass in total, but no two checks are more than one day apart.
    for (int d = 0; d < 30; ++d) {
        SetNow(Date(2026, 3, 1) + days(d));
        GameOptions::ResetEventConfirmDate("E");
    }
    EXPECT_TRUE(GameOptions::IsConfirmedEvent("E"));
}

TEST_F(GameOptionsTest, UnreadableDateLeavesTheFlagAlone) {
    GameOptions::ConfirmEvent("E");
    // Decades in the past on purpose: if this form were readable, the confirmation would count as
    // expired and be cleared.
    SetStoredString("GAME_OPTION_EVENT_RESET_DATE_E", "12/31/1999 23:59:59");
    GameOptions::ResetEventConfirmDate("E");
    EXPECT_TRUE(GameOptions::IsConfirmedEvent("E"));

    SetStoredString("GAME_OPTION_MISSION_EVENT_CURTAIN_RESET_DATE_M", "garbage");
    // Hides the curtain, so the check after it would reveal any reset caused by the unreadable
    // date.
    GameOptions::SetMissionEventCurtainValue("M", true);
    GameOptions::CheckMissionEventCurtain("M");
    EXPECT_FALSE(GameOptions::IsShowMissionEventCurtain("M"));
}

TEST_F(GameOptionsTest, MissionCurtainShowsAgainOncePastItsResetDate) {
    SetNow(Date(2026, 5, 1));
    GameOptions::SetMissionEventCurtainValue("M", true);
    GameOptions::SetMissionEventCurtainResetDate("M", 60);
    // Exactly at the reset date the curtain stays hidden. It must be strictly past, which is why
    // the next step uses 61 seconds.
    SetNow(Date(2026, 5, 1) + seconds(60));
    GameOptions::CheckMissionEventCurtain("M");
    EXPECT_FALSE(GameOptions::IsShowMissionEventCurtain("M"));
    SetNow(Date(2026, 5, 1) + seconds(61));
    GameOptions::CheckMissionEventCurtain("M");
    EXPECT_TRUE(GameOptions::IsShowMissionEventCurtain("M"));
    // The reset date stays: confirming again is undone by the next check.
    GameOptions::SetMissionEventCurtainValue("M", true);
    GameOptions::CheckMissionEventCurtain("M");
    EXPECT_TRUE(GameOptions::IsShowMissionEventCurtain("M"));
}

TEST_F(GameOptionsTest, GuidePopupsAreDueOncePerDay) {
    SetNow(Date(2026, 2, 3, 9));
    GameOptions::SetGuidePopupDate_Awaken();
    // Fourteen hours later but still the same date, so the popup is not due. One hour after that
    // the date changes and it is, which shows that calendar days count and not 24 hours.
    SetNow(Date(2026, 2, 3, 23));
    EXPECT_FALSE(GameOptions::IsGuidePopupOpen_Awaken());
    // Each guide keeps its own date, so closing one does not silence another.
    EXPECT_TRUE(GameOptions::IsGuidePopupOpen_LevelUp());
    SetNow(Date(2026, 2, 4, 0));
    EXPECT_TRUE(GameOptions::IsGuidePopupOpen_Awaken());
}

TEST_F(GameOptionsTest, DayScopedListsMatchWholeIdsAndResetOnAnotherDay) {
    SetNow(Date(2026, 4, 5));
    GameOptions::SetInvalidFriend("112");
    GameOptions::SetInvalidFriend("123");
    EXPECT_EQ(StoredString("GAME_OPTION_INVALID_FRIENDS"), "112,123");
    EXPECT_EQ(StoredInt("GAME_OPTION_INVALID_FRIENDS_DAY"), 5);
    // "12" occurs inside the stored "112,123", so a plain text search would wrongly find it.
    EXPECT_FALSE(GameOptions::IsInvalidFriend("12"));
    EXPECT_TRUE(GameOptions::IsInvalidFriend("123"));

    GameOptions::AddInvitedGuildUser("9");
    // Only the day of the month is compared: the 5th of the next month keeps the lists.
    SetNow(Date(2026, 5, 5));
    // InitGameOptions is where the stored day is compared with today and the lists are dropped.
    GameOptions::InitGameOptions();
    EXPECT_TRUE(GameOptions::IsInvitedGuildUser("9"));
    EXPECT_TRUE(GameOptions::IsInvalidFriend("112"));

    SetNow(Date(2026, 5, 6));
    GameOptions::InitGameOptions();
    EXPECT_FALSE(GameOptions::IsInvitedGuildUser("9"));
    EXPECT_FALSE(GameOptions::IsInvalidFriend("112"));
    // The day key is removed together with its list, so no stale day is left without entries.
    EXPECT_FALSE(StoreHas("GAME_OPTION_INVITED_GUILD_USER_DAY"));
}

TEST_F(GameOptionsTest, LoginsAreCountedPerDay) {
    SetNow(Date(2026, 6, 1));
    GameOptions::CheckLoginCount();
    GameOptions::CheckLoginCount();
    EXPECT_EQ(GameOptions::GetTodayLoginCount(), 2);
    SetNow(Date(2026, 6, 2));
    // A new day starts again at 1, not 0, because this call is itself a login.
    GameOptions::CheckLoginCount();
    EXPECT_EQ(GameOptions::GetTodayLoginCount(), 1);
    EXPECT_EQ(StoredInt("GAME_OPTION_TODAY_LOGIN_DAY"), 2);
}

TEST_F(GameOptionsTest, CharacterMustBeOpen) {
    std::set<std::string> open = {"C001", "C004", "C503"};
    // The hook captures the set by reference, so the changes to it below take effect without
    // installing the hook again.
    GameOptions::isOpenCharacter = [&open](std::string_view id) { return open.count(std::string(id)) > 0; };

    GameOptions::SetMyCharacter("C004");
    EXPECT_EQ(GameOptions::GetMyCharacter(), "C004");
    EXPECT_EQ(GameOptions::GetMyCharacterIndex(), 3);
    // Without a chosen costume the character's _C1 is used.
    EXPECT_EQ(GameOptions::GetMyCharacterCostume(), "C004_C1");
    GameOptions::SetSlectedCostume("C004", "C004_C2");
    EXPECT_EQ(GameOptions::GetMyCharacterCostume(), "C004_C2");

    GameOptions::SetMyCharacter("C503");
    // C503 gives the same index as C004, so an index cannot be turned back into a character id.
    EXPECT_EQ(GameOptions::GetMyCharacterIndex(), 3);

    // The open list was replaced: the stored character falls back to C001 and its costume.
    open = {"C001"};
    // Setting a character that is not open does not make it current: the getters answer with C001,
    // index 0 and its costume.
    GameOptions::SetMyCharacter("C004");
    EXPECT_EQ(GameOptions::GetMyCharacter(), "C001");
    EXPECT_EQ(GameOptions::GetMyCharacterIndex(), 0);
    EXPECT_EQ(GameOptions::GetMyCharacterCostume(), "C001_C1");
    GameOptions::SetSlectedCostume("C001_C5", "C001_C5");
    EXPECT_EQ(GameOptions::GetMyCharacterCostume(), "C001_C5");

    // Even with nothing open the index stays 0, so callers get a usable value.
    open.clear();
    EXPECT_EQ(GameOptions::GetMyCharacterIndex(), 0);
}

TEST_F(GameOptionsTest, CountersAndOnceFlags) {
    struct Case { int count; int shield; };
    // The first two restarts give no shield, then each adds one up to a limit of 3: a count of 4
    // gives 4 - 2 = 2, and 6 still gives 3.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 3}};
    for (const auto& c : cases) EXPECT_EQ(GameOptions::GetEpisodeRestartBonusShield(c.count), c.shield) << c.count;

    GameOptions::AddEpisodeRestartCount();
    GameOptions::AddEpisodeRestartCount();
    GameOptions::AddEpisodeRestartCount();
    EXPECT_EQ(GameOptions::GetEpisodeRestartBonusShield(), 1);
    GameOptions::ResetEpisodeRestartCount();
    EXPECT_EQ(GameOptions::GetEpisodeRestartCount(), 0);

    // Asking also records the answer, so each id is reported as new a single time. Calling it
    // merely to look would use that up.
    EXPECT_TRUE(GameOptions::CheckGetNewPassive(3));
    EXPECT_FALSE(GameOptions::CheckGetNewPassive(3));
    EXPECT_FALSE(GameOptions::CheckGetNewPassive(3));
    EXPECT_TRUE(GameOptions::CheckGetNewPassive(4));

    GameOptions::AddUnconfirmedNotice("A");
    GameOptions::AddUnconfirmedNotice("B");
    GameOptions::SetConfirmNotice("A");
    EXPECT_EQ(GameOptions::GetUnconfrimedNoticeCount(), 1);
    SetStoredInt("GAME_OPTION_CHECK_EVENT_NOTICE_B", 0); // presence counts, not the value
    EXPECT_TRUE(GameOptions::IsConfirmNotice("B"));
    // The existing 0 is not overwritten, yet B still leaves the unconfirmed list and the count
    // drops to 0.
    GameOptions::SetConfirmNotice("B");
    EXPECT_EQ(StoredInt("GAME_OPTION_CHECK_EVENT_NOTICE_B"), 0);
    EXPECT_EQ(GameOptions::GetUnconfrimedNoticeCount(), 0);
}

} // namespace
} // namespace Brindle
