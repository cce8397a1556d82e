/*
 * Checks that log texts are uploaded one by one to an address made from their type, and when no
 * upload may start. The fixture adds the log component to the web fixture's engine, and the tests
 * send texts, run frames until no routine is left, then compare what the test server received. The
 * running routine count tells whether a transfer was started at all.
 */
#include "WebFixture.h"

#include "net/web/PublicLog.h"

namespace Brindle::WebTesting {
namespace {

class PublicLogTest : public WebFixture {
public:
    PublicLog* log = nullptr;
    void SetUp() override {
        WebFixture::SetUp();
        // The shipped wiring keeps the logs beside the web start address, the stand-in's.
        ASSERT_EQ(WebServerLinks::gameLogURL(), peer.LogUrl());
        engine.Build("PublicLog", [this](Platform::GameObject& o) { log = o.AddComponent<PublicLog>(); });
    }
};

TEST_F(PublicLogTest, EachLogIsOneIndependentPutOfTheTextToItsTypesAddress) {
    const std::string first = R"({"ID":"100001","TIME":"2027-01-01 09:00:00","LOG":"a"})";
    const std::string second = R"({"ID":"100001","TIME":"2027-01-01 09:00:01","LOG":"b"})";
    log->SendPublicLog("snapErr", first);
    log->SendPublicLog("snapErr", second);  // in flight side by side
    EXPECT_EQ(log->runningRoutineCount(), 2);
    // Waits for the routines as well as the uploads, because the server can hold a text before its
    // sender has finished.
    ASSERT_TRUE(RunUntil([&] { return peer.Uploads().size() == 2 && log->runningRoutineCount() == 0; }));
    const auto uploads = peer.Uploads();
    std::vector<std::string> bodies;
    for (const auto& upload : uploads) {
        // The address joins the server name, REAL, with the log type, so both texts share one
        // path.
        EXPECT_EQ(upload.path, "k418/REAL_snapErr");
        bodies.push_back(upload.body);
    }
    // The two transfers run side by side and may arrive in either order, so the bodies are sorted
    // before comparing.
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, (std::vector<std::string>{first, second}));
}

TEST_F(PublicLogTest, AnUploadWithoutAServerFailsSilentlyAndCarriesNoSecret) {
    peer.SetRefusing(true);
    log->SendPublicLog("snapErr", "lost");
    ASSERT_TRUE(RunUntil([&] { return log->runningRoutineCount() == 0; }));
    EXPECT_FALSE(Platform::Log::Contains("error"));
    peer.SetRefusing(false);
    log->SendPublicLog("snapErr", R"({"LOG":"x","accessToken":"secret-1"})");
    // Exactly one upload shows that the refused text was not sent again later.
    ASSERT_TRUE(RunUntil([&] { return peer.Uploads().size() == 1 && log->runningRoutineCount() == 0; }));
    EXPECT_EQ(peer.Uploads()[0].body, R"({"LOG":"x","accessToken":"***"})");
    // No address set: nothing is sent.
    OrvaneProjectSettings::SetStartServerURL_Real("");
    log->SendPublicLog("snapErr", "{}");
    // A few frames give a transfer that was wrongly queued time to show up in the count.
    engine.RunFrames(3);
    EXPECT_EQ(log->runningRoutineCount(), 0);
    EXPECT_EQ(PublicLog::GetServerString(), "REAL");
}

// Logs follow the web client's address rule: https, or plain http only to this machine.
TEST_F(PublicLogTest, NoLogGoesInClearToAnotherMachine) {
    OrvaneProjectSettings::SetStartServerURL_Real("http://192.0.2.7/");
    log->SendPublicLog("snapErr", R"({"LOG":"typed by the player"})");
    EXPECT_EQ(log->runningRoutineCount(), 0);  // no transfer was started
    EXPECT_TRUE(Platform::Log::Contains("not https"));
}

}  // namespace
}  // namespace Brindle::WebTesting
