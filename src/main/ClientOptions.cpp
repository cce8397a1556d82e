/*
 * Turns the argument list into a ClientOptions, or into nullopt with one reason that can be
 * printed. A loop splits each argument into a name and perhaps an attached value, then a chain of
 * branches checks the value and stores it. Rules about combinations run after the loop, so the
 * order of options on the command line does not affect them. The first problem ends the parse, and
 * values that refusals repeat pass through Quoted to keep them short.
 */
#include "main/ClientOptions.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string_view>

#include "base/Numbers.h"
#include "platform/render/sdl/SdlBackend.h"

namespace Brindle::Client {

namespace {

// The window is never smaller (--size is raised to it, saying so).
constexpr int kSmallestWindowWidth = Platform::Sdl::SdlBackend::kSmallestWidth;
constexpr int kSmallestWindowHeight = Platform::Sdl::SdlBackend::kSmallestHeight;
// Upper bound of either side in --size. A larger side is refused, whereas one that is too small is
// raised to the minimum.
constexpr int kLargestWindowSide = 8192;

// What the command line gave, as a refusal quotes it: a long text is cut (at a character's
// start), with its length, so that a refusal stays one readable line.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 60;
    if (text.size() <= kShown) return std::string(text);
    // text[cut] is the first byte dropped, and it exists because the text is longer than kShown.
    // While it is a UTF-8 continuation byte the cut moves back: with a three-byte character
    // starting at byte 59, byte 60 is a continuation, so the cut becomes 59 and the whole
    // character goes.
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

bool AllDigits(std::string_view text) {
    // The empty check is needed because all_of is true for an empty range. The cast keeps isdigit
    // defined for bytes above 127, which may be negative as plain char.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// A whole number from min to max (the digits alone: no blanks, no '+'), or what is wrong with it,
// said of `subject` ("--seed must be 0 or more, not -5").
struct Number {
    long long value = 0;
    std::string problem;  // empty: value is good
};
// Both bounds are inclusive. On a refusal value is 0, so callers must look at problem first; 0 can
// also be a good value.
Number ReadNumber(const std::string& subject, std::string_view text, long long min, long long max) {
    const std::string shown = Quoted(text);
    const std::string below = subject + " must be " + std::to_string(min) + " or more, not " + shown;
    const std::string above = subject + " " + shown + " is too large (at most " + std::to_string(max) + ")";
    const std::optional<long long> value = Base::TryParseInteger<long long>(text, Base::kExactNumber);
    const bool negative = !text.empty() && text.front() == '-';
    // A failed parse covers both overflow and text that is no number. For --seed, twenty nines are
    // reported as too large and a minus before them as below 0, while "12a" or a lone "-" needs a
    // whole number.
    if (!value) {
        // Digits beyond any integer type still say which way they are out of range.
        if (AllDigits(negative ? text.substr(1) : text)) return {0, negative ? below : above};
        return {0, subject + " needs a whole number, not \"" + shown + "\""};
    }
    if (*value < min) return {0, below};
    if (*value > max) return {0, above};
    return {*value, {}};
}

bool EndsWithPng(std::string_view file) {
    // Five characters is the shortest accepted name, such as "a.png"; a bare ".png" is refused.
    // The ending is compared in lower case, so "a.PNG" passes too.
    if (file.size() < 5) return false;  // a name before the extension
    std::string ending(file.substr(file.size() - 4));
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ending == ".png";
}

// An address with a host after the scheme, and nothing in it that could end the address early.
bool IsWebAddress(const std::string& text) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string_view s(scheme);
        // The scheme must match in lower case and have at least one character after it, which also
        // makes text[s.size()] below a valid index.
        if (text.size() <= s.size() || text.compare(0, s.size(), s) != 0) continue;
        for (unsigned char c : text)
            if (c <= ' ' || c == 0x7F || c == '"' || c == '\\') return false;
        return text[s.size()] != '/';
    }
    return false;
}

}  // namespace

// The --autoplay lines depend on the same BRINDLE_DEVTOOLS switch as its branch in
// ParseClientOptions, so the text lists the option only in builds that accept it. Keep the two
// together.
const char* ClientUsage() {
    return "usage: brindle [options]     (--option value and --option=value both work)\n"
           "  --server URL        the web server's start address (http:// or https://) for this run\n"
           "  --offline           no title and no server: straight into a match against the bot\n"
           "  --online            the lobby's battle button starts an online match (matchmaking through\n"
           "                      the web server's game server); with --headless: log in, play one\n"
           "                      online match with the finder's moves, leave it and stop in the lobby\n"
#if BRINDLE_DEVTOOLS
           "  --autoplay N        developer: log in, and the automatic test player plays N online\n"
           "                      matches through the lobby (game modes, characters and boosters in\n"
           "                      turn), then stops in the lobby and prints a summary\n"
#endif
           "  --headless          no window: log in as a guest and stop in the lobby (with --offline:\n"
           "                      play the match), printing the progress\n"
           "  --fast              run on a virtual clock: headless as fast as frames compute (online\n"
           "                      and in a window at most eight times real time)\n"
           "  --frames N          stop after N frames (headless: then say what was played)\n"
           "  --screenshot FILE   with --frames: save the last frame as FILE, a .png\n"
           "  --size WxH          the window's first size in pixels, at least 180x320\n"
           "                      (default: fitted to the screen)\n"
           "  --software          draw with the software renderer\n"
           "  --seed N            the same match every run (N from 0)\n"
           "  --data-dir DIR      keep settings, credentials and brindle.log in DIR\n"
           "                      (default: $XDG_DATA_HOME/brindle, else ~/.local/share/brindle)\n"
           "  --mute              no sound this run\n"
           "  --music-volume P    music volume in percent (0 to 100), kept for later runs\n"
           "  --sound-volume P    effect volume in percent (0 to 100), kept for later runs\n"
           "  --verbose           every developer log line on the terminal (they always go to brindle.log)\n"
           "  --help              this text\n";
}

// A repeated option overwrites its earlier value. --help does not stop the parse, so a bad
// argument beside it still fails. error may be null when the caller does not want the reason.
std::optional<ClientOptions> ParseClientOptions(const std::vector<std::string>& args, std::string* error) {
    ClientOptions o;
    auto fail = [error](std::string why) -> std::optional<ClientOptions> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A copy, because the name is cut off at '=' below while args stays unchanged.
        std::string a = args[i];
        // "--name=value" carries its value; otherwise the value is the next argument, unless that
        // is another option (a value left out).
        std::optional<std::string> attached;
        if (a.rfind("--", 0) == 0) {
            // Only the first '=' splits, so "--data-dir=a=b" gives the folder "a=b". "--data-dir="
            // attaches an empty value, which is then refused instead of the next argument being
            // taken.
            if (const auto eq = a.find('='); eq != std::string::npos) {
                attached = a.substr(eq + 1);
                a.resize(eq);
            }
        }
        bool tookValue = false;
        // Call this at most once per option: without an attached value each call moves i on and
        // consumes another argument. The pointer refers to attached or args, so it holds for this
        // pass of the loop. Null means that no value was given.
        auto value = [&]() -> const std::string* {
            tookValue = true;
            if (attached) return &*attached;
            // Only a leading "--" marks the next argument as an option. In "--seed -5" the "-5" is
            // therefore taken as the value, and the refusal can say that it is out of range.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return nullptr;
            return &args[++i];
        };
        // A whole number for option a, or why not.
        auto number = [&](long long min, long long max, const char* what, long long* out) -> std::optional<std::string> {
            const std::string* v = value();
            if (!v) return a + " needs " + what;
            const Number n = ReadNumber(a, *v, min, max);
            if (!n.problem.empty()) return n.problem;
            *out = n.value;
            return std::nullopt;
        };
        long long n = 0;
        if (a == "--headless") o.headless = true;
        else if (a == "--fast") o.fastClock = true;
        else if (a == "--software") o.software = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--frames") {
            // The minimum is 1 because 0 in o.frames means no limit; the maximum keeps the cast to
            // int exact.
            if (auto why = number(1, std::numeric_limits<int>::max(), "a number of frames", &n)) return fail(*why);
            o.frames = static_cast<int>(n);
        } else if (a == "--screenshot") {
            const std::string* v = value();
            if (!v || v->empty()) return fail("--screenshot needs a file name ending in .png");
            if (!EndsWithPng(*v)) return fail("--screenshot writes PNG only: name a file ending in .png, not \"" + Quoted(*v) + "\"");
            o.screenshot = *v;
        } else if (a == "--size") {
            const std::string* v = value();
            if (!v) return fail("--size needs WIDTHxHEIGHT in pixels, such as 540x960");
            const auto x = v->find('x');
            if (x == std::string::npos) return fail("--size needs WIDTHxHEIGHT in pixels, such as 540x960, not \"" + Quoted(*v) + "\"");
            // The split is at the first 'x': "540x960" gives 540 and 960, while "540x960x2" leaves
            // "960x2" as the height, which is no whole number. Both views point into *v, which
            // outlives the calls.
            const Number w = ReadNumber("the --size width", std::string_view(*v).substr(0, x), 1, kLargestWindowSide);
            const Number h = ReadNumber("the --size height", std::string_view(*v).substr(x + 1), 1, kLargestWindowSide);
            if (!w.problem.empty()) return fail(w.problem);
            if (!h.problem.empty()) return fail(h.problem);
            o.width = std::max(static_cast<int>(w.value), kSmallestWindowWidth);
            o.height = std::max(static_cast<int>(h.value), kSmallestWindowHeight);
            // A difference means that a side was raised. With the 180x320 minimum, 100x960 opens
            // at 180x960 and leaves a note, not an error.
            if (o.width != w.value || o.height != h.value)
                o.notes.push_back("--size " + *v + " is below the smallest window (" + std::to_string(kSmallestWindowWidth) + "x" +
                                  std::to_string(kSmallestWindowHeight) + "): the window opens at " + std::to_string(o.width) +
                                  "x" + std::to_string(o.height));
        } else if (a == "--seed") {
            if (auto why = number(0, std::numeric_limits<unsigned>::max(), "a whole number from 0", &n)) return fail(*why);
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--data-dir") {
            const std::string* v = value();
            if (!v || v->empty()) return fail("--data-dir needs a folder");
            o.dataDir = *v;
        } else if (a == "--server") {
            const std::string* v = value();
            if (!v) return fail("--server needs an http:// or https:// address");
            if (!IsWebAddress(*v)) return fail("--server needs an http:// or https:// address, not \"" + Quoted(*v) + "\"");
            o.server = *v;
            if (o.server.back() != '/') o.server += '/';  // commands follow the address directly
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--online") {
            o.online = true;
#if BRINDLE_DEVTOOLS
        } else if (a == "--autoplay") {
            if (auto why = number(1, 100000, "a number of matches", &n)) return fail(*why);
            o.autoplay = static_cast<int>(n);
            // Autoplay implies --online, so the later check against --offline would catch it as
            // well.
            o.online = true;
#endif
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--music-volume" || a == "--sound-volume") {
            // 0 is a real setting here; the optional fields stay empty when the option is not
            // given, which keeps silence apart from no choice.
            if (auto why = number(0, 100, "a percent from 0 to 100", &n)) return fail(*why);
            (a == "--music-volume" ? o.musicVolume : o.soundVolume) = static_cast<int>(n);
        } else {
            return fail("unknown option " + Quoted(a));
        }
        // Catches a value attached to a plain switch, as in "--mute=1" or even "--mute=". Branches
        // that read a value have set tookValue by calling value().
        if (attached && !tookValue) return fail(a + " takes no value");
    }
    if (o.offline && !o.server.empty()) return fail("--server has no use with --offline");
    // Comes before the --online check, since --autoplay sets online too and the user would
    // otherwise be told about an option they may not have typed.
    if (o.offline && o.autoplay > 0) return fail("--autoplay plays online: it has no use with --offline");
    if (o.offline && o.online) return fail("--online and --offline exclude each other");
    if (!o.screenshot.empty() && o.headless) return fail("--screenshot needs the window (not --headless)");
    // 0 can only mean that --frames was not given, as its branch refuses 0.
    if (!o.screenshot.empty() && o.frames == 0) return fail("--screenshot needs --frames N (the frame to save)");
    return o;
}

}  // namespace Brindle::Client
