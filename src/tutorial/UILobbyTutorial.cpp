/*
 * Builds the lobby's tutorial layer and runs its taps. Create assembles an inactive object tree
 * and fills the references that the other methods test before use. CopyPlayButton and
 * CopyLeagueButton put look-alikes of real buttons into the panel and keep the real handlers, so
 * they come before the finger calls, which place the finger by the copy. A tap on a copy goes to
 * OnClickPlay or OnClickLeague, which normally advance MatchTutorial, take finger and copy away
 * and then run the kept handler. Taps elsewhere reach OnClick, which advances the lesson unless
 * isLockPanelClick is set.
 */
#include "tutorial/UILobbyTutorial.h"

#include "app/services/AppsFlyerManager.h"
#include "data/AudioManager.h"
#include "data/GameData.h"
#include "match/MatchTutorial.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "tutorial/TutorialLooks.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/UIGameTutorial.h"
#include "ui/RewardPopupLayout.h"
#include "ui/UIEffect.h"
#include "ui/UITutorialFinger.h"
#include "ui/UiRefs.h"
#include "ui/UiServiceHooks.h"

namespace Brindle {

using namespace Platform;
using TutorialLooks::AddGuide;
using TutorialLooks::AddPanel;
using TutorialLooks::PlayGuideAnimation;

namespace {

using UiRefs::SetShown;

// A look-alike of a lobby widget inside the panel, at the widget's place in the world: its picture,
// its caption and its size.
GameObject* CopyOver(GameObject& panel, const GameObject& original, const char* name) {
    GameObject* copy = panel.AddChild(name);
    auto* rect = copy->AddComponent<RectTransform>();
    if (const RectTransform* source = original.transform().rectTransform()) {
        // Takes the resolved rectangle, not the original's sizeDelta: for a stretched widget
        // sizeDelta is only the difference from its parent. A button stretched over a parent 300
        // wide has a sizeDelta of 0 there but an area of 300, and the copy is not stretched.
        const Rect area = source->rect();
        rect->sizeDelta = {area.width, area.height};
        // The position set below is where the pivot lies, so with another pivot the copy would sit
        // beside the original.
        rect->pivot = source->pivot;
    }
    // The original's world scale becomes the copy's local scale, which gives the same size as long
    // as the panel itself is not scaled.
    copy->transform().SetLocalScale(original.transform().lossyScale());
    copy->transform().SetPosition(original.transform().position());
    if (const Image* picture = original.GetComponent<Image>()) {
        auto* image = copy->AddComponent<Image>();
        image->sprite = picture->sprite;
        image->color = picture->color;
    }
    // Copies the first direct child that carries a Label and then stops; further captions, deeper
    // children and other decorations are left out.
    for (const auto& child : original.children()) {
        const Label* caption = child->GetComponent<Label>();
        if (!caption) continue;
        const RectTransform* at = child->transform().rectTransform();
        // The caption's own size, whether its rectangle is placed or stretched over the button.
        const Rect area = at ? at->rect() : Rect{};
        auto* label = AddPlacedChild(*copy, "txtCopy", at ? at->anchoredPosition : Vector2{}, {area.width, area.height})
                          ->AddComponent<Label>();
        label->text = caption->text;
        label->fontSize = caption->fontSize;
        label->color = caption->color;
        label->alignment = caption->alignment;
        // The caption lies over the copy's picture and must not catch the tap meant for it.
        label->raycastTarget = false;
        break;
    }
    return copy;
}

}  // namespace

// Runs at the first activation, by which time Create has set both buttons. Woken earlier, it would
// find them null and the taps would stay unbound.
void UILobbyTutorial::Awake() {
    if (auto* b = btnNext.get()) b->onClick.AddListener(Bind([this] { OnClick(); }));
    if (auto* b = btnSkip.get()) b->onClick.AddListener(Bind([this] { OnClickSkip(); }));
}

// Each call plays the guide's voice and shows the box. An empty string hides only the text object
// and leaves the old words in the label, so the box can stand without text.
void UILobbyTutorial::SetBubbleMsg(const std::string& str) {
    TutorialLooks::PlayGuideVoice();
    SetShown(tutorialBox, true);
    SetShown(textPopup, !str.empty());
    if (!str.empty())
        if (auto* text = textLobbyPopup.get()) text->text = str;
}

void UILobbyTutorial::HideBubbleMsgBox() { SetShown(tutorialBox, false); }

// An empty name hides the guide. The name "appear" is passed on as "start"; other names go through
// unchanged.
void UILobbyTutorial::PlayLobbyBubbleSpineAnim(const std::string& anim, int count) {
    SkeletonAnimation* guide = spineBubbleChar.get();
    if (!guide) return;
    guide->gameObject().SetActive(!anim.empty());
    PlayGuideAnimation(guide, anim == "appear" ? std::string("start") : anim, count, true);
}

void UILobbyTutorial::SetCenterMsg(const std::string& msg) {
    SetShown(centerMsg, true);
    if (auto* text = txtDesc.get()) text->text = msg;
}

void UILobbyTutorial::HideCentmerMsg() { SetShown(centerMsg, false); }

// Unlike the bubble's guide, this one gets no animation call for an empty name: it is hidden and
// the method ends. No name is translated here.
void UILobbyTutorial::PlayLobbyEnergySpineAnim(const std::string& anim, int count) {
    SkeletonAnimation* guide = spineCenterChar.get();
    if (!guide) return;
    guide->gameObject().SetActive(!anim.empty());
    if (anim.empty()) return;
    PlayGuideAnimation(guide, anim, count, true);
}

// Shared by both lobby buttons: slot is the member that holds the copy and onTap the method its
// tap runs. The older copy in the slot is destroyed first, so repeating a step does not stack two
// buttons at the same place. The new one hangs from the panel, or from the layer itself when there
// is no panel.
void UILobbyTutorial::CopyButton(const Button& original, const char* name, Ref<Button>& slot, void (UILobbyTutorial::*onTap)()) {
    GameObject* root = panel ? panel.get() : &gameObject();
    if (auto* old = slot.get()) Destroy(&old->gameObject());
    GameObject* copy = CopyOver(*root, original.gameObject(), name);
    auto* button = copy->AddComponent<Button>();
    button->targetGraphic = copy->GetComponent<Image>();
    button->onClick.AddListener(Bind([this, onTap] { (this->*onTap)(); }));
    slot = button;
}

void UILobbyTutorial::CopyPlayButton(const Button& btnPlayGame_p, std::function<void()> handler) {
    CopyButton(btnPlayGame_p, "btnPlay", btnPlay, &UILobbyTutorial::OnClickPlay);
    onClickPlayGame = std::move(handler);
}

void UILobbyTutorial::CopyLeagueButton(const Button& btnLeague_p, std::function<void()> handler) {
    CopyButton(btnLeague_p, "btnLeague", btnLeague, &UILobbyTutorial::OnClickLeague);
    onClickMilestoneOpen = std::move(handler);
}

// Does nothing until the copy exists. The finger takes the copy's world position, because the two
// have different parents, and becomes the last sibling so that the layer's other children do not
// cover it.
void UILobbyTutorial::PointFingerAt(const Button* copy) {
    UITutorialFinger* finger = uiTutLobbyBattlePlayFinger.get();
    if (!finger || !copy) return;
    finger->transform().SetPosition(copy->transform().position());
    finger->transform().SetAsLastSibling();
    finger->Show();
    finger->StartAppear(true);
}

void UILobbyTutorial::ActivationLobbyBattlePlayFinge() { PointFingerAt(btnPlay.get()); }

void UILobbyTutorial::ActivationLeagueFinge() { PointFingerAt(btnLeague.get()); }

void UILobbyTutorial::EndLobbyBattlePlayFinge() {
    if (auto* finger = uiTutLobbyBattlePlayFinger.get()) finger->Hide();
}

void UILobbyTutorial::ActivationEnergy(const GameObject& imgEnergy_p) {
    GameObject* root = panel ? panel.get() : &gameObject();
    // Clears an earlier copy and stops its effect, so a repeated call starts afresh with one copy.
    HideEnergy();
    imgEnergy = CopyOver(*root, imgEnergy_p, "imgEnergy");
    if (auto* fx = fxEnergy.get()) {
        fx->transform().SetPosition(imgEnergy_p.transform().position());
        fx->transform().SetAsLastSibling();
        fx->StartEffect();
    }
}

void UILobbyTutorial::HideEnergy() {
    if (auto* copy = imgEnergy.get()) Destroy(copy);
    // Emptied at once, so a second HideEnergy finds nothing to destroy.
    imgEnergy.Reset();
    if (auto* fx = fxEnergy.get()) fx->StopEffect();
}

void UILobbyTutorial::OnClick() {
    // The lock holds back only the panel's own taps; the copies and the skip button do not look at
    // it.
    if (!isLockPanelClick) MatchTutorial::Get().NextTutorial();
}

void UILobbyTutorial::OnClickPlay() {
    // A day's league reward that waits turns the battle page's Play into its claim (today's league
    // opens, no match, no booster choice): the lesson stays at its Play, the copy with it.
    if (GameData::GetTodayLeagueRewardDayOfWeek() >= 0) {
        // Calls a local copy of the handler: what it runs may set onClickPlayGame anew, and a
        // std::function must not be replaced while it is executing.
        if (auto handler = onClickPlayGame) handler();
        return;
    }
    MatchTutorial::Get().NextTutorial();
    EndLobbyBattlePlayFinge();
    if (auto* copy = btnPlay.get()) Destroy(&copy->gameObject());
    btnPlay.Reset();
    // Last, so the real page acts with the finger hidden and the slot already empty.
    if (auto handler = onClickPlayGame) handler();
}

void UILobbyTutorial::OnClickLeague() {
    MatchTutorial::Get().NextTutorial();
    EndLobbyBattlePlayFinge();
    if (auto* copy = btnLeague.get()) Destroy(&copy->gameObject());
    btnLeague.Reset();
    if (auto handler = onClickMilestoneOpen) handler();
    if (AppsFlyerManager* attribution = AppsFlyerManager::instance) attribution->SendEventTrack("15_11.League Touch", {});
}

// The finger is hidden first and without condition; the skip itself needs a TutorialManager and is
// left out when there is none.
void UILobbyTutorial::OnClickSkip() {
    EndLobbyBattlePlayFinge();
    if (TutorialManager* director = TutorialManager::instance) director->SkipTutoral(true);
}

}  // namespace Brindle

// ---- the layer's objects ----

namespace Brindle {

namespace {

}  // namespace

// Children are added from back to front: tap catcher, copies, boxes and guides, glow, finger, skip
// button. Changing the order changes what covers what.
UILobbyTutorial* UILobbyTutorial::Create(GameObject& parent) {
    GameObject* root = parent.AddChild("UILobbyTutorial");
    root->SetActive(false);  // wakes with its objects in place, when first shown
    root->AddComponent<RectTransform>()->SetStretch();

    // The panel takes every tap that no copy takes.
    auto* dim = AddPlacedChild(*root, "btnNext", {0, 0}, {0, 0})->AddComponent<Image>();
    // Replaces the zero size given above: the picture now follows the parent's size.
    dim->rectTransform()->SetStretch();
    dim->color = {0, 0, 0, 0.45f};
    auto* next = dim->gameObject().AddComponent<Button>();
    next->targetGraphic = dim;
    // Comes after btnNext so that the copies lie above it and get their taps first. It is given no
    // picture here, so taps between the copies go on to btnNext.
    GameObject* copies = AddPlacedChild(*root, "panel", {0, 0}, {0, 0});
    copies->transform().rectTransform()->SetStretch();

    Image* box = AddPanel(*root, "tutorialBox", {60, 300}, {500, 150}, {1, 1, 1, 0.95f});
    GameObject* text = AddPlacedChild(box->gameObject(), "textPopup", {0, 0}, {460, 130});
    auto* label = AddPlacedLabel(*text, "textLobbyPopup", {0, 0}, {460, 130}, 26, {0.1f, 0.1f, 0.2f, 1});
    // The guide hangs from the root, not from the box, so HideBubbleMsgBox leaves it standing; an
    // empty name to PlayLobbyBubbleSpineAnim hides it. The centre guide below works the same way
    // with its own methods.
    SkeletonAnimation* bubbleGuide = AddGuide(*root, "spineBubbleChar", {-250, 300}, {120, 150});

    Image* centre = AddPanel(*root, "centerMsg", {0, 0}, {600, 260}, {0.1f, 0.12f, 0.25f, 0.95f});
    auto* desc = AddPlacedLabel(centre->gameObject(), "txtDesc", {60, 0}, {440, 220}, 28);
    SkeletonAnimation* centreGuide = AddGuide(*root, "spineCenterChar", {-230, 0}, {130, 180});

    Image* glow = AddPanel(*root, "fxEnergy", {0, 0}, {200, 200}, {1, 0.9f, 0.3f, 0.4f});
    auto* fx = glow->gameObject().AddComponent<UIEffect>();
    glow->gameObject().SetActive(false);

    UITutorialFinger* finger = UITutorialFinger::Create(*root, "uiTutLobbyBattlePlayFinger", {0, 0});
    auto [skip, caption] = AddCaptionButton(*root, "btnSkip", "txtSkip", {250, 560});
    caption->text = "SKIP";

    // Added while the root is inactive, which puts Awake off until the references below are
    // filled.
    auto* overlay = root->AddComponent<UILobbyTutorial>();
    overlay->btnNext = next;
    overlay->panel = copies;
    overlay->tutorialBox = &box->gameObject();
    overlay->textPopup = text;
    overlay->textLobbyPopup = label;
    overlay->spineBubbleChar = bubbleGuide;
    overlay->centerMsg = &centre->gameObject();
    overlay->txtDesc = desc;
    overlay->spineCenterChar = centreGuide;
    overlay->fxEnergy = fx;
    overlay->uiTutLobbyBattlePlayFinger = finger;
    overlay->btnSkip = skip;
    // Made with its parts hidden; nothing shows the skip button again (the scene may).
    for (GameObject* part : {text, &box->gameObject(), &bubbleGuide->gameObject(), &centre->gameObject(),
                             &centreGuide->gameObject(), &skip->gameObject()})
        part->SetActive(false);
    return overlay;
}

}  // namespace Brindle
