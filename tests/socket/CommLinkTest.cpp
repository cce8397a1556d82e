// The community link against the loopback community server, over real sockets: login, the team
// room, paced chat, member news, the ping, the reopens and the captain's join-request poll; and
// the ping timer.
#include "SocketTestSupport.h"

#include "app/services/OrvaneProjectSettings.h"
#include "base/Numbers.h"
#include "data/GameData.h"
#include "main/ClientWiring.h"
#include "net/web/WebServer.h"
#include "net/web/WebServerConnector.h"
#include "peer/WebPeer.h"
#include "peer/CommunityPeer.h"
#include "platform/ui/Widgets.h"
#include "teams/TeamTemplates.h"
#include "teams/UILobbyTeam.h"
#include "teams/UILobbyTeamRoom.h"

namespace Brindle::SocketTesting {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using namespace Brindle::Protocol;
using Testing::CommunityPeer;

constexpr int kTeam = 1;

// The match controller's ping watch, recorded with the real time of each call.
class CommHost : public RecordingHost {
public:
    float pingTime = 0;
    std::vector<float> pingsSet;
    void SetPingTime() override {
        pingTime = Platform::Clock::Get().realtimeSinceStartup();
        pingsSet.push_back(pingTime);
        calls.push_back("SetPingTime");
    }
    float GetPingTime() const override { return pingTime; }
    void OnRecive_CommPing() override {
        pingTime = 0;
        calls.push_back("OnRecive_CommPing");
    }
};

// The team state and the lobby's team page as the link hands them its lines and news.
class RecordingTeam : public CommPacketHandler {
public:
    struct Line {
        std::string text;
        bool isOnline;
    };
    std::vector<Line> lines;
    std::vector<std::string> news;  // "<event>|<player id>|<member ids>"
    bool pageShowing = false;
    int startPlays = 0;

    void ParseSocketGuildChat(const std::string& line, bool isOnline) override { lines.push_back({line, isOnline}); }
    void GuildMemberChanged(const std::string& eventType, const std::string& playerId,
                            const std::string& memberIds) override {
        news.push_back(eventType + "|" + playerId + "|" + memberIds);
    }
    bool IsTeamPageShowing() const override { return pageShowing; }
    void GuildStartPlay() override { ++startPlays; }

    std::vector<std::string> Texts(bool online) const {
        std::vector<std::string> texts;
        for (const Line& l : lines)
            if (l.isOnline == online) texts.push_back(l.text);
        return texts;
    }
    bool HasLive(const std::string& fragment) const {
        for (const Line& l : lines)
            if (l.isOnline && l.text.find(fragment) != std::string::npos) return true;
        return false;
    }
    bool HasNews(const std::string& entry) const { return std::find(news.begin(), news.end(), entry) != news.end(); }
};

class CommLinkTest : public SocketFixture {
protected:
    CommunityPeer comm;
    std::shared_ptr<CommHost> commHost = std::make_shared<CommHost>();
    std::shared_ptr<RecordingTeam> team = std::make_shared<RecordingTeam>();
    WebServer* web = nullptr;
    WebServerConnector* connector = nullptr;
    Testing::WebPeer webPeer;  // started by the tests that log the web client in
    std::function<bool()> settled;  // what a second manager owes, when there is one

    CommLinkTest() { host = commHost; }

    bool LinksSettled() const override { return SocketFixture::LinksSettled() && (!settled || settled()); }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SocketFixture::SetUp());
        GameData::ResetMemoryState();
        comm.Start();
        engine.Build("WebServer", [this](Platform::GameObject& root) {
            connector = root.AddComponent<WebServerConnector>();
            web = root.AddComponent<WebServer>();
        });
        web->communityServerAddr = comm.address();
        web->communityServerKey = comm.key();
        manager->commPacketHandler = team;
        GameData::myGuildId = kTeam;
        comm.AddMember(kTeam, kUser, {0, "Kim", "pic7"});
    }

    void TearDown() override {
        Platform::LinkBase::UnsetAll();
        OrvaneProjectSettings::Unload();
        webPeer.Stop();
        comm.Stop();
        GameData::ResetMemoryState();
        SocketFixture::TearDown();
    }

    // The web client with the services as the client wires them, the settings asset pointing at the
    // web stand-in, logged in there; the stand-in's login names the community stand-in.
    void LogInToTheWebStandIn() {
        comm.ServeThrough(webPeer);
        webPeer.Start();
        OrvaneProjectSettings::SetStartServerURL_Real(webPeer.StartUrl());
        Client::WireServices();
        web->communityServerAddr.clear();
        web->communityServerKey.clear();
        bool authed = false, inited = false;
        web->SendAuth([&] { authed = true; }, nullptr);
        ASSERT_TRUE(StepUntil([&] { return authed; }));
        web->SendInit([&] { inited = true; }, nullptr);
        ASSERT_TRUE(StepUntil([&] { return inited; }));
        EXPECT_EQ(web->communityServerAddr, comm.address());
        EXPECT_EQ(web->communityServerKey, comm.key());
    }

    // Frames until pred holds; after each frame the I/O thread has a few milliseconds for what the
    // frame sent or the server answered.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames = 900) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step();
            if (WaitReal(pred, std::chrono::milliseconds(5))) return true;
        }
        return pred();
    }

    // Opens the link; returns once the login reply has been dispatched and, for a member, the
    // room's answer (which empties the stored chat list, here given a stale entry).
    void LogIn(SocketManager* m) {
        GameData::guildChatList.emplace(1);
        m->CommSocketConnect();
        ASSERT_TRUE(StepUntil([&] { return m->isCommPing; }));
        if (GameData::myGuildId > 0) {
            ASSERT_TRUE(StepUntil([&] { return GameData::guildChatList && GameData::guildChatList->empty(); }));
        }
    }
    void LogIn() { LogIn(manager); }

    // Everything the client sent before this point has reached the server: a ping goes last.
    void Drain(std::int64_t user = kUser) {
        const std::size_t pings = comm.Count(MessageId::C2CS_Ping, user);
        manager->RequestCommPing();
        ASSERT_TRUE(StepUntil([&] { return comm.Count(MessageId::C2CS_Ping, user) > pings; }));
    }

    // Rising edges of isCommRetry over the seconds: how often a reopen was asked for.
    int RetriesDuring(float seconds) {
        int retries = 0;
        bool was = manager->isCommRetry;
        const float end = Now() + seconds;
        while (Now() < end) {
            Step();
            if (manager->isCommRetry && !was) ++retries;
            was = manager->isCommRetry;
        }
        return retries;
    }

    std::vector<std::int64_t> LoginUsers() const {
        std::vector<std::int64_t> users;
        for (const auto& r : comm.Record())
            if (r.id == MessageId::C2CS_ReqLogin) users.push_back(r.userId);
        return users;
    }
};

TEST_F(CommLinkTest, LogsInWithTheGrStatusAndAMemberGetsTheRoomOfThirtyLinesInOrder) {
    std::vector<std::string> room;
    for (int i = 0; i < 30; ++i) room.push_back(CommunityPeer::ChatLine(1700000000 + i, "line " + std::to_string(i), 8));
    comm.SetRoom(kTeam, room);

    struct Case {
        const char* name;
        int teamId;
        bool pageShowing;
        std::size_t roomRequests, lines;
        int startPlays;
    };
    for (const Case& c : {Case{"a member, team page showing", kTeam, true, 1, 30, 1},
                          Case{"a member, another page", kTeam, false, 1, 30, 0},
                          Case{"no team", 0, true, 0, 0, 0}}) {
        SCOPED_TRACE(c.name);
        manager->CommSocketDestory();
        team->lines.clear();
        team->startPlays = 0;
        team->pageShowing = c.pageShowing;
        GameData::myGuildId = c.teamId;
        const std::size_t logins = comm.Count(MessageId::C2CS_ReqLogin);
        const std::size_t rooms = comm.Count(MessageId::C2CS_ReqGuildRoom);

        LogIn();
        Drain();
        EXPECT_EQ(comm.Count(MessageId::C2CS_ReqLogin), logins + 1);
        EXPECT_EQ(comm.Count(MessageId::C2CS_ReqGuildRoom), rooms + c.roomRequests);
        EXPECT_THAT(team->Texts(false), ElementsAreArray(c.teamId ? room : std::vector<std::string>{}));
        EXPECT_EQ(team->startPlays, c.startPlays);
        EXPECT_EQ(GameData::guildChatList->empty(), c.teamId != 0);  // the stale entry went with the answer
    }
    // An answer without a chat list empties the stored lines and adds none.
    GameData::myGuildId = kTeam;
    GameData::guildChatList.emplace(1);
    team->lines.clear();
    flatbuffers::FlatBufferBuilder fbb;
    fbb.Finish(CS2C_RESP_GUILD_ROOMBuilder(fbb).Finish());
    comm.SendTo(kUser, MessageId::CS2C_RespGuildRoom, Testing::Bytes(fbb.GetBufferPointer(), fbb.GetBufferPointer() + fbb.GetSize()));
    ASSERT_TRUE(StepUntil([&] { return GameData::guildChatList->empty(); }));
    EXPECT_TRUE(team->lines.empty());

    // Every login carried the user in its plain prefix and in its body, with the status "GR".
    for (const auto& r : comm.Record()) {
        if (r.id != MessageId::C2CS_ReqLogin) continue;
        EXPECT_EQ(r.userId, kUser);
        ASSERT_TRUE(r.decoded);
        EXPECT_EQ(r.As<C2CS_REQ_LOGINT>()->PlayerId, "7");
        EXPECT_EQ(r.As<C2CS_REQ_LOGINT>()->Status, "GR");
    }
}

TEST_F(CommLinkTest, ChatsSentInOneFrameLeaveTogetherOnTheNextInOrderAndTooLongATextIsRefused) {
    LogIn();
    const std::size_t sent = comm.Count(MessageId::C2CS_GuildChat);
    const std::string large(60000, 'x');  // spans several receives on both sides
    EXPECT_EQ(manager->SendCommChat("first"), std::nullopt);
    EXPECT_EQ(manager->SendCommChat("second"), std::nullopt);
    EXPECT_EQ(manager->SendCommChat(large), std::nullopt);
    EXPECT_EQ(manager->commPacketState, SocketManager::PacketState::Ready);  // nothing handed over yet
    engine.Frame();
    EXPECT_EQ(manager->commPacketState, SocketManager::PacketState::Busy);
    ASSERT_TRUE(comm.WaitFor([&] { return comm.Count(MessageId::C2CS_GuildChat) == sent + 3; }));
    std::vector<std::string> texts;
    for (const auto& r : comm.Record())
        if (r.id == MessageId::C2CS_GuildChat && r.decoded) texts.push_back(r.As<C2CS_GUILD_CHATT>()->Msg);
    EXPECT_THAT(texts, ElementsAre("first", "second", large));
    engine.Frame();
    EXPECT_EQ(manager->commPacketState, SocketManager::PacketState::Ready);

    // The server broadcasts them to the room, the sender included: live lines, in order.
    ASSERT_TRUE(StepUntil([&] { return team->Texts(true).size() == 3; }));
    const auto live = team->Texts(true);
    EXPECT_THAT(live[0], HasSubstr("|first|7"));
    EXPECT_THAT(live[1], HasSubstr("|second|7"));
    EXPECT_THAT(live[2], HasSubstr("|" + large + "|7"));

    // A text whose frame would not fit is refused with the reason; nothing goes out.
    const auto refused = manager->SendCommChat(std::string(Frame::maxBodySize, 'y'));
    ASSERT_TRUE(refused);
    EXPECT_THAT(*refused, HasSubstr("not sent"));
    EXPECT_TRUE(manager->commSokcetRequestList.empty());
    Drain();
    EXPECT_EQ(comm.Count(MessageId::C2CS_GuildChat), sent + 3);
}

TEST_F(CommLinkTest, ErrorClosesTheLinkForGoodWhateverItHoldsAndThePlainGameErrorIsIgnored) {
    LogIn();
    // 5901 on this link is taken as it comes, not decrypted, and ignored: no reopen.
    comm.SendFrame(kUser, static_cast<std::uint16_t>(MessageId::GS2C_Error), Testing::Bytes{1, 2, 3});
    CS2C_GUILD_CHATT chat;
    chat.ChatData = CommunityPeer::ChatLine(1700000000, "after", 8);
    comm.SendTo(kUser, MessageId::CS2C_GuildChat, Testing::Pack(chat));
    ASSERT_TRUE(StepUntil([&] { return team->HasLive("|after|"); }));
    EXPECT_FALSE(manager->isCommRetry);
    EXPECT_EQ(comm.LoginLinks(kUser), 1u);

    CS2C_ERRORT full;
    full.Command = "GUILD_CHAT";
    full.ErrCode = "E1";
    full.ErrData = "data";
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"error with fields", [&] { comm.SendTo(kUser, MessageId::CS2C_Error, Testing::Pack(full)); }},
        {"error without fields", [&] { comm.SendTo(kUser, MessageId::CS2C_Error, Testing::Pack(CS2C_ERRORT{})); }},
        // What the web client's server popup that says the team is gone asks for.
        {"the web client", [this] { manager->CommSocketDestory(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!manager->tcpCommConnector) LogIn();
        const std::size_t logins = comm.LoginLinks(kUser);
        c.close();
        ASSERT_TRUE(StepUntil([&] { return !manager->startCommSocekt; }));
        EXPECT_EQ(manager->tcpCommConnector, nullptr);
        EXPECT_FALSE(manager->isCommRetry);
        EXPECT_TRUE(comm.WaitFor([&] { return comm.OpenLinks(kUser) == 0; }));
        RunFor(2);
        EXPECT_EQ(comm.LoginLinks(kUser), logins);  // never reopened by itself
    }
}

TEST_F(CommLinkTest, AFaultReopensTheLinkClosingTheOldSocketAndFetchesTheRoomAgain) {
    enum class Reopen { AfterTheRetryDelay, Repeatedly };
    struct Case {
        const char* name;
        std::function<void()> inject;
        Reopen reopen;  // a live link or a dead one: the first reopen after a login waits the first delay
    };
    const Case cases[] = {
        {"a body that fails decryption", [this] { comm.SendCorrupt(kUser, MessageId::CS2C_GuildChat); },
         Reopen::AfterTheRetryDelay},
        {"the server closes the link", [this] { comm.CloseLinkOf(kUser); }, Reopen::AfterTheRetryDelay},
        {"the server refuses connects for a while",
         [this] {
             comm.SetRefuse(true);
             comm.CloseLinkOf(kUser);
             EXPECT_TRUE(WaitReal([&] { return !manager->IsCommConnected(); }));  // the loss
             // Each failed connect asks again after the retry delay, not at every fixed step.
             const int retries = RetriesDuring(2);
             EXPECT_GE(retries, 2);
             EXPECT_LE(retries, 5);
             comm.SetRefuse(false);
         },
         Reopen::Repeatedly},
    };
    LogIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t logins = comm.LoginLinks(kUser);
        const std::size_t rooms = comm.Count(MessageId::C2CS_ReqGuildRoom);
        const auto oldLink = manager->tcpCommConnector;
        c.inject();
        ASSERT_TRUE(StepUntil([&] { return manager->isCommRetry || manager->tcpCommConnector != oldLink; }));
        const float retryAt = Now();
        ASSERT_TRUE(StepUntil([&] { return manager->tcpCommConnector != oldLink && manager->tcpCommConnector; }));
        if (c.reopen == Reopen::AfterTheRetryDelay) {
            EXPECT_GE(Now() - retryAt, SocketManager::COMM_RETRY_DELAY - kTick);
        }
        ASSERT_TRUE(StepUntil([&] { return comm.LoginLinks(kUser) == logins + 1 && manager->isCommPing; }));
        ASSERT_TRUE(StepUntil([&] { return comm.Count(MessageId::C2CS_ReqGuildRoom) == rooms + 1; }));
        EXPECT_TRUE(comm.WaitFor([&] { return comm.OpenLinks(kUser) == 1; }));  // the old socket is closed
        EXPECT_EQ(manager->AbandonedCommLinkCount(), 0u);
    }
}

// A server whose frames never decrypt (another key) answers every login: each reopen waits twice
// as long as the one before, up to a minute, and a login that works starts again from the first wait.
TEST_F(CommLinkTest, ReopensWaitLongerEachTimeUntilALoginSucceeds) {
    LogIn();
    comm.SetCorruptFrames(true);
    comm.SendCorrupt(kUser, MessageId::CS2C_GuildChat);
    const std::size_t logins = comm.LoginLinks(kUser);
    // The wait from each failure (the first corrupt frame, then every login reply) to the reopen.
    const auto reopenAfterTheFailure = [&] {
        EXPECT_TRUE(StepUntil([&] { return manager->isCommRetry; }));
        SocketConnector::Ptr link = manager->tcpCommConnector;  // held: a new one never takes its address
        EXPECT_GE(RunUntil([&] { return manager->tcpCommConnector != link && manager->tcpCommConnector; }, 70), 0);
        return Now() - manager->retryCommStartTime;
    };
    const float waits[] = {0.5f, 1, 2, 4, 8, 16, 32, 60, 60};
    for (const float wait : waits) ASSERT_NEAR(reopenAfterTheFailure(), wait, kTick) << wait;
    EXPECT_TRUE(comm.WaitFor([&] { return comm.LoginLinks(kUser) >= logins + std::size(waits) - 1; }));

    // Frames that decrypt again: the next reopen logs in, and the one after it waits the first delay.
    ASSERT_TRUE(StepUntil([&] { return manager->isCommRetry; }));  // the last corrupt login reply
    comm.SetCorruptFrames(false);
    EXPECT_NEAR(reopenAfterTheFailure(), 60, kTick);
    ASSERT_TRUE(StepUntil([&] { return manager->isCommPing; }));
    comm.SendCorrupt(kUser, MessageId::CS2C_GuildChat);
    EXPECT_NEAR(reopenAfterTheFailure(), SocketManager::COMM_RETRY_DELAY, kTick);
}

TEST_F(CommLinkTest, TheKeyIsPinnedPerConnectionAndANewOneTakesEffectAtTheNextConnect) {
    LogIn();
    web->communityServerKey = "key-of-the-new-team";
    comm.SetUserKey(kUser, "key-of-the-new-team");
    manager->SendCommChat("still the old key");
    ASSERT_TRUE(StepUntil([&] { return team->HasLive("|still the old key|"); }));

    const std::size_t logins = comm.LoginLinks(kUser);
    comm.SendCorrupt(kUser, MessageId::CS2C_GuildChat);
    ASSERT_TRUE(StepUntil([&] { return comm.LoginLinks(kUser) == logins + 1 && manager->isCommPing; }));
    manager->SendCommChat("the new key");
    ASSERT_TRUE(StepUntil([&] { return team->HasLive("|the new key|"); }));
    EXPECT_EQ(manager->tcpCommConnector->secretKey(), "key-of-the-new-team");
}

TEST_F(CommLinkTest, LeavingTheLocalNetworkReopensAndClosesTheOldSocketOnceTheNewLinkIsUp) {
    LogIn();
    RunFor(0.1f);
    ASSERT_EQ(manager->network_state, 2);

    // Local network -> mobile data: a new link at once; the old socket is left open until the
    // new link has connected, then closed.
    const std::size_t logins = comm.LoginLinks(kUser);
    engine.device().SetReachability(Platform::Reachability::ReachableViaCarrierDataNetwork);
    ASSERT_TRUE(StepUntil([&] { return manager->AbandonedCommLinkCount() == 1; }));
    EXPECT_EQ(comm.OpenLinks(kUser), 1u);  // nothing closed it
    ASSERT_TRUE(StepUntil([&] { return comm.LoginLinks(kUser) == logins + 1 && manager->isCommPing; }));
    EXPECT_EQ(manager->AbandonedCommLinkCount(), 0u);
    EXPECT_TRUE(comm.WaitFor([&] { return comm.OpenLinks(kUser) == 1; }));
    EXPECT_TRUE(Platform::Log::Contains("#CommServer-CheckTransferNetwork(2->1)"));
    EXPECT_EQ(commHost->CountOf("OnRecive_CommPing"), 1u);  // the reopen cleared the ping watch

    // Mobile data -> local network: nothing is reopened.
    engine.device().SetReachability(Platform::Reachability::ReachableViaLocalAreaNetwork);
    RunFor(1);
    EXPECT_TRUE(Platform::Log::Contains("#CommServer-CheckTransferNetwork(1->2)"));
    EXPECT_EQ(comm.LoginLinks(kUser), logins + 1);

    // Local network -> none: the link waits, the ping watch starts; the network's return reopens it.
    SetReachable(false);
    RunFor(2);
    EXPECT_TRUE(manager->isCommRetry);
    EXPECT_EQ(comm.LoginLinks(kUser), logins + 1);
    EXPECT_EQ(commHost->CountOf("SetPingTime"), 1u);  // once, while no ping is outstanding
    SetReachable(true);
    ASSERT_TRUE(StepUntil([&] { return comm.LoginLinks(kUser) == logins + 2 && manager->isCommPing; }));
    EXPECT_TRUE(comm.WaitFor([&] { return comm.OpenLinks(kUser) == 1; }));

    // A new link that cannot connect: the old socket is closed all the same, a while later.
    comm.SetRefuse(true);
    engine.device().SetReachability(Platform::Reachability::ReachableViaCarrierDataNetwork);
    ASSERT_TRUE(StepUntil([&] { return manager->AbandonedCommLinkCount() == 1; }));
    RunFor(SocketManager::COMM_ABANDONED_CLOSE_AFTER - 1);
    EXPECT_EQ(manager->AbandonedCommLinkCount(), 1u);
    RunFor(1.1f);
    EXPECT_EQ(manager->AbandonedCommLinkCount(), 0u);
    EXPECT_TRUE(comm.WaitFor([&] { return comm.OpenLinks(kUser) == 0; }));
}

TEST_F(CommLinkTest, PingsEvery150SecondsOfRealTimeFromTheLoginReply) {
    manager->CommSocketConnect();
    ASSERT_TRUE(StepUntil([&] { return manager->isCommPing; }));  // the frame of the login reply
    const float loginReply = Now();
    RunFor(149);
    EXPECT_EQ(commHost->pingsSet.size(), 0u);
    ASSERT_GE(RunUntil([&] { return commHost->pingsSet.size() == 1; }, 2), 0);
    EXPECT_NEAR(commHost->pingsSet[0] - loginReply, SocketManager::COMM_PING_PERIOD, kTick);
    ASSERT_TRUE(StepUntil([&] { return comm.Count(MessageId::C2CS_Ping) == 1; }));
    ASSERT_TRUE(StepUntil([&] { return commHost->CountOf("OnRecive_CommPing") == 1; }));  // the answer
    ASSERT_GE(RunUntil([&] { return commHost->pingsSet.size() == 2; }, 155), 0);
    EXPECT_NEAR(commHost->pingsSet[1] - loginReply, 2 * SocketManager::COMM_PING_PERIOD, 2 * kTick);
}

TEST_F(CommLinkTest, TwoClientsInOneTeamSeeEachOthersChatAndMemberNews) {
    // A second client in the same process: a second manager with its own user and team state.
    auto otherHost = std::make_shared<RecordingHost>();
    otherHost->userId = "8";
    auto otherTeam = std::make_shared<RecordingTeam>();
    SocketManager::instance = nullptr;
    SocketManager* other = engine.CreateObject("OtherSocketManager")->AddComponent<SocketManager>();
    SocketManager::instance = manager;
    other->matchHost = otherHost;
    other->commPacketHandler = otherTeam;
    settled = [other] { return !other->IsCommLinkConnecting(); };
    comm.AddMember(kTeam, 8, {1, "Lee", "pic8"});

    LogIn();
    LogIn(other);
    ASSERT_TRUE(StepUntil([&] { return team->HasNews("ON|8|7,8"); }));
    EXPECT_TRUE(otherTeam->HasNews("ON|8|7,8"));

    manager->SendCommChat("hi from 7");
    other->SendCommChat("hi from 8");
    // Each line comes back to its own sender as well, on that client's link and in its own time.
    ASSERT_TRUE(StepUntil([&] {
        return otherTeam->HasLive("|hi from 7|7") && team->HasLive("|hi from 8|8") && team->HasLive("|hi from 7|7") &&
               otherTeam->HasLive("|hi from 8|8");
    }));

    comm.AddMember(kTeam, 9, {2, "Park", "pic9"});
    comm.RemoveMember(kTeam, 9, "KICK");
    for (RecordingTeam* t : {team.get(), otherTeam.get()})
        ASSERT_TRUE(StepUntil([&] { return t->HasNews("KICK|9|7,8"); }));
    EXPECT_THAT(team->news, ElementsAre("ON|7|7", "ON|8|7,8", "JOIN|1|2,9,Park,pic9|7,8", "KICK|9|7,8"));

    other->CommSocketDestory();
    ASSERT_TRUE(StepUntil([&] { return team->HasNews("OFF|8|7"); }));
}

TEST_F(CommLinkTest, OpensOnlyForAnAddressWithAHostAndAPortAndWithoutNetworkKeepsTrying) {
    struct Case {
        const char* name;
        std::string address;
        bool link;
    };
    const std::string good = comm.address();
    for (const Case& c : {Case{"host and port", good, true}, Case{"no port", "localhost", false},
                          Case{"one-letter host", "a:" + std::to_string(comm.port()), false},
                          Case{"empty", "", false}}) {
        SCOPED_TRACE(c.name);
        manager->CommSocketDestory();
        web->communityServerAddr = c.address;
        manager->CommSocketConnect();
        EXPECT_TRUE(manager->startCommSocekt);
        EXPECT_EQ(manager->tcpCommConnector != nullptr, c.link);
        // A second open while a link is connecting or up keeps it.
        const auto link = manager->tcpCommConnector;
        manager->CommSocketConnect();
        EXPECT_EQ(manager->tcpCommConnector, link);
        if (c.link) {
            EXPECT_TRUE(StepUntil([&] { return manager->isCommPing; }));
        } else {
            RunFor(1);
            EXPECT_FALSE(manager->isCommPing);
        }
    }

    manager->CommSocketDestory();
    web->communityServerAddr = good;
    SetReachable(false);
    manager->CommSocketConnect();
    EXPECT_EQ(manager->tcpCommConnector, nullptr);
    EXPECT_TRUE(manager->startCommSocekt);
    EXPECT_TRUE(manager->isCommRetry);
    EXPECT_EQ(commHost->CountOf("SetPingTime"), 1u);
    RunFor(1);
    SetReachable(true);
    ASSERT_TRUE(StepUntil([&] { return manager->isCommPing; }));

    // Leaving the team while the link waits for the network stops its retrying.
    manager->CommSocketDestory();
    SetReachable(false);
    manager->CommSocketConnect();
    manager->CommSocketDestory();
    SetReachable(true);
    RunFor(1);
    EXPECT_FALSE(manager->startCommSocekt);
    EXPECT_EQ(manager->tcpCommConnector, nullptr);
}

TEST_F(CommLinkTest, WithoutAUserIdTheLoginIsNotSentAndOutsideAMatchAPopupSaysSo) {
    struct Case {
        const char* name;
        SocketManager::GAME_STATE state;
        bool popup;
    };
    host->userId.clear();
    for (const Case& c : {Case{"match ended", SocketManager::GAME_STATE::GAME_END, false},
                          Case{"lobby", SocketManager::GAME_STATE::NONE, true}}) {
        SCOPED_TRACE(c.name);
        manager->CommSocketDestory();
        manager->gameState = c.state;
        manager->CommSocketConnect();
        ASSERT_TRUE(StepUntil([&] { return manager->IsCommConnected() && manager->CommReceiveCount() == 0; }));
        RunFor(0.5f);
        EXPECT_EQ(PopupShowing(), c.popup);
        if (c.popup) {
            EXPECT_THAT(PopupText(), HasSubstr("TEXT_SOCKET_ERROR"));
        }
    }
    EXPECT_EQ(comm.Count(MessageId::C2CS_ReqLogin), 0u);
}

TEST_F(CommLinkTest, TheCaptainsPollAsksTheWebServerEveryTenSecondsSkippedDuringPlayAndOnTheTitleScene) {
    ASSERT_NO_FATAL_FAILURE(LogInToTheWebStandIn());
    const std::int64_t user = Base::TryParseInt64(web->userID()).value_or(0);
    host->userId = web->userID();
    comm.AddMember(kTeam, user, {1, "Captain", ""});

    webPeer.SetReply("ToS_CHECK_REQJOIN_TM", ToC_CHECK_REQJOIN_TM{{}, true});
    // The lobby's team page with its room, wired to the web client's replies as the lobby wires it:
    // an answer with new requests shows the room's dot.
    Client::WireLobby();
    RegisterTeamTemplates();
    Platform::GameObject* page = engine.CreateCanvas()->AddChild("Page4");
    page->AddComponent<Platform::RectTransform>()->sizeDelta = {720, 1280};
    UILobbyTeamRoom* room = UILobbyTeam::Build(*page)->_teamRoom.get();
    ASSERT_NE(room, nullptr);
    const auto dot = [room] { return room->imgRedot && room->imgRedot->gameObject().activeSelf(); };
    const auto hideDot = [room] { room->imgRedot->gameObject().SetActive(false); };
    ASSERT_FALSE(dot());
    const auto polls = [&] { return webPeer.Requests("ToS_CHECK_REQJOIN_TM").size(); };
    // Requests go out one at a time in order: once a later one has arrived, every poll asked
    // for before it has arrived too.
    const auto pollsSoFar = [&] {
        const std::size_t refreshes = webPeer.Requests("ToS_REFRESH_TIME").size();
        web->SendRefreshTime(nullptr);
        EXPECT_TRUE(StepUntil([&] { return webPeer.Requests("ToS_REFRESH_TIME").size() > refreshes; }));
        return polls();
    };

    GameData::myGuildInfo = std::make_shared<P_GuildInfoData>();
    struct Case {
        const char* name;
        bool captain;
        std::int8_t guildType;
        std::size_t polls;
    };
    float start = 0;
    for (const Case& c : {Case{"member of an approval team", false, 1, 0}, Case{"captain of an open team", true, 0, 0},
                          Case{"captain of an approval team", true, 1, 1}}) {
        SCOPED_TRACE(c.name);
        manager->CommSocketDestory();
        GameData::isGuildCaptain = c.captain;
        GameData::myGuildInfo->guildType = c.guildType;
        manager->CommSocketConnect();  // the poll's first request goes at once
        start = GameTime();
        EXPECT_EQ(pollsSoFar(), c.polls);
    }
    const auto runTo = [&](float t) { RunFor(start + t - GameTime()); };
    ASSERT_TRUE(StepUntil([&] { return dot(); }));  // the answer: new requests wait
    EXPECT_TRUE(GameData::guildNewRequestJoin);
    hideDot();
    runTo(10.6f);
    EXPECT_EQ(pollsSoFar(), 2u);
    EXPECT_TRUE(StepUntil([&] { return dot(); })) << "each answer redraws the room";
    hideDot();

    // Skipped while a match is played, on the same rhythm: none when it ends, the next at 40 s.
    host->gamePlay = true;
    runTo(30.6f);
    host->gamePlay = false;
    EXPECT_EQ(pollsSoFar(), 2u);
    runTo(39.4f);
    EXPECT_EQ(pollsSoFar(), 2u);
    runTo(40.6f);
    EXPECT_EQ(pollsSoFar(), 3u);
    EXPECT_TRUE(StepUntil([&] { return dot(); }));

    // Skipped on the title scene, which takes the team page with it (the manager and the web client
    // outlive the switch here).
    engine.DontDestroyOnLoad(&manager->gameObject());
    engine.DontDestroyOnLoad(&web->gameObject());
    engine.LoadScene(Platform::SceneManager::TITLE);
    runTo(60.6f);
    EXPECT_EQ(pollsSoFar(), 3u);

    // Closing the link stops it.
    engine.LoadScene(Platform::SceneManager::GAME_PLAY);
    manager->CommSocketDestory();
    runTo(80.6f);
    EXPECT_EQ(pollsSoFar(), 3u);
}

// The web server's popup that says the team is gone closes the community link; the web client goes on.
TEST_F(CommLinkTest, AServerPopupWithTheCommunityCodeClosesTheCommunityLinkWithoutStopping) {
    ASSERT_NO_FATAL_FAILURE(LogInToTheWebStandIn());
    LogIn();
    ASSERT_TRUE(manager->IsCommConnected());
    webPeer.ScheduleFault(Testing::WebFault::ServerErrorPopup, "ToS_REFRESH", 1,
                          P_Popup{"ERROR", "TEXT_10902", "Team", "Left the team", "OK,", "", "", {}});
    web->SendRefreshData(nullptr);
    ASSERT_TRUE(StepUntil([&] { return PopupShowing(); }));
    EXPECT_FALSE(manager->IsCommConnected());
    EXPECT_FALSE(web->isWebServerError);
    EXPECT_EQ(PopupText(), "Left the team");
    EXPECT_TRUE(Platform::Log::Contains("UISystemPopup : Open <Left the team>"));  // the developer log has it too
}

TEST(PingObjectTest, TheFirstCheckOnlyArmsThenTheCallbackRunsOncePerPeriod) {
    Testing::TestEngine engine(0.1f);
    int runs = 0;
    PingObject ping(150, [&] { ++runs; });
    struct Check {
        float at;
        int runs;
        bool armed;
    };
    // Armed at 0.5 (until 150.5); fires after that, then re-arms on the next check (until 300.8).
    for (const Check& c : {Check{0.5f, 0, true}, Check{150.4f, 0, true}, Check{150.6f, 1, false},
                           Check{150.8f, 1, true}, Check{300.7f, 1, true}, Check{300.9f, 2, false}}) {
        engine.RunFor(c.at - engine.clock().realtimeSinceStartup());
        ping.PingChecking();
        EXPECT_EQ(runs, c.runs) << c.at;
        EXPECT_EQ(ping._check, c.armed) << c.at;
    }
}

}  // namespace
}  // namespace Brindle::SocketTesting
