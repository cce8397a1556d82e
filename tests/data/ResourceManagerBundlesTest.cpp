#include "data/ResourceManager.h"

#include "data/DataTestEngine.h"
#include "data/GameOptions.h"
#include "io/HttpClientTestServer.h"
#include "platform/io/HttpClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

namespace Brindle {
namespace {

namespace fs = std::filesystem;

const char* kVersionList = R"({
  "bundle": {
    "ui_hq": {"version": 3, "size": 4, "dep": []},
    "ui_lq": {"version": 3, "size": 2, "dep": null},
    "sound": {"version": 1, "size": 5, "dep": ["ui_lq"]},
    "kept": {"version": 2, "size": 3},
    "../escape": {"version": 1, "size": 1},
    "/etc/abs": {"version": 1, "size": 1}
  },
  "bundleLink": {"lobby.prefab": "ui_lq"},
  "lobbyAudioList": ["bgm_lobby"],
  "movieFileList": [{"fileName": "intro.mp4", "fileSize": 6}, {"fileName": "none.mp4", "fileSize": 0}],
  "adMovieFileList": [{"fileName": "ad1.mp4", "fileSize": 3}],
  "movieOpening": "opening.mp4",
  "movieOpeningSize": 7
})";

class ResourceManagerBundlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("brindle-bundles-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        server.server().Get(R"(/cdn/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::pair<int, std::string> answer{404, ""};
            {
                std::lock_guard lock(mutex);
                if (auto it = answers.find(req.matches[1]); it != answers.end()) answer = it->second;
            }
            if (answer.first == 0) {
                server.gate().Wait();
                return;
            }
            res.status = answer.first;
            res.set_content(answer.second, "application/octet-stream");
        });
        server.Start();
        resources = engine.AddBehaviour<ResourceManager>("ResourceManager");
        resources->httpClient = &http;
        resources->persistentDataPath = folder.string();
        resources->SetAssetBundleURI(server.Url("/cdn/"));
        resources->assetVersion = "12";
        resources->requestTimeoutSeconds = 5;
        GameOptions::SetGamePerformanceLevel(0);
        Answer("12/AssetVersion.txt", 200, kVersionList);
        Answer("12/ui_lq", 200, "LQ");
        Answer("12/sound", 200, "SOUND");
    }
    void TearDown() override {
        server.Stop();
        fs::remove_all(folder);
    }

    void Answer(const std::string& path, int status, std::string body) {
        std::lock_guard lock(mutex);
        answers[path] = {status, std::move(body)};
    }

    std::pair<ResourceResult, std::int64_t> Prepare() {
        std::optional<std::pair<ResourceResult, std::int64_t>> result;
        resources->PrepareAssetBundleDownload([&](ResourceResult r, std::int64_t size) { result = {r, size}; });
        EXPECT_TRUE(engine.StepUntil([&] { return result.has_value(); }));
        return result.value_or(std::pair{ResourceResult::Success, std::int64_t{-1}});
    }

    std::pair<ResourceResult, bool> Download() {
        std::optional<std::pair<ResourceResult, bool>> result;
        resources->StartDownloadAssetBundle([&](ResourceResult r, bool popup) { result = {r, popup}; });
        EXPECT_TRUE(engine.StepUntil([&] { return result.has_value(); }));
        return result.value_or(std::pair{ResourceResult::Success, false});
    }

    std::string Saved(const std::string& relative) {
        std::ifstream in(folder / "bundle" / relative, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return in ? text.str() : "<none>";
    }

    Testing::DataTestEngine engine;
    Platform::HttpClient http;
    Testing::LoopbackHttpServer server;
    std::mutex mutex;
    std::map<std::string, std::pair<int, std::string>> answers;
    fs::path folder;
    ResourceManager* resources = nullptr;
};

TEST_F(ResourceManagerBundlesTest, ChecksSavedFilesThenDownloadsTheMissingBundles) {
    fs::create_directories(folder / "bundle");
    std::ofstream(folder / "bundle" / "kept.2") << "abc";  // already saved with the listed size
    const auto [result, size] = Prepare();
    EXPECT_EQ(result, ResourceResult::Success);
    EXPECT_EQ(resources->needDownNameList, (std::vector<std::string>{"ui_lq", "sound"}));
    EXPECT_EQ(size, 2 + 5 + 7 + 6);  // the low-quality bundle, sound, the opening movie, one movie
    EXPECT_EQ(resources->GetDownloadTotalCount(), 4);
    EXPECT_TRUE(resources->IsAssetObject("lobby", ".prefab"));
    EXPECT_EQ(resources->GetDownloadAudioList(ResourceManager::DownloadAudio::Lobby),
              (std::vector<std::string>{"bgm_lobby"}));

    EXPECT_EQ(Download(), (std::pair{ResourceResult::Success, true}));
    EXPECT_EQ(Saved("ui_lq.3"), "LQ");
    EXPECT_EQ(Saved("sound.1"), "SOUND");
    EXPECT_FLOAT_EQ(resources->GetDownloadProgress(), 1.0f);
    EXPECT_TRUE(resources->needDownNameList.empty());
    EXPECT_EQ(resources->LoadAssetObject("lobby", ".prefab", true, false, ""), nullptr);
    EXPECT_FALSE(fs::exists(folder / "escape.1"));
    EXPECT_FALSE(fs::exists(folder.parent_path() / "escape.1"));
}

TEST_F(ResourceManagerBundlesTest, HighQualityTakesTheOtherBundles) {
    GameOptions::SetGamePerformanceLevel(2);
    EXPECT_EQ(Prepare().first, ResourceResult::Success);
    EXPECT_EQ(resources->needDownNameList, (std::vector<std::string>{"ui_hq", "sound", "kept"}));
}

TEST_F(ResourceManagerBundlesTest, VersionListFailures) {
    struct Case {
        int status;
        const char* body;
        ResourceResult expected;
    };
    for (const Case& c : {Case{404, "", ResourceResult::VersionDownFailed},
                          Case{500, "x", ResourceResult::VersionDownFailed},
                          Case{202, kVersionList, ResourceResult::VersionDownFailedResponsCode},
                          Case{200, "", ResourceResult::VersionDownFailedIsNull},
                          Case{200, "{\"bundle\": 5", ResourceResult::VersionDownFailedIsNull},
                          Case{200, "{\"bundle\": {\"a\": {\"size\": \"big\"}}}", ResourceResult::VersionDownFailedIsNull}}) {
        Answer("12/AssetVersion.txt", c.status, c.body);
        EXPECT_EQ(Prepare(), (std::pair{c.expected, std::int64_t{0}})) << c.status << " " << c.body;
    }
}

TEST_F(ResourceManagerBundlesTest, BundleFailuresStopTheDownload) {
    struct Case {
        int status;  // 0: the server never answers
        const char* body;
        ResourceResult expected;
        bool popup;
    };
    for (const Case& c : {Case{404, "", ResourceResult::AssetDownHTTPFailed, false},
                          Case{0, "", ResourceResult::AssetDownTimeOutFailed, false},
                          Case{408, "", ResourceResult::AssetDownTimeOutFailed, false},
                          Case{201, "x", ResourceResult::AssetDownFailed, true},
                          Case{200, "", ResourceResult::AssetDownResourceError, false}}) {
        resources->requestTimeoutSeconds = 0.3;
        Answer("12/ui_lq", c.status, c.body);
        ASSERT_EQ(Prepare().first, ResourceResult::Success);
        EXPECT_EQ(Download(), (std::pair{c.expected, c.popup})) << c.status;
        EXPECT_EQ(Saved("sound.1"), "<none>") << c.status;  // nothing after the failing bundle
    }
}

TEST_F(ResourceManagerBundlesTest, AdvertMoviesGoBelowTheSavedRoot) {
    ASSERT_EQ(Prepare().first, ResourceResult::Success);
    Answer("12/Video/AD/ad1.mp4", 200, "AD!");
    bool done = false;
    resources->StartDownloadADMovie([&] { done = true; });
    ASSERT_TRUE(engine.StepUntil([&] { return done; }));
    EXPECT_EQ(Saved("video/AD/ad1.mp4"), "AD!");
    done = false;
    resources->StartDownloadADMovie([&] { done = true; });  // saved with its size: completes at once
    EXPECT_TRUE(done);
}

TEST(ResourceManagerPaths, ServerNamesStayInsideTheSavedRoot) {
    for (const char* good : {"ui", "video/intro.mp4", "a..b", "dir/.hidden"}) {
        EXPECT_TRUE(ResourceManager::IsConfinedPath(good)) << good;
    }
    for (const char* bad : {"", "../x", "a/../../x", "a/..", "..", "/etc/passwd", "\\\\server\\x", "C:\\x", "a\\..\\b"}) {
        EXPECT_FALSE(ResourceManager::IsConfinedPath(bad)) << bad;
    }
    std::string list = R"({"bundle":{"a":{"version":0,"size":1,"dep":null},"b":{"size":2,"dep":[]}}})";
    ResourceManager::StringRemoveNull(list);
    EXPECT_EQ(list, R"({"bundle":{"a":{"size":1},"b":{"size":2}}})");
}

} // namespace
} // namespace Brindle
