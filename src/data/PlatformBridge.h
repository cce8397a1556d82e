#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>

// The few engine services that the stored settings, the helpers and the sound manager reach, in one
// place so that each of them reads like the game code and not like the engine's API.
namespace Brindle::Platform {
class Label;
} // namespace Brindle::Platform

namespace Brindle::PlatformBridge {

// Key-value store.
bool Has(const std::string& key);
int GetInt(const std::string& key, int fallback);
void SetInt(const std::string& key, int value);
float GetFloat(const std::string& key, float fallback);
void SetFloat(const std::string& key, float value);
std::string GetString(const std::string& key, std::string_view fallback);
void SetString(const std::string& key, std::string_view value);
void Delete(const std::string& key);

// Protected credential store; an absent secret reads as "".
std::string GetSecret(const std::string& key);
// False when the protected store refused the write: the secret is then kept in memory for this run
// (never in plain text), so that what it belongs to stays usable until the next start.
bool SetSecret(const std::string& key, std::string_view value);
// A secret an earlier installation left in the plain store under the key: moved into the protected
// store and removed from the plain one only once the protected store holds it. While it refuses, the
// plain value stays where it is (and serves this run).
void MoveToSecret(const std::string& key);
// Forgets the secrets kept in memory after a refused write (tests that end a run).
void ForgetUnsavedSecrets();

// Clocks.
std::chrono::local_seconds LocalNow();
float RealtimeSinceStartup();
float GameTime();

// Device.
int DeviceLanguageCode();
std::string DeviceTwoLetterLanguage();
std::pair<int, int> ScreenSize();
void SetScreenResolution(int width, int height, bool fullScreen);

// General random source: an integer in [min, maxExclusive); min when the range is empty.
int RandomRange(int min, int maxExclusive);

// Preferred width of a label's text in canvas units (the layer has no text layout yet: an estimate
// from the visible characters, wide scripts counting a full em, others half an em).
float PreferredWidth(const Platform::Label& label);

// Developer log.
void Log(std::string_view line);
void LogWarning(std::string_view line);
void LogError(std::string_view line);

} // namespace Brindle::PlatformBridge
