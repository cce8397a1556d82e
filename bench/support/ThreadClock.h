#pragma once
// This thread's processor time, for benchmarks that time two parts of one iteration against each
// other: a busy machine slows both alike, so their ratio holds where wall times do not.
#include <ctime>

namespace Brindle::Bench {

inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

}  // namespace Brindle::Bench
