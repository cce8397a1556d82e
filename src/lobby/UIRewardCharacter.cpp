/*
 * Runs two popups about one character. The reward popup turns on the top layer, shows the
 * character in its selected costume and starts a timer; the timer and a call to OnClickClose end
 * in the same place, where the layer is turned off and the caller's action runs once. The costume
 * browser keeps a list of the character's costume rows and an index into it: Open fills both, the
 * arrows move the index, and RefreshData redraws the popup from the row it points to.
 */
#include "lobby/UIRewardCharacter.h"

#include "data/CostumeAssetData.h"
#include "data/GameData.h"
#include "data/GameOptions.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "ui/LobbyLayout.h"
#include "lobby/LobbyLinks.h"
#include "lobby/UICharacter.h"
#include "lobby/UILobby.h"
#include "lobby/UILobbyCamp.h"
#include "ui/UiServiceHooks.h"

namespace Brindle {

using namespace Platform;
using namespace LobbyLayout;

namespace {

// Gives the part before the first underscore, "C002" for "C002_C6". Without an underscore find
// returns npos and the whole id comes back.
std::string CharacterOf(const std::string& costumeId) { return costumeId.substr(0, costumeId.find('_')); }

// The format is a plain prefix: "TEXT_CHARACTER_NAME_" and "C002" give the text key
// "TEXT_CHARACTER_NAME_C002".
std::string NameText(const char* format, const std::string& id) {
    return TextDataManager::GetText(std::string(format) + id, true);
}

// A popup's frame: stretched, dimmed, with a centred card and the opening scale tween.
GameObject& PopupCard(GameObject& root, Vector2 size) {
    root.AddComponent<RectTransform>()->SetStretch();
    root.AddComponent<Image>()->color = {0, 0, 0, 0.6f};
    root.AddComponent<CanvasGroup>();
    Image* card = Panel(root, "Card", {0, 40}, size, kCard, true);
    card->gameObject().AddComponent<TweenScale>();
    return card->gameObject();
}

// Has to follow PopupCard, which adds the canvas group and the tween that are looked up here; in
// the other order the popup would be given null references.
void HookPopupBase(UIPopupBase& popup, GameObject& root, GameObject& card) {
    popup.rectTransform = root.GetComponent<RectTransform>();
    popup.canvasGroup = root.GetComponent<CanvasGroup>();
    popup.tweenScale = card.GetComponent<TweenScale>();
}

}  // namespace

// ---- the character reward ----

void UIRewardCharacter::Open(const std::string& characterId, std::function<void()> onCloseAction) {
    // Paired with TurnOffTopUILayer in OnClickClose, so a way of closing that goes round
    // OnClickClose would leave the top layer on.
    UiServiceHooks::TurnOnTopUILayer();
    UIPopupBase::Open();
    const std::string chosen = GameOptions::GetSelectedCostume(characterId);
    // With no costume selected the character's first one is shown, "C002_C1" for "C002".
    const std::string costume = chosen.empty() ? characterId + "_C1" : chosen;
    if (UICharacter* view = uiCharacter.get()) {
        view->LoadCharacter(costume, 1);
        view->SetSaturation(false);
    }
    if (Label* l = textTitle.get()) l->text = TextDataManager::GetText("UI_MILESTONE_CHARACTER_OPENED", true);
    if (Label* l = textNickname.get()) l->text = NameText("TEXT_COSTUME_NAME_", costume);
    if (Label* l = textName.get()) l->text = NameText("TEXT_CHARACTER_NAME_", characterId);
    LobbyLinks::PlaySound("Out_reward");
    onClose = std::move(onCloseAction);
    StartRoutine("CloseProcess", [this] { return CloseProcess(); });
}

// Waits closeTime seconds, 4 unless changed, and then closes by the same method as a press, so
// that the layer and the caller's action are handled alike. A closeTime changed during the wait
// does not affect it.
Routine UIRewardCharacter::CloseProcess() {
    co_await WaitForSeconds(closeTime);
    OnClickClose();
}

void UIRewardCharacter::OnClickClose() {
    // The layer and the action are left to the callback given to the base class, so they follow
    // its closing and not the press itself.
    UIPopupBase::OnClickClose(Bind([this] {
        UiServiceHooks::TurnOffTopUILayer();
        // Taken before it runs: the action may open this popup again.
        auto action = std::move(onClose);
        // A moved-from std::function may still hold something, so it is emptied explicitly;
        // otherwise a second close could run the old action again.
        onClose = nullptr;
        if (action) action();
    }));
}

UIRewardCharacter* UIRewardCharacter::Get() {
    static Ref<UIRewardCharacter> held;
    return LoadOnce(held, RESOURCE_PATH);
}

void UIRewardCharacter::RegisterTemplate(Resources& resources) {
    resources.RegisterTemplate(RESOURCE_PATH, [](GameObject& root) {
        GameObject& card = PopupCard(root, {560, 700});
        auto* popup = root.AddComponent<UIRewardCharacter>();
        HookPopupBase(*popup, root, card);
        popup->textTitle = Text(card, "textTitle", {0, 300}, {520, 60}, 36, kAccent);
        popup->uiCharacter = UICharacter::Create(card, "uiCharacter", {0, 40}, {320, 400});
        popup->textNickname = Text(card, "textNickname", {0, -210}, {520, 44}, 28, kSoftText);
        popup->textName = Text(card, "textName", {0, -260}, {520, 50}, 36);
        // The button's outer edges lie at 240 + 30 = 270 and 310 + 30 = 340, inside the card's
        // half size of 280 by 350.
        CaptionedButton close = AddButton(card, "btnClose", {240, 310}, {60, 60}, kInset, 30);
        close.caption->text = "\u2715";
        popup->btnClose2 = close.button;
    });
}

// ---- the costume browser ----

void UICharacterInfo::Start() {
    // Listeners are added in Start and not in Open, because the popup is opened repeatedly and a
    // second listener on an arrow would move two costumes at one press.
    if (Button* b = btnLeft.get()) b->onClick.AddListener(Bind([this] { OnClickLeft(); }));
    if (Button* b = btnRight.get()) b->onClick.AddListener(Bind([this] { OnClickRight(); }));
    if (Button* b = btnPurchase.get()) b->onClick.AddListener(Bind([this] { OnClickPurchaseGold(); }));
    if (Button* b = btnClose.get()) b->onClick.AddListener(Bind([this] { OnClickClose(); }));
}

void UICharacterInfo::Open(std::shared_ptr<const CostumeAssetData> row) {
    UIPopupBase::Open();
    nowIndex = 0;
    maxIndex = 0;
    if (Label* l = txtTitle.get()) l->text = TextDataManager::GetText("UI_CHRACTER_INFO_TITLE", true);
    if (row) {
        const ResourceManager* resources = ResourceManager::instance;
        // The first four characters of the id select the character, "C002" for "C002_C6". Without
        // a resource manager the list is empty.
        costumeDatas = resources ? resources->GetCostumeAssetDatas(row->id.substr(0, 4)) : DataList<CostumeAssetData>{};
        for (std::size_t i = 0; i < costumeDatas.size(); ++i)
            if (costumeDatas[i]->id == row->id) {
                // A row that is not in the list leaves the index at 0, and the browser starts at
                // the first costume.
                nowIndex = static_cast<int>(i);
                break;
            }
        // Three costumes give 2; an empty list gives -1, and RefreshData then returns before it
        // uses the index.
        maxIndex = static_cast<int>(costumeDatas.size()) - 1;
    }
    RefreshData();
}

void UICharacterInfo::RefreshData() {
    // A row list that does not hold the index (no row given, an empty table) shows nothing.
    if (nowIndex < 0 || nowIndex >= static_cast<int>(costumeDatas.size())) return;
    // Shares ownership of the row, so the reference below stays valid and the shown costume can
    // still be read after this call.
    nowData = costumeDatas[static_cast<std::size_t>(nowIndex)];
    const CostumeAssetData& costume = *nowData;
    if (UICharacter* view = uiCharacter.get()) view->LoadCharacter(costume.id, 1);
    // Hidden first, since the button is reused from costume to costume. It comes back just in the
    // branches below that call showPurchase, so an owned or base costume shows none.
    LobbyLayout::SetShown(btnPurchase, false);
    const std::string character = CharacterOf(costume.id);
    // The button doubles as a label: when it cannot be clicked it tells why in its caption.
    auto showPurchase = [this](bool clickable, const std::string& caption) {
        LobbyLayout::SetShown(btnPurchase, true);
        if (Button* b = btnPurchase.get()) b->interactable = clickable;
        if (Label* l = txtGold.get()) l->text = caption;
    };
    // This costume is shown without a name and as locked, whatever the player owns.
    if (costume.id == "C002_C6") {
        if (Label* l = txtCostumeName.get()) l->text.clear();
        showPurchase(false, "Locked");
    } else {
        if (Label* l = txtCostumeName.get()) l->text = NameText("TEXT_COSTUME_NAME_", costume.id);
        if (GameData::IsOpenCharacter(character) && !GameData::IsOpenCostume(costume.id) && !costume.isBase) {
            // A cash costume, or one without a positive price, cannot be had for gold and reads
            // "Locked". A price of 1500 gives a clickable button with the formatted price.
            if (costume.isCash || costume.price <= 0) showPurchase(false, "Locked");
            else showPurchase(true, Util::GetCommaString(costume.price));
        }
    }
    if (Label* l = txtCharacterName.get()) l->text = NameText("TEXT_CHARACTER_NAME_", character);
    if (Label* l = txtDesc.get()) l->text = TextDataManager::GetText("UI_CHRACTER_INFO_CONTENT_0", true);
    // The arrows are what keeps the index in range, as their handlers do not check it. With three
    // costumes index 0 shows just the right arrow, 1 shows both and 2 just the left.
    LobbyLayout::SetShown(btnLeft, nowIndex > 0);
    LobbyLayout::SetShown(btnRight, nowIndex < maxIndex);
}

void UICharacterInfo::OnClickLeft() {
    LobbyLinks::PlaySound("Out_btn");
    // Relies on the left arrow being hidden at index 0.
    --nowIndex;
    RefreshData();
}

void UICharacterInfo::OnClickRight() {
    LobbyLinks::PlaySound("Out_btn");
    ++nowIndex;
    RefreshData();
}

void UICharacterInfo::OnClickClose() {
    LobbyLinks::PlaySound("Out_btn");
    // Hides the object directly instead of going through the base class's closing.
    gameObject().SetActive(false);
}

void UICharacterInfo::OnCompletePurchaseCostume() {
    if (UILobby* lobby = UILobby::instance.get()) {
        lobby->RefreshGold();
        gameObject().SetActive(false);
        if (nowData)
            if (UILobbyCamp* camp = lobby->uiCamp.get()) camp->RefreshAfterPurchaseCostume(nowData->id);
    }
}

UICharacterInfo* UICharacterInfo::Get() {
    static Ref<UICharacterInfo> held;
    return LoadOnce(held, RESOURCE_PATH);
}

void UICharacterInfo::RegisterTemplate(Resources& resources) {
    resources.RegisterTemplate(RESOURCE_PATH, [](GameObject& root) {
        GameObject& card = PopupCard(root, {600, 820});
        auto* popup = root.AddComponent<UICharacterInfo>();
        HookPopupBase(*popup, root, card);
        popup->txtTitle = Text(card, "txtTitle", {0, 360}, {520, 60}, 36, kAccent);
        popup->uiCharacter = UICharacter::Create(card, "uiCharacter", {0, 110}, {320, 400});
        popup->txtCostumeName = Text(card, "txtCostumeName", {0, -130}, {520, 40}, 26, kSoftText);
        popup->txtCharacterName = Text(card, "txtCharacterName", {0, -175}, {520, 48}, 34);
        popup->txtDesc = Text(card, "txtDesc", {0, -240}, {520, 70}, 22, kSoftText);
        // The arrows stand level with the figure. It reaches 160 to either side and their inner
        // edges are at 250 - 35 = 215, so they do not overlap it.
        CaptionedButton left = AddButton(card, "btnLeft", {-250, 110}, {70, 90}, kInset, 40);
        left.caption->text = "<";
        popup->btnLeft = left.button;
        CaptionedButton right = AddButton(card, "btnRight", {250, 110}, {70, 90}, kInset, 40);
        right.caption->text = ">";
        popup->btnRight = right.button;
        CaptionedButton buy = AddButton(card, "btnPurchase", {0, -330}, {260, 76}, kGreen, 30);
        popup->btnPurchase = buy.button;
        // The price label is the button's own caption, so hiding the button hides the price too.
        popup->txtGold = buy.caption;
        CaptionedButton close = AddButton(card, "btnClose", {260, 360}, {60, 60}, kInset, 30);
        close.caption->text = "\u2715";
        popup->btnClose = close.button;
    });
}

}  // namespace Brindle
