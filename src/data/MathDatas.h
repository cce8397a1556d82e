#pragma once

#include <array>
#include <cstdint>

namespace Brindle {

// Easing curves and cheap trigonometry for per-frame motion. All arithmetic is 32-bit float so that
// motion matches across builds; the sine comes from a degree table instead of a library call.
class MathDatas {
public:
    static constexpr float PI = 3.1415927f;

    enum class EASING { NONE = 0, IN = 1, OUT = 2, INOUT = 3, INBACK = 4, OUTBACK = 5 };

    // Entry i is the sine of i degrees, truncated to four decimals.
    static const std::array<float, 360> sinLookUpTable;

    static float easeIn(float sec, float start, float move, float ease, float total);
    static float easeOut(float sec, float start, float move, float ease, float total);
    static float easeInOut(float sec, float start, float move, float ease, float total);
    static float easeInBack(float sec, float start, float move, float ease, float total);
    static float easeOutBack(float sec, float start, float move, float ease, float total);

    static float Sin(float angle);
    static float Cos(float angle);
    static float Atan2(float y, float x);

    static float Abs(float v);
    static float GetDistance(float x1, float y1, float x2, float y2);
    static int RoundToInt(float v);
    static float GetRoundOneDeciamlPlace(float v);
    static std::int64_t RoundToLong(double v);
    static double LerpDouble(double a, double b, float t);
    static float GetDeltaAngle(float base, float target);
    static float GetDeltaAngleAbs(float a1, float a2);
};

} // namespace Brindle
