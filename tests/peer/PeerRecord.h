#pragma once
// What the framed stand-ins share for their records: a received body decoded into its table's
// object form, a body built from one, and the wait for a change of the record.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <variant>

#include "net/protocol/Messages.h"
#include "peer/FramedServer.h"
#include "support/WaitBounds.h"

namespace Brindle::Testing {

// One received message, decoded into its table's object form, one of Message (monostate: it did
// not decrypt or verify, or its identifier names no table the stand-in reads).
template <class Message>
struct PeerReceived {
    LinkId link = 0;
    std::int64_t userId = 0;  // of the link's login prefix; 0 before it
    Protocol::MessageId id{};
    bool decoded = false;
    Message message;
    template <class T>
    const T* As() const { return std::get_if<T>(&message); }
};

// The verified table of a body in its object form, as one alternative of Message; ok tells
// whether the body verified.
template <class Table, class Message>
Message Unpacked(const Bytes& plain, bool& ok) {
    const Table* table = ReadVerified<Table>(plain);
    ok = table != nullptr;
    if (!table) return {};
    typename Table::NativeTableType object;
    table->UnPackTo(&object);
    return object;
}

// A finished body from a table's object form.
template <class T>
Bytes Pack(const T& object) {
    flatbuffers::FlatBufferBuilder fbb;
    fbb.Finish(T::TableType::Pack(fbb, &object));
    return Bytes(fbb.GetBufferPointer(), fbb.GetBufferPointer() + fbb.GetSize());
}

// Waits, at most the bound in real time, until pred holds. pred runs without the lock and is
// checked again whenever version (guarded by mutex, announced by changed) moves.
inline bool WaitForChange(std::mutex& mutex, std::condition_variable& changed, const std::uint64_t& version,
                          const std::function<bool()>& pred, std::chrono::milliseconds bound) {
    const auto end = std::chrono::steady_clock::now() + bound;
    std::unique_lock lock(mutex);
    for (;;) {
        const std::uint64_t seen = version;
        lock.unlock();
        const bool holds = pred();  // free to call the stand-in's accessors
        lock.lock();
        if (holds) return true;
        if (!changed.wait_until(lock, end, [&] { return version != seen; })) return false;
    }
}

}  // namespace Brindle::Testing
