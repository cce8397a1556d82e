// The own team, its chat and booster requests as the team replies and the community link describe
// them. Main thread only.
#include "data/GameData.h"

#include <algorithm>
#include <string>

#include "base/Numbers.h"
#include "base/Text.h"
#include "platform/engine/Log.h"

namespace Brindle {

using Platform::Log;

namespace {

bool TeamPageShowing() { return GameData::teamUi.isTeamPageShowing(); }

// Members are keyed by the decimal text of their user id, so the id becomes text for the lookup.
// Nobody counts as a member while no team record is held.
bool IsMember(std::int64_t userId) {
    return GameData::myGuildInfo && GameData::myGuildInfo->guildMembers.count(std::to_string(userId)) != 0;
}

std::optional<std::int64_t> UserId(std::string_view text) { return Base::TryParseInt64(text, Base::kExactNumber); }

// Drops the oldest stored line while the list holds `cap` or more; live lines first take its row
// out of the room when the room shows.
void MakeRoom(std::vector<std::shared_ptr<GuildChatData>>& list, std::size_t cap, bool live) {
    // One call removes at most one line, so a list already over the cap does not shrink to it. The
    // cap must be above zero, since front() needs a stored line.
    if (list.size() < cap) return;
    const std::shared_ptr<GuildChatData> oldest = list.front();
    if (live && TeamPageShowing()) GameData::teamUi.guildRoomChatListRemoveData(oldest);
    list.erase(list.begin());
}

}  // namespace

// A null info drops only myGuildInfo here; the other team fields are cleared by GuildDataReset.
void GameData::ParseGuildInfo(const P_GuildInfoData* info) {
    if (!info) {
        myGuildInfo.reset();
        return;
    }
    // An existing record is overwritten in place, so holders of the same shared pointer see the
    // new data.
    if (myGuildInfo) {
        *myGuildInfo = *info;
    } else {
        myGuildInfo = std::make_shared<P_GuildInfoData>(*info);
    }
    myGuildId = info->guildId;
    // The own member number has to be taken over before the master check below, which compares
    // against it.
    if (myData) {
        auto member = info->guildMembers.find(std::to_string(myData->userId));
        if (member != info->guildMembers.end()) {
            myGuildMemberInfo = std::make_shared<P_GuildMemberData>(member->second);
            myGuildNum = member->second.guildNum;
        }
    }
    if (info->masterGuildNum == myGuildNum) isGuildCaptain = true;
}

// Files one line of chat text by kind: booster requests go to guildBoosterDic, the other stored
// kinds to guildChatList. Null means empty text or a refused booster request; a record of kind
// none is returned but stored nowhere.
std::shared_ptr<GuildChatData> GameData::ParseSocketGuildChat(std::string_view data, bool isOnline) {
    if (data.empty()) return nullptr;
    if (!guildChatList) guildChatList.emplace();
    auto record = std::make_shared<GuildChatData>();
    record->ParseChatData(data);

    switch (record->chatType) {
    case GuildChatType::booster: {
        if (!guildBoosterDic) return nullptr;
        const std::string key = std::to_string(record->bUserId);
        // One open request per member; while the room shows, only members' requests.
        if (guildBoosterDic->count(key) != 0) return nullptr;
        if (TeamPageShowing() && !IsMember(record->bUserId)) return nullptr;
        (*guildBoosterDic)[key] = record;
        break;
    }
    case GuildChatType::chat:
    case GuildChatType::member:
    case GuildChatType::notice:
        // Room is made before the push, so a list that stood at its cap ends at the cap again
        // instead of one over.
        MakeRoom(*guildChatList, isOnline ? kGuildChatLiveMax : kGuildChatBacklogMax, isOnline);
        guildChatList->push_back(record);
        break;
    case GuildChatType::none:
        break;
    }

    // Member and notice lines leave the badge alone. The other two kinds raise it only while the
    // page is hidden and only when their time is later than guildConnectTime; an equal time stays
    // quiet.
    const bool unseenKind = record->chatType == GuildChatType::booster || record->chatType == GuildChatType::chat;
    if (unseenKind && !TeamPageShowing() && guildConnectTime < record->time) {
        guildNewChat = true;
        teamUi.refreshBadge();
    }
    return record;
}

std::shared_ptr<GuildChatData> GameData::GetGuildChatDataByBooster(const P_GuildBooster& data) {
    // "BOOSTER:BST_003*1": the booster between the kind and the count.
    const std::vector<std::string_view> kindAndValue = Base::SplitText(data.boosterInfo, ':');
    if (kindAndValue.size() < 2) return nullptr;
    // For the sample, the first split gives "BOOSTER" and "BST_003*1", this one "BST_003" and "1".
    // The count must be present, but only the id is kept.
    const std::vector<std::string_view> idAndCount = Base::SplitText(kindAndValue[1], '*');
    if (idAndCount.size() < 2) return nullptr;

    auto record = std::make_shared<GuildChatData>();
    record->chatType = GuildChatType::booster;
    record->bGuildNum = data.guildNum;
    record->bUserId = data.userId;
    record->bBoosterInfo = std::string(idAndCount[0]);
    record->bHelpCnt = data.helpCnt;
    record->time = data.boosterReqTm;
    // For example ",5,8" splits into "", "5" and "8", of which "5" and "8" are stored. Empty text
    // leaves bHelpUserId untouched.
    if (!data.helpGuildNum.empty()) {
        // The text starts with a separator: the first piece names nobody.
        const std::vector<std::string_view> pieces = Base::SplitText(data.helpGuildNum, ',');
        record->bHelpUserId.emplace(pieces.begin() + 1, pieces.end());
    }
    return record;
}

// A reply replaces the whole dictionary. Null or empty data clears an existing one but does not
// create a missing one.
void GameData::ParseGuildBoosterInfo(const std::vector<P_GuildBooster>* datas) {
    if (!datas || datas->empty()) {
        if (guildBoosterDic) guildBoosterDic->clear();
        return;
    }
    if (!guildBoosterDic) guildBoosterDic.emplace();
    guildBoosterDic->clear();
    for (const P_GuildBooster& data : *datas) {
        std::shared_ptr<GuildChatData> record = GetGuildChatDataByBooster(data);
        if (!record) continue;
        guildBoosterDic->emplace(std::to_string(data.userId), std::move(record));  // the first per member wins
    }
}

// The old request is erased before the new one is parsed, so data that fails to parse leaves the
// member with no request.
void GameData::ParseGuildBoosterRequest(const P_GuildBooster* data) {
    if (!data) return;
    const std::string key = std::to_string(data->userId);
    if (guildBoosterDic) guildBoosterDic->erase(key);
    if (!guildBoosterDic) guildBoosterDic.emplace();
    if (std::shared_ptr<GuildChatData> record = GetGuildChatDataByBooster(*data))
        (*guildBoosterDic)[key] = std::move(record);
}

// Unlike ParseGuildBoosterRequest, data that fails to parse leaves the stored request as it was.
// Otherwise the dictionary and the caller share the returned record.
std::shared_ptr<GuildChatData> GameData::ParseGuildBoosterSupport(const P_GuildBooster* data) {
    if (!data || !guildBoosterDic) return nullptr;
    std::shared_ptr<GuildChatData> record = GetGuildChatDataByBooster(*data);
    if (record) (*guildBoosterDic)[std::to_string(data->userId)] = record;
    return record;
}

// ON and OFF refresh the connected list and JOIN adds a member; every other event type is handled
// as a departure.
void GameData::GuildMemberChanged(std::string_view eventType, std::string_view playerId,
                                  std::string_view connectMembers) {
    if (eventType == "ON" || eventType == "OFF") {
        GuildConnectUserRefresh(connectMembers);
        return;
    }
    if (eventType == "JOIN") {
        // "<not read>|<member number>,<user id>,<nickname>,<picture>"
        const std::vector<std::string_view> parts = Base::SplitText(playerId, '|');
        if (parts.size() < 2) return;
        const std::vector<std::string_view> pieces = Base::SplitText(parts[1], ',');
        // The range is that of std::int8_t, so the cast below cannot change the number. Fewer than
        // four pieces leave both values empty and end in the warning.
        const auto number = pieces.size() >= 4 ? Base::TryParseIntegerIn<int>(pieces[0], -128, 127, Base::kExactNumber)
                                               : std::nullopt;
        const auto userId = pieces.size() >= 4 ? UserId(pieces[1]) : std::nullopt;
        if (!number || !userId) {
            Log::Warning("GuildMemberChanged: a JOIN that names no member \"" + std::string(playerId) + "\"");
            return;
        }
        if (!myGuildInfo) return;  // no team record to add to: the next detail reply brings the member
        P_GuildMemberData member;
        member.guildNum = static_cast<std::int8_t>(*number);
        member.userId = *userId;
        member.nickname = std::string(pieces[2]);
        member.picture = std::string(pieces[3]);
        // emplace keeps an existing entry, so a repeated JOIN neither overwrites the member nor
        // counts twice.
        if (myGuildInfo->guildMembers.emplace(std::to_string(*userId), std::move(member)).second)
            ++myGuildInfo->memberCount;
        return;
    }

    // A member left or was removed.
    const std::optional<std::int64_t> userId = UserId(playerId);
    // Passing this check also proves that myGuildInfo is set and holds the id, which the
    // dereference and the [] lookup below rely on.
    if (!userId || !IsMember(*userId)) return;
    const std::string key = std::to_string(*userId);
    if (myData && myData->userId == *userId) {
        teamUi.commSocketDestory();
        GuildDataReset();
        // This must follow GuildDataReset, which clears the flag, and precede selectTeamPage, so
        // that it is already set when the page is selected.
        isGuildKickOut = true;
        if (TeamPageShowing()) teamUi.selectTeamPage();
        return;
    }
    // The number is read before the erase because removeMemberData still needs it once the entry
    // is gone.
    const std::int8_t number = myGuildInfo->guildMembers[key].guildNum;
    myGuildInfo->guildMembers.erase(key);
    if (guildChatList) {
        auto& list = *guildChatList;
        // Walking from the back keeps the indices still to be visited valid while lines are
        // erased. Notices stay even if they carry the departed id.
        for (std::size_t i = list.size(); i-- > 0;) {
            if (list[i]->chatType != GuildChatType::notice && list[i]->bUserId == *userId)
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (guildBoosterDic) guildBoosterDic->erase(key);
    if (TeamPageShowing()) {
        teamUi.guildRoomChatListRemoveUser(key);
        teamUi.removeMemberData(number);
    }
    GuildConnectUserRefresh(connectMembers);
}

void GameData::GuildConnectUserRefresh(std::string_view connectMembers) {
    if (!guildConnectUserList) guildConnectUserList.emplace();
    guildConnectUserList->clear();
    for (std::string_view id : Base::SplitText(connectMembers, ','))
        if (!id.empty()) guildConnectUserList->emplace_back(id);  // "" or "7,,9" names no phantom member
    if (TeamPageShowing()) teamUi.guildRoomTextRefresh();
}

void GameData::GuildDataReset() {
    isGuildCaptain = false;
    myGuildId = 0;
    myGuildNum = -1;
    boosterCompleteIndex = -1;
    guildSupportAbleCnt = 0;
    guildNewChat = false;
    guildNewRequestJoin = false;
    guildConnectTime = 0;
    isGuildKickOut = false;
    guildRequestResult = -1;
    myGuildInfo.reset();
    myGuildMemberInfo.reset();
    recommendGuildList.reset();
    searchGuildList.reset();
    guildWaitingList.reset();
    guildJoinRequestList.clear();
    guildBoosterDic.reset();
    guildChatList.reset();
    guildConnectUserList.reset();
    guildRankingList.reset();
    // guildBoosterResetTime, guildBoosterHelpResetTime, guildNextMasterNum and anotherGuildInfo stay.
}

}  // namespace Brindle
