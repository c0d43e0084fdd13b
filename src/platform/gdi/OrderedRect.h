// Rectangles given by two corners in either order, as the Windows calls that
// take corners (regions, clip rectangles, shapes) accept them.
#pragma once

#include <win/types.h>

#include <utility>

namespace platform::gdi {

inline RECT OrderedRect(LONG x1, LONG y1, LONG x2, LONG y2)
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    return RECT{x1, y1, x2, y2};
}

}  // namespace platform::gdi
