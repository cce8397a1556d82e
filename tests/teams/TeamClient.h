#pragma once
// One client of the team chat as the game scene holds it: the web client, the socket manager with
// the community link, the lobby root with its team page on a canvas and the sounds, on its own test engine. The
// end-to-end test runs one in the test's process and the mate's in a second one (TeamMate.cpp).
//
//   TeamClient client(webPeer.StartUrl());
//   client.Login() && client.OpenTeam();        // the room shows, the community link is up
//   client.Say("hello");                         // tapped and typed
//   client.FramesUntil([&] { return client.Line("hi") != nullptr; });
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/GuildChatData.h"
#include "support/TestEngine.h"

namespace Brindle {
class UILobby;
class UILobbyTeam;
class UILobbyTeamRoom;
class UITeamChatItem;
class UITeamChatBooster;
class WebServer;
class WebServerConnector;
}  // namespace Brindle

namespace Brindle::TeamTesting {

// The sound manager with the team screens' sounds, on its own object of the engine.
void BuildTeamSounds(Platform::Engine& engine);

class TeamClient {
public:
    // Without a renderer it draws nothing; a window's backend shows the page.
    explicit TeamClient(std::string startUrl, std::unique_ptr<Platform::RenderBackend> renderer = nullptr);
    ~TeamClient();
    TeamClient(const TeamClient&) = delete;
    TeamClient& operator=(const TeamClient&) = delete;

    Testing::TestEngine engine;
    WebServer* web = nullptr;
    WebServerConnector* connector = nullptr;
    UILobby* lobby = nullptr;
    UILobbyTeam* page = nullptr;
    UILobbyTeamRoom* room = nullptr;

    // Frames until the condition holds, at the pace of real time and bounded in real time: the
    // clients talk to each other (another process, the community link), and a clock that ran ahead
    // would bring the room's own timed events between what they say.
    Testing::Waited FramesUntil(const std::function<bool()>& condition,
                                const Testing::Within& within = Testing::Within::RealTime()) {
        return engine.FramesUntil(condition, within);
    }
    bool Idle();
    // ToS_AUTH and ToS_INIT as a new guest, then the lobby shown on its home page.
    bool Login();
    // The lobby's team button tapped: the strip slides to the team page, which runs its opening.
    void SelectTeamPage();
    // What the game scene does for a member at its start (the own team's detail, then the community
    // link), then the team page selected: true once the room shows and the community link is up.
    bool OpenTeam();
    // The page selected again: true once the room shows again and the web is idle.
    bool ReopenTeam();
    // The chat button tapped, the text typed and submitted on the on-screen keyboard.
    bool Say(const std::string& text);
    void Tap(const Platform::GameObject& target);

    std::int64_t userId() const;
    // The room's record of a chat line with that text, or null.
    std::shared_ptr<GuildChatData> Line(const std::string& text) const;
    // The row drawing the record (a row of the list's pool), or null when none draws it.
    UITeamChatItem* RowOf(const std::shared_ptr<GuildChatData>& record) const;
    // The booster request of that member as the room lists it, or null.
    std::shared_ptr<GuildChatData> RequestOf(std::int64_t requester) const;
    UITeamChatBooster* CardOf(std::int64_t requester) const;

private:
    std::string startUrl_;
};

}  // namespace Brindle::TeamTesting
