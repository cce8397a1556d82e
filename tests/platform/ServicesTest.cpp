/*
 * Checks the engine's services one at a time: transforms, resource lookup, culture dates, address
 * opening, temporary folders, sound and messages. There is no common fixture; each test builds the
 * engine or service object it needs and reads the outcome from return values, the log or recorded
 * events. Some services are reached through static accessors, which sets an order: a Resources
 * object is installed before Resources::Get is used and uninstalled before it goes out of scope,
 * and DeviceInfo::Get is called while a TestEngine is alive.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/engine/Audio.h"
#include "platform/engine/Resources.h"
#include "platform/services/Device.h"
#include "support/TestEngine.h"

namespace Brindle::Platform {
namespace {

using Testing::TestEngine;

TEST(Transform, WorldConversionThroughParents) {
    TestEngine engine;
    GameObject* board = engine.CreateObject("Board");
    board->transform().SetLocalPosition({1, -1.22f, 0});
    board->transform().SetLocalScale({2, 2, 1});
    board->transform().SetLocalEulerAngles({0, 0, 90});
    GameObject* cell = board->AddChild("Cell");
    cell->transform().SetLocalPosition({-1.8f, 0.6f, 0});
    Vector3 w = cell->transform().position();
    // rotate (-1.8, 0.6) by 90 degrees -> (-0.6, -1.8), scale 2, then move by (1, -1.22)
    EXPECT_NEAR(w.x, 1 - 1.2f, 1e-5f);
    EXPECT_NEAR(w.y, -1.22f - 3.6f, 1e-5f);
    // The board is the cell's parent, so the inverse must return the cell's local position:
    // subtracting the move gives (-1.2, -3.6), turning back by 90 degrees gives (-3.6, 1.2), and
    // halving gives (-1.8, 0.6).
    Vector3 back = board->transform().InverseTransformPoint(w);
    EXPECT_NEAR(back.x, -1.8f, 1e-5f);
    EXPECT_NEAR(back.y, 0.6f, 1e-5f);
    // This sets a world position, so the local one has to be worked out through the board's move,
    // turn and scale.
    cell->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(cell->transform().position().magnitude(), 0, 1e-5f);

    GameObject* other = engine.CreateObject("Other");
    other->transform().SetLocalPosition({5, 5, 0});
    // With true the cell keeps its world place: it stays at the origin although its new parent is
    // at (5, 5).
    cell->transform().SetParent(&other->transform(), true);
    EXPECT_NEAR(cell->transform().position().magnitude(), 0, 1e-5f);
    EXPECT_EQ(cell->parent(), other);
    EXPECT_EQ(engine.Find("Other/Cell"), cell);
    EXPECT_EQ(board->FindChild("Cell"), nullptr);
    // This makes the chain Other, Cell, Board, so the next call would close a loop with no root.
    // The refused call leaves the cell's parent as it was.
    board->transform().SetParent(&cell->transform());  // a root under another tree: fine
    cell->transform().SetParent(&board->transform());  // under its own descendant: refused
    EXPECT_EQ(cell->parent(), other);
}

TEST(Resources, TextsByPathMissingIsNullAndUnsafePathsAreRefused) {
    namespace fs = std::filesystem;
    // The process id keeps the folders of test runs going on at the same time apart.
    fs::path root = fs::temp_directory_path() / ("res-" + std::to_string(::getpid()));
    fs::create_directories(root / "Data");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(root / "Data" / "GameModeData.txt") << "id\tname\n";
    Resources res(root);
    res.Install();
    // Texts are asked for without their extension, and the loaded text is named by the last part
    // of its path.
    auto text = Resources::Get().LoadText("Data/GameModeData");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->name, "GameModeData");
    EXPECT_EQ(text->text, "id\tname\n");
    Log::Clear();
    EXPECT_EQ(Resources::Get().LoadText("Data/Missing"), nullptr);
    EXPECT_TRUE(Log::Contains("Data/Missing"));
    // A step up, a leading slash, a doubled slash or a backslash gives null, the same result as a
    // missing text.
    for (const char* bad : {"../etc/passwd", "/etc/passwd", "Data/../../x", "Data//x", "", "Data\\x"})
        EXPECT_EQ(Resources::Get().LoadText(bad), nullptr) << bad;
    // A text added by hand is found under its path with no file behind it.
    Resources::Get().AddText("Built/In", "hello");
    EXPECT_EQ(Resources::Get().LoadText("Built/In")->text, "hello");
    EXPECT_EQ(Resources::Get().LoadSprite("UIResources/UIIcon/None"), nullptr);
    res.Uninstall();
    fs::remove_all(root);
}

// A picture is looked for on disk once per path: found or missing, later loads remember it, and a
// missing one is logged once (the client generates its pictures, so misses are many and repeated).
TEST(Resources, APictureIsLookedForOnceFoundOrMissing) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("res-pictures-" + std::to_string(::getpid()));
    fs::create_directories(root / "Icons");
    std::ofstream(root / "Icons" / "Gold.png") << "png";
    Resources res(root);
    res.Install();
    Log::Clear();
    // Three rounds ask for one picture that exists and one that doesn't; the missing one may add a
    // single log line over all of them.
    for (int use = 0; use < 3; ++use) {
        const auto found = Resources::Get().LoadSprite("Icons/Gold");
        ASSERT_TRUE(found);
        EXPECT_EQ(fs::path(found->file), root / "Icons" / "Gold.png");
        EXPECT_EQ(Resources::Get().LoadSprite("Icons/Silver"), nullptr);
    }
    EXPECT_EQ(Log::Count("sprite not found: Icons/Silver"), 1u);
    // With the folder gone a new look at the disk would fail, so the next load can succeed only
    // from memory.
    fs::remove_all(root);
    EXPECT_TRUE(Resources::Get().LoadSprite("Icons/Gold")) << "remembered: not looked up again";
    res.SetRoot(root / "elsewhere");
    EXPECT_EQ(Resources::Get().LoadSprite("Icons/Gold"), nullptr) << "another root is looked up anew";
    res.Uninstall();
}

// Each case is used both ways: the value must format to the text, and the text must parse back to
// the value. The texts stop at seconds, so the value's last field is 0.
struct DateCase {
    const char* language;
    const char* region;
    DateTime value;
    const char* text;
};

class CultureDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(CultureDates, FormatAndParseBack) {
    const DateCase& c = GetParam();
    DeviceInfo d;
    d.SetCulture(c.language, c.region);
    EXPECT_EQ(d.FormatDateTime(c.value), c.text);
    auto parsed = d.ParseDateTime(c.text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, c.value);
}

// The cases cover the 12-hour clock, where 15:04 is 3:04 PM and 0:30 is 12:30 AM, the Thai
// calendar year, 2026 + 543 = 2569, and a leap day, 29 February 2024.
INSTANTIATE_TEST_SUITE_P(
    Device, CultureDates,
    ::testing::Values(DateCase{"en", "US", {2026, 12, 26, 15, 4, 5, 0}, "12/26/2026 3:04:05 PM"},
                      DateCase{"en", "US", {2026, 1, 2, 0, 30, 0, 0}, "1/2/2026 12:30:00 AM"},
                      DateCase{"ko", "KR", {2026, 12, 26, 15, 4, 5, 0}, "2026-12-26 \xec\x98\xa4\xed\x9b\x84 3:04:05"},
                      DateCase{"ja", "JP", {2026, 3, 9, 9, 0, 0, 0}, "2026/03/09 9:00:00"},
                      DateCase{"th", "TH", {2026, 3, 9, 9, 0, 0, 0}, "9/3/2569 9:00:00"},
                      DateCase{"de", "DE", {2024, 2, 29, 23, 59, 59, 0}, "29.02.2024 23:59:59"}));

TEST(Device, BadDateTextsDoNotParse) {
    DeviceInfo d;
    // Fitting the pattern is not enough: February 30, month 13 and hour 13 with PM fail on their
    // values, and text left over after a complete date fails as well.
    for (const char* bad : {"", "12/26/2026", "13/01/2026 1:00:00 PM", "2/30/2026 1:00:00 PM", "12/26/2026 13:00:00 PM",
                            "12/26/2026 1:00:00", "12/26/2026 1:00:00 PM trailing", "a/b/c d:e:f PM"})
        EXPECT_FALSE(d.ParseDateTime(bad)) << bad;
}

TEST(Device, OpenAddressAcceptsOnlyWebAndStoreAddresses) {
    TestEngine engine;
    DeviceInfo& d = DeviceInfo::Get();
    EXPECT_TRUE(d.OpenAddress("https://example.invalid/notice?id=1"));
    EXPECT_TRUE(d.OpenAddress("market://details?id=app"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://x y", "-https://x", ""})
        EXPECT_FALSE(d.OpenAddress(bad)) << bad;
    // Refused addresses are not recorded, so only the two accepted ones count.
    EXPECT_EQ(d.openedAddresses().size(), 2u);
    // The web view's pages: https, or a local file by its absolute path with no way up.
    EXPECT_TRUE(d.OpenPage("https://example.invalid/help%20me"));
    EXPECT_TRUE(d.OpenPage("file:///home/p/.local/share/brindle/terms.html"));
    for (const char* bad : {"http://example.invalid/", "file://relative/terms.html", "file:///data/../etc/passwd",
                            "file:///data/..", "https://", "https://x y", "market://details?id=app", ""})
        EXPECT_FALSE(d.OpenPage(bad)) << bad;
    // Pages go into the same record as addresses: two from above plus two here.
    EXPECT_EQ(d.openedAddresses().size(), 4u);
    d.SetReachability(Reachability::NotReachable);
    EXPECT_EQ(DeviceInfo::Get().reachability(), Reachability::NotReachable);
    d.Quit();
    EXPECT_TRUE(engine.quitRequested());
}

// An engine a test builds on the hermetic services, the frame driver or a fixture's own (a window, the
// system clock), keeps the client's files in a folder of its own, which goes when the engine ends.
TEST(HermeticServices, AnEngineLeavesNoFolderBehind) {
    namespace fs = std::filesystem;
    // Both builders return a pointer to Engine, so a TestEngine is deleted through its base type,
    // which needs a virtual destructor there.
    const std::function<std::unique_ptr<Engine>()> builds[] = {
        [] { return std::make_unique<TestEngine>(); },
        [] { return std::make_unique<Engine>(Testing::HermeticServices()); },
    };
    for (const auto& build : builds) {
        auto engine = build();
        // The paths are copied out now because the engine is gone by the time they are checked.
        const fs::path data = engine->device().dataFolder(), cache = engine->device().cacheFolder();
        const fs::path own = data.parent_path();
        ASSERT_EQ(cache.parent_path(), own);
        // Files are put into both folders so that the clean-up has to remove a filled tree, not
        // just empty directories.
        fs::create_directories(data);
        fs::create_directories(cache / "photo");
        std::ofstream(data / "GLog.txt") << "7\n";
        std::ofstream(cache / "photo" / "u_red.png") << "png";
        engine.reset();
        EXPECT_FALSE(fs::exists(own)) << own;
    }
}

TEST(Audio, SourcesReportToTheSinkAndPlayForTheClipLength) {
    TestEngine engine;
    auto* src = engine.CreateObject("SoundSource")->AddComponent<AudioSource>();
    src->clip = AudioClip::Named("ingame_startblock", 0.5f);
    src->SetVolume(0.7f);
    src->Play();
    // A one-shot's volume is multiplied by the source's: 0.5 x 0.7 = 0.35, checked below as the
    // second event.
    src->PlayOneShot(AudioClip::Named("Out_btn"), 0.5f);
    EXPECT_TRUE(src->isPlaying());
    engine.RunFor(0.5f);
    EXPECT_FALSE(src->isPlaying());
    src->SetLoop(true);
    src->Play();
    // Four times the clip's length, so only looping can keep the source playing.
    engine.RunFor(2);
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    auto& log = engine.audioLog();
    EXPECT_EQ(log.PlayedClips(), (std::vector<std::string>{"ingame_startblock", "Out_btn", "ingame_startblock"}));
    EXPECT_FLOAT_EQ(log.events()[1].volume, 0.35f);
    EXPECT_EQ(log.events().back().kind, AudioEvent::Kind::Stop);

    // A pause holds the clip: the paused time does not count against its length.
    src->SetLoop(false);
    src->Play();
    engine.RunFor(0.3f);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    engine.RunFor(1);
    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    // Played so far: 0.3 + 0.15 = 0.45 of 0.5 seconds, so it still sounds; the next 0.1 takes it
    // past the end. Had the paused second counted, it would have ended already.
    engine.RunFor(0.15f);
    EXPECT_TRUE(src->isPlaying());
    engine.RunFor(0.1f);
    EXPECT_FALSE(src->isPlaying());
    src->UnPause();  // nothing held: no event
    EXPECT_EQ(log.events().back().kind, AudioEvent::Kind::Resume);
}

TEST(Messages, SendMessageReachesNamedHandlersOnTheObject) {
    TestEngine engine;
    GameObject* o = engine.CreateObject("O");
    struct A : Behaviour {};
    int hits = 0;
    o->AddComponent<A>()->OnMessage("OnFinish", [&] { ++hits; });
    // A second component of the same type on the same object: one message must reach both
    // handlers, giving 2 hits, while "Other" has no handler and adds none.
    o->AddComponent<A>()->OnMessage("OnFinish", [&] { ++hits; });
    o->SendMessage("OnFinish");
    o->SendMessage("Other");
    EXPECT_EQ(hits, 2);
}

}  // namespace
}  // namespace Brindle::Platform
