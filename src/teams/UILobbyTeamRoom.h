#pragma once
// The team room: the member's view of the team page. A header (mark, name, trophies, members
// online, the captain's join requests, the booster request with its wait, the helps left) over one
// list of chat lines, booster requests, member news and notices, and a chat button that opens the
// on-screen keyboard and sends the line over the community link. Lines reach it through the team
// page (UILobbyTeam), which the community link and the web replies call; the server echoes the
// player's own lines like anyone's.
//
//   room->DataSetting();                        // rebuild from the team state
//   room->ReceiveChatting(line);                // one live line: appended (rebuilt when empty)
#include <memory>
#include <string>
#include <vector>

#include "data/GuildChatData.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/TouchScreenKeyboard.h"
#include "platform/ui/Widgets.h"
#include "teams/Scrolldrag_TeamLobby.h"
#include "ui/UITimer.h"

namespace Brindle {

class UILobbyTeamRoom : public Platform::Behaviour {
public:
    static constexpr int CHAT_LIMIT = 300;  // characters the keyboard takes

    Platform::Ref<Platform::Image> _imgTeamMark;
    Platform::Ref<Platform::Label> _textTeamName, _textTeamTrophyCnt, _textTeamCnt;
    Platform::Ref<Platform::Button> _btnTeamMark, _btnTeamInfo, _btnTeamMember, _btnApply;
    Platform::Ref<Platform::Button> _btnRequest, _btnRequestCoolTime, _btnChat;
    Platform::Ref<Platform::Label> _textRequest, _textCoolTimeRequest, _textChat, _textHelpCnt, _textNoList;
    Platform::Ref<UITimerTeam> uiLeftTimer, uiBoosterLeftTimer;
    Platform::Ref<Platform::Image> imgRedot;
    Platform::Ref<Scrolldrag_TeamLobby> scrollDrag_TeamLobby;
    Platform::Ref<Platform::GameObject> _editorInputField;

    std::vector<std::shared_ptr<GuildChatData>> _chatDataList;  // row i shows entry i
    Platform::RoutineHandle _chattingRoutine;
    std::shared_ptr<Platform::TouchScreenKeyboard> _keyboard;
    bool isClickInfo = false;
    bool isMyRequestBooster = false;

    void Awake() override;

    // ---- called from outside (the team page) ----
    void DataSetting();
    void SetRefreshTextData();
    void ReceiveChatting(const std::string& strChat);
    void RequestBooster(const std::shared_ptr<GuildChatData>& chatData);
    void RefreshBoosterInfo(const std::shared_ptr<GuildChatData>& data);
    void RemoveChatData(const std::string& userId);
    void RemoveChatData(const std::shared_ptr<GuildChatData>& data);
    std::shared_ptr<GuildChatData> FindMybooster() const;

    // ---- bound here ----
    void OnUpdateItem(int idx, ScrollItem* scrollItem);
    void RemoveReceivedBooster(const std::shared_ptr<GuildChatData>& request);
    void OnCompleteTimer();
    void OnClickApply();
    void OnClickTeamInfo();
    void OnClickTeamMember();
    void OnClickBoosterRequest();
    void OnClickBoosterCoolTime();
    void OnClickChat();
    void OnCompleteDetailInfo();
    void OnCompleteRefreshData();
    void StopChatting();
    void SendChatting(const std::string& strChatting);

    // Builds the room's widgets and its list under the parent (hidden until the page shows it).
    static UILobbyTeamRoom* Build(Platform::GameObject& parent);

private:
    Platform::Routine ChattingRoutine();
    void RefreshContents();
    void BoosterTimer();
    void RemoveAt(std::size_t index);
    void ClickLog(const char* handler);
};

}  // namespace Brindle
