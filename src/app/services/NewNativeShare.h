#pragma once
// A text to the platform's share sheet: a send intent of the text, offered to every target that takes
// it except the social network's own apps, each labelled with its number in the platform's list.
// On the desktop the one target is the clipboard.
//
//   NewNativeShare::Share(invitationText);
#include <string>

namespace Brindle {

class NewNativeShare {
public:
    static constexpr const char* kActionSend = "android.intent.action.SEND";

    static void Share(const std::string& text);
    static void Share(const std::string& body, const std::string& subject, const std::string& mimeType,
                      const std::string& chooserTitle);
    // A yes/no question whose yes shares fixed texts (a developer check; no screen opens it).
    static void ShowDialog(const std::string& title, const std::string& msg);
};

}  // namespace Brindle
