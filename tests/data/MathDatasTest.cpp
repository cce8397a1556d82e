/*
 * Pins the numeric behaviour of the MathDatas functions: table-based sine and cosine, an
 * approximate arctangent, easing curves, rounding and angle differences. The expected values come
 * from the approximations themselves, not from exact mathematics, so replacing a function with its
 * standard library counterpart can fail here. The tests share no changing state and can run in any
 * order.
 */
#include "data/MathDatas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Brindle {
namespace {

TEST(MathDatas, SineTableHoldsTruncatedFourDecimalValues) {
    const auto& t = MathDatas::sinLookUpTable;
    EXPECT_FLOAT_EQ(t[1], 0.0174f);  // truncated, not rounded (0.017452)
    // The sine of 2 degrees is 0.034899, which rounding would turn into 0.0349.
    EXPECT_FLOAT_EQ(t[2], 0.0348f);
    EXPECT_FLOAT_EQ(t[30], 0.5f);
    EXPECT_FLOAT_EQ(t[90], 1.0f);
    EXPECT_FLOAT_EQ(t[180], 0.0f);
    // Truncation goes toward zero on the negative half too; rounding down would give -0.0175.
    EXPECT_FLOAT_EQ(t[181], -0.0174f);
    EXPECT_FLOAT_EQ(t[270], -1.0f);
}

TEST(MathDatas, SinAndCosReadTheTable) {
    const auto& t = MathDatas::sinLookUpTable;
    struct Case { float angle; float expected; };
    // Angles wrap to one turn, and a fraction blends the two neighbouring entries: -90 reads entry
    // 270, and 359.5 lies halfway between t[359] and 0.
    const Case cases[] = {
        {30.0f, 0.5f},    {-90.0f, -1.0f}, {359.5f, t[359] / 2.0f}, {390.0f, 0.5f},
        {-330.0f, 0.5f},  {720.0f, 0.0f},  {0.5f, t[1] / 2.0f},     {45.5f, (t[45] + t[46]) / 2.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(MathDatas::Sin(c.angle), c.expected) << c.angle;
    EXPECT_FLOAT_EQ(MathDatas::Cos(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(MathDatas::Cos(90.0f), 0.0f);
    EXPECT_EQ(MathDatas::Sin(NAN), 0.0f);
    // The angle is far beyond the range of an int, so only a finite result is asked for, not a
    // particular one.
    EXPECT_TRUE(std::isfinite(MathDatas::Sin(3.0e30f)));
}

TEST(MathDatas, Atan2FollowsTheApproximation) {
    struct Case { float y, x, expected; };
    // With z = y / x, the result is z / (1 + 0.28 z^2) where |x| is larger, shifted by pi when x
    // is negative; otherwise it is pi/2 - z / (z^2 + 0.28), less pi when y is negative. A tie such
    // as (1, 1) takes the second form. Straight up gives the short 1.57, straight down the full
    // -pi/2.
    const Case cases[] = {
        {1, 0, 1.57f},  {-1, 0, -1.5707964f}, {0, 0, 0.0f}, {0, -1, 3.1415927f}, {0, 1, 0.0f},
        {0.5f, 1, 0.5f / (1.0f + 0.28f * 0.25f)},
        {0.5f, -1, -0.5f / (1.0f + 0.28f * 0.25f) + 3.1415927f},
        {-0.5f, -1, 0.5f / (1.0f + 0.28f * 0.25f) - 3.1415927f},
        {1, 1, 1.5707964f - 1.0f / 1.28f},
        {-1, -1, 1.5707964f - 1.0f / 1.28f - 3.1415927f},
        {1, -1, 1.5707964f + 1.0f / 1.28f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(MathDatas::Atan2(c.y, c.x), c.expected) << c.y << "," << c.x;
}

TEST(MathDatas, EasingCurvesAtHalfTime) {
    // start 10, move 8, total 2, half time 1.
    EXPECT_FLOAT_EQ(MathDatas::easeIn(1, 10, 8, 1, 2), 12.0f);    // + move / 4
    // The curve is mirrored: 1 - 0.5^2 = 0.75 of the move.
    EXPECT_FLOAT_EQ(MathDatas::easeOut(1, 10, 8, 1, 2), 16.0f);   // + 3 move / 4
    EXPECT_FLOAT_EQ(MathDatas::easeInOut(1, 10, 8, 1, 2), 14.0f); // + move / 2
    // At t = 0.75 the second half gives 1 - 2 x 0.25^2 = 0.875.
    EXPECT_FLOAT_EQ(MathDatas::easeInOut(1.5f, 10, 8, 1, 2), 10.0f + 8.0f * 0.875f);
    EXPECT_FLOAT_EQ(MathDatas::easeIn(1, 10, 8, 2, 2), 10.5f);    // t^4
    // Ease 0 is linear for every curve.
    for (auto curve : {&MathDatas::easeIn, &MathDatas::easeOut, &MathDatas::easeInOut, &MathDatas::easeInBack,
                       &MathDatas::easeOutBack}) {
        EXPECT_FLOAT_EQ(curve(0.5f, 10, 8, 0, 2), 12.0f);
    }
}

TEST(MathDatas, BackCurvesOvershoot) {
    EXPECT_GT(MathDatas::easeOutBack(0.8f, 0, 1, 1, 1), 1.0f);
    EXPECT_LT(MathDatas::easeInBack(0.2f, 0, 1, 1, 1), 0.0f);
    EXPECT_FLOAT_EQ(MathDatas::easeOutBack(1, 0, 1, 1, 1), 1.0f);
    EXPECT_FLOAT_EQ(MathDatas::easeInBack(1, 0, 1, 1, 1), 1.0f);
}

TEST(MathDatas, EasingNeverGivesNaN) {
    // Fractional ease with negative bases (before the start of a delayed run, second half of in-out)
    // and a run of no length.
    for (float sec : {-1.0f, 0.0f, 0.3f, 1.0f, 1.7f, 2.0f}) {
        for (float ease : {0.5f, 1.3f, 2.0f}) {
            // With total 0 and sec 0, a plain sec / total would be 0 / 0, which is already NaN.
            for (float total : {0.0f, 2.0f}) {
                EXPECT_FALSE(std::isnan(MathDatas::easeIn(sec, 0, 1, ease, total))) << sec << " " << ease;
                EXPECT_FALSE(std::isnan(MathDatas::easeOut(sec, 0, 1, ease, total))) << sec << " " << ease;
                EXPECT_FALSE(std::isnan(MathDatas::easeInOut(sec, 0, 1, ease, total))) << sec << " " << ease;
            }
        }
    }
    EXPECT_FLOAT_EQ(MathDatas::easeIn(1, 0, 1, 1, 0), 1.0f); // no length: at the end
}

TEST(MathDatas, Rounding) {
    // Adds 0.5 and cuts toward zero: -0.7 becomes -0.2, then 0, and -1.6 becomes -1.1, then -1.
    EXPECT_EQ(MathDatas::RoundToInt(-0.7f), 0);
    EXPECT_EQ(MathDatas::RoundToInt(1.5f), 2);
    EXPECT_EQ(MathDatas::RoundToInt(-1.6f), -1);
    // Too large for an int: the result stops at the maximum.
    EXPECT_EQ(MathDatas::RoundToInt(1e20f), 2147483647);
    // Ties go to the even digit: 2.5 tenths become 2, while 7.5 become 8.
    EXPECT_FLOAT_EQ(MathDatas::GetRoundOneDeciamlPlace(0.25f), 0.2f);
    EXPECT_FLOAT_EQ(MathDatas::GetRoundOneDeciamlPlace(0.75f), 0.8f);
    EXPECT_FLOAT_EQ(MathDatas::GetRoundOneDeciamlPlace(1.26f), 1.3f);
    EXPECT_EQ(MathDatas::RoundToLong(2.5), 2);
    EXPECT_EQ(MathDatas::RoundToLong(-3.5), -4);
    EXPECT_EQ(MathDatas::RoundToLong(3.5), 4);
    // A factor above 1 runs past the end: 2 + 2 x 1.5.
    EXPECT_DOUBLE_EQ(MathDatas::LerpDouble(2.0, 4.0, 1.5f), 5.0);
}

TEST(MathDatas, DeltaAngleUsesItsOwnWrapFactor) {
    struct Case { float base, target, expected; };
    // Results lie from -180 up to but not including 180, so a half turn either way reads -180. For
    // 10 to 370, trunc(360 x 0.00277) is 0, and the closing step takes the turn off.
    const Case cases[] = {
        {0, 90, 90},     {0, 270, -90},  {0, 180, -180}, {0, -180, -180}, {0, -181, 179},
        {10, 370, 0},    {0, 540, 180 - 360}, {350, 10, 20},
        {0, 361.5f, 1.5f},
        // k = trunc(260000 x 0.00277) = 720 where 1/360 would give 722: one turn of 360 is taken
        // off afterwards, leaving 440.
        {0, 260000.0f, 440.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(MathDatas::GetDeltaAngle(c.base, c.target), c.expected) << c.base << "->" << c.target;
    EXPECT_FLOAT_EQ(MathDatas::GetDeltaAngleAbs(0, 270), 90.0f);
    EXPECT_FLOAT_EQ(MathDatas::GetDistance(1, 1, 4, 5), 5.0f);
}

} // namespace
} // namespace Brindle
