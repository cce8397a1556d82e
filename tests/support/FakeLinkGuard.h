#pragma once
// The one way a fake of a service puts itself where the match reaches that service through a link:
// the link answers with the fake while the guard lives, then holds again what it held before.
#include <utility>

#include "platform/engine/Link.h"

namespace Brindle::Testing {

template <class Service>
class FakeLinkGuard {
public:
    using ServiceLink = Platform::Link<Service*()>;
    FakeLinkGuard(ServiceLink& link, Service* fake) : link_(&link), before_(link.function()) {
        link = [fake] { return fake; };
    }
    FakeLinkGuard(FakeLinkGuard&& other) noexcept : link_(std::exchange(other.link_, nullptr)), before_(std::move(other.before_)) {}
    FakeLinkGuard(const FakeLinkGuard&) = delete;
    FakeLinkGuard& operator=(const FakeLinkGuard&) = delete;
    FakeLinkGuard& operator=(FakeLinkGuard&&) = delete;
    ~FakeLinkGuard() {
        if (!link_) return;
        if (before_) *link_ = before_;
        else link_->Unset();
    }

private:
    ServiceLink* link_;
    typename ServiceLink::Function before_;
};

}  // namespace Brindle::Testing
