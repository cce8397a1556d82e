#pragma once
// The popups of one character: UIRewardCharacter announces a character the player has just opened
// and closes itself after closeTime; UICharacterInfo browses the costumes of one character (no screen
// of the lobby opens it; it buys nothing).
//
//   UIRewardCharacter::Get()->Open("C002", [] { ... });   // top layer on until it closes
#include <functional>
#include <memory>
#include <string>

#include "data/ResourceManager.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Widgets.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

class CostumeAssetData;
class UICharacter;

class UIRewardCharacter : public UIPopupBase {
public:
    using UIPopupBase::Open;
    static constexpr const char* RESOURCE_PATH = "UIPopup/UIRewardCharacter";

    Platform::Ref<UICharacter> uiCharacter;
    Platform::Ref<Platform::Label> textTitle, textNickname, textName;
    float closeTime = 4;
    std::function<void()> onClose;

    void Open(const std::string& characterId, std::function<void()> onCloseAction);
    void OnClickClose() override;
    using UIPopupBase::OnClickClose;

    static UIRewardCharacter* Get();
    static void RegisterTemplate(Platform::Resources& resources);

private:
    Platform::Routine CloseProcess();
};

class UICharacterInfo : public UIPopupBase {
public:
    using UIPopupBase::Open;
    static constexpr const char* RESOURCE_PATH = "UIPopup/UICharacterInfo";

    Platform::Ref<Platform::Label> txtTitle;
    Platform::Ref<UICharacter> uiCharacter;
    Platform::Ref<Platform::Label> txtCharacterName, txtCostumeName, txtDesc;
    Platform::Ref<Platform::Button> btnLeft, btnRight, btnPurchase;
    Platform::Ref<Platform::Label> txtGold;
    Platform::Ref<Platform::Button> btnClose;
    int nowIndex = 0, maxIndex = 0;
    DataList<CostumeAssetData> costumeDatas;
    std::shared_ptr<const CostumeAssetData> nowData;

    void Start() override;
    void Open(std::shared_ptr<const CostumeAssetData> row);
    void RefreshData();
    void OnClickLeft();
    void OnClickRight();
    void OnClickPurchaseGold() {}
    void OnClickClose() override;
    using UIPopupBase::OnClickClose;
    void OnCompletePurchaseCostume();

    static UICharacterInfo* Get();
    static void RegisterTemplate(Platform::Resources& resources);
};

}  // namespace Brindle
