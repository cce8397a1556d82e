#pragma once
// The platform's install-attribution service replaced for a test: it keeps the events the client
// sends (as the desktop stand-in does) and is installed while it lives.
//
//   Testing::FakeAttribution attribution;   // the attribution layer sends here from now on
//   EXPECT_EQ(attribution.Names(), std::vector<std::string>{"1_Accept the terms"});
#include <string>
#include <vector>

#include "platform/services/Attribution.h"

namespace Brindle::Testing {

class FakeAttribution : public Platform::Attribution {
public:
    FakeAttribution() { Install(); }
    FakeAttribution(const FakeAttribution&) = delete;
    FakeAttribution& operator=(const FakeAttribution&) = delete;

    // The names of the events sent, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Event& e : events()) names.push_back(e.name);
        return names;
    }
};

}  // namespace Brindle::Testing
