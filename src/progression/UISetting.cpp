/*
 * Runs the settings popup: volume, push consent, language, linked accounts, the privacy and
 * support pages, and leaving the account. Build lays the widgets out in code and stores them in
 * the popup's fields, Awake attaches the button and language listeners and fills the parts that
 * are read once, and Open re-reads volumes, push flags, account state and captions at each
 * opening. Presses go out to the web client, the account links, GameOptions or the audio manager,
 * and replies come back through guarded callbacks that redraw from the stored state rather than
 * from what was pressed. Leaving the account is a chain of four methods, from OnClickLeave to
 * OnClickWithdrawalDone, and the order of their steps matters.
 */
#include "progression/UISetting.h"

#include <cmath>

#include "app/services/UISystemWebView.h"
#include "data/AudioManager.h"
#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/PlatformBridge.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "lobby/UILobby.h"
#include "net/web/WebServer.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/AccountServices.h"
#include "platform/services/CredentialStore.h"
#include "ui/ProgressLayout.h"
#include "progression/ProgressLinks.h"
#include "ui/RewardPopupLayout.h"
#include "ui/UISystemNotice.h"
#include "ui/UISystemPopup.h"
#include "ui/UiServiceHooks.h"

namespace Brindle {

using namespace Platform;
using ProgressLayout::PlayClick;
using ProgressLayout::SetShown;

// Claimed by the first object to wake and released when that same object is destroyed. Get() does
// not read it; it goes through its own held reference.
UISetting* UISetting::instance = nullptr;

namespace {

std::string Tagged(std::string_view id) { return TextDataManager::GetText(id, true); }

// Without a web client the id is an empty string, so callers need no null check of their own.
std::string UserId() { return WebServer::instance ? WebServer::instance->userID() : std::string(); }

// Gates two things: the night-push row in Open and the dated consent notice in SendPush.
bool IsKorean() { return GameOptions::GetLanguageCode() == GameOptions::LANGUAGE_KOREAN; }

UISystemPopup* Dialog() { return UISystemPopup::instance; }

UISystemNotice* Notice() { return UISystemNotice::Get(); }

// A member call that does nothing once the popup is gone.
template <class... A> auto Weak(UISetting* popup, void (UISetting::*f)(A...)) {
    // The listener keeps a Ref and tests it at call time instead of holding a raw pointer. The
    // argument types are deduced from the member, so one helper serves the float sliders, the bool
    // toggles and the int language list.
    return [self = Ref<UISetting>(popup), f](A... a) {
        if (UISetting* p = self.get()) (p->*f)(a...);
    };
}

}  // namespace

// The position of a row is the language index: Awake adds the options in this order, selects one
// with GetLanguageOptionIndex(), and the chosen index goes back to SetLanguageOption(). Moving or
// inserting a row therefore needs the same change in GameOptions. The middle number becomes the
// font-weight tag of the option's text.
const std::vector<UISetting::LanguageRow>& UISetting::Languages() {
    static const std::vector<LanguageRow> rows = {
        {"TEXT_LANGUAGE_KO", 200, 23}, {"TEXT_LANGUAGE_JA", 100, 22}, {"TEXT_LANGUAGE_EN", 300, 10},
        {"TEXT_LANGUAGE_CT", 500, 41}, {"TEXT_LANGUAGE_DE", 200, 15}, {"TEXT_LANGUAGE_RU", 200, 30},
        {"TEXT_LANGUAGE_ES", 200, 34}, {"TEXT_LANGUAGE_TH", 500, 36}, {"TEXT_LANGUAGE_PT", 200, 28},
        {"TEXT_LANGUAGE_FR", 200, 14}, {"TEXT_LANGUAGE_CS", 500, 40}};
    return rows;
}

// Gives a whole percentage, with exact halves going to the even neighbour: 0.125 is 12.5 and gives
// "12%", 0.375 is 37.5 and gives "38%".
std::string UISetting::VolumeText(float volume) {
    // Widened before multiplying, so that the product is not rounded to a float first. 0.015f
    // gives about 1.49999997 here and so "1%"; a float product would land on 1.5 and give "2%".
    const double x = static_cast<double>(volume) * 100.0;
    double r = std::floor(x);
    const double rest = x - r;
    // Here r is the floor and rest the part cut off. Above one half it goes up; at exactly one
    // half it goes up just when the floor is odd, which makes the result even.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
    return std::to_string(static_cast<long long>(r)) + "%";
}

UISetting* UISetting::Get() {
    static Ref<UISetting> held;
    return LoadOnce(held, RESOURCE_PATH);
}

// Button listeners are added here and not in Open, because Open runs at every showing and would
// stack another copy each time.
void UISetting::Awake() {
    UIPopupBase::Awake();
    // A second copy of the popup leaves the first one's claim alone.
    if (!instance) instance = this;
    auto bind = [this](const Ref<Button>& b, std::function<void()> f) {
        // A widget missing from the layout is skipped, so the others still get their listeners.
        if (auto* button = b.get()) button->onClick.AddListener(Bind(std::move(f)));
    };
    bind(btnClose, [this] { OnClickClose(); });
    bind(btnCopy, [this] { OnClickCopy(); });
    bind(btnLeave, [this] { OnClickLeave(); });
    bind(btnPrivacy, [this] { OnClickPrivacy(); });
    bind(btnSupport, [this] { OnClickSupport(); });
    bind(btnLoginFaceBook, [this] { OnClickLoginFaceBook(); });
    bind(btnLogoutFaceBook, [this] { OnClickLogoutFaceBook(); });
    bind(btnLoginGooglePlayGame, [this] { OnClickLoginGooglePlayGame(); });
    bind(btnLogoutGooglePlayGame, [this] { OnClickLogoutGooglePlayGame(); });
    bind(btnLoginGameCenter, [this] { OnClickLoginGameCenter(); });
    bind(btnLoginApple, [this] { OnClickLoginApple(); });
    bind(btnAuto, [this] { OnClickAutoAI(); });
    bind(btnTutorial_1, [this] { OnClickTutorial_1(); });
    bind(btnTutorial_2, [this] { OnClickTutorial_2(); });
    // The id and the version are read once, here; Open does not refresh them.
    if (auto* l = textID.get()) l->text = UserId();
    if (auto* l = textVersion.get()) l->text = WebServer::GetVersion();
    // These three start hidden although their listeners are attached above, and no method of this
    // popup shows them again.
    SetShown(btnAuto, false);
    SetShown(btnTutorial_1, false);
    SetShown(btnTutorial_2, false);
    // The image is held by reference so that the table can list the popup's own fields. These
    // platform numbers (1 Facebook, 2 Apple, 3 Game Center, 4 Google Play) are the ones the
    // picture lookup takes; they differ from the link types used for linking and logging out,
    // where 3 is Google Play and 4 is Game Center.
    struct Art {
        Ref<Image>& image;
        int platform;
        bool login;
    };
    // When no picture is found the image keeps what it had, so a button made by Build stays
    // readable through its caption.
    for (const Art& a : {Art{imgLoginFaceBook, 1, true}, Art{imgLogoutFaceBook, 1, false}, Art{imgLoginApple, 2, true},
                         Art{imgLogoutApple, 2, false}, Art{imgLoginGameCenter, 3, true}, Art{imgLogoutGameCenter, 3, false},
                         Art{imgLoginGooglePlayGame, 4, true}, Art{imgLogoutGooglePlayGame, 4, false}})
        if (auto* image = a.image.get())
            if (auto sprite = ResourceManager::GetLanguageLoginOutImage(a.platform, a.login)) image->sprite = sprite;
    if (auto* list = dropdown.get()) {
        // Emptied first, so that option 0 is row 0 of Languages() whatever the layout held before.
        list->options.clear();
        for (const LanguageRow& row : Languages()) {
            // With no resource manager the name is empty, but the option is still added; skipping
            // it would shift the index of every later language.
            const std::string name = ResourceManager::instance ? ResourceManager::instance->FindDataConfig(row.nameKey) : "";
            list->options.push_back("<font-weight=" + std::to_string(row.weight) + ">" + name + "</font-weight>");
        }
        // The value is set before the listener is attached. In the other order a notification from
        // this call would look like the current language being picked again, and
        // OnValueChangedLanguageList would answer it with list->OnClick().
        list->SetValue(GameOptions::GetLanguageOptionIndex());
        list->onValueChanged.AddListener(Weak(this, &UISetting::OnValueChangedLanguageList));
    }
}

void UISetting::OnDestroy() {
    // A second copy that goes away must not clear the pointer of the one still in use.
    if (instance == this) instance = nullptr;
}

// Everything that can change between two showings is read again here, so the popup needs no notice
// of changes made elsewhere.
void UISetting::Open() {
    UIPopupBase::Open();
    if (auto* t = tgPush.get()) t->Init(GameOptions::IsAllowPush(), Weak(this, &UISetting::OnTogglePush));
    if (auto* t = tgPushKrNight.get())
        t->Init(GameOptions::IsAllowPushKrNight(), Weak(this, &UISetting::OnTogglePushKrNight));
    AudioManager* audio = AudioManager::instance.get();
    if (auto* s = sliderMusic.get()) {
        // The listener of the previous opening is taken off first; otherwise each opening would
        // add one more and a single drag would call OnChangeMusic several times. On the first
        // opening there is none to remove.
        if (musicListener_) s->onValueChanged.RemoveListener(musicListener_);
        // Set silently, since showing the stored volume is not a change by the player. Without an
        // audio manager the slider stands at 1, shown as "100%".
        s->SetValueWithoutNotify(audio ? audio->volume_bgm : 1);
        musicListener_ = s->onValueChanged.AddListener(Weak(this, &UISetting::OnChangeMusic));
        // The silent set reaches no listener, so the label has to be written by hand.
        if (auto* l = textMusicValue.get()) l->text = VolumeText(s->value());
    }
    if (auto* s = sliderSound.get()) {
        // The same order as for the music slider: remove, set silently, attach, then write the
        // label.
        if (soundListener_) s->onValueChanged.RemoveListener(soundListener_);
        s->SetValueWithoutNotify(audio ? audio->volume_sound : 1);
        soundListener_ = s->onValueChanged.AddListener(Weak(this, &UISetting::OnChangeSound));
        if (auto* l = textSoundValue.get()) l->text = VolumeText(s->value());
    }
    RefreshPlatform();
    // The captions are filled at each opening and not by Build, which leaves these labels without
    // text.
    struct Caption {
        Ref<Label>& label;
        const char* id;
    };
    for (const Caption& c : {Caption{textReward, "UI_SETTING_CONTENT_2"}, Caption{textTitle, "UI_SETTING_TITLE"},
                             Caption{textPrivacy, "UI_SETTING_PRIVACY_POLICY"}, Caption{textLeave, "UI_SETTING_LEAVE_ACCOUNT"},
                             Caption{textSupport, "POPUP_OPTION_BUTTON_QUESTION"}, Caption{textMusic, "UI_SETTING_MUSIC"},
                             Caption{textSound, "UI_SETTING_SOUND_FX"}, Caption{textPush, "UI_SETTING_PUSH"},
                             Caption{textPushKrNight, "UI_SETTING_PUSH_KR_NIGHT"},
                             Caption{textLabelPlayerID, "UI_SETTING_PLAYER_ID"},
                             Caption{textLabelDescVersion, "UI_SETTING_VERSION"}, Caption{textLanguage, "UI_SETTING_LANGUAGE"}})
        if (auto* l = c.label.get()) l->text = Tagged(c.id);
    // Build collected the labels of both toggles in these lists, so one loop serves the push row
    // and the night row.
    for (auto& l : textOn)
        if (l) l->text = Tagged("UI_SETTING_ON");
    for (auto& l : textOff)
        if (l) l->text = Tagged("UI_SETTING_OFF");
    // Hidden when a web client exists and its reviewType is 1; with no client the button stays
    // visible.
    SetShown(btnSupport, !(WebServer::instance && WebServer::instance->reviewType == 1));
    // The caption and the toggle of the night row are children of this object, so one switch
    // covers both.
    SetShown(objKrNightPush, IsKorean());
}

// Applied on each slider change, without a confirming step. The label follows even when no audio
// manager is there to take the volume.
void UISetting::OnChangeMusic(float v) {
    if (auto* audio = AudioManager::instance.get()) audio->SetVolumeBGM(v);
    if (auto* l = textMusicValue.get()) l->text = VolumeText(v);
}

void UISetting::OnChangeSound(float v) {
    if (auto* audio = AudioManager::instance.get()) audio->SetVolumeSound(v);
    if (auto* l = textSoundValue.get()) l->text = VolumeText(v);
}

// Shows one button of each login and logout pair from the current account state. With Facebook
// linked, the logout button is shown and the login button and the reward text are hidden.
void UISetting::RefreshPlatform() {
    ProgressAccounts& accounts = ProgressLinks::Accounts();
    const bool facebook = accounts.IsFaceBookLogin();
    SetShown(btnLogoutFaceBook, facebook);
    SetShown(btnLoginFaceBook, !facebook);
    SetShown(textReward, !facebook);
    const bool gpgs = accounts.IsGpgsLogin();
    SetShown(btnLogoutGooglePlayGame, gpgs);
    SetShown(btnLoginGooglePlayGame, !gpgs);
    // Hidden whatever the account state is. The list holds pointers so that the fields are not
    // copied.
    for (const auto* b : {&btnLoginApple, &btnLogoutApple, &btnLoginGameCenter, &btnLogoutGameCenter}) SetShown(*b, false);
}

void UISetting::OnClickLoginFaceBook() {
    ProgressAccounts& accounts = ProgressLinks::Accounts();
    if (accounts.IsFaceBookLogin()) return;
    // The answer may come after the popup is gone, hence the Ref. A failed login or a lost popup
    // ends here, with no link sent and no profile change.
    accounts.FacebookLogin([self = Ref<UISetting>(this)](bool ok) {
        UISetting* popup = self.get();
        if (!popup || !ok) return;
        popup->AddLinkPlatformData(0);
        // Once the link is sent, the unchanged nickname goes out together with the url of the own
        // platform data, provided that data is of type 0, the Facebook link type. This does not
        // wait for the link's callbacks.
        const auto own = ProgressLinks::Accounts().GetMyPlatformData();
        if (own && own->platformtype == 0)
            if (WebServer* web = WebServer::instance)
                web->SendRequestChangeNickName(GameData::myNickname, own->url, [] {
                    // The lobby is looked up when the reply arrives, since it may have gone or
                    // been replaced since the press.
                    if (UILobby* lobby = UILobby::instance.get()) lobby->RefreshProfile();
                }, nullptr);
    });
}

void UISetting::OnClickLoginGooglePlayGame() {
    ProgressAccounts& accounts = ProgressLinks::Accounts();
    if (accounts.IsGpgsLogin()) return;
    // Link type 3 stands for Google Play. The Game Center button uses the same login call, so the
    // type passed here is what tells the two apart.
    accounts.LoginGpgsOrGameCenter([self = Ref<UISetting>(this)](bool ok) {
        if (UISetting* popup = self.get(); popup && ok) popup->AddLinkPlatformData(3);
    });
}

void UISetting::OnClickLoginGameCenter() {
    ProgressLinks::Accounts().LoginGpgsOrGameCenter([self = Ref<UISetting>(this)](bool ok) {
        if (UISetting* popup = self.get(); popup && ok) popup->AddLinkPlatformData(4);
    });
}

void UISetting::OnClickLoginApple() {
    // On a device without Apple sign-in the player gets the "not available" popup and no login is
    // started.
    if (!AppleSignIn::Get().IsSupported()) return UISystemPopup::OpenNotAvailable();
    ProgressLinks::Accounts().SignInWithApple([self = Ref<UISetting>(this)](bool ok) {
        if (UISetting* popup = self.get(); popup && ok) popup->AddLinkPlatformData(5);
    });
}

// Takes the link type: 0 Facebook, 3 Google Play, 4 Game Center, 5 Apple.
void UISetting::AddLinkPlatformData(int type) {
    Ref<UISetting> self(this);
    auto redraw = [self] {
        if (UISetting* p = self.get()) p->RefreshPlatform();
    };
    // Both callbacks redraw the buttons from the account state, so whichever is called leaves them
    // in agreement with it.
    PlatformLinking::SendLink(type, redraw, redraw, nullptr);
}

void UISetting::OnClickLogoutFaceBook() {
    if (!ProgressLinks::Accounts().IsFaceBookLogin()) return;
    // The server is asked first and the local link is dropped in its callback. Without a web
    // client nothing changes, so the popup does not show an account as unlinked that the server
    // was never told about.
    if (WebServer* web = WebServer::instance) web->SendLinkPlatformLogOut(0, Bind([this] { PlatformLogOut(0); }));
}

void UISetting::OnClickLogoutGooglePlayGame() {
    if (!ProgressLinks::Accounts().IsGpgsLogin()) return;
    if (WebServer* web = WebServer::instance) web->SendLinkPlatformLogOut(3, Bind([this] { PlatformLogOut(3); }));
}

void UISetting::PlatformLogOut(int type) {
    // Unlinked before the redraw, because RefreshPlatform reads the account state to pick the
    // buttons.
    PlatformLinking::LocalUnlink(type);
    RefreshPlatform();
}

void UISetting::OnClickCopy() {
    PlayClick();
    ProgressLinks::Accounts().CopyClipboardUserId(UserId(), Tagged("POPUP_OPTION_PASTE_USERID"));
}

void UISetting::OnClickPrivacy() {
    PlayClick();
    if (UISystemWebView* page = UISystemWebView::Get()) page->Open(TextDataManager::GetSystemText("URL_USER_AGREEMENT_2", false), nullptr);
}

void UISetting::OnClickSupport() {
    PlayClick();
    if (UISystemWebView* page = UISystemWebView::Get()) page->Open(WebServer::instance ? WebServer::instance->qnaURL : std::string(), nullptr);
}

// First step of leaving: the cancel button has no callback, so nothing is sent unless the player
// presses the leave button, which leads to OnClickLeaveOK.
void UISetting::OnClickLeave() {
    PlayClick();
    if (UISystemPopup* dialog = Dialog())
        dialog->Open(Tagged("UI_ACCOUNT_TITLE"), Tagged("UI_ACCOUNT_CONTENT_0"), Tagged("UI_ACCOUNT_BTN_CANCEL"), nullptr,
                     Tagged("UI_ACCOUNT_BTN_LEAVE"), Bind([this] { OnClickLeaveOK(); }));
}

void UISetting::OnClickLeaveOK() {
    // The closing text and the stored language are taken before the request goes out. The language
    // has to be: OnCompleteWithdrawal empties the store that holds it, and puts it back from this
    // copy.
    withdrawalText_ = TextDataManager::GetSystemText("TEXT_10089", true);
    keptLanguage_ = KeyValueStore::Get().Raw(LANGUAGE_KEY);
    if (WebServer* web = WebServer::instance) web->SendWithdrawal(Bind([this] { OnCompleteWithdrawal(); }));
}

void UISetting::OnCompleteWithdrawal() {
    if (UISystemPopup* dialog = Dialog()) dialog->Open(withdrawalText_, Bind([this] { OnClickWithdrawalDone(); }));
    // Everything goes before the player answers: the store is emptied and saved in one write with
    // only the language kept (when there was one), so a stop at any point leaves either the whole
    // old store or the emptied one, never an account written back. The password lives in the
    // credential store and is removed there; the web client keeps no account from here on.
    KeyValueStore& store = KeyValueStore::Get();
    store.DeleteAll();
    // Written back in the type it was stored with (int, float or string), so that a later typed
    // read still finds it. When no language was stored, the key stays absent.
    if (keptLanguage_) {
        if (const int* i = std::get_if<int>(&*keptLanguage_)) store.SetInt(LANGUAGE_KEY, *i);
        else if (const float* f = std::get_if<float>(&*keptLanguage_)) store.SetFloat(LANGUAGE_KEY, *f);
        else if (const std::string* s = std::get_if<std::string>(&*keptLanguage_)) store.SetString(LANGUAGE_KEY, *s);
    }
    // A failed save is logged and the rest goes on, so the password and the platform logins are
    // still removed.
    if (!store.Save()) Log::Error("UISetting: the emptied settings could not be saved");
    CredentialStore::Get().Remove(WebServer::kUserPwKey);
    // Each platform is logged out just when it is logged in; several can be linked at once, so
    // these are separate tests and not a chain.
    ProgressAccounts& accounts = ProgressLinks::Accounts();
    if (accounts.IsFaceBookLogin()) accounts.FacebookLogout();
    if (accounts.IsAppleLogin()) accounts.AppleLogOut();
    if (accounts.IsGpgsLogin()) accounts.GpgsAndGameCenterLogout();
}

void UISetting::OnClickWithdrawalDone() {
    PlatformBridge::Delete(LANGUAGE_KEY);
    engine().Quit();
}

void UISetting::OnClickAutoAI() {
    OnClickClose();
    // The flag is flipped before the hook is called, so the hook receives the new state. Without a
    // hook the flag still changes and a line is logged.
    GameData::testAI = !GameData::testAI;
    if (ProgressLinks::switchTestAI) ProgressLinks::switchTestAI(GameData::testAI);
    else Log::Info("UISetting : no automatic test player in this build");
}

void UISetting::OnClickTutorial_1() {
    OnClickClose();
    // The saved progress is reset before the restart, so that the restarted tutorial can already
    // read the new values.
    PlatformBridge::Delete("TUTORIAL_LEVEL");
    PlatformBridge::SetString("TUTORIAL_NEXT_LEVEL", "1");
    // The hook is tested before it is called, and a false result is handled like a missing hook.
    if (!ProgressLinks::restartTutorialStep1 || !ProgressLinks::restartTutorialStep1())
        Log::Info("UISetting : no tutorial director in this scene");
}

void UISetting::OnClickTutorial_2() {
    OnClickClose();
    // The value is the user id, a comma and the level: id "42" gives "42,3".
    PlatformBridge::SetString("TUTORIAL_LEVEL", UserId() + ",3");
    // When the restart cannot happen now, the next level is stored as "3" instead; the first
    // tutorial button stores its next level beforehand in either case.
    if (!ProgressLinks::restartTutorialStep3 || !ProgressLinks::restartTutorialStep3())
        PlatformBridge::SetString("TUTORIAL_NEXT_LEVEL", "3");
}

void UISetting::OnValueChangedLanguageList(int index) {
    // Picking the language already in use is passed to the list's own click handling; nothing is
    // asked or saved.
    if (index == GameOptions::GetLanguageOptionIndex()) {
        if (auto* list = dropdown.get()) list->OnClick();
        return;
    }
    // Kept in a field because the dialog's callback runs later. Until then GameOptions still holds
    // the old language.
    selectLanguageIndex = index;
    if (UISystemPopup* dialog = Dialog())
        dialog->Open(Tagged("POPUP_OPTION_CHANGE_LANGUAGE"), Bind([this] {
            // Stored before the title scene loads, so that the scene comes up with the new
            // language already set.
            GameOptions::SetLanguageOption(selectLanguageIndex);
            if (SceneManager* scenes = SceneManager::instance) scenes->LoadTitleScene();
        }));
}

// Sends both consents together, so a caller that changes one passes the stored value for the
// other. The last three arguments choose the text of the notice.
void UISetting::SendPush(bool push, bool night, const char* acceptId, const char* rejectId, bool switchedOn) {
    WebServer* web = WebServer::instance;
    if (!web) return;
    // The toggles are redrawn from GameOptions and not from the press, so they show the consent
    // actually stored.
    web->SendRequestChangeAllowPush(push, night, Bind([this] {
        if (auto* t = tgPush.get()) t->SetToggle(GameOptions::IsAllowPush());
        if (auto* t = tgPushKrNight.get()) t->SetToggle(GameOptions::IsAllowPushKrNight());
    }));
    // The rest is the notice with the date of the consent, opened for Korean without waiting for
    // the reply.
    if (!IsKorean()) return;
    const DateTime now = Clock::Get().Now();
    // Pads to two digits: 3 becomes "03", 12 stays "12".
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    const std::string args[] = {std::to_string(now.year) + "." + two(now.month) + "." + two(now.day)};
    if (UISystemNotice* notice = Notice())
        notice->Open(TextDataManager::GetSystemText(switchedOn ? acceptId : rejectId, true, args), nullptr);
}

void UISetting::OnTogglePush(bool on) {
    // The side pressed is the consent asked for; the side already shown asks for nothing.
    if (on == GameOptions::IsAllowPush()) return;
    // Turning push on while night push is off sends true and false.
    SendPush(on, GameOptions::IsAllowPushKrNight(), "SYSTEM_NOTICE_ACCEPT_USERAGREEMENT",
             "SYSTEM_NOTICE_REJECT_USERAGREEMENT", on);
}

void UISetting::OnTogglePushKrNight(bool on) {
    // As in OnTogglePush, pressing the side already shown sends no request and opens no notice.
    if (on == GameOptions::IsAllowPushKrNight()) return;
    SendPush(GameOptions::IsAllowPush(), on, "SYSTEM_NOTICE_ACCEPT_NIGHT_USERAGREEMENT",
             "SYSTEM_NOTICE_REJECT_NIGHT_USERAGREEMENT", on);
}

// ---- builder ----

void UISetting::Build(GameObject& root) {
    using namespace ProgressLayout;
    Frame frame = BuildPopupFrame(root, {660, 1120});
    GameObject& panel = *frame.panel;
    auto* popup = root.AddComponent<UISetting>();
    frame.BindTo(*popup);
    popup->textTitle = frame.title;
    popup->btnClose = frame.close;
    // Left-hand row captions share one x and size, so a row is placed by its y alone. The option
    // rows run from 420 down to 140 in steps of 70.
    auto caption = [&panel](const char* name, float y) {
        Label* l = AddText(panel, name, {-170, y}, {260, 44}, 24);
        l->alignment = Label::Alignment::MiddleLeft;
        return l;
    };
    // Fills the popup's fields through the reference parameters. The handle is a child of the
    // track, so its position is relative to the track.
    auto slider = [&panel](const char* name, float y, Ref<Slider>& out, Ref<Label>& value, const char* valueName) {
        GameObject* track = AddPlacedChild(panel, name, {80, y}, {260, 24});
        track->AddComponent<Image>()->color = {0.1f, 0.12f, 0.25f, 1};
        auto* s = track->AddComponent<Slider>();
        GameObject* handle = AddPlacedChild(*track, "Handle", {0, 0}, {30, 40});
        handle->AddComponent<Image>()->color = kTabOnColor;
        s->handleRect = handle->GetComponent<RectTransform>();
        out = s;
        value = AddText(panel, valueName, {265, y}, {90, 40}, 22);
    };
    // Records the on and off labels of each toggle for Open to fill. A null parent means the panel
    // itself.
    auto toggle = [&panel, popup](const char* name, float y, Ref<UILobbyOptionToggle>& out, GameObject* parent) {
        out = UILobbyOptionToggle::Create(parent ? *parent : panel, name, {130, y});
        popup->textOn.emplace_back(out->txtActiveOn.get());
        popup->textOff.emplace_back(out->txtActiveOff.get());
    };
    popup->textMusic = caption("textMusic", 420);
    slider("sliderMusic", 420, popup->sliderMusic, popup->textMusicValue, "textMusicValue");
    popup->textSound = caption("textSound", 350);
    slider("sliderSound", 350, popup->sliderSound, popup->textSoundValue, "textSoundValue");
    popup->textPush = caption("textPush", 280);
    toggle("tgPush", 280, popup->tgPush, nullptr);
    // Has the size of the panel and sits at its centre, so its children use the same coordinates
    // as the other rows and 210 falls between push at 280 and language at 140.
    GameObject* night = AddPlacedChild(panel, "objKrNightPush", {0, 0}, {660, 1120});
    popup->textPushKrNight = AddText(*night, "textPushKrNight", {-170, 210}, {260, 44}, 24);
    popup->textPushKrNight->alignment = Label::Alignment::MiddleLeft;
    toggle("tgPushKrNight", 210, popup->tgPushKrNight, night);
    popup->objKrNightPush = night;
    popup->textLanguage = caption("textLanguage", 140);
    {
        // The backdrop of the open list lies behind the list's button.
        GameObject* p = AddPlacedChild(panel, "Panel", {130, 0}, {280, 340});
        auto* backdrop = p->AddComponent<Image>();
        backdrop->color = {0.05f, 0.06f, 0.15f, 0.9f};
        // A picture only: it must not take the presses meant for the list.
        backdrop->raycastTarget = false;
        p->SetActive(false);
        GameObject* d = AddPlacedChild(panel, "dropdown", {130, 140}, {260, 56});
        d->AddComponent<Image>()->color = kTabOffColor;
        // The options are not added here; Awake fills them from Languages().
        popup->dropdown = d->AddComponent<CustomLabelDropdown>();
        popup->dropdown->panel = backdrop;
    }
    // Without the platforms' own button pictures, each button says what it does in words.
    auto account = [&panel](const char* name, const char* textId, Vector2 at, Color color, Ref<Button>& button, Ref<Image>& image) {
        CaptionButton b = AddButton(panel, name, at, {280, 80}, color, 22);
        button = b.button;
        // This is the picture on the button's own object, the one Awake gives a platform sprite
        // when there is one.
        image = b.button->gameObject().GetComponent<Image>();
        b.label->text = TextDataManager::GetSystemText(textId, false);
    };
    const Color facebook{0.23f, 0.35f, 0.6f, 1}, games{0.2f, 0.55f, 0.35f, 1}, other{0.3f, 0.3f, 0.3f, 1};
    // The login and logout buttons of a platform share one position, so RefreshPlatform has to
    // hide one of them or they would overlap.
    account("btnLoginFaceBook", "TEXT_LOGIN_FACEBOOK", {-150, 40}, facebook, popup->btnLoginFaceBook, popup->imgLoginFaceBook);
    account("btnLogoutFaceBook", "TEXT_LOGOUT_FACEBOOK", {-150, 40}, facebook, popup->btnLogoutFaceBook, popup->imgLogoutFaceBook);
    account("btnLoginGooglePlayGame", "TEXT_LOGIN_GOOGLE", {150, 40}, games, popup->btnLoginGooglePlayGame, popup->imgLoginGooglePlayGame);
    account("btnLogoutGooglePlayGame", "TEXT_LOGOUT_GOOGLE", {150, 40}, games, popup->btnLogoutGooglePlayGame, popup->imgLogoutGooglePlayGame);
    account("btnLoginApple", "TEXT_LOGIN_APPLE", {-150, -50}, other, popup->btnLoginApple, popup->imgLoginApple);
    account("btnLogoutApple", "TEXT_LOGOUT_APPLE", {-150, -50}, other, popup->btnLogoutApple, popup->imgLogoutApple);
    account("btnLoginGameCenter", "TEXT_LOGIN_GAMECENTER", {150, -50}, other, popup->btnLoginGameCenter, popup->imgLoginGameCenter);
    account("btnLogoutGameCenter", "TEXT_LOGOUT_GAMECENTER", {150, -50}, other, popup->btnLogoutGameCenter, popup->imgLogoutGameCenter);
    popup->textReward = AddText(panel, "textReward", {-150, -14}, {290, 44}, 18, kTabOnColor);  // room for two lines
    popup->textLabelPlayerID = caption("textLabelPlayerID", -140);
    popup->textID = AddText(panel, "textID", {60, -140}, {240, 40}, 24);
    CaptionButton copy = AddButton(panel, "btnCopy", {250, -140}, {110, 56}, kButtonColor, 20);
    // Fixed text: this caption is not in Open's table, so it is the same in each language.
    copy.label->text.assign("COPY");
    popup->btnCopy = copy.button;
    popup->textLabelDescVersion = caption("textLabelDescVersion", -210);
    popup->textVersion = AddText(panel, "textVersion", {60, -210}, {240, 40}, 24);
    CaptionButton privacy = AddButton(panel, "btnPrivacy", {-200, -320}, {190, 80}, kTabOffColor, 20);
    CaptionButton support = AddButton(panel, "btnSupport", {0, -320}, {190, 80}, kTabOffColor, 20);
    CaptionButton leave = AddButton(panel, "btnLeave", {200, -320}, {190, 80}, kBadgeColor, 20);
    // The labels are kept as well as the buttons, because Open writes their captions.
    popup->btnPrivacy = privacy.button, popup->textPrivacy = privacy.label;
    popup->btnSupport = support.button, popup->textSupport = support.label;
    popup->btnLeave = leave.button, popup->textLeave = leave.label;
    popup->btnAuto = AddButton(panel, "btnAuto", {-200, -430}, {150, 60}, other, 18).button;
    popup->btnTutorial_1 = AddButton(panel, "btnTutorial_1", {0, -430}, {150, 60}, other, 18).button;
    popup->btnTutorial_2 = AddButton(panel, "btnTutorial_2", {200, -430}, {150, 60}, other, 18).button;
}

// Registered under the same path that Get() loads, so this has to run before the first Get() that
// relies on the built layout.
void UISetting::RegisterTemplate(Resources& resources) { resources.RegisterTemplate(RESOURCE_PATH, Build); }

}  // namespace Brindle
