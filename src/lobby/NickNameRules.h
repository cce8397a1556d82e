#pragma once
// What the nickname popup does with a typed name, decided apart from the popup so every rule and
// their order can be checked on plain text.
#include <cstddef>
#include <string_view>

namespace Brindle {

// Units a name takes against the 20-unit limit, counted as every name and text of the client is
// (Util::GetStringLength): each UTF-16 unit counts 2 when (unit AND 0x7F00) is not 0, else 1, so
// units 0x8000 to 0x80FF count 1, as the server counts them. Text that is not valid UTF-8 (a lone
// surrogate half among it) has no length.
constexpr std::size_t kNickNameMaxUnits = 20;
bool NickNameUnits(std::string_view name, std::size_t& units);

enum class NickNameVerdict {
    Banned,   // "UI_NICKNAME_CONTENT_2", the input stays
    Invalid,  // "UI_NICKNAME_CONTENT_3", the input goes back to the current name
    Send,     // sent with ToS_CHANGE_PROFILE
    TooLong,  // "UI_NICKNAME_CONTENT_0"
};

// The first rule that applies decides: banned word, then empty / space / markup / a displayed form
// that differs from the typed one / broken text, then the length. `displayed` is the input field's
// shown text without its end marker; `containsBannedWord` is the downloaded banned-word test.
NickNameVerdict JudgeNickName(std::string_view typed, std::string_view displayed, bool containsBannedWord);

// The system text id of the dialog for a refusal (empty for Send).
std::string_view NickNameDialogText(NickNameVerdict verdict);

}  // namespace Brindle
