// The stored account at a start: what is left of it after damaged local files, the id brought back
// from the local account file, and an account set aside when the player starts over as a new guest.
#include <filesystem>
#include <fstream>

#include "base/Numbers.h"
#include "data/GameData.h"
#include "data/PlatformBridge.h"
#include "net/web/WebServer.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"
#include "platform/services/Device.h"

namespace Brindle {

using Platform::Log;

namespace {

// An account id as the web server gives them: a decimal number ("-1" stands for none).
bool IsAccountId(const std::string& id) {
    return id != "-1" && Base::TryParseInteger<std::int64_t>(id, Base::kExactNumber).has_value();
}

std::string StoredId() { return PlatformBridge::GetString(WebServer::kUserIdKey, ""); }

}  // namespace

WebServer::StoredLogin WebServer::CheckStoredLogin() const {
    const std::string id = StoredId();
    const bool password = !userPW().empty();
    if (id == "-1") return StoredLogin::None;  // a new login was asked for: whatever else is stored is over
    if (id.empty()) return password ? StoredLogin::Unreadable : StoredLogin::None;
    return password ? StoredLogin::Ready : StoredLogin::Unreadable;
}

bool WebServer::RecoverStoredUserId() {
    if (!StoredId().empty()) return false;  // nothing lost ("-1" too: the player asked for a new login)
    // The local account file first; else, when the store read the id back as a number, its digits.
    const std::vector<std::string> local = GameData::LoadLocalAccountData();
    std::string id = local.empty() ? std::string() : local[0];
    if (!IsAccountId(id))
        if (const auto raw = Platform::KeyValueStore::Get().Raw(kUserIdKey))
            if (const int* number = std::get_if<int>(&*raw)) id = std::to_string(*number);
    if (!IsAccountId(id)) return false;
    PlatformBridge::SetString(kUserIdKey, id);
    Log::Warning("WebServer : the stored account id was lost and came back from the local account file");
    return true;
}

void WebServer::KeepStoredAccountAside() {
    const std::string id = StoredId();
    const std::string password = userPW();
    const bool known = IsAccountId(id);
    if (known) {
        const std::filesystem::path file = Platform::DeviceInfo::Get().dataFolder() / std::string(kKeptAccountsFile);
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::app);
        out << id << "\n";
        if (!out) Log::Error("WebServer : the kept-accounts file could not be written");
    }
    // Kept protected, under the id it belongs to (its id may be lost).
    if (!password.empty()) PlatformBridge::SetSecret(kKeptPwKeyPrefix + (known ? id : std::string("UNKNOWN")), password);
    Log::Warning("WebServer : the stored account " + (known ? id : std::string("(id lost)")) +
                 " is kept aside; a new guest logs in");
    SetUserID("-1", "");
}

}  // namespace Brindle
