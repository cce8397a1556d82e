/*
 * Turns text with inline tags into lines of styled runs. ParseRichText scans once, gathering
 * characters in a pending run and flushing it whenever a newline or a tag may end the current
 * style. Opening tags push a full copy of the style with one change, so closing a tag just drops
 * back to the style beneath. ParseColorValue serves the colour tag and can also be called on its
 * own.
 */
#include "platform/render/sdl/RichText.h"

#include <algorithm>
#include <cctype>

#include "base/Numbers.h"

namespace Brindle::Platform::Sdl {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for negative values, which bytes of non-ASCII text
    // can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips quotes as well as spaces, so a value may be written as red or "red".
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\'')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\'')) s.remove_suffix(1);
    return s;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr std::string_view kNoParse = "<noparse>";
constexpr std::string_view kNoParseEnd = "</noparse>";

struct Style {
    Color color;
    int size;
    bool bold;
};

}  // namespace

std::optional<Color> ParseColorValue(std::string_view value) {
    value = Trim(value);
    if (!value.empty() && value.front() == '#') {
        std::string_view h = value.substr(1);
        // Every digit is checked first, so the two helpers below never see Hex's -1.
        for (char c : h)
            if (Hex(c) < 0) return std::nullopt;
        auto byte = [&](std::size_t i) { return static_cast<float>(Hex(h[i]) * 16 + Hex(h[i + 1])) / 255.0f; };
        // Multiplying by 17 doubles the digit, as in the short hex notation: f becomes 255 and 8
        // becomes 136, the same as 88.
        auto nibble = [&](std::size_t i) { return static_cast<float>(Hex(h[i]) * 17) / 255.0f; };
        if (h.size() == 3) return Color{nibble(0), nibble(1), nibble(2), 1};
        if (h.size() == 4) return Color{nibble(0), nibble(1), nibble(2), nibble(3)};
        if (h.size() == 6) return Color{byte(0), byte(2), byte(4), 1};
        if (h.size() == 8) return Color{byte(0), byte(2), byte(4), byte(6)};
        return std::nullopt;
    }
    struct Named {
        const char* name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"black", {0, 0, 0, 1}},          {"white", {1, 1, 1, 1}},       {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},       {"lime", {0, 1, 0, 1}},        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},         {"cyan", {0, 1, 1, 1}},        {"magenta", {1, 0, 1, 1}},
        {"orange", {1, 0.65f, 0, 1}},     {"purple", {0.5f, 0, 0.5f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},  {"brown", {0.65f, 0.16f, 0.16f, 1}}, {"navy", {0, 0, 0.5f, 1}},
    };
    // The table is in lower case, so lowering the value makes names match in any case.
    const std::string name = Lower(value);
    for (const auto& n : kNames)
        if (name == n.name) return n.color;
    return std::nullopt;
}

std::vector<RichLine> ParseRichText(std::string_view text, Color base, int baseSize, bool richText) {
    std::vector<RichLine> lines(1);
    // The base style stays at the bottom and is never popped. The stack holds exactly one entry
    // more than openTags, which the closing code relies on.
    std::vector<Style> stack{{base, baseSize, false}};
    // Each kind of tag closes its own kind; the style stack keeps the latest of every open tag.
    std::vector<std::string> openTags;
    std::string pending;

    auto flush = [&] {
        if (pending.empty()) return;
        const Style& s = stack.back();
        lines.back().push_back({std::move(pending), s.color, s.size, s.bold});
        // A moved-from string has an unspecified value, so it is cleared before being filled
        // again.
        pending.clear();
    };

    bool literal = false;  // inside <noparse>: tags are text up to </noparse>
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            flush();
            // Open styles carry on into the new line. An empty line stays as a line without runs,
            // and empty text yields one such line.
            lines.emplace_back();
            continue;
        }
        // Dropping carriage returns makes "\r\n" count as a single line break.
        if (c == '\r') continue;
        if (c != '<' || !richText) {
            pending += c;
            continue;
        }
        if (literal || text.substr(i).starts_with(kNoParse)) {
            if (!literal) {
                literal = true;
                // One less than the tag's length, because the loop's own increment steps over the
                // last character.
                i += kNoParse.size() - 1;
            } else if (text.substr(i).starts_with(kNoParseEnd)) {
                literal = false;
                i += kNoParseEnd.size() - 1;
            } else {
                pending += c;
            }
            continue;
        }
        const std::size_t close = text.find('>', i + 1);
        const std::size_t nextOpen = text.find('<', i + 1);
        // A '<' with no '>' after it, or with another '<' coming first, is plain text: in "a < b
        // <b>c</b>" the first one is kept and the second opens a tag.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            pending += c;
            continue;
        }
        std::string_view body = text.substr(i + 1, close - i - 1);
        const bool closing = !body.empty() && body.front() == '/';
        if (closing) body.remove_prefix(1);
        const std::size_t eq = body.find('=');
        // The name ends at the first '=' or space, whichever comes first; with neither, both are
        // npos and the whole body is the name.
        const std::string name = Lower(Trim(body.substr(0, std::min(eq, body.find(' ')))));
        const std::string_view value = eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
        if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front()))) {
            pending += c;  // "<3", "< 5": not a tag
            continue;
        }
        // Text gathered so far must go out under the old style before the stack changes.
        flush();
        i = close;
        if (closing) {
            // Close the latest open tag of this name, and whatever was opened after it.
            for (std::size_t k = openTags.size(); k-- > 0;) {
                if (openTags[k] == name) {
                    openTags.resize(k);
                    // Keeps the base and the styles of the tags still open. In
                    // "<b><color=red>x</b>y", closing b at k = 0 cuts the stack to 1, so y is
                    // neither bold nor red. A closing tag that matches nothing open is dropped
                    // from the text without effect.
                    stack.resize(k + 1);
                    break;
                }
            }
            continue;
        }
        Style next = stack.back();
        if (name == "color") {
            // Multiplying by the base alpha lets coloured runs fade along with the rest of the
            // text. An unreadable colour leaves the style unchanged, yet the tag is still pushed
            // so that its closing tag finds a match.
            if (auto col = ParseColorValue(value)) next.color = Color{col->r, col->g, col->b, col->a * base.a};
        } else if (name == "b") {
            next.bold = true;
        } else if (name == "size") {
            std::string_view v = Trim(value);
            const bool percent = !v.empty() && v.back() == '%';
            if (percent) v.remove_suffix(1);
            if (const std::optional<int> n = Base::TryParseIntegerIn(v, 1, 10000, Base::kExactNumber))
                next.size = percent ? std::max(1, stack.back().size * *n / 100) : *n;
        } else {
            continue;  // a tag we do not draw: no style of its own, and nothing to close
        }
        openTags.push_back(name);
        stack.push_back(next);
    }
    // The last run has no newline or tag after it to send it out.
    flush();
    return lines;
}

}  // namespace Brindle::Platform::Sdl
