#pragma once
// The captain's list of join requests: each row shows the player, how long ago they asked, and
// accept and refuse. A decision goes to the server; the row is then removed or kept by the result.
// Rows are recycled and the list shrinks while replies are under way, so a row's decision and its
// removal name the request by its player, captured at the press, never by a row position.
//
//   UITeamRequest::Get()->Open();    // ToS_GUILD_REQJOIN_LIST, then the rows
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

class UITeamRequestContent : public ScrollItem {
public:
    // Takes the decided request's player id.
    using RemoveCallback = std::function<void(std::int64_t userId)>;
    static constexpr float ROW_HEIGHT = 130;

    Platform::Ref<UIFace> _proFile;
    Platform::Ref<Platform::Label> _txtName, _txtTime, _txtTrophyCnt;
    Platform::Ref<Platform::Button> _btnReject, _btnAccept, _btnDetail;
    Platform::Ref<Platform::Label> _txtReject, _txtAccept;
    P_PlayerStatsData _data;
    bool isAccept = false;
    bool isButtonTouch = false;  // a decision is under way
    RemoveCallback _removeCallback;

    void Awake() override;
    void RefreshData(const P_PlayerStatsData& data, RemoveCallback removeCallback);
    void OnClickAccept();
    void OnClickReject();
    void OnClickDetail();

    // What a decision's result does: the toast (accepting only), and whether the row goes.
    static void OnDecided(const P_PlayerStatsData& request, bool accepted, int result, const RemoveCallback& remove);

    static void Build(Platform::GameObject& root);

private:
    void Decide(bool accept);
};

class UITeamRequest : public UIPopupBase {
public:
    using UIPopupBase::OnClickClose;
    using UIPopupBase::Open;
    static constexpr const char* RESOURCE_PATH = "UIPopup/UITeamRequest";

    static UITeamRequest* instance;
    static UITeamRequest* Get();

    Platform::Ref<Platform::Label> _txtTitle, _txtNoList;
    Platform::Ref<Platform::Button> _btnClose;
    Platform::Ref<ScrollDrag> _scrollDrag;
    std::vector<P_PlayerStatsData> _lstRequestData;

    void Awake() override;
    void OnDestroy() override;
    void Open() override;
    void RequestJoinList();
    void RefreshContents();
    // The request of that player leaves the team state, the list and its rows.
    void RemoveRequestData(std::int64_t userId);
    void OnUpdateItem(int index, ScrollItem* row);

    static void Build(Platform::GameObject& root);
    static void RegisterTemplate(Platform::Resources& resources = Platform::Resources::Get());
};

}  // namespace Brindle
