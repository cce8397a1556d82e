/*
 * Assembles the title scene in code and then hands its widgets to a Title component, which runs
 * the intro and the login. The order of the build carries the dependencies: templates and sprites
 * are registered and the system texts read first, then the canvas is filled, and the Title is
 * wired last from the pointers gathered on the way. Small helpers create the repeated pieces, and
 * the sprite paths are built from the same constants for registering and for loading, so the two
 * sides cannot drift apart.
 */
#include "app/TitleScene.h"

#include <memory>

#include "app/StartUp.h"
#include "data/ResourceManager.h"
#include "data/TablePatch.h"
#include "data/TextDataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/ui/Widgets.h"
#include "ui/RewardPopupLayout.h"
#include "ui/SystemPopupManager.h"
#include "ui/UIGlobalFontCorrector.h"
#include "ui/UIPopupUserAgreement.h"
#include "ui/UiTemplates.h"

namespace Brindle {

using namespace Platform;

namespace {

// Frame numbers start at 1 and are appended to a prefix that already ends in 0, giving Pico_01 to
// Pico_04. The scheme holds up to nine frames; a tenth would be named Pico_010. Registering and
// loading both loop to this count.
constexpr int kPicoFrames = 4;
constexpr const char* kPicoFrame = "UIResources/UITitle/Pico_0";
constexpr const char* kLogo = "UIResources/UITitle/Logo_0";
constexpr const char* kStartButton = "UIResources/UITitle/Btn_Start";
// The title's animations: a short start, then idle (the logo and the characters alike).
constexpr const char* kTitleSkeleton = R"({"animations": {"start": 0.8, "idle": 2.0}, "skins": ["default"]})";

// Channels run from 0 to 1, the fourth being opacity. Only kPanel is below 1 there, at 0.85, so
// what lies behind the bottom panel still shows faintly.
const Color kBackground{0.16f, 0.2f, 0.42f, 1};
const Color kHorizon{0.26f, 0.34f, 0.62f, 1};
const Color kLogoPanel{0.98f, 0.63f, 0.2f, 1};
const Color kFacebook{0.23f, 0.35f, 0.6f, 1};
const Color kApple{0.08f, 0.08f, 0.1f, 1};
const Color kGuest{0.45f, 0.47f, 0.52f, 1};
const Color kStart{0.96f, 0.5f, 0.16f, 1};
const Color kPanel{0.06f, 0.08f, 0.18f, 0.85f};
const Color kGaugeBack{0.03f, 0.04f, 0.1f, 1};
const Color kGaugeFill{0.36f, 0.84f, 0.45f, 1};
const Color kPico{1, 0.86f, 0.3f, 1};
const Color kSoftText{0.85f, 0.88f, 1, 1};

// Meant for pictures that are only looked at: raycastTarget is switched off so that a picture
// lying over a button does not swallow its taps.
Image* AddImage(GameObject& parent, const char* name, Vector2 at, Vector2 size, Color color) {
    GameObject* o = AddPlacedChild(parent, name, at, size);
    auto* image = o->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}


// An effect of the scene: a placeholder (the package has no particle art).
GameObject* AddEffect(GameObject& parent, const char* name, Vector2 at, Vector2 size) {
    GameObject* o = AddPlacedChild(parent, name, at, size);
    auto* effect = o->AddComponent<EffectRenderer>();
    effect->loop = true;
    effect->Play();
    return o;
}

// Both parts are kept because the Title holds the button and its picture in separate fields.
struct LoginButton {
    Button* button;
    Image* image;
};

// Creates its Image directly instead of through AddImage, because this one has to receive taps and
// so keeps the default raycastTarget. The caption is looked up once, here, so the system texts
// must have been read before the call. Its 420 by 80 box leaves a margin of 10 at the sides and 8
// above and below inside the 440 by 96 button.
LoginButton AddLoginButton(GameObject& parent, const char* name, Vector2 at, Color color, const char* textId) {
    GameObject* o = AddPlacedChild(parent, name, at, {440, 96});
    auto* image = o->AddComponent<Image>();
    image->color = color;
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = image;
    AddPlacedLabel(*o, "Caption", {0, 0}, {420, 80}, 34)->text = TextDataManager::GetSystemText(textId, false);
    return {button, image};
}

// Every skeleton parses the same animation description; only the data name tells them apart.
SkeletonAnimation* AddSkeleton(GameObject& parent, const char* name, Vector2 at, const char* dataName) {
    GameObject* o = AddPlacedChild(parent, name, at, {300, 300});
    auto* skeleton = o->AddComponent<SkeletonAnimation>();
    skeleton->skeletonDataAsset = SkeletonData::Parse(dataName, kTitleSkeleton);
    return skeleton;
}

}  // namespace

void BuildTitleScene(Engine& e, const TitleSceneOptions& options) {
    EnsureStartUpObjects(e);
    RegisterUiTemplates();
    // Has to come before the consent screen is instantiated by its resource path further down.
    UIPopupUserAgreement::RegisterTemplate();
    RegisterTitleArt();
    // The built-in system texts name the buttons; the title reads them again when it starts.
    TextDataManager::ReadSystemText();
    auto& resources = Resources::Get();

    e.Instantiate(SystemPopupManager::RESOURCE_PATH);

    GameObject* canvasObject = e.CreateObject("TitleCanvas");
    canvasObject->AddComponent<Canvas>();
    GameObject& canvas = *canvasObject;

    // The zero size is only a placeholder: SetStretch ties the picture to the canvas edges, so it
    // covers any screen shape.
    auto* background = AddImage(canvas, "Background", {0, 0}, {0, 0}, kBackground);
    background->rectTransform()->SetStretch();
    AddImage(canvas, "Horizon", {0, -260}, {720, 520}, kHorizon);

    // The title characters; the first one's parent widens them on squat screens.
    GameObject* characters = AddPlacedChild(canvas, "TitleCharacters", {0, -40}, {720, 400});
    // The order matters: the Title treats the last entry as the logo, so a further character must
    // be added before the logo is.
    std::vector<Ref<SkeletonAnimation>> skeletons;
    skeletons.emplace_back(AddSkeleton(*characters, "TitleCharacterLeft", {-190, 0}, "title_character_1"));
    skeletons.emplace_back(AddSkeleton(*characters, "TitleCharacterRight", {190, 0}, "title_character_2"));

    // The logo: its skeleton (scaled in by the intro), the glow, the logo picture and the jewel.
    SkeletonAnimation* logo = AddSkeleton(canvas, "TitleLogo", {0, 330}, "title_logo");
    skeletons.emplace_back(logo);
    // The glow, the picture with its text and the jewel are children of the skeleton's object, so
    // they follow its scale when the intro enlarges it.
    GameObject& logoObject = logo->gameObject();
    GameObject* glow = AddEffect(logoObject, "EffLogo", {0, 0}, {760, 420});
    Image* logoImage = AddImage(logoObject, "imgTitleLogo", {0, 0}, {620, 300}, kLogoPanel);
    AddPlacedLabel(logoImage->gameObject(), "LogoText", {0, 6}, {600, 200}, 132)->text = "Brindle";
    GameObject* textGlow = AddEffect(logoObject, "EffTextGlow", {0, -110}, {520, 40});
    GameObject* jewel = AddEffect(logoObject, "EffJewel", {250, 120}, {70, 70});
    // AddEffect has already called Play, so the object itself is switched off to keep the jewel
    // out of sight at first.
    jewel->SetActive(false);

    // The login buttons (the title shows only the Facebook and start buttons).
    const LoginButton facebook = AddLoginButton(canvas, "BtnFacebook", {0, -170}, kFacebook, "TEXT_LOGIN_FACEBOOK");
    // Apple takes the same place as Facebook, and start the same place as guest, so showing both
    // of a pair would stack them. All four are left active here.
    const LoginButton apple = AddLoginButton(canvas, "BtnApple", {0, -170}, kApple, "TEXT_LOGIN_APPLE");
    const LoginButton guest = AddLoginButton(canvas, "BtnGuest", {0, -290}, kGuest, "TEXT_LOGIN_GUEST");
    const LoginButton start = AddLoginButton(canvas, "BtnStart", {0, -290}, kStart, "TEXT_LOGIN_START");
    Label* tapToStart = AddPlacedLabel(canvas, "txtTapToStart", {0, -75}, {640, 60}, 36);
    tapToStart->text = TextDataManager::GetSystemText("TEXT_TAP_TO_START", false);

    // The bottom panel slides in with the intro: the gauge, the mascot, the state line.
    GameObject* bottom = AddPlacedChild(canvas, "BottomPanel", {0, -200}, {720, 240});
    auto* bottomRect = bottom->GetComponent<RectTransform>();
    // With the anchors at the bottom centre and the pivot on the lower edge, y is the height of
    // the panel's lower edge above the bottom of the canvas. At -200 a panel 240 high shows only
    // its top 40; at 0 it stands flush.
    bottomRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    bottomRect->pivot = {0.5f, 0};
    AddImage(*bottom, "PanelBack", {0, 0}, {720, 240}, kPanel);
    Label* state = AddPlacedLabel(*bottom, "txtLoginState", {0, 72}, {680, 50}, 30, kSoftText);
    auto* corrector = state->gameObject().AddComponent<UIGlobalFontCorrector>();
    corrector->txt = state;
    GameObject* gauge = AddPlacedChild(*bottom, "Gauge", {0, -4}, {560, 26});
    gauge->AddComponent<Image>()->color = kGaugeBack;
    auto* slider = gauge->AddComponent<Slider>();
    // The gauge only displays progress, so the player must not be able to drag it.
    slider->interactable = false;
    Image* fill = AddImage(*gauge, "DownloadFill", {0, 0}, {560, 26}, kGaugeFill);
    // The picture keeps its full 560 width and fillAmount, from 0 to 1, decides how much of it is
    // drawn. The slider is given a handle but not this picture, so bar and mascot are moved by two
    // separate values.
    fill->type = Image::Type::Filled;
    fill->fillAmount = 0;
    // The mascot hops along on the gauge's handle.
    GameObject* picoHolder = AddPlacedChild(*gauge, "PicoHolder", {0, 44}, {10, 10});
    slider->handleRect = picoHolder->GetComponent<RectTransform>();
    slider->SetValueWithoutNotify(0);
    // The slider moves the holder while the mascot has its own offset inside it, so a hop does not
    // disturb the progress position. The offset 0, -14 equals the initial Title::picoPosition;
    // change them together.
    Image* pico = AddImage(*picoHolder, "imgPico", {0, -14}, {56, 56}, kPico);
    pico->gameObject().SetActive(false);
    Label* version = AddPlacedLabel(*bottom, "txtVersion", {290, -86}, {120, 34}, 22, kSoftText);
    version->alignment = Label::Alignment::MiddleRight;
    Label* legal = AddPlacedLabel(*bottom, "LegalNotice", {-60, -86}, {560, 34}, 20, kSoftText);
    legal->text = TextDataManager::GetSystemText("TEXT_LEGAL_NOTICE", false);
    legal->gameObject().SetActive(false);

    // The consent screen, hidden until the consent step opens it.
    GameObject* agreementObject = e.Instantiate(UIPopupUserAgreement::RESOURCE_PATH, &canvas.transform());
    // Instantiate's result is tested here and again during the wiring. Without an object,
    // uiPopupUserAgreement simply stays empty.
    if (agreementObject) agreementObject->SetActive(false);

    GameObject* patchObject = e.CreateObject("TablePatch");
    auto* patch = patchObject->AddComponent<TablePatch>();
    auto* music = e.CreateObject("TitleMusic")->AddComponent<AudioSource>();
    music->clip = AudioClip::Named("bgm_title", 120.0f);

    // The callback captures this function's locals by reference, so it is valid only while this
    // function runs and must not be stored for later.
    e.Build("Title", [&](GameObject& root) {
        auto* title = root.AddComponent<Title>();
        title->btnFacebook = facebook.button;
        title->imgFacebook = facebook.image;
        title->btnApple = apple.button;
        title->imgApple = apple.image;
        title->btnGuest = guest.button;
        title->imgGuest = guest.image;
        title->btnStart = start.button;
        title->imgStart = start.image;
        // Only the start button gets its picture here, as its path does not depend on the
        // language. The platform button pictures are named per language.
        start.image->sprite = resources.LoadSprite(kStartButton);
        title->txtVersion = version;
        title->txtLoginState = state;
        title->loginStateFontCorrector = corrector;
        title->txtTapToStart = tapToStart;
        if (agreementObject) title->uiPopupUserAgreement = agreementObject->GetComponent<UIPopupUserAgreement>();
        title->sliderGauge = slider;
        title->imgDownloadFill = fill;
        title->imgPico = pico;
        // Frame numbers start at 1 but the vector at 0, so Pico_01 lands at index 0 and Pico_04 at
        // index 3.
        for (int i = 1; i <= kPicoFrames; ++i)
            title->picoSprites.push_back(resources.LoadSprite(kPicoFrame + std::to_string(i)));
        title->imgTitleLogo = logoImage;
        title->titleLogoSprites = {resources.LoadSprite(std::string(kLogo) + "1"), resources.LoadSprite(std::string(kLogo) + "2")};
        title->titleSkeletons = skeletons;
        title->objBottomPanel = bottom;
        title->objLegalNotice = &legal->gameObject();
        title->effLogo = glow;
        title->effTextGlow = textGlow;
        title->effJewel = jewel;
        title->tablePatch = patch;
        title->titleMusic = music;
        // The callback is copied, so options may go away afterwards, but anything it captured by
        // reference must outlive the Title.
        title->onStateShown = options.onStateShown;
    });
}

// Must run before the scene's LoadSprite calls, which ask for these same names. It makes 4 + 2 + 1
// + 18 = 25 registrations.
void RegisterTitleArt() {
    auto& resources = Resources::Get();
    for (int i = 1; i <= kPicoFrames; ++i) resources.AddSprite(kPicoFrame + std::to_string(i));
    for (int i = 1; i <= 2; ++i) resources.AddSprite(std::string(kLogo) + std::to_string(i));
    resources.AddSprite(kStartButton);
    // Three platforms, login and logout, and three languages give 18 names. ResourceManager
    // composes the last part of each, so a change of naming there carries over; a fourth language
    // needs a higher limit here.
    for (int platform : {1, 2, 5})
        for (bool login : {true, false})
            for (int language = 0; language < 3; ++language)
                resources.AddSprite("UIResources/UIPlatformLoginout/" +
                                    ResourceManager::LanguageLoginOutName(platform, login, language));
}

}  // namespace Brindle
