#pragma once
// Text rules of the web protocol that need no engine: the reply's split, the addresses the client
// may post to, and what of a text may reach a log.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Brindle::WebText {

// A reply body: the reply record's name, "|", its JSON text. Split at the first "|"; nothing
// without one.
struct Reply {
    std::string_view name;
    std::string_view json;
};
std::optional<Reply> SplitReply(std::string_view body);

// Whether the client may send to an address: https to any host, plain http only to this machine
// (localhost, 127.0.0.0/8, [::1]), so that credentials never cross a network in clear.
bool IsAllowedAddress(std::string_view url);

// What a log line may carry of an outside text: redacted, and cut to at most maxBytes (at a
// character boundary) with the original size noted.
std::string ForLog(std::string_view text, std::size_t maxBytes = 512);

} // namespace Brindle::WebText
