/*
 * Builds the consent screen in code, binds its handlers on waking, and lets Open fill in texts and
 * layout for the player's language before showing it. The toggles themselves hold the state of the
 * two required consents, and BothRequiredOn reads it both for the caption of the OK button and for
 * what a press does. The night consent is stored in GameOptions by its own handler. Accepting runs
 * the callback given to Open and then hides the screen.
 */
#include "ui/UIPopupUserAgreement.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "data/GameOptions.h"
#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "ui/UISystemNotice.h"
#include "ui/UiServiceHooks.h"

namespace Brindle {

using namespace Platform;

namespace {

std::string SystemText(const char* id) { return TextDataManager::GetSystemText(id, true); }

std::string TodayText() {
    // Dropping the time of day is needed, as a year_month_day is made from whole days.
    const auto day = std::chrono::floor<std::chrono::days>(PlatformBridge::LocalNow());
    const std::chrono::year_month_day ymd{day};
    char buf[16];
    // Padding keeps the width fixed: the seventh of March ends in ".03.07". A four-digit year
    // gives ten characters and the terminator, which fit the 16 bytes.
    std::snprintf(buf, sizeof buf, "%04d.%02u.%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return buf;
}

void SetText(const Ref<Label>& label, const char* id) {
    if (auto* l = label.get()) l->text = SystemText(id);
}

void Move(RectTransform* rect, Vector2 p) {
    if (rect) rect->anchoredPosition = p;
}

// A missing label becomes a null rect, which Move ignores, so callers can chain the two without a
// check.
RectTransform* RectOf(const Ref<Label>& label) { return label ? label->rectTransform() : nullptr; }

}  // namespace

bool UIPopupUserAgreement::IsKorean() { return GameOptions::GetLanguageCode() == GameOptions::LANGUAGE_KOREAN; }

void UIPopupUserAgreement::Notice(const char* textId) {
    if (!UISystemNotice::instance) return;
    // The text call gets a one-element span over this local, so the string has to stay alive until
    // that call returns. The date fills the placeholder of the notice text.
    const std::string date = TodayText();
    UISystemNotice::instance->Open(TextDataManager::GetSystemText(textId, true, std::span(&date, 1)), nullptr);
}

bool UIPopupUserAgreement::NightPushShown() const {
    // Looks at the whole parent chain: with the screen itself hidden this is false too, even if
    // the night row is switched on.
    return objKoreanNightPush && objKoreanNightPush->activeInHierarchy();
}

void UIPopupUserAgreement::Awake() {
    auto bindToggle = [this](const Ref<Toggle>& toggle, void (UIPopupUserAgreement::*handler)(bool)) {
        if (!toggle) return;
        // The listener holds a Ref instead of a bare this and calls the handler only while that
        // Ref still resolves.
        Ref<UIPopupUserAgreement> self = this;
        toggle->onValueChanged.AddListener([self, handler](bool v) {
            if (auto* s = self.get()) (s->*handler)(v);
        });
    };
    bindToggle(tgAgreement1, &UIPopupUserAgreement::OnClickAgreement1);
    bindToggle(tgAgreement2, &UIPopupUserAgreement::OnClickAgreement2);
    bindToggle(tgAgreementKrNightPush, &UIPopupUserAgreement::OnClickAgreementKrNightPush);
    if (btnOk) btnOk->onClick.AddListener(Bind([this] { OnClickOk(); }));
    if (btnWebView1) btnWebView1->onClick.AddListener(Bind([this] { OnClickWebView1(); }));
    if (btnWebView2) btnWebView2->onClick.AddListener(Bind([this] { OnClickWebView2(); }));
}

void UIPopupUserAgreement::Open(OnAgreement onAgreementCallback) {
    // A new opening replaces the callback of the one before it.
    onAgreement = std::move(onAgreementCallback);
    SetText(txtTitle, "UI_POPUP_TEXT_PRIVACY_POLICY_TITLE");
    SetText(txtDec1, "UI_POPUP_TEXT_PRIVACY_POLICY_DEC1");
    SetText(txtDec2, "UI_POPUP_TEXT_PRIVACY_POLICY_DEC2");
    SetText(txtBtnOk, "UI_POPUP_TEXT_PRIVACY_POLICY_BTN");
    if (IsKorean()) {
        if (txtDec3) txtDec3->gameObject().SetActive(true);
        SetText(txtDec3, "UI_POPUP_TEXT_PRIVACY_POLICY_DEC3");
        SetText(txtDec4, "UI_POPUP_TEXT_PRIVACY_POLICY_DEC4");
        SetText(txtDec5, "UI_POPUP_TEXT_PRIVACY_POLICY_DEC5");
        // Each Korean opening withdraws an earlier night consent before the switch reads the
        // stored value below, so the player has to give it again.
        GameOptions::SetAllowPushKrNight(false);
        if (objKoreanNightPush) objKoreanNightPush->SetActive(true);
        // Showing the stored value is no change by the player: no handler, no notice.
        if (tgAgreementKrNightPush) tgAgreementKrNightPush->SetIsOnWithoutNotify(GameOptions::IsAllowPushKrNight());
        // Both branches place the body and the first text, so neither keeps its position from an
        // opening in another language. Without the Korean rows the body sits 28 lower.
        Move(rTransformAgreementBody.get(), {0, 0});
        Move(rTransformDec1.get(), {-132, 7});
    } else {
        if (txtDec3) txtDec3->gameObject().SetActive(false);
        if (objKoreanNightPush) objKoreanNightPush->SetActive(false);
        Move(rTransformAgreementBody.get(), {0, -28});
        Move(rTransformDec1.get(), {-132, 0});
        const int language = TextDataManager::GetNowLanguage();
        if (language == GameOptions::LANGUAGE_CHINESE_TRADITIONAL || language == GameOptions::LANGUAGE_CHINESE_SIMPLIFIED) {
            // Chinese text gets its own offsets: the second text drops from the 20 set in Build to
            // 0, and the OK caption rises by 6.
            Move(RectOf(txtDec2), {-132, 0});
            Move(RectOf(txtBtnOk), {0, 6});
        }
    }
    // Shown last, once texts, rows and positions are in place.
    gameObject().SetActive(true);
}

bool UIPopupUserAgreement::BothRequiredOn() const {
    // A missing toggle counts as off, so OK could then not reach its accepting branch. The
    // optional night consent plays no part.
    return tgAgreement1 && tgAgreement1->isOn() && tgAgreement2 && tgAgreement2->isOn();
}

void UIPopupUserAgreement::RefreshOkLabel() {
    SetText(txtBtnOk, BothRequiredOn() ? "TEXT_COMMON_OK" : "UI_POPUP_TEXT_PRIVACY_POLICY_BTN");
}

void UIPopupUserAgreement::OnClickAgreement1(bool value) {
    // The caption follows the state of both toggles, not the value passed in: turning this one on
    // while the other is off leaves the caption as it was.
    RefreshOkLabel();
    if (IsKorean()) Notice(value ? "SYSTEM_NOTICE_ACCEPT_USERAGREEMENT" : "SYSTEM_NOTICE_REJECT_USERAGREEMENT");
}

void UIPopupUserAgreement::OnClickAgreement2(bool) { RefreshOkLabel(); }

void UIPopupUserAgreement::OnClickAgreementKrNightPush(bool value) {
    // The optional consent is the player's own choice: a hidden switch never stores it.
    if (!NightPushShown()) return;
    GameOptions::SetAllowPushKrNight(value);
    if (IsKorean())
        Notice(value ? "SYSTEM_NOTICE_ACCEPT_NIGHT_USERAGREEMENT" : "SYSTEM_NOTICE_REJECT_NIGHT_USERAGREEMENT");
}

void UIPopupUserAgreement::OnClickWebView1() {
    // The address is itself a system text, looked up by its id.
    UiServiceHooks::OpenWebView(TextDataManager::GetSystemText("URL_USER_AGREEMENT_1", false));
}

void UIPopupUserAgreement::OnClickWebView2() {
    UiServiceHooks::OpenWebView(TextDataManager::GetSystemText("URL_USER_AGREEMENT_2", false));
}

void UIPopupUserAgreement::OnClickOk() {
    if (BothRequiredOn()) {
        // The callback is copied first, so it may replace onAgreement, for instance by calling
        // Open, without destroying the function being run. Hiding comes after it, so a screen
        // reopened from inside the callback would be hidden again.
        if (OnAgreement accepted = onAgreement) accepted(true);
        gameObject().SetActive(false);
        UiServiceHooks::SendEventTrack("1_Accept the terms", {});
        return;
    }
    if (tgAgreement1) tgAgreement1->SetIsOn(true);
    if (tgAgreement2) tgAgreement2->SetIsOn(true);
    // The night consent is stored by its handler alone, so this has to be the notifying setter;
    // the form without notification would show the switch on and store nothing. A hidden row is
    // left out.
    if (tgAgreementKrNightPush && NightPushShown()) tgAgreementKrNightPush->SetIsOn(true);
    // Both required toggles are on now, so this caption announces that the next press accepts.
    SetText(txtBtnOk, "TEXT_COMMON_OK");
    if (IsKorean()) Notice("SYSTEM_NOTICE_ACCEPT_ALL_USERAGREEMENT");
}

namespace {

const Color kDim{0, 0, 0, 0.6f};
const Color kPanel{0.94f, 0.95f, 0.98f, 1};
const Color kInk{0.14f, 0.16f, 0.26f, 1};
const Color kBox{0.78f, 0.8f, 0.88f, 1};
const Color kTick{0.3f, 0.72f, 0.4f, 1};
const Color kLink{0.3f, 0.45f, 0.8f, 1};
const Color kAccept{0.96f, 0.5f, 0.16f, 1};

// Shows a toggle's mark while it is on (the widget set draws no checkmark of its own).
class ToggleMark : public Behaviour {
public:
    Ref<Toggle> toggle;
    Ref<GameObject> mark;
    // Polling the state each frame also catches SetIsOnWithoutNotify, which a listener on the
    // toggle would miss.
    void LateUpdate() override {
        if (auto* t = toggle.get())
            if (auto* m = mark.get()) m->SetActive(t->isOn());
    }
};

}  // namespace

void UIPopupUserAgreement::Build(GameObject& root) {
    root.AddComponent<RectTransform>()->SetStretch();
    root.AddComponent<Image>()->color = kDim;  // takes the touches meant for what lies behind
    // Awake binds just the toggles and buttons whose refs are already set, so it has to run after
    // the rest of Build has filled them in.
    auto* screen = root.AddComponent<UIPopupUserAgreement>();
    GameObject* panel = root.AddChild("Panel");
    auto* panelRect = panel->AddComponent<RectTransform>();
    panelRect->sizeDelta = {660, 980};
    panel->AddComponent<Image>()->color = kPanel;
    auto label = [](GameObject& parent, const char* name, Vector2 at, Vector2 size = {380, 60}, int fontSize = 26) {
        GameObject* o = parent.AddChild(name);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        auto* l = o->AddComponent<Label>();
        // Labels let touches through; otherwise a caption would take the press meant for the
        // button beneath it.
        l->raycastTarget = false;
        l->color = kInk;
        l->fontSize = fontSize;
        l->alignment = Label::Alignment::MiddleLeft;
        return l;
    };
    auto toggle = [](GameObject& parent, const char* name, Vector2 at) {
        GameObject* o = parent.AddChild(name);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = at;
        rt->sizeDelta = {60, 60};
        o->AddComponent<Image>()->color = kBox;
        auto* t = o->AddComponent<Toggle>();
        GameObject* tick = o->AddChild("Checkmark");
        auto* tickRect = tick->AddComponent<RectTransform>();
        tickRect->sizeDelta = {40, 40};
        auto* tickImage = tick->AddComponent<Image>();
        tickImage->color = kTick;
        tickImage->raycastTarget = false;
        tick->SetActive(false);
        // The component sits on the box and not on the tick: a tick that had switched itself off
        // would get no more LateUpdate calls and could never come back.
        auto* mark = o->AddComponent<ToggleMark>();
        mark->toggle = t;
        mark->mark = tick;
        return t;
    };
    auto button = [](GameObject& parent, const char* name, Vector2 at, Vector2 size, Color color) {
        GameObject* o = parent.AddChild(name);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        o->AddComponent<Image>()->color = color;
        return o->AddComponent<Button>();
    };
    auto caption = [&label](Button& b, Vector2 size, int fontSize) {
        Label* l = label(b.gameObject(), "Caption", {0, 0}, size, fontSize);
        l->color = Color::white();
        l->alignment = Label::Alignment::MiddleCenter;
        return l;
    };
    screen->txtTitle = label(root, "txtTitle", {0, 400}, {600, 70}, 40);
    screen->txtTitle->alignment = Label::Alignment::MiddleCenter;
    // The title and the OK button hang on the root instead, so the shift of the body in Open
    // leaves them in place.
    GameObject* body = root.AddChild("AgreementBody");
    auto* bodyRect = body->AddComponent<RectTransform>();
    bodyRect->sizeDelta = {620, 600};
    screen->rTransformAgreementBody = bodyRect;
    // The first text starts at the top of its tall box, beside the first toggle.
    screen->txtDec1 = label(*body, "txtDec1", {-132, 0}, {380, 330});
    screen->txtDec1->alignment = Label::Alignment::UpperLeft;
    screen->rTransformDec1 = screen->txtDec1->rectTransform();
    screen->tgAgreement1 = toggle(*body, "tgAgreement1", {250, 150});
    screen->btnWebView1 = button(*body, "btnWebView1", {150, 150}, {120, 50}, kLink);
    caption(*screen->btnWebView1, {110, 44}, 22)->text = TextDataManager::GetSystemText("TEXT_COMMON_VIEW", false);
    screen->txtDec2 = label(*body, "txtDec2", {-132, 0});
    // Replaces the 0 given on creation, so that the text shares the height of 20 with its toggle
    // and link button.
    screen->txtDec2->rectTransform()->anchoredPosition = {-132, 20};
    screen->tgAgreement2 = toggle(*body, "tgAgreement2", {250, 20});
    screen->btnWebView2 = button(*body, "btnWebView2", {150, 20}, {120, 50}, kLink);
    caption(*screen->btnWebView2, {110, 44}, 22)->text = TextDataManager::GetSystemText("TEXT_COMMON_VIEW", false);
    screen->txtDec3 = label(*body, "txtDec3", {-132, -110});
    GameObject* night = body->AddChild("KoreanNightPush");
    // Switching this object hides the night toggle and both of its texts together. The third text
    // lies outside it, which is why Open switches that one separately.
    night->AddComponent<RectTransform>()->anchoredPosition = {0, -200};
    screen->objKoreanNightPush = night;
    screen->txtDec4 = label(*night, "txtDec4", {-132, 0});
    screen->txtDec5 = label(*night, "txtDec5", {-132, -40}, {380, 40}, 22);
    screen->tgAgreementKrNightPush = toggle(*night, "tgAgreementKrNightPush", {250, 0});
    screen->btnOk = button(root, "btnOk", {0, -420}, {300, 96}, kAccept);
    screen->txtBtnOk = caption(*screen->btnOk, {280, 80}, 34);
    screen->txtBtnOk->gameObject().SetName("txtBtnOk");
}

void UIPopupUserAgreement::RegisterTemplate(Resources& resources) { resources.RegisterTemplate(RESOURCE_PATH, Build); }

}  // namespace Brindle
