#pragma once

namespace BrindleCore {

// Board offsets and centres (column, row).
struct Coord2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Coord2() = default;
    constexpr Coord2(float x_p, float y_p) : x(x_p), y(y_p) {}
    friend constexpr bool operator==(const Coord2&, const Coord2&) = default;
};

// Pattern entries of the move finder: an offset and what the cell must hold.
struct Coord3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Coord3() = default;
    constexpr Coord3(float x_p, float y_p, float z_p) : x(x_p), y(y_p), z(z_p) {}
    friend constexpr bool operator==(const Coord3&, const Coord3&) = default;
};

}  // namespace BrindleCore
