/*
 * Two parts of the user interface are driven here on a test engine: a popup that recolours its
 * header, and a consent screen wired to attribution and web-view services. The colour test sets a
 * theme, runs a frame and reads the tints back from the images. The consent tests store a
 * language, open the screen, press its buttons and toggles, and then read labels, the stored
 * night-push flag and what the recording services received. The language has to be stored before
 * the screen opens, because layout and night push already differ at that point. Text rows and
 * stored options are static state, outside any single test object.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/services/AppsFlyerManager.h"
#include "app/services/UISystemWebView.h"
#include "app/services/WebViewer.h"
#include "data/GameOptions.h"
#include "main/ClientWiring.h"
#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "platform/engine/Log.h"
#include "support/FakeAttribution.h"
#include "support/FakeServices.h"
#include "support/TestEngine.h"
#include "ui/UIPopupColor.h"
#include "ui/UIPopupUserAgreement.h"
#include "ui/UISystemNotice.h"
#include "ui/UiTemplates.h"

namespace Brindle {
namespace {

using Platform::GameObject;
using Testing::TestEngine;

TEST(PopupColor, ThemesApplyNextFrameAndMaxFallsBackToBlue) {
    TestEngine engine;
    Platform::Log::SetEcho(false);
    UIPopupColor* colour = nullptr;
    Platform::Image *texture = nullptr, *overlay1 = nullptr, *overlay2 = nullptr;
    UIGradient* gradient = nullptr;
    // The images are linked inside the build callback because the Blue tones are checked right
    // after Build, with no frame run in between.
    engine.Build("Header", [&](GameObject& root) {
        gradient = root.AddChild("Bg")->AddComponent<UIGradient>();
        gradient->gameObject().AddComponent<Platform::Image>();
        texture = root.AddChild("Texture")->AddComponent<Platform::Image>();
        overlay1 = root.AddChild("G1")->AddComponent<Platform::Image>();
        overlay2 = root.AddChild("G2")->AddComponent<Platform::Image>();
        colour = root.AddComponent<UIPopupColor>();
        colour->gradient_imgTopBg = gradient;
        colour->imgTopTexture = texture;
        colour->imgGradient1 = overlay1;
        colour->imgGradient2 = overlay2;
    });
    // The tolerance of 0.001 is finer than one 8-bit colour step, 1 / 255 or about 0.0039, so a
    // channel that is off by a single step still fails.
    auto near = [](Platform::Color c, float r, float g, float b, float a) {
        return std::abs(c.r - r) < 1e-3f && std::abs(c.g - g) < 1e-3f && std::abs(c.b - b) < 1e-3f && std::abs(c.a - a) < 1e-3f;
    };
    // Created Blue (brown tones).
    EXPECT_TRUE(near(gradient->m_color1, 0x8D / 255.f, 0x57 / 255.f, 0x3A / 255.f, 1));
    EXPECT_TRUE(near(texture->color, 0xD7 / 255.f, 0x78 / 255.f, 0x49 / 255.f, 0.7f));

    colour->SetpopupColorType(UIPopupColor::PopupColorType::Purple);
    EXPECT_TRUE(near(overlay1->color, 0x4F / 255.f, 0x2C / 255.f, 0x17 / 255.f, 0.3f));  // not before the frame
    engine.Frame();
    EXPECT_TRUE(near(gradient->m_color2, 0x75 / 255.f, 0x18 / 255.f, 0xE8 / 255.f, 1));
    EXPECT_TRUE(near(overlay1->color, 0x4B / 255.f, 0x1B / 255.f, 0xC5 / 255.f, 0.3f));
    // Both overlays share one tint and differ only in alpha, 0.3 for the first and 0.5 for the
    // second, so a theme change must keep the two alphas apart.
    EXPECT_TRUE(near(overlay2->color, 0x4B / 255.f, 0x1B / 255.f, 0xC5 / 255.f, 0.5f));

    colour->SetpopupColorType(UIPopupColor::PopupColorType::Gray);
    engine.Frame();
    EXPECT_TRUE(near(overlay2->color, 0x26 / 255.f, 0x4a / 255.f, 0x7b / 255.f, 0.5f));

    // Clearing the log first ties the message found below to the MAX step alone.
    Platform::Log::Clear();
    colour->SetpopupColorType(UIPopupColor::PopupColorType::MAX);
    engine.Frame();
    EXPECT_TRUE(Platform::Log::Contains("error MAX"));
    // The theme before this step was Gray, so reading Blue shows a real fallback and not merely a
    // refused change. The stored type is replaced too, so MAX is not what a later reader gets
    // back.
    EXPECT_EQ(colour->popupColorType(), UIPopupColor::PopupColorType::Blue);
    EXPECT_TRUE(near(texture->color, 0xD7 / 255.f, 0x78 / 255.f, 0x49 / 255.f, 0.7f));
}

// The consent screen with the client's attribution and web-view services behind it, as the client
// wires them; the platform's attribution service and web views record what reaches them.
struct ConsentFixture : ::testing::Test {
    // Members are destroyed in reverse order, so the engine, declared first, outlives the
    // attribution and web-view recorders below it.
    TestEngine engine;
    Testing::FakeAttribution attribution;
    Testing::RecordedWebViews views;
    // Both pointers are borrowed from objects built in the engine. They are null until SetUp has
    // run and must not be deleted here.
    UIPopupUserAgreement* screen = nullptr;
    UISystemNotice* notice = nullptr;
    // Counts only answers of true; a callback with false leaves it unchanged.
    int accepted = 0;

    void SetUp() override {
        Platform::Log::SetEcho(false);
        TextDataManager::ClearAll();
        // The "name" row gives the column order, and the rows after it start with their own key.
        // The English and Korean columns differ on purpose for the notices: "accepted {0}" exists
        // only under "ko", where English has "a". The {0} is where the date goes. A fatal failure
        // here keeps the test body from running.
        ASSERT_TRUE(TextDataManager::PatchSystemText(R"({"name":["ID","en","ko"],)"
            R"("TEXT_COMMON_OK":["TEXT_COMMON_OK","OK","OK"],)"
            R"("UI_POPUP_TEXT_PRIVACY_POLICY_BTN":["UI_POPUP_TEXT_PRIVACY_POLICY_BTN","Agree all","Agree all"],)"
            R"("SYSTEM_NOTICE_ACCEPT_USERAGREEMENT":["SYSTEM_NOTICE_ACCEPT_USERAGREEMENT","a","accepted {0}"],)"
            R"("SYSTEM_NOTICE_REJECT_USERAGREEMENT":["SYSTEM_NOTICE_REJECT_USERAGREEMENT","r","rejected {0}"],)"
            R"("SYSTEM_NOTICE_ACCEPT_NIGHT_USERAGREEMENT":["SYSTEM_NOTICE_ACCEPT_NIGHT_USERAGREEMENT","n","night on {0}"],)"
            R"("SYSTEM_NOTICE_REJECT_NIGHT_USERAGREEMENT":["SYSTEM_NOTICE_REJECT_NIGHT_USERAGREEMENT","n","night off {0}"],)"
            R"("SYSTEM_NOTICE_ACCEPT_ALL_USERAGREEMENT":["SYSTEM_NOTICE_ACCEPT_ALL_USERAGREEMENT","all","all on {0}"],)"
            R"("URL_USER_AGREEMENT_1":["URL_USER_AGREEMENT_1","https://example.org/terms","https://example.org/terms"]})"));
        notice = engine.Build("Notice", BuildSystemNotice)->GetComponent<UISystemNotice>();
        GameObject* o = engine.Build("Agreement", UIPopupUserAgreement::Build);
        // The screen starts inactive, and the tests bring it up through Open with the language
        // they need.
        o->SetActive(false);
        screen = o->GetComponent<UIPopupUserAgreement>();
        views.Install();
        engine.CreateObject("AppsFlyerManager")->AddComponent<AppsFlyerManager>();
        engine.CreateObject("WebViewer")->AddComponent<WebViewer>();
        // Wiring comes last, once the screen, the notice and both service components exist.
        Client::WireServices();
    }
    void TearDown() override {
        // The recorder and the text rows reach beyond this fixture, so both are taken back here;
        // otherwise the next test would start with them.
        views.Uninstall();
        TextDataManager::ClearAll();
    }
    void Open(int language) {
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", language);
        screen->Open([this](bool ok) { accepted += ok ? 1 : 0; });
    }
    std::string NoticeText() const { return notice->lblText->text; }
    std::string OkLabel() const { return screen->txtBtnOk->text; }
    // The default "unset" separates a flag that was never written from a stored "N", which the
    // non-Korean test depends on.
    static std::string Stored() { return PlatformBridge::GetString("ALLOW_PUSH_KR_NIGHT", "unset"); }
};

// Used with regex_match, so the whole notice must fit: any text, a space, a date of four, two and
// two digits parted by dots, then the closing weight tag at the very end.
const std::regex kDated(".* \\d{4}\\.\\d{2}\\.\\d{2}</font-weight>");

TEST_F(ConsentFixture, NonKoreanFirstOkTurnsConsentsOnSecondAcceptsAndNightPushIsNeverStored) {
    Open(GameOptions::LANGUAGE_ENGLISH);
    EXPECT_FALSE(screen->objKoreanNightPush->activeSelf());
    EXPECT_FALSE(screen->txtDec3->gameObject().activeSelf());
    EXPECT_EQ(screen->rTransformAgreementBody->anchoredPosition, (Platform::Vector2{0, -28}));
    // Both required consents are off here, so this press only switches them on. Accepting takes a
    // second press, made with both already on.
    screen->btnOk->Press();
    EXPECT_TRUE(screen->tgAgreement1->isOn());
    EXPECT_TRUE(screen->tgAgreement2->isOn());
    EXPECT_FALSE(screen->tgAgreementKrNightPush->isOn());  // hidden: left as it was
    EXPECT_EQ(Stored(), "unset");
    EXPECT_EQ(NoticeText(), "");
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(OkLabel(), "<font-weight=300>OK</font-weight>");
    screen->btnOk->Press();
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(screen->gameObject().activeSelf());
    // The full event list is compared, so an additional event, for instance one sent by the first
    // press, would fail the test as well.
    EXPECT_EQ(attribution.events(), (std::vector<Platform::Attribution::Event>{{"1_Accept the terms", {}}}));
    EXPECT_EQ(Stored(), "unset");
}

TEST_F(ConsentFixture, KoreanStoresNightPushOffAtOpenAndEachChangeWithADatedNotice) {
    Open(GameOptions::LANGUAGE_KOREAN);
    // No toggle has been touched yet: opening in Korean writes the "N" by itself, where the
    // English run leaves the flag unset.
    EXPECT_EQ(Stored(), "N");
    EXPECT_TRUE(screen->objKoreanNightPush->activeSelf());
    EXPECT_EQ(screen->rTransformDec1->anchoredPosition, (Platform::Vector2{-132, 7}));
    EXPECT_EQ(NoticeText(), "");  // showing the stored value is no change

    screen->tgAgreementKrNightPush->SetIsOn(true);
    EXPECT_EQ(Stored(), "Y");
    EXPECT_TRUE(std::regex_match(NoticeText(), kDated)) << NoticeText();
    EXPECT_NE(NoticeText().find("night on"), std::string::npos);
    screen->tgAgreementKrNightPush->SetIsOn(false);
    EXPECT_EQ(Stored(), "N");
    EXPECT_NE(NoticeText().find("night off"), std::string::npos);

    screen->tgAgreement1->SetIsOn(true);
    EXPECT_NE(NoticeText().find("accepted"), std::string::npos);
    screen->btnOk->Press();  // one still missing: all on, the all-on notice last
    // The night toggle was last set to off and stored "N", so this "Y" comes from the OK press. In
    // Korean the toggle is visible and is switched on with the others.
    EXPECT_EQ(Stored(), "Y");
    EXPECT_NE(NoticeText().find("all on"), std::string::npos);
    EXPECT_EQ(accepted, 0);
    screen->btnOk->Press();
    EXPECT_EQ(accepted, 1);
}

TEST_F(ConsentFixture, OkLabelReadsOkExactlyWhileBothRequiredConsentsAreOn) {
    Open(GameOptions::LANGUAGE_ENGLISH);
    const std::string ok = "<font-weight=300>OK</font-weight>";
    struct Step { bool first, second; bool okShown; };
    // The third step switches the first consent off while the second stays on, so the label must
    // also leave "OK" again, and the fourth step brings it back. The label is read only after both
    // toggles are set.
    for (Step s : {Step{true, false, false}, Step{true, true, true}, Step{false, true, false}, Step{true, true, true}}) {
        screen->tgAgreement1->SetIsOn(s.first);
        screen->tgAgreement2->SetIsOn(s.second);
        // Comparing two booleans checks both directions at once. On failure the two toggle states
        // are printed as digits, such as 01 for the third step.
        EXPECT_EQ(OkLabel() == ok, s.okShown) << s.first << s.second;
    }
    screen->btnWebView1->Press();
    engine.Frame();
    // The address is the value of the URL_USER_AGREEMENT_1 row patched in SetUp, and it must have
    // been loaded exactly once.
    EXPECT_EQ(views.loaded, std::vector<std::string>{"https://example.org/terms"});
    ASSERT_NE(UISystemWebView::instance, nullptr);
    EXPECT_TRUE(UISystemWebView::instance->gameObject().activeSelf()) << "the page shows in the web view";
}

}  // namespace
}  // namespace Brindle
