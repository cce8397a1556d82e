#include "main/ClientOptions.h"

#include "base/Numbers.h"

#include <limits>

namespace Brindle::Client {

namespace {

// The digits alone: no blanks, no '+'.
template <class T>
bool ParseNumber(std::string_view text, T min, T max, T* out) {
    const std::optional<T> value = Base::TryParseIntegerIn(text, min, max, Base::kExactNumber);
    if (value) *out = *value;
    return value.has_value();
}

// An address with a host after the scheme, and nothing in it that could end the address early.
bool IsWebAddress(const std::string& text) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string_view s(scheme);
        if (text.size() <= s.size() || text.compare(0, s.size(), s) != 0) continue;
        for (unsigned char c : text)
            if (c <= ' ' || c == 0x7F || c == '"' || c == '\\') return false;
        return text[s.size()] != '/';
    }
    return false;
}

bool ParseSize(const std::string& text, int* width, int* height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const std::string_view all = text;
    return ParseNumber(all.substr(0, x), 64, 8192, width) && ParseNumber(all.substr(x + 1), 64, 8192, height);
}

}  // namespace

const char* ClientUsage() {
    return "usage: brindle [options]\n"
           "  --server URL        the web server's start address (http:// or https://) for this run\n"
           "  --offline           no title and no server: straight into a match against the bot\n"
           "  --headless          no window: log in as a guest and stop in the lobby (with --offline:\n"
           "                      play the match), printing the progress\n"
           "  --fast              with --headless: run on a virtual clock as fast as frames compute\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   with --frames: save the last frame as a PNG\n"
           "  --size WxH          the window's first size in pixels\n"
           "  --software          draw with the software renderer\n"
           "  --seed N            the same match every run\n"
           "  --data-dir DIR      keep settings and credentials in DIR (default: $XDG_DATA_HOME/brindle,\n"
           "                      else ~/.local/share/brindle)\n"
           "  --mute              no sound this run\n"
           "  --music-volume P    music volume in percent (0 to 100), kept for later runs\n"
           "  --sound-volume P    effect volume in percent (0 to 100), kept for later runs\n"
           "  --help              this text\n";
}

std::optional<ClientOptions> ParseClientOptions(const std::vector<std::string>& args, std::string* error) {
    ClientOptions o;
    auto fail = [error](std::string why) -> std::optional<ClientOptions> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--headless") o.headless = true;
        else if (a == "--fast") o.fastClock = true;
        else if (a == "--software") o.software = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--frames") {
            const std::string* v = value();
            if (!v || !ParseNumber(*v, 1, std::numeric_limits<int>::max(), &o.frames))
                return fail("--frames needs a whole number of frames above 0");
        } else if (a == "--screenshot") {
            const std::string* v = value();
            if (!v || v->empty()) return fail("--screenshot needs a file name");
            o.screenshot = *v;
        } else if (a == "--size") {
            const std::string* v = value();
            if (!v || !ParseSize(*v, &o.width, &o.height)) return fail("--size needs WIDTHxHEIGHT, each 64 to 8192");
        } else if (a == "--seed") {
            unsigned seed = 0;
            const std::string* v = value();
            if (!v || !ParseNumber(*v, 0u, std::numeric_limits<unsigned>::max(), &seed))
                return fail("--seed needs a whole number");
            o.seed = seed;
        } else if (a == "--data-dir") {
            const std::string* v = value();
            if (!v || v->empty()) return fail("--data-dir needs a folder");
            o.dataDir = *v;
        } else if (a == "--server") {
            const std::string* v = value();
            if (!v || !IsWebAddress(*v)) return fail("--server needs an http:// or https:// address");
            o.server = *v;
            if (o.server.back() != '/') o.server += '/';  // commands follow the address directly
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--music-volume" || a == "--sound-volume") {
            int percent = 0;
            const std::string* v = value();
            if (!v || !ParseNumber(*v, 0, 100, &percent)) return fail(a + " needs a whole percent from 0 to 100");
            (a == "--music-volume" ? o.musicVolume : o.soundVolume) = percent;
        } else {
            return fail("unknown option " + a);
        }
    }
    if (o.fastClock && !o.headless) return fail("--fast runs only with --headless");
    if (o.offline && !o.server.empty()) return fail("--server has no use with --offline");
    if (!o.screenshot.empty() && o.headless) return fail("--screenshot needs the window (not --headless)");
    if (!o.screenshot.empty() && o.frames == 0) return fail("--screenshot needs --frames N");
    return o;
}

}  // namespace Brindle::Client
