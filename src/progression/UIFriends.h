#pragma once
// The friends popup: the player's friends and the player, ranked by trophies (equal trophies share a
// rank). Each opening fetches the own statistics, then sends the social friends added and removed
// since the stored list and shows the server's friend list. Also the social login and the
// invitation through the share sheet.
//
//   UIFriends::Get()->Open();
#include <cstdint>
#include <map>
#include <vector>

#include "data/FriendsStorage.h"
#include "net/web/records/WebRecords.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Widgets.h"
#include "ui/ScrollDrag.h"
#include "ui/ScrollItem.h"
#include "ui/UIFace.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

class UIFriendsItem : public ScrollItem {
public:
    static constexpr float NO_TEAM_NAME_Y = -3.2f;
    Platform::Ref<UIFace> uiFace;
    Platform::Ref<Platform::Button> btnFace;
    Platform::Ref<Platform::Label> txtRank, txtTrophy;
    Platform::Ref<Platform::Image> imgNation;
    Platform::Ref<Platform::GameObject> objMy, objFriend;
    Platform::Ref<Platform::Label> txtMyName, txtMyTeam, txtFriendName, txtFriendTeam;
    P_FriendData mData;
    float nameWidthLimit = 370;
    Platform::Vector2 posMyName, posFriendName;

    void Awake() override;
    void SetData(int ranking, const P_FriendData& data);
    void OnClickFace();
    bool IsOwn() const;

    static void Build(Platform::GameObject& root);
};

class UIFriends : public UIPopupBase {
public:
    using UIPopupBase::OnClickClose;
    static constexpr const char* RESOURCE_PATH = "UIPopup/UIFriends";
    static UIFriends* instance;
    static UIFriends* Get();

    FriendsStorage friendStorage;
    std::map<std::int64_t, std::int64_t> dicRank;
    std::vector<P_FriendData> lstFriend;
    std::vector<UIFriendsItem*> lstFriendsItem;
    bool isTextPos = false;

    Platform::Ref<Platform::Label> textTitle;
    Platform::Ref<Platform::Button> btnFacebook, btnInvite1, btnInvite2;
    Platform::Ref<Platform::Label> textFacebook, textFacebookGold, textInvite1, textInvite1Gold, textInvite2,
        textInvite2Gold;
    Platform::Ref<Platform::Image> imgFacebookIcon;
    Platform::Ref<Platform::GameObject> objZeroFriends;
    Platform::Ref<UIFriendsItem> myData;
    Platform::Ref<Platform::Label> textZeroTitle, textZeroReward;
    Platform::Ref<ScrollDrag> scrollDrag;

    void Awake() override;
    void OnDestroy() override;
    void Open() override;
    void UpdateText();
    void RefreshPlatform();
    void SendFriends();
    void OnCompleteFriendsRequest();
    void OnUpdateItem(int index, ScrollItem* row);
    void OnClickInvite();
    void OnClickFacebook();
    void OnCompleteFacebookLogin(bool success);
    void AddLinkPlatformData(int platformType);
    void OnCompleteLoginPlatform(bool success);
    void PlatformLogOut(int platformType);
    void OnCompleteChangeNickName();
    void OnCompletRequestUserDetail() { SendFriends(); }

    // Ranks by trophies, highest first: equal trophies share a rank and the next one skips.
    // A repeated user id keeps the rank of its first entry.
    static std::map<std::int64_t, std::int64_t> Ranks(const std::vector<P_FriendData>& sorted);

    static void Build(Platform::GameObject& root);
    static void RegisterTemplate(Platform::Resources& resources = Platform::Resources::Get());

private:
    Platform::Routine PlaceFacebookIcon();
};

}  // namespace Brindle
