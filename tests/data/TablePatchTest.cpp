#include "data/TablePatch.h"

#include "data/DataTestEngine.h"
#include "data/PlatformBridge.h"
#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "io/HttpClientTestServer.h"
#include "platform/io/HttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>

namespace Brindle {
namespace {

namespace fs = std::filesystem;

enum class Fault { NotFound, ErrorWhilePending, Stall, Body };

// The asset location: files of a temp copy of the sample data set below "/cdn/1/", with
// scripted faults per path. Records every request and the most requests in flight at once.
class AssetLocation {
public:
    AssetLocation() {
        folder_ = fs::temp_directory_path() / ("brindle-assets-" + std::to_string(::getpid()) + "-" +
                                               std::to_string(counter_++));
        fs::create_directories(folder_);
        fs::copy(fs::path(Testing::AssetsDir()) / "Data", folder_ / "Data", fs::copy_options::recursive);
        server_.server().Get(R"(/cdn/1/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            const int now = ++inFlight_;
            {
                std::lock_guard lock(mutex_);
                requested_.push_back(req.matches[1]);
                maxInFlight_ = std::max(maxInFlight_, now);
            }
            Serve(req.matches[1], res);
            --inFlight_;
        });
        server_.Start();
    }
    ~AssetLocation() {
        server_.Stop();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    std::string Root() const { return server_.Url("/cdn/1/"); }
    void SetFault(const std::string& path, Fault fault, std::string body = {}) {
        std::lock_guard lock(mutex_);
        faults_[path] = {fault, std::move(body)};
    }
    std::vector<std::string> requested() const {
        std::lock_guard lock(mutex_);
        return requested_;
    }
    int maxInFlight() const {
        std::lock_guard lock(mutex_);
        return maxInFlight_;
    }

private:
    void Serve(const std::string& path, httplib::Response& res) {
        std::optional<std::pair<Fault, std::string>> fault;
        {
            std::lock_guard lock(mutex_);
            if (auto it = faults_.find(path); it != faults_.end()) fault = it->second;
        }
        if (fault && fault->first == Fault::Stall) {
            server_.gate().Wait();
            return;
        }
        if (fault && fault->first == Fault::ErrorWhilePending) {
            res.status = 500;
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                server_.gate().Wait();
                sink.done();
                return true;
            });
            return;
        }
        if (fault && fault->first == Fault::Body) {
            res.set_content(fault->second, "text/plain");
            return;
        }
        std::ifstream in(folder_ / path, std::ios::binary);
        if ((fault && fault->first == Fault::NotFound) || !in) {
            res.status = 404;
            return;
        }
        std::ostringstream text;
        text << in.rdbuf();
        res.set_content(text.str(), "text/plain");
    }

    static inline std::atomic<int> counter_{0};
    fs::path folder_;
    Testing::LoopbackHttpServer server_;
    mutable std::mutex mutex_;
    std::map<std::string, std::pair<Fault, std::string>> faults_;
    std::vector<std::string> requested_;
    std::atomic<int> inFlight_{0};
    int maxInFlight_ = 0;
};

class TablePatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextDataManager::ClearAll();
        PlatformBridge::SetInt("GAME_OPTION_LANGUE", 23);  // Korean
        resources = engine.AddBehaviour<ResourceManager>("ResourceManager");
        texts = engine.AddBehaviour<TextDataManager>("TextDataManager");
        patch = engine.AddBehaviour<TablePatch>("TablePatch");
        patch->httpClient = &http;
        patch->requestTimeoutSeconds = 10;
    }
    void TearDown() override { TextDataManager::ClearAll(); }

    // Starts the download and steps frames until one callback ran (bounded in real time).
    void Run() {
        patch->Download(location.Root(), [this] { ++completions; },
                        [this](const std::string& text) { failures.push_back(text); });
        ASSERT_TRUE(engine.StepUntil([this] { return completions + failures.size() > 0; }));
        engine.RunFrames(3);  // nothing more may come
    }

    Testing::DataTestEngine engine;
    Platform::HttpClient http;
    AssetLocation location;
    ResourceManager* resources = nullptr;
    TextDataManager* texts = nullptr;
    TablePatch* patch = nullptr;
    int completions = 0;
    std::vector<std::string> failures;
};

TEST_F(TablePatchTest, DownloadsEveryFileInOrderOneAtATime) {
    Run();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(failures.empty());
    const std::vector<std::string> expected{
        "Data/data_booster_client.txt",         "Data/data_cashproduct_client_VX.txt",
        "Data/data_character_client.txt",       "Data/data_costume_client.txt",
        "Data/data_dailybonus_client.txt",      "Data/data_dailymission_client.txt",
        "Data/data_dummyfriend_client.txt",     "Data/data_league_client.txt",
        "Data/data_milestone_client.txt",       "Data/data_skill_client.txt",
        "Data/data_todaysbooster_client.txt",   "Data/data_tutorial_client.txt",
        "Data/data_rankreward_client.txt",      "Data/Text/data_bannedwords.txt",
        "Data/data_config_client.txt",          "Data/data_todaysleague_client.txt",
        "Data/data_gamemode_client.txt",        "Data/Text/data_nickname_text_ko.txt",
        "Data/Text/data_system_text_ko_VX.txt", "Data/Text/data_text_ko_VX.txt"};
    EXPECT_EQ(location.requested(), expected);
    EXPECT_EQ(location.maxInFlight(), 1);
    EXPECT_EQ(resources->GetBoosterAssetDatas().size(), 12u);
    EXPECT_EQ(resources->GetGameModeDatas().size(), 6u);
    EXPECT_EQ(TextDataManager::GetText("COMMON_OK", false), "확인");
    EXPECT_EQ(TextDataManager::GetSystemText("TEXT_RESTART", false), "재시작");
    EXPECT_TRUE(TextDataManager::IsContainsInvalidWords("Cheater99"));
    EXPECT_TRUE(Platform::Log::Contains("Patch End"));
}

TEST_F(TablePatchTest, EachFailureEndsWithItsCodeAndKeepsWhatLoaded) {
    struct Case {
        const char* path;
        Fault fault;
        const char* expected;
        bool charactersLoaded;  // table 2, before the league table
        bool leagueReplaced;    // table 7
        bool systemTextsLoaded;
    };
    for (const Case& c : {Case{"Data/data_booster_client.txt", Fault::NotFound, "Code(1) : 0/17", false, false, false},
                          Case{"Data/data_league_client.txt", Fault::NotFound, "Code(1) : 7/17", true, false, false},
                          Case{"Data/data_league_client.txt", Fault::ErrorWhilePending, "Code(0) : 7/17", true, false, false},
                          Case{"Data/data_league_client.txt", Fault::Body, "Code(4) : 7/17", true, false, false},
                          Case{"Data/Text/data_system_text_ko_VX.txt", Fault::ErrorWhilePending, "Code(2) : 17/17", true,
                               true, false},
                          Case{"Data/Text/data_text_ko_VX.txt", Fault::NotFound, "Code(3) : 17/17", true, true, true}}) {
        SCOPED_TRACE(c.expected);
        AssetLocation faulty;
        faulty.SetFault(c.path, c.fault, R"({"not":"rows"})");
        ASSERT_TRUE(resources->LoadLeagueData(R"({"OLD":["OLD","0","N","I","G","G"]})"));
        resources->characterAssetDatas.clear();
        TextDataManager::ClearAll();
        completions = 0;
        failures.clear();
        patch->Download(faulty.Root(), [this] { ++completions; },
                        [this](const std::string& text) { failures.push_back(text); });
        ASSERT_TRUE(engine.StepUntil([this] { return completions + failures.size() > 0; }));
        engine.RunFrames(3);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(failures, (std::vector<std::string>{c.expected}));
        EXPECT_EQ(!resources->GetCharacterAssetDatas().empty(), c.charactersLoaded);
        EXPECT_EQ(resources->GetLeagueAssetDatas().at(0)->id, c.leagueReplaced ? "B1" : "OLD");
        EXPECT_EQ(TextDataManager::GetSystemText("TEXT_RESTART", false), c.systemTextsLoaded ? "재시작" : "SYSTEM ID : TEXT_RESTART");
        EXPECT_EQ(TextDataManager::GetText("COMMON_OK", false), "COMMON_OK");  // the UI texts come last
    }
}

TEST_F(TablePatchTest, ServerThatNeverAnswersTimesOut) {
    location.SetFault("Data/data_character_client.txt", Fault::Stall);
    patch->requestTimeoutSeconds = 0.3;
    Run();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(failures, (std::vector<std::string>{"Code(1) : 2/17"}));
    EXPECT_TRUE(Platform::Log::Contains("error - OnPatchList 2 : Request timeout / "));
}

TEST_F(TablePatchTest, RefusedConnectionFailsTheFirstFile) {
    int port = 0;
    {
        Testing::LoopbackHttpServer closed;
        port = closed.Start();
    }
    patch->Download("http://127.0.0.1:" + std::to_string(port) + "/cdn/1/", [this] { ++completions; },
                    [this](const std::string& text) { failures.push_back(text); });
    ASSERT_TRUE(engine.StepUntil([this] { return completions + failures.size() > 0; }));
    EXPECT_EQ(failures, (std::vector<std::string>{"Code(1) : 0/17"}));
}

TEST_F(TablePatchTest, TablesWithoutAResourceManagerFailTheLogin) {
    Platform::Behaviour::Destroy(&resources->gameObject());
    engine.RunFrames(1);
    ASSERT_EQ(ResourceManager::instance, nullptr);
    Run();
    EXPECT_EQ(failures, (std::vector<std::string>{"Code(4) : 0/17"}));
}

} // namespace
} // namespace Brindle
