// A returning player whose local files were damaged between two starts (garbage, cut, emptied, of
// the wrong types): the title on the shipped wiring, with the settings, the credential files and the
// local account file on disk, against the loopback web stand-in. The player logs in to the same
// account, or is told that the saved login cannot be used and chooses: a new guest with the old
// account kept aside, or quit. A password that cannot be read is never sent as an empty one.
#include "StartUpFixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/engine/KeyValueStore.h"
#include "platform/services/DesktopCredentialStore.h"
#include "platform/services/Device.h"

namespace Brindle::StartUpTesting {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream b;
    b << in.rdbuf();
    return b.str();
}
void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes; }

// The device's data folder with the stores a start opens over its files.
class LocalFilesFixture : public StartUpFixture {
protected:
    fs::path folder = fs::temp_directory_path() /
                      ("brindle-damaged-" + std::to_string(::getpid()) + "-" +
                       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::unique_ptr<Platform::FileKeyValueStore> settings;
    std::unique_ptr<Platform::EncryptedFileCredentialStore> credentials;

    void SetUp() override {
        StartUpFixture::SetUp();
        engine.device().SetFolders(folder, folder / "cache");
        OpenStores();
    }
    void TearDown() override {
        credentials.reset();
        settings.reset();
        PlatformBridge::ForgetUnsavedSecrets();
        StartUpFixture::TearDown();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // The run ends: the stores closed, their last writes on disk.
    void EndRun() {
        credentials.reset();
        settings.reset();
    }
    // What a start of the application reads: the stores opened anew over their files, nothing of
    // the last run in memory.
    void OpenStores() {
        EndRun();
        settings = std::make_unique<Platform::FileKeyValueStore>((folder / "settings.json").string());
        settings->Install();
        credentials = std::make_unique<Platform::EncryptedFileCredentialStore>(folder / "credentials");
        credentials->Install();
        if (!settings->HasKey("GAME_OPTION_LANGUE")) PlatformBridge::SetInt("GAME_OPTION_LANGUE", 10);  // English
        GameData::ResetMemoryState();
        GameOptions::ResetMemoryState();
    }

    // A first start on this device: the terms, Start, the lobby with nothing left in flight; the
    // account it made.
    std::string FirstStart() {
        StartTitle();
        AcceptTermsAndStart();
        EXPECT_TRUE(RunUntil([] { return LobbySettled(); }));
        return PlatformBridge::GetString(WebServer::kUserIdKey, "");
    }

    // The next start, with the player's part: the terms again when the settings lost them; then
    // until the lobby or a dialog that waits for the player.
    void NextStart() {
        OpenStores();
        Restart();
        ASSERT_TRUE(RunUntil([] { return ConsentOpen() || InLobby() || DialogOpen(); }));
        if (ConsentOpen()) {
            Tap(TheTitle()->uiPopupUserAgreement->btnOk.get());
            Tap(TheTitle()->uiPopupUserAgreement->btnOk.get());
        }
        ASSERT_TRUE(RunUntil([] { return InLobby() || DialogOpen(); }));
    }

    // No login of the account went out without its password.
    bool NoEmptyPasswordSentFor(const std::string& id) const {
        for (const auto& r : peer.Requests("ToS_AUTH")) {
            const auto auth = WebJson::Parse<ToS_AUTH>(r.body);
            if (auth && auth->userId == id && auth->password.empty()) return false;
        }
        return true;
    }
    std::string Kept() const { return Slurp(folder / std::string(WebServer::kKeptAccountsFile)); }
};

enum class Outcome { SameAccount, Told };

struct DamageCase {
    const char* name;
    const char* file;  // below the data folder
    std::string (*damage)(const std::string& good);
    Outcome outcome;
    const char* alsoGarbage = nullptr;  // a second file made garbage
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

std::string Garbage(const std::string&) { return "\x13\x07 not what was written \xff\xfe"; }
std::string Cut(const std::string& good) { return good.substr(0, good.size() / 2); }
std::string Empty(const std::string&) { return ""; }
std::string SettingsOfOtherTypes(const std::string&) {
    return R"({"format": 1, "values": {"USER_ID_GLOBAL": {"float": 1.5}, "UserAgreement": {"string": "yes"}}})";
}
std::string LocalAccountOfOtherTypes(const std::string&) { return "a|b|c"; }
std::string KeyOfAnotherDevice(const std::string&) { return std::string(32, 'k'); }

class DamagedFilesTest : public LocalFilesFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFilesTest, ThePlayerLogsInToTheSameAccountOrIsToldAndChooses) {
    const DamageCase c = GetParam();
    const std::string id = FirstStart();
    ASSERT_FALSE(id.empty());
    EndRun();
    ASSERT_TRUE(fs::exists(folder / "GLog.txt"));
    const fs::path file = folder / c.file;
    ASSERT_TRUE(fs::exists(file)) << file;
    Write(file, c.damage(Slurp(file)));
    if (c.alsoGarbage) Write(folder / c.alsoGarbage, Garbage(""));
    const std::size_t logins = peer.Requests("ToS_AUTH").size();

    NextStart();
    EXPECT_TRUE(NoEmptyPasswordSentFor(id));
    if (c.outcome == Outcome::SameAccount) {
        ASSERT_TRUE(RunUntil([] { return InLobby(); })) << DialogText();
        EXPECT_EQ(PlatformBridge::GetString(WebServer::kUserIdKey, ""), id);
        EXPECT_EQ(peer.Requests("ToS_AUTH").size(), logins + 1);
        return;
    }
    // Told, before any login was sent; the new guest keeps the old account aside.
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(DialogText(), TextDataManager::GetSystemText("TEXT_LOGIN_SAVED_UNREADABLE", false));
    EXPECT_EQ(peer.Requests("ToS_AUTH").size(), logins);
    TapDialog(true);
    ASSERT_TRUE(RunUntil([] { return InLobby(); })) << DialogText();
    const std::string now = PlatformBridge::GetString(WebServer::kUserIdKey, "");
    EXPECT_NE(now, id);
    EXPECT_FALSE(peer.Account(now)->password.empty());
    if (!c.alsoGarbage) {
        EXPECT_EQ(Kept(), id + "\n");
    }
    // The new account is the one the next start logs in to.
    ASSERT_TRUE(RunUntil([] { return LobbySettled(); }));
    NextStart();
    EXPECT_TRUE(InLobby()) << DialogText();
    EXPECT_EQ(PlatformBridge::GetString(WebServer::kUserIdKey, ""), now);
}

INSTANTIATE_TEST_SUITE_P(
    , DamagedFilesTest,
    ::testing::Values(DamageCase{"SettingsGarbage", "settings.json", Garbage, Outcome::SameAccount},
                      DamageCase{"SettingsCut", "settings.json", Cut, Outcome::SameAccount},
                      DamageCase{"SettingsEmpty", "settings.json", Empty, Outcome::SameAccount},
                      DamageCase{"SettingsOfOtherTypes", "settings.json", SettingsOfOtherTypes, Outcome::SameAccount},
                      DamageCase{"CredentialsGarbage", "credentials/credentials.bin", Garbage, Outcome::Told},
                      DamageCase{"CredentialsCut", "credentials/credentials.bin", Cut, Outcome::Told},
                      DamageCase{"CredentialsEmpty", "credentials/credentials.bin", Empty, Outcome::Told},
                      DamageCase{"CredentialKeyOfAnotherDevice", "credentials/credentials.key", KeyOfAnotherDevice, Outcome::Told},
                      DamageCase{"CredentialKeyCut", "credentials/credentials.key", Cut, Outcome::Told},
                      DamageCase{"CredentialKeyEmpty", "credentials/credentials.key", Empty, Outcome::Told},
                      DamageCase{"LocalAccountGarbage", "GLog.txt", Garbage, Outcome::SameAccount},
                      DamageCase{"LocalAccountCut", "GLog.txt", Cut, Outcome::SameAccount},
                      DamageCase{"LocalAccountEmpty", "GLog.txt", Empty, Outcome::SameAccount},
                      DamageCase{"LocalAccountOfOtherTypes", "GLog.txt", LocalAccountOfOtherTypes, Outcome::SameAccount},
                      // Neither file holds the id any more, while its password is still readable.
                      DamageCase{"SettingsAndLocalAccountGarbage", "settings.json", Garbage, Outcome::Told, "GLog.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

// The stand-in no longer knows the saved account (a new one, without the accounts of the last):
// the player is told that the account was not accepted, under the server's own text, and may quit.
TEST_F(LocalFilesFixture, ASavedAccountTheServerRefusesIsToldAndThePlayerMayQuit) {
    const std::string id = FirstStart();
    Testing::WebPeer fresh;
    fresh.Start();
    OrvaneProjectSettings::SetStartServerURL_Real(fresh.StartUrl());
    NextStart();
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(DialogText(), TextDataManager::GetSystemText("TEXT_LOGIN_SAVED_REFUSED", false));
    EXPECT_EQ(Dialog()->txtTitle->PlainText(), "Login failed.");
    engine.RunFrames(30);
    EXPECT_EQ(fresh.Requests("ToS_AUTH").size(), 1u);  // not asked again and again
    TapDialog(false);
    EXPECT_TRUE(engine.device().quitRequested());
    EXPECT_EQ(PlatformBridge::GetString(WebServer::kUserIdKey, ""), id);  // nothing changed by quitting
    fresh.Stop();
}

}  // namespace
}  // namespace Brindle::StartUpTesting
