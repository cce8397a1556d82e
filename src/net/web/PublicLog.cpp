/*
 * Builds the upload address of a log type and runs LogUpload::Put as a routine on this behaviour;
 * without a base address the URL is empty and Put ends at once.
 */
#include "net/web/PublicLog.h"

#include "net/web/LogUpload.h"
#include "net/web/WebServerLinks.h"
#include "platform/engine/SceneManager.h"

namespace Brindle {

PublicLog* PublicLog::instance = nullptr;

void PublicLog::Awake() { Platform::ClaimFirstInstance(instance, this, false); }

void PublicLog::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::string PublicLog::GetServerString() { return std::string(LogUpload::kServerString); }

std::string PublicLog::Address(const std::string& type) {
    const std::string base = WebServerLinks::Get(WebServerLinks::gameLogURL);
    if (base.empty()) return {};
    // No separator is added after the base: type "snapErr" appends "k418/REAL_snapErr".
    return base + "k418/" + GetServerString() + "_" + type;
}

void PublicLog::SendPublicLog(const std::string& type, const std::string& text) {
    StartRoutine(LogUpload::Put(Address(type), text, httpClient));
}

}  // namespace Brindle
