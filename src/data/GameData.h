#pragma once

#include "data/GuildChatData.h"
#include "data/PriceData.h"
#include "data/TodayLeagueTypes.h"
#include "net/web/records/WebRecords.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Link.h"

#include <nlohmann/ordered_map.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brindle {

// What the player state asks of the lobby screens (GameData::ui).
struct GameDataUiLinks {
    template <class Signature>
    using Link = ::Brindle::Platform::Link<Signature>;
    static constexpr ::Brindle::Platform::LinkScenes kNeeded = ::Brindle::Platform::kInLobby;
    // The two-button system dialog: a Cancel without action, and OK.
    Link<void(const std::string& title, const std::string& text, std::function<void()> onOk)> openConfirmDialog{
        "GameData::ui.openConfirmDialog", kNeeded};
    Link<bool()> isBoosterPopupOpen{"GameData::ui.isBoosterPopupOpen", kNeeded};
    Link<void()> closeBoosterPopup{"GameData::ui.closeBoosterPopup", kNeeded};
    Link<bool()> isTeamCreateOpen{"GameData::ui.isTeamCreateOpen", kNeeded};
    Link<void()> closeTeamCreate{"GameData::ui.closeTeamCreate", kNeeded};
    Link<void()> showShopGold{"GameData::ui.showShopGold", kNeeded};  // the lobby's shop, scrolled to its gold section
};

// What the team state's operations reach of the team screens and the community link (GameData::teamUi).
struct GameDataTeamLinks {
    template <class Signature>
    using Link = ::Brindle::Platform::Link<Signature>;
    static constexpr ::Brindle::Platform::LinkScenes kNeeded = ::Brindle::Platform::kInLobby;
    Link<bool()> isTeamPageShowing{"GameData::teamUi.isTeamPageShowing", kNeeded};  // the lobby shows its team page (page 4)
    Link<void()> refreshBadge{"GameData::teamUi.refreshBadge", kNeeded};            // UILobby::RefreshBadge
    Link<void()> guildRoomTextRefresh{"GameData::teamUi.guildRoomTextRefresh", kNeeded};
    // The team room drops a member's rows (user id in decimal), or one record's row.
    Link<void(const std::string& userId)> guildRoomChatListRemoveUser{"GameData::teamUi.guildRoomChatListRemoveUser", kNeeded};
    Link<void(const std::shared_ptr<GuildChatData>& data)> guildRoomChatListRemoveData{
        "GameData::teamUi.guildRoomChatListRemoveData", kNeeded};
    // UITeamMemberList::RemoveMemberData
    Link<void(std::int8_t guildNum)> removeMemberData{"GameData::teamUi.removeMemberData", kNeeded};
    Link<void()> selectTeamPage{"GameData::teamUi.selectTeamPage", kNeeded};        // UILobbyTeam::SelectPage
    Link<void()> commSocketDestory{"GameData::teamUi.commSocketDestory", kNeeded};  // SocketManager::CommSocketDestory
};

// Product id to record, in the order the reply listed them.
using PriceRecordMap = nlohmann::ordered_map<std::string, P_Price>;
using PriceDataMap = nlohmann::ordered_map<std::string, PriceData>;

// The logged-in player as the servers last described it. Static state for the whole process; the web
// client writes each reply into it before the screen's completion callback runs, the screens read it.
// Main thread only.
//
// Nullable lists are std::optional (absent until a reply sets them), nullable records shared_ptr.
// Parsers that take a pointer do nothing for null, so a reply without that field changes nothing:
//
//   GameData::InitGameDatas();
//   GameData::ParseMyData(&reply.myData, reply.userPic, reply.country);
//   GameData::gold = reply.gold;                                  // 64-bit as sent
//   GameData::dailyBonusLeftChargeTm = GameData::ToDeadline(reply.dailyBonusLeftChargeTm);
//   GameData::ParseConfigData(&reply.configDatas);
//   GameData::ParsePriceDatas(&reply.cashProductDatas);
//   GameData::ParseServerTime(std::to_string(reply.time));
//
// Deadlines are seconds of the real-time clock since start-up: the remaining seconds of a reply plus
// the whole seconds elapsed since start-up; a deadline has passed when it minus the whole seconds
// since start-up is 0 or less. Server time is seconds since 1970 shown 9 hours ahead of UTC.
class GameData {
public:
    // ---- profile and account ----
    inline static std::shared_ptr<P_PlayerStatsData> myData;
    inline static int level = 0;  // no reply sets it
    inline static std::string myNickname;
    inline static std::string myPhotoURL;
    inline static std::string myCountryCode;
    inline static int nickNameChangeFlag = 0;
    inline static std::optional<std::vector<P_LinkPlatformStatus>> linkPlatformStatusData;
    inline static std::optional<std::vector<int>> linkPlatformDatas;
    inline static bool isKrNightPushAllow = false;
    inline static std::string deeplinkUserId;  // empty: none
    inline static std::int64_t inviteUserId = 0;
    inline static bool isLimitPurchase = true;
    inline static int userAge = 0;
    inline static int paidCash = 0;

    // ---- shop and balancing values ----
    inline static PriceDataMap goldPriceDataDic;
    inline static PriceDataMap energyPriceDataDic;
    inline static int goldPerEnergy = 0;
    inline static int boosterDiscountRate = 0;
    inline static int matchingAiTimeMin = 0, matchingAiTimeMax = 0, matchingUserTime1 = 0, matchingUserTime2Min = 0,
                      matchingUserTime2Max = 0, matchingLegendUserAddTime = 0;
    inline static int team_make_trophy_min = 0, team_join_trophy_min = 0, team_make_price_gold = 0,
                      team_member_max = 0, team_request_help_max = 0, team_request_help_reward = 0,
                      team_request_need_help = 0;
    inline static int bst_replace_count_sr = 0, bst_replace_count_r = 0, bst_replace_count_n = 0;
    inline static int daily_bonus_retry_count = 0, daily_ad_mission_value = 0, daily_ad_mission_reward = 0,
                      daily_ad_free_gold = 0;
    inline static int super_bonus_purchase_max = 0;

    // ---- currencies and progress ----
    // 64-bit as the replies send them; a message that carries 32 bits clamps (ClampToInt).
    inline static std::int64_t trophy = 0, bestTrophy = 0;
    inline static std::int64_t gold = 0, energy = 0;
    inline static int changed_Trophy = 0, changed_Gold = 0, changed_Energy = 0;
    inline static int dailyBonusTicket = 0, superBonusTicket = 0;
    inline static std::int64_t dailyBonusLeftChargeTm = 0;  // deadline
    inline static std::int64_t freeEnergyCntResetTm = 0;    // deadline
    inline static int freeEnergyCnt = 0;
    inline static int milestoneComIdx = 0, milestoneRwdIdx = 0;
    inline static bool feverEffect = false, enemyfeverEffect = false;
    inline static bool isShowReviewPopup = false;

    // ---- inventory ----
    inline static std::optional<std::vector<std::string>> openCharacterList;
    inline static std::optional<std::vector<std::string>> openCostumeList;
    inline static std::optional<std::map<std::string, int>> boosterDic;
    inline static std::string useBoosterId;
    inline static std::int64_t freeChargeBooster = 0;  // deadline

    // ---- rankings and leagues ----
    inline static std::optional<std::vector<P_PlayerStatsData>> globalRanker, localRanker;
    inline static int seasonNumber = 0;
    inline static std::int64_t legendLegueResetTm = 0;  // deadline
    inline static std::int64_t changed_Rank = 0;
    inline static std::optional<std::vector<std::vector<P_HallOfFameData>>> hofTopRankList;
    inline static std::optional<std::vector<P_HallOfFameData>> hofInfoRankingList;
    inline static std::optional<std::vector<P_LegendLeagueData>> legendLeagueList;
    inline static std::shared_ptr<P_PlayerStatsData> playerStatsData;
    inline static int curHofSeasonNumber = 0;
    inline static bool isFirstLegendleague = false;

    // ---- last match ----
    inline static int matchPartnerType = 0;
    inline static int matchUserResultTrophy = 0, matchUserResultGold = 0;
    inline static bool matchUserResultUsedBooster = false;
    inline static bool gameResultBtnADOn = false;
    inline static int aiID = 0, aiRaing = 0;
    inline static std::string aiCharacter, aiBooster;

    // ---- server clock, adverts and timed offers ----
    static constexpr Platform::DateTime kMinDateTime{1, 1, 1, 0, 0, 0, 0};
    inline static Platform::DateTime serverTime = kMinDateTime;  // UTC+9
    inline static Platform::DateTime parseTime = kMinDateTime;   // device local time of receipt
    inline static std::int64_t adFreeGoldLeftSec = 0;            // deadline
    inline static std::string adGameResuntAddGold;
    inline static int dailyAdViewCount = 0;
    inline static bool isDailyAdReward = false;
    inline static int todayPurSuperBonusTicket = 0;
    inline static int todayFreeDailyBonusTicketAd = 0;
    inline static std::int64_t superBonusResetTime = 0;  // deadline
    inline static std::int64_t todayBossterResetTm = 0;  // deadline
    inline static std::optional<std::vector<P_TodayBoosterData>> todayBossterDatas;
    inline static std::string todayBossterPurchaseResult;

    // ---- mail, missions, friends, developer ----
    inline static std::vector<P_Mailbox> lstMailBox, lstNoticMailBox;
    inline static std::int8_t newMail = 0;
    inline static std::vector<P_Mission> dailyMissionDatas;
    inline static std::int64_t dailyMissionResetTm = 0;  // deadline
    inline static std::optional<std::vector<P_FriendData>> lstFriends;
    inline static bool testAI = false;

    // ---- team (GuildDataReset gives the reset values of the team state) ----
    // The room keeps at most this many stored lines: live lines, and the team room's backlog.
    static constexpr std::size_t kGuildChatLiveMax = 300, kGuildChatBacklogMax = 100;
    inline static bool isGuildCaptain = false;
    inline static int myGuildId = 0;
    inline static std::int8_t myGuildNum = -1;  // own member number; -1: no team
    inline static int boosterCompleteIndex = -1;
    inline static std::int64_t guildBoosterResetTime = 0, guildBoosterHelpResetTime = 0;  // deadlines
    inline static int guildSupportAbleCnt = 0;
    inline static bool guildNewChat = false, guildNewRequestJoin = false;
    inline static std::int64_t guildConnectTime = 0;  // server seconds of the init reply
    inline static bool isGuildKickOut = false;
    inline static int guildRequestResult = 0;
    inline static std::int8_t guildNextMasterNum = 0;
    inline static std::shared_ptr<P_GuildInfoData> myGuildInfo, anotherGuildInfo;
    inline static std::shared_ptr<P_GuildMemberData> myGuildMemberInfo;
    inline static std::optional<std::vector<P_GuildInfoData>> recommendGuildList, searchGuildList, guildRankingList;
    inline static std::optional<std::vector<std::int8_t>> guildWaitingList;
    inline static std::vector<P_PlayerStatsData> guildJoinRequestList;
    // Open booster requests by the requester's user id in decimal, at most one per member.
    inline static std::optional<std::map<std::string, std::shared_ptr<GuildChatData>>> guildBoosterDic;
    // Stored chat, member news and notices, oldest first.
    inline static std::optional<std::vector<std::shared_ptr<GuildChatData>>> guildChatList;
    // User ids online in the team room.
    inline static std::optional<std::vector<std::string>> guildConnectUserList;

    // ---- today's league and game mode ----
    inline static TodayLeagueType todayLeagueType = TodayLeagueType::WIN;
    inline static int todayLeagueDayOfWeek = 0;
    inline static std::shared_ptr<P_TodayLeagueData> myTodayLeagueData;
    inline static std::optional<std::vector<P_TodayLeagueData>> todayLeagueDatas;
    inline static std::int64_t todayLeagueEndTm = 0;  // deadline
    inline static int todayLeagueTotCount = 0;
    // One state per weekday from Sunday.
    inline static std::optional<std::vector<TodayLeagueState>> todayLeagueRwdFlag = std::vector<TodayLeagueState>{};
    inline static bool todayGameMode = false;
    inline static std::string gameModeID = "T00";
    inline static std::int64_t gameModeResetTime = 0;  // deadline

    // ---- screens this layer cannot reach itself ----
    using UiHooks = GameDataUiLinks;
    inline static UiHooks ui;
    using TeamHooks = GameDataTeamLinks;
    inline static TeamHooks teamUi;

    // ---- inventory ----
    static void InitGameDatas();
    static void ParseCharacterData(const std::vector<std::string>* characterIds);
    static void ParseCostumeData(const std::vector<std::string>* costumeIds);
    static bool IsOpenCharacter(std::string_view characterId);
    static bool IsOpenCostume(std::string_view costumeId);
    static void ParseBoosterData(const std::map<std::string, int>* boosters);
    static int GetBoosterCount(std::string_view boosterId);
    static bool IsOpenBooster(std::string_view boosterId);

    // ---- profile, rankings, leagues ----
    static void ParseMyData(const P_PlayerStatsData* data, std::string_view photoUrl, std::string_view country);
    static void ParseRankingData(const std::vector<P_PlayerStatsData>* global, const std::vector<P_PlayerStatsData>* local);
    static bool IsLegendLeagueUser();
    static int GetLegendLeagueTrophy();
    static void SetFirstLegendleague(std::int64_t previousTrophy);
    static bool IsUnlockMySecondSkill() { return true; }

    // ---- team ----
    // The own team from a team record: a copy of the record, its id, and when the member table
    // holds the own user id, the own member record and number; the captain flag is set when the
    // captain's member number is the own (never cleared here). Absent: no own team record, the rest
    // unchanged.
    static void ParseGuildInfo(const P_GuildInfoData* info);
    // One team chat line into the stored chat or the booster requests; isOnline: a live line (else
    // the team room's backlog). Null for an empty line and a booster request that is not taken;
    // otherwise the record, also one of kind none (not stored).
    static std::shared_ptr<GuildChatData> ParseSocketGuildChat(std::string_view data, bool isOnline);
    // A booster request record from a web reply's request; null when its booster text names none.
    static std::shared_ptr<GuildChatData> GetGuildChatDataByBooster(const P_GuildBooster& data);
    // The team's open requests (null or empty: the stored ones are dropped); the first per member wins.
    static void ParseGuildBoosterInfo(const std::vector<P_GuildBooster>* datas);
    // The own new request, in place of the member's older one.
    static void ParseGuildBoosterRequest(const P_GuildBooster* data);
    // A helped request, in place of the member's stored one; the stored record, or null.
    static std::shared_ptr<GuildChatData> ParseGuildBoosterSupport(const P_GuildBooster* data);
    // Member news of the community link: "ON" and "OFF" (the online list), "JOIN" (a new member),
    // anything else (a member left or was removed; the player: the team state is reset).
    static void GuildMemberChanged(std::string_view eventType, std::string_view playerId,
                                   std::string_view connectMembers);
    // The online list from the comma list of user ids (empty pieces dropped).
    static void GuildConnectUserRefresh(std::string_view connectMembers);
    static void GuildDataReset();

    // ---- shop and config ----
    static void ParsePriceDatas(const PriceRecordMap* prices);
    static std::vector<PriceData> GetGoldPriceDatas();
    static std::vector<PriceData> GetEnergyPriceDatas();
    static void ParseConfigData(const std::map<std::string, std::string>* config);
    static bool IsEnoughGold(std::int64_t need);
    static void GoToShop();

    // ---- deadlines and adverts ----
    static std::int64_t WholeSecondsSinceStartup();
    // Remaining seconds of a reply as a deadline (saturating, so a huge value never wraps).
    static std::int64_t ToDeadline(std::int64_t remainingSeconds);
    static bool IsDeadlinePassed(std::int64_t deadline);
    // 64-bit counts of a reply for the 32-bit fields: clamped into range.
    static int ClampToInt(std::int64_t value);
    static bool IsFreeDailBonusLeftChangeTm();
    // The free gold's "seen today" mark keeps the whole server date (yyyymmdd, UTC+9) under a key per
    // user ("IsAdFreeGold" + user id), so that neither the same day of another month nor another
    // account on the device reads as seen.
    static int GetNowDateNumber();
    static bool IsAdFreeGold(std::string_view userId = {});
    static void SaveAdFreeGold(std::string_view userId = {});
    static void DeleteAdFreeGold(std::string_view userId = {});

    // ---- server time ----
    static void ParseServerTime(std::string_view seconds);
    // serverTime plus the real time elapsed since it was received (the device's clock may be set
    // wrong or moved; it plays no part). Before the first server time: the device's local time.
    static Platform::DateTime GetNowDateTime();

    // ---- today's league ----
    static int GetTodayLeagueRewardDayOfWeek();
    static int GetTodayLeagueDayOfWeek();
    static bool IsPlayingTodayLeagueState();

    // ---- local account file: data folder + "/GLog.txt" ----
    static constexpr std::string_view kLocalAccountFile = "GLog.txt";
    // Writes Base64(user id) "|" "" "|" Base64(level) "|" Base64(nickname): the password is never written.
    static void SaveLocalAccountData(std::string_view userId, std::string_view password, int level,
                                     std::string_view nickname);
    static std::vector<std::string> LoadLocalAccountData();

    // Back to the state of a fresh process (tests).
    static void ResetMemoryState();

private:
    inline static bool hasServerTime_ = false;
    inline static double serverTimeUptime_ = 0;  // real seconds since start-up at receipt
};

} // namespace Brindle
