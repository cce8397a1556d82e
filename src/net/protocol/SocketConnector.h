#pragma once

#include "Enums_generated.h"
#include "net/protocol/Frame.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <asio/strand.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brindle {

// One TCP client link to one server, serving one connection: resolve, connect, one receive
// outstanding, frame cutting, a write queue with one write outstanding. It knows nothing of the
// bodies. Connect, Send and Destroy are called on the owner's thread; every socket operation
// runs on the connector's strand of the I/O context, and every event is raised there, never on
// the owner's thread. After Destroy (or a newer Connect) a completion that still runs raises no
// event and starts nothing: each connection has its own generation number, and pending
// operations share ownership of the connector, so they never touch freed memory.
//
// Events are raised under the connector's event lock, which Destroy also takes: once Destroy
// has returned, no event of the ended connection is running or will run. So the owner must not
// call Destroy while holding a lock that its event handlers take (a handler may call Destroy).
class SocketConnector : public std::enable_shared_from_this<SocketConnector> {
public:
    using Ptr = std::shared_ptr<SocketConnector>;
    using Bytes = std::vector<std::uint8_t>;

    static constexpr std::string_view TYPE_GAME = "Game";
    static constexpr std::string_view TYPE_COMM = "Comm";
    static constexpr std::size_t headerSize = Frame::headerSize;
    static constexpr std::size_t hashSize = Frame::hashSize;

    // Receive state: one buffer of BufferSize bytes, made once with the connector.
    struct StateObject {
        static constexpr std::size_t BufferSize = 32768;
        std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(BufferSize);
    };

    // A failure handed to onException. socketError holds its Windows Sockets number when the
    // failure is a socket error, and is empty for any other failure.
    struct Exception {
        std::string message;
        std::optional<int> socketError;
    };

    // Name resolution, replaceable for tests; must call done exactly once, on any thread.
    using ResolveDone = std::function<void(std::error_code, std::vector<asio::ip::tcp::endpoint>)>;
    using Resolver = std::function<void(asio::io_context&, const std::string& host, const std::string& port,
                                        ResolveDone done)>;

    // Subscribe before Connect; Destroy unsubscribes all but onDisconnect.
    std::function<void(const std::string& type, const std::string& address)> onConnect;
    std::function<void(const std::string& type, const Ptr& connector)> onDisconnect;
    std::function<void(const std::string& type, const Exception& e, const Ptr& connector, const std::string& log)>
        onException;
    std::function<void(const std::string& type, Protocol::MessageId id, Bytes body)> packetParser;
    std::function<void(const std::string& text)> onLog;

    static Ptr Create(asio::io_context& io, Resolver resolver = {});
    ~SocketConnector();

    // Starts resolving and connecting; returns at once. Only the first call on a connector counts.
    void Connect(std::string_view type, std::string_view host, int port, std::string_view key);
    // Frames the body and queues it for sending; nothing while not connected. A body too long
    // for the 16-bit length is refused (logged) instead of being sent with a wrapped length.
    void Send(Protocol::MessageId messageId, std::span<const std::uint8_t> body);
    // Ends the link; with isClose the socket is closed when it is connected or marked to close.
    void Destroy(bool isClose);
    // Ends the link as Destroy(true) does (no event runs once it has returned), except that the
    // frames handed to Send before the call still go out: the socket then shuts its sending side
    // and closes when the peer has closed too, or the limit (kFlushLimit) after the call at the
    // latest. What arrives meanwhile is dropped. A link that is not connected is destroyed at once.
    static constexpr std::chrono::milliseconds kFlushLimit{2000};
    void DestroyAfterSending(std::chrono::milliseconds limit = kFlushLimit);

    bool isConnected() const { return isConnected_.load(); }
    bool isClose() const { return isClose_.load(); }
    void setClose(bool v) { isClose_.store(v); }
    const std::string& type() const { return type_; }
    const std::string& secretKey() const { return secretKey_; }

private:
    SocketConnector(asio::io_context& io, Resolver resolver);

    void OnResolved(std::uint64_t gen, std::error_code ec, std::vector<asio::ip::tcp::endpoint> endpoints);
    void OnConnected(std::uint64_t gen, std::error_code ec);
    void StartReceive(std::uint64_t gen);
    void OnReceived(std::uint64_t gen, std::error_code ec, std::size_t n);
    void Deliver(std::uint64_t gen, std::uint16_t id, std::span<const std::uint8_t> body);
    void Enqueue(std::uint64_t gen, Bytes frame);
    void WriteNext(std::uint64_t gen);
    void Fail(std::uint64_t gen, const Exception& e);
    void RaiseDisconnect(std::uint64_t gen);
    void Log(std::uint64_t gen, const std::string& text);
    void CloseSocket();
    void StartDrain(std::uint64_t gen);
    bool Current(std::uint64_t gen) const { return generation_.load() == gen; }
    // The ended connection whose queued frames are still being written (see DestroyAfterSending).
    bool Draining(std::uint64_t gen) const { return drainGeneration_.load() == gen; }

    asio::io_context& io_;
    asio::strand<asio::io_context::executor_type> strand_;
    Resolver resolver_;

    // Owned by the strand.
    std::optional<asio::ip::tcp::socket> client_;
    asio::ip::tcp::endpoint endPoint_;
    StateObject state_;
    FrameCutter cutter_;
    std::deque<Bytes> writeQueue_;
    bool writing_ = false;
    std::uint16_t sendDataLength_ = 0;
    std::optional<asio::steady_timer> drainTimer_;

    std::string type_;
    std::string secretKey_;
    std::atomic<bool> isConnected_{false};
    std::atomic<bool> isClose_{false};
    std::atomic<bool> hasSocket_{false};
    std::atomic<std::uint64_t> generation_{0};
    std::atomic<bool> disconnectRaised_{false};
    std::atomic<std::uint64_t> drainGeneration_{0};  // 0: none (connections count from 1)
    bool used_ = false; // under eventMutex_
    std::recursive_mutex eventMutex_;
};

} // namespace Brindle
