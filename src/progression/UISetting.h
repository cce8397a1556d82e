/*
 * Declares a popup that keeps its widgets as public references and its click, slider and toggle
 * handlers as public methods, so code outside the class can fill the former and call the latter.
 * Awake, Open and OnDestroy override the base popup's steps. The private members hold what must
 * last between those calls: a text, an optional stored value and two listener numbers. Build and
 * RegisterTemplate are static, so they need no existing popup.
 */
#pragma once
// The settings popup: music and sound volumes, the push and (for Korean) night-push consents, the
// language (a restart at the title), linking the account to the social login or the games service
// and unlinking it, the player id with its copy button, the version, the privacy and support pages,
// and deleting the account.
//
//   UISetting::Get()->Open();
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Widgets.h"
#include "lobby/UILobbyOptionToggle.h"
#include "ui/CustomLabelDropdown.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

class UISetting : public UIPopupBase {
public:
    using UIPopupBase::OnClickClose;
    using UIPopupBase::Open;
    static constexpr const char* RESOURCE_PATH = "UIPopup/UISetting";
    static constexpr const char* LANGUAGE_KEY = "GAME_OPTION_LANGUE";
    // A plain pointer: it neither keeps the popup alive nor becomes null by itself when the popup
    // is destroyed.
    static UISetting* instance;
    static UISetting* Get();

    // nameKey is only a pointer, so the text behind it has to outlive the row; a string literal
    // does.
    struct LanguageRow {
        const char* nameKey;
        int weight;
        int code;
    };
    // Handed out as a const reference, so callers read one list and cannot reorder it.
    static const std::vector<LanguageRow>& Languages();

    Platform::Ref<Platform::Label> textTitle;
    Platform::Ref<UILobbyOptionToggle> tgPush, tgPushKrNight;
    Platform::Ref<Platform::Label> textPush, textPushKrNight;
    Platform::Ref<Platform::GameObject> objKrNightPush;
    Platform::Ref<Platform::Slider> sliderMusic, sliderSound;
    Platform::Ref<Platform::Label> textMusic, textSound, textMusicValue, textSoundValue;
    std::vector<Platform::Ref<Platform::Label>> textOn, textOff;
    Platform::Ref<Platform::Button> btnLoginFaceBook, btnLogoutFaceBook, btnLoginApple, btnLogoutApple, btnLoginGameCenter,
        btnLogoutGameCenter, btnLoginGooglePlayGame, btnLogoutGooglePlayGame;
    Platform::Ref<Platform::Image> imgLoginFaceBook, imgLogoutFaceBook, imgLoginApple, imgLogoutApple, imgLoginGameCenter,
        imgLogoutGameCenter, imgLoginGooglePlayGame, imgLogoutGooglePlayGame;
    Platform::Ref<Platform::Label> textReward, textLabelPlayerID, textID, textLabelDescVersion, textVersion;
    Platform::Ref<Platform::Button> btnCopy, btnPrivacy, btnSupport, btnLeave, btnClose;
    Platform::Ref<Platform::Label> textPrivacy, textSupport, textLeave, textLanguage;
    Platform::Ref<Platform::Button> btnAuto, btnTutorial_1, btnTutorial_2;
    Platform::Ref<CustomLabelDropdown> dropdown;
    // -1 is no valid position in a list; test for it before using the value as an index.
    int selectLanguageIndex = -1;

    void Awake() override;
    void OnDestroy() override;
    void Open() override;

    void OnChangeMusic(float value);
    void OnChangeSound(float value);
    void RefreshPlatform();
    void OnClickLoginFaceBook();
    void OnClickLogoutFaceBook();
    void OnClickLoginGooglePlayGame();
    void OnClickLogoutGooglePlayGame();
    void OnClickLoginGameCenter();
    void OnClickLoginApple();
    // The platform is a bare int here and in PlatformLogOut, so the compiler does not catch a
    // number that stands for no platform.
    void AddLinkPlatformData(int platformType);
    void PlatformLogOut(int platformType);
    void OnClickCopy();
    void OnClickLeave();
    void OnClickLeaveOK();
    void OnCompleteWithdrawal();
    void OnClickWithdrawalDone();
    void OnClickPrivacy();
    void OnClickSupport();
    void OnClickAutoAI();
    void OnClickTutorial_1();
    void OnClickTutorial_2();
    void OnValueChangedLanguageList(int index);
    void OnTogglePush(bool on);
    void OnTogglePushKrNight(bool on);

    // The volume as a whole percentage, halves to the even neighbour: "12%" for 0.125.
    static std::string VolumeText(float volume);

    static void Build(Platform::GameObject& root);
    // The default argument is evaluated at each call, so Resources::Get() runs only when the
    // caller passes nothing.
    static void RegisterTemplate(Platform::Resources& resources = Platform::Resources::Get());

private:
    // Both consents are bool and both ids are const char*, so arguments given in the wrong order
    // still compile.
    void SendPush(bool push, bool night, const char* acceptId, const char* rejectId, bool switchedOn);
    std::string withdrawalText_;
    // The optional keeps "nothing kept" apart from a kept value that happens to be a default one.
    std::optional<Platform::KeyValueStore::Value> keptLanguage_;
    int musicListener_ = 0, soundListener_ = 0;
};

}  // namespace Brindle
