// The community link's transport in the socket manager (its queue, cipher, dispatch and paced
// sends), and the ping timer.
#include "SocketTestSupport.h"

#include <mutex>

namespace Brindle::SocketTesting {
namespace {

using ::testing::ElementsAre;
using namespace Brindle::Protocol;

constexpr const char* kCommKey = "community-key";

// A community server that takes the login's user, keys every link with kCommKey and keeps
// what arrives.
class CommEndpoint : public Testing::FramedServer {
public:
    ~CommEndpoint() override { Stop(); }
    struct Frame {
        std::int64_t userId;
        std::uint16_t id;
        std::optional<Testing::Bytes> plain;
    };
    std::vector<Frame> Frames() const {
        std::lock_guard lock(mutex_);
        return frames_;
    }
    Testing::LinkId link() const {
        std::lock_guard lock(mutex_);
        return link_;
    }

protected:
    bool IsLogin(std::uint16_t id) const override { return id == static_cast<std::uint16_t>(MessageId::C2CS_ReqLogin); }
    std::optional<std::string> LinkKey(Testing::LinkId link, std::uint16_t, std::int64_t) override {
        std::lock_guard lock(mutex_);
        link_ = link;
        return std::string(kCommKey);
    }
    void OnFrame(Testing::LinkId, std::int64_t userId, std::uint16_t id, const std::optional<Testing::Bytes>& plain) override {
        std::lock_guard lock(mutex_);
        frames_.push_back({userId, id, plain});
    }

private:
    mutable std::mutex mutex_;
    std::vector<Frame> frames_;
    Testing::LinkId link_ = 0;
};

class RecordingCommHandler : public CommPacketHandler {
public:
    std::vector<std::string> calls;
    void OnRespLogin(const CS2C_RESP_LOGIN&) override { calls.push_back("RespLogin"); }
    void OnStatusUpdated(const CS2C_STATUS_UPDATED&) override { calls.push_back("StatusUpdated"); }
    void OnRespGuildRoom(const CS2C_RESP_GUILD_ROOM& m) override {
        calls.push_back("RespGuildRoom " + std::to_string(m.ChatList() ? m.ChatList()->size() : 0));
    }
    void OnGuildChat(const CS2C_GUILD_CHAT& m) override { calls.push_back("GuildChat " + m.ChatData()->str()); }
    void OnGuildMemberChanged(const CS2C_GUILD_MEMBER_CHANGED&) override { calls.push_back("GuildMemberChanged"); }
    void OnNotification(const CS2C_NOTIFICATION&) override { calls.push_back("Notification"); }
    void OnCommError() override { calls.push_back("Error"); }
    void OnCommPing() override { calls.push_back("Ping"); }
    void OnCommLinkConnected() override { calls.push_back("Connected"); }
    void OnCommLinkDisconnected() override { calls.push_back("DisConnected"); }
    void OnCommLinkException() override { calls.push_back("Exception"); }
};

class CommLinkTest : public SocketFixture {
protected:
    CommEndpoint comm;
    std::shared_ptr<RecordingCommHandler> commHandler = std::make_shared<RecordingCommHandler>();
};

TEST_F(CommLinkTest, DecryptsWithTheCommunityKeyDispatchesOneItemAStepAndPacesItsSends) {
    const int port = comm.Start();
    manager->commPacketHandler = commHandler;
    manager->tcpCommConnector =
        manager->Connect(nullptr, SocketConnector::TYPE_COMM, Testing::FramedServer::host(), port, kCommKey);
    manager->startCommSocekt = true;
    ASSERT_TRUE(WaitReal([&] { return manager->CommReceiveCount() == 1; }));
    ASSERT_GE(RunUntil([&] { return manager->CommReceiveCount() == 0; }), 0);
    EXPECT_THAT(commHandler->calls, ElementsAre("Connected"));

    // Two frames sent in one frame leave together in the next, in order.
    manager->SendCommPacket(MessageId::C2CS_ReqLogin, Build::C2CS_ReqLogin("7"));
    manager->SendCommPacket(MessageId::C2CS_GuildChat, Build::C2CS_GuildChat("hello team"));
    EXPECT_EQ(manager->commPacketState, SocketManager::PacketState::Ready);
    engine.Frame();
    EXPECT_EQ(manager->commPacketState, SocketManager::PacketState::Busy);
    ASSERT_TRUE(WaitReal([&] { return comm.Frames().size() == 2; }));
    const auto frames = comm.Frames();
    EXPECT_EQ(frames[0].id, static_cast<std::uint16_t>(MessageId::C2CS_ReqLogin));
    EXPECT_EQ(frames[0].userId, kUser);
    ASSERT_TRUE(frames[0].plain);
    EXPECT_EQ(ReadVerified<C2CS_REQ_LOGIN>(*frames[0].plain)->Status()->str(), "GR");
    ASSERT_TRUE(frames[1].plain);
    EXPECT_EQ(ReadVerified<C2CS_GUILD_CHAT>(*frames[1].plain)->Msg()->str(), "hello team");
    engine.Frame();
    EXPECT_EQ(manager->commPacketState, SocketManager::PacketState::Ready);

    // 5901 is taken as it comes and not handled; a body that fails decryption is an exception.
    CS2C_GUILD_CHATT chat;
    chat.ChatData = "Kim: hi";
    CS2C_RESP_GUILD_ROOMT room;
    room.ChatList = {"a", "b", "c"};
    comm.Send(comm.link(), static_cast<std::uint16_t>(MessageId::CS2C_GuildChat), Pack(chat));
    comm.SendPlain(comm.link(), static_cast<std::uint16_t>(MessageId::GS2C_Error), Pack(GS2C_ERRORT{}));
    comm.SendPlain(comm.link(), static_cast<std::uint16_t>(MessageId::CS2C_GuildChat),
                   Testing::FramedServer::CorruptCipherText(kCommKey));
    comm.Send(comm.link(), static_cast<std::uint16_t>(MessageId::CS2C_RespGuildRoom), Pack(room));
    ASSERT_TRUE(WaitReal([&] { return manager->CommReceiveCount() == 4; }));
    ASSERT_GE(RunUntil([&] { return manager->CommReceiveCount() == 0; }), 0);
    EXPECT_THAT(commHandler->calls, ElementsAre("Connected", "GuildChat Kim: hi", "Exception", "RespGuildRoom 3"));

    manager->CommSocketDestory();
    EXPECT_EQ(manager->tcpCommConnector, nullptr);
    EXPECT_FALSE(manager->startCommSocekt);
    EXPECT_TRUE(WaitReal([&] { return comm.OpenLinkCount() == 0; }));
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
