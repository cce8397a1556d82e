#pragma once
// The developer tools' settings, the text asset assets/devtools.json: the product name the log mail
// names, the log mail's recipients and the developer tool server of the automatic test player. Read
// on first use; nothing here is built in: without recipients no mail is composed, and without a
// tool server the requests go to the web start address.
//
//   DevToolSettings::Get().logMailRecipients;   // checked mail addresses
#include <string>
#include <string_view>
#include <vector>

namespace Brindle {

struct DevToolSettings {
    static constexpr const char* RESOURCE = "devtools";

    std::string productName;
    std::vector<std::string> logMailRecipients;  // only the entries that are plain mail addresses
    std::string toolServerURL;                   // empty: the web start address

    // The loaded asset (empty settings when the package lacks it or it is not a JSON object).
    static DevToolSettings& Get();
    static DevToolSettings Parse(std::string_view json);
    static void Unload();

    // A mail address that cannot change the mail link it goes into: one '@' with text on both
    // sides, and no blanks, controls or link characters.
    static bool IsMailAddress(std::string_view address);
};

}  // namespace Brindle
