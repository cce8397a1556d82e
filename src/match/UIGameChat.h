#pragma once
// The in-match chat: eight fixed lines, four emotions and the mute switch, opened by the
// display's emoticon button; and the speech bubble each side's lines show in. What is chosen is
// sent on the game link and shown on the player's own side at once.
//
//   UIGameChat* chat = UIGameChat::Create(canvas);   // hidden
//   chat->Open();                                    // a tap on a line sends it and closes
//   UIGameChatBox* bubble = UIGameChatBox::Create(parent, "ChatBoxEnemy", true, {0, 200});
//   bubble->StartChatbox("Good luck!");              // grows 0.2 s, stays 1.5 s, shrinks 0.2 s
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class UIGameChatContent : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Button> btnClickChat;
    Platform::Ref<Platform::Label> txtChat;
    int txtIndex = 0;
    std::function<void()> onChosen;  // the panel closes

    void RefreshData(int txtIndex_p);
    void OnClickChat();
};

class UIGameChat : public Platform::Behaviour {
public:
    static constexpr int CHAT_LINES = 8;
    // The emotion buttons' animations, in button order.
    static constexpr std::array<const char*, 4> EMOTIONS{"front_emotion_happy", "front_emotion_confusion",
                                                         "front_emotion_curious", "front_emotion_special"};

    Platform::Ref<Platform::Label> txtTitle, txtMute;
    Platform::Ref<Platform::Button> btnClose;
    Platform::Ref<Platform::Toggle> tgMute;
    std::array<Platform::Ref<Platform::Button>, 4> btnEmotions;
    Platform::Ref<Platform::RectTransform> scrollRect;
    std::vector<Platform::Ref<UIGameChatContent>> uiContents;  // [0] the template row

    // Builds the panel (hidden) over the whole canvas.
    static UIGameChat* Create(Platform::GameObject& parent);

    void Open();
    void Close();
    bool IsOpen() const { return gameObject().activeSelf(); }
    void OnClickHappy() { SendEmotion(0); }
    void OnClickConfusion() { SendEmotion(1); }
    void OnClickCurious() { SendEmotion(2); }
    void OnClickSpecial() { SendEmotion(3); }
    void OnClickMute(bool value);
    void RefreshContents();

    void OnEnable() override;
    void OnDisable() override;

private:
    void SendEmotion(int index);
    Platform::Routine RefreshContentsProcess();
};

class UIGameChatBox : public Platform::Behaviour {
public:
    static constexpr float GROW_SEC = 0.2f, SHOW_SEC = 1.5f, SHRINK_SEC = 0.2f;

    Platform::Ref<Platform::Image> sprChatBox;
    Platform::Ref<Platform::Label> textChat;
    bool isFlip = false;
    Platform::Vector3 tmpVec{1, 1, 1};

    // Builds a bubble under parent at the given place; a flipped one is mirrored (its text is not).
    static UIGameChatBox* Create(Platform::GameObject& parent, const char* name, bool isFlip, Platform::Vector2 at);

    void Awake() override;
    void StartChatbox(const std::string& msg);

private:
    Platform::Routine ChatboxProcess();
};

}  // namespace Brindle
