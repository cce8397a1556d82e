#pragma once
// The real-time bounds of the tests' waits (support/Wait.h), also for the stand-ins in tests/peer,
// which wait on their own threads without the test framework.
#include <chrono>

namespace Brindle::Testing {

// Generous for a machine loaded twice over; under the test runner's own time-out of a test, so that
// the failure says what it waited for.
inline constexpr std::chrono::seconds kRealSafetyBound{240};
// A wait for another thread, never for the client's game time.
inline constexpr std::chrono::seconds kRealWaitBound{60};

}  // namespace Brindle::Testing
