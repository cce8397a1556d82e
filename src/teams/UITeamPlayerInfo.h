#pragma once
// A team member's or a join request's details with the captain's team actions: the face, name, team,
// league emblem and trophies, six statistics rows, accept and refuse for a request, the kick for a
// member of the own team. A developer's popup: no screen opens it.
//
//   UITeamPlayerInfo::Get()->Open(&member);                     // a member of the own team
//   UITeamPlayerInfo::Get()->OpenReview(&request, [] { ... });  // runs once the request is decided
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/web/records/WebRecords.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Widgets.h"
#include "ui/ScrollDrag.h"
#include "ui/ScrollItem.h"
#include "ui/UIFace.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

// One statistics row: its label and its value, both as shown.
struct TeamMemberInfoData {
    std::string text;
    std::string value;
};

class UITeamPlayerInfoItem : public ScrollItem {
public:
    static constexpr float ROW_HEIGHT = 80;

    Platform::Ref<Platform::Label> _txtTitle, _txtInfo;

    void RefreshData(const TeamMemberInfoData& data);

    static void Build(Platform::GameObject& root);
};

class UITeamPlayerInfo : public UIPopupBase {
public:
    using UIPopupBase::OnClickClose;
    using UIPopupBase::Open;
    using ReviewCallback = std::function<void()>;
    static constexpr const char* RESOURCE_PATH = "UIPopup/UITeamPlayerInfo";

    static UITeamPlayerInfo* instance;
    // The one popup, made on first use; null (and a log line) when its template is missing.
    static UITeamPlayerInfo* Get();

    Platform::Ref<UIFace> _face;
    Platform::Ref<Platform::Label> _txtNickname, _txtGuildName, _txtTrophy, _txtTitle;
    Platform::Ref<Platform::Image> _imgEmblem;
    Platform::Ref<Platform::GameObject> _objShortBg, _objLongBg, _objReviewBtn;
    Platform::Ref<Platform::Button> _btnReject, _btnAccept, _btnDeport, _btnClose, _btnCloseRewive;
    Platform::Ref<Platform::Label> _txtReject, _txtAccept, _txtDeport;
    Platform::Ref<ScrollDrag> _scrollDrag;

    std::string memberKey;  // the shown member's key in the own team's member table; empty: none
    P_GuildMemberData _memberData;
    P_PlayerStatsData _requestData;
    std::vector<TeamMemberInfoData> _lstMemberInfo;
    float _nameWidthLimit = 250;
    bool _isReview = false;  // showing a join request
    bool isAccept = false;
    ReviewCallback _reviewCallback;

    void Awake() override;
    void OnDestroy() override;
    // Nothing for a missing record.
    void Open(const P_GuildMemberData* member);
    void OpenReview(const P_PlayerStatsData* request, ReviewCallback callback);

    void OnClickAccept();
    void OnClickReject();
    void OnClickDeport();
    void OnUpdateItem(int index, ScrollItem* row);

    static void Build(Platform::GameObject& root);
    static void RegisterTemplate(Platform::Resources& resources = Platform::Resources::Get());

private:
    void ShowPlayer(std::int64_t userId, const std::string& picture, const std::string& nickname, std::int64_t trophy);
    void ShowStats(const std::vector<std::int64_t>& values);
    void Decide(bool accept);
    void OnCompleteRequest(bool accepted, const std::string& nickname);
    void OnCompleteOk();
    void OnKickDone(bool kicked, const std::string& nickname);
};

}  // namespace Brindle
