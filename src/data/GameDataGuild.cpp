// The own team as the team replies describe it.
#include "data/GameData.h"

#include <string>

namespace Brindle {

void GameData::ParseGuildInfo(const P_GuildInfoData* info) {
    if (!info) {
        myGuildInfo.reset();
        myGuildMemberInfo.reset();
        isGuildCaptain = false;
        return;
    }
    myGuildInfo = std::make_shared<P_GuildInfoData>(*info);
    myGuildId = info->guildId;
    myGuildMemberInfo.reset();
    if (myData) {
        auto member = info->guildMembers.find(std::to_string(myData->userId));
        if (member != info->guildMembers.end()) {
            myGuildMemberInfo = std::make_shared<P_GuildMemberData>(member->second);
            myGuildNum = member->second.guildNum;
        }
    }
    isGuildCaptain = myGuildMemberInfo && info->masterGuildNum == myGuildNum;
}

} // namespace Brindle
