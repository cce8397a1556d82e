/*
 * Passes the community-ping watch on to the match controller; without a controller the calls do
 * nothing and the ping time is 0.
 */
#include "net/socket/SocketHandlers.h"

#include "match/GamePlay.h"

namespace Brindle {

void SocketMatchHost::SetPingTime() {
    if (GamePlay::instance) GamePlay::instance->SetPingTime();
}

float SocketMatchHost::GetPingTime() const { return GamePlay::instance ? GamePlay::instance->GetPingTime() : 0; }

void SocketMatchHost::OnRecive_CommPing() {
    if (GamePlay::instance) GamePlay::instance->OnRecive_CommPing();
}

}  // namespace Brindle
