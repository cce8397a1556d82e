#pragma once
// The tutorial layer of the match display: a dark cover, a full-screen tap catcher, a skip button,
// a centre message with a large guide, a speech bubble beside a small guide at the top, and the guide
// pictures that point at parts of the display. It also keeps the per-device hint counters that
// decide in every match whether a one-off hint may still show ("TUTORIAL_0" .. "TUTORIAL_15"), and
// whether the player ever used the hammer.
//
//   auto* overlay = UIGameTutorial::Create(displayCanvas);
//   overlay->LoadTutorialData();
//   if (overlay->IsEnableTutorial(UIGameTutorial::TUTORIAL_PICHY)) { ...; overlay->SetTutorialCompleteOne(5); }
#include <array>
#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/render/Animator.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/ui/Widgets.h"

namespace Brindle {

class UICoverClicker;

class UIGameTutorial : public Platform::Behaviour {
public:
    static UIGameTutorial* instance;

    static constexpr int TUTORIAL_3MATCH = 0, TUTORIAL_VERTICAL = 1, TUTORIAL_HORIZONTAL = 2, TUTORIAL_BOMB = 3,
                         TUTORIAL_CUBE = 4, TUTORIAL_PICHY = 5, TUTORIAL_MOVE1_NUM = 6, TUTORIAL_MOVE2_NUM = 7,
                         TUTORIAL_TURN_TIME = 8, TUTORIAL_EXTRAMOVE = 9, TUTORIAL_BLOCK_BLUE = 10,
                         TUTORIAL_BLOCK_RED = 11, TUTORIAL_BOOSTER_BUTTON = 12, TUTORIAL_HAMMER_BUTTON = 13,
                         TUTORIAL_HAMMER_POSITION = 14, TUTORIAL_PROFERT = 15;
    static constexpr int HINT_COUNT = 16;
    static constexpr const char* USED_HAMMER_KEY = "TUTORIAL_INFORMATION_USED_HAMMER";
    static constexpr float CLOSE_SEC = 0.5f;

    // ---- scene objects ----
    std::array<Platform::Ref<Platform::GameObject>, 6> details;  // guide pictures 6 to 11
    Platform::Ref<UICoverClicker> coverClicker;
    Platform::Ref<Platform::GameObject> cover;
    Platform::Ref<Platform::Button> btnSkip;
    Platform::Ref<Platform::GameObject> centerMsg, bubbleMsg;
    Platform::Ref<Platform::Label> txtDesc, txtBubbleMsg;
    Platform::Ref<Platform::SkeletonAnimation> spineCenterChar, spineTopChar;
    Platform::Ref<Platform::Animator> ani;
    // The skip button's action: the director's skip dialog.
    std::function<void()> onSkip;
    // The bubble's preferred text width; -1 lets it size to the text.
    float bubblePreferredWidth = -1;

    // ---- state ----
    std::array<int, HINT_COUNT> tutorialCompletedNum{};
    int usedHammer = 0;
    Platform::Ref<Platform::GameObject> tutorialBoosterObj;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // ---- hint counters ----
    void LoadTutorialData();
    bool IsEnableTutorial(int tutorialNum_p) const;
    void SetTutorialCompleteOne(int tutorialNum_p);
    void SaveHammerUsed();
    void RemoveTutorialData();
    void AllDelete();
    static std::string HintKey(int tutorialNum_p) { return "TUTORIAL_" + std::to_string(tutorialNum_p); }

    // ---- overlay ----
    void ShowCenterMessageBox(const std::string& str, const std::string& anim, int count);
    void ShowBubbleMessageBox(const std::string& str, const std::string& anim, int count);
    void HideCenterMessageBox();
    void HideBubbleMessageBox();
    void StartGuide(int tutorialNum_p);
    void HideGuide();
    void HideBoosterObj();
    void ShowCoverClicker();
    void HideCoverClicker();
    void Show() { gameObject().SetActive(true); }
    void Hide() { gameObject().SetActive(false); }
    void HideObject();
    void StartClose();
    void OnClickNext();
    void OnClickSkip();

    // Builds the overlay (hidden) over the whole display canvas.
    static UIGameTutorial* Create(Platform::GameObject& parent);

private:
    void HideDetails();
    Platform::Routine CopyBoosterObjectProcess(bool isMyTurn_p, int detailsNum);
    Platform::Routine CloseProcess();
};

}  // namespace Brindle
