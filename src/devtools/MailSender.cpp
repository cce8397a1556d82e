/*
 * Composes a mailto link whose body opens with the device's details and asks the device to open
 * it. ShareMail takes the recipients from the developer settings, collects the details and passes
 * both to MailLink. Title and body go through EscapeURL, which builds on FormEscape and differs
 * from it in how a blank is written.
 */
#include "devtools/MailSender.h"

#include <unistd.h>

#include <cctype>

#include "devtools/DevToolSettings.h"
#include "platform/engine/Log.h"
#include "platform/services/Device.h"

namespace Brindle {

std::string MailSender::FormEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // The unsigned type matters: a negative char would be invalid for isalnum and would index kHex
    // below zero. The UTF-8 bytes C3 A9 become "%C3%A9".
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
        // A plus sign in the input is already "%2B" here, so a remaining '+' stands for a blank:
        // "a b+c" becomes "a+b%2Bc", then "a%20b%2Bc".
        if (c == '+') out += "%20";
        else out += c;
    }
    return out;
}

MailSender::DeviceDetails MailSender::DeviceDetails::OfThisDevice() {
    DeviceDetails d;
    const auto& device = Platform::DeviceInfo::Get();
    d.model = device.model();
    d.os = device.osVersion();
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 on failure, which leaves the size at 0. Widening before the product avoids
    // overflow where long has 32 bits; 2097152 pages of 4096 bytes give 8192 MB.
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
