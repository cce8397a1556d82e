#pragma once
// The controller of the title scene "1_Title": the intro, then the login as a state machine polled
// every 0.1 s of game time (device and service set-up, the terms consent, the platform logins, the
// web login, the server's notices, the start-up data, platform linking, the table download and the
// store), the loading gauge with its hopping mascot, and the load of the game scene "2_Game".
//
//   SetNextLoginState(LoginState::Init);   // the only way a handler or callback moves the sequence
//
// Every handler runs on the main thread, from the polling routine. The push service's start-up
// check answers on a worker thread: it only stores the requested state, in an atomic the polling
// routine reads (and which outlives this object, so a late answer never touches a freed title).
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Timer.h"
#include "net/web/records/WebRecords.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Resources.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class OrvaneManager;
class TablePatch;
class UIGlobalFontCorrector;
class UIPopupUserAgreement;

class Title : public Platform::Behaviour {
public:
    enum class LoginState {
        None = 0,
        ShowSplash = 1,
        Init = 2,
        InitNotification = 3,
        InitFireBase = 4,
        UserAgreement = 5,
        InitFacebook = 6,
        InitApple = 7,
        LoginReady = 8,
        LoginClear = 9,
        InitPlayGameORGameCenter = 10,
        WebServerAuth = 11,
        WebServerInit = 12,
        TablePatch = 13,
        CheckSystemPopup = 14,
        InitPayment = 15,
        RestoreDeleteAccount = 16,
    };
    static const char* ToString(LoginState state);
    // The system text id the state label shows for a state ("" empties the label).
    static std::string LoginStateTextId(LoginState state);

    static Title* instance;
    static constexpr float ALPHA_RATE = 0.02f;
    static constexpr float POLL_SECONDS = 0.1f;

    // ---- state ----
    LoginState curLoginState = LoginState::None;
    LoginState lastLoginState = LoginState::None;
    bool isLoginFinished = false;
    bool isFirstUser = false;
    std::string qnaURL;
    int step = 0;
    Timer picoTimer;
    Platform::Vector3 picoPosition{0, -14, 0};
    float picoRotation = 0;
    float mDelta = 0;
    int frameIndex = 0;
    bool isAlphaPlus = false;

    // ---- scene-bound widgets (set by the scene's builder) ----
    Platform::Ref<Platform::Button> btnFacebook, btnApple, btnGuest, btnStart;
    Platform::Ref<Platform::Image> imgFacebook, imgApple, imgGuest, imgStart;
    Platform::Ref<Platform::Label> txtVersion, txtLoginState, txtTapToStart;
    Platform::Ref<UIGlobalFontCorrector> loginStateFontCorrector;
    Platform::Ref<UIPopupUserAgreement> uiPopupUserAgreement;
    Platform::Ref<Platform::Slider> sliderGauge;
    Platform::Ref<Platform::Image> imgDownloadFill;
    Platform::Ref<Platform::Image> imgPico;
    std::vector<std::shared_ptr<const Platform::Sprite>> picoSprites;
    Platform::Ref<Platform::Image> imgTitleLogo;
    std::array<std::shared_ptr<const Platform::Sprite>, 2> titleLogoSprites;
    std::vector<Platform::Ref<Platform::SkeletonAnimation>> titleSkeletons;  // the last is the logo
    Platform::Ref<Platform::GameObject> objBottomPanel, objLegalNotice;
    Platform::Ref<Platform::GameObject> effLogo, effTextGlow, effJewel;
    Platform::Ref<TablePatch> tablePatch;
    Platform::Ref<Platform::AudioSource> titleMusic;

    // A report of each state the polling routine enters, with the text id it shows (the headless
    // client prints it).
    std::function<void(LoginState state, const std::string& textId)> onStateShown;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetNextLoginState(LoginState state);
    LoginState nextLoginState() const { return nextState_->load(); }
    void RestartLastState();
    void OnErrorServer(const P_Popup& popup);
    // A refusal on the title whose type holds no "SPC": the record's dialog, whose OK moves on.
    void OnRefusal(const P_Popup& popup);

    // ---- buttons ----
    void LoginFacebook();
    void LoginApple();
    void LoginGuest();
    void OnClickStart();
    void EnableLoginButtons();
    void DisableLoginButtons();
    void OnBack();

    void RestartApp();
    void Restart();
    void OpenQnAURI();
    void SetStep(int phase);
    void FinishTitle();

private:
    void StartLogin();
    void BindButtons();
    void ApplyLanguage();
    void ChangeLoginStateText(LoginState state);
    void RunHandler(LoginState state);
    void RegisterBackKey();
    // A login of a platform account chosen on the login buttons (Facebook, Apple).
    void PlatformLogin(const std::function<void(OrvaneManager&, std::function<void(bool)>)>& login);

    // Handlers.
    void OnShowSplash();
    void OnInit();
    void OnInitNotification();
    void OnInitFireBase();
    void OnUserAgreementState();
    void OnUserAgreement(bool accepted);
    void OnInitFacebook();
    void OnLoginReady();
    void OnLoginClear();
    void OnInitPlayGameORGameCenter();
    void OnWebServerAuth();
    void OnCheckSystemPopup();
    void OnWebServerInitState();
    void OnTablePatch();
    void OnInitPayment();

    // The start-up data and what follows it.
    void SendInit();
    void OnWebServerInit();
    void PlatformLink();
    void OnCompleteLinkPlatform();
    void OnCompletePlatformFriendList();
    // A failed step of the start-up data (a profile change or link included): a dialog whose OK
    // sends the start-up data again.
    void RetryInitDialog(const std::string& text);
    // What OK does after a refusal that carries no restart of its own.
    void RecoverFromRefusal();
    // The stored account cannot log in (its password unreadable, or refused by the server): the
    // player is told (under the server's text, when there is one) and chooses to start as a new
    // guest, the old account kept aside, or to quit.
    void OfferNewGuest(const std::string& serverText, const std::string& textId);
    bool IsCurrentInit(int attempt) const { return attempt == initAttempt_ && !initAnswered_; }

    // Routines.
    Platform::Routine LoginProcess();
    Platform::Routine SplashProcess();
    Platform::Routine TitleCharactersProcess();
    Platform::Routine TitleLogoProcess();
    Platform::Routine TapToStartProcess();
    Platform::Routine PicoMoveProcess();
    Platform::Routine PicoSpriteAnimationProcess();
    void StartPicoMove();

    std::shared_ptr<std::atomic<LoginState>> nextState_ = std::make_shared<std::atomic<LoginState>>(LoginState::None);
    int initAttempt_ = 0;
    bool initAnswered_ = false;
    bool backKeyRegistered_ = false;
};

}  // namespace Brindle
