// The team search and the creation popup in a real window against the stand-ins: a player without
// a team searches the server's teams, then creates one and lands in its room. Each step is saved
// (brindle_team_search.png, brindle_team_create.png, brindle_team_created.png) for a person to look at.
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "desktop/WindowTestSupport.h"
#include "main/WidgetLooks.h"
#include "peer/TeamServers.h"
#include "teams/TeamClient.h"
#include "teams/UILobbyTeam.h"
#include "teams/UILobbyTeamRoom.h"
#include "teams/UILobbyTeamSearch.h"
#include "teams/UITeamCreate.h"
#include "teams/UITeamProfile.h"

namespace {

using namespace Brindle;

// All stages run on one client and one set of servers, so each starts from the state the one
// before left. The ASSERT lines end the test where a later step would use a missing row or popup.
TEST(TeamSearchWindow, APlayerSearchesTheTeamsThenCreatesOneAndItIsDrawn) {
    std::string why;
    auto backend = Testing::OpenPhoneWindow(why);
    BRINDLE_REQUIRE_WINDOW(backend, why);
    // The backend is moved into the client below, so this plain pointer is taken first. It serves
    // the frame captures and pixel counts and is good only while the client lives.
    Platform::Sdl::SdlBackend* window = backend.get();
    Client::AddClientLooks(*window);

    // The names make the search tell: "owl" is in "Owl Watchers" at the start and in "Snowy Owls"
    // in the middle, both with a capital, and not in "Early Birds".
    Testing::TeamServers servers({.joinAtLogin = false,
                                  .others = {Testing::ListedTeam(401, "Early Birds", "TM_05", 0, 0, 12, 7400),
                                             Testing::ListedTeam(402, "Owl Watchers", "KR", 1, 0, 3, 900),
                                             Testing::ListedTeam(403, "Snowy Owls", "TM_12", 0, 0, 7, 2100)}});
    TeamTesting::TeamClient client(servers.web.StartUrl(), std::move(backend));
    ASSERT_TRUE(client.Login());
    GameData::trophy = 1234;
    UILobbyTeamSearch* search = client.page->_teamSearch.get();
    // A failed ASSERT in here leaves only the lambda: the failure is recorded and the test goes on
    // with its next step.
    auto save = [&](const char* file) {
        auto shot = window->CaptureFrame(client.engine);
        ASSERT_TRUE(shot);
        EXPECT_TRUE(Platform::Sdl::SavePng(*shot, file));
    };
    // Looks only at active rows, so a hidden row that still carries a name doesn't count. Null
    // means no shown row has the name, which the waits and the check for absence rely on.
    auto rowNamed = [&](const std::string& name) -> UITeamSearchItem* {
        for (ScrollItem* item : search->scrollDrag_TeamLobby->lstItem) {
            auto* row = static_cast<UITeamSearchItem*>(item);
            if (row->gameObject().activeSelf() && row->_textTeamName->PlainText() == name) return row;
        }
        return nullptr;
    };

    // The page opens on the search view with the recommended teams.
    client.SelectTeamPage();
    client.engine.RunFor(0.25f);
    ASSERT_TRUE(client.FramesUntil([&] { return rowNamed("Early Birds") != nullptr; }));
    ASSERT_TRUE(client.Idle());
    client.Tap(search->_inputField->gameObject());
    search->_inputField->TypeText("owl");
    client.Tap(search->_btnSearch->gameObject());
    // The recommended list may hold the same teams, so finding "Snowy Owls" proves little by
    // itself. The flag and the missing "Early Birds" show that the results have replaced it.
    ASSERT_TRUE(client.FramesUntil([&] { return search->isSearchGuild; }));
    ASSERT_TRUE(client.Idle());
    client.engine.RunFor(0.2f);
    ASSERT_TRUE(rowNamed("Snowy Owls"));
    EXPECT_FALSE(rowNamed("Early Birds"));
    EXPECT_GT(Testing::PixelsOfLabel(*window, client.engine, *rowNamed("Snowy Owls")->_textTeamName, 120, 14), 40);
    save("brindle_team_search.png");

    // The creation popup: a name, a description, a mark from the picker, an approval team.
    client.Tap(search->_btnCreate->gameObject());
    UITeamCreate* popup = UITeamCreate::instance;
    ASSERT_TRUE(popup && popup->IsOpen());
    // Time for the popup to grow open before its fields are tapped.
    client.engine.RunFor(0.35f);
    client.Tap(popup->_inputFieldTeamName->gameObject());
    popup->_inputFieldTeamName->TypeText("Owls");
    popup->_inputFieldTeamName->Submit();
    client.Tap(popup->_inputFieldTeamDesc->gameObject());
    popup->_inputFieldTeamDesc->TypeText("We play every evening");
    popup->_inputFieldTeamDesc->Submit();
    client.Tap(popup->_btnTypeArrowRight->gameObject());
    client.Tap(popup->_btnIconEdit->gameObject());
    client.engine.RunFor(0.35f);
    UITeamProfile* picker = UITeamProfile::instance;
    ASSERT_TRUE(picker);
    // The picker's list items are bundles of several marks, hence the inner loop. The pointer
    // stays null if no slot has the name, and the ASSERT stops the test before the tap.
    UITeamProfileItem* mark = nullptr;
    for (ScrollItem* item : picker->_scrollDrag->lstItem)
        for (const auto& slot : static_cast<UITeamProfileItemBundle*>(item)->_profileList)
            if (slot->_strMarkName == "TM_07") mark = slot.get();
    ASSERT_TRUE(mark);
    client.Tap(mark->gameObject());
    save("brindle_team_picker.png");
    client.Tap(picker->_btnSelect->gameObject());
    client.engine.RunFor(0.3f);
    // The choice is checked on the creation popup, not the picker: the name has to have been
    // handed over once the select button was tapped.
    EXPECT_EQ(popup->_strIconName, "TM_07");
    EXPECT_GT(Testing::PixelsOfLabel(*window, client.engine, *popup->_txtTrophyLimitCnt, 60, 12), 10);
    save("brindle_team_create.png");

    // Created: the community link brings the team room, which shows the new team.
    client.Tap(popup->_btnCreate->gameObject());
    ASSERT_TRUE(client.FramesUntil([&] { return client.room->gameObject().activeInHierarchy(); }));
    ASSERT_TRUE(client.Idle());
    client.engine.RunFor(0.5f);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(servers.team->Team().guildName, "Owls");
    EXPECT_EQ(client.room->_textTeamName->PlainText(), "Owls");
    EXPECT_GT(Testing::PixelsOfLabel(*window, client.engine, *client.room->_textTeamName, 80, 14), 40);
    save("brindle_team_created.png");
    // GameData is static, so this player's state would otherwise reach the next test in the same
    // process.
    GameData::ResetMemoryState();
}

}  // namespace
