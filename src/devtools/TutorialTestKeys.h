#pragma once
// The tutorial director's developer keys, checked every frame while it exists: on the release of
// P the in-match tutorial's centre box hides; O and I show it with the text at index_test (animation
// "idle01", count 3, or "idle02", count 5) and step forward, at most to the last; L shows the bubble
// box with it (no animation, count 1) and steps back, at least to the first. The boxes are reached
// through the hooks; Attach sets them to the director's in-match overlay and has the director's
// Update run the keys.
//
//   if (TutorialManager* director = TutorialManager::instance) TutorialTestKeys::Attach(*director);
#include <array>
#include <functional>
#include <string>

namespace Brindle {

class TutorialManager;

struct TutorialTestKeys {
    static constexpr std::array<const char*, 8> TEXT_IDS{"TUTORIAL_1001", "TUTORIAL_1002", "TUTORIAL_1003", "TUTORIAL_1005",
                                                         "TUTORIAL_1002", "TUTORIAL_1003", "TUTORIAL_1005", "TUTORIAL_1007"};
    int index_test = 0;
    std::function<void()> hideCenterMessageBox;                                                       // UIGameTutorial::HideCenterMessageBox
    std::function<void(const std::string& textId, const std::string& animation, int count)> showCenterMessageBox;  // ShowCenterMessageBox
    std::function<void(const std::string& textId, const std::string& animation, int count)> showBubbleMessageBox;  // ShowBubbleMessageBox

    // TutorialManager::Update: the keys released this frame.
    void Update();

    // Keys of their own for the director, over its in-match overlay (the one in the scene when it
    // has none).
    static void Attach(TutorialManager& director);
};

}  // namespace Brindle
