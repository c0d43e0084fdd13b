// Coordinate arithmetic that cannot overflow: each function gives the exact
// result when it fits in an int and otherwise the nearest int, INT_MIN or
// INT_MAX. Rectangles, points, window positions and scroll ranges are worked
// out with these wherever a sum comes from values the caller chose, so that
// values near the ends of the 32-bit range stick at the end instead of
// wrapping round (or being undefined).
#pragma once

#include <climits>
#include <cstdint>

namespace platform {

constexpr int ClampToInt(std::int64_t value)
{
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

constexpr int SaturatingAdd(int a, int b) { return ClampToInt(std::int64_t{a} + b); }

constexpr int SaturatingSub(int a, int b) { return ClampToInt(std::int64_t{a} - b); }

constexpr int SaturatingNeg(int a) { return ClampToInt(-std::int64_t{a}); }

constexpr int SaturatingMul(int a, int b) { return ClampToInt(std::int64_t{a} * b); }

// The middle of a and b, rounded towards zero as (a + b) / 2 is; it always fits.
constexpr int Midpoint(int a, int b) { return static_cast<int>((std::int64_t{a} + b) / 2); }

} // namespace platform
