#pragma once
// The in-match options: music and sound volumes, and leaving the match, which is surrendering and
// is allowed on the player's own turn only (on the opponent's the leave button is greyed and a tap
// shows a short note). The confirmation is the system dialog; the match ends on the game server's
// result, not here.
//
//   UIGameOption* option = UIGameOption::Create(canvas);   // hidden
//   option->Open();                                        // the back key closes it
#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"
#include "ui/TweenScale.h"

namespace Brindle {

class UIGameOption : public Platform::Behaviour {
public:
    static constexpr float NOTE_GROW_SEC = 0.2f, NOTE_SHOW_SEC = 1.3f, NOTE_SHRINK_SEC = 0.1f;
    static constexpr Platform::Color disableColor{0.5f, 0.5f, 0.5f, 1};

    Platform::Ref<Platform::Label> lblTitle, lblMusic, lblSoundFx, lblLeaveGame, lblContactSupport;
    Platform::Ref<Platform::Slider> sliderMusic, sliderSound;
    Platform::Ref<Platform::Label> textMusicValue, textSoundValue;
    Platform::Ref<Platform::Button> btnLeaveGame, btnContactSupport, btnClose;
    Platform::Ref<TweenScale> tweenScale;
    Platform::Ref<Platform::Image> imgBg;
    Platform::Ref<Platform::Label> lblMessage;
    Platform::RoutineHandle messageRoutine;

    // The top layer behind the panel (the display's blur). Unset: none.
    std::function<void()> turnOnTopUILayer, turnOffTopUILayer;

    static UIGameOption* Create(Platform::GameObject& parent);
    // "{0}%" of a volume, rounded half to even.
    static std::string Percent(float volume);

    void Open();
    void Close();
    bool IsOpen() const { return gameObject().activeSelf(); }
    void OnClickClose() { Close(); }
    void OnBack() { Close(); }
    void OnClickLeaveGame();
    void OnCompleteOk();
    void OnChangeMusic(float value);
    void OnChangeSound(float value);
    void MessagePopReset();
    void OnClickContactSupport() {}
    void SurrenderGame() {}
    bool IsNoteShown() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Platform::Routine HideNoteProcess();
};

}  // namespace Brindle
