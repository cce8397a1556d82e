#pragma once
// What the community link hands the team code: team lines and member news into the team state,
// the room's history and live lines to the lobby's team page while it shows.
//
//   SocketManager::instance->commPacketHandler = std::make_shared<TeamLink>();
#include "net/socket/SocketHandlers.h"

namespace Brindle {

class TeamLink : public CommPacketHandler {
public:
    void ParseSocketGuildChat(const std::string& line, bool isOnline) override;
    void GuildMemberChanged(const std::string& eventType, const std::string& playerId,
                            const std::string& memberIds) override;
    bool IsTeamPageShowing() const override;
    void GuildStartPlay() override;
    void GuildChatReceive(const std::string& chat) override;
};

}  // namespace Brindle
