#include "devtools/MailSender.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "devtools/DevToolSettings.h"
#include "platform/engine/Log.h"
#include "platform/services/Device.h"

namespace Brindle {

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string Lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

// Names whose value is a secret, as they appear in lines and replies (lower case).
constexpr std::array<std::string_view, 6> kSecretNames{"password", "passwd", "token", "secret", "key", "auth"};
// Where the rest of a line is somebody's chat (lower case).
constexpr std::string_view kChatMarker = "chat";

// The end of the value starting at i: its closing quote when quoted, else the first blank or
// separator.
std::size_t ValueEnd(std::string_view text, std::size_t i, char quote) {
    if (quote) {
        while (i < text.size() && text[i] != quote) i += text[i] == '\\' && i + 1 < text.size() ? 2 : 1;
        return std::min(i, text.size());
    }
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) &&
           std::string_view(",;&}])>\"'").find(text[i]) == std::string_view::npos)
        ++i;
    return i;
}

}  // namespace

std::string MailSender::FormEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string MailSender::EscapeURL(std::string_view url) {
    const std::string escaped = FormEscape(url);
    std::string out;
    out.reserve(escaped.size());
    for (char c : escaped) {
        if (c == '+') out += "%20";
        else out += c;
    }
    return out;
}

std::string MailSender::Redact(std::string_view text) {
    const std::string lower = Lowered(text);
    std::string out;
    std::size_t copied = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (lower.compare(i, kChatMarker.size(), kChatMarker) == 0) {
            // The marker's word, then nothing of what was said.
            std::size_t end = i + kChatMarker.size();
            while (end < text.size() && IsNameChar(text[end])) ++end;
            out.append(text.substr(copied, end - copied));
            out += " ***";
            return out;
        }
        const auto name = std::find_if(kSecretNames.begin(), kSecretNames.end(),
                                       [&](std::string_view n) { return lower.compare(i, n.size(), n) == 0; });
        if (name == kSecretNames.end()) {
            ++i;
            continue;
        }
        // The rest of the name ("accessToken", "key_id"), a closing quote, blanks, then ':' or '='.
        std::size_t j = i + name->size();
        while (j < text.size() && IsNameChar(text[j])) ++j;
        if (j < text.size() && (text[j] == '"' || text[j] == '\'')) ++j;
        while (j < text.size() && text[j] == ' ') ++j;
        if (j >= text.size() || (text[j] != ':' && text[j] != '=')) {
            i = j > i ? j : i + 1;
            continue;
        }
        ++j;
        while (j < text.size() && text[j] == ' ') ++j;
        char quote = 0;
        if (j < text.size() && (text[j] == '"' || text[j] == '\'')) quote = text[j++];
        const std::size_t end = ValueEnd(text, j, quote);
        out.append(text.substr(copied, j - copied));
        out += "***";
        copied = i = end;
    }
    out.append(text.substr(copied));
    return out;
}

MailSender::DeviceDetails MailSender::DeviceDetails::OfThisDevice() {
    DeviceDetails d;
    const auto& device = Platform::DeviceInfo::Get();
    d.model = device.model();
    d.os = device.osVersion();
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0) d.systemMemoryMB = static_cast<long long>(pages) * pageSize / (1024 * 1024);
    return d;  // the desktop reports no graphics memory
}

std::string MailSender::MailLink(const std::vector<std::string>& recipients, std::string_view title, std::string_view message,
                                 const DeviceDetails& device) {
    std::string to;
    for (const auto& r : recipients) {
        if (!to.empty()) to += ',';
        to += r;
    }
    const std::string body = "********\nDevice Model : " + device.model + "\n\nDevice OS : " + device.os +
                             "\n\nGraphicsMemorySize : " + std::to_string(device.graphicsMemoryMB) +
                             "\n\nSystemMemorySize : " + std::to_string(device.systemMemoryMB) + "\n\n********\n" +
                             std::string(message);
    return "mailto:" + to + "?subject=" + EscapeURL(title) + "&body=" + EscapeURL(body);
}

bool MailSender::ShareMail(const std::string& title, const std::string& message) {
    const auto& recipients = DevToolSettings::Get().logMailRecipients;
    if (recipients.empty()) {
        Platform::Log::Warning("MailSender : no log mail recipients are set (devtools.json)");
        return false;
    }
    return Platform::DeviceInfo::Get().OpenAddress(MailLink(recipients, title, message, DeviceDetails::OfThisDevice()));
}

}  // namespace Brindle
