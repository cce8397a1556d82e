#pragma once
// The screen that closes every match: who won, both sides' figures, the fever doubling count-up,
// the legend-league rank or the emoticon bar, the rewarded-video bonus and OK back to the lobby.
// The web, advert, review and socket paths go through `services`; each empty hook does nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardViewHooks.h"
#include "platform/engine/Behaviour.h"
#include "platform/render/Animator.h"
#include "platform/ui/Widgets.h"
#include "ui/BoosterCardView.h"
#include "ui/UIFace.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

class UIGameResult : public UIPopupBase {
public:
    static constexpr float LABEL_X = -106, LABEL_X_FEVER = -133;
    static constexpr float MOVE_SEC = 0.3f, COUNT_SEC = 0.65f;

    struct Services {
        std::function<void(std::function<void()> onSuccess, std::function<void()> onFail)> showRewardBasedVideo;
        std::function<void(int type, std::function<void()> onComplete)> sendAd;
        std::function<void(std::function<void()> onComplete)> sendReviewPopup;
        std::function<void(std::function<void()> onClickClose)> openReview;
        std::function<void(bool isWin, int trophy, int gold)> startGetting;
        std::function<bool()> hasSocketManager;  // empty: no socket manager
        std::function<void()> requestExitGame, gameSocketDestroy, commSocketDestroy;
        std::function<void(const std::string& emotion)> sendEmotion;
        std::function<void(const std::string& sound)> playSound;
        std::function<bool()> isTutorial;
        std::function<void(int step)> setTutorialStep;
        std::function<float()> screenAspectRatio;
    };
    Services services;

    // A character of the screen: its id and the animation it plays.
    struct Character {
        std::string id, animation;
        bool loop = false;
        bool playsSounds = true;
    };

    Platform::Ref<Platform::Label> txtTitle, txtGetTrophy, txtGetGold, txtGetTrophyEnemy, txtGetGoldEnemy;
    Platform::Ref<Platform::RectTransform> rtTitleBody, rtMyName, rtEnemyName;
    Character uiCharacter, uiCharacterEnemy;
    Platform::Ref<Platform::GameObject> tutorialEnemy;
    Platform::Ref<Platform::Label> txtMyName, txtEnemyName;
    std::string myFace, enemyFace;  // the pictures the faces were last given
    Platform::Ref<UIFace> uiMyFace, uiEnemyFace;
    Platform::Ref<Platform::Image> imgMyNation;
    Platform::Ref<Platform::GameObject> imgEnemyNation;
    Platform::Ref<Platform::Image> imgEnemyNationImage;
    Platform::Ref<Platform::Animator> aniMyBoosterCard, aniEnemyBoosterCard;
    // Each side's booster card and its small copy in the removed-booster note, from the lobby's card
    // template (none where no template is registered).
    Platform::Ref<BoosterCardView> uiBoosterCard, uiBoosterCard_RemoveMini, uiBoosterCardEnemy, uiBoosterCardEnemy_RemoveMini;
    Platform::Ref<Platform::GameObject> effMyBoosterCardDestroy, effEnemyBoosterCardDestroy;
    Platform::Ref<Platform::GameObject> effMyBoosterCardProtect, effEnemyBoosterCardProtect;
    Platform::Ref<Platform::GameObject> effMyLightWin, effMyLightLose, effEnemyLightWin, effEnemyLightLose;
    Platform::Ref<Platform::GameObject> objEmoticons;
    std::array<Platform::Ref<Platform::Animator>, 4> aniEmoticons;
    Platform::Ref<Platform::GameObject> objMyRemoveBoosterInfoBody, objEnemyRemoveBoosterInfoBody;
    std::array<Platform::Ref<Platform::Button>, 4> btnEmoticons;  // happy, confusion, curious, special
    Platform::Ref<Platform::GameObject> BtnOk, BtnDisOk, btnAD;
    Platform::Ref<Platform::Button> btnOk, btnADButton;
    Platform::Ref<Platform::Label> txtBtnOk, txtBtnDisOk;
    Platform::Ref<Platform::GameObject> objWinnerEffect;
    Platform::Ref<Platform::GameObject> objFeverTIme, objEnemyFeverTime, txtFeverTimeMultiple;
    Platform::Ref<Platform::GameObject> objLegendLeague, imgRankArrow;
    Platform::Ref<Platform::Label> txtRank, txtChangedRank;
    Platform::Ref<Platform::Image> imgRankArrowImage;
    bool isEndScoreMultipling = false;
    bool isMyWin = false, isEnemyWin = false;

    // Builds the screen (hidden) under parent.
    static UIGameResult* Create(Platform::GameObject& parent);

    // Clears the figures and the rewarded-video offer of the last online match, so a match that
    // gets no end-game reply (the single game against the bot) never shows them.
    static void ResetMatchFigures();

    void Open(GameResult gameResult);
    void OnClickOk();
    void OnBack() override;
    void OnClickAD();
    void OnADCompleteSuccess();
    void OnClickEmoticon_Happy() { SendEmotion("front_emotion_happy"); }
    void OnClickEmoticon_Confusion() { SendEmotion("front_emotion_confusion"); }
    void OnClickEmoticon_Curious() { SendEmotion("front_emotion_curious"); }
    void OnClickEmoticon_Special() { SendEmotion("front_emotion_special"); }
    static bool IsShowReview();
    void ShowDisableButton();
    void ShowNormalButton();
    void RefreshReviewPopup();
    void OnCompleteReviewPopup();
    using UIPopupBase::OnClickClose;
    void OnClickClose() override { ShowNormalButton(); }

    // The opening animation's moments: each entry runs its step that many seconds (game clock)
    // after Open. The builder sets the screen's timeline; empty: the steps wait for their callers.
    struct TimelineStep {
        float at;
        void (UIGameResult::*step)();
    };
    std::vector<TimelineStep> openingTimeline;

    void PlaySound_ForAnimation() { PlaySound("ingame_resultobject"); }
    void RefreshBoosterCards_ForAnimation();
    void FeverScoreMultipling_ForAnimation();

    // Trophy or gold label text: a change below 1 as it stands, otherwise "+n", halved when asked.
    static std::string ChangeText(int change, bool halve);

private:
    void PlaySound(const std::string& name);
    void SendEmotion(const std::string& emotion);
    void SetLabelsX(float x);
    void SetOkX(float x);
    void OnAdRewarded();
    Platform::Routine FeverScoreMultipling();
    Platform::Routine AddGoldCount(int from, int to);
    Platform::Routine EmoticonIdle(int index);
    Platform::Routine OpeningTimeline();

    bool isLeaving_ = false;  // OK was pressed
};

}  // namespace Brindle
