// The window module's way into drawing: a surface is the 32-bit backing store
// of one top-level window; a surface device context draws into it at an
// origin, clipped to a region, both in surface coordinates. Every drawing
// operation adds a rectangle covering what it may have changed (clipped to
// the DC's visible bounds) to the surface's dirty area, so the display
// backend presents only that.
#pragma once

#include <platform/region.h>
#include <win/types.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Surface {
public:
    // A white surface of width x height pixels (sizes below 0 count as 0).
    Surface(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Rows top-down, Width() pixels each, no padding. A pixel is 0x00RRGGBB
    // in a uint32_t, which is bytes B, G, R, X in memory like a 32-bit DIB.
    std::uint32_t* Pixels() { return pixels_.data(); }
    const std::uint32_t* Pixels() const { return pixels_.data(); }
    std::uint32_t Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    // Changes the size; the overlapping pixels are kept, new ones are white.
    // The whole new surface becomes dirty.
    void Resize(int width, int height);

    // Dirty area, in surface pixels, clipped to the surface. Surfaces that
    // back bitmaps do not track it.
    void MarkDirty(const RECT& rect);
    void SetTracksDirty(bool on) { tracks_dirty_ = on; }
    bool HasDirty() const { return !dirty_.IsEmpty(); }
    const Region& Dirty() const { return dirty_; }
    // Returns the dirty area and clears it.
    Region TakeDirty();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    Region dirty_;
    RECT last_dirty_{0, 0, 0, 0};
    bool tracks_dirty_ = true;
};

// Makes a device context that draws into `surface` with its device
// coordinate (0, 0) at `origin` and every pixel clipped to `clip` (surface
// coordinates; the surface bounds clip as well). The DC keeps the surface
// alive. Release it with DeleteDC. GetDeviceCaps HORZRES/VERTRES report the
// surface size.
HDC CreateSurfaceDC(std::shared_ptr<Surface> surface, POINT origin, const Region& clip);

// Re-targets a surface DC to a new origin and clip, e.g. for another child
// window. The DC's own clip region (SelectClipRgn) is kept, relative to the
// new origin. FALSE for a DC that is not a surface DC.
BOOL SetSurfaceDCTarget(HDC dc, POINT origin, const Region& clip);

// The region behind a region handle, or null for a handle that is not a live
// region. The pointer is valid until the handle is deleted or changed.
const Region* RegionOf(HRGN rgn);
// Replaces the region behind a live region handle; FALSE otherwise.
BOOL SetRegionOf(HRGN rgn, const Region& region);

// Debug count of live GDI objects (pens, brushes, fonts, bitmaps, regions,
// DCs) created by this process and not yet deleted; stock objects and
// objects kept for the process excluded.
size_t LiveGdiObjectCount();
// Marks an object that is made once and kept for the life of the process
// (MFC's halftone brush): it is no longer counted, and DeleteObject leaves
// it alone, as for stock objects.
void KeepForProcess(HGDIOBJ object);

}  // namespace platform
