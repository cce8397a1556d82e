/*
 * Builds a text from a template in one pass from left to right: doubled braces are tested first,
 * then stray closing braces and plain characters, and what remains is a placeholder whose index
 * picks the value. Values are appended without being scanned again, so braces inside them stay as
 * they are.
 */
#include "base/Placeholders.h"

#include "base/Numbers.h"

namespace Brindle::Base {

std::optional<std::string> FillPlaceholders(std::string_view text, std::span<const std::string> values,
                                            PlaceholderMiss miss) {
    const bool strict = miss == PlaceholderMiss::Fail;
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out.push_back(c);
            i += 2;
            continue;
        }
        if (c == '}') {
            if (strict) return std::nullopt;
            out.push_back(c);
            ++i;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        const std::size_t close = text.find('}', i + 1);
        const std::string_view inner =
            close == std::string_view::npos ? std::string_view() : text.substr(i + 1, close - i - 1);
        // Without a closing brace `inner` is empty, and so no number. Otherwise the index ends at
        // the first ',' or ':'; with neither found, substr takes the whole of it.
        const std::optional<std::size_t> index =
            TryParseInteger<std::size_t>(inner.substr(0, inner.find_first_of(",:")), kExactNumber);
        if (close == std::string_view::npos || !index || *index >= values.size()) {
            if (strict) return std::nullopt;
            const std::size_t end = close == std::string_view::npos ? text.size() : close + 1;
            out.append(text.substr(i, end - i));
            i = end;
            continue;
        }
        out.append(values[*index]);
        i = close + 1;
    }
    return out;
}

}  // namespace Brindle::Base
