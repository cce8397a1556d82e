#pragma once
// The team info, member list and join-request popups over the team page: the player details they
// open (the progression's popup, as the client wires it), the system dialog and loading overlay
// present, and helpers that tap a popup's buttons once it has grown open. TeamPopupWebFixture adds
// the web client against the stand-ins.
#include "TeamFixture.h"
#include "progression/ProgressionScreens.h"
#include "progression/UIPlayerInfo.h"
#include "teams/UITeamInfo.h"
#include "teams/UITeamMemberList.h"
#include "teams/UITeamRequest.h"

namespace Brindle::TeamTesting {

template <class Base> class TeamPopups : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        if (!SystemPopupManager::instance) this->engine.template Load<SystemPopupManager>(SystemPopupManager::RESOURCE_PATH);
        RegisterProgressionTemplates();
    }

    // The player details as they show: "member:<name>:<own>" for a member (own: of the player's
    // team), "request:<name>" for a join request; "" while they are closed.
    static std::string Details() {
        const UIPlayerInfo* info = UIPlayerInfo::instance;
        if (!info || !info->gameObject().activeSelf()) return {};
        if (info->teamJoinReqData && info->_reviewCallback) return "request:" + info->teamJoinReqData->nickName;
        if (info->teamMemberData)
            return "member:" + info->teamMemberData->nickname + ":" + (info->memberKey.empty() ? "other" : "own");
        return "?";
    }
    // The details closed by their shown close button.
    void CloseDetails() {
        UIPlayerInfo* info = UIPlayerInfo::instance;
        ASSERT_TRUE(info);
        Press(TeamFixture::Shown(info->btnClose) ? info->btnClose : info->btnReviewClose);
        this->engine.RunFor(0.3f);
    }

    // A tap on the button once the popup holding it takes touches again (its opening has ended).
    void Press(const Platform::Ref<Platform::Button>& button) {
        ASSERT_TRUE(button);
        this->engine.RunFor(UIPopupBase::OPEN_SEC + 0.05f);
        this->engine.TapOn(button->gameObject());
        this->engine.Frame();
    }
    static bool Open(const UIPopupBase* popup) { return popup && popup->gameObject().activeSelf(); }
    static std::string DialogText() {
        UISystemPopup* dialog = UISystemPopup::instance;
        return dialog && dialog->gameObject().activeSelf() ? dialog->txtDesc->PlainText() : std::string();
    }
    // Which of the info popup's buttons show: "join", "greyed", "modify", "leave", "members", and
    // "frame" for the join frame, in that order.
    static std::string InfoButtons(const UITeamInfo& info) {
        std::string shown;
        auto add = [&shown](const char* name, bool on) {
            if (!on) return;
            if (!shown.empty()) shown += " ";
            shown += name;
        };
        add("join", TeamFixture::Shown(info._btnJoin));
        add("greyed", TeamFixture::Shown(info._btnJoinDisable));
        add("modify", TeamFixture::Shown(info._btnModify));
        add("leave", TeamFixture::Shown(info._btnLeave));
        add("members", TeamFixture::Shown(info._btnMember));
        add("frame", TeamFixture::Shown(info._objBtnJoin));
        return shown;
    }
};

using TeamPopupFixture = TeamPopups<TeamFixture>;
using TeamPopupWebFixture = TeamPopups<TeamWebFixture>;

}  // namespace Brindle::TeamTesting
