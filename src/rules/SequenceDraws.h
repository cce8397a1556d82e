#pragma once

#include <array>
#include <cstdint>

namespace BrindleCore {

// The engine's random integer (GetRandomInt) drawn from a table of the sums of every 20 consecutive
// sequence entries: the same values and the same sequence position, without adding 20 entries per
// digit. Valid while the sequence does not change; a shuffle builds one per call and draws up to
// 48 integers per try.
class SequenceDraws {
public:
    static constexpr int ENTRIES = 1000;
    static constexpr int DIGIT_DRAWS = 20;

    explicit SequenceDraws(const std::array<int, ENTRIES>& mapData) {
        std::int64_t sum = 0;
        for (int k = 0; k < DIGIT_DRAWS; ++k) sum += mapData[static_cast<std::size_t>(k)];
        for (int p = 0; p < ENTRIES; ++p) {
            digit_[static_cast<std::size_t>(p)] = static_cast<int>(sum % 10);
            sum += mapData[static_cast<std::size_t>((p + DIGIT_DRAWS) % ENTRIES)] - mapData[static_cast<std::size_t>(p)];
        }
    }

    // GetRandomInt(max) at the sequence position usedMapIndex, which it advances.
    int Draw(int max, int& usedMapIndex) const {
        if (max < 2) return 0;
        int at = usedMapIndex + 1;
        if (at < 0 || at >= ENTRIES) at = 0;  // as the engine's next entry wraps
        std::int64_t value = 0;
        std::int64_t place = 1;
        for (int rest = max; rest > 0; rest /= 10) {
            value += digit_[static_cast<std::size_t>(at)] * place;
            place *= 10;
            at = (at + DIGIT_DRAWS) % ENTRIES;
        }
        usedMapIndex = (at + ENTRIES - 1) % ENTRIES;
        return static_cast<int>(value < max ? value : value % max);
    }

private:
    std::array<int, ENTRIES> digit_{};  // sum of the 20 entries from p on, mod 10
};

}  // namespace BrindleCore
