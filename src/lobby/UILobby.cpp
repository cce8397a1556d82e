#include "lobby/UILobby.h"

#include "data/GameData.h"
#include "data/TextDataManager.h"
#include "data/Util.h"
#include "platform/engine/AndroidBackKey.h"
#include "platform/engine/Resources.h"
#include "ui/RewardPopupLayout.h"
#include "ui/UISystemPopup.h"

namespace Brindle {

using namespace Platform;

namespace {

const Color kBackground{0.13f, 0.17f, 0.33f, 1};
const Color kTopBar{0.07f, 0.09f, 0.2f, 1};
const Color kCard{0.22f, 0.28f, 0.5f, 1};
const Color kBattle{0.96f, 0.5f, 0.16f, 1};
const Color kSoftText{0.85f, 0.88f, 1, 1};


// The package has no lobby art: panels are the generated rounded ones.
constexpr const char* kPanelArt = "UIResources/UILobby/Panel";

Image* AddPanel(GameObject& parent, const char* name, Vector2 at, Vector2 size, Color color, bool rounded = false) {
    auto* image = AddPlacedChild(parent, name, at, size)->AddComponent<Image>();
    image->color = color;
    if (rounded) {
        Resources::Get().AddSprite(kPanelArt);
        image->sprite = Resources::Get().LoadSprite(kPanelArt);
    }
    return image;
}

std::string Count(const char* textId, std::int64_t value) {
    return TextDataManager::GetText(textId, false) + " " + Util::GetCommaString(value);
}

}  // namespace

void UILobby::Awake() {
    if (auto* b = btnBattle.get()) b->onClick.AddListener(Bind([this] { OnClickBattle(); }));
}

void UILobby::OnEnable() {
    if (auto* keys = AndroidBackKey::instance) keys->AddEvent(&gameObject(), Bind([this] { OnBack(); }), "OnBack");
}

void UILobby::OnDisable() {
    if (auto* keys = AndroidBackKey::instance) keys->RemoveEvent(&gameObject());
}

void UILobby::RefreshData(bool) {
    ++refreshCount;
    if (auto* l = txtTitle.get()) l->text = TextDataManager::GetText("UI_LOBBY_TITLE", false);
    if (auto* l = txtNickname.get()) l->text = GameData::myNickname;
    if (auto* l = txtTrophy.get()) l->text = Count("UI_LOBBY_TROPHY", GameData::trophy);
    if (auto* l = txtGold.get()) l->text = Count("UI_LOBBY_GOLD", GameData::gold);
    if (auto* l = txtEnergy.get()) l->text = Count("UI_LOBBY_ENERGY", GameData::energy);
    if (auto* l = txtTickets.get())
        l->text = Count("UI_LOBBY_DAILY_TICKET", GameData::dailyBonusTicket) + "   " +
                  Count("UI_LOBBY_SUPER_TICKET", GameData::superBonusTicket);
    if (auto* l = txtBattle.get()) l->text = TextDataManager::GetText("UI_LOBBY_BATTLE", false);
}

void UILobby::OnClickBattle() {
    if (onPlaySingleGame) onPlaySingleGame();
}

void UILobby::OnBack() {
    if (auto* dialog = UISystemPopup::instance) dialog->ShowQuit();
}

UILobby* UILobby::Create(GameObject& parent) {
    GameObject* root = parent.AddChild("UILobby");
    root->AddComponent<RectTransform>()->SetStretch();
    AddPanel(*root, "Background", {0, 0}, {0, 0}, kBackground)->rectTransform()->SetStretch();
    auto* lobby = root->AddComponent<UILobby>();

    GameObject* top = &AddPanel(*root, "TopBar", {0, 580}, {720, 120}, kTopBar)->gameObject();
    lobby->txtNickname = AddPlacedLabel(*top, "txtNickname", {-190, 20}, {320, 50}, 32);
    lobby->txtNickname->alignment = Label::Alignment::MiddleLeft;
    lobby->txtTrophy = AddPlacedLabel(*top, "txtTrophy", {-190, -28}, {320, 40}, 24, kSoftText);
    lobby->txtTrophy->alignment = Label::Alignment::MiddleLeft;
    lobby->txtGold = AddPlacedLabel(*top, "txtGold", {190, 20}, {300, 40}, 26);
    lobby->txtGold->alignment = Label::Alignment::MiddleRight;
    lobby->txtEnergy = AddPlacedLabel(*top, "txtEnergy", {190, -28}, {300, 40}, 24, kSoftText);
    lobby->txtEnergy->alignment = Label::Alignment::MiddleRight;

    lobby->txtTitle = AddPlacedLabel(*root, "txtTitle", {0, 360}, {640, 90}, 64);
    GameObject* card = &AddPanel(*root, "Card", {0, 60}, {600, 360}, kCard, true)->gameObject();
    lobby->txtTickets = AddPlacedLabel(*card, "txtTickets", {0, 110}, {560, 50}, 26, kSoftText);

    GameObject* battle = &AddPanel(*card, "BtnBattle", {0, -60}, {420, 130}, kBattle, true)->gameObject();
    lobby->btnBattle = battle->AddComponent<Button>();
    lobby->btnBattle->targetGraphic = battle->GetComponent<Image>();
    lobby->txtBattle = AddPlacedLabel(*battle, "txtBattle", {0, 0}, {400, 100}, 48);
    root->SetActive(false);
    return lobby;
}

}  // namespace Brindle
