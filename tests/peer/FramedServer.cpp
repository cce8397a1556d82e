/*
 * Runs a loopback TCP server that cuts incoming bytes into frames, decrypts them and hands them to
 * a derived class, and sends frames back. One thread runs io_, and connections, keys and write
 * queues are touched on it alone while it runs; calls from other threads post their work there.
 * Bytes go from Read through OnBytes to HandleFrame, which calls LinkKey at the first login and
 * then OnFrame. Outgoing frames go through Write, one at a time per link. Sends count in
 * pendingSends_ from the call until they are written or dropped, and the link counters are kept
 * under countMutex_.
 */
#include "peer/FramedServer.h"

#include "net/protocol/Crypt.h"
#include "net/protocol/Frame.h"
#include "net/protocol/LoginPrefix.h"

#include <asio/executor_work_guard.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include <array>
#include <deque>
#include <future>

namespace Brindle::Testing {

using asio::ip::tcp;

// State of one connection. The pending handlers hold it by shared_ptr, so it outlives its removal
// from conns_ until the last of them has run.
struct FramedServer::Conn {
    explicit Conn(asio::io_context& io) : socket(io) {}
    LinkId id = 0;
    tcp::socket socket;
    std::array<std::uint8_t, 32768> buffer{};
    FrameCutter cutter;
    // A deque, because the write in progress points into the front element, which must stay in
    // place while others are appended.
    std::deque<Bytes> writes;
    bool writing = false;
    bool open = true;
    std::optional<std::string> key;  // fixed by the login
    std::int64_t userId = 0;
};

namespace {
using WorkGuard = asio::executor_work_guard<asio::io_context::executor_type>;
}

FramedServer::FramedServer() = default;

FramedServer::~FramedServer() { Stop(); }

// Listens before the thread starts, so a port that cannot be bound throws to the caller with no
// thread left behind, and the returned port already accepts connects. Port 0 lets the system
// choose.
int FramedServer::Start(int port) {
    port_ = port;
    Listen();
    running_ = true;
    thread_ = std::thread([this] {
        // Keeps run() from returning when nothing is pending, as when connects are refused and no
        // link is open.
        WorkGuard work(io_.get_executor());
        io_.run();
    });
    return port_;
}

void FramedServer::Listen() {
    acceptor_.emplace(io_);
    const tcp::endpoint ep(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port_));
    acceptor_->open(ep.protocol());
    acceptor_->set_option(tcp::acceptor::reuse_address(true));
    acceptor_->bind(ep);
    acceptor_->listen();
    // Stores the port really bound, so that listening again after a refusal uses the same one.
    port_ = acceptor_->local_endpoint().port();
    Accept();
}

// Only the first call after a Start does the work. It waits for the server thread, so it must not
// be called from that thread, nor with a lock held that OnLinkClosed takes.
void FramedServer::Stop() {
    if (!running_.exchange(false)) return;
    std::promise<void> closed;
    asio::post(io_, [this, &closed] {
        if (acceptor_) acceptor_->close();
        // A copy, because CloseConn erases from conns_ during the loop.
        auto conns = conns_;
        for (auto& [id, c] : conns) CloseConn(c);
        closed.set_value();
    });
    closed.get_future().wait();
    io_.stop();
    if (thread_.joinable()) thread_.join();
    conns_.clear();
    acceptor_.reset();
    placeholder_.reset();
}

// Runs the work on the server thread. The handler holds the timer, which would otherwise be
// destroyed on return and cancel the wait.
void FramedServer::After(std::chrono::milliseconds delay, std::function<void()> work) {
    auto timer = std::make_shared<asio::steady_timer>(io_, delay);
    timer->async_wait([timer, work = std::move(work)](std::error_code ec) {
        if (!ec) work();
    });
}

// Returns once the change is in effect, so a connect made afterwards meets the new state. It waits
// for the server thread and therefore must not be called from it. Repeating the current state
// changes nothing, and open links stay open.
void FramedServer::SetRefuse(bool refuse) {
    std::promise<void> done;
    asio::post(io_, [this, refuse, &done] {
        if (refuse) {
            if (!acceptor_) return done.set_value();
            acceptor_->close();
            acceptor_.reset();
            // The port stays bound without a listener: connects to it are refused, and no
            // connect elsewhere can take it as its own port (which would connect to itself).
            const tcp::endpoint ep(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port_));
            placeholder_.emplace(io_);
            placeholder_->open(ep.protocol());
            placeholder_->set_option(tcp::socket::reuse_address(true));
            placeholder_->bind(ep);
        } else if (!acceptor_) {
            // Gives up the port before Listen binds it again.
            placeholder_.reset();
            Listen();
        }
        done.set_value();
    });
    done.get_future().wait();
}

void FramedServer::Accept() {
    auto c = std::make_shared<Conn>(io_);
    acceptor_->async_accept(c->socket, [this, c](std::error_code ec) {
        if (ec) return;  // closed: refusing or stopping
        c->id = nextLink_++;
        c->socket.set_option(tcp::no_delay(true));
        conns_[c->id] = c;
        {
            std::lock_guard lock(countMutex_);
            ++openLinks_;
            ++acceptedLinks_;
        }
        // Such a link still counts as accepted, and its closing is reported to OnLinkClosed with
        // user id 0.
        if (closeAfterConnect_.load())
            CloseConn(c);
        else
            Read(c);
        // The acceptor may have been closed or removed after this connect completed.
        if (acceptor_ && acceptor_->is_open()) Accept();
    });
}

void FramedServer::Read(const std::shared_ptr<Conn>& c) {
    c->socket.async_read_some(asio::buffer(c->buffer), [this, c](std::error_code ec, std::size_t n) {
        // The link can be closed while a read is pending; its handler still runs and must not
        // close it twice.
        if (!c->open) return;
        if (ec || n == 0) return CloseConn(c);
        OnBytes(c, n);
        if (c->open) Read(c);
    });
}

void FramedServer::OnBytes(const std::shared_ptr<Conn>& c, std::size_t n) {
    // Frames are copied out first and handled once the cutter is done with this input. Handling
    // one may close the link, and the rest are then dropped.
    std::vector<std::pair<std::uint16_t, Bytes>> frames;
    c->cutter.Feed(std::span<const std::uint8_t>(c->buffer.data(), n),
                   [&](std::uint16_t id, std::span<const std::uint8_t> body) {
                       frames.emplace_back(id, Bytes(body.begin(), body.end()));
                   });
    for (const auto& [id, body] : frames) {
        if (!c->open) return;
        HandleFrame(c, id, body);
    }
}

// A login frame starts with a readable prefix naming the user, which is needed to choose the key
// for the rest. The first login fixes key and user for the link's lifetime; a later one is
// decrypted with that same key and reported under that same user. Frames that cannot be parsed or
// decrypted still reach OnFrame, without a plain body.
void FramedServer::HandleFrame(const std::shared_ptr<Conn>& c, std::uint16_t id, const Bytes& body) {
    std::span<const std::uint8_t> cipher(body);
    if (IsLogin(id)) {
        auto parsed = LoginPrefix::Parse(body);
        if (!parsed) return OnFrame(c->id, c->userId, id, std::nullopt);
        cipher = parsed->rest;
        if (!c->key) {
            auto key = LinkKey(c->id, id, parsed->userId);
            // Without a key the link is closed, and this login is not passed to OnFrame.
            if (!key) return CloseConn(c);
            c->key = *key;
            c->userId = parsed->userId;
        }
    }
    if (!c->key) return OnFrame(c->id, c->userId, id, std::nullopt);  // nothing before the login decrypts
    OnFrame(c->id, c->userId, id, Crypt::DecryptBytes(cipher, *c->key));
}

// Takes over one count of pendingSends_ from the caller; each way out of the queue gives it back
// exactly once.
void FramedServer::Write(const std::shared_ptr<Conn>& c, Bytes bytes) {
    if (!c->open) {
        --pendingSends_;
        return;
    }
    c->writes.push_back(std::move(bytes));
    if (!c->writing) WriteNext(c);
}

void FramedServer::WriteNext(const std::shared_ptr<Conn>& c) {
    if (c->writes.empty() || !c->open) return;
    c->writing = true;
    asio::async_write(c->socket, asio::buffer(c->writes.front()), [this, c](std::error_code ec, std::size_t) {
        c->writing = false;
        if (!c->writes.empty()) {
            c->writes.pop_front();
            if (!ec) {
                std::lock_guard lock(countMutex_);
                // Counted before pendingSends_ falls, so whoever sees no sends pending also sees
                // the frame counted.
                ++written_[c->userId];
            }
            --pendingSends_;
        }
        if (ec) return CloseConn(c);
        WriteNext(c);
    });
}

std::size_t FramedServer::WrittenTo(std::int64_t userId) const {
    std::lock_guard lock(countMutex_);
    auto it = written_.find(userId);
    return it == written_.end() ? 0 : it->second;
}

void FramedServer::CloseConn(const std::shared_ptr<Conn>& c) {
    if (!c->open) return;
    c->open = false;
    // Writes still queued are dropped with the link (one may be in flight: its completion counts it).
    const std::size_t dropped = c->writes.size() - (c->writing ? 1 : 0);
    pendingSends_ -= dropped;
    c->writes.erase(c->writes.begin() + (c->writing ? 1 : 0), c->writes.end());
    std::error_code ec;
    c->socket.shutdown(tcp::socket::shutdown_both, ec);
    c->socket.close(ec);
    conns_.erase(c->id);
    {
        std::lock_guard lock(countMutex_);
        --openLinks_;
    }
    // Called last, when the link is already out of conns_ and the counters, so the derived class
    // sees it as gone.
    OnLinkClosed(c->id, c->userId);
}

std::shared_ptr<FramedServer::Conn> FramedServer::Find(LinkId link) const {
    auto it = conns_.find(link);
    return it == conns_.end() ? nullptr : it->second;
}

// Encrypts on the server thread, where the link's key may be read. The frame is dropped silently
// if the link is gone, has no key yet, or the body cannot be encrypted or framed.
void FramedServer::Send(LinkId link, std::uint16_t id, Bytes plainBody) {
    ++pendingSends_;
    asio::post(io_, [this, link, id, body = std::move(plainBody)] {
        auto c = Find(link);
        std::optional<Bytes> frame;
        if (c && c->key)
            if (auto cipher = Crypt::EncryptBytes(body, *c->key)) frame = Frame::Build(id, *cipher);
        if (!frame) {
            --pendingSends_;
            return;
        }
        Write(c, std::move(*frame));
    });
}

// Needs no key, so it also works on a link that has not logged in.
void FramedServer::SendPlain(LinkId link, std::uint16_t id, Bytes body) {
    ++pendingSends_;
    asio::post(io_, [this, link, id, body = std::move(body)] {
        auto c = Find(link);
        auto frame = c ? Frame::Build(id, body) : std::nullopt;
        if (!frame) {
            --pendingSends_;
            return;
        }
        Write(c, std::move(*frame));
    });
}

// Adds no frame around the bytes, so a test can send partial or malformed frames.
void FramedServer::SendBytes(LinkId link, Bytes bytes) {
    ++pendingSends_;
    asio::post(io_, [this, link, bytes = std::move(bytes)]() mutable {
        auto c = Find(link);
        if (!c) {
            --pendingSends_;
            return;
        }
        Write(c, std::move(bytes));
    });
}

void FramedServer::Close(LinkId link) {
    asio::post(io_, [this, link] {
        if (auto c = Find(link)) CloseConn(c);
    });
}

void FramedServer::SetCloseAfterConnect(bool close) { closeAfterConnect_ = close; }

std::size_t FramedServer::AcceptedLinks() const {
    std::lock_guard lock(countMutex_);
    return acceptedLinks_;
}

std::size_t FramedServer::OpenLinkCount() const {
    std::lock_guard lock(countMutex_);
    return openLinks_;
}

Bytes FramedServer::CorruptCipherText(const std::string& key) {
    // The first block of a two-block ciphertext decrypts, alone, to a last byte of 0: never valid
    // padding, whatever the key.
    const Bytes block(16, 0);
    // The 16-byte block gains a whole block of padding, 32 bytes in all; keeping the first 16 cuts
    // that padding off.
    auto cipher = Crypt::EncryptBytes(block, key);
    if (!cipher) return Bytes(16, 0);
    return Bytes(cipher->begin(), cipher->begin() + 16);
}

}  // namespace Brindle::Testing
