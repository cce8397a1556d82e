/*
 * Widgets that restyle or move text by the chosen language are checked here, along with a label
 * messenger, an outline and a dropdown that answers the back key. The language is a stored option,
 * so the tests write it first, then build a label and, where the widget works over time, run a
 * frame before reading the result. Font correction is tested twice: as a plain function on
 * strings, and through the component that writes the corrected string back to its label. The slant
 * tests compare the resulting character corners with an unslanted layout of the same text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameOptions.h"
#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Log.h"
#include "support/TestEngine.h"
#include "ui/CustomLabelDropdown.h"
#include "ui/LabelStringMessenger.h"
#include "ui/TextMeshInfo.h"
#include "ui/UIGlobalFontCorrector.h"
#include "ui/UIGlobalTextPosition.h"
#include "ui/UILabelOutline.h"
#include "ui/UITextLocalizing.h"
#include "UiTestSupport.h"

namespace Brindle {
namespace {

using Platform::GameObject;
using Platform::Label;
using Testing::TestEngine;

void SetLanguage(int code) { PlatformBridge::SetInt("GAME_OPTION_LANGUE", code); }

// Starts its tests in Korean, whatever language an earlier test left in the stored options. Tests
// that need another language set it before they build or correct a text.
struct LanguageFixture : ::testing::Test {
    TestEngine engine;
    void SetUp() override {
        Platform::Log::SetEcho(false);
        SetLanguage(GameOptions::LANGUAGE_KOREAN);
    }
};

TEST_F(LanguageFixture, CorrectedTextTakesTheLanguageWeightAndIsStableOnASecondPass) {
    struct Case {
        int language;
        std::string text;
        bool useAll, onlyEnglish;
        std::string expected;
        bool italicLock;
    };
    // With useAll the weight follows the language: 200 for Korean, 100 for Japanese, 300 for
    // English and 500 for Thai. With onlyEnglish the Japanese row gets 300 instead. The expected
    // italicLock is true in just those rows whose result starts with weight 300. Empty text stays
    // empty and gets no tags.
    const Case cases[] = {
        {GameOptions::LANGUAGE_KOREAN, "<font-weight=300>Gold</font-weight>", true, false,
         "<font-weight=200>Gold</font-weight>", false},
        {GameOptions::LANGUAGE_JAPANESE, "Gold", true, false, "<font-weight=100>Gold</font-weight>", false},
        {GameOptions::LANGUAGE_ENGLISH, "Gold", true, false, "<font-weight=300>Gold</font-weight>", true},
        {GameOptions::LANGUAGE_THAI, "Gold", true, false, "<font-weight=500>Gold</font-weight>", false},
        {GameOptions::LANGUAGE_JAPANESE, "<font-weight=200>Gold</font-weight>", false, true,
         "<font-weight=300>Gold</font-weight>", true},
        // Everything up to the first ">" goes, also a colour tag in front of the weight tag.
        {GameOptions::LANGUAGE_KOREAN, "<color=red><font-weight=300>Hi</font-weight></color>", true, false,
         "<font-weight=200><font-weight=300>Hi</color></font-weight>", false},
        // Without UseAllLanguage the text keeps its own weight, which decides the slant lock.
        {GameOptions::LANGUAGE_KOREAN, "<font-weight=300>Gold</font-weight>", false, false,
         "<font-weight=300>Gold</font-weight>", true},
        {GameOptions::LANGUAGE_KOREAN, "<font-weight=100>Gold</font-weight>", false, false,
         "<font-weight=100>Gold</font-weight>", false},
        {GameOptions::LANGUAGE_KOREAN, "", true, false, "", false},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        FontCorrection once = CorrectFontText(c.text, c.useAll, c.onlyEnglish);
        EXPECT_EQ(once.text, c.expected) << c.text;
        EXPECT_EQ(once.italicLock, c.italicLock) << c.text;
        // The component writes its result back into the label, so correcting twice must not nest
        // tags. For the colour row, the second pass drops the leading 200 tag and the closing
        // weight tag, leaving "<font-weight=300>Hi</color>", and wraps that in 200 again, which
        // gives the same string.
        EXPECT_EQ(CorrectFontText(once.text, c.useAll, c.onlyEnglish).text, once.text) << c.text;
    }
}

struct CorrectorFixture : LanguageFixture {
    Label* label = nullptr;
    UIGlobalFontCorrector* corrector = nullptr;
    // May be called repeatedly: it creates a new object and points label and corrector at it,
    // leaving the previous object alone. Settings on the corrector are made after this call and
    // before the next frame. The font size of 20 has to match the size passed to LayoutCharacters
    // in the slant test.
    void Make(std::string text) {
        GameObject* o = engine.CreateObject("Label");
        o->AddComponent<Platform::RectTransform>();
        label = o->AddComponent<Label>();
        label->text = std::move(text);
        label->fontSize = 20;
        corrector = o->AddComponent<UIGlobalFontCorrector>();
    }
    // Refers to the characters held in the label's own style, so Make must have run and the label
    // must still exist while the result is in use.
    const std::vector<CharacterQuad>& Quads() const { return TextMeshStyle::Of(label->gameObject()).characters; }
};

TEST_F(CorrectorFixture, LabelIsWrappedAtTheEndOfTheFrameAndSettles) {
    Make("<font-weight=300>Play</font-weight>");
    engine.Frame();
    EXPECT_EQ(label->text, "<font-weight=200>Play</font-weight>");
    // Further frames find the text already corrected, so it must stay the same and no refresh may
    // remain pending.
    engine.RunFrames(3);
    EXPECT_EQ(label->text, "<font-weight=200>Play</font-weight>");
    EXPECT_FALSE(corrector->isRefresh);

    label->text = "New";  // a changed text is corrected in the same frame
    engine.Frame();
    EXPECT_EQ(label->text, "<font-weight=200>New</font-weight>");

    // Wrapping an empty string would leave a label that holds only tags, so it has to stay empty
    // over further frames too.
    label->text = "";
    engine.RunFrames(2);
    EXPECT_EQ(label->text, "");
}

TEST_F(CorrectorFixture, WithoutALabelTheCorrectorRemovesItself) {
    GameObject* o = engine.CreateObject("Bare");
    o->AddComponent<UIGlobalFontCorrector>();
    engine.Frame();
    // The component is looked up afresh because it is gone by now; a pointer kept from
    // AddComponent would no longer be valid.
    EXPECT_EQ(o->GetComponent<UIGlobalFontCorrector>(), nullptr);
}

TEST_F(CorrectorFixture, ItalicLeansAroundTheBaselineUnlessTheWeightIs300) {
    struct Case { int language; bool onlyEnglish; float slant; };
    // Japanese has weight 100 and leans by 40. English has weight 300, and so does Japanese with
    // OnlyEnglish, and in both cases the slant is held at 0 although Italic is on.
    for (Case c : {Case{GameOptions::LANGUAGE_JAPANESE, false, 40}, Case{GameOptions::LANGUAGE_ENGLISH, false, 0},
                   Case{GameOptions::LANGUAGE_JAPANESE, true, 0}}) {
        SetLanguage(c.language);
        Make("Ab");
        corrector->Italic = true;
        corrector->OnlyEnglish = c.onlyEnglish;
        engine.Frame();
        EXPECT_EQ(corrector->nowItalicValue, c.slant) << c.language;
        // The reference is laid out from the corrected text, after the frame, so both sides
        // include the same weight tag. Tags produce no characters: "Ab" in its tags still gives
        // two quads. The size check guards the indexing in the loop below.
        const auto straight = LayoutCharacters(label->text, true, 20);
        ASSERT_EQ(Quads().size(), 2u);
        // The slant is a percentage of height above the baseline. At 40 the factor is 0.4, so a
        // corner at height 10 moves 4 to the right and one at -2 moves 0.8 to the left, while a
        // point on the baseline stays put. At 0 the corners must equal the straight layout.
        const float k = c.slant / 100;
        for (std::size_t i = 0; i < 2; ++i) {
            const CharacterQuad& q = Quads()[i];
            EXPECT_FLOAT_EQ(q.vertices[1].x, straight[i].vertices[1].x + k * q.top);  // top corners
            EXPECT_FLOAT_EQ(q.vertices[2].x, straight[i].vertices[2].x + k * q.top);
            EXPECT_FLOAT_EQ(q.vertices[0].x, straight[i].vertices[0].x + k * q.bottom);  // bottom corners
            // Leaning shifts corners sideways only, so heights stay as laid out.
            EXPECT_FLOAT_EQ(q.vertices[1].y, straight[i].vertices[1].y);
        }
        Destroy(&label->gameObject());
    }
}

TEST_F(CorrectorFixture, WorldLabelVariantCorrectsItsTextRenderer) {
    SetLanguage(GameOptions::LANGUAGE_JAPANESE);
    GameObject* o = engine.CreateObject("World");
    auto* text = o->AddComponent<Platform::TextRenderer>();
    text->text = "x1";
    // This variant works on a TextRenderer where the other one needs a Label. Japanese is used
    // because its weight of 100 differs from the fixture's Korean 200, so a result that ignored
    // the language would show.
    o->AddComponent<UIGlobalFontCorrector_InGameObject>();
    engine.RunFrames(2);
    EXPECT_EQ(text->text, "<font-weight=100>x1</font-weight>");
}

TEST_F(LanguageFixture, MessengerSetsTargetsInOrderAndGreysTheFirst) {
    GameObject* o = engine.CreateObject("Messenger");
    auto* messenger = o->AddComponent<LabelStringMessenger>();
    messenger->SetTextSaturation(0.3f);  // no targets: nothing happens
    std::vector<Platform::TextRenderer*> targets;
    for (int i = 0; i < 3; ++i) {
        auto* t = o->AddChild("T" + std::to_string(i))->AddComponent<Platform::TextRenderer>();
        t->text = "old";
        targets.push_back(t);
        messenger->txtTargets.emplace_back(t);
    }
    // Strings go to targets by index. Two strings for three targets leave the third with its old
    // text.
    messenger->MSG_ChangeText({"a", "b"});
    EXPECT_EQ(targets[0]->text, "a");
    EXPECT_EQ(targets[1]->text, "b");
    EXPECT_EQ(targets[2]->text, "old");
    struct Case { float value, channel; };
    // The channel is 0.65 + 0.35 * value, with the value first limited to 0..1: 0.5 gives 0.825, 2
    // counts as 1 and gives 1, and -1 counts as 0 and gives 0.65. The cases run on the same
    // target, so the colour must be computed from the value and not from the previous tint. The
    // second target stays white throughout.
    for (Case c : {Case{0.5f, 0.825f}, Case{0, 0.65f}, Case{2, 1}, Case{-1, 0.65f}}) {
        messenger->SetTextSaturation(c.value);
        EXPECT_FLOAT_EQ(targets[0]->color.r, c.channel) << c.value;
        EXPECT_FLOAT_EQ(targets[0]->color.b, c.channel) << c.value;
        EXPECT_EQ(targets[1]->color, Platform::Color::white());
    }
}

TEST_F(LanguageFixture, PlacementByLanguage) {
    GameObject* managerObj = engine.CreateObject("Texts");
    managerObj->AddComponent<TextDataManager>();
    struct Case { int language; Platform::Vector2 localizingMove; Platform::Vector2 position; float spacing; };
    // The label starts at (10, 20), and a matching entry is added to that: Korean gives (10 + 1,
    // 20 + 2) = (11, 22) with spacing 3. French has no entry in either widget, so nothing moves.
    const Case cases[] = {
        {GameOptions::LANGUAGE_KOREAN, {5, 6}, {11, 22}, 3},
        {GameOptions::LANGUAGE_ENGLISH, {-1, -2}, {10, 20}, 0},  // no position entry for English
        {GameOptions::LANGUAGE_FRENCH, {0, 0}, {10, 20}, 0},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        GameObject* o = engine.Build("Label", [](GameObject& g) {
            g.AddComponent<Platform::RectTransform>()->anchoredPosition = {10, 20};
            g.AddComponent<Label>();
            auto* place = g.AddComponent<UIGlobalTextPosition>();
            // Japanese stands first although it is never the chosen language here, so taking the
            // first entry instead of the matching one would give (110, 120).
            place->arrData = {{EGlobalLanguage::Japanese, {100, 100, 0}, 9}, {EGlobalLanguage::Korean, {1, 2, 0}, 3}};
        });
        EXPECT_EQ(o->transform().rectTransform()->anchoredPosition, c.position) << c.language;
        auto* style = o->GetComponent<TextMeshStyle>();
        // A label without a matching entry may have no style component at all, which counts as
        // spacing 0.
        EXPECT_FLOAT_EQ(style ? style->characterSpacing : 0, c.spacing);

        GameObject* moved = engine.CreateObject("Moved");
        moved->AddComponent<Label>();
        auto* localizing = moved->AddComponent<UITextLocalizing>();
        // The list is filled after the component is added and takes effect by the end of the next
        // frame. The placement widget above is checked straight after Build instead.
        localizing->lstStyle = {{UITextLocalizing::TextSystemLanguage::Korean, {5, 6, 0}},
                                {UITextLocalizing::TextSystemLanguage::English, {-1, -2, 0}}};
        engine.Frame();
        EXPECT_EQ(moved->transform().localPosition().xy(), c.localizingMove) << c.language;
    }
}

TEST_F(LanguageFixture, OutlineIsSetFromItsFieldsAtStart) {
    GameObject* o = engine.CreateObject("Label");
    o->AddComponent<Label>();
    auto* outline = o->AddComponent<UILabelOutline>();
    outline->colorOutline = {1, 0.5f, 0, 1};
    outline->outlineWidth = 0.3f;
    engine.Frame();
    const TextMeshStyle& style = TextMeshStyle::Of(*o);
    EXPECT_TRUE(style.hasOutline);
    // Colour channels are rounded, not cut off: 0.5 * 255 = 127.5 becomes 128.
    EXPECT_EQ(style.outlineColor, (std::array<std::uint8_t, 4>{255, 128, 0, 255}));
    EXPECT_FLOAT_EQ(style.outlineWidth, 0.3f);
}

TEST_F(LanguageFixture, BackKeyClosesAnOpenDropdownAndHidesItsPanel) {
    // The back-key component has to exist before the dropdown opens, since opening adds an entry
    // to its list.
    engine.CreateObject("BackKey")->AddComponent<Platform::AndroidBackKey>();
    GameObject* lobby = UiTesting::MakeLobbyRoot(engine);
    GameObject* settings = lobby->AddChild("Settings");
    GameObject* panelObj = settings->AddChild("Panel");
    panelObj->AddComponent<Platform::Image>();
    // The panel starts hidden, so finding it active later shows that opening the dropdown turned
    // it on. No field set here links the two; they are siblings under Settings.
    panelObj->SetActive(false);
    auto* dropdown = settings->AddChild("Language")->AddComponent<CustomLabelDropdown>();
    dropdown->options = {"KO", "EN"};
    Platform::PointerEventData tap;

    dropdown->OnPointerClick(tap);
    EXPECT_TRUE(dropdown->IsExpanded());
    EXPECT_TRUE(panelObj->activeSelf());
    ASSERT_EQ(Platform::AndroidBackKey::instance->list.size(), 1u);
    // One back press must close the list, hide the panel and remove the entry. An entry left
    // behind would take the next back press for a dropdown that is already closed.
    engine.PressBack();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_FALSE(panelObj->activeSelf());
    EXPECT_TRUE(Platform::AndroidBackKey::instance->list.empty());

    // Opened again: the blocker's handler is bound once, and picking an option hides the panel.
    dropdown->OnPointerClick(tap);
    dropdown->Select(1);
    EXPECT_EQ(dropdown->value(), 1);
    // After picking an option the panel is checked one frame later, unlike after the back key,
    // where it is checked at once.
    engine.Frame();
    EXPECT_FALSE(panelObj->activeSelf());
    EXPECT_TRUE(Platform::AndroidBackKey::instance->list.empty());
    dropdown->OnPointerClick(tap);
    // This is the third opening, so a handler added to the same button at each opening would have
    // brought the count above two.
    EXPECT_EQ(lobby->FindChild("Blocker")->GetComponent<Platform::Button>()->onClick.listenerCount(), 2u);
}

}  // namespace
}  // namespace Brindle
