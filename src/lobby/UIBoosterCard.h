#pragma once
// One booster as a card. In the booster choice's grid it shows the booster's status: the owned
// count, the gold price, the free advertisement booster with its countdown, or a lock (by trophies,
// or because today's game mode does not allow the booster). A tap chooses or un-chooses it; choosing
// turns the card to its back, which names the booster and its charge cost and plays a preview of its
// effect twice before fading back to the front. Without the status parts the same card shows the
// chosen booster large and both players' boosters on the result screen.
//
//   card->RefreshData(*booster, false, true);   // the grid's form
//   card->RefreshSelect("BST_004");              // its back side with the preview, or its front
//
// UIBoosterContent is one row of the grid: three card slots and a decoration repeating every three rows.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/ui/Widgets.h"
#include "ui/BoosterCardView.h"

namespace Brindle {

class BoosterAssetData;
class UICharacter;
class UIEffect;
class UITimer;

class UIBoosterCard : public BoosterCardView {
public:
    static constexpr float PREVIEW_LEAD_EXTRA_SEC = 0.3f;
    static constexpr float PREVIEW_FIRST_PASS_EXTRA_SEC = 0.5f;
    static constexpr float PREVIEW_FADE_SEC = 0.35f;
    static constexpr int PREVIEW_PASSES = 2;
    // The one booster a card lets the player choose while the tutorial leads.
    static constexpr const char* TUTORIAL_BOOSTER_ID = "BST_001";

    Platform::Ref<Platform::Button> btnBooster, btnBack, btnBuy;
    Platform::Ref<Platform::GameObject> objFront;
    Platform::Ref<UICharacter> uiBoosterAni;
    Platform::Ref<Platform::Image> imgCard;
    Platform::Ref<Platform::Image> imgCardArt;  // the grade's colour on the card (the package has no card art)
    Platform::Ref<Platform::GameObject> objSelect;
    Platform::Ref<UIEffect> uiEffectSelect01, uiEffectSelect02;
    std::vector<Platform::Ref<UIEffect>> uiEffectCardTier;  // by tier index
    Platform::Ref<Platform::GameObject> objBack;
    Platform::Ref<Platform::Image> imgBack;
    Platform::Ref<Platform::SkeletonAnimation> skelBoosterPreview;
    Platform::Ref<Platform::Image> imgPreviewFigure;  // the drawn stand-in of the preview skeleton
    Platform::Ref<Platform::Label> txtName, txtCost;
    Platform::Ref<Platform::Image> imgCost, imgInfoBack;
    Platform::Ref<Platform::GameObject> objCount;
    Platform::Ref<Platform::Image> imgCountBack;
    Platform::Ref<Platform::Label> txtCount;
    Platform::Ref<Platform::GameObject> objGold;
    Platform::Ref<Platform::Image> imgGold, imgGoldBackGround;
    Platform::Ref<Platform::Label> txtGold;
    Platform::Ref<Platform::GameObject> objAD;
    Platform::Ref<UITimer> uiTimerAD;
    Platform::Ref<Platform::GameObject> objLock, objTrophy;
    Platform::Ref<Platform::Label> txtTrophy;
    std::shared_ptr<const BoosterAssetData> mData;
    bool isSelect = false;
    std::string gameModeID;
    std::string playAniName;
    std::array<float, 2> playPreviewTerm{0, 0};
    const Platform::Color alphaColor0{1, 1, 1, 0};
    const Platform::Color alphaColor6{0, 0, 0, 0.6f};
    const Platform::Color alphaColor5{0, 0, 0, 0.5f};

    void Awake() override;
    void OnDisable() override;

    void RefreshData(const BoosterAssetData& data, bool isAnimationFreezing, bool isShowUI) override;
    void RefreshSelect(const std::string& id);
    void SetGameMode(std::string id) { gameModeID = std::move(id); }
    void StartSelect02Effect();
    bool IsOpenGameModeBoosterID(const std::string& id) const;

    void OnClickBooster();
    void OnClickBack();
    void OnClickBuy();
    void OnCompleteTimer();
    void PlayBoosterPreview();

    // The free advertisement booster is asked for at most once for each deadline of its charge
    // (the start-up-clock deadline it was asked for, by booster id), whichever card asks.
    static std::map<std::string, std::int64_t, std::less<>> freeClaims;

    // The card (hidden parts set up) under the parent; `large` is the chosen booster's big form.
    static UIBoosterCard* Create(Platform::GameObject& parent, const char* name, Platform::Vector2 at, bool large);
    // The card's builder (its template).
    static void Build(Platform::GameObject& root);

private:
    void StopPreview();
    void SetGradeEffect(bool on);
    void ClaimFreeBooster();
    void OnCompleteAD();
    Platform::Routine BoosterPreviewProcess();
};

class UIBoosterContent : public Platform::Behaviour {
public:
    static constexpr int SLOTS = 3;
    std::vector<Platform::Ref<Platform::GameObject>> objDecos;
    std::vector<Platform::Ref<UIBoosterCard>> uiBossters;

    void RefreshData(int index, const std::vector<std::shared_ptr<const BoosterAssetData>>& boosters, bool isTodayGameMode);
    void RefreshSelect(const std::string& id);

    // A row of three cards with three decorations.
    static UIBoosterContent* Create(Platform::GameObject& parent, const char* name, Platform::Vector2 at);
};

}  // namespace Brindle
