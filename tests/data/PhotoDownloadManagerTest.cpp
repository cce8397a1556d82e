/*
 * Runs the photo manager against a web server on this machine and a temporary folder per test. A
 * request is answered from memory, then from the cache folder, and only then by a queued download
 * that advances as the engine steps frames. The tests tell these sources apart by the returned
 * download object, the callback counts and the server's count of requests per path. The server
 * handles requests on other threads, so its counts are locked, while the test steps the engine
 * itself.
 */
#include "data/PhotoDownloadManager.h"

#include "platform/io/HttpClient.h"
#include "platform/services/Device.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace Brindle {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes unchanged; a file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The colour depends on the column, the row and the seed, so shifted or swapped pixels show up in
// a comparison. Calling it again with the same arguments gives the expected picture; sums above
// 255 wrap.
Texture2D Picture(int w, int h, std::uint8_t seed) {
    Texture2D t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.SetPixel(x, y, {static_cast<std::uint8_t>(seed + x), static_cast<std::uint8_t>(y * 10), 7, 255});
    return t;
}

// A 1 x 1 24-bit BMP: a picture the decoder reads that is no photo type.
std::string Bitmap() {
    std::string b;
    // Writes the lowest byte first, as BMP requires: 58 in four bytes becomes 3A 00 00 00.
    auto put = [&b](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    b += "BM";
    // The headers take 14 + 40 = 54 bytes, and the single padded row adds 4 to make 58.
    put(58, 4), put(0, 4), put(54, 4);                  // file size, reserved, pixel offset
    put(40, 4), put(1, 4), put(1, 4), put(1, 2), put(24, 2);  // header size, 1 x 1, planes, bits
    put(0, 4), put(4, 4), put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
    put(0x00FF00, 3), put(0, 1);  // one green pixel and the row padding
    return b;
}

// A loopback photo server: "/u/<id>/picture" is a PNG, "/garbage/x" a 200 that is no picture, and
// "/status/<code>/x" answers that code. It counts the requests per path.
class PhotoServer {
public:
    PhotoServer() {
        // Made before the server starts and not changed afterwards, so the handlers can read it
        // without the lock.
        png = Picture(3, 2, 40).EncodeToPNG();
        // The path carries no query, so a request ending in "?type=large" is counted under the
        // plain path.
        server.Get(R"(/u/(\w+)/picture)", [this](const httplib::Request& req, httplib::Response& res) {
            Count(req.path);
            res.set_content(png, "image/png");
        });
        server.Get("/garbage/x", [this](const httplib::Request& req, httplib::Response& res) {
            Count(req.path);
            // Declared as a PNG, so the refusal has to come from the bytes and not from the
            // content type.
            res.set_content("not a picture", "image/png");
        });
        // Bodies beyond what a photo may be: another picture type, too many bytes, too wide.
        server.Get("/bmp/x", [this](const httplib::Request& req, httplib::Response& res) {
            Count(req.path);
            res.set_content(Bitmap(), "image/bmp");
        });
        server.Get("/huge/x", [this](const httplib::Request& req, httplib::Response& res) {
            Count(req.path);
            // A valid PNG padded with zeros to one byte over the limit: the start of the body
            // looks fine, and its size is what is wrong.
            std::string body = png;
            body.resize(static_cast<std::size_t>(PhotoDownloadManager::kMaxPhotoBytes) + 1, '\0');
            res.set_content(body, "image/png");
        });
        server.Get("/wide/x", [this](const httplib::Request& req, httplib::Response& res) {
            Count(req.path);
            // One pixel over the side limit, though only a single row high.
            res.set_content(Picture(PhotoDownloadManager::kMaxPhotoSide + 1, 1, 0).EncodeToPNG(), "image/png");
        });
        server.Get(R"(/status/(\d+)/x)", [this](const httplib::Request& req, httplib::Response& res) {
            Count(req.path);
            res.status = std::stoi(req.matches[1]);
            // The body is a good picture whatever the code, so an error code has to be refused for
            // its status.
            res.set_content(png, "image/png");
        });
        port = server.bind_to_any_port("127.0.0.1");  // listening from here; accepts queue until the loop runs
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() only ends a loop that already runs.
        while (!server.is_running()) std::this_thread::yield();
    }
    ~PhotoServer() {
        // Stopping comes first because it ends the listening loop; join would otherwise wait
        // forever, and destroying a thread that was not joined ends the program.
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    int Hits(const std::string& path) {
        std::lock_guard lock(mutex);
        // A path that was never requested reads as 0; the lookup adds the entry, which is why this
        // method is not const.
        return hits[path];
    }

    std::string png;

private:
    void Count(const std::string& path) {
        std::lock_guard lock(mutex);
        ++hits[path];
    }
    httplib::Server server;
    int port = 0;
    std::thread thread;
    // Guards hits, which handler threads write while the test thread reads.
    std::mutex mutex;
    std::map<std::string, int> hits;
};

class PhotoDownloadManagerTest : public ::testing::Test {
protected:
    PhotoDownloadManagerTest() {
        // Process id and test name keep tests running side by side out of each other's folders.
        root = fs::temp_directory_path() /
               ("photo-" + std::to_string(::getpid()) + "-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run with the same process id may have left behind.
        fs::remove_all(root);
        // Has to happen before a manager starts, since its first frame already looks through the
        // cache folder.
        engine.device().SetFolders(root / "data", root / "cache");
    }
    ~PhotoDownloadManagerTest() override { fs::remove_all(root); }

    // The client and the http switch are set before the first frame, so the download routine never
    // runs without them. A second call in one test models a new run of the program, once the
    // earlier manager has been destroyed.
    PhotoDownloadManager* NewManager() {
        auto* manager = engine.CreateObject("PhotoDownloadManager")->AddComponent<PhotoDownloadManager>();
        manager->httpClient = &http;
        manager->allowPlainHttpForTests = true;  // the stand-in speaks plain http
        engine.Frame();  // Start: cache folder checked, download routine running
        return manager;
    }
    // Steps frames until the condition holds (support/Wait.h).
    Testing::Waited FramesUntil(const std::function<bool()>& done) { return engine.FramesUntil(done); }
    fs::path CacheFile(const std::string& name) const { return root / "cache" / "photo" / name; }

    // Outcome of one download: the photo, or how many times each callback ran.
    struct Outcome {
        std::shared_ptr<const Texture2D> photo;
        int completes = 0, errors = 0;
        // Either callback counts as an end; the tests then check the two counters apart, which
        // also reveals a callback that ran twice.
        bool finished() const { return completes + errors > 0; }
    };
    // The callbacks keep a reference to the outcome, so it must outlive the download. The result
    // is null when the request was answered inside the call, by a photo or an error, and otherwise
    // is the queued download.
    std::shared_ptr<PhotoDownloadObject> Start(PhotoDownloadManager* m, const std::string& url, Outcome& out, bool face = false) {
        return m->Download(
            url, face, [&out](std::shared_ptr<const Texture2D> p) { out.photo = std::move(p), ++out.completes; },
            [&out] { ++out.errors; });
    }

    // Torn down in reverse: the client closes its connections before the server stops.
    PhotoServer server;
    Platform::HttpClient http;
    Testing::TestEngine engine;
    fs::path root;
};

TEST_F(PhotoDownloadManagerTest, MissFetchesOnceThenMemoryAndCacheFolderServe) {
    auto* manager = NewManager();
    const std::string url = server.Url("/u/12345/picture?type=large");
    Outcome first;
    EXPECT_TRUE(Start(manager, url, first));
    ASSERT_TRUE(FramesUntil([&] { return first.finished(); }));
    ASSERT_EQ(first.completes, 1);
    ASSERT_TRUE(first.photo);
    EXPECT_EQ(first.photo->pixels, Picture(3, 2, 40).pixels);
    // The file is named after the last two parts of the path, without the query.
    EXPECT_TRUE(fs::exists(CacheFile("12345_picture")));

    Outcome fromMemory;
    EXPECT_FALSE(Start(manager, url, fromMemory));  // delivered inside the call
    EXPECT_EQ(fromMemory.completes, 1);
    // The very same texture object is handed out, not an equal copy.
    EXPECT_EQ(fromMemory.photo, first.photo);

    // The next run finds the file and never asks the server.
    engine.Destroy(&manager->gameObject());
    // The frame lets the destruction take effect; while the old manager lived, its memory could
    // answer and the file would go untested.
    engine.Frame();
    ASSERT_EQ(PhotoDownloadManager::instance, nullptr);
    manager = NewManager();
    Outcome fromFile;
    EXPECT_FALSE(Start(manager, url, fromFile));
    EXPECT_EQ(fromFile.completes, 1);
    ASSERT_TRUE(fromFile.photo);
    EXPECT_EQ(fromFile.photo->pixels, first.photo->pixels);
    // A photo read from its file is put into memory as well.
    EXPECT_EQ(manager->photoDatabase.count("12345_picture"), 1u);
    // One request for the whole test: neither the memory nor the file answer reached the server.
    EXPECT_EQ(server.Hits("/u/12345/picture"), 1);
}

TEST_F(PhotoDownloadManagerTest, TwoRequestsForOneNewAddressBothGetTheKeptPhoto) {
    auto* manager = NewManager();
    const std::string url = server.Url("/u/777/picture");
    Outcome a, b;
    Start(manager, url, a);
    Start(manager, url, b);
    // Nothing is stored yet when the second request arrives, so it is queued too instead of
    // joining the first.
    EXPECT_EQ(manager->downloadObjects.size(), 2u);
    ASSERT_TRUE(FramesUntil([&] { return a.finished() && b.finished(); }));
    EXPECT_EQ(server.Hits("/u/777/picture"), 2);
    ASSERT_TRUE(a.photo);
    // Both downloads reach the server, but the second caller receives the photo already kept from
    // the first, so there is one texture and one cache entry.
    EXPECT_EQ(b.photo, a.photo);
    EXPECT_EQ(manager->localFileList.size(), 1u);
    EXPECT_TRUE(manager->downloadObjects.empty());
}

TEST_F(PhotoDownloadManagerTest, FailedDownloadsCallTheErrorAndTheQueueMovesOn) {
    ASSERT_TRUE(Texture2D::Decode(Bitmap())) << "a picture the decoder reads: only the type check refuses it";
    auto* manager = NewManager();
    // Each address fails in its own way: unreadable content, a status that brings no photo, a
    // picture type or size that is not accepted, or a connection that is refused.
    const std::string failing[] = {server.Url("/garbage/x"), server.Url("/status/404/x"), server.Url("/status/408/x"),
                                   server.Url("/status/500/x"), server.Url("/status/204/x"),
                                   server.Url("/bmp/x"), server.Url("/huge/x"), server.Url("/wide/x"),
                                   "http://127.0.0.1:1/refused/x"};
    // Sized in full beforehand, because the callbacks refer to the elements and a growing vector
    // would move them.
    std::vector<Outcome> outcomes(std::size(failing));
    for (std::size_t i = 0; i < std::size(failing); ++i) Start(manager, failing[i], outcomes[i]);
    Outcome good;
    Start(manager, server.Url("/u/1/picture"), good);
    // Only the last request is waited for. The failures queued ahead of it must have been reported
    // by then, as the loop below checks without stepping further frames.
    ASSERT_TRUE(FramesUntil([&] { return good.finished(); }));
    for (std::size_t i = 0; i < std::size(failing); ++i) {
        EXPECT_EQ(outcomes[i].errors, 1) << failing[i];
        EXPECT_EQ(outcomes[i].completes, 0) << failing[i];
    }
    EXPECT_EQ(good.completes, 1);
    EXPECT_EQ(manager->localFileList.size(), 1u);  // only the good photo was cached
    EXPECT_EQ(manager->photoDatabase.size(), 1u);

    engine.device().SetReachability(Platform::Reachability::NotReachable);
    Outcome offline;
    // Without a network an address that is not stored fails inside the call and is never queued.
    EXPECT_FALSE(Start(manager, server.Url("/u/2/picture"), offline));
    EXPECT_EQ(offline.errors, 1);
    EXPECT_TRUE(manager->downloadObjects.empty());
}

TEST_F(PhotoDownloadManagerTest, OnlyHttpsAddressesAreFetchedUnlessATestAllowsHttp) {
    auto* manager = NewManager();
    // Switches the rule back on that NewManager relaxes for the other tests.
    manager->allowPlainHttpForTests = false;
    // Covers plain http in either letter case, other schemes, and addresses with no scheme at all,
    // down to the empty one.
    const std::string refused[] = {server.Url("/u/3/picture"), "HTTP://127.0.0.1:1/u/3/picture", "file:///etc/passwd",
                                   "ftp://cdn.example/a/b.png", "//cdn.example/a/b.png", "u/3/picture", ""};
    for (const std::string& url : refused) {
        Outcome out;
        EXPECT_FALSE(Start(manager, url, out)) << url;
        EXPECT_EQ(out.errors, 1) << url;
        EXPECT_EQ(out.completes, 0) << url;
    }
    EXPECT_TRUE(manager->downloadObjects.empty());
    // The server is listening and would have answered, so a count of 0 shows that no request was
    // sent.
    EXPECT_EQ(server.Hits("/u/3/picture"), 0);

    // The scheme is matched in any letter case. Only the check is called here, so nothing is
    // fetched from outside.
    for (const char* url : {"https://cdn.example/a/b.png", "HTTPS://cdn.example/a/b.png"})
        EXPECT_TRUE(manager->IsFetchableAddress(url)) << url;
    manager->allowPlainHttpForTests = true;
    EXPECT_TRUE(manager->IsFetchableAddress(server.Url("/u/3/picture")));
    // The switch admits plain http and no other scheme.
    EXPECT_FALSE(manager->IsFetchableAddress("file:///etc/passwd"));
}

TEST_F(PhotoDownloadManagerTest, StartDropsFilesUnusedForMoreThanSevenDaysAndDamagedFilesAreFetchedAgain) {
    fs::create_directories(root / "cache" / "photo");
    const std::string png = Picture(2, 2, 1).EncodeToPNG();
    const auto now = fs::file_time_type::clock::now();
    // The number is the age in days: 8 is past the limit of seven, 6 is within it. The .DS_Store
    // file is new, yet it must not be listed as a photo.
    for (auto [name, age] : {std::pair<const char*, int>{"old_picture", 8}, {"recent_picture", 6}, {".DS_Store", 0}}) {
        std::ofstream(CacheFile(name), std::ios::binary) << png;
        // The stream is a temporary that closes at the end of its statement, so writing can no
        // longer overwrite the time set here.
        fs::last_write_time(CacheFile(name), now - std::chrono::hours(24 * age));
    }
    // Starting does not notice the damage: the file is still counted in the list below and fails
    // only when it is read.
    std::ofstream(CacheFile("9_picture"), std::ios::binary) << "damaged";

    auto* manager = NewManager();
    EXPECT_FALSE(fs::exists(CacheFile("old_picture")));
    EXPECT_TRUE(fs::exists(CacheFile("recent_picture")));
    EXPECT_EQ(manager->localFileList.size(), 2u);  // recent_picture and 9_picture

    Outcome recent;
    // The name comes out as recent_picture, so the file answers and the host is never contacted.
    EXPECT_FALSE(Start(manager, "http://x/recent/picture", recent));
    EXPECT_EQ(recent.completes, 1);
    EXPECT_GT(fs::last_write_time(CacheFile("recent_picture")), now - std::chrono::hours(1));  // use recorded

    Outcome damaged;
    // The file exists but does not decode, so the request is queued as if there were none.
    EXPECT_TRUE(Start(manager, server.Url("/u/9/picture"), damaged));
    ASSERT_TRUE(FramesUntil([&] { return damaged.finished(); }));
    EXPECT_EQ(damaged.completes, 1);
    const auto refetched = Texture2D::Decode(ReadAll(CacheFile("9_picture")));
    ASSERT_TRUE(refetched);
    // Three pixels wide is the server's picture, so the damaged file was replaced on disk.
    EXPECT_EQ(refetched->width, 3);

    manager->RemoveAllDownloadedPhoto();
    EXPECT_FALSE(fs::exists(root / "cache" / "photo"));
    EXPECT_TRUE(manager->localFileList.empty());
}

TEST_F(PhotoDownloadManagerTest, FileNamesOfAddresses) {
    struct Case {
        const char* url;
        const char* name;
        bool cacheable;
    };
    // The address is cut at the first '?', and the last two parts of the path are joined by '_'; a
    // closing slash leaves an empty last part, hence "dir_". Names that are empty, "." or "..", or
    // that hold a backslash, are not used as files in the cache folder.
    const Case cases[] = {
        {"https://graph.example/12345/picture?type=large", "12345_picture", true},
        {"picture?type=large", "picture", true},
        {"photo.png", "photo.png", true},
        {"https://cdn.example/a/b.png?x=1?y=2", "a_b.png", true},
        {"https://cdn.example/dir/", "dir_", true},
        {"", "", false},
        {".", ".", false},
        {"..", "..", false},
        {"?only", "", false},
        {"https://cdn.example/a\\b/c", "a\\b_c", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PhotoDownloadManager::GetFileName(c.url), c.name) << c.url;
        EXPECT_EQ(PhotoDownloadManager::IsCacheableFileName(c.name), c.cacheable) << c.url;
    }
}

TEST_F(PhotoDownloadManagerTest, FacesTakeTheMaskAlphaScaledByTheWidthRatio) {
    auto* manager = NewManager();
    const auto plain = std::make_shared<const Texture2D>(Picture(2, 2, 0));
    EXPECT_EQ(manager->GetFaceByMasking(plain), plain);  // no mask: the photo itself

    auto mask = std::make_shared<Texture2D>(4, 4);
    // Alphas run from 0 to 150 in steps of 10, a different one for each mask pixel, so a wrong
    // lookup cannot match by chance.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) mask->SetPixel(x, y, {0, 0, 0, static_cast<std::uint8_t>(10 * (y * 4 + x))});
    manager->userFaceMask = mask;

    // The ratio is mask width over photo width, 4 / 8, and serves both axes: pixel (5, 1) maps to
    // (2.5, 0.5), cut to (2, 0), alpha 20.
    auto wide = manager->GetFaceByMasking(std::make_shared<const Texture2D>(Picture(8, 2, 0)));  // r = 0.5
    auto small = manager->GetFaceByMasking(std::make_shared<const Texture2D>(Picture(2, 3, 0)));  // r = 2
    ASSERT_TRUE(wide && small);
    EXPECT_EQ(wide->GetPixel(5, 1).a, mask->GetPixel(2, 0).a);
    EXPECT_EQ(wide->GetPixel(7, 0).a, mask->GetPixel(3, 0).a);
    // Only the alpha comes from the mask; the colour stays the photo's.
    EXPECT_EQ(wide->GetPixel(5, 1).r, Picture(8, 2, 0).GetPixel(5, 1).r);
    // With r = 2, pixel (1, 1) reads mask pixel (2, 2), alpha 100.
    EXPECT_EQ(small->GetPixel(1, 1).a, mask->GetPixel(2, 2).a);
    EXPECT_EQ(small->GetPixel(1, 2).a, 255);  // mask row 4 does not exist: own alpha kept

    // A face is kept masked in memory; the cache file holds the photo as downloaded.
    Outcome face;
    Start(manager, server.Url("/u/55/picture"), face, true);
    ASSERT_TRUE(FramesUntil([&] { return face.finished(); }));
    ASSERT_TRUE(face.photo);
    // The photo is 3 wide, so r = 4 / 3 and column 1 maps to 1.33, cut to 1.
    EXPECT_EQ(face.photo->GetPixel(1, 0).a, mask->GetPixel(1, 0).a);
    const auto saved = Texture2D::Decode(ReadAll(CacheFile("55_picture")));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->pixels, Picture(3, 2, 40).pixels);
}

} // namespace
} // namespace Brindle
