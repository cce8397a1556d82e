/*
 * Loads the developer settings on demand and keeps them until Unload. Get creates the held object
 * from the text asset through Parse, which falls back to empty values field by field and passes
 * each recipient through IsMailAddress.
 */
#include "devtools/DevToolSettings.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Brindle {

namespace {
std::unique_ptr<DevToolSettings>& Held() {
    static std::unique_ptr<DevToolSettings> held;
    return held;
}
}  // namespace

// The reference is valid until Unload; the next Get after that reads the asset again.
DevToolSettings& DevToolSettings::Get() {
    auto& held = Held();
    if (!held) {
        auto asset = Platform::Resources::Get().LoadText(RESOURCE);
        held = std::make_unique<DevToolSettings>(asset ? Parse(asset->text) : DevToolSettings{});
    }
    return *held;
}

void DevToolSettings::Unload() { Held().reset(); }

// Wants exactly one '@', neither first nor last, and only printable ASCII outside the listed
// characters: "a@b" passes, "a@" and "a@b@c" do not.
bool DevToolSettings::IsMailAddress(std::string_view address) {
    const auto at = address.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 >= address.size() || address.find('@', at + 1) != std::string_view::npos)
        return false;
    for (unsigned char c : address) {
        if (c <= ' ' || c >= 0x7F) return false;
        if (std::string_view("?&,;:/\\\"'<>()[]%#").find(static_cast<char>(c)) != std::string_view::npos) return false;
    }
    return true;
}

DevToolSettings DevToolSettings::Parse(std::string_view text) {
    DevToolSettings s;
    // With exceptions off, broken text yields a discarded value, which is not an object and so
    // takes the error path below.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        Platform::Log::Error("DevToolSettings : the developer settings are not a JSON object");
        return s;
    }
    // A missing key and a value that is not a string both read as empty.
    auto read = [&json](const char* name) {
        const auto it = json.find(name);
        return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    s.productName = read("productName");
    s.toolServerURL = read("toolServerURL");
    if (const auto it = json.find("logMailRecipients"); it != json.end() && it->is_array()) {
        for (const auto& entry : *it) {
            if (entry.is_string() && IsMailAddress(entry.get_ref<const std::string&>()))
                s.logMailRecipients.push_back(entry.get<std::string>());
            else
                Platform::Log::Warning("DevToolSettings : a log mail recipient that is not a mail address is left out");
        }
    }
    return s;
}

}  // namespace Brindle
