#pragma once
// A test engine for the stored settings: in-memory key-value and credential stores, a virtual
// wall clock that tests set, a device whose culture tests choose.

#include "data/GameOptions.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>

namespace Brindle {

class StoreFixture : public ::testing::Test {
protected:
    StoreFixture() { ResetStores(); }
    ~StoreFixture() override {
        GameOptions::isOpenCharacter = nullptr;
        GameOptions::ResetMemoryState();
    }

    // A fresh install: empty stores, in-memory state forgotten.
    void ResetStores() {
        engine.reset();
        engine = std::make_unique<Testing::TestEngine>();
        GameOptions::ResetMemoryState();
    }

    static Platform::KeyValueStore& Store() { return Platform::KeyValueStore::Get(); }
    static bool StoreHas(const std::string& key) { return Store().HasKey(key); }
    static int StoredInt(const std::string& key) { return Store().GetInt(key, -12345); }
    static std::string StoredString(const std::string& key) { return Store().GetString(key, "<absent>"); }
    static void SetStoredInt(const std::string& key, int value) { Store().SetInt(key, value); }
    static void SetStoredString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
    std::string StoredSecret(const std::string& key) { return engine->memoryCredentials().Load(key).value_or("<absent>"); }

    // Local time = UTC on the test device.
    void SetNow(std::chrono::local_seconds t) {
        engine->wallClock().SetZone(0, "UTC");
        engine->wallClock().Set(static_cast<std::int64_t>(t.time_since_epoch().count()) * 1000);
    }
    void SetDeviceLanguage(std::string language, std::string region) {
        engine->device().SetCulture(std::move(language), std::move(region));
    }
    void SetScreen(int width, int height) { engine->screen().SetSize(width, height); }
    std::pair<int, int> ScreenNow() { return {engine->screen().width(), engine->screen().height()}; }

    std::unique_ptr<Testing::TestEngine> engine;
};

} // namespace Brindle
