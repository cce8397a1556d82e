#pragma once
// A server link that sends nothing: tests derive from it and keep what they look at.
#include <string>

#include "net/socket/MatchServerLink.h"

namespace Brindle::Testing {

struct ServerLinkStub : MatchServerLink {
    void RequestSwap(int, int) override {}
    void RequestReadyBooster() override {}
    void RequestUseBooster(int) override {}
    void RequestSelectSkill(int) override {}
    void RequestCancelSkill(int) override {}
    void RequestUseSkill(int, int) override {}
    void SendAddBoosterEnergy(int, int) override {}
    void SendAddTurnEnergy(int) override {}
    void RequestActionDone(const std::string&) override {}
    void RequestTurnTimeOut() override {}
    void SendGameEmotion(int) override {}
    void SetEndGameStatus() override {}
};

}  // namespace Brindle::Testing
