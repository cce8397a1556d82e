#pragma once
// The build's service configuration, shipped as the text asset assets/settings.json: the web start
// address of each server environment, the attribution and rewarded-video identifiers per operating
// system and the service log address. Read on first use; every member is text, empty when the asset
// does not set it (or sets something that is not a text).
//
//   OrvaneProjectSettings::StartServerURL_Real();          // where the web login goes
//   OrvaneProjectSettings::SetStartServerURL_Real(url);    // in memory only (the --server option)
#include <memory>
#include <string>
#include <string_view>

namespace Brindle {

class OrvaneProjectSettings {
public:
    // The resource the asset is loaded from (assets/settings.json).
    static constexpr const char* OrvaneProjectSettingsSettingsFile = "settings";

    std::string startServerURL_Dev;
    std::string startServerURL_Alpha;
    std::string startServerURL_Beta;
    std::string startServerURL_Reivew;
    std::string startServerURL_Real;
    std::string appsFlyerDevKey_AOS;
    std::string appsFlyerAppID_AOS;
    std::string appsFlyerDevKey_IOS;
    std::string appsFlyerAppID_IOS;
    std::string admobAppID_AOS;
    std::string admobAppID_IOS;
    std::string admobUnitID_AOS;
    std::string admobUnitID_IOS;
    std::string publicLogURL;

    // The loaded asset; loaded on first use and again whenever none is held. Null when the
    // package lacks it.
    static OrvaneProjectSettings* Instance();
    // Reads the asset's JSON text; members that are absent or not texts stay empty.
    static OrvaneProjectSettings Parse(std::string_view json);
    // Forgets the loaded asset (tests; the next use loads it again).
    static void Unload();
    // How often the asset was read from the resources (tests).
    static int loadCount();

#define BRINDLE_SETTING(Property, member)                                                 \
    static std::string Property() { return Instance() ? Instance()->member : std::string(); } \
    static void Set##Property(std::string value) {                                         \
        if (auto* s = Instance()) s->member = std::move(value);                            \
    }
    BRINDLE_SETTING(StartServerURL_Dev, startServerURL_Dev)
    BRINDLE_SETTING(StartServerURL_Alpha, startServerURL_Alpha)
    BRINDLE_SETTING(StartServerURL_Beta, startServerURL_Beta)
    BRINDLE_SETTING(StartServerURL_Review, startServerURL_Reivew)
    BRINDLE_SETTING(StartServerURL_Real, startServerURL_Real)
    BRINDLE_SETTING(AppsFlyerDevKey_AOS, appsFlyerDevKey_AOS)
    BRINDLE_SETTING(AppsFlyerAppID_AOS, appsFlyerAppID_AOS)
    BRINDLE_SETTING(AppsFlyerDevKey_IOS, appsFlyerDevKey_IOS)
    BRINDLE_SETTING(AppsFlyerAppID_IOS, appsFlyerAppID_IOS)
    BRINDLE_SETTING(AdmobAppID_AOS, admobAppID_AOS)
    BRINDLE_SETTING(AdmobAppID_IOS, admobAppID_IOS)
    BRINDLE_SETTING(AdmobUnitID_AOS, admobUnitID_AOS)
    BRINDLE_SETTING(AdmobUnitID_IOS, admobUnitID_IOS)
    BRINDLE_SETTING(PublicLogURL, publicLogURL)
#undef BRINDLE_SETTING

private:
    static std::unique_ptr<OrvaneProjectSettings>& Held();
};

}  // namespace Brindle
