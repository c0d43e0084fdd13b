// The state layer of the renderer: a device context's selected objects,
// attributes, coordinates and clipping, and the target it draws into.
#pragma once

#include "GdiObjects.h"
#include "PixelOps.h"

#include <algorithm>
#include <optional>

namespace platform::gdi {

template <typename T>
struct Selected {
    HGDIOBJ handle = nullptr;
    std::shared_ptr<T> object;
};

struct DcState {
    Selected<PenObject> pen;
    Selected<BrushObject> brush;
    Selected<FontObject> font;
    Selected<BitmapObject> bitmap;  // memory DCs only
    COLORREF text_color = 0x000000;
    COLORREF bk_color = 0xFFFFFF;
    int bk_mode = OPAQUE;
    int stretch_mode = BLACKONWHITE;
    POINT viewport{0, 0};
    POINT brush_origin{0, 0};
    POINT position{0, 0};
    int dash_position = 0;        // place in the pen's dash pattern, in pixels
    std::optional<Region> clip;  // the DC's own clip region, device coordinates
};

struct DcObject : Object {
    DcObject() : Object(Kind::Dc) {}
    bool memory = false;
    std::shared_ptr<Surface> surface;
    POINT origin{0, 0};              // device (0, 0) in surface coordinates
    std::optional<Region> meta_clip; // surface coordinates; none: the whole surface
    DcState state;
    std::vector<DcState> saved;

    // The visible rectangles in surface coordinates: surface bounds, the
    // window module's clip and the DC's own clip together.
    const std::vector<RECT>& ClipRects();
    RECT ClipBounds();
    void InvalidateClip() { clip_valid_ = false; }

    // Logical to surface coordinates, exact in 64 bits.
    long long ExactSX(LONG x) const { return static_cast<long long>(x) + state.viewport.x + origin.x; }
    long long ExactSY(LONG y) const { return static_cast<long long>(y) + state.viewport.y + origin.y; }
    // The same, held to +-kFar: far past any surface, so what is drawn stays
    // the same, while sums and differences of the results cannot overflow.
    static constexpr long long kFar = 1LL << 30;
    LONG SX(LONG x) const { return static_cast<LONG>(std::clamp(ExactSX(x), -kFar, kFar)); }
    LONG SY(LONG y) const { return static_cast<LONG>(std::clamp(ExactSY(y), -kFar, kFar)); }

private:
    bool clip_valid_ = false;
    int clip_width_ = 0;
    int clip_height_ = 0;
    std::vector<RECT> clip_rects_;
    RECT clip_bounds_{0, 0, 0, 0};
};

std::shared_ptr<DcObject> FindDc(HDC hdc);

// What a fill paints: a solid pixel, an 8 x 8 pattern (aligned to the DC's
// brush origin), or an inversion.
struct Paint {
    enum class Mode { None, Solid, Pattern, Invert, XorSolid, XorPattern } mode = Mode::None;
    std::uint32_t pixel = 0;
    std::array<std::uint32_t, 64> pattern{};
    POINT pattern_origin{0, 0};  // surface coordinates of pattern pixel (0, 0)
};
Paint BrushPaint(DcObject& dc, const BrushObject* brush, bool xor_mode = false);

// Operations layer, in surface coordinates, clipped by the DC.
void FillSurfaceRect(DcObject& dc, RECT rect, const Paint& paint);
void FillSurfaceRegion(DcObject& dc, const Region& region, const Paint& paint);
// Sets one pixel inside the clip; the caller marks the dirty area.
void PlotPixel(DcObject& dc, long long x, long long y, std::uint32_t pixel);
bool InClip(DcObject& dc, long long x, long long y);
void MarkDirty(DcObject& dc, const RECT& rect);
// Marks the part of `rect` (surface coordinates) inside the clip bounds.
void MarkDirtyClipped(DcObject& dc, const RECT& rect);

}  // namespace platform::gdi
