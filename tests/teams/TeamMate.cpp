// The second client of the team chat end-to-end test: this test program started again with
// BRINDLE_TEAM_MATE_WEB naming the web stand-in plays the mate before any test runs, then ends
// with its outcome (0 when every step came). Its steps, each bounded in real time:
//   log in (the team stand-in takes it into the team), open the team room;
//   on the first's "hello from the first": answer "hello from the mate";
//   on the first's booster request: help it;
//   on "bye": end.
// It says each step on its standard output.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "TeamClient.h"
#include "data/GameData.h"
#include "teams/UILobbyTeamRoom.h"
#include "teams/UITeamChatItem.h"

namespace Brindle::TeamTesting {
namespace {

int Fail(const char* step) {
    std::printf("mate: no %s\n", step);
    std::fflush(stdout);
    return 2;
}

void Say(const char* step) {
    std::printf("mate: %s\n", step);
    std::fflush(stdout);
}

int PlayMate(const std::string& webUrl) {
    TeamClient mate(webUrl);
    if (!mate.Login() || GameData::myGuildId <= 0) return Fail("login into the team");
    if (!mate.OpenTeam()) return Fail("team room");
    Say("in the room");
    if (!mate.FramesUntil([&] { return mate.Line("hello from the first") != nullptr; })) return Fail("greeting");
    if (!mate.Say("hello from the mate")) return Fail("keyboard");
    Say("answered");

    std::int64_t first = -1;
    if (!mate.FramesUntil([&] {
            for (const auto& record : mate.room->_chatDataList)
                if (record->chatType == GuildChatType::booster && record->bUserId != mate.userId()) first = record->bUserId;
            return first >= 0 && mate.CardOf(first) != nullptr;
        }))
        return Fail("booster request");
    mate.Tap(mate.CardOf(first)->_btnHelp->gameObject());
    if (!mate.Idle()) return Fail("help reply");
    Say("helped");

    if (!mate.FramesUntil([&] { return mate.Line("bye") != nullptr; })) return Fail("goodbye");
    Say("done");
    return 0;
}

class MateEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (const char* url = std::getenv("BRINDLE_TEAM_MATE_WEB")) std::exit(PlayMate(url));
    }
};

const auto* const kMate = ::testing::AddGlobalTestEnvironment(new MateEnvironment);

}  // namespace
}  // namespace Brindle::TeamTesting
