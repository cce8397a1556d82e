#pragma once
// Rich-text tags as the labels carry them, split into runs the text drawer lays out.
//
//   auto lines = ParseRichText("Score <color=#FF0000>12</color>\n<b>Win</b>", Color::white(), 28);
//   // lines[0]: "Score " white, "12" red; lines[1]: "Win" bold
//
// Honoured: <color=#RGB|#RRGGBB|#RRGGBBAA|name>, <b>, <size=N> (N absolute, or N% of the current
// size). Every other tag (<i>, <font-weight=...>, <material=...>) is dropped without its text.
// A '<' that opens no tag stays text, and so does everything between <noparse> and </noparse>.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace Brindle::Platform::Sdl {

struct TextRun {
    std::string text;
    Color color;
    int size = 28;
    bool bold = false;
};

using RichLine = std::vector<TextRun>;

// Lines in order (a text without newline is one line); runs with empty text are left out.
std::vector<RichLine> ParseRichText(std::string_view text, Color base, int baseSize, bool richText = true);

// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", ...); nullopt when not one.
std::optional<Color> ParseColorValue(std::string_view value);

}  // namespace Brindle::Platform::Sdl
