// The operations layer: pixels, lines, fills, blits and DIB transfers. Each
// call resolves its DC, turns logical coordinates into surface coordinates
// and paints spans clipped to the DC's rectangles.
#include "Complain.h"
#include "DeviceContext.h"
#include "Dib.h"
#include "OrderedRect.h"

#include <win/gdi.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace platform::gdi;
using platform::Surface;

namespace {

RECT ToSurface(const DcObject& dc, const RECT& r)
{
    return OrderedRect(dc.SX(r.left), dc.SY(r.top), dc.SX(r.right), dc.SY(r.bottom));
}

LONG HeldFar(long long v)
{
    return static_cast<LONG>(std::clamp(v, -DcObject::kFar, DcObject::kFar));
}

// The surface rectangle of a logical origin and size (either may be
// negative), without overflow at the ends of the 32-bit range.
RECT SizedToSurface(const DcObject& dc, int x, int y, int w, int h)
{
    const long long left = dc.ExactSX(x), top = dc.ExactSY(y);
    return OrderedRect(HeldFar(left), HeldFar(top), HeldFar(left + w), HeldFar(top + h));
}

// Cosmetic dash patterns in pixels: on, off, on, off...
struct Dashes {
    int count;
    int lengths[2];
};
const Dashes kDot{2, {3, 3}};
const Dashes kDash{2, {18, 6}};
// Both periods divide it, so the dash position can be kept modulo it.
constexpr long long kDashCycle = 24;

bool DashOn(const Dashes& d, int position)
{
    const int period = d.lengths[0] + d.lengths[1];
    return position % period < d.lengths[0];
}

// Draws a disc of `width` pixels centred on the pixel (x, y) for wide pens;
// only its part inside the clip bounds is visited, however wide the pen.
void Stamp(DcObject& dc, long long x, long long y, int width, std::uint32_t pixel)
{
    const double r = width / 2.0;
    const long long x0 = x - width / 2, y0 = y - width / 2;
    const RECT b = dc.ClipBounds();
    const long long i_end = std::min<long long>(width, b.right - x0), j_end = std::min<long long>(width, b.bottom - y0);
    for (long long j = std::max<long long>(0, b.top - y0); j < j_end; ++j) {
        for (long long i = std::max<long long>(0, b.left - x0); i < i_end; ++i) {
            const double dx = i + 0.5 - r, dy = j + 0.5 - r;
            if (dx * dx + dy * dy <= r * r + 0.25)
                PlotPixel(dc, x0 + i, y0 + j, pixel);
        }
    }
}

// Windows' octants of a line direction, 1 to 8 counter-clockwise from the
// x axis (y grows downwards).
int Octant(long long dx, long long dy)
{
    if (dy > 0) {
        if (dx > 0)
            return dx > dy ? 1 : 2;
        return -dx > dy ? 4 : 3;
    }
    if (dx < 0)
        return -dx > -dy ? 5 : 6;
    return dx > -dy ? 8 : 7;
}

// Bresenham from (x0, y0) towards (x1, y1), surface coordinates, without
// the end point for one-pixel pens (a line's end is the next line's start).
// Where the ideal line passes exactly between two pixels, octants 3, 5, 6
// and 8 step early; so a line covers the same pixels whichever way it is
// drawn, as on Windows.
void DrawLine(DcObject& dc, long long x0, long long y0, long long x1, long long y1)
{
    const PenObject* pen = dc.state.pen.object.get();
    if (!pen || pen->style == PS_NULL)
        return;
    const long long reach = pen->width / 2 + 1;
    {
        auto clamped = [](long long v) { return static_cast<LONG>(std::clamp<long long>(v, -0x7FFFFFFF, 0x7FFFFFFF)); };
        const long long l = std::min(x0, x1), t = std::min(y0, y1), r = std::max(x0, x1), b = std::max(y0, y1);
        MarkDirtyClipped(dc, RECT{clamped(l - reach), clamped(t - reach), clamped(r + reach), clamped(b + reach)});
    }
    const std::uint32_t pixel = ToPixel(pen->color);
    const std::uint32_t gap_pixel = ToPixel(dc.state.bk_color);
    const Dashes* dashes = pen->width > 1 ? nullptr : pen->style == PS_DOT ? &kDot : pen->style == PS_DASH ? &kDash : nullptr;
    // 64-bit: the distance between two 32-bit coordinates may not fit 32 bits.
    const long long ddx = x1 - x0, ddy = y1 - y0;
    const long long dx = ddx < 0 ? -ddx : ddx, dy = ddy < 0 ? -ddy : ddy;
    const long long sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    const DWORD octant_bit = 1u << (Octant(ddx, ddy) - 1);
    const bool step_x = (octant_bit & 0x99) != 0;  // octants 1, 4, 5, 8 run along x
    const int bias = (octant_bit & 0xB4) != 0 ? 1 : 0;
    const long long len_major = step_x ? dx : dy, len_minor = step_x ? dy : dx;
    const long long last = pen->width > 1 ? len_major + 1 : len_major;
    // Only the steps whose major coordinate lies inside the clip bounds are
    // walked; the error term of any step is known in closed form, so a line
    // that starts far outside costs nothing.
    const RECT bounds = dc.ClipBounds();
    const long long lo = (step_x ? bounds.left : bounds.top) - reach, hi = (step_x ? bounds.right : bounds.bottom) + reach;
    const long long start = step_x ? x0 : y0, dir = step_x ? sx : sy;
    const long long k_first = std::max(0LL, dir > 0 ? lo - start : start - (hi - 1));
    const long long k_end = std::min(last, dir > 0 ? hi - start : start - lo + 1);
    if (k_first >= k_end) {
        dc.state.dash_position = static_cast<int>((dc.state.dash_position + last) % kDashCycle);
        return;
    }
    // Minor steps taken in the first k steps: floor((2mk + M - 1 + bias) / 2M).
    // The products need more than 64 bits for lines that span the whole
    // 32-bit range; the results fit again.
    using Wide = __int128;
    const long long minor_steps =
        len_major > 0 ? static_cast<long long>((Wide(2) * len_minor * k_first + len_major - 1 + bias) / (Wide(2) * len_major)) : 0;
    long long err = static_cast<long long>(Wide(2) * len_minor - len_major + Wide(2) * len_minor * k_first -
                                           Wide(2) * len_major * minor_steps);
    const long long err_step = 2 * len_minor - 2 * len_major, err_plain = 2 * len_minor;
    long long x = step_x ? x0 + sx * k_first : x0 + sx * minor_steps;
    long long y = step_x ? y0 + sy * minor_steps : y0 + sy * k_first;
    dc.state.dash_position = static_cast<int>((dc.state.dash_position + k_first) % kDashCycle);
    for (long long i = k_first; i < k_end; ++i) {
        if (pen->width > 1) {
            Stamp(dc, x, y, pen->width, pixel);
        } else if (!dashes || DashOn(*dashes, dc.state.dash_position)) {
            PlotPixel(dc, x, y, pixel);
        } else if (dc.state.bk_mode == OPAQUE) {
            PlotPixel(dc, x, y, gap_pixel);
        }
        ++dc.state.dash_position;
        if (err + bias > 0) {
            if (step_x) y += sy; else x += sx;
            err += err_step;
        } else {
            err += err_plain;
        }
        if (step_x) x += sx; else y += sy;
    }
    dc.state.dash_position = static_cast<int>((dc.state.dash_position + (last - k_end)) % kDashCycle);
}

}  // namespace

COLORREF WINAPI GetPixel(HDC hdc, int x, int y)
{
    auto dc = FindDc(hdc);
    if (!dc)
        return CLR_INVALID;
    const LONG sx = dc->SX(x), sy = dc->SY(y);
    if (!InClip(*dc, sx, sy))
        return CLR_INVALID;
    return FromPixel(dc->surface->Pixel(sx, sy));
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    auto dc = FindDc(hdc);
    if (!dc)
        return CLR_INVALID;
    const LONG sx = dc->SX(x), sy = dc->SY(y);
    if (!InClip(*dc, sx, sy))
        return CLR_INVALID;
    const std::uint32_t pixel = ToPixel(color);
    dc->surface->Pixels()[static_cast<size_t>(sy) * dc->surface->Width() + sx] = pixel;
    MarkDirty(*dc, RECT{sx, sy, sx + 1, sy + 1});
    return FromPixel(pixel);
}

BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    auto dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    if (lppt)
        *lppt = dc->state.position;
    dc->state.position = POINT{x, y};
    dc->state.dash_position = 0;
    return TRUE;
}

BOOL WINAPI LineTo(HDC hdc, int x, int y)
{
    auto dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    const POINT from = dc->state.position;
    // Every line starts its dash pattern afresh, as on Windows; only the
    // sides of one Rectangle continue it.
    dc->state.dash_position = 0;
    DrawLine(*dc, dc->ExactSX(from.x), dc->ExactSY(from.y), dc->ExactSX(x), dc->ExactSY(y));
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    const RECT r = ToSurface(*dc, RECT{left, top, right, bottom});
    const PenObject* pen = dc->state.pen.object.get();
    const bool no_pen = !pen || pen->style == PS_NULL;
    // Without a pen the fill covers one pixel less on the right and bottom,
    // as on Windows; with a pen, the outline runs on the rectangle's edge
    // pixels and the brush fills what is inside it.
    const RECT inner = no_pen ? RECT{r.left, r.top, r.right - 1, r.bottom - 1}
                              : RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    if (inner.left < inner.right && inner.top < inner.bottom)
        FillSurfaceRect(*dc, inner, BrushPaint(*dc, dc->state.brush.object.get()));
    if (!no_pen && r.right > r.left && r.bottom > r.top) {
        const int saved = dc->state.dash_position;
        dc->state.dash_position = 0;
        const LONG l = r.left, t = r.top, rr = r.right - 1, b = r.bottom - 1;
        // A closed outline: each line leaves out its end point, the next
        // one starts there, so every corner is drawn once. A one-pixel
        // rectangle has no line long enough and gets its pixel alone.
        DrawLine(*dc, l, t, rr, t);
        DrawLine(*dc, rr, t, rr, b);
        DrawLine(*dc, rr, b, l, b);
        DrawLine(*dc, l, b, l, t);
        if (pen->width == 1 && rr == l && b == t)
            DrawLine(*dc, rr, b, rr + 1, b);
        dc->state.dash_position = saved;
    }
    return TRUE;
}

int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr)
{
    auto dc = FindDc(hDC);
    auto brush = Find<BrushObject>(hbr, Kind::Brush);
    if (!dc || !lprc || !brush)
        return FALSE;
    FillSurfaceRect(*dc, ToSurface(*dc, *lprc), BrushPaint(*dc, brush.get()));
    return TRUE;
}

int WINAPI FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr)
{
    auto dc = FindDc(hDC);
    auto brush = Find<BrushObject>(hbr, Kind::Brush);
    if (!dc || !lprc || !brush)
        return FALSE;
    const RECT r = ToSurface(*dc, *lprc);
    if (r.left >= r.right || r.top >= r.bottom)
        return TRUE;
    const Paint paint = BrushPaint(*dc, brush.get());
    FillSurfaceRect(*dc, RECT{r.left, r.top, r.right, r.top + 1}, paint);
    FillSurfaceRect(*dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, paint);
    FillSurfaceRect(*dc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, paint);
    FillSurfaceRect(*dc, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, paint);
    return TRUE;
}

BOOL WINAPI DrawFocusRect(HDC hDC, const RECT* lprc)
{
    auto dc = FindDc(hDC);
    if (!dc || !lprc)
        return FALSE;
    const RECT r = ToSurface(*dc, *lprc);
    if (r.left >= r.right || r.top >= r.bottom)
        return TRUE;
    // Every other pixel of the edge is inverted, counted from the exact
    // corner, so drawing the same focus rectangle twice removes it.
    const long long corner_x = std::min(dc->ExactSX(lprc->left), dc->ExactSX(lprc->right));
    const long long corner_y = std::min(dc->ExactSY(lprc->top), dc->ExactSY(lprc->bottom));
    auto flip = [&](LONG x, LONG y) {
        if (((x - corner_x) + (y - corner_y)) % 2 != 0 || !InClip(*dc, x, y))
            return;
        std::uint32_t& p = dc->surface->Pixels()[static_cast<size_t>(y) * dc->surface->Width() + x];
        p = ~p & 0x00FFFFFFu;
    };
    // Only the part of the edges inside the clip bounds is walked.
    const RECT b = dc->ClipBounds();
    for (LONG x = std::max(r.left, b.left); x < std::min(r.right, b.right); ++x) {
        flip(x, r.top);
        if (r.bottom - 1 > r.top)
            flip(x, r.bottom - 1);
    }
    for (LONG y = std::max(r.top + 1, b.top); y < std::min(r.bottom - 1, b.bottom); ++y) {
        flip(r.left, y);
        if (r.right - 1 > r.left)
            flip(r.right - 1, y);
    }
    MarkDirtyClipped(*dc, r);
    return TRUE;
}

BOOL WINAPI FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr)
{
    auto dc = FindDc(hdc);
    auto brush = Find<BrushObject>(hbr, Kind::Brush);
    const platform::Region* region = platform::RegionOf(hrgn);
    if (!dc || !brush || !region)
        return FALSE;
    // Region handles are in device coordinates.
    platform::Region placed = *region;
    placed.Offset(dc->origin.x, dc->origin.y);
    FillSurfaceRegion(*dc, placed, BrushPaint(*dc, brush.get()));
    return TRUE;
}

BOOL WINAPI PaintRgn(HDC hdc, HRGN hrgn)
{
    auto dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    return FillRgn(hdc, hrgn, static_cast<HBRUSH>(dc->state.brush.handle));
}

namespace {

bool PatternRop(DcObject& dc, RECT r, DWORD rop, const char* function)
{
    Paint paint;
    switch (rop) {
    case PATCOPY: paint = BrushPaint(dc, dc.state.brush.object.get()); break;
    case PATINVERT: paint = BrushPaint(dc, dc.state.brush.object.get(), true); break;
    case DSTINVERT: paint.mode = Paint::Mode::Invert; break;
    case BLACKNESS: paint.mode = Paint::Mode::Solid; paint.pixel = 0; break;
    case WHITENESS: paint.mode = Paint::Mode::Solid; paint.pixel = 0x00FFFFFFu; break;
    default:
        Complain(function, "unsupported raster operation", rop);
        return false;
    }
    FillSurfaceRect(dc, r, paint);
    return true;
}

}  // namespace

BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop)
{
    auto dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    return PatternRop(*dc, SizedToSurface(*dc, x, y, w, h), rop, "PatBlt") ? TRUE : FALSE;
}

BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop)
{
    auto dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    if (rop == PATCOPY || rop == PATINVERT || rop == DSTINVERT || rop == BLACKNESS || rop == WHITENESS)
        return PatternRop(*dc, SizedToSurface(*dc, x, y, cx, cy), rop, "BitBlt") ? TRUE : FALSE;
    if (rop != SRCCOPY && rop != SRCINVERT && rop != SRCAND && rop != SRCPAINT && rop != NOTSRCCOPY) {
        Complain("BitBlt", "unsupported raster operation", rop);
        return FALSE;
    }
    auto src = FindDc(hdcSrc);
    if (!src || !src->surface) {
        Complain("BitBlt", "not a live source device context");
        return FALSE;
    }
    if (cx <= 0 || cy <= 0)
        return TRUE;
    // The part of the source that exists, in source surface coordinates
    // (exact, in 64 bits: both corners may lie anywhere in the 32-bit range).
    const Surface& ss = *src->surface;
    long long sx0 = src->ExactSX(x1), sy0 = src->ExactSY(y1);
    long long dx0 = dc->ExactSX(x), dy0 = dc->ExactSY(y);
    long long w = cx, h = cy;
    if (sx0 < 0) { dx0 -= sx0; w += sx0; sx0 = 0; }
    if (sy0 < 0) { dy0 -= sy0; h += sy0; sy0 = 0; }
    w = std::min<long long>(w, ss.Width() - sx0);
    h = std::min<long long>(h, ss.Height() - sy0);
    if (w <= 0 || h <= 0)
        return TRUE;
    // Rows are read straight from the source; only a copy within one
    // surface, whose rectangles may overlap, reads from a copy of the block.
    const std::uint32_t* from = ss.Pixels() + static_cast<size_t>(sy0) * ss.Width() + sx0;
    size_t from_stride = static_cast<size_t>(ss.Width());
    std::vector<std::uint32_t> block;
    if (src->surface == dc->surface) {
        block.resize(static_cast<size_t>(w) * h);
        for (long long j = 0; j < h; ++j)
            std::copy_n(from + j * from_stride, w, block.data() + static_cast<size_t>(j) * w);
        from = block.data();
        from_stride = static_cast<size_t>(w);
    }
    const RECT target{HeldFar(dx0), HeldFar(dy0), HeldFar(dx0 + w), HeldFar(dy0 + h)};
    MarkDirtyClipped(*dc, target);
    Surface& ds = *dc->surface;
    const PixelOps& ops = Bgrx32();
    for (const RECT& c : dc->ClipRects()) {
        const LONG l = std::max(c.left, target.left), r = std::min(c.right, target.right);
        const LONG t = std::max(c.top, target.top), b = std::min(c.bottom, target.bottom);
        if (l >= r || t >= b)
            continue;
        for (LONG yy = t; yy < b; ++yy) {
            std::uint32_t* d = ds.Pixels() + static_cast<size_t>(yy) * ds.Width() + l;
            const std::uint32_t* s = from + static_cast<size_t>(yy - dy0) * from_stride + (l - dx0);
            const int n = static_cast<int>(r - l);
            switch (rop) {
            case SRCCOPY: ops.copy(d, s, n); break;
            case SRCINVERT: for (int i = 0; i < n; ++i) d[i] ^= s[i]; break;
            case SRCAND: for (int i = 0; i < n; ++i) d[i] &= s[i]; break;
            case SRCPAINT: for (int i = 0; i < n; ++i) d[i] |= s[i]; break;
            case NOTSRCCOPY: for (int i = 0; i < n; ++i) d[i] = ~s[i] & 0x00FFFFFFu; break;
            }
        }
    }
    return TRUE;
}

namespace {

// Copies or stretches DIB pixels into the DC. The source rectangle is given
// with its bottom-left corner (x_src, y_src) in the DIB's bottom-up rows;
// rows outside [first_scan, first_scan + scans) are not available.
void TransferDib(DcObject& dc, const DibView& dib, LONG x_dst, LONG y_dst, LONG w_dst, LONG h_dst, LONG x_src,
                 LONG y_src, LONG w_src, LONG h_src, LONG first_scan, LONG scans)
{
    // Destination and source coordinates in 64 bits: either may lie anywhere
    // in the 32-bit range. Column i and row j count from the exact corner.
    const long long left = dc.ExactSX(x_dst), top = dc.ExactSY(y_dst);
    const RECT target{HeldFar(left), HeldFar(top), HeldFar(left + w_dst), HeldFar(top + h_dst)};
    MarkDirtyClipped(dc, target);
    // Destination column -> source column, nearest pixel by centres; only
    // for the columns the clip can show, however wide the target is. A
    // column outside the DIB is kept as -1 or its width.
    const RECT bounds = dc.ClipBounds();
    const long long map_first = std::max<long long>(0, bounds.left - left);
    const long long map_end = std::max(map_first, std::min<long long>(target.right, bounds.right) - left);
    std::vector<LONG> map_storage(static_cast<size_t>(map_end - map_first));
    for (long long i = map_first; i < map_end; ++i) {
        const long long column = x_src + (2 * i + 1) * w_src / (2 * static_cast<long long>(w_dst));
        map_storage[i - map_first] = static_cast<LONG>(std::clamp<long long>(column, -1, dib.width));
    }
    auto x_map = [&](long long column) { return map_storage[static_cast<size_t>(column - map_first)]; };
    const bool one_to_one = w_dst == w_src;
    std::vector<std::uint32_t> row_buffer(static_cast<size_t>(dib.width));
    Surface& s = *dc.surface;
    const PixelOps& ops = Bgrx32();
    for (const RECT& c : dc.ClipRects()) {
        const LONG l = std::max(c.left, target.left), r = std::min(c.right, target.right);
        const LONG t = std::max(c.top, target.top), b = std::min(c.bottom, target.bottom);
        if (l >= r || t >= b)
            continue;
        // The destination columns whose source column lies inside the DIB.
        long long i0 = l - left, i1 = r - left;
        while (i0 < i1 && (x_map(i0) < 0 || x_map(i0) >= dib.width)) ++i0;
        while (i1 > i0 && (x_map(i1 - 1) < 0 || x_map(i1 - 1) >= dib.width)) --i1;
        if (i0 >= i1)
            continue;
        const LONG sx_first = std::min(x_map(i0), x_map(i1 - 1));
        const LONG sx_last = std::max(x_map(i0), x_map(i1 - 1));
        long long converted_row = -1;
        for (LONG yy = t; yy < b; ++yy) {
            const long long j = yy - top;
            const long long from_top = (2 * j + 1) * h_src / (2 * static_cast<long long>(h_dst));
            const long long src_row = static_cast<long long>(y_src) + h_src - 1 - from_top;  // counted from the bottom
            if (src_row < 0 || src_row >= dib.height || src_row < first_scan || src_row >= first_scan + scans)
                continue;
            // The destination pixels of columns i0.. of this row.
            std::uint32_t* d = s.Pixels() + static_cast<size_t>(yy) * s.Width() + static_cast<size_t>(left + i0);
            const int n = static_cast<int>(i1 - i0);
            const std::uint8_t* row = dib.Row(static_cast<int>(src_row));
            if (one_to_one) {
                dib.ConvertRow(row, x_map(i0), n, d);
                continue;
            }
            // Stretched rows repeat when the image grows: copy the previous
            // destination row instead of converting again.
            if (src_row == converted_row && yy > t) {
                ops.copy(d, d - s.Width(), n);
                continue;
            }
            dib.ConvertRow(row, sx_first, static_cast<int>(sx_last - sx_first + 1), row_buffer.data());
            for (int k = 0; k < n; ++k)
                d[k] = row_buffer[x_map(i0 + k) - sx_first];
            converted_row = src_row;
        }
    }
}

}  // namespace

int WINAPI SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT StartScan,
                             UINT cLines, const void* lpvBits, const BITMAPINFO* lpbmi, UINT ColorUse)
{
    auto dc = FindDc(hdc);
    if (!dc)
        return 0;
    DibView dib;
    if (!dib.Open(lpbmi, lpvBits, ColorUse, "SetDIBitsToDevice"))
        return 0;
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF)
        return 0;
    if (!dib.bottom_up && StartScan != 0) {
        Complain("SetDIBitsToDevice", "scan bands of top-down bitmaps are not supported", StartScan);
        return 0;
    }
    // The bits hold scan lines StartScan.. of the image, counted from the
    // bottom; a band holds no more lines than the image has from there.
    if (StartScan >= static_cast<UINT>(dib.height))
        return 0;
    const UINT lines = std::min<UINT>(cLines, static_cast<UINT>(dib.height) - StartScan);
    dib.first_row = static_cast<int>(StartScan);
    TransferDib(*dc, dib, xDest, yDest, static_cast<LONG>(w), static_cast<LONG>(h), xSrc, ySrc, static_cast<LONG>(w),
                static_cast<LONG>(h), static_cast<LONG>(StartScan), static_cast<LONG>(lines));
    return static_cast<int>(lines);
}

int WINAPI StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc,
                         int SrcWidth, int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi, UINT iUsage,
                         DWORD rop)
{
    auto dc = FindDc(hdc);
    if (!dc)
        return 0;
    if (rop != SRCCOPY) {
        Complain("StretchDIBits", "only SRCCOPY is supported", rop);
        return 0;
    }
    if (DestWidth < 0 || DestHeight < 0 || SrcWidth < 0 || SrcHeight < 0) {
        Complain("StretchDIBits", "mirrored stretching is not supported");
        return 0;
    }
    DibView dib;
    if (!dib.Open(lpbmi, lpBits, iUsage, "StretchDIBits"))
        return 0;
    if (DestWidth == 0 || DestHeight == 0 || SrcWidth == 0 || SrcHeight == 0)
        return 0;
    TransferDib(*dc, dib, xDest, yDest, DestWidth, DestHeight, xSrc, ySrc, SrcWidth, SrcHeight, 0, dib.height);
    return DestHeight;
}
