// Arbitrary bytes through every checked parser: none may crash, and their answers must agree with
// each other (an int is the same number read as 64 bits, decoded bytes encode back, decoded text
// is valid UTF-8, a text that fills strictly fills the same when misses are kept).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/Base64.h"
#include "base/Numbers.h"
#include "base/Placeholders.h"
#include "base/Text.h"
#include "base/Utf8.h"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Brindle::Base;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (NumberForm form : {kLenientNumber, kExactNumber}) {
        const auto asInt = TryParseInt(text, form);
        const auto asLong = TryParseInt64(text, form);
        Check(!asInt || (asLong && *asLong == *asInt));
        Check(!asLong || TryParseDouble(text, form).has_value());
        if (const auto f = TryParseFloat(text, form)) Check(*f == *f);
        (void)TryParseInteger<unsigned long long>(text, form);
    }
    if (const auto bytes = Base64Decode(text)) Check(Base64Decode(Base64Encode(*bytes)) == bytes);
    const std::u32string decoded = DecodeUtf8(text);
    Check(IsValidUtf8(EncodeUtf8(decoded)));
    Check(Utf16Length(text).has_value() == IsValidUtf8(text));
    Check(!IsValidUtf8(text) || EncodeUtf8(decoded) == text);
    const std::vector<std::string> values{"a", "bc"};
    const auto strict = FillPlaceholders(text, values, PlaceholderMiss::Fail);
    const auto kept = FillPlaceholders(text, values, PlaceholderMiss::Keep);
    Check(kept.has_value() && (!strict || *strict == *kept));
    std::size_t total = 0;
    for (std::string_view piece : SplitText(text, ',')) total += piece.size() + 1;
    Check(total == size + 1);
    return 0;
}
