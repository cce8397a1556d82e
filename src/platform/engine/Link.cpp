#include "platform/engine/Link.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace Brindle::Platform {

namespace {

// Made on first use, so that static links of every library may register during start-up; outlives
// every link that registers after it was made.
std::vector<LinkBase*>& Registry() {
    static std::vector<LinkBase*> links;
    return links;
}

}  // namespace

LinkBase::LinkBase(const char* name, LinkScenes neededIn) : name_(name), neededIn_(neededIn) { Registry().push_back(this); }

LinkBase::~LinkBase() {
    auto& links = Registry();
    links.erase(std::remove(links.begin(), links.end(), this), links.end());
}

std::vector<const LinkBase*> LinkBase::All() { return {Registry().begin(), Registry().end()}; }

std::vector<std::string> LinkBase::UnsetIn(LinkScenes scene) {
    std::vector<std::string> names;
    for (const LinkBase* link : Registry())
        if ((link->neededIn() & scene) != 0 && !link->isSet()) names.emplace_back(link->name());
    return names;
}

std::size_t LinkBase::ReportUnsetIn(LinkScenes scene, const std::string& sceneName) {
    const auto names = UnsetIn(scene);
    for (const std::string& name : names) Log::Error("link " + name + " is not set in " + sceneName);
    return names.size();
}

void LinkBase::UnsetAll() {
    for (LinkBase* link : Registry()) link->Unset();
}

void LinkBase::ReportCallOfUnset() const { Log::Error(std::string("link ") + name_ + " is not set: nothing done"); }

}  // namespace Brindle::Platform
