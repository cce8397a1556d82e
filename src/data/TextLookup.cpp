/*
 * Holds one process-wide hook that SetLookup replaces and GetText calls.
 */
#include "data/TextLookup.h"

#include <utility>

namespace Brindle {

namespace {
// Built on first use, so a hook set during static initialisation finds it ready.
TextLookup::Lookup& Current() {
    static TextLookup::Lookup lookup;
    return lookup;
}
} // namespace

void TextLookup::SetLookup(Lookup lookup) { Current() = std::move(lookup); }

std::string TextLookup::GetText(std::string_view textId, bool addTag) {
    if (Current()) return Current()(textId, addTag);
    return std::string(textId);
}

} // namespace Brindle
