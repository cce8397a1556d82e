/*
 * Declares a popup that keeps its own copies of one player's values, so showing them does not
 * depend on where they came from. Callers fetch the shared popup with Get, which can return null,
 * open it, and hand over a record through one of the SetData overloads. The statistics rows and
 * season rows are small Behaviours of their own, with their own builders, and the popup holds them
 * in two lists. UIPlayerInfoFriend inherits the fields and the loading, and replaces life-cycle
 * and set-up steps while keeping a separate instance and resource path.
 */
#pragma once
// The player details popup: face, name, flag, league, trophies and team, the statistics rows (with
// the legend rank for legend-league players) and the legend-league season history. The own profile
// leads to the picture and nickname popups; opened from the own team's lists it carries the
// captain's accept, refuse and kick. UIPlayerInfoFriend shows a friend with a delete button.
//
//   UIPlayerInfo* info = UIPlayerInfo::Get();
//   info->Open();
//   info->SetData(*GameData::playerStatsData, false);
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/web/records/WebRecords.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Widgets.h"
#include "ui/TweenScale.h"
#include "ui/UIFace.h"
#include "ui/UIPopupBase.h"

namespace Brindle {

// A row takes an index and a bare number instead of a record, so the popup stays the owner of the
// values and the row knows nothing of their source.
class UIPlayerInfoContent : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Label> txtName, txtValue;
    Platform::Ref<TweenScale> tweenScale;
    void RefreshData(int index, int value);
    void RefreshLegendLeagueData(int index, int value);
    static void Build(Platform::GameObject& root);
};

class UIPlayerInfoLegendHistoryContent : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Label> txtSeason, txtTrophy, txtRank;
    Platform::Ref<TweenScale> tweenScale;
    void RefreshData(const P_LegendLeagueData& data);
    static void Build(Platform::GameObject& root);
};

class UIPlayerInfo : public UIPopupBase {
public:
    using UIPopupBase::OnClickClose;
    using ReviewCallback = std::function<void()>;
    static constexpr const char* RESOURCE_PATH = "UIPopup/UIPlayerInfo";
    static constexpr float ROW_STEP = 80;
    static constexpr float ROW_DELAY = 0.2f;
    static constexpr float ROW_DELAY_STEP = 0.07f;

    static UIPlayerInfo* instance;
    static UIPlayerInfo* Get();
    // Opens the details of a player (null: the missing-data view); isMine for the own details.
    static void OpenFor(const P_PlayerStatsData* data, bool isMine);

    // Shown values.
    std::int64_t userId = 0;
    // Starts at -1, the value the ranking screen treats like a rank beyond its range: its
    // own-player row prints 999+ for it.
    int rank = -1;
    std::int64_t crown = 0;
    int gameCnt = 0, winCnt = 0;
    std::int64_t bestScore = 0;
    int averageScore = 0, bestStraightWinCnt = 0, StraightWinCnt = 0;
    std::string nickName, userpic, country, guildName;
    // Team context.
    std::optional<P_GuildMemberData> teamMemberData;
    // Like teamMemberData, this holds a full copy instead of a pointer, so the popup does not rely
    // on the caller's record living on after SetData returns.
    std::optional<P_PlayerStatsData> teamJoinReqData;
    std::string memberKey;
    bool isAccept = false;
    ReviewCallback _reviewCallback;
    float nameWidthLimit = 370;
    bool isLegendForm = false;

    // Scene parts.
    Platform::Ref<Platform::Label> txtTitle, txtName, txtTrophy, txtLeague, txtTeam;
    Platform::Ref<UIFace> uiFace;
    Platform::Ref<Platform::Button> btnFace, btnName, btnClose;
    Platform::Ref<Platform::GameObject> objEdit;
    Platform::Ref<Platform::Image> imgLeague, imgNation;
    Platform::Ref<Platform::RectTransform> topInfo, nickNameBlock;
    Platform::Ref<Platform::Button> btnLegendHistory, btnLegendHistoryBack;
    Platform::Ref<Platform::GameObject> panelStats, panelHistory;
    Platform::Ref<Platform::RectTransform> statsView, statsContent, historyView, historyContent;
    std::vector<Platform::Ref<UIPlayerInfoContent>> lstContents;
    Platform::Ref<UIPlayerInfoLegendHistoryContent> historyTemplate;
    std::vector<Platform::Ref<UIPlayerInfoLegendHistoryContent>> lstHistory;
    Platform::Ref<Platform::Label> txtHistoryTitle, txtNoHistory;
    Platform::Ref<Platform::GameObject> panelReview;
    Platform::Ref<Platform::Button> btnReviewClose, btnReject, btnAccept, btnKick;
    Platform::Ref<Platform::Label> txtReject, txtAccept, txtKick;
    Platform::Ref<Platform::GameObject> objCommonBg, objTeamBg;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    // Virtual so that UIPlayerInfoFriend can put its own version in place; code in the base class
    // that calls it reaches the derived one.
    virtual void SetUpScreen();

    void SetData(const P_PlayerStatsData& data, bool isMyData);
    void SetData(const P_FriendData& data);
    void SetData(const P_GuildMemberData& data, bool isMyGuild);
    // Differs from the first overload in its second argument alone: a bool says whose record it
    // is, a callback selects this one. Mind the type passed there, since it decides the overload.
    void SetData(const P_PlayerStatsData& data, ReviewCallback callback);
    // For a missing statistics record: the plain look, the rest as it was.
    void SetDataMissing();
    // Three bools in a row: a swapped pair still compiles, so check the order at each call.
    void SetTeamUI(bool teamInfo, bool myTeam, bool teamReview);
    void UpdateUI();
    void RefreshContents();
    void RefreshLegendHistory();
    void UpdateNickName();
    void UpdateFace();
    bool IsOwn() const;

    void OnClickFace();
    void OnClickNickName();
    void OnClickLegendHistory();
    void OnCompleteLegendLeagueData();
    void OnClickLegendHistoryBack();
    void OnClickAccept();
    void OnClickReject();
    void OnCompleteRequest();
    void CompleteDetailInfo();
    void OnClickDeport();
    void OnCompleteOk();
    void OnCompleteKickout();
    void OnErrorKickout();

    // Takes the component by reference and does not add one itself, so a builder for a derived
    // class can pass its own object and get the same parts.
    static void BuildInto(Platform::GameObject& root, UIPlayerInfo& info);
    static void Build(Platform::GameObject& root);
    static void RegisterTemplate(Platform::Resources& resources = Platform::Resources::Get());

protected:
    // Protected, not private, because SetUpScreen is overridden in UIPlayerInfoFriend and both
    // versions may need to see the flag.
    bool setUp_ = false;

private:
    // A Routine can pause between frames, so do not count on finished rows right after the plain
    // refresh call returns.
    Platform::Routine RefreshContentsProcess();
    Platform::Routine RefreshLegendHistoryContentsProcess();
    // Takes loose values because the SetData overloads receive unlike record types. Neighbouring
    // parameters share types, such as games and wins or name, pic and nation, so a wrong order
    // compiles without a warning.
    void CopyStats(std::int64_t id, int rankValue, std::int64_t trophies, int games, int wins, std::int64_t best,
                   int average, int bestStreak, int streak, const std::string& name, const std::string& pic,
                   const std::string& nation);
};

class UIPlayerInfoFriend : public UIPlayerInfo {
public:
    static constexpr const char* FRIEND_RESOURCE_PATH = "UIPopup/UIPlayerInfoFriend";
    // Kept apart from UIPlayerInfo::instance, so both popups can exist together. The static Get,
    // Build and RegisterTemplate here hide the base versions by name; qualify the call with the
    // class you mean.
    static UIPlayerInfoFriend* friendInstance;
    static UIPlayerInfoFriend* Get();

    Platform::Ref<Platform::GameObject> objMessagePopup;
    Platform::Ref<Platform::Label> txtMessage;
    Platform::Ref<Platform::Button> btnMessage, btnDelete;
    Platform::Ref<Platform::Label> txtDelete;

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void SetUpScreen() override;
    void OnClickDelete();
    void ReviceOK();
    void OnCompleteFriendsRequest();
    void OnClickExitPopup();

    static void Build(Platform::GameObject& root);
    static void RegisterTemplate(Platform::Resources& resources = Platform::Resources::Get());
};

}  // namespace Brindle
