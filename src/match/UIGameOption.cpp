/*
 * Builds and runs the in-match settings panel: two volume sliders, a support button and a button
 * to leave the game. Open loads the current volumes and captions, and slider moves go straight to
 * the AudioManager. Leaving works only in the player's own turn, through a confirmation popup that
 * leads to OnCompleteOk; at other times the button raises a note that grows, waits and shrinks
 * away. The note's active flag is the shared state that tells the methods whether it is up, and
 * MessagePopReset clears it whenever the panel opens or closes or the turn comes back.
 */
#include "match/UIGameOption.h"

#include <cmath>

#include "data/AudioManager.h"
#include "data/TextDataManager.h"
#include "match/GamePlay.h"
#include "match/MatchTutorial.h"
#include "match/UIGame.h"
#include "match/UIGameLooks.h"
#include "net/socket/MatchServerLink.h"
#include "platform/engine/AndroidBackKey.h"
#include "ui/RewardPopupLayout.h"
#include "ui/UISystemPopup.h"

namespace Brindle {

using Platform::Color;
using Platform::GameObject;
using Platform::Vector2;

namespace {
constexpr int ORDER = 45;  // over the display's canvases, under the result screen and the dialogs
constexpr Color PANEL{0.15f, 0.18f, 0.29f, 0.98f}, TRACK{0.08f, 0.1f, 0.16f, 1}, FILL{0.3f, 0.6f, 0.95f, 1},
                LEAVE{0.85f, 0.3f, 0.25f, 1}, SUPPORT{0.35f, 0.4f, 0.55f, 1}, NOTE{0.1f, 0.12f, 0.2f, 0.95f};

Platform::Button* PanelButton(GameObject& parent, const char* name, Vector2 at, Vector2 size, Color color, Platform::Image** image = nullptr) {
    GameObject* object = AddPlacedChild(parent, name, at, size);
    Platform::Button* button = UIGameLooks::MakeButton(*object, color);
    if (image) *image = object->GetComponent<Platform::Image>();
    return button;
}

// A track with a handle riding on it; a press or drag on the track sets the value.
Platform::Slider* VolumeSlider(GameObject& parent, const char* name, float y) {
    GameObject* object = AddPlacedChild(parent, name, {-40, y}, {360, 40});
    auto* track = object->AddComponent<Platform::Image>();
    track->sprite = UIGameLooks::PanelSprite();
    track->color = TRACK;
    auto* slider = object->AddComponent<Platform::Slider>();
    slider->targetGraphic = track;
    GameObject* handle = object->AddChild("Handle");
    auto* rect = handle->AddComponent<Platform::RectTransform>();
    // Anchored to the middle of the track's left edge; the slider moves it through handleRect.
    rect->SetAnchors({0, 0.5f}, {0, 0.5f});
    rect->sizeDelta = {44, 56};
    auto* knob = handle->AddComponent<Platform::Image>();
    knob->sprite = UIGameLooks::PanelSprite();
    knob->color = FILL;
    // The knob ignores touches, so a press on it reaches the track beneath, which carries the
    // slider.
    knob->raycastTarget = false;
    slider->handleRect = rect;
    return slider;
}
}  // namespace

// Expects a volume from 0 to 1. For example 0.125 is 12.5 and gives "12%", while 0.375 is 37.5 and
// gives "38%".
std::string UIGameOption::Percent(float volume) {
    // nearbyint rounds halves to the even neighbour under the default rounding mode.
    return std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(volume) * 100))) + "%";
}

UIGameOption* UIGameOption::Create(GameObject& parent) {
    GameObject* root = parent.AddChild("UIGameOption");
    // Switched off before anything is added, so the panel is built closed and appears only through
    // Open.
    root->SetActive(false);
    root->AddComponent<Platform::RectTransform>()->SetStretch();
    auto* canvas = root->AddComponent<Platform::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = ORDER;
    auto* option = root->AddComponent<UIGameOption>();

    GameObject* dim = root->AddChild("imgDim");
    dim->AddComponent<Platform::RectTransform>()->SetStretch();
    dim->AddComponent<Platform::Image>()->color = {0, 0, 0, 0.4f};
    option->imgBg = UIGameLooks::AddPanel(*root, "imgBg", {600, 640}, PANEL, {0, 20});
    option->lblTitle = AddPlacedLabel(*root, "lblTitle", {0, 280}, {480, 64}, 42);
    option->btnClose = PanelButton(*root, "btnClose", {255, 280}, {70, 70}, {0.75f, 0.25f, 0.3f, 1});
    AddPlacedLabel(option->btnClose->gameObject(), "txtX", {0, 0}, {70, 70}, 40)->text = "X";

    option->lblMusic = AddPlacedLabel(*root, "lblMusic", {-40, 190}, {360, 44}, 30);
    option->sliderMusic = VolumeSlider(*root, "sliderMusic", 140);
    option->textMusicValue = AddPlacedLabel(*root, "textMusicValue", {210, 140}, {110, 44}, 30);
    option->lblSoundFx = AddPlacedLabel(*root, "lblSoundFx", {-40, 60}, {360, 44}, 30);
    option->sliderSound = VolumeSlider(*root, "sliderSound", 10);
    option->textSoundValue = AddPlacedLabel(*root, "textSoundValue", {210, 10}, {110, 44}, 30);

    option->btnContactSupport = PanelButton(*root, "btnContactSupport", {0, -100}, {420, 84}, SUPPORT);
    option->lblContactSupport = AddPlacedLabel(option->btnContactSupport->gameObject(), "lblContactSupport", {0, 0}, {400, 70}, 30);
    Platform::Image* leaveImage = nullptr;
    option->btnLeaveGame = PanelButton(*root, "btnLeaveGame", {0, -210}, {420, 84}, LEAVE, &leaveImage);
    option->lblLeaveGame = AddPlacedLabel(option->btnLeaveGame->gameObject(), "lblLeaveGame", {0, 0}, {400, 70}, 32);

    // The note over the leave button, grown by its tween.
    GameObject* note = AddPlacedChild(*root, "objMessage", {0, -300}, {520, 70});
    auto* noteImage = note->AddComponent<Platform::Image>();
    noteImage->sprite = UIGameLooks::PanelSprite();
    noteImage->color = NOTE;
    noteImage->raycastTarget = false;
    option->lblMessage = AddPlacedLabel(*note, "lblMessage", {0, 0}, {500, 60}, 26);
    option->tweenScale = note->AddComponent<TweenScale>();
    // An inactive note means that none is showing; IsNoteShown relies on this.
    note->SetActive(false);

    option->btnClose->onClick.AddListener(option->Bind([option] { option->OnClickClose(); }));
    option->btnLeaveGame->onClick.AddListener(option->Bind([option] { option->OnClickLeaveGame(); }));
    option->btnContactSupport->onClick.AddListener(option->Bind([option] { option->OnClickContactSupport(); }));
    // The slider listeners take a value, so they hold a Ref and check it themselves: a change that
    // arrives once the option is gone does nothing.
    option->sliderMusic->onValueChanged.AddListener([ref = Platform::Ref<UIGameOption>(option)](float v) {
        if (UIGameOption* o = ref.get()) o->OnChangeMusic(v);
    });
    option->sliderSound->onValueChanged.AddListener([ref = Platform::Ref<UIGameOption>(option)](float v) {
        if (UIGameOption* o = ref.get()) o->OnChangeSound(v);
    });
    return option;
}

void UIGameOption::OnEnable() {
    MessagePopReset();
    // The back key is claimed only while the panel is active: the entry is filed under this object
    // and OnDisable removes it by the same key.
    if (auto* keys = Platform::AndroidBackKey::instance) keys->AddEvent(&gameObject(), Bind([this] { OnBack(); }), "OnBack");
}

void UIGameOption::OnDisable() {
    MessagePopReset();
    if (auto* keys = Platform::AndroidBackKey::instance) keys->RemoveEvent(&gameObject());
}

void UIGameOption::Open() {
    // Paired with turnOffTopUILayer in Close.
    if (turnOnTopUILayer) turnOnTopUILayer();
    gameObject().SetActive(true);
    AudioManager* audio = AudioManager::instance.get();
    // Without an AudioManager the panel shows the base volumes.
    const float music = audio ? audio->volume_bgm : AudioManager::BASE_VOLUME_BGM;
    const float sound = audio ? audio->volume_sound : AudioManager::BASE_VOLUME_SOUND;
    // Set without notifying, as onValueChanged would write the volume just read back to the
    // AudioManager. The percent labels therefore do not follow by themselves and are filled at the
    // end.
    if (sliderMusic) sliderMusic->SetValueWithoutNotify(music);
    if (sliderSound) sliderSound->SetValueWithoutNotify(sound);
    if (TextDataManager::instance) {
        struct Caption {
            Platform::Label* label;
            const char* id;
        };
        // Captions are fetched at each opening; without a TextDataManager the labels keep the text
        // they had.
        for (const Caption& c : {Caption{lblTitle.get(), "UI_SETTING_TITLE"}, Caption{lblMusic.get(), "UI_SETTING_MUSIC"},
                                 Caption{lblSoundFx.get(), "UI_SETTING_SOUND_FX"},
                                 Caption{lblContactSupport.get(), "UI_SETTING_CONTACT_SUPPORT"},
                                 Caption{lblLeaveGame.get(), "UI_SETTING_LEAVE_GAME"},
                                 Caption{lblMessage.get(), "UI_GAME_SETTING_LEAVE_DESC"}})
            if (c.label) c.label->text = TextDataManager::GetText(c.id, true);
    }
    if (textMusicValue) textMusicValue->text = Percent(music);
    if (textSoundValue) textSoundValue->text = Percent(sound);
}

void UIGameOption::Close() {
    // A second Close does nothing, so turnOffTopUILayer is not called for a panel that is already
    // closed.
    if (!gameObject().activeSelf()) return;
    if (turnOffTopUILayer) turnOffTopUILayer();
    gameObject().SetActive(false);
}

bool UIGameOption::IsNoteShown() const { return tweenScale && tweenScale->gameObject().activeSelf(); }

void UIGameOption::OnClickLeaveGame() {
    GamePlay* play = GamePlay::instance;
    // In the player's own turn the click asks for confirmation: staying has no callback, leaving
    // calls OnCompleteOk. The note below belongs to the opponent's turn only.
    if (play && play->IsMyTurn()) {
        if (auto* popup = UISystemPopup::instance)
            popup->Open(UIGame::GetText("UI_POPUP_TITLE_LEAVE_GAME"), UIGame::GetText("UI_POPUP_DESC_LEAVE_GAME"),
                        UIGame::GetText("UI_POPUP_BTN_STAY"), nullptr, UIGame::GetText("UI_POPUP_BTN_LEAVE"),
                        Bind([this] { OnCompleteOk(); }));
        return;
    }
    // Further clicks while the note is up are ignored, so its growth and waiting time are not
    // restarted.
    if (IsNoteShown() || !tweenScale) return;
    tweenScale->gameObject().SetActive(true);
    tweenScale->mDuration = NOTE_GROW_SEC;
    // The waiting time starts only once the note has fully grown. A timer still running is stopped
    // first, so just one can hide the note.
    tweenScale->Play(Bind([this] {
        if (messageRoutine.running()) StopRoutine(messageRoutine);
        messageRoutine = StartRoutine(HideNoteProcess());
    }));
}

Platform::Routine UIGameOption::HideNoteProcess() {
    co_await Platform::WaitForSeconds(NOTE_SHOW_SEC);
    // The note may have been reset during the wait. While it shrinks it is still active, so clicks
    // stay ignored until the callback switches it off.
    if (!IsNoteShown()) co_return;
    tweenScale->mDuration = NOTE_SHRINK_SEC;
    tweenScale->PlayReverse(Bind([this] {
        if (tweenScale) tweenScale->gameObject().SetActive(false);
    }));
}

void UIGameOption::OnCompleteOk() {
    GamePlay* play = GamePlay::instance;
    // Asked again because the turn can pass while the popup is open; in that case nothing is
    // surrendered and the panel merely closes.
    if (play && play->IsMyTurn()) {
        play->screen().StopBgm(false);
        if (MatchTutorial::Get().IsTutorialing()) {
            // The tutorial is ended right here as a loss by giving up, whereas a networked match
            // only sends the surrender request.
            play->StartGameEnd(GameResult::LOSE, GameOverType::GIVEUP, 0.1f);
            MatchTutorial::Get().GiveupTutoral();
        } else if (auto* link = MatchServerLink::current()) {
            link->RequestSurrenderGame();
        }
    }
    Close();
}

// Both slider handlers apply the value at once, so the change is heard during the drag, and
// without an AudioManager only the label moves.
void UIGameOption::OnChangeMusic(float value) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->SetVolumeBGM(value);
    if (textMusicValue) textMusicValue->text = Percent(value);
}

void UIGameOption::OnChangeSound(float value) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->SetVolumeSound(value);
    if (textSoundValue) textSoundValue->text = Percent(value);
}

// Ends the note in whichever phase it is: the tween is stopped while it grows or shrinks, and the
// routine while it waits. With no note up it changes nothing, so Update can call it every frame.
void UIGameOption::MessagePopReset() {
    if (IsNoteShown()) {
        tweenScale->TweenStop();
        tweenScale->gameObject().SetActive(false);
    }
    if (messageRoutine.running()) StopRoutine(messageRoutine);
}

// Checks the turn every frame, so the button changes its look as soon as the turn passes, even
// with the panel open. Greying is only a look: the button stays clickable, because a click out of
// turn is what raises the note.
void UIGameOption::Update() {
    GamePlay* play = GamePlay::instance;
    const bool mine = play && play->IsMyTurn();
    const Color tint = mine ? Color::white() : disableColor;
    // The button's look is its image's colour: white shows it as built, the tint greys it.
    if (btnLeaveGame)
        if (auto* image = btnLeaveGame->gameObject().GetComponent<Platform::Image>())
            image->color = {LEAVE.r * tint.r, LEAVE.g * tint.g, LEAVE.b * tint.b, 1};
    if (lblLeaveGame) lblLeaveGame->color = tint;
    // The note says why leaving is not possible now, so it goes once the player's turn begins.
    if (mine) MessagePopReset();
}

}  // namespace Brindle
