// Region arithmetic on device pixels: a region is a set of pixels kept as a
// sorted list of disjoint rectangles in bands (rows of rectangles that share
// top and bottom). GDI region handles wrap it; the window module uses it
// directly for update regions, window shapes and clipping.
#pragma once

#include <win/types.h>

#include <vector>

namespace platform {

class Region {
public:
    Region() = default;
    explicit Region(const RECT& rect);
    static Region FromRects(const std::vector<RECT>& rects);

    bool IsEmpty() const { return rects_.empty(); }
    // NULLREGION (1), SIMPLEREGION (2) or COMPLEXREGION (3), as GDI reports.
    int Kind() const;
    // The bounding box; an empty rectangle for an empty region.
    RECT Bounds() const;
    // Disjoint rectangles, sorted by top then left.
    const std::vector<RECT>& Rects() const { return rects_; }

    bool Contains(int x, int y) const;
    bool Intersects(const RECT& rect) const;

    Region Union(const Region& other) const;
    Region Intersect(const Region& other) const;
    Region Subtract(const Region& other) const;
    Region Xor(const Region& other) const;
    void Offset(int dx, int dy);

    bool operator==(const Region& other) const;

private:
    std::vector<RECT> rects_;
};

}  // namespace platform
