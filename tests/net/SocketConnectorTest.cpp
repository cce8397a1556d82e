#include "net/protocol/SocketConnector.h"

#include "platform/io/IoThread.h"
#include "support/Wait.h"

#include <asio/read.hpp>
#include <asio/write.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Brindle {
namespace {

using asio::ip::tcp;
using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// Everything the connector raised, recorded from the I/O thread.
struct Events {
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::string> connects;
    int disconnects = 0;
    std::vector<SocketConnector::Exception> exceptions;
    std::vector<std::pair<std::uint16_t, Bytes>> frames;
    std::vector<std::string> logs;
    std::thread::id eventThread;

    void Attach(SocketConnector& c) {
        c.onConnect = [this](const std::string&, const std::string& a) { Add([&] { connects.push_back(a); }); };
        c.onDisconnect = [this](const std::string&, const SocketConnector::Ptr&) { Add([&] { ++disconnects; }); };
        c.onException = [this](const std::string&, const SocketConnector::Exception& e, const SocketConnector::Ptr&,
                               const std::string&) { Add([&] { exceptions.push_back(e); }); };
        c.packetParser = [this](const std::string&, Protocol::MessageId id, Bytes body) {
            Add([&] { frames.emplace_back(static_cast<std::uint16_t>(id), std::move(body)); });
        };
        c.onLog = [this](const std::string& t) { Add([&] { logs.push_back(t); }); };
    }
    template <class F>
    void Add(F f) {
        std::lock_guard l(m);
        eventThread = std::this_thread::get_id();
        f();
        cv.notify_all();
    }
    // Waits for a condition with a bound in real time; false when it did not come true.
    template <class P>
    bool WaitFor(P pred) {
        std::unique_lock l(m);
        return cv.wait_for(l, Testing::kRealWaitBound, pred);
    }
};

// A listening loopback peer on an OS-chosen port, driven synchronously from the test thread.
struct Peer {
    asio::io_context io;
    tcp::acceptor acceptor;
    std::optional<tcp::socket> conn;
    explicit Peer(const tcp::endpoint& ep = {asio::ip::address_v4::loopback(), 0}) : acceptor(io, ep) {}
    int port() const { return acceptor.local_endpoint().port(); }
    void Accept() {
        conn.emplace(io);
        acceptor.accept(*conn);
        conn->set_option(tcp::no_delay(true));
    }
    void Write(std::span<const std::uint8_t> b) { asio::write(*conn, asio::buffer(b.data(), b.size())); }
    Bytes ReadExactly(std::size_t n) {
        Bytes b(n);
        asio::read(*conn, asio::buffer(b));
        return b;
    }
    Bytes ReadToEnd() {
        Bytes all;
        std::error_code ec;
        std::array<std::uint8_t, 4096> buf;
        for (;;) {
            std::size_t n = conn->read_some(asio::buffer(buf), ec);
            if (ec) break;
            all.insert(all.end(), buf.begin(), buf.begin() + n);
        }
        return all;
    }
};

Bytes FrameOf(std::uint16_t id, std::size_t n) {
    Bytes body(n);
    for (std::size_t i = 0; i < n; ++i) body[i] = static_cast<std::uint8_t>(i * 7 + id);
    return *Frame::Build(id, body);
}

Bytes BodyOf(const Bytes& frame) { return Bytes(frame.begin() + 4, frame.end()); }

using Testing::WaitReal;

class SocketConnectorTest : public ::testing::Test {
protected:
    Platform::IoThread ioThread; // declared first: outlives every connector below
    Events events;
    Peer peer;
    SocketConnector::Ptr link = SocketConnector::Create(ioThread.context());

    void ConnectToPeer() {
        events.Attach(*link);
        link->Connect(SocketConnector::TYPE_GAME, "127.0.0.1", peer.port(), "key");
        peer.Accept();
        ASSERT_TRUE(events.WaitFor([&] { return !events.connects.empty(); }));
    }
    void TearDown() override { link->Destroy(true); }
};

TEST_F(SocketConnectorTest, ConnectsAndDeliversSplitFramesInOrderOnTheIoThread) {
    ConnectToPeer();
    EXPECT_EQ(events.connects[0], "127.0.0.1:" + std::to_string(peer.port()));
    EXPECT_TRUE(link->isConnected());
    EXPECT_EQ(link->secretKey(), "key");

    // Every split point of header and body, each frame only complete after its second part.
    std::vector<Bytes> sent;
    const Bytes frame = FrameOf(2000, 6);
    for (std::size_t split = 1; split < frame.size(); ++split) {
        auto f = FrameOf(static_cast<std::uint16_t>(2000 + split), 6);
        peer.Write(std::span(f).first(split));
        peer.Write(std::span(f).subspan(split));
        sent.push_back(f);
        ASSERT_TRUE(events.WaitFor([&] { return events.frames.size() == split; })) << split;
    }
    // Three frames in one write, an empty body among them.
    Bytes three;
    for (auto f : {FrameOf(5011, 20), FrameOf(5012, 0), FrameOf(5020, 3)}) {
        three.insert(three.end(), f.begin(), f.end());
        sent.push_back(f);
    }
    peer.Write(three);
    // A body of 65,535 bytes: longer than one receive, its length read as 65,535.
    sent.push_back(FrameOf(1104, 65535));
    peer.Write(sent.back());
    ASSERT_TRUE(events.WaitFor([&] { return events.frames.size() == sent.size(); }));
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(events.frames[i].first, sent[i][2] | (sent[i][3] << 8)) << i;
        EXPECT_EQ(events.frames[i].second, BodyOf(sent[i])) << i;
    }
    EXPECT_NE(events.eventThread, std::this_thread::get_id());
    EXPECT_TRUE(events.exceptions.empty());
}

TEST_F(SocketConnectorTest, SkipsIdentifiersUpTo1000) {
    ConnectToPeer();
    Bytes stream;
    for (std::uint16_t id : {0, 1, 1000, 1001, 0, 5001})
        for (auto b : FrameOf(id, 5)) stream.push_back(b);
    peer.Write(stream);
    ASSERT_TRUE(events.WaitFor([&] { return events.frames.size() == 2; }));
    EXPECT_EQ(events.frames[0].first, 1001);
    EXPECT_EQ(events.frames[1].first, 5001);
    EXPECT_EQ(events.frames[1].second, BodyOf(FrameOf(5001, 5)));
}

TEST_F(SocketConnectorTest, SendsFramesInOrderAndRefusesOversizedBodies) {
    ConnectToPeer();
    Bytes expected;
    for (int i = 0; i < 50; ++i) {
        Bytes body(static_cast<std::size_t>(i * 37), static_cast<std::uint8_t>(i));
        link->Send(Protocol::MessageId::C2GS_PlayAction, body);
        auto f = *Frame::Build(3011, body);
        expected.insert(expected.end(), f.begin(), f.end());
    }
    link->Send(Protocol::MessageId::C2GS_ActionDone, Bytes(65536)); // refused
    Bytes max(65535, 0xAB);
    link->Send(Protocol::MessageId::C2GS_ActionDone, max);
    auto f = *Frame::Build(3012, max);
    expected.insert(expected.end(), f.begin(), f.end());
    EXPECT_EQ(peer.ReadExactly(expected.size()), expected);
    ASSERT_TRUE(events.WaitFor([&] { return !events.logs.empty(); }));
    EXPECT_NE(events.logs[0].find("refused"), std::string::npos);
}

TEST_F(SocketConnectorTest, PeerCloseRaisesOneDisconnectAndNoException) {
    ConnectToPeer();
    peer.conn->close();
    ASSERT_TRUE(events.WaitFor([&] { return events.disconnects == 1; }));
    // Sends into the closed connection fail sooner or later; the link ends without a second event.
    ASSERT_TRUE(WaitReal([&] {
        link->Send(Protocol::MessageId::C2GS_Heartbeat, Bytes(8));
        return !link->isConnected();
    }));
    link->Destroy(true);
    std::lock_guard l(events.m);
    EXPECT_EQ(events.disconnects, 1);
    EXPECT_TRUE(events.exceptions.empty());
}

// A reset is a disconnect-class socket error: the link marks itself to close and ends itself.
TEST_F(SocketConnectorTest, PeerResetRaisesOneDisconnectAndClosesTheLink) {
    ConnectToPeer();
    peer.conn->set_option(asio::socket_base::linger(true, 0));
    peer.conn->close(); // RST instead of FIN
    ASSERT_TRUE(events.WaitFor([&] { return events.disconnects == 1 && !events.logs.empty(); }));
    EXPECT_TRUE(link->isClose());
    EXPECT_FALSE(link->isConnected());
    std::lock_guard l(events.m);
    EXPECT_EQ(events.logs[0], "Game Socket Close");
    EXPECT_TRUE(events.exceptions.empty());
}

// The owner may end the link from inside an event: frames behind it in the same receive are
// not delivered.
TEST_F(SocketConnectorTest, DestroyInsideAnEventStopsDelivery) {
    ConnectToPeer();
    link->packetParser = [&](const std::string&, Protocol::MessageId id, Bytes body) {
        events.Add([&] { events.frames.emplace_back(static_cast<std::uint16_t>(id), std::move(body)); });
        link->Destroy(true);
    };
    Bytes three;
    for (std::uint16_t id : {5011, 5012, 5020})
        for (auto b : FrameOf(id, 4)) three.push_back(b);
    peer.Write(three);
    EXPECT_TRUE(peer.ReadToEnd().empty()); // the link closes its socket
    ASSERT_TRUE(events.WaitFor([&] { return !events.logs.empty(); }));
    std::lock_guard l(events.m);
    ASSERT_EQ(events.frames.size(), 1u);
    EXPECT_EQ(events.frames[0].first, 5011);
    EXPECT_EQ(events.logs, std::vector<std::string>{"Game Socket Close"});
}

TEST_F(SocketConnectorTest, NothingIsSentBeforeConnectOrAfterDestroy) {
    events.Attach(*link);
    link->Send(Protocol::MessageId::C2GS_Heartbeat, Bytes(4)); // never connected: nothing
    link->Connect(SocketConnector::TYPE_COMM, "127.0.0.1", peer.port(), "");
    peer.Accept();
    ASSERT_TRUE(events.WaitFor([&] { return !events.connects.empty(); }));
    link->Send(Protocol::MessageId::C2CS_Ping, Bytes(3, 9));
    const auto first = *Frame::Build(1010, Bytes(3, 9));
    EXPECT_EQ(peer.ReadExactly(first.size()), first);
    link->Destroy(true);
    link->Send(Protocol::MessageId::C2CS_Ping, Bytes(3, 9));
    EXPECT_TRUE(peer.ReadToEnd().empty()); // the close arrives, nothing before it
    std::lock_guard l(events.m);
    ASSERT_EQ(events.logs.size(), 1u);
    EXPECT_EQ(events.logs[0], "Comm Socket Close");
}

// A link ended after sending still writes every frame handed over before the end, then shuts its
// sending side (the peer reads them and then the end); what the peer sends meanwhile is dropped
// unread, no event is raised, and the socket closes when the peer closes, or after the limit when
// it never does (a short one here: the wait is the link's own timer in real time).
TEST_F(SocketConnectorTest, EndingAfterSendingWritesWhatWasHandedOverFirst) {
    constexpr auto limit = 300ms;
    for (const bool peerCloses : {true, false}) {
        SCOPED_TRACE(peerCloses ? "the peer closes" : "the peer stays");
        link = SocketConnector::Create(ioThread.context());
        ConnectToPeer();
        const std::size_t logsBefore = events.logs.size();
        Bytes expected;
        for (int i = 0; i < 30; ++i) {
            Bytes body(static_cast<std::size_t>(i * 311 + 1), static_cast<std::uint8_t>(i));
            link->Send(Protocol::MessageId::C2GS_ExitGame, body);
            auto f = *Frame::Build(3014, body);
            expected.insert(expected.end(), f.begin(), f.end());
        }
        const auto start = std::chrono::steady_clock::now();
        link->DestroyAfterSending(peerCloses ? SocketConnector::kFlushLimit : limit);
        peer.Write(FrameOf(5001, 8));  // arrives after the end: dropped unread
        link->Send(Protocol::MessageId::C2GS_Heartbeat, Bytes(8));  // after the end: never sent

        EXPECT_EQ(peer.ReadToEnd(), expected);
        std::weak_ptr<SocketConnector> weak = link;
        link.reset();
        if (peerCloses) peer.conn->close();
        ASSERT_TRUE(WaitReal([&] { return weak.expired(); }));
        if (!peerCloses) {
            EXPECT_GE(std::chrono::steady_clock::now() - start, limit);
        }
        peer.conn.reset();

        std::lock_guard l(events.m);
        EXPECT_TRUE(events.frames.empty());
        EXPECT_EQ(events.disconnects, 0);
        EXPECT_TRUE(events.exceptions.empty());
        ASSERT_EQ(events.logs.size(), logsBefore + 1);
        EXPECT_EQ(events.logs.back(), "Game Socket Close after sending");
        events.connects.clear();
    }
    link = SocketConnector::Create(ioThread.context());
}

// Completions that outlive Destroy raise nothing and release the connector; dropping the last
// handle of a connector with a receive pending is harmless.
TEST_F(SocketConnectorTest, CompletionsAfterDestroyRaiseNothing) {
    ConnectToPeer();
    link->Destroy(false); // the socket stays open, the receive stays pending
    peer.Write(FrameOf(5011, 10));
    std::weak_ptr<SocketConnector> weak = link;
    ASSERT_TRUE(WaitReal([&] { return weak.use_count() == 1; })); // the pending receive has finished
    peer.conn->close();
    {
        std::lock_guard l(events.m);
        EXPECT_TRUE(events.frames.empty());
        EXPECT_EQ(events.disconnects, 0);
    }

    Peer other;
    auto second = SocketConnector::Create(ioThread.context());
    Events e2;
    e2.Attach(*second);
    second->Connect(SocketConnector::TYPE_GAME, "127.0.0.1", other.port(), "k");
    other.Accept();
    ASSERT_TRUE(e2.WaitFor([&] { return !e2.connects.empty(); }));
    weak = second;
    second.reset(); // the I/O thread still owns it through its pending receive
    other.Write(FrameOf(5001, 0));
    other.conn->close();
    ASSERT_TRUE(WaitReal([&] { return weak.expired(); })); // peer close ends the receive chain
    std::lock_guard l(e2.m); // the last events happen-before the checks
    EXPECT_EQ(e2.disconnects, 1);
}

// Which events a failed connection attempt raises.
TEST(SocketConnectorFailures, ConnectFailuresAreClassified) {
    Platform::IoThread ioThread;
    int closedPort;
    {
        Peer p;
        closedPort = p.port();
    }
    auto emptyResolver = [](asio::io_context&, const std::string&, const std::string&, SocketConnector::ResolveDone d) {
        d({}, {});
    };
    auto failingResolver = [](asio::io_context&, const std::string&, const std::string&, SocketConnector::ResolveDone d) {
        d(asio::error::host_not_found, {});
    };
    struct Case {
        const char* name;
        SocketConnector::Resolver resolver;
        bool disconnect;
        std::optional<int> socketError;
    };
    const Case cases[] = {
        {"refused", {}, true, std::nullopt},
        {"host not found", failingResolver, true, std::nullopt},
        {"no usable address", emptyResolver, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Events events;
        auto link = SocketConnector::Create(ioThread.context(), c.resolver);
        events.Attach(*link);
        link->Connect(SocketConnector::TYPE_GAME, "127.0.0.1", closedPort, "k");
        ASSERT_TRUE(events.WaitFor([&] { return events.disconnects + events.exceptions.size() > 0; }));
        EXPECT_EQ(events.disconnects, c.disconnect ? 1 : 0);
        EXPECT_EQ(events.exceptions.size(), c.disconnect ? 0u : 1u);
        if (!c.disconnect) {
            EXPECT_FALSE(events.exceptions[0].socketError);
        } else if (!events.exceptions.empty()) {
            ADD_FAILURE() << events.exceptions[0].message << " " << events.exceptions[0].socketError.value_or(-1);
        }
        EXPECT_TRUE(events.connects.empty());
        EXPECT_FALSE(link->isConnected());
        link->Destroy(true);
    }
}

TEST(SocketConnectorFailures, ConnectsOverIpv6) {
    std::error_code ec;
    asio::io_context probe;
    tcp::acceptor a(probe);
    a.open(tcp::v6(), ec);
    if (!ec) a.bind({asio::ip::address_v6::loopback(), 0}, ec);
    if (ec) GTEST_SKIP() << "no IPv6 loopback here";
    a.close();
    Platform::IoThread ioThread;
    Peer peer(tcp::endpoint{asio::ip::address_v6::loopback(), 0});
    Events events;
    auto link = SocketConnector::Create(ioThread.context());
    events.Attach(*link);
    link->Connect(SocketConnector::TYPE_COMM, "::1", peer.port(), "k");
    peer.Accept();
    ASSERT_TRUE(events.WaitFor([&] { return !events.connects.empty(); }));
    EXPECT_EQ(events.connects[0], "::1:" + std::to_string(peer.port()));
    peer.Write(FrameOf(1101, 8));
    ASSERT_TRUE(events.WaitFor([&] { return events.frames.size() == 1; }));
    link->Destroy(true);
}

} // namespace
} // namespace Brindle
