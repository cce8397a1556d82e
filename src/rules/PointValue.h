#pragma once

#include <algorithm>
#include <limits>

namespace BrindleCore {

// Points carried by a block or a device. They travel as one byte in the snapshot, so every
// assignment stores at most 255; reads behave like a plain int.
class PointValue {
public:
    static constexpr int MAX = 255;

    constexpr PointValue(int value = 0) noexcept : value_(std::min(value, MAX)) {}  // NOLINT: implicit on purpose
    constexpr PointValue& operator=(int value) noexcept {
        value_ = std::min(value, MAX);
        return *this;
    }
    constexpr PointValue& operator+=(int value) noexcept { return *this = Clamp(static_cast<long long>(value_) + value); }
    constexpr PointValue& operator-=(int value) noexcept { return *this = Clamp(static_cast<long long>(value_) - value); }
    constexpr operator int() const noexcept { return value_; }  // NOLINT: implicit on purpose

private:
    static constexpr int Clamp(long long v) noexcept {
        return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), MAX));
    }

    int value_;
};

}  // namespace BrindleCore
