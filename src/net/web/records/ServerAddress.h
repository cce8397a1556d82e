#pragma once
// A server address as the web replies give it: a host, ":" and a decimal port. The host may be a
// name, an IPv4 address or an IPv6 address in brackets ("[::1]:7000"); the split is at the last ':',
// so an unbracketed IPv6 address keeps its own colons. A missing, non-numeric or out-of-range port
// (0 included) is no address: a link must never be opened to port 0.
#include <optional>
#include <string>
#include <string_view>

namespace Brindle::WebText {

struct HostPort {
    std::string host;  // without brackets
    int port = 0;      // 1 to 65535
    bool operator==(const HostPort&) const = default;
};

std::optional<HostPort> SplitHostPort(std::string_view address);

} // namespace Brindle::WebText
