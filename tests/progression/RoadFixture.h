#pragma once
// A guest logged in against the loopback web stand-in, in the lobby with nothing over it: the
// start-up's claim of the sample data's waiting today's-league day opens that popup with its reward,
// which are put away first.
#include "app/StartUpFixture.h"

#include "progression/UITodayLeague.h"
#include "ui/UIRewardPopup.h"

namespace Brindle::StartUpTesting {

class ProgressFixture : public StartUpFixture {
protected:
    void SetUp() override {
        StartUpFixture::SetUp();
        StartTitle();
        AcceptTermsAndStart();
        ASSERT_TRUE(RunUntil([] { return ShownPlayButton() && LobbySettled(); })) << "the lobby should take touches";
        UITodayLeaguePopup* league = UITodayLeaguePopup::Get();
        ASSERT_NE(league, nullptr);
        if (UIRewardPopup* rewards = UIRewardPopup::instance; rewards && Shown(rewards)) rewards->OnClickClose();
        if (Shown(league)) league->UIPopupBase::OnClickClose();
        engine.RunFor(0.5f);
        ASSERT_FALSE(Shown(league));
    }
};

}  // namespace Brindle::StartUpTesting
