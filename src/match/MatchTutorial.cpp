/*
 * Holds the tutorial object in function-local statics, created on first use, so initialisation
 * order between source files does not matter.
 */
#include "match/MatchTutorial.h"

namespace Brindle {

namespace {
std::shared_ptr<MatchTutorial>& Installed() {
    static std::shared_ptr<MatchTutorial> installed;
    return installed;
}
MatchTutorial& StandIn() {
    static MatchTutorial standIn;
    return standIn;
}
}  // namespace

MatchTutorial& MatchTutorial::Get() { return Installed() ? *Installed() : StandIn(); }
bool MatchTutorial::HasManager() { return static_cast<bool>(Installed()); }
void MatchTutorial::Install(std::shared_ptr<MatchTutorial> manager) {
    Installed() = std::move(manager);
    StandIn() = MatchTutorial{};
}

}  // namespace Brindle
