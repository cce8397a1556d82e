/*
 * Drives ResourceManager against a loopback HTTP server and a temporary folder, from the version
 * list to assets loaded out of saved bundles. A test sets the server's answers, calls Prepare to
 * fetch the list and work out what is missing, then Download to save it, and afterwards inspects
 * the folder or loads assets. That order matters, because Download works from the list Prepare
 * leaves behind. Requests are answered on server threads while the test steps the engine, so the
 * answer table is shared under a mutex. The last tests use the sample bundle and the static path
 * helpers without the fixture.
 */
#include "data/ResourceManager.h"

#include "data/AssetLocation.h"
#include "data/DataTestEngine.h"
#include "data/GameOptions.h"
#include "platform/engine/Log.h"
#include "io/HttpClientTestServer.h"
#include "platform/io/HttpClient.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace Brindle {
namespace {

namespace fs = std::filesystem;

// The "dep" field appears as an empty array, null, a filled array and not at all, and each form
// must parse. Two keys would lead out of the saved folder and must be dropped. The movie of size 0
// must not count as a download.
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

using Entries = std::vector<std::pair<std::string, std::string>>;

// A bundle file's bytes: a zip archive of the entries; stored uncompressed when asked, so that a test
// can damage an entry's bytes in place.
std::string ZipOf(const Entries& entries, bool stored = false) {
    static int counter = 0;
    // The process id keeps parallel test runs apart and the counter keeps calls within one run
    // apart, so no two archives share a file.
    const fs::path file = fs::temp_directory_path() / ("brindle-zip-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return {};
    for (const auto& [name, bytes] : entries) {
        // The last argument 0 leaves the buffer with the caller. libzip reads it when the archive
        // is closed, so the entries must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        // A failed add returns a negative index, which must not be cast to the unsigned index
        // type.
        if (stored && index >= 0) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // The archive is written to disk here, so the file can be read back only after this call.
    zip_close(archive);
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    fs::remove(file);
    return out.str();
}

class ResourceManagerBundlesTest : public ::testing::Test {
protected:
    // Builds a fresh server, folder and manager for each test, with answers for the version list
    // and the two bundles that are missing at low quality.
    void SetUp() override {
        // The test name in the folder keeps tests apart, so a bundle saved by one is never taken
        // as already saved by another.
        folder = fs::temp_directory_path() / ("brindle-bundles-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        // The part after /cdn/ is the key into answers, and a path without an entry gets 404. This
        // handler runs on a server thread.
        server.server().Get(R"(/cdn/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::pair<int, std::string> answer{404, ""};
            {
                // The answer is copied out so that the lock is released before a possible wait at
                // the gate. Holding it there would block Answer on the test thread.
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
        // The manager appends the version and the bundle name to this address: with version "12",
        // ui_lq is requested as /cdn/12/ui_lq and looked up as "12/ui_lq".
        resources->SetAssetBundleURI(server.Url("/cdn/"));
        resources->assetVersion = "12";
        resources->requestTimeoutSeconds = 5;
        // Level 0 selects the low-quality bundles. It is set through a static call, so it is put
        // back here in case another test raised it.
        GameOptions::SetGamePerformanceLevel(0);
        Answer("12/AssetVersion.txt", 200, kVersionList);
        Answer("12/ui_lq", 200, "LQ");
        Answer("12/sound", 200, "SOUND");
    }
    // The server has to stop before the fixture's members go: the handler uses mutex and answers,
    // and both are declared after the server and so destroyed before it.
    void TearDown() override {
        server.Stop();
        fs::remove_all(folder);
    }

    // Replaces the answer for a path, also between requests of a running test. Status 0 makes the
    // server hold the request instead of answering.
    void Answer(const std::string& path, int status, std::string body) {
        std::lock_guard lock(mutex);
        answers[path] = {status, std::move(body)};
    }

    // Starts the version check and steps the engine until the callback has come. If it never
    // comes, the size -1 cannot match the 0 that the failure cases expect.
    std::pair<ResourceResult, std::int64_t> Prepare() {
        std::optional<std::pair<ResourceResult, std::int64_t>> result;
        resources->PrepareAssetBundleDownload([&](ResourceResult r, std::int64_t size) { result = {r, size}; });
        EXPECT_TRUE(engine.StepUntil([&] { return result.has_value(); }));
        return result.value_or(std::pair{ResourceResult::Success, std::int64_t{-1}});
    }

    // Runs the download of what the last Prepare listed. The fallback of Success with false fits
    // neither the expected success, which reports true, nor a failure case.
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
    // Guards answers, which the test thread writes and the server threads read.
    std::mutex mutex;
    std::map<std::string, std::pair<int, std::string>> answers;
    fs::path folder;
    ResourceManager* resources = nullptr;
};

TEST_F(ResourceManagerBundlesTest, ChecksSavedFilesThenDownloadsTheMissingBundles) {
    fs::create_directories(folder / "bundle");
    // The temporary stream closes at the end of the statement, so the three bytes are on disk
    // before Prepare compares sizes. The file name is the bundle name, a dot and the version.
    std::ofstream(folder / "bundle" / "kept.2") << "abc";  // already saved with the listed size
    const auto [result, size] = Prepare();
    EXPECT_EQ(result, ResourceResult::Success);
    // Left out are ui_hq because of the quality level, kept because its saved size of 3 matches,
    // and the two keys that leave the folder. The rest keep the order of the list.
    EXPECT_EQ(resources->needDownNameList, (std::vector<std::string>{"ui_lq", "sound"}));
    EXPECT_EQ(size, 2 + 5 + 7 + 6);  // the low-quality bundle, sound, the opening movie, one movie
    // Two bundles and two movies. The advert movie is counted neither here nor in the size, as it
    // has its own download call.
    EXPECT_EQ(resources->GetDownloadTotalCount(), 4);
    // The name and the extension are joined to "lobby.prefab", the key in bundleLink.
    EXPECT_TRUE(resources->IsAssetObject("lobby", ".prefab"));
    EXPECT_EQ(resources->GetDownloadAudioList(ResourceManager::DownloadAudio::Lobby),
              (std::vector<std::string>{"bgm_lobby"}));

    // The server has no answer for the movies, yet the download is expected to end in Success and
    // with full progress.
    EXPECT_EQ(Download(), (std::pair{ResourceResult::Success, true}));
    EXPECT_EQ(Saved("ui_lq.3"), "LQ");
    EXPECT_EQ(Saved("sound.1"), "SOUND");
    EXPECT_FLOAT_EQ(resources->GetDownloadProgress(), 1.0f);
    EXPECT_TRUE(resources->needDownNameList.empty());
    EXPECT_EQ(resources->LoadAssetObject("lobby", ".prefab", true, false, ""), nullptr);  // "LQ" is no archive
    // The key "../escape" with version 1, joined to the bundle folder, would land here. The next
    // check looks one level further up.
    EXPECT_FALSE(fs::exists(folder / "escape.1"));
    EXPECT_FALSE(fs::exists(folder.parent_path() / "escape.1"));
}

TEST_F(ResourceManagerBundlesTest, HighQualityTakesTheOtherBundles) {
    GameOptions::SetGamePerformanceLevel(2);
    EXPECT_EQ(Prepare().first, ResourceResult::Success);
    // The folder is empty in this test, so kept is needed again. The dependency of sound on ui_lq
    // does not bring the low-quality bundle in.
    EXPECT_EQ(resources->needDownNameList, (std::vector<std::string>{"ui_hq", "sound", "kept"}));
}

TEST_F(ResourceManagerBundlesTest, VersionListFailures) {
    struct Case {
        int status;
        const char* body;
        ResourceResult expected;
    };
    // Status 202 is no error in HTTP, but a status other than 200 gets its own result. Broken JSON
    // and a size that is text end the same way as an empty body. The same manager is used
    // throughout, so a failed check must not block the next one.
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
    // A request that is never answered and a 408 both count as a timeout. A 201 fails although it
    // carries a body, and is the one case here that reports true for the popup. A 200 without
    // content is an error of the resource itself.
    for (const Case& c : {Case{404, "", ResourceResult::AssetDownHTTPFailed, false},
                          Case{0, "", ResourceResult::AssetDownTimeOutFailed, false},
                          Case{408, "", ResourceResult::AssetDownTimeOutFailed, false},
                          Case{201, "x", ResourceResult::AssetDownFailed, true},
                          Case{200, "", ResourceResult::AssetDownResourceError, false}}) {
        // Keeps the case that is never answered short, since it has to run into this limit.
        resources->requestTimeoutSeconds = 0.3;
        // The failing bundle comes first in the list and sound, which the server would deliver,
        // comes second. If sound is not saved, the download stopped.
        Answer("12/ui_lq", c.status, c.body);
        // Each round prepares again, so the download starts from a newly built list.
        ASSERT_EQ(Prepare().first, ResourceResult::Success);
        EXPECT_EQ(Download(), (std::pair{c.expected, c.popup})) << c.status;
        EXPECT_EQ(Saved("sound.1"), "<none>") << c.status;  // nothing after the failing bundle
    }
}

TEST_F(ResourceManagerBundlesTest, AdvertMoviesGoBelowTheSavedRoot) {
    ASSERT_EQ(Prepare().first, ResourceResult::Success);
    // The three bytes match the listed fileSize of 3, which is what lets the second call below
    // find the movie complete. The server folder is "Video" with a capital, the saved one "video".
    Answer("12/Video/AD/ad1.mp4", 200, "AD!");
    bool done = false;
    resources->StartDownloadADMovie([&] { done = true; });
    ASSERT_TRUE(engine.StepUntil([&] { return done; }));
    EXPECT_EQ(Saved("video/AD/ad1.mp4"), "AD!");
    done = false;
    resources->StartDownloadADMovie([&] { done = true; });  // saved with its size: completes at once
    // The engine is not stepped in between, so the callback must have run inside the call.
    EXPECT_TRUE(done);
}

TEST_F(ResourceManagerBundlesTest, AssetsLoadWithTheirDependenciesAndOutliveTheirBundle) {
    // The dependency "absent" is not a listed bundle, and loading from ui must work without it.
    // This list replaces the one from SetUp.
    Answer("12/AssetVersion.txt", 200, R"({
      "bundle": {"base": {"version": 1, "size": 0}, "ui": {"version": 2, "size": 0, "dep": ["base", "absent"]}},
      "bundleLink": {"lobby.prefab": "ui", "font.txt": "base", "title.txt": "ui"}})");
    // The entries lie in different folders inside the archives, while the lookups below give just
    // a file name and an extension.
    Answer("12/base", 200, ZipOf({{"AssetResources/Font/font.txt", "glyphs"}}));
    Answer("12/ui", 200, ZipOf({{"AssetResources/UIPopup/lobby.prefab", "LOBBY"}, {"AssetResources/Text/title.txt", "Title"}}));
    ASSERT_EQ(Prepare().first, ResourceResult::Success);
    ASSERT_EQ(Download().first, ResourceResult::Success);

    const auto lobby = resources->LoadAssetObject("lobby", ".prefab", false, false, "");
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->text, "LOBBY");
    EXPECT_EQ(lobby->name, "lobby");
    EXPECT_EQ(resources->_loadedAssetBundleDic.count("base"), 1u);  // its dependency came along
    EXPECT_EQ(resources->_loadedAssetBundleDic.count("ui"), 1u);
    EXPECT_EQ(resources->LoadAssetObject("lobby", ".prefab", false, false, ""), lobby);  // the same object again
    // There is no link for other.txt. The last argument "font" replaces the first name in the
    // lookup, which leads to font.txt in base.
    EXPECT_EQ(resources->LoadAssetObject("other", ".txt", false, false, "font")->text, "glyphs");  // by its real name

    // A clear scene keeps its bundles apart; unloading at once keeps the asset, not its bundle.
    EXPECT_EQ(resources->LoadAssetText("title", true), "Title");
    // Loading the title with true drops ui again, even though an earlier load had kept it.
    EXPECT_EQ(resources->_loadedAssetBundleDic.count("ui"), 0u);
    EXPECT_NE(resources->LoadAssetObject("lobby", ".prefab", true, true, ""), nullptr);
    // The dependency is held in the clear scene's own table, although base is still loaded in the
    // ordinary one.
    EXPECT_EQ(resources->_clearSceneLoadedAssetBundleDic.count("base"), 1u);
    EXPECT_EQ(resources->_clearSceneLoadedAssetBundleDic.count("ui"), 0u);

    // The ui bundle already went with the title, so base is the last entry and the table must be
    // empty afterwards.
    resources->UnloadAsset("base");
    EXPECT_TRUE(resources->_loadedAssetBundleDic.empty());
    resources->UnloadClearSceneAllAssets(true);
    EXPECT_TRUE(resources->_clearSceneLoadedAssetBundleDic.empty());
    EXPECT_EQ(lobby->text, "LOBBY");  // what was loaded stays readable
}

TEST_F(ResourceManagerBundlesTest, DamagedMissingOrUnsavedBundlesLoadNothing) {
    // Stored without compression, the text stands unchanged in the archive and find can locate it.
    std::string damaged = ZipOf({{"map_01.txt", "1,2,3,4,5,1,2"}}, true);
    damaged[damaged.find("1,2,3")] = '9';  // the entry's checksum no longer holds
    Answer("12/AssetVersion.txt", 200, R"({
      "bundle": {"maps": {"version": 1, "size": 0}, "junk": {"version": 1, "size": 0}, "late": {"version": 1, "size": 0}},
      "bundleLink": {"map_01.txt": "maps", "map_02.txt": "maps", "x.txt": "junk", "y.txt": "late"}})");
    Answer("12/maps", 200, damaged);
    Answer("12/junk", 200, "not an archive");
    Answer("12/late", 200, ZipOf({{"y.txt", "y"}}));
    ASSERT_EQ(Prepare().first, ResourceResult::Success);
    ASSERT_EQ(Download().first, ResourceResult::Success);
    // The manager has finished downloading by now, so it meets the missing file when it loads.
    fs::remove(resources->GetSaveAssetBundlePath("late", 1));  // removed after the download

    struct Case {
        const char* what;
        std::string loaded;
        // Null leaves the log unchecked for that case.
        const char* logged;
    };
    // The loads run while the table below is built, so the log has to be cleared before it. The
    // messages are checked after all loads, which works because each case looks for a different
    // text.
    Platform::Log::Clear();
    const Case cases[] = {
        {"a damaged entry", resources->LoadMapData("maps", "map_01"), "is damaged"},
        {"an asset the bundle lacks", resources->LoadMapData("maps", "map_02"), nullptr},
        {"a file that is no archive", resources->LoadAssetText("x", false).value_or(""), "not read"},
        {"a bundle not saved", resources->LoadAssetText("y", false).value_or(""), "is not saved"},
        {"an unknown bundle", resources->LoadMapData("nowhere", "map_01"), nullptr},
        {"no bundle name", resources->LoadMapData("", "map_01"), nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.loaded, "") << c.what;
        if (c.logged) {
            EXPECT_TRUE(Platform::Log::Contains(c.logged)) << c.what;
        }
    }
}

// The sample bundle of the data set, served by the asset location: downloaded, saved, and its text,
// map and picture loaded from the saved file.
TEST(SavedBundles, TheSampleBundleDownloadsSavesAndLoads) {
    Testing::DataTestEngine engine;
    Platform::HttpClient http;
    Testing::AssetLocation location;
    const fs::path folder = fs::temp_directory_path() / ("brindle-sample-bundle-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    auto* resources = engine.AddBehaviour<ResourceManager>("ResourceManager");
    resources->httpClient = &http;
    resources->persistentDataPath = folder.string();
    resources->SetAssetBundleURI(location.Base());
    resources->assetVersion = Testing::AssetLocation::VERSION;

    std::optional<std::pair<ResourceResult, std::int64_t>> prepared;
    resources->PrepareAssetBundleDownload([&](ResourceResult r, std::int64_t size) { prepared = {r, size}; });
    ASSERT_TRUE(engine.StepUntil([&] { return prepared.has_value(); }));
    const std::string bundle = Testing::ReadAssetFile("Bundles/sample");
    // The total equals the size of this one file, so nothing else in the served list may count
    // towards the download.
    EXPECT_EQ(*prepared, (std::pair{ResourceResult::Success, static_cast<std::int64_t>(bundle.size())}));
    std::optional<ResourceResult> downloaded;
    resources->StartDownloadAssetBundle([&](ResourceResult r, bool) { downloaded = r; });
    ASSERT_TRUE(engine.StepUntil([&] { return downloaded.has_value(); }));
    ASSERT_EQ(*downloaded, ResourceResult::Success);
    EXPECT_EQ(resources->GetSavedAssetBundleSize("sample", 1), static_cast<std::int64_t>(bundle.size()));

    EXPECT_EQ(resources->LoadAssetText("notice_sample", true).value_or(""),
              "Brindle sample bundle: texts, maps and pictures load from saved bundles.\n");
    const std::string map = resources->LoadMapData("sample", "map_sample");
    EXPECT_EQ(std::count(map.begin(), map.end(), ','), 48) << map;  // a colour for each of the 49 cells
    const auto banner = resources->LoadAssetObject("banner_sample", ".png", true, false, "");
    ASSERT_NE(banner, nullptr);
    // A PNG file starts with one non-text byte before these letters, so the comparison skips it.
    // The text field therefore holds raw bytes for pictures too.
    EXPECT_EQ(banner->text.substr(1, 3), "PNG");
    fs::remove_all(folder);
}

TEST(ResourceManagerPaths, ServerNamesStayInsideTheSavedRoot) {
    // Two dots inside a name and a leading dot are allowed, as neither is a ".." step of its own.
    for (const char* good : {"ui", "video/intro.mp4", "a..b", "dir/.hidden"}) {
        EXPECT_TRUE(ResourceManager::IsConfinedPath(good)) << good;
    }
    // A ".." step is refused even where the path would end at the root itself, as in "a/..".
    // Backslashes and drive letters are refused on each platform, and so is an empty name.
    for (const char* bad : {"", "../x", "a/../../x", "a/..", "..", "/etc/passwd", "\\\\server\\x", "C:\\x", "a\\..\\b"}) {
        EXPECT_FALSE(ResourceManager::IsConfinedPath(bad)) << bad;
    }
    // Works on the string in place and removes more than nulls: the zero version and the empty
    // array go as well, together with their keys and commas, so "a" keeps just its size.
    std::string list = R"({"bundle":{"a":{"version":0,"size":1,"dep":null},"b":{"size":2,"dep":[]}}})";
    ResourceManager::StringRemoveNull(list);
    EXPECT_EQ(list, R"({"bundle":{"a":{"size":1},"b":{"size":2}}})");
}

} // namespace
} // namespace Brindle
