#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"
#include "support/DataFolder.h"

namespace Brindle::Platform {
namespace {

namespace fs = std::filesystem;

// The store's folder, made beforehand: the tests write damaged files into it themselves.
struct TempDir : Brindle::Testing::DataFolder {
    TempDir() : DataFolder("kvs") { fs::create_directories(path); }
};

TEST(KeyValueStore, TypedValuesAndDefaults) {
    MemoryKeyValueStore s;
    s.SetInt("BGM_MUTE", 1);
    s.SetFloat("volume_bgm", 0.35f);
    s.SetString("GUIDEPOPUP_DATE", "12/26/2026 12:00:00 AM");
    EXPECT_EQ(s.GetInt("BGM_MUTE"), 1);
    EXPECT_EQ(s.GetFloat("volume_bgm", 0.7f), 0.35f);
    EXPECT_EQ(s.GetFloat("volume_sound", 0.7f), 0.7f);         // absent
    EXPECT_EQ(s.GetInt("volume_bgm", -1), -1);                  // another type reads the default
    EXPECT_EQ(s.GetString("BGM_MUTE", "none"), "none");
    s.SetString("BGM_MUTE", "Y");                               // a new type replaces the value
    EXPECT_EQ(s.GetInt("BGM_MUTE", 7), 7);
    EXPECT_TRUE(s.HasKey("BGM_MUTE"));
    s.DeleteKey("BGM_MUTE");
    EXPECT_FALSE(s.HasKey("BGM_MUTE"));
    s.DeleteAll();
    EXPECT_TRUE(s.Keys().empty());
}

TEST(KeyValueStore, FileStoreRoundTripsEveryType) {
    TempDir dir;
    std::string file = (dir.path / "sub" / "settings.json").string();
    {
        FileKeyValueStore s(file);
        s.SetInt("I", -2147483647 - 1);
        s.SetFloat("F", 0.1f);
        s.SetString("S", "\xed\x95\x9c \"quoted\"\n");
        ASSERT_TRUE(s.Save());
    }
    FileKeyValueStore again(file);
    EXPECT_EQ(again.GetInt("I"), -2147483647 - 1);
    EXPECT_EQ(again.GetFloat("F"), 0.1f);
    EXPECT_EQ(again.GetString("S"), "\xed\x95\x9c \"quoted\"\n");
    EXPECT_FALSE(fs::exists(file + ".tmp"));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::others_read, fs::perms::none);
}

TEST(KeyValueStore, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    const char* bad[] = {"", "{", "[]", "{\"values\":{\"K\":{\"int\":\"x\"}}}", "{\"values\":{\"K\":{\"int\":99999999999}}}",
                         "{\"values\":{\"K\":{\"int\":1,\"float\":2}}}", "{\"values\":{\"K\":{\"int\":18446744073709551615}}}",
                         "{\"values\":{\"K\":{\"float\":1e39}}}", "{\"values\":{\"K\":{\"float\":-1e300}}}"};
    for (const char* content : bad) {
        TempDir dir;
        std::string file = (dir.path / "settings.json").string();
        std::ofstream(file) << content;
        FileKeyValueStore s(file);
        EXPECT_TRUE(s.Keys().empty()) << content;
        EXPECT_TRUE(fs::exists(file + ".corrupt")) << content;
        s.SetInt("K", 1);
        EXPECT_TRUE(s.Save());
        EXPECT_EQ(FileKeyValueStore(file).GetInt("K"), 1);
    }
}

// Saves asked for without waiting share writes and reach the file, at the latest when the store
// closes; a waiting save comes after them and reports a failed write.
TEST(KeyValueStore, SavesAskedForSoonReachTheFileAtTheLatestAtExit) {
    TempDir dir;
    const std::string file = (dir.path / "settings.json").string();
    {
        FileKeyValueStore s(file);
        for (int i = 1; i <= 500; ++i) {
            s.SetInt("K", i);
            s.SaveSoon();
        }
    }
    EXPECT_EQ(FileKeyValueStore(file).GetInt("K"), 500);
    {
        FileKeyValueStore s(file);
        s.SetInt("K", 7);
        s.SaveSoon();
        s.SetInt("K", 8);
        EXPECT_TRUE(s.Save());
        EXPECT_EQ(FileKeyValueStore(file).GetInt("K"), 8);
    }
    std::ofstream(dir.path / "plain") << "x";
    Log::SetEcho(false);
    FileKeyValueStore blocked((dir.path / "plain" / "settings.json").string());
    blocked.SetInt("K", 1);
    EXPECT_FALSE(blocked.Save());
    Log::SetEcho(true);
}

// A child saves over and over and is ended by a signal at a moment that moves with the round; the
// file must always hold one whole snapshot: the one before or a later one, never a torn, empty or
// missing file.
TEST(KeyValueStore, AKilledSaveLeavesTheOldOrTheNewContent) {
    TempDir dir;
    std::string file = (dir.path / "settings.json").string();
    const std::string payload(256 * 1024, 'x');
    {
        FileKeyValueStore s(file);
        for (int k = 0; k < 8; ++k) s.SetString("K" + std::to_string(k), "0:" + payload);
        ASSERT_TRUE(s.Save());
    }
    Log::SetEcho(false);
    for (int round = 0; round < 40; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            FileKeyValueStore s(file);
            for (int gen = 1;; ++gen) {
                for (int k = 0; k < 8; ++k) s.SetString("K" + std::to_string(k), std::to_string(gen) + ":" + payload);
                s.Save();
                if (gen == 1) {
                    char c = 1;
                    (void)!::write(ready[1], &c, 1);
                    // Saving is under way: the child's own timer ends it, at once and without any
                    // clean-up, at a moment that moves with the round.
                    ::signal(SIGALRM, SIG_DFL);
                    const itimerval end{{0, 0}, {0, 1 + round * 997 % 6000}};
                    ::setitimer(ITIMER_REAL, &end, nullptr);
                }
            }
        }
        ::close(ready[1]);
        char c = 0;
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        FileKeyValueStore check(file);
        ASSERT_FALSE(fs::exists(file + ".corrupt")) << "round " << round;
        std::string first = check.GetString("K0");
        ASSERT_FALSE(first.empty()) << "round " << round;
        std::string gen = first.substr(0, first.find(':'));
        for (int k = 0; k < 8; ++k) EXPECT_EQ(check.GetString("K" + std::to_string(k)), gen + ":" + payload);
    }
    Log::SetEcho(true);
}

}  // namespace
}  // namespace Brindle::Platform
