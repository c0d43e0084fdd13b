/*
 * Manages device contexts over pixel surfaces: their creation, selected objects, saved states and
 * clipping, plus the fills that paint through the clip. Public calls turn an HDC into its DcObject
 * with FindDc and read or change its DcState; painting then asks ClipRects for the visible
 * rectangles. That list is cached, so code that changes the origin, a clip or the surface has to
 * call InvalidateClip. SelectObject, SaveDC, RestoreDC and DeleteDC adjust a bitmap's
 * selected_count and have to stay in step. Logical coordinates plus viewport give device
 * coordinates, and those plus origin give surface pixels.
 */
#include "DeviceContext.h"

#include "Complain.h"
#include "OrderedRect.h"
#include "StockObjects.h"

#include <platform/gdi_surface.h>
#include <win/gdi.h>

#include <algorithm>

namespace platform::gdi {

// Intersects the surface bounds, meta_clip and the DC's own clip. Starting from the surface bounds
// keeps each rectangle inside the pixel buffer, which PlotPixel and the fills rely on as they
// index it without a further check. The returned reference is to the cache and changes with the
// next rebuild.
const std::vector<RECT>& DcObject::ClipRects()
{
    const int width = surface ? surface->Width() : 0, height = surface ? surface->Height() : 0;
    // A surface may be resized under its DCs: the clip then never reaches
    // past the new bounds.
    if (clip_valid_ && width == clip_width_ && height == clip_height_)
        return clip_rects_;
    clip_width_ = width;
    clip_height_ = height;
    Region visible(RECT{0, 0, width, height});
    if (meta_clip)
        visible = visible.Intersect(*meta_clip);
    if (state.clip) {
        // The own clip is in device coordinates, so a copy is shifted: with origin (10, 20) a clip
        // of 0, 0 to 50, 50 covers 10, 20 to 60, 70 on the surface. The stored clip stays
        // unshifted and follows a later change of origin.
        Region own = *state.clip;
        own.Offset(origin.x, origin.y);
        visible = visible.Intersect(own);
    }
    clip_rects_ = visible.Rects();
    clip_bounds_ = visible.Bounds();
    clip_valid_ = true;
    return clip_rects_;
}

RECT DcObject::ClipBounds()
{
    ClipRects();
    return clip_bounds_;
}

std::shared_ptr<DcObject> FindDc(HDC hdc)
{
    return Find<DcObject>(hdc, Kind::Dc);
}

void MarkDirty(DcObject& dc, const RECT& rect)
{
    if (dc.surface)
        dc.surface->MarkDirty(rect);
}

void MarkDirtyClipped(DcObject& dc, const RECT& rect)
{
    // One rectangle per operation: the bounds of what it may have touched.
    const RECT b = dc.ClipBounds();
    const RECT r{std::max(b.left, rect.left), std::max(b.top, rect.top), std::min(b.right, rect.right),
                 std::min(b.bottom, rect.bottom)};
    if (r.left < r.right && r.top < r.bottom)
        MarkDirty(dc, r);
}

// Takes 64-bit coordinates so that a computed point beyond the range of LONG is rejected rather
// than wrapped. Right and bottom edges are outside.
bool InClip(DcObject& dc, long long x, long long y)
{
    const RECT b = dc.ClipBounds();
    if (x < b.left || x >= b.right || y < b.top || y >= b.bottom)
        return false;
    for (const RECT& r : dc.ClipRects()) {
        // The rectangles come ordered by top edge, so no later one can hold y.
        if (r.top > y)
            break;
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return true;
    }
    return false;
}

// InClip is the bounds check for the write and also covers a DC without a surface, whose clip is
// empty. The pixel is not marked dirty here; that is left to the caller.
void PlotPixel(DcObject& dc, long long x, long long y, std::uint32_t pixel)
{
    if (!InClip(dc, x, y))
        return;
    dc.surface->Pixels()[static_cast<size_t>(y) * dc.surface->Width() + x] = pixel;
}

Paint BrushPaint(DcObject& dc, const BrushObject* brush, bool xor_mode)
{
    Paint paint;
    if (!brush || brush->style == BS_NULL)
        return paint;
    if (brush->style == BS_PATTERN) {
        paint.mode = xor_mode ? Paint::Mode::XorPattern : Paint::Mode::Pattern;
        const std::uint32_t fore = ToPixel(dc.state.text_color), back = ToPixel(dc.state.bk_color);
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t p = brush->pattern[i];
            paint.pattern[i] = brush->monochrome ? (p ? back : fore) : p;
        }
        // In surface pixels, from the DC and brush origins; the viewport plays no part, so moving
        // it does not shift the pattern.
        paint.pattern_origin = POINT{dc.origin.x + dc.state.brush_origin.x, dc.origin.y + dc.state.brush_origin.y};
        return paint;
    }
    paint.mode = xor_mode ? Paint::Mode::XorSolid : Paint::Mode::Solid;
    paint.pixel = ToPixel(brush->color);
    return paint;
}

namespace {

// Paints x0 up to but not including x1 in row y. Nothing is clipped here, so the span has to lie
// inside the surface already.
void PaintSpan(Surface& s, LONG x0, LONG x1, LONG y, const Paint& paint)
{
    const PixelOps& ops = Bgrx32();
    std::uint32_t* row = s.Pixels() + static_cast<size_t>(y) * s.Width() + x0;
    const int n = static_cast<int>(x1 - x0);
    switch (paint.mode) {
    case Paint::Mode::None: break;
    case Paint::Mode::Solid: ops.fill(row, n, paint.pixel); break;
    case Paint::Mode::Invert: ops.xor_pixels(row, n, 0x00FFFFFFu); break;
    case Paint::Mode::XorSolid: ops.xor_pixels(row, n, paint.pixel); break;
    case Paint::Mode::Pattern:
    case Paint::Mode::XorPattern: {
        // % keeps the sign of its left side in C++, so 8 is added before the second %: y 3 with
        // origin 10 gives -7, then 1, a valid pattern row.
        const int py = static_cast<int>(((y - paint.pattern_origin.y) % 8 + 8) % 8);
        const int px = static_cast<int>(((x0 - paint.pattern_origin.x) % 8 + 8) % 8);
        ops.pattern(row, n, paint.pattern.data() + py * 8, px, paint.mode == Paint::Mode::XorPattern);
        break;
    }
    }
}

}  // namespace

void FillSurfaceRect(DcObject& dc, RECT rect, const Paint& paint)
{
    if (paint.mode == Paint::Mode::None || !dc.surface)
        return;
    MarkDirtyClipped(dc, rect);
    for (const RECT& c : dc.ClipRects()) {
        if (c.top >= rect.bottom)
            break;
        const LONG l = std::max(c.left, rect.left), r = std::min(c.right, rect.right);
        const LONG t = std::max(c.top, rect.top), b = std::min(c.bottom, rect.bottom);
        if (l >= r || t >= b)
            continue;
        // A pattern fill paints the rows of one period, then copies them
        // down: a copy runs at memory speed. Solid fills only write, which
        // is faster still than copying a row.
        const bool repeats = paint.mode == Paint::Mode::Pattern;
        // XorPattern is left out: its result depends on what each row held before, so a copied row
        // would be wrong.
        constexpr LONG kPeriod = 8;
        Surface& s = *dc.surface;
        for (LONG y = t; y < b; ++y) {
            // With t = 5, rows 5 to 12 are painted and row 13 is copied from row 5. The row 8
            // above lies within the same clipped rectangle, so it has already been painted, and
            // with the same pattern row.
            if (repeats && y - t >= kPeriod) {
                Bgrx32().copy(s.Pixels() + static_cast<size_t>(y) * s.Width() + l,
                              s.Pixels() + static_cast<size_t>(y - kPeriod) * s.Width() + l, static_cast<int>(r - l));
                continue;
            }
            PaintSpan(s, l, r, y, paint);
        }
    }
}

void FillSurfaceRegion(DcObject& dc, const Region& region, const Paint& paint)
{
    for (const RECT& r : region.Rects())
        FillSurfaceRect(dc, r, paint);
}

}  // namespace platform::gdi

using namespace platform::gdi;

namespace {

// The bitmap slot stays empty; CreateCompatibleDC fills it. A surface DC keeps none, which is why
// other code tests bitmap.object before using it.
std::shared_ptr<DcObject> NewDc()
{
    auto dc = std::make_shared<DcObject>();
    dc->state.pen = {GetStockObject(BLACK_PEN), Find<PenObject>(GetStockObject(BLACK_PEN), Kind::Pen)};
    dc->state.brush = {GetStockObject(WHITE_BRUSH), Find<BrushObject>(GetStockObject(WHITE_BRUSH), Kind::Brush)};
    dc->state.font = {GetStockObject(SYSTEM_FONT), Find<FontObject>(GetStockObject(SYSTEM_FONT), Kind::Font)};
    return dc;
}

}  // namespace

namespace platform {

HDC CreateSurfaceDC(std::shared_ptr<Surface> surface, POINT origin, const Region& clip)
{
    if (!surface)
        return nullptr;
    auto dc = NewDc();
    dc->surface = std::move(surface);
    dc->origin = origin;
    dc->meta_clip = clip;
    return static_cast<HDC>(AddObject(dc));
}

BOOL SetSurfaceDCTarget(HDC hdc, POINT origin, const Region& clip)
{
    auto dc = FindDc(hdc);
    if (!dc || dc->memory)
        return FALSE;
    dc->origin = origin;
    dc->meta_clip = clip;
    // The cache test compares only the surface size, so a new origin or clip would go unnoticed
    // without this.
    dc->InvalidateClip();
    return TRUE;
}

}  // namespace platform

HDC WINAPI CreateCompatibleDC(HDC hdc)
{
    if (hdc && !FindDc(hdc)) {
        Complain("CreateCompatibleDC", "not a live device context");
        return nullptr;
    }
    auto dc = NewDc();
    dc->memory = true;
    auto bitmap = Find<BitmapObject>(DefaultBitmap(), Kind::Bitmap);
    dc->state.bitmap = {DefaultBitmap(), bitmap};
    dc->surface = bitmap->pixels;
    return static_cast<HDC>(AddObject(dc));
}

BOOL WINAPI DeleteDC(HDC hdc)
{
    auto dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    // SaveDC counted the bitmap once more per saved level, so the current state and each level
    // give back one.
    if (dc->state.bitmap.object)
        --dc->state.bitmap.object->selected_count;
    for (DcState& s : dc->saved)
        if (s.bitmap.object)
            --s.bitmap.object->selected_count;
    dc->state = DcState();
    dc->saved.clear();
    return RemoveObject(hdc) ? TRUE : FALSE;
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h)
{
    auto dc = FindDc(hdc);
    auto object = FindObject(h);
    if (!dc || !object) {
        Complain("SelectObject", dc ? "not a live object handle" : "not a live device context");
        return nullptr;
    }
    DcState& s = dc->state;
    // Stores the handle for later return and the object to keep it alive, then hands back the
    // previous handle, which callers can select again to restore it.
    auto swap_in = [&](auto& slot, auto typed) -> HGDIOBJ {
        HGDIOBJ previous = slot.handle;
        slot.handle = h;
        slot.object = typed;
        return previous;
    };
    switch (object->kind) {
    case Kind::Pen:
        s.dash_position = 0;
        return swap_in(s.pen, std::static_pointer_cast<PenObject>(object));
    case Kind::Brush:
        return swap_in(s.brush, std::static_pointer_cast<BrushObject>(object));
    case Kind::Font:
        return swap_in(s.font, std::static_pointer_cast<FontObject>(object));
    case Kind::Bitmap: {
        auto bitmap = std::static_pointer_cast<BitmapObject>(object);
        if (!dc->memory) {
            Complain("SelectObject", "a bitmap can be selected only into a memory DC");
            return nullptr;
        }
        // Reselecting the current bitmap leaves count and clip untouched; the check below could
        // otherwise refuse it.
        if (bitmap == s.bitmap.object)
            return h;
        if (bitmap->selected_count > 0 && !bitmap->stock) {
            Complain("SelectObject", "the bitmap is already selected into another DC");
            return nullptr;
        }
        ++bitmap->selected_count;
        if (s.bitmap.object)
            --s.bitmap.object->selected_count;
        dc->surface = bitmap->pixels;
        // Selecting a bitmap resets the clip region to the whole bitmap.
        s.clip.reset();
        // Needed even when both bitmaps have the same size, as the cache test sees only sizes.
        dc->InvalidateClip();
        return swap_in(s.bitmap, bitmap);
    }
    case Kind::Region: {
        // Unlike the other kinds, a region yields its complexity cast to a handle, not the
        // previous object, and the DC copies it instead of holding it.
        const int kind = SelectClipRgn(hdc, static_cast<HRGN>(h));
        return reinterpret_cast<HGDIOBJ>(static_cast<LONG_PTR>(kind));
    }
    default:
        Complain("SelectObject", "a device context cannot be selected");
        return nullptr;
    }
}

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type)
{
    auto dc = FindDc(hdc);
    if (!dc)
        return nullptr;
    switch (type) {
    case OBJ_PEN: return dc->state.pen.handle;
    case OBJ_BRUSH: return dc->state.brush.handle;
    case OBJ_FONT: return dc->state.font.handle;
    case OBJ_BITMAP: return dc->state.bitmap.handle;
    default: return nullptr;
    }
}

int WINAPI GetDeviceCaps(HDC hdc, int index)
{
    auto dc = FindDc(hdc);
    if (!dc)
        return 0;
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case HORZRES: return dc->surface ? dc->surface->Width() : 0;
    case VERTRES: return dc->surface ? dc->surface->Height() : 0;
    // Millimetres at 96 dots per inch in whole numbers: width * 25.4 / 96, so 1920 pixels give
    // 508.
    case HORZSIZE: return dc->surface ? dc->surface->Width() * 254 / 960 : 0;
    case VERTSIZE: return dc->surface ? dc->surface->Height() * 254 / 960 : 0;
    default:
        Complain("GetDeviceCaps", "unsupported index", index);
        return 0;
    }
}

int WINAPI SaveDC(HDC hdc)
{
    auto dc = FindDc(hdc);
    if (!dc)
        return 0;
    // The saved copy includes clip, viewport and colours, but not origin or meta_clip, which
    // belong to the DC itself.
    dc->saved.push_back(dc->state);
    if (dc->state.bitmap.object)
        ++dc->state.bitmap.object->selected_count;
    return static_cast<int>(dc->saved.size());
}

BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC)
{
    auto dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    const int depth = static_cast<int>(dc->saved.size());
    // Negative counts back from the latest save: at depth 3, -1 means level 3 and -3 level 1,
    // while -4 gives 0 and fails. Positive values name a level directly.
    const int level = nSavedDC < 0 ? depth + 1 + nSavedDC : nSavedDC;
    if (level < 1 || level > depth)
        return FALSE;
    while (static_cast<int>(dc->saved.size()) > level) {
        if (dc->saved.back().bitmap.object)
            --dc->saved.back().bitmap.object->selected_count;
        dc->saved.pop_back();
    }
    if (dc->state.bitmap.object)
        --dc->state.bitmap.object->selected_count;
    // The level's own bitmap count passes to the current state with the move, so nothing is added
    // here.
    dc->state = std::move(dc->saved.back());
    dc->saved.pop_back();
    if (dc->memory && dc->state.bitmap.object)
        dc->surface = dc->state.bitmap.object->pixels;
    dc->InvalidateClip();
    return TRUE;
}

// Makes a setter that returns the previous value, and its getter. Both return fail for a dead DC;
// CLR_INVALID is no colour, so callers can tell the cases apart.
#define LUMO_DC_ATTRIBUTE(Type, Set, Get, field, fail)  \
    Type WINAPI Set(HDC hdc, Type value)                \
    {                                                   \
        auto dc = FindDc(hdc);                          \
        if (!dc)                                        \
            return fail;                                \
        Type previous = dc->state.field;                \
        dc->state.field = value;                        \
        return previous;                                \
    }                                                   \
    Type WINAPI Get(HDC hdc)                            \
    {                                                   \
        auto dc = FindDc(hdc);                          \
        return dc ? dc->state.field : fail;             \
    }

LUMO_DC_ATTRIBUTE(COLORREF, SetTextColor, GetTextColor, text_color, CLR_INVALID)
LUMO_DC_ATTRIBUTE(COLORREF, SetBkColor, GetBkColor, bk_color, CLR_INVALID)
#undef LUMO_DC_ATTRIBUTE

int WINAPI SetBkMode(HDC hdc, int mode)
{
    auto dc = FindDc(hdc);
    if (!dc || (mode != OPAQUE && mode != TRANSPARENT))
        return 0;
    const int previous = dc->state.bk_mode;
    dc->state.bk_mode = mode;
    return previous;
}

int WINAPI GetBkMode(HDC hdc)
{
    auto dc = FindDc(hdc);
    return dc ? dc->state.bk_mode : 0;
}

int WINAPI SetStretchBltMode(HDC hdc, int mode)
{
    auto dc = FindDc(hdc);
    if (!dc || mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    if (mode != COLORONCOLOR)
        Complain("SetStretchBltMode", "stretching always deletes scan lines (COLORONCOLOR)", mode);
    const int previous = dc->state.stretch_mode;
    dc->state.stretch_mode = mode;
    return previous;
}

namespace {

// Sets one of the DC's origins and reports the one before.
BOOL SetOrigin(HDC hdc, POINT DcState::*field, int x, int y, LPPOINT previous)
{
    auto dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->state.*field;
    // No InvalidateClip: neither the viewport nor the brush origin enters ClipRects, as the clip
    // is kept in device coordinates.
    dc->state.*field = POINT{x, y};
    return TRUE;
}

}  // namespace

BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    return SetOrigin(hdc, &DcState::viewport, x, y, lppt);
}

BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT lppoint)
{
    auto dc = FindDc(hdc);
    if (!dc || !lppoint)
        return FALSE;
    *lppoint = dc->state.viewport;
    return TRUE;
}

BOOL WINAPI SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    return SetOrigin(hdc, &DcState::brush_origin, x, y, lppt);
}

// Clipping. The DC's own clip region is kept in device coordinates, as the
// region handle passed to SelectClipRgn is; the rectangle calls take logical
// coordinates.

int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn)
{
    auto dc = FindDc(hdc);
    if (!dc)
        return ERROR;
    // Null removes the own clip; a handle that is no region leaves the old one in place.
    if (!hrgn) {
        dc->state.clip.reset();
    } else {
        const platform::Region* region = platform::RegionOf(hrgn);
        if (!region)
            return ERROR;
        dc->state.clip = *region;  // the DC keeps its own copy
    }
    dc->InvalidateClip();
    // The result describes what is visible after the surface and meta_clip have cut the region,
    // not hrgn itself. The box is needed only because GetClipBox refuses null.
    RECT box;
    return GetClipBox(hdc, &box);
}

namespace {

// Works in device coordinates: a 200 by 100 surface with origin (30, 10) gives -30, -10 to 170,
// 90. meta_clip is left out, as ClipRects applies it on each rebuild.
platform::Region CurrentClip(DcObject& dc)
{
    if (dc.state.clip)
        return *dc.state.clip;
    // Without a clip region of its own the DC may draw on all of its device.
    const LONG w = dc.surface ? dc.surface->Width() : 0, h = dc.surface ? dc.surface->Height() : 0;
    return platform::Region(RECT{-dc.origin.x, -dc.origin.y, w - dc.origin.x, h - dc.origin.y});
}

int ClipKind(DcObject& dc)
{
    const size_t n = dc.ClipRects().size();
    return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Narrows the DC's clip region by a rectangle in logical coordinates:
// keeps what lies inside it (`inside`) or what lies outside it.
int ClipByRect(HDC hdc, int left, int top, int right, int bottom, bool inside)
{
    auto dc = FindDc(hdc);
    if (!dc)
        return ERROR;
    // Device coordinates, held far outside any surface as drawing does.
    const POINT v = dc->state.viewport;
    // The 0LL in each sum makes it 64-bit, so INT_MAX plus a viewport of 10 is clamped to kFar
    // instead of overflowing.
    auto held = [](long long c) { return static_cast<LONG>(std::clamp(c, -DcObject::kFar, DcObject::kFar)); };
    const platform::Region rect(OrderedRect(held(0LL + left + v.x), held(0LL + top + v.y), held(0LL + right + v.x),
                                            held(0LL + bottom + v.y)));
    const platform::Region current = CurrentClip(*dc);
    dc->state.clip = inside ? current.Intersect(rect) : current.Subtract(rect);
    dc->InvalidateClip();
    return ClipKind(*dc);
}

}  // namespace

int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    return ClipByRect(hdc, left, top, right, bottom, true);
}

int WINAPI ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    return ClipByRect(hdc, left, top, right, bottom, false);
}

int WINAPI GetClipBox(HDC hdc, LPRECT lprect)
{
    auto dc = FindDc(hdc);
    if (!dc || !lprect)
        return ERROR;
    // These bounds are surface pixels; the box is moved back by origin and viewport, so a left
    // edge of 60 with origin 10 and viewport 20 is reported as 30.
    const RECT b = dc->ClipBounds();
    if (b.left >= b.right || b.top >= b.bottom) {
        *lprect = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    // Back to logical coordinates.
    const LONG dx = dc->origin.x + dc->state.viewport.x, dy = dc->origin.y + dc->state.viewport.y;
    *lprect = RECT{b.left - dx, b.top - dy, b.right - dx, b.bottom - dy};
    return ClipKind(*dc);
}
