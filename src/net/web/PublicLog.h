#pragma once
// Short JSON log records of the running match to the game-log service: one HTTP PUT each to the
// service's base address, "k418/", "REAL", "_" and the log type. Fire and forget: the call returns
// at once and nothing is reported back; uploads started one after another run side by side.
//
//   if (PublicLog::instance) PublicLog::instance->SendPublicLog("snapErr", text);
#include <string>

#include "platform/engine/Behaviour.h"

namespace Brindle::Platform {
class HttpClient;
}

namespace Brindle {

class PublicLog : public Platform::Behaviour {
public:
    static PublicLog* instance;
    Platform::HttpClient* httpClient = nullptr;  // the shared client when null

    void Awake() override;
    void OnDestroy() override;

    static std::string GetServerString();
    // The upload address of a log type; empty while no game-log address is set.
    static std::string Address(const std::string& type);
    void SendPublicLog(const std::string& type, const std::string& text);
};

}  // namespace Brindle
