/*
 * Builds the shared popup, loading, notice and toast screens in code, as a tree of objects whose
 * parts are then handed to the screen's own component. Small helpers place, stretch and create the
 * labels, buttons and canvases. RegisterUiTemplates ties the builders to resource paths, and the
 * manager's builder calls two of the others for its children. The canvas orders put a notice over
 * the popup, a toast over the notice and the loading overlay over them all.
 */
#include "ui/UiTemplates.h"

#include "platform/render/RenderData.h"
#include "platform/ui/Widgets.h"
#include "ui/SystemPopupManager.h"
#include "ui/UIEffect.h"
#include "ui/UIPopToast.h"
#include "ui/UIRewardBooster.h"
#include "ui/UIRewardPopup.h"
#include "ui/UISystemLoading.h"
#include "ui/UISystemNotice.h"
#include "ui/UISystemPopup.h"
#include "ui/UIOutline.h"

namespace Brindle {

using namespace Platform;

namespace {

// Reuses a RectTransform the object already has and adds one only when there is none. The
// transform is returned so that a caller can go on to set anchors and pivot, as the notice does.
RectTransform* Place(GameObject& o, Vector2 position, Vector2 size) {
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) rt = o.AddComponent<RectTransform>();
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

RectTransform* Stretch(GameObject& o) {
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) rt = o.AddComponent<RectTransform>();
    rt->SetStretch();
    return rt;
}

// The label takes no touches, so a tap on the text goes to the graphic behind it, such as the
// toast's button.
Label* AddLabel(GameObject& parent, const char* name, Vector2 position, Vector2 size, int fontSize) {
    GameObject* o = parent.AddChild(name);
    Place(*o, position, size);
    auto* label = o->AddComponent<Label>();
    label->fontSize = fontSize;
    label->raycastTarget = false;
    return label;
}

struct LabelledButton {
    Button* button;
    Label* label;
};

// A null labelName makes a button without a caption, and the returned label is then null too, as
// for btnClose.
LabelledButton AddButton(GameObject& parent, const char* name, const char* labelName, Vector2 position, Vector2 size) {
    GameObject* o = parent.AddChild(name);
    Place(*o, position, size);
    auto* image = o->AddComponent<Image>();
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = image;
    Label* label = nullptr;
    if (labelName) {
        GameObject* l = o->AddChild(labelName);
        Stretch(*l);
        label = l->AddComponent<Label>();
        label->raycastTarget = false;
        l->AddComponent<UIOutline>();
    }
    return {button, label};
}

Canvas* AddCanvas(GameObject& root, int order) {
    // The canvas goes on before the RectTransform is fetched below, because that fetch is not
    // tested for null.
    auto* canvas = root.AddComponent<Canvas>();
    canvas->sortingOrder = order;
    canvas->overrideSorting = true;
    // The full reference canvas also when built below another object.
    root.GetComponent<RectTransform>()->sizeDelta = canvas->referenceResolution;
    return canvas;
}

}  // namespace

void BuildSystemPopup(GameObject& root) {
    AddCanvas(root, kSystemPopupOrder);
    auto* group = root.AddComponent<CanvasGroup>();

    GameObject* dim = root.AddChild("Dim");
    Stretch(*dim);
    dim->AddComponent<Image>()->color = {0, 0, 0, 0.6f};  // takes the touches meant for what lies behind

    GameObject* panel = root.AddChild("Panel");
    Place(*panel, {0, 0}, {600, 460});
    // Without the dialog's art: a dark card under its light texts, and buttons in the colours their
    // captions' outlines are made for.
    panel->AddComponent<Image>()->color = {0.16f, 0.19f, 0.28f, 1};
    auto* tween = panel->AddComponent<TweenScale>();
    // From scale 0 to scale 1 the panel's scale equals the curve's value: 1.06 at time 0.7, then
    // back to 1 at the end.
    tween->mStartScale = {0, 0, 0};
    tween->mEndScale = {1, 1, 1};
    // A slight overshoot before settling: every popup opens along this curve.
    tween->mAnimCurve = std::make_shared<AnimationCurve>(
        std::vector<Keyframe>{{0, 0, 0, 2.2f}, {0.7f, 1.06f, 0, 0}, {1, 1, 0, 0}});

    Label* title = AddLabel(*panel, "txtTitle", {0, 175}, {560, 60}, 34);
    Label* desc = AddLabel(*panel, "txtDesc", {0, 86}, {560, 170}, 28);
    GameObject* img = panel->AddChild("imgDesc");
    Place(*img, {0, 130}, {160, 160});
    auto* picture = img->AddComponent<Image>();
    picture->raycastTarget = false;
    img->SetActive(false);
    // Measured from the panel's centre, the button spans 230 to 300 across and 160 to 230 up,
    // flush with the top right corner of the 600 x 460 card. The lower two span -240 to -20 and 20
    // to 240, which leaves a gap of 40 between them.
    LabelledButton close = AddButton(*panel, "btnClose", nullptr, {265, 195}, {70, 70});
    LabelledButton cancel = AddButton(*panel, "btnCancel", "lblCancel", {-130, -110}, {220, 84});
    LabelledButton ok = AddButton(*panel, "btnOK", "lblOK", {130, -110}, {220, 84});
    // AddButton hands back only the button and the label, so the image to colour is fetched from
    // the button's object.
    cancel.button->gameObject().GetComponent<Image>()->color = {0.2f, 0.5f, 0.85f, 1};
    ok.button->gameObject().GetComponent<Image>()->color = {0.93f, 0.5f, 0.16f, 1};
    close.button->gameObject().GetComponent<Image>()->color = {0.3f, 0.33f, 0.42f, 1};

    auto* dialog = root.AddComponent<UISystemPopup>();
    dialog->rectTransform = root.GetComponent<RectTransform>();
    dialog->tweenScale = tween;
    dialog->canvasGroup = group;
    dialog->txtTitle = title;
    dialog->txtDesc = desc;
    dialog->imgDesc = picture;
    dialog->btnClose = close.button;
    dialog->btnCancel = cancel.button;
    dialog->lblCancel = cancel.label;
    dialog->btnOK = ok.button;
    dialog->lblOK = ok.label;
    dialog->rectTransBtnOk = ok.button->gameObject().GetComponent<RectTransform>();
}

void BuildSystemLoading(GameObject& root) {
    AddCanvas(root, kLoadingOrder);
    GameObject* bg = root.AddChild("Background");
    Stretch(*bg);
    auto* background = bg->AddComponent<Image>();
    background->color = Color::clear();  // blocks touches while shown, even when clear

    GameObject* spinner = root.AddChild("Loading");
    Place(*spinner, {0, 0}, {96, 96});
    spinner->AddComponent<Image>()->raycastTarget = false;

    Label* info = AddLabel(root, "txtInfo", {0, -120}, {640, 80}, 28);

    auto* overlay = root.AddComponent<UISystemLoading>();
    // Each effect draws at order 201, one above the overlay's own canvas at 200. It starts
    // inactive, but its UIEffect is already stored in the overlay, whose uiEffects needs a slot
    // for each index from 0 to 2.
    for (int i = 0; i < 3; ++i) {
        GameObject* fx = root.AddChild("TitleEffect" + std::to_string(i));
        Stretch(*fx);
        fx->AddComponent<EffectRenderer>()->sortingOrder = kLoadingOrder + 1;
        overlay->uiEffects[static_cast<std::size_t>(i)] = fx->AddComponent<UIEffect>();
        fx->SetActive(false);
    }
    overlay->sprBackground = background;
    overlay->objLoading = spinner;
    overlay->txtInfo = info;
}

void BuildSystemNotice(GameObject& root) {
    AddCanvas(root, kNoticeOrder);
    GameObject* banner = root.AddChild("Banner");
    auto* rect = Place(*banner, {0, UISystemNotice::HIDDEN_Y}, {640, 110});
    // Anchor and pivot both sit at the bottom centre, so the banner's y is the height of its lower
    // edge above the canvas's bottom, and HIDDEN_Y is read on that scale.
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});
    rect->pivot = {0.5f, 0};
    // Neither the banner nor its text takes touches, so a notice does not block the screen beneath
    // it.
    banner->AddComponent<Image>()->raycastTarget = false;
    Label* text = AddLabel(*banner, "lblText", {0, 0}, {600, 90}, 28);
    text->gameObject().GetComponent<RectTransform>()->SetStretch();

    auto* notice = root.AddComponent<UISystemNotice>();
    notice->rectTrans = rect;
    notice->lblText = text;
}

void BuildPopToast(GameObject& root) {
    AddCanvas(root, kToastOrder);
    GameObject* body = root.AddChild("Toast");
    Place(*body, {0, 200}, {560, 120});
    auto* image = body->AddComponent<Image>();
    auto* button = body->AddComponent<Button>();
    button->targetGraphic = image;
    auto* tween = body->AddComponent<TweenScale>();
    tween->mStartScale = {0, 0, 0};
    // Only the start scale and the duration are set here; the end scale and the curve stay at the
    // component's defaults.
    tween->mDuration = 0.2f;
    Label* text = AddLabel(*body, "textMsg", {0, 0}, {520, 100}, 28);

    auto* toast = root.AddComponent<UIPopToast>();
    toast->textMsg = text;
    toast->tweenScale = tween;
    toast->btnClick = button;
}

void BuildSystemPopupManager(GameObject& root) {
    auto* manager = root.AddComponent<SystemPopupManager>();
    GameObject* dialog = root.AddChild("UISystemPopup");
    // The child must be built before the next line, which fetches the UISystemPopup that the
    // builder adds. The loading overlay is only made a child; no reference to it is stored here.
    BuildSystemPopup(*dialog);
    manager->systemPopup = dialog->GetComponent<UISystemPopup>();
    GameObject* loading = root.AddChild("UISystemLoading");
    BuildSystemLoading(*loading);
}

// Must run before the first load of these paths. The last two screens bring their own builders and
// register themselves.
void RegisterUiTemplates(Resources& resources) {
    resources.RegisterTemplate(UISystemPopup::RESOURCE_PATH, BuildSystemPopup);
    resources.RegisterTemplate(UISystemLoading::RESOURCE_PATH, BuildSystemLoading);
    resources.RegisterTemplate(UISystemNotice::RESOURCE_PATH, BuildSystemNotice);
    resources.RegisterTemplate(UIPopToast::RESOURCE_PATH, BuildPopToast);
    resources.RegisterTemplate(SystemPopupManager::RESOURCE_PATH, BuildSystemPopupManager);
    UIRewardPopup::RegisterTemplate(resources);
    UIRewardBooster::RegisterTemplate(resources);
}

}  // namespace Brindle
