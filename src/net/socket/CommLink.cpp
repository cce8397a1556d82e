// The socket manager's community link: opening and reopening, the paced send path, the dispatch
// of the community server's messages, the 150 s ping and the captain's join-request poll. Main
// thread only, except where the I/O thread's handlers (SocketManager.cpp) write the link state.
#include <algorithm>

#include "data/GameData.h"
#include "data/TextDataManager.h"
#include "net/protocol/ErrorText.h"
#include "net/protocol/Frame.h"
#include "net/protocol/Messages.h"
#include "net/socket/SocketManager.h"
#include "net/web/records/ServerAddress.h"
#include "net/web/WebCommandLinks.h"
#include "net/web/WebServer.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

namespace Brindle {

using Platform::Log;
using Protocol::MessageId;

namespace {

std::string IdText(MessageId id) { return std::to_string(static_cast<unsigned>(id)); }

std::string Text(const flatbuffers::String* s) { return s ? s->str() : std::string(); }

// The body cipher pads to whole 16-byte blocks and always adds at least one byte.
constexpr std::size_t CipherSize(std::size_t plainSize) { return (plainSize / 16 + 1) * 16; }

// The handler the manager falls back on before the team code plugs in.
CommPacketHandler& NoTeam() {
    static CommPacketHandler none;
    return none;
}

}  // namespace

CommPacketHandler& SocketManager::Team() { return commPacketHandler ? *commPacketHandler : NoTeam(); }

// ---------------------------------------------------------------- opening and closing

void SocketManager::CommSocketConnect() {
    if (!HasNetwork()) {
        if (matchHost) matchHost->SetPingTime();
        startCommSocekt = true;
        isCommRetry = true;  // the fixed step keeps trying until the network returns
        return;
    }
    if (tcpCommConnector) {
        if (commLinkState_.load() != CommLinkState::Down) return;
        // A link that failed or was closed by the server is replaced, its socket closed.
        RetireCommLink(true);
    }

    // The queues are emptied before the new link is made: a connect on a near server reports
    // before this call returns, and that report must not be lost with the old link's leftovers.
    commSokcetRequestList.clear();
    {
        std::lock_guard lock(commLock_);
        commSokcetReceiveList.clear();
    }

    std::string address, key;
    if (WebServer* web = WebServer::instance) {
        address = web->communityServerAddr;
        key = web->communityServerKey;  // pinned: a newer key takes effect at the next connect
    }
    // The same address rule as the game server's: never a link to port 0.
    const std::optional<WebText::HostPort> server = WebText::SplitHostPort(address);
    if (server && server->host.size() >= 2) {
        commLinkState_ = CommLinkState::Connecting;
        tcpCommConnector = Connect(nullptr, SocketConnector::TYPE_COMM, server->host, server->port, key);
    } else {
        Log::Warning("Community address \"" + address + "\" names no host and port: no link");
    }

    isCommPing = false;
    isCommRetry = false;
    commPingObject.emplace(COMM_PING_PERIOD, [this] { RequestCommPing(); });
    startCommSocekt = true;

    StopRoutine("OnTimeCheckRequestJoin");
    if (GameData::isGuildCaptain && GameData::myGuildInfo && GameData::myGuildInfo->guildType == 1)
        StartRoutine("OnTimeCheckRequestJoin", [this] { return OnTimeCheckRequestJoin(); });
}

void SocketManager::CommSocketDestory() {
    // Also without a link: a link started without network, or without a usable address, stops
    // retrying and polling when the player leaves the team.
    if (tcpCommConnector) RetireCommLink(true);
    CloseAbandonedCommLinks(true);
    startCommSocekt = false;
    isCommRetry = false;
    isCommPing = false;
    retryCommStartTime = 0;
    StopRoutine("OnTimeCheckRequestJoin");
}

void SocketManager::RetireCommLink(bool closeSocket) {
    if (closeSocket) {
        EndLink(tcpCommConnector);
    } else {
        // No more events from it; its socket stays open until CloseAbandonedCommLinks.
        tcpCommConnector->Destroy(false);
        tcpCommConnector->onDisconnect = nullptr;
        abandonedCommLinks_.push_back({std::move(tcpCommConnector), Now()});
        tcpCommConnector.reset();
    }
    commLinkState_ = CommLinkState::Down;
}

void SocketManager::CloseAbandonedCommLinks(bool all) {
    const float now = Now();
    std::erase_if(abandonedCommLinks_, [&](AbandonedLink& abandoned) {
        if (!all && now < abandoned.since + COMM_ABANDONED_CLOSE_AFTER) return false;
        abandoned.link->setClose(true);  // an ended connection's socket closes only when marked
        abandoned.link->Destroy(true);
        return true;
    });
}

void SocketManager::CommRetryConnect() {
    retryCommStartTime = Now();
    isCommRetry = true;
}

// ---------------------------------------------------------------- sending

void SocketManager::SendCommPacket(MessageId messageId, std::span<const std::uint8_t> body) {
    if (messageId != MessageId::C2CS_Ping)
        Log::Info("<color=white>### SendCommPacket </color><" + IdText(messageId) + ">");
    if (!IsCommConnected()) return;
    auto wire = FrameBody(messageId, body, tcpCommConnector->secretKey(), messageId == MessageId::C2CS_ReqLogin);
    if (!wire) return;
    commSokcetRequestList.emplace_back(messageId, std::move(*wire));
    if (commPacketState != PacketState::Busy && !commSokcetRequestList.empty()) {
        SocketRequsetObject request = std::move(commSokcetRequestList.front());
        commSokcetRequestList.pop_front();
        StartRoutine(CommSocketRequest(std::move(request)));
    }
}

Platform::Routine SocketManager::CommSocketRequest(SocketRequsetObject request) {
    // One frame of pacing: frames queued in one frame leave together in the next, in order. A
    // frame goes only on the link it was encrypted for: a reopen in between drops it.
    const SocketConnector* link = tcpCommConnector.get();
    for (;;) {
        co_await Platform::NextFrame();
        commPacketState = PacketState::Busy;
        if (tcpCommConnector && tcpCommConnector.get() == link) tcpCommConnector->Send(request.id(), request.byteArray());
        co_await Platform::NextFrame();
        commPacketState = PacketState::Ready;
        if (commSokcetRequestList.empty()) co_return;
        request = std::move(commSokcetRequestList.front());
        commSokcetRequestList.pop_front();
        link = tcpCommConnector.get();
    }
}

void SocketManager::RequestCommLogin() {
    const std::string userId = matchHost ? matchHost->UserId() : std::string();
    if (!userId.empty()) {
        SendCommPacket(MessageId::C2CS_ReqLogin, Build::C2CS_ReqLogin(userId));
        return;
    }
    if (gameState == GAME_STATE::GAME_PLAY || gameState == GAME_STATE::GAME_END) return;
    OpenPopup(SocketErrorMsg::GetErrStr(SocketErrCode::ERROR,
                                        [](std::string_view id) { return TextDataManager::GetText(id, true); }),
              [] {});
}

void SocketManager::RequestGuildRoom() { SendCommPacket(MessageId::C2CS_ReqGuildRoom, Build::C2CS_ReqGuildRoom()); }

void SocketManager::RequestCommPing() {
    SendCommPacket(MessageId::C2CS_Ping, Build::C2CS_Ping());
    if (matchHost) matchHost->SetPingTime();
}

std::optional<std::string> SocketManager::SendCommChat(const std::string& text) {
    Body body = Build::C2CS_GuildChat(text);
    if (CipherSize(body.size()) > Frame::maxBodySize) {
        std::string why = "Chat text of " + std::to_string(text.size()) + " bytes not sent: its message would be " +
                          std::to_string(CipherSize(body.size())) + " bytes, more than the " +
                          std::to_string(Frame::maxBodySize) + " a frame carries";
        Log::Warning(why);
        return why;
    }
    SendCommPacket(MessageId::C2CS_GuildChat, body);
    return std::nullopt;
}

// ---------------------------------------------------------------- fixed step

void SocketManager::CommLinkStep() {
    CloseAbandonedCommLinks(false);
    if (isCommRetry) {
        CommReopen();
        return;
    }

    std::optional<SocketReceiveObject> item;
    {
        std::lock_guard lock(commLock_);
        if (!commSokcetReceiveList.empty()) {
            item.emplace(std::move(commSokcetReceiveList.front()));
            commSokcetReceiveList.pop_front();
        }
    }
    if (item) {
        DispatchCommPacket(*item);
        if (!startCommSocekt) return;  // closed by what it carried
    }

    if (isCommPing && commPingObject) commPingObject->PingChecking();
    CommReachabilityCheck();
}

void SocketManager::CommReopen() {
    if (!HasNetwork()) {
        if (matchHost && matchHost->HasMatchController() && matchHost->GetPingTime() == 0) matchHost->SetPingTime();
        return;
    }
    if (Now() < retryCommStartTime + commRetryDelay) return;
    commRetryDelay = std::min(commRetryDelay * 2, COMM_RETRY_DELAY_MAX);
    if (tcpCommConnector) {
        isCommPing = false;
        if (matchHost && matchHost->HasMatchController()) matchHost->OnRecive_CommPing();
        RetireCommLink(isCommCloseSocket);
        isCommCloseSocket = true;
    }
    {
        std::lock_guard lock(commLock_);
        commSokcetReceiveList.clear();
    }
    CommSocketConnect();
}

void SocketManager::CommReachabilityCheck() {
    const int reach = Reachability();
    if (reach == network_state) return;
    Log::Info("#CommServer-CheckTransferNetwork(" + std::to_string(network_state) + "->" + std::to_string(reach) + ")");
    const int was = std::exchange(network_state, reach);
    if (was == 2) {
        // Leaving the local network: the old socket may hang on an interface that is gone, so it
        // is left open (and closed later) rather than closed now.
        isCommCloseSocket = false;
        retryCommStartTime = Now();
        isCommRetry = true;
    }
}

// ---------------------------------------------------------------- dispatch

void SocketManager::DispatchCommPacket(const SocketReceiveObject& item) {
    if (item.IsEvent()) return DispatchCommLinkEvent(item.eventName());
    using namespace Protocol;
    CommPacketHandler& team = Team();
    switch (item.messageId()) {
    case MessageId::CS2C_RespLogin:
        isCommPing = true;  // the first ping goes out one period from now
        commRetryDelay = COMM_RETRY_DELAY;
        if (GameData::myGuildId > 0) RequestGuildRoom();
        break;
    case MessageId::CS2C_RespGuildRoom: {
        const auto& msg = item.Read<CS2C_RESP_GUILD_ROOM>();
        GameData::guildChatList.emplace();
        if (const auto* lines = msg.ChatList())
            for (const auto* line : *lines) team.ParseSocketGuildChat(Text(line), false);
        if (team.IsTeamPageShowing()) team.GuildStartPlay();
        break;
    }
    case MessageId::CS2C_GuildChat: {
        const std::string chat = Text(item.Read<CS2C_GUILD_CHAT>().ChatData());
        Log::Info("CS2C_GuildChat " + chat);
        team.GuildChatReceive(chat);
        break;
    }
    case MessageId::CS2C_GuildMemberChanged: {
        const auto& msg = item.Read<CS2C_GUILD_MEMBER_CHANGED>();
        team.GuildMemberChanged(Text(msg.EventType()), Text(msg.PlayerId()), Text(msg.MemberIds()));
        break;
    }
    case MessageId::CS2C_Error:
        CommSocketDestory();
        break;
    case MessageId::CS2C_Ping:
        if (matchHost) matchHost->OnRecive_CommPing();
        break;
    default:
        // 1102, 1107 and the plain 5901 among them: not handled on this link.
        Log::Info("Community message " + IdText(item.messageId()) + " ignored");
        break;
    }
}

void SocketManager::DispatchCommLinkEvent(const std::string& eventName) {
    if (eventName == SocketReceiveObject::CONNECTED) {
        CloseAbandonedCommLinks(true);  // the new link works: the old sockets are no longer needed
        RequestCommLogin();
        return;
    }
    // "DisConnected": the server closed the link, or it never connected (refused, no such host).
    // Either way it is dead, so it is reopened after the retry delay, like after an exception.
    retryCommStartTime = Now();
    isCommRetry = true;
}

// ---------------------------------------------------------------- the captain's join-request poll

Platform::Routine SocketManager::OnTimeCheckRequestJoin() {
    for (;;) {
        CheckRequestJoin();
        co_await Platform::WaitForSeconds(COMM_JOIN_POLL_PERIOD);
    }
}

void SocketManager::CheckRequestJoin() {
    const std::string scene = Platform::SceneManager::instance ? Platform::SceneManager::instance->GetSceneName()
                                                               : engine().activeSceneName();
    if (scene == Platform::SceneManager::TITLE) return;
    if (matchHost && matchHost->IsGamePlay()) return;
    if (!HasNetwork()) return;
    if (WebServer* web = WebServer::instance) web->SendCheckRequestJoin(Bind([this] { OnCompleteCheckRequestJoin(); }));
}

void SocketManager::OnCompleteCheckRequestJoin() {
    if (!GameData::guildNewRequestJoin) return;
    // The team room's and the lobby's redraws, as the web replies reach them.
    if (WebCommandLinks::guildRoomTextRefresh) WebCommandLinks::guildRoomTextRefresh();
    if (WebCommandLinks::refreshBadge) WebCommandLinks::refreshBadge();
}

}  // namespace Brindle
