/*
 * Stateless checks and cuts on text. A reply body is split into two views of the caller's own
 * bytes, so both go stale with that buffer. An address is reduced step by step to its scheme and
 * bare host, and plain http then also has to pass the loopback test. Log text is redacted first
 * and shortened afterwards.
 */
#include "net/web/records/WebText.h"

#include <algorithm>
#include <array>

#include "base/Numbers.h"
#include "base/Redaction.h"
#include "base/Text.h"

namespace Brindle::WebText {

namespace {

// One dotted-decimal octet: 1 to 3 digits, 0 to 255, no leading zero (which some readers take as
// octal, so "0177" must not pass for 127 nor "0127" for 127).
std::optional<int> Octet(std::string_view part) {
    if (part.size() > 3 || (part.size() > 1 && part.front() == '0')) return std::nullopt;
    return Base::TryParseIntegerIn<int>(part, 0, 255, Base::kExactNumber);
}

bool IsLoopbackHost(std::string_view host) {
    const std::string lower = Base::LowerAscii(host);
    if (lower == "localhost" || lower == "::1") return true;
    std::array<int, 4> octets{};
    std::size_t from = 0;
    // Exactly three dots are needed: the first three passes must find one and the fourth must not.
    // So "127.1" fails on the second pass, and four octets followed by ".example.com" fail on the
    // fourth, where a dot is still left.
    for (std::size_t i = 0; i < octets.size(); ++i) {
        const std::size_t dot = lower.find('.', from);
        const bool last = i + 1 == octets.size();
        if (last != (dot == std::string::npos)) return false;
        const std::string_view part = std::string_view(lower).substr(from, last ? std::string::npos : dot - from);
        const std::optional<int> octet = Octet(part);
        if (!octet) return false;
        octets[i] = *octet;
        from = dot + 1;
    }
    return octets[0] == 127;
}

} // namespace

std::optional<Reply> SplitReply(std::string_view body) {
    const std::size_t bar = body.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    return Reply{body.substr(0, bar), body.substr(bar + 1)};
}

bool IsAllowedAddress(std::string_view url) {
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return false;
    const std::string scheme = Base::LowerAscii(url.substr(0, schemeEnd));
    std::string_view authority = url.substr(schemeEnd + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    std::string_view host = authority.substr(authority.find('@') == std::string_view::npos ? 0 : authority.rfind('@') + 1);
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos) return false;
        host = host.substr(1, close - 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty()) return false;
    if (scheme == "https") return true;
    return scheme == "http" && IsLoopbackHost(host);
}

std::string ForLog(std::string_view text, std::size_t maxBytes) {
    // Redaction has to come before the cut, since a secret broken off at the limit might no longer
    // be recognised.
    std::string redacted = Base::RedactSecrets(text);
    if (redacted.size() <= maxBytes) return redacted;
    std::size_t cut = maxBytes;
    // Never end inside a UTF-8 sequence: back off to the start of the character that is cut.
    while (cut > 0 && (static_cast<unsigned char>(redacted[cut]) & 0xC0) == 0x80) --cut;
    const std::size_t size = redacted.size();
    redacted.resize(cut);
    redacted += "... (" + std::to_string(size) + " bytes)";
    return redacted;
}

} // namespace Brindle::WebText
