#pragma once
// The device: culture, model, network reachability, data and cache folders, opening addresses, quit.
//
//   auto& device = DeviceInfo::Get();
//   device.languageName();                  // "ko", "en", ... (two letters)
//   device.FormatDateTime(clock.Now());     // the culture's short date + long time
//   device.reachability();                  // settable in tests
//   device.dataFolder();                    // where stores and caches keep files
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Clock.h"

namespace Brindle::Platform {

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class DeviceInfo {
public:
    DeviceInfo();  // neutral values: "en"/"US", reachable, folders under the temp folder
    virtual ~DeviceInfo();
    static DeviceInfo& Get();  // the device of the running engine
    void Install();
    void Uninstall();

    // From the desktop environment (LANG, the OS name and version, XDG folders).
    static std::unique_ptr<DeviceInfo> FromSystem(std::string applicationName = "brindle");
    // $XDG_DATA_HOME/<name>, else ~/.local/share/<name>; $XDG_CACHE_HOME/<name>, else ~/.cache/<name>.
    static std::filesystem::path SystemDataFolder(std::string_view applicationName = "brindle");
    static std::filesystem::path SystemCacheFolder(std::string_view applicationName = "brindle");

    const std::string& languageName() const { return language_; }  // ISO 639-1, lower case
    const std::string& region() const { return region_; }          // ISO 3166, upper case
    std::string cultureName() const { return region_.empty() ? language_ : language_ + "-" + region_; }
    void SetCulture(std::string language, std::string region);

    const std::string& model() const { return model_; }
    const std::string& osVersion() const { return osVersion_; }
    const std::string& deviceId() const { return deviceId_; }
    void SetModel(std::string model, std::string osVersion) { model_ = std::move(model); osVersion_ = std::move(osVersion); }
    void SetDeviceId(std::string id) { deviceId_ = std::move(id); }

    Reachability reachability() const { return reachability_; }
    void SetReachability(Reachability r) { reachability_ = r; }

    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    const std::filesystem::path& cacheFolder() const { return cacheFolder_; }
    void SetFolders(std::filesystem::path data, std::filesystem::path cache);

    // The culture's general date-time text (short date, long time) and its parser.
    std::string FormatDateTime(const DateTime& t) const;
    std::optional<DateTime> ParseDateTime(std::string_view text) const;

    // Opens an http(s) or store address in the platform's browser; false when refused.
    virtual bool OpenAddress(std::string_view address);
    // Opens a page of the web view in the browser: an https address, or a "file://" address of an
    // absolute local path (a page the game copied out of its package); false when refused.
    virtual bool OpenPage(std::string_view address);
    const std::vector<std::string>& openedAddresses() const { return opened_; }
    // Ends the application (the engine's Quit when one runs).
    virtual void Quit();
    bool quitRequested() const { return quit_; }

    static bool IsOpenableAddress(std::string_view address);
    static bool IsOpenablePage(std::string_view address);

protected:
    // Hands the address to the desktop's opener (xdg-open) as one argument: no shell sees it.
    bool Launch(std::string_view address);

    std::vector<std::string> opened_;
    bool launchBrowser_ = false;  // the desktop device really starts a browser

private:
    std::string language_ = "en", region_ = "US";
    std::string model_ = "Desktop", osVersion_ = "Linux", deviceId_ = "desktop";
    Reachability reachability_ = Reachability::ReachableViaLocalAreaNetwork;
    std::filesystem::path dataFolder_, cacheFolder_;
    bool quit_ = false;
    DeviceInfo* previous_ = nullptr;
    bool installed_ = false;
};

}  // namespace Brindle::Platform
