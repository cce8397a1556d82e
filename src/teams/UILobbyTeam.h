#pragma once
// Page 4 of the lobby strip, the teams. It shows one of three views: the locked view for players
// below the join threshold, the search view for players without a team, and the team room for
// members; each selection of the page chooses again. It is also where the community link and the
// team web replies reach the room, it computes the team menu button's badge, and it hands the
// strip's vertical drags to the list of the view shown.
//
//   page->SelectPage();                  // the strip moved to page 4: the open routine
//   int badge = page->GetTeamBadgeCount();   // -1 none, 0 the "N" dot
//   page->GuildChatReceive(line);        // a live line of the community link
#include <memory>
#include <string>

#include "data/GuildChatData.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/ui/Widgets.h"
#include "teams/Scrolldrag_TeamLobby.h"
#include "teams/UILobbyTeamSearch.h"
#include "ui/UILobbyBase.h"

namespace Brindle {

class UILobbyTeamRoom;

// The view of a player below TEAM_JOIN_TROPHY_MIN, with an intro that plays once a run.
class UILobbyTeamUnlock : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Label> _textTeamBack, _textTeamFront, _textTeamDesc1, _textTeamDesc2, _textTeamTrophyCount,
        _textTeamUnlock;
    Platform::Ref<Platform::SkeletonAnimation> skelTeam;  // may be absent
    Platform::Ref<Platform::GameObject> effUnlockTeam;     // may be absent; hidden until the intro ran

    void Awake() override;
};

class UILobbyTeam : public UILobbyBase {
public:
    static constexpr int PAGE_INDEX = 4;
    static constexpr float OPEN_WAIT = 0.2f;
    static constexpr float UNLOCK_EFFECT_WAIT = 0.5f;
    static constexpr const char* kNoTeamDotKey = "CheckNoTeamUserRedDot";
    static constexpr const char* kTrophyDotKey = "CheckFillTeamTrophyRedDot";

    static UILobbyTeam* instance;

    Platform::Ref<UILobbyTeamUnlock> _teamUnlock;
    Platform::Ref<UILobbyTeamSearch> _teamSearch;
    Platform::Ref<UILobbyTeamRoom> _teamRoom;

    bool isNoteamUserRedot = false;
    bool isFirstOpen = true;
    bool isGuildJoinCheck = false;
    bool isPlayUnLockAni = false;

    void Awake() override;
    // Like the other pages away from home it puts itself away after its first frame; the strip
    // shows it from then on.
    void Start() override { HideAfterFirstFrame(); }
    void OnDestroy() override;

    void SelectPage() override;
    int GetTeamBadgeCount();
    void VerticalDrag(Platform::PointerEventData& eventData);
    void VerticalDragEnd(Platform::PointerEventData& eventData);

    // ---- the community link and the web replies ----
    void GuildStartPlay();
    void NetworkBoosterInfo();
    void GuildRoomRefresh();
    void NetworkGuildDetailInfo();
    void OnCompleteGuildDetailInfo();
    void NetworkGuildJoinCheck();
    void OnCompleteGuildJoinCheck();
    void GuildSearchRefresh();
    void GuildSearchTeamRefresh();
    void GuildChatReceive(const std::string& line);
    void GuildReqBooster(const std::shared_ptr<GuildChatData>& data);
    void GuildRoomTextRefresh();
    void GuildRoomBoosterRefresh(const std::shared_ptr<GuildChatData>& data);
    void GuildRoomChatListRemove(const std::string& userId);
    void GuildRoomChatListRemove(const std::shared_ptr<GuildChatData>& data);

    // The lobby shows this page: the strip stands on page 4 (the page is active while it does).
    bool IsShowing() const;

    // Builds the page with its three views under the page object of the strip. Call it inside a
    // builder (a scene's, or Engine::Build): the views bind their buttons when they wake.
    static UILobbyTeam* Build(Platform::GameObject& page);

private:
    Platform::Routine OpenProcess();
};

}  // namespace Brindle
