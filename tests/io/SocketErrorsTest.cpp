/*
 * Checks that error codes from asio, the system category and the generic category map onto the
 * same Windows Sockets numbers, and which of those numbers count as a lost connection.
 */
#include "platform/io/SocketErrors.h"

#include <asio/error.hpp>
#include <gtest/gtest.h>

namespace Brindle::Platform {
namespace {

// asio reports system errors under its own category; every form must map the same way.
TEST(SocketErrors, MapsOntoWindowsSocketsNumbers) {
    struct Case { std::error_code ec; int number; bool disconnect; };
    // Different errors may share a number: a broken pipe maps to 10054 just as a reset does.
    // Unreachable networks or hosts, failed lookups and cancelled operations have numbers but are
    // not disconnects.
    const Case cases[] = {
        {asio::error::connection_aborted, 10053, true},
        {asio::error::connection_reset, 10054, true},
        {asio::error::timed_out, 10060, true},
        {asio::error::connection_refused, 10061, true},
        {std::error_code(ECONNREFUSED, std::system_category()), 10061, true},
        {std::error_code(ECONNRESET, std::generic_category()), 10054, true},
        {asio::error::broken_pipe, 10054, true},
        {asio::error::network_unreachable, 10051, false},
        {asio::error::host_unreachable, 10065, false},
        {asio::error::host_not_found, 11001, false},
        {asio::error::operation_aborted, 995, false},
    };
    // The second check feeds the mapped number on, so a wrong mapping can fail both lines.
    for (const auto& c : cases) {
        EXPECT_EQ(ToSocketErrorNumber(c.ec), c.number) << c.ec.message();
        EXPECT_EQ(IsDisconnectError(ToSocketErrorNumber(c.ec)), c.disconnect) << c.ec.message();
    }
}

} // namespace
} // namespace Brindle::Platform
