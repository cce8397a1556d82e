#pragma once
// The log mail: a mail link with the developers as recipients, a subject and a body that starts
// with the device's details, opened in the device's mail application. The recipients come from the
// developer settings only; with none set no mail is composed. Texts that leave the device through
// it are redacted first (Base::RedactSecrets): the values of passwords, tokens, keys and secrets, and chat.
//
//   MailSender::ShareMail("Brindle error 1.0.3", body);
#include <string>
#include <string_view>
#include <vector>

namespace Brindle {

class MailSender {
public:
    struct DeviceDetails {
        std::string model, os;
        long long graphicsMemoryMB = 0, systemMemoryMB = 0;
        static DeviceDetails OfThisDevice();
    };

    // Opens the mail application with the link; false (and a log line) when no recipient is set or
    // the device refuses the link.
    static bool ShareMail(const std::string& title, const std::string& message);
    // "mailto:" + recipients joined by ',' + "?subject=" + the escaped title + "&body=" + the escaped
    // device block and message.
    static std::string MailLink(const std::vector<std::string>& recipients, std::string_view title, std::string_view message,
                                const DeviceDetails& device);
    // Form escaping (letters, digits and "-_.~" stay, a blank becomes '+', every other byte %XX),
    // then every '+' becomes "%20".
    static std::string EscapeURL(std::string_view url);
    // Form escaping alone, for form bodies.
    static std::string FormEscape(std::string_view text);
};

}  // namespace Brindle
