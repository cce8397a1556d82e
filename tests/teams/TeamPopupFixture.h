#pragma once
// The team info, member list and join-request popups over the team page: their hooks installed,
// the system dialog and loading overlay present, and helpers that tap a popup's buttons once it
// has grown open. TeamPopupWebFixture adds the web client against the stand-ins.
#include "TeamFixture.h"
#include "teams/UITeamInfo.h"
#include "teams/UITeamMemberList.h"
#include "teams/UITeamRequest.h"

namespace Brindle::TeamTesting {

template <class Base> class TeamPopups : public Base {
protected:
    std::vector<std::string> details;  // the player details asked for: "member:<name>:<own>" or "request:<name>"
    TeamLinks::Action decided;          // the action handed to the last request's details

    void SetUp() override {
        Base::SetUp();
        if (!SystemPopupManager::instance) this->engine.template Load<SystemPopupManager>(SystemPopupManager::RESOURCE_PATH);
        TeamLinks::openMemberDetail = [this](const P_GuildMemberData& m, bool own) {
            details.push_back("member:" + m.nickname + ":" + (own ? "own" : "other"));
        };
        TeamLinks::openRequestDetail = [this](const P_PlayerStatsData& r, TeamLinks::Action action) {
            details.push_back("request:" + r.nickName);
            decided = std::move(action);
        };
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
