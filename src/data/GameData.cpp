/*
 * Turns web replies into the static player state and answers the questions that screens ask of it.
 * Parsers replace whole lists or records, and queries then read them, treating an absent list as
 * nothing owned. Timed offers share one clock: ToDeadline stores a moment in seconds since
 * start-up and IsDeadlinePassed compares against the same whole seconds. Calendar dates come from
 * the last server time moved forward by elapsed real time, which also decides when the daily
 * advert gold returns. A small account file is kept separately on disk, written through a
 * temporary file and checked when read.
 */
#include "data/GameData.h"

#include "data/GameOptions.h"
#include "data/PlatformBridge.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "platform/services/Device.h"

#include "base/Base64.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Brindle {

namespace {

constexpr const char* kAdFreeGoldKey = "IsAdFreeGold";
constexpr std::int64_t kNineHoursMillis = 9LL * 3600 * 1000;
// Second counts whose date stays within the years 1 to 9999 after the 9 hours are added.
constexpr double kMinServerSeconds = -62135596800.0;
// Only the upper bound gives up 9 hours, because the shift moves a time later and so cannot push
// the lower bound out of range.
constexpr double kMaxServerSeconds = 253402300799.0 - 9 * 3600;

std::filesystem::path LocalAccountPath() {
    return Platform::DeviceInfo::Get().dataFolder() / std::string(GameData::kLocalAccountFile);
}

// A missing key is logged and reads as 0, so one absent entry does not stop the rest of the config
// from being applied.
int ConfigInt(const std::map<std::string, std::string>& config, const std::string& key) {
    auto it = config.find(key);
    if (it == config.end()) {
        Util::LogWarning("ParseConfigData missing key " + key);
        return 0;
    }
    return Util::ParseInt(it->second);
}

} // namespace

// ---- inventory ----

void GameData::InitGameDatas() {
    // The starting inventory makes the optionals present, so lookups work before any reply
    // arrives. The costume follows the same "_C1" pattern that ParseCharacterData builds.
    openCharacterList = std::vector<std::string>{"C001"};
    openCostumeList = std::vector<std::string>{"C001_C1"};
    boosterDic = std::map<std::string, int>{};
    guildConnectUserList = std::vector<std::string>{};
    // GameOptions asks about characters through this callback; it reads the list at call time, so
    // later replies are seen without setting it again.
    GameOptions::isOpenCharacter = [](std::string_view id) { return GameData::IsOpenCharacter(id); };
}

// Also rebuilds the costume list with one "_C1" costume per character: C001 and C003 give C001_C1
// and C003_C1. Call it before ParseCostumeData, since the other order would overwrite the costumes
// from the reply.
void GameData::ParseCharacterData(const std::vector<std::string>* characterIds) {
    if (!characterIds) return;
    openCharacterList = *characterIds;
    std::vector<std::string> costumes;
    costumes.reserve(characterIds->size());
    for (const std::string& id : *characterIds) costumes.push_back(id + "_C1");
    openCostumeList = std::move(costumes);
}

// Replaces the list rather than adding to it, so a "_C1" costume stays open only if the reply
// names it too.
void GameData::ParseCostumeData(const std::vector<std::string>* costumeIds) {
    if (costumeIds) openCostumeList = *costumeIds;
}

bool GameData::IsOpenCharacter(std::string_view characterId) {
    return openCharacterList &&
           std::find(openCharacterList->begin(), openCharacterList->end(), characterId) != openCharacterList->end();
}

bool GameData::IsOpenCostume(std::string_view costumeId) {
    return openCostumeList &&
           std::find(openCostumeList->begin(), openCostumeList->end(), costumeId) != openCostumeList->end();
}

void GameData::ParseBoosterData(const std::map<std::string, int>* boosters) {
    if (boosters) boosterDic = *boosters;
}

// Returns 0 both for a booster that is not in the map and while no map has been set.
int GameData::GetBoosterCount(std::string_view boosterId) {
    if (!boosterDic) return 0;
    auto it = boosterDic->find(std::string(boosterId));
    return it == boosterDic->end() ? 0 : it->second;
}

// A booster is open through either route: enough trophies for its rating, or at least one owned.
// Without a ResourceManager or an asset row, only the owned count decides.
bool GameData::IsOpenBooster(std::string_view boosterId) {
    if (ResourceManager::instance) {
        if (auto row = ResourceManager::instance->GetBoosterAssetData(boosterId); row && trophy >= row->rating) {
            return true;
        }
    }
    return GetBoosterCount(boosterId) > 0;
}

// ---- profile, rankings, leagues ----

void GameData::ParseMyData(const P_PlayerStatsData* data, std::string_view photoUrl, std::string_view country) {
    if (!data) return;
    // Fills a new record and swaps it in at the end, so code still holding the previous shared_ptr
    // keeps an unchanged record. Fields are copied one by one; one that is not listed here keeps
    // its default.
    auto copy = std::make_shared<P_PlayerStatsData>();
    copy->userId = data->userId;
    copy->nickName = data->nickName;
    copy->crown = data->crown;
    copy->gameCnt = data->gameCnt;
    copy->winCnt = data->winCnt;
    copy->bestScore = data->bestScore;
    copy->averageScore = data->averageScore;
    copy->bestStraightWinCnt = data->bestStraightWinCnt;
    copy->StraightWinCnt = data->StraightWinCnt;
    copy->StraightLoseCnt = data->StraightLoseCnt;
    copy->useItemCnt = data->useItemCnt;
    copy->rank = data->rank;
    // Picture and country come from the arguments, not from the same fields of the record.
    copy->userpic = photoUrl;
    copy->country = country;
    myData = std::move(copy);
}

void GameData::ParseRankingData(const std::vector<P_PlayerStatsData>* global,
                                const std::vector<P_PlayerStatsData>* local) {
    // The two lists are independent: a null one keeps its earlier content while the other is
    // replaced.
    if (global) globalRanker = *global;
    if (local) localRanker = *local;
}

bool GameData::IsLegendLeagueUser() {
    // The flag set by SetFirstLegendleague holds this at false even when the trophies already
    // reach the G2 row.
    if (isFirstLegendleague || !ResourceManager::instance) return false;
    auto row = ResourceManager::instance->GetLeagueAssetData(trophy);
    return row && row->id == "G2";
}

int GameData::GetLegendLeagueTrophy() {
    if (!ResourceManager::instance) return 0;
    // The explicit string_view picks the lookup by league id; IsLegendLeagueUser uses the one by
    // trophy count.
    auto row = ResourceManager::instance->GetLeagueAssetData(std::string_view("G2"));
    return row ? row->trophy : 0;
}

// Detects the crossing of the threshold, so trophy must already hold the new value. With a
// threshold of 5000, going from 4980 to 5010 sets the flag, and a later call with 5010 as the
// previous value clears it. Without asset data the threshold is 0, which a non-negative previous
// value cannot cross.
void GameData::SetFirstLegendleague(std::int64_t previousTrophy) {
    const int legend = GetLegendLeagueTrophy();
    isFirstLegendleague = previousTrophy < legend && trophy >= legend;
}

// ---- shop and config ----

void GameData::ParsePriceDatas(const PriceRecordMap* prices) {
    if (!prices) return;
    // Clearing first drops products that the new reply no longer lists; the ordered map then keeps
    // the order of the reply.
    goldPriceDataDic.clear();
    for (const auto& [id, record] : *prices) goldPriceDataDic.emplace(id, PriceData(id, record));
}

std::vector<PriceData> GameData::GetGoldPriceDatas() {
    std::vector<PriceData> list;
    for (const auto& entry : goldPriceDataDic) list.push_back(entry.second);
    return list;
}

std::vector<PriceData> GameData::GetEnergyPriceDatas() {
    std::vector<PriceData> list;
    for (const auto& entry : energyPriceDataDic) list.push_back(entry.second);
    return list;
}

void GameData::ParseConfigData(const std::map<std::string, std::string>* config) {
    if (!config) return;
    const auto& c = *config;
    energyPriceDataDic.clear();
    // The products are numbered one ahead of their config keys.
    auto energy = [&](const std::string& countKey) { return "ENERGY:" + std::to_string(ConfigInt(c, countKey)); };
    // The first product is free, so no price key is read for it. A SHOP_ENERGY0_COUNT of 5 becomes
    // "ENERGY:5" under SHOP_ENERGY1.
    energyPriceDataDic.emplace("SHOP_ENERGY1", PriceData("SHOP_ENERGY1", energy("SHOP_ENERGY0_COUNT"), "FREE", 0));
    energyPriceDataDic.emplace("SHOP_ENERGY2", PriceData("SHOP_ENERGY2", energy("SHOP_ENERGY1_COUNT"), "GOLD",
                                                         ConfigInt(c, "SHOP_ENERGY1_PRICE")));
    energyPriceDataDic.emplace("SHOP_ENERGY3", PriceData("SHOP_ENERGY3", energy("SHOP_ENERGY2_COUNT"), "GOLD",
                                                         ConfigInt(c, "SHOP_ENERGY2_PRICE")));

    // Each of these values is overwritten on every call, so a key left out of a later config sets
    // its value to 0 instead of keeping the earlier one.
    goldPerEnergy = ConfigInt(c, "SHOP_GOLD_PER_ENERGY");
    boosterDiscountRate = ConfigInt(c, "BOOSTER_BUNDLE_DISCOUNT_RATE");
    super_bonus_purchase_max = ConfigInt(c, "SUPER_BONUS_PURCHASE_MAX");
    team_make_trophy_min = ConfigInt(c, "TEAM_MAKE_TROPHY_MIN");
    team_join_trophy_min = ConfigInt(c, "TEAM_JOIN_TROPHY_MIN");
    team_make_price_gold = ConfigInt(c, "TEAM_MAKE_PRICE_GOLD");
    team_member_max = ConfigInt(c, "TEAM_MEMBER_MAX");
    team_request_help_max = ConfigInt(c, "TEAM_REQUEST_HELP_MAX");
    team_request_help_reward = ConfigInt(c, "TEAM_REQUEST_HELP_REWARD");
    team_request_need_help = ConfigInt(c, "TEAM_REQUEST_NEED_HELP");
    bst_replace_count_sr = ConfigInt(c, "BST_REPLACE_COUNT_SR");
    bst_replace_count_r = ConfigInt(c, "BST_REPLACE_COUNT_R");
    bst_replace_count_n = ConfigInt(c, "BST_REPLACE_COUNT_N");
    daily_bonus_retry_count = ConfigInt(c, "DAILY_BONUS_RETRY_COUNT");
    daily_ad_mission_value = ConfigInt(c, "DAILY_AD_MISSION_VALUE");
    daily_ad_mission_reward = ConfigInt(c, "DAILY_AD_MISSION_REWARD");
    daily_ad_free_gold = ConfigInt(c, "DAILY_AD_FREE_GOLD");
}

// Only checks and deducts nothing, but a shortfall also opens the dialog. Use it at the moment of
// a purchase, not as a silent test.
bool GameData::IsEnoughGold(std::int64_t need) {
    if (gold >= need) return true;
    ui.openConfirmDialog(TextDataManager::GetSystemText("TEXT_NOT_ENOUGH_GOLD_TITLE", false),
                         TextDataManager::GetSystemText("TEXT_NOT_ENOUGH_GOLD", false), [] { GoToShop(); });
    return false;
}

void GameData::GoToShop() {
    // Closes at most one popup before showing the shop; team creation is looked at only when the
    // booster popup is not open.
    if (ui.isBoosterPopupOpen()) {
        ui.closeBoosterPopup();
    } else if (ui.isTeamCreateOpen()) {
        ui.closeTeamCreate();
    }
    ui.showShopGold();
}

// ---- deadlines and adverts ----

std::int64_t GameData::WholeSecondsSinceStartup() {
    // The cast drops the fraction, so 100.7 counts as 100. Deadlines are made and tested with this
    // same value: 30 remaining seconds at 100.7 give 130, which has passed once the clock reaches
    // 130.0.
    return static_cast<std::int64_t>(Platform::Clock::Get().realtimeSinceStartupAsDouble());
}

std::int64_t GameData::ToDeadline(std::int64_t remainingSeconds) {
    const std::int64_t now = WholeSecondsSinceStartup();
    // The limit is tested by subtraction because the sum itself would overflow, which is undefined
    // for signed integers. With INT64_MAX remaining at second 100, 100 > 0 holds and the result
    // stays at INT64_MAX.
    if (remainingSeconds > 0 && now > INT64_MAX - remainingSeconds) return INT64_MAX;
    if (remainingSeconds < 0 && now < INT64_MIN - remainingSeconds) return INT64_MIN;
    return remainingSeconds + now;
}

bool GameData::IsDeadlinePassed(std::int64_t deadline) {
    // Compared rather than subtracted, so that extreme values cannot overflow.
    return deadline <= WholeSecondsSinceStartup();
}

int GameData::ClampToInt(std::int64_t value) {
    // Clamps before narrowing: 3000000000 becomes 2147483647 rather than wrapping to a negative
    // number.
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

bool GameData::IsFreeDailBonusLeftChangeTm() { return IsDeadlinePassed(dailyBonusLeftChargeTm); }

int GameData::GetNowDateNumber() {
    const Platform::DateTime now = GetNowDateTime();
    // Two decimal digits each are left for month and day, so 7 March 2024 gives 20240307.
    return now.year * 10000 + now.month * 100 + now.day;
}

bool GameData::IsAdFreeGold(std::string_view userId) {
    // Two conditions must hold: the waiting time from the server is over, and today's date is not
    // the one stored for this user.
    if (!IsDeadlinePassed(adFreeGoldLeftSec)) return false;
    // The default 0 can never equal a date number, as the smallest, for year 1, is 10101. A user
    // without a mark therefore counts as not having seen it.
    return PlatformBridge::GetInt(kAdFreeGoldKey + std::string(userId), 0) != GetNowDateNumber();
}

void GameData::SaveAdFreeGold(std::string_view userId) {
    PlatformBridge::SetInt(kAdFreeGoldKey + std::string(userId), GetNowDateNumber());
}

// Writing 0 has the same effect as having no mark, because IsAdFreeGold reads a missing key as 0.
void GameData::DeleteAdFreeGold(std::string_view userId) { PlatformBridge::SetInt(kAdFreeGoldKey + std::string(userId), 0); }

// ---- server time ----

void GameData::ParseServerTime(std::string_view seconds) {
    double value = Util::ParseDouble(seconds);
    // Written as a negated range test so that NaN, for which both comparisons are false, also
    // falls back to 0. It has to come before the rounding, which could not represent a huge value
    // as 64-bit milliseconds.
    if (!(value >= kMinServerSeconds && value <= kMaxServerSeconds)) value = 0;
    const auto millis = static_cast<std::int64_t>(std::llround(value * 1000.0));
    // The 9 hours are added to the count itself, so the resulting fields already read as UTC+9; an
    // input of 0 becomes 09:00 on 1 January 1970.
    serverTime = Platform::DateTime::FromUnixMillis(millis + kNineHoursMillis, 0);
    parseTime = Platform::Clock::Get().Now();
    // Taken together with serverTime, because GetNowDateTime measures elapsed time from this
    // point. Setting one without the other would shift every later date.
    serverTimeUptime_ = Platform::Clock::Get().realtimeSinceStartupAsDouble();
    hasServerTime_ = true;
}

Platform::DateTime GameData::GetNowDateTime() {
    auto& clock = Platform::Clock::Get();
    if (!hasServerTime_) return clock.Now();
    // If the time arrived at uptime 50.0 and the clock now reads 80.5, the result is serverTime
    // plus 30.5 seconds.
    return serverTime.AddSeconds(clock.realtimeSinceStartupAsDouble() - serverTimeUptime_);
}

// ---- today's league ----

int GameData::GetTodayLeagueRewardDayOfWeek() {
    // Returns the earliest weekday index with a reward to collect, or -1. A day still marked as
    // playing counts once the league's end has passed, so the reward shows without waiting for new
    // flags.
    if (!todayLeagueRwdFlag) return -1;
    const auto& flags = *todayLeagueRwdFlag;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags[i] == TodayLeagueState::CAN_REWARD ||
            (flags[i] == TodayLeagueState::PLAYING_LEAGUE && IsDeadlinePassed(todayLeagueEndTm))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int GameData::GetTodayLeagueDayOfWeek() {
    if (!todayLeagueRwdFlag) return -1;
    const auto& flags = *todayLeagueRwdFlag;
    // The order of the states matters more than the order of the days: with CAN_REWARD on day 0
    // and PLAYING_LEAGUE on day 1 the result is 1, whereas GetTodayLeagueRewardDayOfWeek gives 0.
    for (TodayLeagueState wanted : {TodayLeagueState::PLAYING_LEAGUE, TodayLeagueState::CAN_REWARD}) {
        auto it = std::find(flags.begin(), flags.end(), wanted);
        if (it != flags.end()) return static_cast<int>(std::distance(flags.begin(), it));
    }
    return -1;
}

bool GameData::IsPlayingTodayLeagueState() {
    // Looks at the flags alone, so it stays true after todayLeagueEndTm until the flags are
    // replaced.
    return todayLeagueRwdFlag && std::find(todayLeagueRwdFlag->begin(), todayLeagueRwdFlag->end(),
                                           TodayLeagueState::PLAYING_LEAGUE) != todayLeagueRwdFlag->end();
}

// ---- local account file ----

void GameData::SaveLocalAccountData(std::string_view userId, std::string_view /*password*/, int level,
                                    std::string_view nickname) {
    // The password field stays empty on purpose: the secret lives in the credential store only.
    const std::string line = Base::Base64Encode(userId) + "|" + "|" + Base::Base64Encode(std::to_string(level)) + "|" +
                             Base::Base64Encode(nickname);
    const std::filesystem::path path = LocalAccountPath();
    // The data goes to a neighbouring file that is renamed over the real one only when complete,
    // so a failed write leaves the previous account file in place.
    std::filesystem::path temp = path;
    temp += ".tmp";
    std::error_code ec;
    // The error code is not checked here, because a missing folder makes the open below fail and
    // the stream test catches that.
    std::filesystem::create_directories(path.parent_path(), ec);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        // Flushing first makes errors from buffered data show up in the test below; otherwise they
        // could surface only on closing, after the decision to rename.
        out.flush();
        if (!out) {
            Util::LogWarning("SaveLocalAccountData: write failed");
            // Closed before removal because some platforms refuse to delete an open file.
            out.close();
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // The message is read before the removal, which reuses and overwrites ec.
        Util::LogWarning("SaveLocalAccountData: " + ec.message());
        std::filesystem::remove(temp, ec);
    }
}

std::vector<std::string> GameData::LoadLocalAccountData() {
    std::ifstream in(LocalAccountPath(), std::ios::binary);
    // A file that cannot be opened, as before the first save, gives an empty list without a
    // warning; damaged content gives the same result but is logged.
    if (!in) return {};
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Splits at each bar and decodes the pieces, including the one after the last bar.
    // "YQ==||NQ==|Yg==" yields "a", "", "5" and "b": the empty password keeps its place, and the
    // level comes back as text.
    for (;;) {
        const std::size_t at = text.find('|', start);
        // Without another bar, npos as the length takes the rest of the text.
        auto decoded = Base::Base64DecodeText(std::string_view(text).substr(start, at == std::string::npos ? at : at - start));
        if (!decoded) {
            Util::LogWarning("LoadLocalAccountData: the account file is damaged");
            return {};
        }
        fields.push_back(std::move(*decoded));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    // Callers can rely on getting either no fields or exactly four, so indexing is valid after a
    // check for empty.
    if (fields.size() != 4) {
        Util::LogWarning("LoadLocalAccountData: the account file is damaged");
        return {};
    }
    return fields;
}

// ---- tests ----

void GameData::ResetMemoryState() {
    // The values repeat the initialisers in the class by hand, so a new static field needs a line
    // here as well. The ui and teamUi links and GameOptions::isOpenCharacter keep what was set.
    myData.reset();
    level = 0;
    myNickname.clear();
    myPhotoURL.clear();
    myCountryCode.clear();
    nickNameChangeFlag = 0;
    linkPlatformStatusData.reset();
    linkPlatformDatas.reset();
    isKrNightPushAllow = false;
    deeplinkUserId.clear();
    inviteUserId = 0;
    isLimitPurchase = true;
    userAge = paidCash = 0;
    goldPriceDataDic.clear();
    energyPriceDataDic.clear();
    goldPerEnergy = boosterDiscountRate = 0;
    matchingAiTimeMin = matchingAiTimeMax = matchingUserTime1 = matchingUserTime2Min = matchingUserTime2Max =
        matchingLegendUserAddTime = 0;
    team_make_trophy_min = team_join_trophy_min = team_make_price_gold = team_member_max = team_request_help_max =
        team_request_help_reward = team_request_need_help = 0;
    bst_replace_count_sr = bst_replace_count_r = bst_replace_count_n = 0;
    daily_bonus_retry_count = daily_ad_mission_value = daily_ad_mission_reward = daily_ad_free_gold = 0;
    super_bonus_purchase_max = 0;
    trophy = bestTrophy = gold = energy = 0;
    changed_Trophy = changed_Gold = changed_Energy = 0;
    dailyBonusTicket = superBonusTicket = 0;
    dailyBonusLeftChargeTm = freeEnergyCntResetTm = 0;
    freeEnergyCnt = milestoneComIdx = milestoneRwdIdx = 0;
    feverEffect = enemyfeverEffect = isShowReviewPopup = false;
    // Absent again, not the starting inventory: IsOpenCharacter returns false until InitGameDatas
    // or ParseCharacterData fills the list.
    openCharacterList.reset();
    openCostumeList.reset();
    boosterDic.reset();
    useBoosterId.clear();
    freeChargeBooster = 0;
    globalRanker.reset();
    localRanker.reset();
    seasonNumber = 0;
    legendLegueResetTm = changed_Rank = 0;
    hofTopRankList.reset();
    hofInfoRankingList.reset();
    legendLeagueList.reset();
    playerStatsData.reset();
    curHofSeasonNumber = 0;
    isFirstLegendleague = false;
    matchPartnerType = matchUserResultTrophy = matchUserResultGold = 0;
    matchUserResultUsedBooster = gameResultBtnADOn = false;
    aiID = aiRaing = 0;
    aiCharacter.clear();
    aiBooster.clear();
    serverTime = parseTime = kMinDateTime;
    // With this cleared, GetNowDateTime goes back to the device clock and ignores the minimum date
    // in serverTime.
    hasServerTime_ = false;
    serverTimeUptime_ = 0;
    adFreeGoldLeftSec = 0;
    adGameResuntAddGold.clear();
    dailyAdViewCount = 0;
    isDailyAdReward = false;
    todayPurSuperBonusTicket = todayFreeDailyBonusTicketAd = 0;
    superBonusResetTime = todayBossterResetTm = 0;
    todayBossterDatas.reset();
    todayBossterPurchaseResult.clear();
    lstMailBox.clear();
    lstNoticMailBox.clear();
    newMail = 0;
    dailyMissionDatas.clear();
    dailyMissionResetTm = 0;
    lstFriends.reset();
    testAI = false;
    isGuildCaptain = false;
    myGuildId = 0;
    myGuildNum = -1;  // no team: the same value GuildDataReset leaves
    boosterCompleteIndex = -1;
    guildBoosterResetTime = guildBoosterHelpResetTime = 0;
    guildSupportAbleCnt = 0;
    guildNewChat = guildNewRequestJoin = false;
    guildConnectTime = 0;
    isGuildKickOut = false;
    guildRequestResult = 0;
    guildNextMasterNum = 0;
    myGuildInfo.reset();
    anotherGuildInfo.reset();
    myGuildMemberInfo.reset();
    recommendGuildList.reset();
    searchGuildList.reset();
    guildRankingList.reset();
    guildWaitingList.reset();
    guildJoinRequestList.clear();
    guildBoosterDic.reset();
    guildChatList.reset();
    guildConnectUserList.reset();
    todayLeagueType = TodayLeagueType::WIN;
    todayLeagueDayOfWeek = 0;
    myTodayLeagueData.reset();
    todayLeagueDatas.reset();
    todayLeagueEndTm = 0;
    todayLeagueTotCount = 0;
    // Set to a present but empty list, as in its initialiser, unlike the optionals that are reset
    // to absent.
    todayLeagueRwdFlag = std::vector<TodayLeagueState>{};
    todayGameMode = false;
    gameModeID = "T00";
    gameModeResetTime = 0;
}

} // namespace Brindle
