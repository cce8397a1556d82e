#pragma once
// The lobby after a guest login against the loopback web stand-in, settled with its entry rewards
// closed; what was sent is counted from there.
#include "app/StartUpFixture.h"

#include <chrono>
#include <string>
#include <vector>

#include "net/web/records/EconomyRecords.h"
#include "ui/UIRewardBooster.h"
#include "ui/UIRewardPopup.h"

namespace Brindle::StartUpTesting {

class LobbyWebFixture : public StartUpFixture {
protected:
    void SetUp() override {
        StartUpFixture::SetUp();
        StartTitle();
        AcceptTermsAndStart();
        ASSERT_TRUE(RunUntil([] { return ShownPlayButton() && LobbySettled(); }));
        ASSERT_TRUE(RunUntil([this] {
            engine.RunFor(0.5f);
            return !Shown(UIRewardPopup::instance) && !Shown(UIRewardBooster::instance) && LobbySettled();
        }));
        mark = peer.RequestCount();
    }
    // The commands sent since `mark`.
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const auto& r : peer.Requests())
            if (static_cast<std::size_t>(r.index) >= mark) out.push_back(r.cmd);
        return out;
    }
    bool RewardShown() { return UIRewardPopup::instance && Shown(UIRewardPopup::instance); }
    // Canned bonus-ticket use replies that land on `spin` and leave `ticketsLeft` daily tickets.
    void ReplyBonusLanding(const std::string& spin, const std::vector<std::string>& rewards, int ticketsLeft = 0) {
        ToC_USE_DAILYBONUS_TICKET daily;
        daily.rewradSpin = spin;
        daily.addResult = rewards;
        daily.dailyBonusTicket = ticketsLeft;
        daily.dailyBonusLeftChargeTm = 3600;
        peer.SetReply("ToS_USE_DAILYBONUS_TICKET", daily);
        ToC_USE_SUPERBONUS_TICKET super;
        super.rewradSpin = spin;
        super.addResult = rewards;
        peer.SetReply("ToS_USE_SUPERBONUS_TICKET", super);
    }

    std::size_t mark = 0;
};

}  // namespace Brindle::StartUpTesting
