/*
 * Splits an address into host and port at the last colon, working on views of the input until
 * HostPort copies the host, and returns nullopt when a check fails.
 */
#include "net/web/records/ServerAddress.h"

#include "base/Numbers.h"

namespace Brindle::WebText {

std::optional<HostPort> SplitHostPort(std::string_view address) {
    const std::size_t colon = address.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view host = address.substr(0, colon);
    // The port is checked before the host: "game:0" and "game:70000" both end here.
    const auto port = Base::TryParseIntegerIn<int>(address.substr(colon + 1), 1, 65535, Base::kExactNumber);
    if (!port) return std::nullopt;
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
        if (host.find(':') == std::string_view::npos) return std::nullopt;  // brackets hold IPv6 only
    } else if (host.find_first_of("[]") != std::string_view::npos) {
        return std::nullopt;
    }
    // Also catches ":7000", whose host is empty.
    if (host.empty() || host.find_first_of(" \t\r\n/") != std::string_view::npos) return std::nullopt;
    return HostPort{std::string(host), *port};
}

} // namespace Brindle::WebText
