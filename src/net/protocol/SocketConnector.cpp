/*
 * Runs one TCP connection from name lookup to close and reports it through callbacks. Connect
 * resolves, opens and connects, then a receive loop feeds the frame cutter, while Send posts
 * frames to a queue written one at a time. Socket, queue and cutter are worked on the strand;
 * callbacks run under eventMutex_, which nested calls take again, so it has to be recursive. Each
 * asynchronous step carries the generation it started with, and Destroy raises the generation so
 * that late completions find themselves stale. DestroyAfterSending ends the link for the owner but
 * lets queued frames go out first.
 */
#include "net/protocol/SocketConnector.h"

#include "platform/io/SocketErrors.h"

#include <asio/bind_executor.hpp>
#include <asio/buffer.hpp>
#include <asio/connect.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

#include <utility>

namespace Brindle {
namespace {

void SystemResolve(asio::io_context& io, const std::string& host, const std::string& port,
                   SocketConnector::ResolveDone done) {
    // The handler holds the resolver too, since destroying it would cancel the lookup.
    auto resolver = std::make_shared<asio::ip::tcp::resolver>(io);
    resolver->async_resolve(host, port,
                            [resolver, done = std::move(done)](std::error_code ec,
                                                               asio::ip::tcp::resolver::results_type results) {
                                std::vector<asio::ip::tcp::endpoint> endpoints;
                                if (!ec)
                                    for (const auto& entry : results) endpoints.push_back(entry.endpoint());
                                // On an error the list is empty; done is called in either case.
                                done(ec, std::move(endpoints));
                            });
}

SocketConnector::Exception SocketError(const std::error_code& ec) {
    return {ec.message(), Platform::ToSocketErrorNumber(ec)};
}

} // namespace

SocketConnector::Ptr SocketConnector::Create(asio::io_context& io, Resolver resolver) {
    // Handlers call shared_from_this, which needs an object already owned by a shared pointer.
    return Ptr(new SocketConnector(io, std::move(resolver)));
}

// An empty resolver means the system's name lookup.
SocketConnector::SocketConnector(asio::io_context& io, Resolver resolver)
    : io_(io), strand_(asio::make_strand(io)), resolver_(resolver ? std::move(resolver) : Resolver(SystemResolve)) {}

SocketConnector::~SocketConnector() = default;

// Returns at once; the outcome arrives through onConnect, onDisconnect or onException. The views
// are copied before the post, as the caller's text may be gone when the strand runs.
void SocketConnector::Connect(std::string_view type, std::string_view host, int port, std::string_view key) {
    std::uint64_t gen;
    {
        std::lock_guard lock(eventMutex_);
        if (used_) {
            // One connector serves one connection; a new attempt needs a new connector.
            if (onLog) onLog(std::string(type) + " Connect ignored: connector already used");
            return;
        }
        used_ = true;
        isConnected_ = false;
        isClose_ = false;
        disconnectRaised_ = false;
        type_ = std::string(type);
        secretKey_ = std::string(key);
        gen = ++generation_;
    }
    asio::post(strand_, [self = shared_from_this(), gen, host = std::string(host), port = std::to_string(port)] {
        // Destroy may have run between the post and now; then no lookup is started.
        if (!self->Current(gen)) return;
        // The answer may come on any thread; it is handled on the strand.
        self->resolver_(self->io_, host, port,
                        [self, gen](std::error_code ec, std::vector<asio::ip::tcp::endpoint> endpoints) {
                            asio::post(self->strand_, [self, gen, ec, endpoints = std::move(endpoints)]() mutable {
                                self->OnResolved(gen, ec, std::move(endpoints));
                            });
                        });
    });
}

void SocketConnector::OnResolved(std::uint64_t gen, std::error_code ec,
                                 std::vector<asio::ip::tcp::endpoint> endpoints) {
    if (!Current(gen)) return;
    if (ec) return Fail(gen, SocketError(ec));
    // The first IPv4 or IPv6 endpoint in the resolver's order is the one tried.
    const asio::ip::tcp::endpoint* chosen = nullptr;
    for (const auto& ep : endpoints) {
        if (ep.address().is_v4() || ep.address().is_v6()) {
            chosen = &ep;
            break;
        }
    }
    // Without a socket error number Fail skips its disconnect rules and goes to onException.
    if (!chosen) return Fail(gen, Exception{"no IPv4 or IPv6 address for the host", std::nullopt});
    endPoint_ = *chosen;
    std::error_code openEc;
    client_.emplace(io_);
    client_->open(endPoint_.protocol(), openEc);
    if (openEc) {
        client_.reset();
        return Fail(gen, SocketError(openEc));
    }
    // Set only after a successful open: Fail treats an error without a socket as a disconnect, but
    // an ordinary connect error with one as an exception.
    hasSocket_ = true;
    client_->async_connect(endPoint_, asio::bind_executor(strand_, [self = shared_from_this(), gen](std::error_code e) {
                               self->OnConnected(gen, e);
                           }));
}

void SocketConnector::OnConnected(std::uint64_t gen, std::error_code ec) {
    if (!Current(gen)) {
        // Ended while connecting: nobody will use this socket.
        if (!ec && !isConnected_) CloseSocket();
        return;
    }
    if (ec) return Fail(gen, SocketError(ec));
    // Set before onConnect, so that the callback can already send.
    isConnected_ = true;
    {
        std::lock_guard lock(eventMutex_);
        if (Current(gen) && onConnect)
            onConnect(type_, endPoint_.address().to_string() + ":" + std::to_string(endPoint_.port()));
    }
    // If onConnect destroyed the link, the generation check in StartReceive ends the chain here.
    StartReceive(gen);
}

void SocketConnector::StartReceive(std::uint64_t gen) {
    if (!Current(gen) || !isConnected_ || !client_) return;
    client_->async_read_some(asio::buffer(state_.buffer),
                             asio::bind_executor(strand_, [self = shared_from_this(), gen](std::error_code ec,
                                                                                             std::size_t n) {
                                 self->OnReceived(gen, ec, n);
                             }));
}

void SocketConnector::OnReceived(std::uint64_t gen, std::error_code ec, std::size_t n) {
    // Asked before Current, because a draining link has already lost its current generation.
    if (Draining(gen)) {
        // The link was ended with frames still to send: what arrives is dropped, and the socket
        // closes once the peer has closed its side.
        if (!client_) return;
        if (ec || n == 0) return CloseSocket();
        client_->async_read_some(asio::buffer(state_.buffer),
                                 asio::bind_executor(strand_, [self = shared_from_this(), gen](std::error_code e,
                                                                                               std::size_t m) {
                                     self->OnReceived(gen, e, m);
                                 }));
        return;
    }
    if (!Current(gen) || !client_ || !isConnected_) return;
    // No further receive is started, so the loop ends here.
    if (ec == asio::error::eof || (!ec && n == 0)) {
        // The peer closed; the owner decides what happens to the link.
        RaiseDisconnect(gen);
        return;
    }
    if (ec) return Fail(gen, SocketError(ec));
    // One receive may complete several frames. If the parser destroys the link during the first,
    // Deliver's generation check drops the others.
    cutter_.Feed(std::span<const std::uint8_t>(state_.buffer.data(), n),
                 [this, gen](std::uint16_t id, std::span<const std::uint8_t> body) { Deliver(gen, id, body); });
    StartReceive(gen);
}

void SocketConnector::Deliver(std::uint64_t gen, std::uint16_t id, std::span<const std::uint8_t> body) {
    // Identifiers up to and including 1000 are dropped unseen; 1001 is the first to pass.
    if (id <= 1000) return;
    std::lock_guard lock(eventMutex_);
    if (!Current(gen) || !packetParser) return;
    // The parser gets its own copy. A body inside the receive buffer is overwritten by the next
    // receive and may start at any offset, while ReadVerified wants an 8-byte boundary.
    packetParser(type_, static_cast<Protocol::MessageId>(id), Bytes(body.begin(), body.end()));
}

void SocketConnector::Send(Protocol::MessageId messageId, std::span<const std::uint8_t> body) {
    if (!isConnected_) return;
    // The frame is tied to this generation, so Enqueue drops it if the link ends first, unless it
    // is draining.
    const std::uint64_t gen = generation_.load();
    auto frame = Frame::Build(static_cast<std::uint16_t>(messageId), body);
    if (!frame) {
        Log(gen, type_ + " Send refused: body of " + std::to_string(body.size()) + " bytes for message " +
                     std::to_string(static_cast<unsigned>(messageId)) + " exceeds the frame limit");
        return;
    }
    // The queue is touched on the strand alone, so Send may be called from other threads.
    asio::post(strand_, [self = shared_from_this(), gen, f = std::move(*frame)]() mutable {
        self->Enqueue(gen, std::move(f));
    });
}

void SocketConnector::Enqueue(std::uint64_t gen, Bytes frame) {
    // A frame handed over before DestroyAfterSending still goes out.
    if (!(Current(gen) && isConnected_) && !Draining(gen)) return;
    if (!client_) return;
    sendDataLength_ = static_cast<std::uint16_t>(frame.size() - headerSize);
    writeQueue_.push_back(std::move(frame));
    // One write at a time: overlapping async_write calls could mix the bytes of two frames. A
    // running write picks up the new frame when it completes.
    if (!writing_) WriteNext(gen);
}

void SocketConnector::WriteNext(std::uint64_t gen) {
    if (writeQueue_.empty() || !client_) return;
    writing_ = true;
    // The buffer refers to the front frame in place, so that frame is popped only once the write
    // has completed.
    asio::async_write(*client_, asio::buffer(writeQueue_.front()),
                      asio::bind_executor(strand_, [self = shared_from_this(), gen](std::error_code ec, std::size_t) {
                          self->writing_ = false;
                          if (!self->writeQueue_.empty()) self->writeQueue_.pop_front();
                          if (self->Draining(gen)) {
                              // While draining, an error is not reported: the owner has already
                              // let go of the link, so the rest is dropped and the socket closed.
                              if (ec) {
                                  self->writeQueue_.clear();
                                  return self->CloseSocket();
                              }
                              if (self->writeQueue_.empty()) return self->StartDrain(gen);
                              return self->WriteNext(gen);
                          }
                          if (!self->Current(gen)) {
                              self->writeQueue_.clear();
                              return;
                          }
                          if (ec) return self->Fail(gen, SocketError(ec));
                          self->WriteNext(gen);
                      }));
}

// Sorts an error into an ended link or an exception. Disconnect errors, errors before a socket
// exists and errors on a connected link raise onDisconnect and destroy the connector. What
// remains, such as a refused connect or a failed lookup without a usable error number, goes to
// onException and leaves the connector to its owner.
void SocketConnector::Fail(std::uint64_t gen, const Exception& e) {
    std::lock_guard lock(eventMutex_);
    if (!Current(gen)) return;
    if (e.socketError) {
        if (Platform::IsDisconnectError(*e.socketError)) {
            // Lets Destroy close the socket even when the link had not connected yet.
            isClose_ = true;
            // Must come before Destroy, which raises the generation and would silence the event.
            RaiseDisconnect(gen);
            Destroy(true);
            return;
        }
        if (!hasSocket_ || isConnected_) {
            RaiseDisconnect(gen);
            Destroy(true);
            return;
        }
    }
    if (onException) onException(type_, e, shared_from_this(), "");
}

void SocketConnector::RaiseDisconnect(std::uint64_t gen) {
    std::lock_guard lock(eventMutex_);
    // exchange sets the flag and returns its old value, so just one caller gets past this line.
    if (!Current(gen)) return;
    // One connection ends once: a send failing after the peer's close raises nothing more.
    if (disconnectRaised_.exchange(true)) return;
    if (onDisconnect) onDisconnect(type_, shared_from_this());
}

void SocketConnector::Log(std::uint64_t gen, const std::string& text) {
    std::lock_guard lock(eventMutex_);
    if (Current(gen) && onLog) onLog(text);
}

// Runs on the strand. It may be called twice, since the second call finds no socket. Errors from
// shutdown and close are ignored because the link is over either way.
void SocketConnector::CloseSocket() {
    if (drainTimer_) {
        drainTimer_->cancel();
        drainTimer_.reset();
    }
    if (!client_) return;
    std::error_code ec;
    client_->shutdown(asio::ip::tcp::socket::shutdown_both, ec);
    client_->close(ec);
    // A write still in flight completes as aborted and drops its own queue.
    client_.reset();
}

// Ends the link for its owner. isClose says whether the socket closes as well, which also needs an
// open socket that was connected or was marked by Fail.
void SocketConnector::Destroy(bool isClose) {
    std::lock_guard lock(eventMutex_);
    const bool wasConnected = isConnected_.exchange(false); // cleared first: the log sees the ended link
    if (isClose && hasSocket_ && (wasConnected || isClose_)) {
        hasSocket_ = false;
        // Other threads must not touch client_ directly, so they post the close; the captured
        // pointer keeps the connector alive until then.
        if (strand_.running_in_this_thread()) {
            CloseSocket();
        } else {
            asio::post(strand_, [self = shared_from_this()] { self->CloseSocket(); });
        }
        if (onLog) onLog(type_ + " Socket Close");
    }
    // From here on pending handlers see a stale generation. It comes after the close log, which
    // still needs onLog.
    ++generation_;
    // Dropping the callbacks also releases whatever they captured, which could otherwise keep
    // owner and connector alive through each other.
    onConnect = nullptr;
    packetParser = nullptr;
    onLog = nullptr;
    onException = nullptr;
}

void SocketConnector::DestroyAfterSending(std::chrono::milliseconds limit) {
    std::uint64_t gen = 0;
    {
        std::lock_guard lock(eventMutex_);
        // Nothing can be sent without a live connection, so this is a plain Destroy.
        if (!isConnected_ || !hasSocket_) {
            Destroy(true);
            return;
        }
        gen = generation_.load();
        // Marked before the connection ends, so that the frames Send has posted are still taken.
        drainGeneration_ = gen;
        if (onLog) onLog(type_ + " Socket Close after sending");
        Destroy(false);
        // Makes a later Destroy(true) leave the socket alone, so that it cannot cut the drain
        // short.
        hasSocket_ = false;
    }
    // Posted after the frames of earlier Send calls on this thread, so the strand has queued those
    // before it tests for an empty queue.
    asio::post(strand_, [self = shared_from_this(), gen, limit] {
        if (!self->client_) return;
        self->drainTimer_.emplace(self->io_);
        self->drainTimer_->expires_after(limit);
        // The limit covers writing and waiting for the peer together. A cancelled timer arrives
        // with an error and does nothing.
        self->drainTimer_->async_wait(asio::bind_executor(self->strand_, [self, gen](std::error_code ec) {
            if (!ec && self->Draining(gen)) self->CloseSocket();
        }));
        // With a write still running, its completion handler starts the drain instead.
        if (!self->writing_ && self->writeQueue_.empty()) self->StartDrain(gen);
    });
}

// Every queued frame has been written: the sending side shuts, and the receive still outstanding
// sees the peer's close.
void SocketConnector::StartDrain(std::uint64_t gen) {
    if (!client_ || !Draining(gen)) return;
    std::error_code ec;
    client_->shutdown(asio::ip::tcp::socket::shutdown_send, ec);
    // If even the shutdown fails, no close from the peer is worth waiting for.
    if (ec) CloseSocket();
}

} // namespace Brindle
