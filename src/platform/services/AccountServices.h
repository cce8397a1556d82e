#pragma once
// The phone's account services: the social login (profile, friends, pictures through its graph),
// the games service's sign-in and the third sign-in with its credential states. Each is reached
// through Get(), the installed one (tests install fakes) or the desktop stand-in, which has none of
// them: the social login starts with no session and refuses every login and graph request, the games
// service refuses to sign in, and the third sign-in is not supported.
//
//   SocialLogin::Get().LogInWithReadPermissions({"public_profile"}, [](const SocialLogin::Result& r) { ... });
//   GamesService::Get().Authenticate([](bool ok, const GamesService::LocalUser& user) { ... });
//   if (AppleSignIn::Get().IsSupported()) AppleSignIn::Get().LoginWithAppleId(onUser, onError);
//
// Answers arrive on the main thread (the third sign-in's only while it is pumped with Update).
#include <functional>
#include <string>
#include <vector>

#include "platform/services/DeviceServices.h"

namespace Brindle::Platform {

// ---- social login ----

class SocialLogin : public InstalledService<SocialLogin> {
public:
    // A finished login or graph request: cancelled by the player, failed with an error text, or done
    // (neither); a graph request's raw answer is JSON text, or picture bytes for a picture path.
    struct Result {
        bool cancelled = false;
        std::string error;
        std::string rawResult;
        bool ok() const { return !cancelled && error.empty(); }
    };
    using Done = std::function<void(const Result& result)>;
    // The error of a login on a device without the service (the desktop's stand-in).
    static constexpr const char* kNotAvailable = "not available on this device";

    virtual ~SocialLogin() = default;
    static SocialLogin& Get();

    virtual void Init(std::function<void()> onInitComplete);
    virtual bool IsInitialized() const { return initialized_; }
    virtual bool IsLoggedIn() const { return false; }
    virtual std::string AccessToken() const { return {}; }
    // Where graph paths ("/me", "<id>/picture?type=large") are read; ends with "/".
    virtual std::string GraphBaseUrl() const { return "https://graph.invalid/"; }
    virtual void LogInWithReadPermissions(std::vector<std::string> permissions, Done done);
    virtual void GraphGet(std::string path, Done done);
    virtual void LogOut() {}

protected:
    bool initialized_ = false;
};

// ---- the games service ----

class GamesService : public InstalledService<GamesService> {
public:
    struct LocalUser {
        std::string userName, id;
        std::string image;  // picture bytes; empty for none
    };
    using Done = std::function<void(bool success, const LocalUser& user)>;

    virtual ~GamesService() = default;
    static GamesService& Get();

    // Initialises the service with its default configuration and makes it the platform's social
    // service; the debug log as asked.
    virtual void Activate(bool debugLog);
    // The platform's local-user object exists once the service is active.
    virtual bool HasLocalUser() const { return active_; }
    virtual void Authenticate(Done done);
    virtual void SignOut() {}

protected:
    bool active_ = false;
};

// ---- the third sign-in ----

class AppleSignIn : public InstalledService<AppleSignIn> {
public:
    enum class CredentialState { Revoked = 0, Authorized = 1, NotFound = 2, Transferred = 3 };
    struct Error {
        std::string codeName, text;
    };
    using OnError = std::function<void(const Error& error)>;

    virtual ~AppleSignIn() = default;
    static AppleSignIn& Get();

    virtual bool IsSupported() const { return false; }
    virtual void SetCredentialsRevokedCallback(std::function<void()> onRevoked) { onRevoked_ = std::move(onRevoked); }
    virtual void GetCredentialState(const std::string& userId, std::function<void(CredentialState state)> onState,
                                    OnError onError);
    // Asks for the full name and the e-mail; no nonce, no state. The answer carries the user id.
    virtual void LoginWithAppleId(std::function<void(const std::string& userId)> onUser, OnError onError);
    // Delivers the answers that have arrived.
    virtual void Update() {}

protected:
    std::function<void()> onRevoked_;
};

}  // namespace Brindle::Platform
