#include "base/Redaction.h"

#include <algorithm>
#include <array>

#include "base/Text.h"

namespace Brindle::Base {

namespace {

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The end of the value starting at i: its closing quote when quoted (a backslash escapes the next
// character), else the first blank or separator.
std::size_t ValueEnd(std::string_view text, std::size_t i, char quote) {
    if (quote) {
        while (i < text.size() && text[i] != quote) i += text[i] == '\\' && i + 1 < text.size() ? 2 : 1;
        return std::min(i, text.size());
    }
    while (i < text.size() && !IsBlank(text[i]) && std::string_view(",;&}])>\"'").find(text[i]) == std::string_view::npos)
        ++i;
    return i;
}

}  // namespace

bool IsSecretName(std::string_view name) {
    const std::string lower = LowerAscii(name);
    for (std::string_view part : {"password", "passwd", "token", "secret", "auth", "key", "receipt", "signature",
                                  "signeddata", "transactionid"}) {
        if (lower.find(part) != std::string::npos) return true;
    }
    return lower.size() >= 2 && lower.compare(lower.size() - 2, 2, "pw") == 0;
}

std::string RedactSecrets(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsNameChar(text[i])) {
            ++i;
            continue;
        }
        std::size_t nameEnd = i;
        while (nameEnd < text.size() && IsNameChar(text[nameEnd])) ++nameEnd;
        const std::string_view name = text.substr(i, nameEnd - i);
        if (LowerAscii(name).find("chat") != std::string::npos) {
            out.append(text.substr(copied, nameEnd - copied));
            out += " ***";
            return out;
        }
        if (!IsSecretName(name)) {
            i = nameEnd;
            continue;
        }
        // A closing quote, blanks, then ':' or '=' make the name a setting.
        std::size_t j = nameEnd;
        if (j < text.size() && (text[j] == '"' || text[j] == '\'')) ++j;
        while (j < text.size() && IsBlank(text[j])) ++j;
        if (j >= text.size() || (text[j] != ':' && text[j] != '=')) {
            i = nameEnd;
            continue;
        }
        ++j;
        while (j < text.size() && IsBlank(text[j])) ++j;
        char quote = 0;
        if (j < text.size() && (text[j] == '"' || text[j] == '\'')) quote = text[j++];
        const std::size_t end = ValueEnd(text, j, quote);
        out.append(text.substr(copied, j - copied));
        out += "***";
        if (quote && end >= text.size()) out += quote;  // a value cut off at the end is closed all the same
        copied = i = end;
    }
    out.append(text.substr(copied));
    return out;
}

}  // namespace Brindle::Base
