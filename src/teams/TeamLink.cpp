/*
 * Passes guild events on to the shared game data or to the team page. The page may not exist, so
 * its instance pointer is tested before each use.
 */
#include "teams/TeamLink.h"

#include "data/GameData.h"
#include "teams/UILobbyTeam.h"

namespace Brindle {

void TeamLink::ParseSocketGuildChat(const std::string& line, bool isOnline) {
    GameData::ParseSocketGuildChat(line, isOnline);
}

void TeamLink::GuildMemberChanged(const std::string& eventType, const std::string& playerId,
                                  const std::string& memberIds) {
    GameData::GuildMemberChanged(eventType, playerId, memberIds);
}

bool TeamLink::IsTeamPageShowing() const { return UILobbyTeam::instance && UILobbyTeam::instance->IsShowing(); }

void TeamLink::GuildStartPlay() {
    if (UILobbyTeam* page = UILobbyTeam::instance) page->GuildStartPlay();
}

void TeamLink::GuildChatReceive(const std::string& chat) {
    // An existing page takes the chat alone, even while hidden; otherwise it goes straight to the
    // game data as online.
    if (UILobbyTeam* page = UILobbyTeam::instance) return page->GuildChatReceive(chat);
    GameData::ParseSocketGuildChat(chat, true);
}

}  // namespace Brindle
