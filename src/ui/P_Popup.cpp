/*
 * Converts the popup record to and from JSON. Reading is all or nothing, so one field of the wrong
 * type discards the whole record, while writing emits all eight keys, empty ones included.
 */
#include "ui/P_Popup.h"

#include <nlohmann/json.hpp>

namespace Brindle {

namespace {
// True means nothing is wrong, not that a value was found: a missing or null key also returns true
// and leaves out as it was.
bool ReadText(const nlohmann::json& json, const char* key, std::string& out) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}
}  // namespace

std::optional<P_Popup> ReadPopup(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    P_Popup p;
    if (!ReadText(json, "type", p.type) || !ReadText(json, "errorCode", p.errorCode) ||
        !ReadText(json, "title", p.title) || !ReadText(json, "text", p.text) ||
        !ReadText(json, "button", p.button) || !ReadText(json, "link", p.link) ||
        !ReadText(json, "close", p.close))
        return std::nullopt;
    if (auto it = json.find("options"); it != json.end() && !it->is_null()) {
        if (!it->is_object()) return std::nullopt;
        for (const auto& [key, value] : it->items()) {
            // Unlike the named fields, a null inside options fails the whole read.
            if (!value.is_string()) return std::nullopt;
            p.options[key] = value.get<std::string>();
        }
    }
    return p;
}

nlohmann::json WritePopup(const P_Popup& p) {
    return {{"type", p.type},     {"errorCode", p.errorCode}, {"title", p.title}, {"text", p.text},
            {"button", p.button}, {"link", p.link},           {"close", p.close}, {"options", p.options}};
}

}  // namespace Brindle
