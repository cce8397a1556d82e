/*
 * Raises and lowers the button for using a booster, driven by the energy passed to SetEnergy. At
 * the cost it starts a delayed appearance routine and the character's loop; at other values
 * HideButton cancels that routine and takes the button down. The routine's last step asks whose
 * turn it is and dims the button if it is not the local player's. Effects, sound and the gauge are
 * optional links, skipped when unset.
 */
#include "match/UIGameUseBooster.h"

#include "data/ResourceManager.h"
#include "match/GamePlay.h"
#include "match/UIGameBoosterButton.h"
#include "match/UIGameLooks.h"
#include "match/UIGameParts.h"

namespace Brindle {

using Platform::GameObject;

UIGameUseBooster* UIGameUseBooster::Create(GameObject& parent) {
    GameObject* root = parent.AddChild("UIGameUseBooster");
    auto* area = root->AddComponent<UIGameUseBooster>();
    area->animatorMyBooster = root->AddComponent<Platform::Animator>();
    GameObject* button = root->AddChild("btnUseBooster");
    UIGameLooks::Sized(*button, {SIZE, SIZE});
    auto* face = button->AddComponent<Platform::Image>();
    face->sprite = UIGameLooks::PanelSprite();
    face->color = UIGameLooks::kMySide;
    area->btnUseBooster = button->AddComponent<Platform::Button>();
    area->btnUseBooster->targetGraphic = face;
    area->imgBoosterCard = UIGameLooks::AddPanel(*button, "imgBoosterCard", {86, 86}, UIGameLooks::kPanel, {0, 12});
    area->imgBoosterIcon = UIGameLooks::AddPanel(*button, "imgBoosterIcon", {62, 62}, UIGameLooks::kPanel, {0, 12});
    area->boosterBtnCharacter = button->AddChild("boosterBtnCharacter")->AddComponent<BoosterCharacterView>();
    GameObject* caption = button->AddChild("txtUseBooster");
    UIGameLooks::Sized(*caption, {SIZE, 32}, {0, -SIZE / 2 + 18});
    area->txtUseBooster = caption->AddComponent<Platform::Label>();
    area->txtUseBooster->fontSize = 24;
    // Lit while the booster can be used now.
    area->objBoosterActiveEffectBody =
        &UIGameLooks::AddPanel(*button, "objBoosterActiveEffectBody", {SIZE, SIZE}, {1, 1, 1, 0.25f})->gameObject();
    area->effBoosterButtonIn = AddStoppedEffect(*root, "effBoosterButtonIn");
    area->effBoosterButtonOut = AddStoppedEffect(*root, "effBoosterButtonOut");
    // Only the child button is hidden. The component sits on the root, which stays active so that
    // the appearance routine can run while the button is still out of sight.
    button->SetActive(false);
    return area;
}

// With neither a callback nor a match controller the answer is false, which gives the button its
// inactive look.
bool UIGameUseBooster::MyTurn() const {
    if (isMyTurn) return isMyTurn();
    return GamePlay::instance && GamePlay::instance->IsMyTurn();
}

bool UIGameUseBooster::IsButtonShown() const { return btnUseBooster && btnUseBooster->gameObject().activeSelf(); }

void UIGameUseBooster::Init(const std::string& boosterId) {
    if (effBoosterButtonIn) effBoosterButtonIn->StopEffect();
    if (effBoosterButtonOut) effBoosterButtonOut->StopEffect();
    // Without a resource manager both images keep the panels they were built with.
    if (ResourceManager::instance) {
        if (imgBoosterIcon)
            imgBoosterIcon->sprite =
                UIGameLooks::OrPlaceholder(ResourceManager::GetBoosterImage(boosterId), ResourceManager::BoosterImagePath(boosterId));
        if (imgBoosterCard) imgBoosterCard->sprite = ResourceManager::instance->GetBoosterCardImage(boosterId, false);
    }
}

void UIGameUseBooster::SetEnergy(int energy, int cost, const std::string& boosterId) {
    // The test is for equality, not for enough: with a cost of 3, energy 3 brings the button up,
    // while 2 or 4 takes it away.
    if (energy == cost) {
        // A repeated report of full energy must not replay the entrance and its sound over a
        // visible button.
        if (IsButtonShown()) return;
        StartRoutine("BoosterBtnAppear", [this] { return BoosterBtnAppear(); });
        if (animatorMyBooster) animatorMyBooster->SetBool("IS_DISAPPEAR", true);
        if (boosterBtnCharacter) {
            boosterBtnCharacter->LoadBooster(boosterId, false);
            boosterBtnCharacter->StartAnimation("booster_btn_active", true, 1);
        }
        if (playSound) playSound("ingame_readybooster");
        return;
    }
    HideButton();
}

void UIGameUseBooster::HideButton() {
    StopRoutine("BoosterBtnAppear");  // a button still on its way would come up for spent energy
    // Checked after the routine is stopped, because during the first 0.135 s the button is still
    // hidden although its appearance is pending. Passing this check also proves btnUseBooster is
    // set, so it is used below without a test.
    if (!IsButtonShown()) return;
    if (animatorMyBooster) animatorMyBooster->SetBool("IS_DISAPPEAR", false);
    btnUseBooster->gameObject().SetActive(false);
}

// Counted from the start, the button shows at 0.135 s, the entrance effect plays at 0.635 s and
// the turn is checked at 1.135 s.
Platform::Routine UIGameUseBooster::BoosterBtnAppear() {
    co_await Platform::WaitForSeconds(APPEAR_DELAY_SEC);
    if (btnUseBooster) btnUseBooster->gameObject().SetActive(true);
    co_await Platform::WaitForSeconds(EFFECT_IN_SEC);
    if (effBoosterButtonIn) effBoosterButtonIn->StartEffect();
    co_await Platform::WaitForSeconds(SETTLE_SEC);
    // Asked only now, since the turn may have passed during the entrance. Nothing is needed on the
    // local turn, as SetEnergy already started the active loop.
    if (!MyTurn()) SetBoosterBtnActivation(false);
}

void UIGameUseBooster::SetBoosterBtnActivation(bool isActive) {
    if (boosterBtnCharacter) boosterBtnCharacter->StartAnimation(isActive ? "booster_btn_active" : "booster_btn_inactive", true, 1);
    if (objBoosterActiveEffectBody) objBoosterActiveEffectBody->SetActive(isActive);
}

// Plays the way out but leaves the button object active; HideButton deactivates it, for instance
// when SetEnergy next gets a value other than the cost.
void UIGameUseBooster::UseMyBooster_Motion() {
    if (animatorMyBooster) animatorMyBooster->SetBool("IS_DISAPPEAR", false);
    if (myGauge) myGauge->PlayAnimShow();
    if (effBoosterButtonOut) effBoosterButtonOut->StartEffect();
}

}  // namespace Brindle
