/*
 * Runs the title scene: the intro, the login from consent to table download, and the gauge that
 * ends in the game scene. A handler or service callback mostly does not call the next step but
 * writes the wanted state to nextState_; LoginProcess polls it, shows its text and runs its
 * handler. A retry sets curLoginState back, so that the unchanged request looks new. The last
 * login state starts the gauge's closing run, and its end loads the game. Callbacks hold a Ref to
 * the title and check it, because the scene may be gone when they answer.
 */
#include "app/Title.h"

#include <algorithm>

#include "app/EssentialObject.h"
#include "app/services/AdMobManager.h"
#include "app/services/AppsFlyerManager.h"
#include "app/services/OrvaneManager.h"
#include "app/services/OrvaneManagerPayment.h"
#include "app/services/UISystemWebView.h"
#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/MathDatas.h"
#include "data/PhotoDownloadManager.h"
#include "data/PlatformBridge.h"
#include "data/ResourceManager.h"
#include "data/TablePatch.h"
#include "data/TextDataManager.h"
#include "net/web/WebServer.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/AccountServices.h"
#include "platform/services/Device.h"
#include "platform/services/DeviceServices.h"
#include "ui/SystemPopupManager.h"
#include "ui/TextMeshInfo.h"
#include "ui/UIGlobalFontCorrector.h"
#include "ui/UIPopupUserAgreement.h"
#include "ui/UISystemPopup.h"
#include "ui/UISystemPopupData.h"
#include "ui/UiRefs.h"

namespace Brindle {

using Platform::Log;
using LS = Title::LoginState;

Title* Title::instance = nullptr;

namespace {

constexpr const char* kUserAgreementKey = "UserAgreement";
// Given to a player whose start-up data brings no photo.
constexpr const char* kDefaultPhoto = "C001_C1";
constexpr float kCharacterDelay = 0.001f;
constexpr float kTitleTimeScale = 1.1f;
constexpr float kLogoScale = 0.66f;
// The bottom panel's y at the start of its slide; the slide ends at 0.
constexpr float kPanelFrom = -200;
constexpr float kPanelSlideSeconds = 0.36f;
constexpr float kSpriteFrameSeconds = 1.0f / 30.0f;

// Takes the shared atomic and not the title, so a worker thread can request a state without
// touching the title object. The log shows the previous request, which is not always the state
// being handled. When two requests fall between two polls, only the later one is run.
void RequestState(std::atomic<LS>& next, LS state) {
    const LS old = next.exchange(state);
    Log::Info(std::string("SetNextLoginState ") + Title::ToString(old) + " -> " + Title::ToString(state));
}

// A client already marked as destroyed can still stand in `instance`; it counts as absent here.
// Callers have to handle null.
WebServer* Web() {
    WebServer* web = WebServer::instance;
    return web && !web->isDestroyed() ? web : nullptr;
}

// The error is logged here, so callers just return on null.
UISystemPopup* Dialog() {
    UISystemPopup* dialog = UISystemPopup::instance;
    if (!dialog || dialog->isDestroyed()) {
        Log::Error("Title : no system dialog to show");
        return nullptr;
    }
    return dialog;
}

OrvaneManager* Accounts() {
    OrvaneManager* o = OrvaneManager::instance;
    return o && !o->isDestroyed() ? o : nullptr;
}

void ShowLoading(bool isShowLoading) {
    if (auto* m = SystemPopupManager::instance) m->ShowLoading(isShowLoading);
}

void HideLoading() {
    if (auto* m = SystemPopupManager::instance) m->HideLoading();
}

using UiRefs::SetShown;

// The part before the first colon: "RESTART:x" gives "RESTART". Without a colon, find returns npos
// and substr gives back the whole text.
std::string Keyword(const std::string& action) { return action.substr(0, action.find(':')); }

}  // namespace

// ---- names ----

const char* Title::ToString(LoginState state) {
    // The switch has no default, so a compiler can warn about a state that is added without a
    // name. The return after it serves values outside the enumeration.
    switch (state) {
    case LS::None: return "None";
    case LS::ShowSplash: return "ShowSplash";
    case LS::Init: return "Init";
    case LS::InitNotification: return "InitNotification";
    case LS::InitFireBase: return "InitFireBase";
    case LS::UserAgreement: return "UserAgreement";
    case LS::InitFacebook: return "InitFacebook";
    case LS::InitApple: return "InitApple";
    case LS::LoginReady: return "LoginReady";
    case LS::LoginClear: return "LoginClear";
    case LS::InitPlayGameORGameCenter: return "InitPlayGameORGameCenter";
    case LS::WebServerAuth: return "WebServerAuth";
    case LS::WebServerInit: return "WebServerInit";
    case LS::TablePatch: return "TablePatch";
    case LS::CheckSystemPopup: return "CheckSystemPopup";
    case LS::InitPayment: return "InitPayment";
    case LS::RestoreDeleteAccount: return "RestoreDeleteAccount";
    }
    return "None";
}

// The id of the text shown while a state runs; an empty id clears the label. Several states share
// a text, and the ids do not follow the state names: InitPayment shows TEXT_WEBSERVER_PATCH, for
// example. Go by this table when changing a text.
std::string Title::LoginStateTextId(LoginState state) {
    switch (state) {
    case LS::None:
    case LS::ShowSplash: return "";
    case LS::Init: return "TEXT_DEVICE_INIT";
    case LS::InitNotification: return "TEXT_DEVICE_PUSH_INIT";
    case LS::InitFireBase: return "TEXT_DEVICE_FACEBOOK_INIT";
    case LS::UserAgreement:
        // With consent already stored the state passes without a popup, so it keeps the text that
        // InitFireBase has just shown.
        return PlatformBridge::GetInt(kUserAgreementKey, 0) != 0 ? "TEXT_DEVICE_FACEBOOK_INIT" : "TEXT_DEVICE_USERAGREEMENT";
    case LS::InitFacebook:
    case LS::InitApple: return "TEXT_DEVICE_PAYMENT_INIT";
    case LS::LoginReady: {
        const WebServer* web = Web();
        const std::string id = web ? web->userID() : std::string();
        // An empty id or "-1" means that no account is stored and the player has to choose. With a
        // stored account the login goes on by itself and the label is cleared.
        return id.empty() || id == "-1" ? "TEXT_LOGIN_READY" : "";
    }
    case LS::LoginClear:
    case LS::InitPlayGameORGameCenter:
    case LS::WebServerAuth: return "TEXT_WEBSERVER_AUTH";
    case LS::WebServerInit: return "TEXT_WEBSERVER_SYSTEMPOPUP";
    case LS::TablePatch:
    case LS::CheckSystemPopup: return "TEXT_WEBSERVER_INIT";
    case LS::InitPayment:
    case LS::RestoreDeleteAccount: return "TEXT_WEBSERVER_PATCH";
    }
    return "";
}

// ---- life ----

void Title::Awake() {
    // A title that does not get the instance binds no buttons, and Start leaves it idle as well.
    if (!Platform::ClaimFirstInstance(instance, this, false)) return;
    BindButtons();
}

void Title::OnDestroy() {
    // Only the title that holds the instance may clear it.
    if (instance != this) return;
    instance = nullptr;
}

void Title::Start() {
    if (instance != this) return;
    // 1. The clock at its own pace, 60 frames a second, the screen kept on.
    clock().SetTimeScale(1);
    auto& screen = Platform::Screen::Get();
    screen.SetTargetFrameRate(60);
    screen.SetNeverSleep(true);
    engine().renderer().SetKeepAwake(true);

    // 2. A fresh web login; the stored settings and the built-in texts; attribution.
    if (WebServer* web = Web()) {
        web->ResetLogin();
        web->RecoverStoredUserId();  // before anything reads the account
    }
    GameOptions::InitGameOptions();
    TextDataManager::ReadSystemText();
    TextDataManager::ReadNicknameText();
    if (AppsFlyerManager* attribution = AppsFlyerManager::instance) attribution->Init();

    // 3. The login buttons' pictures; all four hidden.
    if (auto* i = imgFacebook.get()) i->sprite = ResourceManager::GetLanguageLoginOutImage(1, true);
    if (auto* i = imgApple.get()) i->sprite = ResourceManager::GetLanguageLoginOutImage(2, true);
    if (auto* i = imgGuest.get()) i->sprite = ResourceManager::GetLanguageLoginOutImage(5, true);
    DisableLoginButtons();

    // The back key answers in every state, so a returning player can always quit.
    RegisterBackKey();

    // 4. The login sequence.
    StartLogin();

    // 5.
    if (auto* photos = PhotoDownloadManager::instance) photos->RemoveMemory();
    // Both labels start empty: the version is written in OnShowSplash, the state text near the end
    // of the logo intro.
    if (auto* l = txtLoginState.get()) l->text.clear();
    if (auto* l = txtVersion.get()) l->text.clear();
    isFirstUser = false;
    if (auto* l = txtTapToStart.get()) l->gameObject().SetActive(false);

    // 6.
    ApplyLanguage();

    // 7. The intro and the music.
    StartRoutine("TitleCharactersProcess", [this] { return TitleCharactersProcess(); });
    StartRoutine("TitleLogoProcess", [this] { return TitleLogoProcess(); });
    if (auto* music = titleMusic.get()) {
        // 0.7 is the volume for a player who has not stored one.
        music->SetVolume(PlatformBridge::GetFloat("volume_bgm", 0.7f));
        music->SetLoop(true);
        music->Play();
    }

    // 8. A squat screen widens the characters a little.
    if (EssentialObject::GetScreenAspectRatio() <= 1.25f && !titleSkeletons.empty())
        if (auto* first = titleSkeletons.front().get())
            if (auto* parent = first->transform().parent()) parent->SetLocalScale({1.06f, 1, 1});
}

// Starts the polling before the intro runs. The sequence itself is set off later, when
// TitleLogoProcess requests ShowSplash.
void Title::StartLogin() {
    isLoginFinished = false;
    StartRoutine("LoginProcess", [this] { return LoginProcess(); });
}

void Title::BindButtons() {
    // Takes the handler as a member pointer, so the four buttons share one wiring; a button that
    // the scene lacks is skipped.
    auto bind = [this](const Platform::Ref<Platform::Button>& button, void (Title::*action)()) {
        if (auto* b = button.get()) b->onClick.AddListener(Bind([this, action] { (this->*action)(); }));
    };
    bind(btnFacebook, &Title::LoginFacebook);
    bind(btnApple, &Title::LoginApple);
    bind(btnGuest, &Title::LoginGuest);
    bind(btnStart, &Title::OnClickStart);
}

void Title::ApplyLanguage() {
    const bool japanese = GameOptions::GetLanguageCode() == GameOptions::LANGUAGE_JAPANESE;
    // Picture 1 is the Japanese logo, picture 0 serves every other language. The state label is
    // also set tighter for Japanese, -10 against -3.
    if (auto* logo = imgTitleLogo.get()) logo->sprite = titleLogoSprites[japanese ? 1 : 0];
    if (auto* label = txtLoginState.get()) TextMeshStyle::Of(label->gameObject()).characterSpacing = japanese ? -10.0f : -3.0f;
}

void Title::RegisterBackKey() {
    auto* keys = Platform::AndroidBackKey::instance;
    if (!keys) return;
    // Start and OnLoginReady both register. The scan finds the title's entry by its game object,
    // and without it the second call would stack a second OnBack.
    for (const auto& entry : keys->list)
        if (entry.obj.get() == &gameObject()) return;
    keys->AddEvent(&gameObject(), Bind([this] { OnBack(); }), "OnBack");
}

// ---- the polling routine ----

void Title::SetNextLoginState(LoginState state) { RequestState(*nextState_, state); }

// Runs the current state again. The request in nextState_ is unchanged, so moving curLoginState
// back makes the next poll see a difference. With CheckSystemPopup before WebServerInit, the
// current state becomes CheckSystemPopup, the request is still WebServerInit, and
// OnWebServerInitState runs once more. The poll then stores CheckSystemPopup as the last state
// again, so a retry can be repeated.
void Title::RestartLastState() { curLoginState = lastLoginState; }

Platform::Routine Title::LoginProcess() {
    while (!isLoginFinished) {
        // Handlers run from this routine even when the request came from another thread, which is
        // why the push callback needs to do no more than set the state.
        co_await Platform::WaitForSeconds(POLL_SECONDS);
        const LS next = nextState_->load();
        // Requesting the state that is already current has no effect; to repeat it, use
        // RestartLastState.
        if (next == curLoginState) continue;
        // Both fields are set before the handler runs, since OnRefusal and RecoverFromRefusal
        // choose their way by curLoginState.
        lastLoginState = curLoginState;
        curLoginState = next;
        ChangeLoginStateText(next);
        RunHandler(next);
    }
}

void Title::ChangeLoginStateText(LoginState state) {
    const std::string id = LoginStateTextId(state);
    if (auto* label = txtLoginState.get()) label->text = id.empty() ? std::string() : TextDataManager::GetSystemText(id, false);
    // The font correction follows the text change, so it works on the new text.
    if (auto* corrector = loginStateFontCorrector.get()) corrector->StartRefresh();
    if (onStateShown) onStateShown(state, id);
}

// A handler starts its work and returns to the polling. Work that takes longer answers from a
// routine or a callback, which then requests the next state.
void Title::RunHandler(LoginState state) {
    switch (state) {
    case LS::ShowSplash: OnShowSplash(); break;
    case LS::Init: OnInit(); break;
    case LS::InitNotification: OnInitNotification(); break;
    case LS::InitFireBase: OnInitFireBase(); break;
    case LS::UserAgreement: OnUserAgreementState(); break;
    case LS::InitFacebook: OnInitFacebook(); break;
    case LS::LoginReady: OnLoginReady(); break;
    case LS::LoginClear: OnLoginClear(); break;
    case LS::InitPlayGameORGameCenter: OnInitPlayGameORGameCenter(); break;
    case LS::WebServerAuth: OnWebServerAuth(); break;
    case LS::CheckSystemPopup: OnCheckSystemPopup(); break;
    case LS::WebServerInit: OnWebServerInitState(); break;
    case LS::TablePatch: OnTablePatch(); break;
    case LS::InitPayment: OnInitPayment(); break;
    case LS::None:
    case LS::InitApple:
    case LS::RestoreDeleteAccount: break;  // never entered
    }
}

// ---- handlers ----

void Title::OnShowSplash() {
    if (auto* l = txtVersion.get()) l->text = "v" + WebServer::GetVersion();
    StartRoutine("SplashProcess", [this] { return SplashProcess(); });
}

Platform::Routine Title::SplashProcess() {
    co_await Platform::WaitForSeconds(0.1f);
    SetNextLoginState(LS::Init);
}

// A service that is missing is skipped and the state moves on regardless. The game service is only
// prepared here; its sign-in waits for InitPlayGameORGameCenter.
void Title::OnInit() {
    if (OrvaneManager* o = Accounts()) o->InitDeviceHelper();
    if (AdMobManager* ads = AdMobManager::instance) ads->Init();
    if (OrvaneManager* o = Accounts()) o->InitGpgsOrGameCenter();
    SetNextLoginState(LS::InitNotification);
}

void Title::OnInitNotification() {
    if (OrvaneManager* o = Accounts()) o->InitNotification();
    SetNextLoginState(LS::InitFireBase);
}

void Title::OnInitFireBase() {
    auto& push = Platform::PushMessaging::Get();
    push.SetLogLevel(Platform::PushLogLevel::Assert);
    // Answers on a worker thread: only the requested state is touched, in memory the title shares.
    push.CheckDependencies([next = nextState_](Platform::PushDependencyStatus status) {
        // A failed check is only logged. The login goes on either way, so push messages are not a
        // condition for playing.
        if (status != Platform::PushDependencyStatus::Available)
            Log::Error(std::string("Could not resolve all push service dependencies: ") + Platform::ToString(status));
        RequestState(*next, LS::UserAgreement);
    });
}

void Title::OnUserAgreementState() {
    if (PlatformBridge::GetInt(kUserAgreementKey, 0) == 1) {
        SetNextLoginState(LS::InitFacebook);
        return;
    }
    UIPopupUserAgreement* popup = uiPopupUserAgreement.get();
    if (!popup) {
        Log::Error("Title : no terms consent screen");
        // No state is requested, so the login does not pass the consent step without its screen.
        return;
    }
    Platform::Ref<Title> self(this);
    popup->Open([self](bool accepted) {
        if (Title* t = self.get()) t->OnUserAgreement(accepted);
    });
}

void Title::OnUserAgreement(bool) {
    PlatformBridge::SetInt(kUserAgreementKey, 1);
    // Written out before the login goes on, so the next start finds the answer even if this run
    // ends early.
    engine().store().Save();
    SetNextLoginState(LS::InitFacebook);
}

// Three ways on: without an account layer to LoginReady; with a live session through the profile
// read to LoginClear, which skips the login buttons; otherwise to LoginReady, where the player
// chooses.
void Title::OnInitFacebook() {
    OrvaneManager* o = Accounts();
    if (!o) {
        SetNextLoginState(LS::LoginReady);
        HideLoading();
        return;
    }
    Platform::Ref<Title> self(this);
    o->InitFacebook([self](bool) {
        Title* t = self.get();
        // Looked up again and not captured, because the account layer may have gone while the
        // initialization ran.
        OrvaneManager* accounts = Accounts();
        if (!t || !accounts) return;
        if (accounts->IsFacebookSessionLoggedIn()) {
            // A returning Facebook player: the own profile is read, then the login goes on, whatever
            // the read's outcome.
            accounts->SetOnComplete([self](bool) {
                if (Title* title = self.get()) {
                    title->DisableLoginButtons();
                    title->SetNextLoginState(LS::LoginClear);
                }
            });
            // Called after the callback is set, so that an answer given at once still finds it.
            accounts->GetMyInformation();
            return;
        }
        t->SetNextLoginState(LS::LoginReady);
        HideLoading();
    });
}

// Decides what the stored login is worth. An unreadable one leads to the choice between quitting
// and a new guest, a usable id goes straight on, and no id shows the login buttons. The order
// matters: the unreadable case is caught before the id is read, or it could pass for a player
// without an account.
void Title::OnLoginReady() {
    RegisterBackKey();
    WebServer* web = Web();
    // With reviewType 1 the stored login is not checked here, and the id alone decides.
    if (web && web->reviewType != 1 && web->CheckStoredLogin() == WebServer::StoredLogin::Unreadable) {
        OfferNewGuest("", "TEXT_LOGIN_SAVED_UNREADABLE");
        return;
    }
    const std::string id = web ? web->userID() : std::string();
    if (!id.empty() && id != "-1") {
        // Called directly and not requested, so the LoginClear state is not entered here; the next
        // state is the one that OnClickStart requests.
        OnLoginClear();
        return;
    }
    // "-1" marks a player without an account, the same value that is tested above.
    if (web) web->SetUserID("-1", "");
    // Hides all four buttons first, so that only those which EnableLoginButtons turns on are
    // visible.
    DisableLoginButtons();
    EnableLoginButtons();
}

// Reached as a state after a platform login and directly from OnLoginReady for a stored account,
// so both count as a completed login in attribution.
void Title::OnLoginClear() {
    DisableLoginButtons();
    OnClickStart();
    if (AppsFlyerManager* attribution = AppsFlyerManager::instance) attribution->SendEventTrack("2_Login complete", {});
}

void Title::OnInitPlayGameORGameCenter() {
    OrvaneManager* o = Accounts();
    // A stored connect type of 1 skips the sign-in, as does a missing account layer; the web login
    // needs neither.
    if (GameOptions::GetPlatformConnectType(static_cast<int>(ePlatformType::Gpgs)) == 1 || !o) {
        SetNextLoginState(LS::WebServerAuth);
        return;
    }
    ShowLoading(false);
    Platform::Ref<Title> self(this);
    o->LoginGpgsOrGameCenter([self](bool) {
        // Hidden before the title is looked up, so the loading screen goes away even when the
        // title has gone.
        HideLoading();
        // The result of the sign-in is not used: a player who cancels it still reaches the web
        // login.
        if (Title* t = self.get()) t->SetNextLoginState(LS::WebServerAuth);
    });
}

void Title::OnWebServerAuth() {
    // The gauge and the mascot start with the first web request, so a player who still has to
    // choose a login does not see them run.
    SetStep(0);
    WebServer* web = Web();
    if (!web) {
        Log::Error("Title : no web client");
        return;
    }
    Platform::Ref<Title> self(this);
    web->SendAuth(
        [self] {
            Title* t = self.get();
            WebServer* w = Web();
            if (!t || !w) return;
            // Kept for OnWebServerInit, where a new player's platform name and photo are sent.
            t->isFirstUser = w->isFirstUser == 1;
            t->SetNextLoginState(LS::CheckSystemPopup);
        },
        [self](const std::optional<P_Popup>&) {
            Title* t = self.get();
            if (!t) return;
            if (UISystemPopup* dialog = Dialog()) {
                // The OK button restarts the title rather than this state, so the whole login runs
                // again.
                dialog->Open(TextDataManager::GetSystemText("SYSTEM_NETWORK_DISCONNECTED", true), t->Bind([t] { t->RestartApp(); }));
            }
        });
}

void Title::OnCheckSystemPopup() {
    // The mascot and the gauge stand still while system popups are open; `done` sets them moving
    // again. The timer is not restarted, so the gauge goes on from the timer's value at that
    // moment.
    StopRoutine("PicoMoveProcess");
    Platform::Ref<Title> self(this);
    auto done = [self] {
        if (Title* t = self.get()) {
            t->StartPicoMove();
            t->SetNextLoginState(LS::WebServerInit);
        }
    };
    if (SystemPopupManager* popups = SystemPopupManager::instance) {
        popups->OpenSystemPopups(done);
    } else {
        // Without a popup manager the step is passed at once, so the login does not wait for
        // popups that nobody can open.
        done();
    }
}

void Title::OnWebServerInitState() {
    // Loaded before the request goes out, so the texts are in place when the reply is handled.
    if (ResourceManager* resources = ResourceManager::instance) resources->LoadDataTexts();
    SendInit();
}

void Title::SendInit() {
    WebServer* web = Web();
    if (!web) {
        Log::Error("Title : no web client");
        return;
    }
    // One answer per send: a late completion or error of an earlier send is ignored.
    const int attempt = ++initAttempt_;
    // Opens the new send for its one answer. If send 1 ends in an error and OK leads to send 2, a
    // late reply to send 1 still carries attempt 1 while initAttempt_ is 2, so it is dropped.
    initAnswered_ = false;
    Platform::Ref<Title> self(this);
    web->SendInit(
        [self, attempt] {
            Title* t = self.get();
            if (!t || !t->IsCurrentInit(attempt)) return;
            // Set before the reply is handled, so a second callback of the same send finds it
            // answered.
            t->initAnswered_ = true;
            t->OnWebServerInit();
        },
        [self, attempt](const std::optional<P_Popup>& popup) {
            Title* t = self.get();
            if (!t || !t->IsCurrentInit(attempt)) return;
            t->initAnswered_ = true;
            // The server's own text is preferred; an error without a record is shown as a lost
            // connection.
            t->RetryInitDialog(popup ? popup->text : TextDataManager::GetSystemText("SYSTEM_NETWORK_DISCONNECTED", true));
        });
}

// OK enters WebServerInit again. The start-up request, the nickname change and the platform link
// all run within that state, so this one retry serves all three and repeats them from the start.
void Title::RetryInitDialog(const std::string& text) {
    if (UISystemPopup* dialog = Dialog()) dialog->Open(text, Bind([this] { RestartLastState(); }));
}

void Title::OnWebServerInit() {
    if (GameData::myPhotoURL.empty()) GameData::myPhotoURL = kDefaultPhoto;
    OrvaneManager* o = Accounts();
    const OrvaneManager::PlatformFriendsData* mine = o ? o->GetMyPlatformData() : nullptr;
    WebServer* web = Web();
    // Only a new player who came in through Facebook takes over the name and photo of that
    // account. Everyone else goes straight to PlatformLink, so a returning player's nickname is
    // not overwritten.
    if (isFirstUser && mine && mine->platformtype == static_cast<int>(ePlatformType::FaceBook) && web) {
        Platform::Ref<Title> self(this);
        web->SendRequestChangeNickName(
            mine->name, mine->url,
            [self] {
                if (Title* t = self.get()) t->PlatformLink();
            },
            [self](const std::optional<P_Popup>& popup) {
                if (Title* t = self.get())
                    t->RetryInitDialog(popup ? popup->text : TextDataManager::GetSystemText("SYSTEM_NETWORK_DISCONNECTED", true));
            });
        return;
    }
    PlatformLink();
}

// Tells the server which of the player's own platform accounts it does not know yet. Every way
// through, with or without a request, leads to OnCompletePlatformFriendList, except a failed link,
// which opens the retry dialog.
void Title::PlatformLink() {
    OrvaneManager* o = Accounts();
    if (!o || o->platformFriendDic.empty()) {
        OnCompletePlatformFriendList();
        return;
    }
    // No list from the server counts as an empty one: nothing is linked yet.
    const std::vector<int> linked = GameData::linkPlatformDatas.value_or(std::vector<int>{});
    std::vector<P_LinkPlatform> links;
    for (const auto& [id, entry] : o->platformFriendDic) {
        // Friends' entries and platforms already linked are left out. With linked = {1} and own
        // entries of types 1 and 2, only type 2 is sent.
        if (!entry.me || std::find(linked.begin(), linked.end(), entry.platformtype) != linked.end()) continue;
        links.push_back(o->ToLinkPlatformData(entry));
    }
    WebServer* web = Web();
    if (links.empty() || !web) {
        OnCompletePlatformFriendList();
        return;
    }
    // A failed link ends in a dialog whose OK sends the start-up data again, and the link with it.
    Platform::Ref<Title> self(this);
    web->SendLinkPlatform(
        std::move(links),
        [self] {
            if (Title* t = self.get()) t->OnCompleteLinkPlatform();
        },
        [self](const std::optional<P_Popup>& popup) {
            if (Title* t = self.get())
                t->RetryInitDialog(popup ? popup->text : TextDataManager::GetSystemText("SYSTEM_NETWORK_DISCONNECTED", true));
        });
}

// Acts on the server's answer for each platform: an entry with linkState 1 is signed out on the
// device and its stored connect type becomes -1, other entries are left alone. The login goes on
// in both cases.
void Title::OnCompleteLinkPlatform() {
    OrvaneManager* o = Accounts();
    if (GameData::linkPlatformStatusData) {
        for (const auto& status : *GameData::linkPlatformStatusData) {
            if (status.linkState != 1) continue;
            const int type = status.platformType;
            // The sign-out needs the account layer, the stored connect type does not, so the
            // latter is written even when the layer is missing.
            if (o) {
                if (type == static_cast<int>(ePlatformType::Gpgs) || type == static_cast<int>(ePlatformType::GameCenter))
                    o->GpgsAndGameCenterLogout();
                else if (type == static_cast<int>(ePlatformType::Apple))
                    o->AppleLogOut();
                else if (type == static_cast<int>(ePlatformType::FaceBook))
                    o->FacebookLogout();
            }
            GameOptions::SetPlatformConnectType(type, -1);
        }
    }
    OnCompletePlatformFriendList();
}

// The point where the linked and unlinked ways meet. The device token goes to attribution when
// both services exist, and the table download follows regardless.
void Title::OnCompletePlatformFriendList() {
    if (AppsFlyerManager* attribution = AppsFlyerManager::instance)
        if (OrvaneManager* o = Accounts()) attribution->SetUnInstallToken(o->GetDeviceToken());
    SetNextLoginState(LS::TablePatch);
}

void Title::OnTablePatch() {
    TablePatch* patch = tablePatch.get();
    WebServer* web = Web();
    if (!patch || !web) {
        Log::Error("Title : no table download");
        return;
    }
    // The address comes from the web client, so this step has to follow the server's start-up
    // data. The tables are loaded before the game scene starts; a failure shows the error inside
    // the text and OK restarts the title.
    patch->Download(
        web->GetAssetUrl(), Bind([this] { SetNextLoginState(LS::InitPayment); }),
        [self = Platform::Ref<Title>(this)](const std::string& error) {
            Title* t = self.get();
            if (!t) return;
            if (UISystemPopup* dialog = Dialog()) {
                const std::string args[] = {error};
                dialog->Open(TextDataManager::GetSystemText("TEXT_RESOURCE_DOWNLOAD_FAILED", true, args),
                             t->Bind([t] { t->RestartApp(); }));
            }
        });
}

void Title::OnInitPayment() {
    // Both callbacks are null: the title does not wait for the store and the game may start before
    // it is ready.
    if (OrvaneManagerPayment* payment = OrvaneManagerPayment::instance) payment->InitPayment(nullptr, nullptr);
    // No further state is requested. The closing run of the gauge takes over and ends in
    // FinishTitle.
    SetStep(1);
}

// ---- failures ----

void Title::OnErrorServer(const P_Popup& popup) {
    const UISystemPopupData data(popup);
    UISystemPopup* dialog = Dialog();
    if (!dialog) return;
    // The record's type picks the dialog. A type not listed here goes to OnRefusal, which also
    // covers types added on the server later.
    if (popup.type == "SPC#LOWVERSION") {
        dialog->OpenPopupUpdate(data);
    } else if (popup.type == "SPC#MAINTENANCE") {
        dialog->OpenPopupMaintenance(data, popup.link);
    } else if (popup.type == "SPC#BLOCKED") {
        // Kept in the title because the button that opens the page is pressed after this call has
        // ended.
        qnaURL = popup.link;
        dialog->Open(TextDataManager::GetSystemText(popup.text, true), "TEXT_COMMON_CLOSE", Bind([this] { Restart(); }),
                     "TEXT_COMMON_QNA", Bind([this] { OpenQnAURI(); }));
    } else if (popup.type == "SPC#RESTORE") {
        // The client has no account restoration: the record is shown and OK starts the title again.
        dialog->Open(UISystemPopupData(popup.title, popup.text, false));
        // A dialog that holds a restart keeps its own OK action.
        if (!dialog->IsHoldingRestart()) dialog->onClickSystemOK = Bind([this] { RestartApp(); });
    } else {
        OnRefusal(popup);
    }
}

void Title::OnRefusal(const P_Popup& popup) {
    UISystemPopup* dialog = Dialog();
    if (!dialog) return;
    const UISystemPopupData data(popup);
    // The server refused the login of the stored account: asking again would be refused again.
    WebServer* web = Web();
    // Only a login that failed with a readable stored account comes here. A refused player without
    // one gets the plain dialog below.
    if (curLoginState == LS::WebServerAuth && web && web->CheckStoredLogin() == WebServer::StoredLogin::Ready) {
        OfferNewGuest(UISystemPopup::ParseServerTxtData(data.text()), "TEXT_LOGIN_SAVED_REFUSED");
        return;
    }
    dialog->Open(data);
    // Taken from the parsed data, so it is the action that the dialog itself would run.
    const std::string keyword = Keyword(data.actionOK());
    // A record that restarts or quits does that itself; any other OK moves the login on as well.
    if (keyword == "RESTART" || keyword == "QUIT") return;
    if (dialog->IsHoldingRestart()) return;  // held behind a restart dialog, which restarts anyway
    // The action and link are copied, since `data` ends with this call. Replacing the OK handler
    // drops the dialog's own action, so it is run here first and the recovery follows.
    dialog->onClickSystemOK = [self = Platform::Ref<Title>(this), action = data.actionOK(), link = data.link()] {
        if (UISystemPopup* d = UISystemPopup::instance) d->ExecuteSystemAction(action, link);
        if (Title* t = self.get()) t->RecoverFromRefusal();
    };
}

// Offers two ways out when the stored account cannot be used: quit, or go on as a new guest.
// serverText is empty when the login failed on the device and no server has answered.
void Title::OfferNewGuest(const std::string& serverText, const std::string& textId) {
    UISystemPopup* dialog = Dialog();
    if (!dialog) return;
    DisableLoginButtons();
    Platform::Ref<Title> self(this);
    dialog->Open(serverText, TextDataManager::GetSystemText(textId, true), "TEXT_LOGIN_QUIT",
                 [] { Platform::DeviceInfo::Get().Quit(); }, "TEXT_LOGIN_NEW_GUEST", [self] {
                     Title* t = self.get();
                     WebServer* w = Web();
                     if (!t || !w) return;
                     // Has to come before LoginGuest, which sets the user id to "-1"; the old
                     // account is put aside while it is still there.
                     w->KeepStoredAccountAside();
                     t->LoginGuest();
                 });
}

void Title::RecoverFromRefusal() {
    // A refused start-up data request (or a profile change or link, which run in its step) is sent
    // again; anything else starts the title again.
    if (curLoginState == LS::WebServerInit) {
        RestartLastState();
        return;
    }
    RestartApp();
}

// Clears the back-key entries before the scene is loaded, so none of them points into the title
// that goes away. Restart alone leaves them.
void Title::RestartApp() {
    if (auto* keys = Platform::AndroidBackKey::instance) keys->AllClear();
    Restart();
}

// Prefers the scene switcher and loads through the engine only when there is none.
void Title::Restart() {
    if (auto* scenes = Platform::SceneManager::instance) {
        scenes->LoadTitleScene();
        return;
    }
    engine().LoadScene(Platform::SceneManager::TITLE);
}

// Both ways end in a restart: after the page is closed, or at once when no page can be shown.
void Title::OpenQnAURI() {
    if (UISystemWebView* page = UISystemWebView::Get()) {
        page->Open(qnaURL, Bind([this] { Restart(); }));
        return;
    }
    Restart();
}

// ---- buttons ----

void Title::EnableLoginButtons() {
    // Only Facebook and start are turned on. Apple and guest stay hidden, though their handlers
    // are bound.
    SetShown(btnFacebook, true);
    SetShown(btnStart, true);
    StartRoutine("TapToStartProcess", [this] { return TapToStartProcess(); });
}

void Title::DisableLoginButtons() {
    SetShown(btnFacebook, false);
    SetShown(btnApple, false);
    SetShown(btnGuest, false);
    SetShown(btnStart, false);
}

// Serves the start button and OnLoginClear alike. It does not touch the user id: that is the
// stored one, or "-1" from OnLoginReady or PlatformLogin.
void Title::OnClickStart() {
    StopRoutine("TapToStartProcess");
    if (auto* l = txtTapToStart.get()) l->gameObject().SetActive(false);
    DisableLoginButtons();
    SetNextLoginState(LS::InitPlayGameORGameCenter);
}

void Title::LoginFacebook() {
    PlatformLogin([](OrvaneManager& o, OrvaneManager::OnInitComplete done) { o.FacebookLogin(std::move(done)); });
}

void Title::LoginApple() {
    // On a device without Apple sign-in the player gets a notice, and the buttons and the blinking
    // label stay as they were.
    if (!Platform::AppleSignIn::Get().IsSupported()) return UISystemPopup::OpenNotAvailable();
    PlatformLogin([](OrvaneManager& o, OrvaneManager::OnInitComplete done) { o.SignInWithApple(std::move(done)); });
}

// The common part of the platform logins: `login` names the service to call and receives the
// completion. The buttons are hidden before the call, so a second tap cannot start another login
// while one is running.
void Title::PlatformLogin(const std::function<void(OrvaneManager&, std::function<void(bool)>)>& login) {
    OrvaneManager* o = Accounts();
    if (!o) return;
    o->DeletePlatformDataAll();
    DisableLoginButtons();
    StopRoutine("TapToStartProcess");
    if (auto* l = txtTapToStart.get()) l->gameObject().SetActive(false);
    login(*o, [self = Platform::Ref<Title>(this)](bool ok) {
        Title* t = self.get();
        if (!t) return;
        if (!ok) {
            // Failed or cancelled: the choice is offered again.
            t->EnableLoginButtons();
            return;
        }
        // The platform account decides from here on, so the web login starts without an earlier
        // user id.
        if (WebServer* web = Web()) web->SetUserID("-1", "");
        t->SetNextLoginState(LS::LoginClear);
    });
}

// Used by the guest button and by OfferNewGuest. It clears the id and goes on without passing
// through LoginClear.
void Title::LoginGuest() {
    if (WebServer* web = Web()) web->SetUserID("-1", "");
    DisableLoginButtons();
    SetNextLoginState(LS::InitPlayGameORGameCenter);
}

void Title::OnBack() {
    // The back key answers from the first state on, so the texts are read here before the quit
    // dialog needs them.
    TextDataManager::ReadText();
    if (UISystemPopup* dialog = Dialog()) dialog->ShowQuit();
}

// ---- gauge and mascot ----

void Title::SetStep(int phase) {
    step = phase;
    if (phase == 0) {
        picoTimer.StartTime(Platform::Random::Range(12.0f, 20.0f), 1, 0, false);
        if (auto* pico = imgPico.get()) pico->gameObject().SetActive(true);
        StartRoutine("PicoSpriteAnimationProcess", [this] { return PicoSpriteAnimationProcess(); });
    } else {
        // Starts from the value on screen, so the gauge does not jump. From 0.4 it covers 1 - 0.4
        // = 0.6 and ends at 1. Without a slider the timer's own value is used.
        const float from = sliderGauge ? sliderGauge->value() : picoTimer.GetLinearValue();
        picoTimer.StartTime(1, 1 - from, from, false);
    }
    // Needed in phase 1 too: the movement routine of phase 0 has ended if the gauge was already
    // full.
    StartPicoMove();
}

void Title::StartPicoMove() { StartRoutine("PicoMoveProcess", [this] { return PicoMoveProcess(); }); }

// Moves the gauge and the mascot each frame from one value, the timer's position between 0 and 1.
// The mascot makes one arc over the full gauge. Step 1 decides whether a full gauge also ends the
// title.
Platform::Routine Title::PicoMoveProcess() {
    for (;;) {
        const float v = picoTimer.GetLinearValue();
        if (auto* slider = sliderGauge.get()) slider->SetValueWithoutNotify(v);
        if (auto* fill = imgDownloadFill.get()) fill->fillAmount = v;
        float height, tilt;
        // The two halves meet without a jump. The height rises from -14 to 22 - 14 = 8 at v = 0.5
        // and falls back to 8 - 22 = -14 at v = 1; the tilt goes from 10 through 0 to -10.
        if (v < 0.5f) {
            height = MathDatas::easeOut(v, 0, 22, 1, 0.5f) - 14;
            tilt = MathDatas::easeOut(v, 10, -10, 2, 0.5f);
        } else {
            height = 8 - MathDatas::easeIn(v - 0.5f, 0, 22, 1, 0.5f);
            tilt = MathDatas::easeIn(v - 0.5f, 0, -10, 2, 0.5f);
        }
        picoPosition = {0, height, 0};
        picoRotation = tilt;
        if (auto* pico = imgPico.get()) {
            pico->transform().SetLocalPosition(picoPosition);
            pico->transform().SetLocalEulerAngles({0, 0, picoRotation});
        }
        // Tested after the values are applied, so the full gauge is set before the routine ends.
        if (picoTimer.IsEndTime()) {
            if (step == 0) co_return;  // the gauge stays full until the store step
            StopRoutine("PicoSpriteAnimationProcess");
            if (auto* pico = imgPico.get()) pico->gameObject().SetActive(false);
            if (auto* l = txtLoginState.get()) l->text.clear();
            // Gives the hidden mascot and the cleared label one frame before the scene load
            // begins.
            co_await Platform::NextFrame();
            FinishTitle();
            co_return;
        }
        co_await Platform::NextFrame();
    }
}

Platform::Routine Title::PicoSpriteAnimationProcess() {
    for (;;) {
        // A long stall counts as one second at most, which limits the loop below to about 30
        // steps.
        mDelta += std::min(clock().deltaTime(), 1.0f);
        // The rest is carried over, so the pace holds at any frame rate: 0.05 s makes one step of
        // 1/30 s and leaves about 0.017 s for the next frame.
        while (mDelta > kSpriteFrameSeconds) {
            mDelta -= kSpriteFrameSeconds;
            // Also protects the modulo below from a division by zero. The time is used up even
            // without pictures, so the loop ends.
            if (!picoSprites.empty()) {
                frameIndex = (frameIndex + 1) % static_cast<int>(picoSprites.size());
                if (auto* pico = imgPico.get()) pico->sprite = picoSprites[static_cast<std::size_t>(frameIndex)];
            }
        }
        co_await Platform::NextFrame();
    }
}

void Title::FinishTitle() {
    // The title's entry must not stay on the stack, or the back key would still lead to it in the
    // game scene.
    if (auto* keys = Platform::AndroidBackKey::instance) keys->AllClear();
    const WebServer* web = Web();
    // Stored before the scene changes, while the id, level and nickname from this login are at
    // hand.
    GameData::SaveLocalAccountData(web ? web->userID() : std::string(), "", GameData::level, GameData::myNickname);
    if (auto* scenes = Platform::SceneManager::instance) {
        scenes->LoadGamePlayScene();
        return;
    }
    engine().LoadScene(Platform::SceneManager::GAME_PLAY);
}

// ---- intro ----

Platform::Routine Title::TitleCharactersProcess() {
    co_await Platform::WaitForSeconds(kCharacterDelay);
    // The last skeleton is the logo, which TitleLogoProcess plays. Writing i + 1 < size() instead
    // of size() - 1 keeps an empty list from wrapping to a huge count.
    for (std::size_t i = 0; i + 1 < titleSkeletons.size(); ++i) {
        Platform::SkeletonAnimation* skeleton = titleSkeletons[i].get();
        if (!skeleton) continue;
        skeleton->state.timeScale = kTitleTimeScale;
        // "start" plays once and "idle" is queued behind it in a loop, so no timing is needed
        // here.
        skeleton->state.SetAnimation(0, "start", false);
        skeleton->state.AddAnimation(0, "idle", true, 0);
    }
}

// Plays the logo, its effects and the bottom panel in a fixed order of waits and then starts the
// login. The logo is fetched again after the waits, because a pointer from before a wait may no
// longer be valid.
Platform::Routine Title::TitleLogoProcess() {
    Platform::SkeletonAnimation* logo = titleSkeletons.empty() ? nullptr : titleSkeletons.back().get();
    SetShown(effLogo, false);
    SetShown(effTextGlow, false);
    if (logo) {
        // Scale zero hides the logo while it keeps running; disabling it is not needed.
        logo->transform().SetLocalScale({0, 0, 0});
        logo->state.timeScale = kTitleTimeScale;
    }
    co_await Platform::WaitForSeconds(0.9f);
    logo = titleSkeletons.empty() ? nullptr : titleSkeletons.back().get();
    if (logo) logo->state.SetAnimation(0, "start", false);
    // A minimal wait between starting the animation and showing the logo, so that its first
    // visible frame belongs to "start" and not to the resting pose.
    co_await Platform::WaitForSeconds(0.001f);
    logo = titleSkeletons.empty() ? nullptr : titleSkeletons.back().get();
    if (logo) logo->transform().SetLocalScale({kLogoScale, kLogoScale, kLogoScale});
    co_await Platform::WaitForSeconds(0.45f);
    SetShown(effLogo, true);
    SetShown(effTextGlow, true);
    logo = titleSkeletons.empty() ? nullptr : titleSkeletons.back().get();
    if (logo) logo->state.SetAnimation(0, "idle", true);
    co_await Platform::WaitForSeconds(0.25f);
    SetShown(effJewel, true);
    if (auto* l = txtLoginState.get()) l->text = TextDataManager::GetSystemText("TEXT_DEVICE_INIT", false);
    // Changes only y and keeps the panel's x; a scene without the panel is left alone.
    auto placePanel = [this](float y) {
        if (auto* panel = objBottomPanel.get())
            if (auto* rect = panel->transform().rectTransform()) rect->anchoredPosition = {rect->anchoredPosition.x, y};
    };
    const float start = clock().time();
    for (;;) {
        const float t = clock().time() - start;
        if (t >= kPanelSlideSeconds) break;
        // Moves from -200 by +200, so it reaches 0 after 0.36 s.
        placePanel(MathDatas::easeInOut(t, kPanelFrom, -kPanelFrom, 1, kPanelSlideSeconds));
        co_await Platform::NextFrame();
    }
    // The loop ends on the first frame past the slide time, so its last position can fall short of
    // 0; this sets it exactly.
    placePanel(0);
    co_await Platform::WaitForSeconds(0.15f);
    SetShown(objLegalNotice, true);
    // The first request of the sequence. The waits before it are 0.9 + 0.001 + 0.45 + 0.25 + 0.36
    // + 0.15 s, so the login begins a little over 2.1 s after the intro.
    SetNextLoginState(LS::ShowSplash);
}

// Blinks the label until OnClickStart or PlatformLogin stops the routine by name. The change is
// per frame and not per second, so the speed depends on the frame rate.
Platform::Routine Title::TapToStartProcess() {
    Platform::Label* label = txtTapToStart.get();
    if (!label) co_return;
    label->gameObject().SetActive(true);
    for (;;) {
        // Fetched anew each frame, because the label can go away between frames; the routine then
        // ends.
        label = txtTapToStart.get();
        if (!label) co_return;
        float a = label->color.a + (isAlphaPlus ? ALPHA_RATE : -ALPHA_RATE);
        // The value is held at the limit and the direction turns there. With a rate of 0.02, for
        // example, 0.99 would become 1.01, is set to 1, and the next frame counts down.
        if (a >= 1) {
            a = 1;
            isAlphaPlus = false;
        } else if (a <= 0) {
            a = 0;
            isAlphaPlus = true;
        }
        label->color.a = a;
        co_await Platform::NextFrame();
    }
}

}  // namespace Brindle
