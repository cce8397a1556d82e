#pragma once
// The popup record the server asks the client to show (login reply, error replies); the client
// also builds one for its own errors (type "CLIENTERROR").
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Brindle {

struct P_Popup {
    std::string type;       // a type containing "SPC" is a login refusal on the title scene
    std::string errorCode;  // a text id such as "TEXT_10902"
    std::string title;
    std::string text;       // a text id, or plain text shown as sent
    std::string button;     // OK: label "," action
    std::string link;       // address a link action opens
    std::string close;      // Cancel: label "," action; empty = no Cancel button
    std::map<std::string, std::string> options;  // not read by the client
};

// Reads a record from JSON: a missing key leaves its field empty, a null record reads as absent;
// nullopt also when the value is not an object or a field has the wrong type.
std::optional<P_Popup> ReadPopup(const nlohmann::json& json);
nlohmann::json WritePopup(const P_Popup& popup);

}  // namespace Brindle
