/*
 * Judges a typed nickname and maps the verdict to the text id of its dialog, using nothing but its
 * arguments and the text helpers.
 */
#include "lobby/NickNameRules.h"

#include "base/Utf8.h"
#include "data/Util.h"

namespace Brindle {

bool NickNameUnits(std::string_view name, std::size_t& units) {
    if (!Base::IsValidUtf8(name)) return false;
    units = static_cast<std::size_t>(Util::GetStringLength(name));
    return true;
}

NickNameVerdict JudgeNickName(std::string_view typed, std::string_view displayed, bool containsBannedWord) {
    if (containsBannedWord) return NickNameVerdict::Banned;
    // Markup characters are refused outright: a name is shown in many rich-text labels.
    if (typed.empty() || typed.find_first_of(" <>") != std::string_view::npos || displayed != typed)
        return NickNameVerdict::Invalid;
    std::size_t units = 0;
    // The length is counted only for a name that passed the rules above; broken UTF-8 ends here as
    // Invalid before units is compared.
    if (!NickNameUnits(typed, units)) return NickNameVerdict::Invalid;
    // The limit is inclusive: ten characters of 2 units make 20 and pass, an eleventh makes 22.
    return units <= kNickNameMaxUnits ? NickNameVerdict::Send : NickNameVerdict::TooLong;
}

std::string_view NickNameDialogText(NickNameVerdict verdict) {
    switch (verdict) {
        case NickNameVerdict::Banned: return "UI_NICKNAME_CONTENT_2";
        case NickNameVerdict::Invalid: return "UI_NICKNAME_CONTENT_3";
        case NickNameVerdict::TooLong: return "UI_NICKNAME_CONTENT_0";
        case NickNameVerdict::Send: break;
    }
    return {};
}

}  // namespace Brindle
