#pragma once
// Log records sent to the log services by HTTP PUT: fire and forget. The caller starts the routine
// on one of its behaviours and goes on; nothing is retried, reported or waited for, and a failed
// upload is lost. Bodies pass through the secret redaction first, so that no password, token or
// key leaves the client even if a caller put one in.
//
//   StartRoutine(LogUpload::Put(LogUpload::ServiceLogAddress("ClientError"), body));
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Routine.h"

namespace Brindle::Platform {
class HttpClient;
}

namespace Brindle::LogUpload {

inline constexpr double kTimeoutSeconds = 10.0;

// The environment word of the upload addresses.
inline constexpr std::string_view kServerString = "REAL";

// One upload: PUT the body, wait until the transfer ends, release it. An empty address sends nothing,
// nor one that the web client would refuse (plain http to another machine; an error line says so).
Platform::Routine Put(std::string url, std::string body, Platform::HttpClient* client = nullptr,
                      double timeoutSeconds = kTimeoutSeconds);

// The service log address: the settings' public-log address, "REAL", "_", the record kind.
std::string ServiceLogAddress(std::string_view kind);

// A service log record: a JSON object of text values in the given order.
std::string ServiceLogBody(const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace Brindle::LogUpload
