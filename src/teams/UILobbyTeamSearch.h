#pragma once
// The team page's view for a player without a team who may join one: the teams the server
// recommends, a search by name, a row's team info (to join) and the creation popup. It also tells
// the player once that they were removed from their team.
//
//   search->DataSetting();    // the page shows the view: empty name, the recommended teams
//   search->OnClickSearch();  // the search again (the recommended teams for a blank name)
#include <memory>
#include <string>
#include <vector>

#include "net/web/records/WebRecords.h"
#include "platform/ui/Widgets.h"
#include "teams/Scrolldrag_TeamLobby.h"
#include "ui/ScrollItem.h"

namespace Brindle {

// One team of the list.
class UITeamSearchItem : public ScrollItem {
public:
    static constexpr float kHeight = 150;

    Platform::Ref<Platform::Label> _textTeamName, _textTeamCount, _textTeamMax, _textTrophyCount;
    Platform::Ref<Platform::Image> _imgMark;
    Platform::Ref<Platform::Button> _btnJoin, _btnDisableJoin;
    Platform::Ref<Platform::Label> _textBtnJoin, _textBtnDisableJoin;
    std::shared_ptr<const P_GuildInfoData> _joinGuildInfoData;
    bool _isSearch = false;

    void Awake() override;
    // Nothing for a missing team.
    void RefreshData(std::shared_ptr<const P_GuildInfoData> team, bool isSearch);
    void OnClickJoin();

    static void Build(Platform::GameObject& row);

private:
    // The waiting mark of this row's search result; none outside search mode or past the marks.
    const std::int8_t* WaitingMark() const;
};

class UILobbyTeamSearch : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Button> _btnSearch, _btnDelete;
    Platform::Ref<Platform::InputField> _inputField;
    Platform::Ref<Platform::Label> _textPlaceHolder, _textInput, _textInputDesc, _textNoTeamDesc;
    Platform::Ref<Platform::Button> _btnCreate, _btnDisableCreate;
    Platform::Ref<Platform::Label> _textBtnCreate, _textBtnDisableCreate;
    Platform::Ref<Platform::GameObject> _objNotTeam, _objTeamList;
    Platform::Ref<Scrolldrag_TeamLobby> scrollDrag_TeamLobby;

    std::vector<std::shared_ptr<const P_GuildInfoData>> _guidTeamList;
    std::string strSearchName;
    bool isSearchGuild = false;

    void Awake() override;

    void DataSetting();
    void NetworkRecommendTeam();
    void RecommendGuildList();
    void OnClickSearch();
    void SearchGuildList();
    void OnClickDelete();
    void OnClickCreate();
    void InputFieldChange(const std::string& text);
    void RefreshContents();
    void OnUpdateItem(int index, ScrollItem* row);

    static UILobbyTeamSearch* Build(Platform::GameObject& parent);
};

}  // namespace Brindle
