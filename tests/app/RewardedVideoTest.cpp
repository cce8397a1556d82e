// Rewarded video against a fake advertising service: what each play calls back, the loads and their
// retries, a request while no video is ready or the network is down, the desktop's service (which
// has no adverts), and a reward popup whose video pays through the web stand-in.
#include "ServiceFixture.h"
#include "support/FakeServices.h"

#include "app/services/AdMobManager.h"
#include "platform/services/Attribution.h"
#include "platform/services/RewardedAds.h"
#include "ui/UIPopupBase.h"
#include "ui/UIRewardPopup.h"

namespace Brindle::StartUpTesting {
namespace {

using Testing::FakeAd;
using Testing::FakeAds;

class RewardedVideoTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        ads.Install();
        attribution.Install();
        OrvaneProjectSettings::SetAdmobAppID_AOS("app-1");
        OrvaneProjectSettings::SetAdmobUnitID_AOS("unit-1");
    }
    void TearDown() override {
        attribution.Uninstall();
        ads.Uninstall();
        Platform::DeviceInfo::Get().SetReachability(Platform::Reachability::ReachableViaLocalAreaNetwork);
        ServiceFixture::TearDown();
    }
    static AdMobManager& Video() { return *AdMobManager::instance; }
    void Show() {
        Video().ShowRewardBasedVideo([this] { ++successes; }, [this] { ++failures; });
    }
    int Clicks() const {
        int n = 0;
        for (const auto& e : attribution.events()) n += e.name == "16_Ad click";
        return n;
    }

    FakeAds ads;
    Platform::Attribution attribution;
    int successes = 0, failures = 0;
};

// Each play ends in exactly one of the two actions, once, whatever the service reports; the next
// frame asks for the next video.
TEST_F(RewardedVideoTest, EachPlayRunsExactlyOneOfItsActionsOnce) {
    struct Case {
        const char* name;
        std::vector<void (FakeAd::*)()> play;  // what the service reports after the show
        int successes, failures;
    };
    const Case cases[] = {
        {"watched to the reward", {&FakeAd::Opening, &FakeAd::Earn, &FakeAd::Closed}, 1, 0},
        {"the reward reported twice", {&FakeAd::Opening, &FakeAd::Earn, &FakeAd::Earn, &FakeAd::Closed}, 1, 0},
        {"closed before the reward", {&FakeAd::Opening, &FakeAd::Closed}, 0, 1},
        {"closed twice", {&FakeAd::Opening, &FakeAd::Closed, &FakeAd::Closed}, 0, 1},
        {"it failed to show", {&FakeAd::FailShow}, 0, 1},
    };
    Video().Init();
    EXPECT_EQ(ads.appId, "app-1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        successes = failures = 0;
        ASSERT_FALSE(ads.ads.empty());
        FakeAd& ad = ads.last();
        EXPECT_EQ(ad.unitId(), "unit-1");
        EXPECT_EQ(ad.loads, 1);
        ad.Loaded();
        const std::size_t before = ads.ads.size();
        Show();
        EXPECT_EQ(ad.shows, 1);
        for (auto report : c.play) (ad.*report)();
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
        EXPECT_FALSE(Video().OnCompleteSuccess || Video().OnCompleteFail);
        engine.Frame();
        EXPECT_EQ(ads.ads.size(), before + 1) << "the next video is asked for";
    }
    EXPECT_EQ(Clicks(), 5);
}

// A failed load is tried again after 2, 4, 8, 16 and 32 s, then no more until a request to show
// starts over; loads never pile up while one runs.
TEST_F(RewardedVideoTest, FailedLoadsAreRetriedAfterAGrowingDelayABoundedNumberOfTimes) {
    Video().Init();
    // Every load fails at once; 62 s hold all the retries, and the rest of 200 s adds none.
    for (int frames = 0; frames < 200 * 60; ++frames) {
        if (Video()._isVideoLoading) ads.last().FailLoad();
        engine.Frame();
    }
    ASSERT_EQ(ads.ads.size(), 1u + AdMobManager::kMaxLoadRetries);
    for (int i = 0; i < AdMobManager::kMaxLoadRetries; ++i) {
        const float expected = AdMobManager::kFirstRetrySeconds * static_cast<float>(1 << i);
        EXPECT_NEAR(ads.createdAt[i + 1] - ads.createdAt[i], expected, 0.05f) << "retry " << i + 1;
    }
    EXPECT_FALSE(Video()._isVideoLoading);

    // A request to show finds no video: the retry text, and the loads start over.
    Show();
    EXPECT_EQ(DialogText(), TextDataManager::GetText("COMMON_ERROR_RETRY", false));
    EXPECT_EQ(ads.ads.size(), 2u + AdMobManager::kMaxLoadRetries);
    EXPECT_EQ(Video().loadFailures(), 0);
    EXPECT_EQ(successes + failures, 0);
}

// Without network, or without a video ready, the player is told and no action runs; the actions of
// a request with no video wait and are replaced by the next request, so they never run. The click
// is reported to attribution in every case, before the network test.
TEST_F(RewardedVideoTest, ARequestWithoutNetworkOrVideoRunsNoAction) {
    Platform::DeviceInfo::Get().SetReachability(Platform::Reachability::NotReachable);
    Show();
    EXPECT_EQ(DialogText(), TextDataManager::GetSystemText("SYSTEM_NETWORK_DISCONNECTED", false));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(ads.ads.empty());
    TapDialogOk();

    Platform::DeviceInfo::Get().SetReachability(Platform::Reachability::ReachableViaLocalAreaNetwork);
    Show();  // no video object yet: one is asked for
    EXPECT_EQ(DialogText(), TextDataManager::GetText("COMMON_ERROR_RETRY", false));
    ASSERT_EQ(ads.ads.size(), 1u);
    TapDialogOk();
    Show();  // still loading: nothing new
    EXPECT_TRUE(Platform::Log::Contains("Not Load AD"));
    EXPECT_EQ(ads.ads.size(), 1u);
    TapDialogOk();

    int replacedRan = 0;
    Video().ShowRewardBasedVideo([&] { ++replacedRan; }, [&] { ++replacedRan; });
    TapDialogOk();
    ads.last().Loaded();
    Show();
    ads.last().Earn();
    ads.last().Closed();
    EXPECT_EQ(replacedRan, 0);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(Clicks(), 5);
}

// The desktop's service has no adverts: the video is never ready, its loads end after the retries,
// and a request shows the retry text.
TEST_F(RewardedVideoTest, OnTheDesktopNoVideoIsEverReady) {
    ads.Uninstall();
    Video().Init();
    engine.RunFor(70);
    EXPECT_EQ(Video().loadFailures(), AdMobManager::kMaxLoadRetries + 1);
    EXPECT_EQ(Platform::Log::Count("HandleRewardedAdFailedToLoad event received with message: rewarded video is not available"),
              static_cast<std::size_t>(AdMobManager::kMaxLoadRetries + 1));
    Show();
    EXPECT_EQ(DialogText(), TextDataManager::GetText("COMMON_ERROR_RETRY", false));
    EXPECT_EQ(successes + failures, 0);
}

// The reward popup's video button: the video pays, and the popup's ticket request reaches the web
// stand-in.
TEST_F(RewardedVideoTest, ARewardPopupsVideoPaysThroughTheWebServer) {
    ASSERT_TRUE(LogIn());
    Video().Init();
    ads.last().Loaded();
    static Platform::Ref<UIRewardPopup> held;
    UIRewardPopup* popup = UIPopupBase::LoadOnce(held, UIRewardPopup::RESOURCE_PATH);
    ASSERT_NE(popup, nullptr);
    popup->Open({"GOLD:100"}, nullptr, 2);
    engine.RunFor(0.5f);
    ASSERT_TRUE(popup->btnAD->gameObject().activeInHierarchy());
    engine.TapOn(popup->btnAD->gameObject());
    engine.Frame();
    ASSERT_EQ(ads.last().shows, 1);
    ads.last().Opening();
    ads.last().Earn();
    ads.last().Closed();
    ASSERT_TRUE(RunUntil([&] { return peer.Requests("ToS_USE_DAILYBONUS_TICKET").size() == 1; }));
    const auto record = WebJson::Parse<ToS_USE_DAILYBONUS_TICKET>(peer.Requests("ToS_USE_DAILYBONUS_TICKET")[0].body);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->useType, 1);
    EXPECT_EQ(Clicks(), 1);
}

}  // namespace
}  // namespace Brindle::StartUpTesting
