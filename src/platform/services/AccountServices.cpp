/*
 * Answers for the account services when no implementation is installed. Each Get prefers what
 * Current returns and otherwise hands out a shared default object, created on first use. The
 * default's login and query calls report failure through their callbacks before returning, so
 * callers must be ready for a callback inside the call.
 */
#include "platform/services/AccountServices.h"

#include "platform/engine/Log.h"

namespace Brindle::Platform {

namespace {

constexpr const char* kNotAvailable = SocialLogin::kNotAvailable;

}  // namespace

// ---- social login ----

SocialLogin& SocialLogin::Get() {
    if (auto* installed = Current()) return *installed;
    static SocialLogin desktop;
    return desktop;
}

void SocialLogin::Init(std::function<void()> onInitComplete) {
    // Ready at once, with no session: nobody is logged in on this device.
    initialized_ = true;
    // Runs after the flag is set, so a callback that checks it sees the service as initialized.
    if (onInitComplete) onInitComplete();
}

void SocialLogin::LogInWithReadPermissions(std::vector<std::string>, Done done) {
    Log::Info(std::string("SocialLogin : the login is ") + kNotAvailable);
    if (done) done(Result{false, kNotAvailable, {}});
}

void SocialLogin::GraphGet(std::string, Done done) {
    if (done) done(Result{false, kNotAvailable, {}});
}

// ---- the games service ----

GamesService& GamesService::Get() {
    if (auto* installed = Current()) return *installed;
    static GamesService desktop;
    return desktop;
}

// Only sets the flag, whatever the argument; signing in is left to Authenticate.
void GamesService::Activate(bool) { active_ = true; }

void GamesService::Authenticate(Done done) {
    Log::Info(std::string("GamesService : the sign-in is ") + kNotAvailable);
    if (done) done(false, LocalUser{});
}

// ---- the third sign-in ----

AppleSignIn& AppleSignIn::Get() {
    if (auto* installed = Current()) return *installed;
    static AppleSignIn desktop;
    return desktop;
}

// Only onError is ever called; the state callback is dropped.
void AppleSignIn::GetCredentialState(const std::string&, std::function<void(CredentialState)>, OnError onError) {
    if (onError) onError(Error{"Unknown", kNotAvailable});
}

void AppleSignIn::LoginWithAppleId(std::function<void(const std::string&)>, OnError onError) {
    if (onError) onError(Error{"Unknown", kNotAvailable});
}

}  // namespace Brindle::Platform
