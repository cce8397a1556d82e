#pragma once
// The profile-picture chooser, opened from the face on the player's own details: a grid of the
// character and costume faces, after the platform account's picture when there is one; the chosen
// picture goes to the server with the current name. The grid is built once, at creation.
//
//   if (UIProfile* chooser = UIProfile::Get()) chooser->Open();
#include <functional>
#include <string>
#include <vector>

#include "lobby/ProfileIdentityFlow.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Widgets.h"
#include "ui/UIFace.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

// One cell of the grid: a face with its button and the chosen mark.
class UIProfileItem : public UIFace {
public:
    Platform::Ref<Platform::Button> btnSelect;
    Platform::Ref<Platform::GameObject> imgCheck;

    void SetSelect(bool select);
    static void Build(Platform::GameObject& root);
};

class UIProfile : public UIPopupBase {
public:
    static constexpr const char* RESOURCE_PATH = "UIPopup/UIProfile";
    inline static Platform::Ref<UIProfile> instance;

    Platform::Ref<Platform::Label> textTitle;
    Platform::Ref<Platform::GameObject> item;  // the cell template
    Platform::Ref<Platform::GameObject> content;  // the grid
    Platform::Ref<Platform::Button> btnSelect;
    Platform::Ref<Platform::Label> textSelect;
    Platform::Ref<Platform::Button> btnClose;
    std::vector<Platform::Ref<UIProfileItem>> lstItem;
    ProfilePictureChoice choice;  // the pictures of the cells and the chosen one

    int selectIndex() const { return choice.selectIndex; }
    const std::vector<std::string>& lstProfileName() const { return choice.pictures; }

    void Awake() override;
    void OnDestroy() override;
    void Open() override;
    using UIPopupBase::OnClickClose;
    void OnClickProfile(int index);
    void OnClickSelect();

    static UIProfile* Get();
    static void RegisterTemplate(Platform::Resources& resources);

private:
    void ShowMarks(const std::function<bool(const std::string& picture, int index)>& marked);
};

}  // namespace Brindle
