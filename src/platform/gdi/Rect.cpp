/*
 * Does arithmetic on RECTs whose left and top edges are inside and whose right and bottom edges
 * lie just outside. Calls that move edges clamp at the ends of the int range. A null pointer gives
 * FALSE, except that IsRectEmpty counts it as empty. IntersectRect and UnionRect rely on that
 * emptiness test and write an all-zero rectangle when nothing is left.
 */
#include <win/rect.h>

#include <platform/saturating.h>

#include <algorithm>

using platform::SaturatingAdd;
using platform::SaturatingSub;

BOOL WINAPI SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom)
{
    if (!lprc)
        return FALSE;
    *lprc = RECT{xLeft, yTop, xRight, yBottom};
    return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT lprc)
{
    return SetRect(lprc, 0, 0, 0, 0);
}

BOOL WINAPI OffsetRect(LPRECT lprc, int dx, int dy)
{
    if (!lprc)
        return FALSE;
    // Edges stick at the ends of the int range rather than wrap.
    lprc->left = SaturatingAdd(lprc->left, dx);
    lprc->right = SaturatingAdd(lprc->right, dx);
    lprc->top = SaturatingAdd(lprc->top, dy);
    lprc->bottom = SaturatingAdd(lprc->bottom, dy);
    return TRUE;
}

BOOL WINAPI InflateRect(LPRECT lprc, int dx, int dy)
{
    if (!lprc)
        return FALSE;
    // Negative amounts shrink, and the edges may cross: 0..10 with dx = -6 becomes left 6, right
    // 4, which IsRectEmpty counts as empty.
    lprc->left = SaturatingSub(lprc->left, dx);
    lprc->right = SaturatingAdd(lprc->right, dx);
    lprc->top = SaturatingSub(lprc->top, dy);
    lprc->bottom = SaturatingAdd(lprc->bottom, dy);
    return TRUE;
}

BOOL WINAPI IsRectEmpty(const RECT* lprc)
{
    return !lprc || lprc->left >= lprc->right || lprc->top >= lprc->bottom;
}

BOOL WINAPI IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2)
{
    if (!lprcDst || !lprcSrc1 || !lprcSrc2)
        return FALSE;
    // Built in a local first, so lprcDst may be one of the sources.
    const RECT r{std::max(lprcSrc1->left, lprcSrc2->left), std::max(lprcSrc1->top, lprcSrc2->top),
                 std::min(lprcSrc1->right, lprcSrc2->right), std::min(lprcSrc1->bottom, lprcSrc2->bottom)};
    // Rectangles that only touch end up here: 0..10 and 10..20 give left 10 and right 10.
    if (IsRectEmpty(&r)) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    *lprcDst = r;
    return TRUE;
}

BOOL WINAPI UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2)
{
    if (!lprcDst || !lprcSrc1 || !lprcSrc2)
        return FALSE;
    // An empty rectangle does not count.
    const bool e1 = IsRectEmpty(lprcSrc1), e2 = IsRectEmpty(lprcSrc2);
    if (e1 && e2) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    // Copying the other one keeps an empty rectangle at 0,0 from stretching the result to the
    // origin.
    if (e1) {
        *lprcDst = *lprcSrc2;
        return TRUE;
    }
    if (e2) {
        *lprcDst = *lprcSrc1;
        return TRUE;
    }
    *lprcDst = RECT{std::min(lprcSrc1->left, lprcSrc2->left), std::min(lprcSrc1->top, lprcSrc2->top),
                    std::max(lprcSrc1->right, lprcSrc2->right), std::max(lprcSrc1->bottom, lprcSrc2->bottom)};
    return TRUE;
}

BOOL WINAPI EqualRect(const RECT* lprc1, const RECT* lprc2)
{
    if (!lprc1 || !lprc2)
        return FALSE;
    // Edges are compared as they stand, so two empty rectangles with different edges are not
    // equal.
    return lprc1->left == lprc2->left && lprc1->top == lprc2->top && lprc1->right == lprc2->right &&
           lprc1->bottom == lprc2->bottom;
}

BOOL WINAPI PtInRect(const RECT* lprc, POINT pt)
{
    // A point at x = right is outside, so rectangles side by side never both contain it.
    return lprc && pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom;
}
