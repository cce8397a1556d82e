/*
 * Loads the settings asset, keeps the parsed result in one process-wide holder and hands out a
 * pointer to it. Instance fills the holder through Parse when it is empty. The accessors generated
 * in the header go through Instance, so a setter changes the held copy and Unload drops that
 * change. A pointer from Instance must not be kept across Unload.
 */
#include "app/services/OrvaneProjectSettings.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Brindle {

namespace {
int g_loads = 0;
}  // namespace

std::unique_ptr<OrvaneProjectSettings>& OrvaneProjectSettings::Held() {
    static std::unique_ptr<OrvaneProjectSettings> held;
    return held;
}

OrvaneProjectSettings* OrvaneProjectSettings::Instance() {
    auto& held = Held();
    if (!held) {
        // Counted before the load, so a failed attempt counts too. Nothing is held after a
        // failure, and the next call tries again.
        ++g_loads;
        if (auto asset = Platform::Resources::Get().LoadText(OrvaneProjectSettingsSettingsFile))
            held = std::make_unique<OrvaneProjectSettings>(Parse(asset->text));
    }
    return held.get();
}

OrvaneProjectSettings OrvaneProjectSettings::Parse(std::string_view text) {
    OrvaneProjectSettings s;
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // check below catches it as well.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        Platform::Log::Error("OrvaneProjectSettings : the settings asset is not a JSON object");
        // Instance holds this all-empty result, so broken text is not read again until Unload.
        return s;
    }
    auto read = [&json](const char* name, std::string& member) {
        const auto it = json.find(name);
        if (it != json.end() && it->is_string()) member = it->get<std::string>();
    };
    read("startServerURL_Dev", s.startServerURL_Dev);
    read("startServerURL_Alpha", s.startServerURL_Alpha);
    read("startServerURL_Beta", s.startServerURL_Beta);
    read("startServerURL_Reivew", s.startServerURL_Reivew);
    read("startServerURL_Real", s.startServerURL_Real);
    read("appsFlyerDevKey_AOS", s.appsFlyerDevKey_AOS);
    read("appsFlyerAppID_AOS", s.appsFlyerAppID_AOS);
    read("appsFlyerDevKey_IOS", s.appsFlyerDevKey_IOS);
    read("appsFlyerAppID_IOS", s.appsFlyerAppID_IOS);
    read("admobAppID_AOS", s.admobAppID_AOS);
    read("admobAppID_IOS", s.admobAppID_IOS);
    read("admobUnitID_AOS", s.admobUnitID_AOS);
    read("admobUnitID_IOS", s.admobUnitID_IOS);
    read("publicLogURL", s.publicLogURL);
    return s;
}

void OrvaneProjectSettings::Unload() { Held().reset(); }

int OrvaneProjectSettings::loadCount() { return g_loads; }

}  // namespace Brindle
