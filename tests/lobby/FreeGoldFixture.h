#pragma once
// The lobby against the web stand-in with the fake video service: each shown video waits until the
// test watches it; the advert types sent since `mark` and a canned advert reply.
#include "lobby/LobbyWebFixture.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/web/records/EconomyRecords.h"

namespace Brindle::StartUpTesting {

class FreeGoldFixture : public LobbyWebFixture {
protected:
    void SetUp() override {
        LobbyWebFixture::SetUp();
        shownBefore = ads.Shows();
        mark = peer.RequestCount();
    }
    std::vector<int> AdTypes() const {
        std::vector<int> out;
        for (const auto& r : peer.Requests("ToS_VIEW_ADVERTISEMENT"))
            if (static_cast<std::size_t>(r.index) >= mark)
                out.push_back(WebJson::Parse<ToS_VIEW_ADVERTISEMENT>(r.body).value_or(ToS_VIEW_ADVERTISEMENT{}).adType);
        return out;
    }
    void ReplyAd(std::int64_t gold, std::vector<std::string> addResult) {
        ToC_VIEW_ADVERTISEMENT reply;
        reply.gold = gold;
        reply.addResult = std::move(addResult);
        peer.SetReply("ToS_VIEW_ADVERTISEMENT", reply);
    }

    // The videos shown since the set-up; the one on the screen watched to its reward.
    int Videos() const { return ads.Shows() - shownBefore; }
    void Watch() { ads.Watch(); }

    int shownBefore = 0;
    int granted = 0;
};

}  // namespace Brindle::StartUpTesting
