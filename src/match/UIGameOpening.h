#pragma once
// The players' panel that stays for the whole match (names, flags, faces, the figures that play the
// emotions, turn marks, first-turn badges, slow-network icons) and the opening show that plays once
// before the first turn: names, boosters and cards, fever banners, the skill buttons lifted over
// the cover, the league's rule and a coin toss that lands on the side that moves first.
//
//   UIGameOpening* opening = UIGameOpening::Create(canvas);
//   opening->StartSetFirstTurn();          // IsShowing() until its timeline closes it (about 5 s)
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Widgets.h"
#include "ui/UIEffect.h"
#include "ui/UIFace.h"

namespace Brindle {

class UIGameSkillButton;

// A character figure and the animation it plays.
struct UICharacterFigure {
    Platform::Ref<Platform::GameObject> view;
    Platform::Ref<Platform::Label> glyph;  // what the figure shows for its animation
    std::string character, animation;
    float timeScale = 1;
};

class UIGameCharacterInfo : public Platform::Behaviour {
public:
    static constexpr float NAME_WIDTH = 150;
    static constexpr int NAME_FITTING_FRAMES = 5;
    static constexpr float EMOTION_SEC = 2.0f;  // how long a figure plays an emotion

    Platform::Ref<Platform::Label> txtMyName;
    Platform::Ref<Platform::Image> imgMyNation;
    Platform::Ref<UIFace> uiMyFace;
    UICharacterFigure uiCharacter;
    std::vector<Platform::Ref<UIEffect>> effMyTurns;
    Platform::Ref<Platform::GameObject> imgMyFirstIcon;
    Platform::Ref<Platform::Label> txtEnemyName;
    Platform::Ref<Platform::Image> imgEnemyNation;
    Platform::Ref<UIFace> uiEnemyFace;
    UICharacterFigure uiCharacterEnemy;
    std::vector<Platform::Ref<UIEffect>> effEnemyTurns;
    Platform::Ref<Platform::GameObject> imgEnemyFirstIcon;
    std::array<Platform::Ref<Platform::GameObject>, 2> slowNetworkIcons;

    // Builds both sides' parts under root; the names and slow-network icons are the display's own.
    static UIGameCharacterInfo* Create(Platform::GameObject& root, std::array<Platform::Label*, 2> names,
                                       std::array<Platform::GameObject*, 2> slowNetworkIcons);

    void Init();
    void SetPlayerName(const std::string& myName, const std::string& enemyName);
    void SetPlayerNation(const std::string& myNation, const std::string& enemyNation);
    void SetPlayerPhoto();
    void SetCharacter();
    void ShowMyFirstBadge();
    void ShowEnemyFirstBadge();
    void StartMyTurnEffect();
    void StartEnemyTurnEffect();
    void StartMyCharacterAni(const std::string& name) { Play(uiCharacter, name); }
    void StartEnemyCharacterAni(const std::string& name) { Play(uiCharacterEnemy, name); }
    void SetEnemyName(const std::string& name);

private:
    void Play(UICharacterFigure& figure, const std::string& name);
    Platform::Routine FigureProcess(UICharacterFigure& figure);
    void FitName(Platform::Label* label, const std::string& name);
    Platform::Routine OnUpdateName(Platform::Ref<Platform::Label> label, std::string name);
};

class UIGameOpening : public Platform::Behaviour {
public:
    static constexpr float gameModeInfoHeight = 110, gameModeDescHeight = 75, gameModeDescIntv = 35, playerNameSize = 270;
    // The show's length once started: 0.2 s, its sound, 4.8 s and a frame.
    static constexpr float SHOW_SEC = 5.0f;

    bool isShowing = false;
    Platform::Ref<Platform::GameObject> bottomBody;
    std::array<Platform::Ref<Platform::Label>, 2> txtNicknames;
    std::array<Platform::Ref<Platform::Image>, 2> boosterImages, boosterCardImages;
    bool isBlueFirst = false;  // the animation's "IsBlueFirst"
    // The coin's animation, its looping and its time scale.
    std::string coinAnimation = "idle";
    bool coinLoop = true;
    float coinTimeScale = 1;
    Platform::Ref<Platform::Label> txtCoin;
    Platform::Ref<Platform::GameObject> myFerverTime, enemyFerverTime;
    Platform::Ref<Platform::RectTransform> rectGameModeInfo;
    Platform::Ref<Platform::Image> imgIcon;
    Platform::Ref<Platform::Label> textRule, textGameModeDesc;
    std::array<Platform::Ref<UIGameSkillButton>, 4> btns;

    // The animation's timeline: its callbacks at seconds from the start of the show.
    using Callback = void (UIGameOpening::*)();
    std::vector<std::pair<float, Callback>> timeline;

    // What the show reads from the display: the live skill buttons (mine 1, 2, the opponent's 1, 2),
    // the icons of both booster buttons, the names on the players' panel, sounds, the first badge.
    struct Sources {
        std::function<std::array<UIGameSkillButton*, 4>()> skillButtons;
        std::function<std::array<Platform::Image*, 2>()> boosterIcons;
        std::function<std::array<std::string, 2>()> names;
        std::function<void(const std::string&)> playSound;
        std::function<void()> showFirstBadge;
    };
    Sources sources;

    static UIGameOpening* Create(Platform::GameObject& parent);

    void StartSetFirstTurn();
    void Show() { gameObject().SetActive(true); }
    void Hide() { gameObject().SetActive(false); }
    void StopOpening();
    void SetShowingFalse() { isShowing = false; }
    bool IsShowing() const { return isShowing; }
    void UpdateGameModeInfo();
    static std::shared_ptr<const Platform::Sprite> FindGameModeSprite(const std::string& id);
    void FerverOff();

    void BoosterCardSound_ForAnimation() { PlaySound("ingame_okbst"); }
    void MatchCoinJump_ForAnimation() { Coin("idle", true, 1.45f); }
    void MatchCoinBlue_ForAnimation() { Coin("blue", false, 1); }
    void MatchCoinRed_ForAnimation() { Coin("red", false, 1); }
    void MatchCoin_ForAnimation() { isBlueFirst ? MatchCoinBlue_ForAnimation() : MatchCoinRed_ForAnimation(); }
    void PlaySound_ingame_first_ForAnimation() { PlaySound("ingame_first"); }
    void SetFirstBadge_ForAnimation();
    void CloseOpening_ForAnimation();

private:
    void PlaySound(const std::string& name);
    void Coin(const char* animation, bool loop, float timeScale);
    void CopySkillButtons();
    Platform::Routine OpeningProcess();
    Platform::Routine TimelineProcess();
};

}  // namespace Brindle
