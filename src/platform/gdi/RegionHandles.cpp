// Region handles: the GDI calls on regions and the window module's way to
// the region behind a handle.
#include "Complain.h"
#include "GdiObjects.h"
#include "OrderedRect.h"

#include <platform/gdi_surface.h>
#include <win/gdi.h>

using namespace platform::gdi;

namespace {

// The result shares ownership, so the region stays alive for the rest of the calling function.
// Callers must test for null, which stands for a handle that is no region.
std::shared_ptr<RegionObject> FindRegion(HRGN h)
{
    return Find<RegionObject>(h, Kind::Region);
}

}  // namespace

namespace platform {

const Region* RegionOf(HRGN rgn)
{
    // The local owner ends on return, so the raw pointer handed out does not keep the region alive
    // by itself.
    auto r = FindRegion(rgn);
    return r ? &r->region : nullptr;
}

BOOL SetRegionOf(HRGN rgn, const Region& region)
{
    auto r = FindRegion(rgn);
    if (!r)
        return FALSE;
    r->region = region;
    return TRUE;
}

}  // namespace platform

HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2)
{
    auto r = std::make_shared<RegionObject>();
    r->region = platform::Region(OrderedRect(x1, y1, x2, y2));
    return static_cast<HRGN>(AddObject(r));
}

HRGN WINAPI CreateRectRgnIndirect(const RECT* lprect)
{
    if (!lprect)
        return nullptr;
    return CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

BOOL WINAPI SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom)
{
    return platform::SetRegionOf(hrgn, platform::Region(OrderedRect(left, top, right, bottom)));
}

int WINAPI CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode)
{
    // The destination must already be a live region, as the result replaces its contents instead
    // of making a new handle. On each ERROR return it keeps its old contents.
    auto dst = FindRegion(hrgnDst);
    auto a = FindRegion(hrgnSrc1);
    if (!dst || !a)
        return ERROR;
    // Copy is handled before the second source is looked up, so hrgnSrc2 may be null or stale in
    // this mode.
    if (iMode == RGN_COPY) {
        dst->region = a->region;
        return dst->region.Kind();
    }
    auto b = FindRegion(hrgnSrc2);
    if (!b)
        return ERROR;
    // Each operation builds a separate result before the assignment, so the destination may be the
    // same handle as either source.
    switch (iMode) {
    case RGN_AND: dst->region = a->region.Intersect(b->region); break;
    case RGN_OR: dst->region = a->region.Union(b->region); break;
    case RGN_XOR: dst->region = a->region.Xor(b->region); break;
    case RGN_DIFF: dst->region = a->region.Subtract(b->region); break;
    default:
        Complain("CombineRgn", "unknown combine mode", iMode);
        return ERROR;
    }
    return dst->region.Kind();
}

int WINAPI OffsetRgn(HRGN hrgn, int x, int y)
{
    auto r = FindRegion(hrgn);
    if (!r)
        return ERROR;
    r->region.Offset(x, y);
    return r->region.Kind();
}

BOOL WINAPI PtInRegion(HRGN hrgn, int x, int y)
{
    auto r = FindRegion(hrgn);
    return r && r->region.Contains(x, y) ? TRUE : FALSE;
}

BOOL WINAPI RectInRegion(HRGN hrgn, const RECT* lprect)
{
    auto r = FindRegion(hrgn);
    if (!r || !lprect)
        return FALSE;
    return r->region.Intersects(OrderedRect(lprect->left, lprect->top, lprect->right, lprect->bottom)) ? TRUE : FALSE;
}

int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc)
{
    auto r = FindRegion(hrgn);
    if (!r || !lprc)
        return ERROR;
    *lprc = r->region.Bounds();
    // An empty region reports NULLREGION (1) with an empty box, which stays distinct from ERROR
    // (0).
    return r->region.Kind();
}

BOOL WINAPI EqualRgn(HRGN hrgn1, HRGN hrgn2)
{
    auto a = FindRegion(hrgn1);
    auto b = FindRegion(hrgn2);
    // ERROR is 0, so a BOOL caller sees a bad handle as "not equal", even when both handles are
    // bad.
    if (!a || !b)
        return ERROR;
    return a->region == b->region ? TRUE : FALSE;
}
