/*
 * Turns error codes from asio and the system into one number space, so callers can compare
 * failures without knowing which layer reported them. The category decides which table applies,
 * then the value picks the number. IsDisconnectError expects numbers that have been through this
 * conversion; a raw errno would not match.
 */
#include "platform/io/SocketErrors.h"

#include <asio/error.hpp>

#include <cerrno>

namespace Brindle::Platform {

int ToSocketErrorNumber(const std::error_code& ec) {
    // The same integer means different things in different categories, so the category has to be
    // settled before the value is read.
    if (ec.category() == asio::error::get_netdb_category()) {
        switch (ec.value()) {
        case asio::error::host_not_found: return 11001;
        case asio::error::host_not_found_try_again: return 11002;
        case asio::error::no_recovery: return 11003;
        case asio::error::no_data: return 11004;
        // Resolver failures outside the list count as host not found.
        default: return 11001;
        }
    }
    if (ec.category() == asio::error::get_addrinfo_category()) {
        switch (ec.value()) {
        case asio::error::service_not_found: return 10109;
        case asio::error::socket_type_not_supported: return 10044;
        default: return 11001;
        }
    }
    if (ec.category() == asio::error::get_misc_category()) {
        // A peer that closes its side in an orderly way shows up as eof, which has no errno. As
        // 10054 it satisfies IsDisconnectError.
        if (ec.value() == asio::error::eof) return SocketErrorNumber::ConnectionReset;
        return ec.value();
    }
    // asio reports errno values under a category of its own.
    if (ec.category() != asio::error::get_system_category() && ec.category() != std::system_category() &&
        ec.category() != std::generic_category())
        return ec.value();
    switch (ec.value()) {
    case EINTR: return 10004;
    case EBADF: return 10009;
    case EACCES: return 10013;
    case EFAULT: return 10014;
    case EINVAL: return 10022;
    case EMFILE: return 10024;
    case EWOULDBLOCK: return 10035;
    case EINPROGRESS: return 10036;
    case EALREADY: return 10037;
    case ENOTSOCK: return 10038;
    case EDESTADDRREQ: return 10039;
    case EMSGSIZE: return 10040;
    case EPROTOTYPE: return 10041;
    case ENOPROTOOPT: return 10042;
    case EPROTONOSUPPORT: return 10043;
    case EOPNOTSUPP: return 10045;
    case EAFNOSUPPORT: return 10047;
    case EADDRINUSE: return 10048;
    case EADDRNOTAVAIL: return 10049;
    case ENETDOWN: return 10050;
    case ENETUNREACH: return 10051;
    case ENETRESET: return 10052;
    case ECONNABORTED: return SocketErrorNumber::ConnectionAborted;
    // Linux reports a write to a connection the peer has reset as a broken pipe.
    case EPIPE:
    case ECONNRESET: return SocketErrorNumber::ConnectionReset;
    case ENOBUFS: return 10055;
    case EISCONN: return 10056;
    case ENOTCONN: return 10057;
    case ESHUTDOWN: return 10058;
    case ETIMEDOUT: return SocketErrorNumber::TimedOut;
    case ECONNREFUSED: return SocketErrorNumber::ConnectionRefused;
    case EHOSTDOWN: return 10064;
    case EHOSTUNREACH: return 10065;
    case ECANCELED: return 995; // the overlapped-operation-aborted number
    // A code without an error has the value 0, matches no case and stays 0.
    default: return ec.value();
    }
}

// A cancelled operation (995) and an unreachable host (10065) are outside this set.
bool IsDisconnectError(int n) {
    return n == SocketErrorNumber::ConnectionAborted || n == SocketErrorNumber::ConnectionReset ||
           n == SocketErrorNumber::TimedOut || n == SocketErrorNumber::ConnectionRefused;
}

} // namespace Brindle::Platform
