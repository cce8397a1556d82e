#pragma once
// The game server as the match sees it (the socket manager's match link), for match tests without
// sockets: every message the match sends is kept as a line of text, and the in-game queue holds as
// many items as the test puts in it. Install() puts it in the socket manager's place for a scope; the
// rest of the wiring stays the shipped one. A test that needs another answer derives from it.
//
//   Testing::FakeGameServer server;
//   const auto installed = server.Install();
//   play->UseOneMove();
//   EXPECT_EQ(server.sent, (std::vector<std::string>{"moves 1"}));
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "net/socket/MatchServerLink.h"
#include "support/FakeLinkGuard.h"

namespace Brindle::Testing {

class FakeGameServer : public MatchServerLink {
public:
    std::vector<std::string> sent;  // what the match sent, in order ("swap 10 11", "done", ...)
    int queued = 0;                 // items waiting in the in-game queue
    bool immediate = false;         // the queue's head must be applied even on a busy board

    [[nodiscard]] FakeLinkGuard<MatchServerLink> Install() { return {MatchServerLink::current, this}; }

    int Count(const std::string& line) const { return static_cast<int>(std::count(sent.begin(), sent.end(), line)); }
    // The lines whose first word is one of the given, in order.
    std::vector<std::string> Only(std::initializer_list<const char*> words) const {
        std::vector<std::string> kept;
        for (const std::string& line : sent)
            for (const char* word : words)
                if (line.substr(0, line.find(' ')) == word) kept.push_back(line);
        return kept;
    }

    void RequestSwap(int from, int to) override { Note("swap " + N(from) + " " + N(to)); }
    void RequestReadyBooster() override { Note("ready"); }
    void RequestUseBooster(int value) override { Note("booster " + N(value)); }
    void RequestSelectSkill(int slot) override { Note("select " + N(slot)); }
    void RequestCancelSkill(int slot) override { Note("cancel " + N(slot)); }
    void RequestUseSkill(int slot, int cell) override { Note("skill " + N(slot) + " " + N(cell)); }
    void SendAddBoosterEnergy(int count, int flag) override { Note("energy " + N(count) + " " + N(flag)); }
    void SendAddTurnEnergy(int count) override { Note("moves " + N(count)); }
    void RequestActionDone(const std::string&) override { Note("done"); }
    void RequestTurnTimeOut() override { Note("timeout"); }
    void SendGameEmotion(int index) override { Note("emotion " + N(index)); }
    void SetEndGameStatus() override { Note("ending"); }
    void LobbyGameReStart() override { Note("restart"); }
    void RequestQuickPlay(const std::string& boosterId, int cost) override { Note("quickplay " + boosterId + " " + N(cost)); }
    void RequestStopMatch() override { Note("stop"); }
    void RequestSurrenderGame() override { Note("surrender"); }
    void RequestExitGame() override { Note("exit"); }
    void RequestRefreshGameData() override { Note("refresh"); }
    void GameSocketDestroy(float) override { Note("close"); }
    void GameSocketDestroyAfterSending() override { Note("close-after-sending"); }
    void ClearReceivedGamePacket() override { Note("clear"); }
    bool IsImmediateDispatchIngameQueue() const override { return queued > 0 && immediate; }
    void DispatchIngameQueue() override {
        if (queued == 0) return;
        --queued;
        Note("dispatch");
    }

protected:
    void Note(std::string line) { sent.push_back(std::move(line)); }
    static std::string N(int value) { return std::to_string(value); }
};

}  // namespace Brindle::Testing
