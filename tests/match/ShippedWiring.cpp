// The match tests run on the links the client's game scene sets (the offline match's composition
// root): the match finds no socket manager and no web client unless a test puts a fake service there.
#include <gtest/gtest.h>

#include "main/ClientWiring.h"

namespace Brindle {
namespace {

class ShippedWiring : public ::testing::Environment {
public:
    void SetUp() override { Client::WireFramework(); }
};

const auto* const wiring = ::testing::AddGlobalTestEnvironment(new ShippedWiring);

}  // namespace
}  // namespace Brindle
