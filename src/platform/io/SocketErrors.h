#pragma once

#include <system_error>

namespace Brindle::Platform {

// Socket error numbers in the Windows Sockets numbering, which the servers' protocol and the
// link's failure classification speak on every system.
namespace SocketErrorNumber {
inline constexpr int ConnectionAborted = 10053;
inline constexpr int ConnectionReset = 10054;
inline constexpr int TimedOut = 10060;
inline constexpr int ConnectionRefused = 10061;
inline constexpr int HostNotFound = 11001;
} // namespace SocketErrorNumber

// Maps a system or resolver error onto its Windows Sockets number; an error without one keeps
// its own value.
int ToSocketErrorNumber(const std::error_code& ec);

// True for the four numbers after which the link counts as lost rather than failed.
bool IsDisconnectError(int socketErrorNumber);

} // namespace Brindle::Platform
