/*
 * Builds the prompt once, hidden, and lets each opening refill it. Create makes the whole object
 * tree and wires the buttons, Open stores the caller's callback, loads the texts and shows the
 * root, and every button path ends in Close. The callback and the store address are the only state
 * carried from Open to a later click, so Open has to come before the clicks.
 */
#include "match/UIGameReview.h"

#include <array>

#include "data/TextDataManager.h"
#include "match/UIGameLooks.h"
#include "platform/services/Device.h"
#include "ui/RewardPopupLayout.h"

namespace Brindle {

using Platform::Color;
using Platform::GameObject;

namespace {
constexpr int ORDER = 55;  // over the result screen, under the dialogs
constexpr Color PANEL{0.15f, 0.18f, 0.29f, 0.98f}, REVIEW{0.22f, 0.7f, 0.38f, 1}, CANCEL{0.42f, 0.44f, 0.5f, 1},
                CLOSE{0.75f, 0.25f, 0.3f, 1};

// Falls back to the id itself when there is no text manager, so a label then shows its raw id
// instead of staying blank.
std::string SystemText(const char* id, bool addTag) {
    return TextDataManager::instance ? TextDataManager::GetSystemText(id, addTag) : std::string(id);
}
}  // namespace

UIGameReview* UIGameReview::Create(GameObject& parent) {
    GameObject* root = parent.AddChild("UIGameReview");
    root->SetActive(false);
    root->AddComponent<Platform::RectTransform>()->SetStretch();
    auto* canvas = root->AddComponent<Platform::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = ORDER;
    auto* review = root->AddComponent<UIGameReview>();
    GameObject* dim = root->AddChild("imgDim");
    dim->AddComponent<Platform::RectTransform>()->SetStretch();
    dim->AddComponent<Platform::Image>()->color = {0, 0, 0, 0.5f};
    UIGameLooks::AddPanel(*root, "imgPanel", {600, 560}, PANEL);
    review->txtTitle = AddPlacedLabel(*root, "txtTitle", {0, 200}, {500, 64}, 40);
    review->txtContent = AddPlacedLabel(*root, "txtContent", {0, 90}, {540, 90}, 30);
    review->txtContent2 = AddPlacedLabel(*root, "txtContent2", {0, 10}, {540, 70}, 26);
    // Each row carries a pointer to the member it fills, so one loop can create the object, store
    // the button in the right field and add its caption.
    struct Made {
        const char* name;
        Platform::Vector2 at, size;
        Color color;
        Platform::Ref<Platform::Button>* button;
    };
    std::array<Platform::Label*, 3> captions{};
    const Made made[3] = {{"btnReview", {0, -110}, {420, 90}, REVIEW, &review->btnReview},
                          {"btnCancel", {0, -215}, {420, 80}, CANCEL, &review->btnCancel},
                          {"btnClose", {255, 235}, {70, 70}, CLOSE, &review->btnClose}};
    for (std::size_t i = 0; i < 3; ++i) {
        GameObject* object = AddPlacedChild(*root, made[i].name, made[i].at, made[i].size);
        *made[i].button = UIGameLooks::MakeButton(*object, made[i].color);
        captions[i] = AddPlacedLabel(*object, "txtCaption", {0, 0}, made[i].size, 32);
    }
    // The captions follow the row order of the table above: 0 is review, 1 is cancel, 2 is close.
    // Reordering the rows means changing these indexes too.
    review->txtReview = captions[0];
    review->txtCancel = captions[1];
    // A fixed letter that Open does not replace, unlike the other two captions.
    captions[2]->text = std::string(1, 'X');
    review->btnReview->onClick.AddListener(review->Bind([review] { review->OnClickReview(); }));
    review->btnCancel->onClick.AddListener(review->Bind([review] { review->OnClickCancel(); }));
    review->btnClose->onClick.AddListener(review->Bind([review] { review->OnClickCancel(); }));
    return review;
}

// Replaces the callback of an earlier opening. An empty one is allowed, because Close tests it
// before calling.
void UIGameReview::Open(OnClickButton onClickClose_p) {
    onClickClose = std::move(onClickClose_p);
    reviewURL = SystemText("UI_GLOBAL_REVIEW_URL_AOS", false);
    if (txtTitle) txtTitle->text = SystemText("UI_GLOBAL_REVIEW_TITLE", true);
    if (txtContent) txtContent->text = SystemText("UI_GLOBAL_REVIEW_DESC", true);
    if (txtContent2) txtContent2->text = SystemText("UI_GLOBAL_REVIEW_DESC2", true);
    if (txtReview) txtReview->text = SystemText("UI_GLOBAL_REVIEW_OK", true);
    if (txtCancel) txtCancel->text = SystemText("UI_GLOBAL_REVIEW_CANCEL", true);
    gameObject().SetActive(true);
}

void UIGameReview::OnClickReview() {
    Platform::DeviceInfo::Get().OpenAddress(reviewURL);
    Close();
}

// The callback runs while the prompt is still active, so IsOpen() returns true inside it; the root
// is hidden only afterwards.
void UIGameReview::Close() {
    if (onClickClose) onClickClose();
    gameObject().SetActive(false);
}

}  // namespace Brindle
