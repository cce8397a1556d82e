#pragma once

#include <array>
#include <cstdint>

namespace BrindleCore {

namespace SequenceDrawsDetail {
// value % max for max and value below 100: a shuffle draws 48 of them per try.
struct Remainders {
    std::uint8_t of[100][100];
};
constexpr Remainders MakeRemainders() {
    Remainders r{};
    for (int max = 1; max < 100; ++max)
        for (int value = 0; value < 100; ++value) r.of[max][value] = static_cast<std::uint8_t>(value % max);
    return r;
}
inline constexpr Remainders kRemainders = MakeRemainders();
}  // namespace SequenceDrawsDetail

// The engine's random integer (GetRandomInt) drawn from a table of the sums of every 20 consecutive
// sequence entries: the same values and the same sequence position, without adding 20 entries per
// digit. Valid while the sequence does not change; a shuffle and a start board build one per call.
class SequenceDraws {
public:
    static constexpr int ENTRIES = 1000;
    static constexpr int DIGIT_DRAWS = 20;

    SequenceDraws() = default;
    explicit SequenceDraws(const std::array<int, ENTRIES>& mapData) { Build(mapData); }

    void Build(const std::array<int, ENTRIES>& mapData) {
        int sum = 0;
        for (int k = 0; k < DIGIT_DRAWS; ++k) sum += mapData[static_cast<std::size_t>(k)];
        for (int p = 0; p < ENTRIES; ++p) {
            const int digit = sum % 10;  // negative only for entries no engine writes
            digit_[static_cast<std::size_t>(p)] = static_cast<std::int8_t>(digit);
            digit_[static_cast<std::size_t>(p + ENTRIES)] = static_cast<std::int8_t>(digit);
            const int leaving = mapData[static_cast<std::size_t>(p)];
            const int entering = mapData[static_cast<std::size_t>(p + DIGIT_DRAWS < ENTRIES ? p + DIGIT_DRAWS : p + DIGIT_DRAWS - ENTRIES)];
            sum += entering - leaving;
        }
    }

    // GetRandomInt(max) at the sequence position usedMapIndex, which it advances.
    int Draw(int max, int& usedMapIndex) const {
        if (max < 2) return 0;
        int at = usedMapIndex + 1;
        if (at < 0 || at >= ENTRIES) at = 0;  // as the engine's next entry wraps
        int value = 0;
        if (max < 10) {
            value = digit_[static_cast<std::size_t>(at)];
            at += DIGIT_DRAWS;
        } else if (max < 100) {
            value = digit_[static_cast<std::size_t>(at)] + 10 * digit_[static_cast<std::size_t>(at + DIGIT_DRAWS)];
            at += 2 * DIGIT_DRAWS;
        } else if (max < 1000) {
            const int units = digit_[static_cast<std::size_t>(at)];
            const int tens = digit_[static_cast<std::size_t>(at + DIGIT_DRAWS)];
            const int hundreds = digit_[static_cast<std::size_t>(at + 2 * DIGIT_DRAWS)];
            at += 3 * DIGIT_DRAWS;
            if (at >= ENTRIES) at -= ENTRIES;
            usedMapIndex = (at == 0 ? ENTRIES : at) - 1;
            value = units + 10 * tens + 100 * hundreds;
            if (value < max) return value;
            // GetRandomInt(100), the refill's percent draw: the hundreds digit falls away.
            if (max == 100 && units >= 0 && tens >= 0) return units + 10 * tens;
            return value % max;
        } else {
            return DrawWide(max, at, usedMapIndex);
        }
        if (at >= ENTRIES) at -= ENTRIES;
        usedMapIndex = (at == 0 ? ENTRIES : at) - 1;
        if (value < max) return value;
        return value >= 0 ? SequenceDrawsDetail::kRemainders.of[max][value] : value % max;
    }

    // GetRandomInt(max) for max from 2 to 99, with the next entry at `next` (0 to 999) rather than
    // after a used index; moves it on. Inline: a shuffle draws 48 of them per order it tries.
    int DrawSmall(int max, int& next) const {
        int value = 0;
        if (max < 10) {
            value = digit_[static_cast<std::size_t>(next)];
            next += DIGIT_DRAWS;
        } else {
            value = digit_[static_cast<std::size_t>(next)] + 10 * digit_[static_cast<std::size_t>(next + DIGIT_DRAWS)];
            next += 2 * DIGIT_DRAWS;
        }
        if (next >= ENTRIES) next -= ENTRIES;
        if (value < max) return value;
        return value >= 0 ? SequenceDrawsDetail::kRemainders.of[max][value] : value % max;
    }

private:
    int DrawWide(int max, int at, int& usedMapIndex) const {
        std::int64_t value = 0;
        std::int64_t place = 1;
        for (int rest = max; rest > 0; rest /= 10) {
            value += digit_[static_cast<std::size_t>(at)] * place;
            place *= 10;
            at += DIGIT_DRAWS;
            if (at >= ENTRIES) at -= ENTRIES;
        }
        usedMapIndex = (at == 0 ? ENTRIES : at) - 1;
        return static_cast<int>(value < max ? value : value % max);
    }

    // Sum of the 20 entries from p on, mod 10, for p up to twice round the sequence, so that a
    // draw of two digits reads on without wrapping.
    std::array<std::int8_t, 2 * ENTRIES> digit_{};
};

}  // namespace BrindleCore
