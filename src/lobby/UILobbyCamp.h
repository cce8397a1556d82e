#pragma once
// Page 1 of the lobby strip, the camp: every character of the character table on the carousel, and
// around the front one its name, base costume, energy cost per match and two skills, with the one
// action that fits it: unlock for gold, the trophies it needs, select it, or nothing for one still
// to come. An emotion chooser plays an emotion on the front character. The lobby root calls
// RefreshData on every lobby refresh; being selected or left by the strip changes nothing.
//
//   camp->RefreshData(720);      // carousel back on the chosen character
//   // carousel snap -> OnChangeCharacterByDrag(i); unlock -> ToS_UNLOCK_OBJECT -> reward popup
#include <memory>
#include <string>
#include <vector>

#include "data/ResourceManager.h"
#include "platform/ui/Widgets.h"
#include "ui/UILobbyBase.h"

namespace Brindle {

class CharacterAssetData;
class CostumeAssetData;
class UICampDragHandler;
class UIGradient;

class UILobbyCampCostume : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Button> button;
    Platform::Ref<Platform::Image> imgFace, imgBg;
    Platform::Ref<UIGradient> uiGradientBg;
    std::shared_ptr<Platform::Material> grayMaterial;
    std::shared_ptr<const CostumeAssetData> costumeData;

    void Awake() override;
    void RefreshData(const std::string& costumeId);
    void RefreshData(std::shared_ptr<const CostumeAssetData> data, bool isSelected);
    void OnClickCostume();  // costumes cannot be changed yet: says so
};

class UILobbyCampSkill : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Image> imgBg, imgIcon;
    Platform::Ref<Platform::GameObject> objLock;
    Platform::Ref<Platform::Label> txtName, txtDesc, txtUnlock;
    Platform::Ref<Platform::Image> imgTrophy;
    Platform::Ref<Platform::Label> txtTrophy;
    std::vector<std::shared_ptr<const Platform::Sprite>> bgSprites;  // 0 active, 1 inactive

    void RefreshData(int index, bool isActive, bool isGray, bool isFirstSkill, const CharacterAssetData& row);
};

class UILobbyEmoticon : public Platform::Behaviour {
public:
    using OnAction = std::function<void(const std::string& aniName)>;
    Platform::Ref<Platform::Button> btnEmoticon1, btnEmoticon2, btnEmoticon3, btnEmoticon4, btnClose;
    OnAction onAction;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Open(OnAction action);
    void OnClockEmoticon(int index);
    void OnClickClose();
    void OnBack() { OnClickClose(); }
};

class UILobbyCamp : public UILobbyBase {
public:
    static constexpr float GROUND_FADE_SEC = 0.2f;
    static constexpr float GROUND_FADE_SPEED = 5;

    Platform::Ref<UICampDragHandler> uiDragHandler;
    Platform::Ref<Platform::GameObject> fx_Chr_Sel_Light_01, fx_Chr_Sel_Light_02, fx_Chr_Sel_Light_03,
        fx_Char_Ground_Shiny;
    Platform::Ref<Platform::Image> charGround, charGroundGray;
    Platform::Ref<Platform::Button> btnEmoticon;
    Platform::Ref<UILobbyEmoticon> uILobbyEmoticon;
    Platform::Ref<Platform::RectTransform> contentSize;
    Platform::Ref<Platform::GameObject> objNameRoot;
    Platform::Ref<Platform::Label> txtCostumeName, txtCharacterName;
    Platform::Ref<Platform::GameObject> objEnergy;
    Platform::Ref<Platform::Label> txtCharacterEnergy;
    Platform::Ref<Platform::GameObject> objComingSoonNameRoot, objComingSoonData;
    Platform::Ref<Platform::Label> txtComingSoonCostumeName, txtComingSoonCharacterName, txtComingSoon, txtUpdates;
    Platform::Ref<Platform::GameObject> objCostumeRoot;
    Platform::Ref<Platform::Label> txtCostume;
    std::vector<Platform::Ref<UILobbyCampCostume>> uiCostumes;
    Platform::Ref<Platform::GameObject> objReward;
    Platform::Ref<Platform::Label> txtReward, txtRewardValue;
    Platform::Ref<Platform::GameObject> objSkillRoot;
    Platform::Ref<Platform::Label> txtSkill;
    std::vector<Platform::Ref<UILobbyCampSkill>> uiSkills;
    Platform::Ref<Platform::Button> btnPurchaseGold;
    Platform::Ref<Platform::Label> txtPurchaseGold, txtPurchase;
    Platform::Ref<Platform::Button> btnPurchaseTrophy;
    Platform::Ref<Platform::Label> txtUnlock, txtPurchaseTrophy;
    Platform::Ref<Platform::Button> btnSelected;
    Platform::Ref<Platform::Label> txtSelected;
    Platform::Ref<Platform::Button> btnSelect;
    Platform::Ref<Platform::Label> txtSelect;

    DataList<CharacterAssetData> characterAssetDatas;
    DataList<CostumeAssetData> costumeAssetDatas;
    int nowIndex = 0;
    std::shared_ptr<const CharacterAssetData> nowCharacterData;
    Platform::RoutineHandle coGrayColor;

    void Start() override;

    void RefreshData(int width);
    void OnChangeCharacter(int index);
    void OnChangeCharacterByDrag(int index);
    void OnChangeCosutme(const std::string& costumeId);
    void RefreshAfterPurchaseCostume(const std::string& costumeId);
    void RefreshName();
    void RefreshCostumes();
    void RefreshSkills();
    void RefreshPurchaseButtons();
    void OnClickPurchaseGold();
    void OnClickPurchaseTrophy() {}
    void OnClickSelect();
    void OnClickEmoticon();
    void OnCompletePurchaseCharacter();

    // The index of the chosen character in the table, by its id; 0 when it is not there.
    int MyCharacterIndex() const;

    static UILobbyCamp* Build(Platform::GameObject& page);

private:
    Platform::Routine GroundFadeProcess(bool toGray);
};

}  // namespace Brindle
