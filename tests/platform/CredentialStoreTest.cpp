/*
 * Runs the file-backed credential store against scratch folders and checks what it returns, what
 * it leaves on disk and what it logs. The usual pattern is to store a secret in an inner scope,
 * damage or inspect the files, then open a second store on the same folder, which can know only
 * what was written. Data that cannot be opened reads as absent and is renamed, and the store
 * remains usable.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/services/DesktopCredentialStore.h"
#include "support/DataFolder.h"

namespace Brindle::Platform {
namespace {

namespace fs = std::filesystem;

using Brindle::Testing::DataFolder;

// Reads in binary so that sizes and searches apply to the exact bytes on disk.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream b;
    b << in.rdbuf();
    return b.str();
}

// Ends in non-ASCII bytes, so the round trip must preserve raw bytes and not just ASCII text.
const char* kSecret = "pa55-w0rd-\xed\x95\x9c";

TEST(CredentialStore, EncryptedFileKeepsSecretsAcrossInstancesAndNeverInClear) {
    DataFolder f("creds");
    {
        EncryptedFileCredentialStore s(f.path);
        ASSERT_TRUE(s.Store("USER_PW_GLOBAL", kSecret));
        ASSERT_TRUE(s.Store("REVIEW_PW", "second"));
        ASSERT_TRUE(s.Remove("REVIEW_PW"));
        // Removing a key that was never stored counts as success.
        ASSERT_TRUE(s.Remove("NEVER_STORED"));
    }
    EncryptedFileCredentialStore again(f.path);
    EXPECT_EQ(again.Load("USER_PW_GLOBAL"), kSecret);
    EXPECT_EQ(again.Load("REVIEW_PW"), std::nullopt);

    std::string data = Slurp(again.dataFile());
    EXPECT_EQ(data.find("pa55"), std::string::npos);
    // Key names must be hidden as well as values, so the file does not reveal which secrets exist.
    EXPECT_EQ(data.find("USER_PW_GLOBAL"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(again.keyFile().c_str(), &st), 0);
    // Read and write for the owner, nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(Slurp(again.keyFile()).size(), 32u);
    EXPECT_FALSE(Log::Contains("pa55"));
}

TEST(CredentialStore, TamperedOrForeignDataIsRefusedAndKeptAside) {
    for (int variant = 0; variant < 3; ++variant) {
        DataFolder f("creds");
        {
            EncryptedFileCredentialStore s(f.path);
            ASSERT_TRUE(s.Store("K", kSecret));
        }
        fs::path data = f.path / "credentials.bin";
        std::string bytes = Slurp(data);
        if (variant == 0) bytes[bytes.size() / 2] ^= 1;         // a flipped bit
        if (variant == 1) bytes.resize(10);                      // truncated
        // With its key gone the store has to make another, which cannot open the old data even
        // though those bytes are written back unchanged.
        if (variant == 2) fs::remove(f.path / "credentials.key");  // another key
        std::ofstream(data, std::ios::binary | std::ios::trunc) << bytes;
        EncryptedFileCredentialStore again(f.path);
        EXPECT_EQ(again.Load("K"), std::nullopt) << variant;
        EXPECT_TRUE(fs::exists(data.string() + ".corrupt")) << variant;
        EXPECT_TRUE(again.Store("K", "new")) << variant;
        // A third instance proves that the new value reached the disk under a key that can be read
        // again.
        EXPECT_EQ(EncryptedFileCredentialStore(f.path).Load("K"), "new") << variant;
    }
}

// A damaged key file (cut, emptied, overlong) is kept aside with the data sealed under it, and the
// store goes on with a fresh key: what is stored from then on is kept.
TEST(CredentialStore, ADamagedKeyFileIsKeptAsideAndANewKeyKeepsTheNextSecrets) {
    for (const std::size_t size : {std::size_t{10}, std::size_t{0}, std::size_t{40}}) {
        DataFolder f("creds");
        {
            EncryptedFileCredentialStore s(f.path);
            ASSERT_TRUE(s.Store("K", kSecret));
        }
        const fs::path key = f.path / "credentials.key", data = f.path / "credentials.bin";
        std::string bytes = Slurp(key);
        // Resizing cuts the 32-byte key or pads it with 'x'. At 40 the original key is still
        // intact in front, so the length alone must cause the refusal.
        bytes.resize(size, 'x');
        std::ofstream(key, std::ios::binary | std::ios::trunc) << bytes;
        EncryptedFileCredentialStore again(f.path);
        EXPECT_EQ(again.Load("K"), std::nullopt) << size;
        EXPECT_TRUE(fs::exists(key.string() + ".corrupt")) << size;
        EXPECT_TRUE(fs::exists(data.string() + ".corrupt")) << size;
        EXPECT_TRUE(again.Store("K", "new")) << size;
        EXPECT_EQ(EncryptedFileCredentialStore(f.path).Load("K"), "new") << size;
    }
}

// A key file that others may read and that cannot be restricted (here one that the system keeps
// readable by all) is said to stay readable, not to have been restricted.
TEST(CredentialStore, AKeyFileThatCannotBeRestrictedIsNotSaidToBeRestricted) {
    DataFolder f("creds");
    fs::create_directories(f.path);
    fs::create_symlink("/proc/self/status", f.path / "credentials.key");
    // The log is shared by the whole process, so lines from earlier tests would spoil the check
    // that a message is absent.
    Log::Clear();
    EncryptedFileCredentialStore s(f.path);
    s.Load("K");
    EXPECT_TRUE(Log::Contains("key file is readable by others and could not be restricted"));
    EXPECT_FALSE(Log::Contains("restricted to the owner"));
}

TEST(CredentialStore, WithoutASessionBusTheDesktopStoreIsTheEncryptedFile) {
    DataFolder f("creds");
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied because the pointer from getenv may no longer be valid once the variable is unset.
    // The variable is restored before the assertion below, so a failure there cannot affect later
    // tests.
    std::string keep = saved ? saved : "";
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    auto store = CreateDesktopCredentialStore(f.path);
    if (saved) ::setenv("DBUS_SESSION_BUS_ADDRESS", keep.c_str(), 1);
    ASSERT_NE(dynamic_cast<EncryptedFileCredentialStore*>(store.get()), nullptr);
    EXPECT_TRUE(store->Store("K", "v"));
    EXPECT_EQ(store->Load("K"), "v");
}

}  // namespace
}  // namespace Brindle::Platform
