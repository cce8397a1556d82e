/*
 * Shows a grid with a cell for each available profile picture, lets the player mark one and hands
 * the choice on to be sent. Awake clones the cell template along the picture list, and from then
 * on a cell and its picture are matched by their position in the two lists. ProfilePictureChoice
 * holds what is chosen, while the cells merely mirror it through ShowMarks. When the choice's
 * action runs, the lobby is refreshed and the popup closes.
 */
#include "lobby/UIProfile.h"

#include "data/GameData.h"
#include "data/TextDataManager.h"
#include "ui/LobbyLayout.h"
#include "lobby/LobbyLinks.h"
#include "lobby/UILobby.h"
#include "lobby/UIPhotoDownloader.h"
#include "platform/engine/Engine.h"

namespace Brindle {

using namespace Platform;
using namespace LobbyLayout;

namespace {
// Over the player's details, which open it.
constexpr int kProfileOrder = 80;
// Cells are 84 wide and 96 apart, which leaves gaps of 12; six of them span 5 * 96 + 84 = 564,
// inside the content's width of 600.
constexpr int kColumns = 6;
constexpr float kCellStep = 96;
}  // namespace

void UIProfileItem::SetSelect(bool select) { SetShown(imgCheck, select); }

void UIProfileItem::Build(GameObject& root) {
    auto* cell = UIFace::BuildAs<UIProfileItem, UIPhotoDownloader>(root);
    root.GetComponent<RectTransform>()->sizeDelta = {84, 84};
    // A transparent image gives the button a graphic over the whole cell without covering the
    // face.
    auto* hit = root.AddComponent<Image>();
    hit->color = Color::clear();
    cell->btnSelect = MakeButton(root);
    cell->imgCheck = &Picture(root, "imgCheck", {28, -28}, {30, 30}, kGreen)->gameObject();
    Text(*cell->imgCheck, "txtCheck", {0, 0}, {30, 30}, 22)->text = "\u2713";
    cell->SetSelect(false);
}

void UIProfile::Awake() {
    UIPopupBase::Awake();
    instance = this;
    choice.pictures = ProfilePictureList(LobbyLinks::platformPictureUrl ? LobbyLinks::platformPictureUrl() : std::string());
    Engine* engine = Engine::Current();
    GameObject* grid = content.get();
    if (GameObject* templ = item.get(); templ && grid && engine) {
        for (std::size_t i = 0; i < choice.pictures.size(); ++i) {
            GameObject* copy = engine->Instantiate(*templ, &grid->transform());
            // The template is kept inactive, so its copy has to be switched on.
            copy->SetActive(true);
            // Columns are centred on the content's origin and rows go down from it. Index 8 is
            // column 2 of row 1, placed at x = (2 - 2.5) * 96 = -48 and y = -96.
            const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
            if (auto* rt = copy->GetComponent<RectTransform>())
                rt->anchoredPosition = {(static_cast<float>(column) - (kColumns - 1) / 2.0f) * kCellStep,
                                        -static_cast<float>(row) * kCellStep};
            auto* cell = copy->GetComponent<UIProfileItem>();
            if (!cell) continue;
            // ShowMarks pairs this list with choice.pictures by index, so both must keep the same
            // order.
            lstItem.emplace_back(cell);
            cell->SetData(choice.pictures[i], "", false);
            // Captured by value, so that the listener keeps the number of its own cell after the
            // loop has moved on.
            const int index = static_cast<int>(i);
            if (Button* b = cell->btnSelect.get()) b->onClick.AddListener(Bind([this, index] { OnClickProfile(index); }));
        }
    }
    SetText(textTitle, TextDataManager::GetText("UI_PROFILE_TITLE", true));
    SetText(textSelect, TextDataManager::GetText("UI_PROFILE_BTN_SELECT", true));
    if (Button* b = btnSelect.get()) b->onClick.AddListener(Bind([this] { OnClickSelect(); }));
    if (Button* b = btnClose.get()) b->onClick.AddListener(Bind([this] { OnClickClose(); }));
}

void UIProfile::OnDestroy() {
    // Cleared only while it still points here, so that destroying an old popup does not unregister
    // a newer one.
    if (instance.get() == this) instance.Reset();
}

void UIProfile::Open() {
    UIPopupBase::Open();
    choice.Open(GameData::myPhotoURL);
    // The current picture's cell is marked; with none in the list no cell is, though the last
    // choice is kept.
    ShowMarks([](const std::string& picture, int) { return picture == GameData::myPhotoURL; });
}

void UIProfile::ShowMarks(const std::function<bool(const std::string& picture, int index)>& marked) {
    for (std::size_t i = 0; i < lstItem.size() && i < choice.pictures.size(); ++i)
        if (UIProfileItem* cell = lstItem[i].get()) cell->SetSelect(marked(choice.pictures[i], static_cast<int>(i)));
}

// Redraws the marks of the whole grid from the choice, which also clears the mark of the cell
// chosen before.
void UIProfile::OnClickProfile(int index) {
    choice.OnClickProfile(index);
    ShowMarks([this](const std::string&, int i) { return choice.IsMarked(i); });
}

void UIProfile::OnClickSelect() {
    // With no cell chosen (the current picture is outside the list) there is nothing to send.
    choice.OnClickSelect(Bind([this] {
        // The player information is updated before the lobby's profile is redrawn, and the popup
        // closes last.
        LobbyLinks::playerInfoUpdateFace();
        if (UILobby* lobby = UILobby::instance.get()) lobby->RefreshProfile();
        OnClickClose();
    }));
}

UIProfile* UIProfile::Get() {
    static Ref<UIProfile> held;
    return LoadOnce(held, RESOURCE_PATH);
}

void UIProfile::RegisterTemplate(Resources& resources) {
    // The package has no face art: the window draws each costume's face by its picture's name.
    for (const std::string& picture : ProfilePictureList(""))
        resources.AddSprite("UIFaceResources/UIFaceCharacter/Icon_" + picture);
    resources.RegisterTemplate(RESOURCE_PATH, [](GameObject& root) {
        auto* popup = root.AddComponent<UIProfile>();
        GameObject& card = PopupFrame(*popup, root, {640, 780}, kProfileOrder);
        popup->textTitle = Text(card, "textTitle", {0, 340}, {500, 60}, 36, kAccent);
        CaptionedButton close = AddButton(card, "btnClose", {275, 340}, {60, 60}, kInset, 30);
        close.caption->text = "\u2715";
        popup->btnClose = close.button;
        GameObject* grid = Object(card, "content", {0, 250}, {600, 500});
        popup->content = grid;
        // The template hangs under the card, not under the content, so the grid holds nothing but
        // the clones.
        GameObject* templ = Engine::Get().Build("item", UIProfileItem::Build, &card.transform());
        templ->SetActive(false);
        popup->item = templ;
        CaptionedButton select = AddButton(card, "btnSelect", {0, -320}, {260, 84}, kGreen, 30);
        popup->btnSelect = select.button;
        popup->textSelect = select.caption;
    });
}

}  // namespace Brindle
