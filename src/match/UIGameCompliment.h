#pragma once
// Praise for a big action: four levels by the number of removed blocks, on the panel of the side
// that acted, with the side's character cheering; shown for 1.05 s.
#include <array>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"
#include "ui/UIEffect.h"

namespace Brindle {

// A character's skeleton view on a panel: which character is loaded and what it plays.
class ComplimentCharacterView : public Platform::Behaviour {
public:
    std::string charCode;
    std::string animation;
    bool loop = false;
    float timeScale = 1;
    void LoadCharacter(const std::string& code, float speed) {
        charCode = code;
        timeScale = speed;
    }
    void StartAnimation(const std::string& name, bool isLoop) {
        animation = name;
        loop = isLoop;
    }
};

class UIGameCompliment : public Platform::Behaviour {
public:
    static constexpr float SHOW_SEC = 1.05f;
    static constexpr int LEVEL_COUNT = 4;
    template <class T>
    using Levels = std::array<T, LEVEL_COUNT>;

    Platform::Ref<Platform::GameObject> objMyPanel, objEnemyPanel;
    Platform::Ref<ComplimentCharacterView> charMy, charEnemy;
    Platform::Ref<Platform::Image> imgMyBg, imgEnemyBg;
    Platform::Ref<Platform::Label> txtMyCompliment, txtMyComplimentBottom, txtEnemyCompliment, txtEnemyComplimentBottom;
    Levels<Platform::Color> colorsMyBg{}, colorsMyTopTxtGradiantStart{}, colorsMyTopTxtGradiantEnd{}, colorsMyBottomTxt{},
        colorsMyBottomTxtOutline{};
    Levels<int> fontSizesMyText{48, 52, 56, 60};
    Levels<Platform::Color> colorsEnemyBg{}, colorsEnemyTopTxtGradiantStart{}, colorsEnemyTopTxtGradiantEnd{},
        colorsEnemyBottomTxt{}, colorsEnemyBottomTxtOutline{};
    Levels<int> fontSizesEnemyText{48, 52, 56, 60};
    Levels<Platform::Ref<UIEffect>> effMyBacks, effEnemyBacks;
    int complimentLevel = 1;
    bool isMyTurn = true;

    // Builds the banner (hidden) with both panels under parent.
    static UIGameCompliment* Create(Platform::GameObject& parent);

    void StartCompliment(int complimentLevel, bool isMyTurn);
    void Show() { gameObject().SetActive(true); }
    void Hide() { gameObject().SetActive(false); }
    bool IsShow() const { return gameObject().activeSelf(); }

private:
    Platform::Routine ComplimentProcess();
};

}  // namespace Brindle
