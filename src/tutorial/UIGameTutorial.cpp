/*
 * Runs the tutorial overlay of a match: it builds the widgets, shows messages and guide pictures
 * over them, and keeps the hint counters in device storage. Create leaves the root inactive, and
 * the methods that show a message or a guide activate it, which first triggers Awake and its
 * button wiring. Taps on the catcher go on to MatchTutorial, while the skip button runs the onSkip
 * callback. The counters are held in memory for the checks and written through to storage on each
 * change, so LoadTutorialData has to run before the first check.
 */
#include "tutorial/UIGameTutorial.h"

#include "app/services/AppsFlyerManager.h"
#include "data/GameOptions.h"
#include "data/PlatformBridge.h"
#include "match/GamePlay.h"
#include "match/GamePlayData.h"
#include "match/InGameWidgets.h"
#include "match/MatchTutorial.h"
#include "match/UIGame.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "tutorial/TutorialLooks.h"
#include "ui/RewardPopupLayout.h"
#include "ui/UIEffect.h"
#include "ui/UiRefs.h"
#include "ui/UiServiceHooks.h"

namespace Brindle {

using namespace Platform;
using TutorialLooks::AddGuide;
using TutorialLooks::AddPanel;
using TutorialLooks::PlayGuideAnimation;

// Set when an overlay first wakes, not when it is created, so it can be null while a built overlay
// is still hidden.
UIGameTutorial* UIGameTutorial::instance = nullptr;

namespace {

// How often a hint may still show: its counter must not exceed this.
int HintLimit(int hint) {
    // The limit is inclusive and counting starts at 0: a limit of 9 passes for counts 0 to 9,
    // which is ten showings if each is recorded once. The default of 0 allows a single one.
    switch (hint) {
        case UIGameTutorial::TUTORIAL_3MATCH: return 9;
        case UIGameTutorial::TUTORIAL_VERTICAL:
        case UIGameTutorial::TUTORIAL_HORIZONTAL: return 1;
        case UIGameTutorial::TUTORIAL_BOMB:
        case UIGameTutorial::TUTORIAL_CUBE:
        case UIGameTutorial::TUTORIAL_BOOSTER_BUTTON: return 2;
        default: return 0;
    }
}

// Guards the array accesses below, since hint numbers arrive as plain ints.
bool ValidHint(int hint) { return hint >= 0 && hint < UIGameTutorial::HINT_COUNT; }

using UiRefs::SetShown;

}  // namespace

void UIGameTutorial::Awake() {
    // The first overlay to wake keeps the slot; a later one leaves it alone.
    if (!instance) instance = this;
    if (auto* catcher = coverClicker.get()) catcher->onActionUp = Bind([this] { OnClickNext(); });
    if (auto* skip = btnSkip.get()) skip->onClick.AddListener(Bind([this] { OnClickSkip(); }));
    const int language = GameOptions::GetLanguageCode();
    // A fixed width of 240 for these two languages; the negative value makes ShowBubbleMessageBox
    // measure the text instead.
    bubblePreferredWidth = language == GameOptions::LANGUAGE_GERMAN || language == GameOptions::LANGUAGE_SPANISH ? 240.0f : -1.0f;
}

void UIGameTutorial::OnEnable() {
    // Decided again on each activation, so a skip button hidden by HideObject comes back the next
    // time the overlay is enabled, except during STEP_4_GAME.
    if (auto* skip = btnSkip.get())
        skip->gameObject().SetActive(!MatchTutorial::Get().IsTutorialStep(TUTORIAL_STEP::STEP_4_GAME));
}

void UIGameTutorial::OnDestroy() {
    // Only the registered overlay clears the slot, so destroying a second one does not unregister
    // the first.
    if (instance == this) instance = nullptr;
}

// ---- hint counters ----

void UIGameTutorial::LoadTutorialData() {
    // A missing key reads as 0, so a new device starts with every hint unseen.
    for (int i = 0; i < HINT_COUNT; ++i) tutorialCompletedNum[static_cast<std::size_t>(i)] = PlatformBridge::GetInt(HintKey(i), 0);
    usedHammer = PlatformBridge::GetInt(USED_HAMMER_KEY, 0);
}

// Checks run from broad to narrow: the step-4 tutorial blocks all hints, then the number is
// validated, then the counter is compared with its limit, and last comes the league. An
// out-of-range number is logged and answered with true, without touching the array.
bool UIGameTutorial::IsEnableTutorial(int tutorialNum_p) const {
    const auto& tutorial = MatchTutorial::Get();
    if (tutorial.IsTutorialing() && tutorial.IsTutorialStep(TUTORIAL_STEP::STEP_4_GAME)) return false;
    if (!ValidHint(tutorialNum_p)) {
        Log::Error("error UIGameTutorial : IsEnableTutorial <" + std::to_string(tutorialNum_p) + ">");
        return true;
    }
    if (tutorialCompletedNum[static_cast<std::size_t>(tutorialNum_p)] > HintLimit(tutorialNum_p)) return false;
    // These three hints depend on their counters alone; the others also need a league index of 0
    // or below. With a count of 1 and a league index of 2, TUTORIAL_BOMB is refused even though
    // its limit is 2.
    if (tutorialNum_p == TUTORIAL_PICHY || tutorialNum_p == TUTORIAL_HAMMER_BUTTON || tutorialNum_p == TUTORIAL_PROFERT) return true;
    return GamePlayData::readyPlayerLeagueIndex <= 0;
}

void UIGameTutorial::SetTutorialCompleteOne(int tutorialNum_p) {
    if (!ValidHint(tutorialNum_p)) {
        Log::Error("error UIGameTutorial : SetTutorialCompleteOne <" + std::to_string(tutorialNum_p) + ">");
        return;
    }
    int& count = tutorialCompletedNum[static_cast<std::size_t>(tutorialNum_p)];
    ++count;
    // Saved at once, so memory and storage agree after every count.
    PlatformBridge::SetInt(HintKey(tutorialNum_p), count);
}

void UIGameTutorial::SaveHammerUsed() {
    usedHammer = 1;
    PlatformBridge::SetInt(USED_HAMMER_KEY, 1);
}

// Removes the keys themselves, whereas AllDelete keeps them with the value 0. Both leave the same
// state in memory, because a missing key loads as 0.
void UIGameTutorial::RemoveTutorialData() {
    for (int i = 0; i < HINT_COUNT; ++i) {
        tutorialCompletedNum[static_cast<std::size_t>(i)] = 0;
        PlatformBridge::Delete(HintKey(i));
    }
    PlatformBridge::Delete(USED_HAMMER_KEY);
    usedHammer = 0;
}

void UIGameTutorial::AllDelete() {
    for (int i = 0; i < HINT_COUNT; ++i) PlatformBridge::SetInt(HintKey(i), 0);
    PlatformBridge::SetInt(USED_HAMMER_KEY, 0);
    // Reads the zeros back so that the counters in memory follow what was just stored.
    LoadTutorialData();
}

// ---- overlay ----

void UIGameTutorial::HideDetails() {
    for (auto& picture : details) SetShown(picture, false);
}

// Raises the cover and clears any guide picture, but leaves an open bubble as it is. The large
// guide plays the requested animation.
void UIGameTutorial::ShowCenterMessageBox(const std::string& str, const std::string& anim, int count) {
    SetShown(cover, true);
    Show();
    SetShown(centerMsg, true);
    HideDetails();
    if (auto* text = txtDesc.get()) text->text = UIGame::GetText(str);
    PlayGuideAnimation(spineCenterChar.get(), anim, count, false);
    // Queued on track 0 behind whatever the small guide is playing, then looped.
    if (auto* top = spineTopChar.get()) top->state.AddAnimation(0, "idle01", true, 0);
}

// Unlike the centre message, this does not touch the cover, so the display stays as dark or clear
// as it was.
void UIGameTutorial::ShowBubbleMessageBox(const std::string& str, const std::string& anim, int count) {
    Log::Info("#UIGameTutorial-ShowBubbleMessageBox(" + str + ")");
    Show();
    SetShown(bubbleMsg, true);
    HideDetails();
    if (auto* text = txtBubbleMsg.get()) {
        text->text = UIGame::GetText(str);
        // The bubble fits its text in the same frame: its box follows the text's width.
        if (auto* box = bubbleMsg ? bubbleMsg->transform().rectTransform() : nullptr) {
            // The label gets the text width and the box 40 more, while both heights stay. A
            // measured width of 300 gives a box of 340; the fixed 240 gives 280. The text must
            // already be set, since the measurement reads the label.
            const float width = bubblePreferredWidth > 0 ? bubblePreferredWidth : PlatformBridge::PreferredWidth(*text);
            box->sizeDelta = {width + 40, box->sizeDelta.y};
            if (auto* label = text->rectTransform()) label->sizeDelta = {width, label->sizeDelta.y};
        }
    }
    PlayGuideAnimation(spineTopChar.get(), anim, count, true);
}

void UIGameTutorial::HideCenterMessageBox() {
    SetShown(cover, false);
    SetShown(centerMsg, false);
}

void UIGameTutorial::HideBubbleMessageBox() {
    Log::Info("#UIGameTutorial-HideBubbleMessageBox()");
    SetShown(bubbleMsg, false);
}

// Shows one picture at a time by hiding them all first. A number outside 6 to 11 still raises the
// cover but shows no picture.
void UIGameTutorial::StartGuide(int tutorialNum_p) {
    SetShown(cover, true);
    Show();
    HideDetails();
    if (tutorialNum_p < TUTORIAL_MOVE1_NUM || tutorialNum_p > TUTORIAL_BLOCK_RED) return;
    // Hint numbers 6 to 11 map to slots 0 to 5, so TUTORIAL_BLOCK_BLUE (10) opens slot 4 and
    // TUTORIAL_BLOCK_RED (11) slot 5, the same slots passed to the routine below.
    SetShown(details[static_cast<std::size_t>(tutorialNum_p - TUTORIAL_MOVE1_NUM)], true);
    if (tutorialNum_p == TUTORIAL_BLOCK_BLUE)
        StartRoutine("CopyBoosterObjectProcess", [this] { return CopyBoosterObjectProcess(true, 4); });
    if (tutorialNum_p == TUTORIAL_BLOCK_RED)
        StartRoutine("CopyBoosterObjectProcess", [this] { return CopyBoosterObjectProcess(false, 5); });
}

// The root stays active, so a message or the skip button can remain. A booster copy is a child of
// its picture and disappears with it, but exists until HideBoosterObj.
void UIGameTutorial::HideGuide() {
    SetShown(cover, false);
    HideDetails();
}

// A copy of a booster gauge stands over the real one, above the dark cover, inside the picture.
Routine UIGameTutorial::CopyBoosterObjectProcess(bool isMyTurn_p, int detailsNum) {
    co_await WaitForSeconds(0.2f);
    // Removes an earlier copy before a new one is made, so at most one is tracked. The gauge and
    // picture are looked up after the wait, and the routine ends without a copy if either is
    // missing.
    HideBoosterObj();
    GamePlay* play = GamePlay::instance;
    auto* widgets = play ? dynamic_cast<InGameWidgets*>(&play->screen()) : nullptr;
    UIGameBoosterButton* gauge = widgets ? widgets->boosterGauges[isMyTurn_p ? 0 : 1].get() : nullptr;
    GameObject* picture = details[static_cast<std::size_t>(detailsNum)].get();
    if (!gauge || !picture) co_return;
    GameObject* copy = AddPlacedChild(*picture, "tutorialBoosterObj", {0, 0}, {0, 0});
    UIGameBoosterButton* clone = UIGameBoosterButton::Create(*copy, gauge->gameObject().name());
    clone->Init(isMyTurn_p ? GamePlayData::readyBoosterID : GamePlayData::readyEnemyBoosterID, isMyTurn_p);
    clone->SetBoosterMax(gauge->maxBooster);
    // The maximum and current values are taken once, so the copy shows the gauge as it stood at
    // this moment and does not follow later changes.
    clone->SetBooster(gauge->nowBooster, false, true);
    copy->transform().SetLocalScale(gauge->transform().localScale());
    // The copy hangs under the picture, which has its own place on the canvas, so it takes the
    // gauge's position instead of keeping its {0, 0} offset.
    copy->transform().SetPosition(gauge->transform().position());
    tutorialBoosterObj = copy;
}

void UIGameTutorial::HideBoosterObj() {
    if (auto* copy = tutorialBoosterObj.get()) Destroy(copy);
    // Clearing the reference keeps a second call from destroying the same object again.
    tutorialBoosterObj.Reset();
}

void UIGameTutorial::ShowCoverClicker() {
    if (auto* catcher = coverClicker.get()) catcher->gameObject().SetActive(true);
}

void UIGameTutorial::HideCoverClicker() {
    if (auto* catcher = coverClicker.get()) catcher->gameObject().SetActive(false);
}

// The small guide sits directly under the root, so hiding the bubble does not hide it; this does.
void UIGameTutorial::HideObject() {
    if (auto* top = spineTopChar.get()) top->gameObject().SetActive(false);
    if (auto* skip = btnSkip.get()) skip->gameObject().SetActive(false);
}

void UIGameTutorial::StartClose() { StartRoutine("CloseProcess", [this] { return CloseProcess(); }); }

Routine UIGameTutorial::CloseProcess() {
    if (auto* guide = spineCenterChar.get()) guide->state.SetAnimation(0, "end", false);
    if (auto* a = ani.get()) a->SetTrigger("CLOSE");
    // The root stays active for CLOSE_SEC, half a second, so the end animation and the CLOSE
    // trigger can play before Hide switches everything off.
    co_await WaitForSeconds(CLOSE_SEC);
    Hide();
}

void UIGameTutorial::OnClickNext() { MatchTutorial::Get().NextTutorial(); }

void UIGameTutorial::OnClickSkip() {
    if (onSkip) onSkip();
    // Sent on each tap of the button, whatever the player then decides in the skip dialog.
    if (AppsFlyerManager* attribution = AppsFlyerManager::instance) attribution->SendEventTrack("5_Skip", {});
}

}  // namespace Brindle

// ---- the overlay's objects ----

namespace Brindle {

namespace {

// What each guide picture points at, over the dark cover.
constexpr struct {
    // Entries stand in the order of the details slots, from hint 6 to hint 11. Create walks
    // details and indexes this table with the same counter, so both must grow together.
    const char* name;
    Vector2 at, size;
} kPictures[] = {
    {"detail_Move1", {150, -505}, {280, 70}},     {"detail_Move2", {150, -505}, {280, 70}},
    {"detail_TurnTime", {0, 222}, {700, 50}},     {"detail_ExtraMove", {0, -380}, {400, 80}},
    {"detail_BlockBlue", {95, -540}, {220, 90}},  {"detail_BlockRed", {-21, 370}, {220, 90}},
};

}  // namespace

// Adds the cover first and the pictures, tap catcher, messages and skip button after it. Every
// part is stored in the overlay's fields before the root is ever activated, because Awake attaches
// its handlers to the catcher and button it finds there.
UIGameTutorial* UIGameTutorial::Create(GameObject& parent) {
    GameObject* root = parent.AddChild("UIGameTutorial");
    root->SetActive(false);  // wakes with its objects in place, when first shown
    root->AddComponent<RectTransform>()->SetStretch();
    auto* overlay = root->AddComponent<UIGameTutorial>();

    Image* dark = AddPanel(*root, "cover", {0, 0}, {0, 0}, {0, 0, 0, 0.6f});
    dark->rectTransform()->SetStretch();
    overlay->cover = &dark->gameObject();
    for (std::size_t i = 0; i < overlay->details.size(); ++i) {
        Image* frame = AddPanel(*root, kPictures[i].name, kPictures[i].at, kPictures[i].size, {1, 0.85f, 0.2f, 0.35f});
        overlay->details[i] = &frame->gameObject();
        frame->gameObject().SetActive(false);
    }
    GameObject* catcher = AddPlacedChild(*root, "coverClicker", {0, 0}, {0, 0});
    catcher->transform().rectTransform()->SetStretch();
    auto* clicker = catcher->AddComponent<UICoverClicker>();
    // Fully transparent: the catcher is there to take taps, not to be seen. It starts inactive and
    // works only between ShowCoverClicker and HideCoverClicker.
    clicker->color = Color::clear();
    overlay->coverClicker = clicker;
    catcher->SetActive(false);

    Image* centre = AddPanel(*root, "centerMsg", {0, -80}, {600, 260}, {0.1f, 0.12f, 0.25f, 0.95f});
    overlay->centerMsg = &centre->gameObject();
    overlay->txtDesc = AddPlacedLabel(centre->gameObject(), "txtDesc", {60, 0}, {440, 220}, 28);
    // A child of the centre message, so it appears and vanishes with it, unlike the small guide
    // below.
    overlay->spineCenterChar = AddGuide(centre->gameObject(), "spineCenterChar", {-230, 0}, {130, 180});

    Image* bubble = AddPanel(*root, "bubbleMsg", {60, 450}, {480, 120}, {1, 1, 1, 0.95f});
    overlay->bubbleMsg = &bubble->gameObject();
    overlay->txtBubbleMsg = AddPlacedLabel(bubble->gameObject(), "txtBubbleMsg", {0, 0}, {440, 100}, 24, {0.1f, 0.1f, 0.2f, 1});
    overlay->spineTopChar = AddGuide(*root, "spineTopChar", {-260, 450}, {110, 130});

    auto [skip, caption] = AddCaptionButton(*root, "btnSkip", "txtSkip", {250, 560});
    caption->text = "SKIP";
    overlay->btnSkip = skip;
    overlay->ani = root->AddComponent<Animator>();
    // Also hides the cover, so the first activation shows only what the caller asks for, plus the
    // small guide and the skip button.
    overlay->HideCenterMessageBox();
    overlay->HideBubbleMessageBox();
    return overlay;
}

}  // namespace Brindle
