// An engine given no stores keeps the desktop's: settings and secrets live in the data folder and
// are there for the next engine (the next run) on the same folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/services/DesktopCredentialStore.h"
#include "support/DataFolder.h"

namespace Brindle::Platform {
namespace {

namespace fs = std::filesystem;

using Brindle::Testing::DataFolder;

// Sets an environment variable for one scope (unset when value is null) and puts it back after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::unique_ptr<Engine> DesktopEngine(const fs::path& data) {
    EngineServices services;
    services.dataFolder = data;
    return std::make_unique<Engine>(std::move(services));
}

TEST(DesktopDefaults, SettingsAndSecretsOutliveTheEngine) {
    ScopedEnv noBus("DBUS_SESSION_BUS_ADDRESS", nullptr);  // the encrypted file, never a real keyring
    DataFolder data("defaults");
    {
        auto engine = DesktopEngine(data.path);
        EXPECT_EQ(engine->device().dataFolder(), data.path);
        engine->store().SetFloat("volume_sound", 0.3f);
        ASSERT_TRUE(engine->store().Save());
        ASSERT_TRUE(engine->credentials().Store("USER_PW_GLOBAL", "s3cret"));
    }
    EXPECT_TRUE(fs::exists(data.path / "settings.json"));
    EXPECT_TRUE(fs::exists(data.path / "credentials" / "credentials.bin"));
    auto next = DesktopEngine(data.path);
    EXPECT_FLOAT_EQ(next->store().GetFloat("volume_sound"), 0.3f);
    EXPECT_EQ(next->credentials().Load("USER_PW_GLOBAL"), "s3cret");
    EXPECT_TRUE(next->credentials().Remove("USER_PW_GLOBAL"));
    EXPECT_EQ(DesktopEngine(data.path)->credentials().Load("USER_PW_GLOBAL"), std::nullopt);
}

TEST(DesktopDefaults, TheDataFolderFollowsXdgElseTheHomeFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/u", "/xdg/data/brindle"},
        {nullptr, "/home/u", "/home/u/.local/share/brindle"},
        {"relative/data", "/home/u", "/home/u/.local/share/brindle"},  // XDG ignores relative paths
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DeviceInfo::SystemDataFolder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace Brindle::Platform
