// Match and ranking commands: today's game mode, the game server of a match, the end-of-match
// report, player rankings, the legend-league history, the hall of fame and today's league.
#include <algorithm>
#include <functional>
#include <map>

#include "data/GameData.h"
#include "data/GameOptions.h"
#include "net/web/GameServerRecord.h"
#include "net/web/WebCommandLinks.h"
#include "net/web/WebReplyPopups.h"
#include "net/web/WebReplyValues.h"
#include "net/web/WebServer.h"
#include "net/web/records/ServerAddress.h"

namespace Brindle {

using namespace WebReplyValues;

namespace {

// Sends the match and ranking commands and writes their replies into the static fields of GameData
// and GameServerRecord. Each sending method fills a request record and gives it to Send with the
// matching Complete method, which stores the reply and then reports through ServerComplete; only
// an unusable game server address leaves by another way. Some replies feed later commands: the
// stored game mode goes out again when a game server is looked for, and the stored league states
// are what the end-of-match reply is compared with.
constexpr int kPlayingLeague = static_cast<int>(TodayLeagueState::PLAYING_LEAGUE);

// Whether this match is the first one played in today's league, from the end-of-match reply's
// states against the stored ones. Only a stored list of another length is replaced here.
bool IsFirstInTodayLeague(const std::optional<std::vector<int>>& reply) {
    // A reference, so the replacement further down changes the list in GameData itself and not a
    // copy.
    auto& stored = GameData::todayLeagueRwdFlag;
    if (!stored || stored->empty()) {
        // With nothing stored there is no earlier state to compare with, so one playing entry
        // anywhere in the reply is enough.
        return reply && std::find(reply->begin(), reply->end(), kPlayingLeague) != reply->end();
    }
    if (!reply) return false;
    // The loop reads both lists with one index, so they must have the same length before it
    // starts.
    if (stored->size() != reply->size()) stored = LeagueStates(reply);
    for (std::size_t i = 0; i < stored->size(); ++i) {
        // Only a change into the playing state counts. If entry 1 was in another state and the
        // reply has it as playing, the result is true at i = 1; if it was playing already, the
        // loop goes on.
        if ((*reply)[i] == kPlayingLeague && (*stored)[i] != TodayLeagueState::PLAYING_LEAGUE) return true;
    }
    return false;
}

// Sorts by a key that may be a member pointer, which is why std::invoke reads it. Entries with
// equal keys keep the order they had in the list.
template <class T, class Key> void SortBy(std::vector<T>& list, Key key, bool descending) {
    std::stable_sort(list.begin(), list.end(), [&](const T& a, const T& b) {
        // Descending swaps the operands and does not negate the result: negating would make equal
        // keys count as less than each other, which std::stable_sort does not allow. Seasons 3, 5,
        // 4 become 5, 4, 3.
        return descending ? std::invoke(key, b) < std::invoke(key, a) : std::invoke(key, a) < std::invoke(key, b);
    });
}

} // namespace

void WebServer::SendFindTodayGameMode(OnCompleteRequest onComplete) {
    Send(ToS_FIND_TODAY_GAME_MODE{}, true, std::move(onComplete), nullptr, &WebServer::SendFindTodayGameModeComplete);
}

void WebServer::SendFindTodayGameModeComplete(const std::string& cmd, const ToC_FIND_TODAY_GAME_MODE& r) {
    // Kept for SendFindGameServer, which sends it back when it is called with isGameMode.
    GameData::gameModeID = r.todayGameMode;
    GameData::ParseCharacterData(Ptr(r.characterList));
    ServerComplete(cmd, true);
}

void WebServer::SendFindGameServer(const std::string& myBoosterId, bool isGameMode, OnCompleteRequest onComplete) {
    ToS_FIND_GAME_SERVER record;
    record.myCharacterId = GameOptions::GetMyCharacter();
    record.myBoosterId = myBoosterId;
    // An empty mode goes out for a match outside today's game mode, even when a mode is stored.
    record.todayGameMode = isGameMode ? GameData::gameModeID : std::string();
    Send(std::move(record), true, std::move(onComplete), nullptr, &WebServer::SendFindGameServerComplete);
}

void WebServer::SendFindGameServerComplete(const std::string& cmd, const ToC_FIND_GAME_SERVER& r) {
    // An address without a usable port is a bad reply: the network dialog, never a link to port 0.
    const auto address = WebText::SplitHostPort(r.gameSvrAddr);
    // Leaves before anything is stored, so the host, port, key and mode of the previous reply stay
    // together. ServerComplete is not reached on this path.
    if (!address) {
        ReplyUnreadable(cmd, r.gameSvrAddr, "no host and port in gameSvrAddr");
        return;
    }
    GameServerRecord::gameSvrAddr = address->host;
    GameServerRecord::gameSvrPort = address->port;
    // An empty mode in the reply is stored as "T00", so gameModeID is not empty after this
    // command. It also replaces the mode that SendFindTodayGameModeComplete stored.
    GameData::gameModeID = r.todayGameMode.empty() ? std::string("T00") : r.todayGameMode;
    GameServerRecord::gameSvrKey = r.gameSvrKey;
    ServerComplete(cmd, true);
}

void WebServer::SendEndGame(const std::string& matchedUserNickName, const std::string& matchedUserCharacterId,
                            bool tutorial, int score, OnCompleteRequest onComplete, OnErrorRequest onError) {
    ToS_END_GAME record;
    record.matchUserNickName = matchedUserNickName;
    record.matchUserCharacterId = matchedUserCharacterId;
    record.tutorial = OnOff(tutorial);
    // The score is copied whatever the tutorial flag says; this record has no other field for it.
    record.tutoMyScore = score;
    Send(std::move(record), false, std::move(onComplete), std::move(onError), &WebServer::SendEndGameComplete);
}

void WebServer::SendEndGameComplete(const std::string& cmd, const ToC_END_GAME& r) {
    using G = GameData;
    // Must be read before curCrown overwrites it below. With 2990 stored and 3010 in the reply,
    // SetFirstLegendleague is still given 2990.
    const std::int64_t trophiesBefore = G::trophy;
    G::gold = r.curGold;
    G::trophy = r.curCrown;
    G::bestTrophy = r.bestCrown;
    G::changed_Gold = r.chgGold;
    G::changed_Trophy = r.chgCrown;
    G::energy = r.energy;
    G::gameResultBtnADOn = r.adViewFlag;
    G::useBoosterId = r.useBoosterId;
    G::matchUserResultTrophy = r.matchUserCrown;
    G::matchUserResultGold = r.matchUserAddGold;
    G::matchUserResultUsedBooster = r.usedBooster;
    G::ParseBoosterData(Ptr(r.boosterList));
    G::milestoneComIdx = r.milestoneComIdx;
    G::milestoneRwdIdx = r.milestoneRwdIdx;
    G::freeChargeBooster = G::ToDeadline(r.freeChargeBooster);
    G::newMail = r.newMail;
    // A reply without missions stores an empty list, so those of an earlier match do not linger.
    G::dailyMissionDatas = r.dailyMissionDatas.value_or(std::vector<P_Mission>{});
    G::changed_Rank = r.changeRank;
    G::ParseMyData(Ptr(r.myData), G::myPhotoURL, G::myCountryCode);
    G::SetFirstLegendleague(trophiesBefore);
    // The stored states still come from before this reply, which is what makes the comparison
    // meaningful.
    if (IsFirstInTodayLeague(r.tlRwdFlag)) WebCommandLinks::Run(WebCommandLinks::markFirstInTodayLeague);
    G::todayLeagueEndTm = G::ToDeadline(r.todayLeagueEndTm);
    G::myTodayLeagueData = Shared(r.myTLData);
    // The player data is optional and the link may be unset; both are tested because gameCnt is
    // read through the first and the second is called.
    if (r.myData && WebCommandLinks::sendPlayCountEventTrack) WebCommandLinks::sendPlayCountEventTrack(r.myData->gameCnt);
    // Runs after the mail, mission and league values are stored, so whatever it reads from
    // GameData is already from this reply.
    WebCommandLinks::Run(WebCommandLinks::refreshBadge);
    ServerComplete(cmd, true);
}

void WebServer::SendRequestRanking(OnCompleteRequest onComplete) {
    Send(ToS_TOP_RANKING{}, true, std::move(onComplete), nullptr, &WebServer::SendRequestRankingComplete);
}

void WebServer::SendRequestRankingComplete(const std::string& cmd, const ToC_TOP_RANKING& r) {
    GameData::ParseRankingData(Ptr(r.leagueWorldRanker), Ptr(r.leagueLocalRanker));
    ServerComplete(cmd, true);
}

void WebServer::SendLegendLeagueData(std::int64_t userId, OnCompleteRequest onComplete, OnErrorRequest onError) {
    ToS_LEGEND_DATA record;
    record.reqUserId = userId;
    Send(std::move(record), true, std::move(onComplete), std::move(onError), &WebServer::SendLegendLeagueDataComplete);
}

void WebServer::SendLegendLeagueDataComplete(const std::string& cmd, const ToC_LEGEND_DATA& r) {
    GameData::legendLeagueList = r.LLDatas;
    // Newest season first. The stored copy is sorted because the reply is const, and a missing
    // list skips the sort.
    if (auto& list = GameData::legendLeagueList) SortBy(*list, &P_LegendLeagueData::season, true);
    ServerComplete(cmd, true);
}

void WebServer::SendHallOfFameData(int seasonNum, OnCompleteRequest onComplete, OnErrorRequest onError) {
    ToS_HOF_DATA record;
    record.seasonNum = seasonNum;
    Send(std::move(record), true, std::move(onComplete), std::move(onError), &WebServer::SendHallOfFameDataComplete);
}

void WebServer::SendHallOfFameDataComplete(const std::string& cmd, const ToC_HOF_DATA& r) {
    GameData::hofInfoRankingList = r.HOFDatas;
    // Ascending here, so rank 1 comes first.
    if (auto& list = GameData::hofInfoRankingList) SortBy(*list, &P_HallOfFameData::rank, false);
    ServerComplete(cmd, true);
}

void WebServer::SendHallOfFameTopRankData(int seasonNum, OnCompleteRequest onComplete, OnErrorRequest onError) {
    ToS_HOF_TOP_RANK record;
    record.seasonNum = seasonNum;
    Send(std::move(record), true, std::move(onComplete), std::move(onError),
         &WebServer::SendHallOfFameTopRankDataComplete);
}

void WebServer::SendHallOfFameTopRankDataComplete(const std::string& cmd, const ToC_HOF_TOP_RANK& r) {
    // One page per season, the newest first, appended: the ranking screen pages through them.
    std::map<int, std::vector<P_HallOfFameData>, std::greater<>> seasons;
    if (r.HOFDatas) {
        // Grouping by season lets the reply mix its entries. Season 4 rank 2, season 5 rank 1 and
        // season 4 rank 1 give a page for season 5, then one for season 4 with ranks 1 and 2.
        for (const P_HallOfFameData& entry : *r.HOFDatas) seasons[entry.season].push_back(entry);
    }
    // Created only when missing and not cleared here, so pages from earlier replies stay in front
    // of the new ones.
    if (!GameData::hofTopRankList) GameData::hofTopRankList.emplace();
    for (auto& [season, page] : seasons) {
        SortBy(page, &P_HallOfFameData::rank, false);
        // The page can be moved out because the map is local and ends with this method.
        GameData::hofTopRankList->push_back(std::move(page));
    }
    ServerComplete(cmd, true);
}

void WebServer::SendRequestTodayLeague(OnCompleteRequest onComplete) {
    Send(ToS_TODAYS_LEAGUE_DATA{}, true, std::move(onComplete), nullptr, &WebServer::SendRequestTodayLeagueComplete);
}

void WebServer::SendRequestTodayLeagueComplete(const std::string& cmd, const ToC_TODAYS_LEAGUE_DATA& r) {
    GameData::todayLeagueDatas = r.TLDatas;
    GameData::myTodayLeagueData = Shared(r.myTLData);
    GameData::todayLeagueTotCount = r.todayLeagueTotCount;
    GameData::todayLeagueEndTm = GameData::ToDeadline(r.todayLeagueEndTm);
    // These states are the baseline that IsFirstInTodayLeague uses after the next match.
    GameData::todayLeagueRwdFlag = LeagueStates(r.tlRwdFlag);
    ServerComplete(cmd, true);
}

void WebServer::SendRequestTodayLeagueReward(OnCompleteRequest onComplete) {
    Send(ToS_REWARD_TODAYS_LEAGUE{}, true, std::move(onComplete), nullptr,
         &WebServer::SendRequestTodayLeagueRewardComplete);
}

void WebServer::SendRequestTodayLeagueRewardComplete(const std::string& cmd, const ToC_REWARD_TODAYS_LEAGUE& r) {
    GameData::gold = r.gold;
    // Stored before a popup opens, so a popup that reads the states sees those after the reward.
    GameData::todayLeagueRwdFlag = LeagueStates(r.tlRwdFlag);
    const auto& rewards = Rewards(r.addResult);
    // An unset link counts as not showing.
    const bool showing = WebCommandLinks::isTodayLeaguePopupShowing && WebCommandLinks::isTodayLeaguePopupShowing();
    // The league popup is opened with the rewards only when it is not on screen yet and its link
    // is set; in both other cases the general reward popup shows them.
    if (!showing && WebCommandLinks::openTodayLeaguePopup) {
        WebCommandLinks::openTodayLeaguePopup(rewards);
    } else {
        WebReplyPopups::OpenRewards(rewards);
    }
    ServerComplete(cmd, true);
}

}  // namespace Brindle
