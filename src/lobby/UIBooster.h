#pragma once
// The booster choice, the full-screen panel before every match: the player's character with its two
// skills and energy cost, a scrolling grid of every booster (three cards to a row), a large card of
// the chosen booster, the gold and energy counters and Play. Play checks that the chosen booster is
// owned (buying one for gold otherwise) and that the energy covers the character's cost (buying the
// missing energy for gold otherwise, after a confirmation), then hands the booster to matchmaking.
// It opens from the battle page for a normal game or for today's game mode, and replaces the lobby
// root while open. `instance` is the latest panel made.
//
//   UIBooster::instance->Open(false);
//   // a card's tap -> OnSelectBooster(booster); Play -> ToS_PURCHASE_BOOSTER? -> energy? -> StartMatch
//
// UIBoosterPack is the popup of a pack of five of one booster at the configured discount.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderData.h"
#include "platform/ui/Widgets.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

class BoosterAssetData;
class UIBoosterCard;
class UIBoosterContent;
class UICharacter;
class UIGradient;
class UITutorialFinger;

class UIBoosterPack : public UIPopupBase {
public:
    using UIPopupBase::OnClickClose;
    static constexpr int PACK_PRICE_FACTOR = 5;

    Platform::Ref<UIGradient> uiGradientBackGround;
    std::vector<Platform::Ref<Platform::Image>> imgCommonBackGroundList;
    Platform::Ref<Platform::Label> txtTitle, txtCount;
    Platform::Ref<Platform::Image> imgBoosterCard;
    Platform::Ref<UICharacter> uiBoosterAni;
    Platform::Ref<Platform::Button> btnBuy, btnClose;
    Platform::Ref<Platform::Label> txtPrice, txtSale, txtDiscountRate;
    std::array<std::shared_ptr<Platform::Material>, 4> titleMaterials;  // by tier 1 to 4
    std::shared_ptr<const BoosterAssetData> boosterData;
    int boosterPackPrice = 0;
    int BOOSTER_PACK_COUNT = 5;

    void Awake() override;
    void SetData(const BoosterAssetData& b);
    void OnClickOK();

    // The pack's price: (1 - rate x 0.01) x (price x 5) in single precision, rounded half up.
    static int PackPrice(int price, int discountRate);

    static UIBoosterPack* Create(Platform::GameObject& parent);

private:
    void SetBackground(int tier);
};

class UIBooster : public Platform::Behaviour {
public:
    // The latest one made (set at creation: the screen may be used before it was first shown).
    inline static Platform::Ref<UIBooster> instance;

    static constexpr float ROW_HEIGHT = 260;
    static constexpr int CARDS_PER_ROW = 3;

    Platform::Ref<Platform::Label> txtGold, txtEnergy;
    Platform::Ref<Platform::Button> btnGold;
    Platform::Ref<UICharacter> uiCharacter;
    Platform::Ref<UIBoosterCard> uiBoosterCard;
    Platform::Ref<Platform::Image> imgFirstSkill, imgSecondSkill;
    Platform::Ref<Platform::ScrollRect> scrollView;
    Platform::Ref<Platform::RectTransform> content;
    std::vector<Platform::Ref<UIBoosterContent>> uiBoosterContents;
    Platform::Ref<Platform::Button> btnPlayGame, btnPlayGameEnergyZero;
    Platform::Ref<Platform::GameObject> objDisable;
    Platform::Ref<Platform::Label> txtCharacterEnergy;
    Platform::Ref<Platform::Button> btnSinglePlayGame, btnSinglePlayGame6, btnClose;
    Platform::Ref<UITutorialFinger> tutorialBooster, tutorialPlay;
    Platform::RoutineHandle coTutorialBooster, coTutorialPlay;
    std::shared_ptr<const Platform::Sprite> srpPurchaseEnergy;
    Platform::Ref<Platform::Label> txtSkill, txtBooster, txtSelectBooster;
    std::vector<Platform::Ref<Platform::Label>> txtPlays;
    Platform::Ref<Platform::Animator> aniSelectBooster;
    Platform::Ref<UIBoosterPack> uiBoosterPack;
    std::vector<std::shared_ptr<const BoosterAssetData>> boosterAssetDatas;
    int contentCount = 0;
    std::shared_ptr<const BoosterAssetData> selectedBoosterData;
    int myCharacterEnergy = 0;
    float saveScrollPosY = 0;
    bool isTodayGameMode = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Open(bool isTodayGameMode_p);
    void Close();
    bool IsOpen() const { return gameObject().activeSelf(); }
    void OnSelectBooster(const BoosterAssetData& b);
    void OnCancelBooster();
    void OnClickPlayGame();
    void OnClickClose();
    void OnBack();
    void OnClickGold();
    void OpenBoosterPack(const BoosterAssetData& b);
    void RefreshAll();
    void RefreshGold();
    void RefreshEnergy();
    void RefreshSelectedBooster();
    void RefreshBoosterContent();
    void RefreshStartButton();
    void PlayTutorialSingleGame();
    void ActivationTutorialBooster();
    void ActivationTutorialBtnPlay();
    std::string GetNoticString_BoosterLimit();
    void OnClickPlaySingleGame() { PlaySingleGame(4, 5); }
    void OnClickPlaySingleGame6() { PlaySingleGame(5, 6); }

    // Builds the panel (full size, hidden) under the parent.
    static UIBooster* Create(Platform::GameObject& parent);

private:
    void PlayGame(bool afterBoosterPurchase);
    void OnCompleteOk();
    void OnCompletePurchaseEnergy();
    void OnCompletePurchaseBooster(const std::shared_ptr<const BoosterAssetData>& b);
    void HideFingers();
    void PlaySingleGame(int rounds, int colours);
    Platform::Routine TutorialBoosterProcess();
    Platform::Routine TutorialPlayProcess();
};

}  // namespace Brindle
