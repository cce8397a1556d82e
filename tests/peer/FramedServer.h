#pragma once
// A loopback TCP server that speaks the game and community links' transport: frames cut by the
// client's own frame cutter, bodies under the client's own cipher, each connection's key fixed by
// its login frame (whose plain prefix names the user). One asio thread runs every connection;
// the owner's hooks run on it. Public operations may be called from any thread.
//
//   class MyPeer : public FramedServer { ...hooks... };
//   MyPeer peer;
//   int port = peer.Start();            // 127.0.0.1, a port chosen by the OS
//   peer.Send(link, 5002, body);        // encrypted with the link's key
//   peer.SetRefuse(true);               // connects are refused until switched back
// A standard header first: asio chooses its allocator from the library's configuration, and every
// file that includes it must see the same choice.
#include <cstddef>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Brindle::Testing {

using Bytes = std::vector<std::uint8_t>;
using LinkId = int;

class FramedServer {
public:
    FramedServer();
    virtual ~FramedServer();
    FramedServer(const FramedServer&) = delete;
    FramedServer& operator=(const FramedServer&) = delete;

    // Listens on 127.0.0.1 (port 0: one chosen by the OS) and returns the port.
    int Start(int port = 0);
    // Closes every connection and ends the thread. Owners call it first in their destructor.
    void Stop();
    int port() const { return port_; }
    static std::string host() { return "127.0.0.1"; }

    // Without a listener the system refuses connects; switching back listens on the same port.
    void SetRefuse(bool refuse);
    // Every connection is accepted and closed at once, before it can carry anything, until
    // switched back.
    void SetCloseAfterConnect(bool close);
    std::size_t AcceptedLinks() const;  // connections accepted so far

    // Each is carried out on the server's thread, in call order.
    void Send(LinkId link, std::uint16_t id, Bytes plainBody);   // encrypted with the link's key
    void SendPlain(LinkId link, std::uint16_t id, Bytes body);   // the body as given
    void SendBytes(LinkId link, Bytes bytes);                    // raw bytes, no framing
    void Close(LinkId link);
    std::size_t OpenLinkCount() const;
    // Runs `work` on the server's thread once `delay` has passed; never once the server stopped.
    void After(std::chrono::milliseconds delay, std::function<void()> work);

    // For tests that keep a client in step with the server: the frames written so far to the links
    // a user logged in on, and whether every send asked for has been written (or dropped with its link).
    std::size_t WrittenTo(std::int64_t userId) const;
    bool AllSendsWritten() const { return pendingSends_.load() == 0; }

    // A body that fails decryption under any key: one whole block whose padding is invalid.
    static Bytes CorruptCipherText(const std::string& key);

protected:
    // Hooks, on the server's thread.
    // Frames whose body starts with the plain login prefix.
    virtual bool IsLogin(std::uint16_t id) const = 0;
    // The key of a link that logs in (the prefix's user id); nothing closes the link.
    virtual std::optional<std::string> LinkKey(LinkId link, std::uint16_t id, std::int64_t userId) = 0;
    // One frame, decrypted with the link's key (nothing when it did not decrypt).
    virtual void OnFrame(LinkId link, std::int64_t userId, std::uint16_t id, const std::optional<Bytes>& plain) = 0;
    virtual void OnLinkClosed(LinkId /*link*/, std::int64_t /*userId*/) {}

private:
    struct Conn;
    void Listen();
    void Accept();
    void Read(const std::shared_ptr<Conn>& c);
    void OnBytes(const std::shared_ptr<Conn>& c, std::size_t n);
    void HandleFrame(const std::shared_ptr<Conn>& c, std::uint16_t id, const Bytes& body);
    void Write(const std::shared_ptr<Conn>& c, Bytes bytes);
    void WriteNext(const std::shared_ptr<Conn>& c);
    void CloseConn(const std::shared_ptr<Conn>& c);
    std::shared_ptr<Conn> Find(LinkId link) const;  // server thread

    asio::io_context io_;
    std::optional<asio::ip::tcp::acceptor> acceptor_;
    std::optional<asio::ip::tcp::socket> placeholder_;  // holds the port while refusing
    std::thread thread_;
    std::map<LinkId, std::shared_ptr<Conn>> conns_;  // server thread
    LinkId nextLink_ = 1;
    int port_ = 0;
    mutable std::mutex countMutex_;
    std::size_t openLinks_ = 0;
    std::size_t acceptedLinks_ = 0;
    std::atomic<bool> closeAfterConnect_{false};
    std::map<std::int64_t, std::size_t> written_;  // by user, under countMutex_
    std::atomic<std::size_t> pendingSends_{0};
    std::atomic<bool> running_{false};
};

}  // namespace Brindle::Testing
