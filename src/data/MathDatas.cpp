#include "data/MathDatas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Brindle {

namespace {

std::array<float, 360> BuildSinTable() {
    std::array<float, 360> table{};
    for (int i = 0; i < 360; ++i) {
        const double s = std::sin(static_cast<double>(i) * 3.14159265358979323846 / 180.0);
        // Truncate toward zero to four decimals; the nudge keeps exact values such as sin(30) = 0.5
        // from dropping to 0.4999 through the binary error of std::sin.
        const double scaled = s * 10000.0;
        const double truncated = scaled >= 0 ? std::floor(scaled + 1e-6) : std::ceil(scaled - 1e-6);
        table[static_cast<std::size_t>(i)] = static_cast<float>(truncated / 10000.0);
    }
    return table;
}

// Fraction of the run; a run without length counts as finished so that no curve divides by zero.
float Rate(float sec, float total) { return total > 0.0f ? sec / total : 1.0f; }

// |base|^(2 x ease). For whole ease values this equals the even power of the signed base; for
// fractional ones it keeps a negative base (a delayed run, the second half of in-out) from giving NaN.
float EvenPow(float base, float ease) { return std::pow(std::fabs(base), 2.0f * ease); }

} // namespace

const std::array<float, 360> MathDatas::sinLookUpTable = BuildSinTable();

float MathDatas::easeIn(float sec, float start, float move, float ease, float total) {
    const float t = Rate(sec, total);
    if (ease == 0.0f) return start + move * t;
    return start + move * EvenPow(t, ease);
}

float MathDatas::easeOut(float sec, float start, float move, float ease, float total) {
    if (ease == 0.0f) return start + move * Rate(sec, total);
    const float u = std::min(Rate(sec, total) - 1.0f, 0.0f);
    return start - (EvenPow(u, ease) - 1.0f) * move;
}

float MathDatas::easeInOut(float sec, float start, float move, float ease, float total) {
    if (ease == 0.0f) return start + move * Rate(sec, total);
    const float t = total > 0.0f ? sec / (total * 0.5f) : 2.0f;
    if (t < 1.0f) return start + move / 2.0f * EvenPow(t, ease);
    return start - move / 2.0f * (EvenPow(t - 2.0f, ease) - 2.0f);
}

float MathDatas::easeInBack(float sec, float start, float move, float ease, float total) {
    const float t = Rate(sec, total);
    if (ease == 0.0f) return start + move * t;
    const float s = ease * 1.70158f;
    return start + move * t * t * ((s + 1.0f) * t - s);
}

float MathDatas::easeOutBack(float sec, float start, float move, float ease, float total) {
    const float t = Rate(sec, total);
    if (ease == 0.0f) return start + move * t;
    const float s = ease * 1.70158f;
    const float u = t - 1.0f;
    return start + move * (u * u * ((s + 1.0f) * u + s) + 1.0f);
}

float MathDatas::Sin(float angle) {
    if (!std::isfinite(angle)) return 0.0f;
    angle = angle - std::trunc(angle * 0.0027777778f) * 360.0f;
    if (angle < 0.0f) angle += 360.0f;
    // Float rounding of the wrap can land on 360 (or, for huge angles, anywhere): stay in the table.
    angle = std::clamp(angle, 0.0f, 360.0f);
    const int i = std::min(static_cast<int>(angle), 359);
    const auto& table = sinLookUpTable;
    if (i > 358) return table[359] - (angle - static_cast<float>(i)) * table[359];
    return table[static_cast<std::size_t>(i)] +
           (angle - static_cast<float>(i)) * (table[static_cast<std::size_t>(i + 1)] - table[static_cast<std::size_t>(i)]);
}

float MathDatas::Cos(float angle) { return Sin(angle + 90.0f); }

float MathDatas::Atan2(float y, float x) {
    if (x == 0.0f) {
        if (y > 0.0f) return 1.57f;
        if (y < 0.0f) return -1.5707964f;
        return 0.0f;
    }
    const float z = y / x;
    if (z > -1.0f && z < 1.0f) {
        float a = z / (1.0f + 0.28f * z * z);
        if (x < 0.0f) a += y >= 0.0f ? PI : -PI;
        return a;
    }
    float a = 1.5707964f - z / (z * z + 0.28f);
    if (y < 0.0f) a -= PI;
    return a;
}

float MathDatas::Abs(float v) { return std::fabs(v); }

float MathDatas::GetDistance(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

int MathDatas::RoundToInt(float v) {
    const float r = v + 0.5f;
    // Out-of-range values saturate instead of overflowing the conversion.
    if (!(r > static_cast<float>(std::numeric_limits<int>::min()))) {
        return std::isnan(r) ? 0 : std::numeric_limits<int>::min();
    }
    if (r >= 2147483648.0f) return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

float MathDatas::GetRoundOneDeciamlPlace(float v) { return std::nearbyint(v * 10.0f) * 0.1f; }

std::int64_t MathDatas::RoundToLong(double v) {
    const double r = std::nearbyint(v);
    if (std::isnan(r)) return 0;
    if (r >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (r < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

double MathDatas::LerpDouble(double a, double b, float t) { return a + (b - a) * static_cast<double>(t); }

float MathDatas::GetDeltaAngle(float base, float target) {
    const float diff = target - base;
    const float k = std::trunc(diff * 0.00277f);
    float d = diff - k * 360.0f;
    if (d >= 180.0f) {
        d -= 360.0f;
    } else if (d < -180.0f) {
        d += 360.0f;
    }
    return d;
}

float MathDatas::GetDeltaAngleAbs(float a1, float a2) { return std::fabs(GetDeltaAngle(a1, a2)); }

} // namespace Brindle
