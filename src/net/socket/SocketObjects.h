#pragma once
// The items the socket manager moves between the links' I/O thread and the main thread, and the
// repeating real-time timer of the community ping.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/protocol/Schema.h"

namespace Brindle {

class SocketManager;

// One received item: a message, whose body is decrypted where the link encrypts it and has passed
// the verifier as the table its identifier names, or a link event (identifier 0, no body). Only
// the socket manager makes them, so a table read from one is always a verified one.
class SocketReceiveObject {
public:
    static constexpr std::string_view CONNECTED = "Connected";
    static constexpr std::string_view DISCONNECTED = "DisConnected";
    static constexpr std::string_view TCP_EXCEPTION = "OnTcpException";

    Protocol::MessageId messageId() const { return messageId_; }
    const std::vector<std::uint8_t>& buffer() const { return buffer_; }
    const std::string& type() const { return type_; }
    const std::string& eventName() const { return eventName_; }
    bool IsEvent() const { return !eventName_.empty(); }

    // The body's root table; the body was verified as this message's table when it was queued.
    template <class Table>
    const Table& Read() const {
        return *flatbuffers::GetRoot<Table>(buffer_.data());
    }

private:
    friend class SocketManager;
    SocketReceiveObject(Protocol::MessageId id, std::vector<std::uint8_t> buffer, std::string type,
                        std::string eventName)
        : messageId_(id), buffer_(std::move(buffer)), type_(std::move(type)), eventName_(std::move(eventName)) {}

    Protocol::MessageId messageId_;
    std::vector<std::uint8_t> buffer_;
    std::string type_;
    std::string eventName_;
};

// One frame waiting to be sent: its identifier and its body exactly as it goes on the wire.
class SocketRequsetObject {
public:
    SocketRequsetObject(Protocol::MessageId id, std::vector<std::uint8_t> byteArray)
        : id_(id), byteArray_(std::move(byteArray)) {}
    Protocol::MessageId id() const { return id_; }
    const std::vector<std::uint8_t>& byteArray() const { return byteArray_; }

private:
    Protocol::MessageId id_;
    std::vector<std::uint8_t> byteArray_;
};

// A repeating timer on real time, checked at a fixed step: the first check only arms it, and
// from then on the callback runs once every period.
class PingObject {
public:
    bool _check = false;
    float _endTime = 0, _startTime = 0, _totalSec = 0;
    std::function<void()> _onCompleted;

    PingObject(float totalSec, std::function<void()> onCompleted)
        : _totalSec(totalSec), _onCompleted(std::move(onCompleted)) {}

    // Reads the engine's real time since start-up.
    void PingChecking();
};

}  // namespace Brindle
