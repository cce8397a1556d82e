/*
 * Builds and runs the chat panel and the speech bubbles. Opening the panel refreshes its texts,
 * its mute switch and its rows, which are copied from one template the first time. A tap on a row
 * or an emotion passes the choice to GamePlay and closes the panel, while the mute switch writes
 * straight to GameOptions. A bubble is independent of the panel: it is given a text, then grows,
 * stays and shrinks in a routine.
 */
#include "match/UIGameChat.h"

#include "data/GameOptions.h"
#include "data/TextDataManager.h"
#include "data/Timer.h"
#include "match/GamePlay.h"
#include "match/UIGame.h"
#include "match/UIGameLooks.h"
#include "platform/engine/AndroidBackKey.h"
#include "ui/RewardPopupLayout.h"

namespace Brindle {

using Platform::Color;
using Platform::GameObject;
using Platform::Vector2;

namespace {
constexpr int ORDER = 45;  // over the display's canvases, under the result screen
constexpr Color PANEL{0.15f, 0.18f, 0.29f, 0.98f}, ROW{0.24f, 0.28f, 0.42f, 1}, CHECK{0.3f, 0.85f, 0.45f, 1};
// Distance from one row to the next. The row buttons are 8 lower than this, which leaves the gap
// between them.
constexpr float ROW_HEIGHT = 62;

Platform::Button* TappableButton(GameObject& object, Color color) { return UIGameLooks::MakeButton(object, color); }

// Reuses the object's RectTransform if it has one and adds one otherwise.
void Stretch(GameObject& object) {
    auto* rect = object.transform().rectTransform();
    (rect ? rect : object.AddComponent<Platform::RectTransform>())->SetStretch();
}
}  // namespace

// ---- UIGameChatContent ----

void UIGameChatContent::RefreshData(int txtIndex_p) {
    // The index is stored because OnClickChat sends it, not the text. Without a TextDataManager
    // the row shows a key such as GAME_CHAT_CONTENT_3.
    txtIndex = txtIndex_p;
    if (txtChat) txtChat->text = TextDataManager::instance ? TextDataManager::GetGameChatText(txtIndex) : "GAME_CHAT_CONTENT_" + std::to_string(txtIndex);
}

void UIGameChatContent::OnClickChat() {
    if (GamePlay* play = GamePlay::instance) play->OnSend_Chat(txtIndex);
    // Runs even when there is no GamePlay to send to, so a tap closes the panel either way.
    if (onChosen) onChosen();
}

// ---- UIGameChat ----

UIGameChat* UIGameChat::Create(GameObject& parent) {
    GameObject* root = parent.AddChild("UIGameChat");
    // Deactivated before the components are added, so the panel is built hidden and OnEnable's
    // back key entry waits for Open.
    root->SetActive(false);
    root->AddComponent<Platform::RectTransform>()->SetStretch();
    auto* canvas = root->AddComponent<Platform::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = ORDER;
    auto* chat = root->AddComponent<UIGameChat>();

    // The dimmed display takes the touches meant for the board.
    GameObject* dim = root->AddChild("imgDim");
    Stretch(*dim);
    dim->AddComponent<Platform::Image>()->color = {0, 0, 0, 0.5f};
    UIGameLooks::AddPanel(*root, "imgPanel", {620, 900}, PANEL, {0, 40});
    chat->txtTitle = AddPlacedLabel(*root, "txtTitle", {0, 440}, {500, 60}, 40);
    GameObject* close = AddPlacedChild(*root, "btnClose", {265, 440}, {70, 70});
    chat->btnClose = TappableButton(*close, {0.75f, 0.25f, 0.3f, 1});
    AddPlacedLabel(*close, "txtX", {0, 0}, {70, 70}, 40)->text = "X";

    // The emotions in a row: happy, confusion, curious, special.
    static constexpr const char* kGlyphs[4] = {"\u263a", "?", "!", "\u2605"};
    static constexpr Color kColours[4] = {{1, 0.8f, 0.25f, 1}, {0.6f, 0.45f, 0.9f, 1}, {0.25f, 0.75f, 0.8f, 1}, {0.95f, 0.4f, 0.6f, 1}};
    for (int i = 0; i < 4; ++i) {
        // The centres lie at -210, -70, 70 and 210; with buttons 110 wide that leaves gaps of 30.
        GameObject* button = AddPlacedChild(*root, ("btnEmotion" + std::to_string(i)).c_str(), {-210 + 140.0f * static_cast<float>(i), 330}, {110, 110});
        chat->btnEmotions[static_cast<std::size_t>(i)] = TappableButton(*button, kColours[i]);
        AddPlacedLabel(*button, "txtEmotion", {0, 0}, {110, 110}, 56, PANEL)->text = kGlyphs[i];
    }

    // The lines, from the template row down.
    GameObject* list = AddPlacedChild(*root, "scrollRect", {0, -60}, {560, 8 * ROW_HEIGHT});
    chat->scrollRect = list->GetComponent<Platform::RectTransform>();
    // The list is 496 high, so its top is at 248 and the first row's centre at 3.5 * 62 = 217.
    // Seven steps of 62 further down, the eighth row is centred at -217, which fills the list
    // evenly.
    GameObject* row = AddPlacedChild(*list, "UIPlayerInfoContent", {0, 3.5f * ROW_HEIGHT}, {560, ROW_HEIGHT - 8});
    auto* content = row->AddComponent<UIGameChatContent>();
    content->btnClickChat = TappableButton(*row, ROW);
    content->txtChat = AddPlacedLabel(*row, "txtChat", {0, 0}, {540, ROW_HEIGHT - 8}, 28);
    // This single row becomes uiContents[0]; RefreshContentsProcess takes its size, position and
    // font size for the others.
    chat->uiContents.push_back(content);

    // The mute switch under the lines.
    GameObject* mute = AddPlacedChild(*root, "tgMute", {-200, -370}, {56, 56});
    chat->tgMute = mute->AddComponent<Platform::Toggle>();
    auto* box = mute->AddComponent<Platform::Image>();
    box->sprite = UIGameLooks::PanelSprite();
    box->color = ROW;
    chat->tgMute->targetGraphic = box;
    // Open finds this object by the name "imgCheck", so the name has to stay the same in both
    // places.
    GameObject* check = &UIGameLooks::AddPanel(*mute, "imgCheck", {36, 36}, CHECK)->gameObject();
    check->SetActive(false);
    // The switch gets two listeners: this one shows the tick, the one added further down stores
    // the setting. Both hold a Ref and test it, so a call after the object is gone does nothing.
    chat->tgMute->onValueChanged.AddListener([ref = Platform::Ref<GameObject>(check)](bool on) {
        if (GameObject* c = ref.get()) c->SetActive(on);
    });
    chat->txtMute = AddPlacedLabel(*root, "txtMute", {40, -370}, {400, 56}, 30);
    chat->txtMute->alignment = Platform::Label::Alignment::MiddleLeft;

    chat->btnClose->onClick.AddListener(chat->Bind([chat] { chat->Close(); }));
    // The order has to match btnEmotions and EMOTIONS: button 1 calls OnClickConfusion, which
    // sends entry 1.
    const std::array<void (UIGameChat::*)(), 4> handlers{&UIGameChat::OnClickHappy, &UIGameChat::OnClickConfusion,
                                                         &UIGameChat::OnClickCurious, &UIGameChat::OnClickSpecial};
    for (std::size_t i = 0; i < 4; ++i)
        chat->btnEmotions[i]->onClick.AddListener(chat->Bind([chat, h = handlers[i]] { (chat->*h)(); }));
    chat->tgMute->onValueChanged.AddListener([ref = Platform::Ref<UIGameChat>(chat)](bool on) {
        if (UIGameChat* c = ref.get()) c->OnClickMute(on);
    });
    return chat;
}

void UIGameChat::OnEnable() {
    // The back key closes the panel while it is enabled. The game object is the key of the entry,
    // and OnDisable removes it by the same object.
    if (auto* keys = Platform::AndroidBackKey::instance) keys->AddEvent(&gameObject(), Bind([this] { Close(); }), "OnBack");
}

void UIGameChat::OnDisable() {
    if (auto* keys = Platform::AndroidBackKey::instance) keys->RemoveEvent(&gameObject());
}

void UIGameChat::Open() {
    gameObject().SetActive(true);
    if (txtTitle) txtTitle->text = UIGame::GetText("GAME_CHAT_UI_TITLE");
    if (txtMute) txtMute->text = UIGame::GetText("GAME_CHAT_UI_MUTE");
    // The switch shows the stored setting; setting it is no change of it.
    if (tgMute) {
        // With a notification, the listeners would run and OnClickMute would write the setting
        // back to GameOptions.
        tgMute->SetIsOnWithoutNotify(GameOptions::GetGameChatMute());
        // The listener that normally shows the tick was not called, so the tick is set by hand to
        // match the switch.
        if (Platform::Transform* check = tgMute->transform().Find("imgCheck")) check->gameObject().SetActive(tgMute->isOn());
    }
    RefreshContents();
}

void UIGameChat::Close() { gameObject().SetActive(false); }

void UIGameChat::OnClickMute(bool value) { GameOptions::SetGameChatMute(value); }

// index has to be 0 to 3, since it goes into EMOTIONS unchecked; the four click handlers pass
// exactly these. The panel closes whether or not there was a GamePlay to send to.
void UIGameChat::SendEmotion(int index) {
    if (GamePlay* play = GamePlay::instance) play->OnSend_Emotion(EMOTIONS[static_cast<std::size_t>(index)]);
    Close();
}

void UIGameChat::RefreshContents() { StartRoutine("RefreshContentsProcess", [this] { return RefreshContentsProcess(); }); }

// Contains no wait, so once it runs, the rows are completed and filled in one pass. Without the
// template row it ends with nothing changed.
Platform::Routine UIGameChat::RefreshContentsProcess() {
    UIGameChatContent* first = uiContents.empty() ? nullptr : uiContents[0].get();
    if (!first) co_return;
    GameObject* list = first->gameObject().parent();
    // Creates just the rows that are missing: seven the first time, none on later openings.
    while (static_cast<int>(uiContents.size()) < CHAT_LINES) {
        GameObject* copy = list->AddChild("UIPlayerInfoContent: " + std::to_string(uiContents.size()));
        auto* rect = copy->AddComponent<Platform::RectTransform>();
        const auto* model = first->transform().rectTransform();
        rect->sizeDelta = model->sizeDelta;
        // The list's size before the push is the new row's index. With three rows present, the
        // fourth lands at 217 - 3 * 62 = 31.
        rect->anchoredPosition = {model->anchoredPosition.x, model->anchoredPosition.y - ROW_HEIGHT * static_cast<float>(uiContents.size())};
        auto* content = copy->AddComponent<UIGameChatContent>();
        content->btnClickChat = TappableButton(*copy, ROW);
        // Taking 20 off the row's width of 560 gives 540, the width of the template's own label.
        content->txtChat = AddPlacedLabel(*copy, "txtChat", {0, 0}, model->sizeDelta - Vector2{20, 0}, first->txtChat ? first->txtChat->fontSize : 28);
        uiContents.push_back(content);
    }
    for (std::size_t i = 0; i < uiContents.size(); ++i) {
        UIGameChatContent* row = uiContents[i].get();
        if (!row) continue;
        row->gameObject().SetActive(true);
        row->RefreshData(static_cast<int>(i));
        // A row without a button still shows its text, it just gets no tap handling.
        if (!row->btnClickChat) continue;
        row->onChosen = Bind([this] { Close(); });
        // This runs at each opening; without the removal the listeners would add up, and after the
        // second opening one tap would send the line twice.
        row->btnClickChat->onClick.RemoveAllListeners();
        row->btnClickChat->onClick.AddListener(row->Bind([row] { row->OnClickChat(); }));
    }
}

// ---- UIGameChatBox ----

UIGameChatBox* UIGameChatBox::Create(GameObject& parent, const char* name, bool isFlip, Vector2 at) {
    GameObject* root = AddPlacedChild(parent, name, at, {300, 90});
    auto* box = root->AddComponent<UIGameChatBox>();
    box->isFlip = isFlip;
    box->sprChatBox = UIGameLooks::AddPanel(*root, "sprChatBox", {300, 90}, {1, 1, 1, 0.95f});
    // The tail points down at the speaker's figure.
    UIGameLooks::AddPanel(*root, "sprTail", {26, 26}, {1, 1, 1, 0.95f}, {-100, -42})->transform().SetLocalEulerAngles({0, 0, 45});
    box->textChat = AddPlacedLabel(*root, "textChat", {0, 0}, {280, 80}, 26, {0.1f, 0.12f, 0.2f, 1});
    // The bubble is mirrored; its text reads the right way round.
    if (isFlip) box->textChat->transform().SetLocalScale({-1, 1, 1});
    return box;
}

// Hidden until the first message; StartChatbox activates the object.
void UIGameChatBox::Awake() { gameObject().SetActive(false); }

void UIGameChatBox::StartChatbox(const std::string& msg) {
    // Scaled to nothing before it is activated, so the bubble does not flash at full size or with
    // its old text.
    transform().SetLocalScale({0, 0, 0});
    gameObject().SetActive(true);
    if (textChat) textChat->text = msg;
    // The full-size scale that the routine multiplies; a negative x mirrors the bubble through the
    // whole animation.
    tmpVec = isFlip ? Platform::Vector3{-1, 1, 1} : Platform::Vector3{1, 1, 1};
    StartRoutine("ChatboxProcess", [this] { return ChatboxProcess(); });
}

// Takes about 1.9 s: 0.2 growing, 1.5 standing, 0.2 shrinking. The same timer is restarted for the
// second phase.
Platform::Routine UIGameChatBox::ChatboxProcess() {
    Timer timer;
    timer.StartTime(GROW_SEC, 1, 0, false);
    while (!timer.IsEndTime()) {
        // At an eased value of 0.5 a flipped bubble has the scale -0.5, 0.5, 0.5, so it grows
        // without turning round.
        transform().SetLocalScale(tmpVec * timer.GetEaseOutValue(1));
        co_await Platform::NextFrame();
    }
    // The loop can end before the eased value reaches 1, so the full size is set exactly.
    transform().SetLocalScale(tmpVec);
    co_await Platform::WaitForSeconds(SHOW_SEC);
    timer.StartTime(SHRINK_SEC, 1, 0, false);
    while (!timer.IsEndTime()) {
        // Runs the scale backwards: an eased value of 0.25 leaves three quarters of the size.
        transform().SetLocalScale(tmpVec * (1 - timer.GetEaseInValue(1)));
        co_await Platform::NextFrame();
    }
    // The bubble vanishes by scale alone; its object stays active until something else deactivates
    // it.
    transform().SetLocalScale({0, 0, 0});
}

}  // namespace Brindle
