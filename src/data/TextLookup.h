#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Brindle {

// The text lookup that the general helpers use for their ordinal and "ago" texts. It is a hook so
// that the helpers do not depend on how the text tables are loaded; without one, an id reads as
// itself (as a missing text does).
class TextLookup {
public:
    using Lookup = std::function<std::string(std::string_view textId, bool addTag)>;

    static void SetLookup(Lookup lookup);
    static std::string GetText(std::string_view textId, bool addTag);
};

} // namespace Brindle
