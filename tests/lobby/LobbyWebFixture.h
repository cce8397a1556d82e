#pragma once
// The lobby after a guest login against the loopback web stand-in, settled with its entry rewards
// closed; what was sent is counted from there. The platform's store and advert service are fakes,
// installed before the title starts them: the store sells at once (or when the test says), and a
// video is always ready and plays when the test watches it.
#include "app/StartUpFixture.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "net/web/records/EconomyRecords.h"
#include "support/FakePurchaseStore.h"
#include "support/FakeServices.h"
#include "ui/UIRewardBooster.h"
#include "ui/UIRewardPopup.h"

namespace Brindle::StartUpTesting {

// The advert service with every video loaded as soon as it is asked for; a shown one plays when the
// test watches it.
class ReadyAds : public Testing::FakeAds {
public:
    std::shared_ptr<Platform::RewardedAd> CreateRewardedAd(const std::string& unitId) override {
        ads.push_back(std::make_shared<ReadyAd>(unitId));
        createdAt.push_back(Platform::Clock::Get().realtimeSinceStartup());
        return ads.back();
    }
    // The videos shown so far.
    int Shows() const {
        int n = 0;
        for (const auto& ad : ads) n += ad->shows;
        return n;
    }
    // The video on the screen watched to its reward, then closed.
    void Watch() {
        Testing::FakeAd& ad = last();
        ad.Opening();
        ad.Earn();
        ad.Closed();
    }

private:
    struct ReadyAd : Testing::FakeAd {
        using FakeAd::FakeAd;
        void Load() override {
            FakeAd::Load();
            Loaded();
        }
    };
};

// The platform services of the lobby's tests: installed before the title starts them, gone with the
// test.
struct LobbyServices {
    ReadyAds ads;
    Testing::FakePurchaseStore store;
    void Install() {
        ads.Install();
        store.Install();
    }
};

class LobbyWebFixture : public StartUpFixture {
protected:
    void SetUp() override {
        services.Install();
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
    LobbyServices services;
    ReadyAds& ads = services.ads;
    Testing::FakePurchaseStore& store = services.store;
};

}  // namespace Brindle::StartUpTesting
